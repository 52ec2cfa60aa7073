// The micro-sprinkler table loaders and the regulator table, on small files
// written by each test.
#include <cmath>
#include <gtest/gtest.h>

#include "catalogue/micro_catalogue.h"
#include "catalogue_fixture.h"
#include "common/vbtext.h"

namespace {

class TabLoader : public CatalogueData {
protected:
    // The table file has to be written before this call. Nothing is reset here, so a second load
    // in one test starts from the state the first one left.
    TabLoad load(const char *series, double units) {
        shared().ModelCode = series;
        shared().SeriesFileName = series;
        shared().UnitSystem = units;
        return loadSeriesTable(shared());
    }
};

// US gph at the stepped pressure, worked by hand: psi, the multiple of 5,
// the head in m, the law, gallons.
double referenceGph(double k, double x, double bar) {
    // Worked for 1.5 bar: 21.76 psi rounds to 22, the nearest multiple of 5 is 20, the head is
    // 13.79 m, and 15.6497 · 13.79^0.50005 = 58.1 l/h, or 15.35 gph.
    const double psi = bar * 14.50377;
    const double m = std::floor(psi + 0.5);
    double p5 = m;
    // A multiple of 5 lies within two steps of every whole number and never equally near on both
    // sides, so trying upwards first cannot change the result.
    for (int s = 0; s <= 5; ++s) {
        if (std::fmod(m + s, 5) == 0) {
            p5 = m + s;
            break;
        }
        if (std::fmod(m - s, 5) == 0) {
            p5 = m - s;
            break;
        }
    }
    const double litres = k * std::pow(p5 / 1.450377, x);
    return std::floor(litres * 100 / 3.785412 + 0.5) / 100;
}

TEST_F(TabLoader, UsRowsOfALawSeries) {
    // Each group is nozzle, bar, l/h and diameter in metres. The second has no nozzle of its own
    // and the third no diameter.
    write("Orvel Nusk.tab",
          tab({{"1.14", "1.5", "58", "4"}, {"", "2", "70", "5"}, {"0.8", "3", "40", ""}}));
    const TabLoad l = load("Orvel Nusk", 1.5);
    const TableCells &t = l.table;
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.at(0, 0), "Nozzle               in.");
    EXPECT_EQ(t.at(1, 0), "0.045");
    EXPECT_EQ(t.at(1, 1), " 20.0");
    // The file's 58 l/h would be 15.32 gph; 15.35 shows that the law at the displayed 20 psi is
    // used instead.
    EXPECT_EQ(t.at(1, 2), "15.35");
    EXPECT_EQ(Val(t.at(1, 2)), referenceGph(15.6497, 0.50005, 1.5));
    EXPECT_EQ(t.at(1, 3), " 13.1");
    // The continuation row follows the nozzle above.
    EXPECT_EQ(t.at(2, 1), " 30.0");
    EXPECT_EQ(Val(t.at(2, 2)), referenceGph(15.6497, 0.50005, 2));
    EXPECT_EQ(t.at(3, 0), "0.031");
    EXPECT_EQ(t.at(3, 1), " 45.0");
    EXPECT_EQ(t.at(3, 3), std::string(10, ' '));
    EXPECT_EQ(t.at(1, 6), "  ");
    const SharedState &s = shared();
    EXPECT_EQ(s.NozzleTable(1, 1), "1.14");
    EXPECT_EQ(s.NozzleTable(3, 1), "1.1");
    EXPECT_EQ(s.NozzleTable(1, 2), ""); // an empty designation writes no nozzle entries
    EXPECT_EQ(s.NozzleTable(2, 2), "2");
    EXPECT_EQ(s.NozzleTable(1, 3), "0.8");
    EXPECT_EQ(s.EmitterK.num(), 7.7912); // the last row's law
    EXPECT_EQ(Trim(s.SelectedModel.str()), "Orvel Nusk");
    EXPECT_EQ(s.ProductCode.num(), 3970);
    EXPECT_EQ(s.HelpLevel.num(), 1);
}

TEST_F(TabLoader, MetricRowsKeepTheFileAndTheLastGroup) {
    // The second group has 0 for discharge and diameter, and both cells become blanks of a fixed
    // width. The third gives its nozzle in quotes, which the cell drops.
    write("Garnoli.tab", tab({{"0.82", "2", "40", "4"},
                              {"", "1.5", "0", "0"},
                              {"\"Regulated\"", "2.5", "20", "5"}}));
    write("Garnoli.txt", "Garnoli features");
    const TabLoad l = load("Garnoli", 0);
    const TableCells &t = l.table;
    ASSERT_EQ(t.rows(), 4); // the last group, which completes the file, stays
    EXPECT_EQ(t.at(1, 1), " 2.0");
    EXPECT_EQ(t.at(1, 2), "40");
    EXPECT_EQ(t.at(2, 1), " 1.5");
    EXPECT_EQ(t.at(2, 2), std::string(8, ' '));
    EXPECT_EQ(t.at(2, 3), std::string(10, ' '));
    EXPECT_EQ(t.at(3, 0), "Regulated");
    EXPECT_EQ(t.at(3, 4), "20");
    EXPECT_EQ(shared().NozzleTable(2, 1), "2");
    EXPECT_EQ(l.featuresText, "Garnoli features");
    EXPECT_FALSE(l.tableMissing);
}

TEST_F(TabLoader, UsDischargeOnlyFromTheRowsOwnLaw) {
    // A law left by earlier work must not convert rows of a series without laws.
    shared().EmitterK = 30;
    shared().EmitterX = 0.5;
    // Without a law the stored discharge only changes its unit, 40 / 3.785412 = 10.57, with no
    // correction for the rounded pressure. The third group follows the word "Regulated" and is
    // treated the same way.
    write("Ruderi.tab",
          tab({{"1.0", "2", "40", "4"}, {"Regulated", "2", "20", "5"}, {"", "2", "30", "5"}}));
    const TableCells t = load("Ruderi", 1.5).table;
    EXPECT_EQ(t.at(1, 2), " 10.57"); // pass 1: 40 l/h in gph
    EXPECT_EQ(t.at(2, 0), "Regulated");
    EXPECT_EQ(t.at(2, 2), " 5.28");
    EXPECT_EQ(t.at(2, 4), "20");
    EXPECT_EQ(t.at(3, 2), " 7.93");
    EXPECT_EQ(shared().NozzleTable(1, 2), "");
    EXPECT_EQ(shared().NozzleTable(3, 2), "");
    EXPECT_EQ(shared().EmitterK.num(), 30);
}

TEST_F(TabLoader, PressureRangesAndAMissingTable) {
    write(
        "6410.tab",
        tab({{"0.9 Red", "1.5", "20", "3"}, {"", "3", "28", "4"}, {"1.0 Blue", "1.5", "22", "3"}}));
    const TableCells t = load("6410", 0).table;
    // The range of the series is shown in place of the file's 1.5 bar, once per nozzle; a
    // continuation row gets none. In US units 14.5 and 43.5 psi become 15 and 45.
    EXPECT_EQ(t.at(1, 1), "1.0-3.0");
    EXPECT_EQ(t.at(2, 1), "");
    EXPECT_EQ(t.at(3, 1), "1.0-3.0");
    const TableCells us = load("6410", 1.5).table;
    EXPECT_EQ(us.at(1, 1), "15-45");
    EXPECT_EQ(us.at(1, 0), "0.035 Red"); // the size in inches, the colour kept

    const TabLoad missing = load("4731", 0);
    EXPECT_TRUE(missing.tableMissing);
    EXPECT_EQ(missing.table.rows(), 1);
    EXPECT_EQ(missing.tableFileName, "4731.tab");
    EXPECT_FALSE(exists("4731.tab"));
    EXPECT_NE(missing.featuresText.find("4731.txt"), std::string::npos);
}

class SeriesFile : public CatalogueData {
protected:
    void SetUp() override {
        CatalogueData::SetUp();
        shared().ModelCode = "3970";
    }
    // The pressure field starts at 16 here, one position later than in the lawn records.
    static std::string rec(const char *nozzle, const char *bar, const char *q) {
        return makePerformanceRecord({{5, nozzle}, {16, bar}, {20, q}});
    }
};

TEST_F(SeriesFile, UsPressuresDischargesAndInches) {
    // Four kinds of record: a full one, a continuation with an underscore in its discharge, a
    // pressure of 0 and a blank pressure. The 0 still allows the change to gph, 20 / 3.785 = 5.28,
    // while the blank leaves 30 as it was read.
    writeRecords("3970", {rec("1.0", "2.0", "35"), rec("", "1.5", "_5.0"), rec("2.54", "0", "20"),
                          rec("1.2", "", "30")});
    shared().UnitSystem = 1;
    const SeriesFileLoad l = loadSeriesFile(shared());
    const TableCells &t = l.table;
    ASSERT_EQ(t.rows(), 5);
    EXPECT_EQ(shared().UnitSystem.num(), 1.5);
    EXPECT_TRUE(l.usCaptions);
    EXPECT_EQ(t.at(1, 0), " .039");
    EXPECT_EQ(t.at(1, 1), "30");
    // 35 l/h is 9.25 gph at 2.0 bar. The shown 30 psi is a little more than the stored 29.0, which
    // raises the discharge to 9.4.
    EXPECT_EQ(t.at(1, 2), "9.4");
    EXPECT_EQ(t.at(2, 0), "");
    EXPECT_EQ(t.at(2, 1), "20");
    EXPECT_EQ(t.at(3, 0), "0.1");
    EXPECT_EQ(t.at(3, 1), "0"); // no correction for a pressure of 0
    EXPECT_EQ(t.at(3, 2), "5.28");
    EXPECT_EQ(t.at(4, 1), ""); // a blank pressure: texts as read
    EXPECT_EQ(t.at(4, 2), "30");
    EXPECT_EQ(t.at(1, 6), "  ");
    EXPECT_FALSE(t.column3Written);
    const SharedState &s = shared();
    EXPECT_EQ(s.NozzleTable(1, 2), "1.0"); // the continuation repeats the nozzle above
    EXPECT_EQ(s.NozzleTable(3, 2), "");
    EXPECT_EQ(s.NozzleTable(2, 1), "2.0");
    EXPECT_EQ(s.ProductCode.num(), 3970);
    EXPECT_EQ(s.LoopIndex2.num(), 4);
}

TEST_F(SeriesFile, MetricTextsAndTheRowLimit) {
    std::vector<std::string> records;
    // Nozzles stand in records 1, 4, 7 and so on, so row 51 has none, and its "1.4" in the row
    // table is carried down from row 49.
    for (int k = 1; k <= 53; ++k)
        records.push_back(rec(k % 3 == 1 ? "1.4" : "", "2.5", k == 2 ? "_5.0" : "60"));
    writeRecords("3970", records);
    shared().NozzleTable(1, 0) = "";
    const TableCells t = loadSeriesFile(shared()).table;
    ASSERT_EQ(t.rows(), 54);
    EXPECT_EQ(t.at(1, 1), "2.5");
    EXPECT_EQ(t.at(2, 2), "5.0");
    EXPECT_EQ(t.gridHeight, 5500);
    EXPECT_EQ(shared().NozzleTable(1, 51), "1.4");
    EXPECT_EQ(t.at(53, 5), "2.5"); // the row is shown, only NozzleTable stops at 51
}

TEST_F(SeriesFile, MissingFileIsAnEmptyTable) {
    // Unlike the lawn table, an absent file leaves the header row alone, with no blank row under
    // it; the product code is set all the same.
    const SeriesFileLoad l = loadSeriesFile(shared());
    EXPECT_TRUE(l.fileMissing);
    EXPECT_EQ(l.table.rows(), 1);
    EXPECT_EQ(shared().ProductCode.num(), 3970);
    EXPECT_FALSE(exists("3970"));
}

class Regulators : public CatalogueData {};

TEST_F(Regulators, FiveRowsUsGphAndBrightGreen) {
    std::vector<std::string> records;
    const char *q[] = {"20", "35", "50", "70", "100", "999"};
    for (int k = 0; k < 6; ++k)
        records.push_back(
            makePerformanceRecord({{5, "Colour" + std::to_string(k)}, {15, q[k]}, {20, "Red"}}));
    writeRecords("3972", records);
    const auto metric = regulatorRows(Variant(0)); // six records: the sixth is ignored
    ASSERT_TRUE(metric);
    ASSERT_EQ(metric->size(), 5u);
    EXPECT_EQ((*metric)[0][0], "Colour0   ");
    EXPECT_EQ((*metric)[0][1], "     20   ");
    // The records carry no such text: their regulator is "Colour4" and their colour "Red", so this
    // cell does not come from the file.
    EXPECT_EQ((*metric)[4][2], "Bright Green");
    EXPECT_EQ((*metric)[4][4], "Red");
    const auto us = regulatorRows(Variant(1.5));
    // 20 / 3.785 = 5.28 is cut to one decimal, not rounded to 5.3; the flow in l/h stays in the
    // fourth cell.
    EXPECT_EQ((*us)[0][1], " 5.2");
    EXPECT_EQ((*us)[0][3], "20");
}

TEST_F(Regulators, MissingFile) {
    EXPECT_FALSE(regulatorRows(Variant(0)));
    EXPECT_FALSE(exists("3972"));
}

TEST(RowChoice, DistributionButtonAndCubicMetres) {
    EXPECT_EQ(cubicMetresText("40"), " .04");
    EXPECT_EQ(cubicMetresText("125"), " .125");
    struct Case {
        const char *no, *file;
        bool shown;
        const char *diameter;
        ButtonAction action;
    };
    // With "piszov" an empty number hides the button and a number shows it, even without a
    // diameter. With "zradus" nothing changes while shown is false; otherwise the button is
    // enabled or disabled.
    const Case cases[] = {
        {"", "piszov", true, "4", ButtonAction::Hide},
        {"12", "piszov", false, "", ButtonAction::Show},
        {"", "zradus", false, "4", ButtonAction::Leave},
        {"", "zradus", true, " ", ButtonAction::Disable},
        {"3", "zradus", true, "4", ButtonAction::Enable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(distributionButton(c.no, c.file, c.shown, c.diameter), c.action)
            << c.no << c.file;
}

TEST(PatternCodes, TablesInFull) {
    const auto c4735 = patternCodes("4735");
    ASSERT_EQ(c4735.size(), 48u);
    // Checking a pair from the middle as well as the size and the last one catches entries that
    // have shifted inside the list.
    EXPECT_EQ(c4735[21], (std::pair<int, int>{33, 640}));
    EXPECT_EQ(c4735.back(), (std::pair<int, int>{71, 122}));
    const auto orvel = patternCodes("Orvel Nusk");
    ASSERT_EQ(orvel.size(), 18u);
    EXPECT_EQ(orvel[8], (std::pair<int, int>{13, 175}));
    EXPECT_EQ(patternCodes("Quendal").size(), 6u);
    EXPECT_TRUE(patternCodes("Kelmaris").empty());
}

} // namespace
