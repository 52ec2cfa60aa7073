// The spacing table's "Calculate": 19 rows at the largest grid (36 x 36 cells),
// square and triangular, and one row with the tree-crop block.
#include <benchmark/benchmark.h>

#include <cmath>

#include "distribution/shared_publish.h"
#include "distribution/simulation.h"

using namespace radial;

namespace {

// An impact sprinkler of 14 m radius, cans 0.5 m apart.
Profile impactProfile() {
    Profile p;
    for (int k = 1; k <= 27; ++k)
        p.cell[k] = 400 * std::pow(1 - k / 28.0, 1.1) * (0.75 + 0.6 * k / 28.0);
    return p;
}

RunSettings settings() {
    RunSettings st;
    st.canSpacingTimes10 = 5;
    st.discharge = 1.4;
    st.scShare = 10;
    return st;
}

// 19 rows of 18 m x 18 m: 36 x 36 cells of 0.5 m, the largest grid a row gets.
std::vector<SpacingRow> largestRows(const char *mark) {
    std::vector<SpacingRow> rows;
    for (int r = 1; r <= 19; ++r)
        rows.push_back(SpacingRow{r, 18, 18, mark});
    return rows;
}

void runCalculate(benchmark::State &state, const char *mark, bool publish) {
    const Profile p = impactProfile();
    const RunSettings st = settings();
    const std::vector<SpacingRow> rows = largestRows(mark);
    const SimulationResult check = simulate(p, rows, st);
    if (check.rows.size() != 19 || check.rows.back().nx != 36 || check.rows.back().ny != 36) {
        state.SkipWithError("the rows do not reach the largest grid");
        return;
    }
    for (auto _ : state) {
        SimulationResult run = simulate(p, rows, st);
        if (publish)
            publishSimulation(run);
        benchmark::DoNotOptimize(run.rows.back().cuText.data());
    }
    state.SetItemsProcessed(state.iterations() * 19);
}

void BM_Calculate19RowsSquare(benchmark::State &s) {
    runCalculate(s, "s", false);
}
void BM_Calculate19RowsTriangular(benchmark::State &s) {
    runCalculate(s, "t", false);
}
void BM_Calculate19RowsTriangularPublished(benchmark::State &s) {
    runCalculate(s, "t", true);
}

void BM_TreeCropRow(benchmark::State &state) {
    const Profile p = impactProfile();
    RunSettings st = settings();
    st.trees = TreeInputs{4, 6, 2, 3, 3.6, true};
    const SpacingRow row{1, 18, 18, "t"};
    for (auto _ : state) {
        RowResult r = simulateRow(p, row, st);
        benchmark::DoNotOptimize(r.tree->shareText.data());
    }
}

// A dense planting near the walk's bound: about 90,000 small trees over an
// 18 m x 18 m rectangle, each taken once however many edge twins it has.
void BM_DensePlantingRow(benchmark::State &state) {
    const Profile p = impactProfile();
    RunSettings st = settings();
    st.trees = TreeInputs{0.06, 0.06, 0, 0, 0.01, false};
    const SpacingRow row{1, 18, 18, "s"};
    std::size_t trees = 0;
    for (auto _ : state) {
        RowResult r = simulateRow(p, row, st);
        benchmark::DoNotOptimize(r.tree->shareText.data());
        trees = r.tree->trees.size();
    }
    state.counters["trees"] = static_cast<double>(trees);
}

// A dense spacing: 3 m x 3 m under a 14 m throw takes cells of 0.125 m, so
// the overlap reads most of the wetted circle beyond the 60 cells kept.
void BM_DenseRow(benchmark::State &state) {
    const Profile p = impactProfile();
    const SpacingRow row{1, 3, 3, "t"};
    for (auto _ : state) {
        RowResult r = simulateRow(p, row, settings());
        benchmark::DoNotOptimize(r.cuText.data());
    }
}

void BM_PatternBuild(benchmark::State &state) {
    Profile p = impactProfile();
    SprinklerPattern pattern;
    for (auto _ : state) {
        buildPattern(pattern, p, 5, 10);
        benchmark::DoNotOptimize(pattern.d(30, 30));
    }
}

} // namespace

BENCHMARK(BM_Calculate19RowsSquare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate19RowsTriangular)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Calculate19RowsTriangularPublished)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeCropRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DensePlantingRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternBuild)->Unit(benchmark::kMicrosecond);
