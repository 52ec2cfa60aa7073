#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/variant.h"
#include "common/vbtext.h"
#include "greenhouse/greenhouse_report.h"
#include "greenhouse/pattern_page.h"

namespace gr = greenhouse_report;

namespace {

constexpr double kB = 7450; // the map's last row

gr::Sprinkler sprinkler(const char *model) {
    gr::Sprinkler s;
    s.model = model;
    s.nozzle = " 2.5 mm ";
    s.pressure = " 2.0";
    s.discharge = "  1.2 ";
    s.profile[1] = s.profile[0] = 10;
    s.profile[2] = 5;
    s.step = 1;
    return s;
}

// A map of `v` everywhere, three laterals 3 apart across zones 3 high.
gr::PatternInput input(double v = 2.0) {
    gr::PatternInput in;
    in.inter = sprinkler("Mist 1");
    in.firstEnd = in.inter;
    in.spacingText = "3";
    in.linesText = "4";
    in.offsetText = "0";
    in.zoneBRate = 2;
    in.cuCaption = "cu=100";
    in.duCaption = "du=100";
    for (auto &column : in.cells)
        column.fill(v);
    in.gridCellsX = 0.3;
    in.gridCellsY = 0.3;
    in.zonesTop = 0;
    in.zonesHeight = 3;
    in.zoneWidth = 3;
    for (std::size_t l = 0; l < 3; ++l) {
        gr::MapLateral &lat = in.laterals[l];
        lat.spacing = 3;
        for (std::size_t i = 0; i < gr::kLateralPositions; ++i) {
            lat.x[i] = 3.0 * static_cast<double>(i);
            lat.y[i] = 1.5 * static_cast<double>(l);
        }
    }
    return in;
}

struct Counters {
    Variant page = 0, flag = 0, pattern = 0;
    FrameCounters refs{page, flag, pattern};
};

// The texts printed at one y, in x order.
std::vector<TextRun> runsAt(const ReportPrinter &p, double y) {
    std::vector<TextRun> out;
    for (const ReportPage &pg : p.pages())
        for (const TextRun &r : pg.texts)
            if (std::abs(r.y - y) < 0.5)
                out.push_back(r);
    std::sort(out.begin(), out.end(), [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
    return out;
}

// A legend dot: 80 printer dots across at the recorded 600 dots per inch.
constexpr double kLegendDotRadius = 80 * 1440.0 / 600 / 2;

// The legend's counts: the texts under its row of ranges, in x order.
std::vector<TextRun> legendCounts(const ReportPrinter &p) {
    std::vector<TextRun> out;
    for (const ReportPage &pg : p.pages())
        for (const TextRun &r : pg.texts)
            if (r.y > kB + 1000 + 100)
                out.push_back(r);
    std::sort(out.begin(), out.end(), [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
    return out;
}

std::vector<std::string> textsAt(const ReportPrinter &p, double y) {
    std::vector<std::string> out;
    for (const TextRun &r : runsAt(p, y))
        out.push_back(r.text);
    return out;
}

std::vector<Drawing> drawings(const ReportPrinter &p, DrawKind kind) {
    std::vector<Drawing> out;
    for (const ReportPage &pg : p.pages())
        for (const Drawing &d : pg.drawings)
            if (d.kind == kind)
                out.push_back(d);
    return out;
}

// The outer rings of the sprinkler symbols.
std::vector<Drawing> symbolRings(const ReportPrinter &p) {
    std::vector<Drawing> out;
    for (const Drawing &d : drawings(p, DrawKind::Circle))
        if (d.radius == gr::kSymbolRadius)
            out.push_back(d);
    return out;
}

// The class of a ratio by counting the cuts at or below it.
int referenceClass(double ratio) {
    int cls = 1;
    for (double cut : {0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3})
        cls += ratio >= cut ? 1 : 0;
    return cls;
}

} // namespace

TEST(GreenhousePatternPage, NumbersFollowTheLargerCounterAndTheFirstPage) {
    const gr::PatternInput in = input();
    gr::CoverInput cover;
    cover.inter = in.inter;
    cover.firstEnd = in.firstEnd;

    // Both counters at 0: the first page, then the pattern page on a sheet of its own.
    Counters c;
    ReportPrinter first;
    ASSERT_TRUE(gr::printCover(first, cover, c.refs));
    gr::printPatternPage(first, in, c.refs);
    ASSERT_EQ(first.pageCount(), 2);
    EXPECT_TRUE(first.findText("          Page 1"));
    const auto words = first.findAll("    Page ");
    const auto word = std::find_if(words.begin(), words.end(),
                                   [](const TextHit &h) { return h.run.text == "    Page "; });
    ASSERT_NE(word, words.end());
    EXPECT_EQ(word->page, 1);
    EXPECT_EQ(word->run.x, 4000);
    const auto number = first.findText(" 2 ");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->page, 1);
    EXPECT_EQ(number->run.y, word->run.y);
    EXPECT_TRUE(first.ended());
    EXPECT_EQ(c.page.num(), 1);
    EXPECT_EQ(c.pattern.num(), 2);

    // The next click: no first page, one sheet numbered one higher.
    ReportPrinter next;
    EXPECT_FALSE(gr::printCover(next, cover, c.refs));
    gr::printPatternPage(next, in, c.refs);
    EXPECT_EQ(next.pageCount(), 1);
    const auto three = next.findText(" 3 ");
    ASSERT_TRUE(three);
    EXPECT_EQ(next.lines(0)[0], "    Page  3 ");
    EXPECT_EQ(c.page.num(), 2);
    EXPECT_EQ(c.pattern.num(), 3);

    // A counter at 1 when the click starts: no first page.
    Counters other;
    other.page = 1;
    ReportPrinter p;
    EXPECT_FALSE(gr::printCover(p, cover, other.refs));
    gr::printPatternPage(p, in, other.refs);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_FALSE(p.findText("Sprinkler Distribution Test Results"));
    EXPECT_TRUE(p.findText(" 2 "));
}

TEST(GreenhousePatternPage, DescriptionHeadsAndResultRow) {
    struct Case {
        double unit;
        const char *otherModel;
        int columns;
        const char *rateHead;
    } cases[] = {
        {0, "Mist 1", 1, "(mm/h)"},
        {0, "MIST 1", 2, "(mm/h)"},
        {1, "Mist 2", 2, "(in/hr)"},
    };
    for (const Case &k : cases) {
        gr::PatternInput in = input();
        in.unitSystem = k.unit;
        in.firstEnd.model = k.otherModel;
        in.zoneBRate = 0.45;
        in.cuCaption = "cu=85.34";
        in.duCaption = "du=";
        Counters c;
        ReportPrinter p;
        const gr::PatternOutcome out = gr::printPatternPage(p, in, c.refs);

        const auto models = p.findAll("Model      -- ");
        ASSERT_EQ(static_cast<int>(models.size()), k.columns) << k.otherModel;
        EXPECT_EQ(models[0].run.x, 1000);
        EXPECT_EQ(models[0].run.y, 1400);
        EXPECT_EQ(models[0].run.font.size, 12);
        EXPECT_TRUE(models[0].run.font.underline);
        if (k.columns == 2) {
            EXPECT_EQ(models[1].run.x, 5000);
            EXPECT_EQ(models[1].run.y, 1400);
        }
        EXPECT_EQ(p.findAll("Discharge -- ").size(), k.unit == 1 ? 0u : std::size_t(k.columns));
        EXPECT_EQ(p.findText("Distribution Pattern")->run.font.size, 16);

        // The result row stands under the heads, however short its cells.
        const auto rule = p.findText(std::string(106, '-'));
        ASSERT_TRUE(rule);
        const std::vector<TextRun> heads = runsAt(p, p.findText("Spacings")->run.y);
        const std::vector<TextRun> units = runsAt(p, p.findText("Sprink.")->run.y);
        const double rowY = rule->run.y + (rule->run.y - units[0].y);
        const std::vector<TextRun> row = runsAt(p, rowY);
        const std::vector<std::string> want{"3", "4", "0", ".45", "85.3", ""};
        EXPECT_EQ(std::vector<std::string>(out.rowTexts.begin(), out.rowTexts.end()), want);
        ASSERT_EQ(row.size(), 5u); // the empty DU prints nothing
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].text, want[i]);
            EXPECT_EQ(row[i].x, heads[i].x) << i;
            EXPECT_EQ(row[i].font.size, 9);
            EXPECT_FALSE(row[i].font.underline);
        }
        EXPECT_EQ(units[2].text, k.rateHead);
        EXPECT_EQ(units[2].x, heads[3].x);
    }
}

TEST(GreenhousePatternPage, CellTexts) {
    struct Case {
        double v;
        const char *text;
    } cases[] = {{5, "5.0 "},     {0, "0.0 "},    {10, "10  "},  {12.35, "12.3"},
                 {100.5, "100."}, {0.45, ".45 "}, {2.5, "2.5 "}, {0.5, ".5  "}};
    for (const Case &k : cases)
        EXPECT_EQ(gr::patternCellText(k.v), k.text) << k.v;
}

// Sum, extremes, mean and classes of a varied map against a brute-force
// reference; the counts add up to 300 and the map is drawn in both modes.
TEST(GreenhousePatternPage, MapClassesAgainstAReference) {
    gr::PatternInput in = input();
    unsigned seed = 7;
    for (auto &column : in.cells)
        for (double &v : column) {
            seed = seed * 1103515245u + 12345u;
            v = 0.1 * static_cast<double>(10 + (seed >> 16) % 30); // 1.0 .. 3.9
        }
    in.cells[4][6] = 0.4;

    double sum = 0, hi = in.cells[0][0], lo = in.cells[0][0];
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 30; ++c) {
            const double v = in.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            sum += v;
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
    const double mean = sum / 300;
    std::array<int, 9> want{};
    for (const auto &column : in.cells)
        for (double v : column)
            ++want[static_cast<std::size_t>(referenceClass(v / mean))];

    const gr::MapStats st = gr::mapStats(in.cells);
    EXPECT_NEAR(st.sum, sum, 1e-9);
    EXPECT_EQ(st.largest, hi);
    EXPECT_EQ(st.smallest, 0.4);
    EXPECT_EQ(lo, 0.4);

    for (int mode : {0, 1}) {
        in.displayMode = mode;
        Counters c;
        ReportPrinter p;
        const gr::PatternOutcome out = gr::printPatternPage(p, in, c.refs);
        EXPECT_NEAR(out.mean, mean, 1e-12);
        EXPECT_EQ(out.counts, want) << mode;
        int total = 0;
        for (int k = 1; k <= 8; ++k)
            total += out.counts[static_cast<std::size_t>(k)];
        EXPECT_EQ(total, 300);
        EXPECT_EQ(out.lastCellText, gr::patternCellText(in.cells[29][9]));

        // Colour: a dot per cell (and one per legend item); numbers: none.
        const std::vector<Drawing> dots = drawings(p, DrawKind::Point);
        const std::size_t items = textsAt(p, 8450).size() - 1;
        EXPECT_EQ(dots.size(), mode == 0 ? 300 + items : 0u);
        if (mode == 0) {
            // Column 5, row 7 holds the lowest cell: (900 + 1500, 4450 + 2100).
            const auto low = std::find_if(dots.begin(), dots.end(), [](const Drawing &d) {
                return d.x1 == 2400 && d.y1 == 6550;
            });
            ASSERT_NE(low, dots.end());
            EXPECT_EQ(low->color, paletteColor(8));
            EXPECT_EQ(low->width, 80);
        } else {
            const auto t = runsAt(p, 6550);
            const auto cell =
                std::find_if(t.begin(), t.end(), [](const TextRun &r) { return r.x == 2400; });
            ASSERT_NE(cell, t.end());
            EXPECT_EQ(cell->text, ".4  ");
            EXPECT_EQ(cell->font.size, 6);
        }
    }
}

TEST(GreenhousePatternPage, MonochromePrinterPrintsNumbersAndKeepsThem) {
    gr::PatternInput in = input();
    in.displayMode = 0;
    Counters c;
    ReportPrinter p;
    p.setColorMode(1);
    const gr::PatternOutcome out = gr::printPatternPage(p, in, c.refs);
    EXPECT_EQ(out.displayMode, 1);
    EXPECT_TRUE(drawings(p, DrawKind::Point).empty());
    EXPECT_EQ(textsAt(p, 4750).front(), "2.0 ");
}

// Legend items from the class of the lowest cell to that of the highest.
TEST(GreenhousePatternPage, LegendSpansTheMapsClasses) {
    struct Case {
        const char *what;
        double unit;
        double fill, low, high; // every cell, then cells (1, 1) and (1, 2)
        std::vector<std::string> items;
        std::vector<int> counts;
    } cases[] = {
        {"all 2.0", 0, 2.0, 2.0, 2.0, {" 2- 2"}, {300}},
        {"1.3 to 2.7",
         0,
         2.0,
         2.7,
         1.3,
         {" 1.3- 1.4", " 1.4- 1.6", " 1.6- 1.8", " 1.8- 2", " 2- 2.2", " 2.2- 2.4", " 2.4- 2.6",
          " 2.6- 2.7"},
         {1, 0, 0, 0, 298, 0, 0, 1}},
        {"highest exactly 1.1", 0, 2.0, 2.2, 1.8, {" 1.8- 2", " 2- 2.2"}, {1, 298}},
        // Its lowest cell stands at 0.8 of the mean: class 3.
        {"highest exactly 1.2",
         0,
         2.0,
         2.4,
         1.6,
         {" 1.6- 1.8", " 1.8- 2", " 2- 2.2", " 2.2- 2.4", " 2.4- 2.4"},
         {1, 0, 298, 0, 1}},
        {"US mean 1.25",
         1,
         1.25,
         2.0,
         0.5,
         {" .5- .88", " .88- 1", " 1- 1.13", " 1.13- 1.25", " 1.25- 1.38", " 1.38- 1.5",
          " 1.5- 1.63", " 1.63- 2"},
         {1, 0, 0, 0, 298, 0, 0, 1}},
    };
    for (const Case &k : cases) {
        for (int mode : {0, 1}) {
            gr::PatternInput in = input(k.fill);
            in.unitSystem = k.unit;
            in.cells[0][0] = k.high;
            in.cells[0][1] = k.low;
            in.displayMode = mode;
            Counters c;
            ReportPrinter p;
            gr::printPatternPage(p, in, c.refs);
            const std::vector<TextRun> row = runsAt(p, 8450);
            ASSERT_EQ(row.size(), k.items.size() + 1) << k.what;
            EXPECT_EQ(row[0].text, k.unit == 0 ? "Precipitation mm/hr" : "Precipitation in/hr");
            EXPECT_EQ(row[0].x, 600);
            const std::vector<TextRun> counts = legendCounts(p);
            ASSERT_EQ(counts.size(), k.items.size()) << k.what;
            const std::vector<Drawing> dots = drawings(p, DrawKind::Point);
            for (std::size_t n = 0; n < k.items.size(); ++n) {
                const double x = 2200 + 1000.0 * static_cast<double>(n);
                EXPECT_EQ(row[n + 1].text, k.items[n]) << k.what;
                EXPECT_EQ(row[n + 1].x, x);
                EXPECT_EQ(row[n + 1].font.size, 8);
                EXPECT_EQ(counts[n].text, " " + std::to_string(k.counts[n])) << k.what;
                // The count beside its dot, at the dot's height, clear of it
                // and of the next item.
                const TextRun &count = counts[n];
                const double top = count.y, bottom = count.y + ReportPrinter::lineHeightAt(8);
                EXPECT_LT(top, 8850);
                EXPECT_GT(bottom, 8850);
                EXPECT_GT(count.x, x + 300 + kLegendDotRadius) << k.what;
                EXPECT_LT(count.right(), x + 1000) << k.what;
                const bool dot = std::any_of(dots.begin(), dots.end(), [&](const Drawing &d) {
                    return d.x1 == x + 300 && d.y1 == 8850 && d.width == gr::kMapDotWidth;
                });
                EXPECT_EQ(dot, mode == 0) << k.what;
            }
        }
    }
}

TEST(GreenhousePatternPage, CanSpacingIsCutToHundredths) {
    struct Case {
        double x, y, unit;
        const char *caption;
    } cases[] = {
        {0.5, 0.3, 0, "(Can Spacing   .5 m/ .3 m)"},
        {0.456, 0.29, 0, "(Can Spacing   .45 m/ .28 m)"},
        {1.2, 0.6, 2, "(Can Spacing   1.2 ft/ .6 ft)"},
    };
    for (const Case &k : cases) {
        gr::PatternInput in = input();
        in.gridCellsX = k.x;
        in.gridCellsY = k.y;
        in.unitSystem = k.unit;
        Counters c;
        ReportPrinter p;
        gr::printPatternPage(p, in, c.refs);
        const auto t = p.findText("(Can Spacing");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->run.text, k.caption);
        EXPECT_EQ(t->run.x, 2000);
        EXPECT_EQ(t->run.y, kB + 550);
    }
}

// Symbols of each sprinkler from the first lateral on, up to the first one
// below the zones; labels right of the map.
TEST(GreenhousePatternPage, SymbolsStopBelowTheZones) {
    struct Case {
        const char *what;
        std::array<double, 4> spacing; // first, second, third, end
        std::array<double, 4> y;       // across the house
        double zonesHeight, zoneWidth;
        std::vector<double> drawnY; // printer y of the laterals drawn, per sprinkler
        std::vector<std::string> labels;
    } cases[] = {
        {"on the lower edge",
         {3, 3, 3, 0},
         {0, 1.5, 3, 0},
         3,
         3,
         {4750, 6100, kB},
         {"Edge 9", "Mist 1", "Mist 1"}},
        {"third below", {3, 3, 3, 3}, {0, 1.5, 3.5, 1}, 3, 3, {4750, 6100}, {"Edge 9", "Mist 1"}},
        {"second absent", {3, 0, 3, 0}, {0, 1.5, 3, 0}, 3, 3, {4750, kB}, {"Edge 9", "Mist 1"}},
        {"no zones' height", {3, 3, 3, 0}, {0, 1.5, 3, 0}, 0, 3, {}, {}},
        {"no zone width", {3, 3, 3, 0}, {0, 1.5, 3, 0}, 3, 0, {}, {}},
    };
    for (const Case &k : cases) {
        gr::PatternInput in = input();
        in.firstEnd.model = " Edge 9 ";
        in.zonesHeight = k.zonesHeight;
        in.zoneWidth = k.zoneWidth;
        for (std::size_t l = 0; l < 4; ++l) {
            in.laterals[l].spacing = k.spacing[l];
            in.laterals[l].y.fill(k.y[l]);
            for (std::size_t i = 0; i < gr::kLateralPositions; ++i)
                in.laterals[l].x[i] = 0.5 + static_cast<double>(i);
        }
        Counters c;
        ReportPrinter p;
        gr::printPatternPage(p, in, c.refs);
        // Each symbol is its outer ring, centred in its box at (x + 150, y - 20).
        const std::vector<Drawing> symbols = symbolRings(p);
        ASSERT_EQ(symbols.size(), 20 * k.drawnY.size()) << k.what;
        for (std::size_t n = 0; n < k.drawnY.size(); ++n) {
            EXPECT_EQ(symbols[n].y1, k.drawnY[n] - 20 + gr::kSymbolHeight / 2) << k.what;
            EXPECT_EQ(symbols[n].x1, 900 + 500 + 150 + gr::kSymbolWidth / 2) << k.what;
        }
        // Outlines only: nothing filled or pasted over the cell figures.
        EXPECT_TRUE(drawings(p, DrawKind::Picture).empty());
        for (const Drawing &d : drawings(p, DrawKind::Circle))
            EXPECT_FALSE(d.filled || d.fillColor) << k.what;
        std::size_t labels = 0;
        for (const ReportPage &pg : p.pages())
            for (const TextRun &r : pg.texts)
                labels += r.x == 10300 ? 1 : 0;
        EXPECT_EQ(labels, k.drawnY.size()) << k.what;
        for (std::size_t n = 0; n < k.drawnY.size(); ++n) {
            const std::vector<TextRun> at = runsAt(p, k.drawnY[n]);
            ASSERT_FALSE(at.empty());
            EXPECT_EQ(at.back().x, 10300);
            EXPECT_EQ(at.back().text, k.labels[n]) << k.what;
        }
    }
}

// The map in figures with laterals on its rows, the last on the zones' lower
// edge (the map's last row): every figure reads whole. What a figure meets of
// a ring is painted before it and hidden under a white ground of its own;
// nothing is painted over a figure after it.
TEST(GreenhousePatternPage, FiguresReadWholeOverTheSprinklerRings) {
    gr::PatternInput in = input(12.5); // four characters a cell: "12.5"
    in.displayMode = 1;
    for (std::size_t i = 0; i < gr::kLateralPositions; ++i)
        for (gr::MapLateral &lat : in.laterals)
            lat.x[i] = 0.3 * static_cast<double>(i); // at every cell's point
    Counters c;
    ReportPrinter p;
    gr::printPatternPage(p, in, c.refs);
    const ReportPage &page = p.pages().back();
    const auto overlaps = [](const TextRun &t, double l, double tp, double r, double b) {
        const double foot = t.y + ReportPrinter::lineHeightAt(t.font.size);
        return l < t.right() && t.x < r && tp < foot && t.y < b;
    };
    int figures = 0, onRings = 0;
    for (const TextRun &t : page.texts) {
        if (t.font.size != 6 || t.y < 4750 || t.y > kB || t.x >= 10300)
            continue; // not a map figure
        ASSERT_EQ(Trim(t.text), "12.5");
        ++figures;
        bool ringUnder = false, ground = false;
        for (const Drawing &d : page.drawings) {
            if (d.kind == DrawKind::Circle &&
                overlaps(t, d.x1 - d.radius, d.y1 - d.radius, d.x1 + d.radius, d.y1 + d.radius)) {
                EXPECT_LT(d.seq, t.seq) << "a ring over the figure at " << t.x << "," << t.y;
                ringUnder = true;
            }
            if (d.kind == DrawKind::Box && d.filled && d.color == 0xFFFFFF && d.seq < t.seq &&
                d.x1 <= t.x && d.x2 >= t.right() && d.y1 <= t.y &&
                d.y2 >= t.y + ReportPrinter::lineHeightAt(6))
                ground = true;
        }
        if (ringUnder) {
            ++onRings;
            EXPECT_TRUE(ground) << "no ground under the figure at " << t.x << "," << t.y;
        }
    }
    EXPECT_EQ(figures, 300);
    EXPECT_GT(onRings, 20); // the fixture does put figures on rings
    // The rings are still all drawn: three laterals of twenty sprinklers.
    EXPECT_EQ(symbolRings(p).size(), 60u);
}

// Positions out of a double's range: the sprinkler is off the paper, and
// nothing is drawn at an infinity.
TEST(GreenhousePatternPage, SymbolsOutOfRangeAreLeftOut) {
    gr::PatternInput in = input();
    in.laterals[0].x[5] = std::numeric_limits<double>::infinity();
    in.laterals[1].y[7] = std::numeric_limits<double>::quiet_NaN();
    Counters c;
    ReportPrinter p;
    gr::printPatternPage(p, in, c.refs);
    const std::vector<Drawing> symbols = symbolRings(p);
    // Three laterals of 20; the NaN height is not below the zones, so the
    // third lateral's sprinkler 8 is still drawn.
    EXPECT_EQ(symbols.size(), 60u - 1 - 1);
    for (const Drawing &d : symbols)
        EXPECT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1));
}

TEST(GreenhousePatternPage, AMapWithoutWaterIsNotPrinted) {
    EXPECT_NE(gr::whyNoPatternPage(input(0)), "");
    EXPECT_EQ(gr::whyNoPatternPage(input(0.1)), "");
    gr::PatternInput one = input(0);
    one.cells[29][9] = 0.1;
    EXPECT_EQ(gr::whyNoPatternPage(one), "");
}
