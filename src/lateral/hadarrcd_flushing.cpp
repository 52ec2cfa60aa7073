// The manifold panel of the lateral window: the block drawing, the manifold
// pipes and the distributer head, the layout toggles, the two pressure graphs
// and the block results (grid or labels).
#include <QFont>
#include <QPainter>

#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_inputs.h"
#include "lateral/manifold_head.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"

namespace {

template <class T> T *named(T *c, const char *name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The arrow boxes show the left head of a horizontal double-headed arrow.
void drawArrowHead(QPainter &p, const QRectF &r) {
    const double px = r.width() / 9; // the box is 9 pixels wide
    const double y = r.top() + 6 * px;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(r.left() + 1 * px, y), QPointF(r.right(), y));
    p.setBrush(Qt::black);
    const QPointF head[] = {QPointF(r.left(), y), QPointF(r.left() + 5 * px, y - 4 * px),
                            QPointF(r.left() + 5 * px, y + 4 * px)};
    p.drawPolygon(head, 3);
}

} // namespace

void hadarrcd::buildFlushingPanels() {
    Picture1 = named(new PictureBox(this), "Picture1");
    Picture1->setTwipsGeometry(100, 100, 6975, 5895);
    Picture1->setBackColor(kManifoldGreen);
    Picture1->setBorder(false);
    buildManifoldDrawing();
    Text6 = named(box(Picture1, "63 mm", 720, 0, 855, 285), "Text6");
    // Wide enough for a bore that no pipe of the list has ("ID 222.6 mm").
    Text7 = named(box(Picture1, "63 mm", 2400, 0, 1035, 285), "Text7");
    // The pipe boxes show a picked pipe; a typed size would not be computed.
    for (TextBox *b : {Text6, Text7}) {
        b->setAlignment(Qt::AlignCenter);
        b->setLocked(true);
    }
    // Wide enough to show four digits whole ("1000" laterals).
    Text1 = named(box(Picture1, "2", 1680, 600, 555, 285), "Text1");
    Text2 = named(box(Picture1, "30", 1080, 1200, 555, 285), "Text2");
    Label31 = named(newLabel(Picture1, "Lateral Distance (y)", 1200, 960, 1335, 255), "Label31");
    Label34 = named(newLabel(Picture1, "No. Of Lateral", 960, 1560, 975, 255), "Label34");
    // Both boxes are lengths along the distributer in metres, whatever the
    // unit system: "No. Of Lateral" is where the walk ends, not a count. Its
    // unit stands below its end, clear of the lateral it sits on; the
    // distance's caption gives its own in metric units only.
    distanceUnit = named(newLabel(Picture1, "m", 2250, 630, 240, 225), "distanceUnit");
    walkEndUnit = named(newLabel(Picture1, "m", 1650, 1340, 240, 225), "walkEndUnit");
    distanceUnit->hide();
    Label27 = named(newLabel(Picture1, "Label27", 0, 480, 495, 735), "Label27");
    Label28 = named(newLabel(Picture1, "Label28", 0, 1320, 495, 735), "Label28");
    for (Label *l : {Label31, Label34, Label27, Label28}) {
        l->setFontName(QStringLiteral("Small Fonts"));
        l->setFontSize(6.75);
    }
    // The head and flow captions stand in a narrow strip left of the
    // distributer: their words fit it in a condensed face.
    for (Label *l : {Label27, Label28}) {
        QFont f = l->font();
        f.setStretch(QFont::ExtraCondensed);
        l->setFont(f);
    }
    // The time and nozzle captions stand right of the block drawing, below
    // the drainage box of every layout and above the graphs; a long time
    // caption takes a second line.
    Label32 = named(newLabel(Picture1, " ", 4440, 300, 2475, 420), "Label32");
    Label33 = named(newLabel(Picture1, " ", 4440, 720, 2475, 240), "Label33");
    Command1 = named(new CommandButton(Picture1, QStringLiteral("r/c")), "Command1");
    Command1->setTwipsGeometry(480, 960, 255, 615);
    Command1->hide();
    // "u/d" takes one line: the button is wide enough for it, from the
    // middle line to the right, and the drainage arrows stand beside it.
    Command2 =
        named(placeTwips<CommandButton>(Picture1, 2520, 960, 375, 615, QStringLiteral("u/d")),
              "Command2");
    Picture2 = named(placeTwips<PictureBox>(Picture1, 2880, 960, 135, 255), "Picture2");
    Picture3 = named(placeTwips<PictureBox>(Picture1, 2880, 1440, 135, 255), "Picture3");
    Picture4 = named(placeTwips<PictureBox>(Picture1, 720, 960, 135, 375), "Picture4");
    Picture5 = named(placeTwips<PictureBox>(Picture1, 720, 1440, 135, 255), "Picture5");
    for (PictureBox *p : {Picture2, Picture3, Picture4, Picture5}) {
        p->setBorder(false);
        p->setBackColor(kManifoldGreen);
        p->setDrawing(drawArrowHead);
    }
    Picture3->hide();
    Picture4->hide();
    Picture5->hide();
    // Each layout caption is a sketch of two lines, the manifold line(s)
    // over their numbers; each option is two lines high to show both, the
    // three set closer under the drawing to make room.
    Option23 = named(new OptionButton(Picture1, QStringLiteral("-----------------------------"
                                                               "              1")),
                     "Option23");
    Option23->setTwipsGeometry(360, 2100, 2175, 405);
    Option24 = named(new OptionButton(Picture1, QStringLiteral("-----------------------------     "
                                                               "---------------------------      "
                                                               "        1                        "
                                                               "        2 ")),
                     "Option24");
    Option24->setTwipsGeometry(360, 2520, 4095, 405);
    Option25 =
        named(new OptionButton(
                  Picture1, QStringLiteral("----------------------------------------------"
                                           "---------------                                 1+2")),
              "Option25");
    Option25->setTwipsGeometry(360, 2940, 4215, 405);
    for (OptionButton *o : {Option23, Option24, Option25})
        o->setBackColor(kManifoldGreen);
    Option23->setValue(true);
    SSCommand8 = named(button(Picture1, "Calculate", 720, 2280, 1455, 735), "SSCommand8");
    SSCommand8->hide();
    buildResultPanels();
    Picture1->hide();
    buildVelocityPanel();
}

// The block: distributer, middle and right verticals, five laterals, valves
// and the two dimension arrows; opaque shapes that the layout runs show.
void hadarrcd::buildManifoldDrawing() {
    const auto line = [this](int n, double x1, double y1, double x2, double y2) {
        auto *l = new Line(Picture1);
        l->setObjectName(QStringLiteral("Line%1").arg(n));
        l->setPoints(x1, y1, x2, y2);
        Lines[std::size_t(n)] = l;
    };
    line(1, 600, 240, 600, 2040);
    line(2, 2520, 360, 2520, 2040);
    line(3, 4320, 240, 4320, 2040);
    for (int i = 0; i < 5; ++i)
        line(4 + i, 600, 600 + 360 * i, 4320, 600 + 360 * i);
    // Valves: two sides and the two diagonals of their box.
    const auto valve = [&line](int first, double x1, double y1, double x2, double y2) {
        line(first, x1, y1, x1, y2);
        line(first + 1, x2, y1, x2, y2);
        line(first + 2, x1, y1, x2, y2);
        line(first + 3, x1, y2, x2, y1);
    };
    valve(9, 480, 120, 720, 240);
    valve(17, 4200, 120, 4440, 240);
    // Crossed marks: a valve with its middle line.
    valve(13, 3960, 240, 4320, 480);
    line(21, 3960, 360, 4320, 360);
    valve(35, 2160, 240, 2520, 480);
    line(39, 2160, 360, 2520, 360);
    // Dimension arrows over one lateral distance and over all laterals.
    const auto arrow = [&line](int shaft, std::array<int, 4> heads, double x, double y1,
                               double y2) {
        line(shaft, x, y1, x, y2);
        line(heads[0], x, y1, x - 60, y1 + 90);
        line(heads[1], x, y1, x + 60, y1 + 90);
        line(heads[2], x, y2, x - 60, y2 - 90);
        line(heads[3], x, y2, x + 60, y2 - 90);
    };
    arrow(25, {29, 30, 33, 34}, 1560, 600, 960);
    arrow(26, {27, 28, 31, 32}, 1080, 600, 2040);

    const auto shape = [this](const char *name, double x, double y, double w, double h) {
        auto *s = named(placeTwips<Shape>(Picture1, x, y, w, h), name);
        s->setBorderWidth(0);
        s->setBorderColor(kManifoldGreen);
        s->setFillColor(kManifoldGreen);
        return s;
    };
    Shape1 = shape("Shape1", 1920, 0, 1215, 495);
    Shape2 = shape("Shape2", 2640, 480, 1935, 1575);
    Shape3 = shape("Shape3", 4200, 360, 255, 495);
    Shape4 = shape("Shape4", 3840, 120, 495, 255);
}

// The two pressure graphs and the block results: the grid and, in its place
// at will, the label panel.
void hadarrcd::buildResultPanels() {
    Graph4 = named(new Graph(Picture1), "Graph4");
    Graph4->setTwipsGeometry(4560, 960, 2175, 1095);
    Graph4->setGraphTitle(QStringLiteral("Reguire Prssure"));
    Graph3 = named(new Graph(Picture1), "Graph3");
    Graph3->setTwipsGeometry(4560, 2160, 2175, 1095);
    Graph3->setGraphTitle(QStringLiteral("Dreinage Prssure"));
    for (Graph *g : {Graph4, Graph3}) {
        g->setGraphType(Graph::Line);
        g->setGridStyle(Graph::GridBoth);
    }

    Grid2 = named(new Grid(Picture1), "Grid2");
    Grid2->setCols(7);
    Grid2->setRows(2);
    Grid2->setFixedCols(1);
    Grid2->setFixedRows(1);
    Grid2->setTwipsGeometry(5640, 3360, 6495, 2415);

    SSPanel2 = named(new SSPanel(Picture1), "SSPanel2");
    SSPanel2->setTwipsGeometry(120, 3720, 6015, 2415);
    SSPanel2->setCaption(QStringLiteral(" "));
    const auto label = [this](const char *name, const char *caption, double x, double y, double w) {
        return named(newLabel(SSPanel2, caption, x, y, w, 255), name);
    };
    Label35 = label("Label35", "Distributer Line", 360, 120, 2800);
    Label40 = label("Label40", "Drainage Line", 3480, 120, 2400);
    for (Label *l : {Label35, Label40}) {
        l->resizeTwips(l->widthTwips(), 375);
        l->setFontName(QStringLiteral("Arial"));
        l->setFontSize(14.25);
        l->setFontBold(true);
        l->setFontUnderline(true);
    }
    Label36 = label("Label36", "Pressure Reguire at Start", 360, 480, 2700);
    Label37 = label("Label37", " ", 840, 720, 2000);
    Label38 = label("Label38", "Discharge Reguire at Start", 360, 960, 2700);
    Label39 = label("Label39", " ", 840, 1200, 2000);
    Label41 = label("Label41", "Pressure at Start", 3480, 480, 2400);
    Label42 = label("Label42", " ", 3840, 720, 2000);
    Label43 = label("Label43", "Pressure at End", 3480, 960, 2400);
    Label44 = label("Label44", " ", 3720, 1200, 2000);
    Label45 = label("Label45", "Discharge at End", 3480, 1560, 2400);
    Label46 = label("Label46", " ", 3840, 1800, 2000);
    SSCommand9 = named(button(SSPanel2, "Show Details", 480, 1800, 1335, 495), "SSCommand9");
    SSCommand9->hide();
}

// The load's flushing defaults: the drawing hidden, no manifold pick pending,
// the manifold pipes of the unit system.
void hadarrcd::loadFlushingDefaults() {
    SharedState &s = shared();
    Shape1->hide();
    Shape2->hide();
    Shape3->hide();
    s.ManifoldPipePending = 0;
    const bool us = s.UnitSystem.num() > 0;
    const char *pipe = us ? "2 1/2 In" : "63 mm";
    const double d = us ? 64.45 : 57.8;
    // The box first: its change recomputes with the diameter held before.
    put(Text6, pipe);
    s.DistributerInnerDiameter = d;
    put(Text7, pipe);
    s.DrainageInnerDiameter = d;
    drainageWords_.clear();
    distributerBefore_ = drainageBefore_ = pipe;
    distributerDBefore_ = drainageDBefore_ = d;
    drainageOwn_ = {pipe, d};
}

// ------------------------------------------------------------------ manifold heads

// The distributer head and flow. Each member has its own guard: only a change
// of the walk end stops for a walk end that is not positive; only the
// distributer's members keep the head as the panel's own.
void hadarrcd::manifoldHeadRecompute(ManifoldMember member) {
    SharedState &s = shared();
    const auto pressure = flushInletPressure();
    if (!pressure)
        return;
    ManifoldWalkInputs in;
    in.inletPressure = *pressure;
    in.lateralDischarge = Val(s.ResultLateralDischarge.str());
    in.innerDiameter = s.DistributerInnerDiameter.num();
    in.unitSystem = s.UnitSystem;
    s.DistributerHead = manifoldStartHead(in);
    // y and N as typed; an empty box reads 0, which the guards below stop at.
    const CheckedNumber y =
        checkNumber(typedText(Text1), {distanceBoxName(), 0, kMaxManifoldSpan, true});
    const CheckedNumber n =
        checkNumber(typedText(Text2), {kWalkEndBoxName, 0, kMaxManifoldSpan, true});
    if (!y.ok() || !n.ok()) {
        showManifoldNote(!y.ok() ? y.error : n.error);
        return;
    }
    showManifoldNote("");
    in.distance = y.value;
    in.walkEnd = n.value;
    if (member == ManifoldMember::WalkEnd && !(in.walkEnd > 0))
        return;
    const auto walk = manifoldWalk(in);
    if (!walk)
        return;
    s.DistributerHead = walk->head;
    if (member == ManifoldMember::Distributer || member == ManifoldMember::AfterPick)
        s.SavedDistributerHead = walk->head;
    put(Label27, walk->Label27);
    put(Label28, walk->Label28);
}

std::string hadarrcd::distanceBoxName() const {
    const std::string caption = Label31->caption().toStdString();
    return shared().UnitSystem.num() > 0 ? caption + ", read in m" : caption;
}

// The inlet pressure box as the flushing reads it (an empty box reads 0);
// nothing, and the reason in the note, for a pressure the lateral would refuse.
std::optional<double> hadarrcd::flushInletPressure() {
    NumberRule rule = inletPressureRule(shared().UnitSystem.num());
    rule.emptyIsZero = true;
    rule.zeroAllowed = true;
    const CheckedNumber p = checkNumber(typedText(txtp), rule);
    if (!p.ok()) {
        showManifoldNote(p.error);
        return std::nullopt;
    }
    return p.value;
}

// The manifold's refusals share the panel's note line; a later accepted
// value takes its own refusal away, never a march's note.
void hadarrcd::showManifoldNote(const std::string &note) {
    if (!note.empty()) {
        flushNote->setForeColor(kWarningRed);
        putRefusal(flushNote, note);
        manifoldNote_ = true;
        noteRefuses_ = true;
    } else if (manifoldNote_) {
        put(flushNote, "");
        manifoldNote_ = false;
        noteRefuses_ = false;
    }
}

void hadarrcd::Text1_Change() {
    manifoldHeadRecompute(ManifoldMember::Distance);
}
void hadarrcd::text2_Change() {
    manifoldHeadRecompute(ManifoldMember::WalkEnd);
}
void hadarrcd::Text6_Change() {
    manifoldHeadRecompute(ManifoldMember::Distributer);
}
void hadarrcd::text1_Click() {
    if (actionsHeld())
        return;
    put(Text1, "");
}
void hadarrcd::text2_Click() {
    if (actionsHeld())
        return;
    put(Text2, "");
}

// An emptied pipe box takes the last pick. A round trip without a usable pick
// (no pipe, or no bore) gives the box back its earlier pipe and diameter.
bool hadarrcd::takePick(TextBox *box, Variant &diameter, const std::string &earlierText,
                        double earlierDiameter) {
    SharedState &s = shared();
    if (!text(box).empty())
        return false;
    const std::string od = Trim(s.SelectedPipeOD.str());
    const double id = Val(Trim(s.SelectedPipeID.str()));
    if (od.empty() || !(id > 0)) {
        put(box, earlierText);
        diameter = earlierDiameter;
        return false;
    }
    put(box, od);
    diameter = id;
    return true;
}

// A drainage pipe picked anew is the user's own: no note on an enlargement
// stays beside it. Given back without a pick, the box keeps its note.
void hadarrcd::takeDrainagePick() {
    SharedState &s = shared();
    if (takePick(Text7, s.DrainageInnerDiameter, drainageBefore_, drainageDBefore_)) {
        drainageOwn_ = {text(Text7), s.DrainageInnerDiameter.num()};
        drainageWords_.clear();
        showGroundNotes();
    }
}

void hadarrcd::manifoldPick() {
    SharedState &s = shared();
    takePick(Text6, s.DistributerInnerDiameter, distributerBefore_, distributerDBefore_);
    takeDrainagePick();
    if (s.UnitSystem.num() > 0) {
        SSCommand8->show();
        Option23->hide();
        Option24->hide();
        Option25->hide();
    }
    manifoldHeadRecompute(ManifoldMember::AfterPick);
}

// A manifold box empties itself and asks the pipe data base for its pipe;
// the next activation puts the pick into the empty box.
void hadarrcd::Text6_Click() {
    if (actionsHeld())
        return;
    if (!text(Text6).empty()) {
        distributerBefore_ = text(Text6);
        distributerDBefore_ = shared().DistributerInnerDiameter.num();
    }
    put(Text6, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}
void hadarrcd::text7_Click() {
    if (actionsHeld())
        return;
    if (!text(Text7).empty()) {
        drainageBefore_ = text(Text7);
        drainageDBefore_ = shared().DrainageInnerDiameter.num();
    }
    put(Text7, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}

// ------------------------------------------------------------------ toggles

void hadarrcd::Command1_Click() {
    if (actionsHeld())
        return;
    SharedState &s = shared();
    if (!Picture4->visibleFlag() && Picture5->visibleFlag()) {
        Picture4->show();
        Picture5->hide();
        s.FlushLayoutRC = 0;
    } else {
        Picture5->show();
        Picture4->hide();
        s.FlushLayoutRC = 1;
    }
    dropBlockOfOtherBoxes();
}

void hadarrcd::Command2_Click() {
    if (actionsHeld())
        return;
    SharedState &s = shared();
    if (!Picture2->visibleFlag() && Picture3->visibleFlag()) {
        Picture2->show();
        Picture3->hide();
        s.FlushLayoutUD = 0;
    } else {
        Picture3->show();
        Picture2->hide();
        s.FlushLayoutUD = 1;
    }
    dropBlockOfOtherBoxes();
}

// Enlarged over the upper panel, or back beside the drawing: the move first,
// then the height, then the width.
void hadarrcd::toggleGraph(Graph *g, double restoredTop) {
    const double w = twips::fromPixelsX(g->width());
    if (g->x() != 0) {
        twips::move(g, 0, 0);
        twips::resize(g, w, 3255);
        twips::resize(g, 6750, 3255);
    } else {
        twips::move(g, 4680, restoredTop);
        twips::resize(g, w, 1095);
        twips::resize(g, 2055, 1095);
    }
    g->raise();
}

void hadarrcd::Graph3_Click() {
    if (actionsHeld())
        return;
    toggleGraph(Graph3, 2160);
}
void hadarrcd::Graph4_Click() {
    if (actionsHeld())
        return;
    toggleGraph(Graph4, 960);
}

// The grid and the label panel take turns in one place; the other stands
// beyond the panel's right edge, hidden, so that none of it shows past the
// panel. "Show Details" stands with the label panel so that the grid can
// always come back.
void hadarrcd::showResultGrid(bool grid) {
    twips::move(Grid2, grid ? 200 : 7000, 3400);
    SSPanel2->moveTwips(grid ? 7000 : 200, 3400);
    Grid2->setVisible(grid);
    SSPanel2->setVisible(!grid);
    SSCommand9->setVisible(!grid);
}

void hadarrcd::Grid2_DblClick() {
    if (actionsHeld())
        return;
    showResultGrid(false);
}

void hadarrcd::SSCommand9_Click() {
    if (actionsHeld())
        return;
    showResultGrid(true);
}

void hadarrcd::wireFlushing() {
    connect(Text6, &Control::Click, this, &hadarrcd::Text6_Click);
    connect(Text7, &Control::Click, this, &hadarrcd::text7_Click);
    connect(Text6, &TextBox::Change, this, &hadarrcd::Text6_Change);
    connect(Text1, &TextBox::Change, this, &hadarrcd::Text1_Change);
    connect(Text2, &TextBox::Change, this, &hadarrcd::text2_Change);
    connect(Text1, &Control::Click, this, &hadarrcd::text1_Click);
    connect(Text2, &Control::Click, this, &hadarrcd::text2_Click);
    connect(SSCommand6, &Control::Click, this, &hadarrcd::SSCommand6_Click);
    connect(Text3, &TextBox::Change, this, &hadarrcd::Text3_Change);
    connect(Text4, &TextBox::Change, this, &hadarrcd::text4_Change);
    connect(Text5, &TextBox::Change, this, &hadarrcd::text5_Change);
    connect(Text3, &Control::Click, this, &hadarrcd::Text3_Click);
    connect(Text4, &Control::Click, this, &hadarrcd::text4_Click);
    connect(Text5, &Control::Click, this, &hadarrcd::text5_Click);
    connect(Command1, &Control::Click, this, &hadarrcd::Command1_Click);
    connect(Command2, &Control::Click, this, &hadarrcd::Command2_Click);
    connect(Graph3, &Graph::Click, this, &hadarrcd::Graph3_Click);
    connect(Graph4, &Graph::Click, this, &hadarrcd::Graph4_Click);
    connect(Grid2, &Grid::DblClick, this, &hadarrcd::Grid2_DblClick);
    connect(SSCommand9, &Control::Click, this, &hadarrcd::SSCommand9_Click);
    connect(SSCommand7, &Control::Click, this, &hadarrcd::SSCommand7_Click);
    connect(Option23, &Control::MouseDown, this, &hadarrcd::Option23_MouseDown);
    connect(Option23, &Control::DblClick, this, &hadarrcd::Option23_DblClick);
    connect(Option24, &Control::MouseDown, this, &hadarrcd::Option24_MouseDown);
    connect(Option24, &Control::DblClick, this, &hadarrcd::Option24_DblClick);
    connect(Option25, &Control::MouseDown, this, &hadarrcd::Option25_MouseDown);
    connect(Option25, &Control::DblClick, this, &hadarrcd::Option25_DblClick);
    connect(Option23, &Control::Click, this, [this] { layoutChosen(FlushLayout::Single); });
    connect(Option24, &Control::Click, this, [this] { layoutChosen(FlushLayout::TwoSides); });
    connect(Option25, &Control::Click, this, [this] { layoutChosen(FlushLayout::Joined); });
    connect(SSCommand8, &Control::MouseDown, this, &hadarrcd::SSCommand8_MouseDown);
    connect(SSCommand8, &Control::Click, this, &hadarrcd::SSCommand8_Click);
    connect(SSCommand8, &Control::DblClick, this, &hadarrcd::SSCommand8_DblClick);
    // After each box's own handler, which may refuse its text on the note
    // line: a block of other boxes goes.
    for (TextBox *b : {Text1, Text2, Text3, Text4, Text5, Text6})
        connect(b, &TextBox::Change, this, &hadarrcd::dropBlockOfOtherBoxes);
}
