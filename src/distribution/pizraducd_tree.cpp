// The tree panel of the distribution test window: tree spacing, offset and
// diameter, the layout of the trees, and the tree-crop results of a run.
#include <QFontMetrics>

#include <algorithm>
#include <optional>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/tree_crop.h"
#include "platform/shown_text.h"

using namespace distribution_window;
using namespace radial;

void pizraducd::buildTreePanel() {
    // Tree panel, over the results chart while it is open: below the chart's
    // row of buttons (which ends at 1330), so that they stay within reach and
    // the panel's column heads in sight, and above "Back" (at 4080).
    SSPanel2 = new SSPanel(this);
    SSPanel2->setTwipsGeometry(5130, 1350, 2890, 2700);
    Label17 = label(SSPanel2, "Trees", 1180, 30, 600, 240);
    Label19 = label(SSPanel2, "Rows", 1780, 30, 600, 240);
    for (Label *l : {Label17, Label19}) {
        l->setFontItalic(true);
        l->setFontSize(7);
    }
    Label12 = label(SSPanel2, "Tree Spacing", 60, 300, 1100, 285);
    Label13 = label(SSPanel2, "Offset from Sp.", 60, 615, 1100, 285);
    Label14 = label(SSPanel2, "Tree Diameter", 60, 930, 1100, 285);
    Text8 = box(SSPanel2, 1150, 270, 550, 285);
    Text9 = box(SSPanel2, 1750, 270, 550, 285);
    Text10 = box(SSPanel2, 1150, 585, 550, 285);
    Text11 = box(SSPanel2, 1750, 585, 550, 285);
    Text12 = box(SSPanel2, 1150, 900, 550, 285);
    Label15 = label(SSPanel2, "Tree Layout", 60, 1245, 1100, 285);
    SSOption2 = new SSOption(SSPanel2, "Rectangular");
    SSOption2->setTwipsGeometry(1150, 1215, 1450, 285);
    SSOption1 = new SSOption(SSPanel2, "Triangular");
    SSOption1->setTwipsGeometry(1150, 1500, 1450, 285);
    // The results' heading is one text whose words wrap into three lines:
    // "Results", the four heads and their units, each over its box. In the
    // fixed-pitch face 30 characters wide it wraps there whatever face stands
    // in for it. It is as tall as its wrapped lines, within the room over the
    // boxes: a face whose lines are taller is set smaller.
    constexpr double kHeadsTop = 1815, kBoxesTop = 2385;
    Label18 = label(SSPanel2,
                    "             Results                Prec.    CU      DU    Water  Rate      "
                    "%       %        %",
                    60, kHeadsTop, 2700, kBoxesTop - kHeadsTop);
    Label18->setFontName(QStringLiteral("Courier New"));
    const int room = twips::toPixelsY(kBoxesTop - kHeadsTop);
    QRect heads;
    for (double points = 7.5; points >= 4; points -= 0.25) {
        Label18->setFontSize(points);
        const QFontMetrics fm(Label18->font());
        const int width = fm.horizontalAdvance(QString(30, QLatin1Char('x')));
        heads = fm.boundingRect(QRect(0, 0, width, 4 * room), Qt::TextWordWrap | Qt::AlignTop,
                                Label18->caption());
        heads.setWidth(width);
        if (heads.height() <= room)
            break;
    }
    Label18->resizeTwips(twips::fromPixelsX(heads.width()), twips::fromPixelsY(heads.height()));
    TextBox **results[] = {&Text14, &Text15, &Text16, &Text17};
    for (int i = 0; i < 4; ++i)
        *results[i] = box(SSPanel2, 120 + 680 * i, kBoxesTop, 640, 285);
    for (Label *l : {Label12, Label13, Label14})
        l->setFontSize(7.5);
    Label15->setFontBold(true);
    for (TextBox *t : {Text14, Text15, Text16, Text17}) {
        t->setLocked(true);
        t->setBackColor(0x00E0E0E0);
    }
    Text8->setText("0");
    Text9->setText("0");
    Text10->setText("0");
    Text11->setText("0");
    Text12->setText("0");
    Text14->setText("  0");
    Text15->setText("0");
    Text16->setText("0");
    Text17->setText("0");
    SSOption2->setValue(true);
    SSOption2->setForeColor(0x4000);
    SSOption1->setForeColor(0xC000);
    SSPanel2->hide();
}

void pizraducd::wireTreePanel() {
    connect(SSCommand4, &Control::Click, this, [this] { SSCommand4_Click(); });

    // Tree panel.
    connect(Text8, &TextBox::Change, this, [this] { Text8_Change(); });
    connect(Text9, &TextBox::Change, this, [this] { treeBoxChange(9, Text9); });
    connect(Text10, &TextBox::Change, this, [this] { treeBoxChange(10, Text10); });
    connect(Text11, &TextBox::Change, this, [this] { treeBoxChange(11, Text11); });
    connect(Text12, &TextBox::Change, this, [this] { treeBoxChange(12, Text12); });
    for (TextBox *b : {Text8, Text9, Text12})
        connect(b, &Control::MouseDown, this, [b] { b->setText(""); });
    connect(Text10, &Control::MouseDown, this, [this] { treeOffsetPress(10, Text10, 8, Text8); });
    connect(Text11, &Control::MouseDown, this, [this] { treeOffsetPress(11, Text11, 9, Text9); });
    connect(SSOption1, &Control::Click, this, [this] { SSOption1_Click(); });
    connect(SSOption2, &Control::Click, this, [this] { SSOption2_Click(); });
}

std::optional<TreeInputs> pizraducd::treeInputs() {
    if (!(Val(bytes(Text12)) > 0))
        return std::nullopt;
    if (bytes(Text8).empty())
        Text8->setText("1");
    if (Trim(bytes(Text9)).empty())
        Text9->setText(Text8->text());
    TreeInputs t;
    t.treeSpacing = Val(bytes(Text8));
    t.rowSpacing = Val(bytes(Text9));
    t.offsetAlong = Val(bytes(Text10));
    t.offsetAcross = Val(bytes(Text11));
    t.diameter = Val(bytes(Text12));
    t.triangular = SSOption1->value();
    return t;
}

// -------------------------------------------------------------- tree panel

void pizraducd::SSCommand4_Click() {
    if (SSCommand4->caption() == "Cancel Tree Spac.") {
        for (TextBox *b : {Text8, Text9, Text10, Text11, Text12})
            b->setText("");
        SSPanel2->hide();
        SSCommand4->setCaption("Add Tree Spacing");
        SSCommand7->show();
    } else {
        SSPanel2->show();
        SSPanel2->raise();
        SSCommand4->setCaption("Cancel Tree Spac.");
        SSCommand7->hide();
    }
}

// Each tree box holds 0 (no tree; an empty box reads 0) or a length a
// planting can have: spacings above a centimetre, offsets and a diameter
// up to a kilometre either way.
NumberRule pizraducd::treeBoxRule(int cell) const {
    struct Box {
        const char *name;
        double min, max;
    };
    static constexpr Box kBoxes[] = {{"Tree Spacing (Trees)", 0.01, 1000},
                                     {"Tree Spacing (Rows)", 0.01, 1000},
                                     {"Offset from Sp. (Trees)", -1000, 1000},
                                     {"Offset from Sp. (Rows)", -1000, 1000},
                                     {"Tree Diameter", 0, 1000}};
    const Box &b = kBoxes[std::clamp(cell, 8, 12) - 8];
    return NumberRule{b.name, b.min, b.max, true, true};
}

// A text that is not a number in the box's range is not taken: the input
// error line names the box and quotes it, until the box holds a value again.
std::optional<double> pizraducd::treeBoxValue(int cell, TextBox *box) {
    const NumberRule rule = treeBoxRule(cell);
    const CheckedNumber checked = checkNumber(typedText(box), rule);
    if (!checked.ok()) {
        showInputError(checked.error);
        return std::nullopt;
    }
    if (InputError->caption().startsWith(QString::fromStdString(rule.name)))
        showInputError("");
    return checked.value;
}

// A refused tree spacing fills nothing: the other boxes keep their values.
void pizraducd::Text8_Change() {
    forgetRunResults(ShapedFigures::Trees);
    const std::optional<double> ts = treeBoxValue(8, Text8);
    if (!ts)
        return;
    Text9->setText(Text8->text());
    const TreeFill fill = treeSpacingFill(*ts);
    setBox(Text10, fill.offset);
    setBox(Text11, fill.offset);
    setBox(Text12, fill.diameter);
    shared().TreeSettings(8) = *ts;
}

void pizraducd::treeBoxChange(int cell, TextBox *b) {
    forgetRunResults(ShapedFigures::Trees);
    if (const std::optional<double> v = treeBoxValue(cell, b))
        shared().TreeSettings(cell) = *v;
}

// A press in an offset box: a positive offset becomes 0, and 0 half the
// spacing; a negative one stays. The press reads its boxes as the change
// rules do: an offset box holding a text they refuse is left as it is, and
// the spacing box is read only to halve it, so a refused spacing holds back
// only the step from 0 (a positive offset still becomes 0).
void pizraducd::treeOffsetPress(int cell, TextBox *b, int spacingCell, TextBox *spacing) {
    const std::optional<double> v = treeBoxValue(cell, b);
    if (!v)
        return;
    if (*v > 0) {
        b->setText("0");
    } else if (*v == 0) {
        if (const std::optional<double> s = treeBoxValue(spacingCell, spacing))
            setBox(b, treeSpacingFill(*s).offset);
    }
}

// A layout of the trees chosen leaves no tree figure of the layout they were
// computed for on show.
void pizraducd::SSOption1_Click() {
    forgetRunResults(ShapedFigures::Trees);
    SSOption1->setForeColor(0x4000);
    SSOption2->setForeColor(0xC000);
    shared().TreeSettings(1) = 0;
    shared().TreeSettings(2) = 1;
}

void pizraducd::SSOption2_Click() {
    forgetRunResults(ShapedFigures::Trees);
    SSOption2->setForeColor(0x4000);
    SSOption1->setForeColor(0xC000);
    shared().TreeSettings(1) = 1;
    shared().TreeSettings(2) = 0;
}
