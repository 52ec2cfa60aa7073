// Rate, CU, DU and SC of a grid, their roundings and the column texts.
#include <gtest/gtest.h>

#include "distribution/uniformity.h"

using namespace radial;

namespace {

// A grid of nx x ny cells filled across the lines first, as the lists read it.
Grid61 gridOf(int nx, int ny, const std::vector<double> &v) {
    Grid61 g;
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y)
            g(x, y) = v[static_cast<std::size_t>((x - 1) * ny + (y - 1))];
    return g;
}

struct Texts {
    std::string cu, du, sc;
};

Texts statsOf(int nx, int ny, const std::vector<double> &v, double share = 10) {
    const Grid61 g = gridOf(nx, ny, v);
    const LowQuarter lq = lowQuarterDU(v);
    return {cuText(christiansenCU(v, lq.mean)), duText(lq.du),
            scText(schedulingCoefficient(g, nx, ny, share, lq.mean).sc)};
}

} // namespace

TEST(Uniformity, UniformGridAndOneDryCell) {
    const Texts uniform = statsOf(6, 4, std::vector<double>(24, 37));
    EXPECT_EQ(uniform.cu, " 100");
    EXPECT_EQ(uniform.du, " 100");
    EXPECT_EQ(uniform.sc, " 1");

    // 3 x 2, one cell dry: m = 50 / 6, q = 2, low = 0 + 10.
    const Texts dry = statsOf(3, 2, {0, 10, 10, 10, 10, 10});
    EXPECT_EQ(dry.du, " 60");
    EXPECT_EQ(dry.cu, " 66.6");
}

TEST(Uniformity, LowQuarterCountIsTheQuarterRoundedHalfUp) {
    struct Case {
        int n;
        int q;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {5, 1}, {6, 2}, {7, 2}, {9, 2}, {10, 3}, {1296, 324}};
    for (const Case &c : cases)
        EXPECT_EQ(lowQuarterDU(std::vector<double>(c.n, 1)).count, c.q) << "n = " << c.n;
    // One cell has no low quarter: no DU rather than a division by zero.
    EXPECT_FALSE(lowQuarterDU({5}).du);
    // Values far beyond the old search's sentinels still rank.
    const LowQuarter big = lowQuarterDU({500000, 900000, 700000, 300000});
    EXPECT_DOUBLE_EQ(big.lowSum, 300000);
    EXPECT_NEAR(*big.du, 300000 / 600000.0 * 100, 1e-9);
}

TEST(Uniformity, ColumnTextsRoundAsTheTableShowsThem) {
    EXPECT_EQ(cuText(-12.34), "-12.4");
    EXPECT_EQ(cuText(66.67), " 66.6");
    EXPECT_EQ(duText(99.99), " 99.9");
    EXPECT_EQ(cuText(std::nullopt), kNoResultMark);
    EXPECT_EQ(scText(1.25), " 1.25");
    EXPECT_EQ(rateText(10, 4), " 2.5");
    EXPECT_EQ(rateText(1, 3), " .33");
    EXPECT_EQ(rateText(1, 1.6), " .63");
}

TEST(Uniformity, NoFiguresWithoutWater) {
    const Texts dry = statsOf(3, 3, std::vector<double>(9, 0));
    EXPECT_EQ(dry.cu, kNoResultMark);
    EXPECT_EQ(dry.du, kNoResultMark);
    EXPECT_EQ(dry.sc, kNoResultMark);
}

TEST(Uniformity, ScSearchesEveryBlockInTheRectanglesProportions) {
    // The only dry cell is in the last column and row: a 1-cell block finds it.
    std::vector<double> v(16, 10);
    v[15] = 0;
    EXPECT_EQ(statsOf(4, 4, v, 0).sc, " 100");
    EXPECT_EQ(statsOf(4, 4, v, 6.25).sc, " 100");

    // 8 x 2 cells, 25 %: a block of 4 x 1 cells (area 4), not the whole rectangle.
    const Grid61 g = gridOf(8, 2, {10, 10, 10, 10, 4, 10, 4, 10, 4, 10, 4, 10, 10, 10, 10, 10});
    const SchedulingCoefficient sc = schedulingCoefficient(g, 8, 2, 25, 8.5);
    EXPECT_EQ(sc.blockX, 4);
    EXPECT_EQ(sc.blockY, 1);
    ASSERT_TRUE(sc.sc);
    EXPECT_DOUBLE_EQ(*sc.lowestBlockMean, 4);
    EXPECT_DOUBLE_EQ(*sc.sc, 2.13);

    // A block larger than the rectangle fits nowhere: no SC.
    EXPECT_EQ(statsOf(4, 4, std::vector<double>(16, 3), 150).sc, kNoResultMark);
    EXPECT_EQ(statsOf(4, 4, std::vector<double>(16, 3), 100).sc, " 1");
}

TEST(Uniformity, ScBlocksRunOnAcrossTheRectanglesEdges) {
    // Dry cells only at the four corners, where the sprinklers stand: the
    // 2 x 2 block around a corner is dry. In a triangular field the next line
    // spacing is moved by half the sprinkler spacing, so the block that
    // crosses the line meets wet cells there.
    std::vector<double> v(36, 10);
    for (int k : {0, 5, 30, 35})
        v[static_cast<std::size_t>(k)] = 0;
    const Grid61 g = gridOf(6, 6, v);
    struct Case {
        Layout layout;
        const char *sc;
    } cases[] = {{Layout::Square, " 100"}, {Layout::Triangular, " 1.78"}};
    for (const Case &c : cases) {
        const SchedulingCoefficient sc = schedulingCoefficient(g, 6, 6, 11.2, 320 / 36.0, c.layout);
        EXPECT_EQ(sc.blockX, 2);
        EXPECT_EQ(sc.blockY, 2);
        EXPECT_EQ(scText(sc.sc), c.sc) << layoutWord(c.layout);
    }
}

TEST(Uniformity, NominalAndOfferRates) {
    EXPECT_DOUBLE_EQ(nominalPrecipitation(1.2, 144, 0), 8.33);
    EXPECT_NEAR(nominalPrecipitation(5, 1600, 2), 5 * 1.6041621 / 1600 * 60, 1e-12);
    EXPECT_NEAR(nominalPrecipitation(40, 100, 1.5), 40 * 1.604162 / 100, 1e-12);
    // The window captions the discharge in gpm at every US value but 1.5.
    EXPECT_DOUBLE_EQ(nominalPrecipitation(5, 1600, 1), nominalPrecipitation(5, 1600, 2));
    // 1 m3/h over 40 ft x 40 ft: 1000 / 148.645 mm/h = .26 in/h.
    EXPECT_DOUBLE_EQ(offerRateInchesPerHour(1, 1600), 0.26);
}
