// The ground profile's stations and the line the profile graph draws.
#include <gtest/gtest.h>

#include "lateral/profile_editor.h"

namespace {

TEST(ProfileEditor, GraphJoinsThePointsFromTheInlet) {
    ProfileStations st;
    st(1) = "0";
    st(50) = "5";
    st(200) = "0";
    const std::vector<double> p = profileGraphPoints(st, 200);
    ASSERT_EQ(p.size(), 200u);
    EXPECT_DOUBLE_EQ(p[0], 0);          // station 1
    EXPECT_NEAR(p[1], 5.0 / 49, 1e-12); // rises 5/49 per station
    EXPECT_NEAR(p[49], 5, 1e-12);       // station 50
    EXPECT_NEAR(p[50], 5 - 5.0 / 150, 1e-12);
    EXPECT_NEAR(p[124], 2.5, 1e-12); // halfway down to the end
    EXPECT_NEAR(p[199], 0, 1e-12);   // station 200
}

TEST(ProfileEditor, FirstPointSetsTheSlopeFromZeroAndTailKeepsLastElevation) {
    ProfileStations st;
    st(4) = "-2";
    const std::vector<double> p = profileGraphPoints(st, 6);
    const std::vector<double> expected = {-0.5, -1, -1.5, -2, -2, -2};
    ASSERT_EQ(p.size(), expected.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_NEAR(p[i], expected[i], 1e-12) << i;
}

TEST(ProfileEditor, StationsAndPointsStayWithinTheTable) {
    struct Case {
        const char *length;
        int stations;
        int points;
    } cases[] = {
        {"200", 200, 200},    {"200.5", 200, 200}, {"201.5", 202, 201}, {"3000", 3000, 3000},
        {"5000", 3000, 3000}, {"abc", 1, 1},       {"0", 1, 1},         {"-40", 1, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(profileStationCount(c.length), c.stations) << c.length;
        EXPECT_EQ(profileGraphPointCount(c.length), c.points) << c.length;
    }
    EXPECT_EQ(profileElevationLimit(Variant()), 20);
    EXPECT_EQ(profileElevationLimit(Variant(1.5)), 60);
}

} // namespace
