/*
 * Checks the loss-table functions against an independent calculation: a reference loss summed
 * emitter by emitter is rounded as the table rounds and compared cell by cell. The tests share one
 * metric input, which they copy and alter for US units and refusals. Column counts and curve
 * colours are checked against fixed lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tables/pressure_loss_page.h"
#include "tables/pressure_loss_table.h"

namespace {

LossTableInput compensated() {
    LossTableInput in;
    in.from = .2;
    in.step = .2;
    in.to = 1.2;
    in.emitterFlow = 2;
    in.innerDiameter = 14;
    in.insertionC = 1e-7;
    in.insertionM = 1.4;
    in.lengthE = 0.07;
    return in;
}

// Reference loss after n emitters of flow q at spacing s: the sum over every
// spacing of its insertion loss and friction, worked from the flow there.
double referenceLoss(const LossTableInput &in, int n, double s) {
    // Spacing i carries the flow of i emitters, so the sum starts at the far end of the lateral.
    // With lengthE at .07 the friction length is exactly s; with lengthE 0 it is s - .07, which
    // reaches zero at a .07 m spacing.
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double flow = i * in.emitterFlow;
        sum += in.insertionC * std::pow(flow, in.insertionM) +
               0.333 * std::pow(flow, 1.852) * (s - 0.07 + in.lengthE) /
                   std::pow(in.innerDiameter, 4.872);
    }
    return sum;
}

} // namespace

TEST(PressureLossTable, ColumnsRunToTheBoundByRepeatedAddition) {
    struct Case {
        double from, step, to;
        int columns;
    };
    // Exact arithmetic gives 13 and 6 columns for the two .2 cases, one fewer than expected here,
    // so a count by exact division would fail. Steps of 6 from 12 to 84 give the plain 13.
    const Case cases[] = {{.2, .2, 2.6, 14}, {.2, .2, 1.2, 7}, {12, 6, 84, 13}};
    for (const Case &c : cases)
        EXPECT_EQ(lossColumns(c.from, c.step, c.to), c.columns) << c.to;
}

TEST(PressureLossTable, CellsMatchAReferenceSumAndAColumnEndsAt40m) {
    const LossTableInput in = compensated();
    const LossTableResult r = computeLossTable(in);
    ASSERT_EQ(r.columns, 7);
    for (int c = 1; c <= 7; ++c) {
        const double s = .2 * c;
        bool ended = false;
        // Emitters placed until the marched length reaches each 20 m row.
        double length = 0;
        // Length and n carry over between rows, so each row extends the same lateral.
        int n = 0;
        for (int row = 1; row <= 26; ++row) {
            do {
                length += s;
                ++n;
            } while (length < 20 * row);
            const double loss = referenceLoss(in, n, s);
            if (ended) {
                EXPECT_EQ(r.cells[row][c], 0) << row << "," << c;
                continue;
            }
            EXPECT_NEAR(r.cells[row][c], std::floor(0.5 + 10 * loss) / 10, 1e-9) << row << "," << c;
            // The test uses the unrounded loss and comes after the comparison: the first cell at
            // 40 or more still shows its value, and the rows below it must be 0.
            ended = loss >= 40;
        }
    }
    EXPECT_GT(r.cells[1][1], 0);
}

TEST(PressureLossTable, UsTablesShowPsi) {
    LossTableInput us = compensated();
    us.unitSystem = 1;
    us.from = 12;
    us.step = 6;
    us.to = 12;
    const LossTableResult r = computeLossTable(us);
    // 60 ft rows of 12 in spacings: 60 emitters (accumulated 0.3048 m steps).
    const double s = 12 / 39.37;
    double length = 0;
    int n = 0;
    do {
        length += s;
        ++n;
    } while (3.281 * length < 60);
    // Only spacing and loss change units; flow and bore enter unconverted. Metres become psi
    // before rounding to a tenth: 10 m gives 14.50377, shown as 14.5.
    EXPECT_NEAR(r.cells[1][1], std::floor(0.5 + 10 * referenceLoss(us, n, s) * 14.50377 / 10) / 10,
                1e-9);
    EXPECT_EQ(std::floor(0.5 + 10 * (10 * 14.50377 / 10)) / 10, 14.5);
}

TEST(PressureLossTable, RefusesInputThatCannotBeTabled) {
    struct Case {
        const char *what;
        void (*change)(LossTableInput &);
    };
    const Case cases[] = {
        {"From 0", [](LossTableInput &i) { i.from = 0; }},
        {"Step 0", [](LossTableInput &i) { i.step = 0; }},
        {"empty range", [](LossTableInput &i) { i.to = -1; }},
        {"no bore", [](LossTableInput &i) { i.innerDiameter = 0; }},
        {"18 columns", [](LossTableInput &i) { i.to = 3.4; }},
        // Without a length term the emitters must stand more than .07 m apart.
        {"From .07 with e 0",
         [](LossTableInput &i) {
             i.lengthE = 0;
             i.from = .07;
         }},
        {"From 2.75 in. with e 0",
         [](LossTableInput &i) {
             i.lengthE = 0;
             i.unitSystem = 1;
             // 2.75 / 39.37 is about .0698 m, just under the limit.
             i.from = 2.75;
             i.step = 2;
             i.to = 20;
         }},
    };
    EXPECT_FALSE(lossTableRefusal(compensated()));
    LossTableInput near = compensated();
    near.lengthE = 0;
    near.from = .071;
    // At .071 m a friction length of .001 m remains, so the input is accepted; .07 itself is
    // refused.
    EXPECT_FALSE(lossTableRefusal(near));
    near.from = .07;
    EXPECT_EQ(lossTableRefusal(near).value_or(""),
              "Spacing From: The lateral's emitters stand only .07 m apart, and a lateral is not "
              "computed for emitters so close: type an emitter spacing above .07 m.");
    for (const Case &c : cases) {
        LossTableInput in = compensated();
        c.change(in);
        EXPECT_TRUE(lossTableRefusal(in)) << c.what;
    }
}

TEST(PressureLossTable, CurveColoursFollowThePaletteAndWrapAfterFifteen) {
    // Entry k - 1 belongs to curve k. The order is not a plain count: curve 7 takes 11, and curve
    // 16 returns to 0.
    const int expected[] = {0, 1, 2, 3, 4, 5, 11, 12, 10, 9, 10, 11, 12, 13, 14, 0, 1};
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(lossCurveColour(k), expected[k - 1]) << k;
}
