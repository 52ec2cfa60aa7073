// The tree-crop block: which cells lie under the canopies, their statistics and
// the water share.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/report_printer.h"
#include "common/vbtext.h"
#include "distribution/pattern_map.h"
#include "distribution/tree_crop.h"
#include "distribution/uniformity.h"

using namespace radial;

namespace {

Grid61 uniformGrid(double v) {
    Grid61 g;
    for (int i = 0; i <= 60; ++i)
        for (int j = 0; j <= 60; ++j)
            g(i, j) = v;
    return g;
}

// Cell (i, j) holds 100 i + j, so a sample names its cell.
Grid61 labelledGrid() {
    Grid61 g;
    for (int i = 0; i <= 60; ++i)
        for (int j = 0; j <= 60; ++j)
            g(i, j) = 100 * i + j;
    return g;
}

} // namespace

TEST(TreeCrop, ATypedTreeSpacingFillsTheOtherBoxes) {
    const TreeFill f = treeSpacingFill(4);
    EXPECT_EQ(f.offset, " 2");
    EXPECT_EQ(f.diameter, " 3.6");
    EXPECT_EQ(treeSpacingFill(1).offset, " .5");
    EXPECT_EQ(treeSpacingFill(1).diameter, " .9");
    EXPECT_EQ(treeSpacingFill(0).diameter, " 0");
    // A spacing whose tenths overflow fills numbers, never infinities.
    EXPECT_EQ(treeSpacingFill(1e308).offset, " 5E+307");
    EXPECT_EQ(treeSpacingFill(-1e308).diameter, "-9E+307");
}

TEST(TreeCrop, TreesStandAlongTheLinesAndSamplesRunOnPastTheEdges) {
    // Cells of 1 m, 10 across the lines by 8 along them; canopies of 2 m sample
    // their centre and the four cells one step away. Trees 4 m apart along the
    // tree rows, rows 5 m apart across; a sample past an edge reads the cell
    // where the field repeats (in a triangular field moved by half the
    // sprinkler spacing along).
    const Grid61 g = labelledGrid();
    struct Case {
        const char *what;
        TreeInputs in;
        Layout field;
        std::vector<std::pair<double, double>> trees; // across, along
        std::vector<double> firstSamples;             // of the first tree
    } cases[] = {
        {"rectangular",
         {4, 5, 1, 2, 2, false},
         Layout::Square,
         {{2, 1}, {2, 5}, {7, 1}, {7, 5}},
         {101, 208, 201, 202, 301}},
        // The second row on the lattice itself (positive offset); its tree at
        // the far end (8) is the one at 0.
        {"triangular planting",
         {4, 5, 1, 2, 2, true},
         Layout::Square,
         {{2, 1}, {2, 5}, {7, 0}, {7, 4}},
         {101, 208, 201, 202, 301}},
        {"row on the sprinkler line",
         {4, 5, 1, 0, 2, false},
         Layout::Square,
         {{0, 1}, {0, 5}, {5, 1}, {5, 5}},
         {901, 1008, 1001, 1002, 101}},
        {"same, triangular field",
         {4, 5, 1, 0, 2, false},
         Layout::Triangular,
         {{0, 1}, {0, 5}, {5, 1}, {5, 5}},
         {905, 1004, 1005, 1006, 101}},
    };
    for (const Case &c : cases) {
        const TreeResult t = treeCropBlock(g, 10, 8, 10, 1.0, 0, 8, 10, " 1", c.in, c.field);
        std::vector<std::pair<double, double>> trees;
        for (const TreeCentre &tc : t.trees)
            trees.emplace_back(tc.across, tc.along);
        EXPECT_EQ(trees, c.trees) << c.what;
        ASSERT_EQ(t.samples, 5 * static_cast<int>(t.trees.size())) << c.what;
        EXPECT_EQ(std::vector<double>(t.values.begin(), t.values.begin() + 5), c.firstSamples)
            << c.what;
    }
    // The second row's first tree, on the sprinkler line's far end: its
    // samples before the rectangle read the far cells.
    const TreeResult tri = treeCropBlock(g, 10, 8, 10, 1.0, 0, 8, 10, " 1", cases[1].in);
    EXPECT_EQ(std::vector<double>(tri.values.begin() + 10, tri.values.begin() + 15),
              (std::vector<double>{608, 707, 708, 701, 808}));
}

TEST(TreeCrop, UniformFieldGivesFullUniformityWhereverTheTreesStart) {
    // A uniform rectangle (the cells round it empty, as the overlap leaves
    // them): trees on the sprinkler, on the rectangle's far corner or beyond
    // it read only its cells. Three tree rows fit the rectangle; in a
    // staggered planting the fourth, on the far edge, stands elsewhere along
    // its line than the first.
    Grid61 g;
    for (int i = 1; i <= 24; ++i)
        for (int j = 1; j <= 24; ++j)
            g(i, j) = 50;
    struct Case {
        double offsetAlong, offsetAcross;
        bool triangular;
        std::size_t trees;
    } cases[] = {{0, 0, false, 9},
                 {12, 12, false, 9},
                 {0, 0, true, 12},
                 {12, 12, true, 9},
                 {-4, 16, true, 9}};
    for (const Case &c : cases) {
        const TreeResult t =
            treeCropBlock(g, 24, 24, 5, 5.0, 0, 12, 12, " 10",
                          {4, 4, c.offsetAlong, c.offsetAcross, 3.6, c.triangular});
        const std::string what = Str(c.offsetAlong) + Str(c.offsetAcross);
        EXPECT_EQ(t.trees.size(), c.trees) << what;
        EXPECT_EQ(t.cuText, " 100") << what;
        EXPECT_EQ(t.duText, " 100") << what;
        EXPECT_EQ(t.rateText, "10") << what;
        EXPECT_EQ(std::count(t.values.begin(), t.values.end(), 50.0), t.samples) << what;
    }
}

TEST(TreeCrop, TheFiguresSampleTheTreesThePrintedMapDraws) {
    // 24 cells across by 18 along at 1 m: the map's pitch is 400 twips from
    // (1100, 4650). Every tree sampled is a canopy of the map; the map's
    // canopies on the far edge across are the ones on the near edge again.
    Grid61 g;
    for (int i = 1; i <= 24; ++i)
        for (int j = 1; j <= 18; ++j)
            g(i, j) = 100 + (i * j) % 7;
    struct Case {
        TreeInputs trees;
        std::size_t sampled, drawn;
    } cases[] = {{{4, 4, 2, 2, 3.6, false}, 30, 30},
                 {{4, 4, 0, 0, 3.6, false}, 30, 35},
                 {{4, 4, 2, 0, 3.6, true}, 30, 35}};
    for (const Case &c : cases) {
        pattern::MapInput in;
        in.grid = &g;
        in.nx = 24;
        in.ny = 18;
        in.mean = 103;
        in.rate = 8;
        in.cellSize = 10;
        in.trees = c.trees;
        ReportPrinter p;
        pattern::printPatternMap(p, in);
        std::vector<std::pair<double, double>> circles;
        for (const Drawing &d : p.pages().front().drawings)
            if (d.kind == DrawKind::Circle)
                circles.emplace_back(d.x1, d.y1);
        EXPECT_EQ(circles.size(), c.drawn);

        const TreeResult t = treeCropBlock(g, 24, 18, 10, 1.0, 0, 18, 24, " 8", c.trees);
        ASSERT_EQ(t.trees.size(), c.sampled);
        for (const TreeCentre &tc : t.trees) {
            const std::pair<double, double> at{1100 + 400 * tc.along, 4650 + 400 * tc.across};
            EXPECT_NE(std::find(circles.begin(), circles.end(), at), circles.end())
                << tc.across << ", " << tc.along;
        }
        for (const std::pair<double, double> &circle : circles) {
            const double x = circle.first, y = circle.second; // plain names a lambda can take
            const bool sampled =
                std::any_of(t.trees.begin(), t.trees.end(), [&](const TreeCentre &tc) {
                    return 1100 + 400 * tc.along == x && 4650 + 400 * tc.across == y;
                });
            EXPECT_TRUE(sampled || y == 4650 + 400 * 24) << x << ", " << y;
        }
    }
}

TEST(TreeCrop, UniformWaterGivesFullUniformityAndTheCanopyShare) {
    // Rate 10 everywhere (value 50, scale 5); canopies of 2 m on a 4 x 4 m
    // planting cover 22/7 / 16 of the plot.
    const TreeResult t =
        treeCropBlock(uniformGrid(50), 24, 24, 5, 5.0, 0, 12, 12, " 10", {4, 4, 2, 2, 2, false});
    ASSERT_TRUE(t.ran);
    EXPECT_EQ(t.rateText, "10");
    EXPECT_EQ(t.cuText, " 100");
    EXPECT_EQ(t.duText, " 100");
    EXPECT_EQ(t.shareText, "19.6");

    struct Case {
        double diameter;
        const char *share;
    } cover[] = {{4, "78.5"}, {5.1, "100"}, {6, "100"}};
    for (const Case &c : cover) {
        const TreeResult r = treeCropBlock(uniformGrid(50), 24, 24, 5, 5.0, 0, 12, 12, " 10",
                                           {4, 4, 2, 2, c.diameter, false});
        EXPECT_EQ(r.shareText, c.share) << "diameter " << c.diameter;
    }
}

TEST(TreeCrop, RefusedInputsShowMarksAndNoDiameterRunsNothing) {
    const Grid61 g = uniformGrid(50);
    EXPECT_FALSE(treeCropBlock(g, 24, 24, 5, 5.0, 0, 12, 12, " 10", {4, 4, 2, 2, 0, false}).ran);
    struct Case {
        double ts, rs;
    } bad[] = {{0, 4}, {4, 0}, {-1, 4}, {4, -2}, {0.0001, 0.0001}};
    for (const Case &c : bad) {
        const TreeResult r =
            treeCropBlock(g, 24, 24, 5, 5.0, 0, 12, 12, " 10", {c.ts, c.rs, 0, 0, 3, false});
        EXPECT_TRUE(r.ran);
        EXPECT_EQ(r.cuText, kNoResultMark) << c.ts << " x " << c.rs;
        EXPECT_EQ(r.rateText, kNoResultMark);
        EXPECT_FALSE(r.message.empty());
    }
    // No rate scale (no discharge): the rate and the water share are marked.
    const TreeResult noScale =
        treeCropBlock(g, 24, 24, 5, std::nullopt, 0, 12, 12, kNoResultMark, {4, 4, 2, 2, 2, false});
    EXPECT_EQ(noScale.rateText, kNoResultMark);
    EXPECT_EQ(noScale.shareText, kNoResultMark);
    EXPECT_EQ(noScale.cuText, " 100");
}

TEST(TreeCrop, TooManyCanopyCellsAreRefused) {
    // Wide canopies on a dense lattice, or one canopy far wider than the
    // field: refused with a mark, not millions of samples.
    const TreeResult dense = treeCropBlock(uniformGrid(50), 36, 36, 5, 5.0, 0, 18, 18, " 10",
                                           {.05, .05, 0, 0, 30, false});
    ASSERT_TRUE(dense.ran);
    EXPECT_EQ(dense.cuText, kNoResultMark);
    EXPECT_EQ(dense.rateText, kNoResultMark);
    EXPECT_TRUE(dense.values.empty());
    EXPECT_FALSE(dense.message.empty());
    const TreeResult wide = treeCropBlock(uniformGrid(50), 10, 10, 10, 1.0, 0, 12, 12, " 1",
                                          {40, 40, 0, 0, 1e20, false});
    EXPECT_EQ(wide.cuText, kNoResultMark);
    EXPECT_FALSE(wide.message.empty());
}
