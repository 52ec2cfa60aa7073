#pragma once
// The tree-crop variant: the rate, CU and low-quarter DU of the simulated cells
// that lie under the tree canopies of a planting, and the share of the applied
// water that falls on the canopies.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "distribution/overlap.h"

namespace radial {

struct TreeInputs {
    double treeSpacing = 0;  // TS, along the tree row (m or ft)
    double rowSpacing = 0;   // RS, between tree rows
    double offsetAlong = 0;  // O1, of the trees from the sprinkler along the tree row
    double offsetAcross = 0; // O2, of the tree rows across the rows
    double diameter = 0;     // D, canopy diameter; the block runs only when above 0
    bool triangular = false;
};

// The texts a typed tree spacing fills into the other four boxes: rows the
// same text, both offsets half the spacing and the diameter 0.9 of it, each
// truncated to one decimal ("4" -> " 2", " 2", " 3.6").
struct TreeFill {
    std::string offset;
    std::string diameter;
};
TreeFill treeSpacingFill(double treeSpacing);

// A tree's centre in cells from the rectangle's corner sprinkler: across the
// lines (the grid's first index) and along them (its second).
struct TreeCentre {
    double across = 0, along = 0;
};

struct TreeResult {
    bool ran = false;              // false: no diameter, nothing is written
    std::string message;           // why no figures (shown with the marks)
    std::vector<TreeCentre> trees; // the trees sampled
    int samples = 0;               // canopy cells found, each canopy counted on its own
    std::vector<double> values;    // their values in the order found
    double mean = 0;
    std::optional<double> cu, du;
    std::string rateText;  // column 9, no leading blank
    std::string cuText;    // column 10
    std::string duText;    // column 11
    std::string shareText; // column 12, no leading blank
    // Cells 13..17 of the tree settings: plot water, canopy water, canopy area
    // / 10, cover ratio and its step.
    std::array<double, 5> waterCells{};
};

// Runs the block over the row's compacted grid (nx across the lines, ny along
// them), laid out as `layout` repeats it. The trees stand along the tree rows
// in the direction of the lines, the tree rows across them, as the printed map
// and the pattern view draw them, over the whole rectangle. cellSize in
// tenths; scale: grid units per unit of rate (none without a discharge);
// sprinklerSpacing and lineSpacing as typed; rowRateText: the row's column 5
// text.
TreeResult treeCropBlock(const Grid61 &grid, int nx, int ny, double cellSize,
                         std::optional<double> scale, double unitSystem, double sprinklerSpacing,
                         double lineSpacing, const std::string &rowRateText, const TreeInputs &in,
                         Layout layout = Layout::Square);

} // namespace radial
