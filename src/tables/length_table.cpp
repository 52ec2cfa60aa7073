#include "tables/length_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/units.h"
#include "common/vbtext.h"
#include "common/vector_state.h"
#include "lateral/criterion_bounds.h"
#include "lateral/end_head_search.h"
#include "lateral/march_step.h"

namespace {

// Bounds that keep every loop finite whatever the boxes hold. A march that
// reaches this many emitters has no length to show.
constexpr int kMaxEmitters = 200000;
// A march's inlet head must fall strictly within this of the head asked for.
constexpr double kHeadTolerance = 0.1;
// How often a march looks at the cancel flag, in emitters.
constexpr int kCancelCheckEvery = 1024;
// The most threads a table is solved on.
constexpr unsigned kMaxTableThreads = 16;

enum class MarchEnd {
    Met,       // the criterion was met: a length
    Counted,   // the emitters asked for were marched, whatever the criterion said
    Capped,    // the emitter limit came first
    TooHigh,   // the head passed the ceiling while rising for good: the inlet head is higher
    NoHead,    // a head of 0 or below, or a flow or head step without value
    Cancelled, // the caller asked to stop
};

struct MarchResult {
    MarchEnd end = MarchEnd::Met;
    int emitters = 0;                    // the emitters marched
    double length = 0;                   // (emitters - 1) spacings: up to the last emitter
    double inletHead = 0;                // the head one spacing upstream of the last emitter
    double slope = 0;                    // d inletHead / d far-end head, with the emitters held
    double flow = 0;                     // the last emitter's flow
    int firstStop = 0;                   // the first emitter whose flows met the criterion
    std::optional<double> nextInletHead; // one emitter further on, after the criterion was met
    double lowestHead = 0;               // a counted march: the lowest head at an emitter
    // A counted march: the criterion's value nearest to being met over the
    // emitters marched (the largest flow variation, the smallest uniformity).
    double worst = 0;
    // A counted march: the highest and the lowest head, the criterion's
    // value nearest to being met, and the smallest and largest flow, over
    // every emitter but the last.
    double highestBeforeLast = 0;
    double lowestBeforeLast = 0;
    double worstBeforeLast = 0;
    double smallestBeforeLast = 0, largestBeforeLast = 1;
    double stopValue = 0;  // the criterion's value at firstStop
    double lastValue = 0;  // and at the last emitter marched
    double lowestRate = 1; // d lowestHead / d far-end head
};

// One lateral of the table marched from its far end: every emitter's flow at
// its head, the head gained over each spacing towards the inlet, and the
// criterion on the flows marched so far. The powers of the pipe and the
// exponents are set up once per cell. Along the way the march also carries
// how its heads move with the far-end head, for the search's next trial.
class Marcher {
public:
    Marcher(const LengthProduct &p, double spacing, double slopeFraction, double target,
            bool uniformity, const std::atomic<bool> *cancel)
        : p_(p), spacing_(spacing), slopeFraction_(slopeFraction), target_(target),
          uniformity_(uniformity), cancel_(cancel), flowPower_(p.emitterX),
          insertionPower_(p.insertionM), bore_(checkedPow(p.innerDiameter, 4.872)),
          frictionLength_((spacing - 0.07) + p.lengthE), slopeGain_(spacing * slopeFraction),
          gainOnlyGrows_(p.insertionC == 0 || (p.insertionC > 0 && p.insertionM >= 0)),
          squareRootLaw_(p.emitterX == 0.5),
          flowPowerLaw_(p.orifice || (p.emitterK > 0 && p.emitterX >= 0)),
          flowExponent_(p.orifice ? 0.5 : p.emitterX),
          orderedInEndHead_(flowPowerLaw_ && gainOnlyGrows_ && slopeFraction >= 0 &&
                            (spacing - 0.07) + p.lengthE >= 0 && 1.852 * flowExponent_ <= 1 &&
                            (p.insertionC == 0 || p.insertionM * flowExponent_ <= 1)) {}

    // Marches until the criterion is met. ceiling: a head that, once passed on
    // a rising stretch, tells that the inlet head will be higher still
    // (friction only grows towards the inlet), so the march can stop there.
    // With emitters above 0 it marches exactly that many instead, noting the
    // first emitter that meets the criterion.
    MarchResult run(double endHead, double ceiling, int emitters = 0) const {
        MarchResult r;
        double total = 0, head = endHead;
        double headSlope = 1, totalSlope = 0; // d head, d total / d far-end head
        double smallest = std::numeric_limits<double>::infinity(), largest = 0;
        r.lowestHead = head;
        double highest = head;
        r.worst = uniformity_ ? std::numeric_limits<double>::infinity() : 0;
        const int last = emitters > 0 ? emitters : kMaxEmitters;
        for (int n = 1; n <= last; ++n) {
            if (n % kCancelCheckEvery == 0 && cancel_ && cancel_->load(std::memory_order_relaxed))
                return end(r, MarchEnd::Cancelled);
            const auto q = flowAt(head);
            if (!q)
                return end(r, MarchEnd::NoHead);
            r.flow = *q;
            r.emitters = n;
            total += *q;
            totalSlope += flowSlope(*q, head) * headSlope;
            if (head < r.lowestHead) {
                r.lowestHead = head;
                r.lowestRate = headSlope;
            }
            highest = std::max(highest, head);
            const auto gain = headGain(total);
            if (!gain)
                return end(r, MarchEnd::NoHead);
            head += gain->value;
            headSlope += gain->slope * totalSlope;
            smallest = std::min(smallest, *q);
            largest = std::max(largest, *q);
            const double value = criterion(smallest, largest, total, n);
            r.lastValue = value;
            if (emitters > 0)
                r.worst = uniformity_ ? std::min(r.worst, value) : value;
            if (emitters > 0 && n == emitters - 1) {
                r.highestBeforeLast = highest;
                r.lowestBeforeLast = r.lowestHead;
                r.worstBeforeLast = r.worst;
                r.smallestBeforeLast = smallest;
                r.largestBeforeLast = largest;
            }
            if (r.firstStop == 0 && meets(value)) {
                r.firstStop = n;
                r.stopValue = value;
                if (emitters == 0) {
                    r.nextInletHead = nextHead(head, total);
                    return at(r, head, headSlope, MarchEnd::Met);
                }
            }
            if (emitters == 0 && head > ceiling && gain->value > 0 && gainOnlyGrows_)
                return at(r, head, headSlope, MarchEnd::TooHigh);
        }
        if (emitters > 0)
            r.nextInletHead = nextHead(head, total);
        return emitters > 0 ? at(r, head, headSlope, MarchEnd::Counted) : end(r, MarchEnd::Capped);
    }

    // The inlet head of a march of `emitters` from a far-end head of 0, every
    // head at or below 0 giving no flow (friction and insertion loss from the
    // flow in the pipe as it is, the slope as usual). Where flows never fall
    // as the head rises and gains never fall as the flow grows, every head of
    // a march from a far-end head above 0 is at least this march's head at
    // the same step, and so is its inlet head. Nothing where the laws do not
    // allow that or a step has no value.
    std::optional<double> inletHeadFromNoHead(int emitters) const {
        if (!headsFollowEndHead())
            return std::nullopt;
        double head = 0, total = 0;
        for (int n = 1; n <= emitters; ++n) {
            if (n % kCancelCheckEvery == 0 && cancel_ && cancel_->load(std::memory_order_relaxed))
                return std::nullopt; // the next march ends the search
            if (head > 0) {
                const auto q = flowAt(head);
                if (!q)
                    return std::nullopt;
                total += *q;
            }
            const auto gain = total > 0 ? headGain(total) : Gain{slopeGain_, 0};
            if (!gain)
                return std::nullopt;
            head += gain->value;
        }
        return head;
    }

    // A counted march that met the criterion nowhere meets it nowhere on any
    // march of its count whose inlet head lies within `shift` (m) of its own.
    // With flows that follow a power law of the head (exponent x >= 0) and
    // gains that never fall as the flow grows, every head moves with the
    // far-end head no more than the next one towards the inlet does, so by
    // no more than the inlet head: by up to `shift`, and the heads stay above
    // 0 while the lowest is above `shift`. Then no two flows move apart by
    // more than the factor ((lowest - shift) / (lowest + shift))^x, checked
    // against the march's closest approach to the criterion (with a margin
    // for the rounding of the sums).
    bool meetsNowhereWithin(const MarchResult &r, double shift) const {
        if (!headsFollowEndHead() || r.end != MarchEnd::Counted || r.firstStop != 0 ||
            !(r.lowestHead - shift > 0))
            return false;
        const double spread =
            std::pow((r.lowestHead - shift) / (r.lowestHead + shift), flowExponent_);
        if (uniformity_)
            return r.worst * spread > target_ * (1 + kCriterionMargin);
        return 1 - (1 - r.worst) * spread < target_ / 100 * (1 - kCriterionMargin);
    }

    // A counted march whose inlet head lies `drop` (m) or less above that of
    // another march of its count: that march meets the criterion before its
    // last emitter, or runs a head out. Its far-end head is lower, and under
    // the laws above every head is lower by up to `drop`. For a flow
    // variation: the smallest flow before the last emitter is no larger than
    // here, and the largest no smaller than the law gives at the highest head
    // less `drop`. For an emission uniformity: the smallest flow is no
    // larger, and the mean falls by no more than the law gives at the lowest
    // head less `drop`.
    bool failsBelowWithin(const MarchResult &r, double drop) const {
        if (!headsFollowEndHead() || r.end != MarchEnd::Counted || r.emitters < 2)
            return false;
        const double head = uniformity_ ? r.lowestBeforeLast : r.highestBeforeLast;
        if (!(head - drop > 0))
            return false;
        return metBeforeLastWithin(uniformity_, target_, r.worstBeforeLast, ratioBeforeLast(r),
                                   std::pow(head / (head - drop), flowExponent_));
    }

    // A counted march whose inlet head lies `rise` (m) or less below that of
    // another march of its count: that march meets the criterion before its
    // last emitter. Its far-end head is higher, and every head higher by up
    // to `rise`: no flow falls, and none grows by more than the law gives at
    // the lowest head before the last emitter raised by `rise`. The smallest
    // flow grows by no more than that, the largest and the mean do not fall.
    bool failsAboveWithin(const MarchResult &r, double rise) const {
        if (!headsFollowEndHead() || r.end != MarchEnd::Counted || r.emitters < 2 ||
            !(r.lowestBeforeLast > 0))
            return false;
        return metBeforeLastWithin(
            uniformity_, target_, r.worstBeforeLast, ratioBeforeLast(r),
            std::pow((r.lowestBeforeLast + rise) / r.lowestBeforeLast, flowExponent_));
    }

    // Every head moves with the far-end head at least as much as the far-end
    // head does (flows never fall as the head rises, gains never fall as the
    // flow grows): a far-end head lower than a march's by its lowest head
    // runs that head out.
    bool headsFollowEndHead() const { return flowPowerLaw_ && gainOnlyGrows_; }

    // A counted march that met the criterion nowhere: how far (m) every head
    // may move while its last emitter still does not meet it (0 where the
    // laws do not tell). Heads that move by up to s move no two flows apart
    // by more than the factor ((lowest - s) / (lowest + s))^x; that factor is
    // solved for against the criterion's value at the last emitter, or for a
    // flow variation against how far inside the other flows' range the last
    // flow lies (a last flow that is neither the smallest nor the largest
    // leaves the variation as it was before it), with a margin for the
    // rounding of the sums.
    double lastClearShift(const MarchResult &r) const {
        if (!headsFollowEndHead() || r.end != MarchEnd::Counted || r.firstStop != 0)
            return 0;
        double spread = spreadKeepingUnmet(uniformity_, target_, r.lastValue);
        if (!uniformity_ && r.emitters >= 2 && r.flow > 0)
            spread =
                std::min(spread, lastFlowInside(r.flow, r.smallestBeforeLast, r.largestBeforeLast));
        return shiftWithinSpread(r.lowestHead, spread, flowExponent_);
    }

    // Counted marches that tell their count's verdict fed at the head asked
    // for from any distance to it: one below that head meeting the criterion
    // nowhere (with a margin for the rounding of the sums), that the count
    // does not fail; one above it meeting the criterion before its last
    // emitter, that the count fails.
    //
    // On ground that does not fall towards the far end, with flows k*H^x and
    // gains c*Q^p + s with c, s >= 0 and p*x <= 1, raising the far-end head
    // by a factor L >= 1 raises no head by more than L (each gain grows by at
    // most L^(p*x) <= L, by induction along the lateral) and lowers none. So
    // the far-end flow over each other one, (e / h_k)^x, never falls as the
    // far-end head e rises: the flow variation up to each emitter never grows
    // and the emission uniformity never falls. The lateral fed at the head
    // asked for has a higher far-end head than a march below that head, a
    // lower one than a march above it, and keeps their verdicts.
    bool meetsNowhereAbove(const MarchResult &r) const {
        if (!orderedInEndHead_ || r.end != MarchEnd::Counted || r.firstStop != 0)
            return false;
        if (uniformity_)
            return r.worst > target_ * (1 + kCriterionMargin);
        return r.worst < target_ / 100 * (1 - kCriterionMargin);
    }
    bool failsBelow(const MarchResult &r) const {
        if (!orderedInEndHead_ || r.end != MarchEnd::Counted || r.firstStop == 0 ||
            r.firstStop >= r.emitters)
            return false;
        if (uniformity_)
            return r.stopValue < target_ * (1 - kCriterionMargin);
        return r.stopValue > target_ / 100 * (1 + kCriterionMargin);
    }

private:
    static double ratioBeforeLast(const MarchResult &r) {
        return r.smallestBeforeLast / r.largestBeforeLast;
    }

    // The head one emitter further on from `head` with `total` in the pipe.
    std::optional<double> nextHead(double head, double total) const {
        const auto q = flowAt(head);
        if (!q)
            return std::nullopt;
        const auto gain = headGain(total + *q);
        if (!gain)
            return std::nullopt;
        return head + gain->value;
    }
    static MarchResult end(MarchResult r, MarchEnd e) {
        r.end = e;
        return r;
    }
    MarchResult at(MarchResult r, double head, double headSlope, MarchEnd e) const {
        r.inletHead = head;
        r.slope = headSlope;
        r.length = wholeSpacings(r.emitters - 1, spacing_);
        return end(r, e);
    }

    // The flow (l/h) of an emitter at the head (m); nothing at a head of 0 or
    // below, where neither law gives a flow the criterion can use.
    std::optional<double> flowAt(double head) const {
        if (!(head > 0))
            return std::nullopt;
        double q;
        if (p_.orifice) {
            q = 1000 * (p_.nozzleDiameter * p_.nozzleDiameter * (0.01165 * std::sqrt(head)));
        } else if (squareRootLaw_) {
            q = p_.emitterK * std::sqrt(head); // the same power, several times faster
        } else {
            const auto hx = flowPower_(head);
            if (!hx)
                return std::nullopt;
            q = p_.emitterK * *hx;
        }
        if (!(q > 0) || !std::isfinite(q))
            return std::nullopt;
        return q;
    }
    // d flow / d head at a head above 0.
    double flowSlope(double q, double head) const {
        return (p_.orifice ? 0.5 : p_.emitterX) * q / head;
    }

    struct Gain {
        double value; // m
        double slope; // d value / d flow in the pipe
    };
    // The head gained over one spacing towards the inlet, in this table's own
    // order of operations: ((c*Q^m + (Q^1.852*((S - 0.07) + e)/D^4.872)/3) + S*slope).
    std::optional<Gain> headGain(double total) const {
        double insertion = 0;
        if (p_.insertionC != 0) {
            const auto qm = insertionPower_(total);
            if (!qm)
                return std::nullopt;
            insertion = p_.insertionC * *qm;
        }
        if (!(total >= 0) || !bore_ || *bore_ == 0)
            return std::nullopt;
        const double q1852 = std::pow(total, 1.852);
        if (!std::isfinite(q1852))
            return std::nullopt;
        const double friction = (q1852 * frictionLength_ / *bore_) / 3;
        const double gain = (insertion + friction) + slopeGain_;
        if (!std::isfinite(gain))
            return std::nullopt;
        return Gain{gain, (p_.insertionM * insertion + 1.852 * friction) / total};
    }

    // The emission uniformity (%) or the flow variation (a share) of the
    // flows marched so far.
    double criterion(double smallest, double largest, double total, int n) const {
        return uniformity_ ? 96.2 * (smallest / (total / n)) : (largest - smallest) / largest;
    }
    bool meets(double value) const {
        return uniformity_ ? value <= target_ : value >= target_ / 100;
    }

    const LengthProduct &p_;
    double spacing_, slopeFraction_, target_;
    bool uniformity_;
    const std::atomic<bool> *cancel_;
    CheckedPower flowPower_, insertionPower_;
    std::optional<double> bore_;
    double frictionLength_; // (S - 0.07) + e
    double slopeGain_;      // S * slope
    bool gainOnlyGrows_;    // the insertion loss does not fall as the flow grows
    bool squareRootLaw_;    // q = k * sqrt(H)
    bool flowPowerLaw_;     // q = k * H^x with x >= 0 (an orifice's x is 0.5)
    double flowExponent_;
    bool orderedInEndHead_; // see meetsNowhereAbove
};

} // namespace

int countRange(double from, double step, double to) {
    int n = 0;
    forRange(from, step, to, [&](double) { ++n; });
    return n;
}

double criterionStep(const LengthTableInput &in) {
    return (in.uniformity ? -1.0 : 1.0) * in.criterion.step;
}

double tableNozzleDiameter659(double nozzle) {
    struct Pair {
        double number, diameter;
    };
    static constexpr Pair kMap[] = {{2, 1.7704}, {3, 2.1683}, {4, 2.472},
                                    {6, 3.359},  {8, 3.5408}, {9, 4.189}};
    for (const Pair &m : kMap)
        if (nozzle == m.number)
            return m.diameter;
    return nozzle;
}

namespace {

// Counted marches of a cell, as the fixed-inlet search asks for them. A
// cancelled march ends that search at once.
struct CountedMarches {
    const Marcher &marcher;
    double H; // the inlet head asked for
    bool cancelled = false;

    CountedMarch operator()(double endHead, int emitters) {
        CountedMarch c;
        if (!cancelled && !(endHead > 0)) {
            c.inletHeadBound = marcher.inletHeadFromNoHead(emitters);
        } else if (!cancelled) {
            const MarchResult m = marcher.run(endHead, 0, emitters);
            cancelled = m.end == MarchEnd::Cancelled;
            c.reached = m.end == MarchEnd::Counted;
            if (m.end == MarchEnd::NoHead)
                c.ranOutAt = m.emitters + 1;
            c.lastClearShift = marcher.lastClearShift(m);
            if (c.reached && marcher.headsFollowEndHead()) {
                c.lowestHead = m.lowestHead;
                c.lowestRate = m.lowestRate;
            }
            c.inletHead = m.inletHead;
            c.slope = m.slope;
            c.firstStop = m.firstStop;
            c.lastFlow = m.flow;
            c.nextInletHead = m.nextInletHead;
            const double miss = m.inletHead - H, tolerance = kFixedInletTolerance * H;
            c.meetsNowhereAtH = marcher.meetsNowhereWithin(m, std::fabs(miss) + tolerance) ||
                                (-miss > tolerance && marcher.meetsNowhereAbove(m));
            c.failsAtH = (miss > tolerance && (marcher.failsBelowWithin(m, miss + tolerance) ||
                                               marcher.failsBelow(m))) ||
                         (-miss > tolerance && marcher.failsAboveWithin(m, -miss + tolerance));
        }
        c.tooLong = cancelled;
        return c;
    }
};

CrossingEnd crossingEnd(MarchEnd e) {
    switch (e) {
    case MarchEnd::Met:
    case MarchEnd::Counted:
        return CrossingEnd::Met;
    case MarchEnd::TooHigh:
        return CrossingEnd::TooHigh;
    case MarchEnd::Capped:
        return CrossingEnd::TooLong;
    case MarchEnd::NoHead:
        return CrossingEnd::TooLow;
    case MarchEnd::Cancelled:
        break;
    }
    return CrossingEnd::Cancelled;
}

} // namespace

// A cell is the lateral at the crossing of the inlet head H (crossingLateral,
// the rule the lateral analysis decides by too), its inlet head within 0.1 m
// of H. The search starts at the inlet head raised by 2.5 times the criterion
// in percent.
LengthSolution solveMaximumLength(const LengthProduct &p, double inletHead, double spacing,
                                  double slopeFraction, double targetPercent, bool uniformity,
                                  const std::atomic<bool> *cancel, int maxMarches) {
    LengthSolution s;
    const double h = inletHead;
    const Marcher marcher(p, spacing, slopeFraction, targetPercent, uniformity, cancel);
    bool cancelled = false;
    auto march = [&](double endHead) {
        const MarchResult m = marcher.run(endHead, 2 * h + 1);
        s.last = {h, endHead, m.inletHead, spacing, m.length, m.flow, targetPercent};
        cancelled = cancelled || m.end == MarchEnd::Cancelled;
        CrossingMarch c{crossingEnd(m.end), m.emitters, m.inletHead, m.slope, m.flow};
        c.nextInletHead = m.nextInletHead;
        return c;
    };
    CountedMarches counted{marcher, h};
    CrossingSearch search{{h, kHeadTolerance, kHeadTolerance},
                          h + h * (targetPercent * 2.5 / 100),
                          maxMarches,
                          kMaxEmitters};
    search.fallingGround = slopeFraction < 0;
    const CrossingLateral lateral = crossingLateral(
        search, march, counted,
        [](double, const CrossingMarch &) -> std::optional<double> { return std::nullopt; });
    s.marches = lateral.marches;
    s.marchesRanOut = lateral.marchesRanOut;
    if (cancelled || counted.cancelled) {
        s.cancelled = true;
        return s;
    }
    if (!lateral.found)
        return s;
    s.length = wholeSpacings(lateral.emitters - 1, spacing);
    s.fixedInlet = lateral.fixedInlet;
    s.last = {h,         lateral.endHead,  lateral.inletHead, spacing,
              *s.length, lateral.lastFlow, targetPercent};
    return s;
}

int lengthTablePasses(const LengthTableInput &in) {
    return countRange(in.slope.from, in.slope.step, in.slope.to) *
           countRange(in.criterion.from, criterionStep(in), in.criterion.to) *
           countRange(in.head.from, in.head.step, in.head.to);
}

namespace {

// The first value of a range at or beyond a limit no table can use, or
// nothing. A value the repeated addition leaves a hair off 0 (.3 less three
// steps of .1) is 0.
template <class Out>
std::optional<double> firstValueOut(double from, double step, double to, Out out) {
    std::optional<double> reached;
    forRange(from, step, to, [&](double v) {
        if (v != from && std::abs(v) < 1e-9 * std::abs(step))
            v = 0;
        if (out(v) && !reached)
            reached = v;
    });
    return reached;
}

// A range that reaches a value no table can use, with what to change: the
// From when the range starts there, else the Step as typed.
std::string rangeReaches(const char *row, double reached, const TableRange &typed,
                         const std::string &unit, const std::string &limit) {
    const char *change = reached == typed.from ? "Change its From."
                         : typed.step > 0      ? "Make its Step smaller."
                                               : "Make its Step nearer 0.";
    return std::string(row) + ": the range reaches " + Trim(Str(reached)) + unit +
           ", and a lateral can only meet " + limit + ". " + change;
}

// The criterion values no lateral can meet: a flow variation of 0 % or less
// (every lateral ends at its first emitter) or of 100 % or more (the smallest
// flow would have to reach 0), an emission uniformity of 0 % or less.
std::optional<std::string> criterionRefusal(const LengthTableInput &in) {
    const char *row = in.uniformity ? "E. Uniformity" : "Flow Variation";
    const auto reached =
        firstValueOut(in.criterion.from, criterionStep(in), in.criterion.to,
                      [&](double v) { return in.uniformity ? v <= 0 : v <= 0 || v >= 100; });
    if (!reached)
        return std::nullopt;
    const std::string limit = in.uniformity ? "an emission uniformity above 0 %"
                                            : "a flow variation above 0 % and below 100 %";
    return rangeReaches(row, *reached, in.criterion, " %", limit);
}

// Heads of 0 or below give no emitter any flow: no lateral, only a column of
// "--" under a head label of 0 or below.
std::optional<std::string> headRefusal(const LengthTableInput &in) {
    const auto reached =
        firstValueOut(in.head.from, in.head.step, in.head.to, [](double v) { return v <= 0; });
    if (!reached)
        return std::nullopt;
    return rangeReaches("Head Pressure", *reached, in.head, isUS(in.unitSystem) ? " psi" : " m",
                        "a head pressure above 0");
}

} // namespace

SpacingUnit tableSpacingUnit(double unitSystem) {
    if (isUSDripline(unitSystem))
        return {kInchesPerMetre, "in."};
    if (spacingInFeet(unitSystem))
        return {kFeetPerMetreTables, "ft"};
    return {};
}

std::optional<std::string> lengthTableRefusal(const LengthTableInput &in) {
    struct Row {
        const char *name;
        double from, step, to;
    };
    const Row rows[] = {{"Slope", in.slope.from, in.slope.step, in.slope.to},
                        {in.uniformity ? "E. Uniformity" : "Flow Variation", in.criterion.from,
                         criterionStep(in), in.criterion.to},
                        {"Head Pressure", in.head.from, in.head.step, in.head.to}};
    for (const Row &r : rows) {
        if (r.step == 0)
            return std::string(r.name) + ": the Step is 0, the range never ends.";
        if (!rangeGoesOn(r.from, r.step, r.to))
            return std::string(r.name) + ": the range from From to To is empty.";
    }
    if (auto refused = criterionRefusal(in))
        return refused;
    if (auto refused = headRefusal(in))
        return refused;
    // Rows past 60 and columns past 60 are never stored: a range that long is
    // refused rather than computed for nothing.
    const int tableRows = countRange(in.slope.from, in.slope.step, in.slope.to) *
                          countRange(in.criterion.from, criterionStep(in), in.criterion.to);
    if (tableRows > kLengthGridSize)
        return "The slope and criterion ranges give more than 61 rows; raise a Step.";
    if (countRange(in.head.from, in.head.step, in.head.to) * kSpacingsPerHead > kLengthGridSize)
        return "The head pressure range gives more than 10 heads; raise its Step.";
    for (int j = 0; j < kSpacingsPerHead; ++j)
        if (!(in.spacingFrom + j * in.spacingStep > 0))
            return "Spacing: every spacing from From by Step must be above 0.";
    if (!(in.product.innerDiameter > 0))
        return "The lateral pipe has no inner diameter.";
    // The tables keep the product they opened with: after a remedy they are
    // opened again.
    if (in.product.orifice && !(in.product.nozzleDiameter > 0))
        return "The sprinkler has no nozzle size: type it in the lateral window's nozzle box, "
               "then \"Back\" here and \"Flow Charts\" there.";
    if (!in.product.orifice && !(in.product.emitterK > 0))
        return "The emitter has no flow law: choose the product in its catalogue (from the "
               "product-group window) and take it to \"Hydraulic  Analysis\" from there.";
    if (!in.product.orifice && in.product.emitterX == 0)
        return "The emitter flow does not change with the pressure (exponent 0): "
               "no length limit can be found.";
    return std::nullopt;
}

namespace {

// One head pass of the table: its slope, criterion and head, and where its
// six spacings go in the grid.
struct HeadPass {
    double slopeFraction;
    double target;
    double inletHead; // m
    int row, col;
};

} // namespace

// The head passes are laid out in the window's loop order, then solved on
// every core: each cell is its own lateral, so the grid is the same whatever
// order they are solved in. The gauge moves by one pass at a time, in the
// order they end.
LengthTableResult computeLengthTable(const LengthTableInput &in,
                                     const std::function<void(double)> &progress,
                                     const std::atomic<bool> *cancel) {
    LengthTableResult r;
    const int total = lengthTablePasses(in);
    const bool us = isUS(in.unitSystem);
    std::array<double, kSpacingsPerHead + 1> marched{}; // m
    for (int j = 1; j <= kSpacingsPerHead; ++j) {
        const double typed = in.spacingFrom + (j - 1) * in.spacingStep;
        r.spacings[j] = typed;
        marched[j] = typed;
        if (isUSDripline(in.unitSystem))
            marched[j] = typed / kInchesPerMetre;
        else if (spacingInFeet(in.unitSystem))
            marched[j] = typed / kFeetPerMetreTables;
    }
    std::vector<HeadPass> passes;
    int row = 0;
    double pastCriterion = r.last.targetPercent;
    forRange(in.slope.from, in.slope.step, in.slope.to, [&](double slope) {
        pastCriterion =
            forRange(in.criterion.from, criterionStep(in), in.criterion.to, [&](double target) {
                int col = 0;
                forRange(in.head.from, in.head.step, in.head.to, [&](double h) {
                    const double inletHead = us ? h * kHeadMetresPerBar / kPsiPerBar : h;
                    passes.push_back({slope / 100, target, inletHead, row, col});
                    col += kSpacingsPerHead;
                });
                ++row;
            });
    });

    std::atomic<std::size_t> nextPass{0};
    std::atomic<bool> stopped{false};
    std::mutex doneMutex; // the pass count and the gauge, one pass at a time
    std::vector<LastMarch> lastOfPass(passes.size());
    auto work = [&] {
        clearVectorState(); // each solving thread, as its starter left it
        for (std::size_t i = nextPass++; i < passes.size() && !stopped.load(); i = nextPass++) {
            const HeadPass &pass = passes[i];
            for (int j = 1; j <= kSpacingsPerHead; ++j) {
                const int col = pass.col + j - 1;
                if (!spacingAllowsMarch(marched[j], in.product.lengthE)) {
                    if (pass.row < kLengthGridSize && col < kLengthGridSize)
                        r.cells[pass.row][col] = kCloseEmitters;
                    continue;
                }
                const LengthSolution sol =
                    solveMaximumLength(in.product, pass.inletHead, marched[j], pass.slopeFraction,
                                       pass.target, in.uniformity, cancel);
                lastOfPass[i] = sol.last;
                int cell = kNoLength;
                if (sol.length) {
                    const double shown = us ? *sol.length * kFeetPerMetreTables : *sol.length;
                    cell = static_cast<int>(std::floor(shown + 0.5));
                }
                if (pass.row < kLengthGridSize && col < kLengthGridSize) {
                    r.cells[pass.row][col] = cell;
                    r.fixedInlet[pass.row][col] = sol.length && sol.fixedInlet;
                }
                if (sol.cancelled) {
                    stopped.store(true);
                    return;
                }
            }
            const std::lock_guard<std::mutex> lock(doneMutex);
            ++r.headPasses;
            if (progress && total > 0)
                progress(r.headPasses == total ? 100.0 : r.headPasses * 100.0 / total);
        }
    };
    // The calling thread solves passes too; helpers that cannot be started
    // leave their passes to the others.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t solvers = std::min({cores, std::size_t{kMaxTableThreads}, passes.size()});
    std::vector<std::thread> threads;
    threads.reserve(solvers);
    for (std::size_t t = 1; t < solvers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    work();
    for (std::thread &t : threads)
        t.join();

    r.cancelled = stopped.load();
    for (const auto &cells : r.cells)
        for (const int cell : cells) {
            r.unsolved += cell == kNoLength;
            r.closeEmitters += cell == kCloseEmitters;
        }
    if (!passes.empty())
        r.last = lastOfPass.back();
    r.last.targetPercent = pastCriterion;
    return r;
}
