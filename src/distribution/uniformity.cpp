#include "distribution/uniformity.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "common/vbtext.h"

namespace radial {

double nominalPrecipitation(double q, double a, double unitSystem) {
    double p = Int((q / a) * 100000) / 100;
    const DischargeUnit unit = dischargeUnit(unitSystem);
    if (unit == DischargeUnit::GallonsPerMinute)
        p = ((q * kInchesPerHourPerGphPerSqFt) / a) * kMinutesPerHour;
    else if (unit == DischargeUnit::GallonsPerHour)
        p = (q * kInchesPerHourPerGphPerSqFtGph) / a;
    return p;
}

double offerRateInchesPerHour(double offerDischargeM3h, double areaFt2) {
    const double areaM2 = areaFt2 * (kMetresPerFoot * kMetresPerFoot);
    const double mmPerHour = (offerDischargeM3h * kLitresPerCubicMetre) / areaM2;
    return Int((mmPerHour / kMillimetresPerInch) * 100 + 0.5) / 100;
}

LowQuarter lowQuarterDU(const std::vector<double> &values) {
    LowQuarter lq;
    const int n = static_cast<int>(values.size());
    double s = 0;
    for (double v : values)
        s = s + v;
    lq.mean = n > 0 ? s / n : 0;
    lq.count = static_cast<int>(Int((n / 4.0) + 0.5));
    // The q smallest values; which of equal values is taken does not change
    // their sum, and no value is too large for the search.
    std::vector<double> sorted(values);
    std::partial_sort(sorted.begin(), sorted.begin() + lq.count, sorted.end());
    for (int i = 0; i < lq.count; ++i)
        lq.lowSum = lq.lowSum + sorted[i];
    if (lq.count > 0 && lq.mean > 0)
        lq.du = ((lq.lowSum / lq.count) / lq.mean) * 100;
    return lq;
}

std::optional<double> christiansenCU(const std::vector<double> &values, double mean) {
    if (values.empty() || !(mean > 0))
        return std::nullopt;
    double dev = 0;
    double c = 0;
    for (double v : values) {
        c = c + 1;
        dev = dev + std::fabs(mean - v);
    }
    return (1 - (dev / (c * mean))) * 100;
}

namespace {

// Cell (x, y) of the periodic field, for x up to 2 nx - 1 and y up to
// 2 ny - 1: past the rectangle's edge the field goes on with the cells of the
// opposite edge. In a triangular field the next line spacing repeats this one
// moved by half the sprinkler spacing along the lines; with an odd ny that
// half falls between two cells, which share it.
double fieldCell(const Grid61 &g, int nx, int ny, bool triangular, int x, int y) {
    const auto along = [ny](int j) { return (j - 1) % ny + 1; };
    if (x <= nx || !triangular)
        return g((x - 1) % nx + 1, along(y));
    x -= nx;
    const int h = ny / 2;
    if (ny % 2 == 0)
        return g(x, along(y + h));
    return (g(x, along(y + h)) + g(x, along(y + h + 1))) / 2;
}

} // namespace

SchedulingCoefficient schedulingCoefficient(const Grid61 &g, int nx, int ny, double share,
                                            double mean, Layout layout) {
    SchedulingCoefficient out;
    if (nx < 1 || ny < 1)
        return out;
    // The block covers share % of the rectangle in its proportions: by / bx =
    // ny / nx and bx * by close to the share of nx * ny cells.
    const double p = share > 0 ? share : 0;
    const double b = ny * (nx * (p / 100));
    const double blockRows = Int(std::sqrt(b * ny / nx) + 0.5);
    // A share so far above the whole rectangle that the block size is no
    // longer a whole number of cells: the block fits nowhere.
    if (!(blockRows <= ny))
        return out;
    int by = static_cast<int>(blockRows);
    int bx = static_cast<int>(Int(((by * static_cast<double>(nx)) / ny) + 0.5));
    if (bx < 1)
        bx = 1;
    if (by < 1)
        by = 1;
    out.blockX = bx;
    out.blockY = by;
    if (bx > nx || by > ny)
        return out;
    // The rectangle is one cut through a periodic field with sprinklers at its
    // corners: the driest block may straddle its edges, so a block may start
    // at every cell and run on across the edges.
    const bool triangular = layout == Layout::Triangular;
    double best = 0;
    bool found = false;
    for (int x0 = 1; x0 <= nx; ++x0) {
        for (int y0 = 1; y0 <= ny; ++y0) {
            double s = 0;
            for (int i = 0; i < bx; ++i)
                for (int j = 0; j < by; ++j)
                    s = s + fieldCell(g, nx, ny, triangular, x0 + i, y0 + j);
            if (!found || s < best) {
                best = s;
                found = true;
            }
        }
    }
    double bm = (best / bx) / by;
    out.lowestBlockMean = bm;
    if (!(mean > 0))
        return out;
    if (bm <= 0)
        bm = mean / 100; // a dry block: SC 100
    out.sc = Int(((mean / bm) * 100) + 0.5) / 100;
    return out;
}

std::string rateText(double mean, double scale) {
    return Str(Int(((mean * 100) / scale) + 0.5) / 100);
}

std::string cuText(std::optional<double> cu) {
    return cu ? Str(Int(*cu * 10) / 10) : std::string(kNoResultMark);
}

std::string duText(std::optional<double> du) {
    return du ? Str(Int(*du * 10) / 10) : std::string(kNoResultMark);
}

std::string scText(std::optional<double> sc) {
    return sc ? Str(*sc) : std::string(kNoResultMark);
}

} // namespace radial
