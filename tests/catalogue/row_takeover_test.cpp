// The row take-over of the sprinkler hand-offs, on small tables of cells.
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "app/shared_state.h"
#include "catalogue/row_takeover.h"
#include "common/vbtext.h"

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;

// Captures the map by value, so the reader outlives the temporary table written at the call. A
// cell that is not listed reads as empty text, which lets each case name just the cells it is
// about.
CellText from(const Cells &cells) {
    return [cells](int r, int c) {
        auto it = cells.find({r, c});
        return it == cells.end() ? std::string() : it->second;
    };
}

TEST(RowTakeOver, WorkingPointAndOrifice) {
    struct Case {
        // The unit system decides both conversions. Under 2 a discharge of 5.3 becomes 5.3 / 264 *
        // 60 = 1.2045, while under 1.5 the figure is hourly and 40 becomes 40 / 264 = 0.1515.
        // Under 0 both values pass unchanged.
        double units;
        const char *p, *q;
        double bar, m3h;
    } cases[] = {{0, "3", "1.2", 3, 1.2},
                 {2, "45", "5.3", 45 / 14.50377, 5.3 / 264 * 60},
                 {1.5, "30", "40", 30 / 14.50377, 40.0 / 264}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.p);
        SharedState s;
        s.UnitSystem = c.units;
        s.ModelCode = "178";
        FixedText<10> pressure;
        takeOverRow(s, TakeOver::AgriculturalHydraulic, 2,
                    from({{{2, 0}, "4.5x2.5"}, {{2, 1}, c.p}, {{2, 2}, c.q}}), pressure);
        // The pressure handed back is the cell's own text, not the converted value: "45" stays
        // "45" although the state holds 3.1026.
        EXPECT_EQ(Trim(pressure.str()), c.p);
        EXPECT_NEAR(s.SelectedPressureBar.num(), c.bar, 1e-12);
        EXPECT_NEAR(s.SelectedDischarge.num(), c.m3h, 1e-12);
        // The orifice passes the row's discharge at the row's head.
        const double d = s.EquivalentNozzleDiameter.num();
        EXPECT_NEAR(0.01165 * d * d * std::sqrt(10 * c.bar), c.m3h, 1e-12);
    }
    SharedState s;
    // Worked by hand: 1.2 / (0.01165 * sqrt(30)) = 18.806, and its root is the diameter 4.3366.
    s.UnitSystem = 0;
    FixedText<10> pressure;
    takeOverRow(s, TakeOver::AgriculturalHydraulic, 1, from({{{1, 1}, "3"}, {{1, 2}, "1.2"}}),
                pressure);
    EXPECT_NEAR(s.EquivalentNozzleDiameter.num(), 4.3366, 5e-5);
    EXPECT_NEAR(s.SelectedPressureBar.num(), 3, 0);
    EXPECT_NEAR(s.SelectedDischarge.num(), 1.2, 0);
    // The same state is used again, so the second take-over must replace all three values of the
    // first.
    s.UnitSystem = 2;
    takeOverRow(s, TakeOver::AgriculturalHydraulic, 1, from({{{1, 1}, "45"}, {{1, 2}, "5.3"}}),
                pressure);
    EXPECT_NEAR(s.SelectedPressureBar.num(), 3.1026, 5e-5);
    EXPECT_NEAR(s.SelectedDischarge.num(), 1.2045, 5e-5);
    EXPECT_NEAR(s.EquivalentNozzleDiameter.num(), 4.3084, 5e-5);
}

TEST(RowTakeOver, NoPressureGivesNoOrifice) {
    // A number, an empty cell and a mere dash all have to count as no pressure.
    for (const char *p : {"0", "", "-"}) {
        SharedState s;
        s.UnitSystem = 0;
        // A leftover diameter is planted so that a take-over that merely skipped the calculation
        // would fail. At zero head the orifice law gives no finite diameter, hence the 0.
        s.EquivalentNozzleDiameter = 7;
        FixedText<10> pressure;
        takeOverRow(s, TakeOver::Lawn, 1, from({{{1, 1}, p}, {{1, 2}, "1.2"}}), pressure);
        EXPECT_EQ(s.EquivalentNozzleDiameter.num(), 0) << p;
    }
}

TEST(RowTakeOver, DesignationSearchAndSplit) {
    struct Case {
        TakeOver rules;
        double units;
        Cells cells;
        int row;
        const char *nozzle, *n1, *n2;
        // The row where the upward search for a designation stopped. In the first case row 5 is
        // clicked, rows 5 and 4 have no designation, and "4.5x2.5" is found in row 3.
        int lastRead;
    } cases[] = {
        {TakeOver::AgriculturalHydraulic, 0, {{{3, 0}, "4.5x2.5"}}, 5, "4.5x2.5", "4.5", "2.5", 3},
        {TakeOver::AgriculturalHydraulic, 0, {{{2, 0}, "12.5"}}, 2, "12.5", "12.5", "", 2},
        {TakeOver::AgriculturalHydraulic, 2, {{{1, 0}, "0.156x0.125"}}, 1, "0.156x0.125", "0.156",
         "0.125", 1},
        // The hydraulic rule reads three characters, the test rule one.
        {TakeOver::AgriculturalHydraulic, 0, {{{2, 0}, "*"}, {{1, 0}, "x"}}, 2, "x", "", "", 1},
        {TakeOver::AgriculturalTest, 0, {{{2, 4}, "3.5x2.5"}, {{2, 0}, "9/64"}}, 2, "3.5x2.5",
         "3.5", "2.5", 2},
        // The lawn rule takes a US size beginning with its point.
        {TakeOver::Lawn, 2, {{{3, 0}, ".20"}, {{2, 0}, "8"}}, 3, ".20", ".20", "", 3},
        {TakeOver::Lawn, 0, {{{3, 0}, ".20"}, {{2, 0}, "8"}}, 3, "8", "8", "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nozzle);
        SharedState s;
        s.UnitSystem = c.units;
        s.ModelCode = "178";
        FixedText<10> pressure;
        const TakeOverResult r = takeOverRow(s, c.rules, c.row, from(c.cells), pressure);
        // Compares just as many characters as the expected text has, so padding after the
        // designation does not matter.
        EXPECT_EQ(s.SelectedNozzle.str().substr(0, std::string(c.nozzle).size()), c.nozzle);
        EXPECT_EQ(Trim(s.Nozzle1.str()), c.n1);
        EXPECT_EQ(Trim(s.Nozzle2.str()), c.n2);
        EXPECT_EQ(r.lastRowRead, c.lastRead);
        // The search may climb, but the selected row stays the clicked one.
        EXPECT_EQ(s.SelectedRow.num(), c.row);
    }
}

TEST(RowTakeOver, ModelRulesOfTheAgriculturalWindow) {
    struct Case {
        const char *code;
        int row;
        const char *after;
        int button; // -1 unchanged, 0 hidden, 1 shown
    } cases[] = {{"681-U", 14, "682-H", -1}, {"681-U", 13, "681-U", -1},
                 {"682-H", 13, "681-U", -1}, {"6822", 3, "6822-U", -1},
                 {"6822-U", 4, "6822", -1},  {"842", 12, "842", 0},
                 {"842", 3, "842", 1},       {"842", 10, "842", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " row " + std::to_string(c.row));
        SharedState s;
        s.UnitSystem = 0;
        s.ModelCode = c.code;
        FixedText<10> pressure;
        // The table is empty, so code and row alone decide the outcome.
        const TakeOverResult r =
            takeOverRow(s, TakeOver::AgriculturalHydraulic, c.row, from({}), pressure);
        EXPECT_EQ(Trim(s.ModelCode.str()), c.after);
        EXPECT_EQ(r.distributionButton.has_value(), c.button >= 0);
        if (c.button >= 0)
            EXPECT_EQ(*r.distributionButton, c.button == 1);
    }
    // The lawn window has no model rules.
    SharedState s;
    // Row 20 lies beyond row 14, where the agricultural rules turn this code into 682-H.
    s.ModelCode = "681-U";
    FixedText<10> pressure;
    takeOverRow(s, TakeOver::Lawn, 20, from({}), pressure);
    EXPECT_EQ(Trim(s.ModelCode.str()), "681-U");
}

TEST(RowTakeOver, RecordAndFamilyDesignation) {
    // A US family row: inches on show, the millimetre size (and its law) read.
    SharedState s;
    s.UnitSystem = 1.5;
    s.ModelCode = "Belkor";
    FixedText<10> pressure;
    takeOverRow(s, TakeOver::AgriculturalHydraulic, 2,
                from({{{2, 0}, ".087"}, {{2, 4}, "2.2"}, {{2, 6}, "417"}}), pressure);
    EXPECT_EQ(Trim(s.Nozzle1.str()), "2.2");
    EXPECT_EQ(Trim(s.DistributionRecordNo.str()), "417");
    // A record number is planted, and the next row has no cell in column 6. The old number must be
    // cleared, or it would pass for the new row's.
    s.DistributionRecordNo = "55";
    takeOverRow(s, TakeOver::Lawn, 2, from({{{2, 0}, "8"}}), pressure);
    EXPECT_EQ(Trim(s.DistributionRecordNo.str()), "");
}

} // namespace
