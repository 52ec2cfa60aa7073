// The working point taken from a row of the agricultural tables.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/shared_state.h"
#include "catalogue/model_rows.h"
#include "common/vbtext.h"

namespace {

// A table of a few cells: (row, col) -> text.
struct Cells {
    std::map<std::pair<int, int>, std::string> cells;
    CellText reader() const {
        return [this](int r, int c) {
            auto it = cells.find({r, c});
            return it == cells.end() ? std::string() : it->second;
        };
    }
};

// The orifice diameter by bisection of Q = 0.01165 d² √(10 P).
double orificeByBisection(double q, double bar) {
    double lo = 0, hi = 100;
    for (int i = 0; i < 200; ++i) {
        const double d = (lo + hi) / 2;
        (0.01165 * d * d * std::sqrt(10 * bar) < q ? lo : hi) = d;
    }
    return lo;
}

class ModelRows : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    RowChoice choose(ModelTable t, int row) {
        return chooseModelRow(shared(), t, row, table.reader());
    }
    Cells table;
};

TEST_F(ModelRows, MetricRowAndTheNozzleSplit) {
    table.cells = {{{2, 0}, "4.0x2.5"}, {{3, 1}, "3.0"}, {{3, 2}, "1.02"}};
    shared().ModelCode = "178";
    shared().UnitSystem = 0;
    const RowChoice c = choose(ModelTable::TwoNozzle, 3);
    EXPECT_EQ(shared().SelectedRow.num(), 3);
    EXPECT_EQ(shared().SelectedPressureBar.num(), 3);
    EXPECT_EQ(shared().SelectedDischarge.num(), 1.02);
    EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(), 3.998, 5e-4);
    EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(), orificeByBisection(1.02, 3), 1e-9);
    // The continuation row takes the designation of the row above.
    EXPECT_EQ(Trim(shared().SelectedNozzle.str()), "4.0x2.5");
    EXPECT_EQ(c.lastRowRead, 2);
    EXPECT_EQ(shared().Nozzle1.str(), "4.0  ");
    EXPECT_EQ(shared().Nozzle2.str(), "2.5  ");
    EXPECT_EQ(Trim(shared().RowPressureText.str()), "3.0");
    EXPECT_EQ(Trim(shared().SelectedDischargeText.str()), "1.02");
    EXPECT_FALSE(c.distributionButton);

    struct Split {
        const char *nozzle, *n1, *n2;
    } splits[] = {{"12.0", "12.0 ", ""}, {"x2.5", "     ", "2.5"}, {"123456789", "12345", "9"}};
    for (const Split &s : splits) {
        table.cells = {{{1, 0}, s.nozzle}, {{1, 1}, "3"}, {{1, 2}, "1"}};
        if (s.nozzle[0] == 'x')
            table.cells[{1, 0}] = std::string("5") + s.nozzle; // found, then split at "x"
        choose(ModelTable::TwoNozzle, 1);
        if (s.nozzle[0] == 'x') {
            EXPECT_EQ(shared().Nozzle1.str(), "5    ");
            continue;
        }
        EXPECT_EQ(shared().Nozzle1.str(), s.n1) << s.nozzle;
        EXPECT_EQ(Trim(shared().Nozzle2.str()), s.n2) << s.nozzle;
    }
}

// US discharges by the exact unit value in both tables: 2 gpm, 1.5 gph.
TEST_F(ModelRows, UsUnits) {
    struct Case {
        ModelTable table;
        double units;
        const char *p, *q;
        double bar, m3h;
    } cases[] = {
        {ModelTable::TwoNozzle, 2, "45", "4.40", 45 / 14.50377, 4.40 / 264 * 60},
        {ModelTable::OneNozzle, 2, "45", "4.40", 45 / 14.50377, 4.40 / 264 * 60},
        {ModelTable::TwoNozzle, 1.5, "40", "150", 40 / 14.50377, 150.0 / 264},
        {ModelTable::OneNozzle, 1.5, "40", "150", 40 / 14.50377, 150.0 / 264},
    };
    for (const Case &c : cases) {
        table.cells = {{{7, 0}, ".177"}, {{7, 1}, c.p}, {{7, 2}, c.q}};
        shared().UnitSystem = c.units;
        shared().ModelCode = "681";
        choose(c.table, 7);
        EXPECT_DOUBLE_EQ(shared().SelectedPressureBar.num(), c.bar);
        EXPECT_DOUBLE_EQ(shared().SelectedDischarge.num(), c.m3h);
        EXPECT_EQ(Trim(shared().SelectedNozzle.str()), ".177"); // a US size starts with "."
        EXPECT_EQ(shared().SelectedRow.num(), c.table == ModelTable::OneNozzle ? 700 : 7);
    }
    EXPECT_EQ(Trim(shared().Nozzle1.str()), ".177");
    EXPECT_EQ(shared().Nozzle2.str(), "     ");
}

TEST_F(ModelRows, ModelVariantsByRow) {
    struct Step {
        ModelTable table;
        int row;
        const char *code; // after the click
    };
    struct Road {
        const char *start;
        std::vector<Step> steps;
    } roads[] = {
        {"6822",
         {{ModelTable::TwoNozzle, 3, "6822-U"},
          {ModelTable::TwoNozzle, 12, "6822"},
          {ModelTable::TwoNozzle, 9, "6822-U-FR"},
          {ModelTable::TwoNozzle, 3, "6822-U-FR"},
          {ModelTable::OneNozzle, 2, "6822-U-FR"}}},
        {"6822",
         {{ModelTable::OneNozzle, 4, "6822-U"},
          {ModelTable::OneNozzle, 6, "6822"},
          {ModelTable::OneNozzle, 4, "6822-U"},
          // Each rule works on the code the rule before left: back to
          // "6822", then on to the variant of row 9 in one click.
          {ModelTable::OneNozzle, 9, "6822-U-FR"}}},
        {"Lindaro",
         {{ModelTable::TwoNozzle, 13, "Lindaro Ris"},
          {ModelTable::TwoNozzle, 14, "Lindaro Ris"},
          {ModelTable::TwoNozzle, 15, "Lindaro St'"},
          {ModelTable::TwoNozzle, 28, "Lindaro St'"},
          {ModelTable::TwoNozzle, 1, "Lindaro Ris"}}},
        {"681-U",
         {{ModelTable::TwoNozzle, 16, "682-H"},
          {ModelTable::TwoNozzle, 20, "682-H"},
          {ModelTable::TwoNozzle, 15, "681-U"}}},
    };
    for (const Road &road : roads) {
        shared().ModelCode = road.start;
        for (const Step &s : road.steps) {
            FixedText<15> code = shared().ModelCode;
            applyModelVariant(code, s.table, s.row);
            EXPECT_EQ(RTrim(code.str()), s.code) << road.start << " row " << s.row;
            shared().ModelCode = code;
        }
    }

    // The "6822-U-FR" row hands on its own test record and nozzle.
    table.cells = {{{9, 0}, "4.0"}, {{9, 1}, "3.0-5.0"}, {{9, 2}, "1.021"}};
    shared().ModelCode = "6822";
    choose(ModelTable::TwoNozzle, 9);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "221");
    EXPECT_EQ(Trim(shared().Nozzle1.str()), "590");
    choose(ModelTable::TwoNozzle, 3);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "221");
    EXPECT_EQ(Trim(shared().Nozzle1.str()), "590");
    choose(ModelTable::OneNozzle, 9);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "220");
    EXPECT_EQ(Trim(shared().Nozzle1.str()), "365");
}

TEST_F(ModelRows, DistributionButton) {
    struct Case {
        const char *code, *file;
        ModelTable table;
        int row;
        const char *record; // column 6
        std::optional<bool> shown;
    } cases[] = {
        {"842", "zradus", ModelTable::TwoNozzle, 4, "", true},
        {"842", "zradus", ModelTable::OneNozzle, 11, "", false},
        {"842", "zradus", ModelTable::TwoNozzle, 10, "", std::nullopt},
        {"Lindaro", "zradus", ModelTable::TwoNozzle, 28, "", false},
        {"Lindaro", "zradus", ModelTable::TwoNozzle, 27, "", true},
        {"Lindaro", "zradus", ModelTable::OneNozzle, 28, "", std::nullopt},
        {"Belkor", "piszov", ModelTable::TwoNozzle, 2, "571", true},
        {"Belkor", "piszov", ModelTable::OneNozzle, 2, "", false},
        {"178", "zradus", ModelTable::TwoNozzle, 2, "", std::nullopt},
    };
    for (const Case &c : cases) {
        shared().ModelCode = c.code;
        shared().DistributionFileName = c.file;
        table.cells = {{{c.row, 0}, "4.0"}, {{c.row, 6}, c.record}};
        EXPECT_EQ(choose(c.table, c.row).distributionButton, c.shown) << c.code << " " << c.row;
        EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), c.record);
    }
}

// A row without pressure or discharge has no orifice: 0, never the diameter
// of the row before.
TEST_F(ModelRows, NoOrificeWithoutPressureOrDischarge) {
    for (const auto &[p, q] : std::vector<std::pair<const char *, const char *>>{
             {"", "1.2"}, {"0", "1.2"}, {"3.0", ""}, {"-2", "1.2"}}) {
        shared().EquivalentNozzleDiameter = 4.2;
        table.cells = {{{1, 0}, "4.0"}, {{1, 1}, p}, {{1, 2}, q}};
        choose(ModelTable::TwoNozzle, 1);
        EXPECT_EQ(shared().EquivalentNozzleDiameter.num(), 0) << p << " " << q;
    }
}

// A mini-sprinkler family's US row shows its nozzle in inches ("0.067"); the
// designation is read from the millimetres kept in column 4, so every row
// can be chosen and keys its law.
TEST_F(ModelRows, FamilyUsRowsTakeTheMillimetreDesignation) {
    shared().UnitSystem = 1.5;
    shared().DistributionFileName = "piszov";
    for (const char *family : {"Belkor", "SBelkor", "Pindu_10"}) {
        shared().ModelCode = family;
        table.cells = {{{1, 0}, "0.098"}, {{1, 4}, "2.5"}, {{3, 0}, "0.067"},
                       {{3, 4}, "1.7"},   {{3, 1}, "30"},  {{3, 2}, "36"}};
        const RowChoice c = choose(ModelTable::TwoNozzle, 3);
        EXPECT_EQ(c.lastRowRead, 3) << family;
        EXPECT_EQ(Trim(shared().SelectedNozzle.str()), "1.7");
        EXPECT_EQ(Trim(shared().Nozzle1.str()), "1.7");
    }
    // Other models keep reading the shown designation.
    shared().ModelCode = "681";
    const RowChoice c = choose(ModelTable::TwoNozzle, 3);
    EXPECT_EQ(Trim(shared().SelectedNozzle.str()), "0.098");
    EXPECT_EQ(c.lastRowRead, 1);
}

// A row of a family's regulated table hands the group's regulated flow as
// its nozzle: in US units in gph, which the lateral analysis turns back into
// the same l/h (x 1000 / 264).
TEST_F(ModelRows, RegulatedFamilyRowsHandTheirFlowInTheUnitsOnShow) {
    struct Case {
        const char *family;
        double units;
        const char *nozzle1;
    } cases[] = {{"Belkor", 0, "134"},
                 {"Belkor", 1.5, "35.38"},
                 {"SBelkor", 1.5, "35.38"},
                 {"Pindu_10", 1.5, "35.38"},
                 // Other models' second tables name nozzle sizes.
                 {"6822", 2, "134"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.units > 0 ? " US" : " metric"));
        resetSharedState();
        shared().ModelCode = c.family;
        shared().UnitSystem = c.units;
        table.cells = {{{1, 0}, "134"}, {{2, 0}, "Blue"}, {{2, 1}, "35-85"}, {{2, 2}, "35"}};
        choose(ModelTable::OneNozzle, 2);
        EXPECT_EQ(Trim(shared().Nozzle1.str()), c.nozzle1);
        EXPECT_EQ(Trim(shared().SelectedNozzle.str()), "134");
        if (c.units == 1.5)
            EXPECT_NEAR(Val(shared().Nozzle1.str()) * 1000 / 264, 134, 0.005 * 1000 / 264);
    }
}

} // namespace
