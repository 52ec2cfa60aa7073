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
