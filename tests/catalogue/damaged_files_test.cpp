// Damaged catalogue files: a table file or performance file that is cut,
// overwritten with random bytes or empty is reported, no junk reaches a
// table cell, and the sound rows before the damage keep their places. The
// shipped files are never taken for damaged ones.
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "catalogue/features_text.h"
#include "catalogue/lawn_models.h"
#include "catalogue/lawn_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/sprinkler_models.h"
#include "catalogue/table_items.h"
#include "catalogue_fixture.h"
#include "common/record_text.h"
#include "common/vbtext.h"

namespace {

std::string shippedBytes(const std::string &folder, const std::string &name) {
    const auto bytes = readWholeFile(folder + "/" + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::string());
}

// What one loader shows: the table's cells and whether it reported damage.
struct Shown {
    std::vector<std::array<std::string, TableCells::kCols>> cells;
    bool damaged = false;
};

struct Reader {
    const char *file; // the file as the data folder names it
    bool records;     // 40-character records, else a ".tab" table
    std::function<Shown()> load;
};

Shown shown(const TableCells &t, bool damaged) {
    return {t.cells, damaged};
}

const std::vector<Reader> &readers() {
    static const std::vector<Reader> r = {
        {"4735.tab", false,
         [] {
             shared().SeriesFileName = "4735";
             shared().ModelCode = "4735";
             const TabLoad l = loadSeriesTable(shared());
             return shown(l.table, l.tableDamaged);
         }},
        {"SBelkor.tab", false,
         [] {
             shared().ModelCode = "SBelkor";
             const FamilyTableLoad l = loadFamilyTable(shared());
             return shown(l.table, l.tableDamaged);
         }},
        {"3970", true,
         [] {
             shared().ModelCode = "3970";
             const SeriesFileLoad l = loadSeriesFile(shared());
             return shown(l.table, l.fileDamaged);
         }},
        {"6835", true,
         [] {
             shared().ModelCode = "6835";
             const ModelTablesLoad l = loadModelTables(shared());
             Shown s = shown(l.grid1, l.fileDamaged);
             s.cells.insert(s.cells.end(), l.grid2.cells.begin() + 1, l.grid2.cells.end());
             return s;
         }},
        {"659", true,
         [] {
             LawnTexts w;
             w.LawnModelCode = "659";
             const LawnTableLoad l = loadLawnTable(shared(), w);
             return shown(l.table, l.fileDamaged);
         }},
    };
    return r;
}

// Rows whose bytes lie wholly before `offset`: records, or lines of a table
// (each shipped table line after the two header lines is one row).
int rowsBefore(const Reader &r, const std::string &bytes, std::size_t offset) {
    if (r.records)
        return int(offset / PerformanceFile::kRecordLength);
    int lines = 0;
    for (std::size_t i = 0; i < offset; ++i)
        lines += bytes[i] == '\n';
    return std::max(lines - 2, 0);
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, ' ');
    for (char &c : s)
        c = char(byte(gen));
    return s;
}

class DamagedFiles : public CatalogueData {
protected:
    Shown loadWith(const Reader &r, const std::string &bytes) {
        write(r.file, bytes);
        resetSharedState();
        return r.load();
    }
};

TEST_F(DamagedFiles, ReportedWithoutJunkAndSoundRowsKept) {
    for (const Reader &r : readers()) {
        SCOPED_TRACE(r.file);
        const std::string whole = shippedBytes(saved, r.file);
        ASSERT_GT(whole.size(), 200u);
        const Shown sound = loadWith(r, whole);
        ASSERT_FALSE(sound.damaged);
        // Cut inside a record, or inside a row of a table: a table cut at a
        // line end cannot be told from a whole one (it has no end marker).
        const std::size_t half =
            r.records ? whole.size() / 2 + 7 : whole.find(',', whole.size() / 2) + 1;
        ASSERT_NE(half % PerformanceFile::kRecordLength, 0u);
        const std::size_t third = whole.size() / 3;
        struct Damage {
            const char *what;
            std::string bytes;
            std::size_t from; // the first damaged byte
        };
        const Damage damages[] = {
            {"cut", whole.substr(0, half), half},
            {"random bytes", randomBytes(whole.size(), 7), 0},
            {"random block",
             whole.substr(0, third) + randomBytes(third, 11) + whole.substr(2 * third), third},
            {"empty", "", 0},
        };
        for (const Damage &d : damages) {
            SCOPED_TRACE(d.what);
            const Shown got = loadWith(r, d.bytes);
            EXPECT_TRUE(got.damaged);
            for (std::size_t row = 1; row < got.cells.size(); ++row)
                for (int c = 0; c < 4; ++c) {
                    const std::string &cell = got.cells[row][std::size_t(c)];
                    EXPECT_FALSE(holdsControlBytes(cell)) << row << "," << c;
                    for (unsigned char ch : cell)
                        EXPECT_LT(ch, 128) << "row " << row << ": " << cell;
                    if (c > 0)
                        EXPECT_TRUE(isBlankOrNumber(cell)) << row << "," << c << ": " << cell;
                }
            const int kept = std::min(rowsBefore(r, whole, d.from), int(sound.cells.size()) - 1);
            ASSERT_GE(int(got.cells.size()) - 1, kept);
            for (int row = 1; row <= kept; ++row)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(got.cells[std::size_t(row)][std::size_t(c)],
                              sound.cells[std::size_t(row)][std::size_t(c)])
                        << row << "," << c;
        }
    }
}

// Junk that holds no control byte and sits only in a text field: a
// designation of bytes that are not printable text.
TEST_F(DamagedFiles, JunkInADesignationAloneIsCaught) {
    const std::string junk = "\xE6zV|\xE4\xD5\\\xB6\xA5";
    const auto table = parsePerformanceTable(tab(
        {{"0.8", "1.5", "20", "4"}, {"0.9" + junk, "2.0", "25", "5"}, {"1.0", "2.5", "30", "6"}}));
    EXPECT_TRUE(table.damaged);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1].item[0], "");
    EXPECT_EQ(table.rows[2].item[0], "1.0");

    writeRecords("659",
                 {makePerformanceRecord({{5, "2"}, {15, "2.0"}, {20, "0.163"}, {25, "13.5"}}),
                  makePerformanceRecord({{5, junk}, {15, "3.0"}, {20, "0.200"}}),
                  makePerformanceRecord({{15, "4.0"}, {20, "0.231"}, {25, "15.5"}})});
    LawnTexts w;
    w.LawnModelCode = "659";
    const LawnTableLoad l = loadLawnTable(shared(), w);
    EXPECT_TRUE(l.fileDamaged);
    ASSERT_EQ(l.table.rows(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Trim(l.table.at(2, c)), "") << c;
    EXPECT_EQ(Trim(l.table.at(3, 1)), "4.0");
}

// Every shipped table and performance file reads as sound through its loader.
TEST(ShippedFiles, NoneIsTakenForDamaged) {
    const QStringList tabs =
        QDir(QString::fromStdString(dataDir())).entryList({QStringLiteral("*.tab")}, QDir::Files);
    ASSERT_GT(tabs.size(), 20);
    for (const QString &name : tabs) {
        const auto bytes = readDataFile(name.toStdString());
        ASSERT_TRUE(bytes);
        EXPECT_FALSE(parsePerformanceTable(*bytes).damaged) << name.toStdString();
    }
    resetSharedState();
    shared().ModelCode = "3970";
    EXPECT_FALSE(loadSeriesFile(shared()).fileDamaged);
    const auto heads = openMicroFile("3971");
    ASSERT_TRUE(heads);
    EXPECT_FALSE(heads->damaged());
    bool regulatorsDamaged = true;
    EXPECT_TRUE(regulatorRows(Variant(0), &regulatorsDamaged));
    EXPECT_FALSE(regulatorsDamaged);
    for (const SprinklerModel &m : sprinklerModels()) {
        resetSharedState();
        shared().ModelCode = m.code;
        const ModelTablesLoad l = loadModelTables(shared());
        EXPECT_FALSE(l.fileMissing || l.fileDamaged) << m.code;
    }
    for (const LawnModel &m : lawnModels()) {
        resetSharedState();
        LawnTexts w;
        w.LawnModelCode = m.code;
        const LawnTableLoad l = loadLawnTable(shared(), w);
        EXPECT_FALSE(l.fileMissing || l.fileDamaged) << m.code;
    }
}

} // namespace
