// The printed distribution test: the results page with its curve and table,
// the pattern pages and their precipitation map, read back from the
// recording printer.
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "distribution/Pattern.h"
#include "distribution/pattern_map.h"
#include "distribution/pizraducd.h"
#include "distribution/radial_record.h"
#include "distribution/results_print.h"
#include "distribution/results_report.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "test_window_fixture.h"

using report::TableRow;

namespace {

// The printer itself is asked for the zone width, because tab zones grow with the font. Expected x
// positions built on this stay right for the size a line is printed in: 24 points for the maker
// line, 9 for the table rows.
double zoneAt(double points) {
    ReportPrinter q;
    q.setFontSize(points);
    return q.zoneWidth();
}

// The three counts start at odd values on purpose, so a test can tell a count that was set from
// one left alone or merely stepped up. The members must stay declared before refs, which is built
// from them. Don't copy a Counters, since the copy's refs would still lead to the counts of the
// first one.
struct Counters {
    Variant page = 7, rows = 3, pattern = 9;
    FrameCounters refs{page, rows, pattern};
};

// Builds one table row of nine cells. Tests reach into it by index: 0 is the row number with the
// leading blank of Str, 1 stays empty, 2 and 3 are the spacings, 4 the mark, 5 the rate, 6 to 8
// CU, DU and SC. An empty cell 2 ends the printed table, so tableRow(r) alone makes a row that
// isn't printed.
TableRow tableRow(int r, std::string sprinklers = "", std::string lines = "", std::string mark = "",
                  std::string rate = "", std::string cu = "", std::string du = "",
                  std::string sc = "") {
    return {Str(r), "", sprinklers, lines, mark, rate, cu, du, sc};
}

// Two filled rows followed by seventeen blank ones, so the printed table must stop before row 3.
report::FirstPageInput firstPage(const std::string &mode = "1", double units = 0) {
    report::FirstPageInput in;
    // The blanks around the nozzle and the notes are deliberate: the page is expected to print
    // "4.0" and "Windless morning" without them.
    in.test = {"V-2000", " 4.0 ", "2.5", "1.2", "  Windless morning  "};
    in.scText = " 10";
    in.unitSystem = units;
    in.distributionMode = mode;
    in.table.push_back(tableRow(1, "12 ", "18 ", "Squa.", " 8.53", " 86.2", " 79.4", " 1.21"));
    in.table.push_back(tableRow(2, "14 ", "18 ", "Tria.", " 7.31", " 90.1", " 84", " 1.12"));
    for (int r = 3; r <= 19; ++r)
        in.table.push_back(tableRow(r));
    return in;
}

// Cans 1..10 falling from 100 to 10 at 1 m, for a discharge of 1.2 m3/h.
radial::Profile profile10() {
    radial::Profile p;
    for (int k = 1; k <= 10; ++k)
        p.cell[static_cast<std::size_t>(k)] = 110 - 10 * k;
    return p;
}

// Picks the drawings of one kind from a page counted from 0, in the order they were recorded.
// Tests depend on that order, for example to find the map's cells before the legend's points. The
// pointers lead into the printer's own pages, so p must outlive the result and must not record
// more while it is in use.
std::vector<const Drawing *> drawings(const ReportPrinter &p, int page, DrawKind kind) {
    std::vector<const Drawing *> out;
    for (const Drawing &d : p.pages()[static_cast<std::size_t>(page)].drawings)
        if (d.kind == kind)
            out.push_back(&d);
    return out;
}

// Finds the first text placed within half a unit of a point, which absorbs rounding in computed
// positions. It gives nullptr when nothing stands there, so check the result before reading from
// it unless a crash is an acceptable way to fail.
const TextRun *runAt(const ReportPrinter &p, int page, double x, double y) {
    for (const TextRun &t : p.pages()[static_cast<std::size_t>(page)].texts)
        if (std::abs(t.x - x) < 0.5 && std::abs(t.y - y) < 0.5)
            return &t;
    return nullptr;
}

// Counts runs that equal the text exactly, padding included: "6.8" would not match a cell printed
// as "6.8 ".
int countText(const ReportPrinter &p, int page, const std::string &text) {
    int n = 0;
    for (const TextRun &t : p.pages()[static_cast<std::size_t>(page)].texts)
        n += t.text == text;
    return n;
}

// The whole line has to match, with its tabs and trailing blanks, unlike findText, which also
// finds a part of a run.
bool hasLine(const ReportPrinter &p, int page, const std::string &text) {
    const std::vector<std::string> l = p.lines(page);
    return std::find(l.begin(), l.end(), text) != l.end();
}

} // namespace

TEST(ResultsReport, FirstPageHeadTestBlockAndTable) {
    ReportPrinter p;
    Counters c;
    const report::FirstPageInput in = firstPage();
    const radial::Profile prof = profile10();
    // The can spacing goes in twice, as 1 and as ten times that, 10. The two have to agree, as
    // they do wherever a curve is built here.
    const radial::RadiusCurve curve = radial::buildRadiusCurve(prof, 1, 10, 1.2, 0);
    report::printResultsFirstPage(p, in, c.refs, prof, curve, 1);

    ASSERT_EQ(p.pageCount(), 1);
    const std::vector<std::string> lines = p.lines(0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "          Page 1");
    const TextRun page1 = p.findText("Page 1")->run;
    EXPECT_NEAR(page1.x, 2 * zoneAt(10), 0.5); // two zone steps from x = 1000
    EXPECT_EQ(page1.y, 0);

    const TextRun maker = p.findText("VimroZov")->run;
    EXPECT_EQ(maker.text, "VimroZov Irrigation Systems ");
    EXPECT_NEAR(maker.x, zoneAt(24), 0.5); // one zone step from x = 1000
    EXPECT_EQ(maker.font.size, 24);
    EXPECT_TRUE(maker.font.italic && maker.font.underline);

    const TextRun title = p.findText("Sprinkler Distribution Test Results")->run;
    EXPECT_EQ(title.x, 1000);
    EXPECT_EQ(title.font.size, 18);
    EXPECT_TRUE(title.font.underline && !title.font.italic);

    for (const char *t : {"Model      -- V-2000", "Nozzle      -- 4.0", "Pressure -- 2.5 (bar)",
                          "Discharge -- 1.2 (m3/h)"}) {
        const auto hit = p.findText(t);
        ASSERT_TRUE(hit) << t;
        EXPECT_EQ(hit->run.text, t);
        EXPECT_EQ(hit->run.x, 1000);
        EXPECT_EQ(hit->run.font.size, 12);
        EXPECT_TRUE(hit->run.font.underline);
    }
    const TextRun model = p.findText("Model")->run;
    const TextRun nozzle = p.findText("Nozzle")->run;
    // The test block is printed at double line spacing, so neighbouring entries lie two 12-point
    // line heights apart.
    EXPECT_NEAR(nozzle.y - model.y, 2 * ReportPrinter::lineHeightAt(12), 0.5);

    EXPECT_EQ(p.findText("Radius Curve")->run.y, 4500);
    const TextRun notes = p.findText("Windless morning")->run;
    EXPECT_EQ(notes.text, "Windless morning");
    EXPECT_GT(notes.y, 9050 + ReportPrinter::lineHeightAt(9)); // under the distance labels

    EXPECT_EQ(p.findText("Spacings Table")->run.x, 4000);
    EXPECT_TRUE(hasLine(p, 0, std::string(145, '-')));
    EXPECT_EQ(p.findText("-----")->run.x, 1000);
    EXPECT_TRUE(p.findText("(mm/h)"));
    EXPECT_TRUE(p.findText(" 10%"));
    // Rows in nine-character fields, in consecutive zones from x = 1000.
    EXPECT_TRUE(
        hasLine(p, 0,
                " 1       \t12       \t18       \tSqua.    \t 8.53    \t 86.2    \t 79.4    "
                "\t 1.21    "));
    // The first hit for "14 " is the sprinkler spacing of row 2. Its place shows that the columns
    // follow the print zones of the 9-point table font.
    const TextRun spacing = p.findAll("14 ")[0].run;
    EXPECT_NEAR(spacing.x, 2 * zoneAt(9), 0.5);
    // Row 3 has no sprinkler spacing, so not even its row number, padded to nine characters, may
    // appear.
    EXPECT_FALSE(p.findText(" 3       "));

    // The page count began at 7 and the pattern count at 9. Finding 1 and 0 shows that a results
    // page starts the numbering over instead of adding to what an earlier report left.
    EXPECT_EQ(c.page, Variant(1));
    EXPECT_EQ(c.pattern, Variant(0));
}

TEST(ResultsReport, MakerLineAndUnitsFollowTheTestAndUnitSystem) {
    // The mode decides the maker line and whether a curve is drawn: "11" turns the line into the
    // self-testing one even with blanks behind it, and "16" keeps the maker's name but drops the
    // curve. The unit system only changes captions here, as 2.5 and 1.2 are printed unconverted. A
    // value of 1.5 takes the same US captions as 2.
    struct Case {
        const char *mode;
        double units;
        const char *maker, *pressure, *discharge, *rate;
        bool curve;
    } cases[] = {
        {"1", 0, "VimroZov Irrigation Systems ", "2.5 (bar)", "1.2 (m3/h)", "(mm/h)", true},
        {"11   ", 2, "Self  Testing", "2.5 (psi)", "1.2 (gpm)", "(in/hr)", true},
        {"16", 1.5, "VimroZov Irrigation Systems ", "2.5 (psi)", "1.2 (gpm)", "(in/hr)", false},
    };
    for (const Case &k : cases) {
        ReportPrinter p;
        Counters c;
        const radial::Profile prof = profile10();
        report::printResultsFirstPage(p, firstPage(k.mode, k.units), c.refs, prof,
                                      radial::buildRadiusCurve(prof, 1, 10, 1.2, k.units), 1);
        const auto maker = p.findText(k.maker);
        ASSERT_TRUE(maker) << k.mode;
        EXPECT_EQ(maker->run.font.size, 24);
        EXPECT_TRUE(p.findText(std::string("Pressure -- ") + k.pressure)) << k.mode;
        EXPECT_TRUE(p.findText(std::string("Discharge -- ") + k.discharge)) << k.mode;
        EXPECT_TRUE(p.findText(k.rate)) << k.mode;
        EXPECT_EQ(bool(p.findText("Radius Curve")), k.curve) << k.mode;
    }
}

TEST(ResultsReport, TableStopsAtTheFirstRowWithoutSprinklerSpacing) {
    // Row 5 reads 0: rows 1 to 4 only, whatever rows 6 on hold.
    report::FirstPageInput in = firstPage();
    in.table.clear();
    // The same long rate text goes into all nineteen rows, so the number of times its first nine
    // characters are found is the number of rows printed.
    for (int r = 1; r <= 19; ++r)
        in.table.push_back(tableRow(r, r == 5 ? "0" : "12", "18", "", "123456789012"));
    ReportPrinter p;
    Counters c;
    report::printResultsHead(p, in, c.refs);
    report::printResultsTable(p, in, c.refs);
    EXPECT_EQ(p.findAll("123456789").size(), 4u);
    EXPECT_FALSE(p.findText("1234567890")); // a 12-character cell prints its first 9
    EXPECT_TRUE(p.findText(" 4       "));
    EXPECT_FALSE(p.findText(" 6       "));

    // An empty first row: head, test block and notes, no table head, no rows.
    in.table[0][2] = "";
    // A second printer is needed because the first still holds the table recorded above, which
    // would make the checks for missing text fail.
    ReportPrinter q;
    report::printResultsHead(q, in, c.refs);
    report::printResultsTable(q, in, c.refs);
    EXPECT_TRUE(q.findText("Windless morning"));
    EXPECT_FALSE(q.findText("Spacings Table"));
    EXPECT_FALSE(q.findText("-----"));
    EXPECT_FALSE(q.findText("123456789"));
}

TEST(ResultsReport, PrintedCurveUsesTheScreensRates) {
    const radial::Profile prof = profile10();
    for (double units : {0.0, 2.0}) {
        const radial::RadiusCurve curve = radial::buildRadiusCurve(prof, 1, 10, 1.2, units);
        ReportPrinter p;
        report::printRadiusCurve(p, prof, curve, 1, units);
        // N = 11: twelve vertical lines, thick at j = 0, 5 and 10; 21 horizontal.
        const auto lines = drawings(p, 0, DrawKind::Line);
        // Ten wetted cans give a curve of 11 points, since it runs one can past the last catch.
        // The distance axis is therefore split into 11 steps.
        int vertical = 0, thick = 0, blue = 0;
        for (const Drawing *d : lines) {
            // The line at x = 1000 is left out by the last condition, as the vertical axis stands
            // there too. That is why 11 lines are expected instead of twelve, and two thick ones
            // (j = 5 and 10) instead of three.
            if (d->x1 == d->x2 && d->y1 == 5000 && d->y2 == 9000 && d->x1 > 1000.5) {
                ++vertical;
                thick += d->width == 3;
            }
            // Colour is what tells the curve's segments from the grid lines, so nothing else on
            // the page may be drawn in palette colour 1. The dry case below relies on this as
            // well.
            if (d->color == paletteColor(1)) {
                ++blue;
                EXPECT_EQ(d->width, 10);
            }
        }
        EXPECT_EQ(vertical, 11);
        EXPECT_EQ(thick, 2);
        EXPECT_EQ(blue, 10); // cans 1 to 11, one segment each
        // The top rate line is the largest catch (can 1): its label is the
        // rate the screen's curve shows for that can.
        const double rate = curve.rate[0];
        // The expected label is rounded to tenths in mm/h and to hundredths in in/h. In metric
        // units the catches weighted by can number add up to 2200, so can 1 gets 1200 x 100 / (2 x
        // 22/7 x 2200) = 8.68, which reads "8.7 mm/h". In US units the same can comes to 0.835,
        // which reads ".84 in/h".
        const std::string label = units > 0 ? Trim(Str(Int(100 * rate + 0.5) / 100)) + " in/h"
                                            : Trim(Str(Int(10 * rate + 0.5) / 10)) + " mm/h";
        // The zero line lies at y = 9000 and the twentieth step of 200 above it at 5000. A label
        // stands 150 above its line, so the top one is at 4850.
        const TextRun *top = runAt(p, 0, 100, 9000 - 200 * 20 - 150);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->text, label);
        // The axis is 9500 wide from x = 1000, so can 5 lies at 1000 + 5 x 9500 / 11 = 5318, and
        // its label begins 200 to the left of that. With cans 1 apart, the distance equals the can
        // number.
        EXPECT_EQ(runAt(p, 0, 1000 + 5 * 9500.0 / 11 - 200, 9050)->text,
                  units > 0 ? " 5 ft." : " 5 m.");
    }

    // No catch: a line saying so, no curve and no division by zero.
    ReportPrinter p;
    const radial::Profile dry;
    report::printRadiusCurve(p, dry, radial::buildRadiusCurve(dry, 1, 10, 1.2, 0), 1, 0);
    EXPECT_TRUE(p.findText("no curve"));
    for (const Drawing *d : drawings(p, 0, DrawKind::Line))
        EXPECT_NE(d->color, paletteColor(1));
    // Even without a curve the print position must end up below the plot area, because the text
    // that follows is placed from there.
    EXPECT_GE(p.currentY(), 9000);
}

// ---- Pattern pages -----------------------------------------------------------

namespace {

// A period of nx x ny cells around a mean of 250.
radial::RowResult period(int nx, int ny, double cellSize = 10) {
    // The cells alternate between 200 and 300 like a chessboard, counted from 1 in both
    // directions. With an even number of cells the mean is exactly 250, so the only ratios to the
    // mean are 0.8 and 1.2. At a rate of 8.53 those become 6.8 and 10.2, the two figures looked
    // for on the monochrome map.
    radial::RowResult r;
    r.nx = nx;
    r.ny = ny;
    r.cellSize = cellSize;
    double sum = 0;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j) {
            r.grid(i, j) = 200 + 100.0 * ((i + j) % 2);
            sum += r.grid(i, j);
        }
    r.mean = sum / (nx * ny);
    return r;
}

// Only a pointer to the result is stored, so r must live as long as the input does. Pass a named
// variable: a temporary would be gone before the page is printed.
report::PatternPageInput pageInput(const radial::RowResult &r, int row = 3) {
    report::PatternPageInput in;
    in.test = {"V-2000", "4.0", "2.5", "1.2", ""};
    in.scText = " 10";
    in.row = tableRow(row, "12 ", "18 ", "Squa.", " 8.53", " 86.2", " 79.4", " 1.21");
    in.result = &r;
    return in;
}

} // namespace

TEST(PatternPage, PagesFollowTheFirstPageNumberedFromTwo) {
    const radial::RowResult r = period(18, 12);
    ReportPrinter p;
    Counters c;
    report::printResultsHead(p, firstPage(), c.refs);
    int number = c.page.whole();
    // printPatternPage takes the number of the page before and returns its own, so the results
    // page's 1 leads to 2, 3 and 4. Passing the same number twice would print two pages with the
    // same number.
    for (int row = 3; row <= 5; ++row)
        number = report::printPatternPage(p, pageInput(r, row), number).pageNumber;
    EXPECT_EQ(number, 4);
    ASSERT_EQ(p.pageCount(), 4);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<std::string> l = p.lines(page);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l[0], "Page  " + std::to_string(page + 1) + " ");
        // The hits come in page order and the results page holds the first one, so the index of a
        // hit equals the index of its page.
        const TextRun word = p.findAll("Page ")[static_cast<std::size_t>(page)].run;
        const double zone = zoneAt(word.font.size); // four zone steps from x = 1000
        // Zones are counted from x = 0, not from the start of the line. The position is therefore
        // the zone that 1000 falls in plus four, times the zone width, and not 1000 plus four
        // widths.
        EXPECT_NEAR(word.x, (std::floor(1000 / zone) + 4) * zone, 0.5);
        EXPECT_TRUE(hasLine(p, page, "Distribution Pattern"));
        EXPECT_TRUE(hasLine(p, page, std::string(145, '-')));
    }
    const TextRun title = p.findAll("Distribution Pattern")[0].run;
    EXPECT_EQ(title.x, 4000);
    EXPECT_EQ(title.font.size, 16);
    // Hit 0 is the test block of the results page; hit 1 is the one on the first pattern page.
    EXPECT_EQ(p.findAll("Model      -- V-2000")[1].run.y, 1400);
}

TEST(PatternPage, ResultsLineStandsUnderItsHeads) {
    const radial::RowResult r = period(18, 12);
    ReportPrinter p;
    report::PatternPageInput in = pageInput(r, 1);
    // One cell with extra blanks and one that is no number: both must reach the page trimmed and
    // otherwise unchanged, while the outcome's rate is read from the first as the number 12.5.
    in.row[5] = "  12.5";
    in.row[6] = "text";
    const report::PatternPageOutcome out = report::printPatternPage(p, in, 1);
    EXPECT_EQ(out.rowTexts[0], "1");
    EXPECT_EQ(out.rowTexts[5], "12.5");
    EXPECT_EQ(out.rowTexts[6], "text");
    EXPECT_DOUBLE_EQ(out.rate, 12.5);
    EXPECT_DOUBLE_EQ(out.sprinklerSpacing, 12);
    // A pattern page opens a new page for itself, so on a fresh printer it isn't page 0. Taking
    // the last page avoids counting on that.
    const int page = p.pageCount() - 1;
    const double headY = p.findText("Sprink.")->run.y;
    for (const char *head : {"Sprink.", "Lines", "(mm/h)", "( % )"}) {
        const TextRun h = p.findText(head)->run;
        EXPECT_EQ(h.y, headY);
        // Each value stands in its head's zone, whatever the width of the row number.
        bool found = false;
        // The band from 250 to 600 below the heads takes in the line of values and leaves out the
        // heads themselves. One text starting at the head's x is enough.
        for (const TextRun &t : p.pages()[static_cast<std::size_t>(page)].texts)
            found |= t.y > headY + 250 && t.y < headY + 600 && std::abs(t.x - h.x) < 0.5;
        EXPECT_TRUE(found) << head;
    }
    EXPECT_NEAR(p.findText("12.5")->run.x, p.findText("(mm/h)")->run.x, 0.5);
}

TEST(PatternPage, ARowWithoutARatePrintsItsNoteInPlaceOfTheMap) {
    radial::RowResult r = period(18, 12);
    // The three fields describe a row that could not be calibrated: no scale, the mark in place of
    // a rate, and the reason as a message. The grid still holds catches, so a map could be drawn
    // from it by mistake, which the checks below would notice.
    r.scale.reset();
    r.rateText = radial::kNoResultMark;
    r.message = "The discharge must be above 0 for a rate.";
    report::PatternPageInput in = pageInput(r);
    in.row[5] = radial::kNoResultMark;
    ReportPrinter p;
    const report::PatternPageOutcome out = report::printPatternPage(p, in, 1);
    EXPECT_FALSE(out.map.drawn);
    EXPECT_TRUE(p.findText("The discharge must be above 0 for a rate."));
    const int page = p.pageCount() - 1;
    EXPECT_TRUE(hasLine(p, page, "Distribution Pattern"));
    EXPECT_TRUE(drawings(p, page, DrawKind::Point).empty());
    EXPECT_FALSE(p.findText("Precipitation mm/hr"));
    EXPECT_FALSE(p.findText("Spr."));
}

TEST(PatternPage, TreeColumnsAndMonochromePrinter) {
    const radial::RowResult r = period(24, 18);
    report::PatternPageInput in = pageInput(r);
    in.trees = {" 4",   "4",    "2",    "2",   "3.6", report::TreeTexts::Layout::Triangular,
                "7.51", "88.1", "80.2", "41.3"};
    // The input asks for the coloured map while the printer is monochrome. The printer has to win,
    // and the outcome reports the mode that was really used.
    in.displayMode = 0;
    ReportPrinter p;
    p.setColorMode(1);
    const report::PatternPageOutcome out = report::printPatternPage(p, in, 1);
    struct Line {
        const char *text;
        double x, row;
    } lines[] = {{"Tree Spacing     4x4", 4500, 0},        {"Offset from Spri.  2x2", 4500, 1},
                 {"Tree Diameter    3.6", 4500, 2},        {"Layout           Triangular", 4500, 3},
                 {"Trees Prec. Rate 7.51 mm/hr", 8000, 0}, {"Trees CU(%)      88.1", 8000, 1},
                 {"Trees DU(%)      80.2", 8000, 2},       {"Trees Water(%)   41.3", 8000, 3}};
    // The two extra columns start level with the test block at y = 1400 but go down one line at a
    // time, while the block itself is double spaced.
    for (const Line &l : lines) {
        const auto hit = p.findText(l.text);
        ASSERT_TRUE(hit) << l.text;
        EXPECT_EQ(hit->run.x, l.x);
        EXPECT_NEAR(hit->run.y, 1400 + l.row * ReportPrinter::lineHeightAt(12), 0.5) << l.text;
    }
    // Monochrome: the map in figures, no coloured points, and the mode stays 1.
    EXPECT_EQ(out.displayMode, 1);
    EXPECT_TRUE(out.map.drawn);
    EXPECT_TRUE(drawings(p, 1, DrawKind::Point).empty());
    // Each cell prints one of the two figures, 0.8 x 8.53 = 6.8 or 1.2 x 8.53 = 10.2, so together
    // they must number 24 x 18 = 432. A lost cell or a differently rounded figure breaks the sum.
    EXPECT_EQ(countText(p, 1, "6.8 ") + countText(p, 1, "10.2"), 24 * 18);
    EXPECT_FALSE(drawings(p, 1, DrawKind::Circle).empty());

    // Without a tree spacing only the test column; the column head follows
    // two blank lines under the discharge line.
    ReportPrinter q;
    report::printPatternPage(q, pageInput(r), 1);
    EXPECT_FALSE(q.findText("Tree Spacing"));
    EXPECT_NEAR(q.findText("Spacings")->run.y,
                q.findText("Discharge")->run.y + 3 * ReportPrinter::lineHeightAt(12), 0.5);
}

TEST(PatternPage, PointWidthFollowsTheLargerCellCount) {
    // The widths agree with 2560 divided by the larger count, cut to a whole number: 2560 / 36 =
    // 71.1 gives 71, 2560 / 32 gives 80 and 2560 / 16 gives 160. The second case has its larger
    // count in ny, so using nx alone would fail.
    struct Case {
        int nx, ny, width;
    } cases[] = {{36, 10, 71}, {20, 32, 80}, {16, 16, 160}};
    for (const Case &k : cases) {
        const radial::RowResult r = period(k.nx, k.ny);
        ReportPrinter p;
        report::printPatternPage(p, pageInput(r), 1);
        const auto points = drawings(p, 1, DrawKind::Point);
        // The cells, then the legend's five classes (ratios 0.8 and 1.2).
        ASSERT_EQ(points.size(), std::size_t(k.nx * k.ny + 5)) << k.nx;
        EXPECT_EQ(points.front()->width, k.width) << k.nx;
        // The last point belongs to the legend, whose points keep a width of 80 whatever the size
        // of the map.
        EXPECT_EQ(points.back()->width, 80);
    }
}

// ---- The printed map -----------------------------------------------------------

TEST(PatternMap, GeometryOfA24By18Period) {
    for (radial::Layout layout : {radial::Layout::Square, radial::Layout::Triangular}) {
        radial::RowResult r = period(24, 18, 25);
        pattern::MapInput in;
        in.grid = &r.grid;
        in.nx = 24;
        in.ny = 18;
        in.mean = r.mean;
        in.rate = 8.53;
        in.cellSize = 25;
        in.layout = layout;
        ReportPrinter p;
        p.setFontSize(8);
        const pattern::MapOutcome out = pattern::printPatternMap(p, in);
        // All the positions below follow from this pitch. The map's corner is at 1100, 4650 and
        // cells are placed by their centres, half a pitch further in, at 1300, 4850.
        EXPECT_DOUBLE_EQ(out.cellPitch, 400);
        EXPECT_TRUE(runAt(p, 0, 800, 4500) && runAt(p, 0, 8300, 4500));
        const auto points = drawings(p, 0, DrawKind::Point);
        EXPECT_EQ(points.front()->x1, 1300);
        EXPECT_EQ(points.front()->y1, 4850);
        // nx runs down the page and ny across it: the last cell is 17 pitches to the right (1300 +
        // 6800) and 23 down (4850 + 9200). Swapping the two counts would show up here.
        EXPECT_EQ(points[24 * 18 - 1]->x1, 8100);
        EXPECT_EQ(points[24 * 18 - 1]->y1, 14050);
        // In the square layout the lower sprinklers stand under both corners of the map. In the
        // triangular one there is a single sprinkler near the middle, and the corner has to stay
        // empty.
        if (layout == radial::Layout::Square) {
            EXPECT_EQ(runAt(p, 0, 800, 14250)->text, "Spr.");
            EXPECT_EQ(runAt(p, 0, 8300, 14250)->text, "Spr.");
        } else {
            EXPECT_EQ(runAt(p, 0, 4600, 14250)->text, "Spr.");
            EXPECT_FALSE(runAt(p, 0, 800, 14250));
        }
        // The cell size is in tenths of a metre, so 25 is captioned as 2.5 m.
        EXPECT_EQ(runAt(p, 0, 2000, 14600)->text, "(Can Spacing 2.5 m)");
        EXPECT_EQ(runAt(p, 0, 600, 15050)->text, "Precipitation mm/hr");
        ASSERT_TRUE(runAt(p, 0, 2200, 15050));
        EXPECT_TRUE(runAt(p, 0, 2500, 15450));
        // The legend's points are recorded straight after the 432 cells, so index 24 x 18 is its
        // first one.
        EXPECT_EQ(points[24 * 18]->x1, 2500);
        EXPECT_EQ(points[24 * 18]->y1, 15450);
    }
}

TEST(PatternMap, ClassesColoursAndLegendOfAKnownGrid) {
    // Two map rows of four cells at ratios 0.5 ... 1.5 of a mean of 100.
    radial::Grid61 g;
    const double values[] = {50, 75, 85, 95, 105, 115, 125, 150};
    // Fills row 1 with the first four values and row 2 with the others, so the order of printing
    // is also the order of the classes. The class limits lie at 0.7, 0.8 and so on up to 1.3 of
    // the mean, which puts exactly one value in each class.
    for (int k = 0; k < 8; ++k)
        g(1 + k / 4, 1 + k % 4) = values[k];
    pattern::MapInput in;
    in.grid = &g;
    in.nx = 2;
    in.ny = 4;
    in.mean = 100;
    in.rate = 10;
    in.cellSize = 10;
    // Palette numbers by class, lowest ratio first. A cell and its legend entry must use the same
    // one, or the map can't be read from the legend.
    const int palette[] = {8, 6, 10, 2, 3, 1, 12, 13};
    for (int mode : {0, 1}) {
        in.displayMode = mode;
        ReportPrinter p;
        const pattern::MapOutcome out = pattern::printPatternMap(p, in);
        const auto points = drawings(p, 0, DrawKind::Point);
        for (int cls = 1; cls <= 8; ++cls)
            EXPECT_EQ(out.counts[static_cast<std::size_t>(cls)], 1) << cls;
        ASSERT_EQ(out.legend.size(), 8u);
        const char *labels[] = {" 5- 7",   " 7- 8",   " 8- 9",   " 9- 10",
                                " 10- 11", " 11- 12", " 12- 13", " 13- 15"};
        for (int k = 0; k < 8; ++k) {
            // Inner limits are class limits times the rate of 10. The outer ends are the smallest
            // and largest values present, so the first label starts at 5 and the last stops at 15.
            EXPECT_EQ(out.legend[static_cast<std::size_t>(k)].label, labels[k]);
            EXPECT_TRUE(runAt(p, 0, 2200 + 1000 * k, out.lastY + 1000));
            EXPECT_EQ(runAt(p, 0, 2500 + 1000 * k, out.lastY + 1400)->text, " 1");
        }
        if (mode == 0) {
            ASSERT_EQ(points.size(), 16u); // the cells and the legend
            for (int k = 0; k < 8; ++k) {
                EXPECT_EQ(points[static_cast<std::size_t>(k)]->color, paletteColor(palette[k]));
                EXPECT_EQ(points[static_cast<std::size_t>(k + 8)]->color, paletteColor(palette[k]));
            }
        } else {
            // With figures in place of colours not even the legend may draw points. A whole figure
            // such as 15 prints without a decimal, while 5.0 keeps its zero, and both are padded
            // to four characters.
            EXPECT_TRUE(points.empty());
            for (const char *t : {"5.0 ", "7.5 ", "8.5 ", "9.5 ", "10.5", "11.5", "12.5", "15  "})
                EXPECT_EQ(countText(p, 0, t), 1) << t;
        }
    }
}

TEST(PatternMap, CellTextsAndLegendLabels) {
    struct Cell {
        double v, mean, rate, units;
        const char *text;
    } cells[] = {{300, 250, 8.53, 0, "10.2"},       {60, 250, 8.53, 0, "2.0 "},
                 {250, 250, 8.53, 0, "8.5 "},       {20, 250, 8.53, 0, ".7  "},
                 {40 * 250, 250, 0.347, 2, "13.8"}, {0, 250, 8.53, 0, "0.0 "}};
    // A cell prints its value over the mean times the rate, in four characters. Metric figures are
    // rounded to tenths: 20 / 250 x 8.53 = 0.68 gives ".7  ". In US units 40 x 0.347 = 13.88 comes
    // out as "13.8", because the fourth character is where the text is cut.
    for (const Cell &c : cells)
        EXPECT_EQ(pattern::printedCellText(c.v, c.mean, c.rate, c.units), c.text) << c.v;

    pattern::ClassCounts counts{};
    // The smallest ratio 0.62 gives 0.62 x 8.53 = 5.3 as the lower end, the limit 0.7 gives 6, and
    // the largest ratio 1.25 ends the last label at 10.7. Seven entries result because no ratio
    // goes beyond 1.3.
    const std::vector<pattern::LegendEntry> e = pattern::legendEntries(0.62, 1.25, 8.53, 0, counts);
    std::vector<std::string> labels;
    for (const pattern::LegendEntry &x : e)
        labels.push_back(x.label);
    EXPECT_EQ(labels, (std::vector<std::string>{" 5.3- 6", " 6- 6.8", " 6.8- 7.7", " 7.7- 8.5",
                                                " 8.5- 9.4", " 9.4- 10.2", " 10.2- 10.7"}));
    // From the first class that rmin reaches; none above 1.1 when rmax is 1.1.
    const auto mid = pattern::legendEntries(0.75, 1.1, 10, 0, counts);
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_EQ(mid.front().cls, 2);
    EXPECT_EQ(mid.front().label, " 7.5- 8");
    EXPECT_EQ(mid.back().cls, 5);
}

TEST(PatternMap, UniformPeriodHasOneLegendEntry) {
    radial::Grid61 g;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 5; ++j)
            g(i, j) = 40;
    pattern::MapInput in{&g, 6, 5, 40, 8.53, 10};
    ReportPrinter p;
    const pattern::MapOutcome out = pattern::printPatternMap(p, in);
    // The smallest and largest ratio are both 1 here, so the range has no width. There must still
    // be one entry, holding all 6 x 5 cells, with the same number at both ends of its label.
    ASSERT_EQ(out.legend.size(), 1u);
    EXPECT_EQ(out.legend[0].cls, 5);
    EXPECT_EQ(out.legend[0].count, 30);
    EXPECT_EQ(out.legend[0].label, " 8.5- 8.5");
}

TEST(PatternMap, DryOrEmptyPeriodGivesAMessage) {
    radial::Grid61 g;
    // One period has cells but a mean of 0, by which no ratio can be formed; the other has a mean
    // but no cells. Both must end in a message.
    pattern::MapInput dry{&g, 4, 4, 0, 8.53, 10};
    pattern::MapInput none{&g, 0, 0, 10, 8.53, 10};
    for (const pattern::MapInput &in : {dry, none}) {
        ReportPrinter p;
        const pattern::MapOutcome out = pattern::printPatternMap(p, in);
        EXPECT_FALSE(out.drawn);
        EXPECT_FALSE(out.message.empty());
        EXPECT_TRUE(p.findText("no pattern to map"));
        EXPECT_TRUE(drawings(p, 0, DrawKind::Point).empty());
    }
}

TEST(PatternMap, TreeCanopiesAreCutAtTheMapEdges) {
    radial::RowResult r = period(24, 18);
    pattern::MapInput in;
    in.grid = &r.grid;
    in.nx = 24;
    in.ny = 18;
    in.mean = r.mean;
    in.rate = 8;
    in.cellSize = 10; // 1 m cells
    in.trees = {4, 4, 2, 2, 3.6, false};

    ReportPrinter p;
    pattern::printPatternMap(p, in);
    auto circles = drawings(p, 0, DrawKind::Circle);
    // Offsets of 2 m put the first tree at 1100 + 800 = 1900 across and 4650 + 800 = 5450 down,
    // and 4 m spacings add 1600 a step. That gives five columns up to 8300 and six rows down to
    // 13450.
    ASSERT_EQ(circles.size(), 30u);
    int whole = 0, leftHalves = 0;
    for (const Drawing *d : circles) {
        // Half of the 3.6 m diameter is 1.8 cells of 1 m, and 1.8 x 400 = 720.
        EXPECT_DOUBLE_EQ(d->radius, 720);
        EXPECT_EQ(d->width, 2);
        EXPECT_GE(d->y1, 5450);
        EXPECT_LE(d->y1, 13450);
        // Two zero angles stand for a full circle, not for an empty arc.
        if (d->startAngle == 0 && d->endAngle == 0)
            ++whole;
        // The last column lies exactly on the right edge of the map, 1100 + 18 x 400 = 8300, so
        // only the left half is drawn. Angles run anticlockwise from the right with 22/7 for pi:
        // 11/7 points up and 33/7 points down.
        if (d->x1 == 8300) {
            ++leftHalves;
            EXPECT_DOUBLE_EQ(d->startAngle, 11.0 / 7);
            EXPECT_DOUBLE_EQ(d->endAngle, 33.0 / 7);
        }
    }
    EXPECT_EQ(whole, 24);
    EXPECT_EQ(leftHalves, 6);

    // No offsets: the first tree sits on the map's corner and shows its
    // lower-right quarter; trees on the edges show the half over the map.
    in.trees = {4, 4, 0, 0, 3.6, false};
    ReportPrinter q;
    pattern::printPatternMap(q, in);
    circles = drawings(q, 0, DrawKind::Circle);
    EXPECT_EQ(circles.size(), 35u); // five columns up to 7500, seven rows up to 14250
    // The lambda refers to circles and keeps no copy, so once circles is filled from another
    // printer it searches the new drawings. Positions are compared exactly, which works because
    // they are whole units.
    auto at = [&](double x, double y) -> const Drawing * {
        for (const Drawing *d : circles)
            if (d->x1 == x && d->y1 == y)
                return d;
        return nullptr;
    };
    struct Part {
        double x, y, start, end;
    } parts[] = {{1100, 4650, 33.0 / 7, 0},  {1100, 6250, 33.0 / 7, 11.0 / 7},
                 {1100, 14250, 0, 11.0 / 7}, {2700, 4650, 22.0 / 7, 0},
                 {2700, 14250, 0, 22.0 / 7}, {2700, 6250, 0, 0}};
    for (const Part &k : parts) {
        const Drawing *d = at(k.x, k.y);
        ASSERT_TRUE(d) << k.x << "," << k.y;
        EXPECT_DOUBLE_EQ(d->startAngle, k.start) << k.x << "," << k.y;
        EXPECT_DOUBLE_EQ(d->endAngle, k.end) << k.x << "," << k.y;
    }

    // Triangular trees with O1 = 2: the second, fourth... rows of each column
    // are not staggered along the column.
    in.trees = {4, 4, 2, 0, 3.6, true};
    ReportPrinter t;
    pattern::printPatternMap(t, in);
    circles = drawings(t, 0, DrawKind::Circle);
    // The first and third rows stand at the 2 m offset, x = 1900, and the row between them is
    // shifted by half of the 1600 step to 1100.
    EXPECT_TRUE(at(1900, 4650));
    EXPECT_TRUE(at(1100, 6250));
    EXPECT_TRUE(at(1900, 7850));

    // Spacings below 0 would never end the walk: no trees at all.
    in.trees = {-4, 4, 0, 0, 3.6, false};
    ReportPrinter n;
    pattern::printPatternMap(n, in);
    EXPECT_TRUE(drawings(n, 0, DrawKind::Circle).empty());
}

TEST(PatternMap, TheTreeWalkEndsHalfASpacingPastTheMapInCells) {
    // Half-metre cells: the walk steps 8 cells per 4 m tree spacing and ends
    // 4 cells past the map, so that the column at 24 cells (20 with the
    // offset of -2 m) is drawn, not cut at 2 cells past the map.
    radial::RowResult r = period(24, 21, 5);
    pattern::MapInput in;
    in.grid = &r.grid;
    in.nx = 24;
    in.ny = 21;
    in.mean = r.mean;
    in.rate = 8;
    in.cellSize = 5;
    in.trees = {4, 4, -2, 0, 3.6, false};
    ReportPrinter p;
    const pattern::MapOutcome out = pattern::printPatternMap(p, in);
    EXPECT_TRUE(out.treesNote.empty());
    // Rows of trees repeat the same x positions, and a set keeps one of each, so the test compares
    // columns only. The offset of -2 m is 4 cells of 400, which puts the first column at 1100 -
    // 1600 = -500. Steps of 8 cells then add 3200. The walk may go on to 21 + 4 = 25 cells, which
    // lets in the column at 24.
    std::set<double> columns;
    for (const Drawing *d : drawings(p, 0, DrawKind::Circle))
        columns.insert(d->x1);
    EXPECT_EQ(columns, (std::set<double>{-500, 2700, 5900, 9100}));
}

TEST(PatternMap, APlantingThatCannotBeLaidGivesALineNotAnEndlessWalk) {
    radial::RowResult r = period(24, 18);
    pattern::MapInput in;
    in.grid = &r.grid;
    in.nx = 24;
    in.ny = 18;
    in.mean = r.mean;
    in.rate = 8;
    in.cellSize = 10;
    const radial::TreeInputs plantings[] = {
        {0.0001, 0.0001, 0, 0, 3.6, false}, // millions of trees
        {1e-300, 4, 0, 0, 3.6, false},      // steps that vanish
        {4, 1e-300, 0, 0, 3.6, true},
        {4, 4, 1e308, 0, 3.6, false}, // centres beyond any scale
        {-4, -4, 0, 0, 3.6, false},
    };
    for (const radial::TreeInputs &t : plantings) {
        SCOPED_TRACE(t.treeSpacing);
        in.trees = t;
        ReportPrinter p;
        const pattern::MapOutcome out = pattern::printPatternMap(p, in);
        // A planting that can't be drawn costs only its trees: the map is still printed, with the
        // note once on the page.
        EXPECT_TRUE(out.drawn);
        EXPECT_TRUE(drawings(p, 0, DrawKind::Circle).empty());
        ASSERT_FALSE(out.treesNote.empty());
        EXPECT_EQ(countText(p, 0, out.treesNote), 1);
    }
    // A planting of more trees than a map can show is said, not drawn.
    in.trees = {0.1, 0.1, 0, 0, 0.09, false};
    ReportPrinter dense;
    EXPECT_FALSE(pattern::printPatternMap(dense, in).treesNote.empty());
    EXPECT_TRUE(drawings(dense, 0, DrawKind::Circle).empty());
}

// ---- Printing from the window --------------------------------------------------

namespace {

// The texts of a recorded page line by line (runs of one y joined in x order).
std::vector<std::string> pageLines(const ReportPage &page) {
    // Rounding y to whole units brings together runs of one line that differ by a fraction, and
    // the ordered map returns the lines from top to bottom. Runs are joined without tabs or gaps,
    // so an expected table row is just its padded cells one after another, unlike in
    // ReportPrinter::lines.
    std::map<long, std::vector<const TextRun *>> rows;
    for (const TextRun &t : page.texts)
        rows[std::lround(t.y)].push_back(&t);
    std::vector<std::string> out;
    for (auto &[y, runs] : rows) {
        std::sort(runs.begin(), runs.end(),
                  [](const TextRun *a, const TextRun *b) { return a->x < b->x; });
        std::string line;
        for (const TextRun *r : runs)
            line += r->text;
        out.push_back(line);
    }
    return out;
}

// Runs the real window with the print dialog replaced by a hook, which supplies the answer and
// keeps the pages of the last job. The hook is declared before the object that installs it, so it
// is built first and destroyed last.
class ReportWindowTest : public TestWindowFixture {
protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        installResultsPrintHooks();
    }

    // The maker's test 2 of "zradus" with five spacing rows, rows 3 to 5 selected.
    pizraducd *open() {
        pizraducd *w = showMakerTest2();
        const char *rows[][3] = {{"10", "10", ""},
                                 {"12", "12", ""},
                                 {"12", "12", "Squa."},
                                 {"12", "18", "Tria."},
                                 {"15", "15", "Squa."}};
        // Table row 0 holds the heads and the spacings begin in column 2, hence the shifts by one
        // and two. These are the same columns that the printed page reads.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                w->Grid1->setTextMatrix(r + 1, c + 2, rows[r][c]);
        w->Grid1->setSelection(3, 2, 5, 2);
        return w;
    }

    PrintDialogHook hook;
    ScopedPrintDialogHook scoped{hook};
};

} // namespace

TEST_F(ReportWindowTest, ReportWithThreePatternPages) {
    pizraducd *w = open();
    w->Command3D6->click();
    w->SSCommand9->click(); // the pattern view of the last row
    auto *view = Forms::find<Pattern>("Pattern");
    ASSERT_NE(view, nullptr);
    // The view's first figure and the shared scale are kept from before printing, so the end of
    // the test can show that the printed rows, which have rates of their own, changed neither.
    const std::string figureBefore = view->view().cells.at(0).text;
    const double scaleBefore = shared().PrecipitationScale.num();
    Forms::show(w);

    w->SSCommand1->click(); // "Print or Send to File"
    w->SSCommand2->click(); // pattern pages on, in colour
    w->Print3d->click();    // "O.K"
    ASSERT_EQ(hook.dialogs, 1);
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_TRUE(
        QFileInfo(hook.proposedPdf).fileName().startsWith("Sprinkler Distribution Test Results "))
        << hook.proposedPdf.toStdString();
    ASSERT_EQ(hook.lastPages.size(), 4u);
    const std::vector<std::string> first = pageLines(hook.lastPages[0]);
    EXPECT_EQ(first[0], "          Page 1");
    EXPECT_EQ(first[1], "VimroZov Irrigation Systems ");
    EXPECT_NE(std::find(first.begin(), first.end(), "Model      -- 178"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), std::string(145, '-')), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "Radius Curve"), first.end());
    // Looks for lines that begin with the number of the first or the last table row. Both must be
    // there although only rows 3 to 5 are selected: the selection picks the pattern pages, not the
    // rows of the table.
    int rows = 0;
    for (const std::string &l : first)
        rows += l.rfind(" 1       ", 0) == 0 || l.rfind(" 5       ", 0) == 0;
    EXPECT_EQ(rows, 2); // every row up to the first empty one
    for (int page = 1; page <= 3; ++page) {
        const std::vector<std::string> l =
            pageLines(hook.lastPages[static_cast<std::size_t>(page)]);
        EXPECT_EQ(l[0], "Page  " + std::to_string(page + 1) + " ");
        EXPECT_EQ(l[1], "Distribution Pattern");
        EXPECT_FALSE(hook.lastPages[static_cast<std::size_t>(page)].drawings.empty());
    }
    // The pattern count ends on the number of the last page printed, while the page count stays at
    // the results page's 1. The request for pattern pages is used up by the job, so flag and
    // caption return to their resting state.
    EXPECT_EQ(shared().PatternPageNumber.num(), 4);
    EXPECT_EQ(shared().PageNumber.num(), 1);
    EXPECT_EQ(shared().PrintPatternFlag.num(), 0);
    EXPECT_EQ(w->SSCommand2->caption(), "Print Dist. Pattren");
    // The shared row texts are left holding the last pattern row printed, which is row 5.
    EXPECT_EQ(Trim(shared().PrintRowTexts(0)), "5");

    // The pages keep their rate to themselves: the view and the next run
    // see the simulation's scale, not a printed row's rate.
    EXPECT_DOUBLE_EQ(shared().PrecipitationScale.num(), scaleBefore);
    Forms::show("Pattern");
    EXPECT_EQ(view->view().cells.at(0).text, figureBefore);
    Forms::show(w);

    // A second "O.K" without switching the pages on prints the first page only.
    w->SSCommand1->click();
    w->Print3d->click();
    EXPECT_EQ(hook.jobs, 2);
    EXPECT_EQ(hook.lastPages.size(), 1u);
    EXPECT_EQ(shared().PatternPageNumber.num(), 0);
}

TEST_F(ReportWindowTest, RowsAndNotesPrintAsTheWindowShowsThem) {
    pizraducd *w = open();
    w->Grid1->setSelection(1, 2, 5, 2);
    w->Command3D6->click();
    // The notes are kept both as the box shows them and as the record holds them. Printing redraws
    // the curve, which must not leave a message in either place.
    const std::string notes = Trim(w->Text6->textBytes());
    const std::string recordNotes =
        radial::RadialTestRecord::fromBytes(shared().DistributionRecord.str())
            .get(radial::TestNotes);

    // Every report draws the curve again; the notes stay as the test has them.
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        w->SSCommand1->click();
        w->Print3d->click();
        ASSERT_EQ(hook.jobs, job);
        const std::vector<std::string> lines = pageLines(hook.lastPages.at(0));
        EXPECT_NE(std::find(lines.begin(), lines.end(), notes), lines.end());
        EXPECT_EQ(Trim(w->Text6->textBytes()), notes);
        EXPECT_EQ(radial::RadialTestRecord::fromBytes(shared().DistributionRecord.str())
                      .get(radial::TestNotes),
                  recordNotes);

        // Each row's fields are its cells as the table holds them: every
        // computed rate, CU, DU and SC keeps the blank in front of its number.
        for (int r = 1; r <= 5; ++r) {
            std::string row;
            // Column 1 is skipped because the printed table has no field for it.
            for (int c : {0, 2, 3, 4, 5, 6, 7, 8}) {
                // A cell is cut to nine characters and then padded to nine, as the page prints it.
                // The cells aren't trimmed, so a lost leading blank would shift the row and the
                // line would not be found.
                std::string f = w->Grid1->textMatrixStd(r, c).substr(0, 9);
                f.resize(9, ' ');
                row += f;
            }
            EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
            for (int c = 5; c <= 8; ++c)
                EXPECT_EQ(w->Grid1->textMatrixStd(r, c).substr(0, 1), " ") << r << "," << c;
        }
    }
}

TEST_F(ReportWindowTest, ARefusedBoxPrintsNothingAndKeepsThePrintPanel) {
    pizraducd *w = open();
    // The box is checked before the dialog opens, so a refused discharge leads to no dialog and no
    // job. The panel stays open and the pattern pages stay chosen, which lets the user correct the
    // number and press "O.K" again.
    w->spic->setText("1e308");
    w->SSCommand1->click();
    w->SSCommand2->click();
    w->Print3d->click();
    EXPECT_EQ(hook.dialogs, 0);
    EXPECT_EQ(hook.jobs, 0);
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_EQ(shared().PrintPatternFlag.num(), 1);
    EXPECT_TRUE(w->InputError->caption().startsWith("Discharge (m3/h)"));

    w->spic->setText("1.419");
    w->Print3d->click();
    EXPECT_EQ(hook.jobs, 1);
    // The corrected number must also take the earlier error message away.
    EXPECT_FALSE(w->InputError->visibleFlag());
}

TEST_F(ReportWindowTest, CancelPrintsNothingAndMonochromePrintsFigures) {
    pizraducd *w = open();
    hook.answer = PrintDialogHook::Answer::Cancel;
    // A value no report here would produce, so finding it again proves that cancelling leaves the
    // page count alone. The choice of pattern pages is dropped all the same, just as after a
    // finished job.
    shared().PageNumber = 6;
    w->SSCommand1->click();
    w->SSCommand2->click();
    w->Print3d->click();
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 0);
    EXPECT_EQ(shared().PageNumber.num(), 6);
    EXPECT_EQ(shared().PrintPatternFlag.num(), 0);
    EXPECT_EQ(w->SSCommand2->caption(), "Print Dist. Pattren");

    // A monochrome printer: the maps come out in figures, and the choice stays.
    hook.answer = PrintDialogHook::Answer::Accept;
    // The printer turns out to be monochrome only through the dialog. The display mode is still 0
    // just before "O.K", so the 1 found afterwards comes from printing.
    hook.colorMode = 1;
    w->SSCommand1->click();
    w->SSCommand2->click();
    EXPECT_EQ(shared().PatternDisplayMode.num(), 0);
    w->Print3d->click();
    ASSERT_EQ(hook.lastPages.size(), 4u);
    for (std::size_t page = 1; page < 4; ++page)
        for (const Drawing &d : hook.lastPages[page].drawings)
            EXPECT_NE(d.kind, DrawKind::Point);
    EXPECT_EQ(shared().PatternDisplayMode.num(), 1);
    // The shared class counts, numbered 1 to 8, belong to the last map printed. Their sum must
    // equal its number of cells, or a cell was left out or counted twice.
    int classed = 0;
    for (int k = 1; k <= 8; ++k)
        classed += static_cast<int>(shared().ColorClassCounts(k).num());
    EXPECT_EQ(classed, shared().GridCellsX.num() * shared().GridCellsY.num());
}

TEST_F(ReportWindowTest, FullReportToPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = dir.filePath("report.pdf");
    pizraducd *w = open();
    w->SSCommand1->click();
    w->SSCommand2->click();
    w->Print3d->click();
    EXPECT_EQ(hook.jobs, 1);
    // A size over 10,000 bytes tells a report with content from an empty or broken-off file. The
    // test doesn't look inside the PDF.
    EXPECT_GT(QFileInfo(hook.pdfPath).size(), 10000);
    EXPECT_TRUE(lastMessages().isEmpty());
}
