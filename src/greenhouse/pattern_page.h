#pragma once
// The distribution-pattern page of the greenhouse report: its page number,
// the two sprinkler types, zone B's results, the precipitation map of the
// three zones as colour classes or numbers with the sprinkler symbols and the
// lateral labels, the can spacing, and the legend with the class counts. The
// page prints what the zone maps left; nothing is recomputed from the
// profiles. Free of widgets.

#include <array>
#include <string>

#include "common/report_frame.h"
#include "common/report_printer.h"
#include "greenhouse/greenhouse_report.h"

namespace greenhouse_report {

inline constexpr int kMapColumns = 30; // three zones of ten cells along the laterals
inline constexpr int kMapRows = 10;    // ten cells across them
inline constexpr int kLateralPositions = 20;

// The map's geometry on the page, twips.
inline constexpr double kCellPitch = 300;
inline constexpr double kMapLeft = 900;    // x of column c is kMapLeft + 300 c
inline constexpr double kMapTop = 4450;    // y of row r is kMapTop + 300 r
inline constexpr double kMapRight = 9900;  // x of column 30
inline constexpr double kMapBottom = 7450; // y of row 10
inline constexpr int kMapDotWidth = 80;    // printer dots
// The sprinkler symbol and where it stands beside its sprinkler's point.
inline constexpr double kSymbolWidth = 165;
inline constexpr double kSymbolHeight = 180;
// Drawn as two rings in the box's middle, lines in printer dots.
inline constexpr double kSymbolRadius = 70;
inline constexpr int kSymbolLineWidth = 3;

// One lateral as the report draws it.
struct MapLateral {
    double spacing = 0; // its spacing box read as a number; 0: the lateral is absent
    std::array<double, kLateralPositions> x{}; // along the laterals
    std::array<double, kLateralPositions> y{}; // across the house from the top wall
};

using MapCells = std::array<std::array<double, kMapRows>, kMapColumns>; // [c - 1][r - 1]

struct PatternInput {
    Sprinkler inter;    // model, nozzle, pressure and discharge are printed
    Sprinkler firstEnd; // beside it when it differs
    double unitSystem = 0;
    // The boxes as typed: second lateral's spacing, distance from the first, offset.
    std::string spacingText, linesText, offsetText;
    double zoneBRate = 0;             // zone B's mean precipitation, display unit
    std::string cuCaption, duCaption; // zone B's "cu=.." and "du=.." captions
    MapCells cells{};                 // the map's display values
    double gridCellsX = 0, gridCellsY = 0;
    // First, second, third and end lateral; the first and end carry the
    // first/end-line sprinkler, the other two the inter-line one.
    std::array<MapLateral, 4> laterals{};
    double zonesTop = 0;    // zones' distance from the top wall
    double zonesHeight = 0; // extent of the zones across the house
    double zoneWidth = 0;   // the second lateral's spacing: one zone's width
    int displayMode = 0;    // 0 colour dots, 1 numbers
};

// Sum, largest and smallest of the 300 cells and their mean.
struct MapStats {
    double sum = 0;
    double largest = 0;
    double smallest = 0;
    double mean = 0;
};
MapStats mapStats(const MapCells &cells);

// A cell's four characters: its number text without the leading blank, cut
// or padded to four; a one-character text gets ".0" after it.
std::string patternCellText(double v);

// Why the page cannot be printed (a map without water has no classes), or
// empty when it can.
std::string whyNoPatternPage(const PatternInput &in);

// What the page leaves behind.
struct PatternOutcome {
    int displayMode = 0;                 // 1 once a monochrome printer forced numbers
    std::array<std::string, 6> rowTexts; // the result row's six cells
    double mean = 0;                     // of the 300 cells
    std::array<int, 9> counts{};         // cells per colour class, 1..8
    std::string lastCellText;            // of cell (30, 10)
    double rmin = 0, rmax = 0;           // smallest and largest cell over the mean
};

// Prints the pattern page, its caption and legend, and ends the job. The page
// is numbered one above the larger of the page counters, which both keep
// that number; it starts a new sheet when the first page was printed in this
// job. Call only when whyNoPatternPage() is empty.
PatternOutcome printPatternPage(ReportPrinter &p, const PatternInput &in, FrameCounters &c);

} // namespace greenhouse_report
