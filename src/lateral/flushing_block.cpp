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

namespace {

// Bounds that no real block reaches: a run that meets one has not settled.
constexpr int kMaxEndPasses = 100'000;
// 0.0001 m raises up to the head bound of the refusals.
constexpr long long kMaxRaises = static_cast<long long>(kMaxFlushRaiseHead * 10'000);

double transitTime(double spacingMetres, double flow, double diameter) {
    return (spacingMetres * 100) / ((flow / 3.6) / (std::pow(diameter / 20, 2) * 3.141592654));
}

// Nothing where the outlet has no head to drive a nozzle.
std::optional<double> nozzle(double drainFlow, double drainHead) {
    if (!(drainHead > 0))
        return std::nullopt;
    return Int(std::sqrt(drainFlow / (std::sqrt(drainHead / 10) * 39.6 * 0.95)) + 0.5);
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
    double addFlow = 0;            // FlowShort: the flow the total lacks
    double lacks = 0;              // Overfed: the head its lateral lacks at its inlet
    double qr = 0, hr = 0, tr = 0; // Done: drainage flow and head at the outlet, its time
};

// The least x in (lo, hi] whose march reaches target at its inlet, to within
// landed of head above it: false position, halved where it stalls, bounded
// by maxMarches and by the doubles between lo and hi. loInlet is the inlet
// head of lo's march (below target), m the march of hi (at target or
// above); hi and m come back as that x and its march.
template <class MarchAt>
void landOnHead(double target, double landed, int maxMarches, double lo, double loInlet, double &hi,
                BlockMarch &m, MarchAt marchAt) {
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

    double sides() const { return layout_ == FlushLayout::TwoSides ? 2 : 1; }
    void restart() {
        ++r_.stats.restarts;
        ++restarts_;
        if (progress_) {
            progress_->restarts.store(restarts_, std::memory_order_relaxed);
            showProgress();
        }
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
        return flushDistributerTooSmall(in_.us, rerunRows_);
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
        if (in_.fast && s.work > in_.workBudget)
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
    // The walks done, and of the rest the share of the bounds spent: a run
    // that starts over walks no further, but spends its bounds, so the
    // share moves on with each restart's work until the run ends, one way
    // or the other.
    void showProgress() { showShare(walksDone_ + (1 - walksDone_) * boundsSpent()); }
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
    void landFirstLateral(double startHead, double lo, double loInlet, double &hi, BlockMarch &m);
    WalkLateral walkLateral(double drainHead, double limit);
    WalkLateral walkLiteral(double base, double drainHead, double limit);
    // The walk shown; a trial of a drainage head, which stops at the first
    // lateral that cannot flush; or a measure of the most head that any
    // lateral lacks, which walks on past them.
    enum class RerunMode { Shown, Trial, Measure };
    RerunWalk walkRerun(double hs, double qtot, const FirstLateral &f, double drainStart,
                        RerunMode mode);
    WalkLateral landOnLimit(double hr, double limit, const WalkLateral &raised);
    struct DrainSearch {
        std::optional<double> start;   // the drainage head at the feed found
        std::optional<double> addFlow; // the flow the total lacks
        double lacks = 0;              // the head a lateral lacks where none is found
    };
    DrainSearch weakestDrainage(double hs, double qtot, const FirstLateral &f);
    // The drainage head at the feed where the rerun's last search ended.
    double lastDrainStart_ = -1;
    // The rerun's start head rose because its far laterals could not flush
    // from any drainage head: its distributer, not its drainage, is short.
    bool lateralsRaisedStart_ = false;
    // A rerun alone starts from a block shown; a run with its rerun from
    // rows that may or may not stand as a block with the outlet at the feed.
    bool feedEndStands_ = true;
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
    bool enlargeFromList(double nozzleD);
    std::optional<double> captions(double qr, double hr);
};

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
bool Runner::enlargeFromList(double) {
    for (std::size_t i = 0; i < in_.classList.size() && i < 18; ++i) {
        const double id = Val(in_.classList[i].second);
        if (id > 0 && id > r_.drainageDiameter) {
            r_.drainageText = Trim(in_.classList[i].first);
            r_.drainageTextChanged = true;
            r_.drainageDiameter = id;
            return true;
        }
    }
    r_.drainageDiameter += 1;
    return false;
}

// The nozzle caption; nothing when the outlet has no head.
std::optional<double> Runner::captions(double qr, double hr) {
    const auto d = nozzle(qr, hr);
    if (!d) {
        r_.label33 = "Flushing Nozzle none: head 0";
        r_.note = "The drainage opens at a head of 0: it needs no flushing nozzle.";
        return std::nullopt;
    }
    r_.label33 = "Flushing Nozzle " + Str(*d) + " mm";
    return d;
}

void Runner::run(bool rerunAfter) {
    walks_ = rerunAfter ? 2 : 1;
    walk_ = 0;
    int third = 1;
    for (;;) { // restart at the start head (step 2)
        double hs = in_.typedHead();
        if (hs < in_.flushInletHead)
            hs = in_.flushInletHead;
        firstStartHead_ = hs;
        bool again = false;
        for (;;) { // restart at the first lateral (step 3)
            startHead_ = hs;
            const FirstLateral f = firstLateral(hs);
            beginWalk();
            r_.label32 = "Flushing Time " + flushMinutesText(f.time) + "min";
            const int walk = positions(false);
            loneLateral_ = walk == 0;
            int done = 1;
            advance(done, walk + 1);
            const int rows = walk + 2;
            setRows(rows);
            double dh = f.inletHead, qd = f.inletFlow;
            double qr = sides() * endFlow_;
            double hr = f.endHead - exitHead_;
            int row = rows - 1;
            fillRow(row, dh, qd, f.endHead, hr, endFlow_, qr, f.dry);
            double tr = 0;
            bool restartFirst = false;
            for (double p = in_.distance; p <= in_.walkEnd; p += in_.distance) {
                dh = dh + flushManifoldFriction(in_.distance, qd, in_.distributerDiameter);
                hr = hr - flushManifoldFriction(in_.distance, qr, r_.drainageDiameter);
                if (hr <= 0) {
                    hs = hs + (joined_ ? 1 : 0.1);
                    restart();
                    restartFirst = true;
                    break;
                }
                const double limit = in_.pressureLimitTyped ? in_.typedHead() : dh;
                const WalkLateral w = walkLateral(hr, limit);
                qd = qd + w.inletFlow;
                mix(hr, qr, w.endHead, w.endFlow);
                const auto d = nozzle(qr, hr);
                if (d && *d > r_.drainageDiameter) {
                    enlargeFromList(*d);
                    restart();
                    again = true;
                    break;
                }
                fillRow(--row, dh, qd, w.endHead, hr, w.endFlow, qr, w.dry);
                advance(++done, walk + 1);
                tr = tr + transitTime(in_.distance, qr, r_.drainageDiameter);
            }
            if (again)
                break;
            if (restartFirst)
                continue;
            const auto d = captions(qr, hr);
            if (layout_ != FlushLayout::Single && d && *d > r_.drainageDiameter) {
                r_.drainageDiameter += 1;
                r_.drainageText = NumText(r_.drainageDiameter) + " mm";
                r_.drainageTextChanged = true;
                restart();
                again = true;
                break;
            }
            r_.label32 += " + " + flushMinutesText(tr) + "min";
            r_.typedStart = hs == in_.typedHead() && in_.typedHead() > in_.flushInletHead;
            const double excess = dh - in_.savedDistributerHead;
            if ((third == 1 || in_.us) && hr > excess + 0.1 && dh > in_.savedDistributerHead) {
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
        // Whether the run part's rows stand as a block of their own: the
        // outlet at the feed end is then a change that finishes it.
        rerunRows_ = false;
        feedEndStands_ = judge().empty();
        rerunRows_ = true;
        rerun();
    }
}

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
    double qr = sides() * endFlow_;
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
                    if (lateralsRaisedStart_ && found.lacks > lastLacks_ - 0.1 * lastRise_)
                        throw Stop{flushFarOutletCannotFlush(feedEndStands_)};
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
            break;
        }
        if (!again)
            break;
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
            return rerunRows_ ? flushDistributerTooSmall(in_.us, true)
                              : flushDistributerHeadAtZero();
        if (!(grid_.values[row][3] > 0) && !loneLateral_)
            return flushDrainageHeadAtZero(rerunRows_);
    }
    return {};
}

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

FlushBlockResult runGuarded(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                            bool rerunOnly, bool rerunAfter, const std::atomic<bool> *cancel,
                            FlushBlockProgress *progress) {
    clearVectorState(); // a run starts where a window may have painted
    FlushBlockResult r;
    const FlushPasses passes = flushPasses(rerunOnly, rerunAfter);
    r.error = flushBlockRefusal(in, layout, passes);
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
        if (rerunOnly)
            runner->rerun();
        else
            runner->run(rerunAfter);
        if (std::string why = runner->judge(); !why.empty())
            return failed(refusalOfRun(in, layout, passes, why), false);
    } catch (const Stop &s) {
        return failed(refusalOfRun(in, layout, passes, s.why), false);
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
