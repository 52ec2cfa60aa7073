#pragma once
// The lateral pressure curve as data: the graph's titles, its number of points,
// one value per point taken from the pressure column of the results grid, and
// the distance labels along the lateral. The window writes it into its graph.

#include <string>
#include <vector>

#include "common/variant.h"

// Beyond this many points the curve would only add leading zeros: the results
// grid holds at most one row per record slot.
inline constexpr int kMaxCurvePoints = 3001;

struct PressureCurveInputs {
    // Column 1 of the results grid, rows 1 .. Rows - 1, as written.
    std::vector<std::string> pressures;
    Variant curveStep;     // points per ten emitters (1 driplines, 10 sprinkler laterals)
    std::string txtm;      // spacing as typed
    std::string txtm1;     // lateral length as typed
    double emitterSpacing; // spacing in m as the solver converted it
    Variant unitSystem;
};

struct PressureCurve {
    std::string graphTitle;
    std::string bottomTitle;
    std::string leftTitle;
    // The curve step after repair (1 when it was not positive); written back.
    double curveStep = 1;
    // False when the spacing box reads 0 or less: there is no number of points
    // to draw, and the graph is left empty.
    bool drawn = false;
    int numPoints = 0;
    std::vector<double> values; // points 1 .. numPoints
    // The first point that holds a computed head. A lateral shorter than the
    // length typed leaves fewer grid rows than points: the points before this
    // one stand for no emitter, hold 0 and are not drawn (numPoints + 1 when
    // the grid holds no row).
    int firstComputed = 1;
    std::vector<std::string> labels; // labels of points 1, 2, ... (at most numPoints)
};

PressureCurve pressureCurve(const PressureCurveInputs &in);
