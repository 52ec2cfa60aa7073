#include <algorithm>
#include <cmath>
#include <optional>

#include "lateral/flushing_runner.h"

namespace flushing_runner {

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
    for (double p = 0; p <= in_.walkEnd; p += in_.distance) {
        if (qd <= 0) {
            w.end = RerunEnd::FlowShort;
            w.addFlow = lastInlet + qd;
            return w;
        }
        dh = dh - flushManifoldFriction(in_.distance, qd, in_.distributerDiameter);
        hr = hr - flushManifoldFriction(in_.distance, qr, r_.drainageDiameter);
        if (hr <= 0) {
            w.end = RerunEnd::DrainAtZero;
            return w;
        }
        // A walk that stops at a lateral needing more than its distributer
        // gives even at the flushing flow needs that march alone, not the
        // search for its raise.
        if (mode != RerunMode::Measure && in_.fast && unraisedInlet(hr) > dh) {
            w.end = RerunEnd::Overfed;
            w.lacks = unraisedInlet(hr) - dh;
            return w;
        }
        const double limit = in_.pressureLimitTyped ? in_.typedHead() : dh;
        const WalkLateral raised = walkLateral(hr, limit);
        // Even at the flushing flow this lateral needs more at its inlet
        // than its distributer gives it: its drainage head is too high for it.
        const bool overfed = raised.unraisedInlet > dh;
        if (overfed) {
            w.end = RerunEnd::Overfed;
            w.lacks = std::max(w.lacks, raised.unraisedInlet - dh);
            if (mode != RerunMode::Measure)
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
                w.end = RerunEnd::Nozzle;
                return w;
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
    const double lo = flushRaisedHead(hr + exitHead_, n - 1);
    const double loInlet = marchAt(lo).inletHead;
    double hi = raised.endHead;
    BlockMarch best = marchAt(hi);
    if (!(loInlet < limit) || best.inletHead < limit)
        return raised;
    landOnHead(limit, 0.0001, 24, lo, loInlet, hi, best, marchAt);
    return {hi, flowAt(hi), best.inletFlow, best.dry, raised.unraisedInlet};
}

// The highest drainage head at the feed, below the first lateral's end
// offset and to a tenth of a millimetre, from which every lateral of the
// rerun flushes at its own heads (a trial whose drainage falls to 0 started
// too low). The search starts around the head the last search ended at,
// which a restart hardly moves. A trial whose distributer runs short of
// flow ends it, with the flow the total lacks; where no drainage head
// flushes every lateral, it ends with the head that the first lateral left
// short lacks at its inlet, just above the lowest drainage head.
Runner::DrainSearch Runner::weakestDrainage(double hs, double qtot, const FirstLateral &f) {
    constexpr double kStep = 0.0001; // m
    DrainSearch found;
    const double offset = f.endHead - exitHead_;
    double lo = 0, hi = offset; // a trial at lo flushes or drains to 0; one at hi does not flush
    // Whether a trial from h flushes every lateral (or drains to 0): false
    // where some lateral cannot flush, nothing where the flow runs short.
    const auto low = [&](double h) -> std::optional<bool> {
        const RerunWalk t = walkRerun(hs, qtot, f, h, RerunMode::Trial);
        if (t.end == RerunEnd::FlowShort) {
            found.addFlow = t.addFlow;
            return std::nullopt;
        }
        if (t.end == RerunEnd::Overfed) {
            if (h < hi)
                found.lacks = t.lacks;
            return false;
        }
        if (t.end == RerunEnd::Done && !(found.start && *found.start > h))
            found.start = h;
        return true;
    };
    if (lastDrainStart_ > lo && lastDrainStart_ < hi) {
        const double g = lastDrainStart_;
        const auto at = low(g);
        if (!at)
            return found;
        (*at ? lo : hi) = g;
        for (double step = kStep;; step *= 2) {
            const double c = *at ? g + step : g - step;
            if (!(c > lo && c < hi))
                break;
            const auto there = low(c);
            if (!there)
                return found;
            (*there ? lo : hi) = c;
            if (*there != *at)
                break;
        }
    }
    while (hi - lo > kStep) {
        const double mid = lo + (hi - lo) / 2;
        const auto at = low(mid);
        if (!at)
            return found;
        (*at ? lo : hi) = mid;
    }
    lastDrainStart_ = lo;
    if (!found.start && hi < offset) {
        // Every lateral that lacks head at the lowest drainage head tried.
        const RerunWalk t = walkRerun(hs, qtot, f, hi, RerunMode::Measure);
        if (t.end == RerunEnd::FlowShort)
            found.addFlow = t.addFlow;
        else
            found.lacks = std::max(found.lacks, t.lacks);
    }
    return found;
}

// The rerun walks from the feed with its drainage opening at the far end.
// Its drainage starts at the first lateral's end offset. Where some lateral
// along the walk, at the lower distributer head it meets there, would need
// more head than the distributer gives even at the flushing flow, the
// drainage head is set by the weakest lateral instead: the highest drainage
// head at the feed, to a tenth of a millimetre, from which every lateral
// flushes at its own heads. Where none does, the start head rises 0.1 m, as
// for a drainage head at 0.
void Runner::rerun() {
    // One lateral: the feed end is the far end, and the block is the run's.
    if (positions(false) == 0) {
        rerunRows_ = false;
        run(false);
        return;
    }
    loneLateral_ = false;
    // The rerun's laterals stand at other positions than the run's.
    walkRaises_.clear();
    lastWalkRaises_.clear();
    // Row 1 as the rerun found it: a restart after a larger drainage pipe
    // starts from it again, not from a row 1 this rerun has rewritten.
    const double rowHead = grid_.count() > 1 ? Val(grid_.rows[1][1]) : 0;
    const double rowFlow = grid_.count() > 1 ? Val(grid_.rows[1][2]) : 0;
    for (;;) { // restart from row 1 (step 2)
        double hs = rowHead;
        if (hs < in_.flushInletHead)
            hs = in_.flushInletHead;
        double qtot = rowFlow;
        firstStartHead_ = hs;
        lateralsRaisedStart_ = false;
        bool again = false;
        for (;;) { // restart at the first lateral (step 3)
            startHead_ = hs;
            const FirstLateral f = firstLateral(hs);
            r_.label32 = "Flushing Time " + flushMinutesText(f.time) + "min";
            const double offset = f.endHead - exitHead_;
            RerunWalk w = walkRerun(hs, qtot, f, offset, RerunMode::Shown);
            if (w.end == RerunEnd::Overfed) {
                const DrainSearch found = weakestDrainage(hs, qtot, f);
                if (found.addFlow) {
                    qtot = qtot + *found.addFlow;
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
                    // head flushes them.
                    if (!pipeDrain_ && lateralsRaisedStart_ &&
                        found.lacks > lastLacks_ - 0.1 * lastRise_) {
                        // The mixed drainage head cannot be met: the block
                        // is walked again from its first start head with the
                        // drainage as the pipe it is.
                        pipeDrain_ = true;
                        hs = firstStartHead_;
                        lateralsRaisedStart_ = false;
                        lastDrainStart_ = -1;
                        restart();
                        continue;
                    }
                    if (pipeDrain_ && hs > kMaxFlushRaiseHead)
                        throw Stop{flushFarOutletCannotFlush(feedEndStands_, farOutletOn_, press_)};
                    lastRise_ = 0.1 * std::max(1.0, std::ceil(found.lacks / 0.1));
                    lastLacks_ = found.lacks;
                    hs = hs + lastRise_;
                    lateralsRaisedStart_ = true;
                    restart();
                    continue;
                }
                w = walkRerun(hs, qtot, f, *found.start, RerunMode::Shown);
                if (w.end == RerunEnd::Overfed) { // as its trial found, never
                    hs = hs + 0.1;
                    restart();
                    continue;
                }
            }
            if (w.end == RerunEnd::FlowShort) {
                qtot = qtot + w.addFlow;
                restart();
                continue;
            }
            if (w.end == RerunEnd::DrainAtZero) {
                hs = hs + 0.1;
                restart();
                continue;
            }
            if (w.end == RerunEnd::Nozzle) {
                enlargeFromList(0);
                restart();
                again = true;
                break;
            }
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
