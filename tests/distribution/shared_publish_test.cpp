// What a run leaves in the shared state for the pattern view, the printed pages
// and the greenhouse hand-off: the last row computed.
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "distribution/shared_publish.h"

using namespace radial;

namespace {

Profile profile() {
    Profile p;
    for (int k = 1; k <= 13; ++k)
        p.cell[k] = 300 - 20 * k;
    return p;
}

RunSettings settings() {
    RunSettings st;
    st.canSpacingTimes10 = 10;
    st.discharge = 1.2;
    st.trees = TreeInputs{4, 4, 2, 2, 3, false};
    return st;
}

} // namespace

TEST(SharedPublish, TheLastComputedRowIsWhatOtherWindowsSee) {
    resetSharedState();
    const SimulationResult run =
        simulate(profile(), {SpacingRow{1, 12, 12, "s"}, SpacingRow{2, 12, 18, "t"}}, settings());
    ASSERT_EQ(run.rows.size(), 2u);
    publishSimulation(run);
    const RowResult &last = run.rows.back();
    SharedState &s = shared();
    EXPECT_EQ(s.GridCellsX.num(), last.nx);
    EXPECT_EQ(s.GridCellsY.num(), last.ny);
    EXPECT_EQ(s.CellSize.num(), last.cellSize);
    EXPECT_EQ(s.CategoryOrLayout.num(), 1);
    EXPECT_EQ(s.TreeSettings(3).num(), 12);
    EXPECT_EQ(s.TreeSettings(4).num(), 18);
    EXPECT_DOUBLE_EQ(s.PrecipitationScale.num(), *last.scale);
    EXPECT_DOUBLE_EQ(s.PlotArea.num(), 216);
    EXPECT_DOUBLE_EQ(s.OverlapGrid(last.nx, last.ny).num(), last.grid(last.nx, last.ny));
    EXPECT_DOUBLE_EQ(s.ChristiansenCU.num(), *last.cu);
    EXPECT_DOUBLE_EQ(s.LowQuarterDU.num(), *last.tree->du);    // the trees' DU replaces the row's
    EXPECT_DOUBLE_EQ(s.RadialProfile(0).num(), 2 * 280 - 260); // extrapolated to the sprinkler
    EXPECT_DOUBLE_EQ(s.WorkGridD(60, 60).num(), run.pattern.d(60, 60));

    // A row without line spacing ends the run with no cells across the lines.
    publishSimulation(simulate(profile(), {SpacingRow{1, 9, 0, ""}}, settings()));
    EXPECT_EQ(s.GridCellsX.num(), 0);
    EXPECT_EQ(s.GridCellsY.num(), 9);
    resetSharedState();
}
