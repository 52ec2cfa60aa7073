// The dripline catalogue's table routine computes inside a model click: every
// model's tables, both unit systems, should take a small part of a click.
#include <benchmark/benchmark.h>

#include "catalogue/dripline_models.h"
#include "catalogue/dripline_tables.h"

namespace {

void BM_AllDriplineTables(benchmark::State &state) {
    for (auto _ : state) {
        for (const DriplineModel &m : driplineModels())
            for (bool us : {false, true}) {
                if (m.compensated())
                    benchmark::DoNotOptimize(
                        compensatedTable(compensatedFlow(m.texts(us).model, 0), m.pipe(), us));
                else
                    benchmark::DoNotOptimize(
                        regularTables(m.emitterK, m.emitterX, m.pipe(), m.texts(us).model, us));
            }
    }
}
BENCHMARK(BM_AllDriplineTables)->Unit(benchmark::kMillisecond);

} // namespace
