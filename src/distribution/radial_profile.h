#pragma once
// The radial profile of a can test (the catch of each can along one radius)
// and the radius curve drawn from it: precipitation rate against distance,
// calibrated so that the water of the whole circle equals the discharge.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "distribution/radial_record.h"

namespace radial {

// Cells 0..100; cell k (k from 1) is the catch of can k, at k can spacings from
// the sprinkler. An empty cell is 0. Cell 0 is set by the pattern build (a
// straight-line extrapolation to the sprinkler).
struct Profile {
    std::array<double, 101> cell{};
    double operator[](int k) const { return k >= 0 && k <= 100 ? cell[k] : 0; }
};

// Cells 1..71 from catch slots 0..70 of a record (the maker and archive tests).
Profile profileFromRecord(const RadialTestRecord &r);
// Cells 1..100 from the typed catches of cans 1..100 (an own test).
Profile profileFromEntries(const std::vector<std::string> &catches);

// N: 1 + the last can from 1 to 99 with a catch above 0; 1 when none.
int curveExtent(const Profile &p);
// W: the catch integrated over rings of radius i * S and width S for i = 1..99,
// in square tenths of the length unit (S = the can spacing times ten).
double areaWeightedSum(const Profile &p, double canSpacingTimes10);

// The rate of catch c under calibration F = W / Q: mm/h for a discharge in
// m3/h, in/h for one in gph or gpm (the discharge unit of unitSystem).
double rateOfCatch(double c, double calibration, double unitSystem);

// The discharge box's text as the curve build leaves it: left-aligned, and "1"
// when it reads as 0 (empty, blank or zero).
std::string guardedDischargeText(std::string_view text);

struct RadiusCurve {
    int points = 0;               // N
    double areaSum = 0;           // W
    double calibration = 0;       // F = W / Q when calibrated
    bool calibrated = false;      // false when no positive catch or no discharge
    std::string message;          // why there are no rates
    std::vector<double> distance; // point k: k * s (m or ft)
    std::vector<double> catches;  // point k: cell k
    std::vector<double> rate;     // point k: the rate of cell k; empty when not calibrated
};
// s: the can spacing as the box shows it (m or ft); canSpacingTimes10 in tenths.
RadiusCurve buildRadiusCurve(const Profile &p, double canSpacing, double canSpacingTimes10,
                             double discharge, double unitSystem);

// The can-grid self test's bar chart: the positive cans 1..100 in can order.
std::vector<double> canGridBars(const Profile &p);

// Printed radius curve: the largest catch over cells 1..N+1, the scale of the
// rate axis, and the label texts of the two axes.
double printedCurveMaxCatch(const Profile &p, int points);
std::string printedDistanceLabel(int j, double canSpacing, double unitSystem);
// Label of rate-axis line m (0..20) for largest catch M; empty when uncalibrated.
std::string printedRateLabel(int m, double maxCatch, const RadiusCurve &curve, double unitSystem);

} // namespace radial
