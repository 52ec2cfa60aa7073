/*
 * Copies simulation results into the one SharedState that other windows read. publishSimulation
 * empties the lists and the overlap grid, then writes the profile, the pattern and each row in run
 * order. Rows write to the same fields, so order matters: a later row replaces what an earlier one
 * left, except where it has no value to write.
 */
#include "distribution/shared_publish.h"

#include <algorithm>

#include "app/shared_state.h"

namespace radial {

namespace {

void copyGrid(const Grid61 &from, VArray2<Variant, 0, 60, 0, 60> &to) {
    for (int i = 0; i <= 60; ++i) {
        for (int j = 0; j <= 60; ++j) {
            // A cell the pattern left dry stays empty, as a fresh grid is.
            if (from(i, j) == 0)
                to(i, j).clear();
            else
                to(i, j) = Variant(from(i, j));
        }
    }
}

} // namespace

void publishProfile(const Profile &p) {
    SharedState &s = shared();
    for (int k = 0; k <= 100; ++k)
        s.RadialProfile(k) = Variant(p.cell[k]);
}

void publishPattern(const SprinklerPattern &pt) {
    SharedState &s = shared();
    copyGrid(pt.a, s.WorkGridA);
    copyGrid(pt.b, s.WorkGridB);
    copyGrid(pt.c, s.WorkGridC);
    copyGrid(pt.d, s.WorkGridD);
    copyGrid(pt.shiftedD, s.WorkGridE);
    copyGrid(pt.shiftedB, s.WorkGridF);
}

void publishCanGridBars(const std::vector<double> &bars) {
    SharedState &s = shared();
    // The target list counts from 1, so bars[0] goes to cell 1; values after the 900th are not
    // copied.
    const int n = std::min<int>(static_cast<int>(bars.size()), 900);
    for (int k = 1; k <= n; ++k)
        s.CellValueList2(k) = Variant(bars[k - 1]);
    // Here the field holds the number of bars, while publishRow stores a cell size in it;
    // whichever ran last decides what readers find.
    s.CellSize = Variant(static_cast<int>(bars.size()));
}

void publishRow(const RowResult &r) {
    SharedState &s = shared();
    // Spacings and layout are written before the status checks, so they change even for a row
    // whose grid is not published.
    s.TreeSettings(3) = Variant(r.sprinklerSpacing);
    s.TreeSettings(4) = Variant(r.lineSpacing);
    s.CategoryOrLayout = Variant(r.layout == Layout::Triangular ? 1 : 0);
    if (r.status == RowStatus::EndsRun) {
        s.GridCellsX = Variant(0);
        s.GridCellsY = Variant(r.sprinklerSpacing);
        return;
    }
    if (r.nx < 1 || r.ny < 1)
        return; // a rejected row leaves the last grid as it was
    s.CellSize = Variant(r.cellSize);
    s.GridCellsX = Variant(r.nx);
    s.GridCellsY = Variant(r.ny);
    for (int i = 0; i <= 60; ++i)
        for (int j = 0; j <= 60; ++j)
            s.OverlapGrid(i, j) = Variant(r.grid(i, j));
    s.CellValueSum = Variant(r.cellValueSum);
    s.PlotArea = Variant(r.plotArea);
    s.NominalPrecipitation = Variant(r.nominal);
    // Optional figures are written only when present; otherwise the shared field keeps its earlier
    // value.
    if (r.scale) {
        s.PrecipitationScale = Variant(*r.scale);
        s.TreeSettings(13) = Variant(r.mean);
    }
    if (r.cu)
        s.ChristiansenCU = Variant(*r.cu);
    if (r.du)
        s.LowQuarterDU = Variant(*r.du);
    // Must follow the writes above: with samples, the first water cell replaces the mean in
    // TreeSettings(13), and a tree DU replaces the row's DU.
    if (r.tree && r.tree->ran) {
        const TreeResult &t = *r.tree;
        if (t.samples > 0)
            for (int k = 0; k < 5; ++k)
                s.TreeSettings(13 + k) = Variant(t.waterCells[k]);
        if (t.du)
            s.LowQuarterDU = Variant(*t.du);
        const int n = std::min<int>(t.samples, 3600);
        for (int k = 1; k <= n; ++k)
            s.TreeCellValues(k) = Variant(t.values[k - 1]);
    }
}

void publishSimulation(const SimulationResult &run) {
    SharedState &s = shared();
    // publishRow fills only as many tree values as there are samples and may skip the grid, so
    // leftovers from an earlier run have to go first.
    s.CellValueList.clear();
    s.TreeCellValues.clear();
    s.OverlapGrid.clear();
    publishProfile(run.profile);
    publishPattern(run.pattern);
    for (const RowResult &r : run.rows)
        publishRow(r);
}

} // namespace radial
