// "Calculate" of the lateral analysis at its worst cases: a dripline of about
// 18,000 emitters (every tenth one recorded) marched three times by the
// end-head iteration, and a sprinkler lateral at the record table's limit
// (1,799 sprinklers, every one a grid row). Each iteration runs the whole solver, forms the
// results and fills the results grid. Besides, a sweep of driplines on ground
// falling towards their far end, where the inlet head meets the head asked for
// by a crossing, by a jump or only fed at exactly it: the solver and its
// results, 120 laterals an iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/shared_state.h"
#include "bench_inputs.h"
#include "lateral/lateral_solver.h"
#include "lateral/profile_editor.h"
#include "lateral/results_grid.h"
#include "platform/fonts.h"
#include "platform/grid.h"

namespace {

// Micro-sprinklers 1.2 mm at 1 m on a 3,000 m pipe, marched to the table's limit
// (a flow variation of 100 % is never reached).
LateralBoxes longSprinklerLateral(SharedState &s) {
    s.UnitSystem = 0;
    s.DistributionFileName = "zradus";
    s.SelectedModel = "3970";
    s.ModelCode = "39702";
    s.ProductCode = 3970;
    s.CategoryOrLayout = 3;
    s.Nozzle1 = "1.2";
    s.SelectedPipeID = "110";
    s.NozzleTable(3, 1) = "2.3";
    LateralBoxes b;
    b.txte = "100";
    b.txtm = "1";
    b.txtp = "2";
    b.txtm1 = "3000";
    b.txtd = "125 mm";
    b.Text11 = "1.2";
    b.Option9 = true;
    return b;
}

struct GridWindow {
    QWidget window;
    Grid *grid = new Grid(&window);
    GridWindow() {
        grid->setCols(5);
        grid->setRows(2);
    }
};

void calculate(benchmark::State &state, LateralBoxes (*lateral)(SharedState &), bool fillGrid) {
    auto s = std::make_unique<SharedState>();
    GridWindow w;
    LateralResult r;
    for (auto _ : state) {
        const LateralBoxes b = lateral(*s);
        r = runLateral(*s, b);
        if (fillGrid)
            fillResultsGrid(*w.grid, r);
        benchmark::DoNotOptimize(r.gridRows.data());
    }
    if (!r.runDone)
        state.SkipWithError(r.inputError.c_str());
    state.counters["emitters"] = r.emitterCount;
    state.counters["marches"] = r.marches;
    state.counters["rows"] = double(r.gridRows.size());
}

void BM_DriplineCalculate(benchmark::State &state) {
    calculate(state, longDripline, true);
}
void BM_SprinklerCalculate(benchmark::State &state) {
    calculate(state, longSprinklerLateral, true);
}
void BM_DriplineSolverOnly(benchmark::State &state) {
    calculate(state, longDripline, false);
}
void BM_SprinklerSolverOnly(benchmark::State &state) {
    calculate(state, longSprinklerLateral, false);
}

// Three driplines of the catalogue as the lateral window holds them.
struct SweepDripline {
    const char *model;
    double k, x, D, c, m, e, code;
};
constexpr SweepDripline kSweepDriplines[] = {
    {"Vek 4735 16/1", 0.3199263835, 0.4974062124, 13.9, 1.8113e-07, 1.680409, 0, 16.1},
    {"Vek 20/2", 0.497601859723008, 0.528228559794379, 18, 2.5314e-07, 1.458022, 0, 20.2},
    {"Drav/10", 0.299453017321136, 0.521062128484369, 15.8, 7.1767e-07, 1.381023, 0.07, 15.53},
};

// One lateral of the sweep: 0.3 m spacing, 1 bar, the profile editor's points
// at the far end (falling `fall` m) and at the inlet station.
LateralBoxes fallingLateral(SharedState &s, const SweepDripline &d, int length, int fall, bool eu,
                            int criterion) {
    s.UnitSystem = 0;
    s.SelectedModel = d.model;
    s.ProductCode = d.code;
    s.CategoryOrLayout = 0;
    s.EmitterK = d.k;
    s.EmitterX = d.x;
    s.LateralInnerDiameter = d.D;
    s.InsertionLossCoefficient = d.c;
    s.InsertionLossExponent = d.m;
    s.SpacingLengthCorrection = d.e;
    clearProfile(s.ProfileElevationText);
    s.ProfileElevationText(1) = "0";
    s.ProfileElevationText(length) = std::to_string(-fall);
    LateralBoxes b;
    b.txtm = ".3";
    b.txtp = "1";
    b.txtm1 = std::to_string(length);
    b.txte = std::to_string(criterion);
    if (eu)
        b.Label2 = "E.  Uniformity (%)";
    return b;
}

void BM_FallingLateralSweep(benchmark::State &state) {
    auto s = std::make_unique<SharedState>();
    int runs = 0, fixedInlet = 0, marches = 0;
    for (auto _ : state) {
        runs = fixedInlet = marches = 0;
        for (const SweepDripline &d : kSweepDriplines)
            for (int length : {150, 300})
                for (int fall : {4, 8, 12, 16, 20})
                    for (const auto &[eu, criterion] :
                         {std::pair{false, 10}, {false, 20}, {true, 90}, {true, 80}}) {
                        const LateralResult r =
                            runLateral(*s, fallingLateral(*s, d, length, fall, eu, criterion));
                        if (!r.runDone)
                            state.SkipWithError(r.inputError.c_str());
                        ++runs;
                        fixedInlet += r.fixedInlet;
                        marches += r.marches;
                        benchmark::DoNotOptimize(r.emitterCount);
                    }
    }
    state.counters["laterals"] = runs;
    state.counters["fixed_inlet"] = fixedInlet;
    state.counters["marches"] = marches;
}

} // namespace

BENCHMARK(BM_DriplineCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SprinklerCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriplineSolverOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SprinklerSolverOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FallingLateralSweep)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    useWindowFontByDefault(); // the grid is measured in the windows' font
    std::setlocale(LC_ALL, "C");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
