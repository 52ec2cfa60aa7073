// The maximum-length tables with the window's default metric dripline ranges:
// 11 slopes, 3 flow variations, 5 heads and 6 spacings, 990 solutions.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tables/length_table.h"

static void BM_DefaultDriplineLengthTable(benchmark::State &state) {
    LengthTableInput in;
    in.slope = {-5, 1, 5};
    in.criterion = {10, 5, 20};
    in.head = {10, 5, 30};
    in.spacingFrom = .2;
    in.spacingStep = .2;
    in.product.emitterK = 2 / std::sqrt(10.0);
    in.product.emitterX = 0.5;
    in.product.innerDiameter = 14;
    in.product.lengthE = 0.07;
    for (auto _ : state) {
        const LengthTableResult r = computeLengthTable(in);
        benchmark::DoNotOptimize(r.cells[32][29]);
    }
}
BENCHMARK(BM_DefaultDriplineLengthTable)->Unit(benchmark::kMillisecond);
