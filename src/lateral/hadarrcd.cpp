#include "lateral/hadarrcd.h"

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "lateral/emitter_law.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_inputs.h"
#include "lateral/lateral_solver.h"
#include "lateral/product_options.h"
#include "lateral/profile_editor.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(hadarrcd)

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
    // From the flushing panels, Help opens at the words on flushing.
    help_.setOpenAt(
        [this] { return std::string(SSCommand7->visibleFlag() ? "FLUSHING VELOCITY" : ""); });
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

void hadarrcd::wireHandlers() {
    connect(Label47, &Control::Click, this, [this] {
        if (actionsHeld())
            return;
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
    connect(Text11, &TextBox::Change, this, &hadarrcd::Text11_Change);
    connect(txtd, &TextBox::Change, this, &hadarrcd::txtd_Change);
    connect(Timer1, &TimerControl::Timer, this, &hadarrcd::Timer1_Timer);
    connect(Text11, &Control::Click, this, &hadarrcd::Text11_click);
    connect(Text12, &Control::Click, this, &hadarrcd::text12_Click);
    connect(txtd, &Control::Click, this, &hadarrcd::txtd_click);
    connect(txte, &Control::Click, this, &hadarrcd::txte_click);
    connect(txtm, &Control::Click, this, &hadarrcd::txtm_click);
    connect(txtp, &Control::Click, this, &hadarrcd::txtp_click);
    wireFlushing();

    connect(Command3D8, &Control::Click, this, [this] {
        if (!actionsHeld())
            command3d8_click();
    });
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
            connect(o, &Control::Click, this, [this, n] {
                if (!actionsHeld())
                    Option_Click(n);
            });

    // Every input a run's figures come from: once it differs from what the
    // run on show read, those figures go. These run after each box's own
    // handler, which may write the profile.
    for (TextBox *b : {txte, txtm, txtp, txtm1, txtd, Text11, Text12, ship, orec})
        connect(b, &TextBox::Change, this, &hadarrcd::dropRunOfOtherInputs);
}

// ------------------------------------------------------------------ load

void hadarrcd::Form_Load() {
    const InputsSettling settling(this);
    loadFlushingDefaults();
    placePanels();
    startBlank();
    showUnits();
    takeHandedLength();
    clearResultLines();
    takeHandedPressure();
    takeHandedSpacing();
    takeHandedNozzles();
    // The product's option, which configures the window for it. It may refine
    // a US unit (sprinklers flow in gpm, driplines and micro-sprinklers in
    // gph): the flow column is headed in the unit the run will show.
    chooseProductOption();
    if (shared().UnitSystem.num() > 0)
        headFlowColumn();
    offerPressureRange();
    // No run yet; an empty profile.
    lastRun_ = LateralResult{};
    runInputs_.reset();
    computedSinceLoad_ = false;
    clearProfile(shared().ProfileElevationText);
    // The profile editor in the place of the menu.
    command3d8_click();
}

void hadarrcd::placePanels() {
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
    SSPanel1->moveTwips(6960, 1760); // below the input boxes
    SSPanel1->hide();
}

void hadarrcd::startBlank() {
    shared().SelectedPipeOD = "";
    Label10->hide();
    Frame1->show();
    Panel3D1->show();
    Panel3D2->show();
    Grid1->hide();
    put(Text11, "");
    put(Text12, "");
    put(txte, "10");
}

// The captions and the grid's header in the units of the run.
void hadarrcd::showUnits() {
    SharedState &s = shared();
    Grid1->setRowHeight(0, 650);
    if (s.UnitSystem.num() > 0) {
        put(txtm1, "600");
        put(Label3, s.UnitSystem.num() == 1 ? "Dis. Bet. Dr. (in.)" : "Dis. Bet. Sp. (ft.)");
        put(Label4, "Pressure (psi)");
        put(Label5, "Lateral Length (ft.)");
        Grid1->setTextMatrix(0, 1, "Press.      (psi)");
        headFlowColumn();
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
}

// The flow column's head in US units: gpm for sprinklers, gph below.
void hadarrcd::headFlowColumn() {
    Grid1->setTextMatrix(
        0, 2, shared().UnitSystem.num() == 2 ? "Flow        (gpm)" : "Flow        (gph)");
}

// The handed-over length, as stored; none keeps the unit's default.
void hadarrcd::takeHandedLength() {
    const SharedState &s = shared();
    if (!Trim(s.LateralLengthText.str()).empty())
        put(txtm1, s.LateralLengthText.str());
}

void hadarrcd::clearResultLines() {
    for (Label *l : {sugtxt, mertxt, ortxt, lactxt, sfitxt, mintxt, maxtxt, cottxt, mistxt, memtxt})
        put(l, "");
}

// Pressure: 1 bar or 30 psi when none is handed over.
void hadarrcd::takeHandedPressure() {
    const SharedState &s = shared();
    put(txtp, Trim(s.SelectedPressureText.str()));
    if (Val(text(txtp)) == 0)
        put(txtp, "1");
    if (Val(s.SelectedPressureText.str()) == 0 && s.UnitSystem.num() > 0)
        put(txtp, "30");
}

// Spacing: centimetres handed over, metres shown; US as handed over. None
// gives 1 m, or the US unit's default.
void hadarrcd::takeHandedSpacing() {
    const SharedState &s = shared();
    if (!(s.UnitSystem.num() > 0))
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
}

// Nozzles; the second box shows only with a second nozzle.
void hadarrcd::takeHandedNozzles() {
    const SharedState &s = shared();
    put(Text11, Trim(s.Nozzle1.str()));
    put(Text12, Trim(s.Nozzle2.str()));
    const bool second = Val(text(Text12)) > 0;
    Label1->setVisible(second);
    Text12->setVisible(second);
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

// A product rated over a range of pressures comes without one: its box is
// left empty for the user's pressure, whatever default the option wrote,
// and the note line shows the range.
void hadarrcd::offerPressureRange() {
    const SharedState &s = shared();
    const std::string range = Trim(s.PressureRangeText.str());
    pressureRange_ = Val(range) > 0 ? range : std::string();
    if (pressureRange_.empty())
        return;
    put(txtp, "");
    showNoteLine(pressureRangeNote(pressureRange_, s.UnitSystem.num()), NoteLine::Warning);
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
    // A pipe picked in the pipe data base arrives here: the figures of
    // another pipe go.
    const InputsSettling settling(this);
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

    const double boreBefore = s.LateralInnerDiameter.num();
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
    // The toggles back at their start and a manifold pipe picked: a block
    // of other settings does not stay on show.
    dropBlockOfOtherBoxes();
    // Another bore for the lateral (a pipe of the same outer diameter in
    // another class) takes the figures of the old one away too.
    if (s.LateralInnerDiameter.num() != boreBefore && lastRun_.runDone && !actionsHeld())
        clearShownRun();
}

// ------------------------------------------------------------------ buttons

void hadarrcd::Command3D7_Click() {
    if (actionsHeld())
        return;
    const InputsSettling settling(this);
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
    // A value above every nozzle size of the catalogue is a discharge. A
    // text that is not one number ("1\n2") reads 0 here, so that it switches
    // nothing before "Calculate" refuses it.
    const double typed = wholeNumber(typedText(Text11)).value_or(0);
    if (typed > largestCatalogueNozzle(s))
        s.ProductCode = 0;
    if (s.ProductCode != Variant(0)) {
        put(seftxt, "Noz. Size");
    } else {
        s.SelectedDischarge = typed;
        s.EmitterK = s.SelectedDischarge;
        s.EmitterX = 0;
        put(seftxt, "Discharge");
    }
}

void hadarrcd::txtd_Change() {
    SharedState &s = shared();
    // After a click in the box the typed text is the pipe's inside diameter,
    // also once a run has taken an earlier one: the box computes with what
    // it shows. "Calculate" checks that it is one number.
    if (pipeBoxTyped())
        s.SelectedPipeID = typedPipeDiameter(text(txtd));
    else if (Val(s.DiameterText.str()) == 0)
        s.SelectedPipeID = Left(text(txtd), 6);
}

bool hadarrcd::pipeBoxTyped() const {
    return kottxt->caption() == QLatin1String(kTypedPipeCaption);
}

void hadarrcd::SSCommand2_Click() {
    if (actionsHeld())
        return;
    const InputsSettling settling(this);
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

bool hadarrcd::tablesComputing() {
    const Form *tables = Forms::get("printtab");
    return tables && tables->property("computing").toBool();
}

// A block run of this window stops with it (Form_Unload); a table of the
// tables window is that window's to stop.
bool hadarrcd::Form_QueryUnload() {
    return !tablesComputing();
}

// Unloaded by the program while a table is computed: the table stops and
// prints nothing, rather than printing on its own after this window went.
// A block run under way stops too, its worker waited for.
void hadarrcd::Form_Unload() {
    if (tablesComputing())
        Forms::unload("printtab");
    endBlockRunForUnload();
}

void hadarrcd::command3d2_click() {
    if (actionsHeld())
        return;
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
    if (actionsHeld())
        return;
    SharedState &s = shared();
    // The tables take the product from the nozzle boxes: each must be empty
    // or one number, as "Calculate" has it.
    if (const std::string refused = checkNozzleBoxes(typedBoxes()); !refused.empty()) {
        showNoteLine(refusalLine(refused, Label10->font()), NoteLine::Warning);
        return;
    }
    if (s.ProductCode == Variant(3970) && Val(text(Text11)) > 3.2)
        s.ProductCode = 0;
    s.SelectedPipeOD = Trim(text(txtd));
    // The tables are made for the product before a lateral is computed here;
    // after a run they would not open, so say so and leave them closed.
    if (computedSinceLoad_) {
        msgBox("The flow charts open only before a lateral is calculated in this window: "
               "\"Back\" and open the lateral analysis again for them.");
        return;
    }
    s.HelpSavedVisibility(10) = 1;
    // A sprinkler whose nozzle was typed here, not handed over by a catalogue,
    // has no orifice diameter until "Calculate" works it out of the nozzle
    // boxes. The tables take their product as they open, so they get the
    // diameter that "Calculate" would use; the lateral itself keeps working it
    // out at its run, from the boxes as they then read.
    const Variant handedOver = s.EquivalentNozzleDiameter;
    if (s.CategoryOrLayout.num() == 3 && !(handedOver.num() > 0))
        s.EquivalentNozzleDiameter = equivalentNozzleDiameter(Val(text(Text11)), Val(text(Text12)));
    // The tables' title names the nozzle as "Calculate" names it, which
    // writes the same text again at its run; a catalogue's own name stays.
    const bool nozzleNamed =
        !s.SelectedNozzle.isUntouched() && !Trim(s.SelectedNozzle.str()).empty();
    if (s.CategoryOrLayout.num() == 3 && !nozzleNamed)
        s.SelectedNozzle = nozzleBoxesText(text(Text11), text(Text12));
    Forms::show("printtab");
    s.EquivalentNozzleDiameter = handedOver;
}

void hadarrcd::Timer1_Timer() {
    Timer1->setEnabled(false);
}

// Boxes the user fills clear themselves when clicked.
void hadarrcd::txte_click() {
    if (actionsHeld())
        return;
    put(txte, "");
}
void hadarrcd::txtm_click() {
    if (actionsHeld())
        return;
    put(txtm, "");
}
void hadarrcd::text12_Click() {
    if (actionsHeld())
        return;
    put(Text12, "");
}
void hadarrcd::txtp_click() {
    if (actionsHeld())
        return;
    put(txtp, "");
    shared().SelectedDischargeText = "";
}
void hadarrcd::Text11_click() {
    if (actionsHeld())
        return;
    put(Text11, "");
    put(Text12, "");
    shared().EquivalentNozzleDiameter = 0;
}
void hadarrcd::txtd_click() {
    if (actionsHeld())
        return;
    put(kottxt, kTypedPipeCaption);
    put(txtd, "");
    shared().DiameterText = "0";
}

// ------------------------------------------------------------------ calculate

LateralBoxes hadarrcd::boxes() const {
    LateralBoxes b;
    // A tab or line break pasted with a value is no part of the value the
    // results and the report show.
    b.txte = withoutCellEnds(text(txte));
    b.txtm = withoutCellEnds(text(txtm));
    b.txtp = withoutCellEnds(text(txtp));
    b.txtm1 = withoutCellEnds(text(txtm1));
    b.txtd = text(txtd);
    b.pipeBoxTyped = pipeBoxTyped();
    b.Text11 = withoutCellEnds(text(Text11));
    b.Text12 = withoutCellEnds(text(Text12));
    b.seftxt = seftxt->caption().toLatin1().toStdString();
    b.Option8 = Option[8]->value();
    b.Option9 = Option[9]->value();
    b.Label2 = Label2->caption().toLatin1().toStdString();
    b.ProductTypeText = ProductTypeText.str();
    b.pressureRange = pressureRange_;
    return b;
}

// The boxes as typed (UTF-8), for a refusal that quotes them so.
LateralBoxes hadarrcd::typedBoxes() const {
    LateralBoxes b = boxes();
    b.txte = typedText(txte);
    b.txtm = typedText(txtm);
    b.txtp = typedText(txtp);
    b.txtm1 = typedText(txtm1);
    b.txtd = typedText(txtd);
    b.Text11 = typedText(Text11);
    b.Text12 = typedText(Text12);
    b.seftxt = seftxt->caption().toStdString();
    b.Label2 = Label2->caption().toStdString();
    b.pressureRange = cp1252ToUtf8(pressureRange_);
    return b;
}

void hadarrcd::Command3D1_Click() {
    if (actionsHeld())
        return;
    const InputsSettling settling(this);
    SharedState &s = shared();
    Command3D5->show();
    Panel3D1->show();
    Label10->hide();
    profileNote_.clear(); // the run's line takes the note line
    elevationDropNote_.clear();
    if (PipeBoxRestorePending) {
        put(txtd, s.SelectedPipeOD.str());
        Command3D7->setCaption(QStringLiteral("pipe Diameter Tables"));
        PipeBoxRestorePending = false;
    }
    // The boxes are checked as typed first, so that a refusal quotes what the
    // user typed; the run's own check of the same boxes then takes them.
    if (const std::string refused = checkLateralBoxes(typedBoxes(), s.UnitSystem.num());
        !refused.empty()) {
        clearShownRun();
        showNoteLine(refusalLine(refused, Label10->font()), NoteLine::Warning);
        return;
    }
    // A profile box that holds a text it refused stored nothing of it: the
    // run waits for a number there, and the line goes when the box has one.
    if (const std::string profile = profileRefusal(); !profile.empty()) {
        clearShownRun();
        showProfileNote(profile);
        return;
    }
    const LateralResult res = runLateral(s, boxes());
    if (!res.inputError.empty()) {
        // The run was refused: say why. The results of an earlier run answer
        // other inputs and go.
        clearShownRun();
        showNoteLine(res.inputError, NoteLine::Warning);
        return;
    }
    lastRun_ = res;
    runInputs_ = inputsNow();
    computedSinceLoad_ = computedSinceLoad_ || res.runDone;
    showRun(lastRun_);
}
