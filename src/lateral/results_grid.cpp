#include "lateral/results_grid.h"

#include <algorithm>

#include "lateral/lateral_run.h"
#include "platform/grid.h"

void fillResultsGrid(Grid &grid, const LateralResult &result) {
    const int rows = int(result.gridRows.size());
    // The grid holds every row the run recorded, not a fixed number.
    grid.setRows(std::max(rows + 1, grid.FixedRows() + 1));
    if (grid.Cols() < 5)
        grid.setCols(5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setTextMatrix(r + 1, c, result.gridRows[std::size_t(r)][std::size_t(c)]);
    // A run without rows still leaves one row below the header: empty it, so
    // that it does not show a row of an earlier run.
    for (int r = rows + 1; r < grid.Rows(); ++r)
        for (int c = 0; c < 5; ++c)
            grid.setTextMatrix(r, c, "");
    grid.setVisible(true);
}

void clearResultsGrid(Grid &grid) {
    // The grid keeps one row below its header: it is emptied.
    grid.setRows(grid.FixedRows() + 1);
    for (int r = std::max(1, grid.FixedRows()); r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, "");
    grid.setVisible(false);
}
