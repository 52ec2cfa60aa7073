#include "lateral/hadarrcd.h"

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/emitter_law.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_solver.h"
#include "lateral/manifold_head.h"
#include "lateral/product_options.h"
#include "lateral/profile_editor.h"
#include "lateral/results_grid.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(hadarrcd)

namespace {

// Colours as the program writes them (&H00BBGGRR&).
constexpr quint32 kWindowBack = 0x00E8E4DC; // light blue-grey
constexpr quint32 kPanelBack = 0x00F4F0EA;
constexpr quint32 kTitleBlue = 0x00800000;
constexpr quint32 kCaptionBlue = 0x00C00000;
constexpr quint32 kWarningRed = 0x000000C0;
constexpr quint32 kHelpBack = 0x00E0E0E0;
constexpr quint32 kHelpText = 0x00FF0000;
constexpr quint32 kManifoldGreen = 0x0080FF80;

Label *newLabel(QWidget *parent, const char *text, double x, double y, double w, double h) {
    return placeTwips<Label>(parent, x, y, w, h, QString::fromLatin1(text));
}

TextBox *box(QWidget *parent, const char *design, double x, double y, double w, double h) {
    auto *b = placeTwips<TextBox>(parent, x, y, w, h);
    b->setText(design);
    return b;
}

SSCommand *button(QWidget *parent, const char *text, double x, double y, double w, double h) {
    return placeTwips<SSCommand>(parent, x, y, w, h, QString::fromLatin1(text));
}

} // namespace

hadarrcd::hadarrcd() {
    setCaption(QStringLiteral(
        "VimroZov  IRRIGATION  SYSTEMS                     LATERAL HYDRAULIC ANALYSIS  "));
    setBackColor(kWindowBack);
    setAutoFillBackground(true);
    setTwipsSize(9800, 7400);

    buildProfileEditor();
    buildCurvePanel();
    buildResults();
    buildInputs();
    buildFrame1();
    buildButtons();
    buildMenu();
    buildFlushingPanels();

    heading = newLabel(this, "Lateral Hydraulic Analysis", 1200, 130, 5600, 330);
    heading->setFontSize(11);
    heading->setFontBold(true);
    heading->setForeColor(kTitleBlue);
    heading->setAlignment(Label::AlignCenter);

    // Help and its panel lie above everything else.
    Label47 = newLabel(this, "Help", 120, 150, 700, 255);
    Label48 = newLabel(this, "Exit Help", 120, 150, 900, 255);
    for (Label *l : {Label47, Label48}) {
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
        l->setCursor(Qt::PointingHandCursor);
    }
    Label48->hide();
    SSPanel3 = new SSPanel(this);
    SSPanel3->setTwipsGeometry(1500, 200, 8000, 6550);
    SSPanel3->setBevelInner(SSPanel::Inset);
    helptext = new TextBox(SSPanel3, true);
    helptext->setText(" ");
    helptext->setTwipsGeometry(100, 100, 7800, 6350);
    helptext->setVerticalScrollBar(true);
    helptext->setBackColor(kHelpBack);
    helptext->setForeColor(kHelpText);
    helptext->setFontBold(true);
    helptext->setLocked(true);
    SSPanel3->hide();

    help_.setLabels(Label47, Label48);
    help_.setBox(helptext, SSPanel3);
    help_.setTextBase([] { return std::string("hydrulic"); });
    help_.hideAlways({txte, txtp, txtm, txtm1});
    help_.rememberInSlots(shared().HelpSavedVisibility, 9, {Panel3D1, Panel3D2, Panel3D3});
    help_.hideShowIf(Picture1, [this] { return SSCommand7->visibleFlag(); });
    // The lateral-length tables window, when its entry button left it open,
    // goes away with the working panels and comes back with them.
    help_.afterHelp([] {
        if (shared().HelpSavedVisibility(10) == Variant(1) && Forms::isLoaded("printtab"))
            Forms::hide("printtab");
    });
    help_.afterExit([this] {
        if (gridBeforeHelp_)
            Grid1->show();
        if (shared().HelpSavedVisibility(10) == Variant(1) && Forms::isRegistered("printtab"))
            Forms::show("printtab");
    });

    Timer1 = new TimerControl(this);

    wireHandlers();

    // The keyboard goes through the inputs, the pipe and nozzle, the buttons
    // that use them, then the ground profile, the results grid and Help.
    setTabOrder({txte,       txtm,       txtp,       txtm1,      SSCommand2, // inputs
                 Command3D7, txtd,       Text11,     Text12,                 // pipe and nozzle
                 Command3D1, print3d,    Command3D2, SSCommand4, SSCommand6, // buttons
                 SSCommand3, sscommand5, Command3D5, SSCommand7,             // buttons
                 ship,       Command3D8, orec,       Grid1,                  // profile, results
                 Label47,    Label48,    helptext});
}

// ------------------------------------------------------------------ layout

void hadarrcd::buildInputs() {
    auto *inputsPanel = new SSPanel(this);
    inputsPanel->setTwipsGeometry(6960, 40, 2700, 1700);
    inputsPanel->setBackColor(kPanelBack);
    auto row = [this](Label *&cap, TextBox *&b, const char *capText, const char *design, double y) {
        cap = newLabel(this, capText, 7000, y + 30, 1750, 255);
        cap->setAlignment(Label::AlignRight);
        b = box(this, design, 8820, y, 780, 285);
        b->setAlignment(Qt::AlignCenter);
    };
    row(Label2, txte, "Flow Variation (%)", "10", 100);
    row(Label3, txtm, "Dis. Bet. Dr/Sp (m)", "1", 420);
    row(Label4, txtp, "Pressure (bar.)", "1", 740);
    row(Label5, txtm1, "Lateral Length (m)", "200", 1060);
    SSCommand2 = button(this, "Chang to EU?", 8000, 1400, 1600, 300);
    SSCommand2->setFontSize(7.5);
}

void hadarrcd::buildFrame1() {
    Frame1 = new Frame(this, QStringLiteral(" Pipe / Nozzle "));
    Frame1->setTwipsGeometry(7000, 3600, 2600, 1750);
    Command3D7 = button(Frame1, "pipe Diameter Tables", 100, 240, 2400, 360);
    kottxt = newLabel(Frame1, " Pipe O.D ", 100, 700, 1300, 255);
    txtd = box(Frame1, "", 1450, 670, 1050, 285);
    txtd->setAlignment(Qt::AlignCenter);
    seftxt = newLabel(Frame1, "Noz. Size", 100, 1040, 1050, 255);
    Text11 = box(Frame1, "Text11", 1150, 1010, 560, 285);
    Label1 = newLabel(Frame1, "x", 1760, 1040, 150, 255);
    Text12 = box(Frame1, "Text12", 1940, 1010, 560, 285);
    for (TextBox *b : {Text11, Text12})
        b->setAlignment(Qt::AlignCenter);
    Label30 = newLabel(Frame1, "Print discharge in  Noz. cell to Regulate the Emitter", 100, 1340,
                       2400, 360);
    Label30->setFontSize(6.75);
    Label30->setForeColor(kTitleBlue);
}

void hadarrcd::buildResults() {
    auto *resultsPanel = new SSPanel(this);
    resultsPanel->setTwipsGeometry(6960, 1720, 2700, 1860);
    resultsPanel->setBevelOuter(SSPanel::Inset);
    resultsPanel->setBackColor(kPanelBack);
    std::array<Label **, 10> lines = {&cottxt, &sugtxt, &mertxt, &mistxt, &ortxt,
                                      &lactxt, &sfitxt, &mintxt, &maxtxt, &memtxt};
    double y = 1770;
    for (Label **l : lines) {
        *l = newLabel(this, "", 7000, y, 2650, 200);
        (*l)->setForeColor(kTitleBlue);
        y += 175;
    }
    cottxt->setFontBold(true);
    Label10 = newLabel(this, "", 120, 5830, 6700, 270);
    Label10->setFontBold(true);
    Label10->setForeColor(kWarningRed);

    Grid1 = new Grid(this);
    Grid1->setTwipsGeometry(1, 600, 6900, 2700);
    Grid1->setCols(5);
    Grid1->setRows(2);
    const std::array<int, 5> widths = {1250, 1150, 1200, 1700, 1250};
    for (int c = 0; c < 5; ++c)
        Grid1->setColWidth(c, widths[std::size_t(c)]);
}

void hadarrcd::buildProfileEditor() {
    Panel3D1 = new SSPanel(this);
    Panel3D1->setTwipsGeometry(1, 600, 6900, 2700);
    Panel3D1->setBackColor(kPanelBack);
    Graph2 = new Graph(Panel3D1);
    Graph2->setTwipsGeometry(100, 100, 5500, 2100);
    Graph2->setGraphTitle(QStringLiteral("Ground Profile"));
    Graph2->setLeftTitle(QStringLiteral("Elevation"));
    Graph2->setGraphType(Graph::Line);
    Graph2->setGridStyle(Graph::GridBoth);
    VScroll1 = new ScrollBar(Panel3D1, Qt::Vertical);
    VScroll1->setTwipsGeometry(5650, 100, 255, 2100);
    HScroll1 = new ScrollBar(Panel3D1, Qt::Horizontal);
    HScroll1->setTwipsGeometry(100, 2260, 5500, 255);
    elevationCaption = newLabel(Panel3D1, "Elevation", 5980, 140, 850, 255);
    ship = box(Panel3D1, "0", 6000, 400, 780, 285);
    ship->setAlignment(Qt::AlignCenter);
    Command3D8 = button(Panel3D1, "Reset ", 6000, 1000, 780, 420);
    distanceCaption = newLabel(Panel3D1, "Distance", 5980, 1960, 850, 255);
    orec = box(Panel3D1, "1", 6000, 2230, 780, 285);
    orec->setAlignment(Qt::AlignCenter);
    for (Label *l : {elevationCaption, distanceCaption}) {
        l->setFontBold(true);
        l->setForeColor(kTitleBlue);
    }
    for (ScrollBar *b : {HScroll1, VScroll1}) {
        b->setSmallChange(1);
        b->setLargeChange(10);
    }
}

void hadarrcd::buildCurvePanel() {
    Panel3D2 = new SSPanel(this);
    Panel3D2->setTwipsGeometry(1, 3350, 6900, 2415);
    Panel3D2->setBackColor(kPanelBack);
    Graph1 = new Graph(Panel3D2);
    Graph1->setTwipsGeometry(120, 120, 6495, 2175);
    Graph1->setGraphType(Graph::Line);
    Graph1->setGridStyle(Graph::GridBoth);
    Graph1->setGraphTitle(QStringLiteral("Lateral Pressure Curve"));
    // Until the first run: the titled chart without points.
    Graph1->setNumPoints(0);
    Graph1->redraw();
}

void hadarrcd::buildMenu() {
    Panel3D3 = new SSPanel(this);
    Panel3D3->setTwipsGeometry(960, 1000, 5940, 2250);
    Panel3D3->setBackColor(kPanelBack);
    Label6 = newLabel(Panel3D3, "Vimro Menu (Select Product For Analysis)", 120, 80, 5700, 255);
    Label6->setFontBold(true);
    Label6->setForeColor(kTitleBlue);
    Label6->setAlignment(Label::AlignCenter);

    // Five groups side by side; the hidden 12 mm dripline and mini-sprinkler
    // options lie at the foot of the panel.
    struct Group {
        Label **heading;
        const char *text;
        std::vector<int> options;
    };
    const std::array<Group, 5> groups = {{
        {&Label7, "Vek Driplines", {2, 5, 4, 3, 6, 7}},
        {&Label9, "Bix  Driplines", {13, 14, 15, 16, 17, 18}},
        {&Label11, "Nuv Driplines", {21, 19, 22, 20, 8}},
        {&Label29, "Zub Dripline", {26, 27, 28, 29}},
        {&Label8, "Sprinklers", {9, 12, 11}},
    }};
    double x = 80;
    for (const Group &g : groups) {
        *g.heading = newLabel(Panel3D3, g.text, x, 420, 1140, 255);
        (*g.heading)->setFontBold(true);
        (*g.heading)->setFontUnderline(true);
        double y = 700;
        for (int n : g.options) {
            const MenuOption *o = menuOption(n);
            auto *opt = new SSOption(Panel3D3, QString::fromLatin1(o->caption));
            opt->setTwipsGeometry(x, y, 1140, 240);
            opt->setFontSize(7.5);
            Option[std::size_t(n)] = opt;
            y += 240;
        }
        x += 1160;
    }
    for (int n : {1, 10}) {
        auto *opt = new SSOption(Panel3D3, QString::fromLatin1(menuOption(n)->caption));
        opt->setTwipsGeometry(n == 1 ? 80 : 1240, 1980, 1140, 240);
        opt->setFontSize(7.5);
        Option[std::size_t(n)] = opt;
    }
    for (int n = kFirstMenuOption; n <= kLastMenuOption; ++n)
        if (const MenuOption *o = menuOption(n); o && o->hidden)
            Option[std::size_t(n)]->hide();
    Option[2]->setValue(true); // the design choice; its selection has not run
}

void hadarrcd::buildButtons() {
    Command3D1 = button(this, "Calculate", 7000, 5420, 2600, 480);
    Command3D1->setFontSize(10);
    print3d = button(this, "Print or Send to File", 7000, 5960, 2600, 400);
    Command3D2 = button(this, "Back", 7000, 6420, 2600, 400);
    SSCommand4 = button(this, "Flow Charts", 120, 6200, 1560, 480);
    SSCommand6 = button(this, "Flushing Velocity", 1760, 6200, 1700, 480);
    SSCommand3 = button(this, "Location 1st Outlet", 3540, 6200, 1800, 480);
    sscommand5 = button(this, "Return", 3540, 6200, 1800, 480);
    Command3D5 = button(this, "Reset", 5420, 6200, 1460, 480);
    SSCommand6->hide();
    sscommand5->hide();
}

void hadarrcd::buildFlushingPanels() {
    Picture1 = new PictureBox(this);
    Picture1->setTwipsGeometry(100, 100, 6975, 5895);
    Picture1->setBackColor(kManifoldGreen);
    Picture1->setBorder(false);
    Text6 = box(Picture1, "63 mm", 720, 0, 855, 285);
    Text7 = box(Picture1, "63 mm", 2400, 0, 855, 285);
    Text1 = box(Picture1, "2", 1680, 600, 375, 285);
    Text2 = box(Picture1, "30", 1080, 1200, 375, 285);
    Label27 = newLabel(Picture1, "Label27", 0, 480, 495, 735);
    Label28 = newLabel(Picture1, "Label28", 0, 1320, 495, 735);
    for (Label *l : {Label27, Label28})
        l->setFontSize(6.75);
    Command1 = new CommandButton(Picture1, QStringLiteral("r/c"));
    Command1->setTwipsGeometry(480, 960, 255, 615);
    Command1->hide();
    // Shown with the panel; its toggle is the flushing analysis'.
    Command2 = placeTwips<CommandButton>(Picture1, 2520, 960, 255, 615, QStringLiteral("u/d"));
    Picture2 = placeTwips<PictureBox>(Picture1, 2760, 960, 135, 255);
    Picture3 = placeTwips<PictureBox>(Picture1, 2760, 1440, 135, 255);
    Picture4 = placeTwips<PictureBox>(Picture1, 720, 960, 135, 375);
    Picture5 = placeTwips<PictureBox>(Picture1, 720, 1440, 135, 255);
    Picture3->hide();
    Picture4->hide();
    Picture5->hide();
    Option23 =
        new OptionButton(Picture1, QStringLiteral("-----------------------------              1"));
    Option23->setTwipsGeometry(360, 2160, 2175, 315);
    Option24 = new OptionButton(Picture1, QStringLiteral("-----------------------------     "
                                                         "---------------------------              "
                                                         "1                                2 "));
    Option24->setTwipsGeometry(360, 2520, 4095, 375);
    Option25 = new OptionButton(
        Picture1, QStringLiteral("----------------------------------------------"
                                 "---------------                                 1+2"));
    Option25->setTwipsGeometry(360, 2880, 4215, 375);
    Option23->setValue(true);
    SSCommand8 = button(Picture1, "Calculate", 720, 2280, 1455, 735);
    SSCommand8->hide();
    Shape1 = placeTwips<Shape>(Picture1, 1920, 0, 1215, 495);
    Shape2 = placeTwips<Shape>(Picture1, 2640, 480, 1935, 1575);
    Shape3 = placeTwips<Shape>(Picture1, 4200, 360, 255, 495);
    Picture1->hide();

    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(6960, 900, 2700, 4500);
    auto velocityRow = [this](TextBox *&v, Label *&unit, double y) {
        v = box(SSPanel1, "", 100, y, 600, 285);
        unit = newLabel(SSPanel1, "cm/s", 760, y + 30, 600, 255);
    };
    velocityRow(Text3, Label12, 200);
    velocityRow(Text4, Label19, 1600);
    velocityRow(Text5, Label20, 3000);
    auto resultLines = [this](Label *&head, Label *&flush, Label *&lateral, double y) {
        head = newLabel(SSPanel1, "", 100, y, 2500, 255);
        flush = newLabel(SSPanel1, "", 100, y + 300, 2500, 255);
        lateral = newLabel(SSPanel1, "", 100, y + 600, 2500, 255);
    };
    resultLines(Label21, Label16, Label24, 550);
    resultLines(Label22, Label17, Label25, 1950);
    resultLines(Label23, Label18, Label26, 3350);
    SSPanel1->hide();
    SSCommand7 = button(this, "Return", 1760, 6200, 1700, 480);
    SSCommand7->hide();
}

void hadarrcd::wireHandlers() {
    connect(Label47, &Control::Click, this, [this] {
        // The results grid would show beside the help text; it comes back
        // with the panels when it was shown.
        gridBeforeHelp_ = Grid1->isVisibleTo(this);
        help_.showHelp(shared().UnitSystem);
        Grid1->hide();
    });
    connect(Label48, &Control::Click, this, [this] { help_.exitHelp(); });

    connect(Command3D2, &Control::Click, this, &hadarrcd::command3d2_click);
    connect(Command3D5, &Control::Click, this, &hadarrcd::Command3D5_Click);
    connect(Command3D7, &Control::Click, this, &hadarrcd::Command3D7_Click);
    connect(Command3D1, &Control::Click, this, &hadarrcd::Command3D1_Click);
    connect(SSCommand2, &Control::Click, this, &hadarrcd::SSCommand2_Click);
    connect(SSCommand3, &Control::Click, this, &hadarrcd::SSCommand3_Click);
    connect(sscommand5, &Control::Click, this, &hadarrcd::SSCommand5_Click);
    connect(SSCommand4, &Control::Click, this, &hadarrcd::SSCommand4_Click);
    connect(print3d, &Control::Click, this, &hadarrcd::print3d_Click);
    // The flushing analysis that this button opens is not part of the program yet.
    connect(SSCommand6, &Control::Click, this,
            [] { msgBox(Forms::notAvailableText(), QStringLiteral("Flushing Velocity")); });
    connect(Text11, &TextBox::Change, this, &hadarrcd::Text11_Change);
    connect(txtd, &TextBox::Change, this, &hadarrcd::txtd_Change);
    connect(Timer1, &TimerControl::Timer, this, &hadarrcd::Timer1_Timer);
    connect(Text11, &Control::Click, this, &hadarrcd::Text11_click);
    connect(Text12, &Control::Click, this, &hadarrcd::text12_Click);
    connect(txtd, &Control::Click, this, &hadarrcd::txtd_click);
    connect(txte, &Control::Click, this, &hadarrcd::txte_click);
    connect(txtm, &Control::Click, this, &hadarrcd::txtm_click);
    connect(txtp, &Control::Click, this, &hadarrcd::txtp_click);
    connect(Text6, &Control::Click, this, &hadarrcd::Text6_Click);
    connect(Text7, &Control::Click, this, &hadarrcd::text7_Click);

    connect(Command3D8, &Control::Click, this, &hadarrcd::command3d8_click);
    connect(HScroll1, &ScrollBar::Change, this, &hadarrcd::HScroll1_Change);
    connect(orec, &TextBox::Change, this, &hadarrcd::orec_Change);
    connect(orec, &Control::Click, this, &hadarrcd::orec_Click);
    connect(VScroll1, &ScrollBar::Change, this, &hadarrcd::VScroll1_Change);
    connect(ship, &TextBox::Change, this, &hadarrcd::ship_Change);
    connect(ship, &Control::Click, this, &hadarrcd::ship_Click);
    connect(txtm1, &TextBox::Change, this, &hadarrcd::txtm1_Change);
    connect(txtm1, &Control::Click, this, &hadarrcd::txtm1_click);

    for (int n = kFirstMenuOption; n <= kLastMenuOption; ++n)
        if (SSOption *o = Option[std::size_t(n)])
            connect(o, &Control::Click, this, [this, n] { Option_Click(n); });
}

// ------------------------------------------------------------------ load

void hadarrcd::Form_Load() {
    SharedState &s = shared();
    const bool us = s.UnitSystem.num() > 0;

    // 1-2. Flushing drawing and manifold defaults.
    Shape1->hide();
    Shape2->hide();
    Shape3->hide();
    s.ManifoldPipePending = 0;
    if (!us) {
        put(Text6, "63 mm");
        put(Text7, "63 mm");
        s.DistributerInnerDiameter = 57.8;
        s.DrainageInnerDiameter = 57.8;
    } else {
        put(Text6, "2 1/2 In");
        put(Text7, "2 1/2 In");
        s.DistributerInnerDiameter = 64.45;
        s.DrainageInnerDiameter = 64.45;
    }

    // 3. Panels.
    Picture1->moveTwips(100, 100);
    SSCommand3->hide();
    Command3D5->hide();
    SSPanel3->moveTwips(1500, 200);
    SSPanel3->hide();
    Timer1->setInterval(1000);
    Timer1->setEnabled(true);
    Panel3D1->moveTwips(1, 600);
    Panel3D2->moveTwips(1, 3350);
    Panel3D3->moveTwips(960, 1000);
    Panel3D3->show();
    Frame1->moveTwips(7000, 3600);
    SSPanel1->moveTwips(6960, 900);
    SSPanel1->hide();

    // 4-5.
    s.SelectedPipeOD = "";
    Label10->hide();
    Frame1->show();
    Panel3D1->show();
    Panel3D2->show();
    Grid1->hide();
    put(Text11, "");
    put(Text12, "");
    put(txte, "10");

    // 6. Units and the grid's header.
    Grid1->setRowHeight(0, 650);
    if (us) {
        put(txtm1, "600");
        put(Label3, s.UnitSystem.num() == 1 ? "Dis. Bet. Dr. (in.)" : "Dis. Bet. Sp. (ft.)");
        put(Label4, "Pressure (psi)");
        put(Label5, "Lateral Length (ft.)");
        Grid1->setTextMatrix(0, 1, "Press.      (psi)");
        Grid1->setTextMatrix(0, 2,
                             s.UnitSystem.num() == 2 ? "Flow        (gpm)" : "Flow        (gph)");
        Grid1->setTextMatrix(0, 0, "Dist. From   Head (ft.)");
        Grid1->setTextMatrix(0, 4, "Elevation   (ft)");
    } else {
        put(txtm1, "200");
        Grid1->setTextMatrix(0, 1, "Press.      (bar)");
        Grid1->setTextMatrix(0, 2, "Flow        (l/h)");
        Grid1->setTextMatrix(0, 0, "Dist. From   Head");
        Grid1->setTextMatrix(0, 4, "Elevation   (m)");
    }
    Grid1->setTextMatrix(0, 3, "Flow Varia. ( % )");

    // 7. The handed-over length, as stored.
    if (!Trim(s.LateralLengthText.str()).empty())
        put(txtm1, s.LateralLengthText.str());

    // 8.
    for (Label *l : {sugtxt, mertxt, ortxt, lactxt, sfitxt, mintxt, maxtxt, cottxt, mistxt, memtxt})
        put(l, "");

    // 9. Pressure: 1 bar or 30 psi when none is handed over.
    put(txtp, Trim(s.SelectedPressureText.str()));
    if (Val(text(txtp)) == 0)
        put(txtp, "1");
    if (Val(s.SelectedPressureText.str()) == 0 && us)
        put(txtp, "30");

    // 10. Spacing: centimetres handed over, metres shown; US as handed over.
    if (!us)
        put(txtm, Str(Val(s.SpacingText.str()) / 100));
    else
        put(txtm, s.SpacingText.str());
    if (Val(s.SpacingText.str()) == 0)
        put(txtm, "1");
    if (text(txtm) == "1") {
        const double unit = s.UnitSystem.num();
        if (unit == 1)
            put(txtm, "36");
        else if (unit == 1.5)
            put(txtm, "15");
        else if (unit == 2)
            put(txtm, "45");
    }

    // 11. Nozzles.
    put(Text11, Trim(s.Nozzle1.str()));
    put(Text12, Trim(s.Nozzle2.str()));
    const bool second = Val(text(Text12)) > 0;
    Label1->setVisible(second);
    Text12->setVisible(second);

    // 12. The product's option, which configures the window for it.
    chooseProductOption();
    // The option may refine a US unit (sprinklers flow in gpm, driplines and
    // micro-sprinklers in gph): the flow column is headed in the unit the
    // run will show.
    if (us)
        Grid1->setTextMatrix(0, 2,
                             s.UnitSystem.num() == 2 ? "Flow        (gpm)" : "Flow        (gph)");

    // 13. No run yet; an empty profile.
    lastRun_ = LateralResult{};
    clearProfile(s.ProfileElevationText);

    // 14. The profile editor in the place of the menu.
    command3d8_click();
}

void hadarrcd::chooseProductOption() {
    SharedState &s = shared();
    if (s.UnitSystem.num() > 0)
        for (int n = kFirstMenuOption; n <= kLastMenuOption; ++n)
            if (const MenuOption *o = menuOption(n); o && o->usCaption)
                Option[std::size_t(n)]->setCaption(QString::fromLatin1(o->usCaption));

    const OptionChoice choice = ::chooseProductOption(s);
    switch (choice.rule) {
    case OptionRule::Option:
        selectOption(choice.option);
        break;
    case OptionRule::BixHalfMetreSpacing:
        put(txtm, ".5");
        break;
    case OptionRule::ByProductCode:
        // The first option chosen writes the code that the second test reads.
        if (s.ProductCode == Variant(3))
            selectOption(11);
        if (s.ProductCode == Variant(33))
            selectOption(12);
        break;
    }
}

void hadarrcd::selectOption(int n) {
    SSOption *o = Option[std::size_t(n)];
    // Choosing the option that is already chosen still applies it.
    if (o->value())
        Option_Click(n);
    else
        o->setValue(true);
}

// ------------------------------------------------------------------ activation

void hadarrcd::Form_Activate() {
    SharedState &s = shared();
    const bool us = s.UnitSystem.num() > 0;

    setTwipsSize(9800, 7400);
    centreOnScreen();
    // While the help text shows, "Exit Help" stays: it is the only way back
    // to the inputs the help hides.
    if (!SSPanel3->visibleFlag())
        Label48->hide();

    // Flushing panel reset.
    Picture2->show();
    Picture3->hide();
    s.FlushLayoutUD = 0;
    if (!us)
        Picture4->show();
    Picture5->hide();
    if (!us)
        Command1->show();
    s.FlushLayoutRC = 0;
    s.FlushLayoutThird = 1;

    if (s.ManifoldPipePending == Variant(0)) {
        // The lateral's own pipe. Showing the pick's outer diameter must not
        // replace the pick's inner diameter through the pipe box's rule.
        if (!Trim(s.SelectedPipeOD.str()).empty()) {
            const FixedText<6> pickedId = s.SelectedPipeID;
            put(txtd, s.SelectedPipeOD.str());
            s.SelectedPipeID = pickedId;
            put(kottxt, " Pipe O.D ");
        }
        s.DiameterText = NumText(Val(s.SelectedPipeID.str()));
        // A dripline brings its own bore and hides the pipe frame: a pipe
        // left from an earlier analysis must not replace it.
        if (Val(s.DiameterText.str()) > 0 && !Option[8]->value() && Frame1->visibleFlag())
            s.LateralInnerDiameter = Variant(s.DiameterText.str());
    } else {
        manifoldPick();
    }
    s.ManifoldPipePending = 0;
}

void hadarrcd::manifoldPick() {
    SharedState &s = shared();
    if (text(Text6).empty()) {
        put(Text6, Trim(s.SelectedPipeOD.str()));
        s.DistributerInnerDiameter = Val(Trim(s.SelectedPipeID.str()));
    }
    if (text(Text7).empty()) {
        put(Text7, Trim(s.SelectedPipeOD.str()));
        s.DrainageInnerDiameter = Val(Trim(s.SelectedPipeID.str()));
    }
    if (s.UnitSystem.num() > 0) {
        SSCommand8->show();
        Option23->hide();
        Option24->hide();
        Option25->hide();
    }
    ManifoldWalkInputs in;
    in.inletPressure = Val(text(txtp));
    in.lateralDischarge = Val(s.ResultLateralDischarge.str());
    in.distance = Val(text(Text1));
    in.walkEnd = Val(text(Text2));
    in.innerDiameter = s.DistributerInnerDiameter.num();
    in.unitSystem = s.UnitSystem;
    s.DistributerHead = manifoldStartHead(in);
    if (const auto walk = manifoldWalk(in)) {
        s.DistributerHead = walk->head;
        put(Label27, walk->Label27);
        put(Label28, walk->Label28);
    }
}

// ------------------------------------------------------------------ buttons

void hadarrcd::Command3D7_Click() {
    SharedState &s = shared();
    const bool tavik = Trim(Left(s.SelectedModel.str(), 5)) == "Tavik";
    if (tavik || !Option[8]->value()) {
        Forms::show("tavlaot");
        if (tavik)
            return;
    } else {
        // "PC Driplines": the button switches between the two pipe sizes.
        if (text(txtd) == "20") {
            put(txtd, "16");
            put(Text11, "2.1");
            s.LateralInnerDiameter = 13.9;
        } else if (text(txtd) == "16") {
            put(txtd, "20");
            put(Text11, "2.2");
            s.LateralInnerDiameter = 18;
        }
    }
    if (s.ProductCode == Variant(0)) {
        ProductTypeText = Trim(text(txtd)) + "-PC";
        put(sugtxt, "Type Of Pipe   " + ProductTypeText.str());
    }
}

void hadarrcd::Text11_Change() {
    SharedState &s = shared();
    if (Option[12]->value())
        s.ProductCode = 33;
    if (Option[11]->value())
        s.ProductCode = 3;
    if (Option[9]->value())
        s.ProductCode = 3970;
    // A value above every nozzle size of the catalogue is a discharge.
    if (Val(text(Text11)) > largestCatalogueNozzle(s))
        s.ProductCode = 0;
    if (s.ProductCode != Variant(0)) {
        put(seftxt, "Noz. Size");
    } else {
        s.SelectedDischarge = Val(text(Text11));
        s.EmitterK = s.SelectedDischarge;
        s.EmitterX = 0;
        put(seftxt, "Discharge");
    }
}

void hadarrcd::txtd_Change() {
    SharedState &s = shared();
    // After a click in the box the typed text is the pipe's inside diameter.
    if (Val(s.DiameterText.str()) == 0)
        s.SelectedPipeID = Left(text(txtd), 6);
}

void hadarrcd::SSCommand2_Click() {
    SharedState &s = shared();
    if (Label2->caption() == QLatin1String(kEmissionUniformityCaption)) {
        put(Label2, "Flow Variation (%)");
        s.TargetPercent = 10;
        put(txte, "10");
        SSCommand2->setCaption(QStringLiteral("Change to EU"));
    } else {
        put(Label2, kEmissionUniformityCaption);
        s.TargetPercent = 90;
        put(txte, "90");
        SSCommand2->setCaption(QStringLiteral("Change to FV"));
    }
}

void hadarrcd::SSCommand3_Click() {
    SharedState &s = shared();
    // The inlet emitter's discharge in the units of the table.
    double q = s.EmitterFlow.num();
    const double unit = s.UnitSystem.num();
    if (unit == 1.5)
        q = Int(0.5 + q * 264.172) / 1000;
    else if (unit == 2)
        q = Int(0.5 + q * 264.172 / 60) / 1000;

    // One more row at the inlet: every row moves down by one.
    Grid1->setRows(Grid1->Rows() + 1);
    for (int r = Grid1->Rows() - 1; r >= 2; --r)
        for (int c = 0; c <= 4; ++c) {
            s.ScratchText = Grid1->textMatrixStd(r - 1, c);
            Grid1->setTextMatrix(r, c, Trim(s.ScratchText.str()));
        }
    Grid1->setTextMatrix(1, 0, "0");
    Grid1->setTextMatrix(1, 1, Trim(text(txtp)));
    Grid1->setTextMatrix(1, 2, Mid(Str(Int(q * 100) / 100), 2, 5));
    Grid1->setTextMatrix(1, 3, "0");
    Grid1->setTextMatrix(1, 4, "0");

    const double d = Val(s.ResultLateralDischarge.str());
    const double n = Val(s.ResultEmitterCount.str());
    put(sfitxt, "Lateral Discharge  " + Str(Int((d + q) * 10) / 10));
    put(mistxt, "No. Of Sprinkler  " + Str(n + 1));
    if (n + 1 != 0)
        put(memtxt, "Aver. Discharge " + Str(Int((d + q) * 100 / (n + 1)) / 100));
    SSCommand3->hide();
    sscommand5->show();
}

void hadarrcd::SSCommand5_Click() {
    SSCommand3->show();
    sscommand5->hide();
    Command3D1_Click();
}

void hadarrcd::Command3D5_Click() {
    Grid1->hide();
    Command3D5->hide();
}

void hadarrcd::command3d2_click() {
    SharedState &s = shared();
    s.SelectedNozzle = "";
    s.Nozzle1 = "";
    s.Nozzle2 = "";
    s.EquivalentNozzleDiameter = 0;
    const std::string tag = Trim(s.ReturnTag.str());
    if (tag == "cat") {
        Forms::load("catalcd");
        Forms::show("catalcd");
    } else if (tag == "fo2") {
        Forms::show("form2cd");
    } else if (tag == "fo3") {
        Forms::show("Form3cd");
    } else if (tag == "fo4") {
        Forms::show("Form4cd");
    } else if (tag == "fo5") {
        Forms::show("Form5cd");
    } else if (tag.empty()) {
        Forms::load("catalcd");
        Forms::show("catalcd");
    }
    s.HelpSavedVisibility(10) = 0;
    Forms::unload(this);
    Forms::unload("printtab");
}

void hadarrcd::SSCommand4_Click() {
    SharedState &s = shared();
    if (s.ProductCode == Variant(3970) && Val(text(Text11)) > 3.2)
        s.ProductCode = 0;
    s.SelectedPipeOD = Trim(text(txtd));
    s.HelpSavedVisibility(10) = 1;
    if (!lastRun_.runDone)
        Forms::show("printtab");
}

void hadarrcd::Timer1_Timer() {
    Timer1->setEnabled(false);
}

// Boxes the user fills clear themselves when clicked.
void hadarrcd::txte_click() {
    put(txte, "");
}
void hadarrcd::txtm_click() {
    put(txtm, "");
}
void hadarrcd::text12_Click() {
    put(Text12, "");
}
void hadarrcd::txtp_click() {
    put(txtp, "");
    shared().SelectedDischargeText = "";
}
void hadarrcd::Text11_click() {
    put(Text11, "");
    put(Text12, "");
    shared().EquivalentNozzleDiameter = 0;
}
// A manifold box empties itself and asks the pipe data base for its pipe;
// the next activation puts the pick into the empty box.
void hadarrcd::Text6_Click() {
    put(Text6, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}
void hadarrcd::text7_Click() {
    put(Text7, "");
    shared().ManifoldPipePending = 1;
    Forms::show("tavlaot");
}
void hadarrcd::txtd_click() {
    put(kottxt, "Pipe I.D (mm.)");
    put(txtd, "");
    shared().DiameterText = "0";
}

// ------------------------------------------------------------------ calculate

LateralBoxes hadarrcd::boxes() const {
    LateralBoxes b;
    b.txte = text(txte);
    b.txtm = text(txtm);
    b.txtp = text(txtp);
    b.txtm1 = text(txtm1);
    b.txtd = text(txtd);
    b.Text11 = text(Text11);
    b.Text12 = text(Text12);
    b.Option8 = Option[8]->value();
    b.Option9 = Option[9]->value();
    b.Label2 = Label2->caption().toLatin1().toStdString();
    b.ProductTypeText = ProductTypeText.str();
    return b;
}

void hadarrcd::Command3D1_Click() {
    SharedState &s = shared();
    Command3D5->show();
    Panel3D1->show();
    Label10->hide();
    if (PipeBoxRestorePending) {
        put(txtd, s.SelectedPipeOD.str());
        Command3D7->setCaption(QStringLiteral("pipe Diameter Tables"));
        PipeBoxRestorePending = false;
    }
    const LateralResult res = runLateral(s, boxes());
    if (!res.inputError.empty()) {
        // The run was refused: say why; the last results stay as they were.
        put(Label10, res.inputError);
        Label10->show();
        return;
    }
    lastRun_ = res;
    showRun(lastRun_);
}

void hadarrcd::showRun(const LateralResult &res) {
    fillResultsGrid(*Grid1, res);
    Grid1->raise();
    const LateralLabels &l = res.labels;
    const std::array<std::pair<Label *, const std::optional<std::string> *>, 10> lines = {{
        {cottxt, &l.cottxt},
        {sugtxt, &l.sugtxt},
        {mertxt, &l.mertxt},
        {mistxt, &l.mistxt},
        {ortxt, &l.ortxt},
        {lactxt, &l.lactxt},
        {sfitxt, &l.sfitxt},
        {mintxt, &l.mintxt},
        {maxtxt, &l.maxtxt},
        {memtxt, &l.memtxt},
    }};
    for (const auto &[label, value] : lines)
        if (*value)
            put(label, **value);
    put(Label10, l.Label10);
    Label10->setVisible(l.Label10Visible);
    DrawPressureCurve();
    Panel3D3->hide();
    if (res.showFirstOutlet)
        SSCommand3->show();
    if (res.showFlushing)
        SSCommand6->show();
}
