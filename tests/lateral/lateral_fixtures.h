#pragma once
// Small laterals built in the tests. The "still" dripline has emitters whose
// discharge does not depend on the head (x = 0) on a pipe so wide that its
// friction vanishes: its march keeps the end head plus the ground slope, so
// heads, counts and lengths can be worked out by hand.

#include <initializer_list>
#include <utility>

#include "app/shared_state.h"
#include "lateral/lateral_inputs.h"

// Metric dripline, 2 l/h per emitter at any head, 1 m spacing, 1 bar (10 m).
inline LateralBoxes stillDripline(SharedState &s, const char *length = "200") {
    s.UnitSystem = 0;
    s.DistributionFileName = "zradus";
    s.SelectedModel = "16/1";
    s.ProductCode = 16.1;
    s.CategoryOrLayout = 0;
    s.EmitterK = 2.0;
    s.EmitterX = 0.0;
    s.LateralInnerDiameter = 1e6;
    s.InsertionLossCoefficient = 0;
    s.InsertionLossExponent = 0;
    s.SpacingLengthCorrection = 0;
    LateralBoxes b;
    b.txte = "10";
    b.txtm = "1";
    b.txtp = "1";
    b.txtm1 = length;
    return b;
}

// A regulated micro-sprinkler lateral (nominal flow from the nozzle box) on a
// frictionless pipe: it marches to the profile end or to a full record table.
inline LateralBoxes stillRegulatedMicro(SharedState &s, const char *flow, const char *length) {
    s.UnitSystem = 0;
    s.DistributionFileName = "zradus";
    s.SelectedModel = "3970 - PC";
    s.ModelCode = "39702";
    s.ProductCode = 3970;
    s.CategoryOrLayout = 3;
    s.SelectedPipeID = "999999";
    s.NozzleTable(3, 1) = "2.3";
    LateralBoxes b;
    b.txte = "10";
    b.txtm = "1";
    b.txtp = "1";
    b.txtm1 = length;
    b.Text11 = flow;
    b.Option9 = true;
    return b;
}

// Profile points (station from the inlet, elevation text).
inline void setProfile(SharedState &s, std::initializer_list<std::pair<int, const char *>> points) {
    for (const auto &[station, elevation] : points)
        s.ProfileElevationText(station) = elevation;
}
