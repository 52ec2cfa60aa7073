#pragma once
// The greenhouse window: up to four laterals of two sprinkler types, taken
// from distribution tests, laid across a greenhouse or tunnel and drawn as a
// plan; each activation calibrates the tests' catches into a precipitation
// rate for the zone analyses. Controls and handlers carry the names the
// window's description gives them.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "common/variant.h"
#include "greenhouse/greenhouse_model.h"
#include "greenhouse/pattern_page.h"
#include "greenhouse/zone_maps.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/help_switch.h"

class Graph;
class QPainter;
class QRectF;

// The small sprinkler symbol of the plan and the maps, drawn into r; on a
// white ground unless `opaque` is false.
void drawSprinklerSymbol(QPainter &p, const QRectF &r, bool opaque = true);

class camam : public Form {
    Q_OBJECT
public:
    camam();

    void Form_Load() override;
    void Form_Activate() override;

    // ---- Handlers ----
    void Text15_Click();
    void Text16_Click();
    void SSCommand2_Click(); // "Esc"
    void SSCommand3_Click(); // "Back"
    void Label43_Click();    // "Back" of the pattern panel
    void Graph2_Click();
    void SSPanel3_MouseDown();

    // Zone analysis and the catch window.
    void Label1_Click(int index);
    void Label1_MouseDown(int index, double x, double y);
    // A press on an icon of the first (lateral 1) or second (2) lateral.
    void Image_MouseDown(int lateral, int index, double x, double y);
    void AnalyseZone();

    // The zone maps.
    void SSCommand7_Click(); // "Pattern"
    void Label40_Click();    // "Number"
    void Label41_Click();    // "Color"
    void Label42_Click();    // "Print or Sent to File": the printed report
    void Picture5_Click();   // the frame behind it prints the same report
    void Timer1_Timer();     // draws the maps; called by the two above only

    // What the last analysis and the last maps left; both are emptied by a
    // change of the plan.
    const greenhouse::ZoneResult &zoneResult() const { return zone_; }
    const greenhouse::ZoneMaps &maps() const { return maps_; }

    // ---- What the plan and the calibration hold (double twips) ----
    const greenhouse::Plan &plan() const { return plan_; }
    const greenhouse::SprinklerType &interType() const { return inter_; }
    const greenhouse::SprinklerType &firstEndType() const { return firstEnd_; }
    // Successful plan redraws of the change handlers since the window was made.
    int handlerRedraws() const { return handlerRedraws_; }
    // Graph2's place and size in twips.
    const greenhouse::Rect &graphPlace() const { return graphPlace_; }
    // The catch window's place in twips within the plan.
    double catchLeft() const { return catchLeft_; }
    double catchTop() const { return catchTop_; }

    // ---- Controls ----
    TextBox *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13, *Text14, *Text15, *Text16, *Text17, *Text18, *Text19, *Text20,
        *Text21, *Text22, *Text23;
    TextBox *helptext;
    Label *Label23, *Label24, *Label25, *Label26, *Label29, *Label44, *Label45, *Label43;
    // Beside each sprinkler box: says when its type is uncalibrated.
    Label *InterCalibration, *FirstEndCalibration;
    std::array<Label *, 3> Label1{};
    Control *Frame1;
    std::array<std::array<PictureBox *, 10>, 4> Images{}; // Image1..Image4, elements 1..10
    SSPanel *SSPanel3;
    Graph *Graph2;
    PictureBox *Picture2;
    SSCommand *SSCommand2, *SSCommand3, *SSCommand7;
    SSPanel *SSPanel2; // the pattern panel, element 0
    PictureBox *Picture3, *Picture4, *Picture5, *Picture6;
    Label *Label40, *Label41, *Label42;
    std::array<PictureBox *, 3> Picture1{};
    // Over each map its zone's name (element 3: the line of the three zones
    // together); under it the zone's "cu=" and "du=" captions.
    std::array<Label *, 4> ZoneNames{}, Label34{}, Label35{};
    // Under the maps: what each colour stands for.
    PictureBox *PatternLegend;
    // One line under the plan: why a zone has no results.
    Label *ZoneMessage;
    // On the pattern panel: why there are no maps.
    Label *PatternMessage;

    // Image1..Image4(element): lateral 1..4, element 1..10.
    PictureBox *image(int lateral, int element) const {
        return Images[static_cast<std::size_t>(lateral - 1)][static_cast<std::size_t>(element - 1)];
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The message line along the plan's lower edge, one line high.
    static constexpr double kZoneMessageHeight = 255;
    static constexpr double kZoneMessageTop = 3480 + greenhouse::kFrameHeight - 270;
    void buildControls();
    void buildLayoutBoxes();
    void buildSprinklerTypes();
    void buildResults();
    void buildPlan();
    void wireHandlers();

    // Set-up and activation steps.
    void loadInterIfEmpty();
    void loadFirstEndIfEmpty();
    void loadType(TextBox *box, Label *nozzle, Label *pressure, bool inter);
    void showCalibrationNotes();
    void applyTunnelLayout();
    void writeStartValues();
    void applyChosenSpacings();
    void showEditingView();
    void calibrate();

    // Zone analysis steps.
    void writeEmptyDefaults();
    // The zone's inputs; nothing, and the refusal of the first box that does
    // not hold one number, when a plan box refuses its text.
    std::optional<greenhouse::ZoneInputs> readZoneInputs(std::string &refusal) const;
    void storePositions(const greenhouse::Positions &p);
    void storeZone(const greenhouse::ZoneResult &r, const greenhouse::ZoneInputs *in);
    void showZone(const greenhouse::ZoneResult &r);
    // The line under the plan (UTF-8); hidden when empty.
    void showZoneMessage(const std::string &line);
    void fitZoneMessage();
    void showZoneGraph(const greenhouse::ZoneResult *r);
    void showCatchCoefficient(double wx, double wy);
    void placeCatchWindow(const Label *zone, double x, double y);

    // The pattern panel.
    void buildPatternPanel();
    void storeMaps(const greenhouse::ZoneMaps &m, const greenhouse::ZoneInputs *in);
    void placeMaps(bool ok);
    void paintMap(QPainter &p, const QRectF &r, int zone) const;

    // The report: what the pattern page reads from the boxes, the maps and
    // the shared state.
    greenhouse_report::PatternInput patternInput(const greenhouse_report::CoverInput &cover,
                                                 const greenhouse::PlanInputs &plan) const;

    // The plan boxes, each checked as one number: the plan they hold, or
    // nothing and the refusal line (UTF-8) of the first box that refuses its
    // text.
    std::optional<greenhouse::PlanInputs> checkedPlan(std::string *refusal = nullptr) const;
    // A plan box changed: no figure of the plan before stays, the line under
    // the plan names a refused box, and the plan is drawn anew.
    void planBoxChanged(const greenhouse::RedrawOptions &opt);
    // Empties the zone figures, the maps and what the printed page reads of
    // them, and shows the refusal of a plan box, if any, under the plan.
    void forgetZones();
    // Whether the maps were emptied by a change of the plan.
    bool mapsOfAnotherPlan() const;

    // The plan editor.
    void redraw(const greenhouse::RedrawOptions &opt, bool counted);
    void showPlan();
    void showIcon(PictureBox *icon, const greenhouse::Rect &r, bool visible);
    void writeBox(const std::string &name, const std::string &text);

    greenhouse::Plan plan_;
    greenhouse::SprinklerType inter_;
    greenhouse::SprinklerType firstEnd_;
    std::map<std::string, TextBox *> boxes_;
    greenhouse::Rect graphPlace_{4560, 120, 4575, 3255};
    double catchLeft_ = 0, catchTop_ = 0;
    int handlerRedraws_ = 0;
    // What the redraws skipped while a plan box held a refused text would
    // have refreshed: the next redraw does it.
    std::optional<greenhouse::RedrawOptions> heldRedraw_;
    greenhouse::ZoneResult zone_;
    // Whether the figures beside the plan (a zone's results, or why it has
    // none) belong to the plan as it stands.
    bool zoneOnShow_ = false;
    greenhouse::ZoneMaps maps_;
    HelpSwitch help_;
    // The report's own page counters: the first report of this window holds
    // its first page, numbered 1, and later ones follow on, whatever another
    // window's print or view left in the shared counters.
    Variant reportPage_ = 0;
    Variant reportPatternPage_ = 0;
};
