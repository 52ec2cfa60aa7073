// The tree-crop block: which cells lie under the canopies, their statistics and
// the water share.
#include <gtest/gtest.h>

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
}

TEST(TreeCrop, CanopyCellsFollowTheTreeLattice) {
    // Cells of 1 m, canopies of 2 m: each tree samples its centre and the four
    // cells one step away.
    const Grid61 g = labelledGrid();
    TreeInputs rect{4, 4, 2, 2, 2, false};
    const TreeResult a = treeCropBlock(g, 10, 10, 10, 1.0, 0, 12, 12, " 1", rect);
    ASSERT_GE(a.values.size(), 10u);
    const std::vector<double> first(a.values.begin(), a.values.begin() + 10);
    EXPECT_EQ(first, (std::vector<double>{102, 201, 202, 203, 302, 106, 205, 206, 207, 306}));

    // Triangular with a positive offset: the second tree row stands on the
    // pass line itself, so only its cells above the first row are kept.
    TreeInputs tri = rect;
    tri.triangular = true;
    const TreeResult b = treeCropBlock(g, 10, 10, 10, 1.0, 0, 12, 12, " 1", tri);
    ASSERT_GE(b.values.size(), 6u);
    EXPECT_EQ(std::vector<double>(b.values.begin(), b.values.begin() + 6),
              (std::vector<double>{102, 201, 202, 203, 302, 106}));
    EXPECT_EQ(b.values[6], 110); // third row: back on the offset, tree at (2, 10)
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

TEST(TreeCrop, CanopiesWiderThanThePlotStayInsideItsBoundsAndTooManySamplesAreRefused) {
    // A canopy far wider than the grid samples only cells from 1 on, each
    // whole step of the bounds once per tree.
    const Grid61 g = labelledGrid();
    const TreeResult wide =
        treeCropBlock(g, 10, 10, 10, 1.0, 0, 12, 12, " 1", {40, 40, 0, 0, 1e20, false});
    ASSERT_TRUE(wide.ran);
    ASSERT_EQ(wide.samples, 5 * 11); // p = 1..5, q = 1..11, one tree
    for (double v : wide.values)
        EXPECT_GE(v, 100) << "a sample at p = 0";

    // Wide canopies on a dense lattice: refused with a mark, not millions of
    // samples.
    const TreeResult dense = treeCropBlock(uniformGrid(50), 36, 36, 5, 5.0, 0, 18, 18, " 10",
                                           {.05, .05, 0, 0, 30, false});
    ASSERT_TRUE(dense.ran);
    EXPECT_EQ(dense.cuText, kNoResultMark);
    EXPECT_EQ(dense.rateText, kNoResultMark);
    EXPECT_TRUE(dense.values.empty());
    EXPECT_FALSE(dense.message.empty());
}
