#pragma once
// The laterals fed at exactly the inlet head H asked for, which decide where
// no march meets H: the inlet head jumps across it as the far-end head grows
// (the emitter at which the criterion is met moves). Counted from the short
// side, the first of these laterals that meets the criterion before its last
// emitter fails; the lateral before it is the answer. On ground that falls
// towards the far end a longer lateral can meet the criterion again after one
// that fails (the slope then makes up for the friction): it lies past a
// failing count and is not the answer.

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "lateral/fixed_inlet_end_head.h"

// A lateral whose inlet head is H: its emitters and its far-end head.
struct FixedInletLateral {
    int emitters = 0;
    double endHead = 0;
    // Its criterion is met first at its last emitter (or its ground ends
    // there): the march from its far-end head stops there with the inlet head
    // H, as any accepted march. Otherwise no emitter of it meets the
    // criterion. One more emitter fed at H fails.
    bool stopsAtLast = false;
    CountedMarch march; // its march of `emitters` from endHead
    // The far-end head that feeds one emitter more at exactly H, where there
    // is one (that lateral fails), and how its inlet head moves with it.
    std::optional<double> nextEndHead;
    double nextSlope = 0;
    int nextStop = 0; // where the march from that far-end head stops
    int marches = 0;  // marches the search made
};

// Counts looked at below a lateral fed at exactly H where the counts may fail
// in stretches.
inline constexpr int kBelowGrid = 12;

// The low and high counts of fixedInletLateral from the emitter counts of the
// marches on either side of the head asked for: the count just below the
// shorter march should not fail, the longer march should.
inline std::pair<int, int> fixedInletCounts(std::optional<int> lowMarch,
                                            std::optional<int> highMarch) {
    if (lowMarch && highMarch)
        return {std::min(*lowMarch, *highMarch) - 1, std::max(*lowMarch, *highMarch)};
    return {lowMarch ? *lowMarch - 1 : 0, highMarch.value_or(0)};
}

// The laterals whose inlet head is exactly H, by emitter count n, from the
// short side: the first n whose lateral meets the criterion before its last
// emitter (fails) ends the count, and the lateral of n - 1 emitters stands,
// the longest before it. It meets the criterion at its last emitter (or its
// ground ends there), a march of the usual kind with the inlet head H, or
// not at all. Nothing where even one emitter fails, or the count cannot be
// settled within its marches.
//
// low: an emitter count whose lateral should not fail (0: none); high: one
// whose lateral should (0: none known); maxEmitters: the longest lateral there
// can be. The counts are tried upwards from low in doubling steps, and the
// first that fails is closed in on by bisection from the last that does not,
// so that the answer never lies past a count found to fail; a low that turns
// out to fail is searched below from 1. With lookBelow (the counts may fail
// in stretches with sound counts past them) the counts below an answer are
// looked at from one emitter up on a grid of kBelowGrid counts, a stretch
// that fails there is closed in on from the grid count below it.
template <class March>
std::optional<FixedInletLateral> fixedInletLateral(double H, int low, int high, int maxEmitters,
                                                   double guess, March &&march,
                                                   bool lookBelow = false) {
    enum class Verdict { Meets, StopsAtLast, Fails };
    struct Probe {
        Verdict verdict;
        double endHead;
        CountedMarch march;
        bool found; // a far-end head feeds the count at exactly H
        // endHead and march are that lateral's; otherwise only the verdict
        // is known, from a march near it, and endHead is where that march's
        // rate points.
        bool exact;
    };
    std::map<int, Probe> probes;
    int marches = 0;
    RunOutEdge edge;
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
        if (probes.size() >= 2) {
            // Beyond the counts probed: on along the line through the last two.
            const auto last = std::prev(probes.end()), before = std::prev(last);
            const double e =
                last->second.endHead + double(n - last->first) *
                                           (last->second.endHead - before->second.endHead) /
                                           double(last->first - before->first);
            if (e > 0)
                return e;
        }
        if (!probes.empty())
            return probes.rbegin()->second.endHead;
        return guess;
    };
    // A count's verdict, searched once; its lateral itself where `exact`
    // asks for it.
    auto probe = [&](int n, bool exact = false) -> std::optional<Probe> {
        if (const auto known = probes.find(n);
            known != probes.end() && (known->second.exact || !exact))
            return known->second;
        if (marches > 40 * kFixedInletMarches)
            return std::nullopt;
        bool verdictOnly = false;
        const auto found = fixedInletEndHead(H, n, guessFor(n), march, marches,
                                             exact ? nullptr : &verdictOnly, &edge);
        // No lateral of n emitters has its inlet head at H: it cannot be that long.
        Probe p{Verdict::Fails,
                found ? found->first : guessFor(n),
                {},
                found.has_value(),
                !verdictOnly};
        if (found) {
            p.march = found->second;
            const int stop = p.march.firstStop;
            p.verdict = verdictOnly ? (p.march.failsAtH ? Verdict::Fails : Verdict::Meets)
                        : stop == n || (stop == 0 && p.march.groundEnds) ? Verdict::StopsAtLast
                        : stop == 0                                      ? Verdict::Meets
                                                                         : Verdict::Fails;
            probes.insert_or_assign(n, p);
        }
        return p;
    };

    int lo = std::max(0, std::min(low, maxEmitters));
    int hi = high > lo ? std::min(high, maxEmitters + 1) : 0;
    // The grid below an answer is looked at once.
    bool gridSeen = !lookBelow;
    // Each round ends with a count that does not fail below the first count
    // above it that does; a low that turns out to fail is searched past.
    for (int round = 0; round < 8; ++round) {
        // Up from lo in doubling steps until a count that fails.
        for (int step = 1;; step *= 2) {
            int n = lo + step;
            if (hi != 0 && n >= hi)
                break;
            if (n > maxEmitters) {
                if (lo == maxEmitters) {
                    hi = maxEmitters + 1; // no count up to the longest lateral fails
                    break;
                }
                n = maxEmitters;
            }
            const auto p = probe(n);
            if (!p)
                return std::nullopt;
            if (p->verdict == Verdict::Fails) {
                hi = n;
                break;
            }
            lo = n;
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            const auto p = probe(mid);
            if (!p)
                return std::nullopt;
            (p->verdict == Verdict::Fails ? hi : lo) = mid;
        }
        std::optional<double> next;
        double nextSlope = 0;
        int nextStop = 0;
        if (hi <= maxEmitters) {
            const auto last = probe(hi, true);
            if (!last)
                return std::nullopt;
            if (last->verdict != Verdict::Fails) {
                lo = hi;
                hi = 0;
                continue;
            }
            if (last->found) {
                next = last->endHead;
                nextSlope = last->march.slope;
                nextStop = last->march.firstStop;
            }
        }
        if (lo == 0)
            return std::nullopt; // not even one emitter meets the criterion
        auto kept = probe(lo);
        if (!kept)
            return std::nullopt;
        if (kept->verdict != Verdict::Fails && !gridSeen) {
            // The first count on the grid below the answer that fails, from
            // one emitter up, ends the answer below it.
            gridSeen = true;
            const int step = (lo + kBelowGrid - 1) / kBelowGrid;
            int failing = 0;
            for (int n = step; n < lo && failing == 0; n += step) {
                const auto p = probe(n);
                if (!p)
                    return std::nullopt;
                if (p->verdict == Verdict::Fails)
                    failing = n;
            }
            if (failing != 0) {
                hi = failing;
                lo = failing - step;
                continue;
            }
        }
        // The answer's own lateral, where only its verdict was known.
        if (kept->verdict != Verdict::Fails && !kept->exact) {
            kept = probe(lo, true);
            if (!kept)
                return std::nullopt;
        }
        if (kept->verdict != Verdict::Fails) {
            FixedInletLateral lateral;
            lateral.emitters = lo;
            lateral.endHead = kept->endHead;
            lateral.stopsAtLast = kept->verdict == Verdict::StopsAtLast;
            lateral.march = kept->march;
            lateral.nextEndHead = next;
            lateral.nextSlope = nextSlope;
            lateral.nextStop = nextStop;
            lateral.marches = marches;
            return lateral;
        }
        hi = lo;
        lo = 0;
    }
    return std::nullopt;
}
