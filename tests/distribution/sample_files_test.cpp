// The maker's sample test files built from data/tests: they read back as their
// sources say, hold every record the catalogues name, and simulate as the
// sprinklers they stand for.
#include <gtest/gtest.h>

#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "distribution/simulation.h"
#include "sample_tests.h"

using namespace radial;

namespace {

std::vector<sample::SampleTest> source(const std::string &name) {
    const auto text = readWholeFile(VZ_SOURCE_DIR "/data/tests/" + name + ".txt");
    EXPECT_TRUE(text) << name;
    std::vector<sample::SampleTest> tests;
    std::string error;
    EXPECT_TRUE(sample::parseSource(text.value_or(""), tests, error)) << error;
    return tests;
}

struct FileCase {
    const char *name;
    TypeField typeField;
    int atLeast;
};
const FileCase kFiles[] = {{"zradus", TypeField::Short, 221}, {"piszov", TypeField::Long, 650}};

} // namespace

TEST(SampleFiles, ReadBackAsTheirSourcesSay) {
    for (const FileCase &f : kFiles) {
        SCOPED_TRACE(f.name);
        const std::vector<sample::SampleTest> tests = source(f.name);
        const TestFileContents file = readMakerTestFile(f.name);
        ASSERT_TRUE(file.ok()) << file.error;
        ASSERT_EQ(file.count(), static_cast<int>(tests.size()));
        EXPECT_GE(file.count(), f.atLeast);
        EXPECT_TRUE(file.tail.empty());
        EXPECT_EQ(file.damage, ""); // no shipped test is taken for a damaged one

        const sample::SampleTest &t = tests.front();
        const RadialTestRecord r = file.record(1);
        EXPECT_EQ(r.typeName(f.typeField), t.type);
        EXPECT_EQ(Trim(r.get(TestNozzle)), t.nozzle);
        EXPECT_EQ(Trim(r.get(TestPressure)), t.pressure);
        EXPECT_NEAR(r.value(TestDischarge), t.discharge, 0.0005);
        EXPECT_DOUBLE_EQ(r.value(TestCanSpacingX10), 10 * t.canSpacing);
        EXPECT_DOUBLE_EQ(r.value(TestCanArea), t.canArea);
        EXPECT_EQ(Trim(r.get(TestDate)), t.date);
        const std::vector<std::string> catches = sample::parametricCatches(t);
        ASSERT_FALSE(catches.empty());
        for (int k = 0; k < kCatchSlots; ++k)
            EXPECT_EQ(Trim(r.catchText(k)), k < static_cast<int>(catches.size()) ? catches[k] : "")
                << "slot " << k;

        // Every record is listed: no blank type ends a list early.
        ListKind kind =
            f.typeField == TypeField::Long ? ListKind::MakerArchive : ListKind::MakerList;
        EXPECT_EQ(static_cast<int>(listTests(file, kind).size()), file.count());
    }
}

TEST(SampleFiles, TheCatchesCarryTheDischarge) {
    // Catch volume over the wetted circle = discharge x duration, so the curve's
    // calibration and the can data agree (within the cans' rounding and ripple).
    for (const FileCase &f : kFiles) {
        const TestFileContents file = readMakerTestFile(f.name);
        for (int n = 1; n <= file.count(); ++n) {
            const RadialTestRecord r = file.record(n);
            // The ring sum is in ml x dm2; over the can's area in cm2 it is a
            // depth in cm times an area in dm2, 1e-4 m3 each.
            const double w = areaWeightedSum(profileFromRecord(r), r.value(TestCanSpacingX10));
            const double volumeM3 = w / r.value(TestCanArea) * 1e-4;
            const double expected = r.value(TestDischarge) * r.value(TestDurationMinutes) / 60;
            EXPECT_NEAR(volumeM3 / expected, 1, 0.1) << f.name << " record " << n;
        }
    }
}

TEST(SampleFiles, RecordsNamedByTheCataloguesHoldTheirSeries) {
    struct Case {
        const char *file;
        int record;
        const char *type;
    } cases[] = {{"piszov", 2, "4731 Bla."},
                 {"piszov", 45, "4731 Red"},
                 {"piszov", 62, "4732 Blu."},
                 {"piszov", 80, "4732 Ora."},
                 {"piszov", 81, "4735"},
                 {"piszov", 122, "4735"},
                 {"piszov", 124, "Quendal"},
                 {"piszov", 134, "Orvel Nusk"},
                 {"piszov", 183, "Pindu_10"},
                 {"piszov", 235, "Orvel Nusk"},
                 {"piszov", 266, "Garnoli_Big Swivel"},
                 {"piszov", 289, "Garnoli_Anti Ant"},
                 {"piszov", 290, "Garnoli_On Sided"},
                 {"piszov", 346, "Garnoli_Small Swivel"},
                 {"piszov", 501, "Garnoli_Upside Down"},
                 {"piszov", 564, "SBelkor"},
                 {"piszov", 577, "SBelkor"},
                 {"piszov", 579, "Pindu_10"},
                 {"piszov", 600, "Pindu_10"},
                 {"piszov", 640, "4735"},
                 {"piszov", 645, "4735"},
                 {"zradus", 220, "6822-U-FR"},
                 {"zradus", 221, "6822-U-FR"}};
    for (const Case &c : cases) {
        const TestFileContents file = readMakerTestFile(c.file);
        const TypeField field =
            std::string(c.file) == "piszov" ? TypeField::Long : TypeField::Short;
        EXPECT_EQ(file.record(c.record).typeName(field), c.type) << c.file << " " << c.record;
    }

    // The regulated-nozzle groups name tests of their own discharge (l/h).
    const TestFileContents archive = readMakerTestFile(kMakerArchiveFile);
    const int regulated[][2] = {{567, 335}, {571, 445}, {576, 670},
                                {579, 335}, {590, 450}, {597, 550}};
    for (const auto &g : regulated)
        EXPECT_NEAR(archive.record(g[0]).value(TestDischarge) * 1000, g[1], 0.5)
            << "record " << g[0];
}

TEST(SampleFiles, SimulateLikeTheSprinklersTheyStandFor) {
    // At a square spacing of half the wetted diameter every test of the maker
    // gives a uniformity a field engineer would expect of it.
    for (const FileCase &f : kFiles) {
        const TestFileContents file = readMakerTestFile(f.name);
        for (int n = 1; n <= file.count(); ++n) {
            const RadialTestRecord r = file.record(n);
            const Profile p = profileFromRecord(r);
            RunSettings st;
            st.canSpacingTimes10 = r.value(TestCanSpacingX10);
            st.discharge = r.value(TestDischarge);
            const double radius = curveExtent(p) * st.canSpacingTimes10 / 10;
            const RowResult row = simulateRow(p, SpacingRow{1, radius, radius, ""}, st);
            ASSERT_TRUE(row.cu) << f.name << " " << n;
            EXPECT_GT(*row.cu, 65) << f.name << " record " << n;
            EXPECT_LT(*row.cu, 99) << f.name << " record " << n;
        }
    }
}
