// The spacing table and the results chart of the distribution test window:
// the rows of sprinkler and line spacings with their rate, CU, DU and SC, the
// run over the selected rows, and the chart's zoom, half and line buttons.
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/shared_publish.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/shown_text.h"

using namespace distribution_window;
using namespace radial;

namespace {

// The results chart at its own size beside the spacing table: the graph
// under the row of chart buttons.
void chartAtOwnSize(SSPanel *chart, Graph *graph) {
    chart->resizeTwips(2890, 2775);
    graph->setTwipsGeometry(120, 480, 2650, 2175);
}

} // namespace

void pizraducd::buildResultsChart() {
    // Results chart.
    Panel3D5 = new SSPanel(this);
    Panel3D5->moveTwips(5130, 900);
    // Tall enough for the two lines of the zoom captions.
    SSCommand9 = button(Panel3D5, "Pattern", 30, 40, 600, 390);
    Command3D4 = button(Panel3D5, " Zoom In", 645, 40, 660, 390);
    Command3D5 = button(Panel3D5, "Zoom Out", 1320, 40, 700, 390);
    Command3D7 = button(Panel3D5, "Line", 2035, 40, 400, 390);
    Command3D8 = button(Panel3D5, "Half", 2450, 40, 400, 390);
    for (SSCommand *b : {SSCommand9, Command3D4, Command3D5, Command3D7, Command3D8})
        b->setFontSize(6.5);
    Graph2 = new Graph(Panel3D5);
    chartAtOwnSize(Panel3D5, Graph2);
}

void pizraducd::buildSpacingPanel() {
    // Spacing table.
    Panel3D4 = new TopCaptionPanel(this, "Selection Of  Spacings (m)");
    Panel3D4->setTwipsGeometry(0, 3720, 6300, 3230);
    // The note ends short of the SC share box, which stands above the SC
    // column.
    Label8 =
        label(Panel3D4, "Calculation Is Based On Multiples Of Cans Spacings", 240, 420, 4140, 255);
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
    // Both scroll bars: the tree-crop columns right of SC lie past the
    // grid's edge and are reached by scrolling sideways.
    Grid1->setScrollBars(Grid::ScrollBarsMode::Both);
    // The SC share box stands right above the SC column, clear of the
    // column's head "SC . %".
    scl = box(Panel3D4, 4440, 420, 420, 285);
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
    // Keys typed into the table land in the spacings and the layout, columns 2 to 4.
    Grid1->setEntryBox(Text1, 2, 4);
}

void pizraducd::wireResults() {
    connect(Command3D6, &Control::Click, this, [this] { Command3D6_Click(); });
    connect(Command3D2, &Control::Click, this, [this] { command3d2_click(); });
    connect(Command3D3, &Control::Click, this, [this] { command3d3_click(); });
    connect(Command3D4, &Control::Click, this, [this] { Command3D4_Click(); });
    connect(Command3D5, &Control::Click, this, [this] { Command3D5_Click(); });
    connect(Command3D7, &Control::Click, this, [this] { Command3D7_Click(); });
    connect(Command3D8, &Control::Click, this, [this] { command3d8_click(); });
    connect(SSCommand9, &Control::Click, this, [this] { SSCommand9_Click(); });

    // Spacing table and its editor.
    connect(Grid1, &Grid::Click, this, [this] { Grid1_click(); });
    connect(Text1, &TextBox::Change, this, [this] { Text1_Change(); });
    connect(Text1, &Control::Click, this, [this] { emptyCellEditor(); });
    connect(scl, &Control::Click, this, [this] { scl->setText(""); });
    connect(scl, &TextBox::Change, this, [this] { forgetRunResults(ShapedFigures::Sc); });
    // Installed after the grid's own entry filter, so these see Tab first.
    Text1->editor()->installEventFilter(this);
    Grid1->focusProxy()->installEventFilter(this);
}

// ----------------------------------------------------------- spacing table

void pizraducd::BuildSpacingTable() {
    // The table of a test loaded anew shows no figure, chart or pattern of
    // the test before.
    forgetRunResults(ShapedFigures::All);
    Grid1->setColWidth(1, 1);
    for (int c = 2; c <= 12; ++c)
        Grid1->setColWidth(c, 600);
    // Wide enough for "SC      ." on the head's first line and "%" on the
    // second.
    Grid1->setColWidth(8, 660);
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
    tunnelOffer_ = false; // a test loaded anew is no longer the offer handed over
    Panel3D4->show();
    if (modeValue() == 16)
        Command3D6_Click();
}

void pizraducd::Grid1_click() {
    emptyCellEditor();
    Text1->setFocusToBox();
}

// The editor is emptied for the next typing without writing into any cell:
// only what the user types or pastes goes into the cell being edited.
void pizraducd::emptyCellEditor() {
    editorKey_.clear();
    const QSignalBlocker quiet(Text1);
    Text1->setText("");
}

// Whether a row of the spacing table holds anything typed in its spacings or
// layout mark.
bool pizraducd::rowTyped(int r) const {
    for (int c = 2; c <= 4; ++c)
        if (!Trim(cell(Grid1, r, c)).empty())
            return true;
    return false;
}

// The last row typed into; 0 when none is.
int pizraducd::lastTypedRow() const {
    for (int r = 19; r >= 1; --r)
        if (rowTyped(r))
            return r;
    return 0;
}

// The keys of the spacing table beyond the grid's own entry. A key typed
// after the grid moved the entry to a cell goes into that cell whole: the
// editor no longer holds the handed model then. Tab past the last row typed
// (after its layout mark, or from an empty row below it) leaves the table,
// and Ctrl+Tab (Ctrl+Shift+Tab) leaves it from any cell; Shift+Up and
// Shift+Down on the table take in more rows for "Calculate".
bool pizraducd::spacingTableKey(QObject *watched, QKeyEvent *key) {
    const bool inEditor = watched == Text1->editor();
    if (!inEditor && watched != Grid1->focusProxy())
        return false;
    if (inEditor && !editorKey_.isEmpty() && Text1->text() != editorKey_)
        editorKey_.clear();
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods & Qt::AltModifier)
        return false;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    if (tab && (mods & Qt::ControlModifier)) {
        leaveSpacingTable(!back);
        return true;
    }
    if (tab && inEditor && !back) {
        const int typed = lastTypedRow();
        const int r = Grid1->Row();
        if (r > typed || (r == typed && Grid1->Col() >= 4)) {
            leaveSpacingTable(true);
            return true;
        }
        return false;
    }
    const bool upDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    if (upDown && !inEditor && mods == Qt::ShiftModifier) {
        // The current row stays where the selection began; its other end moves.
        const int r = Grid1->Row(), c = Grid1->Col();
        int far = Grid1->SelStartRow() == r ? Grid1->SelEndRow() : Grid1->SelStartRow();
        far = std::clamp(far + (key->key() == Qt::Key_Down ? 1 : -1), 1, 19);
        Grid1->setSelection(r, c, far, c);
        return true;
    }
    return false;
}

// The keyboard leaves the table for the window's next (previous) control.
// Selected rows that hold nothing typed give way to the last row typed, so
// that "Calculate" pressed next computes the row just typed.
void pizraducd::leaveSpacingTable(bool forward) {
    const int typed = lastTypedRow();
    const int first = std::min(Grid1->SelStartRow(), Grid1->SelEndRow());
    const int last = std::max(Grid1->SelStartRow(), Grid1->SelEndRow());
    bool selectedTyped = false;
    for (int r = std::max(1, first); r <= std::min(19, last); ++r)
        selectedTyped = selectedTyped || rowTyped(r);
    if (typed > 0 && !selectedTyped) {
        Grid1->setRow(typed);
        Grid1->setSelection(typed, Grid1->Col(), typed, Grid1->Col());
    }
    Grid1->focusProxy()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    focusNextPrevChild(forward);
}

void pizraducd::Text1_Change() {
    if (settingKey_)
        return;
    // Typing into the editor while it still holds the load's key gives the
    // cell only what was typed; taking characters off the key gives it
    // nothing.
    if (!editorKey_.isEmpty()) {
        const QString key = std::exchange(editorKey_, QString());
        const QString now = Text1->text();
        if (now.size() <= key.size() && key.startsWith(now)) {
            emptyCellEditor();
            return;
        }
        if (const qsizetype at = now.indexOf(key); at >= 0) {
            const QSignalBlocker quiet(Text1);
            Text1->setText(QString(now).remove(at, key.size()));
            if (auto *line = qobject_cast<QLineEdit *>(Text1->editor()))
                line->end(false);
        }
    }
    // The cell takes the text as typed, in whatever script.
    const std::string typed = typedText(Text1);
    QString text = Text1->text();
    if (Grid1->Col() == 4 && typed == "s")
        text = QStringLiteral("Squa.");
    if (Grid1->Col() == 4 && typed == "t")
        text = QStringLiteral("Tria.");
    setTableCell(text);
    const std::string now = typedCell(Grid1, Grid1->Row(), Grid1->Col());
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
    emptyCellEditor();
    if (row % 6 == 0)
        Grid1->setTopRow(row);
    Grid1->setSelection(row, col, row, col);
}

void pizraducd::command3d2_click() {
    Grid1->setCol(4);
    if (Grid1->Row() >= 1)
        setTableCell(QStringLiteral("Squa."));
}

void pizraducd::command3d3_click() {
    Grid1->setCol(4);
    if (Grid1->Row() >= 1)
        setTableCell(QStringLiteral("Tria."));
}

// The current cell of the spacing table takes a text. A row whose spacings
// or layout mark change shows no figure computed for what it held, until a
// run over the row computes it again; the same text written again is no
// change.
void pizraducd::setTableCell(const QString &text) {
    const int r = Grid1->Row(), c = Grid1->Col();
    if (Grid1->TextMatrix(r, c) == text)
        return;
    Grid1->setText(text);
    if (r >= 1 && r <= 19 && c >= 2 && c <= 4)
        forgetRowResults(r);
}

bool pizraducd::printingPages() const {
    // Pattern pages go only into the report's own print job.
    return reportRunning_ && shared().PrintPatternFlag.num() > 0 && hooks().printPatternPage;
}

// Whether a row of the table holds a spacing to compute.
bool pizraducd::anyRowHoldsSpacing() const {
    for (int r = 1; r <= 19; ++r)
        if (Val(cell(Grid1, r, 2)) != 0 || Val(cell(Grid1, r, 3)) != 0)
            return true;
    return false;
}

// What the note says when a run computed no row: the first selected row
// ended it before anything was computed. Where no row holds a spacing it
// says what to type, and for a tunnel offer where the offer was rated.
std::string pizraducd::nothingComputedNote(const SimulationResult &run) const {
    if (run.rows.empty() || run.rows.front().status != RowStatus::EndsRun)
        return {};
    const RowResult &first = run.rows.front();
    if (first.sprinklerSpacing == 0 && !anyRowHoldsSpacing() && tunnelOffer_)
        return "Nothing was computed: no row holds a spacing. This offer was rated in its "
               "tunnel: press \"Greenhoues\". To rate it in an open field, type spacings into "
               "a row.";
    if (first.sprinklerSpacing == 0 && !anyRowHoldsSpacing())
        return "Nothing was computed: no row holds a spacing. Type the spacing between "
               "sprinklers (\"Bet. Sprin.\") and between lines (\"Bet. lines\") into a row, "
               "then press \"Calculate\".";
    if (first.sprinklerSpacing == 0)
        return "Nothing was computed: the selected rows hold no spacings. Select the rows to "
               "compute (click a row, or drag over several; by keyboard, the arrow keys, and "
               "Shift+Down for more rows), then press \"Calculate\".";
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

// A row's message after those of the rows before it: in the run note, or,
// for a row refused for its spacings, in the error line, which names every
// value the window refused.
static void addRowNote(std::string &note, const RowResult &row) {
    if (row.message.empty())
        return;
    if (!note.empty())
        note += "  ";
    note += "Row " + Trim(Str(row.rowNo)) + ": " + row.message;
}

void pizraducd::Command3D6_Click() {
    if (!acceptRunInputs())
        return;
    Command3D4->show();
    Panel3D5->hide();
    chartAtOwnSize(Panel3D5, Graph2);
    Panel3D5->show();
    Panel3D6->show();

    const RunSettings settings = runSettings();
    if (modeValue() == 16)
        runCanGrid(settings);
    else
        runSelectedRows(settings);
}

RunSettings pizraducd::runSettings() {
    const SharedState &st = shared();
    RunSettings settings;
    settings.canSpacingTimes10 = st.CanSpacingTimes10.num();
    settings.unitSystem = st.UnitSystem.num();
    settings.offerDischarge = st.OfferDischarge.num();
    settings.scShare = Val(bytes(scl));
    settings.trees = treeInputs();
    return settings;
}

SpacingRow pizraducd::spacingRow(int r) const {
    SpacingRow row;
    row.rowNo = r;
    row.sprinklerSpacing = Val(cell(Grid1, r, 2));
    row.lineSpacing = Val(cell(Grid1, r, 3));
    row.layoutMark = cell(Grid1, r, 4);
    return row;
}

// A can-grid test: the entered cans are the distribution; row 1 gives the
// spacings.
void pizraducd::runCanGrid(RunSettings settings) {
    if (bytes(spic) == "?")
        spic->setText("1");
    settings.discharge = Val(bytes(spic));
    const RowResult row = simulateCanGrid(enteredCans(), spacingRow(1), settings);
    lastRun_ = SimulationResult{};
    lastRun_.rows.push_back(row);
    Grid1->setRow(1);
    showRowResult(row);
    if (row.nx > 0 && row.ny > 0)
        fillChart(row);
    publishRow(row);
    if (row.status != RowStatus::Computed)
        Panel3D5->hide(); // no chart of this run to show
    std::string note, refused;
    addRowNote(row.spacingRefused ? refused : note, row);
    showRunNote(note);
    showInputError(refused);
    if (printingPages() && row.status == RowStatus::Computed)
        hooks().printPatternPage(*this, row);
}

// A radial test: the profile of the test in hand overlapped at the spacings
// of each selected row of the table.
void pizraducd::runSelectedRows(RunSettings settings) {
    SharedState &st = shared();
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
        rows.push_back(spacingRow(r));
    }
    settings.discharge = Val(bytes(spic));

    lastRun_ = simulate(profile, rows, settings);
    publishProfile(lastRun_.profile);
    publishPattern(lastRun_.pattern);
    std::string note, refused;
    if (!lastRun_.message.empty())
        note = lastRun_.message;
    else
        note = nothingComputedNote(lastRun_);
    bool charted = false;
    for (const RowResult &row : lastRun_.rows) {
        Grid1->setRow(row.rowNo);
        Grid1->setCol(4);
        showRowResult(row);
        // A rejected row leaves the pattern view and the greenhouse the last
        // row that was computed, with its own layout.
        if (row.status == RowStatus::Computed || row.status == RowStatus::EndsRun)
            publishRow(row);
        if (lastRun_.message.empty())
            addRowNote(row.spacingRefused ? refused : note, row);
        charted = charted || row.status == RowStatus::Computed;
        if (printingPages() && row.status == RowStatus::Computed)
            hooks().printPatternPage(*this, row);
    }
    // The chart of an earlier run is not left beside rows this run refused.
    if (!charted)
        Panel3D5->hide();
    showRunNote(note);
    showInputError(refused);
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
    chartAtOwnSize(Panel3D5, Graph2);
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

void pizraducd::SSCommand9_Click() {
    shared().PatternDisplayMode = 1;
    Forms::show("Pattern");
}
