#include "mainline/haydrcd.h"

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "mainline/main_report.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/shown_text.h"
#include "platform/twips.h"

VZ_REGISTER_FORM(haydrcd)

namespace {

constexpr quint32 kWindowGreen = 0x00C0FFC0;
constexpr quint32 kTitleBlue = 0x00C00000;
constexpr quint32 kErrorBack = 0x00C0E0FF;
constexpr quint32 kHelpBack = 0x00E0E0E0;
constexpr quint32 kHelpText = 0x00FF0000;
constexpr const char *kElevationError =
    "     -Error-      Reqruid Head Loss Must Exceed Elevation Loss";
// Line table column widths in twips.
constexpr int kNumberColumnWidth = 375;
constexpr int kValueColumnWidth = 720;
constexpr int kStandardColumnWidth = 1200;
// The characters the box for the number of limited diameters takes.
constexpr int kCountBoxChars = 10000;

template <class T> T *named(T *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

SSCommand *button3d(QWidget *parent, const char *name, const char *caption, double x, double y,
                    double w, double h) {
    auto *b = named(placeTwips<SSCommand>(parent, x, y, w, h, QString::fromLatin1(caption)), name);
    b->setFontName(QStringLiteral("Arial"));
    return b;
}

Label *label(QWidget *parent, const char *name, const char *caption, double x, double y, double w,
             double h) {
    auto *l = named(placeTwips<Label>(parent, x, y, w, h, QString::fromLatin1(caption)), name);
    l->setFontBold(true);
    return l;
}

std::string bytes(const QString &s) {
    return s.toLatin1().toStdString();
}

} // namespace

haydrcd::haydrcd() {
    setCaption(QStringLiteral("VimroZov  IRRIGATION SYSTEMS     MAIN-SUBMAIN HYD. ANALYSIS"));
    setBackColor(kWindowGreen);
    setAutoFillBackground(true);
    setTwipsSize(9800, 7400);

    Command3D1 = button3d(this, "Command3D1", "Head Loss", 840, 120, 1335, 495);
    Command3D4 = button3d(this, "Command3D4", "Optimal Pipe", 2400, 120, 1455, 495);
    Command3D5 = button3d(this, "Command3D5", "Ideal Telescope", 4080, 120, 1695, 495);
    Command3D6 = button3d(this, "Command3D6", "Limited Telescope", 6000, 120, 1815, 495);
    Command3D2 = button3d(this, "Command3D2", "Pipe  Standard ", 8040, 120, 1455, 495);
    // The count box shows its two-line prompt whole, right of the longest
    // title and above the line table.
    Txt2 = named(placeTwips<TextBox>(this, 6900, 630, 1455, 555, true), "Txt2");
    Txt2->setText(mainline::kLimitedCountCaption);
    Txt2->setBackColor(0x00FFFFFF);
    Txt2->setFontName(QStringLiteral("Arial"));
    Txt2->setFontBold(true);
    Txt2->setAlignment(Qt::AlignCenter);
    Txt2->setBorder(false);
    // A count is a few digits: a long paste is cut where the box still lays
    // it out at once, and the window says so.
    Txt2->setMaxLength(kCountBoxChars);
    Command3D7 = button3d(this, "Command3D7", "Insert ", 8400, 600, 735, 255);
    Label9 = label(this, "Label9", "", 840, 840, 6015, 375);
    Label9->setFontName(QStringLiteral("Arial"));
    Label9->setFontSize(12);
    Label9->setForeColor(kTitleBlue);
    Grid1 = named(new Grid(this), "Grid1");
    Grid1->setTwipsGeometry(240, 1200, 7935, 1815);
    Grid1->setCols(mainline::kColumns);
    Command3D8 = button3d(this, "Command3D8", "Run", 8520, 1200, 975, 495);
    // The error, its figures and what to type show whole in short lines
    // between the line table and the window's right edge, under "Run" and
    // above "Reset" (which stands lower to make room for them).
    Label13 = label(this, "Label13", kElevationError, 8250, 1800, 1440, 2160);
    Label13->setTransparent(false);
    Label13->setBackColor(kErrorBack);
    Label13->setAlignment(Label::AlignCenter);
    // The editor takes the keys typed into the line table and shows nothing
    // of its own: it is in the window's colour, in the free room right of
    // the curve's title, inside the window and clear of other controls.
    Txt1 = named(placeTwips<TextBox>(this, 7200, 3120, 972, 372), "Txt1");
    Txt1->setBorder(false);
    Txt1->setBackColor(kWindowGreen);
    Txt1->setForeColor(kWindowGreen);
    // Keys typed into the line table land in the inputs, columns 2 to 8,
    // which the arrows reach; Tab and Enter walk the cells the mode reads.
    Grid1->setEntryBox(Txt1, 2, 8);
    Label10 = label(this, "Label10", "Head Loss Curve", 240, 3240, 3375, 255);
    Label10->setFontName(QStringLiteral("Arial"));
    Label10->setFontSize(12);
    Label10->setAlignment(Label::AlignCenter);
    Graph1 = named(new Graph(this), "Graph1");
    Graph1->setTwipsGeometry(240, 3600, 7935, 2175);
    Graph1->setGraphType(Graph::Line);
    emptyCurvePoints_ = Graph1->NumPoints();
    Command3D12 = button3d(this, "Command3D12", "Reset", 8520, 4020, 975, 495);
    Command3D9 = button3d(this, "Command3D9", "Back", 8520, 4620, 975, 495);
    print3d = button3d(this, "print3d", "Print", 8520, 5220, 975, 495);

    Label1 = label(this, "Label1", "Total Head Loss", 600, 5880, 1400, 255);
    Label2 = label(this, "Label2", ". Total  Flow ", 2160, 5880, 1400, 255);
    Label3 = label(this, "Label3", "Total  Length", 3720, 5880, 1400, 255);
    Label4 = label(this, "Label4", ".Total  Slope ", 5280, 5880, 1400, 255);
    Label11 = label(this, "Label11", "Max. Flow Velocity ", 6960, 5880, 1700, 255);
    const std::pair<Label **, const char *> results[] = {{&Label5, "Label5"},
                                                         {&Label6, "Label6"},
                                                         {&Label7, "Label7"},
                                                         {&Label8, "Label8"},
                                                         {&Label12, "Label12"}};
    const double resultLeft[] = {600, 2160, 3720, 5280, 6840};
    for (int i = 0; i < 5; ++i) {
        Label *l = label(this, results[i].second, "", resultLeft[i], 6360, 1095, 255);
        l->setBorder(true);
        l->setAlignment(Label::AlignCenter);
        l->setFontName(QStringLiteral("Arial"));
        *results[i].first = l;
    }

    Label14 = label(this, "Label14", "Help", 120, 120, 700, 255);
    Label15 = label(this, "Label15", "Exit Help", 120, 120, 700, 255);
    for (Label *l : {Label14, Label15}) {
        l->setFontName(QStringLiteral("Arial"));
        l->setForeColor(kTitleBlue);
        l->setCursor(Qt::PointingHandCursor);
    }
    SSPanel1 = named(placeTwips<SSPanel>(this, 1500, 200, 6735, 6615), "SSPanel1");
    helptext =
        named(placeTwips<TextBox>(SSPanel1, 240, 120, 6495 - 240, 6495 - 120, true), "helptext");
    helptext->setVerticalScrollBar(true);
    helptext->setBackColor(kHelpBack);
    helptext->setForeColor(kHelpText);
    SSPanel1->hide();

    help_.setLabels(Label14, Label15);
    help_.setBox(helptext, SSPanel1);
    help_.setTextBase([] { return std::string("hydrmain"); });
    help_.hideAlways({Graph1});
    connect(Label14, &Control::Click, this, [this] { help_.showHelp(shared().UnitSystem); });
    connect(Label15, &Control::Click, this, [this] { help_.exitHelp(); });

    connect(Command3D1, &Control::Click, this, &haydrcd::Command3D1_Click);
    connect(Command3D4, &Control::Click, this, &haydrcd::Command3D4_Click);
    connect(Command3D5, &Control::Click, this, &haydrcd::Command3D5_Click);
    connect(Command3D6, &Control::Click, this, &haydrcd::Command3D6_Click);
    connect(Command3D2, &Control::Click, this, &haydrcd::command3d2_click);
    connect(Command3D7, &Control::Click, this, &haydrcd::Command3D7_Click);
    connect(Command3D12, &Control::Click, this, &haydrcd::Command3D12_Click);
    connect(Command3D9, &Control::Click, this, &haydrcd::Command3D9_Click);
    connect(Command3D8, &Control::Click, this, &haydrcd::command3d8_click);
    connect(print3d, &Control::Click, this, &haydrcd::print3d_Click);
    connect(Grid1, &Grid::Click, this, &haydrcd::Grid1_click);
    connect(Txt1, &TextBox::Change, this, &haydrcd::Txt1_Change);
    connect(Txt2, &Control::Click, this, &haydrcd::Txt2_click);
    connect(Txt2, &TextBox::Change, this, &haydrcd::txt2_Change);
    connect(Txt2, &TextBox::PasteCut, this, [] {
        msgBox(pasteCutLine(QString::fromLatin1(mainline::kLimitedCountName), kCountBoxChars,
                            QStringLiteral("count box")),
               QStringLiteral("Limited Telescope"));
    });

    setTabOrder({Command3D1, Command3D4, Command3D5, Command3D6, Command3D2, Txt2, Command3D7,
                 Grid1, Command3D8, Command3D12, Command3D9, print3d, Label14, Label15});
}

// ------------------------------------------------------------------ load

void haydrcd::Form_Load() {
    loadSteps();
}

void haydrcd::loadSteps() {
    setTwipsSize(9800, 7400);
    centreOnScreen();
    Command3D6->hide();
    Label13->hide();
    Label15->hide();
    SSPanel1->moveTwips(1500, 200);
    SSPanel1->hide();
    Grid1->setRows(mainline::kGridLines + 1);
    hiddenLines_ = mainline::LineGrid(1);
    Label9->setCaption("Head Loss Calculation Per Line No.");
    Txt2->hide();
    // The line number's column holds its two-line head "Line No."; the
    // others show a typed value of seven characters ("328.084") whole.
    Grid1->setColWidth(0, kNumberColumnWidth);
    Grid1->setColWidth(1, 1);
    for (int c = 2; c <= 13; ++c)
        Grid1->setColWidth(c, kValueColumnWidth);
    // An inserted pipe's standard ("P.V.C Linha Fix") shows whole.
    Grid1->setColWidth(14, kStandardColumnWidth);
    Grid1->setRowHeight(0, 650);
    Grid1->setFixedCols(1);
    // The table shows its first column and line again, and typing starts in
    // line 1's inner diameter.
    Grid1->setLeftCol(1);
    Grid1->setTopRow(1);
    Grid1->setRow(1);
    Grid1->setCol(2);
    vars.modes.HeadLossMode = 1;
    walkTypedInputs();
    writeHeadings();
    for (int r = 1; r <= mainline::kGridLines; ++r) {
        Grid1->setTextMatrix(r, 0, Str(r));
        for (int c = 1; c <= 16; ++c)
            Grid1->setTextMatrix(r, c, "");
    }
    for (Label *l : {Label5, Label6, Label7, Label8, Label12})
        l->setCaption("");
    SharedState &s = shared();
    for (int r = 1; r <= 16; ++r) {
        s.PipeClassList(r, 1) = "";
        s.PipeClassList(r, 2) = "";
        s.PipeClassList(r, 3) = "";
    }
}

void haydrcd::writeHeadings() {
    const bool us = shared().UnitSystem.num() > 0;
    for (int c = 0; c <= 13; ++c)
        Grid1->setTextMatrix(0, c, mainline::columnHeading(c, us));
}

void haydrcd::renumberLines() {
    for (int r = 1; r < Grid1->Rows() && r <= mainline::kGridLines; ++r)
        Grid1->setTextMatrix(r, 0, Str(r));
}

// ------------------------------------------------------------------ modes

void haydrcd::chooseMode(int headLoss, int optimal, int ideal, const char *title,
                         int fixedColumns) {
    vars.modes.HeadLossMode = headLoss;
    vars.modes.OptimalPipeMode = optimal;
    vars.modes.IdealTelescopeMode = ideal;
    vars.modes.LimitedTelescopeMode = 0;
    Label9->setCaption(title);
    Grid1->setFixedCols(fixedColumns);
    walkTypedInputs();
    renumberLines();
}

// Tab and Enter go from one cell the mode's run reads to the next, so that
// a pipeline typed with them never puts a figure into a result column.
void haydrcd::walkTypedInputs() {
    const mainline::TypedInputs in = mainline::typedInputs(vars.modes);
    Grid1->setEntryWalk(in.firstLine, in.lastLine, in.firstColumn, in.lastColumn);
}

// Another mode computes other figures from the lines: those of the run on
// show, computed in the mode left, go.
void haydrcd::Command3D1_Click() {
    const mainline::ModeFlags before = vars.modes;
    if (vars.modes.IdealTelescopeMode == 1 || vars.modes.LimitedTelescopeMode == 1)
        mainline::emptyLineTables(shared());
    chooseMode(1, 0, 0, "Head Loss Calculation per Section.", 2);
    if (!(vars.modes == before))
        inputChanged();
}

void haydrcd::Command3D4_Click() {
    const mainline::ModeFlags before = vars.modes;
    if (vars.modes.IdealTelescopeMode == 1 || vars.modes.LimitedTelescopeMode == 1)
        mainline::emptyLineTables(shared());
    chooseMode(0, 1, 0, "Optimal Pipe I.D Calculation per Line No.", 4);
    if (!(vars.modes == before))
        inputChanged();
    Forms::show("tavlaot");
}

void haydrcd::Command3D5_Click() {
    chooseMode(0, 0, 1, "Ideal Telescope Pipe I.D Calculation per Line No.", 4);
    mainline::emptyLineTables(shared());
    vars.emptyCounts();
    // The table is emptied for the pipeline to be typed in line 1: with the
    // inputs go the results and pipes of the last run, its totals and curve.
    for (int r = 1; r < Grid1->Rows(); ++r)
        for (int c = 2; c <= 17; ++c)
            Grid1->setTextMatrix(r, c, "");
    hiddenLines_ = mainline::LineGrid(1);
    forgetShownRun();
    Forms::show("tavlaot");
}

void haydrcd::Command3D6_Click() {
    Txt2->show();
    Label9->setCaption(" Telescope Main/Submain Pipe I.D Calculation ");
    Grid1->setFixedCols(3);
    mainline::LineGrid m = gridModel();
    mainline::limitedPrefill(m, vars, shared());
    showModel(m);
    walkTypedInputs();
}

void haydrcd::command3d2_click() {
    Forms::show("tavlaot");
}

void haydrcd::Command3D7_Click() {
    const SharedState &s = shared();
    const int r = Grid1->SelEndRow();
    const std::pair<int, std::string> pipe[] = {{2, s.SelectedPipeID.str()},
                                                {3, s.SelectedPipeC.str()},
                                                {13, s.SelectedPipeOD.str()},
                                                {14, s.SelectedPipeStandard.str()},
                                                {15, s.SelectedPipeClass.str()}};
    bool changed = false;
    for (const auto &[c, t] : pipe) {
        // The run keeps its cells trimmed: the blanks of a fixed text are
        // no other pipe.
        changed = changed || Trim(Grid1->textMatrixStd(r, c)) != Trim(t);
        Grid1->setTextMatrix(r, c, t);
    }
    // Another pipe in a line the run on show computed: its figures go.
    if (changed)
        inputChanged();
}

void haydrcd::Command3D12_Click() {
    Graph1->resetData();
    Graph1->setNumPoints(emptyCurvePoints_);
    Graph1->redraw();
    SharedState &s = shared();
    s.SelectedPipeID = "";
    s.SelectedPipeC = "";
    s.SelectedPipeOD = "";
    s.SelectedPipeStandard = "";
    s.SelectedPipeClass = "";
    Command3D6->hide();
    // Only the Head Loss mode stays chosen and nothing is left to print. The
    // kept texts go too: the next run sees every typed cell as new, as the
    // empty table it starts from.
    vars.modes = mainline::ModeFlags{};
    vars.emptyCounts();
    vars.LastRunMode = 0;
    mainline::emptyLineTables(s);
    runShown_ = false;
    runReadCount_ = false;
    loadSteps();
}

void haydrcd::Command3D9_Click() {
    SharedState &s = shared();
    mainline::emptyLineTables(s);
    vars = mainline::MainWindowVars{};
    const auto tag = [&s] { return Trim(s.ReturnTag.str()); };
    if (tag() == "had")
        Forms::load("hadarrcd");
    if (tag() == "cat")
        Forms::load("catalcd");
    if (tag() == "had")
        Forms::show("hadarrcd");
    if (tag() == "cat")
        Forms::show("catalcd");
    if (tag() == "had")
        s.ReturnTag = s.PreviousReturnTag.str();
    if (tag().empty())
        Forms::show("catalcd");
    Forms::unload(this);
}

// ------------------------------------------------------------------ editing

void haydrcd::Grid1_click() {
    // A click starts a fresh entry: the clicked cell keeps its text until
    // the first keystroke replaces it.
    clearingEditor_ = true;
    Txt1->setText("");
    clearingEditor_ = false;
    Txt1->setFocusToBox();
}

void haydrcd::Txt1_Change() {
    if (clearingEditor_)
        return;
    // The cell shows the text as typed; the kept texts are Windows-1252.
    const std::string t = Txt1->textBytes();
    const bool changed = Grid1->Text() != Txt1->text();
    Grid1->setText(Txt1->text());
    if (Grid1->Col() == 8) {
        SharedState &s = shared();
        s.MainLineTexts(16, Grid1->Row()) = t;
        if (Grid1->Row() == 1)
            s.MainLineFirstHeadLoss = t;
    }
    // Typing is the user's own: the window's writes into the table (a run's
    // results, the Limited Telescope's line 1) do not come this way.
    if (changed)
        inputChanged();
}

void haydrcd::Txt2_click() {
    Txt2->setText("");
}

void haydrcd::txt2_Change() {
    // Whole lines from 1 to 200; anything else leaves the grid as it is,
    // and the run says why it refuses it.
    // The count sized the limited telescope on show: another one (or a box
    // emptied for it) leaves that run's segments without their count.
    if (runReadCount_)
        inputChanged();
    const CheckedNumber n = mainline::checkLimitedCount(typedText(Txt2), mainline::kGridLines);
    if (n.ok())
        showLines(static_cast<int>(n.value));
}

// The table shows lines 1 to `lines`. A count is typed key by key, and the 1
// typed on the way to 12, or to a count mistyped, must not lose the lines
// after it: the lines taken off are kept as they were and come back with a
// larger count.
void haydrcd::showLines(int lines) {
    const int before = Grid1->Rows(), rows = lines + 1;
    for (int r = rows; r < before; ++r)
        for (int c = 0; c < mainline::kColumns; ++c)
            hiddenLines_.setTypedCell(r, c, Grid1->textMatrixStd(r, c), typedCell(Grid1, r, c));
    Grid1->setRows(rows);
    for (int r = before; r < rows && r < hiddenLines_.rows(); ++r)
        for (int c = 0; c < mainline::kColumns; ++c)
            Grid1->setTextMatrix(r, c, QString::fromStdString(hiddenLines_.typedCell(r, c)));
}

// ------------------------------------------------------------------ run

mainline::LineGrid haydrcd::gridModel() const {
    mainline::LineGrid m(Grid1->Rows());
    for (int r = 0; r < Grid1->Rows(); ++r)
        for (int c = 0; c < mainline::kColumns; ++c)
            m.setTypedCell(r, c, Grid1->textMatrixStd(r, c), typedCell(Grid1, r, c));
    return m;
}

void haydrcd::showModel(const mainline::LineGrid &m) {
    Grid1->setRows(m.rows());
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < mainline::kColumns; ++c)
            if (Grid1->textMatrixStd(r, c) != m.cell(r, c))
                Grid1->setTextMatrix(r, c, m.cell(r, c));
    // Rows the run added carry their line numbers.
    for (int r = 1; r < m.rows(); ++r)
        if (Grid1->textMatrixStd(r, 0).empty())
            Grid1->setTextMatrix(r, 0, Str(r));
}

void haydrcd::showCurve(const mainline::RunOutcome &out) {
    Graph1->resetData();
    Graph1->setAutoInc(true);
    Graph1->setNumPoints(out.curvePoints);
    for (double v : out.curve)
        Graph1->setGraphData(v);
    Graph1->setThisPoint(1);
    for (const std::string &l : out.curveLabels)
        Graph1->setLabelText(l);
    Graph1->setTickEvery(out.tickEvery);
    Graph1->redraw();
}

void haydrcd::command3d8_click() {
    Label13->hide();
    const bool limited = vars.modes.LimitedTelescopeMode == 1;
    mainline::LineGrid m = gridModel();
    const mainline::RunOutcome out = mainline::runMainLine(m, vars, shared(), typedText(Txt2));
    showModel(m);
    // A limited run goes on as an ideal one.
    walkTypedInputs();
    switch (out.end) {
    case mainline::RunOutcome::End::Refused:
        forgetShownRun();
        refusalBox(out.message, QStringLiteral("Run"));
        return;
    case mainline::RunOutcome::End::ElevationError:
        forgetShownRun();
        Label13->setCaption(QString::fromLatin1(kElevationError) + QLatin1Char(' ') +
                            QString::fromStdString(out.message));
        Label13->show();
        return;
    case mainline::RunOutcome::End::Done:
        break;
    }
    runShown_ = true;
    runReadCount_ = limited;
    shownLines_ = vars.LineCount;
    // The run wrote the table whole: lines the count box took off before it
    // belong to no run on show.
    hiddenLines_ = mainline::LineGrid(1);
    Command3D6->setVisible(out.limitedButton);
    Label *labels[] = {Label5, Label6, Label7, Label8, Label12};
    for (int i = 0; i < 5; ++i)
        labels[i]->setCaption(std::string_view(out.labels[std::size_t(i)]));
    showCurve(out);
}

// A run that ends refused, or a table cleared, shows no figure of the run
// before it: its results in the line table (and in the lines the count box
// took off), its totals and its curve answered other lines, and "Print" has
// no run to print. The Limited Telescope would take its totals, except in
// the limited telescope itself: its line 1 was made from them, and a
// refused limited run leaves it as it was.
void haydrcd::forgetShownRun() {
    if (runShown_) {
        mainline::LineGrid m = gridModel();
        mainline::clearRunResults(m, vars.LastRunMode, shownLines_, vars.modes, shared());
        showModel(m);
        mainline::clearRunResults(hiddenLines_, vars.LastRunMode, shownLines_, vars.modes,
                                  shared());
    }
    runShown_ = false;
    runReadCount_ = false;
    if (vars.modes.LimitedTelescopeMode != 1)
        Command3D6->hide();
    for (Label *l : {Label5, Label6, Label7, Label8, Label12})
        l->setCaption("");
    // The curve shows as when the window opened: no point count of that run.
    Graph1->resetData();
    Graph1->setNumPoints(emptyCurvePoints_);
    Graph1->redraw();
}

void haydrcd::inputChanged() {
    if (runShown_)
        forgetShownRun();
}

// ------------------------------------------------------------------ print

void haydrcd::print3d_Click() {
    if (!runShown_) {
        msgBox("Nothing to print: Run the analysis first.", QStringLiteral("Print"));
        return;
    }
    mainline::MainReportInputs in;
    in.modes = vars.modes;
    Label *labels[] = {Label5, Label6, Label7, Label8, Label12};
    for (int i = 0; i < 5; ++i)
        in.labels[std::size_t(i)] = bytes(labels[i]->caption());
    for (int r = 1; r < Grid1->Rows(); ++r) {
        std::array<std::string, mainline::kColumns> line;
        for (int c = 0; c < mainline::kColumns; ++c)
            line[std::size_t(c)] = Grid1->textMatrixStd(r, c);
        in.lines.push_back(std::move(line));
    }
    in.totalLength = vars.TotalLengthText.str();
    for (int i = 1; i <= Graph1->NumPoints(); ++i)
        in.curve.push_back(Graph1->value(1, i));
    PrintJob job(this, QStringLiteral("Main Submain Analysis"));
    if (!job.showDialog())
        return;
    mainline::printMainReport(job.printer(), shared(), in);
    job.finish();
}
