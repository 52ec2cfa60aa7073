// The search over damaged copies of the maker's test files: the damaged file
// is named once among the messages and every sound test is still searched.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>

#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "search/search_run.h"

namespace {

namespace fs = std::filesystem;

// The same request runs twice over a private copy of both files, first sound and then damaged, so
// the two offer lists can be compared row by row.
TEST(SearchOverDamagedFiles, NamesTheFileOnceAndKeepsEverySoundTest) {
    const std::string shipped = dataDir();
    const fs::path folder = fs::temp_directory_path() / "vz-search-damaged";
    // Leftovers of a broken run would make copy_file throw, since it refuses an existing target.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char *name : {"zradus", "piszov"})
        fs::copy_file(fs::path(shipped) / name, folder / name);
    setDataDir(folder.string());

    search::Requirements req;
    req.spacing = "12";
    req.lines = "12";
    req.precip = "8";
    req.precision = "30";
    req.share = "100";
    req.limit = "0";
    const search::SearchResult sound = search::runSearch(req);
    EXPECT_TRUE(sound.messages.empty());

    // Random bytes over the middle third of the list, in place.
    const std::string path = (folder / "zradus").string();
    std::string bytes = readWholeFile(path).value_or("");
    const std::size_t from = bytes.size() / 3, to = 2 * bytes.size() / 3;
    std::mt19937 gen(9);
    // The fixed seed writes the same damage on every run; the range is half-open, so the byte at
    // "to" stays sound.
    for (std::size_t i = from; i < to; ++i)
        bytes[i] = char(gen() & 0xFF);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // next search reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const search::SearchResult damaged = search::runSearch(req);
    // Restored before the first ASSERT, which would leave the test early with the data folder
    // still pointing at the copy.
    setDataDir(shipped);
    fs::remove_all(folder);

    ASSERT_EQ(damaged.messages.size(), 1u);
    EXPECT_NE(damaged.messages[0].find("zradus\" is damaged"), std::string::npos);
    const std::set<search::OfferRow> soundSet(sound.offers.begin(), sound.offers.end());
    const std::set<search::OfferRow> damagedSet(damaged.offers.begin(), damaged.offers.end());
    for (const search::OfferRow &o : damaged.offers)
        EXPECT_TRUE(soundSet.count(o)) << "an offer the whole files do not make: " << o[0];
    int outside = 0;
    for (const search::OfferRow &o : sound.offers) {
        // Column 6 is the record number as Str writes it, with a leading blank, counted from 1.
        const std::size_t r = std::size_t(Val(o[6]));
        const std::size_t start = (r - 1) * radial::kRecordLength;
        // Two half-open ranges overlap: one damaged byte excuses a record, while one ending
        // exactly at "from" must still be offered.
        const bool hit = o[8] == "zradus" && start + radial::kRecordLength > from && start < to;
        if (hit)
            continue;
        ++outside;
        EXPECT_TRUE(damagedSet.count(o)) << o[8] << " record " << r << " lost";
    }
    // Without this the loop above would also pass if no offer lay outside the damage.
    EXPECT_GT(outside, 10);
}

} // namespace
