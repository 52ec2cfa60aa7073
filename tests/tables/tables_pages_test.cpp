// The printed pages of the lateral-length tables, read from the recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/shared_state.h"
#include "chart_axis_check.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "tables/length_table_page.h"
#include "tables/pressure_loss_page.h"
#include "tables/tables_state.h"

namespace {

// Builds lateral-length and pressure-loss pages into a recording printer and checks the recorded
// text runs and drawings by exact text, position and width. The usual path is to set shared(),
// take the ranges and product from it, compute a result or fill its grid by hand, print, then read
// the pages back. Shared state is reset before each test but not between the cases inside one, so
// a loop must set again whatever an earlier case changed. Several tests set the unit both in
// shared() and in the input, since both are handed to the page printer. Positions are compared
// with ==, so a layout change of even one twip in a column or axis means updating the figures
// here.
class TablesPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        SharedState &s = shared();
        // With exponent .5 this coefficient makes the flow exactly 2 at a head of 10: 2 / sqrt(10)
        // * sqrt(10) = 2. Expected flows further down repeat the same expression.
        s.EmitterK = 2 / std::sqrt(10.0);
        s.EmitterX = 0.5;
        s.LateralInnerDiameter = 14;
        s.InsertionLossCoefficient = 0;
        s.InsertionLossExponent = 0;
        s.SpacingLengthCorrection = 0.07;
        s.SelectedPipeID = "14";
        s.SelectedPipeOD = "16 mm";
        s.SelectedModel = "16/2";
    }
    // Gives 11 slopes (-5 to 5) by 3 criteria (10, 15, 20), so 33 rows, and 5 heads (10 to 30) by
    // 6 spacings (.2 to 1.2), so 30 columns; the literal 33 and 30 in the tests come from here.
    // The product is read from shared() at the moment of the call, so a test that changes the
    // emitter, the bore or the spacing correction must do it before calling. The unit system is
    // left for the caller to set.
    static LengthTableInput ranges() {
        LengthTableInput in;
        in.slope = {-5, 1, 5};
        in.criterion = {10, 5, 20};
        in.head = {10, 5, 30};
        in.spacingFrom = .2;
        in.spacingStep = .2;
        in.product = lengthProduct(shared());
        return in;
    }
    // Compares whole runs, blanks included, on all pages: " 1.0 bar--" is found only with its
    // leading blank. A text that is merely part of a longer run does not count.
    static bool printed(const ReportPrinter &p, const std::string &t) {
        for (int page = 0; page < p.pageCount(); ++page)
            for (const TextRun &r : p.pages()[page].texts)
                if (r.text == t)
                    return true;
        return false;
    }
    // Looks at the last page alone, because the chart is printed last and may have a page to
    // itself. The printer must already hold a page, and y must match exactly.
    static bool labelAt(const ReportPrinter &p, const std::string &t, double y) {
        for (const TextRun &r : p.pages().back().texts)
            if (r.text == t && r.y == y)
                return true;
        return false;
    }
    // The texts printed at x = 600 left of the chart's grid, top to bottom.
    static std::vector<std::string> axisLabels(const ReportPrinter &p, double yFrom) {
        // The slope labels of the table also stand at x = 600, so yFrom has to lie below the
        // table's last row and above the chart's first label.
        std::vector<TextRun> runs;
        for (const TextRun &r : p.pages().back().texts)
            if (r.x == 600 && r.y > yFrom)
                runs.push_back(r);
        // y grows down the page, so sorting by falling y puts the label nearest the foot first.
        // Expected lists therefore start with the lowest label, such as " 0%" before " 10%".
        std::sort(runs.begin(), runs.end(),
                  [](const TextRun &a, const TextRun &b) { return a.y > b.y; });
        std::vector<std::string> out;
        for (const TextRun &r : runs)
            out.push_back(r.text);
        return out;
    }
};

} // namespace

TEST_F(TablesPageTest, LengthPageHeadsFlowsAndUniformityLabels) {
    const LengthTableInput in = ranges();
    const LengthTableResult r = computeLengthTable(in);
    ReportPrinter p;
    printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "1/2/2027");
    // The heads are entered in metres and printed divided by 10: 10, 15, 20, 25 and 30 become P-1
    // to P-3.
    for (const char *head : {"P-1", "P-1.5", "P-2", "P-2.5", "P-3"})
        EXPECT_TRUE(printed(p, head)) << head;
    EXPECT_TRUE(printed(p, " 1.0 bar--"));
    EXPECT_TRUE(printed(p, " 3.0 bar--"));
    EXPECT_EQ(axisLabels(p, 11600), (std::vector<std::string>{" 0%", " 10%", " 20%", " 30%"}));
    EXPECT_EQ(p.pageCount(), 1);

    LengthTableInput eu = ranges();
    eu.uniformity = true;
    // A uniformity range runs downward although its step is written as a positive number: 90, 85,
    // 80. That keeps three criteria per slope, as in the flow-variation table.
    eu.criterion = {90, 5, 80};
    ReportPrinter q;
    printLengthPage(q, shared(), eu, computeLengthTable(eu), LengthChart::Uniformity, "");
    EXPECT_EQ(axisLabels(q, 11600),
              (std::vector<std::string>{" 80", " 82", " 84", " 86", " 88", " 90", " 92", " 94"}));
}

TEST_F(TablesPageTest, OnlyComputedHeadsArePrinted) {
    LengthTableInput in = ranges();
    in.head = {10, 5, 15};
    ReportPrinter p;
    printLengthPage(p, shared(), in, computeLengthTable(in), LengthChart::PressureLoss, "");
    EXPECT_TRUE(printed(p, "P-1.5"));
    EXPECT_FALSE(printed(p, "P-2"));
    // Two groups of six spacing headings.
    int headings = 0;
    // findAll also returns runs that merely contain the text, such as a curve's label with its
    // unit, so only exact matches are added. One heading " 1.2" per head gives 2.
    for (const TextHit &h : p.findAll(" 1.2"))
        headings += h.run.text == " 1.2";
    EXPECT_EQ(headings, 2);
}

TEST_F(TablesPageTest, FlowLinesForEveryHead) {
    struct Case {
        double h;
        const char *head;
    };
    // The head label is h / 10 with at least one decimal: 100 gives " 10.0" and 20 gives " 2.0",
    // while 12.5 keeps both its decimals as " 1.25".
    const Case cases[] = {{100, " 10.0"}, {12.5, " 1.25"}, {20, " 2.0"}, {15, " 1.5"}};
    for (const Case &c : cases) {
        const auto line = lengthFlowLine(shared(), c.h);
        ASSERT_TRUE(line) << c.h;
        EXPECT_EQ(line->head + line->unit, std::string(c.head) + " bar--");
        // The flow is rounded half up to tenths. For h = 100 the sum is 10 * 6.3246 + .5 = 63.7,
        // floored to 63, which gives 6.3.
        EXPECT_EQ(line->flow,
                  Str(std::floor(std::pow(c.h, 0.5) * (2 / std::sqrt(10.0) * 10) + .5) / 10));
    }
    shared().UnitSystem = 1;
    // A US head of 14.50377 must give the flow of h = 10, scaled by .264 and rounded to
    // hundredths: .264 * 200 = 52.8, plus .5 floored is 53, which gives .53.
    const auto us = lengthFlowLine(shared(), 14.50377);
    ASSERT_TRUE(us);
    EXPECT_EQ(
        us->flow,
        Str(std::floor(0.264 * (std::pow(10.0, 0.5) * (2 / std::sqrt(10.0) * 100)) + .5) / 100));
}

TEST_F(TablesPageTest, ALongTableLeavesTheChartAPageOfItsOwn) {
    LengthTableInput in = ranges();
    // 17 slopes by 3 criteria make 51 rows instead of 33, too many to leave room for the chart
    // below them. The table must still end above the foot of the first page, and the chart's title
    // must move to the second.
    in.slope = {-8, 1, 8};
    ReportPrinter p;
    printLengthPage(p, shared(), in, computeLengthTable(in), LengthChart::PressureLoss, "");
    ASSERT_EQ(p.pageCount(), 2);
    double lowest = 0;
    for (const TextRun &r : p.pages()[0].texts)
        lowest = std::max(lowest, r.y);
    EXPECT_LT(lowest, p.pageHeight());
    EXPECT_TRUE(p.findText("Performance curves")->page == 1);
}

// 61 slopes of one criterion: the most rows the tables window computes. The
// body breaks between slope blocks and repeats the heads on every page.
TEST_F(TablesPageTest, TheLargestTablePrintsOnAFewPagesEachWithItsHeads) {
    LengthTableInput in = ranges();
    in.slope = {-30, 1, 30};
    in.criterion = {10, 5, 10};
    const LengthTableResult r = computeLengthTable(in);
    ReportPrinter p;
    printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
    EXPECT_LE(p.pageCount(), 4);
    std::vector<std::string> slopes;
    for (int page = 0; page < p.pageCount(); ++page) {
        int heads = 0, rows = 0;
        for (const TextRun &t : p.pages()[page].texts) {
            // A run's y is its top, so its height is added; otherwise a last line starting just
            // above the foot would pass while being cut off.
            EXPECT_LE(t.y + chart_check::runHeight(t), p.pageHeight()) << page << ": " << t.text;
            heads += t.text.rfind("P-", 0) == 0;
            // The chart's axis labels share x = 600 with the slopes but carry a percent sign,
            // which tells them apart here.
            if (t.x == 600 && chart_check::isFigure(t.text) &&
                t.text.find('%') == std::string::npos) {
                slopes.push_back(t.text);
                ++rows;
            }
        }
        // A page that holds just the chart has no slope rows and needs no heads, so it is left out
        // of this check.
        if (rows > 0)
            EXPECT_EQ(heads, 5) << "page " << page;
    }
    // Comparing the collected slopes one by one with -30 to 30 shows that no page break drops,
    // repeats or reorders a block. The size is asserted first because the loop indexes up to 60.
    ASSERT_EQ(slopes.size(), 61u);
    for (int i = 0; i < 61; ++i)
        EXPECT_EQ(slopes[i], Str(-30 + i));
}

// Cells without a length print "--", and cells of the longest lateral fed at
// exactly the head print their length marked; the legend says once how each
// came about, and only when the printed table holds one.
TEST_F(TablesPageTest, TheLegendExplainsDashesAndFixedInletLengthsOnce) {
    const LengthTableInput in = ranges();
    // The baseline is a computed table with its marks cleared and its missing lengths replaced by
    // 50, so it holds neither dashes nor fixed-inlet cells. Each case changes a copy, which makes
    // the expected counts exactly what its own lambda adds.
    LengthTableResult plain = computeLengthTable(in);
    for (int row = 0; row < kLengthGridSize; ++row)
        for (int col = 0; col < kLengthGridSize; ++col) {
            plain.fixedInlet[row][col] = false;
            if (plain.cells[row][col] == kNoLength)
                plain.cells[row][col] = 50;
        }
    const char *dashes = "--  no lateral of that kind meets its head pressure";
    struct Case {
        const char *what;
        void (*mark)(LengthTableResult &);
        std::size_t dashCells, dashNotes;
        std::vector<std::string> markedCells;
        std::size_t fixedNotes;
    };
    const Case cases[] = {
        {"neither", [](LengthTableResult &) {}, 0, 0, {}, 0},
        {"a cell without a length",
         [](LengthTableResult &r) { r.cells[4][7] = kNoLength; },
         1,
         1,
         {},
         0},
        {"two fixed-inlet cells",
         [](LengthTableResult &r) {
             r.cells[4][7] = 123;
             r.cells[5][8] = 1234;
             r.fixedInlet[4][7] = r.fixedInlet[5][8] = true;
         },
         0,
         0,
         {"123*", "1234*"},
         1},
        {"a fixed-inlet cell beyond the printed table",
         [](LengthTableResult &r) { r.fixedInlet[60][60] = true; },
         0,
         0,
         {},
         0},
    };
    // The mark also occurs in the legend, so only runs that begin with a digit count as cells.
    // This works because a marked length is printed without the leading blank that plain lengths
    // have. The cast is needed because isdigit is undefined for negative char values.
    const auto markedCells = [](const ReportPrinter &p) {
        std::vector<std::string> cells;
        for (const TextHit &h : p.findAll(kFixedInletMark))
            if (std::isdigit(static_cast<unsigned char>(h.run.text[0])))
                cells.push_back(h.run.text);
        return cells;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LengthTableResult r = plain;
        c.mark(r);
        ReportPrinter p;
        printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
        // The leading blank separates the cells from the legend line, whose text begins directly
        // with the dashes.
        EXPECT_EQ(p.findAll(" --").size(), c.dashCells);
        EXPECT_EQ(p.findAll(dashes).size(), c.dashNotes);
        EXPECT_EQ(markedCells(p), c.markedCells);
        for (const char *line : kFixedInletLegend)
            EXPECT_EQ(p.findAll(line).size(), c.fixedNotes) << line;
    }
}

// Every length and spacing heading stays over its group's rule and clear of
// the next column: four-digit lengths in feet, five-digit lengths, marked
// lengths, and spacings of From .2 by 100.
TEST_F(TablesPageTest, LengthsAndSpacingsStayOverTheirGroupsRule) {
    for (double unit : {0.0, 1.0}) {
        shared().UnitSystem = unit;
        LengthTableInput in = ranges();
        in.unitSystem = unit;
        LengthTableResult r;
        // Spacings are stored from index 1, while the cell rows and columns start at 0. The
        // headings become .2, 100.2 and so on to 500.2.
        for (int j = 1; j <= kSpacingsPerHead; ++j)
            r.spacings[j] = .2 + 100 * (j - 1);
        for (int row = 0; row < 33; ++row)
            for (int col = 0; col < 30; ++col) {
                // Every third column gets five digits and every odd column a mark, so all four
                // combinations occur: column 0 holds a plain five-digit length, column 3 a marked
                // one, column 1 a marked four-digit one and column 2 a plain one.
                r.cells[row][col] = (col % 3 == 0 ? 99999 : 8888) - row;
                r.fixedInlet[row][col] = col % 2 == 1;
            }
        ReportPrinter p;
        printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
        std::vector<TextRun> columns;
        for (const TextRun &t : p.pages()[0].texts)
            for (int g = 0; g < 5; ++g)
                for (int j = 0; j < kSpacingsPerHead; ++j)
                    if (t.x == 1100 + 2020.0 * g + 300.0 * j && t.y < 11000 &&
                        chart_check::isFigure(t.text)) {
                        columns.push_back(t);
                        // Columns are 300 twips apart, but the group's rule ends 50 short of a
                        // full sixth column: in the first group that column starts at 2600 and
                        // must end by 2850, not 2900. The smaller of the two limits therefore
                        // decides.
                        const double ruleEnd = 2850 + 2020.0 * g;
                        EXPECT_LE(chart_check::inked(t).right, std::min(ruleEnd, t.x + 300))
                            << unit << ": " << t.text;
                    }
        // The cells alone are 30 * 33 = 990, so a larger count shows that the headings were
        // collected too. Without a count, a moved column would match nothing and the checks would
        // pass on an empty list.
        EXPECT_GT(columns.size(), 30u * 33);
        for (std::size_t i = 0; i < columns.size(); ++i)
            for (std::size_t k = i + 1; k < columns.size(); ++k)
                EXPECT_FALSE(chart_check::touches(columns[i], columns[k]))
                    << columns[i].text << " and " << columns[k].text;
    }
}

// The longest axes the pages can get: lengths of 240 km on the length charts,
// spacings up to 1200 m on the loss chart.
TEST_F(TablesPageTest, AxisLabelsNeverTouchOnTheLongestAxes) {
    for (double unit : {0.0, 2.0})
        for (LengthChart chart : {LengthChart::PressureLoss, LengthChart::Uniformity})
            for (int reference : {147, 2400, 240000}) {
                shared().UnitSystem = unit;
                const LengthTableInput in = ranges();
                LengthTableResult r;
                // Under the default ranges row 17 is slope 0 with the third criterion, since 17 =
                // 5 * 3 + 2, and column 17 is the head of 20 with the sixth spacing. The charts
                // take their length scale from this cell, so setting it alone chooses the axis.
                r.cells[17][17] = reference;
                for (int j = 1; j <= 6; ++j)
                    r.spacings[j] = .2 * j;
                ReportPrinter p;
                printLengthPage(p, shared(), in, r, chart, "");
                const std::string what = "length chart " + std::to_string(reference);
                if (reference == 147) // a usual axis keeps its labels every 50 (100 ft)
                    EXPECT_TRUE(labelAt(p, unit == 0 ? " 50" : " 100", 14950)) << what;
                // Demanding more than 4 keeps the check from passing on an axis that has lost
                // nearly all its labels.
                EXPECT_GT(chart_check::expectApart(p, p.pageCount() - 1, 11200, 1000, 14900, what),
                          4)
                    << what;
            }
    shared().UnitSystem = 0;
    for (double to : {1.2, 120.0, 1200.0}) {
        // From and Step are both a twelfth of To, so 1200 runs from 100 to 1200 by 100 and the
        // widest axis gets a full set of spacings.
        const LossTableInput in = lossTableInput(shared(), to / 12, to / 12, to);
        ReportPrinter p;
        printPressureLossPage(p, shared(), in, computeLossTable(in), "");
        const std::string what = "loss chart to " + std::to_string(to);
        if (to == 1.2)
            EXPECT_TRUE(labelAt(p, " 50 ", 14850)) << what;
        EXPECT_GT(chart_check::expectApart(p, p.pageCount() - 1, 11200, 1000, 14800, what), 4)
            << what;
    }
}

// The labels at the curves' ends stand apart on every chart: curves that end
// close together (at the right edge, or at the top of the loss grid) would
// print them over one another. Every curve keeps its label.
TEST_F(TablesPageTest, CurveLabelsNeverTouch) {
    // A 0.632 l/h dripline on a 14 mm bore: with the default spacings "1.2 m."
    // and "1.4 m." end on one another at the right edge; by 100 m, 13 pairs.
    struct LossCase {
        double unit, from, step, to, flow, bore;
    };
    const LossCase losses[] = {{0, .2, .2, 1.2, .632, 14},
                               {0, .2, 100, 1200, .632, 14},
                               {0, .2, .2, 1.2, .632, 18},
                               {1, 12, 6, 42, .632, 14},
                               {2, 30, 6, 72, 2, 14}};
    SharedState &s = shared();
    s.InsertionLossCoefficient = 1e-7;
    s.InsertionLossExponent = 1.4;
    for (const LossCase &c : losses) {
        s.UnitSystem = c.unit;
        s.EmitterK = c.flow;
        s.LateralInnerDiameter = c.bore;
        // The input is built from shared state, so the unit, flow and bore of the case have to be
        // in place before this call.
        const LossTableInput in = lossTableInput(s, c.from, c.step, c.to);
        const LossTableResult r = computeLossTable(in);
        ReportPrinter p;
        printPressureLossPage(p, s, in, r, "");
        const std::string what =
            "loss chart " + Str(c.from) + " by" + Str(c.step) + ", bore" + Str(c.bore);
        chart_check::expectApart(p, p.pageCount() - 1, 10900, 1000, 14800, what);
        // Labels could also be kept apart by leaving some out, so their number must equal the
        // number of computed spacing columns.
        EXPECT_EQ(chart_check::curveLabels(p, p.pageCount() - 1), r.columns) << what;
    }
    // Puts back the emitter, bore and insertion loss that the loss cases changed; ranges() below
    // would otherwise carry them into the length charts.
    s.EmitterK = 2 / std::sqrt(10.0);
    s.LateralInnerDiameter = 14;
    s.InsertionLossCoefficient = 0;
    for (double unit : {0.0, 1.0, 2.0})
        for (LengthChart chart : {LengthChart::PressureLoss, LengthChart::Uniformity})
            for (bool eu : {false, true}) {
                s.UnitSystem = unit;
                LengthTableInput in = ranges();
                in.unitSystem = unit;
                // Each unit gets a usual range of six spacings: .2 to 1.2, 12 to 42, or 30 to 60.
                // Six spacings mean six curves, hence the label count expected below.
                in.spacingFrom = unit == 0 ? .2 : unit == 1 ? 12 : 30;
                in.spacingStep = unit == 0 ? .2 : 6;
                in.uniformity = eu;
                in.criterion = eu ? TableRange{90, 5, 80} : TableRange{10, 5, 20};
                ReportPrinter p;
                printLengthPage(p, s, in, computeLengthTable(in), chart, "");
                const std::string what = "length chart, unit " + Str(unit) +
                                         (chart == LengthChart::PressureLoss ? " loss" : " FV/EU") +
                                         (eu ? " EU" : " FV");
                chart_check::expectApart(p, p.pageCount() - 1, 11000, 1000, 14900, what);
                EXPECT_EQ(chart_check::curveLabels(p, p.pageCount() - 1), 6) << what;
            }
}

TEST_F(TablesPageTest, ReferenceLengthFallsBackToTheLongestCell) {
    LengthTableResult r;
    // The fixed cell supplies the reference when its length is usable; here 147 is returned
    // although it is also the longest.
    r.cells[17][17] = 147;
    EXPECT_EQ(curvesReferenceLength(r), 147);
    // Rounding to the nearest 5: 147 / 5 = 29.4, plus .5 is 29.9, floored to 29, times 5 gives
    // 145.
    EXPECT_EQ(5 * std::floor(147 / 5.0 + 0.5), 145);
    // A length of 2 is too short to scale a chart by, so the longest cell of the grid, 80 at
    // another position, is taken instead.
    r.cells[17][17] = 2;
    r.cells[3][4] = 80;
    EXPECT_EQ(curvesReferenceLength(r), 80);
}

TEST_F(TablesPageTest, LossPageLabelsAndCurvesStayOnTheGrid) {
    shared().InsertionLossCoefficient = 1e-7;
    shared().InsertionLossExponent = 1.4;
    shared().EmitterK = 2;
    for (double unit : {0.0, 1.0}) {
        shared().UnitSystem = unit;
        const LossTableInput in =
            unit == 0 ? lossTableInput(shared(), .2, .2, 1.2) : lossTableInput(shared(), 12, 6, 42);
        const LossTableResult r = computeLossTable(in);
        ReportPrinter p;
        printPressureLossPage(p, shared(), in, r, "1/2/2027");
        // The US labels are the metric ones converted at 14.50377 per 10 and rounded to whole
        // numbers: 14.5 prints as 15, 29.0 as 29 and 43.5 as 44. They are also printed without the
        // surrounding blanks.
        const std::vector<std::string> expected =
            unit == 0 ? std::vector<std::string>{" 0 ", " 10 ", " 20 ", " 30 "}
                      : std::vector<std::string>{"0", "15", "29", "44"};
        EXPECT_EQ(axisLabels(p, 11300), expected);
        // Every curve point lies inside the grid, the loss at 87.5 twips per metre.
        for (const Drawing &d : p.pages()[0].drawings) {
            if (d.y1 < 11000)
                continue; // the table's rule
            // Losses rise towards smaller y, so a curve that is not clipped would leave the grid
            // above 11300 or to the right of 9000. The small allowance covers rounding in the
            // clipped end point.
            EXPECT_GE(d.y2, 11300 - 1e-6);
            EXPECT_LE(d.x2, 9000 + 1e-6);
        }
    }
}

// The whole table - heads, headings and cells - is set in one type size: 6
// points for a metric table of short laterals, one smaller size where a few
// lengths in feet run to four digits, marked or not; every length and spacing
// still stays over its group's rule.
TEST_F(TablesPageTest, TableBodyIsSetInOneTypeSize) {
    struct Case {
        const char *what;
        double units;
        bool fourDigits;
        bool longSpacing; // a spacing typed with many decimals
        double bodySize;  // 0: below 6 points, at least 4.5
    };
    for (const Case c :
         {Case{"metric", 0, false, false, 6}, Case{"US, four digits", 1, true, false, 0},
          Case{"metric, long spacing", 0, false, true, 6}}) {
        SCOPED_TRACE(c.what);
        shared().UnitSystem = c.units;
        LengthTableInput in = ranges();
        in.unitSystem = c.units;
        LengthTableResult r = computeLengthTable(in);
        if (c.fourDigits) {
            for (int j = 1; j <= kSpacingsPerHead; ++j)
                r.spacings[j] = 12 + 6 * (j - 1);
            // The filler runs from 400 to 749, so the three lengths set below are the only ones
            // with four digits. A few of them must be enough to shrink the whole body. 1105 and
            // the 527 at row 11, column 17 are marked, and one cell prints dashes, so these kinds
            // of cell are held to the common size as well.
            for (int row = 0; row < 33; ++row)
                for (int col = 0; col < 30; ++col)
                    r.cells[row][col] = 400 + 10 * row + col;
            r.cells[3][5] = 1480;
            r.cells[32][29] = 1325;
            r.cells[10][12] = 1105;
            r.fixedInlet[10][12] = r.fixedInlet[11][17] = true;
            r.cells[20][0] = kNoLength;
        }
        if (c.longSpacing)
            r.spacings[2] = .123456789;
        ReportPrinter p;
        printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
        // The first spacing heading gives the y of the heading row, and the flow-rate line marks
        // the end of the table. Runs between the two are the body, slope and criterion labels
        // included.
        const auto spacing = p.findText(Str(r.spacings[1]));
        const auto foot = p.findText("Dripper flow-rate");
        ASSERT_TRUE(spacing && foot);
        std::vector<TextRun> headings, body, columns;
        for (const TextRun &t : p.pages()[0].texts) {
            if (t.y == spacing->run.y)
                headings.push_back(t);
            else if (t.y > spacing->run.y && t.y < foot->run.y)
                body.push_back(t);
        }
        ASSERT_EQ(headings.size(), 30u);
        ASSERT_GT(body.size(), 30u * 33);
        // The spacing headings share one size, the body another.
        for (const auto *texts : {&headings, &body})
            for (const TextRun &t : *texts) {
                EXPECT_EQ(t.font.size, texts->front().font.size) << t.text;
                EXPECT_LE(t.font.size, 6) << t.text;
                for (int g = 0; g < 5; ++g)
                    for (int j = 0; j < kSpacingsPerHead; ++j)
                        if (t.x == 1100 + 2020.0 * g + 300.0 * j) {
                            EXPECT_LE(chart_check::inked(t).right,
                                      std::min(2850 + 2020.0 * g, t.x + 300))
                                << t.text;
                            columns.push_back(t);
                        }
            }
        // Thirty headings and 30 * 33 lengths make 1020 runs at column positions, so a column
        // printed off its place would show up as a shortfall.
        EXPECT_GE(columns.size(), 30u * 34); // the headings and 33 rows
        const double size = body.front().font.size;
        if (c.bodySize > 0)
            EXPECT_EQ(size, c.bodySize);
        else
            EXPECT_TRUE(size >= 4.5 && size < 6) << size;
        EXPECT_EQ(p.fontSize(), 6); // the legend and the curves go on in 6-point type
    }
}

// Every row label stays clear of what follows it on its row - the slope of
// the criterion, the criterion of the first length - by the clearance the
// lengths keep between their columns: half-percent, quarter-percent and
// three-digit slopes, one-decimal criteria, marked lengths hard after them and
// four-digit lengths that shrink the body; a dripline and a sprinkler table,
// metric and US. The loss page's lateral lengths stay clear of their losses.
TEST_F(TablesPageTest, RowLabelsStayClearOfTheirRows) {
    static constexpr double kGap = 50;
    auto expectClear = [](const TextRun &a, const TextRun &b, const std::string &what) {
        EXPECT_GE(chart_check::inked(b).left - chart_check::inked(a).right, kGap - 1e-9)
            << what << ": \"" << a.text << "\" and \"" << b.text << "\"";
        // A label may be moved left to gain clearance, but not beyond the left edge of the page.
        EXPECT_GE(a.x, 0) << what << ": \"" << a.text << "\"";
    };
    struct Case {
        const char *what;
        double unit;
        bool sprinkler, eu;
        TableRange slope, criterion;
        int length;
    };
    // Ranges are from, step, to. The rows expected are, for example, 20 slopes by 3 criteria for
    // -10 to -.5 by .5, and 3 slopes by 7 criteria for the US sprinkler, where 96.5 falls to 81.5
    // by 2.5.
    const Case cases[] = {
        {"half-percent slopes", 0, false, true, {-10, .5, -.5}, {90, 5, 80}, 123},
        {"three-digit slopes", 1, false, false, {-100, 50, 100}, {12.5, 2.5, 17.5}, 1234},
        {"quarter-percent slopes", 0, true, false, {-12.25, .25, -8}, {10, 5, 10}, 45},
        {"US sprinkler", 2, true, true, {-9.5, 9.5, 9.5}, {96.5, 2.5, 81.5}, 888},
        {"many decimals", 0, false, false, {-9.87654321, 1, -8.87654321}, {10, 5, 20}, 123},
    };
    for (const Case &c : cases) {
        SharedState &s = shared();
        s.UnitSystem = c.unit;
        s.CategoryOrLayout = c.sprinkler ? 3 : 0;
        LengthTableInput in = ranges();
        in.unitSystem = c.unit;
        in.uniformity = c.eu;
        in.slope = c.slope;
        in.criterion = c.criterion;
        LengthTableResult r;
        for (int j = 1; j <= kSpacingsPerHead; ++j)
            r.spacings[j] = .2 * j;
        // The whole height of the grid is filled, because these cases have different row counts,
        // up to 60 in the first one.
        for (int row = 0; row < kLengthGridSize; ++row)
            for (int col = 0; col < 30; ++col) {
                r.cells[row][col] = c.length;
                r.fixedInlet[row][col] = col == 0; // no blank before the first length
            }
        ReportPrinter p;
        printLengthPage(p, s, in, r, LengthChart::PressureLoss, "");
        // Each row: the first length at 1100 and the labels left of it.
        int criteria = 0, slopes = 0;
        for (int page = 0; page < p.pageCount(); ++page) {
            const auto &texts = p.pages()[std::size_t(page)].texts;
            for (const TextRun &first : texts) {
                if (first.x != 1100)
                    continue;
                // Rows are recognised by their first length at x = 1100; the labels belonging to
                // it share its y and stand further left. Sorting them by x and adding the length
                // last lets neighbours be compared in pairs.
                std::vector<TextRun> row;
                for (const TextRun &t : texts)
                    if (t.y == first.y && t.x < first.x)
                        row.push_back(t);
                if (row.empty())
                    continue; // the spacing headings
                std::sort(row.begin(), row.end(),
                          [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
                row.push_back(first);
                ASSERT_LE(row.size(), 3u) << c.what;
                ++criteria;
                // The slope is printed once, on the first row of its block. Three texts mean
                // slope, criterion and length, and two mean criterion and length, so counting the
                // rows of three counts the slopes.
                slopes += row.size() == 3;
                for (std::size_t i = 0; i + 1 < row.size(); ++i)
                    expectClear(row[i], row[i + 1], c.what);
            }
        }
        const int slopeCount = countRange(c.slope.from, c.slope.step, c.slope.to);
        EXPECT_EQ(slopes, slopeCount) << c.what;
        // criterionStep supplies the step with its direction, which a falling uniformity range
        // needs for the count to come out right.
        EXPECT_EQ(criteria,
                  slopeCount * countRange(c.criterion.from, criterionStep(in), c.criterion.to))
            << c.what;
    }

    // The last case left the sprinkler or dripline category in shared state; the loss pages below
    // are checked for a dripline.
    shared().CategoryOrLayout = 0;
    for (double unit : {0.0, 1.0}) {
        shared().UnitSystem = unit;
        const LossTableInput in =
            unit == 0 ? lossTableInput(shared(), .2, .2, 1.2) : lossTableInput(shared(), 12, 6, 42);
        ReportPrinter p;
        printPressureLossPage(p, shared(), in, computeLossTable(in), "");
        int rows = 0;
        for (const TextRun &t : p.pages()[0].texts)
            if (t.x == 600 && chart_check::isFigure(t.text) && t.y < 10900)
                for (const TextRun &cell : p.pages()[0].texts)
                    if (cell.x == 1200 && cell.y == t.y) {
                        ++rows;
                        expectClear(t, cell, "loss page");
                    }
        EXPECT_GE(rows, 5) << unit;
    }
}

TEST_F(TablesPageTest, LongLengthsStayInsideTheirColumns) {
    LengthTableInput in = ranges();
    LengthTableResult r = computeLengthTable(in);
    r.cells[0][0] = 20373;
    r.cells[0][1] = 7570;
    // A mark would change both the text and its width, and the searches below look for the plain
    // forms with a leading blank.
    r.fixedInlet[0][0] = r.fixedInlet[0][1] = false;
    ReportPrinter p;
    printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
    const auto wide = p.findText(" 20373");
    const auto next = p.findText(" 7570");
    ASSERT_TRUE(wide && next);
    // The first column starts at 1100 and the next at 1400, so the five-digit length has 300 twips
    // before it would run into its neighbour.
    EXPECT_LE(wide->run.right(), next->run.x);
}

TEST_F(TablesPageTest, OrificeLawTakesItsNozzleAndPipeFromTheProductInHand) {
    SharedState &s = shared();
    s.CategoryOrLayout = 3;
    s.DistributionFileName = "zradus";
    s.SelectedModel = "659";
    s.EquivalentNozzleDiameter = 4;
    s.SelectedPipeID = "28.5";
    s.InsertionLossCoefficient = 0.3;
    const LengthProduct p = lengthProduct(s);
    EXPECT_TRUE(p.orifice);
    // For this product the stored diameter 4 is mapped to 2.472, the bore comes from the pipe text
    // "28.5" instead of the 14 set earlier, and the insertion loss of .3 is dropped. The length
    // correction passes through unchanged.
    EXPECT_EQ(p.nozzleDiameter, 2.472);
    EXPECT_EQ(p.innerDiameter, 28.5);
    EXPECT_EQ(p.insertionC, 0);
    EXPECT_EQ(p.lengthE, 0.07);
    // Writes the mapped nozzle back to shared state. Reading the product again must then return
    // 2.472 as it stands, since the window may take the product from the same state more than
    // once.
    keepLengthProduct(s, p);
    EXPECT_EQ(s.EquivalentNozzleDiameter.num(), 2.472);
    EXPECT_EQ(lengthProduct(s).nozzleDiameter, 2.472); // never mapped twice

    s.SelectedModel = "3970 x";
    s.ProductCode = 3970;
    s.SelectedRow = 7;
    // For this model the nozzle is read from the table entry of the selected row, and its text
    // "1.4 mm" counts as the number 1.4.
    s.NozzleTable(1, 7) = "1.4 mm";
    EXPECT_EQ(lengthProduct(s).nozzleDiameter, 1.4);

    // Only the distribution file name changes here, and that alone ends the orifice treatment.
    s.DistributionFileName = "piszov";
    EXPECT_FALSE(lengthProduct(s).orifice);
}

// A spacing range that starts where the emitters stand too close for a
// lateral: those cells print the mark the legend explains once, naming the
// spacing the product needs more than, and draw no curve.
TEST_F(TablesPageTest, SpacingsTooCloseForALateralAreMarkedAndDrawNoCurve) {
    // Must come before ranges(), which copies the correction into the product.
    shared().SpacingLengthCorrection = 0;
    LengthTableInput in = ranges();
    in.spacingFrom = .04;
    in.spacingStep = .03; // .04 and .07 too close; .1 to .19 computed
    const LengthTableResult r = computeLengthTable(in);
    ReportPrinter p;
    printLengthPage(p, shared(), in, r, LengthChart::PressureLoss, "");
    int marks = 0;
    for (int page = 0; page < p.pageCount(); ++page)
        for (const TextRun &t : p.pages()[page].texts)
            marks += t.text == kCloseEmittersMark;
    // Two spacings under each of five heads, in 11 slopes by 3 criteria.
    EXPECT_EQ(marks, 2 * 5 * 33);
    EXPECT_EQ(p.findAll("x  Sp not above .07 m: emitters too close for a lateral").size(), 1u);
    // Curve labels are the spacing followed by " m.", so the missing texts show that the two close
    // spacings got no curve, while the third, .1, shows that the others still did.
    EXPECT_FALSE(printed(p, Str(.04) + " m."));
    EXPECT_FALSE(printed(p, Str(.07) + " m."));
    EXPECT_TRUE(printed(p, Str(r.spacings[3]) + " m."));
}
