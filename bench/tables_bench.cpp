// The maximum-length tables: the window's default metric dripline ranges (11
// slopes, 3 flow variations or emission uniformities, 5 heads, 6 spacings:
// 990 solutions each), the largest table the window computes (61 rows by 10
// heads of 6 spacings: 3660 solutions), and a nearly compensating law (x 0.05)
// with flow variations to 61 % and on a wide uniformity table, the runs that
// the window computes aside with its Cancel. A table is solved on every core:
// Time is the elapsed time the user waits, CPU the work of every thread
// together.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_inputs.h"
#include "tables/length_table.h"

namespace {

void run(benchmark::State &state, const LengthTableInput &in) {
    int unsolved = 0;
    for (auto _ : state) {
        const LengthTableResult r = computeLengthTable(in);
        benchmark::DoNotOptimize(r.cells[0][0]);
        unsolved = r.unsolved;
    }
    state.counters["unsolved"] = unsolved;
}

} // namespace

static void BM_DefaultDriplineLengthTable(benchmark::State &state) {
    run(state, defaultDriplineTable());
}
BENCHMARK(BM_DefaultDriplineLengthTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

static void BM_DefaultDriplineUniformityTable(benchmark::State &state) {
    LengthTableInput in = defaultDriplineTable();
    in.uniformity = true;
    in.criterion = {90, 5, 80};
    run(state, in);
}
BENCHMARK(BM_DefaultDriplineUniformityTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

static void BM_LargestLengthTable(benchmark::State &state) {
    LengthTableInput in = defaultDriplineTable();
    in.slope = {-30, 1, 30};
    in.criterion = {10, 5, 10};
    in.head = {10, 5, 55};
    run(state, in);
}
BENCHMARK(BM_LargestLengthTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

static void BM_NearlyCompensatingLengthTable(benchmark::State &state) {
    LengthTableInput in = defaultDriplineTable();
    in.product.emitterX = 0.05;
    in.criterion = {1, 30, 61};
    in.head = {15, 10, 55};
    run(state, in);
}
BENCHMARK(BM_NearlyCompensatingLengthTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

// The same law on a wide uniformity table (20 slopes from -30 % by 3, EU 90 to
// 80, 10 heads of 6 spacings: 3600 solutions), where on steep falling ground
// the longer laterals run a head out next to the far-end heads that feed them.
static void BM_NearlyCompensatingUniformityTable(benchmark::State &state) {
    LengthTableInput in = defaultDriplineTable();
    in.product.emitterX = 0.05;
    in.uniformity = true;
    in.slope = {-30, 3, 27};
    in.criterion = {90, 5, 80};
    in.head = {10, 5, 55};
    run(state, in);
}
BENCHMARK(BM_NearlyCompensatingUniformityTable)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);
