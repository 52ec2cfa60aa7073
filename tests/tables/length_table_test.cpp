#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tables/length_table.h"

namespace {

// A 16 mm dripline with q = 2/sqrt(10) * H^0.5 (2 l/h at 10 m).
LengthProduct dripline() {
    LengthProduct p;
    p.emitterK = 2 / std::sqrt(10.0);
    p.emitterX = 0.5;
    p.innerDiameter = 14;
    p.insertionC = 0;
    p.insertionM = 0;
    p.lengthE = 0.07;
    return p;
}

LengthTableInput defaultRanges() {
    LengthTableInput in;
    in.slope = {-5, 1, 5};
    in.criterion = {10, 5, 20};
    in.head = {10, 5, 30};
    in.spacingFrom = .2;
    in.spacingStep = .2;
    in.product = dripline();
    return in;
}

// Reference march written out on its own: from the far end at head h0, the
// length up to the first emitter whose flows meet the criterion, and the head
// one spacing upstream of it (friction / 3, the ground rising by slope * S per
// spacing towards the far end). Nothing where a head falls to 0 or below.
struct RefMarch {
    double length, inlet;
};
std::optional<RefMarch> referenceMarch(double h0, double s, double criterion, bool eu = false,
                                       double slope = 0, const LengthProduct &p = dripline()) {
    double head = h0, total = 0, qmin = 1e300, qmax = 0;
    for (int n = 1; n < 1000000; ++n) {
        if (head <= 0)
            return std::nullopt;
        const double q = p.emitterK * std::pow(head, p.emitterX);
        total += q;
        head +=
            p.insertionC * std::pow(total, p.insertionM) +
            std::pow(total, 1.852) * (s - 0.07 + p.lengthE) / std::pow(p.innerDiameter, 4.872) / 3 +
            s * slope;
        qmin = std::min(qmin, q);
        qmax = std::max(qmax, q);
        const bool met =
            eu ? 96.2 * qmin / (total / n) <= criterion : (qmax - qmin) / qmax >= criterion / 100;
        if (met)
            return RefMarch{(n - 1) * s, head};
    }
    return std::nullopt;
}

} // namespace

TEST(LengthTable, WorkedCellIsTheLengthWhoseMarchMeetsTheInletHead) {
    const LengthSolution s = solveMaximumLength(dripline(), 10, .5, 0, 10, false);
    ASSERT_TRUE(s.length);
    EXPECT_EQ(std::floor(*s.length + 0.5), 104);
    // The march from the far-end head the search settled on, worked on its own.
    const auto m = referenceMarch(s.last.endHead, .5, 10);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->length, *s.length, 1e-9);
    EXPECT_NEAR(m->inlet, 10, 0.1);
    // Stopping after the second march, as a comparison of the corrected end
    // head against the inlet head would, leaves a lateral of 105 m whose march
    // misses the inlet head by more than the tolerance.
    const auto first = referenceMarch(12.5, .5, 10);
    const auto second = referenceMarch(12.5 + (10 - first->inlet) / 2, .5, 10);
    EXPECT_EQ(std::floor(second->length + 0.5), 105);
    EXPECT_GT(std::fabs(second->inlet - 10), 0.1);
}

// Every length of the default metric tables, flow variation and emission
// uniformity, comes from a march that meets its inlet head within 0.1 m.
TEST(LengthTable, EveryPrintedLengthReproducesItsInletHead) {
    for (bool eu : {false, true}) {
        LengthTableInput in = defaultRanges();
        in.uniformity = eu;
        if (eu)
            in.criterion = {90, 5, 80};
        const LengthTableResult r = computeLengthTable(in);
        int row = 0, checked = 0;
        for (double slope = -5; slope <= 5; slope += 1)
            for (int c = 0; c < 3; ++c, ++row) {
                const double target = eu ? 90 - 5 * c : 10 + 5 * c;
                for (int col = 0; col < 30; ++col) {
                    const double h = 10 + 5 * (col / 6), sp = .2 * (col % 6 + 1);
                    const LengthSolution sol =
                        solveMaximumLength(in.product, h, sp, slope / 100, target, eu);
                    if (r.cells[row][col] == kNoLength) {
                        EXPECT_FALSE(sol.length);
                        continue;
                    }
                    ASSERT_TRUE(sol.length) << row << "," << col;
                    const auto m = referenceMarch(sol.last.endHead, sp, target, eu, slope / 100);
                    ASSERT_TRUE(m) << row << "," << col;
                    EXPECT_GT(m->inlet, h - 0.1) << row << "," << col;
                    EXPECT_LT(m->inlet, h + 0.1) << row << "," << col;
                    EXPECT_EQ(r.cells[row][col], static_cast<int>(std::floor(m->length + 0.5)))
                        << row << "," << col;
                    ++checked;
                }
            }
        EXPECT_GT(checked, 900) << (eu ? "EU" : "FV"); // "--" stays the exception
        EXPECT_EQ(r.unsolved, 990 - checked);
    }
}

// Downhill at 5 %, EU 80 %, 10 m: the cells of .8 m and 1 m spacing once read
// 7570 and 20373 m beside neighbours of 60 to 300 m.
TEST(LengthTable, DownhillLowUniformityCellsStayInLineOrShowNoLength) {
    LengthTableInput in = defaultRanges();
    in.uniformity = true;
    in.criterion = {90, 5, 80};
    in.slope = {-5, 1, -5};
    const LengthTableResult r = computeLengthTable(in);
    const auto &row = r.cells[2]; // EU 80
    int longest = 0;
    for (int col : {0, 1, 2, 5})
        longest = std::max(longest, row[col]);
    for (int col : {3, 4})
        EXPECT_TRUE(row[col] == kNoLength || (row[col] > 0 && row[col] <= 2 * longest))
            << col << ": " << row[col];
}

TEST(LengthTable, DefaultRangesFillRowsAndColumnsInLoopOrderAndTheGaugeEndsAt100) {
    std::vector<double> gauge;
    const LengthTableResult r =
        computeLengthTable(defaultRanges(), [&](double v) { gauge.push_back(v); });
    for (int row = 0; row < kLengthGridSize; ++row)
        for (int col = 0; col < kLengthGridSize; ++col)
            EXPECT_EQ(r.cells[row][col] != 0, row <= 32 && col <= 29) << row << "," << col;
    ASSERT_EQ(gauge.size(), 165u);
    for (std::size_t i = 0; i < gauge.size(); ++i)
        EXPECT_NEAR(gauge[i], (i + 1) * 6 * 100.0 / 990, 1e-9);
    EXPECT_EQ(gauge.back(), 100);
    // Row 16 is 0 % slope (position 5) and FV 15 % (position 1); column 14 is
    // the third head (20 m) and the third spacing (.6 m).
    const LengthSolution cell = solveMaximumLength(dripline(), 20, .6, 0, 15, false);
    ASSERT_TRUE(cell.length);
    EXPECT_EQ(r.cells[16][14], static_cast<int>(std::floor(*cell.length + 0.5)));
    for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(r.spacings[j], .2 * j, 1e-12);
    EXPECT_NEAR(r.last.targetPercent, 25, 1e-12);
}

TEST(LengthTable, UsUnitsMarchInMetresAndStoreFeet) {
    LengthTableInput in = defaultRanges();
    in.unitSystem = 1;
    in.slope = {0, 1, 0};
    in.criterion = {10, 5, 10};
    in.head = {14.50377, 1, 14.50377};
    in.spacingFrom = 12;
    in.spacingStep = 6;
    const LengthTableResult r = computeLengthTable(in);
    const LengthSolution s = solveMaximumLength(dripline(), 10, 12 / 39.37, 0, 10, false);
    ASSERT_TRUE(s.length);
    EXPECT_EQ(r.cells[0][0], static_cast<int>(std::floor(*s.length * 3.281 + 0.5)));
    EXPECT_EQ(static_cast<int>(std::floor(100.2 * 3.281 + 0.5)), 329);
}

TEST(LengthTable, UniformityRunsDownwardsAndCriteriaThatStopAtOnceGiveZero) {
    LengthTableInput in = defaultRanges();
    in.uniformity = true;
    in.criterion = {90, 5, 80};
    in.slope = {0, 1, 0};
    const LengthTableResult eu = computeLengthTable(in);
    // 90, 85, 80: a lower uniformity allows a longer lateral.
    EXPECT_LT(eu.cells[0][0], eu.cells[1][0]);
    EXPECT_LT(eu.cells[1][0], eu.cells[2][0]);
    EXPECT_EQ(eu.cells[3][0], 0);

    // A criterion met at the first emitter is a lateral of no length; a head
    // of 0 gives no flow to judge, so no length at all.
    struct Case {
        const char *what;
        bool uniformity;
        TableRange criterion, head;
        int cell;
    };
    const Case cases[] = {
        {"FV 0 %", false, {0, 1, 0}, {10, 5, 10}, 0},
        {"EU 96.2 %", true, {96.2, 1, 96.2}, {10, 5, 10}, 0},
        {"head 0 m", false, {10, 1, 10}, {0, 5, 0}, kNoLength},
    };
    for (const Case &c : cases) {
        LengthTableInput z = defaultRanges();
        z.slope = {0, 1, 0};
        z.uniformity = c.uniformity;
        z.criterion = c.criterion;
        z.head = c.head;
        const LengthTableResult r = computeLengthTable(z);
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(r.cells[0][col], c.cell) << c.what;
    }
}

TEST(LengthTable, RefusesInputWithNoEndOrACriterionNoLateralMeets) {
    struct Case {
        const char *what;
        void (*change)(LengthTableInput &);
        const char *names; // the box the message names, if it names one
    };
    const Case cases[] = {
        {"slope step 0", [](LengthTableInput &i) { i.slope.step = 0; }, "Step"},
        {"head step 0", [](LengthTableInput &i) { i.head.step = 0; }, "Step"},
        {"empty slope range",
         [](LengthTableInput &i) {
             i.slope = {5, 1, -5};
         },
         "From"},
        {"EU from below To", [](LengthTableInput &i) { i.uniformity = true; }, "From"},
        {"FV 60 by 25 reaches 110",
         [](LengthTableInput &i) {
             i.criterion = {60, 25, 110};
         },
         "Flow Variation: the range reaches 110 %"},
        {"FV from 100",
         [](LengthTableInput &i) {
             i.criterion = {100, 5, 110};
         },
         "its From"},
        {"EU 10 by 10 reaches 0",
         [](LengthTableInput &i) {
             i.uniformity = true;
             i.criterion = {10, 10, -10};
         },
         "E. Uniformity: the range reaches 0 %"},
        {"EU from -10",
         [](LengthTableInput &i) {
             i.uniformity = true;
             i.criterion = {-10, 5, -20};
         },
         "its From"},
        {"spacing 0", [](LengthTableInput &i) { i.spacingFrom = 0; }, "Spacing"},
        {"spacings turning negative", [](LengthTableInput &i) { i.spacingStep = -.1; }, "Spacing"},
        {"no bore", [](LengthTableInput &i) { i.product.innerDiameter = 0; }, "pipe"},
        {"no flow", [](LengthTableInput &i) { i.product.emitterK = 0; }, "no flow"},
        {"exponent 0", [](LengthTableInput &i) { i.product.emitterX = 0; }, "exponent"},
    };
    EXPECT_FALSE(lengthTableRefusal(defaultRanges()));
    for (const Case &c : cases) {
        LengthTableInput in = defaultRanges();
        c.change(in);
        const auto refused = lengthTableRefusal(in);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_NE(refused->find(c.names), std::string::npos) << c.what << ": " << *refused;
    }
    // Just short of the limits, and the orifice law, which has no exponent.
    LengthTableInput near = defaultRanges();
    near.criterion = {60, 19, 98};
    EXPECT_FALSE(lengthTableRefusal(near));
    LengthTableInput orifice = defaultRanges();
    orifice.product.orifice = true;
    orifice.product.emitterX = 0;
    orifice.product.nozzleDiameter = 2.472;
    EXPECT_FALSE(lengthTableRefusal(orifice));
}

TEST(LengthTable, NoLengthFromAMarchWhoseHeadRunsOut) {
    // Downhill at 50 % from 2 m: the head falls away on the way down the
    // lateral. Any length given must come from a march whose every head stays
    // above 0 and that meets the inlet head.
    const LengthSolution s = solveMaximumLength(dripline(), 2, 1, -0.5, 20, false);
    if (s.length) {
        const auto m = referenceMarch(s.last.endHead, 1, 20, false, -0.5);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->inlet, 2, 0.1);
        EXPECT_NEAR(m->length, *s.length, 1e-9);
    }
    // A head of 0 at the inlet has no lateral at all.
    EXPECT_FALSE(solveMaximumLength(dripline(), 0, 1, 0, 20, false).length);
}

TEST(LengthTable, Model659NozzleNumbersBecomeDiametersOnce) {
    struct Case {
        double nozzle, diameter;
    };
    const Case cases[] = {{2, 1.7704}, {3, 2.1683}, {4, 2.472},  {6, 3.359},
                          {8, 3.5408}, {9, 4.189},  {2.47, 2.47}};
    for (const Case &c : cases) {
        EXPECT_EQ(tableNozzleDiameter659(c.nozzle), c.diameter) << c.nozzle;
        EXPECT_EQ(tableNozzleDiameter659(tableNozzleDiameter659(c.nozzle)), c.diameter);
    }
}
