#include <gtest/gtest.h>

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
