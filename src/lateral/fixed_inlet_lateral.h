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
#include <type_traits>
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

// The search of fixedInletLateral (below), step by step. A count probed is
// kept where a far-end head feeds it at H: its verdict so fed, and its
// lateral itself where a probe asked for it.
template <class March> class FixedInletCountSearch {
public:
    FixedInletCountSearch(double H, int low, int high, int maxEmitters, double guess, March &march,
                          bool lookBelow)
        : H_(H), maxEmitters_(maxEmitters), guess_(guess), march_(march),
          lo_(std::max(0, std::min(low, maxEmitters))),
          hi_(high > lo_ ? std::min(high, maxEmitters + 1) : 0), gridSeen_(!lookBelow) {}

    // Each round ends with a count that does not fail below the first count
    // above it that does; a low that turns out to fail is searched past.
    std::optional<FixedInletLateral> run() {
        for (int round = 0; round < 8; ++round) {
            FixedInletLateral lateral;
            const Step step = oneRound(lateral);
            if (step == Step::Done)
                return lateral;
            if (step == Step::GiveUp)
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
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
    // How a step of a round ends: the round goes on, the answer stands, the
    // next round starts from the counts the step left, or no lateral can be
    // found.
    enum class Step { On, Done, NextRound, GiveUp };

    // One round: up to the first count that fails, that count's own lateral,
    // the grid below the answer, then the answer's own lateral.
    Step oneRound(FixedInletLateral &lateral) {
        if (!climbToFailingCount() || !closeInOnFirstFailing())
            return Step::GiveUp;
        if (const Step step = confirmFirstFailing(lateral); step != Step::On)
            return step;
        if (lo_ == 0)
            return Step::GiveUp; // not even one emitter meets the criterion
        auto kept = probe(lo_);
        if (!kept)
            return Step::GiveUp;
        if (kept->verdict != Verdict::Fails && !gridSeen_) {
            if (const Step step = lookAtGridBelow(); step != Step::On)
                return step;
        }
        // The answer's own lateral, where only its verdict was known.
        if (kept->verdict != Verdict::Fails && !kept->exact) {
            kept = probe(lo_, true);
            if (!kept)
                return Step::GiveUp;
        }
        if (kept->verdict == Verdict::Fails) {
            // The count kept fails fed at H after all: searched below it from 1.
            hi_ = lo_;
            lo_ = 0;
            return Step::NextRound;
        }
        lateral.emitters = lo_;
        lateral.endHead = kept->endHead;
        lateral.stopsAtLast = kept->verdict == Verdict::StopsAtLast;
        lateral.march = kept->march;
        lateral.marches = marches_;
        return Step::Done;
    }

    // Up from lo_ in doubling steps until a count that fails (hi_), or the
    // longest lateral. False where a count cannot be settled.
    bool climbToFailingCount() {
        for (int step = 1;; step *= 2) {
            int n = lo_ + step;
            if (hi_ != 0 && n >= hi_)
                return true;
            if (n > maxEmitters_) {
                if (lo_ == maxEmitters_) {
                    hi_ = maxEmitters_ + 1; // no count up to the longest lateral fails
                    return true;
                }
                n = maxEmitters_;
            }
            const auto p = probe(n);
            if (!p)
                return false;
            if (p->verdict == Verdict::Fails) {
                hi_ = n;
                return true;
            }
            lo_ = n;
        }
    }

    // Bisection between lo_, which does not fail, and hi_, which does, until
    // they are neighbours. False where a count cannot be settled.
    bool closeInOnFirstFailing() {
        while (hi_ - lo_ > 1) {
            const int mid = lo_ + (hi_ - lo_) / 2;
            const auto p = probe(mid);
            if (!p)
                return false;
            (p->verdict == Verdict::Fails ? hi_ : lo_) = mid;
        }
        return true;
    }

    // The first count that fails, marched itself where only its verdict was
    // known: where it does not fail after all the next round climbs on past
    // it; where it does, its far-end head goes to the lateral as the next.
    Step confirmFirstFailing(FixedInletLateral &lateral) {
        if (hi_ > maxEmitters_)
            return Step::On;
        const auto last = probe(hi_, true);
        if (!last)
            return Step::GiveUp;
        if (last->verdict != Verdict::Fails) {
            lo_ = hi_;
            hi_ = 0;
            return Step::NextRound;
        }
        if (last->found) {
            lateral.nextEndHead = last->endHead;
            lateral.nextSlope = last->march.slope;
            lateral.nextStop = last->march.firstStop;
        }
        return Step::On;
    }

    // The first count on the grid below the answer that fails, from one
    // emitter up, ends the answer below it: the next round searches between
    // it and the grid count below it. Looked at once.
    Step lookAtGridBelow() {
        gridSeen_ = true;
        const int step = (lo_ + kBelowGrid - 1) / kBelowGrid;
        int failing = 0;
        for (int n = step; n < lo_ && failing == 0; n += step) {
            const auto p = probe(n);
            if (!p)
                return Step::GiveUp;
            if (p->verdict == Verdict::Fails)
                failing = n;
        }
        if (failing == 0)
            return Step::On;
        hi_ = failing;
        lo_ = failing - step;
        return Step::NextRound;
    }

    // A count's verdict, searched once; its lateral itself where `exact`
    // asks for it. Nothing once the search has spent its marches.
    std::optional<Probe> probe(int n, bool exact = false) {
        if (const auto known = probes_.find(n);
            known != probes_.end() && (known->second.exact || !exact))
            return known->second;
        if (marches_ > 40 * kFixedInletMarches)
            return std::nullopt;
        bool verdictOnly = false;
        const auto found = fixedInletEndHead(H_, n, guessFor(n), march_, marches_,
                                             exact ? nullptr : &verdictOnly, &edge_);
        // No lateral of n emitters has its inlet head at H: it cannot be that long.
        Probe p{Verdict::Fails,
                found ? found->first : guessFor(n),
                {},
                found.has_value(),
                !verdictOnly};
        if (found) {
            p.march = found->second;
            p.verdict = verdictOf(p.march, n, verdictOnly);
            probes_.insert_or_assign(n, p);
        }
        return p;
    }

    // How the count n fares fed at H, from the march its search ended with.
    static Verdict verdictOf(const CountedMarch &m, int n, bool verdictOnly) {
        if (verdictOnly)
            return m.failsAtH ? Verdict::Fails : Verdict::Meets;
        const int stop = m.firstStop;
        return stop == n || (stop == 0 && m.groundEnds) ? Verdict::StopsAtLast
               : stop == 0                              ? Verdict::Meets
                                                        : Verdict::Fails;
    }

    // The far-end head of a count not yet probed, from the nearest counts probed.
    double guessFor(int n) const {
        const auto above = probes_.lower_bound(n);
        if (above != probes_.end() && above != probes_.begin()) {
            const auto below = std::prev(above);
            const double t = double(n - below->first) / double(above->first - below->first);
            return below->second.endHead + t * (above->second.endHead - below->second.endHead);
        }
        if (above != probes_.end())
            return above->second.endHead;
        if (probes_.size() >= 2) {
            // Beyond the counts probed: on along the line through the last two.
            const auto last = std::prev(probes_.end()), before = std::prev(last);
            const double e =
                last->second.endHead + double(n - last->first) *
                                           (last->second.endHead - before->second.endHead) /
                                           double(last->first - before->first);
            if (e > 0)
                return e;
        }
        if (!probes_.empty())
            return probes_.rbegin()->second.endHead;
        return guess_;
    }

    const double H_;
    const int maxEmitters_;
    const double guess_;
    March &march_;
    std::map<int, Probe> probes_;
    int marches_ = 0;
    RunOutEdge edge_;
    int lo_, hi_;
    // The grid below an answer is looked at once.
    bool gridSeen_;
};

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
    return FixedInletCountSearch<std::remove_reference_t<March>>(H, low, high, maxEmitters, guess,
                                                                 march, lookBelow)
        .run();
}
