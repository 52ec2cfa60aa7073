#pragma once
// The planting of the tree-crop variant laid over a spacing period: the one
// check that the simulation's tree block, the printed pattern map and the
// pattern view make before they walk the lattice of trees, so that no walk
// can run without end or without bound.

#include <string>

#include "distribution/tree_crop.h"

namespace radial {

// The most trees the tree block walks in one spacing row.
inline constexpr double kMaxTrees = 100000;
// The most trees a map draws; a denser planting is said in a line instead.
inline constexpr double kMaxDrawnTrees = 10000;
// The largest magnitude of a spacing or offset (m or ft): beyond it the tree
// centres would leave every map and overflow its scale. (A canopy of any
// finite diameter is sampled and drawn within the map.)
inline constexpr double kMaxPlantingLength = 1e6;

// Why the planting cannot be laid over an area `along` long in the direction
// of the tree rows and `across` wide (both in the unit of the spacings); empty
// when it can. The spacings must be above 0, the spacings and offsets within
// kMaxPlantingLength, the diameter finite, and the lattice at most `maxTrees`
// trees.
std::string plantingProblem(const TreeInputs &t, double along, double across,
                            double maxTrees = kMaxTrees);

} // namespace radial
