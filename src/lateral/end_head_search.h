#pragma once
// The far-end head of a lateral whose inlet must meet a required head H, as
// the lateral analysis and the lateral-length tables search it.
//
// A march from a trial far-end head gives an inlet head. The search keeps a
// bracket of far-end heads known to give too little (or to run a head down to
// 0 on the way) and too much, so that every trial stays above 0 and inside
// what is known. Where the inlet head jumps across H as the far-end head
// grows (the emitter at which the criterion is met moves), no march meets H:
// then the laterals whose inlet head is exactly H decide, one per emitter
// count. For n emitters the far-end head that gives exactly H after the n-th
// head step is unique (every head, and so every flow and friction gain, rises
// with it); the answer is the longest of these laterals whose emitters still
// meet the criterion.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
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
    bool closed() const {
        return !open() && (high_ - low_ <= 1e-7 * high_ || high_ <= 1e-9 * target_);
    }
    double low() const { return low_; }
    double high() const { return high_; }

    void narrow(bool tooLow, double endHead, std::optional<double> inlet) {
        const int side = tooLow ? -1 : 1;
        // The same end moved twice running: the other end's miss is halved so
        // that the next interpolation reaches past the answer (the Illinois
        // rule), and the bracket keeps shrinking from both ends.
        std::optional<double> &kept = tooLow ? highInlet_ : lowInlet_;
        if (side == lastMoved_ && kept)
            *kept = target_ + (*kept - target_) / 2;
        lastMoved_ = side;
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
    int marches = 1;      // marches this answer took
};

// A lateral whose inlet head is H: its emitters and its far-end head.
struct FixedInletLateral {
    int emitters = 0;
    double endHead = 0;
    // Its criterion is met first at its last emitter: the march from its
    // far-end head stops there with the inlet head H, as any accepted march.
    // Otherwise its emitters all meet the criterion and one more emitter at
    // the inlet head H would not.
    bool stopsAtLast = false;
    CountedMarch march; // its march of `emitters` from endHead
    int marches = 0;    // marches the search made
};

// The inlet head is taken as exactly H within this fraction of H.
inline constexpr double kFixedInletTolerance = 1e-7;
// Marches allowed to find the far-end head of one emitter count.
inline constexpr int kFixedInletMarches = 100;
// The searches stop raising the far-end head past this many times the inlet
// head asked for.
inline constexpr double kMaxEndHeadRatio = 1e4;

// The low and high counts of fixedInletLateral from the emitter counts of the
// marches on either side of the head asked for: the count just below the
// shorter march should meet the criterion, the longer march should not.
inline std::pair<int, int> fixedInletCounts(std::optional<int> lowMarch,
                                            std::optional<int> highMarch) {
    if (lowMarch && highMarch)
        return {std::min(*lowMarch, *highMarch) - 1, std::max(*lowMarch, *highMarch)};
    return {lowMarch ? *lowMarch - 1 : 0, highMarch.value_or(0)};
}

// The far-end head whose march of n emitters ends at exactly H, with that
// march; nothing where no far-end head above 0 gives it (every lateral of n
// emitters runs a head down to 0, or ends before n emitters). The guess is
// the first trial. march(endHead, n) gives a CountedMarch.
template <class March>
std::optional<std::pair<double, CountedMarch>> fixedInletEndHead(double H, int n, double guess,
                                                                 March &march, int &marches) {
    EndHeadBracket bracket(H);
    double e = guess > 0 ? guess : H;
    for (int tries = 0; tries < kFixedInletMarches; ++tries) {
        const CountedMarch m = march(e, n);
        marches += m.marches;
        if (m.tooLong)
            return std::nullopt;
        if (m.reached && std::fabs(m.inletHead - H) <= kFixedInletTolerance * H)
            return std::pair(e, m);
        const bool tooLow = !m.reached || m.inletHead < H;
        bracket.narrow(tooLow, e, m.reached ? std::optional(m.inletHead) : std::nullopt);
        // The inlet head of n emitters rises steadily with the far-end head:
        // a bracket that closes does so where the heads run out.
        if (bracket.closed())
            return std::nullopt;
        if (bracket.open() && e > kMaxEndHeadRatio * H)
            return std::nullopt;
        double next = bracket.next();
        if (m.reached && m.slope > 0) {
            const double newton = e - (m.inletHead - H) / m.slope;
            if (bracket.holds(newton))
                next = newton;
        }
        e = next;
    }
    return std::nullopt;
}

// The laterals whose inlet head is exactly H, by emitter count n: the first n
// whose lateral meets the criterion at one of its emitters ends the count.
// When that lateral meets it at its last emitter it stands (a march of the
// usual kind, with the inlet head H); otherwise the lateral of n - 1 emitters
// does, the longest whose emitters still meet it. Nothing where even one
// emitter does not, or the count cannot be settled within its marches.
//
// low: an emitter count whose lateral should meet the criterion (0: none);
// high: one whose lateral should not (0: none known); maxEmitters: the longest
// lateral there can be. The count between them is found by bisection, so a
// count that meets the criterion again after one that does not is not looked
// for; a low or high that turns out otherwise is searched past.
template <class March>
std::optional<FixedInletLateral> fixedInletLateral(double H, int low, int high, int maxEmitters,
                                                   double guess, March &&march) {
    enum class Verdict { Meets, StopsAtLast, Fails };
    struct Probe {
        Verdict verdict;
        double endHead;
        CountedMarch march;
    };
    std::map<int, Probe> probes;
    int marches = 0;
    // The far-end head of a count not yet probed, from the nearest counts probed.
    auto guessFor = [&](int n) {
        const auto above = probes.lower_bound(n);
        if (above != probes.end() && above != probes.begin()) {
            const auto below = std::prev(above);
            const double t = double(n - below->first) / double(above->first - below->first);
            return below->second.endHead + t * (above->second.endHead - below->second.endHead);
        }
        if (above != probes.end())
            return above->second.endHead;
        if (!probes.empty())
            return probes.rbegin()->second.endHead;
        return guess;
    };
    auto probe = [&](int n) -> std::optional<Probe> {
        if (const auto known = probes.find(n); known != probes.end())
            return known->second;
        if (marches > 40 * kFixedInletMarches)
            return std::nullopt;
        const auto found = fixedInletEndHead(H, n, guessFor(n), march, marches);
        // No lateral of n emitters has its inlet head at H: it cannot be that long.
        Probe p{Verdict::Fails, found ? found->first : guessFor(n), {}};
        if (found) {
            p.march = found->second;
            p.verdict = p.march.firstStop == 0   ? Verdict::Meets
                        : p.march.firstStop == n ? Verdict::StopsAtLast
                                                 : Verdict::Fails;
            probes.emplace(n, p);
        }
        return p;
    };

    int lo = std::max(0, std::min(low, maxEmitters));
    int hi = high > lo ? std::min(high, maxEmitters + 1) : 0;
    // Each round ends with a count that meets below one that does not; a
    // count given as meeting or failing that does not is searched past.
    for (int round = 0; round < 8; ++round) {
        // Nothing known to fail: gallop up from lo.
        for (int step = 1; hi == 0; step *= 2) {
            const int n = std::min(lo + step, maxEmitters);
            if (n <= lo)
                break; // every count up to the longest lateral meets
            const auto p = probe(n);
            if (!p)
                return std::nullopt;
            (p->verdict == Verdict::Meets ? lo : hi) = n;
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            const auto p = probe(mid);
            if (!p)
                return std::nullopt;
            (p->verdict == Verdict::Meets ? lo : hi) = mid;
        }
        if (hi != 0 && hi <= maxEmitters) {
            const auto last = probe(hi);
            if (!last)
                return std::nullopt;
            if (last->verdict == Verdict::StopsAtLast)
                return FixedInletLateral{hi, last->endHead, true, last->march, marches};
            if (last->verdict == Verdict::Meets) {
                lo = hi;
                hi = 0;
                continue;
            }
        }
        if (lo == 0)
            return std::nullopt; // not even one emitter meets the criterion
        const auto kept = probe(lo);
        if (!kept)
            return std::nullopt;
        if (kept->verdict == Verdict::Meets)
            return FixedInletLateral{lo, kept->endHead, false, kept->march, marches};
        hi = lo;
        lo = 0;
    }
    return std::nullopt;
}

// How a march of the crossing search ended.
enum class CrossingEnd {
    Met,       // the lateral ended (its criterion met, or its ground profile): an inlet head
    TooLow,    // a head ran down to 0 or below on the way
    TooHigh,   // the head passed a ceiling that the inlet head can only exceed
    TooLong,   // the lateral ran past the longest there can be: too high, no inlet head
    Final,     // a march that ends the search as it stands (its record table filled)
    Cancelled, // the caller asked to stop
};

// One march of the crossing search from a trial far-end head.
struct CrossingMarch {
    CrossingEnd end = CrossingEnd::Met;
    int emitters = 0;     // where the march ended
    double inletHead = 0; // the head after its last step
    double slope = 0;     // d inletHead / d far-end head with the emitters held; 0 if unknown
    double lastFlow = 0;  // the last emitter's flow (l/h)
    // The lateral ended at its ground profile, not at its criterion: its
    // emitters do not move with the far-end head, and the inlet head crosses
    // H on it without a jump.
    bool profileEnd = false;
};

// The band an accepted march's inlet head lies strictly within.
struct InletBand {
    double H = 0;
    double below = 0.1;
    double above = 0.1;
    bool holds(double h) const { return h > H - below && h < H + above; }
};

struct CrossingSearch {
    InletBand band;
    double startEndHead = 0; // the first trial
    int maxMarches = 60;     // marches from trial far-end heads before the laterals at H decide
    int maxEmitters = 0;     // the longest lateral the fixed-inlet search may count
    // Of the marches in the band on the lateral at the crossing, the first
    // one met stands (the window's iteration shows it), else the one nearer
    // H. The lateral is the same either way.
    bool firstInBandStands = false;
};

// The lateral a crossing search settles on.
struct CrossingLateral {
    bool found = false;
    double endHead = 0;
    int emitters = 0;
    double inletHead = 0;
    double lastFlow = 0;
    // The longest lateral fed at exactly H whose emitters meet the criterion,
    // none of them at it: marched to its count, and shown with a note.
    bool fixedInlet = false;
    int marches = 0; // every march the search made, counted ones included
};

// The lateral at the crossing of H, as the lateral analysis and the
// lateral-length tables both decide it. The far-end head is narrowed from both
// sides of H until the marches on either side stop at the same emitter: the
// inlet head crosses H continuously on that lateral, and of the two marches
// the one nearer H stands when it lies in the band. Where they stop at
// neighbouring emitters and the one above H lies in the band, the crossing
// lies on the lower lateral when that lateral, fed at exactly H, meets the
// criterion at its last emitter; otherwise the inlet head jumps past H between
// them and the march above stands. Where the inlet head jumps across the band
// (or the bracket stops narrowing, or the marches run out), the laterals
// whose inlet head is exactly H decide: the longest whose emitters meet the
// criterion (fixedInletLateral). So the lateral does not depend on which
// march in the band the search meets first; only where the inlet head falls
// back as the far-end head passes an emitter can H be crossed twice, a
// spacing apart, and the bracket then holds one of the two.
//
// march(endHead) gives a CrossingMarch; counted(endHead, n) a CountedMarch of
// exactly n emitters; propose(endHead, march) may give the caller's own next
// trial (used when it lies inside the bracket), else the search takes
// Newton's step with the march's slope or the secant's through the last march
// where the emitter count moved, aimed a quarter of the miss past H inside the
// band so that the next march lands on the other side.
template <class March, class Counted, class Propose>
CrossingLateral crossingLateral(const CrossingSearch &c, March &&march, Counted &&counted,
                                Propose &&propose) {
    struct Side {
        double endHead;
        CrossingMarch march;
    };
    const double h = c.band.H;
    CrossingLateral out;
    auto stands = [&](double endHead, const CrossingMarch &m) {
        out.found = true;
        out.endHead = endHead;
        out.emitters = m.emitters;
        out.inletHead = m.inletHead;
        out.lastFlow = m.lastFlow;
        return out;
    };
    auto fedAtH = [&](int n, const std::pair<double, CountedMarch> &at, bool note) {
        out.found = true;
        out.endHead = at.first;
        out.emitters = n;
        out.inletHead = at.second.inletHead;
        out.lastFlow = at.second.lastFlow;
        out.fixedInlet = note;
        return out;
    };
    // low, high: the latest marches on either side of H; firstInBand: the
    // first march in the band, which stands when it lies on the lateral at
    // the crossing (the iteration that accepts the first march in the band
    // keeps its figures wherever that march is the one at the crossing).
    std::optional<Side> low, high, previous, firstInBand;
    // The laterals fed at exactly H, between the emitter counts of the
    // marches on either side of H.
    auto atFixedInlet = [&](double guess) {
        const auto [lowCount, highCount] =
            fixedInletCounts(low ? std::optional(low->march.emitters) : std::nullopt,
                             high ? std::optional(high->march.emitters) : std::nullopt);
        if (low)
            guess = low->endHead;
        else if (high)
            guess = high->endHead;
        const auto lateral =
            fixedInletLateral(h, lowCount, highCount, c.maxEmitters, guess, counted);
        if (!lateral)
            return out;
        out.marches += lateral->marches;
        return fedAtH(lateral->emitters, {lateral->endHead, lateral->march}, !lateral->stopsAtLast);
    };

    double endHead = c.startEndHead;
    EndHeadBracket bracket(h);
    double widths[2] = {std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()};
    while (out.marches < c.maxMarches && endHead > 0) {
        const CrossingMarch m = march(endHead);
        ++out.marches;
        if (m.end == CrossingEnd::Cancelled)
            return out;
        if (m.end == CrossingEnd::Final ||
            (m.end == CrossingEnd::Met && m.profileEnd && c.band.holds(m.inletHead)))
            return stands(endHead, m);
        // A far end that runs a head out on the way starts too low; one whose
        // march passes the ceiling, too high.
        const bool tooLow =
            m.end == CrossingEnd::TooLow || (m.end == CrossingEnd::Met && m.inletHead < h);
        const bool reached = m.end == CrossingEnd::Met || m.end == CrossingEnd::TooHigh;
        bracket.narrow(tooLow, endHead, reached ? std::optional(m.inletHead) : std::nullopt);
        std::optional<Side> &side = tooLow ? low : high;
        side.reset();
        if (m.end == CrossingEnd::Met)
            side = Side{endHead, m};
        if (m.end == CrossingEnd::Met && !firstInBand && c.band.holds(m.inletHead))
            firstInBand = Side{endHead, m};

        if (low && high && low->march.emitters == high->march.emitters) {
            const Side &nearer =
                h - low->march.inletHead <= high->march.inletHead - h ? *low : *high;
            if (c.firstInBandStands && firstInBand &&
                firstInBand->march.emitters == nearer.march.emitters)
                return stands(firstInBand->endHead, firstInBand->march);
            if (c.band.holds(nearer.march.inletHead))
                return stands(nearer.endHead, nearer.march);
        }
        // Marches on both sides that stop at neighbouring emitters, or a
        // bracket that did not halve over the last two marches while its
        // sides stop emitters apart (steps that model a smooth inlet head
        // creep towards a jump), or one that closed: the laterals fed at
        // exactly H decide.
        const double width = bracket.high() - bracket.low();
        const int apart = low && high ? std::abs(low->march.emitters - high->march.emitters) : 0;
        const bool creeping = apart > 0 && width > widths[0] / 2;
        widths[0] = widths[1];
        widths[1] = width;
        if (apart == 1 && c.band.holds(high->march.inletHead)) {
            const int n = low->march.emitters;
            int marches = 0;
            const auto atH = fixedInletEndHead(h, n, low->endHead, counted, marches);
            out.marches += marches;
            if (atH && atH->second.firstStop == n)
                return fedAtH(n, *atH, false);
            return stands(high->endHead, high->march);
        }
        // The march below H in the band may still find the crossing on its
        // lateral: one more step towards H before the laterals at H decide.
        if ((apart == 1 && !c.band.holds(low->march.inletHead)) || creeping || bracket.closed())
            return atFixedInlet(endHead);
        if (bracket.open() && endHead > kMaxEndHeadRatio * h)
            return out;

        double next = bracket.next();
        if (m.end == CrossingEnd::Met) {
            // Newton's step with the march's own slope, or the secant's
            // through the last march where the emitter count moved (its mean
            // slope over the laterals between); within the band the secant
            // through any other march.
            double slope = m.slope;
            if (previous && previous->endHead != endHead &&
                (!(slope > 0) ||
                 (!c.band.holds(m.inletHead) && previous->march.emitters != m.emitters))) {
                const double secant =
                    (m.inletHead - previous->march.inletHead) / (endHead - previous->endHead);
                if (secant > 0)
                    slope = secant;
            }
            if (slope > 0) {
                const double past = c.band.holds(m.inletHead) ? (h - m.inletHead) / 4 : 0;
                const double step = endHead - (m.inletHead - h - past) / slope;
                if (bracket.holds(step))
                    next = step;
            }
            previous = Side{endHead, m};
        }
        if (const std::optional<double> own = propose(endHead, m); own && bracket.holds(*own))
            next = *own;
        endHead = next;
    }
    // The marches ran out (or a far end of next to nothing was still too
    // high) before the crossing settled: the laterals fed at exactly H decide.
    return atFixedInlet(endHead > 0 ? endHead : h);
}
