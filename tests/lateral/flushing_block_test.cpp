// The block flushing runs as plain computation: the raise search against the
// loop that tries every raise, the grid's rows, the drainage mixing, the
// doubled line, the US conversion and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "common/vbtext.h"
#include "lateral/built_block_check.h"
#include "lateral/flush_blocks.h"
#include "lateral/flushing_block.h"
#include "lateral/flushing_limits.h"

namespace {

// A 16 mm dripline, k 0.632, x 0.5, 0.5 m spacing; flat unless a profile is
// given.
FlushBlockInputs smallBlock(double length = 20, double n = 10, double y = 2) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0.632;
    in.lateral.emitterX = 0.5;
    in.lateral.pipe.innerDiameter = 16;
    in.lateral.spacing = 0.5;
    in.lateral.length = length;
    in.lateral.segments = {{}, {length, 0}};
    in.typedPressure = 1;
    in.velocity = 61;
    in.distance = y;
    in.walkEnd = n;
    in.distributerDiameter = 50;
    in.drainageDiameter = 36.8;
    in.drainageText = "40 mm";
    in.classList = {{" 40 ", "36.8"}, {" 50 ", "46"}, {" 63", "57.8"}, {"", "0"}, {" 75", "69"}};
    in.savedDistributerHead = 10;
    return in;
}

struct Outcome {
    FlushBlockResult result;
    FlushGrid grid;
};

Outcome runIt(FlushBlockInputs in, FlushLayout layout, bool fast, int what) {
    in.fast = fast;
    Outcome o;
    if (what == 2) { // a rerun from the run's grid
        in.fast = true;
        flushBlockRun(in, layout, o.grid, false);
        in.fast = fast;
        o.result = flushBlockRerun(in, layout, o.grid);
    } else {
        o.result = flushBlockRun(in, layout, o.grid, what == 1);
    }
    // An accepted block never shows a head that the refusals call too much,
    // nor a manifold head at or below 0.
    if (o.result.ok) {
        EXPECT_LE(neededHead(o.grid), kMaxFlushRaiseHead);
        for (std::size_t r = 1; r < o.grid.values.size(); ++r) {
            EXPECT_GT(o.grid.values[r][0], 0) << "row " << r;
            EXPECT_GT(o.grid.values[r][3], 0) << "row " << r;
        }
    }
    return o;
}

// Two outcomes show the same block, or the same refusal: rows, captions,
// note and drainage pipe.
void expectSameBlock(const Outcome &a, const Outcome &b) {
    EXPECT_EQ(a.result.error, b.result.error);
    EXPECT_EQ(a.grid.rows, b.grid.rows);
    EXPECT_EQ(a.result.label32, b.result.label32);
    EXPECT_EQ(a.result.label33, b.result.label33);
    EXPECT_EQ(a.result.note, b.result.note);
    EXPECT_EQ(a.result.drainageDiameter, b.result.drainageDiameter);
    EXPECT_EQ(a.result.drainageText, b.result.drainageText);
}

// The search must give the loop's own doubles, texts, captions and pipe.
TEST(FlushingBlock, RaiseSearchEqualsTheLoop) {
    struct Case {
        const char *name;
        FlushLayout layout;
        int what; // 0 run, 1 run and rerun, 2 rerun alone
        bool us;
        double length, n, y, drainage;
        bool profile;
    };
    const Case cases[] = {
        {"layout 1", FlushLayout::Single, 0, false, 20, 10, 2, 36.8, false},
        {"layout 1 + rerun", FlushLayout::Single, 1, false, 20, 10, 2, 36.8, false},
        {"layout 1 rerun", FlushLayout::Single, 2, false, 20, 12, 3, 36.8, false},
        {"two sides", FlushLayout::TwoSides, 1, false, 20, 8, 2, 36.8, false},
        {"joined", FlushLayout::Joined, 1, false, 10, 8, 2, 36.8, false},
        {"US", FlushLayout::Single, 1, true, 20, 10, 2, 36.8, false},
        {"enlarging", FlushLayout::Single, 0, false, 20, 20, 2, 10, false},
        {"profile", FlushLayout::Single, 1, false, 20, 10, 2, 36.8, true},
        {"joined on a profile", FlushLayout::Joined, 0, false, 10, 6, 2, 36.8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlushBlockInputs in = smallBlock(c.length, c.n, c.y);
        in.us = c.us;
        if (c.us)
            in.typedPressure = 14.5;
        in.drainageDiameter = c.drainage;
        if (c.profile)
            in.lateral.segments = {{}, {c.length / 2, 0.3}, {c.length / 2, -0.5}};
        const Outcome lit = runIt(in, c.layout, false, c.what);
        const Outcome fast = runIt(in, c.layout, true, c.what);
        ASSERT_TRUE(lit.result.ok) << lit.result.error;
        ASSERT_TRUE(fast.result.ok) << fast.result.error;
        EXPECT_GT(lit.result.stats.raises, 0);
        EXPECT_EQ(fast.result.stats.raises, lit.result.stats.raises);
        expectSameBlock(fast, lit);
        ASSERT_EQ(fast.grid.values.size(), lit.grid.values.size());
        for (std::size_t r = 1; r < lit.grid.values.size(); ++r)
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(fast.grid.values[r][k], lit.grid.values[r][k]) << r << "/" << k;
        EXPECT_EQ(fast.result.stats.restarts, lit.result.stats.restarts);
    }
}

// A drainage far too narrow for its block, with no class list to pick from,
// grows a millimetre a restart in the loop; the search skips the bores that
// fail and lands on the loop's bore, rows and captions to the bit. Each
// layout, metric and US.
TEST(FlushingBlock, DrainageGrownPastTheListEqualsTheLoop) {
    for (const FlushLayout layout :
         {FlushLayout::Single, FlushLayout::TwoSides, FlushLayout::Joined}) {
        for (const bool us : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(layout) << " us " << us);
            FlushBlockInputs in = smallBlock(20, 16, 1);
            in.us = us;
            if (us)
                in.typedPressure = 14.5;
            in.drainageDiameter = 5.3;
            in.drainageText = "";
            in.classList.clear();
            const Outcome lit = runIt(in, layout, false, 0);
            const Outcome fast = runIt(in, layout, true, 0);
            ASSERT_TRUE(lit.result.ok) << lit.result.error;
            EXPECT_GT(lit.result.drainageDiameter, in.drainageDiameter + 10);
            expectSameBlock(fast, lit);
            ASSERT_EQ(fast.grid.values.size(), lit.grid.values.size());
            for (std::size_t r = 1; r < lit.grid.values.size(); ++r)
                for (int k = 0; k < 6; ++k)
                    EXPECT_EQ(fast.grid.values[r][k], lit.grid.values[r][k]) << r << "/" << k;
        }
    }
}

// The search's end heads are the loop's to the bit: n additions of 0.0001,
// made one by one here, give what the few steps of flushRaisedHead give,
// across powers of two (where the rounding of each addition changes), from
// heads where a raise is a few units of the last place to heads where it
// rounds away, and at a head where it lies half a unit from a double.
TEST(FlushingBlock, RaisedHeadsAreTheAdditionsBitForBit) {
    struct Case {
        double head;
        long long n;
    };
    const Case cases[] = {
        {0.0189694, 3'000'000}, {0.5 - 1e-7, 20'000}, {3.9999, 1'000'000},
        {7.99999, 2'000'000},   {0x1p-13, 300},       {1.0, 1},
        {-0.00025, 10},         {0x1p40 - 1, 5},      {203.7, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        double added = c.head;
        for (long long i = 0; i < c.n; ++i)
            added = added + 0.0001;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(flushRaisedHead(c.head, c.n)),
                  std::bit_cast<std::uint64_t>(added));
        // Every count on the way, as the search asks for them.
        double step = c.head;
        for (long long i = 1; i <= std::min<long long>(c.n, 2000); ++i) {
            step = step + 0.0001;
            ASSERT_EQ(flushRaisedHead(c.head, i), step) << i;
        }
    }
}

// The walk fills every row it counts: the first lateral in the last row, the
// walk upwards; the rerun from row 1 down.
TEST(FlushingBlock, RowsOfTheRunAndTheRerun) {
    struct Case {
        double n, y;
        int rows;
    };
    for (const Case c : {Case{30, 2, 17}, Case{30, 7, 6}, Case{30, 4, 9}, Case{1, 2, 2}}) {
        SCOPED_TRACE(c.y);
        FlushBlockInputs in = smallBlock(20, c.n, c.y);
        in.drainageDiameter = 80;
        FlushGrid g;
        g.rows.resize(12, FlushGridRow{"old", "old", "old", "old", "old", "old", "old"});
        ASSERT_TRUE(flushBlockRun(in, FlushLayout::Single, g, false).ok);
        ASSERT_EQ(g.count(), c.rows);
        // Layout 1's first lateral: its end flow in both flow columns.
        EXPECT_EQ(g.rows[std::size_t(c.rows - 1)][5], g.rows[std::size_t(c.rows - 1)][6]);
        for (int r = 1; r < c.rows; ++r)
            EXPECT_EQ(g.rows[std::size_t(r)][0], NumText(r));
        // Drainage flow grows towards row 1, where the drainage opens.
        if (c.rows > 2)
            EXPECT_GT(Val(g.rows[1][6]), Val(g.rows[2][6]));
        ASSERT_TRUE(flushBlockRerun(in, FlushLayout::Single, g).ok);
        ASSERT_EQ(g.count(), c.rows);
        for (int r = 1; r < c.rows; ++r)
            EXPECT_EQ(g.rows[std::size_t(r)][0], NumText(r));
        if (c.rows > 2)
            EXPECT_LT(Val(g.rows[1][6]), Val(g.rows[2][6]));
    }
}

TEST(FlushingBlock, DrainageMixingAndTimes) {
    for (double sides : {1.0, 2.0}) {
        double hr = 2, qr = 400;
        flushDrainMix(hr, qr, 3, sides == 2 ? 100 : 200, sides);
        EXPECT_NEAR(hr, 7.0 / 3, 1e-12);
        EXPECT_EQ(qr, 600);
    }
    EXPECT_EQ("Flushing Time " + flushMinutesText(210) + "min + " + flushMinutesText(75) + "min",
              "Flushing Time  3.5min +  1.2min");
    EXPECT_EQ(flushMinutesText(5.9), " 0");
    EXPECT_EQ(flushHeadCell(0.25), " .25");
    EXPECT_EQ(flushHeadCell(-0.25), "-.25");
    EXPECT_EQ(flushFlowCell(100.4), " 100");
}

// The march against a hand-worked march of the same flat lateral, and the
// doubled line's emitter count.
TEST(FlushingBlock, MarchAgainstAHandMarch) {
    FlushBlockInputs in = smallBlock(50);
    const double q0 = 400, h0 = 1.5;
    const BlockMarch m = flushBlockMarch(in.lateral, h0, q0, false, true, false);
    double h = h0, q = q0, t = 0;
    int steps = 0;
    for (int i = 0; i * 0.5 <= 50; ++i) {
        q += 0.632 * std::sqrt(h);
        h += (0.5 - 0.07) * std::pow(q, 1.852) / std::pow(16.0, 4.872) * 0.333;
        t += 50 / (q / 3.6 / (0.64 * 3.141592654));
        ++steps;
    }
    EXPECT_EQ(m.steps, 101);
    EXPECT_EQ(steps, 101);
    EXPECT_NEAR(m.inletHead, h, 1e-12);
    EXPECT_NEAR(m.inletFlow, q, 1e-9);
    EXPECT_NEAR(m.time, t, 1e-9);
    EXPECT_EQ(flushBlockMarch(in.lateral, h0, q0, false, false, true).steps, 201);
    // A line climbing 30 m towards the inlet: the full pipe's head would fall
    // below 0, so the pipe runs part-full there at a head of 0 with dry
    // emitters, and the march goes on to the inlet from 0.
    in.lateral.segments = {{}, {50, -30}};
    const BlockMarch climb = flushBlockMarch(in.lateral, 1, q0, false, false, true);
    EXPECT_FALSE(climb.failed);
    EXPECT_EQ(climb.steps, 201);
    EXPECT_GT(climb.dry, 0);
    EXPECT_GE(climb.inletHead, 0);
}

// Marches made side by side give, lane by lane, the march made alone: to the
// bit, with their dry emitters and a failure among them.
TEST(FlushingBlock, MarchesSideBySideEqualMarchesAlone) {
    FlushBlockInputs in = smallBlock(30);
    in.lateral.pipe.insertionC = 0.002;
    in.lateral.pipe.insertionM = 0.7;
    in.lateral.segments = {{}, {10, 2}, {20, -9}};
    const std::vector<double> heads{-3, 0.4, 2.5, 12, 1};
    const std::vector<double> flows{300, 350, 400, 900, 1e200};
    for (int flags = 0; flags < 8; ++flags) {
        SCOPED_TRACE(flags);
        const bool nominal = flags & 1, timing = flags & 2, joined = flags & 4;
        std::vector<BlockMarch> side(heads.size());
        flushBlockMarches(in.lateral, heads, flows, nominal, timing, joined, side);
        int dry = 0, failed = 0;
        for (std::size_t i = 0; i < heads.size(); ++i) {
            const BlockMarch alone =
                flushBlockMarch(in.lateral, heads[i], flows[i], nominal, timing, joined);
            EXPECT_EQ(side[i].inletHead, alone.inletHead) << i;
            EXPECT_EQ(side[i].inletFlow, alone.inletFlow) << i;
            EXPECT_EQ(side[i].time, alone.time) << i;
            EXPECT_EQ(side[i].steps, alone.steps) << i;
            EXPECT_EQ(side[i].dry, alone.dry) << i;
            EXPECT_EQ(side[i].failed, alone.failed) << i;
            dry += alone.dry > 0;
            failed += alone.failed;
        }
        // The lanes cover what they are there for: a failure, and lines the
        // ground takes to 0.
        EXPECT_EQ(failed, 1);
        EXPECT_GT(dry, 0);
    }
}

// Without a walk the last nozzle check of layouts 2 and "1+2" widens the
// drainage 1 mm at a time; the box shows the bore the run used.
TEST(FlushingBlock, FinalNozzleCheckWidensByMillimetres) {
    for (FlushLayout layout : {FlushLayout::TwoSides, FlushLayout::Joined}) {
        FlushBlockInputs in = smallBlock(20, 1, 2);
        in.typedPressure = 2;
        in.drainageDiameter = 1;
        in.savedDistributerHead = 100; // no balance pass
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, layout, g, false);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(g.count(), 2);
        EXPECT_GT(r.drainageDiameter, 1);
        EXPECT_EQ(r.drainageDiameter, std::floor(r.drainageDiameter));
        EXPECT_EQ(r.drainageText, NumText(r.drainageDiameter) + " mm");
        EXPECT_EQ(r.label33, "Flushing Nozzle " + Str(r.drainageDiameter) + " mm");
    }
}

// The catalogue's 16/2 at 120 m on ground falling 6 m towards its far end,
// ten metres of laterals half a metre apart on both sides of a drainage
// picked at 20.4 mm: the run widens the drainage to the class's 36.8 mm,
// whose bore passes the outlet's flow, while the next whole millimetre,
// 37 mm, is wider than the pipe. The drainage is left open at its bore, and
// no pipe is widened for a rounding: the orifice law, worked out here,
// needs a nozzle between 36 and 36.8 mm for the outlet's flow at its head.
TEST(FlushingBlock, ANozzleWiderThanTheDrainageLeavesItOpen) {
    FlushBlockInputs in = dripline162Block(10);
    in.lateral.segments = {{}, {120, -6}};
    const double q = flushEndFlow(61, 13.8);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
    in.distance = 0.5;
    in.drainageDiameter = 20.4;
    FlushGrid g;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::TwoSides, g, false);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.drainageDiameter, 36.8);
    EXPECT_EQ(r.label33, "Flushing Nozzle open: 36.8 mm");
    const double head = g.values[1][3], flow = g.values[1][5]; // at the outlet
    const auto passes = [head](double mm) {
        return 0.95 * 3.141592653589793 / 4 * std::pow(mm / 1000, 2) *
               std::sqrt(2 * 9.80665 * head) * 3.6e6;
    };
    EXPECT_LT(passes(36), flow);
    EXPECT_GE(passes(36.8), flow);
}

TEST(FlushingBlock, UsConversion) {
    FlushGrid g;
    g.rows = {FlushGridRow{},
              {"1", " 13.79", " 1000", " .5", " 13.79", " 1000", " 1000"},
              {"2", " 10", " 500", " 1", " 2", " 500", " 500"}};
    auto labels = convertFlushGridToUs(g, false);
    EXPECT_EQ(g.rows[1][1], " 20");
    EXPECT_EQ(g.rows[1][3], " .73");
    EXPECT_EQ(g.rows[1][2], " 264");
    EXPECT_EQ(g.rows[1][6], " 264");
    EXPECT_EQ(g.rows[1][5], " 264.2");
    EXPECT_EQ(labels[0], " 20 Psi");
    EXPECT_EQ(labels[1], " 264 Gph");
    EXPECT_EQ(labels[2], g.rows[2][4] + " psi"); // drainage starts at the last row
    EXPECT_EQ(labels[3], " 20 psi");
    EXPECT_EQ(labels[4], " 264 gph");
}

// "No. Of Lateral" is where the walk along the distributer ends, a length:
// every refusal that names it says so, none calls it a count.
TEST(FlushingBlock, RefusalsSpeakOfTheWalkEndAsALength) {
    const std::string messages[] = {
        flushDistributerTooSmall(false),
        flushDistributerTooSmall(true, true),
        flushDrainageTooSmall(false),
        flushDrainageTooSmall(true, true),
        flushHeadsOutOfRange(),
        flushDistributerHeadAtZero(),
        flushDrainageHeadAtZero(),
        flushDrainageHeadAtZero(true),
        flushBlockUnsettled(10000),
        flushBlockTooLarge(),
        flushJoinedLineHeadTooHigh(false, 498),
        flushJoinedLineHeadTooHigh(true, 498),
    };
    for (const std::string &m : messages) {
        EXPECT_EQ(m.find("count"), std::string::npos) << m;
        const std::size_t named = m.find("\"No. Of Lateral\"");
        if (named != std::string::npos)
            EXPECT_NE(m.find("metres along the distributer", named), std::string::npos) << m;
    }
}

TEST(FlushingBlock, RefusalsAndUnsettledRuns) {
    struct Case {
        void (*change)(FlushBlockInputs &);
        const char *starts;
    };
    const Case cases[] = {
        {[](FlushBlockInputs &i) { i.distance = 0; }, "Lateral Distance"},
        {[](FlushBlockInputs &i) { i.walkEnd = -1; }, "No. Of Lateral"},
        {[](FlushBlockInputs &i) { i.lateral.spacing = 0; }, "Emitter spacing"},
        {[](FlushBlockInputs &i) { i.velocity = 0; }, "Flushing velocity"},
        {[](FlushBlockInputs &i) { i.lateral.length = 0; }, "Lateral length"},
        {[](FlushBlockInputs &i) { i.lateral.pipe.innerDiameter = 0; }, "Lateral inner"},
        {[](FlushBlockInputs &i) { i.distributerDiameter = 0; }, "Distributer"},
        {[](FlushBlockInputs &i) { i.drainageDiameter = 0; }, "Drainage"},
        // Blocks that could not finish in time, refused before any march.
        {[](FlushBlockInputs &i) { i.walkEnd = 1000, i.distance = 1; },
         "The distributer pipe is too small"},
        {[](FlushBlockInputs &i) { i.drainageDiameter = 1; }, "The drainage pipe is too small"},
        {[](FlushBlockInputs &i) { i.typedPressure = 20.5; }, "The inlet pressure is above 200 m"},
        {[](FlushBlockInputs &i) { i.flushInletHead = 201; }, "The lateral alone needs more"},
        {[](FlushBlockInputs &i) {
             i.walkEnd = 10000, i.distance = 1, i.lateral.length = 1250, i.lateral.spacing = 0.125;
         },
         "This block is too large for one run (10001 laterals of 10001 emitters)"},
        // Out of work after the first march: the run stops, nothing is shown.
        {[](FlushBlockInputs &i) { i.workBudget = 1000; }, "This block is too large for one run:"},
    };
    for (const Case &c : cases) {
        FlushBlockInputs in = smallBlock();
        c.change(in);
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, false);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(c.starts, 0), 0u) << r.error;
        EXPECT_EQ(g.count(), 1);
        // A block too large, or too much for its pipes, says which boxes to change.
        if (r.error.find("block") != std::string::npos)
            EXPECT_NE(r.error.find("\"No. Of Lateral\" (the metres along the distributer"),
                      std::string::npos)
                << r.error;
    }
    // No walk and no drainage head: the lateral alone is the block, its end
    // open to a drainage at a head of 0, which needs no nozzle; in every
    // layout, and with the end offset above 0 a nozzle is sized.
    for (FlushLayout layout : {FlushLayout::Single, FlushLayout::TwoSides, FlushLayout::Joined}) {
        FlushBlockInputs in = smallBlock(20, 1, 2);
        in.typedPressure = 0;
        in.flushInletHead = 0;
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, layout, g, false);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(g.count(), 2);
        EXPECT_EQ(g.values[1][3], 0);
        EXPECT_EQ(r.label33, "Flushing Nozzle none: head 0");
        EXPECT_EQ(r.drainageDiameter, in.drainageDiameter);
        in.typedPressure = 3;
        const FlushBlockResult raised = flushBlockRun(in, layout, g, false);
        ASSERT_TRUE(raised.ok) << raised.error;
        EXPECT_GT(g.values[1][3], 0);
        EXPECT_EQ(raised.label33.rfind("Flushing Nozzle  ", 0), 0u) << raised.label33;
        EXPECT_NE(raised.label33.find(" mm"), std::string::npos) << raised.label33;
    }
}

// A rerun walks the distributer down from the head of its grid's row 1: from
// the grid of a smaller block (5 laterals on a 16.2 mm distributer) the
// distributer of 21 laterals falls so far that its far laterals cannot flush
// from any drainage head below the head bound. The rerun is refused for its
// distributer, naming the single press first, the grid as it was.
TEST(FlushingBlock, HeadsAtOrBelowZeroAreRefused) {
    FlushBlockInputs in = dripline162Block(5);
    in.distributerDiameter = 16.2;
    FlushGrid small;
    ASSERT_TRUE(flushBlockRun(in, FlushLayout::Single, small, false).ok);
    in.walkEnd = 20;
    FlushGrid g = small;
    const FlushBlockResult r = flushBlockRerun(in, FlushLayout::Single, g);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, flushDistributerTooSmall(false, true, FlushPressShows::FeedEnd));
    EXPECT_EQ(r.error.find("u/d"), std::string::npos);
    EXPECT_EQ(g.rows, small.rows);
}

// A two-sided block from a sweep, on a hump, whose rerun ("u/d") once met
// ever smaller flow shortages, each a restart, until its restarts ran out:
// topped up by at least a litre an hour, it settles, and every row's lateral
// marched from its own end head and end flow needs at most its distributer
// head (to the tenth of a millimetre of a landing) and passes the flushing
// flow.
TEST(FlushingBlock, AFarOutletRerunWhoseShortagesShrinkSettles) {
    FlushBlockInputs in = dripline162Block(15);
    in.lateral.emitterK = 0.82854649731868713;
    in.lateral.emitterX = 0.5;
    in.lateral.pipe = {13.8, 0, 1.68, 0};
    in.lateral.spacing = 0.5;
    in.lateral.length = 66;
    in.lateral.segments = {{}, {41, 4.4}, {25, -4.4}};
    in.velocity = 46;
    const double q = flushEndFlow(46, 13.8);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
    in.typedPressure = 0.6;
    in.distance = 0.5;
    in.distributerDiameter = 36.8;
    FlushGrid g;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::TwoSides, g, true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(r.stats.restarts, 100);
    ASSERT_EQ(g.count(), 32);
    for (int row = 1; row < g.count(); ++row) {
        const auto &v = g.values[std::size_t(row)];
        const BlockMarch m = flushBlockMarch(in.lateral, v[2], v[4], false, false, false);
        EXPECT_LE(m.inletHead, v[0] + 1e-4) << row;
        EXPECT_GE(v[4], q * (1 - 1e-9)) << row;
    }
}

// The weakest lateral's end velocity of a block built as its rows show:
// every lateral at its row's distributer head, the drainage of the bore
// shown emptying through the nozzle shown.
double builtWeakest(const FlushBlockInputs &in, const FlushBlockResult &r, const FlushGrid &g,
                    int sides = 1) {
    BuiltLateral b{
        in.lateral.emitterK,        in.lateral.emitterX,        in.lateral.pipe.innerDiameter,
        in.lateral.pipe.insertionC, in.lateral.pipe.insertionM, in.lateral.pipe.lengthE,
        in.lateral.spacing,         in.lateral.length,          {}};
    for (std::size_t i = 1; i < in.lateral.segments.size(); ++i)
        b.segments.emplace_back(in.lateral.segments[i].length, in.lateral.segments[i].drop);
    std::vector<double> heads;
    for (int row = 1; row < g.count(); ++row)
        heads.push_back(g.values[std::size_t(row)][0]);
    const auto at = r.label33.find_first_of("0123456789");
    if (at == std::string::npos || r.label33.find("open") != std::string::npos) {
        ADD_FAILURE() << r.label33;
        return 0;
    }
    const BuiltBlockResult c =
        builtBlockCheck(b, sides, in.distance, heads, r.drainageDiameter, Val(r.label33.substr(at)));
    EXPECT_TRUE(c.converged);
    return c.weakestVelocity;
}

// An everyday block of the 20/2 law from a sweep, "u/d": laterals of the
// given length over the given ground, y apart up to n, on the panel's
// manifolds and the class list, from 1 bar.
FlushBlockInputs everyday202Block(double length, std::vector<ProfileSegment> ground, double y,
                                  double n) {
    FlushBlockInputs in = dripline202Block(n);
    in.lateral.length = length;
    in.lateral.segments = std::move(ground);
    const double q = flushEndFlow(61, 18);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 18), q).inletHead;
    in.distance = y;
    in.drainageText = "";
    in.classList = class4Pipes();
    in.savedDistributerHead = 10;
    in.farOutletChosen = true;
    return in;
}

// A sweep's block of the 20/2 law, 111.9 m on ground falling 7.17 m toward
// the inlet, 30 laterals 0.75 m apart on a 32.6 mm distributer, drained by
// 51.4 mm, "u/d": the drainage's mixed head keeps raising the start head,
// each rise taking more flow, past the 200 m bound. Taken as the pipe it is,
// from row 1 again, the drainage flushes the block from about 128 m. Built
// as pipes (every lateral at its row's distributer head, the drainage of the
// bore shown emptying through the nozzle shown), its weakest lateral passes
// the class; it was once refused for its distributer.
TEST(FlushingBlock, AFarOutletBlockPastTheBoundWithTheMixedHeadFlushesAsAPipe) {
    FlushBlockInputs in = everyday202Block(111.9, {{}, {111.9, 7.17}}, 0.75, 30);
    in.distributerDiameter = 32.6;
    in.drainageDiameter = 51.4;
    FlushGrid g;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(neededHead(g), 150);
    EXPECT_LE(r.stats.work, kFlushBlockWorkBudget);
    EXPECT_GE(builtWeakest(in, r, g), 61 - 0.05);
}

// A humped block whose laterals, at start heads below the one its rerun
// reaches, each take more than at that head: the distributer's flow is
// topped up many times, a lateral at a time, before the lower head shows
// that it flushes. The block stands metres lower than where the rerun's
// climb found it, and built as pipes it still flushes.
TEST(FlushingBlock, AFarOutletBlockStandsLowerWhereItsFlowNeedsManyTopUps) {
    const FlushBlockInputs in = everyday202Block(64, {{}, {32, -4.91}, {32, 4.91}}, 0.5, 30);
    FlushGrid g;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(g.values[1][0], 12); // 16.5 m with few top-ups
    EXPECT_GE(builtWeakest(in, r, g), 61 - 0.05);
}

// Blocks whose flow, taken back, leaves their laterals more head, so that
// each of them takes more: what is left past the last lateral falls steeply
// as the total rises. In a humped block of layout 1 the outlet would then
// need a nozzle wider than the drainage, and the flow is taken back as far
// as the drainage allows (its last row carried 3,884 l/h for 1,214 taken).
// In a humped block with laterals on both sides, false position from one
// side closed in a few litres an hour a walk; it closes in from both sides
// (2,960 l/h for 971 taken). Each distributer carries little more than its
// laterals take, and built as shown each block still flushes.
TEST(FlushingBlock, AFarOutletBlockCarriesWhatItsLateralsTake) {
    struct Case {
        double length;
        std::vector<ProfileSegment> ground;
        double y, n;
        FlushLayout layout;
        int sides;
    };
    const Case cases[] = {
        {140.7, {{}, {70.7, 3.43}, {70, -3.43}}, 0.75, 60, FlushLayout::Single, 1},
        {75.2, {{}, {37.2, 5.39}, {38, -5.39}}, 1, 60, FlushLayout::TwoSides, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        const FlushBlockInputs in = everyday202Block(c.length, c.ground, c.y, c.n);
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, c.layout, g, true);
        ASSERT_TRUE(r.ok) << r.error;
        const std::size_t last = g.values.size() - 1;
        const double carried = g.values[last][1];
        const double takes = g.values[last - 1][1] - g.values[last][1];
        EXPECT_LT(carried, 1.1 * takes);
        EXPECT_GE(builtWeakest(in, r, g, c.sides), 61 - 0.05);
    }
}

// A sweep's block of 2 laterals 10 m apart that the typed 1 bar sets: a
// double click reruns it from the press's row 1, which stands a metre above
// the press's start head, less than the look below's first metre above the
// typed pressure. It tries the lowest step at once, and stands within a step
// of its press (a metre above it before); built as shown it still flushes.
TEST(FlushingBlock, ADoubleClickOnABlockTheTypedPressureSetsStandsBesideItsPress) {
    FlushBlockInputs in = everyday202Block(74.9, {{}, {74.9, -5.44}}, 10, 20);
    in.distributerDiameter = 73.6;
    in.drainageDiameter = 73.6;
    FlushGrid g;
    const FlushBlockResult press = flushBlockRun(in, FlushLayout::Single, g, true);
    ASSERT_TRUE(press.ok) << press.error;
    const double pressRow1 = g.values[1][0];
    EXPECT_LT(pressRow1, in.typedHead() + 1); // the typed pressure set it
    in.drainageDiameter = press.drainageDiameter;
    const FlushBlockResult r = flushBlockRerun(in, FlushLayout::Single, g);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LE(g.values[1][0], pressRow1 + 0.1 + 1e-9); // 11.982 m for 10.991 before
    EXPECT_GE(builtWeakest(in, r, g), 61 - 0.05);
}

// Double clicks from a sweep whose drainage, taken as the pipe it is, falls
// to 0 at start heads below the one that flushes the block: the start head
// climbs to the head, or the refusal, that rising 0.1 m a restart reaches,
// row for row, in fewer restarts.
TEST(FlushingBlock, AFarOutletRerunClimbsToWhereTheTenthsOfAMetreLead) {
    struct Case {
        double k, x, d, insertion, spacing, length;
        std::vector<ProfileSegment> segments;
        double velocity, typed, y, n, distributer;
        bool shown;
    };
    // clang-format off
    const Case cases[] = {
        {1.5852111291228126, 0.3, 20.4, 1.8e-7, 0.3, 65, {{}, {33, -0.4}, {32, 2.6}},
         76, 2.5, 10, 20, 57.8, true},
        {1.0693448625633337, 0.3, 17.4, 0, 0.3, 241, {{}, {241, 0}},
         46, 0.6, 5, 55, 57.8, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        FlushBlockInputs in = smallBlock();
        in.lateral.emitterK = c.k;
        in.lateral.emitterX = c.x;
        in.lateral.pipe.innerDiameter = c.d;
        in.lateral.pipe.insertionC = c.insertion;
        in.lateral.pipe.insertionM = 1.68;
        in.lateral.spacing = c.spacing;
        in.lateral.length = c.length;
        in.lateral.segments = c.segments;
        in.velocity = c.velocity;
        const double q = flushEndFlow(c.velocity, c.d);
        in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, c.d), q).inletHead;
        in.typedPressure = c.typed;
        in.distance = c.y;
        in.walkEnd = c.n;
        in.distributerDiameter = c.distributer;
        in.drainageDiameter = 21;
        in.classList = {{"25", "21"},   {"32", "27.2"}, {"40", "36.8"}, {"50", "44"},
                        {"63", "57.8"}, {"75", "66"},   {"90", "79.2"}, {"110", "101.6"}};
        const Outcome stepped = runIt(in, FlushLayout::Joined, false, 2);
        const Outcome climbed = runIt(in, FlushLayout::Joined, true, 2);
        ASSERT_EQ(climbed.result.ok, c.shown) << climbed.result.error;
        EXPECT_EQ(stepped.result.ok, c.shown) << stepped.result.error;
        expectSameBlock(climbed, stepped);
        EXPECT_LT(climbed.result.stats.restarts, stepped.result.stats.restarts);
        for (int row = 1; c.shown && row < climbed.grid.count(); ++row) {
            const auto &v = climbed.grid.values[std::size_t(row)];
            const BlockMarch m =
                flushBlockMarch(in.lateral, v[2], v[4], in.nominalWalkFlow, false, true);
            EXPECT_LE(m.inletHead, v[0] + 1e-4) << row;
            EXPECT_GE(v[4], q * (1 - 1e-9)) << row;
        }
    }
}

// A double click's rerun refused for its distributer names first the single
// press of the layout, which shows its press's block again, then the larger
// distributer; never "u/d". Where "u/d" is on, the press shows the block
// with its outlet at the far end. Here the rerun walks further than the
// press did, so that its distributer's friction alone passes the head bound.
TEST(FlushingBlock, ADoubleClickRefusedForItsDistributerNamesTheSinglePress) {
    FlushBlockInputs in = dripline162Block(5);
    in.distributerDiameter = 16.2;
    FlushGrid pressed;
    ASSERT_TRUE(flushBlockRun(in, FlushLayout::Single, pressed, false).ok);
    in.walkEnd = 40;
    for (const bool farOutlet : {false, true}) {
        SCOPED_TRACE(farOutlet);
        in.farOutletChosen = farOutlet;
        FlushGrid g = pressed;
        const FlushBlockResult r = flushBlockRerun(in, FlushLayout::Single, g);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.error,
                  flushDistributerTooSmall(
                      false, true, farOutlet ? FlushPressShows::FarEnd : FlushPressShows::FeedEnd));
        EXPECT_NE(r.error.find(farOutlet ? "A single press of the layout flushes it with the "
                                           "drainage outlet at the far end"
                                         : "A single press of the layout flushes it with the "
                                           "drainage outlet at the feed end; or pick a larger "
                                           "distributer pipe"),
                  std::string::npos)
            << r.error;
        EXPECT_EQ(r.error.find("u/d"), std::string::npos);
        EXPECT_EQ(g.rows, pressed.rows);
    }
    // A run with its rerun ("u/d"), which a press runs, names no press.
    FlushGrid g;
    const FlushBlockResult ud = flushBlockRun(in, FlushLayout::Single, g, true);
    ASSERT_FALSE(ud.ok);
    EXPECT_EQ(ud.error.find("single press"), std::string::npos) << ud.error;
}

// A run that starts over more often than it may says so in its own words,
// not as a block too large; the steps it made are counted as it goes. Joined
// laterals of 200 m whose line alone needs more than the head bound are
// refused for that line, with its length, not for the drainage pipe.
TEST(FlushingBlock, RestartCapAndJoinedLineSayWhatHappened) {
    FlushBlockInputs in = smallBlock();
    FlushGrid g;
    FlushBlockProgress progress;
    const FlushBlockResult full =
        flushBlockRun(in, FlushLayout::Single, g, false, nullptr, &progress);
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(progress.work.load(), full.stats.work);
    ASSERT_GT(full.stats.restarts, 0);
    in.restartBudget = 0;
    FlushGrid none;
    const FlushBlockResult capped = flushBlockRun(in, FlushLayout::Single, none, false);
    EXPECT_EQ(capped.error, flushBlockUnsettled(0));
    EXPECT_EQ(capped.error.find("million"), std::string::npos);

    FlushGrid joined;
    const FlushBlockResult j =
        flushBlockRun(dripline16Block(200, 2), FlushLayout::Joined, joined, false);
    EXPECT_EQ(j.error, flushJoinedLineHeadTooHigh(false, 400));
    EXPECT_NE(j.error.find("line of 400 m"), std::string::npos);
    EXPECT_NE(j.error.find("velocity"), std::string::npos);
    EXPECT_NE(flushJoinedLineHeadTooHigh(true, 400).find("290 psi"), std::string::npos);
    EXPECT_NE(flushJoinedLineHeadTooHigh(true, 400).find("line of 1312 ft"), std::string::npos);
}

// The work bound counts emitter steps, never time: the benchmarks' large
// block gives the same grid run alone and beside two threads busy with block
// runs of their own, well within the bound.
TEST(FlushingBlock, LargeBlockGivesTheSameGridWhateverElseRuns) {
    const FlushBlockInputs in = dripline16Block();
    FlushGrid alone;
    const FlushBlockResult a = flushBlockRun(in, FlushLayout::Single, alone, false);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(alone.count(), 152);
    EXPECT_LT(2 * a.stats.work, kFlushBlockWorkBudget);

    std::atomic<bool> done{false};
    const auto busy = [&done] {
        while (!done.load()) {
            FlushGrid g;
            flushBlockRun(smallBlock(50, 20, 1), FlushLayout::Single, g, false);
        }
    };
    std::thread first(busy), second(busy);
    FlushGrid beside;
    const FlushBlockResult b = flushBlockRun(in, FlushLayout::Single, beside, false);
    done.store(true);
    first.join();
    second.join();
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(beside.rows, alone.rows);
    EXPECT_EQ(b.label32, a.label32);
    EXPECT_EQ(b.label33, a.label33);
    EXPECT_EQ(b.drainageText, a.drainageText);
    EXPECT_EQ(b.stats.steps, a.stats.steps);
}

// Every kind of work counts against the one budget, and the gauge moves with
// it. The benchmarks' large block (the 16 mm dripline at 200 m with 150
// laterals) finishes within the budget after some 17 million emitter steps
// and hundreds of thousands of raises of 0.0001 m. With a budget of two
// million, it stops at the first count past it, a count of its steps, its
// laterals and its raises; the gauge stands just short of full. No bound
// shows that the block cannot finish, so the run says that it ran out of
// work.
TEST(FlushingBlock, RaisesAndLateralsCountAsWork) {
    FlushBlockInputs in = dripline16Block();
    in.headBoundsUpFront = false;
    in.workBudget = 2'000'000;
    FlushGrid g;
    FlushBlockProgress progress;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, false, nullptr, &progress);
    EXPECT_EQ(r.error, flushBlockTooLarge());
    const FlushBlockStats &s = r.stats;
    EXPECT_GT(s.raises, 0);
    EXPECT_EQ(s.work, s.steps + s.laterals * kFlushLateralWork + s.raises / kFlushRaisesPerWork);
    EXPECT_LT(s.steps, in.workBudget);
    // Past the budget by no more than one lateral's work: its march, or the
    // search's three, and its raises.
    EXPECT_GT(s.work, in.workBudget);
    EXPECT_LE(s.work,
              in.workBudget + 3 * 1001 + kFlushLateralWork + 2'000'000 / kFlushRaisesPerWork);
    EXPECT_EQ(progress.work.load(), s.work);
    EXPECT_GE(progress.share.load(), 0.98);
    EXPECT_LT(progress.share.load(), 1);
    EXPECT_EQ(g.count(), 1);
}

// A refusal names what stops the block, in the units the window shows. One
// lateral whose emitters stand 5 cm apart on a 160 mm pipe: its friction
// runs backwards, so no raise of its end head brings its inlet up to the
// distributer head, which is well within the bound.
TEST(FlushingBlock, RefusalsNameTheCauseInTheWindowsUnits) {
    FlushBlockInputs in = dripline162Block(1);
    in.lateral.spacing = 0.05;
    in.lateral.length = 50;
    in.lateral.segments = {{}, {50, 0}};
    in.lateral.pipe = {147.6, 0, 0, 0};
    const double q = flushEndFlow(61, 147.6);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 147.6), q).inletHead;
    in.distributerDiameter = in.drainageDiameter = 130.8;
    struct Case {
        bool us, feet;
        const char *spacing;
    };
    for (const Case c :
         {Case{false, false, "7 cm"}, Case{true, false, "2.76 in."}, Case{true, true, "0.23 ft"}}) {
        SCOPED_TRACE(c.spacing);
        in.us = c.us;
        in.spacingInFeet = c.feet;
        in.typedPressure = c.us ? 14.5 : 1;
        FlushGrid g;
        const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, false);
        ASSERT_FALSE(r.ok);
        EXPECT_EQ(r.error, flushLateralCannotReach(c.us, c.feet, 0.05, 0));
        EXPECT_NE(r.error.find("less than " + std::string(c.spacing) + " apart"), std::string::npos)
            << r.error;
        EXPECT_EQ(r.error.find("pipe is too small"), std::string::npos);
        // One stop at the end, also after a spacing in "in.".
        EXPECT_TRUE(r.error.ends_with(" " + std::string(c.spacing) +
                                      (c.spacing == std::string("2.76 in.") ? "" : ".")))
            << r.error;
        EXPECT_EQ(r.error.find(".."), std::string::npos) << r.error;
    }
    // At a spacing with a positive friction length the lateral's own limit
    // names the spacing, the length and the velocity.
    EXPECT_NE(flushLateralCannotReach(false, false, 0.3, 0).find("emitter spacing or length"),
              std::string::npos);
    // Heads in psi in US units, in metres of head otherwise.
    for (const std::string &m : {flushDistributerTooSmall(true), flushDrainageTooSmall(true),
                                 flushInletPressureTooHigh(true), flushLateralHeadTooHigh(true)}) {
        EXPECT_NE(m.find("290 psi"), std::string::npos) << m;
        EXPECT_EQ(m.find(" m of head"), std::string::npos) << m;
    }
    EXPECT_NE(flushDistributerTooSmall(false).find("200 m of head"), std::string::npos);
}

// A run stops at its next march once its cancel flag is set, and says it was
// cancelled, with no message and the grid untouched.
TEST(FlushingBlock, CancelFlagStopsTheRun) {
    std::atomic<bool> cancel{true};
    FlushGrid g;
    const FlushBlockResult r =
        flushBlockRun(dripline16Block(), FlushLayout::Single, g, true, &cancel);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(g.count(), 1);
    EXPECT_LE(r.stats.marches, 1);
}

} // namespace

namespace {

// How far a run has come, read from another thread as a progress bar reads
// it: it never falls, and it is full only once the run has its result. A run,
// a run with its rerun and a rerun alone end full; a run stopped by its
// cancel flag or by its restart bound ends short of full.
TEST(FlushingBlock, ProgressRisesAndIsFullOnlyWithTheResult) {
    struct Case {
        const char *what;
        bool rerunOnly, rerunAfter, cancelled, noRestarts, full;
    };
    const Case cases[] = {
        {"run", false, false, false, false, true},
        {"run and rerun", false, true, false, false, true},
        {"rerun", true, false, false, false, true},
        {"cancelled", false, false, true, false, false},
        {"restart bound", false, false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FlushBlockInputs in = smallBlock();
        if (c.noRestarts)
            in.restartBudget = 0;
        FlushGrid g;
        if (c.rerunOnly)
            ASSERT_TRUE(flushBlockRun(in, FlushLayout::Single, g, false).ok);
        FlushBlockProgress progress;
        std::atomic<bool> cancel{c.cancelled};
        std::atomic<bool> ended{false};
        std::vector<double> seen;
        std::thread reader([&] {
            while (!ended.load())
                if (const double v = progress.share.load(); seen.empty() || v != seen.back())
                    seen.push_back(v);
        });
        const FlushBlockResult r =
            c.rerunOnly
                ? flushBlockRerun(in, FlushLayout::Single, g, &cancel, &progress)
                : flushBlockRun(in, FlushLayout::Single, g, c.rerunAfter, &cancel, &progress);
        ended.store(true);
        reader.join();
        EXPECT_EQ(r.ok, c.full) << r.error;
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        if (c.full)
            EXPECT_EQ(progress.share.load(), 1);
        else
            EXPECT_LT(progress.share.load(), 1);
    }
}

} // namespace

namespace {

// A rerun that meets a nozzle wider than its drainage pipe takes the next
// pipe of the list and starts again from row 1 as it found it, not from the
// row 1 it has rewritten meanwhile: it then shows what a rerun from the same
// grid with that pipe from the start shows.
TEST(FlushingBlock, RerunEnlargementStartsFromTheRowItFound) {
    int enlarged = 0;
    for (FlushLayout layout : {FlushLayout::Single, FlushLayout::TwoSides})
        for (double n : {10.0, 16.0, 24.0}) {
            SCOPED_TRACE(n);
            FlushBlockInputs in = smallBlock(40, n, 2);
            in.drainageDiameter = 13.6;
            in.drainageText = "16 mm";
            in.classList = {{" 16 mm", "13.6"}, {" 20 mm", "16"},   {" 25 mm", "20.4"},
                            {" 32 mm", "27.2"}, {" 40 mm", "36.8"}, {" 50 mm", "46"}};
            FlushGrid run;
            const FlushBlockResult r = flushBlockRun(in, layout, run, false);
            ASSERT_TRUE(r.ok) << r.error;
            // The rerun starts from the run's pipe; where it needs a larger
            // one it takes it.
            in.drainageDiameter = r.drainageDiameter;
            FlushGrid rerun = run;
            const FlushBlockResult rr = flushBlockRerun(in, layout, rerun);
            ASSERT_TRUE(rr.ok) << rr.error;
            if (rr.drainageDiameter == in.drainageDiameter)
                continue;
            ++enlarged;
            FlushBlockInputs wide = in;
            wide.drainageDiameter = rr.drainageDiameter;
            FlushGrid direct = run;
            const FlushBlockResult d = flushBlockRerun(wide, layout, direct);
            ASSERT_TRUE(d.ok) << d.error;
            EXPECT_EQ(rerun.rows, direct.rows);
            EXPECT_EQ(rr.label32, d.label32);
            EXPECT_EQ(rr.label33, d.label33);
        }
    EXPECT_GT(enlarged, 0);
}

} // namespace

namespace {

// A law of k 2.3 and x 0.5 on a 26.2 mm lateral at 0.5 m, 50 m with its far
// end 8.1 m below the inlet, flushed at 58 cm/s with the drainage opening at
// the far end, two laterals 2 m apart on a 9.8 mm distributer and a 27.2 mm
// drainage at 1.9 bar: the rerun starts from the head the distributer's
// friction gives row 1, where its first lateral's end head does not settle.
// The refusal names the distributer, and a 17 mm one finishes the block; no
// flushing velocity does, the distributer carrying every lateral's flow.
TEST(FlushingBlock, AnUnsettledRerunNamesTheDistributerThatSetItsStart) {
    FlushBlockInputs in;
    in.lateral.emitterK = 2.3;
    in.lateral.emitterX = 0.5;
    in.lateral.pipe.innerDiameter = 26.2;
    in.lateral.spacing = 0.5;
    in.lateral.length = 50;
    in.lateral.segments = {{}, {50, -8.1}};
    const auto inletHead = [&in] {
        const double q = flushEndFlow(in.velocity, 26.2);
        in.flushInletHead = flushNeededHead(flushMarch(in.lateral, flushEndHead(q, 26.2), q));
    };
    in.velocity = 58;
    inletHead();
    in.typedPressure = 1.9;
    in.distance = 2;
    in.walkEnd = 2;
    in.distributerDiameter = 9.8;
    in.drainageDiameter = 27.2;
    in.drainageText = "32 mm";
    in.classList = {{" 32 mm", "27.2"}, {" 40 mm", "34"}};
    in.savedDistributerHead = 10;
    FlushGrid g;
    const FlushBlockResult r = flushBlockRun(in, FlushLayout::Single, g, true);
    EXPECT_EQ(r.error, flushFirstLateralUnsettled(true));
    EXPECT_NE(r.error.find("larger distributer pipe"), std::string::npos);
    in.distributerDiameter = 17;
    EXPECT_TRUE(flushBlockRun(in, FlushLayout::Single, g, true).ok);
}

} // namespace
