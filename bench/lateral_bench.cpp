// "Calculate" of the lateral analysis at its worst cases: a dripline of about
// 18,000 emitters (every tenth one recorded) marched three times by the
// end-head iteration, and a sprinkler lateral at the record table's limit
// (1,799 sprinklers, every one a grid row). Each iteration runs the whole solver, forms the
// results and fills the results grid.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "app/shared_state.h"
#include "lateral/lateral_solver.h"
#include "lateral/results_grid.h"
#include "platform/fonts.h"
#include "platform/grid.h"

namespace {

// A low-flow dripline, 0.2 m spacing, 3,590 m on a 45 mm pipe: the profile ends
// after 17,951 emitters, just short of the record limit, and the end-head
// iteration corrects the march twice before it settles.
LateralBoxes longDripline(SharedState &s) {
    s.UnitSystem = 0;
    s.DistributionFileName = "zradus";
    s.SelectedModel = "20/.5";
    s.ProductCode = 20.1;
    s.CategoryOrLayout = 0;
    s.EmitterK = 0.45;
    s.EmitterX = 0.04;
    s.LateralInnerDiameter = 45;
    s.InsertionLossCoefficient = 0; // no insertion loss on a pipe above 25 mm
    s.InsertionLossExponent = 0;
    s.SpacingLengthCorrection = 0;
    LateralBoxes b;
    b.txte = "10";
    b.txtm = " .2";
    b.txtp = "2";
    b.txtm1 = "3590";
    return b;
}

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

} // namespace

BENCHMARK(BM_DriplineCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SprinklerCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriplineSolverOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SprinklerSolverOnly)->Unit(benchmark::kMillisecond);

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
