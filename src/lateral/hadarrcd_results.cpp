// The results of the lateral window: the result lines, the pressure warning
// and the grid, written after a run; "Location 1st Outlet" and its "Return";
// the results' "Reset".
#include <array>
#include <utility>

#include "app/shared_state.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/product_options.h"
#include "lateral/result_texts.h"
#include "lateral/results_grid.h"
#include "platform/grid.h"
#include "platform/text_bytes.h"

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
    // The note line under the pressure curve, two lines high, clear of the
    // buttons below it.
    Label10 = newLabel(this, "", 120, 5775, 6780, 420);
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
    if (l.Label10Visible) {
        showNoteLine(l.Label10, showsFixedInletNote(res) ? NoteLine::Note : NoteLine::Warning);
    } else {
        put(Label10, l.Label10);
        Label10->hide();
    }
    DrawPressureCurve();
    Panel3D3->hide();
    if (res.showFirstOutlet)
        SSCommand3->show();
    if (res.showFlushing)
        SSCommand6->show();
}

// The result lines, the grid's rows, the curve, the buttons that act on a
// run's results and the result texts the report and the flushing analysis
// read: all go, and the report prints nothing until the next run. The grid
// keeps its header row.
void hadarrcd::clearShownRun() {
    // The flushing panels show figures of the run: they close first, or,
    // while another window's work holds them open, keep none of it.
    if (SSCommand7->visibleFlag())
        SSCommand7_Click();
    if (SSPanel1->visibleFlag())
        emptyFlushingPanels();
    // The run's own note or warning goes with its figures.
    if (lastRun_.labels.Label10Visible) {
        const QString runNote = fromCp1252(lastRun_.labels.Label10);
        if (Label10->caption() == runNote)
            Label10->hide();
        if (noteBeforeProfile_.caption == runNote)
            noteBeforeProfile_.shown = false;
        if (noteBeforeFlushing_ && Label10->caption() == runNote)
            noteBeforeFlushing_ = false;
    }
    lastRun_ = LateralResult{};
    runInputs_.reset();
    clearResultLines();
    clearResultsGrid(*Grid1);
    Command3D5->hide();
    clearPressureCurve();
    for (SSCommand *b : {SSCommand3, sscommand5, SSCommand6})
        b->hide();
    SharedState &s = shared();
    for (FixedText<10> *t :
         {&s.ResultLateralLength, &s.ResultEmitterCount, &s.ResultLateralDischarge,
          &s.ResultMinDischarge, &s.ResultMaxDischarge, &s.ResultMeanDischarge})
        *t = "";
}

// A note on the run reads in the dark blue of the results and hints; a
// warning or a refusal in red.
void hadarrcd::showNoteLine(std::string_view caption, NoteLine kind) {
    showNoteLine(fromCp1252(caption), kind);
}

void hadarrcd::showNoteLine(const QString &caption, NoteLine kind) {
    Label10->setCaption(caption);
    noteKind_ = kind;
    Label10->setForeColor(kind == NoteLine::Note ? kTitleBlue : kWarningRed);
    Label10->show();
}

// The flushing panels stand over the note line: it goes with them and comes
// back with "Return" when it was shown.
void hadarrcd::holdNoteLine(bool held) {
    if (held) {
        noteBeforeFlushing_ = visibleFlag(Label10);
        Label10->hide();
    } else if (noteBeforeFlushing_) {
        Label10->show();
    }
}

void hadarrcd::SSCommand3_Click() {
    if (actionsHeld())
        return;
    SharedState &s = shared();
    // The inlet emitter's discharge in the units of the table.
    double q = s.EmitterFlow.num();
    const double unit = s.UnitSystem.num();
    if (unit == 1.5)
        q = Int(0.5 + q * kGallonsPerCubicMetre) / 1000;
    else if (unit == 2)
        q = Int(0.5 + q * kGallonsPerCubicMetre / kMinutesPerHour) / 1000;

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
    if (actionsHeld())
        return;
    SSCommand3->show();
    sscommand5->hide();
    Command3D1_Click();
}

void hadarrcd::Command3D5_Click() {
    if (actionsHeld())
        return;
    Grid1->hide();
    Command3D5->hide();
}

// ------------------------------------------------------------------ inputs of the run

hadarrcd::RunInputs hadarrcd::inputsNow() const {
    RunInputs in;
    in.boxes = boxes();
    // Blanks around a text (Str's leading blank, a fixed field's trailing
    // ones) read as the same value; whether the pipe box was clicked does
    // not change the pipe the run takes.
    for (std::string *t : {&in.boxes.txte, &in.boxes.txtm, &in.boxes.txtp, &in.boxes.txtm1,
                           &in.boxes.txtd, &in.boxes.Text11, &in.boxes.Text12})
        *t = Trim(*t);
    in.boxes.pipeBoxTyped = false;
    const SharedState &s = shared();
    for (int n = kFirstMenuOption; n <= kLastMenuOption; ++n)
        if (const SSOption *o = Option[std::size_t(n)]; o && o->value())
            in.option = n;
    in.profile.reserve(3001);
    for (int i = 0; i <= 3000; ++i)
        in.profile.push_back(s.ProfileElevationText(i));
    return in;
}

bool hadarrcd::runAnswersInputs() const {
    return lastRun_.runDone && runInputs_ && *runInputs_ == inputsNow();
}

void hadarrcd::dropRunOfOtherInputs() {
    // While work beside the window holds its actions (a block run, a table
    // of the tables window) its boxes take no typing, and that work puts
    // back the shared state it found: nothing is taken away under it.
    if (inputsSettling_ > 0 || !lastRun_.runDone || actionsHeld() || runAnswersInputs())
        return;
    clearShownRun();
}

void hadarrcd::emptyFlushingPanels() {
    for (Label *l : {Label16, Label17, Label18, Label21, Label22, Label23, Label24, Label25,
                     Label26, Label27, Label28})
        put(l, "");
    groundNotes_ = {};
    clearBlockResults();
    showFlushNote(kLateralToCalculate);
}
