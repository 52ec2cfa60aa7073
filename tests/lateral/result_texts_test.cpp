#include <gtest/gtest.h>

#include <QWidget>
#include <cstring>
#include <vector>

#include "app/shared_state.h"
#include "common/decimals_text.h"
#include "common/vbtext.h"
#include "lateral/lateral_fixtures.h"
#include "lateral/lateral_solver.h"
#include "lateral/result_texts.h"
#include "lateral/results_grid.h"
#include "platform/grid.h"

TEST(LateralResults, DriplineRowsFromTheInletToTheEnd) {
    // 25 emitters at 1 m ending at the profile end: slots 0, 1, 2 hold the
    // emitters 1, 10, 20; the inlet emitter gets a row of its own.
    SharedState s;
    LateralBoxes b = stillDripline(s, "25");
    const LateralResult r = runLateral(s, b);
    ASSERT_EQ(r.gridRows.size(), 4u);
    const LateralGridRow want[] = {
        {"0", " 1", "2", "0", " 0"},
        {" 5", " 1", " 2", " 0", " 0"},
        {" 15", " 1", " 2", " 0", " 0"},
        {" 25", " 1", " 2", " 0", " 0"},
    };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(r.gridRows[i], want[i]) << i;
    EXPECT_EQ(r.labels.mistxt, "Number of Drips    25");
    EXPECT_EQ(r.labels.cottxt, "    RESULTS      ");
    EXPECT_EQ(r.labels.sugtxt, "Type of Pipe   16/1                ");
    EXPECT_EQ(r.labels.ortxt, "Leng. of Lateral    25 m");
    EXPECT_EQ(r.labels.sfitxt, "Lateral Discharge   50 l/h");
    EXPECT_EQ(r.labels.mintxt, "Discharge. Min.  2 l/h");
    EXPECT_EQ(s.ResultLateralDischarge.str(), " 50       ");
    EXPECT_EQ(s.ResultMeanDischarge.str(), " 2        ");
}

TEST(LateralResults, CompensatedRunRoundsTheStoredDischargeAndWarns) {
    // A compensated dripline whose head passes 10 m at the tenth emitter,
    // 2.25 l/h each: the label cuts 22.5 l/h, the stored text rounds it.
    SharedState s;
    LateralBoxes b = stillDripline(s, "101");
    setProfile(s, {{101, "0"}, {1, "-62.5"}});
    s.ProductCode = 0;
    s.ResultMinDischarge = "stale";
    b.Option8 = true;
    b.txtd = "16";
    b.Text11 = "2.25";
    const LateralResult r = runLateral(s, b);
    ASSERT_EQ(r.emitterCount, 10);
    EXPECT_EQ(r.labels.sfitxt, "Lateral Discharge   22 l/h");
    EXPECT_EQ(Trim(s.ResultLateralDischarge.str()), "23");
    EXPECT_EQ(r.labels.sugtxt, "Type of Pipe       16-PC");
    // Compensated emitters show their nominal flow as minimum and maximum.
    EXPECT_EQ(r.labels.mintxt, "Discharge. Min.  2.25 l/h");
    EXPECT_EQ(r.labels.maxtxt, "Discharge Max.   2.25 l/h");
    EXPECT_EQ(Trim(s.ResultMinDischarge.str()), "2.25");
    // The lateral end shows 5 m shifted by the inlet's excess of 1.25 m.
    EXPECT_EQ(r.gridRows.back()[1], " .37");
    EXPECT_EQ(r.warningLevel, 1);
    EXPECT_EQ(r.labels.Label10, "  ATTENTION !    The Pressure Is Under .5 Bar");
    EXPECT_TRUE(r.labels.Label10Visible);
}

TEST(LateralResults, RegulatedMicroUnderOnePointFiveBarWarns) {
    SharedState s;
    LateralBoxes b = stillRegulatedMicro(s, "40", "10");
    const LateralResult r = runLateral(s, b);
    EXPECT_EQ(r.warningLevel, 2);
    EXPECT_EQ(r.labels.Label10, "  ATTENTION !    The Pressure Is Under 1.5 Bar");
    EXPECT_EQ(r.labels.sugtxt, "Model 3970 - PC-PC   40 l/hr");
    EXPECT_EQ(r.labels.mistxt, "No. of Sprinkler   10");
}

// The grid rows of a run worked out by hand in each unit system: distances
// from the inlet, pressures, discharges (cut to five characters, decimals
// only), deviations and elevations.
TEST(LateralResults, GridRowsByUnitSystem) {
    struct Case {
        const char *what;
        double unit, category, code;
        const char *spacingBox;
        double S, length;
        int n;
        std::vector<double> heads, discharges, elevations;
        double z, q;
        std::vector<LateralGridRow> rows;
    };
    const Case cases[] = {
        {"metric sprinklers",
         0,
         3,
         3,
         "12",
         12,
         24,
         2,
         {31.25, 30.5},
         {1612.5, 1595.25},
         {0, 0.5},
         0.5,
         1595.25,
         {{" 12", " 3.05", " 1595", " 0", " .5"}, {" 24", " 3.12", " 1612", " 1", " 0"}}},
        {"US driplines, inches and gph",
         1,
         0,
         16.1,
         "12",
         0.3048,
         7.62,
         25,
         {10.5, 10.2, 10.1},
         {2.5, 2.25, 2},
         {0, 0.1, 0.2},
         0.25,
         2,
         {{"0", " 14.5", " .528", "0", " .82"},
          {" 5", " 14.6", " .528", " 0", " .66"},
          {" 15", " 14.8", " .594", " 12.5", " .33"},
          {" 25", " 15.2", " .66", " 25", " 0"}}},
        {"US sprinklers, feet and gpm",
         2,
         3,
         3,
         "40",
         12.1919996,
         24.3839992,
         2,
         {21, 20.5},
         {1612.5, 1595.25},
         {0, 0.5},
         0.5,
         1595.25,
         {{" 40", " 29.7", " 7.02", " 0", " 1.64"}, {" 80", " 30.5", " 7.1", " 1", " 0"}}},
    };
    for (const Case &c : cases) {
        SharedState s;
        s.UnitSystem = c.unit;
        s.CategoryOrLayout = c.category;
        s.ProductCode = c.code;
        LateralBoxes b;
        b.txtm = c.spacingBox;
        b.txtp = "1";
        LateralResult r;
        r.requiredInletHead = r.computedInletHead = 10;
        r.headRatio = 1;
        r.emitterCount = c.n;
        r.emitterSpacing = c.S;
        r.lateralLengthM = r.marchedLength = c.length; // the march reached the profile end
        r.emitterHeads = c.heads;
        r.emitterDischarges = c.discharges;
        r.emitterElevations = c.elevations;
        r.elevationSum = c.z;
        r.inletEmitterFlow = r.minDischarge = r.maxDischarge = c.q;
        r.lateralDischarge = c.q * c.n;
        formLateralResults(s, b, r);
        SCOPED_TRACE(c.what);
        ASSERT_EQ(r.gridRows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(r.gridRows[i], c.rows[i]) << i;
    }
}

// Cut only in their decimals, and never to a bare point after the whole part.
TEST(LateralResults, NumberTextsAreCutOnlyInTheirDecimals) {
    struct Case {
        const char *text;
        std::size_t width;
        const char *cut;
    };
    const Case cases[] = {
        {" 12.345", 5, " 12.3"}, {" 123.45", 5, " 123"},    {" 12345.6", 5, " 12345"},
        {" 1234", 5, " 1234"},   {" 123456", 5, " 123456"}, {"2.125", 4, "2.12"},
        {"902.73", 4, "902"},    {" 1234.5", 6, " 1234"},   {" .5", 5, " .5"},
        {"-12.5", 4, "-12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cutNumberText(c.text, c.width), c.cut) << c.text;
}

TEST(LateralResults, UsTextsOfALargeCompensatedLateral) {
    // About 100 regulated sprinklers of 100 gph: over 10,000 gph in all.
    SharedState s;
    LateralBoxes b = stillRegulatedMicro(s, "100", "1000");
    s.UnitSystem = 1.5;
    s.ResultMinDischarge = "stale";
    s.ResultMaxDischarge = "stale";
    b.txtm = "10";
    b.txtp = "30";
    const LateralResult r = runLateral(s, b);
    ASSERT_TRUE(r.runDone);
    const double gph = r.inletEmitterFlow * r.emitterCount * 0.264172;
    ASSERT_GT(gph, 10000);
    EXPECT_NEAR(Val(s.ResultLateralDischarge.str()), gph, 1);
    EXPECT_EQ(r.labels.sfitxt,
              "Lateral Discharge  " + Trim(s.ResultLateralDischarge.str()) + " gph");
    // Compensated US runs write their minimum and maximum too, without a
    // bare point where the cut leaves no decimal.
    EXPECT_EQ(s.ResultMinDischarge.str(), " 100      ");
    EXPECT_EQ(s.ResultMaxDischarge.str(), " 100      ");
    EXPECT_EQ(r.labels.mintxt, "Discharge. Min. 100 gph");
    EXPECT_EQ(r.labels.maxtxt, "Discharge Max.  100 gph");
    EXPECT_EQ(r.labels.cottxt, "Lateral Pipe Size  ");
    EXPECT_EQ(r.labels.mertxt, "Dis. Bet. Sprinkler 10 ft");
    EXPECT_EQ(r.labels.sugtxt, "Model 3970 - PC-PC   26.41 gph");
}

TEST(LateralResults, UsDriplineLabels) {
    SharedState s;
    LateralBoxes b = stillDripline(s);
    s.UnitSystem = 1;
    b.txtm = "12";
    b.txtp = "15";
    b.txtm1 = "600.5";
    b.ProductTypeText = "16/1";
    const LateralResult r = runLateral(s, b);
    EXPECT_EQ(r.labels.sugtxt, "Type Of Pipe   16/1        ");
    EXPECT_EQ(r.labels.mertxt, "Dis. Bet. Drip.   12 in");
    EXPECT_EQ(r.labels.lactxt, "Head Pressure     15 psi");
    EXPECT_EQ(r.labels.ortxt, "Leng. Of Lateral  " + Trim(s.ResultLateralLength.str()) + " ft");
    EXPECT_EQ(Trim(s.ResultLateralLength.str()), "601"); // 601 emitters a foot apart
    EXPECT_EQ(r.labels.mintxt, "Discharge. Min. .528 gph");
}

TEST(ResultsGrid, HoldsEveryRecordedRow) {
    SharedState s;
    LateralBoxes b = stillRegulatedMicro(s, "40", "3000");
    const LateralResult r = runLateral(s, b);
    ASSERT_EQ(r.gridRows.size(), 1799u); // far beyond the 800 rows of old

    QWidget window;
    auto *grid = new Grid(&window);
    grid->setCols(5);
    grid->setRows(2);
    grid->setTextMatrix(0, 1, std::string("Press.      (bar)"));
    grid->setVisible(false);
    fillResultsGrid(*grid, r);
    EXPECT_EQ(grid->Rows(), 1800);
    EXPECT_EQ(grid->textMatrixStd(0, 1), "Press.      (bar)");
    for (int row : {1, 900, 1799})
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(grid->textMatrixStd(row, col), r.gridRows[std::size_t(row - 1)][col]);
    EXPECT_TRUE(grid->isVisibleTo(&window));
}

TEST(ResultsGrid, ARunWithoutRowsShowsNoEarlierRow) {
    QWidget window;
    auto *grid = new Grid(&window);
    grid->setCols(5);
    LateralResult full;
    full.gridRows = {{" 5", " 1", " 2", " 0", " 0"}, {" 15", " 1", " 2", " 0", " 0"}};
    fillResultsGrid(*grid, full);
    fillResultsGrid(*grid, LateralResult{});
    ASSERT_EQ(grid->Rows(), 2);
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid->textMatrixStd(1, col), "") << col;
}

// A sprinkler's minimum and maximum discharges round to the hundredth as its
// average does; a dripline's are cut, as they always were.
TEST(LateralResults, SprinklerExtremesRoundAsTheAverage) {
    struct Case {
        const char *what;
        double category, code;
        double min, max;
        const char *minText, *maxText;
    };
    const Case cases[] = {
        {"lawn sprinkler", 3, 3, 1151.696, 1249.996, " 1151.7", " 1250"},
        {"micro-sprinkler", 3, 3970, 30.456, 33.994, " 30.46", " 33.99"},
        {"dripline", 0, 16.2, 1.809, 1.999, " 1.8", " 1.99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SharedState s;
        s.UnitSystem = 0;
        s.CategoryOrLayout = c.category;
        s.ProductCode = c.code;
        LateralBoxes b;
        b.txtm = "12";
        b.txtp = "4.5";
        LateralResult r;
        r.emitterCount = 17;
        r.lateralDischarge = 17 * c.min;
        r.minDischarge = c.min;
        r.maxDischarge = c.max;
        r.marchedLength = 204;
        r.lateralLengthM = 204;
        formLateralResults(s, b, r);
        EXPECT_EQ(r.labels.mintxt, std::string("Discharge. Min. ") + c.minText + " l/h");
        EXPECT_EQ(r.labels.maxtxt, std::string("Discharge Max.  ") + c.maxText + " l/h");
        EXPECT_EQ(s.ResultMinDischarge.str().substr(0, std::strlen(c.minText)), c.minText);
    }
}

// A lateral fed at exactly its head pressure says on the note line why it is
// shorter only when it is shorter than the ground it has (its profile from the
// inlet station to the far end: 25 m for points at stations 1 and 26); one
// that runs to the ground's end is the whole lateral, whatever was typed.
TEST(LateralResults, FixedInletNoteSaysShorterOnlyWhereTheCriterionEndsIt) {
    struct Case {
        double typedLength, ground; // m; the 25 emitters at 1 m marched 25 m
        const char *note;
    };
    const Case cases[] = {{25, 25, kFixedInletFullLengthNote},
                          {26, 25, kFixedInletFullLengthNote},
                          {25.9, 25.9, kFixedInletNote},
                          {26, 26, kFixedInletNote},
                          {120, 119, kFixedInletNote}};
    for (const Case &c : cases) {
        SharedState s;
        LateralBoxes b = stillDripline(s, "25");
        LateralResult r = runLateral(s, b);
        ASSERT_EQ(r.emitterCount, 25);
        ASSERT_FALSE(r.fixedInlet);
        EXPECT_FALSE(r.labels.Label10Visible);
        r.fixedInlet = true;
        r.lateralLengthM = c.typedLength;
        r.segments = {{0, 0}, {c.ground, 0}};
        formLateralResults(s, b, r);
        EXPECT_EQ(r.labels.Label10, c.note) << c.typedLength << " m typed, " << c.ground;
        EXPECT_TRUE(r.labels.Label10Visible);
        EXPECT_EQ(r.labels.ortxt, "Leng. of Lateral    25 m");
    }
}
