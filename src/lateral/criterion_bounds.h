#pragma once
// Bounds on a lateral's uniformity criterion when every head of its march
// moves by up to some metres, as the lateral analysis and the length tables
// use them to tell a count's verdict from a march that does not feed it at
// exactly the head asked for.
//
// Flows follow k * h^x (x >= 0). Where every head moves by up to s and the
// lowest lies at `lowest`, no flow moves by more than the factor
// ((lowest + s) / lowest)^x up or ((lowest - s) / lowest)^x down, and no two
// flows move apart by more than ((lowest - s) / (lowest + s))^x.

#include <algorithm>
#include <cmath>

// Checks against the criterion keep this share clear of it, for the rounding
// of the sums.
inline constexpr double kCriterionMargin = 1e-9;

// How far (m) every head may move while no two flows move apart by a factor
// past `spread` (0 < spread < 1); 0 where the spread allows nothing.
inline double shiftWithinSpread(double lowest, double spread, double x) {
    if (!(spread > 0 && spread < 1) || !(lowest > 0) || !(x > 0))
        return 0;
    const double ratio = std::pow(spread, 1 / x);
    return lowest * (1 - ratio) / (1 + ratio);
}

// The spread down to which a last emitter whose criterion value is
// `lastValue` (an emission uniformity in %, or a flow variation as a share)
// still does not meet `target` (%).
inline double spreadKeepingUnmet(bool uniformity, double target, double lastValue) {
    return uniformity ? target * (1 + kCriterionMargin) / lastValue
                      : (1 - target / 100 * (1 - kCriterionMargin)) / (1 - lastValue);
}

// For a flow variation: the spread down to which a last flow lies inside the
// range of the flows before it (smallest to largest), where it leaves the
// variation as it was before it.
inline double lastFlowInside(double last, double smallest, double largest) {
    return std::max(last / largest, smallest / last) * (1 + kCriterionMargin);
}

// Whether, with the smallest flow over the mean (a uniformity) or over the
// largest (a flow variation) risen by at most the factor `apart` from a
// march's, the criterion is still met before the last emitter: worst is that
// march's uniformity nearest to the target before its last emitter, ratio its
// smallest flow over the largest there.
inline bool metBeforeLastWithin(bool uniformity, double target, double worst, double ratio,
                                double apart) {
    if (uniformity)
        return worst * apart <= target * (1 - kCriterionMargin);
    return 1 - ratio * apart >= target / 100 * (1 + kCriterionMargin);
}
