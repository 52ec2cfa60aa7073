#pragma once
// The block flushing runs: a block of laterals between a distributer and a
// drainage manifold, flushed at one velocity. The run finds the first
// lateral's end head, walks lateral by lateral along both manifolds, sizes the
// flushing nozzle, enlarges the drainage pipe where the nozzle needs it and
// times the flushing. The rerun walks the same block from the feed end, for a
// drainage manifold that opens at the far end. Plain C++: the window copies
// the grid rows and captions to its controls.

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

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

// The processor time one run may take, so that the window never stops
// answering for longer: a run that needs more stops and says what to change.
inline constexpr double kFlushBlockCpuSeconds = 1.5;

struct FlushBlockInputs {
    FlushLateral lateral;         // the lateral as the last run left it
    bool nominalWalkFlow = false; // product code 0: walk emitters give k
    double typedPressure = 0;     // bar, psi in US units
    bool us = false;
    double flushInletHead = 0;      // m
    double velocity = 0;            // cm/s
    double distance = 0;            // y
    double walkEnd = 0;             // N
    double distributerDiameter = 0; // mm
    double drainageDiameter = 0;    // mm
    std::string drainageText;       // the drainage pipe box
    // Rows 1 to 18 of the class list: outer-diameter text, inner-diameter text.
    std::vector<std::pair<std::string, std::string>> classList;
    bool pressureLimitTyped = false; // "r/c": the walk's limit is the typed pressure
    double savedDistributerHead = 0; // m
    bool fast = true;                // the raise search instead of the literal loop
    // Processor time (s) after which the run stops; the literal loop, kept
    // as the reference of the search, has no such bound.
    double cpuBudget = kFlushBlockCpuSeconds;
};

struct FlushBlockStats {
    long long marches = 0;
    long long raises = 0;   // 0.0001 m raises found
    long long restarts = 0; // whole-run restarts
    long long steps = 0;    // emitter steps of every march made: the run's work
    // Restarts by what caused them.
    long long drainageRestarts = 0; // the drainage head fell to 0 or below
    long long enlargements = 0;     // the nozzle outgrew the drainage pipe
    long long flowRestarts = 0;     // the rerun's distributer flow ran short
};

struct FlushBlockResult {
    bool ok = false;
    std::string error; // why nothing was computed
    std::string note;  // one line about the marches (dry emitters), may be empty
    std::string label32, label33;
    double drainageDiameter = 0;
    std::string drainageText;
    bool drainageTextChanged = false;
    FlushBlockStats stats;
};

// Refusals before any run: a message, or empty when the block can be run.
// Besides inputs without a meaning it refuses blocks that cannot be run in
// time: more laterals than the budget can march even once, and manifold pipes
// whose friction alone, with every lateral passing no more than its flushing
// flow, would need more than 200 m of head (the distributer over the block,
// the drainage over its first lateral distance). Each message names the box
// to change.
std::string flushBlockRefusal(const FlushBlockInputs &in, FlushLayout layout = FlushLayout::Single,
                              bool rerunToo = false);

// The run of a layout (metric or US), writing its rows into grid. With
// rerunAfter the layout's rerun follows at once ("u/d"). A US run balances
// on every pass.
FlushBlockResult flushBlockRun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid,
                               bool rerunAfter);
// The rerun of a layout from row 1 of grid.
FlushBlockResult flushBlockRerun(const FlushBlockInputs &in, FlushLayout layout, FlushGrid &grid);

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
// the tests compare.
struct BlockMarch {
    double inletHead = 0, inletFlow = 0, time = 0;
    int steps = 0, dry = 0;
    bool guard = false; // a running head at or below 0 (joined layout)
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
