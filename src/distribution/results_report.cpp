/*
 * Prints a distribution test into a ReportPrinter: a first page with the test data, radius curve
 * and spacing table, and a separate page with a map for a simulated row. The first page runs head,
 * curve and table in that order, each going on from the print position left before it; head and
 * table share the FrameCounters that the head resets. The pattern page uses no counters: it takes
 * the previous page number and returns the new one in its outcome, with the row's texts, rate and
 * map result. Both pages take their column heads from printTableHead.
 */
#include "distribution/results_report.h"

#include <algorithm>

#include "common/vbtext.h"

namespace report {

namespace {

const FrameVariant &variant() {
    return frameVariant(ReportKind::DistributionTest);
}

// Sets only x; the height is wherever the last print left it, so successive calls run down the
// page. textAt fixes both coordinates.
void lineAt(ReportPrinter &p, double x, const std::string &text) {
    p.setCurrentX(x);
    p.print({text});
}

void textAt(ReportPrinter &p, double x, double y, const std::string &text) {
    p.moveTo(x, y);
    p.print({text});
}

std::string pressureUnit(double unitSystem) {
    return unitSystem > 0 ? " (psi)" : " (bar)";
}

std::string dischargeUnit(double unitSystem) {
    return unitSystem > 0 ? " (gpm)" : " (m3/h)";
}

// Set out as the lines above it ("Pressure -- 2.5 (bar)"), so that the
// figure never reads as a negative one.
std::string dischargeLine(const std::string &discharge, double unitSystem) {
    return "Discharge -- " + Trim(discharge) + dischargeUnit(unitSystem);
}

// A table cell in a field of exactly nine characters.
std::string field9(const std::string &cell) {
    // Longer cells are cut and shorter ones padded with blanks: "12.5" becomes "12.5" and five
    // blanks.
    std::string f = cell.substr(0, std::min<std::size_t>(cell.size(), 9));
    f.resize(9, ' ');
    return f;
}

// The four lines of the test at x, one under the other.
void printTestColumn(ReportPrinter &p, const TestTexts &t, double unitSystem) {
    lineAt(p, 1000, "Model      -- " + Trim(t.model));
    lineAt(p, 1000, "Nozzle      -- " + Trim(t.nozzle));
    lineAt(p, 1000, "Pressure -- " + Trim(t.pressure) + pressureUnit(unitSystem));
    lineAt(p, 1000, dischargeLine(t.discharge, unitSystem));
}

} // namespace

void printResultsHead(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c) {
    const FrameVariant &v = variant();
    // Must come before printPageHead counts this page; otherwise counters used for an earlier
    // report would simply run on.
    resetFrameCounters(v, c);
    printFirstPage(p, v, nullptr, Trim(in.distributionMode) == "11");
    p.setFontSize(18);
    p.setFontUnderline(true);
    p.setFontItalic(false);
    p.print();
    lineAt(p, 1000, kResultsTitle);
    // The blank line under the title opens the page's table: the page is
    // counted (it becomes 1) and the font goes to 12 points.
    printPageHead(p, v, c);

    p.setFontSize(12);
    p.setFontUnderline(true);
    const TestTexts &t = in.test;
    // The same four texts as printTestColumn, but with an empty print between them, so a change of
    // wording has to be made in both places.
    lineAt(p, 1000, "Model      -- " + Trim(t.model));
    p.print();
    lineAt(p, 1000, "Nozzle      -- " + Trim(t.nozzle));
    p.print();
    lineAt(p, 1000, "Pressure -- " + Trim(t.pressure) + pressureUnit(in.unitSystem));
    p.print();
    lineAt(p, 1000, dischargeLine(t.discharge, in.unitSystem));
}

void printRadiusCurve(ReportPrinter &p, const radial::Profile &profile,
                      const radial::RadiusCurve &curve, double canSpacing, double unitSystem) {
    // At least 1, because xAt divides by n. With no points the grid still gets its left and right
    // edges.
    const int n = std::max(curve.points, 1);
    p.setFontSize(16);
    textAt(p, 4000, 4500, "Radius Curve");
    p.setFontSize(9);
    p.setFontUnderline(false);

    p.setDrawWidth(6);
    p.line(1000, 5000, 1000, 9000);
    p.line(1000, 9000, 10500, 9000);

    // Spreads the n steps over the 9500 units of the axis: with n = 19 a step is 500, so j = 0
    // lies at 1000 and j = 19 at 10500.
    const auto xAt = [n](int j) { return 1000 + j * 9500.0 / n; };
    for (int j = 0; j <= n; ++j) {
        const double x = xAt(j);
        p.setDrawWidth(j % 5 == 0 ? 3 : 1);
        p.line(x, 5000, x, 9000);
        if (j % 5 == 0)
            textAt(p, x - 200, 9050, radial::printedDistanceLabel(j, canSpacing, unitSystem));
    }
    const double maxCatch = radial::printedCurveMaxCatch(profile, n);

    // Twenty steps of 200 fill the height from 9000 up to 5000, the same 4000 units that yAt
    // scales the catches to. Every fifth line is thicker and may carry a rate label.
    for (int m = 0; m <= 20; ++m) {
        const double y = 9000 - 200 * m;
        p.setDrawWidth(m % 5 == 0 ? 3 : 1);
        p.line(1000, y, 10500, y);
        if (m % 5 == 0) {
            const std::string label = radial::printedRateLabel(m, maxCatch, curve, unitSystem);
            if (!label.empty())
                textAt(p, 100, y - 150, label);
        }
    }

    if (maxCatch > 0) {
        p.setDrawWidth(10);
        // The largest catch reaches the top of the grid: a catch equal to maxCatch gives y = 5000,
        // half of it 7000 and none 9000. The division is why this branch needs maxCatch above 0.
        const auto yAt = [&](int k) { return 9000 - profile[k] * 4000 / maxCatch; };
        // Each step joins point k - 1 to point k, so the curve starts at point 1, point 0 is not
        // drawn, and a single point gives no line.
        for (int k = 2; k <= n; ++k)
            p.line(xAt(k - 1), yAt(k - 1), xAt(k), yAt(k), paletteColor(1));
    } else {
        // Without a positive catch the curve has no height scale.
        textAt(p, 1200, 6800, "No can caught water: there is no curve to draw.");
    }
    // What follows the curve starts under its axis.
    p.setCurrentY(std::max(p.currentY(), 9000.0));
}

void printTableHead(ReportPrinter &p, double unitSystem, const std::string &scText) {
    using rp::zone;
    // Sets its own font because callers arrive with larger, underlined text; the rows printed
    // afterwards rely on this font staying in force.
    p.setFontSize(9);
    p.setFontUnderline(false);
    p.setCurrentX(1000);
    p.print({zone, zone, "Spacings", zone, "Spacings", zone, "Position", zone, "Prec.", zone,
             "                 Uniformity"});
    p.setCurrentX(1000);
    p.print({zone, zone, " Bet.", zone, " Bet.", zone, "Squ./Tria", zone, "Rate", zone, " CU", zone,
             " DU", zone, " SC"});
    p.setCurrentX(1000);
    p.print({"No.", zone, "Sprink.", zone, "Lines", zone, "", zone,
             unitSystem > 0 ? "(in/hr)" : "(mm/h)", zone, "( % )", zone, "( % )", zone,
             scText + "%"});
    lineAt(p, 1000, std::string(145, '-'));
}

void printResultsTable(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c) {
    p.print();
    p.print();
    p.print({rp::zone, Trim(in.test.notes)});
    p.print();

    // The empty check must come first, since front() needs a row. A first row without a sprinkler
    // spacing suppresses title and heads, and the loop below then stops at that same row.
    const bool hasRows = !in.table.empty() && Val(in.table.front()[2]) != 0;
    if (hasRows) {
        p.setFontSize(16);
        p.setFontUnderline(true);
        lineAt(p, 4000, "Spacings Table");
        p.print();
        printTableHead(p, in.unitSystem, in.scText);
    }
    p.setFontSize(9);
    p.setFontUnderline(false);
    const FrameVariant &v = variant();
    const std::size_t rows = std::min<std::size_t>(in.table.size(), 19);
    for (std::size_t r = 0; r < rows; ++r) {
        const TableRow &row = in.table[r];
        if (Val(row[2]) == 0)
            break;
        // Asked before the row is printed, so that when advanceRow returns true the repeated heads
        // stand above this row and not below it.
        if (advanceRow(p, v, c))
            printTableHead(p, in.unitSystem, in.scText);
        std::vector<rp::Item> items;
        // Cell 1 is left out; the eight others match the eight column heads, from "No." to SC. The
        // pattern page picks the same cells.
        for (int col : {0, 2, 3, 4, 5, 6, 7, 8}) {
            if (!items.empty())
                items.push_back(rp::zone);
            items.emplace_back(field9(row[static_cast<std::size_t>(col)]));
        }
        p.setCurrentX(1000);
        p.print(items);
    }
}

void printResultsFirstPage(ReportPrinter &p, const FirstPageInput &in, FrameCounters &c,
                           const radial::Profile &profile, const radial::RadiusCurve &curve,
                           double canSpacing) {
    printResultsHead(p, in, c);
    // Without the curve the table simply follows the head, as it starts from the current position.
    if (Trim(in.distributionMode) != "16")
        printRadiusCurve(p, profile, curve, canSpacing, in.unitSystem);
    printResultsTable(p, in, c);
}

PatternPageOutcome printPatternPage(ReportPrinter &p, const PatternPageInput &in,
                                    int previousPageNumber) {
    PatternPageOutcome out;
    const double us = in.unitSystem;

    p.newPage();
    p.print();
    // The caller has to pass this number back in for the next pattern page: after page 1 this
    // prints 2, then 3.
    out.pageNumber = previousPageNumber + 1;
    printPatternPageLine(p, variant(), Variant(out.pageNumber));
    p.print();
    p.setFontSize(16);
    p.setFontUnderline(true);
    lineAt(p, 4000, "Distribution Pattern");
    p.print();

    // The test data in up to three columns from y = 1400.
    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setCurrentY(1400);
    printTestColumn(p, in.test, us);
    const TreeTexts &t = in.trees;
    // An empty or zero tree spacing leaves out both tree columns.
    if (Val(Trim(t.treeSpacing)) != 0) {
        p.setCurrentY(1400);
        lineAt(p, 4500, "Tree Spacing     " + Trim(t.treeSpacing) + "x" + Trim(t.rowSpacing));
        lineAt(p, 4500, "Offset from Spri.  " + Trim(t.offsetTrees) + "x" + Trim(t.offsetRows));
        lineAt(p, 4500, "Tree Diameter    " + Trim(t.diameter));
        if (t.layout == TreeTexts::Layout::Triangular)
            lineAt(p, 4500, "Layout           Triangular");
        else if (t.layout == TreeTexts::Layout::Rectangular)
            lineAt(p, 4500, "Layout           Rectangular");
        // This column has four lines like the first one, so the table below starts at the same
        // height with or without trees.
        p.setCurrentY(1400);
        lineAt(p, 8000, "Trees Prec. Rate " + Trim(t.rate) + (us > 0 ? " in/hr" : " mm/hr"));
        lineAt(p, 8000, "Trees CU(%)      " + Trim(t.cu));
        lineAt(p, 8000, "Trees DU(%)      " + Trim(t.du));
        lineAt(p, 8000, "Trees Water(%)   " + Trim(t.water));
    }
    p.print();
    p.print();

    // A monochrome printer prints the map in figures.
    out.displayMode = in.displayMode;
    if (p.colorMode() == 1)
        out.displayMode = 1;

    printTableHead(p, us, in.scText);

    // Texts keep their table column as index, so entries 1 and 9 stay empty.
    for (int col : {0, 2, 3, 4, 5, 6, 7, 8})
        out.rowTexts[static_cast<std::size_t>(col)] = Trim(in.row[static_cast<std::size_t>(col)]);
    // The rate is read back from the printed cell, not from the result. A text that does not begin
    // with a number gives 0 and leads to the note in place of the map.
    out.rate = Val(out.rowTexts[5]);
    out.sprinklerSpacing = Val(out.rowTexts[2]);
    // The row's texts stand in the zones of the column heads above them: a
    // row number narrower than the first zone takes one more zone step, so
    // that the spacings stand under "Sprink." and not under "No.".
    p.setCurrentX(1000);
    p.print({out.rowTexts[0], rp::stay});
    if (p.currentX() < p.zoneWidth())
        p.print({rp::zone});
    std::vector<rp::Item> items;
    for (int col : {2, 3, 4, 5, 6, 7, 8}) {
        items.push_back(rp::zone);
        items.emplace_back(out.rowTexts[static_cast<std::size_t>(col)]);
    }
    p.print(items);
    p.print();

    // The map's frame: 8 points, the cell point width of the period.
    const radial::RowResult *r = in.result;
    const int nx = r ? r->nx : 0;
    const int ny = r ? r->ny : 0;
    p.setFontSize(8);
    p.print();
    // Line width shrinks as the larger cell count grows past 32: 40 x 20 cells give f = 1.25 and a
    // width of 64. Without a result both counts are 0, and the check avoids dividing by it.
    const double f = std::max(nx, ny) / 32.0;
    if (f > 0)
        p.setDrawWidth(static_cast<int>(CInt(80 / f)));
    p.moveTo(800, 4500);

    // A row without a rate has no figures to map: every cell and legend value
    // would print as 0. Its note stands in place of the map.
    if (r && !(out.rate > 0)) {
        // The row's own message, if it has one, is added to explain the missing rate. The outcome
        // returned here already holds the page number, row texts and rate.
        out.map.message = "This row has no rate, so its pattern is not mapped." +
                          (r->message.empty() ? std::string() : " " + r->message);
        p.moveTo(800, 4500);
        p.print({out.map.message});
        return out;
    }

    // Without a result the grid, counts, mean, cell size and layout keep MapInput's defaults, and
    // printPatternMap is still called.
    pattern::MapInput mi;
    if (r) {
        mi.grid = &r->grid;
        mi.nx = nx;
        mi.ny = ny;
        mi.mean = r->mean;
        mi.cellSize = r->cellSize;
        mi.layout = r->layout;
    }
    mi.rate = out.rate;
    mi.unitSystem = us;
    // The mode after the printer check above, so a monochrome printer overrides the caller's
    // choice.
    mi.displayMode = out.displayMode;
    mi.trees.treeSpacing = Val(Trim(t.treeSpacing));
    mi.trees.rowSpacing = Val(Trim(t.rowSpacing));
    mi.trees.offsetAlong = Val(Trim(t.offsetTrees));
    mi.trees.offsetAcross = Val(Trim(t.offsetRows));
    mi.trees.diameter = Val(Trim(t.diameter));
    mi.trees.triangular = t.layout == TreeTexts::Layout::Triangular;
    out.map = pattern::printPatternMap(p, mi, 4500);
    return out;
}

} // namespace report
