// The cells the micro-sprinkler sub-models and colours write, and the two
// hand-offs of a chosen row, on small tables built in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/shared_state.h"
#include "catalogue/micro_models.h"
#include "catalogue/performance_file.h"
#include "common/report_printer.h"
#include "common/vbtext.h"

namespace {

// The shared text fields come back padded with blanks to a fixed width; checks that care about the
// padding compare str() instead.
std::string trimmed(const std::string &field) {
    return Trim(field);
}

// A grid of rows of seven cells, row 0 the header.
struct Table {
    // Starts with one blank header row, so the first add() becomes row 1, as in the loaded tables.
    std::vector<std::array<std::string, 7>> rows{{}};
    Table &add(std::array<std::string, 7> r) {
        rows.push_back(std::move(r));
        return *this;
    }
    // The reader looks into this table through its pointer: the table must outlive it, and later
    // changes to a cell show through. The row count, header included, is fixed when the reader is
    // made.
    CellReader reader() const {
        return {[this](int r, int c) { return rows[std::size_t(r)][std::size_t(c)]; },
                int(rows.size())};
    }
};

// Nozzle, pressure, discharge, diameter, nozzle id, pressure, code.
Table garnoliTable(bool us) {
    Table t;
    // Only the first three cells change with the units. Cells 4 and 5, counted from 0, stay
    // metric, so the law of "1.16" can be found from a row shown as ".046". In the regulated row
    // cell 4 holds the flow, 40 l/h, shown as 10.57 gph.
    t.add({us ? ".046" : "1.16", us ? "20.0" : "1.5", us ? "4.04" : "15.3", "", "1.16", "1.5", ""})
        .add({"", us ? "30.0" : "2.0", us ? "4.68" : "17.7", "", "", "2.0", ""})
        .add({"Regulated", us ? "20.0" : "1.5", us ? "10.57" : "40", "", "40", "1.5", ""});
    return t;
}

TEST(MicroHandOff, NozzleRows) {
    struct Case {
        const char *what;
        double units;
        const char *series;
        int row;
        const char *nozzle1, *selectedNozzle, *pressure, *length;
        double k, x; // the law handed over (5, 0.5 were there before)
    };
    // K 5 and x 0.5 are set before each case, so finding them afterwards means no law was handed
    // over. The US nozzle row passes the metric size in Nozzle1 and the inches in SelectedNozzle;
    // the continuation row takes its nozzle from the row above; a regulated row puts its flow
    // where a size would be.
    const Case cases[] = {
        {"Garnoli row", 0, "Garnoli", 1, "1.16", "1.16", "1.5", "100", 15.31249561, 0.5072252116},
        {"US", 1, "Garnoli", 1, "1.16", ".046", "20.0", "300", 15.31249561, 0.5072252116},
        {"continuation", 0, "Garnoli", 2, "1.16", "1.16", "2.0", "100", 15.31249561, 0.5072252116},
        {"no law for 3970", 0, "3970", 1, "1.16", "1.16", "1.5", "100", 5, 0.5},
        {"flow of 5 or more", 0, "Garnoli", 3, "40", "40", "1.5", "100", 5, 0.5},
        {"US regulated row in gph", 1.5, "Garnoli", 3, "10.57", "10.57", "20.0", "300", 5, 0.5},
        {"Orvel Nusk by the 4735 laws", 0, "Orvel Nusk", 1, "1.14", "1.14", "1.5", "100", 15.6497,
         0.50005},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetSharedState();
        SharedState &s = shared();
        s.UnitSystem = c.units;
        s.ModelCode = c.series;
        s.EmitterK = 5;
        s.EmitterX = 0.5;
        Table t = garnoliTable(c.units > 0);
        // This case needs the size 1.14; the shown cell and the metric one are changed together so
        // that they agree.
        if (std::string(c.series) == "Orvel Nusk")
            t.rows[1][4] = t.rows[1][0] = "1.14";
        handOffNozzleRow(s, t.reader(), c.row);
        handOffCommon(s);
        EXPECT_EQ(trimmed(s.Nozzle1), c.nozzle1);
        EXPECT_EQ(trimmed(s.SelectedNozzle), c.selectedNozzle);
        EXPECT_EQ(s.EmitterK.num(), c.k);
        EXPECT_EQ(s.EmitterX.num(), c.x);
        EXPECT_EQ(trimmed(s.SelectedPressureText), c.pressure);
        EXPECT_EQ(trimmed(s.LateralLengthText), c.length);
        EXPECT_EQ(s.ProductCode.num(), 3970);
        EXPECT_EQ(s.SelectedRow.num(), c.row);
        EXPECT_EQ(s.SelectedModel.str(),
                  std::string(c.series) + std::string(20 - std::string(c.series).size(), ' '));
        EXPECT_EQ(s.UnitSystem.num(), c.units > 0 ? 1.5 : 0);
        // The row's own discharge as shown, not the nozzle row's.
        EXPECT_EQ(trimmed(s.SelectedDischargeText), t.rows[std::size_t(c.row)][2]);
    }
}

TEST(MicroHandOff, RegulatedRowsKeepLitresInK) {
    // Regulator, shown flow (gph in US units), colour, flow l/h, nozzle colour.
    Table g;
    g.add({"Blue", " 5.2", "Red", "20", "Red"}).add({"Black", " 10.5", "Blue", "40", "Blue"});
    // The same grid serves both units: cell 1 has the flow in gph, cell 3 in l/h. Nozzle1 takes
    // cell 1 in US units and cell 3 in metric.
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        resetSharedState();
        SharedState &s = shared();
        s.UnitSystem = units;
        s.ModelCode = "3970";
        // A regulator row has no pressure cell, so the pressure handed over comes from here.
        s.RowPressureText = "2.0";
        handOffRegulatedRow(s, g.reader(), 2);
        handOffCommon(s);
        EXPECT_EQ(trimmed(s.Nozzle1), units > 0 ? "10.5" : "40");
        // With x 0 the law K · H^x gives K at any pressure: a constant 40 l/h, kept in litres
        // although Nozzle1 holds 10.5 gph in US units.
        EXPECT_EQ(s.EmitterK.num(), 40);
        EXPECT_EQ(s.EmitterX.num(), 0);
        EXPECT_EQ(s.InsertionLossCoefficient.num(), 0);
        EXPECT_EQ(s.SpacingLengthCorrection.num(), 0.07);
        EXPECT_EQ(s.ProductCode.num(), 0);
        EXPECT_EQ(trimmed(s.SelectedPressureText), "2.0");
        EXPECT_EQ(trimmed(s.SelectedModel), "3970");
    }
}

TEST(MicroHandOff, NozzleLabelForTheTest) {
    Table t;
    // Row 2 is a continuation and row 3 a regulated row with its flow in cell 4. Rows 4 and 5
    // differ by a hundredth: under 4735 the size 1.74 has a law and 1.75 has none.
    t.add({"0.8", "1.5", "", "", "0.8", "", ""})
        .add({"", "2.0", "", "", "", "", ""})
        .add({"Regulated", "1.5", "", "", "20", "", ""})
        .add({"1.74", "1.5", "", "", "1.74", "", ""})
        .add({"1.75", "1.5", "", "", "1.75", "", ""});
    struct Case {
        const char *series;
        int row;
        TestClick click;
        const char *nozzle, *model;
        double k;
    };
    // On the regulated row a Caption click gives the flow alone, while a Frame click repeats it in
    // brackets. Under 4735 a size with a law also renames the model; without one, the model and K
    // set before the call remain.
    const Case cases[] = {
        {"4731", 1, TestClick::Caption, "0.8 (0.8)", "4731 Ora.", 5},
        {"4731", 2, TestClick::Caption, "0.8 (0.8)", "4731 Ora.", 5}, // continuation
        {"4731", 1, TestClick::Frame, "0.8 (0.8)", "4731 Ora.", 5},   // the found row itself
        {"4731", 3, TestClick::Caption, "20", "4731 Ora.", 5},
        {"4731", 3, TestClick::Frame, "20 (20)", "4731 Ora.", 5},
        {"4735", 1, TestClick::Caption, "0.8 (0.8)", "4735 Blue Swivel", 7.7912},
        {"4735", 4, TestClick::Caption, "1.74 (1.74)", "4735 Green Swivel", 35.7512},
        {"4735", 5, TestClick::Caption, "1.75 (1.75)", "4731 Ora.", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.series) + " row " + std::to_string(c.row));
        resetSharedState();
        SharedState &s = shared();
        s.ModelCode = c.series;
        s.SelectedModel = "4731 Ora.";
        s.RowPressureText = " 1.5";
        s.EmitterK = 5;
        handOffToTest(s, t.reader(), c.row, c.click);
        EXPECT_EQ(trimmed(s.SelectedNozzle), c.nozzle);
        EXPECT_EQ(trimmed(s.SelectedModel), c.model);
        EXPECT_EQ(s.EmitterK.num(), c.k);
        EXPECT_EQ(s.SelectedPressureText.str(), "1.5       ");
    }
}

TEST(MicroColours, ValuesAndUnits) {
    const ColourCells us = colourCells("4731", 1, true);
    const char *feet[7] = {"11.48", "13.12", "13.12", "16.4", "16.4", "18.04", "18.04"};
    const char *metres[7] = {"3.5", "4.0", "4.0", "5.0", "5.0", "5.5", "5.5"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(us.diameter[i], feet[i]);
        // The same as the metric text times 3.28, to the hundredth.
        EXPECT_NEAR(Val(us.diameter[i]), std::stod(metres[i]) * 3.28, 1e-9);
        EXPECT_EQ(us.code[i], std::to_string(2 * i + 2));
    }
    // Pressure rows count from 1, while diameters and codes count from 0. Of the fourteen rows
    // only the odd ones are filled, which gives seven ranges for the seven diameters.
    for (int r = 1; r <= 14; ++r)
        EXPECT_EQ(us.pressure[r], r % 2 ? "20-60" : "") << r;
    EXPECT_EQ(us.label, "4731 Bla.");

    const ColourCells red = colourCells("4731", 3, true);
    EXPECT_EQ(red.diameter[0], ""); // an empty cell stays empty in US units
    EXPECT_EQ(red.code[0], "");
    EXPECT_EQ(red.label, "4731 Red");
    EXPECT_EQ(colourCells("4732", 3, false).label, "4732 Red.");
    const ColourCells green = colourCells("4732", 4, false);
    EXPECT_EQ(green.code[6], " ");
    EXPECT_EQ(green.pressure[13], "1.2-4.0");
    EXPECT_EQ(colourCells("4731", 0, false).code[2], "62");
}

class SubModelCells : public ::testing::Test {
protected:
    // 3971 records: groups of three; fields at 5 (sprayer), 15 (half
    // circle), 22 (medium rotor), 27 (extra rotor), 32 (inverted rotor).
    static PerformanceFile file3971(int n, const std::map<int, std::pair<int, std::string>> &set) {
        // Every record starts from the same five texts; an entry of set replaces one field of the
        // record with that number, counted from 1. A start position not among the five changes
        // nothing.
        std::vector<std::string> recs;
        for (int k = 1; k <= n; ++k) {
            std::vector<RecordField> f = {
                {5, " 4.7"}, {15, "3.8"}, {22, "6.8"}, {27, "7.4"}, {32, "6.2"}};
            if (auto it = set.find(k); it != set.end())
                for (RecordField &x : f)
                    if (x.start == it->second.first)
                        x.text = it->second.second;
            recs.push_back(makePerformanceRecord(f));
        }
        std::string bytes;
        for (const auto &r : recs)
            bytes += r;
        return PerformanceFile(bytes);
    }
};

TEST_F(SubModelCells, RotorsSkipTheirOnesAndConvertToFeet) {
    // Record 3 gets "1" in the medium rotor's field, record 4 in the extra rotor's. The text "1"
    // leaves the cell empty, while "1.0" in record 5 is a real diameter, 3.3 ft. m[4] stays 6.8
    // because each rotor looks only at its own field.
    const PerformanceFile f = file3971(7, {{3, {22, "1"}}, {4, {27, "1"}}, {5, {27, "1.0"}}});
    const SubModel &medium = *findSubModel(10);
    auto m = subModelDiameters(medium, &f, 34, false);
    EXPECT_EQ(m[2], "6.8");
    EXPECT_EQ(m[3], ""); // "1": no such row
    EXPECT_EQ(m[4], "6.8");
    const SubModel &extra = *findSubModel(11);
    for (bool us : {false, true}) {
        auto e = subModelDiameters(extra, &f, 34, us);
        EXPECT_EQ(e[4], "");
        EXPECT_EQ(e[5], us ? " 3.3" : "1.0 ");
        // 7.4 m by hand: 242.78 tenths of a foot, 24.3 ft.
        EXPECT_EQ(e[1], us ? " 24.3" : "7.4 ");
    }
    // Only the rows the table has; the rest of the file is skipped.
    EXPECT_EQ(subModelDiameters(medium, &f, 5, false).size(), 5u);
}

TEST_F(SubModelCells, InvertedModelsByTheirLists) {
    const SubModel &listed = *findSubModel(1);
    // No file is passed, because these diameters come from a list of the model's own. In feet they
    // are the metres times 3.28 to one decimal: 6.4 · 3.28 = 20.99 gives " 21". Blanks before or
    // after a number belong to the cell.
    auto metric = subModelDiameters(listed, nullptr, 34, false);
    auto us = subModelDiameters(listed, nullptr, 34, true);
    const std::map<int, std::pair<const char *, const char *>> expected = {{17, {"6.4 ", " 21"}},
                                                                           {18, {"7.0 ", " 23"}},
                                                                           {21, {"7.4 ", " 24.3"}},
                                                                           {29, {" 7.8", " 25.6"}},
                                                                           {30, {" 8.0", " 26.2"}}};
    for (int r = 1; r <= 33; ++r) {
        const auto it = expected.find(r);
        if (it != expected.end()) {
            EXPECT_EQ(metric[std::size_t(r)], it->second.first) << r;
            EXPECT_EQ(us[std::size_t(r)], it->second.second) << r;
        } else if (r < 17 || r == 19 || r == 22 || r == 25 || r == 28 || r > 30) {
            EXPECT_EQ(metric[std::size_t(r)], "") << r;
        }
    }
    // The inverted mist sprayer: the mist field of records 2, 3, 5, ... 12.
    std::string bytes;
    // Each record holds a different value, 2.1, 2.2 and so on, so a cell taken from the wrong
    // record would be noticed.
    for (int k = 1; k <= 15; ++k)
        bytes += makePerformanceRecord({{25, Str(2 + k / 10.0)}});
    const PerformanceFile series(bytes);
    auto mist = subModelDiameters(*findSubModel(2), &series, 34, false);
    // Serves as the reference: model 2 has to agree with it on rows 2, 3, 5, 6, 8, 9, 11 and 12
    // and stay empty on the others up to 15.
    auto plain = subModelDiameters(*findSubModel(5), &series, 34, false);
    for (int r = 1; r <= 15; ++r) {
        const bool written = r <= 12 && r % 3 != 1;
        EXPECT_EQ(mist[std::size_t(r)], written ? plain[std::size_t(r)] : "") << r;
    }
    // Pins the reference to a known value; two empty cells would otherwise agree.
    EXPECT_EQ(plain[1], "2.1");
}

} // namespace

namespace {

TEST(MicroPageLayout, ALongTableContinuesOnNewSheetsUnderItsPageLineAndHeads) {
    MicroPage page;
    page.seriesName = "4735";
    page.picture = "4735";
    page.features = "line one\r\nline two\r\n";
    for (int r = 1; r <= 150; ++r)
        page.rows.push_back({"R" + std::to_string(r), "1.5", "40", "6.0"});
    ReportPrinter p;
    printMicroPage(p, page);
    // With a single sheet the loop over the later sheets would check nothing, so the test stops
    // here unless 150 rows need a second one.
    ASSERT_GT(p.pageCount(), 1);
    std::vector<std::string> firsts;
    for (int i = 0; i < p.pageCount(); ++i)
        for (const TextRun &t : p.pages()[std::size_t(i)].texts) {
            EXPECT_LE(t.y + p.lineHeight(), p.pageHeight() + 1e-6) << t.text;
            // Any text starting with R counts as a row's first cell, so the other texts of this
            // page must not begin with that letter.
            if (t.text.rfind("R", 0) == 0)
                firsts.push_back(Trim(t.text));
        }
    // Has to hold before the comparison below, which reads the entries up to index 149.
    ASSERT_EQ(firsts.size(), 150u); // every row once, in order
    for (int r = 1; r <= 150; ++r)
        EXPECT_EQ(firsts[std::size_t(r - 1)], "R" + std::to_string(r));
    EXPECT_TRUE(p.findText("line two"));
    // Each later sheet opens with its page line, then the column heads, the
    // units row and the rule above its first row.
    for (int i = 1; i < p.pageCount(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> top = p.lines(i);
        ASSERT_GE(top.size(), 5u);
        EXPECT_EQ(Trim(top[0]), "Pag No. " + std::to_string(i + 1));
        EXPECT_EQ(top[1].substr(0, 6), "Nozzle");
        EXPECT_NE(top[2].find("(bar)"), std::string::npos);
        EXPECT_EQ(top[3].substr(0, 9), "---------");
        // The fifth line must already be a table row, so nothing from the first sheet's picture or
        // features is repeated above it.
        EXPECT_EQ(top[4][0], 'R');
    }
}

} // namespace
