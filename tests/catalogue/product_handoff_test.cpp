// What the catalogues hand over in place of a pressure.
#include <gtest/gtest.h>

#include "catalogue/product_handoff.h"

TEST(ProductHandOff, PressureRangeOfACell) {
    struct Case {
        const char *cell;
        const char *range; // "" for a cell of one pressure
    };
    const Case cases[] = {
        {"20-60", "20-60"},
        {" 1.2-4.0 ", "1.2-4.0"},
        {"1.5", ""},
        {"", ""},
        {"-20", ""},
        {"20-", ""},
        {"20- ", ""},
        {"Regulated", ""},
        {"2.0 - 3.5", "2.0 - 3.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pressureRangeOf(c.cell), c.range) << '"' << c.cell << '"';
}
