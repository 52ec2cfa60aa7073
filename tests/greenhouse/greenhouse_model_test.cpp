/*
 * Checks the greenhouse model against inputs small enough to work out by hand: interpolating a
 * sprinkler's radial catches, loading and calibrating a test record, listing a tunnel's text-box
 * values, redrawing the plan and counting cells. Two helpers build the inputs, a sparse catch
 * profile and a serialised record whose leading fields are equal, and tables of cases drive many
 * of the checks. The plan tests reuse one Plan over successive redraws, so what one call leaves
 * behind is what the next is compared with, and their statement order matters. The calibration
 * tests go from record to sprinkler type to calibration and set the result against an independent
 * sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "distribution/radial_record.h"
#include "greenhouse/greenhouse_model.h"

using namespace greenhouse;

namespace {

// Value-initialisation makes every cell that is not listed zero, so interpolating past the last
// listed cell blends with 0. Indices must be non-negative and inside the array, because the cast
// would turn a negative one into a huge subscript.
RadialCatches profileOf(std::initializer_list<std::pair<int, double>> cells) {
    RadialCatches p{};
    for (const auto &[j, v] : cells)
        p[static_cast<std::size_t>(j)] = v;
    return p;
}

// Returns the serialised bytes because loadSprinklerType parses a record, not an object. Field k
// lands in profile[k + 1], so ten fields at step 1 give a sprinkler that wets out to radius 10.
std::string recordWith(int fields, const char *catchText) {
    radial::RadialTestRecord r;
    for (int k = 0; k < fields; ++k)
        r.setCatch(k, catchText);
    return r.bytes();
}

} // namespace

TEST(ProfileCatchAt, InterpolatesAndRoundsHalvesToEven) {
    struct Case {
        double p4, r, expected;
    };
    // With step 0.5, r = 1.75 is position 3.5, halfway between cells 3 and 4: (4 + 5) / 2 = 4.5
    // goes down to 4, (4 + 7) / 2 = 5.5 goes up to 6. At r = 1.6 the position is 3.2, and 0.8 * 4
    // + 0.2 * 7 = 4.6 gives 5. The last two rows fall exactly on a cell.
    const Case cases[] = {{5, 1.75, 4}, {7, 1.75, 6}, {7, 1.6, 5}, {5, 1.5, 4}, {5, 2.0, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        const RadialCatches p = profileOf({{3, 4}, {4, c.p4}});
        EXPECT_EQ(ProfileCatchAt(p, 0.5, c.r), c.expected);
    }
}

TEST(ProfileCatchAt, CapsTheIndexAt90AndRefusesANonPositiveStep) {
    const RadialCatches p = profileOf({{90, 10}, {91, 20}});
    // q = 95.3: k capped at 90, the fraction 0.3 kept: 0.7 * 10 + 0.3 * 20 = 13.
    EXPECT_EQ(ProfileCatchAt(p, 1, 95.3), 13);
    // A refused step yields an empty result, which differs from a catch of 0.
    EXPECT_FALSE(ProfileCatchAt(p, 0, 1));
    EXPECT_FALSE(ProfileCatchAt(p, -1, 1));
    // No 16-bit limit: a large catch stays whole.
    EXPECT_EQ(ProfileCatchAt(profileOf({{1, 99999}}), 1, 1), 99999);
}

TEST(SprinklerLoad, ReadsAll73FieldsAndCalibratesOnlyFromAPositiveDischarge) {
    radial::RadialTestRecord r;
    r.setCatch(0, "2");
    r.setCatch(1, "4");
    r.setCatch(2, "6");
    r.setCatch(72, "8"); // the last field counts too
    struct Case {
        const char *discharge;
        std::optional<double> factor;
    };
    // Count 4, mean 5.
    const Case cases[] = {{"1.2", 0.24},         {" 1.5 ", 0.3},      {"?", std::nullopt},
                          {"", std::nullopt},    {"0", std::nullopt}, {"-1", std::nullopt},
                          {"1.2x", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.discharge);
        // The step is passed in tenths, so 15 becomes 1.5. The factor is discharge over mean
        // catch: (2 + 4 + 6 + 8) / 4 = 5 and 1.2 / 5 = 0.24. Unset fields must stay out of the
        // count, or the mean would drop.
        const SprinklerType t = loadSprinklerType(r.bytes(), c.discharge, 15);
        // Cell 0, the centre, repeats the first field, which is why each field sits one cell
        // further out than its own index.
        EXPECT_EQ(t.profile[0], 2);
        EXPECT_EQ(t.profile[3], 6);
        EXPECT_EQ(t.profile[73], 8);
        EXPECT_EQ(t.profile[74], 0);
        EXPECT_DOUBLE_EQ(t.step, 1.5);
        EXPECT_EQ(t.catchText, r.catchHalf());
        // ASSERT rather than EXPECT: it ends the test on a mismatch, so the factor below is
        // dereferenced only when it exists.
        ASSERT_EQ(t.factor.has_value(), c.factor.has_value());
        if (c.factor) {
            EXPECT_NEAR(*t.factor, *c.factor, 1e-12);
        }
    }
    // A dry test has no mean: uncalibrated whatever its discharge.
    EXPECT_FALSE(loadSprinklerType(radial::RadialTestRecord().bytes(), "1", 10).factor);
}

TEST(TunnelLayout, WritesTheBoxesInOrder) {
    using W = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Tunnel t;
        W writes;
    };
    // Writes are compared as an ordered list, so a box written twice, such as Text12, must appear
    // twice. The spacing in Text10 can be followed by hand: (12 - 2 * 2 - 0.5) / 3 = 2.5 for four
    // laterals, (8 - 2 * 1) / 2 = 3 for three, and 9 / 2 = 4.5 for one, where the wall distance
    // plays no part.
    const Case cases[] = {
        {{4, 12, 0.5, "2       ", false},
         {{"Text9", " 2"},
          {"Text10", " 2.5"},
          {"Text4", " 2.5"},
          {"Text2", " 2.5"},
          {"Text5", " .5"},
          {"Text11", " .5"},
          {"Text12", " .5"},
          {"Text19", " .5"},
          {"Text12", " .5"},
          {"Text22", " 12"}}},
        {{2, 8, 0.5, "1", false},
         {{"Text9", " 1"},
          {"Text10", " 6"},
          {"Text11", " .5"},
          {"Text12", " .5"},
          {"Text12", " .5"},
          {"Text22", " 8"}}},
        {{3, 8, 0.5, "1", false},
         {{"Text9", " 1"},
          {"Text10", " 3"},
          {"Text4", " 3"},
          {"Text5", " .5"},
          {"Text11", " .5"},
          {"Text12", " .5"},
          {"Text12", " .5"},
          {"Text22", " 8"}}},
        {{1, 9, 0.5, "1", false},
         {{"Text10", " 4.5"}, {"Text12", " .5"}, {"Text12", " .5"}, {"Text22", " 9"}}},
        {{5, 8, 0.5, "1", false}, {{"Text12", " .5"}, {"Text22", " 8"}}},
        // A blank wall cell: the distances that use it are not written.
        {{2, 8, 0.5, "        ", false},
         {{"Text11", " .5"}, {"Text12", " .5"}, {"Text12", " .5"}, {"Text22", " 8"}}},
        // US units: the wall distance's metres become feet.
        {{2, 20, 1, "1", true},
         {{"Text9", " 3.28084"},
          {"Text10", " 13.43832"},
          {"Text11", " 1"},
          {"Text12", " 1"},
          {"Text12", " 1"},
          {"Text22", " 20"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t.laterals);
        EXPECT_EQ(tunnelWrites(c.t), c.writes);
    }
}

TEST(PlanRedraw, PlacesIconsZonesAndTheCatchWindow) {
    PlanInputs in;
    in.W = 6;
    in.d = {0, 3, 0, 0};
    in.s = {0, 3, 0, 0};
    in.zonesHeight = 3;
    in.catchPercent = 5;
    Plan plan;
    RedrawOptions opt;
    opt.visibility = true;
    ASSERT_TRUE(redrawPlan(plan, in, opt));
    // 6 * 562.5 = 3375, the drawn width; the same product returns below with W = 12, where the
    // scale halves to 281.25.
    EXPECT_DOUBLE_EQ(plan.scale, 562.5);
    for (int i = 0; i < 10; ++i) {
        // A spacing of 3 scales to 3 * 562.5 = 1687.5, and the icon's corner is set back 105 from
        // that point on both axes.
        EXPECT_DOUBLE_EQ(plan.icons[1][static_cast<std::size_t>(i)].top, 1582.5);
        EXPECT_DOUBLE_EQ(plan.icons[1][static_cast<std::size_t>(i)].left, i * 1687.5 - 105);
        EXPECT_TRUE(plan.iconVisible[1][static_cast<std::size_t>(i)]);
        EXPECT_FALSE(plan.iconVisible[0][static_cast<std::size_t>(i)]);
    }
    for (int j = 0; j < 3; ++j) {
        const Rect &z = plan.zones[static_cast<std::size_t>(j)];
        EXPECT_DOUBLE_EQ(z.left, j * 1687.5);
        EXPECT_DOUBLE_EQ(z.width, 1687.5);
        EXPECT_DOUBLE_EQ(z.height, 1687.5);
        EXPECT_DOUBLE_EQ(z.top, 0);
    }
    // Two tenths of a zone's 1687.5 side: the root of 5 is about 2.24 and rounds to 2.
    EXPECT_DOUBLE_EQ(plan.catchWidth, 337.5);

    struct Case {
        double p;
        double tenths; // of a zone's side
    };
    // The percentage is a share of the zone's area, so the side in tenths is its square root. 2.25
    // gives 1.5 and then 2, while 6.25 gives 2.5 and then 3, so halves go up here, unlike in
    // ProfileCatchAt. 400 gives 20: the window may outgrow its zone.
    const Case cases[] = {{2.25, 2}, {6.25, 3}, {0, 0}, {100, 10}, {400, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        in.catchPercent = c.p;
        RedrawOptions only;
        only.catchOnly = true;
        ASSERT_TRUE(redrawPlan(plan, in, only));
        EXPECT_DOUBLE_EQ(plan.catchHeight, c.tenths * 168.75);
    }
}

TEST(PlanRedraw, AHandlerStopsAtItsFirstFailingStep) {
    PlanInputs in;
    in.W = 6;
    in.s = {0, 3, 0, 0};
    in.zonesHeight = 3;
    in.catchPercent = 4;
    Plan plan;
    RedrawOptions cells;
    cells.cells = true;
    ASSERT_TRUE(redrawPlan(plan, in, cells));
    // Taken after a full successful redraw, this copy is the reference for the values that failing
    // calls must leave alone.
    const Plan before = plan;

    // An empty total width: nothing changes.
    in.W = 0;
    EXPECT_FALSE(redrawPlan(plan, in, cells));
    EXPECT_EQ(plan.scale, before.scale);
    // A negative percentage: everything but the catch window is drawn.
    in.W = 12;
    in.catchPercent = -1;
    EXPECT_FALSE(redrawPlan(plan, in, {}));
    EXPECT_DOUBLE_EQ(plan.scale, 281.25);
    EXPECT_EQ(plan.catchWidth, before.catchWidth);
    // A width that parses to no finite scale takes the failure path.
    in.W = 1e-320;
    EXPECT_FALSE(redrawPlan(plan, in, {}));
    EXPECT_DOUBLE_EQ(plan.scale, 281.25);
    // Spacing 0: the cell width becomes 0 and the count keeps its value.
    in.W = 6;
    in.catchPercent = 4;
    in.s[1] = 0;
    EXPECT_FALSE(redrawPlan(plan, in, cells));
    EXPECT_EQ(plan.cellsX, 0);
    EXPECT_EQ(plan.cellsY, before.cellsY);
    // The set-up skips the failing scale and draws the rest with the old one.
    in.W = 0;
    in.s[1] = 3;
    RedrawOptions skip;
    skip.onError = OnError::Skip;
    // Skipping carries on with the later steps but still reports the failure, so the result stays
    // false even though the zones are redrawn.
    EXPECT_FALSE(redrawPlan(plan, in, skip));
    EXPECT_DOUBLE_EQ(plan.zones[2].left, 2 * 3 * 562.5); // the scale of W = 6
}

TEST(PlanRedraw, CellSizesFloorTheDoubleQuotient) {
    PlanInputs in;
    in.W = 2.4;
    in.s = {0, 1, 0, 0};
    Plan plan;
    RedrawOptions cells;
    cells.cells = true;
    // Only the cell sizes matter here. The cell width is a tenth of the spacing, 0.1, and the
    // count divides half of W, 1.2, by it. In doubles that quotient is 11.999999999999998, so
    // adding a tolerance before the floor would change the result to 12.
    redrawPlan(plan, in, cells);
    EXPECT_DOUBLE_EQ(*plan.cellsX, 0.1);
    EXPECT_EQ(*plan.cellsY, 11); // 1.2 / 0.1 lies just below 12
}

// The square summed the long way: every cell centre against each of the four
// corner sprinklers, the profile interpolated and rounded here.
TEST(Calibration, MatchesABruteForceSquare) {
    const std::string rec = recordWith(10, "10");
    const SprinklerType t = loadSprinklerType(rec, "1", 10);
    const std::optional<Calibration> c = calibrate(t, t, 0);
    ASSERT_TRUE(c);

    // The wetted radius 10 plus one step of 1 gives the side 11, and a tenth of that is the cell.
    const double S = 11, cell = 1.1;
    double sum = 0;
    for (int j = 0; j < 10; ++j)
        for (int m = 0; m < 10; ++m) {
            const double xc = (j + 0.5) * cell, yc = (m + 0.5) * cell;
            for (double x : {0.0, S})
                for (double y : {0.0, S}) {
                    const double r = std::hypot(x - xc, y - yc);
                    const int k = static_cast<int>(std::floor(r));
                    const double f = r - k;
                    // Cells 0 to 10 hold 10 and the rest 0, so the edge fades over one step: r =
                    // 10.4 gives 0.6 * 10 + 0.4 * 0 = 6.
                    const double a = k <= 10 ? 10 : 0, b = k + 1 <= 10 ? 10 : 0;
                    // Each sprinkler's catch is rounded before it is added, as ProfileCatchAt
                    // does. Rounding the sum of four instead would give a different total.
                    sum += std::nearbyint((1 - f) * a + f * b);
                }
        }
    EXPECT_DOUBLE_EQ(c->square.side, S);
    EXPECT_DOUBLE_EQ(c->square.cell, cell);
    EXPECT_DOUBLE_EQ(c->square.meanCellValue, sum / 100);
    EXPECT_NEAR(c->square.meanCellValue, 28.6, 1e-9);
    // Mean catch 10: 1000 x 10 / 121 mm/h.
    EXPECT_NEAR(c->nominal, 10000.0 / 121, 1e-9);
    // The scale is the mean cell value over the nominal rate: 28.6 / 82.645 = 0.34606.
    EXPECT_NEAR(c->scale, 0.34606, 5e-6);
}

TEST(Calibration, RateByUnitSystemAndTheRadiusByEachStep) {
    struct Case {
        double units, expected;
    };
    // The second argument is squared, hence the division by 4. The factors of the last two rows
    // differ in their final digit, and EXPECT_DOUBLE_EQ tells them apart, so they cannot share one
    // constant.
    const Case cases[] = {{0, 1000 * 2.0 / 4},
                          {1, 1000 * 2.0 / 4},
                          {1.5, 2 * 1.604162 / 4},
                          {2, 60 * (2 * 1.6041621) / 4}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(nominalPrecipitation(2, 2, c.units), c.expected) << c.units;

    // Inter-line 10 fields at step 1, first/end 10 fields at step 2: the
    // first/end radius 20 sets the square, plus the inter-line step.
    const SprinklerType inter = loadSprinklerType(recordWith(10, "10"), "1", 10);
    const SprinklerType fe = loadSprinklerType(recordWith(10, "10"), "1", 20);
    // 20 + 1 = 21: the larger radius comes from one type and the added step from the other. Taking
    // both from the first/end type would give 22.
    EXPECT_DOUBLE_EQ(referenceSquare(inter, fe)->side, 21);
    // An uncalibrated type gives no rate.
    const SprinklerType dry = loadSprinklerType(recordWith(10, "10"), "?", 10);
    EXPECT_FALSE(calibrate(inter, dry, 0));
}

TEST(BackCellCount, StaysWithinTheDistributionGrid) {
    struct Case {
        double spacing, cellSize, expected;
    };
    // The count follows the spacing up to a ceiling of 60. A cell size of zero or less, or a
    // negative spacing, gives 0.
    const Case cases[] = {{6, 10, 6},  {12, 10, 12},  {12, 0, 0},
                          {12, -5, 0}, {100, 10, 60}, {-3, 10, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(backCellCount(c.spacing, c.cellSize), c.expected)
            << c.spacing << " " << c.cellSize;
}
