#pragma once
// Writes what the simulation leaves for the other windows into the shared
// state: the pattern view, the printed pages and the greenhouse hand-off read
// the grid, its cell counts and size, the rate scale and the layout of the last
// row computed; the tree settings carry the row's spacings and water figures.

#include <vector>

#include "distribution/simulation.h"

namespace radial {

// RadialProfile cells 0..100.
void publishProfile(const Profile &p);
// The pattern quadrants WorkGridA..D and the shifted quadrants (WorkGridE, F).
void publishPattern(const SprinklerPattern &pattern);
// The can-grid chart: CellValueList2(1..K) and CellSize = K, as the can-grid
// curve leaves them.
void publishCanGridBars(const std::vector<double> &bars);
// One processed row, in the order the run takes them; after a whole run the
// state describes the last row, as the pattern view expects.
void publishRow(const RowResult &row);
// The whole run: the lists and the grid emptied, then the profile, the last
// pattern and every row in order.
void publishSimulation(const SimulationResult &run);

} // namespace radial
