// The printed main/submain report, read from the recorded pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "chart_axis_check.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "mainline/main_report.h"

using namespace mainline;

namespace {

class MainReportTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    static MainReportInputs inputs(int lines) {
        MainReportInputs in;
        in.modes.HeadLossMode = 1;
        in.labels = {" 5", " 20", " 100", " 0", "1.06"};
        for (int r = 1; r <= lines; ++r) {
            std::array<std::string, kColumns> line;
            line[0] = Str(r);
            line[2] = "46";
            line[3] = "145";
            line[8] = ".1";
            line[13] = "  50";
            line[14] = "ISRAEL PVC";
            line[15] = "Class     4";
            in.lines.push_back(line);
        }
        in.totalLength = " 100";
        for (int i = 100; i >= 1; --i)
            in.curve.push_back(i * 0.05);
        return in;
    }
    static int pageOf(const ReportPrinter &p, const std::string &lineNo) {
        // The first run of a table row starts with its line number cut or padded to 9.
        std::string cell = lineNo;
        cell.resize(9, ' ');
        for (int pg = 0; pg < p.pageCount(); ++pg)
            for (const TextRun &t : p.pages()[std::size_t(pg)].texts)
                if (t.text == cell)
                    return pg + 1;
        return 0;
    }
};

TEST_F(MainReportTest, FiftyNineRowsOnPageOneThenSixtyAPage) {
    ReportPrinter p;
    p.setPageSize(ReportPrinter::kDefaultPageWidth, 20000); // a sheet that holds 59 rows
    printMainReport(p, shared(), inputs(120));
    EXPECT_EQ(pageOf(p, " 59"), 1);
    EXPECT_EQ(pageOf(p, " 60"), 2);
    EXPECT_EQ(pageOf(p, " 119"), 2);
    EXPECT_EQ(pageOf(p, " 120"), 3);
    const auto head = p.findText("Pag No.-");
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->page, 1);
    // Four print zones right of x = 1000 (zones count from the left edge):
    // the fifth zone boundary at 8 points.
    EXPECT_NEAR(head->run.x, 5 * p.zoneWidth(), 1);
    const auto lines = p.lines(1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("Pag No.-") != std::string::npos && l.find(" 2") != std::string::npos;
    }));
    EXPECT_EQ(shared().PageNumber.num(), 3);
}

TEST_F(MainReportTest, ARowThatWouldRunPastTheFootOpensTheNextPageWithItsHead) {
    ReportPrinter p; // A4: page 1 holds fewer than 59 rows under its totals
    printMainReport(p, shared(), inputs(120));
    for (int pg = 0; pg < p.pageCount(); ++pg)
        for (const TextRun &t : p.pages()[std::size_t(pg)].texts)
            EXPECT_LE(t.y + ReportPrinter::lineHeightAt(t.font.size), p.pageHeight());
    const int second = pageOf(p, " 59");
    EXPECT_EQ(second, 2);
    const auto head = p.findText("Pag No.-");
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->page, 1);
    // Every page opened by the table starts with its page line.
    EXPECT_EQ(p.findAll("Pag No.-").size(), std::size_t(p.pageCount() - 1));
}

TEST_F(MainReportTest, BlankOuterDiameterPrintsTheInnerOneAndTheFootnotes) {
    MainReportInputs in = inputs(3);
    in.lines[1][13] = "   ";
    ReportPrinter p;
    printMainReport(p, shared(), in);
    EXPECT_TRUE(p.findText("**46     ").has_value());
    for (const char *note : {"*   - Pipe Selected-Not From Standard Tables",
                             "**  - Inside Diameter (mm.)", "*** - Friction Parameter (c.)"})
        EXPECT_TRUE(p.findText(note).has_value()) << note;

    ReportPrinter plain;
    printMainReport(plain, shared(), inputs(3));
    EXPECT_FALSE(plain.findText("Inside Diameter").has_value());
    // A blank standard shows the coefficient but alone turns no footnote on.
    MainReportInputs noStandard = inputs(3);
    noStandard.lines[0][14] = "";
    ReportPrinter q;
    printMainReport(q, shared(), noStandard);
    EXPECT_TRUE(q.findText("***145   ").has_value());
    EXPECT_FALSE(q.findText("Inside Diameter").has_value());
}

TEST_F(MainReportTest, TableStopsAtTheFirstLineWithoutDiameter) {
    MainReportInputs in = inputs(8);
    in.lines[4][2] = "";
    ReportPrinter p;
    printMainReport(p, shared(), in);
    EXPECT_NE(pageOf(p, " 4"), 0);
    EXPECT_EQ(pageOf(p, " 6"), 0);
}

// The curve follows the table and takes the rest of the page; where too
// little is left it takes a page of its own, as tall as the chart is wide.
TEST_F(MainReportTest, TheCurveFollowsTheTableAndUsesThePage) {
    struct Case {
        int lines;
        bool ownPage;
    };
    for (const Case c : {Case{2, false}, Case{20, false}, Case{40, true}}) {
        SCOPED_TRACE(c.lines);
        ReportPrinter p;
        printMainReport(p, shared(), inputs(c.lines));
        const auto title = p.findText("Head Loss Curve");
        ASSERT_TRUE(title.has_value());
        const int page = title->page;
        EXPECT_EQ(page, p.pageCount() - 1);
        const chart_check::Extent axis = chart_check::verticalAxis(p, page, 1000);
        double below = 0; // the foot of the lowest text of the page
        for (const TextRun &t : p.pages()[std::size_t(page)].texts)
            below = std::max(below, t.y + ReportPrinter::lineHeightAt(t.font.size));
        EXPECT_LE(below, p.pageHeight());
        std::string lastRow = Str(c.lines);
        lastRow.resize(9, ' ');
        const auto last = p.findText(lastRow);
        ASSERT_TRUE(last.has_value());
        if (c.ownPage) {
            EXPECT_EQ(last->page + 1, page);
            EXPECT_EQ(title->run.y, 1000);
            EXPECT_EQ(axis.bottom - axis.top, 9000);
        } else {
            // At most a blank line between the last row and the title, and
            // the chart down to the page's foot, where only its length
            // labels and their title stand under it.
            EXPECT_EQ(last->page, page);
            EXPECT_LT(title->run.y - last->run.y, 3 * ReportPrinter::lineHeightAt(12));
            EXPECT_GT(axis.bottom, p.pageHeight() - 600);
            EXPECT_GE(axis.bottom - axis.top, 3500);
        }
    }
}

// The loss labels stand on the chart at their own values, the total loss
// at the top line; the length labels under it.
TEST_F(MainReportTest, HeadLossLabelsAndLengthLabels) {
    ReportPrinter p;
    MainReportInputs in = inputs(100); // S = 100 x .1 = 10
    printMainReport(p, shared(), in);
    const int page = p.pageCount() - 1;
    const chart_check::Extent axis = chart_check::verticalAxis(p, page, 1000);
    std::vector<std::string> scale;
    for (const TextRun &t : p.pages().back().texts)
        if (t.x == 600) {
            scale.push_back(t.text);
            // A label's middle height on the chart's scale reads its value.
            const double at = (axis.bottom - (t.y + 50)) / (axis.bottom - axis.top) * 10;
            EXPECT_NEAR(at, Val(t.text), 1e-9) << t.text;
        }
    EXPECT_EQ(scale, (std::vector<std::string>{" 0 ", " 2.5 ", " 5 ", " 7.5 ", " 10 "}));
    EXPECT_TRUE(p.findText(" 50 ").has_value());
    EXPECT_EQ(shared().PlotStep.num(), 1);
    EXPECT_EQ(shared().PlotScale.num(), 100);
    // The curve on the same scale: its first point, 5, half way up.
    for (const Drawing &d : p.pages().back().drawings)
        if (d.kind == DrawKind::Line && d.color == paletteColor(1) && d.x1 == 1000) {
            EXPECT_NEAR(d.y1, (axis.top + axis.bottom) / 2, 1e-6);
            break;
        }
}

// A falling main loses nothing overall (its total is below 0) while its
// curve rises from the axis: the loss labels follow the curve's top, never
// reading below 0.
TEST_F(MainReportTest, AFallingMainLabelsItsLossesFromTheCurvesTop) {
    ReportPrinter p;
    MainReportInputs in = inputs(1);
    in.lines[0][8] = "-3";
    in.curve = {0, 1, 2, 4};
    in.totalLength = " 10";
    printMainReport(p, shared(), in);
    std::vector<std::string> scale;
    for (const TextRun &t : p.pages().back().texts)
        if (t.x == 600)
            scale.push_back(t.text);
    EXPECT_EQ(scale, (std::vector<std::string>{" 0 ", " 1 ", " 2 ", " 3 ", " 4 "}));
}

TEST_F(MainReportTest, TheFiveTotalsStandInOneColumn) {
    for (double unit : {0.0, 1.0}) {
        SCOPED_TRACE(unit);
        shared().UnitSystem = unit;
        ReportPrinter p;
        printMainReport(p, shared(), inputs(1));
        std::vector<double> xs;
        for (const char *value : {" 5", " 20", " 100", " 0", "1.06"}) {
            const auto hit = p.findText(value);
            ASSERT_TRUE(hit.has_value()) << value;
            xs.push_back(hit->run.x);
        }
        for (double x : xs)
            EXPECT_DOUBLE_EQ(x, xs.front());
        // Right of the widest caption.
        const auto widest =
            p.findText(unit > 0 ? "Max. Flow Velocity ft/s" : "Total Head Loss (m.) ");
        ASSERT_TRUE(widest.has_value());
        EXPECT_GT(xs.front(), widest->run.right());
    }
}

// A run that loses nothing leaves a curve of zeros, a run shorter than a
// metre a length of 0, a curve may be empty: the page is drawn without a
// division by any of them.
TEST_F(MainReportTest, FlatEmptyOrLengthlessCurvesDrawFiniteLines) {
    struct Case {
        const char *name, *length;
        std::vector<double> curve;
    };
    const Case cases[] = {{"zeros", " 30", std::vector<double>(30, 0.0)},
                          {"rising from 0", " 30", {0, .1, .2, .3}},
                          {"no length", " 0", {}},
                          {"empty curve", " 30", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainReportInputs in = inputs(1);
        in.totalLength = c.length;
        in.curve = c.curve;
        ReportPrinter p;
        printMainReport(p, shared(), in);
        ASSERT_TRUE(p.findText("Head Loss Curve").has_value());
        const double top = chart_check::verticalAxis(p, p.pageCount() - 1, 1000).top;
        for (const Drawing &d : p.pages().back().drawings) {
            ASSERT_TRUE(std::isfinite(d.x1) && std::isfinite(d.x2));
            ASSERT_TRUE(std::isfinite(d.y1) && std::isfinite(d.y2));
            EXPECT_GE(d.y2, top - 1e-6); // nothing above the top of the chart
        }
    }
}

} // namespace
