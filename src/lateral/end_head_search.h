#pragma once
// The far-end head of a lateral whose inlet must meet a required head H, as
// the lateral analysis and the lateral-length tables search it: the lateral
// at the crossing of H.
//
// A march from a trial far-end head gives an inlet head. The search keeps a
// bracket of far-end heads known to give too little (or to run a head down to
// 0 on the way) and too much, so that every trial stays above 0 and inside
// what is known. Where the inlet head jumps across H as the far-end head
// grows (the emitter at which the criterion is met moves), no march meets H:
// then the laterals whose inlet head is exactly H decide, one per emitter
// count (fixed_inlet_lateral.h).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "lateral/fixed_inlet_end_head.h"
#include "lateral/fixed_inlet_lateral.h"

// Marches spent looking for the march just above H on the count after a
// lateral fed at exactly H, before that lateral stands with its note.
inline constexpr int kHighSideMarches = 8;
// Marches spent looking for a march below H in the band on the count of a
// lateral fed at exactly H, halving towards the edge where the marches stop.
inline constexpr int kLowSideMarches = 32;
inline constexpr int kSameStop = 16;
// Where its trials still go past the count inside the band and their rate
// points to a far-end head of 0 or below, the next is this many times lower;
// ends farther apart than kLowSideSpread times are halved at their geometric
// mean.
inline constexpr double kLowSideFall = 16;
inline constexpr double kLowSideSpread = 4;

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
    // The same rate where the march knows it but its caller takes no Newton
    // steps from it (0 if unknown): it tells a jump of the inlet head from a
    // steep stretch.
    double rate = 0;
    // The march's rate with its emitters held, whichever field holds it.
    double heldRate() const { return rate > 0 ? rate : slope; }
    // The lateral ended at its ground profile, not at its criterion: its
    // emitters do not move with the far-end head, and the inlet head crosses
    // H on it without a jump.
    bool profileEnd = false;
    // The head one emitter further on, where the ground has room for it (a
    // march that ended at its criterion).
    std::optional<double> nextInletHead;
    // A march that ended at its ground profile without meeting its criterion
    // and keeps clear of it for the same lateral fed at exactly H.
    bool meetsAtHead = false;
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
    // The ground falls towards the far end somewhere: laterals fed at H may
    // meet the criterion again after one that fails, so a crossing is checked
    // against the next count and the laterals fed at H are looked at below
    // the marches' own counts too.
    bool fallingGround = false;
};

// The lateral a crossing search settles on.
struct CrossingLateral {
    bool found = false;
    double endHead = 0;
    int emitters = 0;
    double inletHead = 0;
    double lastFlow = 0;
    // The lateral fed at exactly H before the first count that fails, none of
    // whose emitters meets the criterion and with no march in the band on it
    // or just above H on the next count: marched to its count, and shown with
    // a note.
    bool fixedInlet = false;
    int marches = 0; // every march the search made, counted ones included
    // The marches ran out before the crossing settled (the laterals fed at H
    // decided).
    bool marchesRanOut = false;
};

// The lateral at the crossing of H, as the lateral analysis and the
// lateral-length tables both decide it: the lateral before the first emitter
// count that, fed at exactly H, meets the criterion before its last emitter
// (fails). Its march in the band stands; where it has none, the march just
// above H on the next count (the high side of the jump between them) does;
// where neither is in the band, the lateral fed at exactly H stands, with a
// note.
//
// The far-end head is narrowed from both sides of H until the marches on
// either side stop at the same emitter: the inlet head crosses H continuously
// on that lateral, and of the two marches the one nearer H stands when it lies
// in the band. Where they stop at neighbouring emitters and the one above H
// lies in the band, the crossing lies on the lower lateral when that lateral,
// fed at exactly H, meets the criterion at its last emitter; otherwise the
// inlet head jumps past H between them and the march above stands. Where the
// inlet head jumps across the band (both sides lie farther from it than the
// bracket lets them move, or the bracket closes, or the marches run out), the
// laterals fed at exactly H decide (fixedInletLateral). On falling ground a
// crossing stands only where the next count fails; a march that ends at its
// ground profile in the band stands only where the whole ground, fed at H,
// does not fail.
//
// march(endHead) gives a CrossingMarch; counted(endHead, n) a CountedMarch of
// exactly n emitters; propose(endHead, march) may give the caller's own next
// trial (used when it lies inside the bracket), else the search takes
// Newton's step with the march's slope or the secant's through the last march
// where the emitter count moved, aimed a quarter of the miss past H inside the
// band so that the next march lands on the other side.
template <class March, class Counted, class Propose> class CrossingSearcher {
public:
    CrossingSearcher(const CrossingSearch &c, March &march, Counted &counted, Propose &propose)
        : c_(c), h_(c.band.H), march_(march), counted_(counted), propose_(propose),
          bracket_(c.band.H) {}

    CrossingLateral run() {
        double endHead = c_.startEndHead;
        while (out_.marches < c_.maxMarches && endHead > 0) {
            const CrossingMarch m = march_(endHead);
            ++out_.marches;
            if (m.end == CrossingEnd::Cancelled)
                return out_;
            if (m.end == CrossingEnd::Final)
                return stands({endHead, m});
            if (m.end == CrossingEnd::Met && m.profileEnd && c_.band.holds(m.inletHead))
                return wholeGround({endHead, m});
            keep({endHead, m});
            if (auto settled = settle())
                return *settled;
            if (bracket_.open() && endHead > kMaxEndHeadRatio * h_)
                return out_;
            endHead = nextTrial({endHead, m});
        }
        // The marches ran out (or a far end of next to nothing was still too
        // high) before the crossing settled: the laterals fed at exactly H decide.
        out_.marchesRanOut = out_.marches >= c_.maxMarches;
        return atFixedInlet(endHead > 0 ? endHead : h_);
    }

private:
    struct Side {
        double endHead;
        CrossingMarch march;
    };

    // ---- outcomes

    CrossingLateral stands(const Side &s) {
        out_.found = true;
        out_.endHead = s.endHead;
        out_.emitters = s.march.emitters;
        out_.inletHead = s.march.inletHead;
        out_.lastFlow = s.march.lastFlow;
        out_.fixedInlet = false;
        return out_;
    }
    CrossingLateral fedAtH(int n, double endHead, const CountedMarch &m, bool note) {
        out_.found = true;
        out_.endHead = endHead;
        out_.emitters = n;
        out_.inletHead = m.inletHead;
        out_.lastFlow = m.lastFlow;
        out_.fixedInlet = note;
        return out_;
    }
    // A march in the band on the lateral of n emitters: the first one met
    // where the caller shows that one, else this one.
    CrossingLateral standsOn(const Side &s) {
        if (c_.firstInBandStands && firstInBand_ &&
            firstInBand_->march.emitters == s.march.emitters)
            return stands(*firstInBand_);
        return stands(s);
    }

    // ---- the marches made

    void keep(const Side &s) {
        const CrossingMarch &m = s.march;
        // A far end that runs a head out on the way starts too low; one whose
        // march passes the ceiling, too high.
        const bool tooLow =
            m.end == CrossingEnd::TooLow || (m.end == CrossingEnd::Met && m.inletHead < h_);
        const bool reached = m.end == CrossingEnd::Met || m.end == CrossingEnd::TooHigh;
        bracket_.narrow(tooLow, s.endHead, reached ? std::optional(m.inletHead) : std::nullopt);
        std::optional<Side> &side = tooLow ? low_ : high_;
        side.reset();
        if (m.end == CrossingEnd::Met)
            side = s;
        if (!tooLow)
            above_ = reached ? std::optional(s) : std::nullopt;
        if (m.end == CrossingEnd::Met && !firstInBand_ && c_.band.holds(m.inletHead))
            firstInBand_ = s;
    }

    // The decision the marches so far allow, or nothing to march on.
    std::optional<CrossingLateral> settle() {
        if (low_ && high_ && low_->march.emitters == high_->march.emitters) {
            const Side &nearer =
                h_ - low_->march.inletHead <= high_->march.inletHead - h_ ? *low_ : *high_;
            if (c_.firstInBandStands && firstInBand_ &&
                firstInBand_->march.emitters == nearer.march.emitters)
                return crossing(*firstInBand_);
            if (c_.band.holds(nearer.march.inletHead))
                return crossing(nearer);
        }
        // A bracket with marches on both sides that did not halve over the
        // last two marches: steps that model a smooth inlet head creep
        // towards a jump, so the next trial halves it.
        const double width = bracket_.high() - bracket_.low();
        stalled_ = bracket_.bothEndsSet() && width > widths_[0] / 2;
        widths_[0] = widths_[1];
        widths_[1] = width;
        const int apart =
            low_ && high_ ? std::abs(low_->march.emitters - high_->march.emitters) : 0;
        if (apart == 1 && c_.band.holds(high_->march.inletHead)) {
            const int n = low_->march.emitters;
            int marches = 0;
            const auto atH = fixedInletEndHead(h_, n, newtonTowardsH(*low_), counted_, marches);
            out_.marches += marches;
            if (atH && atH->second.firstStop == n)
                return crossingFedAtH(n, *atH);
            // The high side of the jump; on falling ground the count after
            // it may not fail either.
            if (!c_.fallingGround || nextCountFails(n + 1, high_->endHead))
                return stands(*high_);
            return longerFedAtH(n + 2, high_->endHead);
        }
        if (jumpsAcrossTheBand())
            return atFixedInlet(bracket_.low());
        // The bracket closed on a jump of the inlet head past the band: the
        // laterals fed at exactly H decide.
        if (bracket_.closed())
            return atFixedInlet(bracket_.low());
        return std::nullopt;
    }

    // The far-end head that the march's rate with its emitters held points
    // to for the inlet head H, or its own where it knows no rate.
    double newtonTowardsH(const Side &s) const {
        const double rate = s.march.heldRate();
        if (!(rate > 0))
            return s.endHead;
        const double e = s.endHead + (h_ - s.march.inletHead) / rate;
        return e > 0 ? e : s.endHead;
    }

    // Both sides lie farther from the band than their inlet heads can move
    // over the width of the bracket (at a few times their own rate with the
    // emitters held): no march of theirs inside it reaches the band, and the
    // inlet head jumps across it between them.
    bool jumpsAcrossTheBand() const {
        if (!low_ || !above_ || !(low_->march.heldRate() > 0) || !(above_->march.heldRate() > 0))
            return false;
        const double reach = 4 * (above_->endHead - low_->endHead);
        return h_ - c_.band.below - low_->march.inletHead > reach * low_->march.heldRate() &&
               above_->march.inletHead - (h_ + c_.band.above) > reach * above_->march.heldRate();
    }

    double nextTrial(const Side &s) {
        const CrossingMarch &m = s.march;
        double next = bracket_.next();
        if (m.end == CrossingEnd::Met) {
            // Newton's step with the march's own slope, or the secant's
            // through the last march where the emitter count moved (its mean
            // slope over the laterals between); within the band the secant
            // through any other march.
            double slope = m.slope;
            if (previous_ && previous_->endHead != s.endHead &&
                (!(slope > 0) ||
                 (!c_.band.holds(m.inletHead) && previous_->march.emitters != m.emitters))) {
                const double secant =
                    (m.inletHead - previous_->march.inletHead) / (s.endHead - previous_->endHead);
                if (secant > 0)
                    slope = secant;
            }
            if (slope > 0) {
                const double past = c_.band.holds(m.inletHead) ? (h_ - m.inletHead) / 4 : 0;
                const double step = s.endHead - (m.inletHead - h_ - past) / slope;
                if (bracket_.holds(step))
                    next = step;
            }
            previous_ = s;
        }
        if (const std::optional<double> own = propose_(s.endHead, m); own && bracket_.holds(*own))
            next = *own;
        else if (stalled_)
            next = (bracket_.low() + bracket_.high()) / 2;
        return next;
    }

    // ---- the counts after a crossing, and the laterals fed at exactly H

    // The inlet head crosses H on the lateral of s's count. On falling ground
    // the next count, fed at H, may cross it too or not fail at all: then the
    // lateral before the first count that fails stands.
    CrossingLateral crossing(const Side &s) {
        const int n = s.march.emitters;
        if (!c_.fallingGround || nextCountFails(n, s.endHead))
            return standsOn(s);
        return longerFedAtH(n + 1, s.endHead);
    }
    CrossingLateral crossingFedAtH(int n, const std::pair<double, CountedMarch> &atH) {
        const CountedMarch &m = atH.second;
        if (!c_.fallingGround || nextCountFails(n, atH.first, Next{m.nextInletHead, m.slope}))
            return fedAtH(n, atH.first, m, false);
        return longerFedAtH(n + 1, atH.first);
    }
    // A lateral of n emitters that stops at n with its inlet head at or above
    // H: its head one emitter further on (nothing where its ground ends
    // there), and how its inlet head moves with the far-end head.
    struct Next {
        std::optional<double> head;
        double rate = 0;
    };
    bool nextCountFails(int n, double guess) {
        if (high_ && high_->march.emitters == n && high_->march.end == CrossingEnd::Met) {
            const CrossingMarch &m = high_->march;
            return nextCountFails(n, high_->endHead, Next{m.nextInletHead, m.heldRate()});
        }
        return nextCountFails(n, guess, std::nullopt);
    }
    // The count after n fails fed at H: one emitter more meets the criterion
    // before its last. There is none where the ground ends at n. A lateral of
    // n emitters from endHead that stops at n with its inlet head at or above
    // H, where one emitter more takes the head to H or above, puts that
    // lateral's far end at or below endHead; the march below H on n, where
    // one emitter more stays at or below H, puts it at or above that march's
    // far-end head. Between the two the marches stop at n: so does the one
    // from that lateral's far end, and it fails. Otherwise it is marched,
    // from the far-end head the rate points to.
    bool nextCountFails(int n, double endHead, const std::optional<Next> &known) {
        if (known && !known->head)
            return true;
        if (known && *known->head >= h_ && low_ && low_->march.emitters == n &&
            low_->march.end == CrossingEnd::Met && low_->march.nextInletHead &&
            *low_->march.nextInletHead <= h_)
            return true;
        double guess = endHead;
        if (known && known->rate > 0 && endHead + (h_ - *known->head) / known->rate > 0)
            guess = endHead + (h_ - *known->head) / known->rate;
        int marches = 0;
        bool verdictOnly = false;
        const auto atH = fixedInletEndHead(h_, n + 1, guess, counted_, marches, &verdictOnly);
        out_.marches += marches;
        if (!atH)
            return true;
        if (verdictOnly)
            return atH->second.failsAtH;
        const int stop = atH->second.firstStop;
        return stop != 0 && stop <= n;
    }
    // Count `from` does not fail fed at H: the lateral before the first count
    // above it that does.
    CrossingLateral longerFedAtH(int from, double guess) {
        return fedAtHDecides(
            fixedInletLateral(h_, from, 0, c_.maxEmitters, guess, counted_, c_.fallingGround));
    }

    // A march in the band that ends at its ground profile: the whole ground
    // stands where, fed at exactly H, it does not fail; otherwise the lateral
    // before the first count from the short side that fails.
    CrossingLateral wholeGround(const Side &s) {
        const int n = s.march.emitters;
        if (s.march.meetsAtHead) {
            return stands(s);
        }
        int marches = 0;
        const auto atH = fixedInletEndHead(h_, n, newtonTowardsH(s), counted_, marches);
        out_.marches += marches;
        if (atH && (atH->second.firstStop == 0 || atH->second.firstStop == n))
            return stands(s);
        return fedAtHDecides(
            fixedInletLateral(h_, 0, n, c_.maxEmitters, s.endHead, counted_, c_.fallingGround));
    }

    // The laterals fed at exactly H, between the emitter counts of the
    // marches on either side of H.
    CrossingLateral atFixedInlet(double guess) {
        const auto [lowCount, highCount] =
            fixedInletCounts(low_ ? std::optional(low_->march.emitters) : std::nullopt,
                             high_ ? std::optional(high_->march.emitters) : std::nullopt);
        if (low_)
            guess = low_->endHead;
        else if (high_)
            guess = high_->endHead;
        return fedAtHDecides(fixedInletLateral(h_, lowCount, highCount, c_.maxEmitters, guess,
                                               counted_, c_.fallingGround));
    }

    // The lateral before the first count that fails, fed at exactly H. Where
    // it meets the criterion at its last emitter it is a crossing. Otherwise
    // the march from its far-end head, where it stops one emitter further on
    // in the band (the high side of the jump between the two), stands
    // instead; else a march on its own count below H in the band. Else it
    // stands fed at H, with a note.
    CrossingLateral fedAtHDecides(const std::optional<FixedInletLateral> &lateral) {
        if (!lateral)
            return out_;
        out_.marches += lateral->marches;
        const int n = lateral->emitters;
        if (lateral->stopsAtLast)
            return fedAtH(n, lateral->endHead, lateral->march, false);
        if (const std::optional<Side> found = highSide(*lateral))
            return standsOn(*found);
        if (const std::optional<Side> found = lowSide(*lateral))
            return standsOn(*found);
        return fedAtH(n, lateral->endHead, lateral->march, true);
    }

    // A march below H in the band that stops at the lateral's own count. Fed
    // at H the lateral meets the criterion nowhere, and its march goes on
    // past its count; as the far-end head falls the march may stop sooner.
    // The far-end heads are halved towards the edge between the marches that
    // go past the count and those that stop at it or sooner, each march there
    // that stops at the count in the band ending the search. The first trial
    // is the far-end head the rate points to for the bottom of the band. The
    // inlet head may bend away from that rate: with nearly compensating
    // emitters it climbs steeply off a far end of next to nothing, and the
    // edge can lie many times below the far-end head fed at H. So while the
    // trials still go past inside the band they fall to just below its bottom
    // by their own rate, or by kLowSideFall where that rate points to a head
    // of 0 or below, and ends far apart are halved at their geometric mean; a
    // trial that goes past below the band leaves none. The stretch of far-end
    // heads that stop at the count is narrow there.
    std::optional<Side> lowSide(const FixedInletLateral &lateral) {
        const int count = lateral.emitters;
        const double rate = lateral.march.slope;
        if (!(rate > 0))
            return std::nullopt;
        // Counted marches of the lateral's own count tell where its criterion
        // is first met: nowhere (the march goes on past it), at the count, or
        // sooner.
        double past = lateral.endHead;
        double shorter = past - 0.999 * c_.band.below / rate;
        if (!(shorter > 0))
            shorter = past / 2;
        double e = shorter;
        // No trial has stopped short of the count yet.
        bool falling = true;
        // Where the shorter marches keep stopping at the same emitter while
        // the far-end heads close in, their criterion jumps from there to
        // none at all: no march stops at the count.
        int shortStop = -1, sameStop = 0;
        // The inlet heads of the latest march that goes past the count and
        // of the latest reached one that stops sooner (at first the bottom of
        // the band): the marches between lie within the past one's reach
        // where its last emitter stays clear of the criterion, and then none
        // of them stops at the count.
        double pastInlet = lateral.march.inletHead, pastClear = lateral.march.lastClearShift;
        double shorterInlet = h_ - c_.band.below;
        const auto noneBetween = [&] { return pastInlet - shorterInlet < pastClear; };
        if (noneBetween())
            return std::nullopt;
        for (int tries = 0; tries < kLowSideMarches && sameStop < kSameStop && e < past &&
                            (falling || e > shorter);
             ++tries) {
            const CountedMarch m = counted_(e, count);
            out_.marches += m.marches;
            if (m.tooLong)
                return std::nullopt;
            if (m.reached && m.firstStop == count && m.inletHead < h_ &&
                c_.band.holds(m.inletHead)) {
                // The march as the caller makes it, ending there.
                const CrossingMarch found = march_(e);
                ++out_.marches;
                if (found.end == CrossingEnd::Met && found.emitters == count &&
                    c_.band.holds(found.inletHead))
                    return Side{e, found};
                return std::nullopt;
            }
            const bool goesPast = m.reached && m.firstStop == 0;
            // Where even a march below the band goes past the count, no march
            // in it below H stops there.
            if (goesPast && falling && !c_.band.holds(m.inletHead))
                return std::nullopt;
            if (!goesPast && m.firstStop != shortStop)
                shortStop = m.firstStop, sameStop = 0;
            else
                ++sameStop;
            (goesPast ? past : shorter) = e;
            if (goesPast) {
                pastInlet = m.inletHead;
                pastClear = m.lastClearShift;
            } else if (m.reached) {
                shorterInlet = std::max(shorterInlet, m.inletHead);
            }
            if (noneBetween())
                return std::nullopt;
            falling = falling && goesPast;
            if (falling) {
                // Just below the bottom of the band by the march's own rate,
                // where that lies above 0; else many times lower.
                const double bottom = h_ - 1.001 * c_.band.below;
                const double aimed = m.slope > 0 ? e - (m.inletHead - bottom) / m.slope : 0;
                e = aimed > 0 && aimed < e ? aimed : e / kLowSideFall;
            } else if (past > kLowSideSpread * shorter)
                e = std::sqrt(shorter * past);
            else
                e = (shorter + past) / 2;
        }
        return std::nullopt;
    }

    // The march from e, and whether it stops at `count` just above H in the
    // band; the march made is nothing where the caller asked to stop.
    std::pair<std::optional<Side>, bool> inBandAbove(double e, int count) {
        const CrossingMarch m = march_(e);
        ++out_.marches;
        if (m.end == CrossingEnd::Met && m.emitters == count && m.inletHead > h_ &&
            c_.band.holds(m.inletHead))
            return {Side{e, m}, false};
        return {std::nullopt, m.end == CrossingEnd::Cancelled};
    }

    // A march just above H in the band that stops one emitter after the
    // lateral fed at H. Its inlet head lies between H and the top of the band
    // on that count's lateral: its far-end head between the one feeding that
    // count at H (whose march stops sooner) and the one its rate points to for
    // the top of the band. A march there that does not reach the count leaves
    // none (the marches reach further as the far-end head grows); one that
    // reaches past it is closed in on for a few marches.
    std::optional<Side> highSide(const FixedInletLateral &lateral) {
        const int count = lateral.emitters + 1;
        // The march from the lateral's own far-end head goes on past its
        // last emitter: first where it stops.
        if (auto own = inBandAbove(lateral.endHead, count); own.first || own.second)
            return own.first;
        if (!lateral.nextEndHead || !(lateral.nextSlope > 0))
            return std::nullopt;
        double shorter = *lateral.nextEndHead;
        double longer = shorter + 0.999 * c_.band.above / lateral.nextSlope;
        // Where the marches stop at either end: where the stop emitter grows
        // about steadily with the far-end head between them, every other
        // trial aims at the middle of the count's own stretch; the others
        // halve what is left, so that a jump is closed in on too. While the
        // stops at either end still move, a few marches more are spent: the
        // stop may jump onto the count from far below.
        int shortStop = lateral.nextStop, longStop = 0, lastMove = 0;
        for (int tries = 0;
             longer > shorter &&
             (tries < kHighSideMarches || (tries < 2 * kHighSideMarches && tries - lastMove <= 2));
             ++tries) {
            double e = (shorter + longer) / 2;
            if (tries == 0) {
                e = longer;
            } else if (tries % 2 == 1 && shortStop > 0 && longStop > count && shortStop < count) {
                // Kept off the ends: next to a jump the stops do not grow
                // steadily, and a trial by an end cuts next to nothing.
                const double t =
                    std::clamp((count + 0.5 - shortStop) / double(longStop - shortStop), 0.1, 0.9);
                e = shorter + t * (longer - shorter);
            }
            const CrossingMarch m = march_(e);
            ++out_.marches;
            if (m.end == CrossingEnd::Met && m.emitters == count && m.inletHead > h_ &&
                c_.band.holds(m.inletHead))
                return Side{e, m};
            if (m.end == CrossingEnd::Cancelled)
                return std::nullopt;
            const bool reaches = (m.end == CrossingEnd::Met && m.emitters >= count) ||
                                 m.end == CrossingEnd::TooHigh || m.end == CrossingEnd::TooLong;
            if (tries == 0 && !reaches)
                return std::nullopt;
            const int stop = m.end == CrossingEnd::Met ? m.emitters : 0;
            if (stop != (reaches ? longStop : shortStop))
                lastMove = tries;
            if (reaches) {
                longer = e;
                longStop = stop;
            } else {
                shorter = e;
                shortStop = stop;
            }
        }
        return std::nullopt;
    }

    const CrossingSearch &c_;
    const double h_;
    March &march_;
    Counted &counted_;
    Propose &propose_;
    EndHeadBracket bracket_;
    CrossingLateral out_;
    // The latest marches on either side of H; the first march in the band,
    // which stands where it lies on the lateral at the crossing (the
    // iteration that accepts the first march in the band keeps its figures
    // wherever that march is the one at the crossing); the march before.
    std::optional<Side> low_, high_, firstInBand_, previous_;
    // The latest march above H with an inlet head, also one stopped at a
    // ceiling it passed on the way.
    std::optional<Side> above_;
    double widths_[2] = {std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::infinity()};
    bool stalled_ = false;
};

template <class March, class Counted, class Propose>
CrossingLateral crossingLateral(const CrossingSearch &c, March &&march, Counted &&counted,
                                Propose &&propose) {
    return CrossingSearcher<std::remove_reference_t<March>, std::remove_reference_t<Counted>,
                            std::remove_reference_t<Propose>>(c, march, counted, propose)
        .run();
}
