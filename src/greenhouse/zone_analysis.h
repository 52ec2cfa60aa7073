#pragma once
// The overlap of the greenhouse's laterals on a zone: every sprinkler of the
// four laterals placed from the boxes, their calibrated radial catches summed
// on a grid of 10 x 10 cells, the zone's mean, low-quarter DU and CU, its
// rate, the gross application rate and the share of the water the zone gets.
// Free of widgets; lengths in the window's length unit.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "greenhouse/greenhouse_model.h"

namespace greenhouse {

inline constexpr int kLateralSprinklers = 20;

// The four laterals in the order first, second, third, end, as the boxes read.
struct LateralInputs {
    std::array<double, 4> distance{}; // from the wall, then each from the previous
    std::array<double, 4> offset{};   // first sprinkler's distance from the left edge
    std::array<double, 4> spacing{};  // 0: the lateral takes no part
    bool wallIsNumber = true;         // the first distance box holds a number
};

// The first and the end lateral carry first/end-line sprinklers.
inline bool isFirstEndLateral(int lateral) {
    return lateral == 0 || lateral == 3;
}

// Sprinkler k (0..19) of lateral L (0..3): x along the laterals, y across.
struct Positions {
    std::array<std::array<double, kLateralSprinklers>, 4> x{}, y{};
};
Positions sprinklerPositions(const LateralInputs &in);

// A type's profile as the overlap uses it; a factor not above 0 counts as 1.
struct TypeCatch {
    const RadialCatches *profile = nullptr;
    double step = 0;
    double factor = 1;
};

// A grid of 10 x 10 cells: origin (left, top) and cell size.
struct CellGrid {
    double left = 0, top = 0, cx = 0, cy = 0;
};

// cells[j][k]: column j (along the laterals), row k (across), from 0.
using ZoneCells = std::array<std::array<double, 10>, 10>;

struct Overlap {
    ZoneCells cells{};
    double total = 0; // every contribution, summed in the order they are made
};

// The calibrated catches of every sprinkler of the present laterals at the
// centres of the grid's cells. Nothing when a lookup fails (a radial step
// not above 0 for a type in use).
std::optional<Overlap> overlapOnGrid(const Positions &pos, const LateralInputs &in,
                                     const TypeCatch &firstEnd, const TypeCatch &inter,
                                     const CellGrid &g);

// Sum of the n lowest values: the lowest first, of equal values the last
// one; each value taken is overwritten with 222222 in `list`.
double lowestSum(std::vector<double> &list, int n);

struct Uniformity {
    double mean = 0;
    double du = 0; // percent, unrounded
    double cu = 0;
    std::vector<double> list; // the values with the lowest quarter marked 222222
};
// Mean, low-quarter DU and CU of the values; the mean must be above 0.
Uniformity uniformityOf(const std::vector<double> &values);

// The zone's 100 cells column by column.
std::vector<double> columnByColumn(const ZoneCells &c);

// The water of one sprinkler of each lateral with a spacing above 0, over the
// zone's area a x b, as a rate.
double grossPrecipitation(const LateralInputs &in, double interDischarge, double firstEndDischarge,
                          double a, double b, double unitSystem);

// The share of the applied water in percent, cut to 0.1, from the rate as
// its text shows it.
std::string waterShareText(const std::string &rateText, double gross);

// The catch window's scheduling coefficient: the zone's mean over the
// window's (window total / 100), to 0.01; a dry window counts one hundredth
// of the zone's mean.
std::string schedulingCoefficientText(double zoneMean, double windowTotal);

// Everything a zone click shows, or why it shows nothing.
struct ZoneInputs {
    LateralInputs laterals;
    double zonesTop = 0, zonesHeight = 0;
    double originX = 0;
    TypeCatch firstEnd, inter;
    bool firstEndCalibrated = true, interCalibrated = true;
    double firstEndDischarge = 0, interDischarge = 0;
    double scale = 0; // grid units per unit of rate
    double unitSystem = 0;
};

// The advice that follows a calibration failure when a failing type has no
// catches at all (a test typed but not saved); empty otherwise.
std::string noCatchesAdvice(const TypeCatch &firstEnd, bool firstEndFails, const TypeCatch &inter,
                            bool interFails);

struct ZoneResult {
    Positions positions;
    std::optional<Overlap> overlap;
    Uniformity uniformity;
    double gross = 0;
    std::string rateText, cuText, duText, shareText;
    std::vector<double> chart;       // the cells row by row
    std::vector<std::string> labels; // eleven distances from the left edge
    std::string failure;             // empty when every result is valid
};
ZoneResult analyseZone(const ZoneInputs &in);

} // namespace greenhouse
