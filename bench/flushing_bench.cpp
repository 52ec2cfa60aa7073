// The block flushing runs on a large block and a small one, with the raise
// search and with the loop that tries every raise.
#include <benchmark/benchmark.h>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/flushing_block.h"
#include "pipes/pipe_pick.h"
#include "pipes/pipe_tables.h"

namespace {

// Rows 1 to 18 of the ISRAEL "Class     4" column, picked as a user would.
std::vector<std::pair<std::string, std::string>> class4() {
    const PipeGridDesign &grid = pipeGrid(1);
    PipeGridTexts texts(grid);
    for (const auto &fill : findPipeStandard("ISRAEL")->fills)
        if (fill.grid == 1)
            texts.write(fill);
    for (int r = 1; r < texts.rows(); ++r)
        if (auto pick = pickPipe(grid, texts, r, 2)) {
            handOverPipe(*pick, shared());
            break;
        }
    std::vector<std::pair<std::string, std::string>> list;
    for (int r = 1; r <= 18; ++r)
        list.emplace_back(shared().PipeClassList(r, 1), shared().PipeClassList(r, 2));
    return list;
}

// 16 mm dripline, k 0.632, x 0.5, S 0.2 m, flat, at the Good velocity.
FlushBlockInputs block(double length, double n, bool us) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0.632;
    in.lateral.emitterX = 0.5;
    in.lateral.pipe.innerDiameter = 16;
    in.lateral.spacing = 0.2;
    in.lateral.length = length;
    in.lateral.segments = {{}, {length, 0}};
    const double q = flushEndFlow(61, 16);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 16), q).inletHead;
    in.us = us;
    in.typedPressure = us ? 14.50377 : 1;
    in.velocity = 61;
    in.distance = 1;
    in.walkEnd = n;
    in.distributerDiameter = 101.6;
    in.drainageDiameter = 36.8;
    in.classList = class4();
    in.savedDistributerHead = 10;
    return in;
}

// The catalogue's 16 mm 2 l/h dripline (its fractional exponent takes the
// full power at every emitter), 0.3 m spacing, 120 m, on 63 mm manifolds:
// n laterals at 1 m.
FlushBlockInputs dripline162(double n) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0.657349426774206;
    in.lateral.emitterX = 0.483091350290544;
    in.lateral.pipe = {13.8, 1.8113e-07, 1.680409, 0};
    in.lateral.spacing = 0.3;
    in.lateral.length = 120;
    in.lateral.segments = {{}, {120, 0}};
    const double q = flushEndFlow(61, 13.8);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
    in.typedPressure = 1;
    in.velocity = 61;
    in.distance = 1;
    in.walkEnd = n;
    in.distributerDiameter = 57.8;
    in.drainageDiameter = 57.8;
    in.drainageText = "63";
    in.classList = class4();
    in.savedDistributerHead = 10;
    return in;
}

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
    run(s, block(200, 150, false), true, false);
}
void BM_LargeBlockLoop(benchmark::State &s) {
    run(s, block(200, 150, false), false, false);
}
void BM_LargeBlockUsSearch(benchmark::State &s) {
    run(s, block(200, 150, true), true, true);
}
void BM_LargeBlockUsLoop(benchmark::State &s) {
    run(s, block(200, 150, true), false, true);
}
// The largest block of that dripline that a run accepts ("No. Of Lateral"
// 134 at 1 m): at 135 its distributer would need more than 200 m of head.
void BM_LargestAcceptedBlock(benchmark::State &s) {
    run(s, dripline162(134), true, false);
}
void BM_SmallBlockSearch(benchmark::State &s) {
    run(s, block(50, 20, false), true, false);
}
void BM_SmallBlockLoop(benchmark::State &s) {
    run(s, block(50, 20, false), false, false);
}

} // namespace

BENCHMARK(BM_LargeBlockSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBlockLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargeBlockUsSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBlockUsLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LargestAcceptedBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallBlockSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallBlockLoop)->Unit(benchmark::kMillisecond);
