// The open-field and tunnel ratings of one test: worked values, and the open
// field against a brute-force sum of every sprinkler of the layout.
#include "search/ratings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/vbtext.h"

namespace {

using search::Profile;

Profile profileOf(std::initializer_list<double> catches) {
    Profile p{};
    int k = 1;
    for (double c : catches)
        p[k++] = c;
    return p;
}

// Every sprinkler of an endless layout summed at every cell of one spacing
// rectangle, each cell's pattern value interpolated from the profile at the
// distance of the cell's centre; sprinklers further than 60 cells along an
// axis reach no cell.
search::Uniformity bruteForce(const Profile &v, double s10, double c, int nx, int ny) {
    Profile p = v;
    p[0] = 2 * p[1] - p[2];
    auto pattern = [&](double dxCells, double dyCells) -> double {
        if (std::abs(dxCells) >= 60 || std::abs(dyCells) >= 60)
            return 0;
        const double t = std::hypot(dxCells * c, dyCells * c) / s10;
        int k = static_cast<int>(std::floor(t));
        const double f = t - k;
        k = std::min(k, 99);
        if (p[k + 1] == 0)
            return 0;
        return static_cast<double>(CInt((1 - f) * p[k] + f * p[k + 1]));
    };
    std::vector<double> cells;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y) {
            double sum = 0;
            for (int i = -70 / nx - 2; i <= 70 / nx + 2; ++i)
                for (int j = -70 / ny - 2; j <= 70 / ny + 2; ++j)
                    sum += pattern(x + 0.5 - i * nx, y + 0.5 - j * ny);
            cells.push_back(sum);
        }
    double total = 0;
    for (double v2 : cells)
        total += v2;
    const double m = total / cells.size();
    std::vector<double> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    const int q = static_cast<int>(std::floor(cells.size() / 4.0 + 0.5));
    double low = 0;
    for (int i = 0; i < q; ++i)
        low += sorted[i];
    double dev = 0;
    for (double v2 : cells)
        dev += std::abs(v2 - m);
    search::Uniformity u;
    u.du = std::floor(1000 * (low / q) / m) / 10;
    u.cu = std::floor(1000 * (1 - dev / (cells.size() * m))) / 10;
    return u;
}

TEST(OpenFieldRating, WorkedLayout) {
    // Catches 10 at cans 1-6, then 8, 6, 4, 2, cans 0.5 m apart, 4 x 5 m.
    const Profile v = profileOf({10, 10, 10, 10, 10, 10, 8, 6, 4, 2});
    const auto u = search::rateOpenField(v, 5, 4, 5);
    ASSERT_TRUE(u);
    EXPECT_DOUBLE_EQ(u->du, 81.5);
    EXPECT_DOUBLE_EQ(u->cu, 88.7);
}

TEST(OpenFieldRating, MatchesEverySprinklerSummed) {
    Profile wide{};
    for (int k = 1; k <= 30; ++k)
        wide[k] = std::round(200 * (1 - k / 31.0) + 40 * std::sin(k));
    Profile ring = profileOf({30, 25, 0, 18, 22, 20, 15, 9, 4});
    struct Case {
        const char *name;
        Profile v;
        double s10, xm, ym;
        int nx, ny; // the spacings in cells of s10
    } cases[] = {
        {"12 x 18 m", wide, 5, 12, 18, 24, 36},
        {"square", wide, 5, 10, 10, 20, 20},
        {"one cell", wide, 5, 0.5, 7, 1, 14},
        {"dry ring", ring, 5, 3, 4.5, 6, 9},
        {"wider than the pattern", ring, 5, 11, 3, 22, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto u = search::rateOpenField(c.v, c.s10, c.xm, c.ym);
        ASSERT_TRUE(u);
        const search::Uniformity ref = bruteForce(c.v, c.s10, c.s10, c.nx, c.ny);
        EXPECT_DOUBLE_EQ(u->cu, ref.cu);
        EXPECT_DOUBLE_EQ(u->du, ref.du);
    }
}

TEST(OpenFieldRating, EqualCatchesRateFullAndUnratableTestsGiveNothing) {
    Profile flat{};
    for (int k = 1; k <= 20; ++k)
        flat[k] = 10;
    for (double spacing : {0.5, 1.0}) { // one cell, and 2 x 2 cells mirrored alike
        const auto u = search::rateOpenField(flat, 5, spacing, spacing);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->cu, 100);
        EXPECT_EQ(u->du, 100);
    }
    EXPECT_FALSE(search::rateOpenField(Profile{}, 5, 4, 5)); // no wet can
    EXPECT_FALSE(search::rateOpenField(flat, 5, 0.2, 5));    // under half a cell
    EXPECT_FALSE(search::rateOpenField(flat, 0, 4, 5));      // no can spacing
}

TEST(OpenFieldRating, CellFollowsTheWettedRadius) {
    struct Case {
        double s10;
        int n;
        double cell;
    } cases[] = {
        {5, 41, 5},                 // 40 wet cans of 0.5 m and the first dry one
        {2.5, 72, 5},               // 18 m of 0.25 m cans: 3 dm per cell needed
        {2.5, 60, 2.5}, {5, 70, 5}, // 5.83 dm needed: the table's 5 dm
        {10, 80, 20},               // 13.3 dm needed
    };
    for (const Case &c : cases)
        EXPECT_EQ(search::patternCellSize(c.s10, c.n), c.cell) << c.s10 << " " << c.n;
    EXPECT_EQ(search::coarserCellSize(5), 10);
    EXPECT_EQ(search::coarserCellSize(50), 50);
}

TEST(OpenFieldRating, WideSpacingTakesACoarserCell) {
    // 0.25 m cans, 15 m radius, 20 m spacing: 80 cells of 2.5 dm; rated as
    // 40 cells of 5 dm, as the brute-force sum of the same cells gives.
    Profile v{};
    for (int k = 1; k <= 60; ++k)
        v[k] = 100 - k;
    const auto u = search::rateOpenField(v, 2.5, 20, 10);
    ASSERT_TRUE(u);
    const search::Uniformity ref = bruteForce(v, 2.5, 5, 40, 20);
    EXPECT_DOUBLE_EQ(u->cu, ref.cu);
    EXPECT_DOUBLE_EQ(u->du, ref.du);
}

TEST(TunnelRating, LateralsStandByTheRule) {
    struct Case {
        int n;
        std::vector<double> y;
    } cases[] = {{1, {4}}, {2, {1, 7}}, {3, {1, 4, 7}}, {4, {1, 2.75, 4.5, 6.25}},
                 {5, {}},  {0, {}}};
    for (const Case &c : cases) {
        const std::vector<double> y = search::lateralPositions(c.n, 8, 1);
        ASSERT_EQ(y.size(), c.y.size()) << c.n;
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_DOUBLE_EQ(y[i], c.y[i]) << c.n;
    }
}

TEST(TunnelRating, WallDistanceGoesInwardUntilTheLostShareIsPassed) {
    Profile v{};
    for (int k = 1; k <= 10; ++k)
        v[k] = 100;
    struct Case {
        double d, laterals, lost;
        const char *text;
    } cases[] = {
        {0.3, 3, 50, "0.9"}, // 250 allowed: three cans pass it
        {0.5, 3, 30, "1"},   // 150: two cans
        {0.5, 1, 5, "0.5"},  // the outermost can alone
        {0.5, 1, 100, "5"},  // never passed: the whole radius
        {0.5, 0, 30, "0.5"}, // no threshold below one lateral
    };
    for (const Case &c : cases) {
        const search::WallDistance w = search::wallDistance(v, c.d, c.laterals, c.lost);
        EXPECT_EQ(w.text, c.text) << c.d << " " << c.lost;
        EXPECT_DOUBLE_EQ(w.radius, 10 * c.d);
    }
}

TEST(TunnelRating, HalfWidthMustLieInTheBand) {
    // R 5 m, w 1 m, p 20: W/2 from 3.2 to 4.8 m.
    Profile v{};
    for (int k = 1; k <= 10; ++k)
        v[k] = 100;
    search::TunnelInput in;
    in.spacing = 3;
    in.laterals = 3;
    in.lateralsText = 3;
    in.lostShare = 20; // 100 of 1000 may fall past each wall: two cans of 0.5 m
    in.precipitation = 1;
    struct Case {
        double width;
        bool inBand;
    } cases[] = {{6, false}, {6.4, true}, {7, true}, {9, true}, {9.6, true}, {10, false}};
    for (const Case &c : cases) {
        in.width = c.width;
        const search::TunnelRating r = search::rateTunnel(v, 0.5, in, search::Criterion::CU, -1e9);
        ASSERT_EQ(r.wall.text, "1");
        EXPECT_EQ(r.mean > 0, c.inBand) << c.width;
    }
}

} // namespace
