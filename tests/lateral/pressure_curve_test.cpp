// The lateral pressure curve: number of points, values from the results
// grid's pressure column and the distance labels.
#include <gtest/gtest.h>

#include "lateral/pressure_curve.h"

namespace {

PressureCurveInputs inputs(double unit, const char *spacing, const char *length, double step,
                           double metres, int rows) {
    PressureCurveInputs in;
    in.unitSystem = unit;
    in.txtm = spacing;
    in.txtm1 = length;
    in.curveStep = step;
    in.emitterSpacing = metres;
    for (int r = 1; r <= rows; ++r)
        in.pressures.push_back(" " + std::to_string(r));
    return in;
}

TEST(PressureCurve, PointsAndLabelsByUnits) {
    struct Case {
        double unit;
        const char *spacing, *length;
        double step, metres;
        int points;
        int labels;
        const char *lastLabel;
        const char *bottom, *left;
    } cases[] = {
        {0, ".5", "200", 1, 0.5, 41, 40, "195", "Pressure Profile - From Lateral End (m.)", "Bar"},
        {0, "12", "120", 10, 12, 11, 10, "108", "Pressure Profile - From Lateral End (m.)", "Bar"},
        {1, "12", "600", 1, 0.3048, 61, 60, "590", "Pressure Profile - From Lateral End (ft)",
         "psi"},
        {2, "45", "600", 10, 13.7, 14, 14, "585", "Pressure Profile - From Lateral End (ft)",
         "psi"},
    };
    for (const Case &c : cases) {
        const PressureCurve pc =
            pressureCurve(inputs(c.unit, c.spacing, c.length, c.step, c.metres, 100));
        ASSERT_TRUE(pc.drawn);
        EXPECT_EQ(pc.graphTitle, "Lateral Pressure Curve");
        EXPECT_EQ(pc.bottomTitle, c.bottom);
        EXPECT_EQ(pc.leftTitle, c.left);
        EXPECT_EQ(pc.numPoints, c.points) << c.spacing;
        ASSERT_EQ(int(pc.labels.size()), c.labels) << c.spacing;
        EXPECT_EQ(pc.labels.front(), "0");
        EXPECT_EQ(pc.labels.back(), c.lastLabel);
        // The last point is the last grid row.
        EXPECT_EQ(pc.values.back(), 100);
    }
}

TEST(PressureCurve, ValuesFollowTheLastGridRowsWithLeadingZeros) {
    PressureCurveInputs in = inputs(0, "1", "50", 1, 1, 0);
    in.pressures = {" 1.5", "  1.2 ", "", "x"};
    const PressureCurve pc = pressureCurve(in); // 6 points, 4 grid rows
    ASSERT_EQ(pc.numPoints, 6);
    const std::vector<double> expected = {0, 0, 1.5, 1.2, 0, 0};
    EXPECT_EQ(pc.values, expected);
    // The two leading points stand for no emitter; the empty and the text
    // cell are grid rows, plotted as 0.
    EXPECT_EQ(pc.firstComputed, 3);
}

TEST(PressureCurve, FirstComputedPointFollowsTheGridRows) {
    struct Case {
        int rows, first;
    } cases[] = {{0, 7}, {1, 6}, {5, 2}, {6, 1}, {40, 1}}; // 6 points
    for (const Case &c : cases) {
        const PressureCurve pc = pressureCurve(inputs(0, "1", "50", 1, 1, c.rows));
        ASSERT_EQ(pc.numPoints, 6);
        EXPECT_EQ(pc.firstComputed, c.first) << c.rows;
        // Reference: the points before it read the header row or above.
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(c.rows + 1 - (6 - j + 1) >= 1, j >= pc.firstComputed) << c.rows << " " << j;
    }
}

TEST(PressureCurve, RepairsAndLimits) {
    // A curve step left at 0 counts as 1.
    PressureCurve pc = pressureCurve(inputs(0, ".5", "200", 0, 0.5, 10));
    EXPECT_EQ(pc.curveStep, 1);
    EXPECT_EQ(pc.numPoints, 41);

    // No spacing: nothing to count the points by.
    pc = pressureCurve(inputs(0, "0", "200", 1, 1, 10));
    EXPECT_FALSE(pc.drawn);
    EXPECT_TRUE(pc.values.empty());

    // A tiny spacing neither asks for millions of points nor loops on a
    // label step of 0.
    pc = pressureCurve(inputs(0, ".00001", "3000", 1, 0.00001, 10));
    EXPECT_EQ(pc.numPoints, kMaxCurvePoints);
    EXPECT_TRUE(pc.labels.empty());

    // Labels never run past the last point.
    pc = pressureCurve(inputs(0, ".35", "200", 1, 0.35, 10));
    EXPECT_EQ(pc.numPoints, 58);
    EXPECT_EQ(pc.labels.size(), 58u);
}

} // namespace
