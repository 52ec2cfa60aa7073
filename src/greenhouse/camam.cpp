#include "greenhouse/camam.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/msgbox.h"

using namespace greenhouse;

namespace {

std::string bytes(const TextBox *box) {
    return box->textBytes();
}

Label *label(QWidget *parent, const char *caption, double l, double t, double w, double h) {
    return placeTwips<Label>(parent, l, t, w, h, QString::fromLatin1(caption));
}

TextBox *box(QWidget *parent, const char *name, double l, double t, double w, double h) {
    auto *b = placeTwips<TextBox>(parent, l, t, w, h);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Boxes stacked 240 twips apart are as high as that step, so that no box
// hides the lower edge of the one above it.
constexpr double kStackedBoxHeight = 240;

} // namespace

// The small sprinkler of the plan: a black head on its riser above a blue
// spray, on white.
void drawSprinklerSymbol(QPainter &p, const QRectF &r, bool opaque) {
    if (opaque)
        p.fillRect(r, Qt::white);
    const double w = r.width(), h = r.height();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 255), std::max(1.0, w / 14)));
    const QPointF head(r.left() + w / 2, r.top() + h * 0.45);
    for (double dx : {-0.4, -0.2, 0.2, 0.4})
        p.drawLine(head, QPointF(head.x() + dx * w, r.top() + h * 0.15));
    // Over figures the riser and head are outlines: the figures show through.
    if (opaque) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
    } else {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRect(QRectF(r.left() + w * 0.44, r.top() + h * 0.45, w * 0.12, h * 0.45));
    p.drawEllipse(head, w * 0.14, h * 0.1);
}

camam::camam() {
    setCaption(QStringLiteral("Nozzle"));
    setBackColor(0x00C0C0C0);
    setTwipsSize(9800, 7400);
    buildControls();
    buildPlan();
    wireHandlers();
}

// ------------------------------------------------------------------ design

void camam::buildControls() {
    buildLayoutBoxes();
    buildSprinklerTypes();
    buildResults();
}

void camam::buildLayoutBoxes() {
    Label44 = label(this, "Help", 120, 0, 600, 255);
    Label45 = label(this, "Exit Help", 120, 0, 900, 255);
    Label44->setObjectName("Label44");
    Label45->setObjectName("Label45");
    for (Label *l : {Label44, Label45}) {
        l->setForeColor(0x00C00000);
        l->setFontBold(true);
        l->setFontUnderline(true);
    }
    Label45->hide();

    // The lateral boxes down the left edge: title and heading above the first
    // box of each lateral, a short caption left of every box.
    Text1 = box(this, "Text1", 840, 360, 495, 285);
    // Left of its box: "Help" stands above it.
    label(this, "Total width", 0, 390, 835, 240)->setFontSize(7);
    struct Lateral {
        const char *title, *heading, *first;
        TextBox **dist, **offset, **spacing;
        const char *names[3];
        double top;
    };
    const Lateral laterals[] = {
        {"First Lateral",
         "From Wall",
         "Top",
         &Text9,
         &Text6,
         &Text11,
         {"Text9", "Text6", "Text11"},
         1200},
        {"Second Lateral",
         "Distance to First ",
         "Dist.",
         &Text10,
         &Text7,
         &Text12,
         {"Text10", "Text7", "Text12"},
         2520},
        {"Third  Lateral",
         "Distance to Second  ",
         "Dist.",
         &Text4,
         &Text8,
         &Text5,
         {"Text4", "Text8", "Text5"},
         3840},
        {"End Lateral",
         "Distance to Third",
         "Dist.",
         &Text2,
         &Text3,
         &Text19,
         {"Text2", "Text3", "Text19"},
         5160},
    };
    for (const Lateral &l : laterals) {
        Label *title = label(this, l.title, 0, l.top - 480, 1700, 240);
        title->setFontBold(true);
        title->setForeColor(0x00800000);
        label(this, l.heading, 0, l.top - 240, 1700, 240);
        label(this, l.first, 0, l.top + 30, 820, 240);
        label(this, "Offset", 0, l.top + 270, 820, 240);
        label(this, "Spacing", 0, l.top + 510, 820, 240);
        *l.dist = box(this, l.names[0], 840, l.top, 495, kStackedBoxHeight);
        *l.offset = box(this, l.names[1], 840, l.top + 240, 495, kStackedBoxHeight);
        *l.spacing = box(this, l.names[2], 840, l.top + 480, 495, kStackedBoxHeight);
    }
    for (TextBox *b : {Text1, Text9, Text6, Text11, Text10, Text7, Text12, Text4, Text8, Text5,
                       Text2, Text3, Text19})
        b->setAlignment(Qt::AlignHCenter);

    // Zones and catch window; the zone captions wrap over two lines.
    label(this, "Zones From Top", 1800, 120, 950, 480);
    Text18 = box(this, "Text18", 1800, 600, 735, 285);
    label(this, "Zones Height", 1800, 1080, 950, 480);
    Text22 = box(this, "Text22", 1800, 1560, 735, 285);
    Text21 = box(this, "Text21", 2160, 2400, 375, 285);
    label(this, "%", 2550, 2430, 200, 240);
    label(this, "SC", 1800, 2790, 240, 240);
    Text20 = box(this, "Text20", 2040, 2760, 615, 285);
    for (TextBox *b : {Text18, Text22, Text21})
        b->setAlignment(Qt::AlignLeft);
}

void camam::buildSprinklerTypes() {
    // The two sprinkler types: caption, model box, nozzle and pressure, and
    // the line that says when the type cannot be calibrated.
    Label *fe = label(this, "First/End  Line", 2760, 120, 1695, 240);
    Text16 = box(this, "Text16", 2760, 360, 1695, 285);
    label(this, "Nozzle", 2760, 645, 700, 210);
    Label25 = label(this, "", 3480, 645, 975, 210);
    label(this, "Pressure", 2760, 855, 700, 210);
    Label26 = label(this, "", 3480, 855, 975, 210);
    FirstEndCalibration = label(this, "", 2760, 1065, 1695, 165);
    Label *in = label(this, "Inter Line", 2760, 1230, 1695, 210);
    Text15 = box(this, "Text15", 2760, 1440, 1695, 285);
    label(this, "Nozzle", 2760, 1725, 700, 210);
    Label23 = label(this, "", 3480, 1725, 975, 210);
    label(this, "Pressure", 2760, 1935, 700, 210);
    Label24 = label(this, "", 3480, 1935, 975, 210);
    InterCalibration = label(this, "", 2760, 2145, 1695, 165);
    for (Label *l : {fe, in})
        l->setFontBold(true);
    for (Label *l : {FirstEndCalibration, InterCalibration}) {
        l->setForeColor(0x000000C0);
        l->setFontSize(6.5);
    }
    FirstEndCalibration->setObjectName("FirstEndCalibration");
    InterCalibration->setObjectName("InterCalibration");
    Label23->setObjectName("Label23");
    Label24->setObjectName("Label24");
    Label25->setObjectName("Label25");
    Label26->setObjectName("Label26");
    for (TextBox *b : {Text15, Text16}) {
        b->setBackColor(0x00FFFFC0);
        b->setCursor(Qt::ArrowCursor);
    }
    Text15->setText("  ");
    Text16->setText(" ");
}

void camam::buildResults() {
    // Results of the zone analysis.
    Label29 = label(this, "mm/h", 2760, 2430, 700, 240);
    Label29->setObjectName("Label29");
    Text17 = box(this, "Text17", 3480, 2400, 735, kStackedBoxHeight);
    label(this, "CU", 2760, 2670, 700, 240);
    Text13 = box(this, "Text13", 3480, 2640, 735, kStackedBoxHeight);
    label(this, "DU", 2760, 2910, 700, 240);
    Text14 = box(this, "Text14", 3480, 2880, 735, kStackedBoxHeight);
    label(this, "Quantity Water ", 2200, 3150, 1260, 240);
    Text23 = box(this, "Text23", 3480, 3120, 735, kStackedBoxHeight);
    label(this, "%", 4230, 3150, 200, 240);
    for (TextBox *b : {Text17, Text13, Text14, Text20, Text23}) {
        b->setLocked(true);
        b->setBackColor(0x00E0E0E0);
    }

    Graph2 = new Graph(this);
    Graph2->setObjectName("Graph2");
    Graph2->setTwipsGeometry(4560, 120, 4575, 3255);
    showZoneGraph(nullptr);

    SSCommand7 = placeTwips<SSCommand>(this, 0, 6000, 975, 375, QStringLiteral("Pattern"));
    SSCommand3 = placeTwips<SSCommand>(this, 0, 6480, 975, 375, QStringLiteral("Back"));
    SSCommand2 = placeTwips<SSCommand>(this, 1200, 6480, 615, 375, QStringLiteral("Esc"));
    SSCommand7->setObjectName("SSCommand7");
    SSCommand3->setObjectName("SSCommand3");
    SSCommand2->setObjectName("SSCommand2");

    // The hidden holder of the sprinkler symbol that the maps paint.
    Picture2 = placeTwips<PictureBox>(this, 10000, 10000, kSymbolWidth, 240);
    Picture2->setObjectName("Picture2");
    Picture2->setDrawing([](QPainter &p, const QRectF &r) { drawSprinklerSymbol(p, r); });
    Picture2->hide();

    buildPatternPanel();

    // Along the plan's lower edge, shown only while it has something to say.
    ZoneMessage = label(this, "", 1920, kZoneMessageTop, kFrameWidth, kZoneMessageHeight);
    ZoneMessage->setObjectName("ZoneMessage");
    ZoneMessage->setForeColor(0x000000C0);
    ZoneMessage->setBackColor(0x00C0FFFF);
    ZoneMessage->hide();

    // Help box: blue bold on light grey, over the part of the window beneath it.
    helptext = placeTwips<TextBox>(this, 4000, 350, 5600, 6300, true);
    helptext->setObjectName("helptext");
    helptext->setVerticalScrollBar(true);
    helptext->setBackColor(0x00C0C0C0);
    helptext->setForeColor(0x00FF0000);
    helptext->hide();

    boxes_ = {{"Text1", Text1},   {"Text2", Text2},   {"Text3", Text3},   {"Text4", Text4},
              {"Text5", Text5},   {"Text6", Text6},   {"Text7", Text7},   {"Text8", Text8},
              {"Text9", Text9},   {"Text10", Text10}, {"Text11", Text11}, {"Text12", Text12},
              {"Text13", Text13}, {"Text18", Text18}, {"Text19", Text19}, {"Text21", Text21},
              {"Text22", Text22}};
}

void camam::buildPlan() {
    Frame1 = placeTwips<Control>(this, 1920, 3480, kFrameWidth, kFrameHeight);
    Frame1->setObjectName("Frame1");
    Frame1->setBackColor(0x0080FF80);
    for (int k = 1; k <= 4; ++k)
        for (int i = 1; i <= 10; ++i) {
            auto *p = placeTwips<PictureBox>(Frame1, 0, 0, kIconSize, kIconSize);
            p->setObjectName(QStringLiteral("Image%1(%2)").arg(k).arg(i));
            p->setDrawing([](QPainter &g, const QRectF &r) { drawSprinklerSymbol(g, r); });
            Images[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)] = p;
        }
    // The catch window lies over the icons and under the zone captions, so
    // that it never hides a zone's name.
    SSPanel3 = placeTwips<SSPanel>(Frame1, 0, 0, 0, 0);
    SSPanel3->setObjectName("SSPanel3");
    SSPanel3->setBackColor(0x0000FFFF);
    const char *zones[] = {"Zone A", "Zone B", "Zone C"};
    for (int j = 0; j < 3; ++j) {
        Label *z = label(Frame1, zones[j], 0, 0, 0, 0);
        z->setObjectName(QStringLiteral("Label1(%1)").arg(j));
        z->setBorder(true);
        z->setTransparent(true);
        z->setAlignment(Label::AlignCenter);
        Label1[static_cast<std::size_t>(j)] = z;
    }
}

void camam::wireHandlers() {
    help_.setLabels(Label44, Label45);
    help_.setBox(helptext);
    help_.setTextBase([] { return std::string("greenh"); });
    connect(Label44, &Control::Click, this, [this] {
        help_.showHelp(shared().UnitSystem);
        helptext->raise();
    });
    connect(Label45, &Control::Click, this, [this] { help_.exitHelp(); });

    connect(Text15, &Control::Click, this, [this] { Text15_Click(); });
    connect(Text16, &Control::Click, this, [this] { Text16_Click(); });
    connect(SSCommand2, &Control::Click, this, [this] { SSCommand2_Click(); });
    connect(SSCommand3, &Control::Click, this, [this] { SSCommand3_Click(); });
    connect(SSCommand7, &Control::Click, this, [this] { SSCommand7_Click(); });
    connect(Label40, &Control::Click, this, [this] { Label40_Click(); });
    connect(Label41, &Control::Click, this, [this] { Label41_Click(); });
    connect(Label42, &Control::Click, this, [this] { Label42_Click(); });
    connect(Picture5, &Control::Click, this, [this] { Picture5_Click(); });
    for (int j = 0; j < 3; ++j) {
        Label *z = Label1[static_cast<std::size_t>(j)];
        connect(z, &Control::Click, this, [this, j] { Label1_Click(j); });
        connect(z, &Control::MouseDown, this,
                [this, j](int, int, double x, double y) { Label1_MouseDown(j, x, y); });
        z->installEventFilter(this);
    }
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 10; ++i)
            connect(image(k, i), &Control::MouseDown, this,
                    [this, k, i](int, int, double x, double y) { Image_MouseDown(k, i, x, y); });
    connect(Label43, &Control::Click, this, [this] { Label43_Click(); });
    connect(Graph2, &Graph::Click, this, [this] { Graph2_Click(); });
    connect(SSPanel3, &Control::MouseDown, this, [this] { SSPanel3_MouseDown(); });

    // Every input box: a change empties the figures of the plan before it
    // and redraws the plan (its variant by the box); a click empties the box
    // for typing.
    const RedrawOptions plain{};
    RedrawOptions spacing;
    spacing.visibility = true;
    RedrawOptions second = spacing;
    second.cells = true;
    RedrawOptions width;
    width.cells = true;
    RedrawOptions catchOnly;
    catchOnly.catchOnly = true;
    const std::pair<TextBox *, RedrawOptions> handlers[] = {
        {Text9, plain},    {Text6, plain},   {Text10, plain},   {Text7, plain},
        {Text4, plain},    {Text8, plain},   {Text2, plain},    {Text3, plain},
        {Text18, plain},   {Text22, plain},  {Text11, spacing}, {Text5, spacing},
        {Text19, spacing}, {Text12, second}, {Text1, width},    {Text21, catchOnly},
    };
    for (const auto &handler : handlers) {
        TextBox *b = handler.first; // a plain name, which a lambda can take
        const RedrawOptions o = handler.second;
        connect(b, &TextBox::Change, this, [this, o] { planBoxChanged(o); });
        connect(b, &Control::Click, this, [b] { b->setText(""); });
    }
}

// ------------------------------------------------------------ set-up

void camam::Form_Load() {
    SSPanel2->hide();
    Picture2->moveTwips(10000, 10000);
    loadInterIfEmpty();
    loadFirstEndIfEmpty();
    shared().SavedCanStep = inter_.step;
    writeStartValues();
    applyTunnelLayout();
    applyChosenSpacings();
    writeBox("Text22", Str(Val(bytes(Text12))));
    if (shared().CategoryOrLayout.num() == 1)
        writeBox("Text7", Str(shared().ChosenSprinklerSpacing.num() / 2));
    RedrawOptions opt;
    opt.visibility = true;
    opt.onError = OnError::Skip;
    redraw(opt, false);
}

void camam::writeStartValues() {
    const std::pair<const char *, const char *> starts[] = {
        {"Text13", ""},  {"Text1", "6"},  {"Text2", "0"},  {"Text3", "0"},
        {"Text4", "0"},  {"Text5", "0"},  {"Text6", "0"},  {"Text7", "0"},
        {"Text8", "0"},  {"Text9", "0"},  {"Text10", "3"}, {"Text11", "0"},
        {"Text12", "3"}, {"Text18", "0"}, {"Text19", "0"}, {"Text21", "5"}};
    for (const auto &[name, text] : starts)
        writeBox(name, text);
}

void camam::applyChosenSpacings() {
    const SharedState &st = shared();
    if (st.ChosenSprinklerSpacing.num() > 0)
        writeBox("Text12", Str(st.ChosenSprinklerSpacing.num()));
    if (st.ChosenLineSpacing.num() > 0) {
        writeBox("Text10", Str(st.ChosenLineSpacing.num()));
        writeBox("Text1", Str(2 * st.ChosenLineSpacing.num()));
    }
}

// The search's tunnel, when it has one. The can spacing is left as the test
// in hand gives it: the steps of the loaded types follow their own tests.
void camam::applyTunnelLayout() {
    SharedState &st = shared();
    const double n = st.RequirementsTable(20, 1).num();
    if (n == 0)
        return;
    st.WallDistanceText = st.RequirementsTable(16, 1).text();
    Tunnel t;
    t.laterals = n;
    t.width = st.RequirementsTable(17, 1).num();
    t.spacing = st.RequirementsTable(18, 1).num();
    t.wallText = st.WallDistanceText.str();
    t.usUnits = st.UnitSystem.num() > 0;
    for (const auto &[name, text] : tunnelWrites(t))
        writeBox(name, text);
}

void camam::writeBox(const std::string &name, const std::string &text) {
    boxes_.at(name)->setText(std::string_view(text));
}

// ------------------------------------------------------- profile loads

void camam::loadInterIfEmpty() {
    if (Trim(bytes(Text15)).empty())
        loadType(Text15, Label23, Label24, true);
}

void camam::loadFirstEndIfEmpty() {
    if (Trim(bytes(Text16)).empty())
        loadType(Text16, Label25, Label26, false);
}

void camam::loadType(TextBox *box, Label *nozzle, Label *pressure, bool inter) {
    SharedState &st = shared();
    box->setText(std::string_view(Trim(st.SelectedModel.str())));
    nozzle->setCaption(std::string_view(Trim(st.SelectedNozzle.str())));
    pressure->setCaption(std::string_view(Trim(st.SelectedPressureText.str())));
    SprinklerType t = loadSprinklerType(st.DistributionRecord.str(), st.SelectedDischargeText.str(),
                                        st.CanSpacingTimes10.num());
    auto &profile = inter ? st.InterProfile : st.FirstEndProfile;
    for (int j = 0; j <= 100; ++j)
        profile(j) = t.profile[static_cast<std::size_t>(j)];
    (inter ? st.InterCatchText : st.FirstEndCatchText) = t.catchText;
    (inter ? st.InterDischargeText : st.FirstEndDischargeText) = t.dischargeText;
    (inter ? st.InterStep : st.FirstEndStep) = t.step;
    // An uncalibrated type leaves no factor behind, so that no analysis
    // computes with the factor of the sprinkler it replaced.
    Variant &factor = inter ? st.InterFactor : st.FirstEndFactor;
    if (t.factor)
        factor = *t.factor;
    else
        factor.clear();
    st.GreenhouseCount = 0;
    st.InterProfileSum = 0;
    (inter ? inter_ : firstEnd_) = std::move(t);
    showCalibrationNotes();
    // The figures of the sprinkler it replaces go with it.
    forgetZones();
}

void camam::showCalibrationNotes() {
    const char *none = "uncalibrated: no rate";
    FirstEndCalibration->setCaption(firstEnd_.factor ? "" : none);
    InterCalibration->setCaption(inter_.factor ? "" : none);
}

// ------------------------------------------------------------ activation

void camam::Form_Activate() {
    showEditingView();
    applyTunnelLayout();
    Label29->setCaption(shared().UnitSystem.num() > 0 ? "in/h" : "mm/h");
    loadInterIfEmpty();
    loadFirstEndIfEmpty();
    shared().SavedCanStep = inter_.step;
    RedrawOptions opt;
    opt.visibility = true;
    opt.onError = OnError::Skip;
    redraw(opt, false);
    calibrate();
}

void camam::showEditingView() {
    setTwipsSize(9800, 7400);
    centreOnScreen();
    helptext->moveTwips(4000, 350);
    helptext->hide();
    Label45->hide();
    Label44->show();
    Picture2->moveTwips(10000, 10000);
    SSPanel2->hide();
    SSPanel2->moveTwips(0, 0);
}

// Grid units to precipitation on the reference square.
void camam::calibrate() {
    SharedState &st = shared();
    const std::optional<ReferenceSquare> sq = referenceSquare(inter_, firstEnd_);
    if (sq) {
        st.GridCellsX = sq->cell;
        st.WorkGridD(1, 1) = 0;
        st.WorkGridD(2, 1) = 0;
        st.WorkGridD(1, 2) = sq->side;
        st.WorkGridD(2, 2) = 0;
        st.WorkGridA(1, 1) = 0;
        st.WorkGridA(2, 1) = sq->side;
        st.WorkGridA(1, 2) = sq->side;
        st.WorkGridA(2, 2) = sq->side;
        st.MeanCellValue = sq->meanCellValue;
    }
    // Without both types calibrated there is no rate: the scale is cleared
    // rather than left from another pair of sprinklers.
    const std::optional<Calibration> c =
        greenhouse::calibrate(inter_, firstEnd_, st.UnitSystem.num());
    if (c) {
        st.NominalPrecipitation = c->nominal;
        st.PrecipitationScale = c->scale;
    } else {
        st.NominalPrecipitation.clear();
        st.PrecipitationScale.clear();
    }
    st.RegionValueSum = 0;
}

// ------------------------------------------------------------ navigation

void camam::Text15_Click() {
    shared().SelectedModel = "";
    Text15->setText("");
    Forms::show("pizraducd");
    Forms::hide(this);
}

void camam::Text16_Click() {
    shared().SelectedModel = "";
    Text16->setText("");
    Forms::show("pizraducd");
    Forms::hide(this);
}

void camam::SSCommand2_Click() {
    shared().CanSpacingTimes10 = 10 * shared().SavedCanStep.num();
    Form_Load();
}

void camam::SSCommand3_Click() {
    SharedState &st = shared();
    // Cell counts the distribution window's grid can take, each from its own
    // spacing as that window computes them.
    st.GridCellsY = backCellCount(st.ChosenSprinklerSpacing.num(), st.CellSize.num());
    st.GridCellsX = backCellCount(st.ChosenLineSpacing.num(), st.CellSize.num());
    st.CanSpacingTimes10 = 10 * st.SavedCanStep.num();
    Forms::unload(this);
}

void camam::Label43_Click() {
    SSPanel2->hide();
}

void camam::Graph2_Click() {
    TextBox *const boxes[] = {Text1,  Text9,  Text6,  Text11, Text10, Text7,  Text12,
                              Text15, Text16, Text17, Text13, Text14, Text20, Text21};
    const bool enlarge = graphPlace_.left != 0;
    graphPlace_ = enlarge ? Rect{0, 0, 8900, 3400} : Rect{4560, 120, 4575, 3255};
    Graph2->setTwipsGeometry(static_cast<int>(graphPlace_.left), static_cast<int>(graphPlace_.top),
                             static_cast<int>(graphPlace_.width),
                             static_cast<int>(graphPlace_.height));
    if (enlarge)
        Graph2->raise();
    for (TextBox *b : boxes)
        b->setVisible(!enlarge);
}

void camam::SSPanel3_MouseDown() {
    SSPanel3->hide();
}

// The zone captions lie over the catch window: a mouse press on the shown
// window where a zone covers it is a press on the window, not on the zone,
// and so hides the window, while the zone's figures are on show. Once the
// plan has changed, no figure stands beside it: the press is one on the zone,
// which places the window there and analyses the zone.
bool camam::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && SSPanel3->isVisibleTo(this) && zoneOnShow_)
        for (const Label *zone : Label1)
            if (watched == zone) {
                const QPointF at = static_cast<QMouseEvent *>(event)->position();
                const QPoint inPlan = zone->mapToParent(at.toPoint());
                if (SSPanel3->geometry().contains(inPlan)) {
                    SSPanel3_MouseDown();
                    return true;
                }
            }
    return Form::eventFilter(watched, event);
}

VZ_REGISTER_FORM(camam)
