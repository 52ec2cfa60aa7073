#include "distribution/tree_crop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "common/vbtext.h"
#include "distribution/tree_lattice.h"
#include "distribution/uniformity.h"

namespace radial {

namespace {

// Bounds the canopy walk: wide canopies on a dense lattice visit every cell
// many times over; beyond this the figures would take the memory and the time
// of the program.
constexpr double kMaxVisits = 4000000;
// Two tree positions closer than this (in cells) are one.
constexpr double kSamePlace = 1e-6;

// The place of the field that position (across, along) shows, within the
// rectangle: the field repeats every nx cells across and every ny cells
// along, and a triangular field repeats across moved by half the sprinkler
// spacing along.
TreeCentre fieldPlace(double across, double along, int nx, int ny, bool triangular) {
    const double periods = std::floor((across + kSamePlace) / nx);
    across = std::max(0.0, across - periods * nx);
    if (triangular && std::fmod(std::fabs(periods), 2) == 1)
        along += ny / 2.0;
    along = std::max(0.0, along - std::floor((along + kSamePlace) / ny) * ny);
    return {across, along};
}

// The trees of the planting over the rectangle, as the printed map and the
// pattern view draw them: tree rows across the lines rs apart from o2, trees
// along them ts apart from o1 (in the triangular planting the second, fourth
// ... rows stand half a spacing on with no offset, on the lattice with a
// positive one, and as the row before with a negative one). Every tree whose
// centre lies on the rectangle, its edges included, is taken once: a tree on
// a far edge whose twin stands on the near edge is that tree.
std::vector<TreeCentre> plantedTrees(const TreeInputs &in, double ts, double rs, double o1,
                                     double o2, int nx, int ny, bool triangularField) {
    // Twins are found through the places ordered across, then along; two
    // places within kSamePlace of each other on both axes compare equal.
    const auto before = [](const TreeCentre &a, const TreeCentre &b) {
        if (std::fabs(a.across - b.across) >= kSamePlace)
            return a.across < b.across;
        return a.along < b.along && std::fabs(a.along - b.along) >= kSamePlace;
    };
    std::set<TreeCentre, decltype(before)> places(before);
    std::vector<TreeCentre> trees;
    const double firstRow = std::ceil((-o2 - kSamePlace) / rs);
    for (double l = firstRow; l * rs + o2 <= nx + kSamePlace; l += 1) {
        double phase = o1;
        if (in.triangular && std::fmod(std::fabs(l), 2) == 1) {
            if (in.offsetAlong == 0)
                phase = ts / 2;
            else if (in.offsetAlong > 0)
                phase = 0;
        }
        const double across = l * rs + o2;
        for (double k = std::ceil((-phase - kSamePlace) / ts); k * ts + phase <= ny + kSamePlace;
             k += 1) {
            const double along = k * ts + phase;
            const TreeCentre place = fieldPlace(across, along, nx, ny, triangularField);
            if (!places.insert(place).second)
                continue; // a twin of a tree already taken
            trees.push_back({across, along});
        }
    }
    return trees;
}

// The grid cell of sample (across, along): the nearest whole cell (halves to
// the even one), taken round the field's repetition into 1..nx, 1..ny.
double sampleAt(const Grid61 &grid, double across, double along, int nx, int ny, bool triangular) {
    long long i = CInt(across);
    const long long periods = (i - 1 >= 0 ? (i - 1) : (i - nx)) / nx;
    i -= periods * nx;
    if (triangular && periods % 2 != 0)
        along += ny / 2.0;
    long long j = CInt(along);
    j = ((j - 1) % ny + ny) % ny + 1;
    return grid(static_cast<int>(i), static_cast<int>(j));
}

} // namespace

TreeFill treeSpacingFill(double ts) {
    TreeFill f;
    if (!std::isfinite(ts * 10)) {
        // Tenths of a spacing this large overflow; at such a size every value
        // is whole already, so the halves and nine tenths are taken as they are.
        f.offset = Str(ts / 2);
        f.diameter = Str(ts * 0.9);
        return f;
    }
    f.offset = Str(Int(ts * 10 / 2) / 10);
    f.diameter = Str(Int(ts * 10 * 0.9) / 10);
    return f;
}

TreeResult treeCropBlock(const Grid61 &grid, int nx, int ny, double cellSize,
                         std::optional<double> scale, double unitSystem, double s, double l,
                         const std::string &rowRateText, const TreeInputs &in, Layout layout) {
    TreeResult out;
    if (!(in.diameter > 0))
        return out;
    out.ran = true;
    out.rateText = out.cuText = out.duText = out.shareText = kNoResultMark;
    // The lattice is bounded: a tree spacing far below the cell size would
    // otherwise walk through millions of trees that all sample the same few
    // cells. The walk runs a spacing past the rectangle each way.
    const double c = cellSize / 10;
    if (std::string why = plantingProblem(in, ny * c + in.treeSpacing, nx * c + in.rowSpacing);
        !why.empty()) {
        out.message = std::move(why);
        return out;
    }
    if (!(cellSize > 0) || nx < 1 || ny < 1) {
        out.message = "The row has no simulated grid.";
        return out;
    }
    const double ts = in.treeSpacing / c;
    const double rs = in.rowSpacing / c;
    const double o1 = in.offsetAlong / c;
    const double o2 = in.offsetAcross / c;
    const double r = (in.diameter / 2) / c;
    const bool triangularField = layout == Layout::Triangular;
    out.trees = plantedTrees(in, ts, rs, o1, o2, nx, ny, triangularField);
    const double side = std::floor(2 * r) + 1;
    if (static_cast<double>(out.trees.size()) * side * side > kMaxVisits) {
        out.trees.clear();
        out.message = "Too many canopy cells: widen the tree spacing or narrow the canopy.";
        return out;
    }

    // Each canopy samples the points one cell apart from its edge on the
    // circle; a point past the rectangle reads the field where it repeats.
    for (const TreeCentre &t : out.trees) {
        for (double p = t.across - r; p <= t.across + r; p += 1)
            for (double q = t.along - r; q <= t.along + r; q += 1)
                if (std::sqrt((p - t.across) * (p - t.across) + (q - t.along) * (q - t.along)) <= r)
                    out.values.push_back(sampleAt(grid, p, q, nx, ny, triangularField));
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
