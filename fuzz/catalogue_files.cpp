// Any bytes as one of the catalogues' data files, loaded the way a click in a
// catalogue window loads it: a series ".tab" table, the 3970 series file, the
// regulator file, an agricultural model file, a lawn model file or a
// mini-sprinkler family ".tab". The first byte picks the loader and the units;
// the rest is the file, written into a data folder of the fuzzer's own.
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
    std::ofstream out(std::filesystem::path(dataFolder()) / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A loaded table always has its header row.
void checkTable(const TableCells &t) {
    FUZZ_CHECK(!t.cells.empty());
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
    const PerformanceTableFile tab = parsePerformanceTable(bytes);
    FUZZ_CHECK(tab.header.size() <= 9);
    for (const std::string &item : readTableItems(bytes))
        FUZZ_CHECK(item.size() <= kTabItemWidth);

    switch (loader) {
    case 0:
        writeFile("4735.tab", bytes);
        s.SeriesFileName = "4735";
        s.ModelCode = "4735";
        checkTable(loadSeriesTable(s).table);
        break;
    case 1:
        writeFile("3970", bytes);
        s.ModelCode = "3970";
        checkTable(loadSeriesFile(s).table);
        break;
    case 2:
        writeFile("3972", bytes);
        (void)regulatorRows(s.UnitSystem);
        break;
    case 3: {
        writeFile("178", bytes);
        s.ModelCode = "178";
        const ModelTablesLoad load = loadModelTables(s);
        checkTable(load.grid1);
        checkTable(load.grid2);
        break;
    }
    case 4: {
        writeFile("659", bytes);
        LawnTexts w;
        w.LawnModelCode = "659";
        checkTable(loadLawnTable(s, w).table);
        break;
    }
    default:
        writeFile("Belkor.tab", bytes);
        s.ModelCode = "Belkor";
        checkTable(loadFamilyTable(s).table);
        break;
    }
    return 0;
}
