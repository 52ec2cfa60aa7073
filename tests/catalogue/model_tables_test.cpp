// The agricultural tables built from a model's performance file: record
// fields to table cells in metric and US units, the row table, the copy of
// one-nozzle values into the two-nozzle table, and files missing or cut.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue_fixture.h"
#include "catalogue/micro_laws.h"
#include "catalogue/model_tables.h"
#include "common/vbtext.h"

namespace {

// A record from its six fields at their places.
std::string rec(const std::string &nozzle, const std::string &p, const std::string &q,
                const std::string &d, const std::string &q2, const std::string &d2) {
    return makePerformanceRecord({{5, nozzle}, {15, p}, {20, q}, {25, d}, {30, q2}, {35, d2}});
}

class ModelTables : public CatalogueData {
protected:
    ModelTablesLoad load(const char *code, double units, const std::vector<std::string> &records) {
        writeRecords(modelBaseName(code), records);
        write(modelBaseName(code) + (units > 0 ? ".usa" : ".txt"), "features");
        shared().ModelCode = code;
        shared().UnitSystem = units;
        return loadModelTables(shared());
    }
};

// The US texts worked by hand: psi to the nearest multiple of 5, the
// correction r shared over the discharge, gpm, whole feet.
TEST_F(ModelTables, UsRowAgainstAHandWorkedConversion) {
    shared().ProductCode = 681; // left by a mini-sprinkler family
    const ModelTablesLoad t = load("178", 2, {rec("4.5*2.5", "2.5", "1.2", "30", "1.5", "31")});
    const double psi = 2.5 * 14.50377;
    const double r = (psi - 35) / psi / 2;
    EXPECT_NEAR(r, 0.017367, 1e-6);
    const double gpm2 = std::floor(0.5 + 1.5 * 2640 / 6 / (1 + r)) / 100;
    EXPECT_EQ(t.grid1.at(1, 0), ".177x .098");
    EXPECT_EQ(t.grid1.at(1, 1), "35");
    EXPECT_EQ(t.grid1.at(1, 2), Trim(Str(gpm2)));
    EXPECT_EQ(t.grid1.at(1, 2), "6.49");
    EXPECT_EQ(t.grid1.at(1, 3), "  102");
    EXPECT_EQ(t.grid1.at(1, 4), "4.5x2.5");
    EXPECT_EQ(t.grid2.at(1, 0), " .177");
    EXPECT_EQ(t.grid2.at(1, 1), " 35       ");
    EXPECT_EQ(t.grid2.at(1, 2), " 5.19");
    EXPECT_EQ(t.grid2.at(1, 3), " 98       ");
    EXPECT_EQ(t.grid2.at(1, 4), "4.5");
    EXPECT_EQ(shared().NozzleTable(1, 1), "4.5x2.5   ");
    EXPECT_EQ(shared().NozzleTable(2, 1), "2.5       ");
    EXPECT_EQ(shared().NozzleTable(3, 1), "4.5");
    EXPECT_EQ(shared().ProductCode.num(), 33);
    EXPECT_EQ(shared().HelpLevel.num(), 1);
    EXPECT_EQ(t.featuresText, "features");
}

TEST_F(ModelTables, NozzleTexts) {
    struct Case {
        const char *field;
        double units;
        const char *two;
    } cases[] = {
        {"4.5x2.5", 0, "4.5x2.5"},
        {"4.5*", 0, "4.5*"},
        {"843", 2, "843"},
        {"4.5x2.5", 2, ".177x .098"},
        {"4.5*", 2, ".177"},
        {"2.54x4.5", 2, ".10x .177"},
        {"x2.5", 2, "x .1"},
        {"681-U", 2, "681-U"},
        {"*", 2, "*"},
        // A second size that ends in the field's last place is kept.
        {"12.5x10.25", 2, ".492x .404"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(twoNozzleText(c.field, Variant(c.units)), c.two) << c.field << " " << c.units;

    EXPECT_EQ(joinedNozzleField("4.5*2.5"), "4.5x2.5   ");
    for (const char *kept : {"4.5*", "4.5*0", "*", "*2.5", "4.5* 2"})
        EXPECT_EQ(Trim(joinedNozzleField(kept)), kept);

    struct One {
        const char *field, *code;
        double units;
        int row;
        const char *text;
        bool skip;
    } ones[] = {
        {"4.5*", "178", 2, 1, " .177", false},      {"12.5x10.0", "895", 2, 1, " .472", false},
        {"843", "842", 0, 1, "843 ", false},        {"843", "842", 2, 1, "843 ", false},
        {"3.", "178", 0, 1, "3.0", false},          {"belkor", "178", 0, 1, "belkor ", false},
        {"6835-L", "6835", 0, 25, "6835-L", false}, {"4.5*2.5", "6835", 0, 31, "", true},
        {"4.5*2.5", "6835", 0, 29, "4.5*", false},  {"3.5", "6822", 0, 6, "", true},
        {"6822-U", "6822", 2, 1, "6822-U", false},
    };
    for (const One &c : ones) {
        const OneNozzleCell cell = oneNozzleText(c.field, c.code, Variant(c.units), c.row);
        EXPECT_EQ(cell.skip, c.skip) << c.field << " row " << c.row;
        if (!c.skip)
            EXPECT_EQ(cell.text, c.text) << c.field << " row " << c.row;
    }
    EXPECT_EQ(modelBaseName("178-AF         "), "178_AF");
    EXPECT_EQ(modelBaseName("6822-U         "), "6822-U");
}

TEST_F(ModelTables, DischargesPressuresAndStandardRows) {
    const ModelTablesLoad m = load(
        "178", 0,
        {rec("4.5*2.5", "2.5", "80", "30", "1.5", "31"), rec("", "3.0", "80.5", "31", "1.6", "9.5"),
         rec("*", "3.5", "1.3", "32", "1.7", "33"), rec("843", "", "120", "30", "", "")});
    EXPECT_EQ(m.grid2.at(1, 2), "80        ");
    EXPECT_EQ(m.grid2.at(2, 2), " .0805");
    EXPECT_EQ(m.grid1.at(2, 3), "  9.5");
    // A record without pressure: no l/h rule, fields as stored.
    EXPECT_EQ(m.grid2.at(4, 2), "120       ");
    EXPECT_EQ(m.grid2.at(4, 0), "843 ");
    EXPECT_EQ(m.grid1StandardRow, 3);
    EXPECT_EQ(m.grid2StandardRow, 3);
    // Continuation rows repeat the nozzle above in the row table.
    EXPECT_EQ(shared().NozzleTable(1, 3), "4.5x2.5   ");
    EXPECT_EQ(shared().NozzleTable(3, 2), "4.5");

    // Gallons per hour for the 681 family: 3.0 bar, 120 l/h.
    const ModelTablesLoad g = load("681", 1.5, {rec("2.5", "3.0", "120", "20", "", "")});
    EXPECT_EQ(g.grid2.at(1, 1), " 45       ");
    EXPECT_EQ(g.grid2.at(1, 2), " 32.23");
    EXPECT_EQ(g.grid1.at(0, 2), "   Q    gph");
    EXPECT_EQ(g.grid1.at(1, 2), "32.23"); // one-nozzle values copied

    // A pressure that reads 0 keeps the correction of the record before.
    const ModelTablesLoad z = load(
        "178", 2,
        {rec("4.5*2.5", "2.5", "1.2", "30", "1.5", "31"), rec("", "0", "1.2", "30", "1.5", "31")});
    EXPECT_EQ(z.grid2.at(2, 1), " 0        ");
    EXPECT_EQ(z.grid2.at(2, 2), " 5.19");
}

// Which rows of the two-nozzle table show the one-nozzle values: decided on
// the pair field as stored, so metric and US tables agree.
TEST_F(ModelTables, CopyRule) {
    struct Case {
        const char *code;
        std::vector<std::string> pairs; // pair discharge per record
        std::vector<bool> copied;
    } cases[] = {
        {"178", {"", "1.5", "1.5"}, {true, true, true}},
        {"178", {"1.5", "", "1.6"}, {false, false, false}},
        {"178", {"1.5", "0", "1.6"}, {false, true, true}},
        {"6822", {"", "0", "1.6"}, {false, false, false}},
    };
    for (const Case &c : cases) {
        for (double units : {0.0, 2.0}) {
            std::vector<std::string> records;
            for (const std::string &q2 : c.pairs)
                records.push_back(rec("4.0", "3.0", "1.1", "30", q2, q2.empty() ? "" : "33"));
            const ModelTablesLoad t = load(c.code, units, records);
            for (std::size_t i = 0; i < c.pairs.size(); ++i) {
                const int row = int(i) + 1;
                const bool copied = t.grid1.at(row, 2) == Trim(t.grid2.at(row, 2));
                EXPECT_EQ(copied, c.copied[i]) << c.code << " units " << units << " row " << row;
                if (!copied && c.pairs[i].empty())
                    EXPECT_EQ(t.grid1.at(row, 2), "") << c.code << " units " << units;
            }
        }
    }
}

TEST_F(ModelTables, HeadersAndLayout) {
    const auto metric1 = twoNozzleHeader(Variant(), "178");
    const auto us1 = twoNozzleHeader(Variant(2), "178");
    const auto metric2 = oneNozzleHeader(Variant(0));
    const auto us2 = oneNozzleHeader(Variant(2));
    const std::array<std::size_t, 4> lengths[] = {
        {14, 18, 18, 18}, {24, 18, 18, 18}, {14, 12, 12, 12}, {22, 12, 11, 12}};
    const std::array<std::string, 4> *headers[] = {&metric1, &us1, &metric2, &us2};
    for (int h = 0; h < 4; ++h)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ((*headers[h])[c].size(), lengths[h][c]) << h << " " << c;
    EXPECT_EQ(metric1[1], "   P          bar ");
    EXPECT_EQ(us2[3], "   D     ft ");
    EXPECT_EQ(modelGridHeight(3), 795);
    EXPECT_EQ(modelGridHeight(30), 5550);

    const ModelTablesLoad t = load("894", 0, {rec("5.0*3.2", "3.0", "1.1", "30", "1.5", "31")});
    EXPECT_EQ(t.grid1.rows(), 2);
    // The frame holds the grid under its caption with a foot below it.
    EXPECT_EQ(t.grid1.frameHeight, kAgriculturalGridTop + 265 + 60);
}

TEST_F(ModelTables, MissingShortAndLongFiles) {
    shared().ModelCode = "178-PC";
    shared().UnitSystem = 0;
    shared().NozzleTable(1, 3) = "old";
    const ModelTablesLoad none = loadModelTables(shared());
    EXPECT_TRUE(none.fileMissing);
    EXPECT_TRUE(none.featuresMissing);
    EXPECT_EQ(none.featuresText, "");
    EXPECT_EQ(none.fileName, "178_PC");
    EXPECT_EQ(none.featuresFileName, "178_PC.txt");
    EXPECT_FALSE(exists("178_PC"));
    EXPECT_EQ(none.grid1.rows(), 2); // a blank row below the header, no record
    EXPECT_EQ(none.grid1.at(1, 0), "");
    EXPECT_EQ(shared().NozzleTable(1, 3), "");

    // A cut last record is not read.
    write("178_PC", rec("4.0*2.5", "2.5", "1.2", "30", "1.5", "31") + "4.5*2.5   3.0");
    EXPECT_EQ(loadModelTables(shared()).grid1.rows(), 2);

    // Rows past 51 are shown but stay out of the row table.
    std::vector<std::string> many(53, rec("4.0*2.5", "2.5", "1.2", "30", "1.5", "31"));
    many[52] = rec("9.0*2.5", "2.5", "1.2", "30", "1.5", "31");
    const ModelTablesLoad t = load("178-PC", 0, many);
    EXPECT_EQ(t.grid1.rows(), 54);
    EXPECT_EQ(t.grid1.at(53, 0), "9.0x2.5");
    EXPECT_EQ(shared().NozzleTable(1, 51), "4.0x2.5   ");
}

} // namespace
