#include "lateral/flushing_limits.h"

#include <cmath>

#include "common/vbtext.h"
#include "lateral/flushing.h"
#include "lateral/flushing_block.h"

const char *const kFlushFewerLaterals = " or enter fewer laterals in \"No. Of Lateral\".";
const std::string kFlushDistributerTooSmall =
    std::string("The distributer pipe is too small for this block: the laterals would need "
                "more than 200 m of head to meet it. Pick a larger distributer pipe (the pipe "
                "box over the distributer)") +
    kFlushFewerLaterals;
const std::string kFlushDrainageTooSmall =
    std::string("The drainage pipe is too small for this block: its friction keeps taking "
                "the drainage head below 0 as the start head is raised, and the run cannot "
                "finish in time. Pick a larger drainage pipe (the pipe box over the drainage "
                "manifold)") +
    kFlushFewerLaterals;
const std::string kFlushNozzleOutgrows =
    std::string("The flushing nozzle keeps outgrowing the drainage pipe, and the run cannot "
                "finish in time. Pick a larger drainage pipe (the pipe box over the drainage "
                "manifold)") +
    kFlushFewerLaterals;
const std::string kFlushFlowRunsShort =
    std::string("The distributer flow keeps running short before the last lateral: the rerun "
                "cannot finish in time. Run the layout again first") +
    kFlushFewerLaterals;
const std::string kFlushTooMuchWork =
    std::string("This block needs more marches than one run can make at once. Pick a larger "
                "distributer pipe") +
    kFlushFewerLaterals;
const std::string kFlushFirstLateralUnsettled =
    "The first lateral's end head does not settle at this start head. Change the inlet "
    "pressure or the flushing velocity.";

double flushManifoldFriction(double distance, double flow, double diameter) {
    return distance * std::pow(flow, 1.852) / std::pow(diameter, 4.872) / 3;
}

namespace {

// Bounds that no real block reaches.
constexpr long long kMaxFlushSteps = 10'000'000;
constexpr double kMaxLaterals = 10'000;

// Lateral positions y, 2y, ... up to N, counted with the walk's own additions.
int walkPositions(double distance, double walkEnd) {
    int n = 0;
    for (double p = distance; p <= walkEnd; p += distance)
        ++n;
    return n;
}

// The head a manifold's friction takes over a walk of n lateral distances
// when the flow grows by one lateral's flow at each: less than any walk
// needs, since every lateral passes at least its flushing flow.
double leastFriction(int n, double distance, double lateralFlow, double diameter) {
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += flushManifoldFriction(distance, i * lateralFlow, diameter);
    return sum;
}

// Blocks whose work is known to be too much before the first march.
std::string workRefusal(const FlushBlockInputs &in, FlushLayout layout, bool rerunToo) {
    const int walk = walkPositions(in.distance, in.walkEnd);
    const double line = layout == FlushLayout::Joined ? 2 * in.lateral.length : in.lateral.length;
    const double steps = std::floor(line / in.lateral.spacing) + 1;
    // Every lateral of the walk takes at least two marches (one end head
    // that falls short, one that reaches), and the first lateral its own;
    // the fastest march makes about twenty million emitter steps a second.
    const double least = (rerunToo ? 2 : 1) * (walk + 2) * 2 * steps;
    if (least / 2e7 > kFlushBlockCpuSeconds)
        return "This block has too many laterals for one run (" + NumText(walk + 1) +
               " laterals of " + NumText(steps) + " emitters). Enter a larger \"Lateral " +
               "Distance\"" + kFlushFewerLaterals;
    const double endFlow = flushEndFlow(in.velocity, in.lateral.pipe.innerDiameter);
    if (leastFriction(walk + 1, in.distance, endFlow, in.distributerDiameter) > kMaxFlushRaiseHead)
        return kFlushDistributerTooSmall;
    // Each restart for a drainage head at or below 0 raises the start head
    // by 0.1 m (1 m for joined laterals); the first lateral distance alone
    // would take thousands of them.
    const double sides = layout == FlushLayout::TwoSides ? 2 : 1;
    if (walk > 0 &&
        leastFriction(1, in.distance, sides * endFlow, in.drainageDiameter) > kMaxFlushRaiseHead)
        return kFlushDrainageTooSmall;
    return {};
}

} // namespace

std::string flushBlockRefusal(const FlushBlockInputs &in, FlushLayout layout, bool rerunToo) {
    if (!(in.distance > 0))
        return "Lateral Distance must be above 0";
    if (!(in.walkEnd >= 0))
        return "No. Of Lateral must not be below 0";
    if (in.walkEnd / in.distance > kMaxLaterals)
        return "More than 10000 laterals: no flushing run";
    if (!(in.lateral.spacing > 0))
        return "Emitter spacing must be above 0";
    if (!(in.velocity > 0))
        return "Flushing velocity must be above 0";
    if (!(in.lateral.length > 0))
        return "Lateral length must be above 0";
    if (2 * in.lateral.length / in.lateral.spacing > double(kMaxFlushSteps))
        return "Too many emitters: no flushing run";
    if (!(in.lateral.pipe.innerDiameter > 0))
        return "Lateral inner diameter must be above 0";
    if (!(in.distributerDiameter > 0))
        return "Distributer inner diameter must be above 0";
    if (!(in.drainageDiameter > 0))
        return "Drainage inner diameter must be above 0";
    return workRefusal(in, layout, rerunToo);
}
