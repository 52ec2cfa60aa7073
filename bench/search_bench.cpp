// The requirements search: a whole search with the panel's opening values,
// and one whose precision lets every sample test through to the open-field
// simulation.
#include <benchmark/benchmark.h>

#include "common/datafiles.h"
#include "distribution/radial_files.h"
#include "search/search_run.h"

namespace {

void BM_SearchWithTheOpeningValues(benchmark::State &state) {
    setDataDir(VZ_DATA_DIR);
    search::Requirements r;
    r.spacing = "3";
    r.lines = "3";
    r.precip = "5";
    r.precision = "20";
    r.share = "100";
    r.limit = "85";
    for (auto _ : state) {
        const search::SearchResult res = search::runSearch(r);
        benchmark::DoNotOptimize(res.offers.size());
    }
}

void BM_SearchRatingEveryTest(benchmark::State &state) {
    setDataDir(VZ_DATA_DIR);
    search::Requirements r;
    r.spacing = "3";
    r.lines = "3";
    r.precip = "5";
    r.precision = "99";
    r.share = "100";
    r.limit = "0";
    for (auto _ : state) {
        const search::SearchResult res = search::runSearch(r);
        benchmark::DoNotOptimize(res.offers.size());
        state.counters["offers"] = static_cast<double>(res.offers.size());
    }
}

} // namespace

BENCHMARK(BM_SearchWithTheOpeningValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRatingEveryTest)->Unit(benchmark::kMillisecond);
