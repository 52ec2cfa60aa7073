// The radial profile: curve extent, ring integration and the calibration that
// turns catches into rates in every unit system.
#include <gtest/gtest.h>

#include <array>

#include "distribution/radial_profile.h"

using namespace radial;

TEST(RadialProfile, ExtentIsOnePastTheLastWettedCanUpTo99) {
    struct Case {
        int can;
        double value;
        int extent;
    } cases[] = {{0, 0, 1}, {40, 5, 41}, {99, 1, 100}, {100, 7, 1}, {10, -3, 1}};
    for (const Case &c : cases) {
        Profile p;
        if (c.can > 0)
            p.cell[c.can] = c.value;
        EXPECT_EQ(curveExtent(p), c.extent) << "can " << c.can;
    }
    // A negative catch never extends the curve but counts in the ring sum.
    Profile p;
    p.cell[1] = 10;
    p.cell[2] = -4;
    EXPECT_EQ(curveExtent(p), 2);
    const double pi = static_cast<double>(22.0f / 7.0f);
    EXPECT_DOUBLE_EQ(areaWeightedSum(p, 10), 10 * 10 * 2 * 1 * 10 * pi - 4 * 10 * 2 * 2 * 10 * pi);
}

TEST(RadialProfile, RatesSpreadExactlyTheDischargeOverTheWettedCircle) {
    Profile p;
    for (int k = 1; k <= 14; ++k)
        p.cell[k] = 300 - 18 * k;
    const double pi = static_cast<double>(22.0f / 7.0f);
    struct Case {
        double unitSystem;
        double discharge;
        double rateAreaPerFlow; // rate x area of one flow unit: mm.m2 per m3, in.ft2 per gal
    } cases[] = {{0, 1.2, 1000},
                 {2, 5, 1.6041621 * 60},
                 {1, 5, 1.6041621 * 60}, // captioned "Discharge gpm" as at 2
                 {1.5, 40, 1.6041621}};
    for (const Case &c : cases) {
        const double s = 1.0; // m or ft between cans
        const RadiusCurve curve = buildRadiusCurve(p, s, 10 * s, c.discharge, c.unitSystem);
        ASSERT_TRUE(curve.calibrated);
        ASSERT_EQ(curve.points, 15);
        ASSERT_EQ(curve.rate.size(), 15u);
        EXPECT_DOUBLE_EQ(curve.distance[3], 4);
        double flow = 0;
        for (int k = 1; k <= curve.points; ++k)
            flow += curve.rate[k - 1] * (2 * pi * k * s * s) / c.rateAreaPerFlow;
        EXPECT_NEAR(flow, c.discharge, 1e-9 * c.discharge) << "units " << c.unitSystem;
    }
}

TEST(RadialProfile, NoRatesWithoutCatchOrDischarge) {
    Profile dry;
    const RadiusCurve a = buildRadiusCurve(dry, 1, 10, 1, 0);
    EXPECT_FALSE(a.calibrated);
    EXPECT_EQ(a.points, 1);
    EXPECT_TRUE(a.rate.empty());
    EXPECT_FALSE(a.message.empty());

    Profile wet;
    wet.cell[1] = 5;
    EXPECT_FALSE(buildRadiusCurve(wet, 1, 10, 0, 0).calibrated);
    EXPECT_FALSE(buildRadiusCurve(wet, 0, 0, 1, 0).calibrated);
}

TEST(RadialProfile, EntriesCanGridBarsAndTheDischargeGuard) {
    const Profile p = profileFromEntries({"12 ", "", "0", "-2", " 7", "x"});
    EXPECT_DOUBLE_EQ(p[1], 12);
    EXPECT_DOUBLE_EQ(p[4], -2);
    EXPECT_EQ(canGridBars(p), (std::vector<double>{12, 7}));

    EXPECT_EQ(guardedDischargeText(""), "1");
    EXPECT_EQ(guardedDischargeText(" 0"), "1");
    EXPECT_EQ(guardedDischargeText("  2.5 "), "2.5 ");

    RadialTestRecord r;
    for (int k = 0; k < 73; ++k)
        r.setCatch(k, "9");
    const Profile fromRecord = profileFromRecord(r);
    EXPECT_DOUBLE_EQ(fromRecord[71], 9); // slots 0..70
    EXPECT_DOUBLE_EQ(fromRecord[72], 0);
}

TEST(RadialProfile, PrintedCurveLabels) {
    Profile p;
    p.cell[3] = 40;
    p.cell[5] = 7; // cell N + 1 = 5 still counts for the scale
    EXPECT_DOUBLE_EQ(printedCurveMaxCatch(p, 4), 40);
    EXPECT_EQ(printedDistanceLabel(5, 1.5, 0), " 7.5 m.");
    EXPECT_EQ(printedDistanceLabel(5, 4.92, 2), " 25 ft.");
    const RadiusCurve curve = buildRadiusCurve(p, 1, 10, 1, 0);
    EXPECT_EQ(printedRateLabel(0, 40, curve, 0), "0 mm/h");
    EXPECT_EQ(printedRateLabel(5, 40, RadiusCurve{}, 0), "");
}

// US rates are small: the labels a quarter of the top rate apart keep as many
// decimals as show that quarter to two figures, so equal steps read equal.
TEST(RadialProfile, UsRateLabelsReadEvenSteps) {
    struct Case {
        double top; // in/h at the largest catch
        std::array<const char *, 5> labels;
    };
    const Case cases[] = {
        {0.0667, {"0 in/h", ".017 in/h", ".033 in/h", ".05 in/h", ".067 in/h"}},
        {1.2, {"0 in/h", ".3 in/h", ".6 in/h", ".9 in/h", "1.2 in/h"}},
    };
    for (const Case &c : cases) {
        RadiusCurve curve;
        curve.calibrated = true;
        curve.calibration = 40 * rateOfCatch(1, 1, 2) / c.top;
        for (int m = 0; m <= 4; ++m)
            EXPECT_EQ(printedRateLabel(5 * m, 40, curve, 2), c.labels[std::size_t(m)]) << c.top;
    }
}
