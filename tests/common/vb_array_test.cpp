/*
 * Checks that the fixed-size arrays accept indices from their first to their last bound inclusive,
 * throw out_of_range beyond them, and go back to default values on clear().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/variant.h"
#include "common/vb_array.h"

TEST(VArray, BoundsStartValuesAndClear) {
    VArray<Variant, 0, 1800> heads;
    EXPECT_TRUE(heads(0).isEmpty());
    heads(1800) = 2.5;
    heads(0) = 1;
    EXPECT_EQ(heads(1800).num(), 2.5);
    EXPECT_THROW(heads(1801), std::out_of_range);
    EXPECT_THROW(heads(-1), std::out_of_range);
    heads.clear();
    EXPECT_TRUE(heads(1800).isEmpty());

    VArray<std::string, 1, 3> names;
    EXPECT_EQ(names(1), "");
    EXPECT_THROW(names(0), std::out_of_range);
}

TEST(VArray2, RowMajorWithOwnBounds) {
    VArray2<Variant, 0, 21, 0, 2> table;
    // With three columns to a row the offset is row * 3 + column: (21, 2) is 65, the last of 66,
    // while (0, 2) and (1, 0) are 2 and 3.
    table(21, 2) = 7;
    table(0, 2) = 3;
    table(1, 0) = 4; // neighbour of (0, 2) in storage
    EXPECT_EQ(table(21, 2).num(), 7);
    EXPECT_EQ(table(0, 2).num(), 3);
    EXPECT_EQ(table(1, 0).num(), 4);
    EXPECT_THROW(table(0, 3), std::out_of_range); // would alias (1, 0) without the check
    EXPECT_THROW(table(22, 0), std::out_of_range);
    using Grid = VArray2<int, 1, 60, 1, 60>;
    // Asked of the type itself, so no grid of 3600 elements is built.
    EXPECT_TRUE(Grid::inBounds(60, 1));
    EXPECT_FALSE(Grid::inBounds(0, 1));
    table.clear();
    EXPECT_TRUE(table(21, 2).isEmpty());
}
