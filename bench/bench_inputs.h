// Inputs that more than one benchmark runs: the long dripline that the
// lateral benchmarks march, and the tables window's default dripline table.
#pragma once

#include <cmath>

#include "app/shared_state.h"
#include "lateral/lateral_solver.h"
#include "tables/length_table.h"

// A low-flow dripline (k 0.45, x 0.04), 0.2 m spacing, 3,590 m on a 45 mm
// pipe: long enough for thousands of emitters, marched again by the end-head
// iteration before it settles.
inline LateralBoxes longDripline(SharedState &s) {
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

// The tables window's default metric dripline table (990 solutions).
inline LengthTableInput defaultDriplineTable() {
    LengthTableInput in;
    in.slope = {-5, 1, 5};
    in.criterion = {10, 5, 20};
    in.head = {10, 5, 30};
    in.spacingFrom = .2;
    in.spacingStep = .2;
    in.product.emitterK = 2 / std::sqrt(10.0);
    in.product.emitterX = 0.5;
    in.product.innerDiameter = 14;
    in.product.lengthE = 0.07;
    return in;
}
