#pragma once
// The uniformity simulation of a radial test over rows of the spacing table:
// for each row the cell size, the overlap grid, the rate, CU, DU and SC with
// the texts of the result columns, and the tree-crop figures. One computation
// serves the window, the printed pages, the pattern view, the greenhouse
// analysis and the requirements search.

#include <optional>
#include <string>
#include <vector>

#include "distribution/overlap.h"
#include "distribution/radial_profile.h"
#include "distribution/tree_crop.h"
#include "distribution/uniformity.h"

namespace radial {

// One row of the spacing table as typed.
struct SpacingRow {
    int rowNo = 1;               // the table row (1..19), for the chart title
    double sprinklerSpacing = 0; // "Bet. Sprin.", along a line (m or ft)
    double lineSpacing = 0;      // "Bet. lines", across the lines
    std::string layoutMark;      // "Posit. S/T" as typed
};

// What every row of a run shares.
struct RunSettings {
    double canSpacingTimes10 = 0; // the radial step in tenths
    double discharge = 0;         // Q as the discharge box reads
    double unitSystem = 0;
    double offerDischarge = 0;       // m3/h of a requirements-search offer, else 0
    double scShare = 10;             // percent of the rectangle the SC block covers
    std::optional<TreeInputs> trees; // the tree panel when its diameter reads above 0
};

enum class RowStatus {
    Computed,        // every figure the row allows is in place
    Rejected,        // the row cannot be simulated; its result columns show marks
    RejectedEndsRun, // as Rejected, and no later row is computed (no sprinkler spacing)
    EndsRun,         // no line spacing: the row is left as it is and the run stops
};

struct RowResult {
    int rowNo = 0;
    RowStatus status = RowStatus::Computed;
    std::string message;         // for the user when the row is rejected or a figure is missing
    bool spacingRefused = false; // rejected for its own spacings: the user must change them

    // The row as read.
    double sprinklerSpacing = 0, lineSpacing = 0;
    Layout layout = Layout::Square;
    std::string chartTitle; // "3--12x18 Squa."

    // Geometry of the overlap grid.
    double cellSize = 0; // tenths
    int nx = 0, ny = 0;  // cells across the lines, along a line
    Grid61 grid;         // cells (1..nx, 1..ny): the rectangle's precipitation
    double cellValueSum = 0;
    double plotArea = 0; // sprinkler spacing x line spacing

    // Statistics.
    double nominal = 0;           // P, mm/h or in/h
    std::optional<double> scale;  // grid units per unit of rate
    double mean = 0;              // mean cell value
    std::optional<double> cu, du; // percent, unrounded
    SchedulingCoefficient sc;

    // Result columns 5..8 of the spacing table.
    std::string rateText, cuText, duText, scText;

    // The chart: one set per grid column x (nx sets of ny points), the values
    // in rate units; empty without a scale. Point labels: distance along the
    // line from the first cell row (m or ft).
    std::vector<std::vector<double>> chart;
    std::vector<double> pointLabels;

    // The tree-crop figures (columns 9..12) when the tree panel ran.
    std::optional<TreeResult> tree;
};

struct SimulationResult {
    std::vector<RowResult> rows; // the rows processed, in order
    Profile profile;             // the profile with cell 0 extrapolated
    SprinklerPattern pattern;    // the pattern of the last row's cell size
    double firstCellSize = 0;
    std::string message; // a problem of the whole run (no can spacing)
};

// Simulates the rows in order, carrying the cell size from row to row as the
// spacing table's "Calculate" does.
SimulationResult simulate(const Profile &profile, const std::vector<SpacingRow> &rows,
                          const RunSettings &settings);

// One row on its own (a fresh run with this row only).
RowResult simulateRow(const Profile &profile, const SpacingRow &row, const RunSettings &settings);

// A self test entered as a grid of cans: the cans are the distribution. The
// cans are those entered, in entry order; with a sprinkler spacing the grid has
// nx x ny cans (the spacings in can spacings, rounded), can (x - 1) * ny + y at
// cell (x, y), each read once.
RowResult simulateCanGrid(const std::vector<double> &cans, const SpacingRow &row1,
                          const RunSettings &settings);

} // namespace radial
