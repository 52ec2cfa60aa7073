// The block flushing runs on a large block and a small one, with the raise
// search and with the loop that tries every raise.
#include <benchmark/benchmark.h>

#include <string>

#include "lateral/drainage_note.h"
#include "lateral/flush_blocks.h"

namespace {

void run(benchmark::State &state, FlushBlockInputs in, bool fast, bool rerun) {
    in.fast = fast;
    FlushBlockResult r;
    for (auto _ : state) {
        FlushGrid grid;
        r = flushBlockRun(in, FlushLayout::Single, grid, rerun);
        benchmark::DoNotOptimize(grid);
    }
    state.counters["marches"] = double(r.stats.marches);
    state.counters["steps"] = double(r.stats.steps); // the work the run's bound counts
    state.counters["raises"] = double(r.stats.raises);
    state.counters["restarts"] = double(r.stats.restarts);
    if (!r.ok)
        state.SkipWithError(r.error.c_str());
}

void BM_LargeBlockSearch(benchmark::State &s) {
    run(s, dripline16Block(200, 150, false), true, false);
}
void BM_LargeBlockLoop(benchmark::State &s) {
    run(s, dripline16Block(200, 150, false), false, false);
}
// In US units, with the rerun of a drainage that opens at the far end
// ("u/d"): 150 laterals' rerun would take its distributer head to 0 on the
// way, so the US block is the one of 100 laterals, which finishes.
void BM_LargeBlockUsSearch(benchmark::State &s) {
    run(s, dripline16Block(200, 100, true), true, true);
}
// A double click's rerun alone, from the rows of the run its press showed
// (the metric block of 20, 40 and 100 laterals, its outlet at the feed end),
// with the drainage pipe that press left, as the window reruns it.
void BM_LargeBlockDoubleClickRerun(benchmark::State &s) {
    FlushBlockInputs in = dripline16Block(200, double(s.range(0)), false);
    FlushGrid shown;
    const FlushBlockResult press = flushBlockRun(in, FlushLayout::Single, shown, false);
    if (!press.ok) {
        s.SkipWithError(press.error.c_str());
        return;
    }
    const std::string box = flushDrainageBoxText(in, press);
    in.drainageDiameter = press.drainageDiameter;
    if (!box.empty())
        in.drainageText = box;
    FlushBlockResult r;
    for (auto _ : s) {
        FlushGrid grid = shown;
        r = flushBlockRerun(in, FlushLayout::Single, grid);
        benchmark::DoNotOptimize(grid);
    }
    s.counters["marches"] = double(r.stats.marches);
    s.counters["steps"] = double(r.stats.steps);
    s.counters["restarts"] = double(r.stats.restarts);
    if (!r.ok)
        s.SkipWithError(r.error.c_str());
}
void BM_LargeBlockUsLoop(benchmark::State &s) {
    run(s, dripline16Block(200, 100, true), false, true);
}
// The largest block of that dripline that a run accepts ("No. Of Lateral"
// 134 at 1 m): at 135 its distributer would need more than 200 m of head.
void BM_LargestAcceptedBlock(benchmark::State &s) {
    run(s, dripline162Block(134), true, false);
}
void BM_SmallBlockSearch(benchmark::State &s) {
    run(s, dripline16Block(50, 20, false), true, false);
}
void BM_SmallBlockLoop(benchmark::State &s) {
    run(s, dripline16Block(50, 20, false), false, false);
}

} // namespace

BENCHMARK(BM_LargeBlockSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBlockLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargeBlockUsSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBlockDoubleClickRerun)->Arg(20)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBlockUsLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestAcceptedBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallBlockSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallBlockLoop)->Unit(benchmark::kMillisecond);
