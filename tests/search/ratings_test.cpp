// The tunnel rating of one test: worked values.
#include "search/ratings.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using search::Profile;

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
