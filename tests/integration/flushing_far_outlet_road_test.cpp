// Blocks whose drainage opens at the far end ("u/d"), as a user runs them:
// every row's lateral, marched here from the physics from the row's own end
// head and end flow, needs no more head at its inlet than the row's
// distributer head and passes at least the flushing flow; a block of one
// lateral is shown; the block's line says where its drainage opens and what
// set its start head.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "integration/flushing_road_fixture.h"
#include "lateral/built_block_check.h"
#include "lateral/flushing_limits.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

// The lateral as the window analysed it, read from what it shows and shares.
struct HandLateral {
    double k, x, d, s, c, m, e, length;
    // The ground from the far end: (length, drop towards the inlet) a segment.
    std::vector<std::pair<double, double>> ground;

    double slopeAt(double fromEnd) const {
        for (const auto &[len, drop] : ground) {
            if (fromEnd < len - 1e-9)
                return drop / len;
            fromEnd -= len;
        }
        return 0;
    }
    // From the open end at head h with flow q, emitter by emitter: each adds
    // its flow, then the spacing's insertion loss, Hazen-Williams friction over
    // the spacing less 7 cm plus e, and the ground's fall. A pipe never holds
    // a head below 0: there it runs part-full, its emitters dry.
    double inletHead(double h, double q) const { return inlet(h, q).first; }
    // The inlet head and the inlet flow: what the lateral takes from the
    // distributer.
    std::pair<double, double> inlet(double h, double q) const {
        int i = 0;
        for (double p = 0; p <= length; p += s, ++i) {
            q += h > 0 ? k * std::pow(h, x) : 0;
            h += c * std::pow(q, m) +
                 (s - 0.07 + e) * std::pow(q, 1.852) / std::pow(d, 4.872) * 0.333 +
                 s * slopeAt(i * s);
            h = std::max(0.0, h);
        }
        return {h, q};
    }
    // Two laterals joined end to end: one line of twice the length, each
    // lateral on its own ground from the drainage end.
    HandLateral joined() const {
        HandLateral two = *this;
        two.length = 2 * length;
        two.ground.clear();
        double along = 0;
        for (const auto &[len, drop] : ground) {
            if (along >= length)
                break;
            const double kept = std::min(len, length - along);
            two.ground.emplace_back(kept, drop * kept / len);
            along += kept;
        }
        if (along < length)
            two.ground.emplace_back(length - along, 0);
        two.ground.insert(two.ground.end(), ground.begin(), ground.end());
        return two;
    }
};

class FarOutletRoad : public FlushingRoad {
protected:
    // Every row's lateral, marched by hand from the row's own end head and
    // end flow, needs no more than its distributer head (within 5 cm) and
    // passes at least the class flow. A line of two joined laterals is so
    // long that its inlet moves by decimetres within the grid's rounding of
    // its end head and flow: it is marched from the least heads the row's
    // texts stand for.
    static void expectEveryRowFlushes(hadarrcd *h, const HandLateral &lat, bool rounded = false) {
        const double headBelow = rounded ? 0.0005 : 0, flowBelow = rounded ? 0.5 : 0;
        const double classFlow = 61 * 3.6 * std::pow(lat.d / 20, 2) * 3.141592654;
        for (int r = 1; r < h->Grid2->Rows(); ++r) {
            SCOPED_TRACE(r);
            const double distributer = Val(cell(h->Grid2, r, 1));
            const double endFlow = Val(cell(h->Grid2, r, 5)); // to a whole l/h
            EXPECT_GE(endFlow + 0.5, classFlow);
            EXPECT_LE(lat.inletHead(Val(cell(h->Grid2, r, 3)) - headBelow, endFlow - flowBelow),
                      distributer + 0.05);
        }
    }
    // The nozzle shown passes the drainage flow of the outlet's row at its
    // head, by the orifice law worked out here: a nozzle of discharge
    // coefficient 0.95 passes 0.95 x (pi/4) d^2 x sqrt(2 g h). It is the
    // least whole millimetre that does, or, where that is wider than the
    // drainage's bore, the drainage is left open at that bore, which passes
    // it. The grid's texts are taken at the rounding's worst for each check.
    // An outlet at a head of 0 needs no nozzle.
    static void expectNozzlePassesTheOutletFlow(hadarrcd *h, int outletRow) {
        const double flow = Val(cell(h->Grid2, outletRow, 6)); // l/h, to a whole one
        const double head = Val(cell(h->Grid2, outletRow, 4)); // m, to a millimetre
        const std::string shown = caption(h->Label33);
        // The caption fits its label, as does the widest an open drainage gives.
        const QFontMetrics fm(h->Label33->font());
        for (const std::string &t : {shown, std::string("Flushing Nozzle open: 999.9 mm")})
            EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(t)), h->Label33->width()) << t;
        if (!(head > 0)) { // the outlet opens at a head of 0
            EXPECT_EQ(shown, "Flushing Nozzle none: head 0");
            return;
        }
        const auto passes = [](double mm, double metres) {
            const double area = 3.141592653589793 / 4 * std::pow(mm / 1000, 2);
            return 0.95 * area * std::sqrt(2 * 9.80665 * metres) * 3.6e6; // l/h
        };
        const double bore = shared().DrainageInnerDiameter.num();
        const std::string open = "Flushing Nozzle open:";
        if (shown.rfind(open, 0) == 0) {
            EXPECT_EQ(shown, open + Str(Int(bore * 10 + 0.5) / 10) + " mm");
            EXPECT_GE(passes(bore, head + 0.0005), flow - 0.5) << shown;
            EXPECT_LT(passes(std::ceil(bore) - 1, head - 0.0005), flow + 0.5) << shown;
            return;
        }
        ASSERT_EQ(shown.rfind("Flushing Nozzle ", 0), 0u) << shown;
        ASSERT_TRUE(shown.ends_with(" mm")) << shown;
        const double nozzle = Val(shown.substr(16));
        EXPECT_EQ(nozzle, std::floor(nozzle)) << shown;
        EXPECT_GE(passes(nozzle, head + 0.0005), flow - 0.5) << shown;
        EXPECT_LT(passes(nozzle - 1, head - 0.0005), flow + 0.5) << shown;
        EXPECT_LE(nozzle, bore) << shown;
    }
    // "u/d" turned on, laterals `distance` apart to `walkEnd`, and the
    // layout pressed: the block is shown, no message.
    static void showFarOutletBlock(hadarrcd *h, OptionButton *layout, const char *distance,
                                   const char *walkEnd) {
        ASSERT_TRUE(press(h->Command2)); // "u/d"
        h->Text1->setText(distance);
        h->Text2->setText(walkEnd);
        clearMessages();
        ASSERT_TRUE(press(layout));
        ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
    }
    static HandLateral handLateral(hadarrcd *h) {
        const SharedState &s = shared();
        HandLateral lat{s.EmitterK.num(),
                        s.EmitterX.num(),
                        s.LateralInnerDiameter.num(),
                        s.EmitterSpacing.num(),
                        s.InsertionLossCoefficient.num(),
                        s.InsertionLossExponent.num(),
                        s.SpacingLengthCorrection.num(),
                        h->LateralLength,
                        {}};
        const auto &segments = h->lastRun().segments;
        for (std::size_t i = 1; i < segments.size(); ++i)
            if (segments[i].length > 0)
                lat.ground.emplace_back(segments[i].length, segments[i].drop);
        return lat;
    }
};

// The catalogue's Vek 16/2 at 30 cm and 1 bar, 120 m, computed to a flow
// variation of 50 %, on level ground and with its far end 6 m below the
// inlet; flushed at Good (61 cm/s) with the drainage opening at the far end,
// 31 m of distributer half a metre apart, in layouts 1 and "1 2". Its rows
// once showed the flushing flow at laterals whose own heads passed about
// 42 cm/s, under a nozzle that throttled the block.
TEST_F(FarOutletRoad, EveryRowIsALateralItsOwnHeadsFlush) {
    struct Case {
        const char *farEnd;
        OptionButton *hadarrcd::*layout;
        int rows;
    };
    for (const Case c : {Case{"0", &hadarrcd::Option23, 64}, Case{"-6", &hadarrcd::Option23, 64},
                         Case{"0", &hadarrcd::Option24, 64}, Case{"-6", &hadarrcd::Option24, 64}}) {
        SCOPED_TRACE(std::string(c.farEnd) + (c.layout == &hadarrcd::Option23 ? " 1" : " 1 2"));
        hadarrcd *h = vekOnFallingGround("Label22", "Image5", "120", c.farEnd, "50"); // 16/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        ASSERT_NO_FATAL_FAILURE(showFarOutletBlock(h, h->*c.layout, "0.5", "31"));
        ASSERT_EQ(h->Grid2->Rows(), c.rows);

        const HandLateral lat = handLateral(h);
        const double classFlow = 61 * 3.6 * std::pow(lat.d / 20, 2) * 3.141592654;
        double worst = -1e9;
        for (int r = 1; r < h->Grid2->Rows(); ++r) {
            SCOPED_TRACE(r);
            const double distributer = Val(cell(h->Grid2, r, 1));
            const double endHead = Val(cell(h->Grid2, r, 3));
            const double endFlow = Val(cell(h->Grid2, r, 5)); // to a whole l/h
            EXPECT_GE(endFlow + 0.5, classFlow);
            const double needs = lat.inletHead(endHead, endFlow);
            EXPECT_LE(needs, distributer + 0.05);
            worst = std::max(worst, needs - distributer);
        }
        // The weakest lateral is on its limit: the drainage head is set by it.
        EXPECT_GT(worst, -0.05);
        // The last row's distributer still carries what its lateral takes,
        // and the drainage carries each row's end flow once, no other.
        const int last = h->Grid2->Rows() - 1;
        const double takes =
            lat.inlet(Val(cell(h->Grid2, last, 3)), Val(cell(h->Grid2, last, 5))).second;
        EXPECT_GE(Val(cell(h->Grid2, last, 2)) + 1, takes);
        const double sides = c.layout == &hadarrcd::Option24 ? 2 : 1;
        double endFlows = 0;
        for (int r = 1; r <= last; ++r)
            endFlows += sides * Val(cell(h->Grid2, r, 5));
        EXPECT_NEAR(Val(cell(h->Grid2, last, 6)), endFlows, sides * 0.5 * last + 1);
        // The nozzle passes the outlet's flow and fits the drainage pipe
        // the block ends with (37 mm on the falling ground, where the
        // outlet needs 37.15 mm, once throttled the block).
        expectNozzlePassesTheOutletFlow(h, last);
        EXPECT_NE(caption(h->flushNote).find("Drainage outlet at the far end."), std::string::npos)
            << caption(h->flushNote);
        Forms::unloadAll();
        settle();
    }
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, flow variation 70 %, 60 m
// with its far end 12 m above the inlet: a block of one lateral (a walk end
// below the lateral distance) is that lateral's row, its end open to a
// drainage at a head of 0, which needs no nozzle. Its feed end is its far
// end: "u/d" and a double click show the row a press shows, in every
// layout, and "Lateral Discharge" shows what the row's lateral takes.
// Without "u/d" its line says the drainage opens at the feed end.
TEST_F(FarOutletRoad, ABlockOfOneLateralIsShown) {
    for (const char *walkEnd : {"0", ".5"}) {
        SCOPED_TRACE(walkEnd);
        hadarrcd *h = vekOnFallingGround("Label23", "Image7", "60", "12", "70"); // 20/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        h->Text1->setText("1");
        h->Text2->setText(walkEnd);
        for (OptionButton *layout : {h->Option23, h->Option24, h->Option25}) {
            SCOPED_TRACE(layout->objectName().toStdString());
            clearMessages();
            ASSERT_TRUE(press(layout));
            ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
            ASSERT_EQ(h->Grid2->Rows(), 2);
            EXPECT_EQ(cell(h->Grid2, 1, 0), "1");
            EXPECT_EQ(caption(h->Label33), "Flushing Nozzle none: head 0");
            EXPECT_EQ(Val(cell(h->Grid2, 1, 4)), 0);
            EXPECT_EQ(caption(h->Label28),
                      "Lateral Discharge " + Trim(cell(h->Grid2, 1, 2)) + " l/h");
            const std::string line = caption(h->flushNote);
            if (layout == h->Option23) {
                EXPECT_EQ(cell(h->Grid2, 1, 1), " 10.814");
                EXPECT_EQ(line.rfind("Flushed at Good 61 cm/s: 1 lateral.", 0), 0u) << line;
                EXPECT_NE(line.find("Drainage outlet at the feed end."), std::string::npos) << line;
            }
            std::vector<std::string> press1;
            for (int c = 1; c < 7; ++c)
                press1.push_back(cell(h->Grid2, 1, c));
            const std::string nozzle = caption(h->Label33), note = caption(h->groundNote);
            const auto expectThePressBlock = [&] {
                ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
                ASSERT_EQ(h->Grid2->Rows(), 2);
                for (int c = 1; c < 7; ++c)
                    EXPECT_EQ(cell(h->Grid2, 1, c), press1[std::size_t(c - 1)]) << c;
                EXPECT_EQ(caption(h->Label33), nozzle);
                EXPECT_EQ(caption(h->groundNote), note);
                EXPECT_EQ(caption(h->Label28),
                          "Lateral Discharge " + Trim(cell(h->Grid2, 1, 2)) + " l/h");
            };
            {
                SCOPED_TRACE("double click");
                userDoubleClick(layout);
                expectThePressBlock();
            }
            {
                SCOPED_TRACE("u/d");
                ASSERT_TRUE(press(h->Command2)); // "u/d"
                ASSERT_TRUE(press(layout));
                expectThePressBlock();
                ASSERT_TRUE(press(h->Command2)); // "u/d" off again
            }
        }
        Forms::unloadAll();
        settle();
    }
}

// The Vek 20/2 at 250 m on ground falling 10 m towards its far end needs no
// head at Good, yet the block starts at the typed 1 bar: its line says so,
// and says where the drainage opens, for the run and for its rerun, whose
// rows start from the run's row 1 and do not carry the typed-start words.
TEST_F(FarOutletRoad, TheBlocksLineSaysWhatSetIt) {
    for (bool farOutlet : {false, true}) {
        SCOPED_TRACE(farOutlet);
        hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "-10", "70"); // 20/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        EXPECT_EQ(caption(h->Label22), "Head Pressure 0 bar");
        if (farOutlet)
            ASSERT_TRUE(press(h->Command2)); // "u/d"
        h->Text1->setText("10");
        h->Text2->setText("30");
        clearMessages();
        ASSERT_TRUE(press(h->Option23));
        ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
        const std::string line = caption(h->flushNote);
        EXPECT_EQ(line.rfind("Flushed at Good 61 cm/s: 4 laterals, 10 m apart. ", 0), 0u) << line;
        EXPECT_NE(line.find(farOutlet ? "Drainage outlet at the far end."
                                      : "Drainage outlet at the feed end."),
                  std::string::npos)
            << line;
        // The run starts at the typed head; the "u/d" rows start from the
        // run's row 1, the distributer head at the feed, which is not it.
        EXPECT_EQ(line.find("Started at the typed 1 bar; Good alone needs 0 bar.") !=
                      std::string::npos,
                  !farOutlet)
            << line;
        Forms::unloadAll();
        settle();
    }
}

// The Vek 20/2 at 250 m on ground falling 6 m towards its far end, 30 m of
// distributer with laterals 10 m apart, joined two to a line ("1+2"), its
// drainage opening at the far end: the near laterals' end heads keep the
// mixed drainage head above what the far ones flush against, yet a drainage
// pipe flushes every line. The block is shown, every line at its own heads.
TEST_F(FarOutletRoad, JoinedLinesThatADrainagePipeFlushesAreShown) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "-6", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6));                                       // "Flushing Velocity"
    ASSERT_NO_FATAL_FAILURE(showFarOutletBlock(h, h->Option25, "10", "30")); // "1+2"
    ASSERT_EQ(h->Grid2->Rows(), 5);
    expectEveryRowFlushes(h, handLateral(h).joined(), true);
    EXPECT_NE(caption(h->flushNote).find("Drainage outlet at the far end."), std::string::npos)
        << caption(h->flushNote);
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, flow variation 70 %, 60 m
// with its far end 8 m below the inlet, on a 25 mm drainage pipe from the
// pipe data base: one lateral ("No. Of Lateral" 0, 2 m apart) joined
// ("1+2"), double clicked. Its outlet needs a nozzle of 3.42 mm, once shown
// as 3 mm, which passes four fifths of the flow; without "u/d" the press
// alone shows the same lateral. Each shows a nozzle that passes it.
TEST_F(FarOutletRoad, TheNozzleShownPassesTheOutletsFlow) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "60", "-8", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_TRUE(press(h->Text7));
    auto *pipes = Forms::find<tavlaot>("tavlaot");
    ASSERT_NE(pipes, nullptr);
    pipes->Grid1->clickCell(4, 4);
    settle();
    ASSERT_EQ(h->Text7->textBytes(), "25 mm");
    h->Text1->setText("2");
    h->Text2->setText("0");
    clearMessages();
    userDoubleClick(h->Option25);
    ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
    ASSERT_EQ(h->Grid2->Rows(), 2);
    EXPECT_EQ(caption(h->Label33), "Flushing Nozzle  4 mm");
    expectNozzlePassesTheOutletFlow(h, 1);
    for (OptionButton *layout : {h->Option23, h->Option24, h->Option25}) {
        ASSERT_TRUE(press(layout));
        ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
        expectNozzlePassesTheOutletFlow(h, 1);
    }
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, flow variation 70 %, 250 m
// over a hump 6 m high at its middle, a hundred laterals 2 m apart on the
// panel's own manifolds in layout "1 2": the distributer is too small for
// them. With "u/d" the block is refused for its distributer, in its words,
// before its first march, as the press without "u/d" refuses it; it once
// searched its far outlet for seconds and named the drainage head.
TEST_F(FarOutletRoad, ADistributerTooSmallIsRefusedAtOnceWithTheFarOutlet) {
    hadarrcd *h = driplineOnProfile({"Label23", "Image7"}, "250", {{"250", "0"}, {"125", "6"}},
                                    "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text1->setText("2");
    const std::string feedEnd = refusalAt(h, h->Option24, "200");
    EXPECT_EQ(feedEnd, flushDistributerTooSmall(false)) << feedEnd;
    EXPECT_EQ(h->lastBlockStats().steps, 0);
    ASSERT_TRUE(press(h->Command2)); // "u/d"
    const std::string farEnd = refusalAt(h, h->Option24, "200");
    EXPECT_EQ(farEnd, flushDistributerTooSmall(false, true)) << farEnd;
    EXPECT_EQ(h->lastBlockStats().steps, 0);
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, flow variation 70 %, 150 m on
// level ground, flushed at Good with the drainage opening at the far end:
// 60 laterals 5 m apart on a distributer of the pipe base's 90 mm class 10
// (73.6 mm bore), on the panel's own 63 mm drainage, which the run widens.
// Built as pipes, held here from the physics alone (every lateral at the
// distributer head its row shows, the drainage of the bore shown emptying
// through the nozzle shown), its weakest lateral passes the class. Row 1
// stands near the least start head that flushes it: built so, it flushes
// from about 34.8 m, and the rerun once showed 40.1 m, its distributer
// carrying flow no lateral took.
TEST_F(FarOutletRoad, TheBlockShownFlushesBuiltAsPipes) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "150", "0", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    pick32mmDistributer(h, 10, 73.6);  // 90 mm class 10
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(showFarOutletBlock(h, h->Option23, "5", "295"));
    const int last = h->Grid2->Rows() - 1;
    ASSERT_EQ(last, 60);
    EXPECT_LT(Val(cell(h->Grid2, 1, 1)), 37.5);
    expectEveryRowFlushes(h, handLateral(h));
    expectNozzlePassesTheOutletFlow(h, last);
    const HandLateral lat = handLateral(h);
    const double takes =
        lat.inlet(Val(cell(h->Grid2, last, 3)), Val(cell(h->Grid2, last, 5))).second;
    EXPECT_NEAR(Val(cell(h->Grid2, last, 2)), takes, 0.05 * takes + 1);
    BuiltLateral built{lat.k, lat.x, lat.d, lat.c, lat.m, lat.e, lat.s, lat.length, lat.ground};
    std::vector<double> heads;
    for (int r = 1; r <= last; ++r)
        heads.push_back(Val(cell(h->Grid2, r, 1)));
    const std::string nozzle = caption(h->Label33);
    ASSERT_EQ(nozzle.rfind("Flushing Nozzle ", 0), 0u) << nozzle;
    ASSERT_EQ(nozzle.find("open"), std::string::npos) << nozzle;
    const BuiltBlockResult b = builtBlockCheck(
        built, 1, 5, heads, shared().DrainageInnerDiameter.num(), Val(nozzle.substr(16)));
    ASSERT_TRUE(b.converged);
    EXPECT_GE(b.weakestVelocity, 61 - 0.05) << "lateral " << b.weakest + 1;
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, flow variation 10 %, 250 m
// with its far end 2 m below the inlet, 80 laterals 1 m apart on the panel's
// own 63 mm manifolds, "u/d", layout 1. Its drainage must grow past every
// pipe of the list, which once took a whole start-head climb per millimetre
// and ended "too large for one run". It is shown, every row's lateral
// flushing at its own heads under a nozzle that passes its outlet's flow,
// its distributer carrying what the laterals take.
TEST_F(FarOutletRoad, ABlockWhoseDrainageGrowsPastTheListIsShown) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "-2", "10"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_NO_FATAL_FAILURE(showFarOutletBlock(h, h->Option23, "1", "80"));
    ASSERT_EQ(h->Grid2->Rows(), 82);
    EXPECT_LE(h->lastBlockStats().work, kFlushBlockWorkBudget);
    expectEveryRowFlushes(h, handLateral(h));
    expectNozzlePassesTheOutletFlow(h, 81);
    // The last distributer carries what its lateral takes, no flow beside it
    // (its climb once left about eight times that there).
    const HandLateral lat = handLateral(h);
    const double takes = lat.inlet(Val(cell(h->Grid2, 81, 3)), Val(cell(h->Grid2, 81, 5))).second;
    EXPECT_NEAR(Val(cell(h->Grid2, 81, 2)), takes, 0.05 * takes + 1);
}

} // namespace
