// The mini-sprinkler families: the nozzle laws and their keying, and the
// ".tab" table in metric and US units, with the rows a file may hold.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "common/vbtext.h"

namespace {

TEST(NozzleLaw, KeyingByTextOrValue) {
    // Belkor matches the text: "2.0" is found and "2" is not, although the numbers are equal.
    // SBelkor accepts a blank in front. Pindu_10 accepts "3.1x" in spite of its trailing letter.
    const struct {
        const char *family, *nozzle;
        double k, x; // 0: no match
    } cases[] = {
        {"Belkor", "2.0", 41.21933962, 0.4914357614},
        {"Belkor", "2", 0, 0},
        {"Belkor", "134", 0, 0},
        {"Belkor", "2.8", 59.42443462, 0.496787295},
        {"SBelkor", " 3.4", 87.02652153, 0.5074951005},
        {"SBelkor", "3.00", 0, 0},
        {"Pindu_10", "2.50", 72.96766635, 0.4960445432},
        {"Pindu_10", "3.1x", 110.0147347, 0.4995048089},
        {"Pindu_10", "", 0, 0},
        {"4735", "0.8", 0, 0}, // another catalogue's family
    };
    for (const auto &c : cases) {
        const auto law = nozzleLawTable(c.family, c.nozzle);
        ASSERT_EQ(law.has_value(), c.k > 0) << c.family << " " << c.nozzle;
        if (law) {
            EXPECT_EQ(law->k, c.k);
            EXPECT_EQ(law->x, c.x);
        }
    }
    SharedState &s = shared();
    resetSharedState();
    s.EmitterK = 1.0;
    s.EmitterX = 0.5;
    // Without a match the former values stay, so the K of 1.0 set above must still be there.
    s.Nozzle1 = "2";
    applyNozzleLaw(s, "Belkor");
    EXPECT_EQ(s.EmitterK.num(), 1.0);
    s.Nozzle1 = "2.0";
    applyNozzleLaw(s, "Belkor");
    EXPECT_EQ(s.EmitterK.num(), 41.21933962);
    EXPECT_EQ(s.EmitterX.num(), 0.4914357614);
}

class FamilyTable : public CatalogueData {
protected:
    // Writes both files before the load; the features file ends in ".usa" for a unit setting above
    // 0, otherwise in ".txt".
    FamilyTableLoad load(const char *code, double units,
                         const std::vector<std::vector<std::string>> &rows) {
        write(std::string(code) + ".tab", tab(rows));
        write(std::string(code) + (units > 0 ? ".usa" : ".txt"), "features");
        shared().ModelCode = code;
        shared().UnitSystem = units;
        return loadFamilyTable(shared());
    }
};

// US rows against the law worked in the test: psi to a multiple of 5, the
// head in metres, q = K·H^x in l/h, gallons per hour to 0.01.
TEST_F(FamilyTable, UsRowsAgainstTheLawWorkedByHand) {
    // One case per row: a size with a law, a word, a row with neither nozzle nor pressure, a
    // quoted empty diameter, and a last size whose law stays in the shared state.
    const FamilyTableLoad t = load("Belkor", 1.5,
                                   {{"1.7", "2.0", "136", "12"},
                                    {"Regulated", "2.5", "180", "13"},
                                    {"", "", "150", "0"},
                                    {"0.8", "3.0", "40", "\"\""},
                                    {"2.8", "4.0", "230", "14"}});
    // 2.0 bar is 29.0 psi, shown as 30; dividing psi by 1.450377 gives the head in metres.
    const double head = 30 / 1.450377;
    EXPECT_NEAR(head, 20.684, 1e-3);
    const double gph =
        std::floor(30.27454851 * std::pow(head, 0.4967872956) * 100 / 3.78788 + 0.5) / 100;
    ASSERT_EQ(t.table.rows(), 6);
    EXPECT_EQ(t.table.at(0, 0), "Nozzle               in.");
    EXPECT_EQ(t.table.at(0, 2), "   Q           gph");
    EXPECT_EQ(t.table.at(1, 0), "0.067");
    EXPECT_EQ(t.table.at(1, 1), " 30");
    EXPECT_EQ(t.table.at(1, 2), LTrim(Str(gph)));
    // The file's own 136 l/h would give 35.9 gph, so 36 tells the law from the stored value.
    EXPECT_EQ(t.table.at(1, 2), "36");
    EXPECT_EQ(t.table.at(1, 3), " 39");
    EXPECT_EQ(t.table.at(1, 4), "1.7");
    // A word has no law: the file's discharge in gph, never 1.7's law.
    EXPECT_EQ(t.table.at(2, 0), "Regulated");
    // 180 / 3.78788 = 47.52. The 3.785412 litres per gallon used for the micro-sprinkler tables
    // would give 47.55, so the two factors are not interchangeable.
    EXPECT_EQ(t.table.at(2, 2), "47.52");
    // No pressure: nothing carried from the row above.
    EXPECT_EQ(t.table.at(3, 1), "");
    EXPECT_EQ(t.table.at(3, 2), "39.6");
    // A diameter of 0 becomes ten blanks, and so does the quoted empty text in the next row.
    EXPECT_EQ(t.table.at(3, 3), "          ");
    EXPECT_EQ(t.table.at(4, 0), "0.031");
    EXPECT_EQ(t.table.at(4, 3), "          ");
    EXPECT_EQ(shared().NozzleTable(1, 4), ""); // row 3 had none of its own
    EXPECT_EQ(shared().NozzleTable(2, 1), "2.0");
    // Nozzle1 and K are left at the last row of the file, not at the first.
    EXPECT_EQ(Trim(shared().Nozzle1.str()), "2.8");
    EXPECT_EQ(shared().EmitterK.num(), 59.42443462);
    EXPECT_EQ(shared().ProductCode.num(), 681);
    EXPECT_EQ(shared().HelpLevel.num(), 1);
}

TEST_F(FamilyTable, MetricRowsAndTheRowTable) {
    shared().ToggleCount = 1;
    const FamilyTableLoad t =
        load("Pindu_10", 0, {{"2.50", "2.50", "120", "0"}, {"2.8", "3.0", "150", "11"}});
    EXPECT_EQ(t.table.at(0, 2), "   Q           c/h");
    EXPECT_EQ(t.table.at(1, 0), "2.50");
    EXPECT_EQ(t.table.at(1, 1), " 2.5");
    EXPECT_EQ(t.table.at(1, 2), "120");
    EXPECT_EQ(t.table.at(1, 3), "          ");
    EXPECT_EQ(t.table.at(2, 3), "11");
    // The row table keeps the pressure as the file spells it, "2.50", while the cell shows " 2.5".
    EXPECT_EQ(shared().NozzleTable(2, 1), "2.50");
    EXPECT_EQ(shared().NozzleTable(1, 1), "2.50");
    EXPECT_EQ(shared().NozzleTable(3, 1), "2.5");
    EXPECT_EQ(shared().ToggleCount.num(), 0);
    // The height allows for one row more than the table has: 3 rows, header included, give 4 ×
    // 265.
    EXPECT_EQ(t.table.gridHeight, 4 * 265);
    EXPECT_EQ(t.table.frameHeight, kAgriculturalGridTop + t.table.gridHeight + 60);
}

TEST_F(FamilyTable, SizeOfTheFile) {
    // No groups still leave a blank row under the header. 24 groups would need 26 × 265 = 6890 and
    // are held at 5550. With 30 groups the table stops at 30 rows, the header and 29 groups, and
    // sets tooManyGroups. A cut group adds no row: 3 whole ones make 4 rows.
    const struct {
        int groups;
        bool shortLast;
        int rows, height;
        bool tooMany;
    } cases[] = {{0, false, 2, 3 * 265, false},
                 {3, true, 4, 5 * 265, false},
                 {24, false, 25, 5550, false},
                 {30, false, 30, 5550, true}};
    for (const auto &c : cases) {
        std::vector<std::vector<std::string>> rows(std::size_t(c.groups),
                                                   {"2.0", "2.0", "120", "12"});
        // Two values instead of four, as if the file ended in the middle of a group.
        if (c.shortLast)
            rows.push_back({"2.2", "3.0"});
        const FamilyTableLoad t = load("Belkor", 0, rows);
        EXPECT_EQ(t.table.rows(), c.rows) << c.groups;
        EXPECT_EQ(t.table.gridHeight, c.height) << c.groups;
        EXPECT_EQ(t.tooManyGroups, c.tooMany);
        // A group cut short is a cut file: left out, and reported.
        EXPECT_EQ(t.tableDamaged, c.shortLast);
    }
}

// The loader is called without load(), which would write both files; after the failed lookup
// neither name may exist.
TEST_F(FamilyTable, MissingFilesCreateNothing) {
    shared().ModelCode = "SBelkor";
    shared().UnitSystem = 0;
    const FamilyTableLoad t = loadFamilyTable(shared());
    EXPECT_TRUE(t.tableMissing);
    EXPECT_TRUE(t.featuresMissing);
    EXPECT_EQ(t.table.rows(), 2);
    EXPECT_FALSE(exists("SBelkor.tab"));
    EXPECT_FALSE(exists("SBelkor.txt"));
}

} // namespace
