// The generic readers of the catalogues: item tables, performance records,
// features-text names, the 5-psi step.
#include <array>

#include <gtest/gtest.h>

#include "catalogue/features_text.h"
#include "catalogue/micro_laws.h"
#include "catalogue/performance_file.h"
#include "catalogue/table_items.h"
#include "catalogue_fixture.h"

namespace {

TEST(TableItems, SplitQuoteTrimAndCut) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    const std::string longItem(400, 'a');
    const Case cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"  a  , b ,c\n", {"a", "b", "c"}},       // blanks around items carry nothing
        {"\"x, y\",z", {"x, y", "z"}},            // a comma inside quotes belongs
        {"\" q \"  ,w", {"q", "w"}},              // quoted text is trimmed on use
        {"a,,b", {"a", "", "b"}},                 // an empty item between commas
        {"a,\r\n\r\nb,", {"a", "", "", "b", ""}}, // every comma and line end ends one
        {"a\rb\nc\r\n\r\n", {"a", "b", "c"}},     // line ends closing the file end none
        {" \r\n", {}},
        {"\"\",x", {"", "x"}},                           // an empty quoted item counts
        {"\"open", {"open"}},                            // an unclosed quote runs to the end
        {longItem + ",b", {std::string(365, 'a'), "b"}}, // cut at 365
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(readTableItems(c.text), c.items);
    }
}

TEST(TableItems, HeaderOfNineThenGroupsOfFourCutGroupLeftOut) {
    // Nine header items, two whole groups and the file ends after the second.
    const auto t = parsePerformanceTable("1,2,3,4,5,6,7,8,9,0.8,1,20,4\n,1.5,24,4.5\n");
    ASSERT_EQ(t.header.size(), 9u);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[1].item[0], "");
    EXPECT_EQ(t.rows[1].item[3], "4.5");
    EXPECT_FALSE(t.damaged);
    // A last group cut short is a cut file: left out, and the file is damaged.
    const auto cut = parsePerformanceTable("1,2,3,4,5,6,7,8,9,0.8,1,20,4\n,1.5");
    EXPECT_EQ(cut.rows.size(), 1u);
    EXPECT_TRUE(cut.damaged);
    EXPECT_TRUE(parsePerformanceTable("1,2,3").damaged);
    EXPECT_TRUE(parsePerformanceTable("").damaged);
}

// Rows stay in step whatever the line ends: a row whose last item is empty
// written with a closing comma, a row without one, an empty line (one empty
// item, here the designation of a continuation row).
TEST(TableItems, LineEndsAndCommasBothEndItems) {
    const std::string header = "\"t\", \"a\", \"b\", \"c\", \"d\"\r\n4, \"m\", \"2026\", \"h\"\r\n";
    const auto t = parsePerformanceTable(header + "0.8, 1.5, 20.1,\r\n"
                                                  "0.059, 2.0, 30.2, 5.5\r\n"
                                                  "\r\n"
                                                  "2.5, 31.0, 6.0\r\n"
                                                  "1.2, 3.0, 40.5, 7.1\r\n");
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_FALSE(t.damaged);
    const std::array<std::array<const char *, 4>, 4> want{{{"0.8", "1.5", "20.1", ""},
                                                           {"0.059", "2.0", "30.2", "5.5"},
                                                           {"", "2.5", "31.0", "6.0"},
                                                           {"1.2", "3.0", "40.5", "7.1"}}};
    for (std::size_t r = 0; r < want.size(); ++r)
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(t.rows[r].item[p], want[r][std::size_t(p)]) << r << "," << p;
}

TEST(PerformanceRecords, WholeRecordsAndFieldsByPosition) {
    const std::string r1 = makePerformanceRecord({{5, "1.2"}, {17, "2.0"}, {20, "_35"}});
    ASSERT_EQ(r1.size(), 40u);
    const PerformanceFile f(r1 + makePerformanceRecord({{5, "x"}}) + "partial");
    EXPECT_EQ(f.count(), 2); // the partial record is not counted
    EXPECT_EQ(f.trimmedField(1, 5, 15), "1.2");
    EXPECT_EQ(f.trimmedField(1, 15, 19), "2.0");
    EXPECT_EQ(f.field(1, 20, 24), "_35  ");
    EXPECT_EQ(f.record(3), "");
    EXPECT_EQ(f.record(0), "");
}

TEST(FeaturesText, NameByCodeAndUnits) {
    struct Case {
        const char *field;
        double units;
        const char *name;
    };
    const Case cases[] = {
        {"Orvel Nusk     ", 0, "Orvel Nusk.txt"},
        {"4735           ", 1.5, "4735.usa"},
        {"397-1          ", 0, "397_1.txt"}, // a fourth "-" becomes "_"
        {"39-7-          ", 0, "39-7-.txt"}, // only the fourth character is replaced
    };
    for (const Case &c : cases)
        EXPECT_EQ(featuresFileName(c.field, Variant(c.units)), c.name) << c.field;
    EXPECT_EQ(featuresFileName("4731", Variant()), "4731.txt");
}

class FeaturesFile : public CatalogueData {};

TEST_F(FeaturesFile, ReadWholeOrANotice) {
    write("a.txt", std::string("one\r\ntwo\0three", 15));
    EXPECT_EQ(loadFeaturesText("a.txt").size(), 15u);
    EXPECT_NE(loadFeaturesText("none.txt").find("\"none.txt\" is not available"),
              std::string::npos);
    EXPECT_FALSE(exists("none.txt"));
}

TEST(FeaturesText, MissingFilesNamedInOneMessage) {
    EXPECT_EQ(missingCatalogueFilesMessage("", ""), "");
    const struct {
        const char *first, *second, *named;
    } cases[] = {{"178.txt", "", "file \"178.txt\" is not available"},
                 {"", "178.dat", "file \"178.dat\" is not available"},
                 {"178.txt", "178.dat", "file \"178.txt\" and \"178.dat\" is not available"}};
    for (const auto &c : cases)
        EXPECT_NE(missingCatalogueFilesMessage(c.first, c.second).find(c.named), std::string::npos)
            << c.named;
}

TEST(PsiSteps, NearestMultipleOfFivePlusFirst) {
    // Independent reference: the multiple of 5 nearest to the whole psi,
    // found by walking the multiples (for a whole number it is unique).
    for (int tenth = 0; tenth <= 1000; ++tenth) {
        const double psi = tenth / 10.0 + 0.04;
        const long m = long(std::floor(psi + 0.5));
        long best = 0;
        for (long c = 0; c <= m + 5; c += 5)
            if (std::labs(c - m) < std::labs(best - m))
                best = c;
        ASSERT_EQ(nearestFivePsi(psi), best) << psi;
    }
    EXPECT_EQ(nearestFivePsi(2.0 * 14.50377), 30); // 29 + 1
    EXPECT_EQ(nearestFivePsi(1.5 * 14.50377), 20); // 22 - 2
    // A damaged file's pressure stays a whole number of psi.
    EXPECT_EQ(nearestFivePsi(2.9e126), 1000000);
    EXPECT_EQ(nearestFivePsi(-1e300), -1000000);
    EXPECT_EQ(nearestFivePsi(std::nan("")), 0);
}

TEST(SeriesLaws, ExactNozzleMatchPerSeries) {
    struct Case {
        const char *series, *nozzle;
        double k, x; // k 0: nothing
    };
    const Case cases[] = {
        {"Garnoli", "1.16", 15.31249561, 0.5072252116},
        {"Garnoli", ".82", 7.934324288, 0.4952805791},
        {"Garnoli", "0.820", 7.934324288, 0.4952805791},
        {"Kelmaris", "1", 8.251103556, 0.4551194443},
        {"Kelmaris", "1.0", 8.251103556, 0.4551194443},
        {"Garnoli", "1.15", 0, 0}, // a Kelmaris size
        {"Ruderi", "1.0", 0, 0},
        {"Orvel Nusk", "0.94", 11.2177, 0.49892},
        {"4735", "1.94 mm", 44.6755, 0.50036},
        {"Quendal", "0.9", 0, 0}, // between two rows
        {"Daventa", "2", 0, 0},   // every-nozzle rows are not micro laws
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.nozzle);
        const auto law = microSeriesLaw(c.series, c.nozzle);
        ASSERT_EQ(law.has_value(), c.k != 0);
        if (law) {
            EXPECT_EQ(law->k, c.k);
            EXPECT_EQ(law->x, c.x);
        }
    }
}

} // namespace
