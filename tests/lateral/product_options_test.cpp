// Which option of the product menu the lateral window's load chooses.
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "lateral/product_options.h"

namespace {

TEST(ProductOptions, LoadChoosesTheProductsOption) {
    struct Case {
        double unit;
        const char *model;
        const char *modelCode;
        const char *spacing;
        OptionRule rule;
        int option;
    } cases[] = {
        {0, "12/2", "", "", OptionRule::Option, 1},
        {0, "16/2", "", "30", OptionRule::Option, 5},
        {0, "20/l", "", "", OptionRule::Option, 6},
        {0, "20/2.2", "", "", OptionRule::Option, 8}, // 5th character "."
        {0, "Tavik Vek 2 lh", "16", "", OptionRule::Option, 8},
        {0, "Nuv 25/1.7", "", "", OptionRule::Option, 21},
        {0, "Zub 20/3", "", "", OptionRule::Option, 29},
        {0, "Bix 99/1.0", "", "", OptionRule::BixHalfMetreSpacing, 0},
        {0, "Bix 99/1.0", "", "20", OptionRule::ByProductCode, 0},
        {0, "S-Belk", "Belkor", "", OptionRule::Option, 10},
        {0, "3970", "39702", "", OptionRule::Option, 9},
        {0, "Quendal 3", "Quendal", "", OptionRule::Option, 9},
        {0, "681-U", "", "", OptionRule::Option, 10},
        {0, "", "", "", OptionRule::ByProductCode, 0},
        {1, "16/1.5", "", "", OptionRule::Option, 5},
        {1, "16/1.00", "", "", OptionRule::Option, 8},        // unit 1, six characters
        {2, "16/1.00", "", "", OptionRule::ByProductCode, 0}, // not for sprinkler units
        {1, "Zub 16/2", "", "", OptionRule::Option, 26},      // the name list first
        {1, "Tavik Vek .53 gph", "16", "", OptionRule::Option, 8},
    };
    for (const Case &c : cases) {
        resetSharedState();
        SharedState &s = shared();
        s.UnitSystem = c.unit;
        s.SelectedModel = c.model;
        s.ModelCode = c.modelCode;
        s.SpacingText = c.spacing;
        const OptionChoice got = chooseProductOption(s);
        EXPECT_EQ(got.rule, c.rule) << c.unit << " " << c.model;
        EXPECT_EQ(got.option, c.option) << c.unit << " " << c.model;
    }
}

TEST(ProductOptions, MenuTables) {
    EXPECT_STREQ(menuOption(13)->caption, "Bix  10/1.7 ");
    EXPECT_STREQ(menuOption(26)->usCaption, "Zub 20/.45");
    EXPECT_EQ(menuOption(9)->usCaption, nullptr);
    EXPECT_EQ(menuOption(24), nullptr);
    EXPECT_TRUE(menuOption(10)->hidden);
    EXPECT_TRUE(isDriplineOption(29));
    EXPECT_FALSE(isDriplineOption(8));
    EXPECT_DOUBLE_EQ(driplineOptionData(16).productCode, 15.53);
    EXPECT_STREQ(driplineOptionData(27).seriesTag, "zub35");
    EXPECT_STREQ(driplineOptionData(4).typeLinePrefix, "Type of Pipe   ");
}

} // namespace
