#pragma once
// The greenhouse distribution report: its frame and first page. The first
// page holds the cover lines and, for each of the window's two sprinkler
// types, the data lines and the radius curve drawn from the radial profile.
// Everything is read from what the window shows and holds; nothing here
// touches a window.

#include <array>
#include <string>
#include <vector>

#include "common/report_frame.h"
#include "common/report_printer.h"

namespace greenhouse_report {

// One sprinkler type as the window holds it.
struct Sprinkler {
    std::string model;                 // the model box
    std::string nozzle;                // the nozzle caption
    std::string pressure;              // the pressure caption, as shown
    std::string discharge;             // the discharge text
    std::array<double, 101> profile{}; // radial catch profile, index 0..100
    double step = 0;                   // profile step in the window's length unit
};

struct CoverInput {
    Sprinkler inter;    // inter-line sprinkler
    Sprinkler firstEnd; // first/end-line sprinkler
    double unitSystem = 0;
};

// Where one radius curve stands on the page.
struct CurvePlace {
    const char *title;
    double titleY;
    double top;
    double base;
    double labelY;
};

extern const CurvePlace kInterCurve;
extern const CurvePlace kFirstEndCurve;

// Whether the first/end-line sprinkler gets its own block: its trimmed model,
// nozzle or pressure differ from the inter-line sprinkler's (case counts).
bool secondSprinklerDiffers(const Sprinkler &inter, const Sprinkler &firstEnd);

// Model, nozzle, pressure and, for the units that have one, discharge lines
// of one sprinkler.
std::vector<std::string> dataLineTexts(const Sprinkler &s, double unitSystem);

// The data lines of one sprinkler at 12 points, underlined, from x = 1000.
void printDataLines(ReportPrinter &p, const Sprinkler &s, double unitSystem);

// The radius curve of one sprinkler at its place. A profile with no catch
// among its first 70 cans, or a discharge of 0, has no scale: a short note
// stands in place of the curve.
void printRadiusCurve(ReportPrinter &p, const Sprinkler &s, const CurvePlace &place,
                      double unitSystem);

// The report's start: the first-page flag cleared and, while the page counter
// is below 1, the first page printed and counted, with the flag set.
// Returns whether the first page was printed.
bool printCover(ReportPrinter &p, const CoverInput &in, FrameCounters &c);

} // namespace greenhouse_report
