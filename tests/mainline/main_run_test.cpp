// The main/submain run on a line table, without the window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "mainline/class4_pipe.h"
#include "mainline/main_run.h"

using namespace mainline;

namespace {

// Hazen-Williams written out on its own: gradient in m per m for Q in m3/s
// and D in m, 10.67 Q^1.852 / (C^1.852 D^4.87), which the run's constants
// reproduce to a few tenths of a percent.
double referenceLoss(double qM3h, double c, double dMm, double l) {
    // The flow comes in m3/h and the diameter in mm, so both are converted before the formula. For
    // 10 m3/h, C 140, 50 mm and 100 m this gives about 4.52 m, against the 4.50 m expected of the
    // run. That gap is why comparisons with this function carry a tolerance of about 1 percent.
    const double q = qM3h / 3600, d = dMm / 1000;
    return 10.67 * std::pow(q, 1.852) / (std::pow(c, 1.852) * std::pow(d, 4.87)) * l;
}

// Class 4, with the coefficient the expected values were worked with.
void pickClass4() {
    handOverClass4();
    // Set after the hand-over, so that 145 stands whatever coefficient the hand-over stored.
    shared().SelectedPipeC = "145";
}

// Velocity in m/s for q in m3/h and d in mm; d / 2000 is the radius in metres. It uses 3.14 rather
// than a finer pi because the results are compared with texts cut to two decimals, where a small
// difference can change the last digit.
double velocity(double q, double d) {
    return q / 3600 / (3.14 * (d / 2000) * (d / 2000));
}

// One typed line, its fields in the order of grid columns 2 to 8: diameter, coefficient, section
// length, rise per section, flow per outlet, number of outlets, and allowed loss. An empty text
// stands for a cell left blank.
struct Line {
    const char *d, *c, *l, *s, *q, *n, *loss;
};

// The run reads and writes the global shared state as well as the grid and the window variables.
// The fixture resets the shared state around each test; a test that loops over cases has to renew
// the grid and the window variables itself.
class MainRunTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    // Writes the lines from row 1 on, since row 0 is not a line. Rows beyond the given ones keep
    // what they had, so a second fill on a used grid needs a fresh LineGrid first.
    void fill(std::initializer_list<Line> lines) {
        int r = 1;
        for (const Line &x : lines) {
            const char *cells[] = {x.d, x.c, x.l, x.s, x.q, x.n, x.loss};
            for (int k = 0; k < 7; ++k)
                grid.setCell(r, k + 2, cells[k]);
            ++r;
        }
    }
    // The argument is the typed count of limited segments, as text; it stays empty outside the
    // limited mode.
    RunOutcome run(const std::string &limited = "") {
        return runMainLine(grid, w, shared(), limited);
    }

    LineGrid grid;
    MainWindowVars w;
};

TEST_F(MainRunTest, SectionLossMatchesAnIndependentHazenWilliams) {
    for (double q : {1.0, 10.0, 55.0})
        for (double d : {20.0, 50.0, 160.0}) {
            // With a rise of 0 the result is friction alone, which is what the reference formula
            // gives.
            const double ours = sectionLoss(q, 140, d, 100, 0);
            EXPECT_NEAR(ours / referenceLoss(q, 140, d, 100), 1.0, 0.01) << q << " " << d;
        }
    // The rise is simply added to the friction: the same section with a rise of 2.5 differs by
    // exactly that.
    EXPECT_DOUBLE_EQ(sectionLoss(10, 140, 50, 100, 2.5) - sectionLoss(10, 140, 50, 100, 0), 2.5);
}

TEST_F(MainRunTest, HeadLossOfOneSectionInMetricAndUsUnits) {
    struct Case {
        double unit;
        const char *length, *flow, *col4, *col8;
    };
    // The same pipe typed in both unit systems: 328.084 ft is 100 m and 44.02867 gpm is 10 m3/h.
    // The loss of about 4.50 m is shown as 4.5, or times 1.450377 as 6.5 psi.
    const Case cases[] = {{0, "100", "10", "100", "4.5"},
                          {1, "328.084", "44.0286666666667", "328.084", " 6.5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        // The fixture's own SetUp runs once per test, so it is called again here to keep the first
        // unit system's results out of the second case. UnitSystem has to be set after it.
        SetUp();
        grid = LineGrid();
        w = MainWindowVars{};
        w.modes.HeadLossMode = 1;
        shared().UnitSystem = c.unit;
        fill({{"50", "140", c.length, "0", c.flow, "1", ""}});
        const RunOutcome out = run();
        ASSERT_EQ(out.end, RunOutcome::End::Done) << out.message;
        // The stored values are indexed by quantity first and line second, and the quantity is the
        // grid column less one: 3 is the length of column 4, 5 the flow and 7 the loss. They are
        // metric in both cases, while the grid keeps the typed units.
        EXPECT_NEAR(shared().MainLineValues(3, 1).num(), 100, 1e-9);
        EXPECT_NEAR(shared().MainLineValues(5, 1).num(), 10, 1e-9);
        const double h = shared().MainLineValues(7, 1).num();
        EXPECT_NEAR(h, 4.50, 0.005);
        EXPECT_NEAR(h, referenceLoss(10, 140, 50, 100), 0.03);
        EXPECT_EQ(grid.cell(1, 8), c.col8);
        EXPECT_EQ(grid.cell(1, 4), c.col4);
    }
}

TEST_F(MainRunTest, UsRequirementInPsiIsHeadInMetres) {
    pickClass4();
    shared().UnitSystem = 1;
    w.modes.OptimalPipeMode = 1;
    // In metric terms: sections of 20 m, 2 m3/h an outlet, five outlets and an allowed loss of 10
    // m, because 14.50377 psi divided by 1.450377 is 10.
    fill({{"", "145", "65.6168", "0", "8.80573333333333", "5", "14.50377"}});
    ASSERT_EQ(run().end, RunOutcome::End::Done);
    EXPECT_NEAR(shared().MainLineValues(7, 1).num(), 10, 1e-9);
    // The loss shown in psi to 0.1: the unrounded metric loss of the chosen
    // pipe, summed section by section, times 1.450377.
    const double d = Val(grid.cell(1, 2));
    double loss = 0;
    // Five outlets of 2 m3/h make the sections carry 2, 4, 6, 8 and 10 m3/h, counted from the far
    // end.
    for (int k = 1; k <= 5; ++k)
        loss += referenceLoss(2 * k, 145, d, 20);
    // The tolerance has two parts: 1 percent for the differing friction constants and 0.05 psi for
    // the rounding of the shown text to 0.1.
    EXPECT_NEAR(Val(grid.cell(1, 8)), loss * 1.450377, 0.01 * loss * 1.450377 + 0.05);
}

TEST_F(MainRunTest, SectionsCarryTheFlowOfEveryOutletBeyondThem) {
    // Outlets 3, 2 and 4 of 1 m3/h: line 3 carries 1..4, line 2 5..6, line 1 7..9.
    w.modes.HeadLossMode = 1;
    fill({{"40", "140", "10", "0", "1", "3", ""},
          {"40", "140", "10", "0", "1", "2", ""},
          {"40", "140", "10", "0", "1", "4", ""}});
    ASSERT_EQ(run().end, RunOutcome::End::Done);
    // Both ends are included. Stepping the flow by 1 visits one section at a time, because an
    // outlet here takes 1 m3/h; another outlet flow would need another step.
    const auto sum = [](int from, int to) {
        double h = 0;
        for (int q = from; q <= to; ++q)
            h += referenceLoss(q, 140, 40, 10);
        return h;
    };
    EXPECT_NEAR(shared().MainLineValues(7, 3).num(), sum(1, 4), 0.01 * sum(1, 4));
    EXPECT_NEAR(shared().MainLineValues(7, 2).num(), sum(5, 6), 0.01 * sum(5, 6));
    EXPECT_NEAR(shared().MainLineValues(7, 1).num(), sum(7, 9), 0.01 * sum(7, 9));
}

TEST_F(MainRunTest, VelocityOfTheFlowEnteringEachLine) {
    w.modes.HeadLossMode = 1;
    fill({{"63", "140", "10", "0", "2", "3", ""}, {"50", "140", "10", "0", "2", "3", ""}});
    ASSERT_EQ(run().end, RunOutcome::End::Done);
    EXPECT_EQ(grid.cell(1, 12), "1.06");
    EXPECT_EQ(grid.cell(2, 12), ".84");
    EXPECT_EQ(Trim(w.MaxVelocityText.str()), "1.06");

    // 1.2349 m/s shows as 1.23 m/s, and as 4.1 ft/s converted from the
    // velocity itself, not from its cut metric text.
    SetUp();
    grid = LineGrid();
    w = MainWindowVars{};
    w.modes.HeadLossMode = 1;
    shared().UnitSystem = 1;
    fill({{"53.53", "140", "328.084", "0", "44.0286666666667", "1", ""}});
    ASSERT_EQ(run().end, RunOutcome::End::Done);
    EXPECT_EQ(shared().MainLineTexts(11, 1), " 1.23");
    // 1.2349 x 3.28084 is 4.05, shown as 4.1; starting from the cut 1.23 would give 4.035 and show
    // 4.0.
    EXPECT_EQ(grid.cell(1, 12), " 4.1");
}

TEST_F(MainRunTest, OptimalPipeTakesTheSmallestOfTheClassAndCarriesTheRest) {
    pickClass4();
    w.modes.OptimalPipeMode = 1;
    fill({{"", "145", "20", "0", "2", "5", "3"}, {"", "145", "20", "0", "2", "5", "3"}});
    const RunOutcome out = run();
    ASSERT_EQ(out.end, RunOutcome::End::Done) << out.message;
    EXPECT_EQ(grid.cell(2, 2), "46");
    EXPECT_EQ(grid.cell(2, 13), "  50");
    EXPECT_EQ(grid.cell(2, 8), "2.9");
    EXPECT_EQ(grid.cell(1, 2), "69.2");
    EXPECT_EQ(grid.cell(1, 13), "  75");
    EXPECT_EQ(grid.cell(1, 8), "2.1");

    // Brute force: the first list diameter whose running loss never exceeds
    // the requirement, line 2 first, then line 1 with what line 2 left.
    const auto fits = [](double d, double qBeyond, double required, double *loss) {
        // The flow is raised before the loss is added, so qBeyond is the flow that passes on to
        // later lines. The loss is handed back only when all five sections fit, so a rejected
        // diameter leaves no partial sum behind.
        double a = 0, q = qBeyond;
        for (int n = 0; n < 5; ++n) {
            q += 2;
            a += referenceLoss(q, 145, d, 20);
            if (a > required)
                return false;
        }
        *loss = a;
        return true;
    };
    double loss2 = 0, loss1 = 0, d2 = 0, d1 = 0;
    // The search ends at the first diameter that fits, and it is the smallest only as long as the
    // class list runs from narrow to wide. Rows without a diameter are skipped.
    for (int j = 1; j <= 51 && d2 == 0; ++j)
        if (Val(shared().PipeClassList(j, 2)) > 0 &&
            fits(Val(shared().PipeClassList(j, 2)), 0, 3, &loss2))
            d2 = Val(shared().PipeClassList(j, 2));
    for (int j = 1; j <= 51 && d1 == 0; ++j)
        if (Val(shared().PipeClassList(j, 2)) > 0 &&
            fits(Val(shared().PipeClassList(j, 2)), 10, 3 - loss2 + 3, &loss1))
            d1 = Val(shared().PipeClassList(j, 2));
    EXPECT_EQ(d2, 46);
    EXPECT_EQ(d1, 69.2);
}

TEST_F(MainRunTest, RequirementNotAboveTheRiseIsAnError) {
    pickClass4();
    w.modes.OptimalPipeMode = 1;
    // Three sections rising 1 m each use up the whole allowance of 3 m, leaving nothing for
    // friction. Equality already counts as an error.
    fill({{"", "145", "20", "1", "2", "3", "3"}});
    EXPECT_EQ(run().end, RunOutcome::End::ElevationError);
}

TEST_F(MainRunTest, RefusesWhatWouldLeaveFrictionOut) {
    // The mode flags stand in the order head loss, optimal pipe, ideal telescope, limited
    // telescope. The pipe field tells whether a class is handed over before the run, and limited
    // is the typed segment count. The message is matched as a part, so the rest of the wording may
    // change freely.
    struct Case {
        const char *what;
        ModeFlags modes;
        bool pipe;
        Line line;
        const char *limited;
        const char *message; // a part of the refusal
    };
    // Several cases sit right at a limit: a limited count of 2 for a line that needs at most 1,
    // and 201 outlets where 200 ideal sections are allowed.
    const Case cases[] = {
        {"no diameter",
         {1, 0, 0, 0},
         true,
         {"", "140", "10", "0", "1", "2", ""},
         "",
         "Line 1, I.D   (mm.) is 0."},
        {"no coefficient",
         {1, 0, 0, 0},
         false,
         {"50", "", "10", "0", "1", "2", ""},
         "",
         "Line 1, Fricti Parame (c.) is 0."},
        {"optimal without a pipe",
         {0, 1, 0, 0},
         false,
         {"", "140", "10", "0", "1", "2", "5"},
         "",
         "Choose a pipe"},
        {"ideal without a class",
         {0, 0, 1, 0},
         false,
         {"", "140", "10", "0", "1", "2", "5"},
         "",
         "Choose a pipe"},
        {"limited count of 0",
         {0, 0, 0, 1},
         true,
         {"63", "145", "10", "0", "1", "2", "5"},
         "0",
         "No. Of Limited"},
        {"limited count above the segments",
         {0, 0, 0, 1},
         true,
         {"63", "145", "10", "0", "1", "2", "5"},
         "2",
         "No. Of Limited"},
        {"decimal comma",
         {1, 0, 0, 0},
         true,
         {"50", "140", "1,5", "0", "1", "2", ""},
         "",
         "Line 1, Section Length  (m.)"},
        {"limited diameter wider than the class",
         {0, 0, 0, 1},
         true,
         {"4000", "145", "10", "0", "1", "2", "5"},
         "1",
         "no pipe of the chosen class is 4000 mm or wider"},
        {"split without a smaller diameter",
         {0, 0, 1, 0},
         true,
         {"", "145", "1", "0", ".1", "1", "10"},
         "",
         "no diameter below"},
        {"optimal search past every diameter",
         {0, 1, 0, 0},
         true,
         {"", "145", "1000", "0", "100000", "1", ".0001"},
         "",
         "no inner diameter up to 3000"},
        // Far below any pipe's: the friction would overflow.
        {"coefficient no pipe has",
         {1, 0, 0, 0},
         true,
         {"50", "1e-300", "10", "0", "1", "2", ""},
         "",
         "Line 1, Fricti Parame (c.) is too small"},
        {"coefficient no pipe has, optimal",
         {0, 1, 0, 0},
         true,
         {"", "1e-300", "10", "0", "1", "2", "5"},
         "",
         "Line 1, Fricti Parame (c.) is too small"},
        {"diameter no pipe has",
         {1, 0, 0, 0},
         true,
         {"1e-300", "140", "10", "0", "1", "2", ""},
         "",
         "Line 1, I.D   (mm.) is too small"},
        {"more ideal sections than lines",
         {0, 0, 1, 0},
         true,
         {"", "145", "1", "0", "1", "201", "10"},
         "",
         "must be at most 200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The reset has to come before the class is handed over, since it would wipe the class
        // list again.
        SetUp();
        if (c.pipe)
            pickClass4();
        grid = LineGrid();
        w = MainWindowVars{};
        w.modes = c.modes;
        fill({c.line});
        const RunOutcome out = run(c.limited);
        EXPECT_EQ(out.end, RunOutcome::End::Refused);
        EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
    }
}

// Ten sections of 20 m with flows from 10 down to 1 m3/h share an allowed loss of 2 m.
// Neighbouring sections of equal diameter are merged into one grid row, so the rows left must
// narrow strictly from the inlet on.
TEST_F(MainRunTest, IdealTelescopeNeverNarrowsTowardTheInletAndMergesSegments) {
    pickClass4();
    w.modes.IdealTelescopeMode = 1;
    fill({{"", "145", "20", "0", "1", "10", "2"}});
    const RunOutcome out = run();
    ASSERT_EQ(out.end, RunOutcome::End::Done) << out.message;
    // Every section before the merge: each at least as wide as the one beyond it.
    double lossSum = 0;
    int outlets = 0;
    // Larger than any pipe, so that the first row passes the comparison.
    double previous = 1e9;
    for (int r = 1; r < grid.rows(); ++r) {
        const double d = Val(grid.cell(r, 2));
        EXPECT_GT(d, 0);
        EXPECT_LT(d, previous);
        previous = d;
        outlets += int(Val(grid.cell(r, 7)));
        lossSum += Val(grid.cell(r, 8));
    }
    EXPECT_EQ(outlets, 10);
    // The 0.05 above the allowed 2 m leaves room for the rounding of the shown losses being
    // summed.
    EXPECT_LE(lossSum, 2.05);
    // The velocity of the last section of a segment uses the flow entering it.
    const int last = grid.rows() - 1;
    const double d = Val(grid.cell(last, 2));
    // With the diameter in mm and the flow in m3/h, dividing by 0.0036 gives m/s: 3600 seconds
    // times the 1e-6 m2 in a mm2. The next check cuts the result to two decimals, as the grid
    // does.
    const double v = 1 / ((d / 2) * (d / 2) * 3.14) / 0.0036; // the far section carries 1 m3/h
    EXPECT_EQ(Val(grid.cell(last, 12)), Int(v * 100) / 100);
}

TEST_F(MainRunTest, LimitedTelescopeKeepsEverySectionAtLeastAsWideAsSegmentN) {
    pickClass4();
    w.modes.IdealTelescopeMode = 1;
    fill({{"", "145", "20", "0", "1", "10", "2"}});
    shared().MainLineFirstHeadLoss = "2"; // typed into line 1's head loss
    RunOutcome ideal = run();
    ASSERT_EQ(ideal.end, RunOutcome::End::Done) << ideal.message;
    const int segments = grid.rows() - 1;
    ASSERT_GE(segments, 2);
    // Read before the prefill and the second run, which rewrite the grid.
    const double segmentTwo = Val(grid.cell(2, 2));

    limitedPrefill(grid, w, shared());
    // 200 m in all at 20 m a section gives ten outlets again, and the allowed loss is the one kept
    // in MainLineFirstHeadLoss.
    EXPECT_EQ(grid.cell(1, 7), " 10");
    EXPECT_EQ(Trim(grid.cell(1, 8)), "2");
    grid.setRows(3); // two limited diameters typed
    const RunOutcome limited = run("2");
    ASSERT_EQ(limited.end, RunOutcome::End::Done) << limited.message;
    // The limited run puts the mode flags back to ideal telescope when it ends, so the limited
    // flag set by the prefill does not last into a later run.
    EXPECT_EQ(w.modes.IdealTelescopeMode, 1);
    EXPECT_EQ(w.modes.LimitedTelescopeMode, 0);
    EXPECT_EQ(w.LimitedCount, 2);
    int outlets = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        EXPECT_GE(Val(grid.cell(r, 2)), segmentTwo) << r;
        outlets += int(Val(grid.cell(r, 7)));
    }
    EXPECT_EQ(outlets, 10);
}

TEST_F(MainRunTest, ASingleSectionIsSplitIntoTwoDiameters) {
    pickClass4();
    w.modes.IdealTelescopeMode = 1;
    // With a single outlet there is no change of flow along the line to narrow the pipe by, so the
    // one 100 m section is itself divided: a wide part at the inlet and a narrow part downstream.
    fill({{"", "145", "100", "0", "10", "1", "3"}});
    const RunOutcome out = run();
    ASSERT_EQ(out.end, RunOutcome::End::Done) << out.message;
    EXPECT_FALSE(out.limitedButton);
    ASSERT_EQ(grid.rows(), 3);
    const double d1 = Val(grid.cell(1, 2)), d2 = Val(grid.cell(2, 2));
    const double l1 = Val(grid.cell(1, 4)), l2 = Val(grid.cell(2, 4));
    EXPECT_GT(d1, d2);
    EXPECT_GT(d2, 0);
    EXPECT_EQ(l1 + l2, 100);
    // The shortest downstream length whose two losses reach the requirement.
    const auto total = [&](double down) {
        return referenceLoss(10, 145, d1, 100 - down) + referenceLoss(10, 145, d2, down);
    };
    // These two checks pin the downstream length to the metre: at l2 the loss reaches 3 m, and one
    // metre less falls short of it. The 1 percent either way covers the differing friction
    // constants.
    EXPECT_GE(total(l2), 3 * 0.99);
    EXPECT_LT(total(l2 - 1), 3 * 1.01);
    // Both segments carry the whole flow.
    EXPECT_EQ(Val(grid.cell(2, 12)), Int(velocity(10, d2) * 100) / 100);
}

TEST_F(MainRunTest, LinesWithoutOutletsShowNoLossAndMissingRowsAreNoLines) {
    w.modes.HeadLossMode = 1;
    fill({{"50", "140", "10", "0", "1", "", ""}, {"50", "140", "10", "0", "1", "2", ""}});
    shared().MainLineValues(7, 1) = 3.7; // left by an earlier run
    shared().MainLineTexts(7, 1) = " 3.7";
    ASSERT_EQ(run().end, RunOutcome::End::Done);
    EXPECT_EQ(grid.cell(1, 8), "");

    LineGrid shortGrid(3); // the grid has two lines only
    shortGrid.setCell(1, 2, "50");
    shortGrid.setCell(1, 3, "140");
    shortGrid.setCell(1, 4, "10");
    shortGrid.setCell(1, 6, "1");
    shortGrid.setCell(1, 7, "1");
    MainWindowVars v;
    v.modes.HeadLossMode = 1;
    resetSharedState();
    // Set after the reset, which would otherwise erase it.
    shared().SelectedPipeC = "140"; // the coefficient a new line takes
    ASSERT_EQ(runMainLine(shortGrid, v, shared(), "").end, RunOutcome::End::Done);
    // No line changed on a second run: it adds line 2, a copy of line 1.
    ASSERT_EQ(runMainLine(shortGrid, v, shared(), "").end, RunOutcome::End::Done);
    EXPECT_EQ(v.LineCount, 2);
    EXPECT_EQ(shortGrid.cell(2, 2), "50");
}

// 400 m at 50 m a section makes 8 outlets; the rise of 8 m and the flow of 16 m3/h divided by 8
// give 1 and 2 per section.
TEST_F(MainRunTest, PrefillTurnsTheTotalsIntoOneLine) {
    grid.setCell(1, 4, "50");
    w.RunTotalFlow = 16;
    w.RunTotalLength = 400;
    w.RunTotalSlope = 8;
    limitedPrefill(grid, w, shared());
    EXPECT_EQ(grid.cell(1, 7), " 8");
    EXPECT_EQ(grid.cell(1, 5), " 1");
    EXPECT_EQ(grid.cell(1, 6), " 2");
    EXPECT_EQ(w.modes.LimitedTelescopeMode, 1);
    // The product's pressure never becomes line 1's allowed loss.
    shared().SelectedPressureText = "2.5";
    limitedPrefill(grid, w, shared());
    EXPECT_EQ(grid.cell(1, 8), "");
}

// A total length that is no whole multiple of line 1's section length: the
// line gets the nearest whole outlet count (at least one) and sections that
// keep the pipeline's total length, rise and flow.
TEST_F(MainRunTest, PrefillMakesAWholeOutletCountThatKeepsTheTotals) {
    struct Case {
        const char *what, *section, *outlets;
        double length, rise, flow;
        int expected; // outlets, worked by hand
    };
    // For 350 m at 200 m the ratio 1.75 becomes 2 outlets, so the section length turns into 175 m,
    // the rise into 1.5 m and the flow into 25 m3/h. A ratio of 2.5 goes up to 3, and 0.33 is
    // lifted to 1 so that no total is divided by 0.
    const Case cases[] = {
        {"1.75 sections", "200", "1", 350, 3, 50, 2},
        {"a half goes up", "100", "1", 250, 5, 10, 3},
        {"below one half", "300", "1", 100, 1, 4, 1},
        {"just below a whole", "50", "1", 1199, -12, 30, 24},
        {"no section length: the count stands", "", "4", 100, 2, 8, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid = LineGrid();
        w = MainWindowVars{};
        grid.setCell(1, 4, c.section);
        grid.setCell(1, 7, c.outlets);
        w.RunTotalLength = c.length;
        w.RunTotalSlope = c.rise;
        w.RunTotalFlow = c.flow;
        limitedPrefill(grid, w, shared());
        const double n = Val(grid.cell(1, 7));
        EXPECT_EQ(n, c.expected);
        // The cells have to hold the shares with full digits: 250 m over 3 outlets is 83.333...,
        // and a text rounded to a few decimals would miss the total by more than 1e-9.
        EXPECT_NEAR(n * Val(grid.cell(1, 4)), c.length, 1e-9);
        EXPECT_NEAR(n * Val(grid.cell(1, 5)), c.rise, 1e-9);
        EXPECT_NEAR(n * Val(grid.cell(1, 6)), c.flow, 1e-9);
    }
    // No count to share the totals by: the line stays as it was.
    grid = LineGrid();
    // Neither a section length nor an outlet count is given, so the typed flow of 7 must survive
    // even though the run's total flow is 50.
    grid.setCell(1, 6, "7");
    w.RunTotalFlow = 50;
    limitedPrefill(grid, w, shared());
    EXPECT_EQ(grid.cell(1, 6), "7");
    EXPECT_EQ(grid.cell(1, 7), "");
}

} // namespace
