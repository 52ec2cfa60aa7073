// The distributer head and flow of a lateral block.
#include <gtest/gtest.h>

#include "lateral/manifold_head.h"

namespace {

// The pressure is in bar for unit 0 and in psi for US units; the distance and the end of the walk
// share one unit.
ManifoldWalkInputs walk(double pressure, double q, double y, double n, double d, double unit = 0) {
    ManifoldWalkInputs in;
    in.inletPressure = pressure;
    in.lateralDischarge = q;
    in.distance = y;
    in.walkEnd = n;
    in.innerDiameter = d;
    in.unitSystem = unit;
    return in;
}

TEST(ManifoldHead, WalksOneLateralDistancePerLateral) {
    auto w = manifoldWalk(walk(1, 300, 2, 30, 27.2));
    ASSERT_TRUE(w);
    // Laterals stand at 2, 4 and so on up to 30, the end included, which makes 15. The head starts
    // at 10 m and gains 1.9008 m of friction; the flow is 15 * 300 = 4500.
    EXPECT_EQ(w->laterals, 15);
    EXPECT_NEAR(w->head, 11.9008, 5e-5);
    EXPECT_EQ(w->Label27, "Head Pressure 11.9 m");
    EXPECT_EQ(w->Label28, "Lateral Discharge 4500 l/h");

    w = manifoldWalk(walk(1, 300, 2, 30, 57.8));
    EXPECT_NEAR(w->head, 10.0483, 5e-5);
    // Labels round to one decimal and drop a trailing zero, so 10.0483 shows as 10.
    EXPECT_EQ(w->Label27, "Head Pressure 10 m");

    w = manifoldWalk(walk(1, 500, 2, 30, 57.8));
    EXPECT_EQ(w->Label28, "Lateral Discharge 7500 l/h");

    w = manifoldWalk(walk(1, 300, 2, 5, 57.8)); // positions 2 and 4
    EXPECT_EQ(w->laterals, 2);
}

TEST(ManifoldHead, UsHeadInPsiAndFlowInGph) {
    const auto w = manifoldWalk(walk(20, 100, 2, 1, 64.45, 1)); // N below y: no lateral
    ASSERT_TRUE(w);
    EXPECT_EQ(w->laterals, 0);
    // The head is kept in metres even in US units, and only the label goes back to psi.
    EXPECT_NEAR(w->head, 13.7895, 5e-5);
    EXPECT_EQ(w->Label27, "Head Pressure 20 psi");
    EXPECT_EQ(w->Label28, "Lateral Discharge 0 gph");
    // Three laterals of 100 gph make 300 gph.
    EXPECT_EQ(manifoldWalk(walk(20, 100, 2, 6, 64.45, 1))->Label28, "Lateral Discharge 300 gph");
}

TEST(ManifoldHead, NoWalkWithoutDistanceOrBoreOrForAMistypedDistance) {
    EXPECT_FALSE(manifoldWalk(walk(1, 300, 0, 30, 57.8)));
    EXPECT_FALSE(manifoldWalk(walk(1, 300, -2, 30, 57.8)));
    EXPECT_FALSE(manifoldWalk(walk(1, 300, 2, 30, 0)));
    // Walking 30 m in steps of 1e-12 would take 3e13 turns, so the walk is refused before it
    // starts.
    EXPECT_FALSE(manifoldWalk(walk(1, 300, 1e-12, 30, 57.8)));
    EXPECT_FALSE(manifoldWalk(walk(1, 300, 1e-300, 1e300, 57.8)));
    // The start head needs only the pressure and is given even where the walk is refused.
    EXPECT_DOUBLE_EQ(manifoldStartHead(walk(2, 0, 0, 0, 0)), 20);
}

} // namespace
