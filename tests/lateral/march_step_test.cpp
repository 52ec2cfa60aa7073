/*
 * Checks the single step of the lateral march, the head gained from one emitter to the next. The
 * gain is the sum of pipe friction, insertion loss and ground slope. It is tested first against
 * worked figures, then for inputs that give no real or finite number and so return an empty
 * optional. The last test ties the stepper's plain gain to the form that also returns its rate of
 * change with the flow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lateral/march_step.h"

TEST(MarchStep, HeadGainOverOneSpacing) {
    struct Case {
        const char *what;
        double flow, spacing, slope;
        MarchPipe pipe;
        double gain;
    };
    // The pipe lists bore, c, m and e. Friction acts over S - 0.07 + e: 0.0047025 for 0.93 m grows
    // to 0.0050564 for 1 m. The insertion loss is 1e-4 * 100 = 0.01. The last case has a bore so
    // wide that friction vanishes, leaving -0.5 * 2 = -1.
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

// The step with its rate gives the very gain of the plain step, bit for bit
// (the lateral window marches with it), and a rate that is the gain's own
// derivative with the flow: against a central difference.
TEST(MarchStep, GainWithItsRateIsThePlainGainAndItsDerivative) {
    const MarchPipe pipes[] = {{13.9, 1.8113e-07, 1.680409, 0}, {15.8, 7.1767e-07, 1.381023, 0.07}};
    for (const MarchPipe &pipe : pipes) {
        const MarchStepper stepper(pipe);
        for (double flow : {0.3, 12.5, 420.0, 1800.0})
            for (double slope : {-0.09, 0.0, 0.02}) {
                const auto plain = stepper.headGain(flow, 0.3, slope);
                const auto withRate = stepper.headGainAndRate(flow, 0.3, slope);
                ASSERT_TRUE(plain && withRate);
                EXPECT_EQ(withRate->value, *plain) << flow << " " << slope;
                // The step is a fixed share of the flow, so it suits 0.3 as well as 1800.
                const double d = 1e-4 * flow;
                const double central = (*stepper.headGain(flow + d, 0.3, slope) -
                                        *stepper.headGain(flow - d, 0.3, slope)) /
                                       (2 * d);
                // The tolerance is relative, with a tiny absolute part for rates close to zero.
                EXPECT_NEAR(withRate->rate, central, 1e-6 * std::fabs(central) + 1e-15);
            }
    }
    EXPECT_FALSE(MarchStepper(MarchPipe{0, 0, 0, 0}).headGainAndRate(100, 1, 0));
}
