// Flushing over ground a pipe really runs on, through the window: a lateral
// over a crest, joined laterals on falling ground, a block on steeper and
// steeper falls, against marches and a block written here from the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "integration/flushing_road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

// The lateral the window computed, for the marches below: its emitter law,
// bore, losses, spacing, length and the ground it measured from its far end.
struct PhysLateral {
    double k, x, d, c, m, e, s, length;
    std::vector<std::pair<double, double>> ground; // (length, drop) from the far end
};

PhysLateral lateralOf(const hadarrcd *h) {
    const SharedState &s = shared();
    PhysLateral p{s.EmitterK.num(),
                  s.EmitterX.num(),
                  s.LateralInnerDiameter.num(),
                  s.InsertionLossCoefficient.num(),
                  s.InsertionLossExponent.num(),
                  s.SpacingLengthCorrection.num(),
                  s.EmitterSpacing.num(),
                  h->LateralLength,
                  {}};
    for (std::size_t i = 1; i < h->lastRun().segments.size(); ++i)
        if (h->lastRun().segments[i].length > 0)
            p.ground.emplace_back(h->lastRun().segments[i].length, h->lastRun().segments[i].drop);
    return p;
}

struct PhysMarch {
    double head, flow;
    int dry;
};

// A line of `laterals` laterals end to end marched from its open end: each
// emitter gives k h^x at its head, each spacing towards the inlet adds the
// insertion loss, the friction and the ground's fall under it (each lateral on
// the ground from its own far end, level beyond). The full pipe cannot hold
// a head below 0: there it takes air and runs part-full, its head that of
// the open air, 0, and its emitters give nothing.
PhysMarch physMarch(const PhysLateral &p, double head, double flow, int laterals = 1) {
    const auto slopeAt = [&](double x) {
        double along = std::fmod(x + 1e-9, p.length) - 1e-9;
        if (x >= p.length * laterals - 1e-9) // the last lateral's ground goes on
            along = x - p.length * (laterals - 1);
        for (const auto &[len, drop] : p.ground) {
            if (along < len - 1e-9)
                return drop / len;
            along -= len;
        }
        return 0.0;
    };
    int dry = 0;
    // The emitters stand at a counter grown by one spacing at a time while it
    // is not past the line's length, as the window counts them.
    int i = 0;
    for (double at = 0; at <= laterals * p.length; at += p.s, ++i) {
        const double q = head > 0 ? p.k * std::pow(head, p.x) : 0;
        dry += head == 0;
        flow += q;
        head += p.c * std::pow(flow, p.m) +
                0.333 * (p.s - 0.07 + p.e) * std::pow(flow, 1.852) / std::pow(p.d, 4.872) +
                p.s * slopeAt(i * p.s);
        head = std::max(0.0, head);
    }
    return {head, flow, dry};
}

double endFlowAt(double velocity, double d) {
    return 3.6 * velocity * std::pow(d / 20, 2) * 3.141592654;
}
double exitHeadOf(double flow, double d) {
    return 10 * std::pow(flow / 39.6 / (d * d), 2);
}

// The least end head whose march brings the inlet to `inlet`, by halving:
// the inlet head rises with the end head.
template <class March> double endHeadFor(double lo, double inlet, March march) {
    double hi = lo + 1;
    while (march(hi) < inlet)
        hi = lo + 2 * (hi - lo);
    for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
        const double mid = (lo + hi) / 2;
        (march(mid) < inlet ? lo : hi) = mid;
    }
    return hi;
}

// A single block (layout 1) as the physics has it: the first lateral's inlet
// exactly at the start head, every other lateral's inlet exactly at the
// distributer head at its place, the drainage head the flow-weighted mean of
// what joins it. Row 1's distributer head, or -1 where the block would need
// a restart (a drainage head at 0).
double physBlockRow1(const PhysLateral &p, double velocity, double startHead, double y, double n,
                     double distributer, double drainage) {
    const double qe = endFlowAt(velocity, p.d), hx = exitHeadOf(qe, p.d);
    const double end =
        endHeadFor(hx, startHead, [&](double h) { return physMarch(p, h, qe).head; });
    PhysMarch first = physMarch(p, end, qe);
    if (first.head < startHead) // the ground drives it past the start head at E = 0
        first = physMarch(p, hx, qe);
    double dh = first.head, qd = first.flow, hr = std::max(0.0, end - hx), qr = qe;
    const auto friction = [](double dist, double q, double dia) {
        return dist * std::pow(q, 1.852) / std::pow(dia, 4.872) / 3;
    };
    for (double pos = y; pos <= n; pos += y) {
        dh += friction(y, qd, distributer);
        hr -= friction(y, qr, drainage);
        if (hr <= 0)
            return -1;
        const auto inletFrom = [&](double ht) {
            return physMarch(p, ht, std::sqrt((ht - hr) / 10) * p.d * p.d * 39.6).head;
        };
        double ht = hr + hx;
        if (inletFrom(ht) < dh)
            ht = endHeadFor(ht, dh, inletFrom);
        const double qt = std::sqrt((ht - hr) / 10) * p.d * p.d * 39.6;
        qd += physMarch(p, ht, qt).flow;
        hr = hr * qr / (qr + qt) + ht * qt / (qr + qt);
        qr += qt;
    }
    return dh;
}

class FlushingGround : public FlushingRoad {};

// The 20/2 at 250 m over a 6 m crest at its middle: the full pipe would hold
// heads below 0 on the climb from the far end to the crest, where the pipe
// runs part-full by gravity instead. Poor and Good offer the heads that flush
// it with every head at 0 or above, those of a march from the physics, and
// say where it runs part-full.
TEST_F(FlushingGround, LateralOverACrest) {
    hadarrcd *h = driplineOnProfile({"Label23", "Image7"}, "250", {{"250", "0"}, {"125", "6"}},
                                    "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    const PhysLateral p = lateralOf(h);
    ASSERT_EQ(p.ground.size(), 2u);
    struct Case {
        TextBox *box;
        const char *velocity;
        double head; // m
    } cases[] = {{h->Text3, "46", 9.01}, {h->Text4, "61", 10.89}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.velocity);
        c.box->setText("");
        c.box->setText(c.velocity);
        const double q = endFlowAt(Val(c.velocity), p.d);
        const PhysMarch phys = physMarch(p, exitHeadOf(q, p.d), q);
        const double offered = shared().FlushInletHead.num();
        EXPECT_NEAR(offered, phys.head, 0.02);
        EXPECT_NEAR(offered, c.head, 0.02);
        EXPECT_GT(phys.dry, 0);
        std::string partFull = c.box == h->Text3 ? "Poor" : "Good";
        partFull += ": the pipe runs part-full by gravity over";
        EXPECT_NE(caption(h->groundNote).find(partFull), std::string::npos)
            << caption(h->groundNote);
    }
    // A block at the Good velocity starts its first lateral from the head
    // the class offers: that lateral runs part-full over the crest, and the
    // block's note says so of its rows.
    h->Text4->setText("");
    h->Text4->setText("61");
    h->Text1->setText("1");
    h->Text2->setText("4");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    ASSERT_TRUE(lastMessages().empty());
    EXPECT_NE(
        caption(h->groundNote).find(" part-full by gravity where the ground takes the head to 0"),
        std::string::npos)
        << caption(h->groundNote);
    Forms::unloadAll();
    settle();
}

// The 16/2 at 120 m flushed as joined laterals ("1+2"), 31 laterals half a
// metre apart: with its far end 6 m down, and over a 3 m crest at its middle,
// the line runs part-full where the ground takes its head to 0 instead of
// having its end raised 4 m at a time, and the block needs far less head.
TEST_F(FlushingGround, JoinedLinesOnFallingGroundAndOverACrest) {
    struct Case {
        const char *name;
        std::vector<FlushingRoad::ProfilePoint> points;
        double most; // m at row 1
    } cases[] = {{"far end 6 m down", {{"120", "-6"}}, 60},
                 {"3 m crest", {{"120", "0"}, {"60", "3"}}, 80}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hadarrcd *h = nullptr;
        if (c.points.size() == 1)
            h = driplineOnProfile({"Label22", "Image5"}, "120", {c.points[0]}, "50");
        else
            h = driplineOnProfile({"Label22", "Image5"}, "120", {c.points[0], c.points[1]}, "50");
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        h->Text1->setText("0.5");
        h->Text2->setText("31");
        clearMessages();
        ASSERT_TRUE(press(h->Option25)); // "1+2"
        EXPECT_TRUE(lastMessages().empty())
            << (lastMessages().empty() ? "" : lastMessages()[0].text.toStdString());
        ASSERT_GT(h->Grid2->Rows(), 2);
        const double row1 = Val(h->Grid2->textMatrixStd(1, 1));
        EXPECT_GT(row1, 0);
        EXPECT_LT(row1, c.most);
        Forms::unloadAll();
        settle();
    }
}

// The 20/2 at 250 m on uniform ground falling towards its far end, four
// laterals 10 m apart (walk end 30) in layout 1: the first lateral lands on
// the start head, so row 1 is the typed 10 m and the distributer's friction,
// as a block from the physics has it, however steep the fall; no lateral of
// the rows is said to run part-full, and every lateral flushes.
TEST_F(FlushingGround, SteeperFallNeedsNoMoreHead) {
    struct Case {
        const char *fall;
        double row1; // m, the physics block's
    } cases[] = {{"-8", 10.062}, {"-10", 10.067}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fall);
        hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", c.fall, "70"); // 20/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        h->Text1->setText("10");
        h->Text2->setText("30");
        clearMessages();
        ASSERT_TRUE(press(h->Option23));
        ASSERT_TRUE(lastMessages().empty());
        ASSERT_EQ(h->Grid2->Rows(), 5);
        const double row1 = Val(h->Grid2->textMatrixStd(1, 1));
        const PhysLateral p = lateralOf(h);
        const double phys = physBlockRow1(
            p, h->FlushVelocity, std::max(10.0, shared().FlushInletHead.num()), 10, 30,
            shared().DistributerInnerDiameter.num(), shared().DrainageInnerDiameter.num());
        EXPECT_NEAR(phys, c.row1, 0.005);
        EXPECT_NEAR(row1, phys, 0.005);
        EXPECT_NEAR(row1, c.row1, 0.05);
        const double qe = endFlowAt(h->FlushVelocity, p.d);
        for (int r = 1; r < 5; ++r) {
            EXPECT_GT(Val(h->Grid2->textMatrixStd(r, 3)), 0) << r;
            EXPECT_GE(Val(h->Grid2->textMatrixStd(r, 5)), std::floor(qe)) << r;
        }
        EXPECT_EQ(caption(h->groundNote).find("of these rows"), std::string::npos)
            << caption(h->groundNote);
        Forms::unloadAll();
        settle();
    }
}

// The 16/2 at 120 m with its far end 6 m down, 31 laterals half a metre
// apart, layout 1, run and "u/d": no lateral of the rows shown meets a head
// of 0, so no word on the slope is shown, whatever trial passes met.
TEST_F(FlushingGround, NoSlopeWordWhereNoRowMeetsIt) {
    hadarrcd *h = vekOnFallingGround("Label22", "Image5", "120", "-6", "50"); // 16/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text1->setText("0.5");
    h->Text2->setText("31");
    for (bool ud : {false, true}) {
        SCOPED_TRACE(ud);
        if (ud)
            ASSERT_TRUE(press(h->Command2)); // "u/d"
        clearMessages();
        ASSERT_TRUE(press(h->Option23));
        ASSERT_TRUE(lastMessages().empty());
        ASSERT_GT(h->Grid2->Rows(), 2);
        // The block's own word stands after the classes' lines.
        EXPECT_EQ(caption(h->groundNote).find("of these rows"), std::string::npos)
            << caption(h->groundNote);
        EXPECT_EQ(caption(h->flushNote).find("slope"), std::string::npos) << caption(h->flushNote);
    }
    Forms::unloadAll();
    settle();
}

} // namespace
