#include "lateral/flushing_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

#include "common/units.h"
#include "common/vbtext.h"
#include "common/vector_state.h"
#include "lateral/flushing_limits.h"
#include "lateral/flushing_runner.h"

namespace flushing_runner {

// Steps 3 and 4: the first lateral, its end offset found by relaxation and
// landed on the start head. The same start head always gives the same
// lateral, so restarts reuse it.
const FirstLateral &Runner::firstLateral(double startHead, bool counted) {
    if (counted)
        spend(0, 1);
    if (first_ && first_->startHead == startHead)
        return *first_;
    const auto marchAt = [&](double e) {
        return march(e + exitHead_, endFlow_, in_.lateral.emitterX == 0, true);
    };
    // Joined laterals whose line needs more than the bound with its end only
    // just open: its own friction, not the manifolds, stops the block.
    BlockMarch m = marchAt(0);
    if (joined_ && m.inletHead > kMaxFlushRaiseHead)
        throw Stop{flushJoinedLineHeadTooHigh(in_.us, 2 * in_.lateral.length)};
    double e = 0;
    std::optional<std::pair<double, double>> shortOf; // the last E short of it, its inlet
    for (int pass = 1; m.inletHead < startHead; ++pass) {
        if (pass >= kMaxEndPasses)
            throw Stop{flushFirstLateralUnsettled(rerunRows_)};
        const double next = e + 0.45 * (startHead - m.inletHead);
        if (next == e)
            break; // E no longer changes: the lateral stands as it is
        shortOf = {e, m.inletHead};
        e = next;
        m = marchAt(e);
    }
    // The relaxation stops at the first pass that reaches the start head,
    // however far past it: the least E that reaches it lies between that pass
    // and the one before, where the inlet head rises with E.
    if (shortOf && !(m.inletHead < startHead))
        landFirstLateral(startHead, shortOf->first, shortOf->second, e, m);
    FirstLateral f;
    f.startHead = startHead;
    f.offset = e;
    f.endHead = e + exitHead_;
    f.inletHead = m.inletHead;
    f.inletFlow = m.inletFlow;
    f.time = m.time;
    f.dry = m.dry;
    first_ = f;
    return *first_;
}

// The least end offset in (lo, hi] whose march reaches the start head, to a
// nanometre of head. hi and m come back as that offset and its march.
void Runner::landFirstLateral(double startHead, double lo, double loInlet, double &hi,
                              BlockMarch &m) {
    landOnHead(startHead, 1e-9, 200, lo, loInlet, hi, m, [&](double e) {
        return march(e + exitHead_, endFlow_, in_.lateral.emitterX == 0, true);
    });
}

// Steps 8e to 8g, literally: the end head raised 0.0001 m at a time until the
// lateral's inlet reaches the limit.
WalkLateral Runner::walkLiteral(double ht, double hr, double limit) {
    double unraised = 0;
    for (long long raises = 0;; ++raises) {
        if (raises > kMaxRaises)
            throw Stop{raiseCause(limit)};
        const double qt = std::sqrt((ht - hr) / 10) * std::pow(d_, 2) * 39.6;
        const BlockMarch m = march(ht, qt, in_.nominalWalkFlow, false);
        if (raises == 0)
            unraised = m.inletHead;
        if (m.inletHead < limit) {
            ht = ht + 0.0001;
            spend(0, 0, 1);
            continue;
        }
        noteRaises(raises);
        return {ht, qt, m.inletFlow, m.dry, unraised};
    }
}

// The same lateral by a search over the raise count n: the candidate end head
// is built by the same n additions of 0.0001 as the loop makes, and a
// lateral's inlet head rises with its end head, so the first count that
// reaches the limit is the loop's own.
WalkLateral Runner::walkLateral(double hr, double limit) {
    spend(0, 1);
    const double base = hr + exitHead_;
    if (!in_.fast)
        return walkLiteral(base, hr, limit);
    const auto flowAt = [&](double ht) {
        return std::sqrt((ht - hr) / 10) * std::pow(d_, 2) * 39.6;
    };
    // The search below asks first for no raise, then for the guessed count and
    // the count below it: those marches are made side by side.
    const long long guessed = raiseGuess();
    const long long guess = std::min(std::max<long long>(guessed, 1), kMaxRaises);
    if (guessed >= 1) {
        const double below = flushRaisedHead(base, guess - 1);
        const double at = below + 0.0001;
        prepareMarches({base, at, below}, {flowAt(base), flowAt(at), flowAt(below)},
                       in_.nominalWalkFlow, false);
    }
    const auto headAt = [&](long long n) { return flushRaisedHead(base, n); };
    std::map<long long, BlockMarch> seen{
        {0, march(base, flowAt(base), in_.nominalWalkFlow, false)}};
    const auto reaches = [&](long long n) {
        auto it = seen.find(n);
        if (it == seen.end()) {
            const double ht = headAt(n);
            it = seen.emplace(n, march(ht, flowAt(ht), in_.nominalWalkFlow, false)).first;
        }
        return !(it->second.inletHead < limit);
    };
    long long hi = -1;
    if (reaches(0)) {
        hi = 0;
    } else {
        long long lo = 0;
        const long long start = guess;
        if (reaches(start)) {
            hi = start;
            for (long long step = 1;; step *= 2) {
                const long long c = hi - step;
                if (c <= 0)
                    break;
                if (!reaches(c)) {
                    lo = c;
                    break;
                }
                hi = c;
            }
        } else {
            lo = start;
            for (long long step = 1;; step *= 2) {
                const long long c = lo + step;
                if (c > kMaxRaises)
                    throw Stop{raiseCause(limit)};
                if (reaches(c)) {
                    hi = c;
                    break;
                }
                lo = c;
            }
        }
        while (hi - lo > 1) {
            const long long mid = lo + (hi - lo) / 2;
            if (reaches(mid))
                hi = mid;
            else
                lo = mid;
        }
    }
    noteRaises(hi);
    spend(0, 0, hi);
    const BlockMarch &m = seen.at(hi);
    const double ht = headAt(hi);
    return {ht, flowAt(ht), m.inletFlow, m.dry, seen.at(0).inletHead};
}

// Where the search for a lateral's raises starts: any start gives the same
// count, a close one in fewer marches. A restarted walk meets much the same
// laterals as the walk before, shifted as its last lateral was; a first walk
// goes on as its last two laterals went.
long long Runner::raiseGuess() const {
    const std::size_t i = walkRaises_.size();
    if (i < lastWalkRaises_.size()) {
        if (i == 0)
            return lastWalkRaises_[0];
        return lastWalkRaises_[i] + (walkRaises_[i - 1] - lastWalkRaises_[i - 1]);
    }
    if (i >= 2)
        return walkRaises_[i - 1] + (walkRaises_[i - 1] - walkRaises_[i - 2]);
    return lastRaises_;
}

// Lateral positions y, 2y, ... up to N, counted with the walk's own additions.
int Runner::positions(bool fromZero) const {
    int n = 0;
    for (double p = fromZero ? 0 : in_.distance; p <= in_.walkEnd; p += in_.distance)
        ++n;
    return n;
}

// Step 9: the next larger pipe of the class list, or 1 mm more.
bool Runner::enlargeFromList(double past) {
    for (std::size_t i = 0; i < in_.classList.size() && i < 18; ++i) {
        const double id = Val(in_.classList[i].second);
        if (id > 0 && id > r_.drainageDiameter) {
            r_.drainageText = Trim(in_.classList[i].first);
            r_.drainageTextChanged = true;
            r_.drainageDiameter = id;
            return true;
        }
    }
    // Past the list the bore grows by a millimetre, or at once to the whole
    // millimetre at or above the bore asked for.
    r_.drainageDiameter = std::max(r_.drainageDiameter + 1, std::ceil(past));
    return false;
}

// The nozzle caption; the computed nozzle, nothing when the outlet has no
// head. Where the whole millimetre shown would be wider than the drainage,
// the drainage is left open at its bore.
std::optional<double> Runner::captions(double qr, double hr) {
    r_.note.clear();
    const auto d = nozzle(qr, hr);
    if (!d) {
        r_.label33 = "Flushing Nozzle none: head 0";
        r_.note = "The drainage opens at a head of 0: it needs no flushing nozzle.";
        return std::nullopt;
    }
    const double shown = shownNozzle(*d);
    if (shown > r_.drainageDiameter) {
        const std::string bore = Str(Int(r_.drainageDiameter * 10 + 0.5) / 10);
        r_.label33 = "Flushing Nozzle open:" + bore + " mm";
        return d;
    }
    r_.label33 = "Flushing Nozzle " + Str(shown) + " mm";
    return d;
}

// A walk of the run from the far end at the first lateral's start head:
// rows from the last up, until the drainage head falls to 0 (the start head
// must rise) or the nozzle a lateral's flow needs is wider than the
// drainage (the drainage must grow).
Runner::FeedWalk Runner::walkFeed(const FirstLateral &f) {
    beginWalk();
    const int walk = positions(false);
    loneLateral_ = walk == 0;
    int done = 1;
    advance(done, walk + 1);
    const int rows = walk + 2;
    setRows(rows);
    FeedWalk w;
    w.dh = f.inletHead;
    w.qd = f.inletFlow;
    w.qr = sides() * endFlow_;
    w.hr = f.endHead - exitHead_;
    int row = rows - 1;
    fillRow(row, w.dh, w.qd, f.endHead, w.hr, endFlow_, w.qr, f.dry);
    for (double p = in_.distance; p <= in_.walkEnd; p += in_.distance) {
        w.dh = w.dh + flushManifoldFriction(in_.distance, w.qd, in_.distributerDiameter);
        w.hr = w.hr - flushManifoldFriction(in_.distance, w.qr, r_.drainageDiameter);
        if (w.hr <= 0) {
            w.end = FeedEnd::DrainAtZero;
            return w;
        }
        const double limit = in_.pressureLimitTyped ? in_.typedHead() : w.dh;
        const WalkLateral l = walkLateral(w.hr, limit);
        w.qd = w.qd + l.inletFlow;
        mix(w.hr, w.qr, l.endHead, l.endFlow);
        const auto d = nozzle(w.qr, w.hr);
        if (d && *d > r_.drainageDiameter) {
            w.end = FeedEnd::Nozzle;
            return w;
        }
        fillRow(--row, w.dh, w.qd, l.endHead, w.hr, l.endFlow, w.qr, l.dry);
        advance(++done, walk + 1);
        w.tr = w.tr + transitTime(in_.distance, w.qr, r_.drainageDiameter);
    }
    return w;
}

// The run's walks from start head hs, which rises a step a restart while the
// drainage head falls to 0 on the way.
Runner::FeedWalk Runner::walkFeedFrom(double &hs) {
    for (;;) {
        const FeedWalk w = walkFeed(startAt(hs));
        if (w.end != FeedEnd::DrainAtZero)
            return w;
        hs = hs + (joined_ ? 1 : 0.1);
        restart();
    }
}

// The run's first start head: the typed pressure's, or the class's inlet
// head where that is higher.
double Runner::firstRunHead() const {
    return std::max(in_.typedHead(), in_.flushInletHead);
}

// Past the class list the run's drainage grows a millimetre a restart until
// its walks from the first start head pass every nozzle check. A wider
// drainage has less friction and holds more head at its outlet, so from one
// bore on they pass: the bores that fail are skipped by galloping up from
// the one just reached and halving back to the first that passes, each
// probe walked as the restart at that bore would walk it. Bores are made by
// the same additions of a millimetre as the restarts make, to the bit.
void Runner::skipFailingBores() {
    const double from = r_.drainageDiameter;
    const auto bore = [&](long long mm) {
        double d = from;
        for (long long i = 0; i < mm; ++i)
            d = d + 1;
        return d;
    };
    const auto passes = [&](long long mm) {
        r_.drainageDiameter = bore(mm);
        double hs = firstRunHead();
        return walkFeedFrom(hs).end == FeedEnd::Done;
    };
    // lo fails (the bore just below `from` did), hi passes.
    long long lo = -1, hi = 0;
    for (long long reach = 1; !passes(hi); reach *= 2) {
        lo = hi;
        hi = lo + reach;
        restart();
    }
    while (hi - lo > 1) {
        const long long mid = lo + (hi - lo) / 2;
        restart();
        if (passes(mid))
            hi = mid;
        else
            lo = mid;
    }
    r_.drainageDiameter = bore(hi);
}

void Runner::run(bool rerunAfter) {
    // A block of one lateral has its feed end and its far end in one place:
    // where the drainage opens, its row is the run's.
    if (positions(false) == 0)
        rerunAfter = false;
    walks_ = rerunAfter ? 2 : 1;
    walk_ = 0;
    int third = 1;
    for (;;) { // restart at the start head (step 2)
        double hs = firstRunHead();
        firstStartHead_ = hs;
        bool again = false;
        for (;;) { // restart at the first lateral (step 3)
            const FeedWalk w = walkFeedFrom(hs);
            if (w.end == FeedEnd::Nozzle) {
                if (!enlargeFromList(0) && in_.fast) {
                    restart();
                    skipFailingBores();
                }
                restart();
                again = true;
                break;
            }
            const auto d = captions(w.qr, w.hr);
            if (layout_ != FlushLayout::Single && d && *d > r_.drainageDiameter) {
                r_.drainageDiameter += 1;
                r_.drainageText = NumText(r_.drainageDiameter) + " mm";
                r_.drainageTextChanged = true;
                restart();
                again = true;
                break;
            }
            r_.label32 += " + " + flushMinutesText(w.tr) + "min";
            r_.typedStart = typedSetStart(hs);
            const double excess = w.dh - in_.savedDistributerHead;
            if ((third == 1 || in_.us) && w.hr > excess + 0.1 && w.dh > in_.savedDistributerHead) {
                hs = hs - excess;
                firstStartHead_ = hs;
                third = 2;
                restart();
                continue;
            }
            break;
        }
        if (!again)
            break;
    }
    if (rerunAfter) {
        walk_ = 1;
        farOutletOn_ = true;
        // Whether the run part's rows stand as a block of their own: the
        // outlet at the feed end is then a change that finishes it.
        rerunRows_ = false;
        feedEndStands_ = judge().empty();
        rerunRows_ = true;
        rerun();
    }
}

int Runner::partFullRows() const {
    return int(std::count_if(rowDry_.begin(), rowDry_.end(), [](int d) { return d > 0; }));
}

std::string Runner::judge() const {
    double needed = 0;
    for (std::size_t row = 1; row < grid_.values.size(); ++row)
        needed = std::max(needed, grid_.values[row][0]);
    if (needed > kMaxFlushRaiseHead)
        return headCause();
    // A head at or below 0 has no water to flush with: the rerun's
    // distributer can fall there when it is fed less than its friction takes.
    // A lateral alone (a walk with no position) may end at a drainage head
    // of 0: its end flushes into the open drainage, no nozzle needed. A rerun's rows
    // walk the distributer down from the feed: its friction takes them to 0
    // or above the bound alike.
    for (std::size_t row = 1; row < grid_.values.size(); ++row) {
        if (!(grid_.values[row][0] > 0))
            return rerunRows_ ? flushDistributerTooSmall(in_.us, true, press_)
                              : flushDistributerHeadAtZero();
        if (!(grid_.values[row][3] > 0) && !loneLateral_)
            return flushDrainageHeadAtZero(rerunRows_);
    }
    return {};
}

} // namespace flushing_runner

namespace {
using namespace flushing_runner;

// Why a run that ended without a result is refused. Where the head bound
// shows that no run can finish, its cause is named, as a run with the bound held up
// front names it before its work: a run that would go on to its work budget,
// its restart budget or a start head raised past the bound by the drainage
// shows no more than that cause, and no other pipe or count can help there.
// Otherwise the run names what it met.
std::string refusalOfRun(const FlushBlockInputs &in, FlushLayout layout, FlushPasses passes,
                         std::string met) {
    if (in.headBoundsUpFront)
        return met;
    FlushBlockInputs bounded = in;
    bounded.headBoundsUpFront = true;
    if (std::string why = flushBlockRefusal(bounded, layout, passes); !why.empty())
        return why;
    return met;
}

// A double click's rerun refused for its distributer, before its work or by
// the bound held up front, names the single press of the layout first, as
// its own run's refusals do.
std::string doubleClickWords(const FlushBlockInputs &in, bool rerunOnly, std::string why) {
    if (rerunOnly && why == flushDistributerTooSmall(in.us, true))
        return flushDistributerTooSmall(
            in.us, true, in.farOutletChosen ? FlushPressShows::FarEnd : FlushPressShows::FeedEnd);
    return why;
}

FlushBlockResult runGuarded(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                            bool rerunOnly, bool rerunAfter, const std::atomic<bool> *cancel,
                            FlushBlockProgress *progress) {
    clearVectorState(); // a run starts where a window may have painted
    FlushBlockResult r;
    const FlushPasses passes = flushPasses(rerunOnly, rerunAfter);
    r.error = doubleClickWords(in, rerunOnly, flushBlockRefusal(in, layout, passes));
    if (!r.error.empty())
        return r;
    FlushGrid result = grid;
    const auto failed = [&r](std::string why, bool cancelled) {
        FlushBlockResult f;
        f.error = std::move(why);
        f.cancelled = cancelled;
        f.stats = r.stats;
        return f;
    };
    std::optional<Runner> runner;
    try {
        runner.emplace(in, layout, rerunOnly || rerunAfter, result, r, cancel, progress);
        if (rerunOnly) {
            runner->afterDoubleClick();
            runner->rerun();
        } else
            runner->run(rerunAfter);
        if (std::string why = runner->judge(); !why.empty())
            return failed(doubleClickWords(in, rerunOnly, refusalOfRun(in, layout, passes, why)),
                          false);
    } catch (const Stop &s) {
        return failed(doubleClickWords(in, rerunOnly, refusalOfRun(in, layout, passes, s.why)),
                      false);
    } catch (const Cancelled &) {
        return failed({}, true);
    }
    grid = std::move(result);
    r.ok = true;
    if (const int rows = runner->partFullRows(); rows > 0 && r.note.empty())
        r.note = flushPartFullNote(rows);
    if (progress)
        progress->share.store(1, std::memory_order_relaxed);
    return r;
}

} // namespace

FlushBlockResult flushBlockRun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                               bool rerunAfter, const std::atomic<bool> *cancel,
                               FlushBlockProgress *progress) {
    return runGuarded(in, layout, grid, false, rerunAfter, cancel, progress);
}

FlushBlockResult flushBlockRerun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                                 const std::atomic<bool> *cancel, FlushBlockProgress *progress) {
    return runGuarded(in, layout, grid, true, false, cancel, progress);
}

bool flushSameBlock(const FlushBlockInputs &a, const FlushBlockInputs &b) {
    const FlushLateral &p = a.lateral, &q = b.lateral;
    const auto samePipe = [](const MarchPipe &x, const MarchPipe &y) {
        return x.innerDiameter == y.innerDiameter && x.insertionC == y.insertionC &&
               x.insertionM == y.insertionM && x.lengthE == y.lengthE;
    };
    const auto sameSegments = [](const std::vector<ProfileSegment> &x,
                                 const std::vector<ProfileSegment> &y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const ProfileSegment &i, const ProfileSegment &j) {
                              return i.length == j.length && i.drop == j.drop;
                          });
    };
    return p.emitterK == q.emitterK && p.emitterX == q.emitterX && p.nominalFlow == q.nominalFlow &&
           samePipe(p.pipe, q.pipe) && p.spacing == q.spacing && p.length == q.length &&
           sameSegments(p.segments, q.segments) && a.nominalWalkFlow == b.nominalWalkFlow &&
           a.typedPressure == b.typedPressure && a.us == b.us &&
           a.spacingInFeet == b.spacingInFeet && a.flushInletHead == b.flushInletHead &&
           a.velocity == b.velocity && a.distance == b.distance && a.walkEnd == b.walkEnd &&
           a.distributerDiameter == b.distributerDiameter &&
           a.drainageDiameter == b.drainageDiameter && a.drainageText == b.drainageText &&
           a.classList == b.classList && a.pressureLimitTyped == b.pressureLimitTyped &&
           a.farOutletChosen == b.farOutletChosen &&
           a.savedDistributerHead == b.savedDistributerHead;
}

void flushDrainMix(double &hr, double &qr, double ht, double qt, double sides) {
    const double add = sides * qt;
    hr = hr * qr / (qr + add) + ht * add / (qr + add);
    qr = qr + add;
}

std::string flushMinutesText(double seconds) {
    return Str(Int(seconds / 6) / 10);
}

std::string flushHeadCell(double metres) {
    return Str(Int(1000 * metres + 0.5) / 1000);
}

std::string flushFlowCell(double litresPerHour) {
    return Str(Int(litresPerHour + 0.5));
}

std::array<std::string, 5> convertFlushGridToUs(FlushGrid &grid, bool drainOpensFar) {
    std::array<std::string, 5> labels;
    const int last = grid.count() - 1;
    for (int r = 1; r <= last; ++r) {
        FlushGridRow &g = grid.rows[std::size_t(r)];
        for (int c = 1; c <= 6; ++c) {
            const double v = Val(g[std::size_t(c)]);
            double u = 0;
            if (c == 1 || c == 3 || c == 4)
                u = Int(v * kPsiPerBar * 10 + 0.5) / 100;
            else if (c == 5)
                u = Int(v * kGallonsPerLitreTimes100Flushing + 0.5) / 100;
            else
                u = Int(v * kGallonsPerLitreFlushing + 0.5);
            g[std::size_t(c)] = Str(u);
        }
        if (r == 1) {
            labels[0] = g[1] + " Psi";
            labels[1] = g[2] + " Gph";
        }
        const bool start = drainOpensFar ? r == 1 : r == last;
        const bool end = drainOpensFar ? r == last : r == 1;
        if (start)
            labels[2] = g[4] + " psi";
        if (end) {
            labels[3] = g[4] + " psi";
            labels[4] = g[6] + " gph";
        }
    }
    return labels;
}