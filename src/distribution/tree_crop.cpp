#include "distribution/tree_crop.h"

#include <cmath>
#include <cstddef>

#include "common/vbtext.h"
#include "distribution/uniformity.h"

namespace radial {

namespace {

// Bounds the lattice: a tree spacing far below the cell size would otherwise
// walk through millions of trees that all sample the same few cells.
constexpr double kMaxTrees = 100000;
// Bounds the samples: wide canopies on a dense lattice count every cell many
// times over; beyond this the figures would take the memory of the program.
constexpr std::size_t kMaxSamples = 1000000;

// The first of v, v + 1, v + 2, ... that is above 0.
double firstAboveZero(double v) {
    if (v > 0)
        return v;
    const double stepped = v + std::floor(-v) + 1;
    return stepped > 0 ? stepped : 1; // a start so far out that the steps vanish
}

struct Sampler {
    const Grid61 &grid;
    double firstLimit;  // first coordinate: 0 < p <= half the sprinkler-direction count
    double secondLimit; // second coordinate: 0 < q <= that count + 1
    std::vector<double> &values;
    bool overflow = false; // a sample beyond kMaxSamples was found

    void canopy(double y, double x, double r) {
        for (double p = firstAboveZero(y - r); p <= y + r && p <= firstLimit; p += 1) {
            for (double q = firstAboveZero(x - r); q <= x + r && q <= secondLimit; q += 1) {
                if (std::sqrt((p - y) * (p - y) + (q - x) * (q - x)) > r)
                    continue;
                const long long i = CInt(p);
                const long long j = CInt(q);
                if (i < 0 || i > 60 || j < 0 || j > 60)
                    continue;
                if (values.size() == kMaxSamples) {
                    overflow = true;
                    return;
                }
                values.push_back(grid(static_cast<int>(i), static_cast<int>(j)));
            }
        }
    }
};

} // namespace

TreeFill treeSpacingFill(double ts) {
    TreeFill f;
    f.offset = Str(Int(ts * 10 / 2) / 10);
    f.diameter = Str(Int(ts * 10 * 0.9) / 10);
    return f;
}

TreeResult treeCropBlock(const Grid61 &grid, int nx, int ny, double cellSize,
                         std::optional<double> scale, double unitSystem, double s, double l,
                         const std::string &rowRateText, const TreeInputs &in) {
    TreeResult out;
    if (!(in.diameter > 0))
        return out;
    out.ran = true;
    out.rateText = out.cuText = out.duText = out.shareText = kNoResultMark;
    if (!(in.treeSpacing > 0) || !(in.rowSpacing > 0)) {
        out.message = "The tree spacing and the row spacing must be above 0.";
        return out;
    }
    if (!(cellSize > 0) || nx < 1 || ny < 1) {
        out.message = "The row has no simulated grid.";
        return out;
    }
    const double c = cellSize / 10;
    const double ts = in.treeSpacing / c;
    const double rs = in.rowSpacing / c;
    const double o1 = in.offsetAlong / c;
    const double o2 = in.offsetAcross / c;
    const double r = (in.diameter / 2) / c;
    const double half = ny / 2.0;
    const double passes = std::floor(half / ts) + 1;
    const double rowsPerPass = std::floor((nx + 1) / rs) + 1;
    if (passes * rowsPerPass > kMaxTrees) {
        out.message = "The tree spacing is too small for the simulated grid.";
        return out;
    }

    Sampler sampler{grid, half, ny + 1.0, out.values};
    for (double a = 0; a <= half && !sampler.overflow; a += ts) {
        int row = 0;
        for (double b = 0; b <= nx + 1 && !sampler.overflow; b += rs) {
            ++row;
            const double x = b + o2;
            double y = a + o1;
            if (in.triangular && row % 2 == 0) {
                if (in.offsetAlong == 0)
                    y = a + ts / 2;
                else if (in.offsetAlong > 0)
                    y = a;
                // A negative offset keeps the centre of the row before: no stagger.
            }
            sampler.canopy(y, x, r);
        }
    }

    if (sampler.overflow) {
        out.values.clear();
        out.message = "Too many canopy cells: widen the tree spacing or narrow the canopy.";
        return out;
    }
    out.samples = static_cast<int>(out.values.size());
    if (out.samples == 0) {
        out.message = "No simulated cell lies under a canopy.";
        return out;
    }
    double sum = 0;
    for (double v : out.values)
        sum = sum + v;
    out.mean = sum / out.samples;
    if (out.mean > 0) {
        double dev = 0;
        for (double v : out.values)
            dev = dev + std::fabs(v - out.mean);
        out.cu = 100 * (1 - dev / (out.samples * out.mean));
        const LowQuarter lq = lowQuarterDU(out.values);
        if (lq.count > 0)
            out.du = 100 * (lq.lowSum / lq.count) / out.mean;
    }
    out.duText = duText(out.du);
    out.cuText = cuText(out.cu);
    if (scale && *scale > 0) {
        if (unitSystem > 0)
            out.rateText = NumText(Int(100 * out.mean / *scale + 0.5) / 100);
        else
            out.rateText = NumText(Int(10 * out.mean / *scale + 0.5) / 10);
    }

    // Water share: canopy water over plot water, or from the cover ratio once
    // the canopies close up.
    auto &w = out.waterCells; // cells 13..17
    w[0] = Val(rowRateText) * s * l;
    w[1] = s / in.treeSpacing;
    w[1] = w[1] * (l / in.rowSpacing);
    w[2] = (in.diameter / 2) * (in.diameter / 2) * 22 / 7 / 10;
    w[3] = (in.diameter / in.treeSpacing - 1) / 2;
    w[4] = (in.diameter / in.rowSpacing - 1) / 2;
    w[3] = w[3] + w[4] + 1;
    w[1] = w[1] * Val(out.rateText) * w[2] * 10;
    if (w[0] != 0 && out.rateText != kNoResultMark)
        out.shareText = NumText(Int(w[1] / w[0] * 10 * 100) / 10);
    if (w[3] >= 1 && w[3] < 1.27388)
        out.shareText = NumText(Int(w[3] * 0.785 * 1000) / 10);
    if (w[3] >= 1.27388)
        out.shareText = "100";
    if (out.message.empty() && (!out.cu || !out.du))
        out.message = out.mean > 0 ? "Too few canopy cells for a low quarter."
                                   : "No water falls under the canopies.";
    return out;
}

} // namespace radial
