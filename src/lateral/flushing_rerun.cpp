#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "lateral/flushing_runner.h"

namespace flushing_runner {

namespace {

// A shortage is met by at least a litre an hour, the flows' resolution on
// the grid: topping up by exactly what was missing can leave ever smaller
// shortages, each a restart.
constexpr double kLeastAddedFlow = 1; // l/h

// The total flow topped up by what its distributer lacked.
double withTopUp(double qtot, double lacked) {
    return qtot + std::max(lacked, kLeastAddedFlow);
}

// The start head's climb while no drainage head flushes the block: the walk
// raises it 0.1 m a restart, and with the drainage taken as a pipe that can
// mean hundreds of restarts, each with its own search. The climb finds the
// same head on that 0.1 m grid, the first at which the block does not fail,
// by galloping up from the last head that failed and halving back: the block
// fails at every head below it, and a higher head only carries more flow.
class StartClimb {
public:
    // hs failed and the walk would rise by `by`: the head to try next.
    double failed(double hs, double by) {
        const long long steps = std::max(1LL, std::llround(by / kRise));
        if (!on_) {
            on_ = true;
            base_ = hs;
            k_ = 0;
            down_ = 0;
            failK_ = steps - 1;
            flushK_ = -1;
            reach_ = 1;
            capK_ = std::max(
                1LL, static_cast<long long>(std::floor((kMaxFlushRaiseHead - hs) / kRise)) + 1);
        } else {
            failK_ = std::max(failK_, k_ + steps - 1);
            failedBelow_ = true;
            if (flushK_ >= 0 && flushK_ <= failK_) {
                flushK_ = -1; // flushed once, failed now: climb on
                shortage_.reset();
            }
        }
        if (flushK_ < 0) {
            if (failK_ >= capK_) {
                // Past the head bound the walk rises as before, and refuses.
                on_ = false;
                off_ = true;
                return base_ + kRise * static_cast<double>(failK_ + 1);
            }
            k_ = std::min(failK_ + reach_, capK_);
            reach_ *= 2;
        } else if (flushK_ - failK_ <= 1) {
            k_ = flushK_;
            // Its distributer ran short there: topped up as it was found
            // short, the head is tried again with the larger flow.
            if (shortage_) {
                on_ = false;
                topUp_ = shortage_;
            }
        } else {
            k_ = failK_ + (flushK_ - failK_) / 2;
        }
        return head();
    }
    // The head tried did not fail: it flushed, or its distributer ran short
    // of flow, or its nozzle came out wider than the drainage. True where it
    // is the least such head on the grid, to be taken as the walk would take
    // it (a shortage topped up there starts a climb of its own); else the
    // next head to try is head().
    bool stands(std::optional<double> shortage = std::nullopt) {
        if (!on_)
            return true;
        flushK_ = k_;
        shortage_ = shortage;
        if (flushK_ - failK_ <= 1) {
            on_ = false;
            return true;
        }
        if (down_ > 0 && !failedBelow_) {
            // Resumed: no head below has failed yet, so gallop down.
            k_ = std::max(failK_ + 1, flushK_ - down_);
            down_ *= 2;
            return false;
        }
        k_ = failK_ + (flushK_ - failK_) / 2;
        return false;
    }
    // Starts the climb again at k tenths above base, where it last ended, for
    // a block whose drainage or flow has changed since: k is tried first, then
    // the heads below it, galloping down toward base and halving back, so that
    // the least head that flushes the changed block is found whether it lies
    // above or below the last one.
    void resume(double base, long long k) {
        on_ = true;
        off_ = false;
        base_ = base;
        k_ = std::max(0LL, k);
        failK_ = -1;
        flushK_ = -1;
        reach_ = 1;
        down_ = 1;
        failedBelow_ = false;
        shortage_.reset();
        topUp_.reset();
        capK_ = std::max(
            1LL, static_cast<long long>(std::floor((kMaxFlushRaiseHead - base) / kRise)) + 1);
    }
    // The same where every head below k is taken to fail: k is tried, then
    // the heads above it.
    void resumeFrom(double base, long long k) {
        resume(base, k);
        failK_ = k_ - 1;
        down_ = 0;
    }
    // The tenths above base of a head on the climb's grid.
    long long tenths(double base, double hs) const {
        return std::max(0LL, std::llround((hs - base) / kRise));
    }
    bool allowed() const { return !off_; }
    // The flow to add where the climb ended on a head found short of flow.
    std::optional<double> takeTopUp() { return std::exchange(topUp_, std::nullopt); }
    double head() const { return base_ + kRise * static_cast<double>(k_); }

private:
    static constexpr double kRise = 0.1; // m
    bool on_ = false, off_ = false;
    double base_ = 0;
    long long k_ = 0, failK_ = 0, flushK_ = -1, reach_ = 1, capK_ = 1;
    long long down_ = 0;             // resumed: the next gallop down from the least that flushed
    bool failedBelow_ = false;       // resumed: a head tried since has failed
    std::optional<double> shortage_; // what the distributer lacked at flushK_
    std::optional<double> topUp_;
};

} // namespace

// One walk of the rerun from the feed, its drainage starting at drainStart
// beside the first lateral. The walk shown writes its rows, checks the
// nozzle and times the drainage; a trial only finds whether every lateral
// flushes at its own heads from that drainage head, and stops at the first
// that cannot.
RerunWalk Runner::walkRerun(double hs, double qtot, const FirstLateral &f, double drainStart,
                            RerunMode mode) {
    const bool trial = mode != RerunMode::Shown;
    RerunWalk w;
    double dh = joined_ ? hs : hs + 1;
    double qd = qtot;
    double lastInlet = f.inletFlow;
    const int walk = positions(true);
    beginWalk();
    if (!trial) {
        advance(1, walk + 1);
        setRows(walk + 1);
    }
    // The drainage carries the rows' own end flows, each lateral once: the
    // first lateral, which only sets the start, is not a row of the block.
    double qr = 0;
    double hr = drainStart;
    double tr = 0;
    int row = 0;
    const bool walkOn = mode == RerunMode::Measure || mode == RerunMode::Probe;
    // A probe past a lateral that cannot flush ends as a trial would have.
    const auto trialEnded = [&] { return mode == RerunMode::Probe && w.end == RerunEnd::Overfed; };
    for (double p = 0; p <= in_.walkEnd; p += in_.distance) {
        if (qd <= 0 && !overdraw_) {
            if (trialEnded())
                return w;
            w.end = RerunEnd::FlowShort;
            w.addFlow = lastInlet + qd;
            return w;
        }
        dh = dh - flushManifoldFriction(in_.distance, std::max(qd, 0.0), in_.distributerDiameter);
        hr = hr - flushManifoldFriction(in_.distance, qr, r_.drainageDiameter);
        if (hr <= 0) {
            w.drainDied = true;
            if (trialEnded())
                return w;
            w.end = RerunEnd::DrainAtZero;
            return w;
        }
        // A walk that stops at a lateral needing more than its distributer
        // gives even at the flushing flow needs that march alone, not the
        // search for its raise.
        if (!walkOn && in_.fast && unraisedInlet(hr) > dh) {
            w.end = RerunEnd::Overfed;
            w.lacks = unraisedInlet(hr) - dh;
            return w;
        }
        const double limit = in_.pressureLimitTyped ? in_.typedHead() : dh;
        const WalkLateral raised = walkLateral(hr, limit);
        // Even at the flushing flow this lateral needs more at its inlet
        // than its distributer gives it: its drainage head is too high for it.
        const bool overfed = raised.unraisedInlet > dh;
        w.worst = std::max(w.worst, raised.unraisedInlet - dh);
        if (overfed) {
            w.end = RerunEnd::Overfed;
            w.lacks = std::max(w.lacks, raised.unraisedInlet - dh);
            if (!walkOn)
                return w;
        }
        const WalkLateral l = overfed ? raised : landOnLimit(hr, limit, raised);
        lastInlet = l.inletFlow;
        if (pipeDrain_)
            qr = qr + sides() * l.endFlow; // its end takes the drainage's head, it sets none
        else
            mix(hr, qr, l.endHead, l.endFlow);
        if (!trial) {
            const auto d = nozzle(qr, hr);
            if (d && *d > r_.drainageDiameter) {
                // Walked on, the walk finds the widest nozzle the block
                // needs with this drainage, its outlet's or wider.
                w.nozzle = std::max(w.nozzle, *d);
                if (!nozzleWalkOn_) {
                    w.end = RerunEnd::Nozzle;
                    return w;
                }
            }
            fillRow(++row, dh, qd, l.endHead, hr, l.endFlow, qr, l.dry);
            advance(row + 1, walk + 1);
        }
        qd = qd - l.inletFlow;
        tr = tr + transitTime(in_.distance, qr, r_.drainageDiameter);
    }
    if (w.end == RerunEnd::Overfed)
        return w;
    // The last lateral too takes no more than its distributer still carries.
    if (qd < 0) {
        w.end = RerunEnd::FlowShort;
        w.addFlow = -qd;
        return w;
    }
    w.qr = qr;
    w.hr = hr;
    w.tr = tr;
    w.left = qd;
    return w;
}

// A raised lateral of the rerun with the end head, between its last raise
// and the one before, at which its inlet meets the limit: near the flushing
// flow a raise of 0.0001 m at the end can lift the inlet of a long lateral
// by several centimetres, more than its distributer gives it. False
// position, halved where it stalls, to a tenth of a millimetre of inlet
// head above the limit, in a bounded number of marches.
WalkLateral Runner::landOnLimit(double hr, double limit, const WalkLateral &raised) {
    const long long n = lastRaises_;
    if (n < 1)
        return raised;
    const auto flowAt = [&](double ht) {
        return std::sqrt((ht - hr) / 10) * std::pow(d_, 2) * 39.6;
    };
    const auto marchAt = [&](double ht) {
        return march(ht, flowAt(ht), in_.nominalWalkFlow, false);
    };
    double lo = flushRaisedHead(hr + exitHead_, n - 1);
    double loInlet = marchAt(lo).inletHead;
    double hi = raised.endHead;
    BlockMarch best = marchAt(hi);
    if (!(loInlet < limit) || best.inletHead < limit)
        return raised;
    landOnHead(limit, 0.0001, 24, lo, loInlet, hi, best, marchAt);
    // Where the inlet head leaps past the limit between two end heads (a
    // stretch that starts to run part-full, say), no end head meets it: the
    // lateral stands at the highest end head whose inlet stays below it, at
    // no less than the flushing flow.
    constexpr double kLeap = 0.05; // m
    if (best.inletHead - limit > kLeap) {
        const BlockMarch below = marchAt(lo);
        return {lo, flowAt(lo), below.inletFlow, below.dry, raised.unraisedInlet};
    }
    return {hi, flowAt(hi), best.inletFlow, best.dry, raised.unraisedInlet};
}

// The highest drainage head at the feed, below the first lateral's end
// offset and to a tenth of a millimetre, from which every lateral of the
// rerun flushes at its own heads (a trial whose drainage falls to 0 started
// too low). A trial whose distributer runs short of flow ends the search,
// with the flow the total lacks; where no drainage head flushes every
// lateral, it ends with the most head that the laterals left short lack at
// their inlets, just above the lowest drainage head.
//
// A lateral's inlet head follows its drainage head closely, so the most head
// any lateral of a trial lacks (or the least any has to spare) tells where
// the change from flushing to not flushing lies: false position on it, from
// trials that walk on past a lateral that cannot flush to measure the rest,
// starting where the last search ended (moved as the first lateral's end
// offset moved), and halving where that does not close in.
Runner::DrainSearch Runner::weakestDrainage(double hs, double qtot, const FirstLateral &f,
                                            double lacksAtTop) {
    constexpr double kStep = 0.0001; // m
    constexpr int kSecantTrials = 8;
    DrainSearch found;
    const double offset = f.endHead - exitHead_;
    // Every head tried at or below lo flushes or drains to 0 (0 untried);
    // hi is the lowest tried that does not flush (the offset untried).
    double lo = 0, hi = offset;
    // Beside each end, the head its laterals lack at most (above 0) or spare
    // at least (below 0), where the trial walked any lateral.
    std::optional<double> loLack, hiLack;
    std::vector<std::pair<double, double>> tried; // heads tried and their lack
    int kept = 0; // trials in a row that left lo (above 0) or hi (below 0) where it was
    // A trial from h; false where the flow runs short, or where no drainage
    // head can flush the block.
    const auto trial = [&](double h, RerunMode mode) -> bool {
        const RerunWalk t = walkRerun(hs, qtot, f, h, mode);
        // With the drainage taken as a pipe, a search that ends here starts
        // the next one from here.
        const auto ended = [&] {
            if (pipeDrain_) {
                lastDrainStart_ = h;
                lastOffset_ = offset;
            }
            return false;
        };
        if (t.end == RerunEnd::FlowShort) {
            found.addFlow = t.addFlow;
            return ended();
        }
        // A drainage taken as a pipe that falls to 0 past a lateral that
        // cannot flush: a higher head leaves that lateral further short, and
        // from a lower one the laterals pass more flow, so the drainage falls
        // faster and dies sooner. The start head rises its least, 0.1 m.
        if (in_.fast && pipeDrain_ && t.end == RerunEnd::Overfed && t.drainDied && !found.start)
            return ended();
        const std::optional<double> lack =
            std::isfinite(t.worst) ? std::optional<double>(t.worst) : std::nullopt;
        if (lack)
            tried.emplace_back(h, *lack);
        if (t.end == RerunEnd::Overfed) {
            if (h < hi) {
                hi = h;
                hiLack = lack;
            }
            kept = kept > 0 ? kept + 1 : 1;
            return true;
        }
        if (h > lo) {
            lo = h;
            loLack = lack;
        }
        kept = kept < 0 ? kept - 1 : -1;
        if (t.end == RerunEnd::Done && !(found.start && *found.start > h))
            found.start = h;
        return true;
    };
    // Where the laterals' lack would reach 0: false position between the
    // ends (an end kept twice weighs half, so that it moves too), or from
    // one end at a slope of 1; half a step past it, toward the end kept.
    const auto next = [&]() -> double {
        double x = lo + (hi - lo) / 2;
        const double nudge = kept > 0 ? -kStep / 4 : kStep / 4;
        // The slope of the lack from the last two trials, or 1.
        double slope = 1;
        if (tried.size() >= 2) {
            const auto &[ha, ga] = tried[tried.size() - 2];
            const auto &[hb, gb] = tried.back();
            const double s = (gb - ga) / (hb - ha);
            if (std::isfinite(s) && s > 0)
                slope = s;
        }
        if (loLack && hiLack && *loLack <= 0 && *hiLack > 0) {
            const double gl = *loLack * (kept >= 2 ? 0.5 : 1);
            const double gh = *hiLack * (kept <= -2 ? 0.5 : 1);
            x = lo + (hi - lo) * (-gl) / (gh - gl) + nudge;
        } else if (hiLack && *hiLack > 0) {
            x = hi - *hiLack / slope + nudge;
            if (!(x > lo))
                x = lo + kStep / 2; // even the lowest head leaves a lateral short?
        } else if (loLack && *loLack <= 0) {
            x = lo - *loLack / slope + nudge;
            if (!(x < hi))
                x = hi - kStep / 2;
        }
        if (!(x > lo && x < hi))
            x = lo + (hi - lo) / 2;
        return x;
    };
    // A drainage taken as a pipe whose head falls to 0 along the walk even
    // from the highest head it may start at falls there from every lower
    // head too, its friction hardly changing with its start: no drainage
    // head lets the block flush at this start head.
    if (pipeDrain_) {
        const RerunWalk top = walkRerun(hs, qtot, f, offset, RerunMode::Probe);
        if (top.end == RerunEnd::FlowShort) {
            found.addFlow = top.addFlow;
            return found;
        }
        if (top.drainDied)
            return found;
        if (std::isfinite(top.worst)) {
            hiLack = top.worst;
            tried.emplace_back(offset, top.worst);
        }
    }
    double first = offset - lacksAtTop;
    // After a restart the change moves with the first lateral's end offset.
    if (lastDrainStart_ > 0 && lastDrainStart_ + (offset - lastOffset_) < offset)
        first = lastDrainStart_ + (offset - lastOffset_);
    if (!(first > 0 && first < offset))
        first = offset / 2;
    if (!trial(first, RerunMode::Probe))
        return found;
    bool settled = false; // the highest head that flushes is found
    for (int i = 1; i < kSecantTrials && hi - lo > kStep; ++i) {
        const double x = next();
        if (!(x > lo && x < hi))
            break; // no double left between them
        if (found.start && *found.start == lo && hiLack && loLack && x - lo <= kStep) {
            settled = true; // the highest head that flushes, to within the step
            break;
        }
        if (!trial(x, RerunMode::Probe))
            return found;
    }
    // Halving the rest, each trial stopping at the first lateral that cannot flush.
    while (!settled && hi - lo > kStep) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi))
            break;
        if (!trial(mid, RerunMode::Trial))
            return found;
    }
    lastDrainStart_ = found.start ? *found.start : lo;
    lastOffset_ = offset;
    if (!found.start && hi < offset) {
        // Every lateral that lacks head at the lowest drainage head tried.
        const RerunWalk t = walkRerun(hs, qtot, f, hi, RerunMode::Measure);
        if (t.end == RerunEnd::FlowShort)
            found.addFlow = t.addFlow;
        else
            found.lacks = t.lacks;
    }
    return found;
}

// The walk shown, w, from drainage head `start` at the feed, carried every
// lateral with flow left past the last one: flow no lateral takes, whose
// friction yet lowers every distributer head after it. Less flow leaves more
// head along the distributer, where the laterals, raised to it, take more:
// what they take falls steeply as the total rises. The total is found by
// false position on what is left over (below 0: what the laterals lack in
// all) between a total that carried every lateral and one that did not, in
// walks from the same drainage head, until what is left is within `spare`.
// Where one end is kept twice in a row its value weighs half, since plain
// false position on so steep a curve creeps in from one side and can spend
// every walk it has a few litres an hour at a time. The last walk that
// carried every lateral is kept and shown. Where a walk ends otherwise the
// block keeps the flow it had; so it does where the laterals' flow would
// outgrow the drainage's nozzle, unless this is the block's `last`
// settling, which takes the flow back as far as the nozzle allows.
void Runner::settleFlow(double hs, double &qtot, const FirstLateral &f, double start, RerunWalk &w,
                        double spare, bool last) {
    constexpr int kSettleWalks = 10;
    double over = qtot, overLeft = w.left; // a total that carried every lateral
    std::optional<double> under;           // one that did not
    double underLack = 0;
    double overWeight = 1, underWeight = 1;
    int moved = 0;     // the end the last walk moved: 1 over, -1 under
    bool shown = true; // the rows on the grid are w's
    for (int i = 0; i < kSettleWalks && w.left > spare; ++i) {
        double q = over - overLeft; // what the laterals took there
        if (under) {
            const double lack = underLack * underWeight, left = overLeft * overWeight;
            q = *under + (over - *under) * lack / (lack + left);
            // A shortage within the flows' resolution is met by that much.
            q = std::max(q, *under + kLeastAddedFlow);
            if (!(q > *under && q < over))
                break;
        }
        const RerunWalk t = walkOverdrawn(hs, q, f, start, RerunMode::Shown);
        shown = false;
        if (t.nozzle > 0) {
            // Less flow leaves the laterals more head, and the outlet then
            // needs a nozzle wider than the drainage: the total lies above
            // this one, stepping toward the one that carried every lateral
            // (halfway, unless an end's weight is halved).
            if (!last)
                break;
            under = q;
            underLack = overLeft;
            continue;
        }
        if (t.end != RerunEnd::Done && t.end != RerunEnd::FlowShort)
            break;
        if (t.end == RerunEnd::Done) {
            underWeight = moved == 1 ? underWeight / 2 : 1;
            overWeight = 1;
            moved = 1;
            over = q;
            overLeft = t.left;
            w = t;
            qtot = q;
            shown = true;
        } else {
            overWeight = moved == -1 ? overWeight / 2 : 1;
            underWeight = 1;
            moved = -1;
            under = q;
            underLack = t.addFlow;
        }
    }
    if (!shown)
        w = walkRerun(hs, qtot, f, start, RerunMode::Shown);
}

// The block walked from start head hs with its drainage and nozzle as they
// stand, from total flow qtot topped up where its distributer runs short:
// held where every lateral flushes at its own heads, or nothing. Each top-up
// meets the shortage of one lateral, and at a lower head every lateral past
// it may take more than before: a block that flushes there can need a dozen
// top-ups or more (16 the most seen), so the bound leaves room past that and
// the work cap bounds the rest.
std::optional<Runner::HeldBlock> Runner::flushesAt(double hs, double qtot) {
    constexpr int kMaxTopUps = 24;
    for (int i = 0; i < kMaxTopUps; ++i) {
        const FirstLateral f = startAt(hs);
        nozzleWalkOn_ = false;
        double start = f.endHead - exitHead_;
        RerunWalk w = walkRerun(hs, qtot, f, start, RerunMode::Shown);
        if (w.end == RerunEnd::Overfed) {
            const DrainSearch found = weakestDrainage(hs, qtot, f, w.lacks);
            if (found.addFlow) {
                qtot = withTopUp(qtot, *found.addFlow);
                restart();
                continue;
            }
            if (!found.start)
                return std::nullopt;
            start = *found.start;
            w = walkRerun(hs, qtot, f, start, RerunMode::Shown);
        }
        if (w.end == RerunEnd::FlowShort) {
            qtot = withTopUp(qtot, w.addFlow);
            restart();
            continue;
        }
        if (w.end != RerunEnd::Done || w.nozzle > 0)
            return std::nullopt;
        return hold(hs, qtot, f, start, w);
    }
    return std::nullopt;
}

// The least start head below hs on the climb's 0.1 m steps, not below the
// typed pressure or the class's inlet head, from which the block flushes
// with its drainage as it stands: the rises reach hs from row 1 upward, and a
// distributer that carries only what its laterals take may flush them from
// lower down. The first head tried is a metre down (0.3 m for joined
// laterals, whose row 1 stands at the start head less the distributer's
// first friction, not a metre above it), or the lowest step the search may
// take where that is nearer, above the lowest head or one that failed: a
// double click starts from row 1 as its press showed it, a metre above the
// press's start head, which the typed pressure may have set. A block that
// does not flush from there is left where it stands, within about that of
// its least head, for one trial's work. From a head that flushes, the search
// gallops down and halves back, each trial starting from the flow the
// laterals took at the last head that flushed; a head that fails (or at
// failedAt, known to) bounds it. It spends no more than a tenth short of the
// work budget, which is left for the flow's settling; where it finds a
// lower head, the block becomes that head's.
bool Runner::descend(double &hs, double &qtot, FirstLateral &f, double &start, RerunWalk &w,
                     std::optional<double> failedAt) {
    constexpr double kStep = 0.1; // m
    const double top = hs;
    const double lowest = firstRunHead();
    // Tenths below top: hi flushes, lo fails or lies below the lowest head.
    long long hi = 0;
    long long lo = static_cast<long long>(std::floor((top - lowest) / kStep + 1e-9)) + 1;
    if (failedAt)
        lo = std::min(lo, std::llround((top - *failedAt) / kStep));
    if (lo <= 1)
        return false;
    const long long firstTry = std::min(joined_ ? 3LL : 10LL, lo - 1);
    HeldBlock best = hold(hs, qtot, f, start, w);
    if (in_.fast)
        workCap_ = in_.workBudget - in_.workBudget / 10;
    long long reach = firstTry;
    bool halving = false;
    while (lo - hi > 1) {
        const long long k = halving ? hi + (lo - hi) / 2 : hi + reach;
        std::optional<HeldBlock> b;
        try {
            b = flushesAt(top - kStep * static_cast<double>(k), best.qtot - best.w.left);
        } catch (const Stop &) {
            b.reset(); // past the cap, or heads out of range: the head is not taken
        }
        if (b) {
            hi = k;
            best = std::move(*b);
        } else if (hi == 0) {
            break; // not from the first head tried
        } else {
            lo = k;
            halving = true;
        }
        reach *= 2;
        if (!halving && hi + reach >= lo)
            halving = true;
    }
    workCap_ = -1;
    restore(best, hs, qtot, f, start, w);
    return best.hs != top;
}

// The rerun walks from the feed with its drainage opening at the far end.
// Its drainage starts at the first lateral's end offset. Where some lateral
// along the walk, at the lower distributer head it meets there, would need
// more head than the distributer gives even at the flushing flow, the
// drainage head is set by the weakest lateral instead: the highest drainage
// head at the feed, to a tenth of a millimetre, from which every lateral
// flushes at its own heads. Where none does, the start head rises by the
// tenths of a metre the laterals lack, as for a drainage head at 0; with the
// drainage taken as a pipe it climbs over those 0.1 m steps (StartClimb).
void Runner::rerun() {
    // One lateral: the feed end is the far end, and the block is the run's.
    if (positions(false) == 0) {
        rerunRows_ = false;
        run(false);
        return;
    }
    loneLateral_ = false;
    pastBound_.reset();
    // The rerun's laterals stand at other positions than the run's.
    walkRaises_.clear();
    lastWalkRaises_.clear();
    // Row 1 as the rerun found it: a restart after a larger drainage pipe
    // starts from it again, not from a row 1 this rerun has rewritten.
    const double rowHead = grid_.count() > 1 ? Val(grid_.rows[1][1]) : 0;
    const double rowFlow = grid_.count() > 1 ? Val(grid_.rows[1][2]) : 0;
    // The start head where the climb ended on a nozzle wider than the
    // drainage: with the larger drainage the climb resumes there.
    std::optional<double> resumeAt;
    bool pastList = false; // the drainage grew past the class list
    // The climb's 0.1 m steps start at row 1's head, or the class's inlet head.
    const double base = std::max(rowHead, in_.flushInletHead);
    double qtot = rowFlow;
    for (;;) { // restart from row 1 (step 2)
        double hs = base;
        // A climb resumed past the list keeps the flow its distributer was
        // topped up to.
        if (!(resumeAt && pastList))
            qtot = rowFlow;
        firstStartHead_ = hs;
        lateralsRaisedStart_ = false;
        bool again = false;
        bool toppedUp = false; // the distributer's flow, since the start head last rose
        StartClimb climb;
        if (resumeAt) {
            // A pipe of the list may let lower heads flush: the climb looks
            // below the head it ended on, and above. Past the list, the heads
            // below it outgrew the narrower drainage's nozzle, and a wider
            // one's all the more: the climb goes on from there, up.
            if (pastList)
                climb.resumeFrom(base, climb.tenths(base, *resumeAt));
            else
                climb.resume(base, climb.tenths(base, *resumeAt));
            hs = climb.head();
        }
        // The start head climbs over its 0.1 m steps where the drainage is
        // taken as a pipe.
        const auto climbing = [&] { return in_.fast && pipeDrain_ && climb.allowed(); };
        // The highest start head that failed since the drainage last changed.
        std::optional<double> failedAt;
        // The start head rises past one that failed: by `by`, or on the climb.
        const auto rise = [&](double by) {
            failedAt = std::max(failedAt.value_or(hs), hs);
            hs = climbing() ? climb.failed(hs, by) : hs + by;
            if (const auto add = climb.takeTopUp())
                qtot = withTopUp(qtot, *add);
        };
        for (;;) { // restart at the first lateral (step 3)
            const FirstLateral f = startAt(hs);
            const double offset = f.endHead - exitHead_;
            // The walk shown from a drainage head at the feed. Climbing, it
            // walks on past a nozzle wider than the drainage to the outlet, so
            // that the drainage grows at once to the bore needed; a nozzle
            // wider than the drainage anywhere ends it for the drainage.
            const auto walkShown = [&](double start) {
                nozzleWalkOn_ = climbing();
                RerunWalk shown = walkRerun(hs, qtot, f, start, RerunMode::Shown);
                if (shown.nozzle > 0)
                    shown.end = RerunEnd::Nozzle;
                return shown;
            };
            double shownStart = offset; // the drainage head at the feed of the walk shown
            RerunWalk w = walkShown(offset);
            if (w.end == RerunEnd::Overfed) {
                const DrainSearch found = weakestDrainage(hs, qtot, f, w.lacks);
                if (found.addFlow && !climb.stands(found.addFlow)) {
                    hs = climb.head();
                    restart();
                    continue;
                }
                if (found.addFlow) {
                    qtot = withTopUp(qtot, *found.addFlow);
                    toppedUp = true;
                    restart();
                    continue;
                }
                if (!found.start) {
                    // No drainage head above 0 lets every lateral flush: the
                    // start head rises by the tenths of a metre that the
                    // lateral left short lacks, as the 0.1 m restarts would
                    // raise it one by one. Where the last rise hardly
                    // helped, the drainage rises with the laterals' own end
                    // heads as much as the distributer does, and no start
                    // head flushes them; flow topped up since that rise,
                    // which can leave the lateral shorter by its friction,
                    // is no such sign. Past the head bound, where the climb
                    // with the drainage taken as a pipe stops, the pipe is
                    // tried too: it may flush the block from lower down.
                    const bool unmet = lateralsRaisedStart_ && !toppedUp &&
                                       found.lacks > lastLacks_ - 0.1 * lastRise_;
                    if (!pipeDrain_ && (unmet || hs > kMaxFlushRaiseHead)) {
                        // The mixed drainage head cannot be met: the block
                        // is walked again from its first start head, with
                        // row 1's flow and the drainage as the pipe it is.
                        // Flow topped up at the higher heads would lift the
                        // pipe's start head by its friction alone.
                        if (!unmet)
                            pastBound_ = PastBound{headCause(), restarts_};
                        pipeDrain_ = true;
                        hs = firstStartHead_;
                        qtot = rowFlow;
                        failedAt.reset();
                        lateralsRaisedStart_ = false;
                        lastDrainStart_ = -1;
                        restart();
                        continue;
                    }
                    if (pipeDrain_ && hs > kMaxFlushRaiseHead)
                        throw Stop{pastBound_ ? pastBound_->why
                                              : flushFarOutletCannotFlush(feedEndStands_,
                                                                          farOutletOn_, press_)};
                    lastRise_ = 0.1 * std::max(1.0, std::ceil(found.lacks / 0.1));
                    lastLacks_ = found.lacks;
                    rise(lastRise_);
                    lateralsRaisedStart_ = true;
                    toppedUp = false;
                    restart();
                    continue;
                }
                shownStart = *found.start;
                w = walkShown(shownStart);
                if (w.end == RerunEnd::Overfed) { // as its trial found, never
                    rise(0.1);
                    restart();
                    continue;
                }
            }
            if ((w.end == RerunEnd::FlowShort || w.end == RerunEnd::Nozzle) &&
                !climb.stands(w.end == RerunEnd::FlowShort ? std::optional<double>(w.addFlow)
                                                           : std::nullopt)) {
                hs = climb.head();
                restart();
                continue;
            }
            if (w.end == RerunEnd::FlowShort) {
                qtot = withTopUp(qtot, w.addFlow);
                toppedUp = true;
                restart();
                continue;
            }
            if (w.end == RerunEnd::DrainAtZero) {
                rise(0.1);
                restart();
                continue;
            }
            if (w.end == RerunEnd::Nozzle) {
                resumeAt = climbing() ? std::optional<double>(hs) : std::nullopt;
                // Past the class list the drainage grows a quarter of the way
                // to the widest nozzle this one needs: walked with a drainage
                // too narrow, the outlet's head falls and its nozzle widens,
                // so the bore a wider drainage needs lies well below it.
                constexpr double kToNozzle = 0.25;
                const double d = r_.drainageDiameter;
                pastList = !enlargeFromList(resumeAt ? d + kToNozzle * (w.nozzle - d) : 0);
                restart();
                again = true;
                break;
            }
            if (!climb.stands()) { // a lower start head on the climb may flush it too
                hs = climb.head();
                restart();
                continue;
            }
            // The distributer carries what its laterals take, from the least
            // start head that flushes them. A block found stands: the flow
            // is settled within what the budget has left, or shown as found.
            FirstLateral least = f;
            const auto settle = [&](bool last) {
                const HeldBlock found = hold(hs, qtot, least, shownStart, w);
                try {
                    settleFlow(hs, qtot, least, shownStart, w, spareFlow(qtot, w), last);
                } catch (const Stop &) {
                    restore(found, hs, qtot, least, shownStart, w);
                }
            };
            // The look below starts its trials from the flow the laterals
            // take, settled or, where the outlet's nozzle stops the settling,
            // as found: each trial tops it up from below, and a flow taken
            // back only part of the way would leave the trials' lower heads
            // more friction than they need.
            settle(false);
            descend(hs, qtot, least, shownStart, w, failedAt);
            settle(true);
            captions(w.qr, w.hr);
            r_.label32 += " + " + flushMinutesText(w.tr) + "min";
            // The rows start from row 1 as the rerun found it, raised as the
            // walk needed: the typed pressure set them only where it is that head.
            r_.typedStart = typedSetStart(hs);
            break;
        }
        if (!again)
            break;
    }
}

} // namespace flushing_runner
