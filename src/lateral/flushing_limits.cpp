#include "lateral/flushing_limits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/flushing.h"
#include "lateral/flushing_block.h"

namespace {

// The closing words of the messages about the block's size: fewer laterals.
// "No. Of Lateral" is where the walk along the distributer ends, in metres:
// a smaller one takes fewer laterals.
const char *const kFewerLaterals =
    " or fewer laterals: a smaller \"No. Of Lateral\" (the metres along the distributer the "
    "laterals reach).";
// The same where a walk ending nearer or further may help alike: restarts
// that do not settle, a distributer head that a balance left at 0.
const char *const kOtherWalkEnd =
    " or end the walk elsewhere: another \"No. Of Lateral\" (the metres along the distributer "
    "the laterals reach), nearer or further.";

// The part of a spacing that the friction between two emitters leaves out.
constexpr double kEmitterLength = 0.07;

// Bounds that no real block reaches.
constexpr long long kMaxFlushSteps = 10'000'000;
constexpr double kMaxLaterals = 10'000;
// The emitter steps marched to bound a block before its run (some tens of
// milliseconds where the boxes are read), and the most marches they are
// spread over.
constexpr double kMaxBoundWork = 400'000;
constexpr double kMaxBoundMarches = 128;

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
// emitters give no less at a higher head (heads are never below 0; laws of
// an even power are left out all the same).
bool marchRisesWithItsEnd(const FlushLateral &lat) {
    const MarchPipe &p = lat.pipe;
    const double x = lat.emitterX;
    const bool evenPower = x > 0 && x == std::floor(x) && std::fmod(x, 2) == 0;
    return lat.spacing - kEmitterLength + p.lengthE >= 0 && p.insertionC >= 0 &&
           p.insertionM >= 0 && lat.emitterK >= 0 && x >= 0 && !evenPower;
}

// The least inlet flow of a walk lateral whose inlet reaches a head. Every
// walk lateral ends at the exit head or above (its drainage head is above 0)
// with the flushing flow or more. Compare it with a march of the same line
// from any end head with no more end flow: were its inlet flow the smaller,
// its flow would first fall below the other's at an emitter that gives less,
// so at a lower head, and from there on its flow would stay below and its
// head no higher (a head held at 0 where the pipe runs part-full is held in
// both), leaving its inlet head no higher than the other's. So a lateral
// whose inlet reaches a head above that of a table march takes at least that
// march's inlet flow, and any walk lateral at least the flow of the march
// from the bare exit head. The table marches from end heads rising from the
// exit head, with the flushing flow shaved by a hair for the rounding of the
// run's end flow.
class LeastLateralFlow {
public:
    LeastLateralFlow(const FlushLateral &lat, bool nominal, bool joined, double exitHead,
                     double endFlow, int marches) {
        std::vector<double> heads, flows;
        for (int i = 0; i < marches; ++i) {
            const double share = double(i) / std::max(1, marches - 1);
            heads.push_back(exitHead + kMaxFlushRaiseHead * share * share);
            flows.push_back(endFlow * (1 - 1e-9));
        }
        std::vector<BlockMarch> made(heads.size());
        flushBlockMarches(lat, heads, flows, nominal, false, joined, made);
        for (const BlockMarch &m : made) {
            // A march that fails is not one the comparison can use; nor any
            // beyond it.
            if (m.failed)
                break;
            table_.push_back({m.inletHead, m.inletFlow});
        }
    }
    bool usable() const { return !table_.empty(); }
    // The least inlet flow (l/h) of a walk lateral whose inlet head reaches head.
    double at(double head) const {
        double flow = table_.front().flow;
        for (const Entry &e : table_) {
            if (!(e.inletHead < head))
                break;
            flow = e.flow;
        }
        return flow;
    }
    // The least inlet flow (l/h) of any walk lateral.
    double least() const { return table_.front().flow; }
    // The least inlet head (m) of a walk lateral: that of the march from the
    // bare exit head.
    double leastInletHead() const { return table_.front().inletHead; }

private:
    struct Entry {
        double inletHead, flow;
    };
    std::vector<Entry> table_;
};

// The least laterals of a block, where the march rises with its end: the
// first lateral's least march, from the bare exit head with the flushing
// flow (the run's end offset only grows from there), and the least inlet
// flow of a walk lateral. Nothing when either cannot be known from at most
// marches lines.
struct LeastLaterals {
    BlockMarch first;
    LeastLateralFlow walk;
};

std::optional<LeastLaterals> leastLaterals(const FlushBlockInputs &in, FlushLayout layout,
                                           int marches) {
    if (!marchRisesWithItsEnd(in.lateral))
        return std::nullopt;
    const double d = in.lateral.pipe.innerDiameter;
    const double endFlow = flushEndFlow(in.velocity, d);
    const double exitHead = flushEndHead(endFlow, d);
    const bool joined = layout == FlushLayout::Joined;
    const BlockMarch first =
        flushBlockMarch(in.lateral, exitHead, endFlow, in.lateral.emitterX == 0, false, joined);
    // The table takes the marches left.
    if (first.failed || marches < 2)
        return std::nullopt;
    LeastLaterals least{first, LeastLateralFlow(in.lateral, in.nominalWalkFlow, joined, exitHead,
                                                endFlow, marches - 1)};
    if (!least.walk.usable())
        return std::nullopt;
    return least;
}

// The head at which a walk lateral's inlet must arrive: the distributer head
// at its place, or the typed inlet head.
double walkLimit(const FlushBlockInputs &in, double distributerHead) {
    return in.pressureLimitTyped ? in.typedHead() : distributerHead;
}

// The run's first lateral (ending at the exit head or above with the flushing
// flow) needs at least the inlet head and flow of its least march. Along the
// walk the distributer head then grows by the friction of the flow of the
// laterals already added, and each lateral reaches the distributer head (or
// the typed inlet head) and so takes at least the least flow of a walk
// lateral. Any finished run's distributer head is at least this at every
// lateral; true when it passes the head bound.
bool runPassesTheBound(const FlushBlockInputs &in, int walk, const LeastLaterals &least) {
    double head = least.first.inletHead, flow = least.first.inletFlow;
    for (int i = 1; i <= walk; ++i) {
        head += flushManifoldFriction(in.distance, flow, in.distributerDiameter);
        if (head > kMaxFlushRaiseHead)
            return true;
        flow += least.walk.at(walkLimit(in, head));
    }
    return head > kMaxFlushRaiseHead;
}

// A rerun walks the distributer down from the feed over the run's walk
// positions and one more, and only its rows are judged. A rerun shows no
// lateral that needs more at its inlet than its distributer head, even
// unraised, from the exit head above a drainage head above 0: so its
// distributer head at every lateral, the last one too, is at least the
// inlet head of a walk lateral's march from the bare exit head. Its
// distributer still carries, over each distance towards a lateral, what
// that lateral and the laterals beyond it take (the last one's flow too),
// each reaching the distributer head at its place (or the typed inlet head)
// and so taking at least the least flow of a walk lateral. Summed from the
// far end towards the feed, the friction of those flows on top of the last
// lateral's head is no more than the head of its first row, which the bound
// judges; true when it passes the bound.
bool rerunPassesTheBound(const FlushBlockInputs &in, int walk, const LeastLaterals &least) {
    double head = least.walk.leastInletHead(), flow = 0;
    for (int i = walk; i >= 1; --i) {
        flow += least.walk.at(walkLimit(in, head));
        head += flushManifoldFriction(in.distance, flow, in.distributerDiameter);
        if (head > kMaxFlushRaiseHead)
            return true;
    }
    return head > kMaxFlushRaiseHead;
}

// Blocks whose laterals would need more than the head bound whatever the
// runs find, known from marches of the line made where the boxes are read:
// only as many as take no noticeable time.
std::string leastHeadRefusal(const FlushBlockInputs &in, FlushLayout layout, FlushPasses passes,
                             int walk, int marches) {
    const auto least = leastLaterals(in, layout, marches);
    if (!least)
        return {};
    // A run alone is judged by its own rows; a run followed by its rerun
    // ("u/d") by the rerun's, whatever head the run part reached at the
    // feed. A rerun alone starts from the grid on show and keeps its own
    // refusals.
    if (passes == FlushPasses::Run)
        return runPassesTheBound(in, walk, *least) ? flushDistributerTooSmall(in.us) : "";
    if (passes == FlushPasses::RunAndRerun && rerunPassesTheBound(in, walk, *least))
        return flushDistributerTooSmall(in.us, true);
    return {};
}

// Blocks that no run can finish, known before the first march.
std::string workRefusal(const FlushBlockInputs &in, FlushLayout layout, FlushPasses passes) {
    const bool rerunToo = passes != FlushPasses::Run;
    const int walk = walkPositions(in.distance, in.walkEnd);
    const double line = layout == FlushLayout::Joined ? 2 * in.lateral.length : in.lateral.length;
    const double steps = std::floor(line / in.lateral.spacing) + 1;
    // Every lateral takes at least one march and the work of a lateral: the
    // run's first lateral and its walk, and the rerun's first lateral and its
    // walk of one more position.
    const double marches = (walk + 1) + (rerunToo ? walk + 2 : 0);
    if (marches * (steps + double(kFlushLateralWork)) > double(in.workBudget))
        return flushBlockTooLarge("(" + NumText(walk + 1) + " laterals of " + NumText(steps) +
                                  " emitters)");
    // The first lateral's inlet must reach the start head.
    if (in.flushInletHead > kMaxFlushRaiseHead)
        return flushLateralHeadTooHigh(in.us);
    const double typedHead = in.typedHead();
    if (typedHead > kMaxFlushRaiseHead)
        return flushInletPressureTooHigh(in.us);
    if (!in.headBoundsUpFront)
        return {};
    const double boundMarches = std::min(kMaxBoundMarches, std::floor(kMaxBoundWork / steps));
    // A run's first march is from the bare exit head. Where a joined line
    // needs more than the bound there, every run stops at it before any walk,
    // whatever the count: that is named before any cause that rests on the
    // count or the manifolds. A line too long to march here, or whose march
    // fails, is left to the run.
    if (layout == FlushLayout::Joined) {
        if (boundMarches < 1)
            return {};
        const double d = in.lateral.pipe.innerDiameter;
        const double endFlow = flushEndFlow(in.velocity, d);
        const BlockMarch first = flushBlockMarch(in.lateral, flushEndHead(endFlow, d), endFlow,
                                                 in.lateral.emitterX == 0, false, true);
        if (first.failed)
            return {};
        if (first.inletHead > kMaxFlushRaiseHead)
            return flushJoinedLineHeadTooHigh(in.us, 2 * in.lateral.length);
    }
    // Every lateral passes at least the flushing flow (shaved by a hair for
    // the rounding of a walk lateral's end flow). A run's distributer head
    // at its first row is its first lateral's inlet head, above 0, and the
    // friction of its walk; a rerun's first row is above 0 by more than the
    // friction of the rest of its walk, where each distance carries the
    // laterals beyond it.
    const double endFlow = flushEndFlow(in.velocity, in.lateral.pipe.innerDiameter);
    const int spans = passes == FlushPasses::Run ? walk : walk - 1;
    if (leastFriction(spans, in.distance, endFlow * (1 - 1e-9), in.distributerDiameter) >
        kMaxFlushRaiseHead)
        return flushDistributerTooSmall(in.us, passes != FlushPasses::Run);
    if (boundMarches >= 2)
        if (std::string why = leastHeadRefusal(in, layout, passes, walk, int(boundMarches));
            !why.empty())
            return why;
    // Each restart for a drainage head at or below 0 raises the start head
    // by 0.1 m (1 m for joined laterals); the first lateral distance alone
    // would take it past the bound.
    const double sides = layout == FlushLayout::TwoSides ? 2 : 1;
    if (walk > 0 &&
        leastFriction(1, in.distance, sides * endFlow, in.drainageDiameter) > kMaxFlushRaiseHead)
        return flushDrainageTooSmall(in.us, rerunToo);
    return {};
}

} // namespace

std::string flushFirstLateralUnsettled(bool rerunRows) {
    if (rerunRows)
        return "The first lateral's end head does not settle at the start head that row 1 "
               "gives the rerun, which the distributer's friction sets. Pick a larger "
               "distributer pipe (the pipe box over the distributer).";
    return "The first lateral's end head does not settle at this start head. Change the inlet "
           "pressure or the flushing velocity.";
}

double flushManifoldFriction(double distance, double flow, double diameter) {
    return distance * std::pow(flow, 1.852) / std::pow(diameter, 4.872) / 3;
}

std::string flushHeadBoundText(bool us) {
    return headText(kMaxFlushRaiseHead, us);
}

namespace {

// The single press named first after a double click, then what else finishes it.
std::string singlePressFirst(FlushPressShows press) {
    switch (press) {
    case FlushPressShows::FeedEnd:
        return "A single press of the layout flushes it with the drainage outlet at the feed "
               "end; or pick";
    case FlushPressShows::FarEnd:
        return "A single press of the layout flushes it with the drainage outlet at the far "
               "end, walked from the start head; or pick";
    case FlushPressShows::None:
        break;
    }
    return "Pick";
}

} // namespace

std::string flushDistributerTooSmall(bool us, bool rerunRows, FlushPressShows press) {
    if (rerunRows)
        return "The distributer pipe is too small for this block: with its friction, its "
               "laterals would need more than " +
               flushHeadBoundText(us) +
               " at the distributer, or the distributer head would fall to 0 or below along "
               "it. " +
               singlePressFirst(press) + " a larger distributer pipe (the pipe box over the "
               "distributer)" +
               kFewerLaterals;
    return "The distributer pipe is too small for this block: the laterals would need more "
           "than " +
           flushHeadBoundText(us) +
           " to meet it. Pick a larger distributer pipe (the pipe box over the distributer)" +
           kFewerLaterals;
}

std::string flushDrainageTooSmall(bool us, bool) {
    return "The drainage pipe is too small for this block: its friction keeps taking the "
           "drainage head below 0, and the start head raised to meet it would pass " +
           flushHeadBoundText(us) +
           ". Pick a larger drainage pipe (the pipe box over the drainage manifold), type a lower "
           "flushing velocity" +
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
           " at its inlet to be flushed at this velocity. Analyse a shorter lateral or one with "
           "a larger pipe, or type a lower flushing velocity.";
}

std::string flushJoinedLineHeadTooHigh(bool us, double lineLength) {
    return "The two joined laterals need more than " + flushHeadBoundText(us) +
           " at their inlet to be flushed at this velocity: the friction of their line of " +
           lengthText(lineLength, us) +
           " alone takes it. Flush the laterals unjoined (layout 1 or \"1 2\"), analyse a shorter "
           "lateral or one with a larger pipe, or type a lower flushing velocity.";
}

std::string flushPartFullNote(int laterals) {
    return "Block: " + NumText(laterals) +
           (laterals == 1 ? " lateral of these rows runs" : " laterals of these rows run") +
           " part-full by gravity where the ground takes the head to 0.";
}

std::string flushDistributerHeadAtZero() {
    return std::string("The distributer head falls to 0 or below along this block: its friction "
                       "takes more head than the block starts with. Pick a larger distributer "
                       "pipe (the pipe box over the distributer), type a higher inlet pressure") +
           kOtherWalkEnd;
}

std::string flushDrainageHeadAtZero(bool) {
    return std::string("The drainage head falls to 0 or below in this block: no flushing nozzle "
                       "can be sized for it. Pick a larger drainage pipe (the pipe box over the "
                       "drainage manifold), type a higher inlet pressure") +
           kFewerLaterals;
}

std::string flushFarOutletCannotFlush(bool feedEndStands, bool farOutletOn,
                                      FlushPressShows press) {
    // After a double click a single press of the layout shows the block the
    // press showed before the rerun.
    const std::string feedEnd = !feedEndStands ? "Pick"
                                : farOutletOn
                                    ? "Flush it with the drainage outlet at the feed end "
                                      "(\"u/d\" again), pick"
                                    : singlePressFirst(press);
    return std::string("This block cannot be flushed with its drainage opening at the far end: "
                       "the laterals' own end heads keep the drainage head above what its "
                       "farthest laterals can flush against, however high the start head. ") +
           feedEnd + " a larger distributer pipe (the pipe box over the distributer)" +
           kFewerLaterals;
}

std::string flushBlockUnsettled(int restarts) {
    return "This block does not settle: its run started over more than " + NumText(restarts) +
           " times (the drainage head, the nozzle or the manifolds' balance kept changing) "
           "without a result. Pick other manifold pipes, type another inlet pressure" +
           kOtherWalkEnd;
}

std::string flushLateralCannotReach(bool us, bool spacingInFeet, double spacing, double lengthE) {
    const double least = kEmitterLength - lengthE;
    if (spacing < least)
        return "The lateral's emitters stand less than " + spacingText(least, us, spacingInFeet) +
               " apart, and flushing is not computed for emitters so close. To flush this "
               "dripline, calculate the lateral again with an emitter spacing of at least " +
               sentenceEnd(spacingText(least, us, spacingInFeet));
    return "The lateral cannot meet the distributer head: raising its end head by up to " +
           flushHeadBoundText(us) +
           " does not bring its inlet head up to it. Change the lateral's emitter spacing or "
           "length, or the flushing velocity.";
}

std::string flushFrictionLengthRefusal(const FlushLateral &lat, bool us, bool spacingInFeet) {
    // No spacing at all is refused in its own words.
    if (!(lat.spacing > 0))
        return {};
    const double least = kEmitterLength - lat.pipe.lengthE;
    if (lat.spacing < least)
        return flushLateralCannotReach(us, spacingInFeet, lat.spacing, lat.pipe.lengthE);
    if (lat.spacing == least)
        return "The lateral's emitters stand only " + spacingText(least, us, spacingInFeet) +
               " apart, and flushing is not computed for emitters so close. To flush this "
               "dripline, calculate the lateral again with an emitter spacing above " +
               sentenceEnd(spacingText(least, us, spacingInFeet));
    return {};
}

std::string flushBlockTooLarge(const std::string &detail) {
    return "This block is too large for one run" + (detail.empty() ? "" : " " + detail) +
           ": its marches and the raises of their end heads would take more work than " +
           NumText(double(kFlushBlockWorkBudget) / 1e6) +
           " million emitter steps. Analyse a shorter lateral, enter a larger \"Lateral "
           "Distance\"" +
           kFewerLaterals;
}

std::string flushBlockRefusal(const FlushBlockInputs &in, FlushLayout layout, FlushPasses passes) {
    if (!(in.distance > 0))
        return "Lateral Distance must be above 0";
    if (!(in.walkEnd >= 0))
        return "No. Of Lateral (the walk's end along the distributer) must not be below 0";
    if (in.walkEnd / in.distance > kMaxLaterals)
        return "More than 10000 laterals: no flushing run";
    if (!(in.lateral.spacing > 0))
        return "Emitter spacing must be above 0";
    // Emitters so close that the friction between two of them is 0 or
    // below: no march of the lateral means anything, and a run would work
    // toward a bound that is not the cause.
    if (std::string why = flushFrictionLengthRefusal(in.lateral, in.us, in.spacingInFeet);
        !why.empty())
        return why;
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
    return workRefusal(in, layout, passes);
}
