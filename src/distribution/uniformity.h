#pragma once
// Uniformity statistics of a set of cell (or can) values: the precipitation
// rate, Christiansen's CU, the low-quarter DU and the scheduling coefficient
// SC, with the roundings and texts of the spacing table's result columns.
// Every formula is evaluated one operation at a time in the order given,
// because the shown values are rounded down.

#include <optional>
#include <string>
#include <vector>

#include "distribution/overlap.h"

namespace radial {

// What a result column shows when its value cannot be computed (no water, no
// discharge, a block that fits nowhere, a rectangle too small to have a low
// quarter): a visible mark in place of a number.
inline constexpr const char *kNoResultMark = " --";

// P: the nominal rate for discharge Q over plot area A: mm/h for m3/h and m2;
// in/h for gpm or gph (the discharge unit of unitSystem) and ft2.
double nominalPrecipitation(double q, double area, double unitSystem);

// The offer rate of a test handed over by the requirements search in US units:
// the offer's discharge in m3/h over the plot area in ft2, in in/h to two
// decimals (25.4 mm per inch, 0.3048 m per foot).
double offerRateInchesPerHour(double offerDischargeM3h, double areaFt2);

struct LowQuarter {
    int count = 0;            // q = floor(n / 4 + 0.5)
    double lowSum = 0;        // sum of the q smallest values
    double mean = 0;          // mean of all values
    std::optional<double> du; // ((low / q) / mean) * 100; none when q = 0 or mean <= 0
};
LowQuarter lowQuarterDU(const std::vector<double> &values);

// (1 - dev / (n * mean)) * 100, dev = sum |mean - v|; none when the mean is not
// above 0.
std::optional<double> christiansenCU(const std::vector<double> &values, double mean);

struct SchedulingCoefficient {
    int blockX = 0, blockY = 0; // block size in cells
    std::optional<double> lowestBlockMean;
    std::optional<double> sc; // rounded to two decimals, half up
};
// The lowest mean over every block of `share` percent of the rectangle's area
// (kept in the rectangle's proportions) starting at every cell of the
// rectangle and running on across its edges into the periodic field (laid
// out as `layout` repeats it); SC = mean / that lowest block mean. A dry block
// gives 100. No SC when the block is larger than the rectangle or the mean is
// not above 0.
SchedulingCoefficient schedulingCoefficient(const Grid61 &grid, int nx, int ny, double share,
                                            double mean, Layout layout = Layout::Square);

// Column texts: number text with a leading blank for values of 0 and above.
// The rate of mean cell value m under scale (grid units per unit of rate), two
// decimals rounded half up.
std::string rateText(double mean, double scale);
std::string cuText(std::optional<double> cu); // one decimal, rounded down
std::string duText(std::optional<double> du); // one decimal, rounded down
std::string scText(std::optional<double> sc); // as rounded

} // namespace radial
