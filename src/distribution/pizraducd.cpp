#include "distribution/pizraducd.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/dates.h"
#include "common/vbtext.h"
#include "distribution/archive_browser.h"
#include "distribution/archive_profile.h"
#include "distribution/radial_files.h"
#include "distribution/shared_publish.h"
#include "distribution/test_handoff.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

using namespace radial;

namespace {

const QString kTitle = QStringLiteral("Sprinkler Distribution Uniformity  Simulations");

// A 3-D panel whose caption stands at its top, above the grid it holds.
class TopCaptionPanel : public SSPanel {
public:
    using SSPanel::SSPanel;

protected:
    void paintEvent(QPaintEvent *e) override {
        Control::paintEvent(e);
        QPainter p(this);
        const QRect r = rect();
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        if (!caption().isEmpty()) {
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(foreColor());
            p.drawText(r.adjusted(8, 3, -8, 0), Qt::AlignHCenter | Qt::AlignTop, caption());
        }
    }
};

std::string bytes(const TextBox *box) {
    return box->textBytes();
}

void setBox(TextBox *box, std::string_view text) {
    box->setText(text);
}

bool isUS() {
    return shared().UnitSystem.num() > 0;
}

// A value above 0 becomes 2 (the sprinkler US units of the test lists).
void raiseUnitsToSprinklers() {
    if (shared().UnitSystem.num() > 0)
        shared().UnitSystem = 2;
}

Profile profileFromShared() {
    Profile p;
    for (int k = 0; k <= 100; ++k)
        p.cell[static_cast<std::size_t>(k)] = shared().RadialProfile(k).num();
    return p;
}

RadialTestRecord recordInHand() {
    return RadialTestRecord::fromBytes(shared().DistributionRecord.str());
}

double modeValue() {
    return Val(shared().DistributionMode.str());
}

std::string cell(Grid *g, int r, int c) {
    return g->textMatrixStd(r, c);
}

SSCommand *button(QWidget *parent, const QString &caption, double l, double t, double w, double h) {
    return placeTwips<SSCommand>(parent, l, t, w, h, caption);
}

Label *label(QWidget *parent, const QString &caption, double l, double t, double w, double h) {
    return placeTwips<Label>(parent, l, t, w, h, caption);
}

TextBox *box(QWidget *parent, double l, double t, double w, double h, bool multi = false) {
    return placeTwips<TextBox>(parent, l, t, w, h, multi);
}

void listHeader(Grid *g, const std::vector<int> &widths) {
    static const char *heads[] = {" Sprinkler Type", "Nozzle ", "Pressure (bar)", "Test Date", "",
                                  "Notes",           "No."};
    g->setCols(7);
    g->setFixedCols(1);
    for (int c = 0; c < 7; ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths[static_cast<std::size_t>(c)]);
    }
    g->setRowHeight(0, 500);
}

// A list row's texts under the header's first six columns.
using ListCells = std::array<std::string, 6>;

// Record n of a test list in grid row n, its number in the last column, and a
// blank first row when the list is empty. Scrolls to the first row whose type
// is `key` and returns it (0: none, or no key).
template <class Row, class CellsOf>
int showListRows(Grid *grid, const std::vector<Row> &rows, const std::string &key,
                 CellsOf cellsOf) {
    grid->setRows(static_cast<int>(rows.size()) + 1 + (rows.empty() ? 1 : 0));
    for (int c = 0; c < 7; ++c)
        grid->setTextMatrix(1, c, "");
    int found = 0;
    for (const Row &row : rows) {
        const int r = row.recordNo;
        const ListCells cells = cellsOf(row);
        for (int c = 0; c < 6; ++c)
            grid->setTextMatrix(r, c, cells[static_cast<std::size_t>(c)]);
        grid->setTextMatrix(r, 6, Str(r));
        if (found == 0 && !key.empty() && cells[0] == key)
            found = r;
    }
    grid->setTopRow(found > 0 ? found : 1);
    return found;
}

} // namespace

pizraducd::Hooks &pizraducd::hooks() {
    static Hooks h;
    return h;
}

pizraducd::pizraducd() {
    setCaption(kTitle);
    setBackColor(0x00C0C0C0);
    setTwipsSize(9800, 7400);
    buildControls();
    wireHandlers();
}

// ------------------------------------------------------------------ design

void pizraducd::buildControls() {
    // Help labels and the help panel.
    Label20 = label(this, "Help", 360, 120, 600, 255);
    Label21 = label(this, "Exit Help", 120, 120, 900, 255);
    for (Label *l : {Label20, Label21}) {
        l->setForeColor(0x00C00000);
        l->setFontBold(true);
        l->setFontUnderline(true);
    }

    // Test fields: labels over their boxes along the top.
    struct FieldPlace {
        Label **label;
        const char *caption;
        TextBox **box;
        double left, width;
    };
    const FieldPlace fields[] = {
        {&Label1, " Sprinkler Type", &mamt, 1050, 1450},
        {&Label2, "Nozzle ", &piot, 2600, 1350},
        {&Peressur, "Pressure (bar)", &lahz, 4050, 1050},
        {&Label7, "Discharge (m3/h)", &spic, 5200, 1050},
        {&Label5, "Cans Spacings m", &yy, 7800, 800},
    };
    for (const FieldPlace &f : fields) {
        // The can-spacing caption is wider than its box: its label takes the
        // free room to the window's edge, so that its unit shows.
        const double labelWidth = f.label == &Label5 ? 1400 : f.width;
        *f.label = label(this, f.caption, f.left, 20, labelWidth, 420);
        (*f.label)->setFontBold(true);
        *f.box = box(this, f.left, 450, f.width, 300);
    }
    LabelNotes = label(this, "Notes", 8160, 870, 1400, 240);
    LabelNotes->setFontBold(true);
    Text6 = box(this, 8160, 1110, 1440, 2220, true);
    Text6->setVerticalScrollBar(true);
    // Hidden fields of the test (kept in step with the record, never shown).
    Label4 = label(this, "Test Duration (min)", 8160, 6300, 1400, 240);
    zem3 = box(this, 8160, 6550, 700, 285);
    Label6 = label(this, "Cans Diameter cm.", 8160, 6300, 1400, 240);
    shet = box(this, 8900, 6550, 700, 285);
    Label3 = label(this, "Date", 8160, 6300, 600, 240);
    tari = box(this, 8160, 6550, 900, 285);

    // Buttons on the window.
    SSCommand7 = button(this, "Greenhoues", 6360, 0, 1335, 400);
    SSCommand4 = button(this, "Add Tree Spacing", 8160, 3420, 1440, 495);
    Command7 = button(this, "Back", 6480, 4080, 1695, 495);
    SSCommand1 = button(this, "Print or Send to File", 6480, 4800, 1695, 495);
    SSCommand13 = button(this, ".prf", 6480, 5520, 1695, 495);
    SSCommand10 = button(this, "Zov Site", 8280, 4080, 1335, 495);
    SSCommand8 = button(this, "Vimro Site", 8280, 4800, 1335, 495);
    Command1 = button(this, "Self Testing", 8280, 5520, 1335, 495);
    InputError = label(this, "", 6650, 6100, 2950, 1000);
    InputError->setObjectName("InputError");
    InputError->setForeColor(0x000000C0);
    InputError->setFontBold(true);
    InputError->setFontSize(7.5);
    InputError->hide();

    // Radius curve.
    Panel3D6 = new SSPanel(this);
    Panel3D6->setTwipsGeometry(0, 900, 5100, 2775);
    Text2 = box(Panel3D6, 120, 60, 1000, 285);
    sugg = box(Panel3D6, 1150, 60, 1500, 285);
    for (TextBox *t : {Text2, sugg}) {
        t->setLocked(true);
        t->setBackColor(0x00E0E0E0);
    }
    Text4 = box(Panel3D6, 60, 500, 500, 1700, true);
    Text4->setBorder(false);
    Text4->setLocked(true);
    Text4->setBackColor(0x00C0C0C0);
    Graph1 = new Graph(Panel3D6);
    Graph1->setTwipsGeometry(600, 380, 4380, 2000);
    Graph1->setGraphTitle("Precipitation Curve");
    Text5 = box(Panel3D6, 1400, 2420, 2900, 285);
    Text5->setBorder(false);
    Text5->setLocked(true);
    Text5->setBackColor(0x00C0C0C0);
    Text5->setAlignment(Qt::AlignHCenter);

    // Results chart.
    Panel3D5 = new SSPanel(this);
    Panel3D5->setTwipsGeometry(5130, 900, 2890, 2775);
    SSCommand9 = button(Panel3D5, "Pattern", 30, 40, 600, 330);
    Command3D4 = button(Panel3D5, " Zoom In", 645, 40, 660, 330);
    Command3D5 = button(Panel3D5, "Zoom Out", 1320, 40, 700, 330);
    Command3D7 = button(Panel3D5, "Line", 2035, 40, 400, 330);
    Command3D8 = button(Panel3D5, "Half", 2450, 40, 400, 330);
    for (SSCommand *b : {SSCommand9, Command3D4, Command3D5, Command3D7, Command3D8})
        b->setFontSize(6.5);
    Graph2 = new Graph(Panel3D5);
    Graph2->setTwipsGeometry(120, 420, 2650, 2175);

    // Spacing table.
    Panel3D4 = new TopCaptionPanel(this, "Selection Of  Spacings (m)");
    Panel3D4->setTwipsGeometry(0, 3720, 6300, 3230);
    Label8 =
        label(Panel3D4, "Calculation Is Based On Multiples Of Cans Spacings", 240, 420, 4575, 255);
    Label8->setTransparent(false);
    Label8->setBackColor(0x00C0FFC0);
    Label8->setAlignment(Label::AlignCenter);
    Grid1 = new Grid(Panel3D4);
    Grid1->setTwipsGeometry(0, 720, 5175, 2055);
    Grid1->setRows(20);
    Grid1->setCols(13);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setColWidth(0, 700);
    Grid1->setScrollBars(Grid::ScrollBarsMode::Vertical);
    scl = box(Panel3D4, 4440, 960, 420, 285);
    scl->setBackColor(0x00C0C0C0);
    Command3D6 = button(Panel3D4, "Calculate", 5280, 720, 975, 495);
    Command3D3 = button(Panel3D4, "&Triangle", 5280, 2040, 975, 375);
    Command3D2 = button(Panel3D4, "&Square", 5280, 2400, 975, 375);
    RunNote = label(Panel3D4, "", 60, 2800, 6180, 400);
    RunNote->setForeColor(0x000000A0);
    RunNote->setFontSize(7.5);
    // The table's cell editor: a box behind the grid, so what it holds is
    // never seen while it takes the typing.
    Text1 = box(Panel3D4, 0, 1200, 135, 210);
    Text1->setBorder(false);
    Text1->setForeColor(0x00FFFF80);
    Text1->setBackColor(0x00FFFF80);

    // Own-test entry.
    Panel3D2 =
        new TopCaptionPanel(this, "Enter Measurement According To  Distance From Sprinkler Head.");
    Panel3D2->setTwipsGeometry(0, 1050, 8050, 1900);
    Label9 = label(Panel3D2, "Can's No.", 60, 420, 1000, 280);
    Label10 = label(Panel3D2, "Can's Loca.", 60, 705, 1000, 280);
    Label11 = label(Panel3D2, "Can's Meas.", 60, 990, 1000, 280);
    for (Label *l : {Label9, Label10, Label11})
        l->setFontBold(true);
    Text3 = box(Panel3D2, 1100, 400, 120, 200);
    Text3->setBorder(false);
    Text3->setForeColor(0x00FFFFFF);
    Text3->setBackColor(0x00FFFFFF);
    Grid2 = new Grid(Panel3D2);
    Grid2->setTwipsGeometry(1080, 380, 5450, 1160);
    Grid2->setRows(3);
    Grid2->setCols(100);
    Grid2->setFixedRows(2);
    Grid2->setFixedCols(0);
    Grid2->setLeftCol(0);
    for (int r = 0; r <= 2; ++r)
        Grid2->setRowHeight(r, 285);
    Grid2->setScrollBars(Grid::ScrollBarsMode::Horizontal);
    Option1 = new SSOption(Panel3D2, "Radius");
    Option1->setTwipsGeometry(6600, 380, 1420, 300);
    Option5 = new SSOption(Panel3D2, "Cans Spacing");
    Option5->setTwipsGeometry(6600, 690, 1420, 300);
    SSCommand11 = button(Panel3D2, "Save", 6850, 1030, 1050, 375);
    Command3D9 = button(Panel3D2, "Calculate", 6850, 1440, 1050, 375);

    // The file list of the original design; nothing shows it.
    Panel3D3 = new SSPanel(this);
    Panel3D3->setTwipsGeometry(0, 480, 3000, 2000);
    File1 = new ListBox(Panel3D3);
    File1->setTwipsGeometry(60, 60, 2880, 1880);

    // Test lists.
    SSPanel3 = new TopCaptionPanel(this, "Vimro Archive");
    SSPanel3->setTwipsGeometry(100, 100, 6100, 6735);
    Grid3 = new Grid(SSPanel3);
    Grid3->setTwipsGeometry(120, 600, 5850, 6015);
    CloseList3 = button(SSPanel3, "Close", 5100, 200, 870, 330);
    SSPanel4 = new TopCaptionPanel(this, "Zov  Archive");
    SSPanel4->setTwipsGeometry(100, 100, 6495, 6855);
    Grid4 = new Grid(SSPanel4);
    Grid4->setTwipsGeometry(120, 480, 6300, 6135);
    CloseList4 = button(SSPanel4, "Close", 5550, 80, 870, 330);
    SSPanel5 = new TopCaptionPanel(this, "Self   Test");
    SSPanel5->setTwipsGeometry(0, 3000, 6195, 3840);
    Grid5 = new Grid(SSPanel5);
    Grid5->setTwipsGeometry(120, 720, 5950, 3015);
    Grid5->setScrollBars(Grid::ScrollBarsMode::Both);
    SSCommand12 = button(SSPanel5, "Delete", 4735, 300, 1335, 375);
    for (Grid *g : {Grid3, Grid4})
        g->setScrollBars(Grid::ScrollBarsMode::Both);

    // Archive browser.
    SSPanel6 = new SSPanel(this);
    SSPanel6->setTwipsGeometry(3000, 2500, 2655, 4455);
    Drive2 = new DriveListBox(SSPanel6);
    Drive2->setTwipsGeometry(0, 0, 2655, 330);
    Dir2 = new DirListBox(SSPanel6);
    Dir2->setTwipsGeometry(0, 360, 2655, 1050);
    File2 = new FileListBox(SSPanel6);
    File2->setTwipsGeometry(0, 1440, 2655, 2610);
    File2->setPattern("*.prf");
    Drive2->setColours(0x0080FF80, 0x00C00000);
    Dir2->setColours(0x0080FF80, 0x00C00000);
    File2->setColours(0x0080FF80, 0x00C00000);
    SSCommand14 = button(SSPanel6, "Back", 240, 4080, 2055, 375);

    // Print panel.
    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(4920, 2160, 2055, 1815);
    SSCommand2 = button(SSPanel1, "Print Dist. Pattren", 120, 120, 1815, 375);
    SSCommand5 = button(SSPanel1, "Color", 120, 480, 855, 375);
    SSCommand6 = button(SSPanel1, "Number", 1080, 480, 855, 375);
    Print3d = button(SSPanel1, "O.K", 120, 1200, 735, 495);
    SSCommand3 = button(SSPanel1, "Cancel", 960, 1320, 855, 375);
    SSCommand5->setForeColor(0x00008000);

    // Tree panel, over the results chart while it is open, below the chart's
    // buttons so that they stay within reach.
    SSPanel2 = new SSPanel(this);
    SSPanel2->setTwipsGeometry(5130, 1290, 2890, 2775);
    Label17 = label(SSPanel2, "Trees", 1180, 60, 600, 240);
    Label19 = label(SSPanel2, "Rows", 1780, 60, 600, 240);
    for (Label *l : {Label17, Label19}) {
        l->setFontItalic(true);
        l->setFontSize(7);
    }
    Label12 = label(SSPanel2, "Tree Spacing", 60, 330, 1100, 285);
    Label13 = label(SSPanel2, "Offset from Sp.", 60, 645, 1100, 285);
    Label14 = label(SSPanel2, "Tree Diameter", 60, 960, 1100, 285);
    Text8 = box(SSPanel2, 1150, 300, 550, 285);
    Text9 = box(SSPanel2, 1750, 300, 550, 285);
    Text10 = box(SSPanel2, 1150, 615, 550, 285);
    Text11 = box(SSPanel2, 1750, 615, 550, 285);
    Text12 = box(SSPanel2, 1150, 930, 550, 285);
    Label15 = label(SSPanel2, "Tree Layout", 60, 1320, 1100, 285);
    SSOption2 = new SSOption(SSPanel2, "Rectangular");
    SSOption2->setTwipsGeometry(1150, 1290, 1450, 285);
    SSOption1 = new SSOption(SSPanel2, "Triangular");
    SSOption1->setTwipsGeometry(1150, 1575, 1450, 285);
    // The results' heading is one text whose words wrap into three lines:
    // "Results", the four heads and their units, each over its box. In a
    // fixed-pitch font 30 characters wide it wraps there whatever the font.
    Label18 = label(SSPanel2,
                    "             Results                Prec.    CU      DU    Water  Rate      "
                    "%       %        %",
                    60, 1890, 2700, 570);
    QFont heads = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    heads.setPointSizeF(7.5);
    Label18->setFont(heads);
    Label18->resizeTwips(
        twips::fromPixelsX(QFontMetrics(heads).horizontalAdvance(QString(30, QLatin1Char('x')))),
        570);
    TextBox **results[] = {&Text14, &Text15, &Text16, &Text17};
    for (int i = 0; i < 4; ++i)
        *results[i] = box(SSPanel2, 120 + 680 * i, 2460, 640, 285);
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

    // Help panel over the window.
    SSPanel7 = new SSPanel(this);
    SSPanel7->setTwipsGeometry(1000, 200, 6735, 6615);
    helptext = box(SSPanel7, 240, 240, 6255, 6135, true);
    helptext->setVerticalScrollBar(true);
    helptext->setBorder(false);
    helptext->setBackColor(0x00E0E0E0);
    helptext->setForeColor(0x00FF0000);

    // The panels that float over the others come last in the stacking order.
    Text1->lower();
    for (QWidget *w :
         std::initializer_list<QWidget *>{SSPanel2, SSPanel5, SSPanel3, SSPanel4, SSPanel6,
                                          SSPanel1, InputError, SSPanel7, Label20, Label21})
        w->raise();
    scl->raise();
    Text3->lower();

    // The archive boxes start at the program's folder and keep what the user
    // chooses while the window lives.
    const QString start = QString::fromStdString(dataDir());
    Drive2->setDrive(start);
    Dir2->setPath(start);
    File2->setPath(Dir2->path());
}

void pizraducd::wireHandlers() {
    help_.setLabels(Label20, Label21);
    help_.setBox(helptext, SSPanel7);
    help_.setTextBase([] { return std::string("sprdistr"); });
    help_.hideAlways({Command7, SSCommand1, SSCommand13, SSCommand4, SSCommand7});
    // Only this window's six slots are cleared: the other windows' slots (the
    // lateral window's mark of its open tables) stay as they are.
    help_.rememberInSlots(shared().HelpSavedVisibility, 6,
                          {SSPanel1, Panel3D2, Panel3D3, Panel3D4, SSPanel5, Panel3D6});
    connect(Label20, &Control::Click, this, [this] { help_.showHelp(shared().UnitSystem); });
    connect(Label21, &Control::Click, this, [this] { help_.exitHelp(); });

    // Field boxes.
    connect(mamt, &TextBox::Change, this, [this] { mamt_Change(); });
    connect(piot, &TextBox::Change, this, [this] { piot_Change(); });
    connect(lahz, &TextBox::Change, this, [this] { lahz_Change(); });
    connect(spic, &TextBox::Change, this, [this] { SPIC_Change(); });
    connect(yy, &TextBox::Change, this, [this] { yy_Change(); });
    connect(Text6, &TextBox::Change, this, [this] { Text6_Change(); });
    for (TextBox *b : {mamt, piot, lahz, spic, yy, Text6, shet, zem3})
        connect(b, &Control::Click, this, [b] { b->setText(""); });
    connect(yy, &TextBox::LostFocus, this, [this] { labelEntryGrid(true, false); });
    connect(Panel3D2, &Control::Click, this, [this] { labelEntryGrid(true, false); });

    // Buttons.
    connect(Command1, &Control::MouseDown, this, [this] { Command1_MouseDown(); });
    connect(Command1, &Control::Click, this, [this] { Command1_Click(); });
    connect(Command3D9, &Control::Click, this, [this] { Command3D9_Click(); });
    connect(Command3D6, &Control::Click, this, [this] { Command3D6_Click(); });
    connect(Command3D2, &Control::Click, this, [this] { command3d2_click(); });
    connect(Command3D3, &Control::Click, this, [this] { command3d3_click(); });
    connect(Command3D4, &Control::Click, this, [this] { Command3D4_Click(); });
    connect(Command3D5, &Control::Click, this, [this] { Command3D5_Click(); });
    connect(Command3D7, &Control::Click, this, [this] { Command3D7_Click(); });
    connect(Command3D8, &Control::Click, this, [this] { command3d8_click(); });
    connect(SSCommand8, &Control::Click, this, [this] { SSCommand8_Click(); });
    connect(SSCommand10, &Control::Click, this, [this] { SSCommand10_Click(); });
    connect(SSCommand11, &Control::Click, this, [this] { SSCommand11_Click(); });
    connect(SSCommand12, &Control::Click, this, [this] { SSCommand12_Click(); });
    connect(Command7, &Control::Click, this, [this] { command7_click(); });
    connect(SSCommand7, &Control::Click, this, [this] { SSCommand7_Click(); });
    connect(SSCommand13, &Control::Click, this, [this] { sscommand13_Click(); });
    connect(SSCommand14, &Control::Click, this, [this] { SSPanel6->hide(); });
    connect(SSCommand4, &Control::Click, this, [this] { SSCommand4_Click(); });
    connect(SSCommand1, &Control::Click, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &Control::Click, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &Control::Click, this, [this] { SSCommand3_Click(); });
    connect(SSCommand5, &Control::Click, this, [this] { SSCommand5_Click(); });
    connect(SSCommand6, &Control::Click, this, [this] { SSCommand6_Click(); });
    connect(Print3d, &Control::Click, this, [this] { print3d_Click(); });
    connect(SSCommand9, &Control::Click, this, [this] { SSCommand9_Click(); });
    connect(CloseList3, &Control::Click, this, [this] { SSPanel3->hide(); });
    connect(CloseList4, &Control::Click, this, [this] { SSPanel4->hide(); });

    // Spacing table and its editor.
    connect(Grid1, &Grid::Click, this, [this] { Grid1_click(); });
    connect(Text1, &TextBox::Change, this, [this] { Text1_Change(); });
    connect(Text1, &Control::Click, this, [this] { Text1->setText(""); });
    connect(scl, &Control::Click, this, [this] { scl->setText(""); });

    // Entry grid and its editor, the mode options.
    connect(Grid2, &Grid::MouseDown, this, [this] { Grid2_MouseDown(); });
    connect(Grid2, &Grid::Click, this, [this] { Grid2_click(); });
    connect(Text3, &TextBox::Change, this, [this] { Text3_Change(); });
    connect(Option1, &Control::Click, this, [this] { Option1_Click(); });
    connect(Option1, &Control::MouseDown, this, [this] { Option1_MouseDown(); });
    connect(Option5, &Control::MouseDown, this, [this] { Option5_MouseDown(); });

    // Lists.
    connect(Grid3, &Grid::Click, this, [this] { grid3_Click(); });
    connect(Grid4, &Grid::Click, this, [this] { grid4_Click(); });
    connect(Grid5, &Grid::Click, this, [this] { Grid5_Click(); });

    // Archive browser.
    connect(Drive2, &DriveListBox::Change, this, [this] {
        if (!Dir2->setPath(Drive2->drive()))
            msgBox(QStringLiteral("The drive %1 cannot be read.").arg(Drive2->drive()), kTitle);
    });
    connect(Dir2, &DirListBox::Change, this, [this] { File2->setPath(Dir2->path()); });
    connect(File2, &Control::Click, this, [this] { File2_Click(); });

    // Tree panel.
    connect(Text8, &TextBox::Change, this, [this] { Text8_Change(); });
    connect(Text9, &TextBox::Change, this, [this] { treeBoxChange(9, Text9); });
    connect(Text10, &TextBox::Change, this, [this] { treeBoxChange(10, Text10); });
    connect(Text11, &TextBox::Change, this, [this] { treeBoxChange(11, Text11); });
    connect(Text12, &TextBox::Change, this, [this] { treeBoxChange(12, Text12); });
    for (TextBox *b : {Text8, Text9, Text12})
        connect(b, &Control::MouseDown, this, [b] { b->setText(""); });
    connect(Text10, &Control::MouseDown, this,
            [this] { treeOffsetPress(Text10, Val(bytes(Text8))); });
    connect(Text11, &Control::MouseDown, this,
            [this] { treeOffsetPress(Text11, Val(bytes(Text9))); });
    connect(SSOption1, &Control::Click, this, [this] { SSOption1_Click(); });
    connect(SSOption2, &Control::Click, this, [this] { SSOption2_Click(); });
}

// -------------------------------------------------------------- window load

void pizraducd::layoutOnLoad() {
    showInputError("");
    Label21->hide();
    Label20->show();
    SSPanel7->moveTwips(1000, 200);
    SSPanel7->hide();
    SSCommand2->setCaption("Print Dist. Pattren");
    SSPanel1->hide();
    SSPanel3->hide();
    SSPanel3->moveTwips(100, 100);
    SSPanel4->hide();
    SSPanel4->moveTwips(100, 100);
    SSPanel5->hide();
    SSPanel5->moveTwips(0, 3000);
    SSPanel6->hide();
    SSPanel6->moveTwips(3000, 2500);
    SSCommand1->show();
    Command7->show();
    for (int c = 0; c <= 99; ++c)
        Grid2->setColWidth(c, 650);
    Print3d->show();
    Panel3D2->moveTwips(0, 1050);
    Panel3D2->hide();
    Panel3D3->moveTwips(0, 480);
    Panel3D3->hide();
    Panel3D4->moveTwips(0, 3720);
    Panel3D4->hide();
    Panel3D5->moveTwips(5130, 900);
    Panel3D5->hide();
    Panel3D6->moveTwips(0, 900);
    Panel3D6->hide();
}

void pizraducd::Form_Load() {
    SharedState &st = shared();
    setTwipsSize(9800, 7400);
    centreOnScreen();
    layoutOnLoad();

    st.PatternDisplayMode = 0;
    st.PrintPatternFlag = 0;
    st.PrintCurveFlag = 0;

    sugg->setText("Test Type");
    Text2->setText("Test Type");
    scl->setText(" 10");
    yy->setText("1");
    shet->setText("");
    mamt->setText("");
    Label3->hide();
    tari->hide();
    Label4->hide();
    zem3->hide();
    Label6->hide();
    shet->hide();

    setBox(mamt, Trim(st.SelectedModel.str()));
    setBox(piot, Trim(st.SelectedNozzle.str()));
    if (Val(Trim(st.SelectedDischargeText.str())) == 0)
        st.SelectedDischargeText = "1";
    setBox(spic, Trim(st.SelectedDischargeText.str()));
    setBox(lahz, Trim(st.SelectedPressureText.str()));
    zem3->setText("");

    if (isUS()) {
        Peressur->setCaption("Pressure psi");
        Label7->setCaption(st.UnitSystem.num() == 1.5 ? "Discharge gph" : "Discharge gpm");
        Label5->setCaption("Cans Spacings ft");
        Panel3D4->setCaption("Selection of Spacings(feet)");
    } else {
        Peressur->setCaption("Pressure (bar)");
        Label7->setCaption("Discharge (m3/h)");
        Label5->setCaption("Cans Spacings m");
        Panel3D4->setCaption("Selection Of  Spacings (m)");
    }

    if (!Trim(st.SelectedModel.str()).empty())
        LoadHandedTest();
    else
        Command1_Click();

    mamt->setText("");
    setBox(mamt, Trim(st.SelectedModel.str()));
    settingKey_ = true;
    setBox(Text1, Trim(st.SelectedModel.str()));
    settingKey_ = false;

    FillTestList(Grid3, kMakerListFile);
    FillTestList(Grid4, kMakerArchiveFile);
}

void pizraducd::LoadHandedTest() {
    SharedState &st = shared();
    Panel3D2->hide();
    Panel3D3->hide();
    Panel3D5->hide();

    const std::string fileName = Trim(st.DistributionFileName.str());
    const TestFileContents file = readNamedTestFile(fileName);
    const std::string model = Trim(st.SelectedModel.str());

    int found = 0;
    const double number = Val(Trim(st.DistributionRecordNo.str()));
    if (number > 0) {
        const long long n = CInt(number);
        if (n <= file.count())
            found = static_cast<int>(n);
    } else {
        bool bySize = false;
        const int r = handedTableRow(st.SelectedRow.num(), &bySize);
        std::string designation, pressure, size;
        if (r >= 0 && r <= 51) {
            designation = st.NozzleTable(1, r);
            pressure = st.NozzleTable(2, r);
            size = st.NozzleTable(3, r);
        }
        const HandedKey key =
            handedSearchKey(model, st.SelectedRow.num(), designation, pressure, size);
        if (key.valid)
            found = findHandedRecord(file, key.key);
    }

    if (found == 0) {
        // Nothing of another test may stay in hand under the handed name.
        st.DistributionRecord = RadialTestRecord().bytes();
        st.RecordHalf = std::string(kHeaderLength, ' ');
        std::string what = "The test of " + model;
        if (!Trim(st.SelectedNozzle.str()).empty())
            what += ", nozzle " + Trim(st.SelectedNozzle.str());
        if (!Trim(st.SelectedPressureText.str()).empty())
            what += ", " + Trim(st.SelectedPressureText.str()) + (isUS() ? " psi" : " bar");
        what += number > 0 ? " (record " + Trim(Str(CInt(number))) + ")" : std::string();
        what += " was not found in the test file \"" + fileName + "\".";
        if (!file.ok())
            what += " " + file.error;
        what += " Pick a test from the lists or enter your own test.";
        msgBox(std::string_view(what), kTitle);
        return;
    }

    const RadialTestRecord rec = file.record(found);
    // A handed test is a radial test read from its file: an own-test mode left
    // from an earlier entry would draw the entered catches in its place.
    st.DistributionMode = "1";
    st.DistributionRecord = rec.bytes();
    st.RecordHalf = rec.catchHalf();
    const std::string duration = rec.get(TestDurationMinutes);
    setBox(zem3, duration.empty() ? std::string("30") : duration);
    const double area = rec.value(TestCanArea);
    setBox(shet, Str(area > 0 ? Int(0.5 + 20 * std::sqrt(area / 3.14)) / 10 : 0));
    const CanData can = readCanData(rec, st.UnitSystem.num());
    st.CanSpacingTimes10 = can.canSpacingTimes10;
    setBox(yy, Str(Int(0.05 + 10 * can.canSpacingTimes10) / 100));
    sugg->setText("Radius");
    st.CellSize = can.shortNoteValue;
    setBox(spic, st.SelectedDischargeText.str());

    const std::string shown = displayNameOfModel(Trim(st.SelectedModel.str()));
    if (shown != Trim(st.SelectedModel.str()))
        st.SelectedModel = shown;

    ShowRadiusCurve();
    BuildSpacingTable();
}

// ------------------------------------------------------------- field boxes

void pizraducd::setRecordField(Field f, std::string_view text) {
    RadialTestRecord r = recordInHand();
    r.set(f, text);
    shared().DistributionRecord = r.bytes();
}

void pizraducd::mamt_Change() {
    setRecordField(TestTypeName, Trim(bytes(mamt)));
}

void pizraducd::piot_Change() {
    const std::string t = Trim(bytes(piot));
    setRecordField(TestNozzle, t);
    shared().SelectedNozzle = t;
}

void pizraducd::lahz_Change() {
    const std::string t = Trim(bytes(lahz));
    setRecordField(TestPressure, t);
    shared().SelectedPressureText = t;
}

void pizraducd::SPIC_Change() {
    const std::string t = Trim(bytes(spic));
    setRecordField(TestDischarge, t);
    shared().SelectedDischargeText = t;
}

void pizraducd::yy_Change() {
    // A can spacing that is not a number in its range is not taken over: the
    // input error line names the box and the distances stay blank.
    const NumberRule rule = canSpacingRule();
    const CheckedNumber checked = checkNumber(bytes(yy), rule);
    if (!checked.ok())
        showInputError(checked.error);
    else if (InputError->caption().startsWith(QString::fromStdString(rule.name)))
        showInputError("");
    if (checked.ok()) {
        const double s = checked.value;
        // The record keeps tenths of a metre whatever the window shows.
        setRecordField(TestCanSpacingX10, Trim(Str(isUS() ? 10 * s / 3.28084 : 10 * s)));
        shared().CanSpacingTimes10 = 10 * s;
    }
    if (!Option5->value())
        labelEntryGrid(false, false);
}

void pizraducd::Text6_Change() {
    if (showingNotes_)
        return;
    setRecordField(TestNotes, Trim(bytes(Text6)));
}

// The short note and the notes of the record in hand, shown together. They
// stay apart in the record: written back, the short note would be put in front
// of the notes again at every curve the test is drawn with.
void pizraducd::showRecordNotes(const std::string &text) {
    showingNotes_ = true;
    setBox(Text6, text);
    showingNotes_ = false;
}

void pizraducd::labelEntryGrid(bool withUnitLetter, bool blankDistances) {
    const CheckedNumber spacing = checkNumber(bytes(yy), canSpacingRule());
    blankDistances = blankDistances || !spacing.ok();
    const double s = spacing.value;
    const std::string letter = withUnitLetter ? (isUS() ? "f" : "m") : "";
    for (int c = 0; c <= 99; ++c) {
        Grid2->setTextMatrix(0, c, Str(c + 1));
        Grid2->setTextMatrix(1, c, blankDistances ? std::string("   ") : Str((c + 1) * s) + letter);
    }
}

// ------------------------------------------------------------ radius curve

void pizraducd::ShowRadiusCurve() {
    SharedState &st = shared();
    const double units = st.UnitSystem.num();
    if (units > 0) {
        Text4->setText(" in.  / hr");
        Text5->setText("ft From Sprinkler's Head");
    } else {
        Text4->setText("mm.  / hr");
        Text5->setText("m From Sprinkler's Head");
    }
    st.SelectedDischargeText = guardedDischargeText(st.SelectedDischargeText.str());
    st.DistributionMode = LTrim(st.DistributionMode.str());

    const double mode = modeValue();
    Graph1->setGraphTitle("Precipitation Curve");
    Graph1->setBottomTitle("");
    if (mode == 16) {
        // A can-grid test: the positive cans as bars, unscaled.
        const std::vector<double> bars = canGridBars(profileFromShared());
        publishCanGridBars(bars);
        Graph1->setAutoInc(false);
        Graph1->setGraphType(Graph::Bar2D);
        Graph1->setNumSets(1);
        Graph1->setNumPoints(std::max<int>(1, static_cast<int>(bars.size())));
        Graph1->resetData();
        for (std::size_t i = 0; i < bars.size(); ++i) {
            Graph1->setThisPoint(static_cast<int>(i) + 1);
            Graph1->setGraphData(bars[i]);
            Graph1->setLabelText(Trim(Str(static_cast<double>(i) + 1)));
        }
        if (bars.empty())
            Graph1->setBottomTitle("No can caught water.");
        lastCurve_ = RadiusCurve{};
        lastProfile_ = profileFromShared();
    } else {
        Profile profile;
        if (mode == 11) {
            profile = profileFromShared();
        } else {
            const RadialTestRecord rec = recordInHand();
            showRecordNotes(Trim(rec.get(TestShortNote)) + "  " + Trim(rec.get(TestNotes)));
            st.RecordHalf = rec.catchHalf();
            profile = profileFromRecord(rec);
            publishProfile(profile);
        }
        const RadiusCurve curve =
            buildRadiusCurve(profile, Val(bytes(yy)), st.CanSpacingTimes10.num(),
                             Val(st.SelectedDischargeText.str()), units);
        lastCurve_ = curve;
        lastProfile_ = profile;

        Graph1->setAutoInc(false);
        Graph1->setGraphType(Graph::Line);
        Graph1->setNumSets(1);
        Graph1->setNumPoints(std::max(1, curve.points));
        Graph1->resetData();
        if (st.PrintCurveFlag.num() == 1 && hooks().printRadiusCurve)
            hooks().printRadiusCurve(*this, curve, profile);
        for (int k = 1; k <= curve.points; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            Graph1->setThisPoint(k);
            const bool rated = curve.calibrated && i < curve.rate.size();
            Graph1->setGraphData(rated ? curve.rate[i]
                                       : (i < curve.catches.size() ? curve.catches[i] : 0));
            if (i < curve.distance.size())
                Graph1->setLabelText(Trim(Str(curve.distance[i])));
        }
        if (!curve.calibrated && !curve.message.empty())
            Graph1->setBottomTitle(QString::fromStdString(cp1252ToUtf8(curve.message)));
    }

    Graph1->redraw();
    Panel3D6->show();
    st.WorkGridA.clear();
    st.WorkGridB.clear();
    st.WorkGridC.clear();
    st.WorkGridD.clear();
    st.PrintCurveFlag = 0;
}

void pizraducd::Command3D9_Click() {
    if (!acceptEntryInputs())
        return;
    SharedState &st = shared();
    st.CanSpacingTimes10 = 10 * Val(bytes(yy));
    std::vector<std::string> catches;
    for (int k = 0; k <= 99; ++k)
        catches.push_back(cell(Grid2, 2, k));
    const Profile p = profileFromEntries(catches);
    st.RadialProfile.clear();
    for (int k = 1; k <= 100; ++k)
        st.RadialProfile(k) = p[k];
    Panel3D2->hide();
    SSPanel5->hide();
    ShowRadiusCurve();
    BuildSpacingTable();
}

// ----------------------------------------------------------- spacing table

void pizraducd::BuildSpacingTable() {
    Grid1->setColWidth(1, 1);
    for (int c = 2; c <= 12; ++c)
        Grid1->setColWidth(c, 600);
    Grid1->setRowHeight(0, 500);
    Grid1->setFixedCols(1);
    Grid1->setTextMatrix(0, 0, "Row  No.");
    Grid1->setTextMatrix(0, 2, "Bet. Sprin.");
    Grid1->setTextMatrix(0, 3, "Bet. lines");
    Grid1->setTextMatrix(0, 4, "Posit. S/T");
    Grid1->setTextMatrix(0, 5, isUS() ? "in./hr" : "mm/h");
    Grid1->setTextMatrix(0, 6, "CU  %");
    Grid1->setTextMatrix(0, 7, "DU  %");
    Grid1->setTextMatrix(0, 8, "SC      .      %");
    for (int r = 1; r <= 19; ++r) {
        Grid1->setTextMatrix(r, 0, Str(r));
        for (int c = 1; c <= 8; ++c)
            Grid1->setTextMatrix(r, c, "");
    }
    Grid1->setTopRow(1);
    // Typing before a cell is chosen goes into the first spacing cell, never
    // into a result column.
    Grid1->setRow(1);
    Grid1->setCol(2);
    showRunNote("");
    Panel3D4->show();
    if (modeValue() == 16)
        Command3D6_Click();
}

void pizraducd::Grid1_click() {
    Text1->setText("");
    Text1->setFocusToBox();
}

void pizraducd::Text1_Change() {
    if (settingKey_)
        return;
    const std::string typed = bytes(Text1);
    Grid1->setText(typed);
    if (Grid1->Col() == 4 && typed == "s")
        Grid1->setText("Squa.");
    if (Grid1->Col() == 4 && typed == "t")
        Grid1->setText("Tria.");
    const std::string now = Grid1->textStd();
    if (now.empty())
        return;
    if (Trim(now) == typed)
        return;
    int row = Grid1->Row();
    int col = Grid1->Col() + 1;
    if (col == 5) {
        ++row;
        col = 2;
    }
    // Past the last row or column there is no cell to go to: the value stays
    // where it was typed and the editor keeps it.
    if (row > Grid1->Rows() - 1 || col > Grid1->Cols() - 1)
        return;
    Grid1->setRow(row);
    Grid1->setCol(col);
    Text1->setText("");
    if (row % 6 == 0)
        Grid1->setTopRow(row);
    Grid1->setSelection(row, col, row, col);
}

void pizraducd::command3d2_click() {
    Grid1->setCol(4);
    if (Grid1->Row() >= 1)
        Grid1->setText("Squa.");
}

void pizraducd::command3d3_click() {
    Grid1->setCol(4);
    if (Grid1->Row() >= 1)
        Grid1->setText("Tria.");
}

// -------------------------------------------------------------- simulation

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

std::vector<double> pizraducd::enteredCans() const {
    int last = -1;
    for (int c = 0; c <= 99; ++c)
        if (!Trim(Grid2->textMatrixStd(2, c)).empty())
            last = c;
    std::vector<double> cans;
    for (int c = 0; c <= last; ++c)
        cans.push_back(Val(Grid2->textMatrixStd(2, c)));
    return cans;
}

bool pizraducd::printingPages() const {
    // Pattern pages go only into the report's own print job.
    return reportRunning_ && shared().PrintPatternFlag.num() > 0 && hooks().printPatternPage;
}

// What the note says when a run computed no row: the first selected row
// ended it before anything was computed.
std::string pizraducd::nothingComputedNote(const SimulationResult &run) {
    if (run.rows.empty() || run.rows.front().status != RowStatus::EndsRun)
        return {};
    const RowResult &first = run.rows.front();
    if (first.sprinklerSpacing == 0)
        return "Nothing was computed: the selected rows hold no spacings. Select the rows to "
               "compute (click a cell of a row, or drag over several rows), then press "
               "\"Calculate\".";
    return "Nothing was computed: row " + Trim(Str(first.rowNo)) +
           " has no spacing between lines (\"Bet. lines\").";
}

void pizraducd::showRunNote(const std::string &text) {
    RunNote->setCaption(std::string_view(text));
}

void pizraducd::clearResultCells(int row) {
    for (int c = 5; c <= 12; ++c)
        Grid1->setTextMatrix(row, c, "");
}

void pizraducd::fillChart(const RowResult &row) {
    Graph2->setGraphType(Graph::Line);
    Graph2->setAutoInc(false);
    if (row.chart.empty()) {
        Graph2->setNumSets(1);
        Graph2->setNumPoints(1);
        Graph2->resetData();
        Graph2->setBottomTitle("no rate");
    } else {
        Graph2->setBottomTitle("");
        Graph2->setNumSets(static_cast<int>(row.chart.size()));
        Graph2->setNumPoints(std::max(1, static_cast<int>(row.chart.front().size())));
        Graph2->resetData();
        Graph2->setAutoInc(true);
        for (const std::vector<double> &set : row.chart)
            for (double v : set)
                Graph2->setGraphData(v);
        Graph2->setAutoInc(false);
        for (std::size_t p = 0; p < row.pointLabels.size(); ++p) {
            Graph2->setThisSet(1);
            Graph2->setThisPoint(static_cast<int>(p) + 1);
            Graph2->setLabelText(Trim(Str(row.pointLabels[p])));
        }
    }
    Graph2->redraw();
}

void pizraducd::showRowResult(const RowResult &row) {
    const int r = row.rowNo;
    if (row.status == RowStatus::EndsRun) {
        clearResultCells(r);
        return;
    }
    Grid1->setTextMatrix(r, 5, row.rateText.empty() ? std::string(kNoResultMark) : row.rateText);
    Grid1->setTextMatrix(r, 6, row.cuText.empty() ? std::string(kNoResultMark) : row.cuText);
    Grid1->setTextMatrix(r, 7, row.duText.empty() ? std::string(kNoResultMark) : row.duText);
    Grid1->setTextMatrix(r, 8, row.scText.empty() ? std::string(kNoResultMark) : row.scText);
    if (row.tree && row.tree->ran) {
        const TreeResult &t = *row.tree;
        setBox(Text16, t.duText);
        setBox(Text14, t.rateText);
        setBox(Text15, t.cuText);
        setBox(Text17, t.shareText);
        Grid1->setTextMatrix(r, 9, t.rateText);
        Grid1->setTextMatrix(r, 10, t.cuText);
        Grid1->setTextMatrix(r, 11, t.duText);
        Grid1->setTextMatrix(r, 12, t.shareText);
    } else {
        for (int c = 9; c <= 12; ++c)
            Grid1->setTextMatrix(r, c, "");
    }
    if (row.status == RowStatus::Computed) {
        if (!row.chartTitle.empty())
            Graph2->setGraphTitle(QString::fromStdString(cp1252ToUtf8(row.chartTitle)));
        fillChart(row);
        Panel3D5->show();
    }
}

void pizraducd::Command3D6_Click() {
    if (!acceptRunInputs())
        return;
    SharedState &st = shared();
    Command3D4->show();
    Panel3D5->hide();
    Panel3D5->resizeTwips(2890, 2775);
    Graph2->setTwipsGeometry(120, 420, 2650, 2175);
    Panel3D5->show();
    Panel3D6->show();

    RunSettings settings;
    settings.canSpacingTimes10 = st.CanSpacingTimes10.num();
    settings.unitSystem = st.UnitSystem.num();
    settings.offerDischarge = st.OfferDischarge.num();
    settings.scShare = Val(bytes(scl));
    settings.trees = treeInputs();

    auto readRow = [this](int r) {
        SpacingRow row;
        row.rowNo = r;
        row.sprinklerSpacing = Val(cell(Grid1, r, 2));
        row.lineSpacing = Val(cell(Grid1, r, 3));
        row.layoutMark = cell(Grid1, r, 4);
        return row;
    };

    std::string note;
    auto noteRow = [&note](const RowResult &row) {
        if (row.message.empty())
            return;
        if (!note.empty())
            note += "  ";
        note += "Row " + Trim(Str(row.rowNo)) + ": " + row.message;
    };

    if (modeValue() == 16) {
        // The entered cans are the distribution; row 1 gives the spacings.
        if (bytes(spic) == "?")
            spic->setText("1");
        settings.discharge = Val(bytes(spic));
        const RowResult row = simulateCanGrid(enteredCans(), readRow(1), settings);
        lastRun_ = SimulationResult{};
        lastRun_.rows.push_back(row);
        Grid1->setRow(1);
        showRowResult(row);
        if (row.nx > 0 && row.ny > 0)
            fillChart(row);
        publishRow(row);
        noteRow(row);
        showRunNote(note);
        if (printingPages() && row.status == RowStatus::Computed)
            hooks().printPatternPage(*this, row);
        return;
    }

    Profile profile;
    if (modeValue() == 11) {
        profile = profileFromShared();
    } else {
        const RadialTestRecord rec = recordInHand();
        st.RecordHalf = rec.catchHalf();
        profile = profileFromRecord(rec);
    }

    const int first = std::max(1, std::min(Grid1->SelStartRow(), Grid1->SelEndRow()));
    const int last = std::min(19, std::max(Grid1->SelStartRow(), Grid1->SelEndRow()));
    std::vector<SpacingRow> rows;
    for (int r = first; r <= last; ++r) {
        if (bytes(spic) == "?")
            spic->setText("1");
        rows.push_back(readRow(r));
    }
    settings.discharge = Val(bytes(spic));

    lastRun_ = simulate(profile, rows, settings);
    publishProfile(lastRun_.profile);
    publishPattern(lastRun_.pattern);
    if (!lastRun_.message.empty())
        note = lastRun_.message;
    else
        note = nothingComputedNote(lastRun_);
    for (const RowResult &row : lastRun_.rows) {
        Grid1->setRow(row.rowNo);
        Grid1->setCol(4);
        showRowResult(row);
        // A rejected row leaves the pattern view and the greenhouse the last
        // row that was computed, with its own layout.
        if (row.status == RowStatus::Computed || row.status == RowStatus::EndsRun)
            publishRow(row);
        if (lastRun_.message.empty())
            noteRow(row);
        if (printingPages() && row.status == RowStatus::Computed)
            hooks().printPatternPage(*this, row);
    }
    showRunNote(note);
}

// ------------------------------------------------------------ chart buttons

void pizraducd::Command3D4_Click() {
    Panel3D5->hide();
    Panel3D5->resizeTwips(6495, 3400);
    Graph2->setTwipsGeometry(120, 420, 6250, 2800);
    Panel3D5->moveTwips(1, 200);
    Panel3D5->show();
    Panel3D5->raise();
    Panel3D6->hide();
    Command3D4->hide();
}

void pizraducd::Command3D5_Click() {
    Panel3D5->hide();
    Panel3D6->moveTwips(1, 900);
    Panel3D5->resizeTwips(2890, 2775);
    Graph2->setTwipsGeometry(120, 420, 2650, 2175);
    Panel3D5->moveTwips(5130, 900);
    Panel3D5->show();
    Panel3D6->show();
    Command3D4->show();
    // The zoomed chart was raised over everything; an open tree panel comes
    // back over the chart, below its buttons.
    if (SSPanel2->isVisibleTo(this))
        SSPanel2->raise();
}

void pizraducd::command3d8_click() {
    if (ChartHalfFlag == 1) {
        Command3D6_Click();
        ChartHalfFlag = 0;
        return;
    }
    const int n = Graph2->NumSets();
    const int h = static_cast<int>(Int(n / 2.0 + 0.5));
    Graph2->setAutoInc(false);
    for (int s = std::max(1, h); s <= n; ++s)
        for (int p = 1; p <= Graph2->NumPoints(); ++p) {
            Graph2->setThisSet(s);
            Graph2->setThisPoint(p);
            Graph2->setGraphData(0);
        }
    ChartHalfFlag = 1;
    Graph2->redraw();
}

void pizraducd::Command3D7_Click() {
    int n = Graph2->NumSets();
    if (ChartLinesCut == 0 && ChartHalfFlag == 1)
        ChartLinesCut = static_cast<int>(Int(n / 2.0 + 0.5));
    if (n <= ChartLinesCut)
        Command3D6_Click();
    n = Graph2->NumSets();
    if (n <= ChartLinesCut) {
        ChartLinesCut = 0;
        return;
    }
    Graph2->setAutoInc(false);
    for (int p = 1; p <= Graph2->NumPoints(); ++p) {
        Graph2->setThisSet(n - ChartLinesCut);
        Graph2->setThisPoint(p);
        Graph2->setGraphData(0);
    }
    ++ChartLinesCut;
    Graph2->redraw();
}

// ------------------------------------------------------------------- lists

void pizraducd::FillTestList(Grid *grid, std::string_view file) {
    SharedState &st = shared();
    const bool archive = file == kMakerArchiveFile;
    listHeader(grid, archive ? std::vector<int>{1800, 1450, 600, 950, 1, 750, 500}
                             : std::vector<int>{850, 850, 550, 750, 1000, 1000, 550});
    st.SelectedRow = 0;
    const TestFileContents contents = readMakerTestFile(file);
    (archive ? listError4_ : listError3_) = contents.ok() ? std::string() : contents.error;
    const std::vector<TestListRow> rows =
        listTests(contents, archive ? ListKind::MakerArchive : ListKind::MakerList, 3);
    st.SelectedRow = showListRows(grid, rows, Trim(bytes(Text1)), [](const TestListRow &row) {
        return ListCells{row.type, row.nozzle, row.pressure, row.date, row.extra, row.shortNote};
    });
    if (archive)
        grid4HoldsArchive_ = false;
}

void pizraducd::SSCommand8_Click() {
    SharedState &st = shared();
    st.DistributionFileName = std::string(kMakerListFile);
    st.DistributionMode = "1";
    SSPanel3->show();
    SSPanel3->raise();
    SSPanel4->hide();
    Panel3D2->hide();
    SSPanel5->hide();
    SSCommand1->show();
    Command7->show();
    SSPanel6->hide();
    raiseUnitsToSprinklers();
    if (!listError3_.empty())
        msgBox(std::string_view(listError3_), kTitle);
}

void pizraducd::SSCommand10_Click() {
    SharedState &st = shared();
    st.DistributionRecordNo = "";
    st.DistributionFileName = std::string(kMakerArchiveFile);
    st.DistributionMode = "1";
    SSPanel4->setCaption("Zov  Archive");
    if (grid4HoldsArchive_)
        FillTestList(Grid4, kMakerArchiveFile);
    SSPanel4->show();
    SSPanel4->raise();
    SSPanel3->hide();
    Panel3D2->hide();
    SSPanel5->hide();
    SSCommand1->show();
    Command7->show();
    raiseUnitsToSprinklers();
    if (!listError4_.empty())
        msgBox(std::string_view(listError4_), kTitle);
}

void pizraducd::grid3_Click() {
    loadListedTest(Grid3, false);
}

void pizraducd::grid4_Click() {
    SSPanel6->hide();
    if (grid4HoldsArchive_)
        importArchiveTest();
    else
        loadListedTest(Grid4, false);
}

void pizraducd::Grid5_Click() {
    loadListedTest(Grid5, true);
}

void pizraducd::loadListedTest(Grid *grid, bool ownTest) {
    SharedState &st = shared();
    const int r = grid->SelStartRow();
    grid->setRow(r);
    const int recNo = static_cast<int>(Val(cell(grid, r, 6)));
    if (recNo <= 0)
        return; // a list without tests: nothing to load

    const TestFileContents file =
        ownTest ? OwnTestFile().read() : readNamedTestFile(Trim(st.DistributionFileName.str()));
    if (!file.ok() || recNo > file.count()) {
        msgBox(std::string_view(file.ok() ? "The test is no longer in its file." : file.error),
               kTitle);
        return;
    }
    st.SelectedModel = cell(grid, r, 0);
    setBox(mamt, cell(grid, r, 0));
    setBox(piot, cell(grid, r, 1));
    setBox(lahz, cell(grid, r, 2));
    st.DistributionRecordNo = Trim(cell(grid, r, 6));
    if (ownTest)
        st.DistributionRecord = RadialTestRecord().bytes();
    st.DistributionRecord = file.record(recNo).bytes();

    ShowLoadedTest(ownTest, grid == Grid4);

    if (grid == Grid3) {
        SSPanel3->hide();
        ShowRadiusCurve();
        BuildSpacingTable();
    } else if (grid == Grid4) {
        SSPanel4->hide();
        ShowRadiusCurve();
        BuildSpacingTable();
    }
}

void pizraducd::ShowLoadedTest(bool ownTest, bool archiveNotes) {
    SharedState &st = shared();
    const RadialTestRecord rec = recordInHand();
    const double units = st.UnitSystem.num();
    if (archiveNotes)
        showRecordNotes(Trim(rec.get(TestShortNote)) + "  " + Trim(rec.get(TestNotes)));
    else if (!ownTest)
        setBox(Text6, Trim(rec.get(TestNotes)));
    st.RecordHalf = rec.catchHalf();
    if (ownTest) {
        for (int c = 0; c <= 70; ++c) {
            Grid2->setTextMatrix(2, c, Trim(rec.catchText(c)));
            st.RadialProfile(c + 1) = Val(Grid2->textMatrixStd(2, c));
        }
    }
    setBox(zem3, rec.get(TestDurationMinutes));
    if (zem3->text().isEmpty())
        zem3->setText("30");
    const double area = rec.value(TestCanArea);
    setBox(shet, Str(area > 0 ? Int(0.5 + 20 * std::sqrt(area / 3.14)) / 10 : 0));
    const CanData can = readCanData(rec, units);
    st.CanSpacingTimes10 = can.canSpacingTimes10;
    setBox(yy, Str(Int(0.05 + 10 * can.canSpacingTimes10) / 100));
    sugg->setText("Radius");
    st.CellSize = can.shortNoteValue;
    if (units > 0)
        setBox(lahz, displayPressureText(rec, units));
    std::string discharge = units > 0 ? displayDischargeText(rec, units) : rec.get(TestDischarge);
    discharge.resize(5, ' ');
    st.SelectedDischargeText = discharge + " ";
    setBox(spic, st.SelectedDischargeText.str());
    if (Val(bytes(spic)) == 0)
        spic->setText("?");
    if (ownTest)
        setBox(Text6, Trim(rec.get(TestNotes)));
}

// ----------------------------------------------------------------- archive

void pizraducd::File2_Click() {
    const QString name = File2->fileName();
    if (name.isEmpty())
        return;
    listArchiveFile(QDir(File2->path()).filePath(name).toStdString());
}

void pizraducd::listArchiveFile(const std::string &path) {
    SharedState &st = shared();
    SSPanel6->hide();
    // The whole path is kept for the import; the shared name only marks that
    // an archive file, not the maker archive, is listed.
    archivePath_ = path;
    st.DistributionFileName = path;
    SSPanel4->setCaption(QString::fromStdString(path) + "  Archive");
    SSPanel4->show();
    SSPanel4->raise();
    SSPanel3->hide();
    Panel3D2->hide();
    SSPanel5->hide();
    SSCommand1->show();
    Command7->show();
    raiseUnitsToSprinklers();
    st.SelectedRow = 0;
    // An imported test is a maker-style radial test, whatever mode came before.
    st.DistributionMode = "1";

    listHeader(Grid4, {1800, 1450, 600, 950, 1, 750, 500});
    const ArchiveFile file = readArchiveFile(path);
    const std::vector<ArchiveListRow> rows = listArchive(file);
    st.SelectedRow = showListRows(Grid4, rows, Trim(bytes(Text1)), [](const ArchiveListRow &row) {
        return ListCells{row.model, row.nozzle, row.pressure, row.date, "Radius", row.note};
    });
    grid4HoldsArchive_ = true;
    if (!file.ok())
        msgBox(std::string_view(file.error), kTitle);
}

void pizraducd::importArchiveTest() {
    SharedState &st = shared();
    const int r = Grid4->SelStartRow();
    const int recNo = static_cast<int>(Val(cell(Grid4, r, 6)));
    if (recNo <= 0)
        return;
    const ArchiveFile file = readArchiveFile(archivePath_);
    if (!file.ok() || recNo > file.count()) {
        msgBox(
            std::string_view(file.ok() ? "The test is no longer in the archive file." : file.error),
            kTitle);
        return;
    }
    const ArchiveImport im =
        radial::importArchiveTest(file.records[static_cast<std::size_t>(recNo - 1)]);
    if (!im.ok) {
        msgBox(std::string_view(im.message), kTitle);
        return;
    }
    const double units = st.UnitSystem.num();
    // The test in hand starts blank: nothing of the earlier test stays in it.
    st.DistributionRecord = RadialTestRecord().bytes();

    // In US units the boxes show psi, gpm (or gph) and feet, as for a listed test.
    const std::string pressureBox =
        units > 0 ? NumText(Int(10 * barToPsi(im.pressureBar)) / 10) : im.pressureText;
    st.SelectedPressureText = pressureBox;
    setBox(lahz, pressureBox);
    st.SelectedPressureText = completedPressureText(Left(st.SelectedPressureText.str(), 5));

    st.SelectedModel =
        Space(20 - static_cast<int>(std::min<std::size_t>(20, im.model.size()))) + im.model;
    setBox(mamt, im.model);
    st.SelectedNozzle = im.nozzle;
    setBox(piot, im.nozzle);

    const std::string discharge =
        units > 0 ? Left(Str(Int(dischargeToDisplay(im.dischargeM3h, units) * 100 + 0.5) / 100), 6)
                  : im.dischargeText;
    st.SelectedDischargeText = discharge;
    setBox(spic, discharge);

    const double spacing10 = units > 0 ? im.canSpacingTimes10 * 3.28084 : im.canSpacingTimes10;
    setBox(yy, Str(units > 0 ? Int(0.05 + 10 * spacing10) / 100 : spacing10 / 10));
    st.CanSpacingTimes10 = spacing10;

    st.RadialProfile.clear();
    for (int i = 1; i <= 100; ++i)
        st.RadialProfile(i) = 0;
    for (int i = 0; i < kArchiveImportedCatches; ++i)
        st.RadialProfile(i + 1) = im.catches[static_cast<std::size_t>(i)];

    st.DistributionRecord = im.record.bytes();
    st.RecordHalf = im.record.catchHalf();
    st.DistributionRecordNo = Trim(Str(recNo));
    st.DistributionMode = "1";
    setBox(zem3, "30");
    const double area = im.canArea;
    setBox(shet, Str(area > 0 ? Int(0.5 + 20 * std::sqrt(area / 3.14)) / 10 : 0));
    sugg->setText("Radius");

    SSPanel4->hide();
    ShowRadiusCurve();
    BuildSpacingTable();
}

// ---------------------------------------------------------------- own tests

void pizraducd::Command1_Click() {
    prepareSelfTesting(false);
}

void pizraducd::Command1_MouseDown() {
    prepareSelfTesting(true);
}

void pizraducd::prepareSelfTesting(bool mousePress) {
    SharedState &st = shared();
    st.DistributionRecord = RadialTestRecord().bytes();
    st.RecordHalf = std::string(kHeaderLength, ' ');
    sugg->setText("Radius");
    st.DistributionMode = "11";
    st.DistributionFileName = std::string(kOwnTestsFile);
    Panel3D6->hide();
    Panel3D4->hide();
    Panel3D5->hide();
    sugg->setText("Test type");
    SSPanel3->hide();
    SSPanel4->hide();
    SSPanel5->show();
    if (!mousePress)
        SSPanel6->hide();
    if (!Option5->value())
        Option1->setValue(true);
    st.ScratchText = "";
    yy->setText("1");
    shet->setText("12.2");
    mamt->setText("");
    piot->setText("");
    if (mousePress)
        st.SelectedDischargeText = "1";
    setBox(spic, Trim(st.SelectedDischargeText.str()));
    lahz->setText("");
    zem3->setText("30");
    if (mousePress)
        Text6->setText("");
    Label9->setCaption("Can's No.");
    Label10->setCaption("Can's Loca.");
    Label11->setCaption("Can's Meas.");
    Panel3D2->show();
    labelEntryGrid(true, false);
    clearEntryGrid();
    fillOwnTestList(mousePress ? 3 : 4);
}

// A new entry starts from can 1 in an empty grid: catches left from an
// earlier test would be saved with the next one typed over their start.
void pizraducd::clearEntryGrid() {
    Text3->setText("");
    for (int c = 0; c <= 99; ++c)
        Grid2->setTextMatrix(2, c, "");
    Grid2->setRow(2);
    Grid2->setCol(0);
    Grid2->setSelection(2, 0, 2, 0);
    Grid2->setLeftCol(0);
}

void pizraducd::fillOwnTestList(int pressureChars) {
    SharedState &st = shared();
    listHeader(Grid5, {1500, 1000, 550, 750, 1, 1400, 550});
    st.SelectedRow = 0;
    const TestFileContents file = OwnTestFile().read();
    if (!file.ok())
        msgBox(std::string_view(file.error), kTitle);
    const std::vector<TestListRow> rows = listTests(file, ListKind::Own, pressureChars);
    st.SelectedRow = showListRows(Grid5, rows, Trim(bytes(Text1)), [](const TestListRow &row) {
        return ListCells{row.type, row.nozzle, row.pressure, row.date, row.extra, row.notes};
    });
}

void pizraducd::Option1_Click() {
    sugg->setText("Radius");
    shared().DistributionMode = "11";
    labelEntryGrid(false, false);
}

void pizraducd::Option1_MouseDown() {
    sugg->setText("Radius");
    shared().DistributionMode = "11";
}

void pizraducd::Option5_MouseDown() {
    sugg->setText("Can Sppacing");
    shared().DistributionMode = "16";
    labelEntryGrid(false, true);
}

void pizraducd::Grid2_MouseDown() {
    const int c = Grid2->Col();
    Grid2->setSelection(Grid2->Row(), c, Grid2->Row(), c);
    if (c % 7 == 0)
        Grid2->setLeftCol(c);
}

void pizraducd::Grid2_click() {
    Text3->setText("");
    Text3->setFocusToBox();
}

void pizraducd::Text3_Change() {
    const std::string typed = bytes(Text3);
    Grid2->setText(typed);
    if (typed.empty() || (typed.front() != ' ' && typed.back() != ' '))
        return;
    const int next = Grid2->Col() + 1;
    // The last can has no neighbour to move to: the value stays in its cell.
    if (next > Grid2->Cols() - 1)
        return;
    Grid2->setCol(next);
    Text3->setText("");
    Grid2->setSelection(Grid2->Row(), next, Grid2->Row(), next);
    if (next % 7 == 0)
        Grid2->setLeftCol(next);
}

void pizraducd::SSCommand11_Click() {
    if (!acceptSaveInputs())
        return;
    OwnTestEntry e;
    e.type = bytes(mamt);
    e.nozzle = bytes(piot);
    e.pressure = bytes(lahz);
    e.discharge = bytes(spic);
    e.canSpacing = bytes(yy);
    e.notes = bytes(Text6);
    e.date = todayShortDate();
    for (int k = 0; k <= 70; ++k)
        e.catches.push_back(Trim(cell(Grid2, 2, k)));
    const RadialTestRecord rec = buildOwnTestRecord(e, shared().UnitSystem.num());
    const OwnTestFile::Outcome out = OwnTestFile().append(rec);
    if (!out.ok) {
        msgBox(std::string_view(out.message), QStringLiteral("Save"));
        return;
    }
    prepareSelfTesting(false);
}

void pizraducd::SSCommand12_Click() {
    const int s = static_cast<int>(Val(cell(Grid5, Grid5->SelStartRow(), 6)));
    if (s <= 0)
        return; // the list shows no test
    const OwnTestFile::Outcome out = OwnTestFile().remove(s);
    if (!out.ok) {
        msgBox(std::string_view(out.message), QStringLiteral("Delete"));
        return;
    }
    shared().SelectedModel = "";
    Form_Load();
}

// ------------------------------------------------------ navigation and help

void pizraducd::command7_click() {
    SharedState &st = shared();
    if (Trim(st.ReturnTag.str()) == "cat") {
        Forms::load("catalcd");
        Forms::show("catalcd");
    }
    st.DistributionMode = "1";
    Forms::unload(this);
    st.PageNumber = 0;
}

void pizraducd::SSCommand7_Click() {
    SharedState &st = shared();
    const int r = Grid1->SelStartRow();
    Grid1->setRow(r);
    st.ChosenSprinklerSpacing = Val(cell(Grid1, r, 2));
    st.ChosenLineSpacing = Val(cell(Grid1, r, 3));
    st.CategoryOrLayout = 0;
    if (layoutFromMark(cell(Grid1, r, 4)) == Layout::Triangular)
        st.CategoryOrLayout = 1;
    Forms::show("camam");
}

void pizraducd::sscommand13_Click() {
    SSPanel6->show();
    SSPanel6->raise();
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

void pizraducd::Text8_Change() {
    const double ts = Val(bytes(Text8));
    Text9->setText(Text8->text());
    const TreeFill fill = treeSpacingFill(ts);
    setBox(Text10, fill.offset);
    setBox(Text11, fill.offset);
    setBox(Text12, fill.diameter);
    shared().TreeSettings(8) = ts;
}

void pizraducd::treeBoxChange(int index, TextBox *b) {
    shared().TreeSettings(index) = Val(Trim(bytes(b)));
}

void pizraducd::treeOffsetPress(TextBox *b, double spacing) {
    const double v = Val(bytes(b));
    if (v > 0)
        b->setText("0");
    else if (v == 0)
        setBox(b, treeSpacingFill(spacing).offset);
}

void pizraducd::SSOption1_Click() {
    SSOption1->setForeColor(0x4000);
    SSOption2->setForeColor(0xC000);
    shared().TreeSettings(1) = 0;
    shared().TreeSettings(2) = 1;
}

void pizraducd::SSOption2_Click() {
    SSOption2->setForeColor(0x4000);
    SSOption1->setForeColor(0xC000);
    shared().TreeSettings(1) = 1;
    shared().TreeSettings(2) = 0;
}

// ------------------------------------------------------------- print panel

void pizraducd::SSCommand1_Click() {
    SSCommand5->hide();
    SSCommand6->hide();
    SSPanel1->show();
    SSPanel1->raise();
}

void pizraducd::SSCommand2_Click() {
    SharedState &st = shared();
    SSCommand5->hide();
    SSCommand6->hide();
    if (st.PrintPatternFlag.num() == 1) {
        SSCommand2->setCaption("Print Dist. Pattren");
        st.PrintPatternFlag = 0;
    } else {
        SSCommand2->setCaption("Cancel Dist. Pattr.");
        st.PrintPatternFlag = 1;
        SSCommand5->show();
        SSCommand6->show();
        SSCommand5_Click();
    }
}

void pizraducd::SSCommand5_Click() {
    shared().PatternDisplayMode = 0;
    SSCommand5->setForeColor(0x00004000);
    SSCommand6->setForeColor(0x00000000);
}

void pizraducd::SSCommand6_Click() {
    shared().PatternDisplayMode = 1;
    SSCommand6->setForeColor(0x00004000);
    SSCommand5->setForeColor(0x00000000);
}

void pizraducd::SSCommand3_Click() {
    shared().PrintPatternFlag = 0;
    shared().PrintCurveFlag = 0;
    SSPanel1->hide();
    // The toggle reads as the flag now stands.
    SSCommand2->setCaption("Print Dist. Pattren");
}

void pizraducd::print3d_Click() {
    // A refused box leaves the print panel open with the choices made.
    if (!acceptReportInputs())
        return;
    SSPanel1->hide();
    // Printing happens only here, inside the report; a simulation run alone
    // never starts a print job.
    if (hooks().printReport) {
        reportRunning_ = true;
        hooks().printReport(*this);
        reportRunning_ = false;
    } else
        msgBox(Forms::notAvailableText(), kTitle);
    SSCommand2->setCaption("Print Dist. Pattren");
    shared().PrintPatternFlag = 0;
    shared().PrintCurveFlag = 0;
}

void pizraducd::SSCommand9_Click() {
    shared().PatternDisplayMode = 1;
    Forms::show("Pattern");
}

VZ_REGISTER_FORM(pizraducd)
