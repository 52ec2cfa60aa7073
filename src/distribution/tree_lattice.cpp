#include "distribution/tree_lattice.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"

namespace radial {

std::string plantingProblem(const TreeInputs &t, double along, double across, double maxTrees) {
    if (!(t.treeSpacing > 0) || !(t.rowSpacing > 0))
        return "The tree spacing and the row spacing must be above 0.";
    for (double v : {t.treeSpacing, t.rowSpacing, t.offsetAlong, t.offsetAcross})
        if (!(std::fabs(v) <= kMaxPlantingLength))
            return "The tree spacings and offsets must lie within " + NumText(kMaxPlantingLength) +
                   ".";
    if (!std::isfinite(t.diameter))
        return "The tree diameter is not a finite number.";
    // Trees on one pass along the rows times the rows of a pass, as the walks
    // step: 0, one spacing, two spacings, ... up to the area's end.
    const double passes = std::floor(std::max(0.0, along) / t.treeSpacing) + 1;
    const double rows = std::floor(std::max(0.0, across) / t.rowSpacing) + 1;
    if (passes * rows > maxTrees)
        return "The tree spacing is too small for the simulated grid.";
    return {};
}

} // namespace radial
