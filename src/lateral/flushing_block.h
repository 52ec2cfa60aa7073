#pragma once
// The block flushing runs: a block of laterals between a distributer and a
// drainage manifold, flushed at one velocity. The run finds the first
// lateral's end head, walks lateral by lateral along both manifolds, sizes the
// flushing nozzle, enlarges the drainage pipe where the nozzle needs it and
// times the flushing. The rerun walks the same block from the feed end, for a
// drainage manifold that opens at the far end. Plain C++: the window copies
// the grid rows and captions to its controls.

#include <array>
#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/units.h"
#include "lateral/flushing.h"

// Layout 1: one block; 2: blocks on both sides of one drainage manifold;
// joined: two laterals end to end over twice the lateral length.
enum class FlushLayout { Single, TwoSides, Joined };

// The result grid: row 0 the headings, then one lateral a row, columns 0 to 6.
using FlushGridRow = std::array<std::string, 7>;
struct FlushGrid {
    std::vector<FlushGridRow> rows{FlushGridRow{}};
    // The unrounded numbers behind columns 1 to 6 of the rows a run wrote.
    std::vector<std::array<double, 6>> values{std::array<double, 6>{}};
    int count() const { return int(rows.size()); }
};

// The work one run may do, counted, never timed: the same inputs finish, or
// stop at the same place, on every machine and whatever else the program does
// meanwhile. Every kind of work counts in the one count: an emitter step of a
// march made is one unit; a lateral walked, or a first lateral set up, is
// kFlushLateralWork units, about the time of that many steps (a restart or a
// rerun walks its laterals again, if mostly from marches kept in memory); and
// every kFlushRaisesPerWork raises of 0.0001 m that the search finds are one
// unit more. The budget is the 50 million emitter steps that runs once had,
// with room for the laterals and raises of the blocks that finished within
// them: the most such a block was found to need is 51.7 million. The largest
// blocks of the benchmarks take about 17 million.
inline constexpr long long kFlushBlockWorkBudget = 55'000'000;
inline constexpr long long kFlushLateralWork = 32;
inline constexpr long long kFlushRaisesPerWork = 32;
// The most times one run may start over (for a drainage head at or below 0,
// a larger drainage pipe or the manifolds' balance) before it gives up.
inline constexpr int kFlushBlockRestarts = 10'000;

struct FlushBlockInputs {
    FlushLateral lateral;         // the lateral as the last run left it
    bool nominalWalkFlow = false; // product code 0: walk emitters give k
    double typedPressure = 0;     // bar, psi in US units
    bool us = false;
    bool spacingInFeet = false;     // US emitter spacings in ft, else in inches
    double flushInletHead = 0;      // m
    double velocity = 0;            // cm/s
    double distance = 0;            // y
    double walkEnd = 0;             // N
    double distributerDiameter = 0; // mm
    double drainageDiameter = 0;    // mm
    std::string drainageText;       // the drainage pipe box
    // Rows 1 to 18 of the class list: the size text a pick of the pipe shows
    // (outer diameter and unit), inner-diameter text.
    std::vector<std::pair<std::string, std::string>> classList;
    bool pressureLimitTyped = false; // "r/c": the walk's limit is the typed pressure
    // "u/d" is on: a single press of the layout runs the rerun after the run.
    bool farOutletChosen = false;
    double savedDistributerHead = 0; // m
    bool fast = true;                // the raise search instead of the literal loop
    // Work after which the run stops; the literal loop, kept as the reference
    // of the search, has no such bound.
    long long workBudget = kFlushBlockWorkBudget;
    int restartBudget = kFlushBlockRestarts; // times a run may start over
    // The refusals of blocks by the head their laterals would need, before
    // the run; off only where full runs are held against them.
    bool headBoundsUpFront = true;

    // The typed inlet pressure as a head in metres.
    double typedHead() const { return typedPressure * kHeadMetresPerBar / (us ? kPsiPerBar : 1); }
};

struct FlushBlockStats {
    long long marches = 0;
    long long raises = 0;   // 0.0001 m raises found
    long long restarts = 0; // whole-run restarts
    long long steps = 0;    // emitter steps of every march made
    long long laterals = 0; // laterals walked and first laterals set up
    long long work = 0;     // all of it as the work budget counts it
};

// How far a run has come, written by the run and read by another thread (a
// progress bar): the work done so far, the times it has started over, and the
// share of the run done, from 0 to 1. The share is the share of its walks
// done and, of the rest, the share of its bounds spent (the work budget, or
// the restarts it may make, whichever is further), so that it moves whatever
// the run is doing: a run that starts over again and again walks no further,
// but its bounds run down with every restart. The walks' share counts the
// first lateral and the walk's laterals of the furthest pass (run and rerun
// each take half when one follows the other). The share never falls; it
// stays below 1 while the run computes and is 1 once the run has ended with
// a result.
struct FlushBlockProgress {
    std::atomic<long long> work{0};
    std::atomic<long long> restarts{0};
    std::atomic<double> share{0};
    // Told each new share while the run computes, on the run's own thread.
    std::function<void(double)> shown;
};

struct FlushBlockResult {
    bool ok = false;
    bool cancelled = false; // stopped by its cancel flag: no error, nothing computed
    std::string error;      // why nothing was computed
    std::string note;       // one line about the marches (dry emitters), may be empty
    std::string label32, label33;
    double drainageDiameter = 0;
    std::string drainageText;
    bool drainageTextChanged = false;
    // The typed inlet pressure, above the class's inlet head, set the start
    // head of the rows shown (to within 5 cm).
    bool typedStart = false;
    FlushBlockStats stats;
};

// Whether two inputs ask for the same block: a grid computed from one is the
// result of the other (the search switch and the step budget aside, which
// change how a run works, not what it finds).
bool flushSameBlock(const FlushBlockInputs &a, const FlushBlockInputs &b);

// What one press computes: the layout's run, the run followed by its rerun
// ("u/d"), or the rerun alone from the grid on show.
enum class FlushPasses { Run, RunAndRerun, Rerun };
inline FlushPasses flushPasses(bool rerunOnly, bool rerunAfter) {
    return rerunOnly ? FlushPasses::Rerun
                     : (rerunAfter ? FlushPasses::RunAndRerun : FlushPasses::Run);
}

// Refusals before any run: a message, or empty when the block can be run.
// Besides inputs without a meaning it refuses blocks that no run can finish:
// more laterals than the step budget can march even once, a start head above
// the head bound, and manifold pipes whose friction alone, with every lateral
// passing no more than its flushing flow, would need more than that bound
// (the distributer over the block, the drainage over its first lateral
// distance), and blocks whose laterals, each taking at least the flow of a
// march from the least end head a run can give it, would need more than it
// along the distributer. Only the rows a press shows are judged: a run's
// own, or, for a run with its rerun ("u/d"), the rerun's, whatever head the
// run part reaches (a rerun alone, from the grid on show, keeps its own
// refusals). Each message names what to change.
std::string flushBlockRefusal(const FlushBlockInputs &in, FlushLayout layout = FlushLayout::Single,
                              FlushPasses passes = FlushPasses::Run);

// The run of a layout (metric or US), writing its rows into grid. With
// rerunAfter the layout's rerun follows at once ("u/d"). A US run balances
// on every pass. A finished result whose distributer head anywhere exceeds
// the head bound, or whose distributer or drainage head is anywhere at or
// below 0, is refused like a block refused before the run. When cancel is set
// (from another thread) the run stops at its next march and returns
// cancelled, the grid untouched. progress, when given, follows how far the
// run has come; the run's result does not depend on it.
FlushBlockResult flushBlockRun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                               bool rerunAfter, const std::atomic<bool> *cancel = nullptr,
                               FlushBlockProgress *progress = nullptr);
// The rerun of a layout from row 1 of grid.
FlushBlockResult flushBlockRerun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                                 const std::atomic<bool> *cancel = nullptr,
                                 FlushBlockProgress *progress = nullptr);

// The end head that n raises of 0.0001 m give, each added to the head before
// it, bit for bit as the n additions give it; in a few steps where the
// additions stay within one binary order of magnitude.
double flushRaisedHead(double head, long long n);

// Grid texts: a head to 0.001, a flow to a whole number, with the leading
// blank of a number that is not negative.
std::string flushHeadCell(double metres);
std::string flushFlowCell(double litresPerHour);

// The US conversion of the grid's columns 1 to 6 in place; the five result
// labels (distributer head and flow at the start, drainage heads at start and
// end, drainage flow at the end), in the order Label37, 39, 42, 44, 46.
std::array<std::string, 5> convertFlushGridToUs(FlushGrid &grid, bool drainOpensFar);

// The drainage head and flow after a position's laterals join it: the
// flow-weighted mean of its head and their end head, and the sum of the flows
// (sides: 1, or 2 where laterals of both sides end on it).
void flushDrainMix(double &drainHead, double &drainFlow, double endHead, double endFlow,
                   double sides);
// The text of a transit time in minutes, rounded down to 0.1 min.
std::string flushMinutesText(double seconds);

// One march of a lateral from its end head and flow, with the counts that
// the tests compare. Where the full pipe's head would fall below 0 the pipe
// takes air and runs part-full by gravity: the head there is held at 0, its
// emitters give no water (dry counts them) and the march goes on from 0.
struct BlockMarch {
    double inletHead = 0, inletFlow = 0, time = 0;
    int steps = 0, dry = 0;
    bool failed = false;
};
BlockMarch flushBlockMarch(const FlushLateral &lat, double endHead, double flow, bool nominalFlow,
                           bool timing, bool joined);
// Marches from several end heads and flows (one each) at once, in step, so
// that the processor overlaps their independent arithmetic: out[i] is what
// flushBlockMarch gives for endHeads[i] and flows[i].
void flushBlockMarches(const FlushLateral &lat, std::span<const double> endHeads,
                       std::span<const double> flows, bool nominalFlow, bool timing, bool joined,
                       std::span<BlockMarch> out);
