/*
 * Turns an overlapped precipitation grid into two pictures: a map printed through a report
 * printer, and a list of drawing data for a screen view. Both class a cell by its value over the
 * mean through the same class and palette functions, so a colour means the same in each. The
 * printed map goes through the cells once, printing and counting them, and the legend then takes
 * its counts from that pass. The view prints nothing: it works out its own mean and hands back
 * positions, colours and texts. In both, the planting is checked before the trees are walked, and
 * a failed check leaves a note instead of trees.
 */
#include "distribution/pattern_map.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "distribution/tree_lattice.h"

namespace pattern {

namespace {

// Left-aligned in exactly four characters.
std::string fit4(std::string t) {
    // Longer text is cut, not rounded: "12.35" becomes "12.3". Callers may index the first four
    // characters without a length check.
    t.resize(4, ' ');
    return t;
}

void textAt(ReportPrinter &p, double x, double y, const std::string &text) {
    p.moveTo(x, y);
    p.print({text});
}

// Half-turn fractions of the printed arcs, with pi taken as 22/7.
constexpr double kQuarter = 11.0 / 7;
constexpr double kHalf = 22.0 / 7;
constexpr double kThreeQuarters = 33.0 / 7;

// Angles in radians, counted counterclockwise from the right-hand side. Both at 0 stand for the
// whole circle, and an end of 0 closes an arc at the full turn.
struct Arc {
    double start = 0, end = 0;
};

// The part of a canopy to draw when its centre lies within one diameter of
// (or beyond) an edge of the map: the part that lies over the map.
Arc canopyPart(bool left, bool top, bool right, bool bottom) {
    // The corners come before the single edges, because a canopy in a corner meets both edge tests
    // and would otherwise get a half circle where only a quarter lies over the map.
    if (left && top)
        return {kThreeQuarters, 0};
    if (left && bottom)
        return {0, kQuarter};
    if (right && top)
        return {kHalf, kThreeQuarters};
    if (right && bottom)
        return {kQuarter, kHalf};
    if (left)
        return {kThreeQuarters, kQuarter};
    if (top)
        return {kHalf, 0};
    if (right)
        return {kQuarter, kThreeQuarters};
    if (bottom)
        return {0, kHalf};
    return {0, 0};
}

// Cells are numbered from 1 and a grid holds indices up to 60, so anything larger would read
// outside it. Passing this test also makes the later divisions by nx and ny valid.
bool validGrid(const radial::Grid61 *grid, int nx, int ny) {
    return grid && nx >= 1 && ny >= 1 && nx <= 60 && ny <= 60;
}

} // namespace

// Each upper bound belongs to the next class: 0.7 is class 2 and exactly the mean is class 5.
int ratioClass(double r) {
    if (r < 0.7)
        return 1;
    if (r < 0.8)
        return 2;
    if (r < 0.9)
        return 3;
    if (r < 1)
        return 4;
    if (r < 1.1)
        return 5;
    if (r < 1.2)
        return 6;
    if (r < 1.3)
        return 7;
    return 8;
}

int classPaletteNumber(int cls) {
    // Entry 0 only fills the place before class 1, so that the class number can index the table
    // directly.
    static constexpr std::array<int, kClassCount + 1> kNumbers = {0, 8, 6, 10, 2, 3, 1, 12, 13};
    if (cls < 1 || cls > kClassCount)
        return 0;
    return kNumbers[static_cast<std::size_t>(cls)];
}

PrintColor classColor(int cls) {
    return paletteColor(classPaletteNumber(cls));
}

ClassCounts classCounts(const radial::Grid61 &grid, int nx, int ny, double mean) {
    ClassCounts c{};
    // Written as a negation so that a mean that is not a number is turned away as well as zero;
    // all counts then stay 0.
    if (!(mean > 0))
        return c;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            ++c[static_cast<std::size_t>(ratioClass(grid(i, j) / mean))];
    return c;
}

double printStepsPerUnit(double unitSystem) {
    return unitSystem > 0 ? 100 : 10;
}

std::string printedCellText(double v, double mean, double rate, double unitSystem) {
    const double k = printStepsPerUnit(unitSystem);
    // Adding 0.5 before Int rounds half up to a print step. Metric, with v 12, mean 10 and rate 6:
    // 10 * 6 * 12 / 10 = 72 steps, shown as 7.2. The mean must be above 0, which the map checks
    // before it prints a cell.
    std::string t = fit4(NumText(Int(0.5 + k * rate * v / mean) / k));
    // Only a one-character number is completed: "7" becomes "7.0 ", while "12" stays as it is.
    if (Trim(t).size() == 1) {
        t[1] = '.';
        t[2] = '0';
    }
    return t;
}

std::string viewCellField(double v, double scale) {
    return fit4(NumText(Int(0.5 + 100 * v / scale) / 100));
}

std::string viewCellText(double v, double scale, double unitSystem) {
    // The figure is rounded twice, and the order shows in the last digit. Metric 8.246 first
    // becomes "8.25" and then 8.3, although rounding it once to tenths would give 8.2.
    const std::string t1 = viewCellField(v, scale);
    double shown = 0;
    if (unitSystem > 0)
        shown = Int(100 * Val(t1)) / 100;
    else
        shown = Int(10 * Val(t1) + 0.5) / 10;
    return fit4(PlainText(shown));
}

std::vector<LegendEntry> legendEntries(double rmin, double rmax, double rate, double unitSystem,
                                       const ClassCounts &counts) {
    const double k = printStepsPerUnit(unitSystem);
    // The same half-up print steps as the cell figures, so that legend bounds and printed cells
    // can be compared directly.
    const auto value = [&](double q) { return Int(0.5 + k * rate * q) / k; };
    std::vector<LegendEntry> out;
    const auto add = [&](int cls, double lower, double upper) {
        LegendEntry e;
        e.cls = cls;
        e.lower = lower;
        e.upper = upper;
        e.label = Str(value(lower)) + "-" + Str(value(upper));
        e.count = counts[static_cast<std::size_t>(cls)];
        out.push_back(e);
    };
    // The lower bound moves up only when a class is added. With rmin 0.75, class 1 is passed over,
    // class 2 runs from 0.75 to 0.8 and class 3 starts at 0.8. Class 5 starts at whatever bound is
    // left, which is rmin itself when no lower class was added.
    double lower = rmin;
    static constexpr std::array<double, 4> kUpper = {0.7, 0.8, 0.9, 1};
    for (int cls = 1; cls <= 4; ++cls) {
        const double up = kUpper[static_cast<std::size_t>(cls - 1)];
        if (lower < up) {
            add(cls, lower, up);
            lower = up;
        }
    }
    add(5, lower, rmax > 1.1 ? 1.1 : rmax);
    if (rmax > 1.1)
        add(6, 1.1, std::min(1.2, rmax));
    // A highest ratio of exactly 1.2 still gets this entry, with equal bounds, because ratioClass
    // puts 1.2 in class 7. With 1.25 the entry runs from 1.2 to 1.25 and class 8 is left out.
    if (rmax >= 1.2)
        add(7, 1.2, std::min(1.3, rmax));
    if (rmax >= 1.3)
        add(8, 1.3, rmax);
    return out;
}

MapOutcome printPatternMap(ReportPrinter &p, const MapInput &in, double y0) {
    MapOutcome out;
    const int nx = in.nx;
    const int ny = in.ny;
    if (!validGrid(in.grid, nx, ny)) {
        out.message = "The spacing rectangle has no cells: there is no pattern to map.";
    } else if (!(in.mean > 0)) {
        out.message = "No water falls on the spacing rectangle: there is no pattern to map.";
    }
    if (!out.message.empty()) {
        textAt(p, 800, y0, out.message);
        return out;
    }
    const radial::Grid61 &g = *in.grid;
    // The longer side is fitted to 9600 twips whatever the cell count. For 16 by 24 cells f is
    // 0.75 and the pitch 400, and 24 * 400 = 9600.
    const double f = std::max(nx, ny) / 32.0;
    const double pitch = 300 / f;
    const double m = in.mean;
    const bool figures = in.displayMode == 1;
    out.cellPitch = pitch;

    textAt(p, 800, y0, "Spr.");
    textAt(p, 1100 + ny * pitch, y0, "Spr.");

    double lo = 1011111;
    double hi = 0;
    for (int i = 1; i <= nx; ++i) {
        for (int j = 1; j <= ny; ++j) {
            const double v = g(i, j);
            if (v >= hi)
                hi = v;
            if (v <= lo)
                lo = v;
        }
    }
    const double rmax = hi / m;
    const double rmin = lo / m;

    // Map rows run across the lines, map columns along a line.
    p.setFontSize(6);
    // Both positions are advanced before a cell is printed, so the first cell lies one pitch past
    // these starts, and after the loops x and y hold the place of the last cell, from which
    // everything below the map is laid out.
    double y = y0 - 50;
    double x = 0;
    for (int i = 1; i <= nx; ++i) {
        y = y + pitch;
        x = 900;
        for (int j = 1; j <= ny; ++j) {
            const double v = g(i, j);
            out.lastCellText = printedCellText(v, m, in.rate, in.unitSystem);
            x = x + pitch;
            // The class comes from the unrounded ratio, not from the printed figure, so rounding
            // the text cannot move a cell to another class.
            const int cls = ratioClass(v / m);
            ++out.counts[static_cast<std::size_t>(cls)];
            if (figures)
                textAt(p, x, y, out.lastCellText);
            else
                p.point(x, y, classColor(cls));
        }
    }
    const double xe = x;
    const double ye = y;
    out.lastX = xe;
    out.lastY = ye;
    p.setFontSize(8);

    // In a triangular layout the far line is staggered by half a spacing, so one mark in the
    // middle replaces the two at the corners.
    if (in.layout == radial::Layout::Square) {
        textAt(p, 800, ye + 200, "Spr.");
        textAt(p, 1100 + ny * pitch, ye + 200, "Spr.");
    } else {
        textAt(p, 1000 + ny * pitch / 2, ye + 200, "Spr.");
    }

    const bool us = in.unitSystem > 0;
    // The size is in tenths, so 10 * size / 100 gives whole units cut to hundredths: 25 tenths
    // print as 2.5.
    textAt(p, 2000, ye + 550,
           "(Can Spacing" + Str(Int(10 * in.cellSize) / 100) + (us ? " ft)" : " m)"));

    const double yL = ye + 1000;
    p.setDrawWidth(80);
    textAt(p, 600, yL, us ? "Precipitation in/hr" : "Precipitation mm/hr");
    double xL = 2100;
    // Must follow the cell loops, which fill the counts shown here.
    out.legend = legendEntries(rmin, rmax, in.rate, in.unitSystem, out.counts);
    for (const LegendEntry &e : out.legend) {
        textAt(p, xL + 100, yL, e.label);
        if (!figures)
            p.point(xL + 400, yL + 400, classColor(e.cls));
        textAt(p, xL + 400, yL + 400, Str(e.count));
        xL = xL + 1000;
    }

    // Tree canopies, when both spacings are given. The walk runs in cells to
    // half a spacing past the map; the planting passes the tree block's check
    // first, so that it ends and draws a bounded number of canopies.
    const radial::TreeInputs &t = in.trees;
    // Tree sizes are in whole length units while the cell size is in tenths, hence the division.
    const double c = in.cellSize / 10;
    if (t.treeSpacing != 0 && t.rowSpacing != 0) {
        // The two lengths passed match the limits of the loops below, turned from cells into
        // length units. If those limits change, these must change too, or the check no longer
        // bounds the walk.
        out.treesNote =
            c > 0 ? radial::plantingProblem(t, ny * c + t.treeSpacing / 2,
                                            nx * c + t.rowSpacing / 2, radial::kMaxDrawnTrees)
                  : "The row has no cell size: no trees are drawn.";
        if (!out.treesNote.empty())
            textAt(p, 600, yL + 800, out.treesNote);
    }
    if (t.treeSpacing != 0 && t.rowSpacing != 0 && out.treesNote.empty()) {
        const double ts = t.treeSpacing / c; // cells
        const double rs = t.rowSpacing / c;
        const double o1 = t.offsetAlong;
        const double o2 = t.offsetAcross;
        const double d = t.diameter;
        const double left = 1100;
        const double top = y0 + 150;
        // Whole canopies are drawn as outlines like the arcs, so that the map
        // under them stays readable.
        p.setDrawWidth(2);
        double cx = 0;
        // a runs along a line and b across the lines. In a triangular planting n goes 1, 2, 1, 2
        // down each column of trees, and the trees at 2 are the staggered ones. Each column starts
        // again at 1, so cx is set before a staggered tree can keep it.
        for (double a = 0; a <= ny + ts / 2; a = a + ts) {
            int n = 0;
            for (double b = 0; b <= nx + rs / 2; b = b + rs) {
                if (t.triangular)
                    ++n;
                const double cy = top + (b + o2 / c) * pitch;
                if (n != 2)
                    cx = left + (a + o1 / c) * pitch;
                else if (o1 == 0)
                    cx = left + (a + ts / 2) * pitch;
                else if (o1 > 0)
                    cx = left + a * pitch;
                // o1 below 0: the second row keeps the first row's place.
                const Arc arc = canopyPart(cx - left < d, cy - top < d, xe - cx < d, ye - cy < d);
                // A canopy is drawn at most as wide as the map.
                const double radius = std::min(150 * (d / c) / f, 2 * (xe + ye));
                if (cx <= xe + 900 * f && cy <= ye + 900 * f && radius > 0)
                    p.circle(cx, cy, radius, kForeColor, arc.start, arc.end);
                if (n == 2)
                    n = 0;
            }
        }
    }
    out.drawn = true;
    return out;
}

PatternView buildPatternView(const ViewInput &in) {
    PatternView v;
    const int nx = in.nx;
    const int ny = in.ny;
    if (!validGrid(in.grid, nx, ny)) {
        v.message = "No simulated pattern yet: compute a row of the spacing table first.";
        return v;
    }
    const radial::Grid61 &g = *in.grid;
    // The width is tried first, and the height takes over when it would pass 7000. For 20 by 30
    // cells the pitch 400 gives a height of 12000, so it drops to 233, for a picture 4660 wide and
    // 6990 high.
    int d = static_cast<int>(CInt(8000.0 / nx));
    if (ny * d > 7000)
        d = static_cast<int>(CInt(7000.0 / ny));
    v.pitch = d;
    v.height = ny * d;
    v.width = nx * d;
    const double w = v.width;
    const double h = v.height;

    double sum = 0;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            sum = sum + g(i, j);
    v.mean = sum / (nx * ny);
    if (!(v.mean > 0) || !std::isfinite(v.mean)) {
        v.message = "No water falls on the spacing rectangle: there is no pattern to show.";
        return v;
    }
    // From here on a message may accompany a picture that can be drawn, so drawable, not an empty
    // message, tells whether there is one.
    v.drawable = true;

    const bool haveScale = in.scale && *in.scale > 0;
    v.figures = in.displayMode == 1 && haveScale;
    if (in.displayMode == 1 && !haveScale)
        v.message = "The row has no rate (no discharge): the cells are shown in colours.";

    // Trees, beneath the cells, over the sprinkler spacing down the picture
    // and the line spacing across it. The planting passes the tree block's
    // check first, so that the walk ends and draws a bounded number of trees.
    std::string treesNote;
    if (in.trees && in.trees->treeSpacing != 0 && in.trees->rowSpacing != 0) {
        treesNote = radial::plantingProblem(*in.trees, in.sprinklerSpacing, in.lineSpacing,
                                            radial::kMaxDrawnTrees);
        if (!treesNote.empty())
            v.message += (v.message.empty() ? "" : " ") + treesNote;
    }
    if (in.trees && in.trees->treeSpacing != 0 && in.trees->rowSpacing != 0 && treesNote.empty() &&
        in.lineSpacing > 0 && in.sprinklerSpacing > 0) {
        const radial::TreeInputs &t = *in.trees;
        const double kx = w / in.lineSpacing;
        const double ky = h / in.sprinklerSpacing;
        const double stepA = t.treeSpacing * ky;
        const double stepB = t.rowSpacing * kx;
        // A step of 0 would keep the loops below from ending.
        if (stepA > 0 && stepB > 0 && std::isfinite(kx) && std::isfinite(ky)) {
            // A canopy is drawn at most as wide as the map.
            v.treePen = static_cast<int>(
                std::min<long long>(CInt(t.diameter * kx / 15), CInt((w + h) / 15)));
            double y = 0;
            for (double a = 0; a <= h; a = a + stepA) {
                int n = 0;
                // Here b runs across the picture and a down it, so the stagger shifts y where the
                // printed map shifts x.
                for (double b = 0; b <= w; b = b + stepB) {
                    if (t.triangular)
                        ++n;
                    const double x = b + t.offsetAcross * kx;
                    if (n != 2)
                        y = a + t.offsetAlong * ky;
                    else if (t.offsetAlong == 0)
                        y = a + (t.treeSpacing / 2) * ky;
                    else if (t.offsetAlong > 0)
                        y = a;
                    // offsetAlong below 0: the second row keeps the first row's place.
                    v.trees.push_back({x, y});
                    if (n == 2)
                        n = 0;
                }
            }
        }
    }

    v.cellPen = static_cast<int>(CInt(static_cast<double>(d) / nx));
    v.cells.reserve(static_cast<std::size_t>(nx * ny));
    for (int i = 1; i <= nx; ++i) {
        const double x = (i - 1) * w / nx;
        for (int j = 1; j <= ny; ++j) {
            ViewCell c;
            c.column = i;
            c.row = j;
            c.x = x;
            c.y = (j - 1) * h / ny;
            const double value = g(i, j);
            c.cls = ratioClass(value / v.mean);
            c.color = classColor(c.cls);
            // The text is filled whenever there is a scale, even for a view in colours; the
            // figures flag says which of the two to show.
            if (haveScale)
                c.text = viewCellText(value, *in.scale, in.unitSystem);
            v.cells.push_back(std::move(c));
        }
    }

    // Symbols are placed by their top-left corner, so those on the right are moved in by a
    // symbol's width to stay inside the picture.
    const double s = kSymbolWidth;
    v.symbols.push_back({0, 0});
    v.symbols.push_back({0, h - s});
    if (in.layout == radial::Layout::Square) {
        v.symbols.push_back({w - s, 0});
        v.symbols.push_back({w - s, h - s});
    } else {
        v.symbols.push_back({w - s, h / 2 - s / 2});
    }
    return v;
}

} // namespace pattern
