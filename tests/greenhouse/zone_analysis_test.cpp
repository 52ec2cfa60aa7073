/*
 * Checks the zone calculations step by step: sprinkler catches summed over a grid, uniformity of
 * the resulting values, gross rates and water shares, and finally the classed and formatted map
 * cells. The overlap is compared with a sum worked out independently in the test, while the other
 * tests pin results that can be followed by hand. The ramp and flat profiles feed the overlap and
 * map tests. Each test builds its own inputs, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "greenhouse/zone_analysis.h"
#include "greenhouse/zone_maps.h"

using namespace greenhouse;

namespace {

// A catch that falls by 3 a step, from 37 at step 1 to 4 at step 12, and is 0 from step 13 on. The
// dry tail lets the reference sum stop its index at 90 without changing a result.
RadialCatches rampProfile() {
    RadialCatches p{};
    for (std::size_t n = 1; n <= 100; ++n)
        p[n] = n <= 12 ? 40.0 - 3.0 * static_cast<double>(n) : 0.0;
    // Makes the catch a level 37 within the first step; a 0 here would pull down the interpolated
    // values close to a sprinkler.
    p[0] = p[1];
    return p;
}

RadialCatches flatProfile(double v) {
    RadialCatches p{};
    p.fill(v);
    return p;
}

} // namespace

// Every sprinkler summed at every cell centre, the catch interpolated and
// rounded here on its own.
TEST(ZoneOverlap, MatchesABruteForceSumOverEverySprinkler) {
    const RadialCatches fe = rampProfile();
    RadialCatches in = rampProfile();
    for (double &v : in)
        v *= 0.5;
    LateralInputs l;
    l.distance = {0.7, 1.9, 2.3, 1.1};
    l.offset = {0.2, 0.9, 0.4, 1.3};
    l.spacing = {1.6, 2.5, -3, 0}; // a negative spacing takes part, 0 does not
    const TypeCatch first{&fe, 0.5, 0.8}, inter{&in, 0.4, 1.25};
    const CellGrid g{2.5, 0.3, 0.25, 0.55};
    const Positions pos = sprinklerPositions(l);
    const std::optional<Overlap> o = overlapOnGrid(pos, l, first, inter, g);
    ASSERT_TRUE(o);
    double total = 0;
    for (int j = 0; j < 10; ++j)
        for (int k = 0; k < 10; ++k) {
            double ref = 0;
            double y = 0;
            for (int lat = 0; lat < 4; ++lat) {
                // Each distance is measured from the lateral before, so y runs 0.7, 2.6, 4.9. It
                // is added ahead of the zero-spacing skip because an absent lateral still takes up
                // its distance.
                y += l.distance[static_cast<std::size_t>(lat)];
                const double s = l.spacing[static_cast<std::size_t>(lat)];
                if (s == 0)
                    continue;
                const bool fel = lat == 0 || lat == 3;
                const RadialCatches &p = fel ? fe : in;
                const double step = fel ? 0.5 : 0.4, factor = fel ? 0.8 : 1.25;
                for (int i = 0; i < 20; ++i) {
                    const double x = l.offset[static_cast<std::size_t>(lat)] + i * s;
                    const double cx = g.left + (j + 0.5) * g.cx, cy = g.top + (k + 0.5) * g.cy;
                    const double q = std::hypot(x - cx, y - cy) / step;
                    const double whole = std::floor(q);
                    // The lateral spaced -3 reaches x = 0.4 - 57 = -56.6, more than 141 steps of
                    // 0.4 from the cells, beyond the entries the ramp fills.
                    const auto K = static_cast<std::size_t>(std::min(whole, 90.0));
                    const double f = q - whole;
                    // Rounding comes before the factor. At 2.5 steps on the halved ramp, 17 and
                    // 15.5 give 16.25, rounded to 16, times 1.25 = 20; rounding last would change
                    // the sum.
                    ref += std::nearbyint((1 - f) * p[K] + f * p[K + 1]) * factor;
                }
            }
            EXPECT_NEAR(o->cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)], ref,
                        1e-9)
                << j << "," << k;
            total += ref;
        }
    EXPECT_NEAR(o->total, total, 1e-6);
    // A type in use without a radial step gives no overlap.
    EXPECT_FALSE(overlapOnGrid(pos, l, first, {&in, 0, 1}, g));
}

TEST(ZoneUniformity, LowestQuarterAndCoefficients) {
    // Equal values: the last 25 are taken, DU and CU are 100.
    const Uniformity eq = uniformityOf(std::vector<double>(100, 7));
    EXPECT_DOUBLE_EQ(eq.du, 100);
    EXPECT_DOUBLE_EQ(eq.cu, 100);
    // Entries already taken are overwritten with 222222, and among equal values the later ones go
    // first.
    for (std::size_t n = 0; n < 100; ++n)
        EXPECT_EQ(eq.list[n] == 222222, n >= 75) << n;

    // The lowest quarter is the true one, large values included.
    std::vector<double> big(100, 300000);
    for (std::size_t n = 0; n < 25; ++n)
        big[n] = 200000;
    std::vector<double> list = big;
    EXPECT_DOUBLE_EQ(lowestSum(list, 25), 25 * 200000.0);

    // Three zones of 1, 2 and 3: mean 2, DU 50, CU 66.7.
    std::vector<double> three;
    for (double v : {1.0, 2.0, 3.0})
        three.insert(three.end(), 100, v);
    // The lowest quarter is 75 of the 300 values, all 1: 1 / 2 gives DU 50. The deviations from
    // the mean add up to 200 against a sum of 600, hence CU 66.7.
    const Uniformity u = uniformityOf(three);
    EXPECT_DOUBLE_EQ(u.mean, 2);
    EXPECT_DOUBLE_EQ(u.du, 50);
    EXPECT_NEAR(u.cu, 100 * (1 - 200.0 / 600), 1e-12);
}

TEST(ZoneRates, GrossRateAndWaterShare) {
    struct Case {
        std::array<double, 4> spacing;
        double inter, firstEnd, a, b, units, gross;
    };
    // First case: 1000 * (0.5 / 5) / 5 = 20. The rate of 9 for the first and end laterals must not
    // show, as their spacing is 0. In the fourth, two inner laterals and the end one give 0.5 +
    // 0.5 + 0.25 = 1.25.
    const Case cases[] = {
        {{0, 5, 0, 0}, 0.5, 9, 5, 5, 0, 20},
        {{0, 10, 0, 0}, 1, 9, 10, 10, 2, 0.96249726},
        {{0, 10, 0, 0}, 100, 9, 10, 10, 1.5, 1.604162},
        {{-3, 5, 5, 2}, 0.5, 0.25, 5, 5, 0, 1000 * (1.25 / 5) / 5}, // -3 adds no water
        {{0, 5, 0, 0}, 0.5, 9, 5, 5, 1, 20},                        // 1 keeps the metric rule
    };
    for (const Case &c : cases) {
        LateralInputs l;
        l.spacing = c.spacing;
        EXPECT_NEAR(grossPrecipitation(l, c.inter, c.firstEnd, c.a, c.b, c.units), c.gross, 1e-8)
            << c.units;
    }
    EXPECT_EQ(waterShareText(" 12.34", 20), "61.7");
    // Window totals are 100 window cells: the zone mean 10 against windows
    // of the same mean, 85 %, 125 % and none.
    struct Sc {
        double windowTotal;
        const char *text;
    };
    // 850 over 100 cells is 8.5, and 10 / 8.5 = 1.176 prints as 1.18; a dry window yields 100
    // instead of a division by zero.
    for (const Sc &c : {Sc{1000, " 1"}, Sc{850, " 1.18"}, Sc{1250, " .8"}, Sc{0, " 100"}})
        EXPECT_EQ(schedulingCoefficientText(10, c.windowTotal), c.text) << c.windowTotal;
    EXPECT_EQ(waterShareText(" .5", 60 * ((1.6041621 / 10) / 10)), "51.9");
}

TEST(ZoneMaps, CellTextsAndClasses) {
    struct Case {
        double c, mean, units;
        const char *field;
        double grid;
        const char *screen;
        int cls;
    };
    // Classes follow c / mean with each cut belonging to the class above: 0.7 is class 2, 1.3 is
    // class 8. The field is cut or padded to four characters, while the metric grid value is
    // rounded to tenths, so 0.04 becomes 0.
    const Case cases[] = {
        {12.34, 12.34, 0, "12.3", 12.3, "12.3", 5}, {123.45, 100, 0, "123.", 123, "123 ", 7},
        {5.67, 10, 0, "5.67", 5.7, "5.7 ", 1},      {0.04, 0.04, 0, ".04 ", 0, "0   ", 5},
        {0.29, 0.29, 2, ".29 ", 0.29, "0.28", 5},   {7, 10, 0, "7   ", 7, "7   ", 2},
        {13, 10, 0, "13  ", 13, "13  ", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.c);
        const MapCell m = mapCell(c.c, c.mean, 1, c.units);
        EXPECT_EQ(m.field, c.field);
        EXPECT_DOUBLE_EQ(m.grid, c.grid);
        EXPECT_EQ(m.screen, c.screen);
        EXPECT_EQ(m.cls, c.cls);
    }
}

TEST(ZoneMaps, SizeUniformZonesAndRefusals) {
    const RadialCatches flat = flatProfile(10);
    ZoneMapsInputs in;
    in.laterals.distance = {1, 1, 0, 0};
    in.laterals.spacing = {0, 3, 0, 0};
    in.zonesHeight = 3;
    in.inter = {&flat, 1, 1};
    in.firstEnd = {&flat, 1, 1};
    in.scale = 1;
    ZoneMaps m = zoneMaps(in);
    ASSERT_EQ(m.failure, "");
    // Both sizes keep the same middle: 2025 + 3285 / 2 and 1367.5 + 4600 / 2 are each 3667.5.
    EXPECT_DOUBLE_EQ(m.height, 3285);
    EXPECT_DOUBLE_EQ(m.top, 2025);
    EXPECT_EQ(m.cu[1], "cu=100");
    EXPECT_EQ(m.du[1], "du=100");
    EXPECT_EQ(m.cells[2][4][7].cls, 5);
    // One lateral of 20 sprinklers, each catching 10 at any distance, puts 200 in every cell.
    EXPECT_DOUBLE_EQ(m.zoneB, 200); // 100 cells of "200 "

    in.zonesHeight = 6;
    m = zoneMaps(in);
    EXPECT_DOUBLE_EQ(m.height, 4600);
    EXPECT_DOUBLE_EQ(m.top, 1367.5);

    for (int refusal = 0; refusal < 4; ++refusal) {
        // A fresh copy each round, so that a refusal comes from the one input spoiled.
        ZoneMapsInputs bad = in;
        if (refusal == 0)
            bad.laterals.spacing[1] = 0;
        if (refusal == 1)
            bad.zonesHeight = 0;
        if (refusal == 2)
            bad.scale = 0;
        if (refusal == 3)
            bad.interCalibrated = false;
        EXPECT_NE(zoneMaps(bad).failure, "") << refusal;
    }
}
