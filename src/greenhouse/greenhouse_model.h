#pragma once
// The greenhouse window's computation, free of widgets: the two sprinkler
// types' radial profiles and their calibration, the tunnel layout handed over
// by the requirements search, the plan of the house in twips, and the
// reference square that turns grid units into a precipitation rate.
//
// Lengths are in the window's length unit (metres, feet in US units); plan
// positions are in twips from the plan frame's top-left corner.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace greenhouse {

// A radial profile: element j (1..100) is the catch at j steps from the
// sprinkler, element 0 repeats element 1.
using RadialCatches = std::array<double, 101>;

// The catch of profile p with radial step s at distance r >= 0, interpolated
// between the two neighbouring elements (the index capped at 90) and rounded
// to the nearest whole number, halves to even. Nothing when the step is not
// above 0 or the distance gives no finite index.
std::optional<double> ProfileCatchAt(const RadialCatches &p, double s, double r);

// Whether a profile has a positive catch, without which no factor exists.
bool hasCatches(const RadialCatches &p);

// What to do with a type that has no catches: an entry of the distribution
// test window becomes the test in hand, with its catches, once it is saved.
inline constexpr const char *kNoCatchesAdvice =
    " Its test has no saved catches: \"Save\" it under \"Self Testing\" in the distribution "
    "test window and press \"Greenhoues\" again.";

// One sprinkler type as the window loads it from the test in hand.
struct SprinklerType {
    std::string catchText; // the record's 365 catch characters
    RadialCatches profile{};
    std::string dischargeText; // the handed-over discharge, trimmed
    double step = 0;           // radial step: the can spacing at the load
    // Discharge / mean of the positive catches; nothing when the profile has
    // no positive catch or the discharge is not a positive number as a whole
    // text (" 1.2 " is one, "?" and "" are not).
    std::optional<double> factor;
};

// Loads a type from a 730-character test record: the 73 catch fields, the
// discharge text and the can spacing (ten times the step) in hand.
SprinklerType loadSprinklerType(std::string_view record, std::string_view dischargeText,
                                double canSpacingTimes10);

// ---------------------------------------------------------------- tunnel

// The search's tunnel: number of laterals, house width, sprinkler spacing
// and the wall distance as the wall-distance text holds it.
struct Tunnel {
    double laterals = 0;
    double width = 0;
    double spacing = 0;
    std::string wallText; // 8 characters, as kept in the shared state (metres)
    bool usUnits = false; // the boxes are in feet: the wall distance is converted
};

// The box writes of a tunnel layout, in the order they are made: the box's
// name and its number text. The distances that use the wall distance are left
// out when the wall text is not a number as a whole.
std::vector<std::pair<std::string, std::string>> tunnelWrites(const Tunnel &t);

// ---------------------------------------------------------------- plan

inline constexpr double kFrameWidth = 7215;
inline constexpr double kFrameHeight = 3375;
inline constexpr double kIconSize = 210;

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};

// The plan's inputs as the boxes read (leading-number parse).
struct PlanInputs {
    double W = 0;              // total width
    std::array<double, 4> d{}; // lateral distances: from the wall, then each from the previous
    std::array<double, 4> o{}; // offsets of the first sprinkler
    std::array<double, 4> s{}; // sprinkler spacings (0: lateral absent)
    double zonesTop = 0, zonesHeight = 0;
    double catchPercent = 0;
};

// What the plan shows: icons (lateral k, element i+1), zones and the catch
// window's size, plus the scale and the cell sizes.
struct Plan {
    double scale = 0; // PlanScale, twips per length unit
    std::array<std::array<Rect, 10>, 4> icons{};
    std::array<std::array<bool, 10>, 4> iconVisible{};
    std::array<Rect, 3> zones{};
    double catchWidth = 0, catchHeight = 0;
    std::optional<double> cellsX, cellsY; // written only by the redraws that compute them
};

enum class OnError {
    Stop, // a change handler: stop at the first failing step, keep what was set
    Skip  // the set-up and the activation: skip the failing statement, go on
};

struct RedrawOptions {
    bool visibility = false; // refresh the icons' visibility from the spacings
    bool cells = false;      // compute the cell sizes
    bool catchOnly = false;  // only the catch window's size
    OnError onError = OnError::Stop;
};

// Redraws plan from the inputs; true when every step succeeded.
bool redrawPlan(Plan &plan, const PlanInputs &in, const RedrawOptions &opt);

// ------------------------------------------------------------ calibration

// The reference square of the calibration: the larger wetted radius of the
// two types (each by its own step) plus the inter-line step; 10 x 10 cells,
// a sprinkler at each corner, the inter-line profile summed without factor.
struct ReferenceSquare {
    double side = 0;          // S
    double cell = 0;          // GridCellsX
    double valueSum = 0;      // the summed profile values
    double meanCellValue = 0; // sum / 100
};
std::optional<ReferenceSquare> referenceSquare(const SprinklerType &inter,
                                               const SprinklerType &firstEnd);

// The precipitation rate of a discharge q over the square of side S, by
// unit system: metric (and US driplines, which have no rate formula of their
// own) 1000 Q / S^2; micro-sprinklers (1.5) Q x 1.604162 / S^2; sprinklers
// (above 1.5) 60 Q x 1.6041621 / S^2.
double nominalPrecipitation(double q, double side, double unitSystem);
// The same conversions for a discharge q over a rectangle a x b.
double areaPrecipitation(double q, double a, double b, double unitSystem);

// The discharge the rate is computed from: the two types' mean positive
// catches averaged, as its number text cut to 6 characters and read back.
// Nothing when either type is uncalibrated.
std::optional<double> averageDischarge(const SprinklerType &firstEnd, const SprinklerType &inter);

struct Calibration {
    ReferenceSquare square;
    double nominal = 0;
    double scale = 0; // PrecipitationScale: grid units per unit of rate
};
// Nothing when a type is uncalibrated or the square or rate cannot be formed.
std::optional<Calibration> calibrate(const SprinklerType &inter, const SprinklerType &firstEnd,
                                     double unitSystem);

// What "Back" leaves for the distribution window's 61 x 61 grid: the cell
// count of a spacing, Int(0.1 + 10 x spacing / cell size) within 0..60; 0
// when the cell size is not above 0.
double backCellCount(double spacing, double cellSize);

} // namespace greenhouse
