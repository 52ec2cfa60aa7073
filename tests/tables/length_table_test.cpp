#include <gtest/gtest.h>

#include <cmath>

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
// length up to the first emitter whose flow spread reaches the criterion, and
// the head one spacing upstream of it. Flat ground, friction / 3.
struct RefMarch {
    double length, inlet;
};
RefMarch referenceMarch(double h0, double s, double fv) {
    const LengthProduct p = dripline();
    double head = h0, total = 0, qmin = 1e300, qmax = 0;
    for (int n = 1;; ++n) {
        const double q = p.emitterK * std::sqrt(head);
        total += q;
        head += std::pow(total, 1.852) * (s - 0.07 + 0.07) / std::pow(14.0, 4.872) / 3;
        qmin = std::min(qmin, q);
        qmax = std::max(qmax, q);
        if ((qmax - qmin) / qmax >= fv / 100)
            return {(n - 1) * s, head};
    }
}

} // namespace

TEST(LengthTable, EndHeadIterationStopsEarlyAsTheTablesExpect) {
    const LengthSolution s = solveMaximumLength(dripline(), 10, .5, 0, 10, false);
    EXPECT_EQ(s.marches, 2);
    EXPECT_EQ(std::floor(s.length + 0.5), 105);
    // Reference: the first march starts at 1.25 times the inlet head, the next
    // half its miss back; the second correction misses by more than the first,
    // so the second march stands.
    const RefMarch first = referenceMarch(12.5, .5, 10);
    const double secondEnd = 12.5 + (10 - first.inlet) / 2;
    const RefMarch second = referenceMarch(secondEnd, .5, 10);
    EXPECT_NEAR(second.length, s.length, 1e-9);
    EXPECT_GT(std::fabs(10 - (secondEnd + (10 - second.inlet) / 2)), std::fabs(10 - secondEnd));
    // Corrected on until the inlet head is met, the lateral is 104 m.
    double end = 12.5;
    RefMarch m = first;
    for (int i = 0; i < 100 && std::fabs(m.inlet - 10) >= 0.1; ++i) {
        end += (10 - m.inlet) / 2;
        m = referenceMarch(end, .5, 10);
    }
    EXPECT_EQ(std::floor(m.length + 0.5), 104);
}

TEST(LengthTable, DefaultRangesFillRowsAndColumnsInLoopOrderAndTheGaugeEndsAt100) {
    std::vector<double> gauge;
    const LengthTableResult r =
        computeLengthTable(defaultRanges(), [&](double v) { gauge.push_back(v); });
    for (int row = 0; row < kLengthGridSize; ++row)
        for (int col = 0; col < kLengthGridSize; ++col)
            EXPECT_EQ(r.cells[row][col] > 0, row <= 32 && col <= 29) << row << "," << col;
    ASSERT_EQ(gauge.size(), 165u);
    for (std::size_t i = 0; i < gauge.size(); ++i)
        EXPECT_NEAR(gauge[i], (i + 1) * 6 * 100.0 / 990, 1e-9);
    EXPECT_EQ(gauge.back(), 100);
    // Row 16 is 0 % slope (position 5) and FV 15 % (position 1); column 14 is
    // the third head (20 m) and the third spacing (.6 m).
    const LengthSolution cell = solveMaximumLength(dripline(), 20, .6, 0, 15, false);
    EXPECT_EQ(r.cells[16][14], static_cast<int>(std::floor(cell.length + 0.5)));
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
    EXPECT_EQ(r.cells[0][0], static_cast<int>(std::floor(s.length * 3.281 + 0.5)));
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

    struct Case {
        const char *what;
        bool uniformity;
        TableRange criterion, head;
    };
    const Case cases[] = {
        {"FV 0 %", false, {0, 1, 0}, {10, 5, 10}},
        {"EU 96.2 %", true, {96.2, 1, 96.2}, {10, 5, 10}},
        {"head 0 m", false, {10, 1, 10}, {0, 5, 0}},
    };
    for (const Case &c : cases) {
        LengthTableInput z = defaultRanges();
        z.slope = {0, 1, 0};
        z.uniformity = c.uniformity;
        z.criterion = c.criterion;
        z.head = c.head;
        const LengthTableResult r = computeLengthTable(z);
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(r.cells[0][col], 0) << c.what;
    }
}

TEST(LengthTable, RefusesInputWithNoEnd) {
    struct Case {
        const char *what;
        void (*change)(LengthTableInput &);
    };
    const Case cases[] = {
        {"slope step 0", [](LengthTableInput &i) { i.slope.step = 0; }},
        {"head step 0", [](LengthTableInput &i) { i.head.step = 0; }},
        {"empty slope range",
         [](LengthTableInput &i) {
             i.slope = {5, 1, -5};
         }},
        {"EU from below To", [](LengthTableInput &i) { i.uniformity = true; }},
        {"spacing 0", [](LengthTableInput &i) { i.spacingFrom = 0; }},
        {"spacings turning negative", [](LengthTableInput &i) { i.spacingStep = -.1; }},
        {"no bore", [](LengthTableInput &i) { i.product.innerDiameter = 0; }},
        {"exponent 0", [](LengthTableInput &i) { i.product.emitterX = 0; }},
    };
    EXPECT_FALSE(lengthTableRefusal(defaultRanges()));
    for (const Case &c : cases) {
        LengthTableInput in = defaultRanges();
        c.change(in);
        EXPECT_TRUE(lengthTableRefusal(in)) << c.what;
    }
    // The orifice law does not use the exponent.
    LengthTableInput orifice = defaultRanges();
    orifice.product.orifice = true;
    orifice.product.emitterX = 0;
    orifice.product.nozzleDiameter = 2.472;
    EXPECT_FALSE(lengthTableRefusal(orifice));
}

TEST(LengthTable, NegativeHeadKeepsThePreviousFlow) {
    // Downhill at 50 %: the head falls below 0 on the way; the flow of an
    // emitter at a negative head has no value and repeats the last one.
    const LengthSolution s = solveMaximumLength(dripline(), 2, 1, -0.5, 20, false, 0);
    EXPECT_TRUE(std::isfinite(s.length));
    EXPECT_TRUE(std::isfinite(s.last.flow));
    EXPECT_GE(s.last.flow, 0);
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
