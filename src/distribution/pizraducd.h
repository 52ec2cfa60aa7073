#pragma once
// The sprinkler distribution test window: a radial can test handed over by
// another window, picked from the maker's lists, imported from an archive file
// or entered by the user is shown as its radius curve and simulated over a
// table of sprinkler and line spacings (rate, CU, DU, SC, with the tree-crop
// variant). The user's own tests are saved and deleted here. Controls and
// handlers carry the names the window's description gives them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/input_check.h"
#include "distribution/radial_profile.h"
#include "distribution/radial_record.h"
#include "distribution/simulation.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/help_switch.h"

class Grid;
class Graph;
class QKeyEvent;
class DriveListBox;
class DirListBox;
class FileListBox;

class pizraducd : public Form {
    Q_OBJECT
public:
    pizraducd();

    void Form_Load() override;

    // ---- Hooks for the printed reports and the pattern pages ----
    // The report code fills these once (a static initialiser of its own file);
    // the window calls them at the moments the reports are described for.
    struct Hooks {
        // "O.K" of the print panel: prints the test results report. The
        // window has hidden the print panel; the report runs ShowRadiusCurve
        // with PrintCurveFlag 1 and Command3D6_Click for the pattern pages.
        std::function<void(pizraducd &)> printReport;
        // ShowRadiusCurve while PrintCurveFlag is 1 (not for a can-grid test):
        // draws the radius curve on the open page.
        std::function<void(pizraducd &, const radial::RadiusCurve &, const radial::Profile &)>
            printRadiusCurve;
        // Once per simulated row of a run made inside printReport while
        // PrintPatternFlag is above 0, after the row's results are in the table
        // and the shared state. A run outside the report prints nothing.
        std::function<void(pizraducd &, const radial::RowResult &)> printPatternPage;
    };
    static Hooks &hooks();

    // What the last "Calculate" computed (empty before the first run).
    const radial::SimulationResult &lastRun() const { return lastRun_; }
    // The last radius curve built (for the printed curve).
    const radial::RadiusCurve &lastCurve() const { return lastCurve_; }
    const radial::Profile &lastProfile() const { return lastProfile_; }
    // The full path of the archive file listed last (empty when none).
    const std::string &archivePath() const { return archivePath_; }

    // ---- Procedures other parts of the window call ----
    void LoadHandedTest();
    void showOfferedSpacing();
    void ShowRadiusCurve();
    void BuildSpacingTable();
    void FillTestList(Grid *grid, std::string_view file);

    // ---- Handlers ----
    void Command1_Click();
    void Command1_MouseDown();
    void Command3D9_Click();
    void Command3D6_Click();
    void command3d2_click();
    void command3d3_click();
    void Grid1_click();
    void Text1_Change();
    void Command3D4_Click();
    void Command3D5_Click();
    void Command3D7_Click();
    void command3d8_click();
    void SSCommand8_Click();
    void SSCommand10_Click();
    void grid3_Click();
    void grid4_Click();
    void Grid5_Click();
    void File2_Click();
    void SSCommand11_Click();
    void SSCommand12_Click();
    void Option1_Click();
    void Option1_MouseDown();
    void Option5_MouseDown();
    void Grid2_MouseDown();
    void Grid2_click();
    void Text3_Change();
    bool spreadPastedCatches(const QString &typed);
    void command7_click();
    void SSCommand7_Click();
    void sscommand13_Click();
    void SSCommand4_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void SSCommand5_Click();
    void SSCommand6_Click();
    void print3d_Click();
    void SSCommand9_Click();

    // ---- Controls ----
    // Help
    Label *Label20, *Label21;
    SSPanel *SSPanel7;
    TextBox *helptext;
    // Test fields
    Label *Label1, *Label2, *Peressur, *Label7, *Label5, *Label4, *Label6, *Label3, *LabelNotes;
    TextBox *mamt, *piot, *lahz, *spic, *yy, *zem3, *shet, *tari, *Text6;
    // Buttons on the window
    SSCommand *Command1, *SSCommand8, *SSCommand10, *SSCommand13, *SSCommand7, *SSCommand4,
        *SSCommand1, *Command7;
    // The line that names a box whose value a computation refused.
    Label *InputError;
    // Radius curve
    SSPanel *Panel3D6;
    TextBox *Text2, *sugg, *Text4, *Text5;
    Graph *Graph1;
    // Results chart
    SSPanel *Panel3D5;
    Graph *Graph2;
    SSCommand *SSCommand9, *Command3D4, *Command3D5, *Command3D7, *Command3D8;
    // Spacing table
    SSPanel *Panel3D4;
    Label *Label8, *RunNote;
    Grid *Grid1;
    TextBox *scl, *Text1;
    SSCommand *Command3D6, *Command3D3, *Command3D2;
    // Own-test entry
    SSPanel *Panel3D2;
    Label *Label9, *Label10, *Label11;
    Grid *Grid2;
    TextBox *Text3;
    SSOption *Option1, *Option5;
    SSCommand *SSCommand11, *Command3D9;
    // File list of the original design (never shown)
    SSPanel *Panel3D3;
    ListBox *File1;
    // Test lists
    SSPanel *SSPanel3, *SSPanel4, *SSPanel5;
    Grid *Grid3, *Grid4, *Grid5;
    SSCommand *SSCommand12, *CloseList3, *CloseList4;
    // Archive browser
    SSPanel *SSPanel6;
    DriveListBox *Drive2;
    DirListBox *Dir2;
    FileListBox *File2;
    SSCommand *SSCommand14;
    // Print panel
    SSPanel *SSPanel1;
    SSCommand *SSCommand2, *SSCommand5, *SSCommand6, *Print3d, *SSCommand3;
    // Tree panel
    SSPanel *SSPanel2;
    Label *Label12, *Label13, *Label14, *Label15, *Label17, *Label18, *Label19;
    TextBox *Text8, *Text9, *Text10, *Text11, *Text12, *Text14, *Text15, *Text16, *Text17;
    SSOption *SSOption1, *SSOption2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void wireHandlers();
    void layoutOnLoad();

    // Each panel's layout and wiring, beside its handlers in its own source file.
    void buildCurvePanel();     // pizraducd_curve.cpp
    void buildResultsChart();   // pizraducd_results.cpp
    void buildSpacingPanel();   // pizraducd_results.cpp
    void wireResults();         // pizraducd_results.cpp
    void buildEntryPanel();     // pizraducd_owntests.cpp
    void buildOwnTestList();    // pizraducd_owntests.cpp
    void wireOwnTests();        // pizraducd_owntests.cpp
    void buildTestLists();      // pizraducd_lists.cpp
    void wireLists();           // pizraducd_lists.cpp
    void buildArchiveBrowser(); // pizraducd_archive.cpp
    void wireArchiveBrowser();  // pizraducd_archive.cpp
    void buildPrintPanel();     // pizraducd_print.cpp
    void wirePrintPanel();      // pizraducd_print.cpp
    void buildTreePanel();      // pizraducd_tree.cpp
    void wireTreePanel();       // pizraducd_tree.cpp

    // Field boxes: their trimmed text into the record in hand (and a shared text).
    void mamt_Change();
    void piot_Change();
    void lahz_Change();
    void SPIC_Change();
    void yy_Change();
    void Text6_Change();
    void showRecordNotes(const std::string &text);
    void setRecordField(radial::Field f, std::string_view text);
    void labelEntryGrid(bool withUnitLetter, bool blankDistances);

    // Tree panel
    void Text8_Change();
    void treeBoxChange(int cell, TextBox *box);
    void treeOffsetPress(int cell, TextBox *box, int spacingCell, TextBox *spacing);
    // The rule of the tree box whose value goes into tree setting `cell`
    // (8 to 12), and the box's value read through it: nothing, and the box
    // named in the input error line, for a text the rule refuses.
    NumberRule treeBoxRule(int cell) const;
    std::optional<double> treeBoxValue(int cell, TextBox *box);
    void SSOption1_Click();
    void SSOption2_Click();

    void prepareSelfTesting(bool mousePress);
    void clearEntryGrid();
    void emptyCanEditor();
    void emptyChosenCans();
    void fillOwnTestList(int pressureChars);
    void takeListedOwnTest(int recordNo);
    // The own-test boxes and cans as they stand, in the order of
    // radial::OwnEntryField: what a save of the entry reads.
    std::vector<std::string> ownEntryTexts() const;
    // The fields of the test in hand whose boxes and cans still show it as
    // they showed it when it was put in hand (in the same units where its
    // text is a number in them); none without an own test in hand.
    std::vector<bool> keptOwnFields() const;
    void showDoneLine(const std::string &line);
    // The record a save of the entry stores: the boxes and cans as typed,
    // those kept as the test in hand holds them.
    radial::RadialTestRecord enteredOwnTest(const std::vector<bool> &kept) const;
    void showTestList(SSPanel *list, SSPanel *otherList);
    void loadListedTest(Grid *grid, bool ownTest);
    void ShowLoadedTest(bool ownTest, bool archiveNotes);
    void showCanGridBars();
    void showRadialCurve(bool ownEntry, double units);
    void drawRadialCurve(const radial::RadiusCurve &curve);
    // After the can spacing or the discharge changed: the radial curve on
    // show drawn again with them, or emptied while either is refused.
    void redrawRadiusCurve();
    void listArchiveFile(const std::string &path);
    void importArchiveTest();
    radial::RunSettings runSettings();
    radial::SpacingRow spacingRow(int r) const;
    void runCanGrid(radial::RunSettings settings);
    void runSelectedRows(radial::RunSettings settings);
    void showRowResult(const radial::RowResult &row);
    void clearResultCells(int row);
    void setTableCell(const QString &text);
    void emptyCellEditor();
    bool rowTyped(int r) const;
    int lastTypedRow() const;
    bool spacingTableKey(QObject *watched, QKeyEvent *key);
    void leaveSpacingTable(bool forward);
    void fillChart(const radial::RowResult &row);
    std::optional<radial::TreeInputs> treeInputs();
    std::vector<double> enteredCans() const;
    void showRunNote(const std::string &text);
    std::string nothingComputedNote(const radial::SimulationResult &run) const;
    bool anyRowHoldsSpacing() const;

    // Input checks (pizraducd_inputs.cpp): each shows the first refusal in
    // InputError, naming the box, and says whether the action may go on.
    NumberRule canSpacingRule() const;
    std::pair<std::string, NumberRule> pressureBox() const;
    std::pair<std::string, NumberRule> dischargeBox() const;
    bool acceptRunInputs();                               // the spacing table's "Calculate"
    bool acceptEntryInputs();                             // the entry panel's "Calculate"
    bool acceptSaveInputs(const std::vector<bool> &kept); // "Save"
    bool acceptReportInputs();                            // "O.K" of the print panel
    // Says so, and answers true, when no test is on show: the report would
    // print a page without a test.
    bool nothingToPrint();
    void closePrintPanel();
    struct SpacingRefusal {
        int row = 0; // 0: every spacing the run reads is taken
        std::string line;
    };
    SpacingRefusal refusedSpacing(bool canGrid) const;
    void forgetRowResults(int row);
    // The figures a box that every row's run reads shaped: the SC share shapes
    // the SC column, the tree boxes the tree figures, the can spacing and the
    // discharge (and a test loaded anew) every figure of the run.
    enum class ShapedFigures { All, Sc, Trees };
    void forgetRunResults(ShapedFigures which);
    bool acceptAll(const std::vector<std::pair<std::string, NumberRule>> &boxes);
    bool acceptStoredCharacters();
    bool acceptSavedCans();
    bool acceptStoredNumbers(const std::vector<bool> &kept);
    bool acceptSingleValues(const std::vector<std::pair<std::string, std::string>> &boxes);
    std::vector<std::pair<std::string, std::string>>
    savedCatches(const std::vector<bool> &kept) const;
    void showInputError(const std::string &line);
    void showInputErrorLine(const QString &line); // a line with characters beyond Windows-1252
    void showLine(const std::string &line, quint32 colour);
    bool printingPages() const;

    HelpSwitch help_;
    radial::SimulationResult lastRun_;
    // A test is on show: its radius curve was drawn since the window was
    // loaded or last prepared for an entry of the user's own.
    bool testOnShow_ = false;
    radial::RadiusCurve lastCurve_;
    radial::Profile lastProfile_;
    std::string archivePath_;
    bool grid4HoldsArchive_ = false;
    bool reportRunning_ = false; // inside the printed report's "O.K"
    bool settingKey_ = false;    // Form_Load's write of the handed model into Text1
    // The handed model Form_Load left in the cell editor as the lists' key,
    // until the editor is emptied or typed into.
    QString editorKey_;
    bool showingNotes_ = false; // the notes box shown from the record, not typed
    // The test in hand is a tunnel offer of the requirements search, rated in
    // its tunnel rather than at spacings of the table; until another test loads.
    bool tunnelOffer_ = false;
    int ChartHalfFlag = 0;
    int ChartLinesCut = 0;
    std::string listError3_, listError4_;
    std::vector<radial::RadialTestRecord> ownListed_; // the own tests as the list shows them
    std::string ownFileProblemShown_; // what the user was last told of the own-test file
    // The own test put in hand by a click on its row (or by a save), with
    // its number in the list and the entry as it then stood: a save keeps
    // each field of that record whose box the user left as it was, whatever
    // text shows it, and Delete removes only this test.
    struct OwnTestInHand {
        radial::RadialTestRecord record;
        int recordNo = 0;
        double units = 0;
        std::vector<std::string> entry;
    };
    std::optional<OwnTestInHand> ownInHand_;
};
