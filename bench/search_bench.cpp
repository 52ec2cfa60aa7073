// The requirements search: every sample test rated in the open field over a
// full 60 x 60 rectangle of its own cells, and a whole search with the
// panel's opening values.
#include <benchmark/benchmark.h>

#include "common/datafiles.h"
#include "distribution/radial_files.h"
#include "search/search_run.h"

namespace {

// The two vectors run in parallel: entry i of each comes from the same test record, so both must
// be appended together.
struct Loaded {
    std::vector<search::Profile> profiles;
    std::vector<double> steps; // s10, dm
};

const Loaded &samples() {
    // Built on the first call only; callers take the reference before their timed loop, so reading
    // the files is not measured.
    static const Loaded l = [] {
        setDataDir(VZ_DATA_DIR);
        Loaded out;
        for (std::string_view name : {radial::kMakerListFile, radial::kMakerArchiveFile}) {
            const radial::TestFileContents f = radial::readMakerTestFile(name);
            for (int r = 1; r <= f.count(); ++r) {
                search::Profile p{};
                // Catch slot k lands at index k + 1, so slot 0 fills p[1] and p[0] keeps the zero
                // from the value-initialisation.
                for (int k = 0; k < radial::kCatchSlots; ++k)
                    p[k + 1] = f.record(r).catchValue(k);
                out.profiles.push_back(p);
                out.steps.push_back(f.record(r).value(radial::TestCanSpacingX10));
            }
        }
        return out;
    }();
    return l;
}

void BM_RateEveryTestOnAFullRectangle(benchmark::State &state) {
    const Loaded &l = samples();
    for (auto _ : state) {
        int rated = 0;
        for (std::size_t i = 0; i < l.profiles.size(); ++i) {
            const int n = search::lastWetIndex(l.profiles[i]) + 1;
            const double c = search::patternCellSize(l.steps[i], n);
            // The cell size is in decimetres, hence the division by 10: a cell of 5 dm gives a
            // side of 60 * 5 / 10 = 30 m.
            const double side = 60 * c / 10; // 60 cells, in metres
            if (search::rateOpenField(l.profiles[i], l.steps[i], side, side))
                ++rated;
        }
        benchmark::DoNotOptimize(rated);
    }
    // Counts the tests loaded, including those that rateOpenField gives no rating.
    state.counters["tests"] = static_cast<double>(l.profiles.size());
}

void BM_SearchWithTheOpeningValues(benchmark::State &state) {
    // Set here as well because this benchmark never calls samples(), and a filter may run it
    // alone.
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

} // namespace

BENCHMARK(BM_RateEveryTestOnAFullRectangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithTheOpeningValues)->Unit(benchmark::kMillisecond);
