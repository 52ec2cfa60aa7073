#pragma once
// The block runner shared by the run and its rerun from the result grid: the
// marches, the first lateral, the walk laterals and the work they count.
// Internal to the flushing block runs.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/flushing_block.h"
#include "lateral/flushing_limits.h"

namespace flushing_runner {

// Bounds that no real block reaches: a run that meets one has not settled.
constexpr int kMaxEndPasses = 100'000;
// 0.0001 m raises up to the head bound of the refusals.
constexpr long long kMaxRaises = static_cast<long long>(kMaxFlushRaiseHead * 10'000);

inline double transitTime(double spacingMetres, double flow, double diameter) {
    return (spacingMetres * 100) / ((flow / 3.6) / (std::pow(diameter / 20, 2) * 3.141592654));
}

// The bore (mm) of the nozzle that passes the drainage's flow at its head by
// the orifice law, unrounded: what the drainage pipe is checked against.
// Nothing where the outlet has no head to drive a nozzle.
inline std::optional<double> nozzle(double drainFlow, double drainHead) {
    if (!(drainHead > 0))
        return std::nullopt;
    return std::sqrt(drainFlow / (std::sqrt(drainHead / 10) * 39.6 * 0.95));
}

// The nozzle shown: the whole millimetre at or above the one computed, so
// that the nozzle built passes at least the block's flow.
inline double shownNozzle(double computed) {
    return std::ceil(computed);
}

struct Stop {
    std::string why;
};

// The cancel flag was set: the run ends without a result or a message.
struct Cancelled {};

struct FirstLateral {
    double startHead = 0;
    double offset = 0;    // E
    double endHead = 0;   // E + exit head
    double inletHead = 0; // m
    double inletFlow = 0; // l/h
    double time = 0;      // s
    int dry = 0;          // emitters where its pipe runs part-full
};

// A march's inputs to the bit: the same inputs give the same march.
struct MarchKey {
    std::uint64_t endHead = 0, flow = 0;
    bool nominal = false, timing = false;
    bool operator==(const MarchKey &) const = default;
};

struct MarchKeyHash {
    std::size_t operator()(const MarchKey &k) const {
        const std::uint64_t h =
            k.endHead * 0x9e3779b97f4a7c15ULL ^ (k.flow + 0x632be59bd9b4e019ULL);
        return std::size_t(h ^ (h >> 29) ^ (std::uint64_t(k.nominal) << 1) ^
                           std::uint64_t(k.timing));
    }
};

// Marches kept for a run; more than this and the memory is let go.
constexpr std::size_t kMaxKeptMarches = 200'000;

struct WalkLateral {
    double endHead = 0;   // H_t
    double endFlow = 0;   // Q_t
    double inletFlow = 0; // l/h
    int dry = 0;          // emitters where its pipe runs part-full
    // The inlet head it needs with no raise: at the flushing flow from the
    // exit head above its drainage head.
    double unraisedInlet = 0;
};

// How one walk of the rerun ended: with every lateral, or where it must
// start over (its distributer short of flow, its drainage head at or below
// 0, a nozzle wider than the drainage pipe), or, where it tries a drainage
// head, at a lateral that needs more head at its inlet than its distributer
// gives even at the flushing flow.
enum class RerunEnd { Done, FlowShort, DrainAtZero, Nozzle, Overfed };

struct RerunWalk {
    RerunEnd end = RerunEnd::Done;
    double addFlow = 0; // FlowShort: the flow the total lacks
    double lacks = 0;   // Overfed: the head its lateral lacks at its inlet
    // Over the laterals walked: the most head one lacks at its inlet with no
    // raise (below 0: the least any has to spare).
    double worst = -std::numeric_limits<double>::infinity();
    bool drainDied = false;        // the drainage head fell to 0 or below along the walk
    double qr = 0, hr = 0, tr = 0; // Done: drainage flow and head at the outlet, its time
    double nozzle = 0;             // Nozzle: the bore it needs where it outgrew the drainage
    double left = 0;               // Done: the flow its distributer carries past the last lateral
};

// The least x in (lo, hi] whose march reaches target at its inlet, to within
// landed of head above it: false position, halved where it stalls, bounded
// by maxMarches and by the doubles between lo and hi. loInlet is the inlet
// head of lo's march (below target), m the march of hi (at target or
// above); hi and m come back as that x and its march, lo and loInlet as the
// highest x tried whose inlet stays below target.
template <class MarchAt>
void landOnHead(double target, double landed, int maxMarches, double &lo, double &loInlet,
                double &hi, BlockMarch &m, MarchAt marchAt) {
    double hiInlet = m.inletHead;
    int lastSide = 0, sameSide = 0; // which end moved last, and how often in a row
    for (int i = 0; i < maxMarches && hiInlet - target > landed; ++i) {
        double next = lo + (hi - lo) * (target - loInlet) / (hiInlet - loInlet);
        // False position keeps one end where the curve bends: halve instead.
        if (sameSide >= 2 || !(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        if (!(next > lo && next < hi))
            break; // no double left between them
        const BlockMarch t = marchAt(next);
        const int side = t.inletHead < target ? -1 : 1;
        sameSide = side == lastSide ? sameSide + 1 : 0;
        lastSide = side;
        if (side < 0) {
            lo = next;
            loInlet = t.inletHead;
        } else {
            hi = next;
            hiInlet = t.inletHead;
            m = t;
        }
    }
}

class Runner {
public:
    Runner(const FlushBlockInputs &in, FlushLayout layout, bool rerunRows, FlushGrid &grid,
           FlushBlockResult &r, const std::atomic<bool> *cancel, FlushBlockProgress *progress)
        : in_(in), layout_(layout), joined_(layout == FlushLayout::Joined), rerunRows_(rerunRows),
          grid_(grid), r_(r), cancel_(cancel), progress_(progress) {
        d_ = in.lateral.pipe.innerDiameter;
        endFlow_ = flushEndFlow(in.velocity, d_);
        exitHead_ = flushEndHead(endFlow_, d_);
        r_.drainageDiameter = in.drainageDiameter;
        r_.drainageText = in.drainageText;
    }

    void run(bool rerunAfter);
    void rerun();
    // A double click's rerun: its refusals name the single press of the layout first.
    void afterDoubleClick() {
        press_ = in_.farOutletChosen ? FlushPressShows::FarEnd : FlushPressShows::FeedEnd;
    }
    // Why a finished grid is refused, or nothing: the head its laterals need
    // along the distributer must stay within the bound the refusals name, and
    // no head of either manifold may be at or below 0.
    std::string judge() const;
    // The laterals of the rows shown whose pipe runs part-full somewhere.
    int partFullRows() const;

private:
    const FlushBlockInputs &in_;
    FlushLayout layout_;
    bool joined_;
    // The rows shown are a rerun's (a rerun, or a run with its rerun): its
    // refusals for too much head rest on the count of laterals too.
    bool rerunRows_;
    FlushGrid &grid_;
    FlushBlockResult &r_;
    const std::atomic<bool> *cancel_;
    FlushBlockProgress *progress_; // how far the run has come, for a progress bar
    // The walks the run makes (a run and the rerun after it: 2) and the one
    // under way, counted from 0; the most of them done so far, and the share
    // of the run reported so far.
    int walks_ = 1, walk_ = 0;
    double walksDone_ = 0, shareShown_ = 0;
    double d_ = 0, endFlow_ = 0, exitHead_ = 0;
    // The start head of the pass under way, and the one it began from before
    // any raise for a drainage head at or below 0.
    double startHead_ = 0, firstStartHead_ = 0;
    std::optional<FirstLateral> first_;
    // Emitters where each row's lateral runs part-full, as the rows stand.
    std::vector<int> rowDry_;
    std::unordered_map<MarchKey, BlockMarch, MarchKeyHash> marches_;
    long long lastRaises_ = 0;
    // Raise counts of this walk and of the last walk, lateral by lateral:
    // where the search starts.
    std::vector<long long> walkRaises_, lastWalkRaises_;
    int restarts_ = 0;
    // The rows shown are the run's first lateral alone: its walk has no position.
    bool loneLateral_ = false;

    // The typed inlet pressure, above what the class alone needs, set this
    // start head: to within the head the grid's rounding and the manifolds'
    // balance move it by.
    bool typedSetStart(double startHead) const {
        constexpr double kSameHead = 0.05; // m
        const double typed = in_.typedHead();
        return typed > in_.flushInletHead + kSameHead && std::abs(startHead - typed) <= kSameHead;
    }
    double sides() const { return layout_ == FlushLayout::TwoSides ? 2 : 1; }
    void restart() {
        ++r_.stats.restarts;
        ++restarts_;
        if (progress_) {
            progress_->restarts.store(restarts_, std::memory_order_relaxed);
            showProgress();
        }
        if (pastBound_ && restarts_ - pastBound_->restarts > kPipeFromBoundRestarts)
            throw Stop{pastBound_->why};
        if (restarts_ > in_.restartBudget)
            throw Stop{drainageRaisedStart() ? flushDrainageTooSmall(in_.us, rerunRows_)
                                             : flushBlockUnsettled(in_.restartBudget)};
    }
    // Restarts for a drainage head at or below 0 have raised the start head
    // past the head bound.
    bool drainageRaisedStart() const {
        return startHead_ > kMaxFlushRaiseHead && startHead_ > firstStartHead_ &&
               !lateralsRaisedStart_;
    }
    // Why the laterals need more head than the bound: a start head that the
    // drainage's friction kept raising, or else the distributer's friction
    // (which also raises a rerun's start head where its far laterals cannot
    // flush from any drainage head).
    std::string headCause() const {
        if (drainageRaisedStart())
            return flushDrainageTooSmall(in_.us, rerunRows_);
        return flushDistributerTooSmall(in_.us, rerunRows_, press_);
    }
    // A lateral whose end head cannot be raised far enough: the distributer
    // head it must meet is above the bound, or the lateral itself cannot
    // meet it.
    std::string raiseCause(double limit) const {
        if (limit > kMaxFlushRaiseHead)
            return headCause();
        return flushLateralCannotReach(in_.us, in_.spacingInFeet, in_.lateral.spacing,
                                       in_.lateral.pipe.lengthE);
    }
    // The run has made all the emitter steps it may: the block's size,
    // whatever raised its start head meanwhile, is what fewer laterals or a
    // shorter lateral changes.
    std::string tooMuchWork() const { return flushBlockTooLarge(); }
    // Counts work against the budget: a march's emitter steps, a lateral
    // walked or set up, raises found. It answers the cancel flag and moves the
    // progress with the work done; the literal loop, kept as the tests'
    // reference, is bounded by the caps alone.
    void spend(long long steps, long long laterals = 0, long long raises = 0) {
        FlushBlockStats &s = r_.stats;
        s.steps += steps;
        s.laterals += laterals;
        s.raises += raises;
        s.work = s.steps + s.laterals * kFlushLateralWork + s.raises / kFlushRaisesPerWork;
        if (progress_) {
            progress_->work.store(s.work, std::memory_order_relaxed);
            showProgress();
        }
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            throw Cancelled{};
        if (in_.fast && (s.work > in_.workBudget || (workCap_ >= 0 && s.work > workCap_)))
            throw Stop{tooMuchWork()};
    }
    static MarchKey marchKey(double endHead, double flow, bool nominal, bool timing) {
        return {std::bit_cast<std::uint64_t>(endHead), std::bit_cast<std::uint64_t>(flow), nominal,
                timing};
    }
    void keepMarch(const MarchKey &key, const BlockMarch &m) {
        if (marches_.size() >= kMaxKeptMarches)
            marches_.clear();
        marches_.emplace(key, m);
    }
    // A lateral march. Restarts often walk laterals from the same drainage
    // heads again (the rerun's distributer restarts keep every drainage
    // head), so the fast run takes a march already made from memory. Its
    // failure and its note count where the march is used, as if it were made
    // there. The literal loop marches afresh every time, as the reference
    // the fast run is held to.
    BlockMarch march(double endHead, double flow, bool nominal, bool timing) {
        const MarchKey key = marchKey(endHead, flow, nominal, timing);
        const auto it = in_.fast ? marches_.find(key) : marches_.end();
        BlockMarch m;
        if (it != marches_.end()) {
            m = it->second;
        } else {
            ++r_.stats.marches;
            m = flushBlockMarch(in_.lateral, endHead, flow, nominal, timing, joined_);
            if (in_.fast)
                keepMarch(key, m);
            spend(m.steps);
        }
        if (m.failed)
            throw Stop{flushHeadsOutOfRange()};
        return m;
    }
    // Makes the marches from these end heads and flows side by side and
    // keeps them for march(), which a search is likely to ask for next.
    void prepareMarches(const std::vector<double> &endHeads, const std::vector<double> &flows,
                        bool nominal, bool timing) {
        std::vector<double> h, q;
        std::vector<MarchKey> keys;
        for (std::size_t i = 0; i < endHeads.size(); ++i) {
            const MarchKey key = marchKey(endHeads[i], flows[i], nominal, timing);
            if (marches_.contains(key) || std::find(keys.begin(), keys.end(), key) != keys.end())
                continue;
            keys.push_back(key);
            h.push_back(endHeads[i]);
            q.push_back(flows[i]);
        }
        std::vector<BlockMarch> made(keys.size());
        flushBlockMarches(in_.lateral, h, q, nominal, timing, joined_, made);
        r_.stats.marches += static_cast<long long>(made.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            keepMarch(keys[i], made[i]);
        for (const BlockMarch &m : made)
            spend(m.steps);
    }
    // done of the total laterals of the walk under way are computed (the
    // first lateral included). The share only rises, and it reaches 1 only
    // when the run has ended with a result.
    void advance(int done, int total) {
        if (!progress_ || total <= 0)
            return;
        walksDone_ = std::max(walksDone_, (walk_ + double(done) / total) / double(walks_));
        showProgress();
    }
    // The share of what the run may do that it has spent: its work budget,
    // or the restarts it may make, whichever it has gone further into.
    double boundsSpent() const {
        double spent = 0;
        if (in_.workBudget > 0)
            spent = double(r_.stats.work) / double(in_.workBudget);
        if (in_.restartBudget > 0)
            spent = std::max(spent, double(restarts_) / double(in_.restartBudget));
        return std::min(1.0, spent);
    }
    // The walks done, weighed short of the whole, and of the rest the share
    // of the bounds spent: a run that starts over walks no further, but
    // spends its bounds, so the share moves on with each restart's work
    // until the run ends, one way or the other, even after a walk that
    // reached the last lateral.
    void showProgress() {
        constexpr double kWalksWeight = 0.8;
        const double walked = kWalksWeight * walksDone_;
        showShare(walked + (1 - walked) * boundsSpent());
    }
    // The share shown rises only, and stays below 1 while the run computes.
    void showShare(double share) {
        constexpr double kWhileComputing = 0.99;
        share = std::min(kWhileComputing, share);
        if (share <= shareShown_)
            return;
        shareShown_ = share;
        progress_->share.store(share, std::memory_order_relaxed);
        if (progress_->shown)
            progress_->shown(share);
    }
    // The first lateral at a start head; counted as a lateral's work unless
    // it is only looked at ahead of the pass that sets it up.
    const FirstLateral &firstLateral(double startHead, bool counted = true);
    // A pass starts at start head hs: its first lateral, and its flushing
    // time in the caption.
    FirstLateral startAt(double hs) {
        startHead_ = hs;
        const FirstLateral f = firstLateral(hs);
        r_.label32 = "Flushing Time " + flushMinutesText(f.time) + "min";
        return f;
    }
    void landFirstLateral(double startHead, double lo, double loInlet, double &hi, BlockMarch &m);
    WalkLateral walkLateral(double drainHead, double limit);
    WalkLateral walkLiteral(double base, double drainHead, double limit);
    // The walk shown; a trial of a drainage head, which stops at the first
    // lateral that cannot flush; a measure of the most head that any lateral
    // lacks, which walks on past them; or a probe, which walks on past them
    // for the most any lacks but ends as the trial would: where the flow
    // runs short, or the drainage head falls to 0, past a lateral that
    // cannot flush, it ends at that lateral.
    enum class RerunMode { Shown, Trial, Measure, Probe };
    RerunWalk walkRerun(double hs, double qtot, const FirstLateral &f, double drainStart,
                        RerunMode mode);
    // A walk on past a distributer run short, for what the laterals lack in
    // all; the walks after it stop at a shortage again, however it ends.
    RerunWalk walkOverdrawn(double hs, double qtot, const FirstLateral &f, double drainStart,
                            RerunMode mode) {
        struct Reset {
            bool &on;
            ~Reset() { on = false; }
        } reset{overdraw_};
        overdraw_ = true;
        return walkRerun(hs, qtot, f, drainStart, mode);
    }
    WalkLateral landOnLimit(double hr, double limit, const WalkLateral &raised);
    void settleFlow(double hs, double &qtot, const FirstLateral &f, double start, RerunWalk &w,
                    double spare, bool last);
    // A block of the rerun as a walk from one start head left it: its rows,
    // and what the captions and the flow's settling read.
    struct HeldBlock {
        double hs = 0, qtot = 0, start = 0;
        FirstLateral f;
        RerunWalk w;
        FlushGrid grid;
        std::vector<int> dry;
        std::string label32;
    };
    HeldBlock hold(double hs, double qtot, const FirstLateral &f, double start,
                   const RerunWalk &w) const {
        return {hs, qtot, start, f, w, grid_, rowDry_, r_.label32};
    }
    // Shows a held block again, its rows and captions as it left them.
    void restore(const HeldBlock &b, double &hs, double &qtot, FirstLateral &f, double &start,
                 RerunWalk &w) {
        grid_ = b.grid;
        rowDry_ = b.dry;
        r_.label32 = b.label32;
        startHead_ = b.hs;
        hs = b.hs;
        qtot = b.qtot;
        f = b.f;
        start = b.start;
        w = b.w;
    }
    std::optional<HeldBlock> flushesAt(double hs, double qtot);
    bool descend(double &hs, double &qtot, FirstLateral &f, double &start, RerunWalk &w,
                 std::optional<double> failedAt);
    // Flow left past the last lateral within this is left there: a litre an
    // hour and a share of a lateral's mean inlet flow.
    double spareFlow(double qtot, const RerunWalk &w) const {
        constexpr double kLeastLeft = 1; // l/h
        constexpr double kSpareShare = 0.02;
        return kLeastLeft + kSpareShare * (qtot - w.left) / std::max(1, positions(true));
    }
    // While the rerun looks below the start head it found, the work it may
    // spend there, short of the budget (below 0: none but the budget).
    long long workCap_ = -1;
    // The inlet head a walk lateral needs with no raise, from the exit head
    // above its drainage head, as walkLateral() marches it.
    double unraisedInlet(double hr) {
        const double base = hr + exitHead_;
        const double flow = std::sqrt((base - hr) / 10) * std::pow(d_, 2) * 39.6;
        return march(base, flow, in_.nominalWalkFlow, false).inletHead;
    }
    struct DrainSearch {
        std::optional<double> start;   // the drainage head at the feed found
        std::optional<double> addFlow; // the flow the total lacks
        double lacks = 0;              // the head a lateral lacks where none is found
    };
    DrainSearch weakestDrainage(double hs, double qtot, const FirstLateral &f, double lacksAtTop);
    // The drainage head at the feed where the rerun's last search ended.
    double lastDrainStart_ = -1;
    double lastOffset_ = 0; // the first lateral's end offset there
    // The rerun's start head rose because its far laterals could not flush
    // from any drainage head: its distributer, not its drainage, is short.
    bool lateralsRaisedStart_ = false;
    // A rerun alone starts from a block shown; a run with its rerun from
    // rows that may or may not stand as a block with the outlet at the feed.
    bool feedEndStands_ = true;
    // "u/d" is on: the press runs the run and its rerun. A double click's
    // rerun alone follows a run with the outlet at the feed end.
    bool farOutletOn_ = false;
    // What a single press of the layout shows, named by a double click's refusals.
    FlushPressShows press_ = FlushPressShows::None;
    // The rerun's drainage is taken as a pipe: its head along the walk falls
    // by its friction alone, and a lateral's end takes the head where it
    // joins without lifting it (where the mixed head finds no working start).
    bool pipeDrain_ = false;
    // The walk shown goes on past a nozzle wider than the drainage, for the
    // widest the block needs.
    bool nozzleWalkOn_ = false;
    // The walk shown goes on past a distributer run short, for the flow the
    // laterals lack in all.
    bool overdraw_ = false;
    // The rerun's mixed drainage head raised the start head past the head
    // bound, and the drainage is walked as a pipe since: the refusal the
    // mixed head's rows met there, and the restarts made by then. The pipe's
    // climb finishes a block it can flush in a few dozen restarts; one that
    // goes on past them, or past the bound, is refused as the mixed head's
    // rows were.
    struct PastBound {
        std::string why;
        int restarts = 0;
    };
    static constexpr int kPipeFromBoundRestarts = 60;
    std::optional<PastBound> pastBound_;
    // What the lateral left short lacked before the last such rise, and the rise.
    double lastLacks_ = 0, lastRise_ = 0;
    int positions(bool fromZero) const;
    void beginWalk() {
        if (!walkRaises_.empty())
            lastWalkRaises_ = std::move(walkRaises_);
        walkRaises_.clear();
    }
    void noteRaises(long long n) {
        lastRaises_ = n;
        walkRaises_.push_back(n);
    }
    long long raiseGuess() const;
    void setRows(int rows) {
        grid_.rows.resize(std::size_t(rows));
        grid_.values.resize(std::size_t(rows));
        rowDry_.assign(std::size_t(rows), 0);
    }
    void fillRow(int row, double dh, double qd, double ht, double hr, double qt, double qr,
                 int dry) {
        rowDry_[std::size_t(row)] = dry;
        FlushGridRow &g = grid_.rows[std::size_t(row)];
        g = {NumText(row),      flushHeadCell(dh), flushFlowCell(qd), flushHeadCell(ht),
             flushHeadCell(hr), flushFlowCell(qt), flushFlowCell(qr)};
        grid_.values[std::size_t(row)] = {dh, qd, ht, hr, qt, qr};
    }
    void mix(double &hr, double &qr, double ht, double qt) const {
        flushDrainMix(hr, qr, ht, qt, sides());
    }
    // The drainage's next pipe of the class list; past it, a millimetre more
    // or the bore `past` (mm), whichever is wider.
    bool enlargeFromList(double past);
    std::optional<double> captions(double qr, double hr);
    // The run's walk from the far end, and how it ended.
    enum class FeedEnd { Done, DrainAtZero, Nozzle };
    struct FeedWalk {
        FeedEnd end = FeedEnd::Done;
        double dh = 0, qd = 0, qr = 0, hr = 0, tr = 0; // at the walk's end
    };
    FeedWalk walkFeed(const FirstLateral &f);
    FeedWalk walkFeedFrom(double &hs);
    double firstRunHead() const;
    void skipFailingBores();
};

} // namespace flushing_runner
