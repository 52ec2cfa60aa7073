#pragma once
// The far-end head of a lateral of exactly n emitters whose inlet head must
// meet a required head H, and the bracket its search keeps.
//
// A march from a trial far-end head gives an inlet head. The search keeps a
// bracket of far-end heads known to give too little (or to run a head down to
// 0 on the way) and too much, so that every trial stays above 0 and inside
// what is known. For n emitters the far-end head that gives exactly H after
// the n-th head step is unique (every head, and so every flow and friction
// gain, rises with it).

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

// The far-end heads known so far to give an inlet head below (low) and above
// (high) the one asked for, with the inlet heads their marches reached where
// they reached one; a new trial must lie strictly between them.
class EndHeadBracket {
public:
    explicit EndHeadBracket(double target) : target_(target) {}

    bool holds(double e) const { return e > low_ && e < high_; }
    bool open() const { return std::isinf(high_); }
    // Below this width the inlet head jumps across the accepted band between
    // two neighbouring far-end heads: no march reproduces the inlet head. A
    // far-end head of next to nothing that is still too high closes it too:
    // the inlet head cannot be met with a head above 0 at the far end.
    bool closed(double relativeWidth = 1e-7) const {
        return !open() && (high_ - low_ <= relativeWidth * high_ || high_ <= 1e-9 * target_);
    }
    double low() const { return low_; }
    // Far-end heads at or below e are known to run a head out without a
    // march: the low end rises to e, with no inlet head known there.
    void raiseLow(double e) {
        if (e > low_ && e < high_) {
            low_ = e;
            lowInlet_.reset();
        }
    }
    double high() const { return high_; }
    // Marches have been made on both sides of the head asked for.
    bool bothEndsSet() const { return lowSets_ >= 1 && highSets_ >= 1; }

    void narrow(bool tooLow, double endHead, std::optional<double> inlet) {
        const int side = tooLow ? -1 : 1;
        // The same end moved twice running: the other end's miss is halved so
        // that the next interpolation reaches past the answer (the Illinois
        // rule), and the bracket keeps shrinking from both ends.
        std::optional<double> &kept = tooLow ? highInlet_ : lowInlet_;
        if (side == lastMoved_ && kept)
            *kept = target_ + (*kept - target_) / 2;
        lastMoved_ = side;
        ++(tooLow ? lowSets_ : highSets_);
        (tooLow ? low_ : high_) = endHead;
        (tooLow ? lowInlet_ : highInlet_) = inlet;
    }

    // The next trial: twice the last while nothing is known above, else the
    // far-end head that the inlet heads at both ends point to, or the middle.
    double next() const {
        if (open())
            return 2 * low_;
        if (lowInlet_ && highInlet_ && *highInlet_ > *lowInlet_) {
            const double e =
                low_ + (target_ - *lowInlet_) / (*highInlet_ - *lowInlet_) * (high_ - low_);
            if (holds(e))
                return e;
        }
        return (low_ + high_) / 2;
    }

private:
    double target_;
    double low_ = 0;
    double high_ = std::numeric_limits<double>::infinity();
    // A far end without head gives next to none at the inlet: a first guess
    // for the interpolation, which the bracket corrects.
    std::optional<double> lowInlet_ = 0.0;
    std::optional<double> highInlet_;
    int lastMoved_ = 0;
    int lowSets_ = 0, highSets_ = 0;
};

// One march of exactly n emitters from a far-end head, carried on past the
// emitter at which the criterion is met.
struct CountedMarch {
    bool reached = false; // n emitters marched with every head above 0
    bool tooLong = false; // the lateral ends (its ground profile does) before n emitters
    double inletHead = 0; // the head after the n-th step
    double slope = 0;     // d inletHead / d far-end head where the march knows it; 0 if not
    int firstStop = 0;    // the first emitter at which the criterion is met; 0 for none
    double lastFlow = 0;  // the last emitter's flow (l/h)
    // The ground ends at its last emitter: n emitters are the whole lateral.
    bool groundEnds = false;
    // The head one emitter further on, where the ground has room for it.
    std::optional<double> nextInletHead;
    // No emitter meets the criterion on this march, and none can on any march
    // of its count whose inlet head lies within kFixedInletTolerance of the
    // head asked for (or, where the laws order the marches, on any whose
    // inlet head lies above this one's): fed at that head, the count meets
    // the criterion nowhere. Set only by marches whose laws let them tell.
    bool meetsNowhereAtH = false;
    // Its inlet head lies off the head asked for, past the tolerance, and
    // every march of its count whose inlet head lies within the tolerance
    // meets the criterion before its last emitter (or runs a head out): fed
    // at that head, the count fails. Set only by marches whose laws let them
    // tell.
    bool failsAtH = false;
    // Asked for from a far-end head of 0: the inlet head of that march with
    // every head at or below 0 giving no flow, where the laws allow it to
    // bound every march of the count from below (flows that never fall as
    // the head rises, gains that never fall as the flow grows: every head of
    // a march from a far-end head above 0 is at least this march's head at
    // the same step). Nothing where they do not.
    std::optional<double> inletHeadBound;
    int marches = 1; // marches this answer took
    // A march that reached its count, where every head moves with the
    // far-end head at least as much as the far-end head does: its lowest
    // head at an emitter, and how that head moves with the far-end head. A
    // far-end head lower by the lowest head runs that head out.
    std::optional<double> lowestHead;
    double lowestRate = 1;
    int ranOutAt = 0; // a march that ran a head out: the emitter where it did
    // A march that met the criterion nowhere: how far (m) every head may move
    // while its last emitter still does not meet it; 0 where not told. Every
    // head moves with the far-end head no more than the inlet head does, so
    // no march of its count whose inlet head lies within this of its own
    // stops at its last emitter.
    double lastClearShift = 0;
};

// Where the search for one count closed on the edge of the far-end heads
// whose marches run a head out, with no lateral at H: a march from `low` ran
// out at emitter `ranOutAt` (so does every march from there of that many
// emitters or more), and one from `high`, next to it, reached its count above
// H. Longer counts run out at `low` too, and `high` is where to look first.
struct RunOutEdge {
    double low = 0, high = 0;
    int ranOutAt = 0; // 0: no edge known
};

// The inlet head is taken as exactly H within this fraction of H.
inline constexpr double kFixedInletTolerance = 1e-7;
// Marches allowed to find the far-end head of one emitter count.
inline constexpr int kFixedInletMarches = 100;
// Width, as a share of the far-end head, to which the search for one count
// closes in where the marches below H run a head out.
inline constexpr double kRunOutWidth = 1e-10;
// The searches stop raising the far-end head past this many times the inlet
// head asked for.
inline constexpr double kMaxEndHeadRatio = 1e4;

// The far-end head whose march of n emitters ends at exactly H, with that
// march; nothing where no far-end head above 0 gives it (every lateral of n
// emitters runs a head down to 0, or ends before n emitters). The guess is
// the first trial. march(endHead, n) gives a CountedMarch.
//
// With verdictOnly, a march on the way that tells how the count, fed at H,
// meets the criterion (nowhere, or before its last emitter) ends the search
// at once: the far-end head its rate points to for H comes back with that
// march, and verdictOnly is set.
//
// edge: where a search of another count closed on the edge of the far-end
// heads that run a head out; this search starts from it where this count
// runs out there too, and records its own edge where it closes on one.
template <class March>
std::optional<std::pair<double, CountedMarch>>
fixedInletEndHead(double H, int n, double guess, March &march, int &marches,
                  bool *verdictOnly = nullptr, RunOutEdge *edge = nullptr) {
    EndHeadBracket bracket(H);
    // The latest marches below and above H.
    std::optional<std::pair<double, CountedMarch>> below, above;
    bool fromNoHeadAsked = false;
    // A known edge's high side is tried after a first trial above H whose
    // rate points below it.
    bool edgeHighToTry = false;
    if (edge && edge->ranOutAt > 0 && edge->ranOutAt <= n) {
        CountedMarch ranOut;
        ranOut.ranOutAt = edge->ranOutAt;
        ranOut.marches = 0;
        below = std::pair(edge->low, ranOut);
        bracket.narrow(true, edge->low, std::nullopt);
        if (!(guess > edge->low))
            guess = edge->high;
        edgeHighToTry = true;
    }
    // Near the edge: how far above its estimate the next trial lies, as a
    // share of what is left above it; it grows while the trials run out.
    double edgeShare = 1.0 / 64;
    // Newton's step for H from a march at `from`, on the log of the distance
    // from the bracket's low end.
    const auto logNewton = [&](double from, double inlet, double slope) {
        const double low = bracket.low();
        return low + (from - low) * std::exp(-(inlet - H) / (slope * (from - low)));
    };
    double e = guess > 0 ? guess : H;
    for (int tries = 0; tries < kFixedInletMarches; ++tries) {
        const CountedMarch m = march(e, n);
        marches += m.marches;
        if (m.tooLong)
            return std::nullopt;
        if (m.reached && std::fabs(m.inletHead - H) <= kFixedInletTolerance * H)
            return std::pair(e, m);
        if (verdictOnly && m.reached && (m.meetsNowhereAtH || m.failsAtH) && !m.groundEnds) {
            *verdictOnly = true;
            const double aimed = m.slope > 0 ? e - (m.inletHead - H) / m.slope : e;
            return std::pair(aimed > 0 ? aimed : e, m);
        }
        const bool tooLow = !m.reached || m.inletHead < H;
        bracket.narrow(tooLow, e, m.reached ? std::optional(m.inletHead) : std::nullopt);
        (tooLow ? below : above) = std::pair(e, m);
        // Below the bracket's low end the marches run a head out: every
        // march reached lies above the edge where they start to. A far-end
        // head lower than a reached march's by its lowest head runs that
        // head out too, so the low end rises to there.
        const bool nearEdge = below && !below->second.reached;
        if (nearEdge && m.reached && m.lowestHead)
            bracket.raiseLow(e - *m.lowestHead * (1 + 1e-9));
        // A march too high whose rate points to a far-end head of 0 or below
        // for H, with nothing known too low: the march from a far end of 0
        // bounds every march of the count from below. Past H, no far-end head
        // feeds the count at H.
        if (!fromNoHeadAsked && !tooLow && bracket.low() == 0 && m.slope > 0 &&
            e - (m.inletHead - H) / m.slope <= 0) {
            fromNoHeadAsked = true;
            const CountedMarch least = march(0.0, n);
            marches += least.marches;
            if (least.inletHeadBound && *least.inletHeadBound - H > kFixedInletTolerance * H)
                return std::nullopt;
        }
        // The inlet head of n emitters rises steadily with the far-end head.
        // A bracket that closes where the far end runs a head out has no
        // lateral at H; it closes to kRunOutWidth there, as the far-end heads
        // that feed a count at H can lie just past those whose heads run out
        // (with nearly compensating emitters the inlet head climbs steeply
        // there). One whose ends both reach the inlet closes on a steep but
        // continuous inlet head, and the march nearer H stands once the
        // far-end heads are as close as they can be told apart.
        if (bracket.closed()) {
            if (!below || !above)
                return std::nullopt;
            if (!below->second.reached && bracket.closed(kRunOutWidth)) {
                if (edge && below->second.ranOutAt > 0)
                    *edge = {below->first, above->first, below->second.ranOutAt};
                return std::nullopt;
            }
            if (below->second.reached && bracket.closed(1e-13))
                return H - below->second.inletHead <= above->second.inletHead - H ? *below : *above;
        }
        if (bracket.open() && e > kMaxEndHeadRatio * H)
            return std::nullopt;
        double next = bracket.next();
        if (m.reached && m.slope > 0) {
            const double newton = e - (m.inletHead - H) / m.slope;
            if (bracket.holds(newton))
                next = newton;
            else if (!tooLow && newton <= bracket.low()) {
                // The inlet head bends away from its rate towards the low
                // end (it climbs steeply off a far end of next to nothing):
                // Newton's step on the log of the distance from that end.
                const double t = logNewton(e, m.inletHead, m.slope);
                if (bracket.holds(t))
                    next = t;
            }
        }
        // Near the edge, from the march at the high end: Newton's step on
        // the log of the distance from the low end for H, and on the lowest
        // head for the edge itself (the lowest head falls ever faster
        // towards it, so this step tends to land just past it). The trial
        // aims at H where that lies above the edge, else a share of the way
        // above the edge.
        if (nearEdge && above && above->first == bracket.high() && above->second.lowestHead &&
            above->second.slope > 0) {
            const CountedMarch &a = above->second;
            const double low = bracket.low(), top = above->first;
            if (tooLow)
                edgeShare = std::min(0.5, 2 * edgeShare);
            const double forH = logNewton(top, a.inletHead, a.slope);
            const double atEdge = std::max(low, top - *a.lowestHead / std::max(1.0, a.lowestRate));
            const double t = std::max(forH, atEdge + (top - atEdge) * edgeShare);
            if (bracket.holds(t))
                next = t;
        }
        if (edgeHighToTry && !tooLow) {
            edgeHighToTry = false;
            if (bracket.holds(edge->high) && !(next > edge->high))
                next = edge->high;
        }
        if (bracket.closed())
            next = (bracket.low() + bracket.high()) / 2;
        e = next;
    }
    return std::nullopt;
}
