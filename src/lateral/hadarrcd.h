#pragma once
// The lateral analysis window: the product handed over, four input boxes,
// the pipe and nozzle frame, the ground-profile editor, the results grid and
// labels, the pressure curve, the printed report and the way back. The
// product menu is applied once by the load and then hidden.
//
// Controls are public so that tests act through them as a user would.

#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/input_check.h"
#include "common/variant.h"
#include "lateral/drainage_note.h"
#include "lateral/flushing_block.h"
#include "lateral/lateral_inputs.h"
#include "lateral/lateral_run.h"
#include "lateral/profile_editor.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/help_switch.h"
#include "platform/scrolling_label.h"

class Gauge;
class Graph;
class Grid;
struct FlushMarchResult;

class hadarrcd : public Form {
    Q_OBJECT
public:
    hadarrcd();

    void Form_Load() override;
    void Form_Activate() override;
    // The title bar's close waits while the tables window computes.
    bool Form_QueryUnload() override;
    // A table still being computed for this window's product stops with it,
    // and a block run under way stops, its worker waited for.
    void Form_Unload() override;

    // True while work that reads or writes this window's shared state runs
    // beside it (a block run of the flushing panel, a table of the tables
    // window being computed): the window's actions do nothing until it ends.
    bool actionsHeld() const;

    // ---- Help ----
    Label *Label47;    // "Help"
    Label *Label48;    // "Exit Help"
    SSPanel *SSPanel3; // holds the help text
    TextBox *helptext;
    Label *heading; // the window's title line above the panels

    // ---- Inputs ----
    Label *Label2; // criterion caption
    TextBox *txte;
    Label *Label3; // spacing caption
    TextBox *txtm;
    Label *Label4; // pressure caption
    TextBox *txtp;
    Label *Label5; // length caption
    TextBox *txtm1;
    SSCommand *SSCommand2; // flow variation / uniformity toggle

    // ---- Pipe and nozzle frame ----
    Frame *Frame1;
    SSCommand *Command3D7; // pipe button
    Label *kottxt;
    TextBox *txtd;
    Label *seftxt;
    TextBox *Text11;
    Label *Label1; // "x"
    TextBox *Text12;
    Label *Label30;

    // ---- Results ----
    Label *cottxt, *sugtxt, *mertxt, *mistxt, *ortxt, *lactxt, *sfitxt, *mintxt, *maxtxt, *memtxt;
    Label *Label10; // pressure warning, input errors
    Grid *Grid1;

    // ---- Ground-profile editor ----
    SSPanel *Panel3D1;
    Graph *Graph2;
    ScrollBar *HScroll1;
    TextBox *orec;
    ScrollBar *VScroll1; // shows the elevation with +top at the top
    TextBox *ship;
    SSCommand *Command3D8; // "Reset "
    Label *distanceCaption;
    Label *elevationCaption;

    // ---- Pressure curve ----
    SSPanel *Panel3D2;
    Graph *Graph1;

    // ---- Product menu ----
    SSPanel *Panel3D3;
    Label *Label6, *Label7, *Label9, *Label11, *Label29, *Label8;
    // Option1..Option29 of the menu (23..25 are the flushing panel's, below).
    std::array<SSOption *, 30> Option{};

    // ---- Buttons ----
    SSCommand *Command3D1; // "Calculate"
    SSCommand *SSCommand4; // "Flow Charts"
    SSCommand *Command3D2; // "Back"
    SSCommand *print3d;    // "Print or Send to File"
    SSCommand *Command3D5; // "Reset" of the results
    SSCommand *SSCommand3; // "Location 1st Outlet"
    SSCommand *sscommand5; // "Return"
    SSCommand *SSCommand6; // "Flushing Velocity"
    TimerControl *Timer1;

    // ---- Flushing panels: the manifold panel and the velocity panel ----
    PictureBox *Picture1; // manifold panel
    TextBox *Text1, *Text2, *Text6, *Text7;
    Label *Label27, *Label28;
    CommandButton *Command1; // "r/c"
    CommandButton *Command2; // "u/d"
    PictureBox *Picture2, *Picture3, *Picture4, *Picture5;
    OptionButton *Option23, *Option24, *Option25;
    SSCommand *SSCommand8; // US "Calculate" of the flushing panel
    Shape *Shape1, *Shape2, *Shape3, *Shape4;
    Label *Label31, *Label34;          // captions of Text1 and Text2
    Label *distanceUnit, *walkEndUnit; // "m" beside Text1 (US units) and Text2
    Label *Label32, *Label33;          // flushing time and nozzle of the block runs
    Graph *Graph4;                     // "Reguire Prssure"
    Graph *Graph3;                     // "Dreinage Prssure"
    Grid *Grid2;                       // block results
    SSPanel *SSPanel2;                 // block result labels, in the grid's place
    Label *Label35, *Label36, *Label37, *Label38, *Label39, *Label40;
    Label *Label41, *Label42, *Label43, *Label44, *Label45, *Label46;
    SSCommand *SSCommand9; // "Show Details"
    // The block drawing: Line[1]..Line[21], Line[25]..Line[39].
    std::array<Line *, 40> Lines{};
    SSPanel *SSPanel1;                  // velocity panel
    Label *Label13, *Label14, *Label15; // class headings
    TextBox *Text3, *Text4, *Text5;
    Label *Label12, *Label19, *Label20; // velocity units
    Label *Label16, *Label17, *Label18; // flushing discharge lines
    Label *Label21, *Label22, *Label23; // head pressure lines
    Label *Label24, *Label25, *Label26; // lateral discharge lines
    SSCommand *SSCommand7;              // "Return" of the flushing panel
    // Refusals of the panels' boxes, and what the last block run did; it
    // scrolls where a refusal or the block's words take more lines than it
    // shows.
    ScrollingLabel *flushNote;
    // Under the panels: what the ground does to each class's flushing, and
    // to the block's; it scrolls where its lines are more than it shows.
    ScrollingLabel *groundNote;
    Gauge *flushGauge; // how far a block run has come, while it computes

    // ---- Handlers ----
    void command3d2_click(); // Back
    void Command3D5_Click(); // Reset of the results
    void Command3D7_Click(); // pipe button
    void Command3D1_Click(); // Calculate
    void SSCommand2_Click(); // FV / EU
    void SSCommand3_Click(); // Location 1st Outlet
    void SSCommand5_Click(); // Return
    void SSCommand4_Click(); // Flow Charts
    // True while the tables window computes a table for this window's product.
    static bool tablesComputing();
    void print3d_Click();
    void Text11_Change();
    void txtd_Change();
    void Timer1_Timer();
    void Text11_click();
    void text12_Click();
    void txtd_click();
    void txte_click();
    void txtm_click();
    void txtp_click();
    // Manifold boxes of the flushing panel: pick their pipe in the pipe data base.
    void Text6_Click();
    void text7_Click();
    // The distributer head and flow of the block.
    void Text1_Change();
    void text2_Change();
    void Text6_Change();
    void text1_Click();
    void text2_Click();
    // Flushing velocity panel and its boxes.
    void SSCommand6_Click();
    void Text3_Change();
    void text4_Change();
    void text5_Change();
    void Text3_Click();
    void text4_Click();
    void text5_Click();
    // Layout toggles, graphs, result grid and Return.
    void Command1_Click();
    void Command2_Click();
    void Graph3_Click();
    void Graph4_Click();
    void Grid2_DblClick();
    void SSCommand9_Click();
    void SSCommand7_Click();
    // Block flushing runs: layout 1, both sides of one drainage, joined
    // laterals, and the US "Calculate".
    void Option23_MouseDown();
    void Option23_DblClick();
    void Option24_MouseDown();
    void Option24_DblClick();
    void Option25_MouseDown();
    void Option25_DblClick();
    // A layout's dot moved to it, by whatever way.
    void layoutChosen(FlushLayout layout);
    OptionButton *layoutOption(FlushLayout layout) const;
    void SSCommand8_MouseDown();
    void SSCommand8_Click();
    void SSCommand8_DblClick();
    // Marches, restarts and raises of the last block run (for the tests).
    const FlushBlockStats &lastBlockStats() const { return blockStats_; }
    // A block run computes off the window's thread; "Cancel" stops it.
    bool blockRunning() const { return blockRunning_; }
    // The raise search, or the loop that tries every raise (for the tests).
    void setFastFlushSearch(bool fast) { fastFlushSearch_ = fast; }
    // The work a block run may spend before it is refused (for the tests).
    void setBlockWorkBudget(long long work) { blockWorkBudget_ = work; }
    // Told, on the run's thread, each new share of the gauge a block run
    // reports and the times it has started over by then (for the tests).
    using BlockProgressWatch = std::function<void(double share, long long restarts)>;
    void watchBlockProgress(BlockProgressWatch watch) { blockProgressWatch_ = std::move(watch); }

    // Ground-profile editor.
    void command3d8_click(); // Reset
    void bilt_click();       // store the elevation and redraw
    void Rturen_Click();     // empty the profile
    void HScroll1_Change();
    void orec_Change();
    void orec_Click();
    void VScroll1_Change();
    void ship_Change();
    void ship_Click();
    void txtm1_Change();
    void txtm1_click();

    // Product menu: the selection behaviour of option n.
    void Option_Click(int n);

    void DrawPressureCurve();
    // The titled chart without points, as before any run.
    void clearPressureCurve();

    // Form-level state.
    FixedText<12> ProductTypeText;
    // The last finished run: the per-emitter arrays, the figures, the rows.
    const LateralResult &lastRun() const { return lastRun_; }
    // What "Calculate" reads from the boxes, and the block a press of a
    // layout runs with the boxes as they are (nothing where the press
    // refuses it): for the benchmarks, which run them beside the window.
    LateralBoxes boxes() const;
    std::optional<FlushBlockInputs> blockOfBoxes(FlushLayout layout);
    // The elevation bar's value as an elevation (+ up).
    int elevationBarValue() const;
    // Flushing: the lateral length every flushing march covers (m), the last
    // flushing velocity (cm/s) and the slope of the march's current segment.
    double LateralLength = 0;
    double FlushVelocity = 0;
    double SegmentSlope = 0;
    void setElevationBar(int elevation);

private:
    void buildInputs();
    void buildFrame1();
    void buildResults();
    void buildProfileEditor();
    void buildCurvePanel();
    void buildMenu();
    void buildButtons();
    void buildFlushingPanels();
    void wireHandlers();

    // The load's steps.
    void loadFlushingDefaults();
    void placePanels();
    void startBlank();
    void showUnits();
    void headFlowColumn();
    void takeHandedLength();
    void clearResultLines();
    void takeHandedPressure();
    void takeHandedSpacing();
    void takeHandedNozzles();
    void chooseProductOption();
    void offerPressureRange();
    void selectOption(int n);
    void driplineOption(int n);
    void Option8_Click();
    void Option9_Click();
    void Option10_Click();
    void sprinklerOption(int n); // Option11, Option12
    void manifoldPick();
    // Flushing.
    void buildManifoldDrawing();
    void buildResultPanels();
    void buildVelocityPanel();
    void wireFlushing();
    enum class ManifoldMember { Distance, WalkEnd, Distributer, AfterPick };
    void manifoldHeadRecompute(ManifoldMember member);
    // "Lateral Distance" as a refusal names it: its caption, and in US
    // units that it is read in metres.
    std::string distanceBoxName() const;
    void takeDrainagePick();
    bool takePick(TextBox *box, Variant &diameter, const std::string &earlierText,
                  double earlierDiameter);
    void flushBoxRecompute(int cls);
    FlushMarchResult flushMarchNow(double endHead, double endFlow);
    FlushLateral flushLateralNow() const;
    std::string closeSetRefusal(const FlushLateral &lat) const;
    void showFlushNote(const std::string &note);
    // The note line's words on a block run (what it flushed, or that it was
    // cancelled), in a colour that reads as no refusal.
    void showFlushWords(const std::string &words);
    void showGroundNotes();
    // A velocity box, and the rule the number check reads it by, the same
    // for the box's own march and for every run.
    TextBox *velocityBox(int cls) const;
    NumberRule velocityRule(int cls) const;
    std::optional<std::string> velocityTaken(int cls, std::string &why) const;
    // The velocity a block run flushes at: the box of the class in use as it
    // reads now, in cm/s, and the head the lateral's inlet needs for it (m).
    struct BlockVelocity {
        double cmPerS = 0;
        double inletHead = 0;
        std::string words; // the class and the velocity as its box shows it: "Good 61 cm/s"
    };
    std::optional<BlockVelocity> blockVelocity(std::string &why) const;
    // What a block shown flushed: its class and velocity, and its laterals
    // (rows of the grid, the given distance apart).
    std::string blockWords(FlushLayout layout, const std::string &flushedAt, int rows,
                           double distance) const;
    void showManifoldNote(const std::string &note);
    std::optional<double> flushInletPressure();
    void writeDefault(TextBox *box, const char *value, int cls);
    void layoutResultGrid(bool us);
    void showResultGrid(bool grid);
    void toggleGraph(Graph *g, double restoredTop);
    std::optional<FlushBlockInputs> readBlockInputs(FlushLayout layout, FlushPasses passes,
                                                    std::string &why);
    void clearBlockResults();
    void clearRefusedBlock();
    void keepBlockOnlyIfOfBoxes(FlushLayout layout);
    // After a box, toggle or pipe of the panels changed: the block on show
    // goes unless the panels still describe it, flushed at the same class.
    void dropBlockOfOtherBoxes();
    void holdTablesWindow(bool on);
    // How a block run ended: its rows shown, refused with a message, cancelled
    // (the panel as it was) or cut short by the window's unloading (the
    // window may be gone: nothing of it may be touched).
    enum class BlockOutcome { Shown, Refused, Cancelled, Gone };
    BlockOutcome runBlock(FlushLayout layout, bool rerunOnly, bool rerunAfter);
    struct BlockWork;
    std::optional<FlushBlockResult> computeBlockAside(
        const std::function<FlushBlockResult(const std::atomic<bool> &, FlushBlockProgress &)>
            &compute);
    void showBlockBusy(bool on);
    void cancelBlockRun();
    void endBlockRunForUnload();
    void layoutRun(FlushLayout layout);
    void layoutRerun(FlushLayout layout);
    void blockDiagram(FlushLayout layout);
    // The block's line under the panels: what the ground does to its rows,
    // then what its run did with the drainage pipe.
    std::string blockLine() const;
    void drawBlockGraphs();
    void runUsBlock();
    LateralBoxes typedBoxes() const;
    // The pipe box takes a typed inside diameter (its caption says so).
    bool pipeBoxTyped() const;
    void showRun(const LateralResult &res);
    // A refused run: nothing of an earlier run stays on show.
    void clearShownRun();
    // What shapes a run's figures: the boxes as the run reads them, the
    // product option and the ground profile. (A pipe picked for the lateral
    // is judged where it arrives, at the activation.)
    struct RunInputs {
        LateralBoxes boxes;
        int option = 0;
        std::vector<std::string> profile;
        bool operator==(const RunInputs &) const = default;
    };
    RunInputs inputsNow() const;
    // The lateral on show is the one the inputs describe now.
    bool runAnswersInputs() const;
    // After an input changed: the figures of a run that no longer answers
    // the inputs go, on screen, on paper and in the flushing panels.
    void dropRunOfOtherInputs();
    // A procedure that writes several inputs (the run's own set-up, a
    // product's option, the activation's pipe) is judged once, when it
    // ends, not by the passing texts of its writes.
    struct InputsSettling {
        explicit InputsSettling(hadarrcd *w) : w(w) { ++w->inputsSettling_; }
        ~InputsSettling() {
            if (--w->inputsSettling_ == 0)
                w->dropRunOfOtherInputs();
        }
        InputsSettling(const InputsSettling &) = delete;
        InputsSettling &operator=(const InputsSettling &) = delete;
        hadarrcd *w;
    };
    // The flushing panels, left open beside a lateral no longer on show,
    // keep no figure of it.
    void emptyFlushingPanels();
    // The note line under the pressure curve (Label10), shown with a caption.
    enum class NoteLine { Note, Warning };
    void showNoteLine(std::string_view caption, NoteLine kind);
    void showNoteLine(const QString &caption, NoteLine kind);
    void holdNoteLine(bool held);
    // The profile boxes: the distance as typed, the line of the first box
    // that holds a text refused ("" when none), and their line in the note
    // line ("" takes it away): a refusal led as an error, a note without it.
    ProfileEntry distanceEntry() const;
    std::string profileRefusal() const;
    void showProfileNote(const std::string &line, NoteLine kind = NoteLine::Warning);
    // Shows the line the profile boxes give now: a refusal, or else the word
    // on an elevation they emptied.
    void showProfileLine();
    void dropUnstoredElevation();

    HelpSwitch help_;
    LateralResult lastRun_;
    // The inputs the run on show was computed from (none while no run is on
    // show): the report prints them, and the flushing panels run only while
    // the boxes still describe them.
    std::optional<RunInputs> runInputs_;
    int inputsSettling_ = 0;
    // A lateral has been computed since the load: the length tables are
    // offered only before, whatever a later refused run cleared.
    bool computedSinceLoad_ = false;
    // The pressure range of the product handed over without one pressure.
    std::string pressureRange_;
    int profileTop_ = 20; // elevation bar's top value (US 60); the bottom is its negative
    bool PipeBoxRestorePending = false;
    bool gridBeforeHelp_ = false;
    bool noteBeforeFlushing_ = false;
    NoteLine noteKind_ = NoteLine::Warning; // of the caption the note line holds
    // The profile boxes' line while it stands in the note line, and the note
    // it stands over.
    QString profileNote_;
    // The elevation box holds a value typed while the distance box held a
    // text it refused: stored nowhere. While it is emptied, its change
    // stores nothing; the line that says so stands until the elevation is
    // entered again.
    bool elevationUnstored_ = false;
    bool droppingElevation_ = false;
    std::string elevationDropNote_;
    struct ShownNote {
        QString caption;
        NoteLine kind = NoteLine::Warning;
        bool shown = false;
    } noteBeforeProfile_;
    // The manifold boxes' pipes before a pick emptied them.
    std::string distributerBefore_, drainageBefore_;
    double distributerDBefore_ = 0, drainageDBefore_ = 0;
    // The drainage pipe the user last picked (the panel's own until then):
    // the drainage note tells a pipe a run enlarged from it.
    DrainagePipe drainageOwn_;
    std::string drainageWords_; // what the run on show did with the drainage pipe
    bool openingFlush_ = false;
    // What each velocity class's march says about the ground (Poor, Good,
    // Excellent): shown under the panels and printed under the class.
    std::array<std::string, 3> groundNotes_;
    // What the marches of the block on show say about the ground.
    std::string blockGroundNote_;
    // The class whose box changed last (Poor 0, Good 1, Excellent 2): the
    // block runs flush at the velocity its box holds.
    int velocityClass_ = 1;
    // The note line holds a refusal (red), not words on a run.
    bool noteRefuses_ = false;
    FlushBlockStats blockStats_;
    // The block run under way: its flags, loop and worker live on the stack
    // of the call that runs it, so that the worker outlives nothing it uses.
    BlockWork *blockWork_ = nullptr;
    bool blockRunning_ = false;
    FlushLayout runningLayout_ = FlushLayout::Single;
    // The second half of a double click that came while its layout's run
    // computed: that layout's rerun follows the run.
    std::optional<FlushLayout> rerunAfterRun_;
    // The block the panel shows: its layout, what its press computed and
    // the boxes it answers.
    struct ShownBlock {
        FlushLayout layout;
        FlushPasses passes;
        FlushBlockInputs inputs;
        std::string words;     // what it flushed, for the note line
        int velocityClass = 1; // the class whose box it was flushed at
    };
    std::optional<ShownBlock> shownBlock_;
    // The layout whose last press showed its block: its double click reruns.
    std::optional<FlushLayout> pressShown_;
    // The layout whose rows the grid holds, none while it holds none.
    std::optional<FlushLayout> rowsLayout_;
    QPointer<Form> heldTables_; // the tables window, held while a block computes
    // The note line as it was before the run, put back when the run ends.
    QString noteBeforeRun_;
    bool noteRefusedBeforeRun_ = false;
    bool fastFlushSearch_ = true;
    long long blockWorkBudget_ = kFlushBlockWorkBudget;
    BlockProgressWatch blockProgressWatch_;
    bool usPressRan_ = false; // the press ran the US run; its click does not repeat it
    // A press of the US "Calculate" while its run computes: its click cancels
    // the run, unless the press was the second of a double click.
    bool usPressDuringRun_ = false;
    bool usDoubleClickPress_ = false;
    bool manifoldNote_ = false;       // the note is the manifold boxes' refusal
    bool gridBeforeFlushing_ = false; // the lateral's grid was shown before the opening
};
