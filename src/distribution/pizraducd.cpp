#include "distribution/pizraducd.h"

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/record_text.h"
#include "common/vbtext.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/radial_files.h"
#include "distribution/simulation.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/shown_text.h"

using namespace distribution_window;
using namespace radial;

namespace {
// What the notes box takes from the user: far more than the record's notes
// keep, and little enough that a long paste is laid out at once.
constexpr int kNotesBoxChars = 10000;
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
    Text6->setMaxLength(kNotesBoxChars);
    // Hidden fields of the test (kept in step with the record, never shown).
    Label4 = label(this, "Test Duration (min)", 8160, 6300, 1400, 240);
    zem3 = box(this, 8160, 6550, 700, 285);
    Label6 = label(this, "Cans Diameter cm.", 8160, 6300, 1400, 240);
    shet = box(this, 8900, 6550, 700, 285);
    Label3 = label(this, "Date", 8160, 6300, 600, 240);
    tari = box(this, 8160, 6550, 900, 285);

    // Buttons on the window.
    SSCommand7 = button(this, "Greenhoues", 6360, 0, 1335, 400);
    // Tall enough for "Cancel Tree Spac." in two lines clear of its bevel.
    SSCommand4 = button(this, "Add Tree Spacing", 8160, 3390, 1440, 615);
    // A focused button rings its caption with the focus frame: the column is
    // wide enough for "Print or Send to File" inside the ring.
    Command7 = button(this, "Back", 6390, 4080, 1860, 495);
    SSCommand1 = button(this, "Print or Send to File", 6390, 4800, 1860, 495);
    SSCommand13 = button(this, ".prf", 6390, 5520, 1860, 495);
    SSCommand10 = button(this, "Zov Site", 8280, 4080, 1335, 495);
    SSCommand8 = button(this, "Vimro Site", 8280, 4800, 1335, 495);
    Command1 = button(this, "Self Testing", 8280, 5520, 1335, 495);
    InputError = label(this, "", 6650, 6100, 2950, 1000);
    InputError->setObjectName("InputError");
    InputError->setForeColor(kErrorLineColour);
    InputError->setFontBold(true);
    InputError->setFontSize(7.5);
    InputError->hide();

    buildCurvePanel();
    buildResultsChart();
    buildSpacingPanel();
    buildEntryPanel();

    // The file list of the original design; nothing shows it.
    Panel3D3 = new SSPanel(this);
    Panel3D3->setTwipsGeometry(0, 480, 3000, 2000);
    File1 = new ListBox(Panel3D3);
    File1->setTwipsGeometry(60, 60, 2880, 1880);

    buildTestLists();
    buildOwnTestList();
    buildArchiveBrowser();
    buildPrintPanel();
    buildTreePanel();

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
    connect(Text6, &TextBox::PasteCut, this, [this] {
        showInputErrorLine(
            pasteCutLine(LabelNotes->caption(), kNotesBoxChars, QStringLiteral("notes box")));
    });
    for (TextBox *b : {mamt, piot, lahz, spic, yy, Text6, shet, zem3})
        connect(b, &Control::Click, this, [b] { b->setText(""); });
    connect(yy, &TextBox::LostFocus, this, [this] { labelEntryGrid(true, false); });

    // Buttons.
    connect(Command7, &Control::Click, this, [this] { command7_click(); });
    connect(SSCommand7, &Control::Click, this, [this] { SSCommand7_Click(); });

    wireResults();
    wireLists();
    wireOwnTests();
    wireArchiveBrowser();
    wirePrintPanel();
    wireTreePanel();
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

    ownFileProblemShown_.clear(); // told again at each opening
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
    showOfferedSpacing();

    mamt->setText("");
    setBox(mamt, Trim(st.SelectedModel.str()));
    settingKey_ = true;
    setBox(Text1, Trim(st.SelectedModel.str()));
    settingKey_ = false;
    editorKey_ = Text1->text();

    FillTestList(Grid3, kMakerListFile);
    FillTestList(Grid4, kMakerArchiveFile);
}

// An offer of the requirements search opens with the spacing it was rated
// for in the first row, so that one "Calculate" shows the offered CU and DU;
// a tunnel offer, rated in its tunnel, opens with an empty table. The offer
// is read once: a later load from elsewhere starts empty.
void pizraducd::showOfferedSpacing() {
    SharedState &st = shared();
    const double a = st.OfferSprinklerSpacing.num(), b = st.OfferLineSpacing.num();
    const bool tunnel = st.OfferInTunnel.num() > 0;
    st.OfferSprinklerSpacing = 0;
    st.OfferLineSpacing = 0;
    st.OfferInTunnel = 0;
    if (Trim(st.DistributionRecord.str()).empty())
        return;
    tunnelOffer_ = tunnel;
    if (!(a > 0) || !(b > 0))
        return;
    Grid1->setTextMatrix(1, 2, Trim(Str(a)));
    Grid1->setTextMatrix(1, 3, Trim(Str(b)));
    Grid1->setTextMatrix(1, 4, "Squa.");
}

// ------------------------------------------------------------- field boxes

void pizraducd::setRecordField(Field f, std::string_view text) {
    RadialTestRecord r = recordInHand();
    r.set(f, text);
    shared().DistributionRecord = r.bytes();
}

// A one-line box's text as the record in hand and the shared texts keep it,
// and as a save stores it: a line break or tab pasted with it is a blank.
static std::string oneLine(const TextBox *box) {
    return Trim(blankControlBytes(bytes(box)));
}

void pizraducd::mamt_Change() {
    setRecordField(TestTypeName, oneLine(mamt));
}

void pizraducd::piot_Change() {
    const std::string t = oneLine(piot);
    setRecordField(TestNozzle, t);
    shared().SelectedNozzle = t;
}

void pizraducd::lahz_Change() {
    const std::string t = oneLine(lahz);
    setRecordField(TestPressure, t);
    shared().SelectedPressureText = t;
}

void pizraducd::SPIC_Change() {
    forgetRunResults(ShapedFigures::All);
    const std::string t = oneLine(spic);
    setRecordField(TestDischarge, t);
    shared().SelectedDischargeText = t;
    redrawRadiusCurve();
}

void pizraducd::yy_Change() {
    forgetRunResults(ShapedFigures::All);
    // A can spacing that is not a number in its range is not taken over: the
    // input error line names the box and the distances stay blank. An empty
    // box or 0 is a spacing being typed ("0.5" passes through "0"): it is
    // refused by what computes with it, not under the typing.
    const NumberRule rule = canSpacingRule();
    const std::string typed = typedText(yy);
    const CheckedNumber checked = checkNumber(typed, rule);
    const bool typing =
        checked.problem == NumberProblem::Empty || (checked.problem == NumberProblem::OutOfRange &&
                                                    checked.value == 0 && !beyondDouble(typed));
    if (!checked.ok() && !typing)
        showInputError(checked.error);
    else if (InputError->caption().startsWith(QString::fromStdString(rule.name)))
        showInputError("");
    if (checked.ok() || typing) {
        const double s = checked.value;
        // The record keeps tenths of a metre whatever the window shows.
        setRecordField(TestCanSpacingX10, canSpacingFieldText(s, shared().UnitSystem.num()));
        shared().CanSpacingTimes10 = 10 * s;
    }
    if (!Option5->value())
        labelEntryGrid(false, false);
    redrawRadiusCurve();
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

VZ_REGISTER_FORM(pizraducd)
