#pragma once
// The printed distribution test: the first page "Sprinkler Distribution Test
// Results" (the test, its radius curve, the notes and the spacing table with
// the results of every computed row) and, per simulated spacing row, a
// distribution-pattern page with the test data, the row's results and its
// precipitation map. Everything is printed into the recording printer; the
// window shows the printer dialog and sends the job.

#include <array>
#include <string>
#include <vector>

#include "common/report_frame.h"
#include "common/report_printer.h"
#include "distribution/pattern_map.h"
#include "distribution/radial_profile.h"
#include "distribution/simulation.h"

namespace report {

// The test's boxes as they read on screen (trimmed when printed).
struct TestTexts {
    std::string model;     // sprinkler type
    std::string nozzle;    // nozzle
    std::string pressure;  // bar, psi in US units
    std::string discharge; // m3/h, gpm in US units
    std::string notes;
};

// The report's title, printed on its first page and naming its PDF file.
inline constexpr const char *kResultsTitle = "Sprinkler Distribution Test Results";

// Cells 0..8 of one row of the spacing table, as texts.
using TableRow = std::array<std::string, 9>;

struct FirstPageInput {
    TestTexts test;
    std::string scText;           // the SC share box, printed with "%"
    double unitSystem = 0;        // 0 metric, above 0 US
    std::string distributionMode; // "11": own test along a radius
    std::vector<TableRow> table;  // rows 1..19 of the spacing table
};

// Lines 1 to 13: page line, maker line (or "Self  Testing" for an own test
// along a radius), title, the test block at 12 points underlined. Resets the
// report's counters; the page counter becomes 1.
void printResultsHead(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c);

// The radius curve on the page: title at y = 4500, axes, grids with distance
// and rate labels (the rates the screen's curve shows), the curve in blue.
// Leaves the font at 9 points without underline and the position under the
// axis. A curve without any catch gets a line saying so.
void printRadiusCurve(ReportPrinter &p, const radial::Profile &profile,
                      const radial::RadiusCurve &curve, double canSpacing, double unitSystem);

// From the position the curve left: the notes, then (when row 1 holds a
// sprinkler spacing) the spacing table's heads and its rows up to the first
// row without one, in 9-character fields.
void printResultsTable(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c);

// The three head lines of the spacing table and its rule of 145 hyphens,
// from x = 1000 at 9 points.
void printTableHead(ReportPrinter &p, double unitSystem, const std::string &scText);

// The whole first page: head, curve (none for a can-grid test, mode "16") and
// table.
void printResultsFirstPage(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c,
                           const radial::Profile &profile, const radial::RadiusCurve &curve,
                           double canSpacing);

// ---- Distribution-pattern page ---------------------------------------------

// The tree panel's boxes as they read on screen.
struct TreeTexts {
    std::string treeSpacing, rowSpacing; // "Tree Spacing": trees, rows
    std::string offsetTrees, offsetRows; // "Offset from Sp.": trees, rows
    std::string diameter;                // "Tree Diameter"
    enum class Layout { None, Triangular, Rectangular } layout = Layout::None;
    std::string rate, cu, du, water; // the tree results
};

struct PatternPageInput {
    TestTexts test;
    TreeTexts trees;
    std::string scText;
    double unitSystem = 0;
    TableRow row;                              // the simulated row's cells as the table shows them
    const radial::RowResult *result = nullptr; // its grid, cell size, layout and mean
    int displayMode = 0;                       // 0 colour classes, 1 figures
};

struct PatternPageOutcome {
    int pageNumber = 0;                     // the number printed after "Page "
    int displayMode = 0;                    // 1 after a monochrome printer
    std::array<std::string, 10> rowTexts{}; // the printed row: 0 and 2..8
    double rate = 0;                        // R, the rate cell's value
    double sprinklerSpacing = 0;            // S, the row's "Bet. Sprin." value
    pattern::MapOutcome map;
};

// Starts a new page and prints the pattern page of one simulated row:
// "Page " with the next page number, "Distribution Pattern", the test data
// with the tree settings and results, the table head, the row's results and
// the precipitation map. The page's rate scale is its own: nothing that the
// pattern view or a later run reads is changed.
PatternPageOutcome printPatternPage(ReportPrinter &p, const PatternPageInput &in,
                                    int previousPageNumber);

} // namespace report
