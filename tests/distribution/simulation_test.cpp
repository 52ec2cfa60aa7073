// The simulation over spacing rows: cell sizes, the overlap's mass balance in
// every layout, the rows it refuses, and the can-grid self test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "distribution/simulation.h"

using namespace radial;

namespace {

// An impact-like profile: cans 1..lastCan at can spacing s (tenths).
Profile impactProfile(int lastCan, double peak = 400) {
    Profile p;
    for (int k = 1; k <= lastCan; ++k)
        p.cell[k] = peak * (1 - 0.8 * k / (lastCan + 1.0)) + 20;
    return p;
}

// A profile that tapers to almost nothing at its last can, so that cutting the
// pattern there loses next to no water.
Profile taperedProfile(int lastCan) {
    Profile p;
    for (int k = 1; k <= lastCan; ++k)
        p.cell[k] = 400 * std::pow(1 - k / (lastCan + 1.0), 1.5);
    return p;
}

// The field summed sprinkler by sprinkler: at the centre of every cell of the
// simulated rectangle, the catch of each sprinkler of the lattice within
// reach, read from the profile as the pattern reads it (linear between cans,
// to whole units, nothing where the outer can is dry). Lines stand nx cells
// apart; in a triangular field every other line is moved by half the
// sprinkler spacing. A moved sprinkler that stands on a cell centre (odd ny)
// is read as the pattern keeps it: a cell is dry where the cell half a cell
// further along is.
Grid61 bruteForceField(const Profile &profile, double s, int nx, int ny, double cell,
                       bool triangular) {
    Profile p = profile;
    p.cell[0] = 2 * p.cell[1] - p.cell[2];
    int last = 0;
    for (int k = 1; k <= 100; ++k)
        if (p.cell[k] != 0)
            last = k;
    const double reach = (last + 1) * s;
    const auto catchAt = [&](double d, double dryTest) {
        const int k = std::min(99, static_cast<int>(std::floor(d / s)));
        const double f = d / s - std::floor(d / s);
        if (p[std::min(99, static_cast<int>(std::floor(dryTest / s))) + 1] == 0)
            return 0.0;
        return std::nearbyint(p[k] * (1 - f) + p[k + 1] * f);
    };
    const double across = nx * cell;
    const double along = ny * cell;
    Grid61 g;
    for (int a = 1; a <= nx; ++a) {
        for (int b = 1; b <= ny; ++b) {
            const double x = (a - 0.5) * cell;
            const double y = (b - 0.5) * cell;
            double sum = 0;
            for (int k = static_cast<int>(std::floor((x - reach) / across));
                 k <= static_cast<int>(std::ceil((x + reach) / across)); ++k) {
                const double phase = triangular && k % 2 != 0 ? along / 2 : 0;
                for (int l = static_cast<int>(std::floor((y - reach - phase) / along));
                     l <= static_cast<int>(std::ceil((y + reach - phase) / along)); ++l) {
                    const double dx = x - k * across;
                    const double dy = std::fabs(y - l * along - phase);
                    const double d = std::hypot(dx, dy);
                    const bool onCentre = phase != 0 && ny % 2 == 1;
                    if (d < reach)
                        sum += catchAt(d, onCentre ? std::hypot(dx, dy + cell / 2) : d);
                }
            }
            g(a, b) = sum;
        }
    }
    return g;
}

RunSettings settings(double s = 10, double q = 1.2) {
    RunSettings st;
    st.canSpacingTimes10 = s;
    st.discharge = q;
    return st;
}

SpacingRow row(double sprinklers, double lines, const char *mark = "", int no = 1) {
    return SpacingRow{no, sprinklers, lines, mark};
}

} // namespace

TEST(Simulation, CellSizeKeepsTheLongerSideAt16To36Cells) {
    EXPECT_DOUBLE_EQ(firstCellSize(410, 10), 10); // last wetted can 40 at 1 m
    EXPECT_DOUBLE_EQ(firstCellSize(405, 5), 10);  // can 80 at 0.5 m: 81 cans > 60
    EXPECT_DOUBLE_EQ(firstCellSize(1810, 5), 30); // 362 cans: R / 60 = 30.2
    EXPECT_DOUBLE_EQ(firstCellSize(101, 1), 2);   // 0.1 m cans: 60 cells still cover R

    const Profile p = impactProfile(40, 300);
    struct Case {
        double sprinklers, lines, cell;
        int nx, ny;
    } cases[] = {{12, 18, 10, 18, 12}, {6, 6, 2.5, 24, 24}, {40, 40, 20, 20, 20}};
    for (const Case &c : cases) {
        const RowResult r = simulateRow(p, row(c.sprinklers, c.lines), settings());
        EXPECT_DOUBLE_EQ(r.cellSize, c.cell) << c.sprinklers << " x " << c.lines;
        EXPECT_EQ(r.nx, c.nx);
        EXPECT_EQ(r.ny, c.ny);
    }
    // The second row starts its search from the cell the first row ended with.
    const SimulationResult run = simulate(p, {row(40, 40), row(12, 18)}, settings());
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(run.rows[0].cellSize, 20);
    EXPECT_DOUBLE_EQ(run.rows[1].cellSize, 5);
    EXPECT_EQ(run.rows[1].nx, 36);
    EXPECT_EQ(run.rows[1].chartTitle, "1--12x18 Squa.");
}

TEST(Simulation, MeanPrecipitationEqualsDischargeOverTheSpacingArea) {
    // The grid's water, read with the radius curve's calibration, must be the
    // discharge over the plot in every layout (all of each pattern lands once).
    const Profile p = taperedProfile(13);
    const double q = 1.2;
    const RadiusCurve curve = buildRadiusCurve(p, 1, 10, q, 0);
    ASSERT_TRUE(curve.calibrated);
    struct Case {
        double sprinklers, lines;
        const char *mark;
        int nyParity; // -1: either
    } cases[] = {{12, 12, "s", -1}, {12, 18, "", -1},       {18, 12, "Squa.", -1},
                 {12, 12, "t", 0},  {13.5, 15, "Tria.", 1}, {14, 10, "T", 0},
                 {9.5, 12, "t", 1}, {0.5, 12, "", -1}};
    for (const Case &c : cases) {
        const RowResult r = simulateRow(p, row(c.sprinklers, c.lines, c.mark), settings(10, q));
        ASSERT_EQ(r.status, RowStatus::Computed) << r.message;
        if (c.nyParity >= 0)
            EXPECT_EQ(r.ny % 2, c.nyParity);
        const double area = (r.nx * r.cellSize / 10) * (r.ny * r.cellSize / 10);
        const double simulated = rateOfCatch(r.cellValueSum / (r.nx * r.ny), curve.calibration, 0);
        const double expected = q * 1000 / area;
        EXPECT_NEAR(simulated / expected, 1, 0.01)
            << c.sprinklers << " x " << c.lines << " " << c.mark << " (" << r.nx << " x " << r.ny
            << ")";
        EXPECT_EQ(r.rateText, Str(Int(((r.mean * 100) / *r.scale) + 0.5) / 100));
    }
}

TEST(Simulation, EveryCellHoldsTheWaterOfEverySprinklerOfTheField) {
    // A 14 m throw and an 18 m throw, cans 1 m apart: line spacings shorter
    // than the throw (where the lines beyond the neighbours still reach),
    // spacings so dense that 60 cells of the row's size stop short of the
    // throw, and wide ones.
    const Profile p14 = impactProfile(13);
    const Profile p18 = impactProfile(17);
    struct Case {
        const Profile *profile;
        double sprinklers, lines;
        const char *mark;
    } cases[] = {
        {&p14, 12, 10.4, "t"}, {&p14, 10, 8.7, "t"}, {&p14, 14, 9, "t"},  {&p14, 13.5, 15, "t"},
        {&p14, 12, 12, "s"},   {&p14, 12, 18, "s"},  {&p14, 24, 18, "s"}, {&p14, 18, 15.6, "t"},
        {&p18, 7, 7, "s"},     {&p18, 6, 6, "s"},    {&p18, 5, 5, "s"},   {&p18, 6, 5.2, "t"},
        {&p18, 3, 9, "s"},     {&p18, 9, 3, "t"},
    };
    for (const Case &c : cases) {
        const RowResult r = simulateRow(*c.profile, row(c.sprinklers, c.lines, c.mark), settings());
        ASSERT_EQ(r.status, RowStatus::Computed) << r.message;
        const std::string what = Str(c.sprinklers) + " x" + Str(c.lines) + " " + c.mark + " (" +
                                 Trim(Str(r.nx)) + " x " + Trim(Str(r.ny)) + ")";
        const Grid61 ref =
            bruteForceField(*c.profile, 10, r.nx, r.ny, r.cellSize, r.layout == Layout::Triangular);
        for (int a = 1; a <= r.nx; ++a)
            for (int b = 1; b <= r.ny; ++b)
                ASSERT_NEAR(r.grid(a, b), ref(a, b), 0.005 * ref(a, b))
                    << what << " cell " << a << ", " << b;
    }
}

TEST(Simulation, ScFindsTheDriestBlockAroundASprinkler) {
    // A sprinkler that waters a ring from 4 to 9 m and nothing within 3 m, at
    // 12 m x 12 m: the field is dry only around each sprinkler, at the corners
    // of the rectangle. The lowest block of the field, searched on the
    // rectangle laid out twice in each direction, starts near the last cells
    // and runs on past the edges.
    Profile p;
    for (int k = 4; k <= 9; ++k)
        p.cell[k] = 100;
    const RowResult r = simulateRow(p, row(12, 12), settings());
    ASSERT_TRUE(r.sc.lowestBlockMean && r.sc.sc);
    const int bx = r.sc.blockX, by = r.sc.blockY;
    double lowest = 1e300;
    int lowestX = 0, lowestY = 0;
    for (int x0 = 1; x0 <= r.nx; ++x0)
        for (int y0 = 1; y0 <= r.ny; ++y0) {
            double s = 0;
            for (int i = 0; i < bx; ++i)
                for (int j = 0; j < by; ++j)
                    s += r.grid((x0 + i - 1) % r.nx + 1, (y0 + j - 1) % r.ny + 1);
            if (s < lowest) {
                lowest = s;
                lowestX = x0;
                lowestY = y0;
            }
        }
    EXPECT_GT(lowestX + bx - 1, r.nx);
    EXPECT_GT(lowestY + by - 1, r.ny);
    EXPECT_DOUBLE_EQ(*r.sc.lowestBlockMean, lowest / bx / by);
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(r.scText, " 100");
}

TEST(Simulation, RowsThatCannotBeSimulatedAreMarkedOrEndTheRun) {
    const Profile p = impactProfile(13);
    const SimulationResult run =
        simulate(p,
                 {row(12, 12, "", 1), row(-6, -6, "", 2), row(0.2, 12, "", 3), row(12, 12, "t", 4),
                  row(0, 12, "", 5), row(12, 12, "", 6)},
                 settings());
    ASSERT_EQ(run.rows.size(), 5u); // row 6 is never reached
    EXPECT_EQ(run.rows[0].status, RowStatus::Computed);
    EXPECT_EQ(run.rows[1].status, RowStatus::Rejected);
    EXPECT_EQ(run.rows[1].cuText, kNoResultMark);
    EXPECT_EQ(run.rows[2].status, RowStatus::Rejected); // shorter than one cell
    EXPECT_NE(run.rows[2].message.find("shorter"), std::string::npos);
    EXPECT_EQ(run.rows[3].status, RowStatus::Computed);
    EXPECT_EQ(run.rows[4].status, RowStatus::RejectedEndsRun);
    EXPECT_EQ(run.rows[4].rateText, kNoResultMark);

    // No line spacing: the run stops there and leaves the row as typed.
    const SimulationResult stop = simulate(p, {row(12, 12), row(12, 0), row(12, 12)}, settings());
    ASSERT_EQ(stop.rows.size(), 2u);
    EXPECT_EQ(stop.rows[1].status, RowStatus::EndsRun);
    EXPECT_EQ(stop.rows[1].cuText, "");

    // No can spacing: nothing can be simulated.
    const SimulationResult none = simulate(p, {row(12, 12), row(10, 10)}, settings(0));
    ASSERT_EQ(none.rows.size(), 2u);
    EXPECT_EQ(none.rows[1].status, RowStatus::Rejected);
    EXPECT_FALSE(none.message.empty());
}

TEST(Simulation, MissingWaterOrDischargeShowsMarksNotNumbers) {
    const RowResult dry = simulateRow(Profile{}, row(12, 12), settings());
    EXPECT_EQ(dry.status, RowStatus::Computed);
    EXPECT_EQ(dry.rateText, kNoResultMark);
    EXPECT_EQ(dry.cuText, kNoResultMark);
    EXPECT_EQ(dry.duText, kNoResultMark);
    EXPECT_EQ(dry.scText, kNoResultMark);
    EXPECT_TRUE(dry.chart.empty());

    const RowResult noFlow = simulateRow(impactProfile(13), row(12, 12), settings(10, 0));
    EXPECT_EQ(noFlow.rateText, kNoResultMark);
    EXPECT_FALSE(noFlow.scale);
    EXPECT_NE(noFlow.cuText, kNoResultMark); // uniformity needs no discharge

    // 1 l/h over 144 m2: the nominal rate rounds down to 0 mm/h, no scale.
    const RowResult trickle = simulateRow(impactProfile(13), row(12, 12), settings(10, 0.001));
    EXPECT_DOUBLE_EQ(trickle.nominal, 0);
    EXPECT_EQ(trickle.rateText, kNoResultMark);
    EXPECT_FALSE(trickle.scale);
    EXPECT_TRUE(trickle.chart.empty());
    EXPECT_NE(trickle.cuText, kNoResultMark);
}

TEST(Simulation, LargeCatchesKeepTheirShape) {
    // Catches up to the field's width: pattern cells far beyond 16 bits and
    // overlap sums beyond the old search's sentinels give the same uniformity.
    Profile small = impactProfile(13, 300);
    Profile large;
    for (int k = 1; k <= 13; ++k)
        large.cell[k] = small.cell[k] * 300;
    const RowResult a = simulateRow(small, row(12, 12, "t"), settings());
    const RowResult b = simulateRow(large, row(12, 12, "t"), settings());
    double largest = 0;
    for (int x = 1; x <= b.nx; ++x)
        for (int y = 1; y <= b.ny; ++y)
            largest = std::max(largest, b.grid(x, y));
    EXPECT_GT(largest, 111111);
    ASSERT_TRUE(a.cu && b.cu && a.du && b.du);
    EXPECT_NEAR(*a.cu, *b.cu, 0.2);
    EXPECT_NEAR(*a.du, *b.du, 0.2);
    EXPECT_EQ(a.rateText, b.rateText);
}

TEST(Simulation, OneRowRectangleUsesOnlyItsOwnCells) {
    const Profile p = impactProfile(26);
    const RowResult r = simulateRow(p, row(0.5, 12), settings(5));
    ASSERT_EQ(r.status, RowStatus::Computed) << r.message;
    ASSERT_EQ(r.ny, 1);
    ASSERT_EQ(r.nx, 24);
    std::vector<double> cells;
    for (int x = 1; x <= r.nx; ++x)
        cells.push_back(r.grid(x, 1));
    const LowQuarter lq = lowQuarterDU(cells);
    EXPECT_DOUBLE_EQ(r.mean, lq.mean);
    EXPECT_EQ(r.cuText, cuText(christiansenCU(cells, lq.mean)));
    EXPECT_EQ(r.chart.size(), 24u);
    EXPECT_EQ(r.chart[0].size(), 1u);
}

TEST(Simulation, TreeCropRunsPerRowWhenADiameterIsGiven) {
    RunSettings st = settings();
    st.trees = TreeInputs{4, 4, 2, 2, 3, false};
    const SimulationResult run = simulate(impactProfile(13), {row(12, 12), row(12, 12, "t")}, st);
    ASSERT_EQ(run.rows.size(), 2u);
    for (const RowResult &r : run.rows) {
        ASSERT_TRUE(r.tree);
        EXPECT_TRUE(r.tree->ran);
        EXPECT_GT(r.tree->samples, 0);
        EXPECT_NE(r.tree->cuText, kNoResultMark);
    }
    st.trees->treeSpacing = 0;
    const RowResult bad = simulateRow(impactProfile(13), row(12, 12), st);
    ASSERT_TRUE(bad.tree);
    EXPECT_EQ(bad.tree->cuText, kNoResultMark);
    EXPECT_EQ(bad.status, RowStatus::Computed);
}

TEST(CanGrid, EachEnteredCanIsReadOnceInEntryOrder) {
    // 3 cans along a line (3 m) by 2 across (2 m) at 1 m cans: 6 cans.
    const std::vector<double> cans{1, 2, 3, 4, 5, 6};
    const RowResult r = simulateCanGrid(cans, row(2.96, 2, "Tria."), settings());
    ASSERT_EQ(r.status, RowStatus::Computed) << r.message;
    EXPECT_EQ(r.nx, 2);
    EXPECT_EQ(r.ny, 3); // 2.96 m rounds to 3 cans
    EXPECT_DOUBLE_EQ(r.grid(1, 1), 1);
    EXPECT_DOUBLE_EQ(r.grid(1, 3), 3);
    EXPECT_DOUBLE_EQ(r.grid(2, 1), 4);
    EXPECT_DOUBLE_EQ(r.grid(2, 3), 6);
    EXPECT_DOUBLE_EQ(r.cellValueSum, 21);
    EXPECT_EQ(r.layout, Layout::Triangular);
    EXPECT_EQ(r.rateText, " 3.5");
    EXPECT_DOUBLE_EQ(*r.du, (1 + 2) / 2.0 / 3.5 * 100);

    const RowResult uniform = simulateCanGrid(std::vector<double>(9, 8), row(3, 3), settings());
    EXPECT_EQ(uniform.cuText, " 100");
    EXPECT_EQ(uniform.duText, " 100");
    EXPECT_EQ(uniform.scText, " 1");
}

TEST(CanGrid, WithoutSpacingOrWithTheWrongCountTheFiguresAreMarked) {
    const RowResult noSpacing = simulateCanGrid({10, 0, 10, 10, 10, 10}, row(0, 0), settings());
    EXPECT_EQ(noSpacing.cuText, " 66.6");
    EXPECT_EQ(noSpacing.duText, " 60");
    EXPECT_EQ(noSpacing.scText, kNoResultMark);

    const RowResult mismatch = simulateCanGrid({1, 2, 3, 4, 5}, row(3, 2), settings());
    EXPECT_EQ(mismatch.status, RowStatus::Rejected);
    EXPECT_EQ(mismatch.cuText, kNoResultMark);
    EXPECT_NE(mismatch.message.find("5 cans"), std::string::npos);

    EXPECT_EQ(simulateCanGrid({}, row(3, 2), settings()).status, RowStatus::Rejected);
}

TEST(Pattern, InterpolatesTheProfileAndLeavesIntervalsTowardsADryCanEmpty) {
    // Cans 1 m apart, cells of 0.5 m; can 5 caught nothing.
    Profile p;
    const double catches[] = {100, 80, 60, 100, 0, 50, 40};
    for (int k = 1; k <= 7; ++k)
        p.cell[k] = catches[k - 1];
    SprinklerPattern pt;
    buildPattern(pt, p, 5, 10);
    EXPECT_DOUBLE_EQ(p.cell[0], 120); // 2 x can 1 - can 2, towards the sprinkler
    struct Case {
        int i, j;
        double d, shifted;
    } cases[] = {
        {60, 60, 113, 115}, // at the sprinkler, from the extrapolated cell 0
        {50, 55, 46, 41},   // between cans 5 and 6
        {60, 51, 0, 0},     // between cans 4 and 5: can 5 is dry
        {57, 51, 3, 17},    // past can 5, while the shifted centre falls short of it
        {1, 1, 0, 0},       // beyond the wetted radius
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(pt.d(c.i, c.j), c.d) << c.i << ", " << c.j;
        EXPECT_DOUBLE_EQ(pt.shiftedD(c.i, c.j), c.shifted) << c.i << ", " << c.j;
    }
    // The mirror images face the sprinkler with their other corners.
    EXPECT_DOUBLE_EQ(pt.b(50, 6), 46);
    EXPECT_DOUBLE_EQ(pt.c(11, 6), 46);
    EXPECT_DOUBLE_EQ(pt.a(11, 55), 46);
    EXPECT_DOUBLE_EQ(pt.shiftedB(50, 6), 41);
}

TEST(Simulation, InputsAtTheEdgeOfTheNumberRangeGiveMarksNeverInfinities) {
    // Values a double barely holds: the plot area underflows or overflows, the
    // pattern's can index and the SC block size would not be whole numbers.
    const Profile p = impactProfile(40, 300);
    const auto with = [](double s, double q, double share) {
        RunSettings st = settings(s, q);
        st.scShare = share;
        return st;
    };
    struct Case {
        const char *what;
        SpacingRow row;
        RunSettings st;
        bool computed;
    } cases[] = {
        {"tiny spacings", row(1e-300, 1e-300), settings(), false},
        // Cells of a few millimetres beside a 40 m throw: an overlap of
        // billions of cells.
        {"centimetre spacings", row(0.01, 0.01), settings(), false},
        {"huge spacings", row(1e308, 1e308), settings(), false},
        {"huge discharge", row(12, 18), settings(10, 1e308), false},
        {"huge can spacing", row(12, 18), settings(1e308), false},
        {"tiny can spacing", row(12, 18), settings(1e-300), false},
        {"huge SC share", row(12, 18), with(10, 1.2, 1e308), true},
        {"no SC share", row(12, 18), with(10, 1.2, std::nan("")), true},
    };
    const auto finiteText = [](const std::string &t) {
        return t.find("Inf") == std::string::npos && t.find("NaN") == std::string::npos;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RowResult r = simulateRow(p, c.row, c.st);
        for (const std::string &t : {r.rateText, r.cuText, r.duText, r.scText})
            EXPECT_TRUE(finiteText(t)) << t;
        EXPECT_TRUE(std::isfinite(r.mean));
        for (const auto &set : r.chart)
            for (double v : set)
                EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(r.status == RowStatus::Computed, c.computed) << r.message;
        if (!c.computed)
            EXPECT_FALSE(r.message.empty());
    }

    // A can spacing so large that the pattern's cell distances overflow: the
    // cans they fall in are no whole numbers.
    const RowResult wide = simulateRow(impactProfile(5), row(12, 18), settings(1e307));
    EXPECT_TRUE(finiteText(wide.rateText) && finiteText(wide.cuText)) << wide.message;

    // A can grid whose spacings make a count no grid holds.
    std::vector<double> cans(4, 5);
    const RowResult g = simulateCanGrid(cans, row(1e308, 1e308), settings(10));
    EXPECT_EQ(g.status, RowStatus::Rejected);
    EXPECT_TRUE(finiteText(g.message));
    const RowResult big = simulateCanGrid({1e308, 1e308, 1e308, 1e308}, row(0, 0), settings(10));
    EXPECT_TRUE(finiteText(big.rateText) && finiteText(big.cuText)) << big.rateText;
}
