// Any bytes as one of the catalogues' data files, loaded the way a click in a
// catalogue window loads it: a series ".tab" table, the 3970 series file, the
// regulator file, an agricultural model file, a lawn model file or a
// mini-sprinkler family ".tab". The first byte picks the loader and the units;
// the rest is the file, written into a data folder of the fuzzer's own.
// Whatever the bytes, no table cell holds a control byte, and a file whose
// bytes no sound file holds (control bytes, a cut record, an empty file) is
// reported as damaged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "catalogue/lawn_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/performance_file.h"
#include "catalogue/table_items.h"
#include "check.h"
#include "common/datafiles.h"
#include "common/record_text.h"

namespace {

const std::string &dataFolder() {
    static const std::string dir = [] {
        char name[] = "/tmp/vz-fuzz-catalogue-XXXXXX";
        const char *made = mkdtemp(name);
        if (!made)
            std::abort();
        setDataDir(made);
        return std::string(made);
    }();
    return dir;
}

void writeFile(const std::string &name, std::string_view bytes) {
    std::ofstream out(std::filesystem::path(dataFolder()) / name,
                      std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A loaded table always has its header row, and no junk in any cell.
void checkTable(const TableCells &t) {
    FUZZ_CHECK(!t.cells.empty());
    for (const auto &row : t.cells)
        for (const std::string &cell : row)
            FUZZ_CHECK(!holdsControlBytes(cell));
}

// Bytes that no sound table file holds: a control byte other than a line end.
bool tableJunk(std::string_view bytes) {
    for (char c : bytes)
        if (isControlByte(static_cast<unsigned char>(c)) && c != '\r' && c != '\n')
            return true;
    return false;
}

// Bytes that no sound performance file holds: none, a record cut short, or
// a control byte.
bool recordJunk(std::string_view bytes) {
    return bytes.empty() || bytes.size() % PerformanceFile::kRecordLength != 0 ||
           holdsControlBytes(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    const int loader = data[0] % 6;
    const double units[] = {0, 1, 1.5, 2};
    resetSharedState();
    SharedState &s = shared();
    s.UnitSystem = units[(data[0] / 6) % 4];

    // The table readers by themselves: records are whole 40-character ones,
    // rows are whole groups of four after the nine header items.
    const PerformanceFile file{std::string(bytes)};
    FUZZ_CHECK(file.count() == int(bytes.size() / PerformanceFile::kRecordLength));
    for (int k = 0; k <= file.count() + 1 && k < 64; ++k)
        FUZZ_CHECK(file.record(k).size() == ((k >= 1 && k <= file.count()) ? 40u : 0u));
    FUZZ_CHECK(file.damaged() == recordJunk(bytes));
    for (int k = 1; k <= file.count() && k < 64; ++k)
        FUZZ_CHECK(!holdsControlBytes(file.record(k)));
    const PerformanceTableFile tab = parsePerformanceTable(bytes);
    FUZZ_CHECK(tab.header.size() <= 9);
    FUZZ_CHECK(!tableJunk(bytes) || tab.damaged);
    for (const TableRowItems &row : tab.rows)
        FUZZ_CHECK(isSoundTableRow(row));
    for (const std::string &item : readTableItems(bytes))
        FUZZ_CHECK(item.size() <= kTabItemWidth);

    switch (loader) {
    case 0:
        writeFile("4735.tab", bytes);
        s.SeriesFileName = "4735";
        s.ModelCode = "4735";
        {
            const TabLoad load = loadSeriesTable(s);
            checkTable(load.table);
            FUZZ_CHECK(!tableJunk(bytes) || load.tableDamaged);
        }
        break;
    case 1:
        writeFile("3970", bytes);
        s.ModelCode = "3970";
        {
            const SeriesFileLoad load = loadSeriesFile(s);
            checkTable(load.table);
            FUZZ_CHECK(!recordJunk(bytes) || load.fileDamaged);
        }
        break;
    case 2:
        writeFile("3972", bytes);
        {
            bool damaged = false;
            if (const auto rows = regulatorRows(s.UnitSystem, &damaged))
                for (const auto &row : *rows)
                    for (const std::string &cell : row)
                        FUZZ_CHECK(!holdsControlBytes(cell));
            FUZZ_CHECK(!recordJunk(bytes) || damaged);
        }
        break;
    case 3: {
        writeFile("178", bytes);
        s.ModelCode = "178";
        const ModelTablesLoad load = loadModelTables(s);
        checkTable(load.grid1);
        checkTable(load.grid2);
        FUZZ_CHECK(!recordJunk(bytes) || load.fileDamaged);
        break;
    }
    case 4: {
        writeFile("659", bytes);
        LawnTexts w;
        w.LawnModelCode = "659";
        const LawnTableLoad load = loadLawnTable(s, w);
        checkTable(load.table);
        FUZZ_CHECK(!recordJunk(bytes) || load.fileDamaged);
        break;
    }
    default:
        writeFile("Belkor.tab", bytes);
        s.ModelCode = "Belkor";
        const FamilyTableLoad load = loadFamilyTable(s);
        checkTable(load.table);
        FUZZ_CHECK(!tableJunk(bytes) || load.tableDamaged);
        break;
    }
    return 0;
}
