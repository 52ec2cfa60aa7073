/*
 * Widens a chart's steps in two searches over the same factor sequence: first the grid factor,
 * then a label factor tested against the resulting grid step. Separately, it shifts a label left
 * until it clears an axis line.
 */
#include "common/axis_steps.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper between two grid lines and between two labels, in twips.
constexpr double kMinGridGap = 45;
constexpr double kLabelGap = 60;
// 1, 2, 5, 10, 20, 50 ... up to a factor no axis needs.
constexpr long long kMaxFactor = 1000000000LL;

long long nextFactor(long long f) {
    long long decade = 1;
    while (f >= 10 * decade)
        decade *= 10;
    const long long lead = f / decade;
    return (lead == 1 ? 2 : lead == 2 ? 5 : 10) * decade;
}

} // namespace

AxisSteps axisSteps(double length, double span, double widestLabel, AxisSteps base) {
    // The negated comparisons also catch NaN, which a plain "<= 0" test would let through.
    if (!(length > 0) || !(span > 0) || !std::isfinite(length))
        return base;
    const double twipsPerUnit = span / length;
    long long gridFactor = 1;
    while (gridFactor < kMaxFactor && base.grid * gridFactor * twipsPerUnit < kMinGridGap)
        gridFactor = nextFactor(gridFactor);
    const long long grid = base.grid * gridFactor;
    long long labelFactor = 1;
    // With steps 10/50/50, 2 twips per unit and a 200-twip label, the grid is 50 by now; label
    // factor 2 gives 200 twips, short of 260, so factor 5 makes the label step 250.
    for (; labelFactor < kMaxFactor; labelFactor = nextFactor(labelFactor)) {
        const long long label = base.label * labelFactor;
        if (label % grid == 0 && label * twipsPerUnit >= widestLabel + kLabelGap)
            break;
    }
    const long long label = base.label * labelFactor;
    if (gridFactor == 1 && labelFactor == 1)
        return base;
    // Thick lines mark the labelled ones once the steps have widened.
    const auto asInt = [](long long v) { return static_cast<int>(std::min(v, 1LL << 30)); };
    return {asInt(grid), asInt(label), asInt(label)};
}

double labelLeftOfAxis(double preferredX, double width, double axisX) {
    const double latest = axisX - kLabelGap - width;
    return preferredX <= latest ? preferredX : latest;
}
