// The flushing of one lateral: end flow and head of a velocity, and the march
// back to the inlet, against a march worked out here step by step.
#include <gtest/gtest.h>

#include <cmath>

#include "lateral/flushing.h"

namespace {

FlushLateral lateral(double length, double spacing, std::vector<ProfileSegment> segments = {}) {
    FlushLateral l;
    l.emitterK = 0.9;
    l.emitterX = 0.5;
    l.pipe.innerDiameter = 16;
    l.pipe.insertionC = 0.0004;
    l.pipe.insertionM = 1.2;
    l.pipe.lengthE = 0.03;
    l.spacing = spacing;
    l.length = length;
    l.segments = std::move(segments);
    return l;
}

TEST(FlushMarch, EndFlowAndHeadOfAVelocity) {
    EXPECT_NEAR(flushEndFlow(61, 16), 441.53, 0.005);
    EXPECT_NEAR(flushEndHead(flushEndFlow(61, 16), 16), 0.01897, 0.000005);
    EXPECT_NEAR(flushEndFlow(60.96, 16), 441.24, 0.005);
    struct Case {
        double flow;
        bool us;
        const char *text;
    } cases[] = {{441.53, false, "Flushing Discharge 442 l/h"},
                 {441.24, true, "Flushing Dischrge 117 gph"}};
    for (const Case &c : cases)
        EXPECT_EQ(flushDischargeText(c.flow, c.us), c.text);
    EXPECT_EQ(flushHeadText(1.234, false), "Head Pressure 1.2 bar");
    EXPECT_EQ(flushHeadText(1.234, true), "Head Pressure 18 psi");
    EXPECT_EQ(flushLateralText(1000.4, false), "Lateral Discharge 1000 l/h");
    EXPECT_EQ(flushLateralText(1000, true), "Lateral Discharge 264 gph");
}

// Two segments of 10 m and 20 m at 1 m spacing: steps 1-10 climb the first
// slope, 11-30 the second, the rest is level ground; the drop of the first
// segment is taken off the end head once. The junk in the slot that ends the
// profile is never read.
TEST(FlushMarch, MarchMatchesAHandWorkedMarch) {
    const std::vector<ProfileSegment> segs = {{0, 0}, {10, 0.5}, {20, -0.4}, {0, 7}};
    const FlushLateral lat = lateral(40, 1, segs);
    const double q0 = flushEndFlow(61, 16);
    const double h0 = flushEndHead(q0, 16);
    const FlushMarchResult r = flushMarch(lat, h0 + 1, q0);
    ASSERT_TRUE(r.marched);

    double h = h0 + 1 - 0.5;
    double q = q0;
    double qe = 0;
    for (int i = 1; i <= 41; ++i) {
        const double slope = i <= 10 ? 0.05 : (i <= 30 ? -0.02 : 0.0);
        qe = 0.9 * std::sqrt(h);
        q += qe;
        const double friction =
            0.333 * std::pow(q, 1.852) * (1 - 0.07 + 0.03) / std::pow(16, 4.872);
        h += 0.0004 * std::pow(q, 1.2) + friction + slope;
    }
    EXPECT_EQ(r.steps, 41);
    EXPECT_NEAR(r.inletHead, h, 1e-9);
    EXPECT_NEAR(r.inletFlow, q, 1e-9);
    EXPECT_NEAR(r.emitterFlow, qe, 1e-12);
    EXPECT_DOUBLE_EQ(r.marchedLength, 41);
    EXPECT_EQ(r.segmentSlope, 0);
    EXPECT_TRUE(r.note.empty());
}

// The block runs take the same step: the same doubles, bit for bit.
TEST(FlushMarch, StepKeepsItsOrderOfOperations) {
    const MarchPipe pipe{16, 0.0004, 1.2, 0.03};
    const double q = 523.25, s = 0.3, slope = 0.013, head = 2.5;
    const double expected =
        head + ((0.0004 * std::pow(q, 1.2) +
                 (((s - 0.07) + 0.03) * std::pow(q, 1.852)) / std::pow(16, 4.872) * 0.333) +
                s * slope);
    EXPECT_EQ(*FlushStep(pipe).next(head, q, s, slope), expected);
}

TEST(FlushMarch, StepsLengthsAndRefusals) {
    FlushLateral lat = lateral(100, 0.5);
    FlushMarchResult r = flushMarch(lat, 1, 100);
    EXPECT_EQ(r.steps, 201);
    EXPECT_NEAR(r.marchedLength, 100.5, 1e-9);

    // A far end above the next point: heads below 0 give no flow, the march
    // goes on and says so.
    lat = lateral(20, 1, {{0, 0}, {20, 3}});
    r = flushMarch(lat, 0.02, 441.5);
    ASSERT_TRUE(r.marched);
    EXPECT_GT(r.dryEmitters, 0);
    EXPECT_LT(r.dryEmitters, r.steps);
    EXPECT_NE(r.note.find("negative head"), std::string::npos);

    // Nominal flow: every emitter gives k whatever the head.
    lat = lateral(9, 1);
    lat.nominalFlow = true;
    r = flushMarch(lat, -5, 0);
    EXPECT_NEAR(r.inletFlow, 0.9 * 10, 1e-12);
    EXPECT_EQ(r.dryEmitters, 0);

    struct Refusal {
        double spacing, diameter;
    } refusals[] = {{0, 16}, {-1, 16}, {1, 0}, {1e-9, 16}};
    for (const Refusal &c : refusals) {
        lat = lateral(100, c.spacing);
        lat.pipe.innerDiameter = c.diameter;
        r = flushMarch(lat, 1, 100);
        EXPECT_FALSE(r.marched);
        EXPECT_FALSE(r.note.empty());
    }
}

} // namespace
