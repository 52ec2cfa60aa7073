// The precipitation classes and the pattern view: its drawing (pitch, cell
// points and figures, trees, sprinkler symbols) and the window itself.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>

#include "app/shared_state.h"
#include "distribution/Pattern.h"
#include "distribution/pattern_map.h"
#include "distribution/pizraducd.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "test_window_fixture.h"

namespace {

radial::Grid61 filled(int nx, int ny, double v = 100) {
    radial::Grid61 g;
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j <= ny; ++j)
            g(i, j) = v;
    return g;
}

pattern::ViewInput viewOf(const radial::Grid61 &g, int nx, int ny, double scale = 10) {
    pattern::ViewInput in;
    in.grid = &g;
    in.nx = nx;
    in.ny = ny;
    in.scale = scale;
    return in;
}

} // namespace

TEST(PatternClasses, RatioBoundsAndColours) {
    struct Case {
        double ratio;
        int cls;
        PrintColor color;
    } cases[] = {{0, 1, 0x808080},   {0.6999, 1, 0x808080}, {0.7, 2, 0x808000},
                 {0.8, 3, 0x00FF00}, {0.8999, 3, 0x00FF00}, {0.9, 4, 0x008000},
                 {1, 5, 0x008080},   {1.0999, 5, 0x008080}, {1.1, 6, 0x000080},
                 {1.2, 7, 0xFF0000}, {1.3, 8, 0xFF00FF},    {4, 8, 0xFF00FF}};
    for (const Case &c : cases) {
        EXPECT_EQ(pattern::ratioClass(c.ratio), c.cls) << c.ratio;
        EXPECT_EQ(pattern::classColor(c.cls), c.color) << c.ratio;
    }
}

TEST(PatternView, PitchSizeAndPointWidth) {
    struct Case {
        int nx, ny, pitch;
        double width, height;
        int pen;
    } cases[] = {{20, 16, 400, 8000, 6400, 20},
                 {10, 40, 175, 1750, 7000, 18}, // 17.5 dots to the even 18
                 {16, 16, 438, 7008, 7008, 27}, // 437.5 twips to the even 438
                 {60, 60, 117, 7020, 7020, 2}};
    for (const Case &c : cases) {
        const radial::Grid61 g = filled(c.nx, c.ny);
        const pattern::PatternView v = pattern::buildPatternView(viewOf(g, c.nx, c.ny));
        ASSERT_TRUE(v.drawable) << c.nx;
        EXPECT_EQ(v.pitch, c.pitch) << c.nx;
        EXPECT_DOUBLE_EQ(v.width, c.width) << c.nx;
        EXPECT_DOUBLE_EQ(v.height, c.height) << c.nx;
        EXPECT_EQ(v.cellPen, c.pen) << c.nx;
        EXPECT_EQ(v.cells.size(), std::size_t(c.nx * c.ny));
    }
    // nx = 20, ny = 16: cell (i, j) at (400 (i - 1), 400 (j - 1)); columns run
    // across the lines, rows down a line.
    const radial::Grid61 g = filled(20, 16);
    const pattern::PatternView v = pattern::buildPatternView(viewOf(g, 20, 16));
    const pattern::ViewCell &c = v.cells[static_cast<std::size_t>(2 * 16 + 4)];
    EXPECT_EQ(c.column, 3);
    EXPECT_EQ(c.row, 5);
    EXPECT_DOUBLE_EQ(c.x, 800);
    EXPECT_DOUBLE_EQ(c.y, 1600);
}

TEST(PatternView, FiguresInMetricAndUsUnits) {
    struct Case {
        double rate, units;
        const char *text;
    } cases[] = {{8.249, 0, "8.3 "},
                 {5, 0, "5   "},
                 {0.456, 0, "0.5 "},
                 {12.346, 2, "12.3"},
                 {0.456, 2, "0.46"}};
    for (const Case &c : cases)
        EXPECT_EQ(pattern::viewCellText(c.rate * 40, 40, c.units), c.text) << c.rate;

    // The cells of the view carry them, with the class of the cell's ratio.
    radial::Grid61 g = filled(2, 2, 80);
    g(1, 1) = 160; // mean 100: ratios 1.6 and 0.8
    pattern::ViewInput in = viewOf(g, 2, 2, 20);
    const pattern::PatternView v = pattern::buildPatternView(in);
    EXPECT_TRUE(v.figures);
    EXPECT_DOUBLE_EQ(v.mean, 100);
    EXPECT_EQ(v.cells[0].text, "8   ");
    EXPECT_EQ(v.cells[0].cls, 8);
    EXPECT_EQ(v.cells[1].text, "4   ");
    EXPECT_EQ(v.cells[1].cls, 3);

    in.displayMode = 0;
    EXPECT_FALSE(pattern::buildPatternView(in).figures);
}

TEST(PatternView, TreesBeneathTheCells) {
    // TS = RS = 4, O1 = O2 = 2, D = 3.6 on an 18 x 24 period of 24 x 18 cells.
    const radial::Grid61 g = filled(24, 18);
    pattern::ViewInput in = viewOf(g, 24, 18);
    in.sprinklerSpacing = 18;
    in.lineSpacing = 24;
    in.trees = radial::TreeInputs{4, 4, 2, 2, 3.6, false};
    const pattern::PatternView v = pattern::buildPatternView(in);
    EXPECT_EQ(v.pitch, 333);
    EXPECT_DOUBLE_EQ(v.width, 7992);
    EXPECT_DOUBLE_EQ(v.height, 5994);
    EXPECT_EQ(v.treePen, 80);
    ASSERT_EQ(v.trees.size(), 5u * 7u); // rows at y = 666 ... 5994, columns x = 666 ... 8658
    EXPECT_DOUBLE_EQ(v.trees.front().x, 666);
    EXPECT_DOUBLE_EQ(v.trees.front().y, 666);
    EXPECT_DOUBLE_EQ(v.trees[6].x, 8658);
    EXPECT_DOUBLE_EQ(v.trees.back().y, 5994);

    // Triangular trees without an offset along the row: every second tree
    // row of a column moves by half the tree spacing.
    in.trees = radial::TreeInputs{4, 4, 0, 0, 3.6, true};
    const pattern::PatternView t = pattern::buildPatternView(in);
    EXPECT_DOUBLE_EQ(t.trees[0].y, 0);
    EXPECT_DOUBLE_EQ(t.trees[1].y, 666);
    EXPECT_DOUBLE_EQ(t.trees[2].y, 0);

    // A spacing below 0 would never end the walk: no trees.
    in.trees = radial::TreeInputs{4, -4, 0, 0, 3.6, false};
    EXPECT_TRUE(pattern::buildPatternView(in).trees.empty());
}

TEST(PatternView, SprinklerSymbolsByLayout) {
    const radial::Grid61 g = filled(20, 16);
    pattern::ViewInput in = viewOf(g, 20, 16);
    const pattern::PatternView sq = pattern::buildPatternView(in);
    ASSERT_EQ(sq.symbols.size(), 4u);
    EXPECT_DOUBLE_EQ(sq.symbols[1].y, 6400 - 225);
    EXPECT_DOUBLE_EQ(sq.symbols[3].x, 8000 - 225);
    EXPECT_DOUBLE_EQ(sq.symbols[3].y, 6400 - 225);

    in.layout = radial::Layout::Triangular;
    const pattern::PatternView tri = pattern::buildPatternView(in);
    ASSERT_EQ(tri.symbols.size(), 3u);
    EXPECT_DOUBLE_EQ(tri.symbols[2].x, 8000 - 225);
    EXPECT_DOUBLE_EQ(tri.symbols[2].y, 3200 - 112.5);
}

TEST(PatternView, DegenerateInputsGiveAMessage) {
    radial::Grid61 g;
    // No period yet, and a period without water: a message, nothing drawn.
    for (const pattern::ViewInput &in : {viewOf(g, 0, 0), viewOf(g, 5, 4)}) {
        const pattern::PatternView v = pattern::buildPatternView(in);
        EXPECT_FALSE(v.drawable);
        EXPECT_FALSE(v.message.empty());
        EXPECT_TRUE(v.cells.empty());
    }
    // No rate scale (no discharge): colours in place of figures, and a note.
    g = filled(5, 4);
    pattern::ViewInput in = viewOf(g, 5, 4);
    in.scale.reset();
    const pattern::PatternView v = pattern::buildPatternView(in);
    EXPECT_TRUE(v.drawable);
    EXPECT_FALSE(v.figures);
    EXPECT_FALSE(v.message.empty());
    EXPECT_TRUE(v.cells[0].text.empty());
}

TEST(PatternView, APlantingThatCannotBeLaidIsSaidNotWalked) {
    const radial::Grid61 g = filled(24, 18);
    pattern::ViewInput in = viewOf(g, 24, 18);
    in.sprinklerSpacing = 18;
    in.lineSpacing = 24;
    const radial::TreeInputs plantings[] = {
        {0.0001, 0.0001, 0, 0, 3.6, false}, {1e-300, 4, 0, 0, 3.6, false},
        {4, 1e-300, 0, 0, 3.6, true},       {99999999999, 4, 0, 0, 3.6, false},
        {4, 4, 0, -1e308, 3.6, false},      {-4, 4, 0, 0, 3.6, false},
    };
    for (const radial::TreeInputs &t : plantings) {
        SCOPED_TRACE(t.treeSpacing);
        in.trees = t;
        const pattern::PatternView v = pattern::buildPatternView(in);
        EXPECT_TRUE(v.drawable);
        EXPECT_TRUE(v.trees.empty());
        EXPECT_FALSE(v.message.empty());
        EXPECT_EQ(v.cells.size(), 24u * 18u);
    }
    // A canopy far wider than the map is drawn no wider than the map.
    in.trees = radial::TreeInputs{4, 4, 2, 2, 1e300, false};
    const pattern::PatternView wide = pattern::buildPatternView(in);
    EXPECT_FALSE(wide.trees.empty());
    EXPECT_LE(wide.treePen * 15, wide.width + wide.height + 15);
}

// ---- The window ------------------------------------------------------------------

namespace {

class PatternWindowTest : public TestWindowFixture {
protected:
    // The maker's test 2 of "zradus", simulated over 12 x 18 m.
    pizraducd *simulated() {
        pizraducd *w = showMakerTest2();
        w->Grid1->setTextMatrix(1, 2, "12");
        w->Grid1->setTextMatrix(1, 3, "18");
        w->Grid1->setTextMatrix(1, 4, "Squa.");
        w->Grid1->setSelection(1, 2, 1, 2);
        w->Command3D6->click();
        return w;
    }
};

} // namespace

TEST_F(PatternWindowTest, DrawsTheTestWindowsOwnLastRow) {
    pizraducd *w = simulated();
    ASSERT_FALSE(w->lastRun().rows.empty());
    const radial::RowResult row = w->lastRun().rows.back();
    ASSERT_GT(row.nx, 0);

    // Another window reuses the shared grid: the view is not fooled by it.
    SharedState &s = shared();
    s.GridCellsX = 7;
    s.GridCellsY = 3;
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 3; ++j)
            s.OverlapGrid(i, j) = 999;

    w->SSCommand9->click(); // "Pattern"
    auto *v = Forms::find<Pattern>("Pattern");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(s.PatternDisplayMode.num(), 1);
    const pattern::PatternView &view = v->view();
    ASSERT_TRUE(view.drawable);
    EXPECT_TRUE(view.figures);
    EXPECT_EQ(view.cells.size(), std::size_t(row.nx * row.ny));
    EXPECT_DOUBLE_EQ(view.mean, row.mean);
    EXPECT_EQ(view.cells[0].text, pattern::viewCellText(row.grid(1, 1), *row.scale, 0));
    EXPECT_EQ(s.PageNumber.num(), row.nx);
    EXPECT_DOUBLE_EQ(s.MeanCellValue.num(), row.mean);
    EXPECT_NEAR(v->Picture1->widthTwips(), view.width, 15);
    EXPECT_NEAR(v->Picture1->heightTwips(), view.height, 15);
    EXPECT_TRUE(v->Note->caption().isEmpty());

    v->Label1->click(); // "Color"
    EXPECT_EQ(s.PatternDisplayMode.num(), 0);
    EXPECT_FALSE(v->view().figures);
    v->Picture4->click(); // "Number"
    EXPECT_EQ(s.PatternDisplayMode.num(), 1);
    EXPECT_TRUE(v->view().figures);

    // The test window closes: the view keeps showing its last row.
    Forms::unload("pizraducd");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    v->Label2->click();
    EXPECT_TRUE(v->view().drawable);
    EXPECT_DOUBLE_EQ(v->view().mean, row.mean);

    v->Label3->click(); // "Back"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("Pattern"));
}

TEST_F(PatternWindowTest, NothingSimulatedYetShowsAMessage) {
    shared().GridCellsX = 4; // left by another window
    shared().GridCellsY = 4;
    ASSERT_TRUE(Forms::show("Pattern"));
    auto *v = Forms::find<Pattern>("Pattern");
    EXPECT_FALSE(v->view().drawable);
    EXPECT_FALSE(v->Note->caption().isEmpty());
    EXPECT_FALSE(v->Picture1->isVisible());
}
