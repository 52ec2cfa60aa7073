#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/datafiles.h"

TEST(DataFiles, MissingFileReadsAsNothingAndIsNotCreated) {
    const std::string name = "no-such-file.txt";
    EXPECT_FALSE(readDataFile(name).has_value());
    EXPECT_FALSE(readDataFile(name).has_value());
    // A folder where a file is expected is no file either (not an empty text).
    EXPECT_FALSE(readWholeFile(dataDir()).has_value());
}

TEST(DataFiles, Cp1252HighBytesDecode) {
    EXPECT_EQ(cp1252ToUtf8("a\xE9\x80"), "a\xC3\xA9\xE2\x82\xAC");
}

// The build folder keeps the data beside the program; an installation keeps
// it under share/; beside wins when both exist.
TEST(DataFiles, DataFolderBesideTheProgramOrInTheInstalledLayout) {
    namespace fs = std::filesystem;
    struct Case {
        bool beside, installed;
        const char *expected; // relative to the prefix
    };
    const Case cases[] = {
        {true, false, "bin/data"},
        {false, true, "share/vimrocat/data"},
        {true, true, "bin/data"},
        {false, false, "bin/data"},
    };
    for (const Case &c : cases) {
        const fs::path prefix =
            fs::temp_directory_path() / ("vz-datadir-" + std::to_string(getpid()));
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
        if (c.beside)
            fs::create_directories(prefix / "bin" / "data");
        if (c.installed)
            fs::create_directories(prefix / "share" / "vimrocat" / "data");
        EXPECT_EQ(fs::path(locateDataDir((prefix / "bin").string())), prefix / c.expected)
            << c.beside << c.installed;
        fs::remove_all(prefix);
    }
}
