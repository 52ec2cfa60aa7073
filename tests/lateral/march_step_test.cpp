#include <gtest/gtest.h>

#include "lateral/march_step.h"

TEST(MarchStep, HeadGainOverOneSpacing) {
    struct Case {
        const char *what;
        double flow, spacing, slope;
        MarchPipe pipe;
        double gain;
    };
    const Case cases[] = {
        {"friction only", 100, 1, 0, {13.6, 0, 0, 0}, 0.0047025},
        {"length term e adds to S - 0.07", 100, 1, 0, {13.6, 0, 0, 0.07}, 0.0050564},
        {"insertion loss c Q^m", 100, 1, 0, {13.6, 1e-4, 1, 0}, 0.0047025 + 0.01},
        {"ground falling towards the inlet", 100, 1, 0.01, {13.6, 0, 0, 0}, 0.0047025 + 0.01},
        {"ground rising towards the inlet", 100, 2, -0.5, {1e6, 0, 0, 0}, -1},
    };
    for (const Case &c : cases) {
        const auto gain = marchHeadStep(c.flow, c.spacing, c.slope, c.pipe);
        ASSERT_TRUE(gain) << c.what;
        EXPECT_NEAR(*gain, c.gain, 5e-8) << c.what;
    }
}

TEST(MarchStep, StepsThatCannotBeFormedGiveNothing) {
    EXPECT_FALSE(marchHeadStep(100, 1, 0, MarchPipe{0, 0, 0, 0}));      // no bore
    EXPECT_FALSE(marchHeadStep(100, 1, 0, MarchPipe{-5, 0, 0, 0}));     // no real power
    EXPECT_FALSE(marchHeadStep(1e300, 1, 0, MarchPipe{13.6, 0, 0, 0})); // overflow

    EXPECT_FALSE(checkedPow(-1, 0.5));
    EXPECT_FALSE(checkedPow(0, -1));
    EXPECT_EQ(checkedPow(0, 0).value(), 1);
    EXPECT_EQ(checkedPow(-2, 2).value(), 4);
}
