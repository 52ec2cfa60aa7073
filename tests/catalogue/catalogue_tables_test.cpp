// Every table the catalogues show from the shipped data reads as a maker's
// table, in both unit systems: a row that gives a pressure gives its
// discharge (where the table has discharges), a nozzle appears once under
// one heading, and no heading cuts a nozzle's rows in two.
#include <gtest/gtest.h>
#include <set>

#include "app/shared_state.h"
#include "catalogue/lawn_models.h"
#include "catalogue/lawn_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/sprinkler_models.h"
#include "common/vbtext.h"

namespace {

struct ShownTable {
    std::string name;
    TableCells cells;
};

// Every table as its loader leaves it for the window.
std::vector<ShownTable> shippedTables(double units) {
    std::vector<ShownTable> out;
    auto fresh = [units] {
        resetSharedState();
        shared().UnitSystem = units;
        return &shared();
    };
    for (const SprinklerModel &m : sprinklerModels()) {
        fresh()->ModelCode = m.code;
        ModelTablesLoad l = loadModelTables(shared());
        out.push_back({std::string(m.code) + " two nozzles", std::move(l.grid1)});
        if (m.frame2) // the one-nozzle table is shown for these models only
            out.push_back({std::string(m.code) + " one nozzle", std::move(l.grid2)});
    }
    for (const LawnModel &m : lawnModels()) {
        LawnTexts w;
        w.LawnModelCode = m.code;
        out.push_back({"lawn " + std::string(m.code), loadLawnTable(*fresh(), w).table});
    }
    for (const MiniFamily &f : miniFamilies()) {
        fresh()->ModelCode = f.code;
        out.push_back({f.code, loadFamilyTable(shared()).table});
    }
    for (const MicroSeries &m : microSeries()) {
        SharedState *s = fresh();
        s->ModelCode = m.code;
        s->SeriesFileName = m.code;
        out.push_back(
            {m.code, m.fromSeriesFile ? loadSeriesFile(*s).table : loadSeriesTable(*s).table});
    }
    for (const GarnoliPart &p : garnoliParts()) {
        SharedState *s = fresh();
        s->ModelCode = "Garnoli";
        s->SeriesFileName = p.table;
        out.push_back({p.table, loadSeriesTable(*s).table});
    }
    return out;
}

// The faults a reader would stop at, one line each.
std::vector<std::string> faultsOf(const TableCells &t) {
    auto cell = [&t](int r, int c) { return Trim(t.at(r, c)); };
    bool hasDischarges = false;
    for (int r = 1; r < t.rows(); ++r)
        hasDischarges |= !cell(r, 2).empty();
    std::vector<std::string> faults;
    std::set<std::string> underHeading; // the nozzles since the last heading
    std::string lastNozzle;
    bool afterHeading = false;
    for (int r = 1; r < t.rows(); ++r) {
        const std::string row = "row " + std::to_string(r) + " ";
        const std::string nozzle = cell(r, 0), pressure = cell(r, 1), discharge = cell(r, 2);
        if (nozzle.empty() && pressure.empty() && discharge.empty())
            continue; // a row left empty
        if (pressure.empty() && discharge.empty()) {
            // A heading: a text over the rows that follow it.
            underHeading.clear();
            afterHeading = true;
            continue;
        }
        if (hasDischarges && !pressure.empty() && discharge.empty())
            faults.push_back(row + "gives a pressure (" + pressure + ") and no discharge");
        if (!nozzle.empty() && (nozzle != lastNozzle || afterHeading)) {
            // A nozzle written again on the row under it (the families write
            // it on every row) goes on with its rows.
            if (!underHeading.insert(nozzle).second)
                faults.push_back(row + "shows nozzle " + nozzle + " again under one heading");
            if (afterHeading && nozzle == lastNozzle)
                faults.push_back(row + "goes on with nozzle " + nozzle + " after a heading");
            lastNozzle = nozzle;
        } else if (nozzle.empty() && afterHeading) {
            faults.push_back(row + "goes on with nozzle " + lastNozzle + " after a heading");
        }
        afterHeading = false;
    }
    return faults;
}

TEST(CatalogueTables, EveryShippedTableReadsAsAMakersTable) {
    for (double units : {0.0, 2.0}) {
        const std::vector<ShownTable> tables = shippedTables(units);
        EXPECT_GT(tables.size(), 50u); // every catalogue was reached
        for (const ShownTable &t : tables) {
            EXPECT_GT(t.cells.rows(), 1) << t.name;
            for (const std::string &f : faultsOf(t.cells))
                ADD_FAILURE() << t.name << (units > 0 ? " (US) " : " ") << f;
        }
    }
}

// The check itself sees each fault in a small table.
TEST(CatalogueTables, CheckSeesEachFault) {
    auto table = [](std::vector<std::array<std::string, 3>> rows) {
        TableCells t;
        t.cells.push_back({"Nozzle", "P", "Q"});
        for (const auto &r : rows)
            t.cells.push_back({r[0], r[1], r[2]});
        return t;
    };
    struct Case {
        const char *what;
        TableCells t;
        std::size_t faults;
    } cases[] = {
        {"sound",
         table({{"A", "", ""}, {"3.5", "2.0", ".6"}, {"", "3.0", ".7"}, {"4.0", "2.0", ".8"}}), 0},
        {"no discharge", table({{"3.5", "2.0", ".6"}, {"", "3.0", ""}}), 1},
        {"no discharges at all", table({{"3.5", "2.0", ""}, {"", "3.0", ""}}), 0},
        {"twice", table({{"3.5", "2.0", ".6"}, {"4.0", "2.0", ".8"}, {"3.5", "3.0", ".7"}}), 1},
        {"written on every row", table({{"3.5", "2.0", ".6"}, {"3.5", "3.0", ".7"}}), 0},
        {"twice, a heading between",
         table({{"3.5", "2.0", ".6"}, {"B", "", ""}, {"4.0", "2.0", ".8"}, {"3.5", "3.0", ".7"}}),
         0},
        {"cut, same nozzle", table({{"5.0", "2.0", "1.3"}, {"B", "", ""}, {"5.0", "2.5", "1.5"}}),
         1},
        {"cut, a continuation", table({{"5.0", "2.0", "1.3"}, {"B", "", ""}, {"", "2.5", "1.5"}}),
         1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(faultsOf(c.t).size(), c.faults) << c.what;
}

} // namespace
