#pragma once
// The precipitation map of a simulated spacing period: every cell classed by
// its ratio to the period's mean into eight classes with their colours, the
// cell figures, the legend with its class counts, the printed map on a report
// page and the drawing of the pattern view on screen. The printed pattern
// page and the pattern view both draw from here.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/report_printer.h"
#include "distribution/overlap.h"
#include "distribution/tree_crop.h"

namespace pattern {

inline constexpr int kClassCount = 8;

// Class 1..8 of a cell whose value is `ratio` times the mean: below 0.7, then
// steps of 0.1 up to 1.3 and above.
int ratioClass(double ratio);
// Number of the 16-colour palette a class is drawn in.
int classPaletteNumber(int cls);
PrintColor classColor(int cls);

// Cells per class, index 1..8 (0 unused).
using ClassCounts = std::array<int, kClassCount + 1>;
ClassCounts classCounts(const radial::Grid61 &grid, int nx, int ny, double mean);

// Precipitation is printed in tenths (metric) or hundredths (US) of its unit.
double printStepsPerUnit(double unitSystem);

// A cell on the printed map: R x v / m in print steps, its number text without
// the leading blank in four characters; a single figure gets ".0" ("7.0 ").
std::string printedCellText(double v, double mean, double rate, double unitSystem);

// A cell in the pattern view: v / scale in hundredths cut to four characters,
// then to tenths half up (metric) or hundredths cut (US), in plain text of four
// characters ("8.3 ", "0.5 ", "12.3").
// The field it starts from: v / scale in hundredths, cut to four characters.
std::string viewCellField(double v, double scale);
std::string viewCellText(double v, double scale, double unitSystem);

struct LegendEntry {
    int cls = 0;
    double lower = 0, upper = 0; // ratios to the mean
    std::string label;           // " 5.3- 6": the two values in rate units
    int count = 0;               // cells of the class
};
// The legend from the lowest to the highest ratio of the period: classes below
// 1 from the first one that rmin reaches, class 5 always, classes above up to
// the one rmax reaches. Values are R x ratio in print steps.
std::vector<LegendEntry> legendEntries(double rmin, double rmax, double rate, double unitSystem,
                                       const ClassCounts &counts);

// ---- The printed map -------------------------------------------------------

struct MapInput {
    const radial::Grid61 *grid = nullptr;
    int nx = 0, ny = 0;  // cells across the lines (map rows), along a line (map columns)
    double mean = 0;     // the period's mean cell value
    double rate = 0;     // R: the row's rate as its rate cell reads
    double cellSize = 0; // tenths of the length unit
    double unitSystem = 0;
    radial::Layout layout = radial::Layout::Square;
    int displayMode = 0; // 1 figures, anything else colour points
    // The tree panel as its boxes read; canopies are drawn when both spacings
    // are above 0.
    radial::TreeInputs trees;
};

struct MapOutcome {
    bool drawn = false;
    std::string message; // why there is no map
    ClassCounts counts{};
    std::string lastCellText; // the text of the last cell printed
    std::string treesNote;    // why the trees are not drawn (printed below the legend)
    double cellPitch = 0;     // twips
    double lastX = 0, lastY = 0;
    std::vector<LegendEntry> legend;
};

// Prints the map from y0 on the open page: "Spr." marks, one point or figure
// per cell, the can spacing, the legend with the class counts, and the tree
// canopies as circles cut at the map's edges. The page head has left the
// font at 8 points and the pen at the cell point width. A period without
// water or cells gets a line saying so in place of the map; a planting that
// cannot be laid over the map (spacings not above 0, too many trees) gets a
// line below the legend in place of its canopies.
MapOutcome printPatternMap(ReportPrinter &p, const MapInput &in, double y0 = 4500);

// ---- The pattern view --------------------------------------------------------

struct ViewInput {
    const radial::Grid61 *grid = nullptr;
    int nx = 0, ny = 0;
    std::optional<double> scale; // grid units per unit of rate; none: no figures
    double unitSystem = 0;
    int displayMode = 1;
    radial::Layout layout = radial::Layout::Square;
    double sprinklerSpacing = 0; // S, along the lines
    double lineSpacing = 0;      // L, across the lines
    std::optional<radial::TreeInputs> trees;
};

struct ViewCell {
    int column = 0, row = 0; // i = 1..nx, j = 1..ny
    double x = 0, y = 0;     // top-left corner of the cell, twips
    int cls = 0;
    PrintColor color = kBlack;
    std::string text; // four characters; empty without a rate scale
};

struct ViewPoint {
    double x = 0, y = 0;
};

inline constexpr double kSymbolWidth = 225; // twips
inline constexpr double kSymbolHeight = 240;

struct PatternView {
    bool drawable = false;
    std::string message; // why nothing (or no figures) can be shown
    int pitch = 0;       // d, twips per cell
    double width = 0, height = 0;
    double mean = 0;
    int cellPen = 0; // point diameter in screen dots (15 twips)
    int treePen = 0;
    bool figures = false; // figures in place of colour points
    std::vector<ViewPoint> trees;
    std::vector<ViewCell> cells;
    std::vector<ViewPoint> symbols; // top-left corners of the sprinkler symbols
};

// The view's drawing: the pitch that fits the period into about 8000 x 7000
// twips with the lines of sprinklers running across, the cells in class
// colours or figures, the trees beneath them, the sprinklers at the corners.
// A planting that cannot be laid over the period is said in the message and
// not drawn.
PatternView buildPatternView(const ViewInput &in);

} // namespace pattern
