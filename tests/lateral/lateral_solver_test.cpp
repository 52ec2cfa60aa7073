/*
 * Runs the lateral calculation from typed boxes to shown results. A test takes a still fixture,
 * which gives the boxes for a SharedState, then changes boxes or state and calls runLateral. It
 * checks both the returned LateralResult and the values the run leaves in the same SharedState.
 * The fixture call comes before the changes, so nothing it sets can replace them. The ground
 * profile cutter is also called directly, because the march depends on the segments it makes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/emitter_law.h"
#include "lateral/lateral_fixtures.h"
#include "lateral/lateral_solver.h"

// Unit 1 takes the spacing in inches and unit 2 in feet, while pressure is in psi and length in
// feet for both. So 12 in. becomes 0.3048 m, 45 ft becomes about 13.716 m and 600 ft becomes
// 182.88 m. Unit 0 takes metres and bar, with 10 m of head to the bar.
TEST(LateralInputs, UsUnitsBecomeMetres) {
    struct Case {
        double unit;
        const char *spacing, *pressure, *length;
        double S, H, L;
    };
    const Case cases[] = {
        {1, "12", "30", "600", 12 * 0.0254, 20.684, 600 / 3.28084},
        {2, "45", "30", "600", 45 * 0.30479999, 20.684, 600 / 3.28084},
        {0, " .3", "2", "200", 0.3, 20, 200},
    };
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s);
        s.UnitSystem = c.unit;
        b.txtm = c.spacing;
        b.txtp = c.pressure;
        b.txtm1 = c.length;
        const LateralResult r = runLateral(s, b);
        SCOPED_TRACE(c.unit);
        ASSERT_TRUE(r.runDone);
        // The expected value must use the same factor as the run. Spacing in feet goes through
        // 0.30479999 and length through 3.28084, and the two differ by more than this exact
        // comparison allows.
        EXPECT_DOUBLE_EQ(s.EmitterSpacing.num(), c.S);
        // The expected heads are written to three decimals, so the tolerance is half of the last
        // one.
        EXPECT_NEAR(s.InletHead.num(), c.H, 5e-4);
        EXPECT_DOUBLE_EQ(r.lateralLengthM, c.L);
    }
}

// The trial end head of the first march; on a frictionless lateral whose
// ground rises towards the inlet by exactly the difference, the first march
// is accepted and keeps it.
TEST(LateralIteration, TrialEndHeadByCriterion) {
    struct Case {
        const char *criterion, *caption, *inletElevation;
        double endHead;
    };
    const Case cases[] = {
        {"10", "Flow Variation (%)", "2", 12},  // 1.2 H
        {"90", "E.  Uniformity (%)", "18", 28}, // 2.8 H
    };
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s, "11");
        // Stations 11 and 1 lie 10 m apart. The ground is 0 m at the far end and 2 m or 18 m near
        // the inlet, so the march loses just that height: 12 - 2 = 10 and 28 - 18 = 10.
        setProfile(s, {{11, "0"}, {1, c.inletElevation}});
        b.txte = c.criterion;
        b.Label2 = c.caption;
        const LateralResult r = runLateral(s, b);
        SCOPED_TRACE(c.caption);
        // One march shows that the trial head was accepted unchanged. A second march would have
        // corrected EndHead, and the next check would no longer see the trial value.
        EXPECT_EQ(r.marches, 1);
        EXPECT_DOUBLE_EQ(s.EndHead.num(), c.endHead);
        EXPECT_NEAR(s.MarchHead.num(), 10, 1e-9);
    }
}

TEST(LateralIteration, HalvesTheMissUntilTheInletHeadIsMet) {
    // Flat and frictionless: the inlet head is the end head. Each march
    // misses 10 m by half as much as the one before (12, 11, 10.5, 10.25);
    // 10.125 m lies within the accepted band and stands. Stopping at the
    // second march, as soon as a miss exceeded the last correction, showed
    // the results of an 11 m inlet head.
    SharedState s;
    LateralBoxes b = stillDripline(s);
    const LateralResult r = runLateral(s, b);
    // The end heads tried are 12, 11, 10.5, 10.25 and 10.125 m, one for each march.
    EXPECT_EQ(r.marches, 5);
    EXPECT_DOUBLE_EQ(s.EndHead.num(), 10.125);
    EXPECT_DOUBLE_EQ(s.MarchHead.num(), 10.125);
    // The 10.125 m reached against the 10 m asked for.
    EXPECT_DOUBLE_EQ(r.headRatio, 1.0125);
    EXPECT_FALSE(r.fixedInlet);
}

// Segments run from the far end towards the inlet. A segment's length is the difference of its two
// stations, and its drop is the elevation at the far station minus that at the near one. With 0 m
// at 200, 5 m at 50 and 0 m at 1, the segments are 150 m with drop -5, then 49 m with drop 5. A
// positive drop adds head on the way to the inlet.
TEST(GroundProfile, StationsToSegments) {
    struct Case {
        const char *what;
        double unit;
        double typed;
        // Pairs of station and elevation text. Stations are whole numbers in the unit of the typed
        // length, so in US units they count feet.
        std::initializer_list<std::pair<int, const char *>> points;
        std::vector<ProfileSegment> segments; // from segment 1
    };
    const Case cases[] = {
        {"no point: the whole lateral", 0, 150, {}, {{150, 0}}},
        {"the editor's flat profile", 0, 200, {{200, "0"}, {1, "0"}}, {{199, 0}}},
        {"a fractional length walks whole stations", 0, 200.5, {{200, "0"}, {1, "0"}}, {{199, 0}}},
        {"only the end point: its elevation over the whole lateral", 0, 80, {{80, "4"}}, {{80, 4}}},
        {"a point in between", 0, 200, {{200, "0"}, {50, "5"}, {1, "0"}}, {{150, -5}, {49, 5}}},
        {"US feet", 1, 600, {{600, "0"}, {1, "0"}}, {{599 / 3.28084, 0}}},
        {"stations beyond 3000 hold no point", 0, 1e9, {{3000, "0"}, {1, "0"}}, {{2999, 0}}},
    };
    for (const Case &c : cases) {
        SharedState s;
        s.UnitSystem = c.unit;
        setProfile(s, c.points);
        // The cutter needs both lengths: the typed one is in the unit of the stations, the other
        // in metres as the segments are. For 600 ft the stations 600 and 1 give 599 ft, which is
        // 182.58 m.
        const double lengthM = c.unit ? c.typed / 3.28084 : c.typed;
        const auto got = cutGroundProfile(s, c.typed, lengthM);
        SCOPED_TRACE(c.what);
        // The extra entry is slot 0, which holds no segment. A wrong size must stop the test here,
        // before the loop indexes past the end.
        ASSERT_EQ(got.size(), c.segments.size() + 1);
        for (std::size_t j = 0; j < c.segments.size(); ++j) {
            EXPECT_DOUBLE_EQ(got[j + 1].length, c.segments[j].length) << j + 1;
            EXPECT_DOUBLE_EQ(got[j + 1].drop, c.segments[j].drop) << j + 1;
        }
        // The cut also writes the shared table, with the first segment in slot 1 as in the
        // returned vector.
        EXPECT_DOUBLE_EQ(s.ProfileSegmentLength(1).num(), c.segments[0].length);
    }
}

TEST(GroundProfile, FlatEditorProfileEndsTheMarchAt199m) {
    SharedState s;
    LateralBoxes b = stillDripline(s);
    setProfile(s, {{200, "0"}, {1, "0"}});
    const LateralResult r = runLateral(s, b);
    // Stations start at 1, not 0, so a profile from 200 to 1 covers 199 m. At 1 m spacing that
    // makes 199 emitters, and the result text shows the marched length with its padding.
    EXPECT_EQ(r.emitterCount, 199);
    EXPECT_DOUBLE_EQ(s.MarchedLength.num(), 199);
    EXPECT_EQ(s.ResultLateralLength.str(), " 199      ");
}

TEST(GroundProfile, MorePointsThanTheSharedTablesHoldAreMarchedWhole) {
    // 31 points, 30 segments of 10 m, ground alternately up and down.
    SharedState s;
    LateralBoxes b = stillDripline(s, "301");
    // Points stand at stations 1, 11, 21 and so on up to 301, at 0 m for even i and 1 m for odd i.
    // Each segment is therefore 10 m long and changes the elevation by 1 m up or down.
    for (int i = 0; i <= 30; ++i)
        s.ProfileElevationText(1 + 10 * i) = (i % 2) ? "1" : "0";
    const LateralResult r = runLateral(s, b);
    ASSERT_TRUE(r.runDone);
    // The returned vector holds the whole profile, and the march must follow it. Reading the
    // segments back from the shared tables would lose those past the tables' end.
    EXPECT_EQ(r.segments.size(), 31u); // slot 0 unused, then 30 segments
    EXPECT_EQ(r.emitterCount, 300);
    EXPECT_DOUBLE_EQ(r.marchedLength, 300);
    // The shared tables keep what they hold.
    EXPECT_DOUBLE_EQ(s.ProfileSegmentLength(15).num(), 10);
    EXPECT_EQ(s.SegmentElevationText(30), "0");
}

TEST(LateralMarch, CompensatedEmittersStartFromAFixedHead) {
    // Ground falling 0.25 m per m towards the inlet, frictionless.
    SharedState s;
    LateralBoxes b = stillDripline(s, "101");
    // The elevation goes from 0 m at the far end to -25 m at station 1, a drop of 25 m over 100 m.
    setProfile(s, {{101, "0"}, {1, "-25"}});
    s.ProductCode = 0;
    b.Option8 = true;
    b.txtd = "16";
    b.Text11 = "2";
    const LateralResult r = runLateral(s, b);
    // From 5 m the head passes 10 m at emitter 21; only a tenth emitter ends it.
    EXPECT_EQ(r.marches, 1);
    // At 1 m spacing the head is 5 + 0.25 n. Emitter 20 has exactly 10 m, which does not yet pass;
    // emitter 21 has 10.25 m. The stop is tested at every tenth emitter, so the march goes on to
    // 30.
    EXPECT_EQ(r.emitterCount, 30);
    EXPECT_DOUBLE_EQ(r.emitterHeads[0], 5);
    // The model name is put together from the pipe box and the nozzle box, here 16 and 2.
    EXPECT_EQ(Trim(s.SelectedModel.str()), "16/2");

    SharedState m; // a regulated micro-sprinkler starts from 15 m
    LateralBoxes mb = stillRegulatedMicro(m, "40", "10");
    const LateralResult mr = runLateral(m, mb);
    EXPECT_DOUBLE_EQ(mr.emitterHeads[0], 15);
    EXPECT_EQ(mr.emitterCount, 10);
}

TEST(LateralMarch, UniformityStopsUseInclusiveBounds) {
    struct Case {
        const char *criterion, *caption;
    };
    // Equal discharges: a variation of 0 meets FV 0, a uniformity of 96.2
    // meets EU 96.2, both at the first emitter.
    const Case cases[] = {{"0", "Flow Variation (%)"}, {"96.2", "E.  Uniformity (%)"}};
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s);
        b.txte = c.criterion;
        b.Label2 = c.caption;
        const LateralResult r = runLateral(s, b);
        // With strict comparisons neither case would stop here, since a variation of 0 is not
        // above 0 and a uniformity of 96.2 is not below 96.2.
        EXPECT_EQ(r.emitterCount, 1) << c.caption;
    }
}

TEST(LateralMarch, UsDriplineUnitsRecordTheLastEmitterAgain) {
    struct Case {
        double unit;
        std::size_t recorded;
    };
    // 26 emitters: slots 0, 10, 20, and in US dripline units the 26th.
    for (const Case c : {Case{0, 3}, Case{1, 4}}) {
        SharedState s;
        LateralBoxes b = stillDripline(s);
        s.UnitSystem = c.unit;
        b.txtm = c.unit ? "12" : ".3048";
        // Both cases describe the same lateral: 25.1 ft at 12 in. and 7.6505 m at .3048 m are each
        // 25.1 spacings, which the march rounds up to 26 emitters. A difference in what is
        // recorded can then come from the units alone.
        b.txtm1 = c.unit ? "25.1" : "7.6505";
        const LateralResult r = runLateral(s, b);
        EXPECT_EQ(r.emitterCount, 26) << c.unit;
        EXPECT_EQ(r.emitterHeads.size(), c.recorded) << c.unit;
    }
}

TEST(LateralMarch, FullRecordTableEndsTheMarch) {
    SharedState s;
    LateralBoxes b = stillRegulatedMicro(s, "40", "3000");
    const LateralResult r = runLateral(s, b);
    // The record table has 1800 slots and slot 0 belongs to the lateral end. This sprinkler takes
    // a slot for each emitter, so 1799 emitters fill the table, well before the 3000 m are walked.
    EXPECT_EQ(r.emitterCount, 1799);
    EXPECT_EQ(r.emitterHeads.size(), 1800u);

    SharedState d;
    LateralBoxes db = stillDripline(d, "3000");
    db.txtm = ".1";
    const LateralResult dr = runLateral(d, db);
    // A dripline records every tenth emitter, so the same 1799 slots last for 17990 emitters. The
    // 3000 m at .1 m spacing would need 30000.
    EXPECT_EQ(dr.emitterCount, 17990);
    EXPECT_EQ(dr.emitterDischarges.size(), 1800u);
}

// One run per product family: the law it marched with, the reference
// discharge every discharge was rescaled to, and what the run leaves in the
// shared state.
TEST(LateralRun, OnePerProductFamily) {
    struct Case {
        const char *what;
        std::function<LateralBoxes(SharedState &)> configure;
        double category, code, x;
        // Discharge at the inlet head. With a law it is K H^x, for example 0.7 * 10^0.46 = 2.02 at
        // 10 m. Where x is 0 the discharge does not depend on the march's head.
        double referenceFlow;
        bool flushing;
    };
    const auto sprinklerBoxes = [](const char *nozzle, const char *pressure) {
        LateralBoxes b;
        b.txte = "10";
        b.txtm = "5";
        b.txtp = pressure;
        b.txtm1 = "100";
        b.Text11 = nozzle;
        b.txtd = "25 mm";
        return b;
    };
    // Returns a configure function that runs later, inside the test loop. Both lambdas capture by
    // copy because micro has returned by then and references to its parameters would dangle. The
    // copied pointers stay valid because the callers pass string literals.
    const auto micro = [=](const char *modelCode, const char *nozzle, const char *pipe) {
        return [=](SharedState &s) {
            s.DistributionFileName = "zradus";
            s.ProductCode = 3970;
            s.ModelCode = modelCode;
            s.SelectedModel = "3970";
            s.Nozzle1 = nozzle;
            s.SelectedPipeID = pipe;
            s.NozzleTable(3, 1) = "2.3";
            LateralBoxes b = sprinklerBoxes(nozzle, "2");
            b.Option9 = true;
            return b;
        };
    };
    // Litres in a US gallon. It turns the gph of the nozzle box into l/h, so .5 gph is expected as
    // 1.894 and 10 gph as 37.88.
    const double us = 1000.0 / 264;
    const Case cases[] = {
        {"regular dripline",
         [](SharedState &s) {
             LateralBoxes b = stillDripline(s);
             s.EmitterK = 0.7;
             s.EmitterX = 0.46;
             s.LateralInnerDiameter = 13.6;
             s.InsertionLossCoefficient = 1.5e-5;
             s.InsertionLossExponent = 1.4;
             b.txtm = " .5";
             return b;
         },
         0, 16.1, 0.46, 0.7 * std::pow(10, 0.46), true},
        {"pressure-compensated dripline",
         [](SharedState &s) {
             LateralBoxes b = stillDripline(s);
             s.ProductCode = 0;
             s.LateralInnerDiameter = 13.9;
             s.InsertionLossCoefficient = 1e-7;
             s.InsertionLossExponent = 1.4;
             s.SpacingLengthCorrection = 0.02;
             b.Option8 = true;
             b.txtd = "16";
             b.Text11 = "2.1";
             b.txtm = " .5";
             return b;
         },
         0, 0, 0, 2.1, true},
        {"button dripper",
         [](SharedState &s) {
             LateralBoxes b = stillDripline(s);
             s.SelectedModel = "Tavik Vek 2 lh";
             s.ProductCode = 0;
             s.SelectedPipeID = "20.8";
             b.Option8 = true;
             b.txtd = "25 mm";
             b.Text11 = "2";
             return b;
         },
         0, 0, 0, 2, true},
        {"micro-sprinkler", micro("39702", "1.2", "20.8"), 3, 3970, 0.5134313007,
         16.20871575 * std::pow(20, 0.5134313007), false},
        {"micro-sprinkler family", micro("Garnoli", "1.5", "20.8"), 3, 3970, 0.4980067042,
         26.99760461 * std::pow(20, 0.4980067042), false},
        {"mini-sprinkler",
         [=](SharedState &s) {
             // The micro configuration is applied first and then partly replaced. In the other
             // order it would put back product code 3970, its own nozzle table entry and Option9.
             LateralBoxes b = micro("681-12", "2", "20.8")(s);
             s.ProductCode = 681;
             s.NozzleTable(3, 1) = "10";
             b.Option9 = false;
             return b;
         },
         3, 681, 0.474094, 47.109 * std::pow(20, 0.474094), false},
        {"archive micro-sprinkler family",
         [=](SharedState &s) {
             LateralBoxes b = micro("Daventa", "3.5", "20.8")(s);
             s.DistributionFileName = "piszov";
             s.CategoryOrLayout = 3;
             // The bore is given as text in a Variant, unlike the numbers of the dripline cases,
             // so the run has to convert it.
             s.LateralInnerDiameter = Variant("20.8");
             b.Text11 = "3.5";
             return b;
         },
         3, 3970, 0.5271475761, 72.22620016 * std::pow(20, 0.5271475761), false},
        {"garden sprinkler with two nozzles",
         [=](SharedState &s) {
             s.DistributionFileName = "zradus";
             s.ProductCode = 3;
             s.SelectedPipeID = "56.4";
             s.NozzleTable(3, 1) = "10";
             LateralBoxes b = sprinklerBoxes("4", "3");
             b.Text12 = "3";
             b.txtm = "12";
             return b;
         },
         3, 3, 0, 1595.24, false},
        {"agricultural sprinkler, nozzle number",
         [=](SharedState &s) {
             // The box holds nozzle number 4, not a size. The expected discharge uses 2.4722 for
             // it, at the 30 m that 3 bar make.
             s.DistributionFileName = "zradus";
             s.ProductCode = 33;
             s.SelectedModel = "659";
             s.SelectedPipeID = "56.4";
             s.NozzleTable(3, 1) = "25";
             LateralBoxes b = sprinklerBoxes("4", "3");
             b.txtm = "12";
             return b;
         },
         3, 33, 0, orificeFlow(2.4722, 30).value(), false},
        {"regulated micro-sprinkler",
         [](SharedState &s) { return stillRegulatedMicro(s, "40", "100"); }, 3, 0, 0, 40, false},
        {"US pressure-compensated dripline",
         [](SharedState &s) {
             LateralBoxes b = stillDripline(s);
             s.UnitSystem = 1;
             s.ProductCode = 0;
             s.LateralInnerDiameter = 13.9;
             b.Option8 = true;
             b.txtd = "16";
             b.Text11 = ".5";
             b.txtm = "12";
             b.txtp = "15";
             b.txtm1 = "600";
             return b;
         },
         0, 0, 0, 0.5 * us, true},
        {"US regulated micro-sprinkler",
         [](SharedState &s) {
             LateralBoxes b = stillRegulatedMicro(s, "10", "300");
             // A unit value of 1.5 counts as US just as 1 and 2 do: the 10 of the nozzle box is
             // expected to be read as gph.
             s.UnitSystem = 1.5;
             b.txtm = "15";
             b.txtp = "30";
             return b;
         },
         3, 0, 0, 10 * us, false},
    };
    for (const Case &c : cases) {
        SharedState s;
        const LateralBoxes b = c.configure(s);
        const LateralResult r = runLateral(s, b);
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(r.runDone) << r.inputError;
        EXPECT_EQ(s.CategoryOrLayout.num(), c.category);
        EXPECT_EQ(s.ProductCode.num(), c.code);
        EXPECT_DOUBLE_EQ(s.EmitterX.num(), c.x);
        // Some references are written to two decimals, hence half of the last one as tolerance.
        EXPECT_NEAR(s.SelectedDischarge.num(), c.referenceFlow, 0.005);
        // After the rescaling the inlet emitter gives exactly the reference.
        EXPECT_EQ(s.EmitterFlow.num(), s.SelectedDischarge.num());
        EXPECT_GE(r.emitterCount, 1);
        // The stored text carries blanks for its label, so both sides are trimmed before they are
        // compared.
        EXPECT_EQ(Trim(s.ResultEmitterCount.str()), Trim(Str(r.emitterCount)));
        EXPECT_EQ(s.CurveStep.num(), c.category == 3 ? 10 : 1);
        // The run reuses the profile tables for results: length slot 10 takes the inlet emitter's
        // flow and drop slot 9 the marched length. After a run these two slots no longer describe
        // the ground, so a profile needed later must be read from the returned segments.
        EXPECT_EQ(s.ProfileSegmentLength(10).num(), r.inletEmitterFlow);
        EXPECT_NEAR(s.ProfileSegmentDrop(9).num(), r.marchedLength, 1e-9);
        // Sprinkler laterals offer the first outlet and keep no law.
        EXPECT_EQ(r.showFirstOutlet, c.category == 3);
        EXPECT_EQ(r.showFlushing, c.flushing);
        if (c.category == 3) {
            // K is cleared while EmitterX, checked above, still holds the exponent. The two do not
            // form a usable law after a sprinkler run.
            EXPECT_EQ(s.EmitterK.num(), 0);
        }
        EXPECT_FALSE(r.gridRows.empty());
    }
}

TEST(LateralRun, BoxesThatAreNotANumberInTheirRangeAreRefusedByName) {
    struct Case {
        const char *what;
        double unit;
        std::function<void(LateralBoxes &)> change;
        const char *error; // what the line says after its lead
    };
    // The message names the box by the caption the user sees and gives the range in the unit of
    // that box: .01 to 100 bar becomes .1 to 1450 psi, and 10000 m becomes 33000 ft. A change of
    // caption or range has to be made for each unit system.
    const Case cases[] = {
        {"decimal comma", 0, [](LateralBoxes &b) { b.txtp = "1,5"; },
         "Pressure (bar.): \"1,5\" is not a number."},
        {"criterion 1e308", 0, [](LateralBoxes &b) { b.txte = "1e308"; },
         "Flow Variation (%) must be from 0 to 100."},
        {"no criterion", 0, [](LateralBoxes &b) { b.txte = ""; }, "Flow Variation (%) is empty."},
        {"pressure 1e308", 0, [](LateralBoxes &b) { b.txtp = "1e308"; },
         "Pressure (bar.) must be from .01 to 100."},
        {"pressure 1e-300", 0, [](LateralBoxes &b) { b.txtp = "1e-300"; },
         "Pressure (bar.) must be from .01 to 100."},
        {"spacing sign only", 0, [](LateralBoxes &b) { b.txtm = "-"; },
         "Dis. Bet. Dr/Sp (m): \"-\" is not a number."},
        {"length 99999999999", 0, [](LateralBoxes &b) { b.txtm1 = "99999999999"; },
         "Lateral Length (m) must be from .1 to 10000."},
        {"nozzle flow 1e308", 0,
         [](LateralBoxes &b) {
             b.Text11 = "1e308";
             // The nozzle box has a changeable caption, and the message must use the current one.
             b.seftxt = "Discharge";
         },
         "Discharge must be from 0 to 100000."},
        {"second nozzle", 0, [](LateralBoxes &b) { b.Text12 = "2,5"; },
         "Second Nozzle (mm): \"2,5\" is not a number."},
        {"US spacing in inches", 1, [](LateralBoxes &b) { b.txtm = "1,5"; },
         "Dis. Bet. Dr. (in.): \"1,5\" is not a number."},
        {"US pressure", 2, [](LateralBoxes &b) { b.txtp = "1e308"; },
         "Pressure (psi) must be from .1 to 1450."},
        // Past what a double holds: out of the range, not "not above 0".
        {"pressure 1e309", 0, [](LateralBoxes &b) { b.txtp = "1e309"; },
         "Pressure (bar.) must be from .01 to 100."},
        {"spacing 1e309", 0, [](LateralBoxes &b) { b.txtm = "1e309"; },
         "Dis. Bet. Dr/Sp (m) must be from .01 to 100."},
        {"US length 1e309", 2, [](LateralBoxes &b) { b.txtm1 = "1e309"; },
         "Lateral Length (ft.) must be from .3 to 33000."},
        {"length -1e309", 0, [](LateralBoxes &b) { b.txtm1 = "-1e309"; },
         "Lateral Length (m) must be from .1 to 10000."},
        {"spacing 1e-400", 0, [](LateralBoxes &b) { b.txtm = "1e-400"; },
         "Dis. Bet. Dr/Sp (m) must be from .01 to 100."},
    };
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s);
        s.UnitSystem = c.unit;
        // Marker values from an earlier run. If they are still there afterwards, the refusal came
        // before the run wrote anything.
        s.ResultEmitterCount = " 77";
        s.TargetPercent = 33;
        c.change(b);
        const LateralResult r = runLateral(s, b);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(r.runDone);
        EXPECT_EQ(r.inputError, std::string("     -Error-      ") + c.error);
        EXPECT_TRUE(r.gridRows.empty());
        EXPECT_EQ(s.TargetPercent.num(), 33); // nothing was read into the run
        EXPECT_EQ(Trim(s.ResultEmitterCount.str()), "77");
    }

    // Whole numbers in range pass, blanks around them included; the result
    // line repeats the value computed with.
    SharedState s;
    LateralBoxes b = stillDripline(s);
    b.txtp = " 1.5 ";
    // An empty nozzle box is accepted for this dripline, while an empty criterion box is refused.
    b.Text11 = "";
    const LateralResult r = runLateral(s, b);
    ASSERT_TRUE(r.runDone) << r.inputError;
    EXPECT_DOUBLE_EQ(s.InletHead.num(), 15);
    EXPECT_EQ(*r.labels.lactxt, "Head Pressure     1.5 bar");
}

TEST(LateralRun, AMarchThatRunsAwayShowsALineNotItsFigures) {
    // An emitter law far beyond any emitter: the discharges leave every
    // physical value; the run shows no figure and leaves the results alone.
    SharedState s;
    LateralBoxes b = stillDripline(s);
    // K comes from the state and not from a box, so the box checks do not see it. The run is
    // refused only once the march's figures are known, and still before any result is written.
    s.EmitterK = 1e300;
    s.ResultEmitterCount = " 77";
    const LateralResult r = runLateral(s, b);
    EXPECT_FALSE(r.runDone);
    EXPECT_EQ(r.inputError, kNoResultError);
    EXPECT_TRUE(r.gridRows.empty());
    EXPECT_EQ(Trim(s.ResultEmitterCount.str()), "77");
}

TEST(LateralRun, InputsThatGiveNoLateralAreRefused) {
    struct Case {
        const char *what;
        std::function<void(SharedState &, LateralBoxes &)> change;
        std::string error;
    };
    // A spacing or length of 0 and an empty pressure get a line of their own instead of the range
    // message, although 0 also lies below the ranges. The last two cases build the line from the
    // chosen nozzle, table or model, so their text is spelt out here.
    const Case cases[] = {
        {"spacing 0", [](SharedState &, LateralBoxes &b) { b.txtm = "0"; }, kSpacingError},
        {"no pressure", [](SharedState &, LateralBoxes &b) { b.txtp = ""; }, kPressureError},
        {"length 0", [](SharedState &, LateralBoxes &b) { b.txtm1 = "0"; }, kLengthError},
        {"pipe of 0 mm", [](SharedState &s, LateralBoxes &) { s.LateralInnerDiameter = 0; },
         kDiameterError},
        {"micro nozzle without a law",
         [](SharedState &s, LateralBoxes &b) {
             s.ProductCode = 3970;
             s.ModelCode = "39702";
             s.Nozzle1 = "1.7";
             s.SelectedPipeID = "20.8";
             s.NozzleTable(3, 1) = "2.3";
             b.Text11 = "1.7";
         },
         "     -Error-      Nozzle 1.7 Not In The 39702 Table: Choose A Row"},
        {"archive sprinkler without a law",
         [](SharedState &s, LateralBoxes &b) {
             s.DistributionFileName = "piszov";
             s.ProductCode = 33;
             s.SelectedModel = "5022 Sk";
             b.Text11 = "4";
         },
         "     -Error-      No Emitter Law For 5022 Sk: Choose Another In Its Catalogue"},
    };
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s);
        s.ResultEmitterCount = " 77";
        c.change(s, b);
        const LateralResult r = runLateral(s, b);
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(r.runDone);
        EXPECT_EQ(r.inputError, c.error);
        EXPECT_TRUE(r.gridRows.empty());
        // An empty list marks a refused run; even the shortest completed one records the slot of
        // the lateral end.
        EXPECT_TRUE(r.emitterHeads.empty());
        EXPECT_EQ(Trim(s.ResultEmitterCount.str()), "77"); // no result was written
    }
}

TEST(LateralRun, AShortLateralIsStillARun) {
    // Five emitters: nothing beyond the lateral end's slot is recorded.
    SharedState s;
    LateralBoxes b = stillDripline(s, "5");
    const LateralResult r = runLateral(s, b);
    EXPECT_TRUE(r.runDone);
    // Slot 1 would need a tenth emitter, so five leave just slot 0. Code that reads the records
    // must cope with a single entry.
    EXPECT_EQ(r.emitterHeads.size(), 1u);
    EXPECT_EQ(r.emitterCount, 5);
}
