#include "lateral/flushing_limits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/flushing.h"
#include "lateral/flushing_block.h"

namespace {

// The closing words of the messages about the block's size.
const char *const kFewerLaterals = " or enter fewer laterals in \"No. Of Lateral\".";

// The part of a spacing that the friction between two emitters leaves out.
constexpr double kEmitterLength = 0.07;

// Bounds that no real block reaches.
constexpr long long kMaxFlushSteps = 10'000'000;
constexpr double kMaxLaterals = 10'000;
// The longest line (emitter steps) marched to bound a block before its run.
constexpr double kMaxBoundSteps = 200'000;

// A head bound (m) as the window shows heads: metres, or whole psi.
std::string headText(double metres, bool us) {
    if (us)
        return NumText(Int(metres / kHeadMetresPerBar * kPsiPerBar)) + " psi";
    return NumText(metres) + " m of head";
}

// A length (m) as the window shows lengths: metres, or whole feet.
std::string lengthText(double metres, bool us) {
    if (us)
        return NumText(Int(metres / kMetresPerFootLateral + 0.5)) + " ft";
    return NumText(Int(metres * 10 + 0.5) / 10) + " m";
}

// A spacing (m) in the unit of the spacing box: cm, in. or ft, to 0.01.
std::string spacingText(double metres, bool us, bool feet) {
    if (!us)
        return PlainText(Int(metres * 10000 + 0.5) / 100) + " cm";
    if (feet)
        return PlainText(Int(metres / kMetresPerFootLateral * 100 + 0.5) / 100) + " ft";
    return PlainText(Int(metres / kMetresPerInch * 100 + 0.5) / 100) + " in.";
}

// A text as the last words of a sentence: its stop, unless it ends with one
// already (a spacing in "in.").
std::string sentenceEnd(const std::string &words) {
    return words.ends_with('.') ? words : words + ".";
}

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

// Whether a lateral march gives more head and flow at every emitter to a
// higher end head or end flow: its friction grows with the flow and its
// emitters give no less at a higher head.
bool marchRisesWithItsEnd(const FlushLateral &lat) {
    const MarchPipe &p = lat.pipe;
    return lat.spacing - kEmitterLength + p.lengthE >= 0 && p.insertionC >= 0 &&
           p.insertionM >= 0 && lat.emitterK >= 0 && lat.emitterX >= 0;
}

// The least inlet head of a run's first lateral and the least distributer
// head at the last lateral of its walk (m).
struct LeastHeads {
    double first = 0, last = 0;
};

// Every lateral of a run ends at the exit head or above (its drainage head is
// above 0) with the flushing flow or more. Where the march rises with its
// end, each lateral takes at least the inlet flow of the march from the bare
// exit head and flushing flow, and the first one needs at least that march's
// inlet head; the distributer head then only grows along the walk, by the
// friction of the flow of the laterals already added. Nothing where the march
// does not rise with its end.
std::optional<LeastHeads> leastRunHeads(const FlushBlockInputs &in, FlushLayout layout, int walk) {
    if (!marchRisesWithItsEnd(in.lateral))
        return std::nullopt;
    const double d = in.lateral.pipe.innerDiameter;
    const double endFlow = flushEndFlow(in.velocity, d);
    const double exitHead = flushEndHead(endFlow, d);
    const bool joined = layout == FlushLayout::Joined;
    // The first lateral and the walk's laterals may take the emitter law or
    // its nominal flow: the lesser of the two bounds holds for both.
    const BlockMarch law =
        flushBlockMarch(in.lateral, exitHead, endFlow, in.lateral.emitterX == 0, false, joined);
    const BlockMarch walkLaw =
        flushBlockMarch(in.lateral, exitHead, endFlow, in.nominalWalkFlow, false, joined);
    if (law.failed || walkLaw.failed || law.guard || walkLaw.guard)
        return std::nullopt;
    const double lateralFlow = std::min(law.inletFlow, walkLaw.inletFlow);
    LeastHeads least{law.inletHead, law.inletHead};
    for (int i = 1; i <= walk; ++i)
        least.last += flushManifoldFriction(in.distance, i * lateralFlow, in.distributerDiameter);
    return least;
}

// Blocks that no run can finish, known before the first march.
std::string workRefusal(const FlushBlockInputs &in, FlushLayout layout, bool rerunToo) {
    const int walk = walkPositions(in.distance, in.walkEnd);
    const double line = layout == FlushLayout::Joined ? 2 * in.lateral.length : in.lateral.length;
    const double steps = std::floor(line / in.lateral.spacing) + 1;
    // Every lateral takes at least one march: the run's first lateral and its
    // walk, and the rerun's first lateral and its walk of one more position.
    const double marches = (walk + 1) + (rerunToo ? walk + 2 : 0);
    if (marches * steps > double(in.stepBudget))
        return flushBlockTooLarge("(" + NumText(walk + 1) + " laterals of " + NumText(steps) +
                                  " emitters)");
    // The first lateral's inlet must reach the start head.
    if (in.flushInletHead > kMaxFlushRaiseHead)
        return flushLateralHeadTooHigh(in.us);
    const double typedHead = in.typedHead();
    if (typedHead > kMaxFlushRaiseHead)
        return flushInletPressureTooHigh(in.us);
    const double endFlow = flushEndFlow(in.velocity, in.lateral.pipe.innerDiameter);
    if (leastFriction(walk + 1, in.distance, endFlow, in.distributerDiameter) > kMaxFlushRaiseHead)
        return flushDistributerTooSmall(in.us);
    // Two marches of the line, made where the boxes are read: only for
    // lines short enough to take no noticeable time.
    if (!rerunToo && steps <= kMaxBoundSteps) {
        if (const auto least = leastRunHeads(in, layout, walk)) {
            // The line of two joined laterals needs it by itself: the run
            // says so at its first march.
            if (layout == FlushLayout::Joined && least->first > kMaxFlushRaiseHead)
                return flushJoinedLineHeadTooHigh(in.us, 2 * in.lateral.length);
            if (least->last > kMaxFlushRaiseHead)
                return flushDistributerTooSmall(in.us);
        }
    }
    // Each restart for a drainage head at or below 0 raises the start head
    // by 0.1 m (1 m for joined laterals); the first lateral distance alone
    // would take it past the bound.
    const double sides = layout == FlushLayout::TwoSides ? 2 : 1;
    if (walk > 0 &&
        leastFriction(1, in.distance, sides * endFlow, in.drainageDiameter) > kMaxFlushRaiseHead)
        return flushDrainageTooSmall(in.us);
    return {};
}

} // namespace

const std::string kFlushFirstLateralUnsettled =
    "The first lateral's end head does not settle at this start head. Change the inlet "
    "pressure or the flushing velocity.";

double flushManifoldFriction(double distance, double flow, double diameter) {
    return distance * std::pow(flow, 1.852) / std::pow(diameter, 4.872) / 3;
}

std::string flushHeadBoundText(bool us) {
    return headText(kMaxFlushRaiseHead, us);
}

std::string flushDistributerTooSmall(bool us) {
    return "The distributer pipe is too small for this block: the laterals would need more "
           "than " +
           flushHeadBoundText(us) +
           " to meet it. Pick a larger distributer pipe (the pipe box over the distributer)" +
           kFewerLaterals;
}

std::string flushDrainageTooSmall(bool us) {
    return "The drainage pipe is too small for this block: its friction keeps taking the "
           "drainage head below 0, and the start head raised to meet it would pass " +
           flushHeadBoundText(us) +
           ". Pick a larger drainage pipe (the pipe box over the drainage manifold)" +
           kFewerLaterals;
}

std::string flushHeadsOutOfRange() {
    return std::string("The heads of this block run out of range: no flushing result. Pick "
                       "larger manifold pipes") +
           kFewerLaterals;
}

std::string flushInletPressureTooHigh(bool us) {
    return "The inlet pressure is above " + flushHeadBoundText(us) +
           ": no dripline is flushed at that much. Type a lower inlet pressure.";
}

std::string flushLateralHeadTooHigh(bool us) {
    return "The lateral alone needs more than " + flushHeadBoundText(us) +
           " at its inlet to be flushed at this velocity. Type a lower flushing velocity, or "
           "analyse a shorter lateral or one with a larger pipe.";
}

std::string flushJoinedLineHeadTooHigh(bool us, double lineLength) {
    return "The two joined laterals need more than " + flushHeadBoundText(us) +
           " at their inlet to be flushed at this velocity: the friction of their line of " +
           lengthText(lineLength, us) +
           " alone takes it. Type a lower flushing velocity, or analyse a shorter lateral or one "
           "with a larger pipe.";
}

std::string flushDistributerHeadAtZero() {
    return std::string("The distributer head falls to 0 or below along this block: its friction "
                       "takes more head than the block starts with. Pick a larger distributer "
                       "pipe (the pipe box over the distributer), type a higher inlet pressure") +
           kFewerLaterals;
}

std::string flushDrainageHeadAtZero() {
    return std::string("The drainage head falls to 0 or below in this block: no flushing nozzle "
                       "can be sized for it. Pick a larger drainage pipe (the pipe box over the "
                       "drainage manifold), type a higher inlet pressure") +
           kFewerLaterals;
}

std::string flushBlockUnsettled(int restarts) {
    return "This block does not settle: its run started over more than " + NumText(restarts) +
           " times (the drainage head, the nozzle or the manifolds' balance kept changing) "
           "without a result. Pick other manifold pipes, type another inlet pressure" +
           kFewerLaterals;
}

std::string flushLateralCannotReach(bool us, bool spacingInFeet, double spacing, double lengthE) {
    const double least = kEmitterLength - lengthE;
    if (spacing < least)
        return "The lateral's emitters stand less than " + spacingText(least, us, spacingInFeet) +
               " apart: its pipe friction between two emitters turns negative, so a higher end "
               "head gives it a lower inlet head, and no end head brings its inlet up to the "
               "distributer head. Analyse the lateral with an emitter spacing of at least " +
               sentenceEnd(spacingText(least, us, spacingInFeet));
    return "The lateral cannot meet the distributer head: raising its end head by up to " +
           flushHeadBoundText(us) +
           " does not bring its inlet head up to it. Change the lateral's emitter spacing or "
           "length, or the flushing velocity.";
}

std::string flushBlockTooLarge(const std::string &detail) {
    return "This block is too large for one run" + (detail.empty() ? "" : " " + detail) +
           ": its marches would take more than " + NumText(double(kFlushBlockStepBudget) / 1e6) +
           " million emitter steps. Analyse a shorter lateral, enter a larger \"Lateral "
           "Distance\"" +
           kFewerLaterals;
}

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
