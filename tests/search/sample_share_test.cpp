// The sample tests catch in tenths of mm/h: a tunnel wider than a sprinkler's
// wetted diameter, with one lateral in its middle, keeps all of the water, and
// the window's share of the nominal rate reads about 100 %.
#include <cmath>

#include <gtest/gtest.h>

#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "search/ratings.h"

namespace {

TEST(SampleTests, OneLateralInAWideTunnelKeepsAllTheWater) {
    for (std::string_view name : {radial::kMakerListFile, radial::kMakerArchiveFile}) {
        const radial::TestFileContents file = radial::readMakerTestFile(name);
        ASSERT_TRUE(file.ok()) << file.error;
        int rated = 0;
        for (int r = 1; r <= file.count(); ++r) {
            const radial::RadialTestRecord rec = file.record(r);
            search::Profile v{};
            for (int k = 0; k < radial::kCatchSlots; ++k)
                v[k + 1] = rec.catchValue(k);
            const double d = rec.value(radial::TestCanSpacingX10) / 10;
            const double q = rec.value(radial::TestDischarge);
            const int last = search::lastWetIndex(v);
            // A profile of a few cans is interpolated too coarsely for a 5 % check.
            if (last < 10 || d <= 0 || q <= 0)
                continue;
            const double radius = last * d;
            for (double spacing : {radius / 2.5, radius / 1.5}) {
                const double width = 2 * radius + 2;
                const std::vector<double> cells =
                    search::tunnelWindow(v, d, width, spacing, {width / 2});
                double sum = 0;
                for (double c : cells)
                    sum += c;
                const double mean = sum / 100;
                const double precipitation = 1000 * q / (width * spacing);
                const double share = 10 * mean / precipitation;
                EXPECT_GE(share, 95)
                    << name << " record " << r << " spacing " << spacing << " share " << share;
                EXPECT_LE(share, 105)
                    << name << " record " << r << " spacing " << spacing << " share " << share;
            }
            ++rated;
        }
        EXPECT_GT(rated, 0) << name;
    }
}

} // namespace
