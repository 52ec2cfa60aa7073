// The lawn table built from a model's performance file: record fields to
// cells in metric and US units, the row table, the standard row, the row
// choice, and files missing, empty or too long.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/lawn_table.h"
#include "common/vbtext.h"

namespace {

// Pairs each text with the start position of its field in the record. Pressure and discharge each
// begin five positions before the next field, so longer texts would reach into their neighbour's
// place.
std::string rec(const std::string &nozzle, const std::string &p, const std::string &q,
                const std::string &d) {
    return makePerformanceRecord({{5, nozzle}, {15, p}, {20, q}, {25, d}});
}

class LawnTable : public CatalogueData {
protected:
    // Writes both files before setting the state and calling the loader. The model code keeps its
    // dash while the files are named with an underscore, so "938-P" finds its data only if the
    // loader makes the same change.
    LawnTableLoad load(const char *code, double units, const std::vector<std::string> &records) {
        std::string base = code;
        if (base.size() >= 4 && base[3] == '-')
            base[3] = '_';
        writeRecords(base, records);
        write(base + (units > 0 ? ".usa" : ".txt"), "features of " + base);
        shared().UnitSystem = units;
        w.LawnModelCode = code;
        return loadLawnTable(shared(), w);
    }
    // Kept in the fixture because the loader writes into it: LawnPressureText is checked after the
    // load.
    LawnTexts w;
};

// A US row against the conversion worked by hand: psi to a multiple of 5,
// the correction shared over the discharge, gpm to 0.01, whole feet.
TEST_F(LawnTable, UsRowAgainstAHandWorkedConversion) {
    shared().ProductCode = 681;
    shared().DistributionRecordNo = "567";
    const LawnTableLoad t = load("751", 2, {rec("5", "2.0", "1.2", "12")});
    // 2.0 bar is 29.0075 psi, shown as 30. The relative gap is -0.0342, and half of it goes to the
    // discharge: 528 / 0.98289 = 537.19, rounded to 537 and shown as 5.37.
    const double psi = 2.0 * 14.50377;
    const double c = (psi - 30) / psi / 2;
    EXPECT_NEAR(c, -0.0171069, 1e-7);
    EXPECT_EQ(t.table.at(1, 2), Trim(Str(std::floor(1.2 * 440 / (1 + c) + 0.5) / 100)));
    EXPECT_EQ(t.table.at(1, 0), ".20");
    EXPECT_EQ(t.table.at(1, 1), "30");
    EXPECT_EQ(t.table.at(1, 2), "5.37");
    EXPECT_EQ(t.table.at(1, 3), "39");
    EXPECT_EQ(t.table.at(0, 0), "Nozzle               in.");
    EXPECT_EQ(t.table.at(0, 3), "   D     ft");
    // The arguments run column first, then row, the reverse of table.at. The row table keeps the
    // record's 2.0 bar, padded to ten characters, while the grid shows psi.
    EXPECT_EQ(shared().NozzleTable(2, 1), "2.0       ");
    EXPECT_EQ(w.LawnPressureText, " 30       ");
    EXPECT_EQ(shared().ProductCode.num(), 33);
    EXPECT_EQ(shared().HelpLevel.num(), 1);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "");
    EXPECT_EQ(t.featuresText, "features of 751");
}

TEST_F(LawnTable, NozzleInches) {
    // The spelling decides as well as the value: "4.0" is converted while "4", "2" and "9" come
    // back untouched, but "5" and "10" are converted too. A two-part size goes by its first
    // number: 3.5 / 25.4 = 0.138 gives " .14".
    const struct {
        const char *nozzle, *inches;
    } cases[] = {{"5", ".20"}, {"4.0", " .16"}, {"4", "4"},         {"9", "9"},
                 {"2", "2"},   {"10", " .39"},  {"12.7", ".50"},    {"3.5x2.5", " .14"},
                 {"*", "*"},   {"", ""},        {"Spray", "Spray"}, {"5.5", " .22"}};
    for (const auto &k : cases)
        EXPECT_EQ(lawnNozzleInches(k.nozzle), k.inches) << k.nozzle;
}

TEST_F(LawnTable, MetricRowsRowTableAndStandardRow) {
    const LawnTableLoad t = load("938-P", 0,
                                 {rec("4.0*2.5", "2.0", "150", "10"), rec("", "2.5", ".9", "11"),
                                  rec("*", "3.0", "1.0", "12"), rec("5", "", "1.1", "13")});
    EXPECT_EQ(t.fileName, "938_P");
    EXPECT_EQ(t.featuresFileName, "938_P.txt");
    ASSERT_EQ(t.table.rows(), 5);
    EXPECT_EQ(t.table.at(0, 0), "Nozzle                mm");
    EXPECT_EQ(t.table.at(0, 1), "   P    bar ");
    EXPECT_EQ(t.table.at(0, 2), "   Q    m3/h");
    EXPECT_EQ(t.table.at(0, 3), "   D      m");
    EXPECT_EQ(t.table.at(1, 0), "4.0x2.5");
    EXPECT_EQ(t.table.at(1, 2), ".15"); // l/h shown in m3/h
    EXPECT_EQ(t.table.at(2, 0), "");
    EXPECT_EQ(t.table.at(4, 1), "");
    EXPECT_EQ(t.table.at(4, 2), "1.1");
    // Row 3 is the record whose nozzle is "*"; its size in the row table still comes from row 1.
    EXPECT_EQ(t.standardRow, 3);
    EXPECT_EQ(shared().NozzleTable(1, 2), "4.0x2.5       ");
    EXPECT_EQ(shared().NozzleTable(3, 2), "              ");
    EXPECT_EQ(shared().NozzleTable(1, 3), "4.0x2.5       "); // "*" has no size
    EXPECT_EQ(shared().NozzleTable(3, 3), "*             ");
    EXPECT_EQ(t.table.gridHeight, 4 * 265);
    EXPECT_EQ(t.table.frameHeight, kLawnGridTop + t.table.gridHeight);
    EXPECT_EQ(t.table.colWidths, (std::array<int, 4>{1300, 700, 700, 700}));
    EXPECT_EQ(t.table.headerHeight, 450);
    EXPECT_EQ(t.table.dataRowHeight, 190);
}

TEST_F(LawnTable, HeightFollowsTheRecordsUpToTheGridsLimit) {
    // Each record adds 265 to the height: 12 × 265 = 3180. For 30 records the product would be
    // 7950, so it is held at 5550 and stays there for 53.
    const struct {
        int records, rows, height;
    } cases[] = {{12, 13, 3180}, {30, 31, 5550}, {53, 54, 5550}};
    for (const auto &k : cases) {
        const std::vector<std::string> recs(std::size_t(k.records), rec("5", "2.0", "1.2", "12"));
        const LawnTableLoad t = load("753", 0, recs);
        EXPECT_EQ(t.table.rows(), k.rows);
        EXPECT_EQ(t.table.gridHeight, k.height);
        EXPECT_EQ(t.table.at(k.rows - 1, 0), "5"); // rows past 51 shown, not recorded
    }
}

// A US record whose pressure reads 0 has no psi step: shown as stored.
TEST_F(LawnTable, UsRecordWithPressureZeroIsShownAsStored) {
    // The pressure is the divisor of the correction, so with 0 the whole row stays metric, even
    // the diameter of 12, although the unit setting asks for US units.
    const LawnTableLoad t = load("467", 1, {rec("5", "0", "150", "12")});
    EXPECT_EQ(t.table.at(1, 1), "0");
    EXPECT_EQ(t.table.at(1, 2), "150");
    EXPECT_EQ(t.table.at(1, 3), "12");
}

// Calls the loader directly, since load() would write the files. The empty table still has a
// header and one blank row.
TEST_F(LawnTable, MissingFilesLeaveAnEmptyTableAndCreateNothing) {
    shared().UnitSystem = 0;
    w.LawnModelCode = "745";
    const LawnTableLoad t = loadLawnTable(shared(), w);
    EXPECT_TRUE(t.fileMissing);
    EXPECT_TRUE(t.featuresMissing);
    ASSERT_EQ(t.table.rows(), 2);
    EXPECT_EQ(t.table.at(1, 0), "");
    EXPECT_FALSE(exists("745"));
    EXPECT_FALSE(exists("745.txt"));
}

// The diameter is the square root of q / sqrt(10 · bar) / 0.01165. For 2.5 bar and 1.2 m3/h that
// is 1.2 / 5 / 0.01165 = 20.6, so about 4.54. In US units 5.5 gpm is first divided by 4.4, giving
// 1.25 m3/h.
TEST_F(LawnTable, RowChoice) {
    const struct {
        double units;
        const char *p, *q;
        double bar, m3h, diameter;
    } cases[] = {
        {0, "2.5", "1.2", 2.5, 1.2, std::sqrt(1.2 / std::sqrt(25.0) / 0.01165)},
        {2, "30", "5.5", 30 / 14.50377, 1.25,
         std::sqrt(1.25 / std::sqrt(300 / 14.50377) / 0.01165)},
        {0, "", "1.2", 0, 1.2, 7.0}, // no pressure: the diameter before stays
        {2, "0", "5.5", 0, 1.25, 7.0},
    };
    for (const auto &k : cases) {
        shared().UnitSystem = k.units;
        // Set anew in each round, so that 7.0 at the end proves a row without pressure left it
        // alone instead of dividing by the root of zero.
        shared().EquivalentNozzleDiameter = 7.0;
        chooseLawnRow(shared(), w, 4, k.p, k.q);
        EXPECT_EQ(shared().SelectedRow.num(), 4);
        EXPECT_EQ(Trim(w.LawnPressureText.str()), k.p);
        EXPECT_NEAR(shared().SelectedPressureBar.num(), k.bar, 1e-12);
        EXPECT_EQ(Trim(shared().SelectedDischargeText.str()), k.q);
        EXPECT_NEAR(shared().SelectedDischarge.num(), k.m3h, 1e-12);
        EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(), k.diameter, 1e-9) << k.p;
    }
}

} // namespace
