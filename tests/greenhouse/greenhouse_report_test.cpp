/*
 * Runs the greenhouse report into an in-memory ReportPrinter and inspects the recorded texts,
 * fonts, positions and lines. The helpers build sprinklers with padded text fields, own the
 * counters that the cover page updates, and flatten or filter the printer's output. The cover
 * tests follow one path: the page counter decides whether anything prints, then the second
 * sprinkler's data block and curve appear only if it differs from the first. The curve tests call
 * the plotting function directly and compare its grid, labels and segments with hand-worked rates,
 * or its note when no scale can be formed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/variant.h"
#include "greenhouse/greenhouse_report.h"

namespace gr = greenhouse_report;

namespace {

// The catches start at profile[1], and profile[0] then repeats the first one, the layout a loaded
// record has. The blanks around nozzle, pressure and discharge are deliberate: the report must
// trim them before it prints or compares. The fill loop does not check its bounds, so the list
// must fit the profile.
gr::Sprinkler sprinkler(const char *model, std::vector<double> catches, double step,
                        const char *discharge = "  1.2 ") {
    gr::Sprinkler s;
    s.model = model;
    s.nozzle = " 2.5 mm ";
    s.pressure = " 2.0";
    s.discharge = discharge;
    for (std::size_t k = 0; k < catches.size(); ++k)
        s.profile[k + 1] = catches[k];
    s.profile[0] = s.profile[1];
    s.step = step;
    return s;
}

// The page function writes through refs into the three variants beside it, which is how a test
// sees the new values. Those variants are declared before refs so that they exist when it binds to
// them. A copy of this struct would still refer to the original's variants. The flag starts at 7
// so that both outcomes, 1 and 0, prove a write.
struct Counters {
    Variant page = 0, flag = 7, pattern = 0;
    FrameCounters refs{page, flag, pattern};
};

std::vector<std::string> texts(const ReportPrinter &p) {
    std::vector<std::string> out;
    for (const ReportPage &pg : p.pages())
        for (const TextRun &r : pg.texts)
            out.push_back(r.text);
    return out;
}

// Matches whole strings, so a label with an extra blank or a different unit counts as missing.
int count(const ReportPrinter &p, const std::string &t) {
    const auto all = texts(p);
    return static_cast<int>(std::count(all.begin(), all.end(), t));
}

// Picks out the vertical lines that start at the plot's top edge, in drawing order, leaving out
// those of width 6. It reads the first page only, so something must have been printed already.
std::vector<double> gridXs(const ReportPrinter &p, double top) {
    std::vector<double> xs;
    for (const Drawing &d : p.pages()[0].drawings)
        if (d.kind == DrawKind::Line && d.x1 == d.x2 && d.y1 == top && d.width != 6)
            xs.push_back(d.x1);
    return xs;
}

TEST(GreenhouseCover, FirstPageOnlyWhileCounterBelowOne) {
    gr::CoverInput in;
    in.inter = sprinkler("Mist 1", {10, 20, 10}, 1);
    in.firstEnd = in.inter;
    Counters c;
    ReportPrinter p;
    ASSERT_TRUE(gr::printCover(p, in, c.refs));
    EXPECT_EQ(c.page, Variant(1));
    EXPECT_EQ(c.flag, Variant(1));
    const auto pageLine = p.findText("          Page 1");
    ASSERT_TRUE(pageLine);
    const auto maker = p.findText("Vimro Irrigation Systems ");
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->run.font.size, 24);
    EXPECT_TRUE(maker->run.font.underline);
    EXPECT_TRUE(maker->run.font.italic);
    const auto title = p.findText("Sprinkler Distribution Test Results");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->run.font.size, 18);
    EXPECT_FALSE(title->run.font.italic);
    EXPECT_EQ(title->run.x, 1000);
    // The headings change size, underline and italics; the font has to be back at plain 9 point
    // afterwards for whatever prints next.
    EXPECT_EQ(p.font().size, 9);
    EXPECT_FALSE(p.font().underline);

    // A counter at 1 when the click starts: no first page.
    Counters later;
    later.page = 1;
    ReportPrinter q;
    EXPECT_FALSE(gr::printCover(q, in, later.refs));
    EXPECT_FALSE(q.hasOutput());
    // The flag is written even when nothing prints, so it reports this call and not an earlier
    // one.
    EXPECT_EQ(later.flag, Variant(0));
    EXPECT_EQ(later.page, Variant(1));
}

TEST(GreenhouseCover, SecondSprinklerOnlyWhenItDiffers) {
    struct Case {
        const char *model, *nozzle, *pressure;
        int curves;
    } cases[] = {
        {"Mist 1", " 2.5 mm ", " 2.0", 1},   // same once trimmed
        {" Mist 1  ", "2.5 mm", "2.0  ", 1}, // blanks only
        {"MIST 1", " 2.5 mm ", " 2.0", 2},   // letter case counts
        {"Mist 1", " 3.0 mm ", " 2.0", 2},   {"Mist 1", " 2.5 mm ", " 2.5", 2},
    };
    for (const Case &k : cases) {
        gr::CoverInput in;
        in.inter = sprinkler("Mist 1", {10, 20, 10}, 1);
        // Catches and discharge differ from the first sprinkler in every row, yet the first two
        // rows expect a single curve: only model, nozzle and pressure decide whether the second
        // one is printed.
        in.firstEnd = sprinkler(k.model, {5, 5}, 1, "9.9");
        in.firstEnd.nozzle = k.nozzle;
        in.firstEnd.pressure = k.pressure;
        Counters c;
        ReportPrinter p;
        gr::printCover(p, in, c.refs);
        EXPECT_EQ(count(p, "Inter Line  Radius Curve"), 1) << k.model;
        EXPECT_EQ(count(p, "First/End Line Radius Curve"), k.curves - 1) << k.model;
        EXPECT_EQ(count(p, "Model      -- Mist 1") + count(p, "Model      -- MIST 1"), k.curves)
            << k.model;
        if (k.curves == 2) {
            const auto t = p.findText("First/End Line Radius Curve");
            EXPECT_EQ(t->run.x, 4000);
            EXPECT_EQ(t->run.y, 10000);
            // The second block flows on below the first curve's end.
            const auto all = p.findAll("Nozzle      -- ");
            ASSERT_EQ(all.size(), 2u);
            EXPECT_GT(all[1].run.y, 8000);
            EXPECT_LT(all[1].run.y, 10000);
        }
    }
}

// The second block flows on below the first curve: a profile still wet at
// can 71 ends its curve inside the plot, and the block must not print over it.
TEST(GreenhouseCover, SecondBlockStandsBelowTheFirstPlot) {
    struct Case {
        const char *what;
        // With a step of 0.1 the three profiles leave the first plot in different ways: the curve
        // reaches the base line, it stops above it, or only a note is printed. The second block
        // must start below the base in each case, so its position cannot simply follow the last
        // thing drawn.
        std::vector<double> catches;
    } cases[] = {
        {"dry after can 3", {10, 20, 10}},
        {"wet past can 70", std::vector<double>(75, 10)},
        {"no curve", {0, 0}},
    };
    for (const Case &k : cases) {
        gr::CoverInput in;
        in.inter = sprinkler("Mist 1", k.catches, 0.1);
        in.firstEnd = sprinkler("Edge 9", {5, 5}, 1);
        Counters c;
        ReportPrinter p;
        gr::printCover(p, in, c.refs);
        const auto model = p.findText("Model      -- Edge 9");
        ASSERT_TRUE(model) << k.what;
        EXPECT_GT(model->run.y, gr::kInterCurve.base) << k.what;
        const auto discharge = p.findAll("Discharge -- ");
        ASSERT_EQ(discharge.size(), 2u);
        // The lower bound: the discharge line plus a full line height at 12 point has to end above
        // the second curve's title.
        EXPECT_LT(discharge[1].run.y + p.lineHeightAt(12), gr::kFirstEndCurve.titleY) << k.what;
    }
}

TEST(GreenhouseCover, DataLinesByUnit) {
    struct Case {
        double unit;
        const char *pressure, *discharge;
    } cases[] = {
        {0, "Pressure -- 2.0 (bar)", "Discharge -- 1.2 (m3 / h)"},
        {2, "Pressure -- 2.0 (psi)", "Discharge -- 1.2 (gpm)"},
        {1.5, "Pressure -- 2.0 (psi)", "Discharge -- 1.2 (gph)"},
        {1, "Pressure -- 2.0 (psi)", nullptr},
    };
    for (const Case &k : cases) {
        ReportPrinter p;
        gr::printDataLines(p, sprinkler("Mist 1", {1}, 1), k.unit);
        EXPECT_EQ(count(p, k.pressure), 1) << k.unit;
        const auto d = p.findText("Discharge -- ");
        if (k.discharge) {
            ASSERT_TRUE(d);
            EXPECT_EQ(d->run.text, k.discharge);
            EXPECT_EQ(d->run.x, 1000);
            EXPECT_EQ(d->run.font.size, 12);
            EXPECT_TRUE(d->run.font.underline);
        } else {
            EXPECT_FALSE(d) << k.unit;
        }
    }
}

TEST(GreenhouseCurve, GridLabelsAndScale) {
    // Hand-worked calibration: catches 5000, 10000, 5000 one step (10 tenths)
    // apart make the ring sum W = 22/7 x 10 x 2 x 10 x (5000 + 2 x 10000 +
    // 3 x 5000) = 8e6 x 22/7, and with 1 m3/h the rate of a catch c is
    // c x 1e5 / W mm/h: the peak 10000 reads 39.77 mm/h at the top.
    ReportPrinter p;
    gr::printRadiusCurve(p, sprinkler("M", {5000, 10000, 5000}, 1, "1"), gr::kInterCurve, 0);
    // The plot runs from 1000 to 10500, and the curve ends at can 4, the first dry one, so the
    // spacing is 9500 / 4 = 2375 and can k stands at 1000 + 2375 * k.
    const std::vector<double> want{1000, 3375, 5750, 8125, 10500};
    EXPECT_EQ(gridXs(p, 4000), want);
    EXPECT_EQ(count(p, " 0 m."), 1);
    std::vector<std::string> labels;
    for (const std::string &t : texts(p))
        if (t.find(" m.") != std::string::npos)
            labels.push_back(t);
    // Distances are labelled at every fifth can, so a curve of four steps shows the zero alone.
    EXPECT_EQ(labels.size(), 1u);
    // The ratio is divided in float and then widened, which gives a slightly different value from
    // 22.0 / 7.0 in double.
    const double w = 8e6 * static_cast<double>(22.0f / 7.0f);
    EXPECT_NEAR(10000 * 1e5 / w, 39.77, 0.005);
    // Quarters of the peak rate 39.77, to one decimal: 9.94, 19.89 and 29.83 become 9.9, 19.9 and
    // 29.8.
    for (const char *t : {"0 mm/h", "9.9 mm/h", "19.9 mm/h", "29.8 mm/h", "39.8 mm/h"})
        EXPECT_EQ(count(p, t), 1) << t;
    const auto top = p.findText("39.8 mm/h");
    EXPECT_EQ(top->run.x, 100);
    EXPECT_EQ(top->run.y, 4000 - 150);
    // Segments 1-2, 2-3 and 3-4 in dark blue; the peak touches the top.
    std::vector<Drawing> segs;
    for (const Drawing &d : p.pages()[0].drawings)
        if (d.color == paletteColor(1))
            segs.push_back(d);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].x1, 3375);
    // Heights are proportional to the peak between base 8000 and top 4000: a catch of 5000 is half
    // the peak and lands at 6000.
    EXPECT_EQ(segs[0].y1, 6000);
    EXPECT_EQ(segs[0].y2, 4000);
    EXPECT_EQ(segs[2].x2, 10500);
    EXPECT_EQ(segs[2].y2, 8000);
    EXPECT_EQ(segs[0].width, 10);

    ReportPrinter us;
    gr::printRadiusCurve(us, sprinkler("M", {5000, 10000, 5000}, 1, "1"), gr::kInterCurve, 1);
    // In gpm: c x 10 x 1.6041621 x 60000 / W / 100 in/h; the peak reads 3.83.
    EXPECT_NEAR(10000 * 10 * 1.6041621 * 60000 / w / 100, 3.828, 0.0005);
    EXPECT_EQ(count(us, "3.83 in/h"), 1);
    EXPECT_EQ(count(us, " 0 ft."), 1);
}

TEST(GreenhouseCurve, DistanceLabelsCutOrRounded) {
    struct Case {
        double step, unit;
        // Each label belongs to can 5: 5 * 0.7 = 3.5, 5 * 1.64 = 8.2 shown as 8, and 5 * 0.33 =
        // 1.65 shown as 1.6. Metres keep one decimal and feet none.
        const char *label;
    } cases[] = {{0.7, 0, " 3.5 m."}, {1.64, 1, " 8 ft."}, {0.33, 0, " 1.6 m."}};
    for (const Case &k : cases) {
        ReportPrinter p;
        gr::printRadiusCurve(p, sprinkler("M", std::vector<double>(8, 3), k.step, "1"),
                             gr::kFirstEndCurve, k.unit);
        const auto t = p.findText(k.label);
        ASSERT_TRUE(t) << k.label;
        EXPECT_EQ(t->run.y, 14550);
    }
}

TEST(GreenhouseCurve, NoScaleGivesANote) {
    struct Case {
        // The row {4, -4} has a positive peak, so it passes the catch test, but the ring sum
        // weights the cans by their number: 1 * 4 + 2 * -4 = -4, which cannot serve as a divisor.
        // A blank discharge reads as 0.
        std::vector<double> catches;
        const char *discharge;
        double step;
        const char *why; // the note names the cause the data lines above cannot show
    } cases[] = {
        {{0, 0, 0}, "1.2", 1, "no catch"},    {{-1, 0}, "1.2", 1, "no catch"},
        {{4, 4}, "0", 1, "discharge is 0"},   {{4, 4}, "   ", 1, "discharge is 0"},
        {{4, 4}, "1.2", 0, "no radial step"}, {{4, -4}, "1.2", 1, "no scale"},
    };
    for (const Case &k : cases) {
        ReportPrinter p;
        gr::printRadiusCurve(p, sprinkler("M", k.catches, k.step, k.discharge), gr::kInterCurve, 0);
        // The note itself opens the page, so pages()[0] exists although nothing is drawn on it.
        EXPECT_TRUE(p.pages()[0].drawings.empty()) << k.why;
        const auto note = p.findText("(No radius curve");
        ASSERT_TRUE(note) << k.why;
        EXPECT_NE(note->run.text.find(k.why), std::string::npos) << note->run.text;
        EXPECT_FALSE(p.findText("mm/h"));
    }
}

} // namespace
