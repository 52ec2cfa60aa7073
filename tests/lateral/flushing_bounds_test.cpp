// The head bound of the block flushing runs held against the runs: blocks
// refused before their run are blocks whose full runs refuse them too, and the blocks beside them run
// as they would without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "lateral/flush_blocks.h"
#include "lateral/flushing_block.h"
#include "lateral/flushing_limits.h"

namespace {

// A finished block is judged by the head its laterals need along the
// distributer, the bound the refusals name: the largest block of the 16/2
// dripline on 63 mm manifolds stays within it, one lateral more passes it and
// is refused for its distributer, as is the same dripline on 50 mm manifolds
// with 100 laterals 2 m apart. The bound also ends a run whose work would
// otherwise run out first.
TEST(FlushingBlock, FinishedBlocksAreJudgedByTheHeadBound) {
    struct Case {
        double n, y, manifolds;
        bool accepted;
    };
    for (const Case c :
         {Case{134, 1, 57.8, true}, Case{135, 1, 57.8, false}, Case{200, 2, 40.8, false}}) {
        SCOPED_TRACE(c.n);
        FlushBlockInputs in = dripline162Block(c.n);
        in.distance = c.y;
        in.distributerDiameter = in.drainageDiameter = c.manifolds;
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, false);
        EXPECT_EQ(r.ok, c.accepted) << r.error;
        if (c.accepted) {
            EXPECT_GT(neededHead(g), 190);
            EXPECT_LE(neededHead(g), kMaxFlushRaiseHead);
        } else {
            EXPECT_EQ(r.error, flushDistributerTooSmall(false));
            EXPECT_EQ(g.count(), 1);
        }
    }
}

// The least inlet flow of a lateral of a flat block with the emitter law
// whose inlet reaches a head, worked out in the test: it ends with at least
// the flushing flow, so it takes at least the inlet flow of the march with
// that end flow whose inlet head is that head (its end head found by
// halving).
struct ReferenceLaterals {
    explicit ReferenceLaterals(const FlushBlockInputs &in)
        : in(in), endFlow(flushEndFlow(in.velocity, in.lateral.pipe.innerDiameter)),
          exitHead(flushEndHead(endFlow, in.lateral.pipe.innerDiameter)) {}
    BlockMarch march(double endHead) const {
        return flushBlockMarch(in.lateral, endHead, endFlow, false, false, false);
    }
    double leastFlow(double inletHead) const {
        double lo = exitHead, hi = exitHead + 400;
        if (march(lo).inletHead >= inletHead)
            return march(lo).inletFlow;
        for (int i = 0; i < 25; ++i)
            (march((lo + hi) / 2).inletHead < inletHead ? lo : hi) = (lo + hi) / 2;
        return march(lo).inletFlow;
    }
    double friction(double flow) const {
        return in.distance * std::pow(flow, 1.852) / std::pow(in.distributerDiameter, 4.872) / 3;
    }
    const FlushBlockInputs &in;
    double endFlow, exitHead;
};

// The distributer head that a finished run needs at least: from the first
// lateral's inlet, the walk adds the friction of the laterals already
// added, each taking at least the least flow at the head it reaches.
double referenceLeastDistributerHead(const FlushBlockInputs &in) {
    const ReferenceLaterals lat(in);
    const BlockMarch first = lat.march(lat.exitHead);
    double head = first.inletHead, flow = first.inletFlow;
    for (double p = in.distance; p <= in.walkEnd; p += in.distance) {
        head += lat.friction(flow);
        flow += lat.leastFlow(head);
    }
    return head;
}

// The head that the first row of a finished rerun needs at least: its last
// lateral needs at least the inlet head of the march from the bare exit
// head, and towards the feed each distance carries the lateral it leads to
// and the laterals beyond it, each taking at least the least flow at the
// head it reaches.
double referenceLeastRerunHead(const FlushBlockInputs &in) {
    const ReferenceLaterals lat(in);
    double head = lat.march(lat.exitHead).inletHead, flow = 0;
    for (double p = in.distance; p <= in.walkEnd; p += in.distance) {
        flow += lat.leastFlow(head);
        head += lat.friction(flow);
    }
    return head;
}

// A block whose distributer would need more than the head bound whatever its
// drainage is refused before its work, and one within it is not: the
// refusal agrees with the references above away from the bound. A run is
// judged by its own rows; a run followed by its rerun ("u/d") by the rerun's
// alone, which walk the distributer down from the feed. Two hundred metres
// of the 16 mm block once made 50 million emitter steps, widening its
// drainage pipe, before they stopped, in a run and in a run with its rerun.
TEST(FlushingBlock, DistributerBeyondTheBoundRefusedBeforeTheWork) {
    struct Case {
        double n;
        bool runRefused, rerunRefused;
    };
    for (const Case c : {Case{100, false, false}, Case{160, false, false}, Case{180, true, true},
                         Case{200, true, true}}) {
        SCOPED_TRACE(c.n);
        FlushBlockInputs in = dripline16Block(150, c.n);
        in.distance = 0.5;
        const double run = referenceLeastDistributerHead(in);
        const double rerun = referenceLeastRerunHead(in);
        EXPECT_EQ(run > kMaxFlushRaiseHead, c.runRefused) << run;
        EXPECT_EQ(rerun > kMaxFlushRaiseHead, c.rerunRefused) << rerun;
        EXPECT_EQ(flushBlockRefusal(in, FlushLayout::Single, FlushPasses::Run),
                  c.runRefused ? flushDistributerTooSmall(false) : "");
        EXPECT_EQ(flushBlockRefusal(in, FlushLayout::Single, FlushPasses::RunAndRerun),
                  c.rerunRefused ? flushDistributerTooSmall(false, true) : "");
        for (bool rerunAfter : {false, true}) {
            if (!(rerunAfter ? c.rerunRefused : c.runRefused))
                continue;
            FlushGrid g;
            const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, rerunAfter);
            EXPECT_EQ(r.error, flushDistributerTooSmall(false, rerunAfter));
            EXPECT_EQ(r.stats.steps, 0);
        }
    }
}

// The catalogue's 16/2 dripline, 43.5 m long at 0.5 bar, on ground rising
// 6 m towards the inlet over 119 m. Joined ("1+2") on its 57.8 mm manifolds,
// laterals half a metre apart, the line from the bare exit head meets a head
// at or below 0, which no lateral of a run does. "No. Of Lateral" 205 would
// need more than the head bound along the distributer whatever the run
// finds, and is refused before its first march, with its rerun ("u/d") too,
// whose rows would need as much. At 83 the block is run and shown.
TEST(FlushingBlock, JoinedBlockOnFallingGroundRefusedBeforeItsWork) {
    struct Case {
        double n;
        bool refused;
    };
    for (const Case c : {Case{83, false}, Case{205, true}}) {
        SCOPED_TRACE(c.n);
        FlushBlockInputs in = dripline162Block(c.n);
        in.lateral.length = 43.5;
        in.lateral.segments = {{}, {119, -6}};
        in.typedPressure = 0.5;
        const double q = flushEndFlow(61, 13.8);
        in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
        in.savedDistributerHead = 5;
        in.distance = 0.5;
        ASSERT_GT(flushBlockMarch(in.lateral, flushEndHead(q, 13.8), q, false, false, true).dry, 0);
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Joined, g, false);
        if (c.refused) {
            EXPECT_EQ(r.error, flushDistributerTooSmall(false));
            EXPECT_EQ(r.stats.steps, 0);
            EXPECT_EQ(r.stats.raises, 0);
            EXPECT_EQ(g.count(), 1);
            const FlushBlockResult ud = flushBlockRun(in, FlushLayout::Joined, g, true);
            EXPECT_EQ(ud.error, flushDistributerTooSmall(false, true));
            EXPECT_EQ(ud.stats.steps, 0);
            EXPECT_EQ(ud.stats.raises, 0);
        } else {
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(g.count(), 168);
            EXPECT_GT(neededHead(g), 100);
        }
    }
}

// The catalogue's 16/2 dripline at 120 m on ground falling 6 m towards the
// inlet, joined ("1+2") on its 57.8 mm manifolds. A run with its rerun
// ("u/d") shows and judges the rerun's rows alone, walking the distributer
// down from the feed, every lateral flushed at its own heads: 28 laterals
// half a metre apart are shown either way, the rerun's highest head at its
// feed row; 46 a metre apart stay within the head bound in a run alone, but
// the rerun's far laterals would need more than the bound at the feed, and
// the block with its rerun is refused for its distributer.
TEST(FlushingBlock, RunWithItsRerunIsJudgedByTheRerun) {
    struct Case {
        double y, n;
        int rows; // with the rerun; 0 where refused
    };
    for (const Case c : {Case{0.5, 28, 58}, Case{1, 46, 0}}) {
        SCOPED_TRACE(c.n);
        FlushBlockInputs in = dripline162Block(c.n);
        in.lateral.segments = {{}, {120, 6}};
        const double q = flushEndFlow(61, 13.8);
        in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
        in.distance = c.y;
        FlushGrid run;
        ASSERT_TRUE(flushBlockRun(in, FlushLayout::Joined, run, false).ok);
        FlushGrid g;
        const FlushBlockResult ud = flushBlockRun(in, FlushLayout::Joined, g, true);
        if (c.rows == 0) {
            EXPECT_EQ(ud.error, flushDistributerTooSmall(false, true));
            EXPECT_EQ(g.count(), 1);
            continue;
        }
        ASSERT_TRUE(ud.ok) << ud.error;
        EXPECT_EQ(g.count(), c.rows);
        EXPECT_GT(neededHead(g), 190);
        EXPECT_LE(neededHead(g), kMaxFlushRaiseHead);
        EXPECT_EQ(neededHead(g), g.values[1][0]); // the feed's row
    }
}

// Where the head bound meets the runs: blocks of the 16/2 dripline on
// sloping ground, joined ("1+2"), from the last count that finishes to the
// first that the bound refuses before its first march. The last that
// finishes runs as it would without the bound; every count after it is
// refused by its full run, and with the bound in the same words, the bound's
// first before any march.
TEST(FlushingBlock, BoundRefusesOnlyWhatTheRunRefusesAtItsEdge) {
    struct Case {
        double length, drop, y;
        int lastShown, firstBefore; // "No. Of Lateral"
    };
    for (const Case c : {Case{120, 2, 0.5, 38, 40}, Case{90, 2, 0.3, 44, 45}}) {
        SCOPED_TRACE(c.firstBefore);
        for (int n = c.lastShown; n <= c.firstBefore; ++n) {
            SCOPED_TRACE(n);
            FlushBlockInputs in = dripline162Block(n);
            in.lateral.length = c.length;
            in.lateral.segments = {{}, {c.length, c.drop}};
            const double q = flushEndFlow(in.velocity, 13.8);
            in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
            in.distance = c.y;
            FlushGrid bounded, full;
            const FlushBlockResult b = flushBlockRun(in, FlushLayout::Joined, bounded, false);
            in.headBoundsUpFront = false;
            const FlushBlockResult f = flushBlockRun(in, FlushLayout::Joined, full, false);
            if (n == c.lastShown) {
                ASSERT_TRUE(b.ok) << b.error;
                EXPECT_EQ(bounded.rows, full.rows);
                EXPECT_EQ(b.stats.steps, f.stats.steps);
                continue;
            }
            EXPECT_FALSE(f.ok);
            EXPECT_EQ(b.error, f.error);
            EXPECT_EQ(f.error, flushDistributerTooSmall(false));
            EXPECT_GT(f.stats.steps, 0);
            EXPECT_EQ(b.stats.steps == 0, n == c.firstBefore) << b.stats.steps;
        }
    }
}

// The same with the rerun ("u/d"), at the first counts that the head bound
// refuses before the first march in two families of the sweep, on ground
// falling 2 m and 10 m towards the inlet: their full runs refuse them too,
// with the same words. The count below, which the bound lets run, ends as
// its full run ends.
TEST(FlushingBlock, RerunBoundRefusesOnlyWhatTheRunRefusesAtItsEdge) {
    struct Case {
        double drop, y;
        int refused;
    };
    for (const Case c : {Case{2, 1, 62}, Case{10, 0.3, 14}}) {
        SCOPED_TRACE(c.refused);
        for (int n : {c.refused - 1, c.refused}) {
            FlushBlockInputs in = dripline162Block(n);
            in.lateral.segments = {{}, {120, c.drop}};
            const double q = flushEndFlow(in.velocity, 13.8);
            in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
            in.distance = c.y;
            FlushGrid bounded, full;
            const FlushBlockResult b = flushBlockRun(in, FlushLayout::Joined, bounded, true);
            in.headBoundsUpFront = false;
            const FlushBlockResult f = flushBlockRun(in, FlushLayout::Joined, full, true);
            EXPECT_EQ(b.ok, f.ok) << f.error;
            EXPECT_EQ(b.error, f.error);
            EXPECT_EQ(bounded.rows, full.rows);
            EXPECT_EQ(b.stats.steps == 0, n == c.refused) << b.stats.steps;
            if (n == c.refused)
                EXPECT_EQ(f.error, flushDistributerTooSmall(false, true));
        }
    }
}

// Joined laterals of the 16 mm dripline at 200 m, one a metre: on level
// ground, or rising 2 m towards the far end, their line of 400 m needs more
// than the head bound by itself, so fewer laterals cannot help, and the
// refusal says what can, before the first march, with its rerun ("u/d") too.
// On ground falling 6 m towards the far end the line's head reaches 0 on the
// climb back to the inlet, where the pipe runs part-full by gravity: no head
// below 0 is carried, the end is not raised, and the line needs far less, so
// the block is shown.
TEST(FlushingBlock, JoinedLineTooLongIsNamedWhereItNeedsTheHead) {
    for (double drop : {0.0, 2.0, -6.0}) {
        SCOPED_TRACE(drop);
        FlushBlockInputs in = dripline16Block(200, 1);
        in.lateral.segments = {{}, {200, drop}};
        in.walkEnd = 1;
        const double q = flushEndFlow(61, 16);
        EXPECT_EQ(flushBlockMarch(in.lateral, flushEndHead(q, 16), q, false, false, true).dry > 0,
                  drop < 0);
        for (bool rerunAfter : {false, true}) {
            FlushGrid g;
            const FlushBlockResult r = flushBlockRun(in, FlushLayout::Joined, g, rerunAfter);
            if (drop < 0) {
                ASSERT_TRUE(r.ok) << r.error;
                EXPECT_LT(neededHead(g), 100);
                continue;
            }
            EXPECT_EQ(r.error, flushJoinedLineHeadTooHigh(false, 400)) << rerunAfter;
            EXPECT_EQ(r.stats.steps, 0) << rerunAfter;
        }
    }
}

// The catalogue's 20/2 at 250 m on ground falling 10 m towards its far end,
// joined ("1+2") with its rerun ("u/d"): from its bare exit head its line of
// 498 m climbs 20 m back to the inlet. Holding its head at 0 where it runs
// part-full, the line needs a modest head, and one or two laterals on the
// panel's 63 mm pipes are shown; two hundred a metre apart are refused for
// the distributer, naming fewer laterals, before their first march, as their
// full run refuses them.
TEST(FlushingBlock, JoinedLineOnASteepFallWithItsRerun) {
    for (double n : {1.0, 2.0, 200.0}) {
        SCOPED_TRACE(n);
        FlushBlockInputs in = dripline202Block(n);
        in.lateral.segments = {{}, {249, -10}};
        const double q = flushEndFlow(61, 18);
        in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 18), q).inletHead;
        ASSERT_GT(flushBlockMarch(in.lateral, flushEndHead(q, 18), q, false, false, true).dry, 0);
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Joined, g, true);
        if (n < 10) {
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_LT(neededHead(g), 60);
            continue;
        }
        EXPECT_EQ(r.error, flushDistributerTooSmall(false, true));
        EXPECT_EQ(r.stats.steps, 0);
    }
}

// Three laterals 7.5 m apart, each of 85 m with a law of k 3.8 and x 0.55
// on a 22 mm pipe, flushed at 66 cm/s, on a 9.8 mm distributer and drainage:
// the distributer's friction alone, with each lateral passing no more than
// it must, needs more than the head bound at the feed. With its rerun ("u/d")
// as without, the block is refused for its distributer before its first
// march; it once ran its rerun to the work budget and was called too large
// for one run. A 147.6 mm distributer, which the words ask for, finishes it.
TEST(FlushingBlock, ASmallDistributerIsRefusedBeforeTheWorkWithItsRerunToo) {
    FlushBlockInputs in;
    in.lateral.emitterK = 3.8;
    in.lateral.emitterX = 0.55;
    in.lateral.pipe = {22, 2e-7, 1.7, 0.02};
    in.lateral.spacing = 1;
    in.lateral.length = 85;
    in.lateral.segments = {{}, {63.75, 10.67}, {21.25, -15.865}};
    in.velocity = 66;
    const double q = flushEndFlow(in.velocity, 22);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 22), q).inletHead;
    in.typedPressure = 2.8;
    in.distance = 7.5;
    in.walkEnd = 15;
    in.distributerDiameter = in.drainageDiameter = 9.8;
    in.classList = class4Pipes();
    in.savedDistributerHead = 10;
    for (bool rerunAfter : {false, true}) {
        SCOPED_TRACE(rerunAfter);
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, rerunAfter);
        EXPECT_EQ(r.error, flushDistributerTooSmall(false, rerunAfter));
        EXPECT_EQ(r.stats.steps, 0);
    }
    in.distributerDiameter = 147.6;
    FlushGrid g;
    const FlushBlockResult wide = flushBlockRun(in, FlushLayout::Single, g, true);
    EXPECT_TRUE(wide.ok) << wide.error;
}

// The refusals that rest on the block's size ask for fewer laterals, by
// the box that sets them, whatever else they name.
TEST(FlushingBlock, SizeRefusalsAskForFewerLaterals) {
    for (const std::string &m :
         {flushDistributerTooSmall(false), flushDistributerTooSmall(true, true),
          flushDrainageTooSmall(false), flushHeadsOutOfRange(), flushDrainageHeadAtZero(),
          flushFarOutletCannotFlush(), flushBlockTooLarge()}) {
        EXPECT_TRUE(m.ends_with(" or fewer laterals: a smaller \"No. Of Lateral\" (the metres "
                                "along the distributer the laterals reach)."))
            << m;
        EXPECT_EQ(m.find("walk"), std::string::npos) << m;
    }
}

} // namespace
