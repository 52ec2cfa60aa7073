// The flushing of one lateral: end flow and head of a velocity, and the march
// back to the inlet, against a march worked out here step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "lateral/flushing.h"
#include "lateral/flushing_block.h"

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

// A lateral marched from its open end as the physics has it: the open end
// stands at its own head; each emitter gives k * h^0.5 at its head and the
// spacing towards the inlet adds the insertion loss, the friction and the
// ground's fall over it, the slope of the segment the spacing lies on (level
// beyond the profile). No pipe holds a head below 0: where the full pipe's
// would fall there, the pipe takes air through its emitters and runs
// part-full at the open air's head, 0, its emitters giving nothing. A joined
// line runs over two laterals, each on the profile from its own far end over
// its own length.
struct HandMarch {
    double head = 0, flow = 0, lastFlow = 0;
    int steps = 0, dry = 0;
};

HandMarch handMarch(const FlushLateral &lat, double head, double flow, bool joined = false) {
    std::vector<std::pair<double, double>> ground; // (start, slope) of each stretch
    double at = 0;
    for (int lateral = 0; lateral < (joined ? 2 : 1); ++lateral) {
        double along = 0;
        for (std::size_t i = 1; i < lat.segments.size() && lat.segments[i].length > 0; ++i) {
            ground.emplace_back(at + along, lat.segments[i].drop / lat.segments[i].length);
            along += lat.segments[i].length;
        }
        at += lat.length;
        ground.emplace_back(at - lat.length + along, 0.0); // level beyond the profile
    }
    const auto slopeAt = [&](double x) {
        double slope = 0;
        for (const auto &[start, s] : ground)
            if (start <= x + 1e-9)
                slope = s;
        return slope;
    };
    HandMarch m;
    m.head = head;
    m.flow = flow;
    const double length = joined ? 2 * lat.length : lat.length;
    for (int i = 0; i * lat.spacing <= length + 1e-9; ++i) {
        const double q = m.head > 0 ? lat.emitterK * std::sqrt(m.head) : 0;
        m.dry += m.head == 0;
        m.flow += q;
        m.lastFlow = q;
        const double friction = 0.333 * std::pow(m.flow, 1.852) *
                                (lat.spacing - 0.07 + lat.pipe.lengthE) /
                                std::pow(lat.pipe.innerDiameter, 4.872);
        m.head += lat.pipe.insertionC * std::pow(m.flow, lat.pipe.insertionM) + friction +
                  slopeAt(i * lat.spacing) * lat.spacing;
        if (m.head < 0)
            m.head = 0;
        ++m.steps;
    }
    return m;
}

// The panel's march and the block runs' march against the hand march on
// level ground and on one and two segments, falling and rising towards the
// inlet: the head at the inlet sees the ground's rise or fall between the
// lateral's ends. The junk in the slot that ends a profile is never read.
TEST(FlushMarch, MarchesMatchAHandMarchOnAnyGround) {
    struct Case {
        const char *name;
        std::vector<ProfileSegment> segments;
        double fall; // the ground's fall from the far end to the inlet (m)
    };
    const Case cases[] = {
        {"level", {}, 0},
        {"far end 2 m up", {{0, 0}, {40, 2}, {0, 7}}, 2},
        {"far end 2 m down", {{0, 0}, {40, -2}, {0, 7}}, -2},
        {"up then down", {{0, 0}, {10, 0.5}, {20, -0.4}, {0, 7}}, 0.1},
        {"down then up", {{0, 0}, {10, -0.5}, {20, 0.4}, {0, 7}}, -0.1},
        // A lateral shorter than the typed ground lies over its far end; the
        // ground goes on beyond its inlet.
        {"profile beyond the inlet", {{0, 0}, {60, 3}}, 2},
    };
    const double q0 = flushEndFlow(61, 16);
    const double h0 = flushEndHead(q0, 16);
    const FlushMarchResult level = flushMarch(lateral(40, 1), h0 + 1, q0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FlushLateral lat = lateral(40, 1, c.segments);
        const HandMarch hand = handMarch(lat, h0 + 1, q0);
        const FlushMarchResult r = flushMarch(lat, h0 + 1, q0);
        ASSERT_TRUE(r.marched);
        EXPECT_EQ(r.steps, 41);
        EXPECT_NEAR(r.inletHead, hand.head, 1e-9);
        EXPECT_NEAR(r.inletFlow, hand.flow, 1e-9);
        EXPECT_NEAR(r.emitterFlow, hand.lastFlow, 1e-12);
        EXPECT_EQ(r.dryEmitters, hand.dry);
        EXPECT_DOUBLE_EQ(r.marchedLength, 41);
        EXPECT_TRUE(r.note.empty());
        // A far end above the inlet raises the inlet head, one below it
        // lowers it.
        if (c.fall == 0)
            EXPECT_EQ(r.inletHead, level.inletHead);
        else
            EXPECT_GT((r.inletHead - level.inletHead) * c.fall, 0);
        const BlockMarch b = flushBlockMarch(lat, h0 + 1, q0, false, false, false);
        EXPECT_NEAR(b.inletHead, hand.head, 1e-9);
        EXPECT_NEAR(b.inletFlow, hand.flow, 1e-9);
        const HandMarch line = handMarch(lat, h0 + 1, q0, true);
        const BlockMarch j = flushBlockMarch(lat, h0 + 1, q0, false, false, true);
        EXPECT_EQ(j.steps, 81);
        EXPECT_EQ(j.dry, line.dry);
        EXPECT_NEAR(j.inletHead, line.head, 1e-9);
        EXPECT_NEAR(j.inletFlow, line.flow, 1e-9);
    }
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

    // A far end below the inlet: the climb takes the head to 0, where the
    // pipe runs part-full and its emitters give nothing; the march goes on
    // from 0, never below it.
    lat = lateral(20, 1, {{0, 0}, {5, -5}});
    r = flushMarch(lat, 0.02, 441.5);
    ASSERT_TRUE(r.marched);
    EXPECT_GT(r.dryEmitters, 0);
    EXPECT_LT(r.dryEmitters, r.steps);
    EXPECT_GE(r.inletHead, 0);
    EXPECT_TRUE(r.note.empty());

    // Nominal flow: every emitter gives k at any head above 0.
    lat = lateral(9, 1);
    lat.nominalFlow = true;
    r = flushMarch(lat, 5, 0);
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

namespace {

// What a class's march says about the ground, metric and US: nothing while
// the pipe runs full all along; the length where it runs part-full at a head
// of 0, named by where it lies; or, where the inlet needs no head at all,
// that the slope alone gives the velocity, the head offered being 0.
TEST(FlushMarch, GroundWordsAndTheHeadOffered) {
    const std::string held = ", where the ground takes its head to 0.";
    const std::string words = "Good: the pipe runs part-full by gravity over ";
    struct Case {
        double inletHead;
        int low;
        bool us;
        double from, to;
        int stretches;
        bool crest, farEnd;
        std::string words;
        double offered;
    } cases[] = {
        {12.3, 0, false, 0, 0, 0, false, false, "", 12.3},
        {12.3, 170, false, 109, 159.7, 1, true, true,
         words + "the last 51 m, from the crest at 109 m to the far end" + held, 12.3},
        {12.3, 170, false, 109, 159.7, 1, false, true,
         words + "the last 51 m, from 109 m along the lateral to the far end" + held, 12.3},
        // From the inlet to the far end: the whole lateral.
        {12.3, 170, false, 0.04, 51, 1, false, true, words + "the whole lateral" + held, 12.3},
        {12.3, 20, false, 40, 45.7, 1, true, false,
         words + "6 m, from 40 m to 46 m along the lateral" + held, 12.3},
        {12.3, 2, false, 3.24, 7.5, 2, false, false,
         words + ".6 m in all, between 3.2 m and 7.5 m along the lateral" + held, 12.3},
        {12.3, 170, true, 109, 159.7, 1, true, true,
         words + "the last 167 ft, from the crest at 358 ft to the far end" + held, 12.3},
        {0, 400, false, 0, 0, 0, false, false,
         "Good: no head needed; the slope alone gives 61 cm/s or more.", 0},
        {0, 400, true, 0, 0, 0, false, false,
         "Good: no head needed; the slope alone gives 2.0 ft/s or more.", 0},
        {0, 831, false, 0, 249, 1, false, true, "", 0}, // dry from the open end: no velocity
    };
    for (const Case &c : cases) {
        FlushMarchResult r;
        r.marched = true;
        r.inletHead = c.inletHead;
        r.dryEmitters = c.low;
        r.dryFrom = c.from;
        r.dryTo = c.to;
        r.dryStretches = c.stretches;
        r.dryFromCrest = c.crest;
        r.dryToFarEnd = c.farEnd;
        r.steps = 831;
        EXPECT_EQ(
            flushGroundNote("Good", c.us ? "2.0" : "61", c.us ? "ft/s" : "cm/s", r, 0.3, c.us),
            c.words);
        EXPECT_EQ(flushNeededHead(r), c.offered);
    }
}

// A lateral over a hump (level from the inlet to 60 m, up 3 m to its top at
// 90 m, down 3 m to its far end at 120 m): the march finds its pipe dry from
// the top on to the far end, its water falling by gravity, and nowhere else.
TEST(FlushMarch, APartFullStretchIsFoundWhereItLies) {
    // Segments from the far end: 30 m rising 3 m toward the inlet, 30 m
    // falling 3 m, then level.
    FlushLateral l = lateral(120, 0.3, {{}, {30, -3}, {30, 3}, {60, 0}});
    l.pipe.insertionC = 0; // friction alone: less than the climb of a spacing
    const double q = flushEndFlow(61, 16);
    const FlushMarchResult r = flushMarch(l, flushEndHead(q, 16), q);
    ASSERT_TRUE(r.marched);
    ASSERT_GT(r.dryEmitters, 0);
    EXPECT_EQ(r.dryStretches, 1);
    EXPECT_TRUE(r.dryToFarEnd);
    EXPECT_TRUE(r.dryFromCrest);
    // The top stands 90 m along: the last dry emitter toward the inlet lies
    // within a spacing of it, and the stretch's length is its dry emitters'.
    EXPECT_NEAR(r.dryFrom, 90, 0.3 + 1e-9);
    EXPECT_NEAR(r.dryTo - r.dryFrom, (r.dryEmitters - 1) * 0.3, 1e-6);
}

} // namespace
