#pragma once
// Puts the rows of a lateral run into the results grid of the lateral window.

class Grid;
struct LateralResult;

// Rows 1.. of the grid get the run's result rows (row 0, the header, is the
// window's); the grid is sized to exactly those rows, at least five columns,
// and shown.
void fillResultsGrid(Grid &grid, const LateralResult &result);

// Empties the grid down to its header row (row 0 keeps its texts) and hides
// it: what a refused run leaves, so that no row of an earlier run shows.
void clearResultsGrid(Grid &grid);
