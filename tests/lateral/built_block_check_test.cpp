// The block checker the flushing tests hold the program against, checked
// itself: a short march worked by hand, one lateral on a nozzle against a
// dense scan of its end flow, and two-lateral blocks whose every junction,
// lateral and the nozzle are held to their own laws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "lateral/built_block_check.h"

namespace {

// The 16 mm dripline (k 0.632, x 0.5) at 0.2 m, 200 m long and level.
BuiltLateral dripline() {
    return {0.632, 0.5, 16, 0, 0, 0, 0.2, 200, {{200, 0}}};
}

// The same lateral marched apart from the checker: 1001 emitters, friction
// over each 0.2 m span, the head held at 0 where it would fall below.
BuiltLateralInlet levelInlet(double endHead, double endFlow) {
    double h = endHead, q = endFlow;
    for (int i = 0; i < 1001; ++i) {
        if (h > 0)
            q += 0.632 * std::sqrt(h);
        else
            h = 0;
        h += 0.13 * std::pow(q, 1.852) / std::pow(16.0, 4.872) * 0.333;
    }
    return {h, q};
}

double endOrificeHead(double q) {
    return 10 * std::pow(q / (39.6 * 16 * 16), 2);
}

double nozzleLaw(double h, double dn) {
    return 39.6 * 0.95 * dn * dn * std::sqrt(h / 10);
}

double endVelocity(double q) {
    return q / 3.6 / (std::numbers::pi * 0.8 * 0.8);
}

// Three emitters 0.2 m apart (positions 0, 0.2, 0.4) with an insertion loss
// and a length term, on ground given from the drainage end. The head starts
// at the end head; a segment of no length counts as 1 m; past the last
// segment the ground is level; a head that would fall below 0 is held at 0,
// where the emitter gives no water.
TEST(BuiltBlockCheck, MarchesALateralStepByStep) {
    BuiltLateral lat{0.632, 0.5, 16, 0.002, 0.8, 0.03, 0.2, 0.4, {}};
    auto step = [](double &h, double &q, double slope) {
        if (h > 0)
            q += 0.632 * std::sqrt(h);
        h += 0.002 * std::pow(q, 0.8) + 0.16 * std::pow(q, 1.852) / std::pow(16.0, 4.872) * 0.333 +
             0.2 * slope;
        h = std::max(0.0, h);
    };
    struct Case {
        std::vector<std::pair<double, double>> segments;
        double endHead, startHead;
        double slopes[3];
    };
    for (const Case &c : {
             // 0.1 m over 0.2 m, then a segment of no length dropping 0.05
             Case{{{0.2, 0.1}, {0, 0.05}}, 5, 5, {0.5, 0.05, 0.05}},
             // one segment, then level ground
             Case{{{0.2, 0.1}}, 5, 5, {0.5, 0, 0}},
             // the ground falls from the end faster than the head rises
             Case{{{0.2, -0.1}}, 0.05, 0.05, {-0.5, 0, 0}},
         }) {
        SCOPED_TRACE(c.endHead);
        lat.segments = c.segments;
        double h = c.startHead, q = 100;
        for (double slope : c.slopes)
            step(h, q, slope);
        const BuiltLateralInlet in = builtLateralInlet(lat, c.endHead, 100);
        EXPECT_NEAR(in.head, h, 1e-12);
        EXPECT_NEAR(in.flow, q, 1e-10);
    }
}

// One lateral alone: its end flow is the nozzle's flow, and the nozzle head
// plus the end orifice is the end head whose march meets the inlet head. A
// scan of end flows finds the crossing, refined by straight-line reading
// between the two scan points around it.
TEST(BuiltBlockCheck, OneLateralOnANozzleMatchesAScan) {
    const double inletHead = 20, nozzle = 10;
    auto inletFor = [&](double qt) {
        const double outlet = 10 * std::pow(qt / (39.6 * 0.95 * nozzle * nozzle), 2);
        return levelInlet(outlet + endOrificeHead(qt), qt).head;
    };
    double qt = 0;
    const double top = 2000, step = top / 2000;
    double prev = inletFor(0);
    ASSERT_LT(prev, inletHead);
    for (double q = step; q <= top; q += step) {
        const double at = inletFor(q);
        if (at >= inletHead) {
            qt = q - step + step * (inletHead - prev) / (at - prev);
            break;
        }
        prev = at;
    }
    ASSERT_GT(qt, 0);

    const std::vector<double> heads{inletHead};
    const BuiltBlockResult r = builtBlockCheck(dripline(), 1, 1, heads, 50, nozzle);
    ASSERT_TRUE(r.converged);
    ASSERT_EQ(r.endFlow.size(), 1u);
    EXPECT_NEAR(r.endFlow[0], qt, 1e-5 * qt);
    EXPECT_NEAR(r.nozzleFlow, r.endFlow[0], 1e-7 * qt);
    EXPECT_NEAR(nozzleLaw(r.drainHead[0], nozzle), r.endFlow[0], 1e-7 * qt);
    EXPECT_NEAR(r.velocity[0], endVelocity(r.endFlow[0]), 1e-9);
    const BuiltLateralInlet in =
        levelInlet(r.drainHead[0] + endOrificeHead(r.endFlow[0]), r.endFlow[0]);
    EXPECT_NEAR(r.totalInflow, in.flow, 1e-6 * in.flow);
}

// Two laterals on one or two sides, the outlet at either end: the nozzle
// passes what the laterals give, the closed end stands one span of friction
// above the outlet, each lateral's march from its end meets its inlet head
// (or, giving nothing, needs more than it), and the outlet at the other end
// mirrors the block.
TEST(BuiltBlockCheck, TwoLateralBlocksKeepEveryLaw) {
    struct Case {
        int sides;
        double closedHead, outletHead, y, drain, nozzle;
        bool closedGivesNothing;
    };
    for (const Case c : {Case{1, 20, 18, 1, 40, 12, false}, Case{2, 15, 25, 2, 30, 10, false},
                         Case{2, 6, 30, 1, 40, 5, true}}) {
        SCOPED_TRACE(c.closedHead);
        const std::vector<double> heads{c.closedHead, c.outletHead};
        const BuiltBlockResult r =
            builtBlockCheck(dripline(), c.sides, c.y, heads, c.drain, c.nozzle);
        ASSERT_TRUE(r.converged);
        const double given = c.sides * (r.endFlow[0] + r.endFlow[1]);
        EXPECT_NEAR(r.nozzleFlow, given, 1e-7 * given);
        EXPECT_NEAR(nozzleLaw(r.drainHead[1], c.nozzle), r.nozzleFlow, 1e-9 * given);
        const double span =
            c.y * std::pow(c.sides * r.endFlow[0], 1.852) / std::pow(c.drain, 4.872) / 3;
        EXPECT_NEAR(r.drainHead[0], r.drainHead[1] + span, 1e-9);

        double inflow = 0;
        for (int i = 0; i < 2; ++i) {
            const BuiltLateralInlet in =
                levelInlet(r.drainHead[i] + endOrificeHead(r.endFlow[i]), r.endFlow[i]);
            if (r.endFlow[i] == 0)
                EXPECT_GE(in.head, heads[i]);
            else
                EXPECT_NEAR(in.head, heads[i], 1e-6);
            EXPECT_NEAR(r.velocity[i], endVelocity(r.endFlow[i]), 1e-9);
            inflow += c.sides * in.flow;
        }
        EXPECT_EQ(r.endFlow[0] == 0, c.closedGivesNothing);
        EXPECT_GT(r.endFlow[1], 0);
        EXPECT_NEAR(r.totalInflow, inflow, 1e-6 * inflow);
        EXPECT_EQ(r.weakest, r.velocity[0] <= r.velocity[1] ? 0 : 1);
        EXPECT_EQ(r.weakestVelocity, std::min(r.velocity[0], r.velocity[1]));

        const std::vector<double> turned{c.outletHead, c.closedHead};
        const BuiltBlockResult m =
            builtBlockCheckOutletFirst(dripline(), c.sides, c.y, turned, c.drain, c.nozzle);
        ASSERT_TRUE(m.converged);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m.endFlow[i], r.endFlow[1 - i]);
            EXPECT_EQ(m.drainHead[i], r.drainHead[1 - i]);
        }
        EXPECT_EQ(m.weakest, 1 - r.weakest);
        EXPECT_EQ(m.nozzleFlow, r.nozzleFlow);
    }
}

} // namespace
