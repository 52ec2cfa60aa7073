// The block flushing runs reached as a user reaches them: a dripline from the
// catalogue, computed, then its flushing panel; the double click on a layout
// and the tables window beside a block run, pressed through the window.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/catalcd.h"
#include "catalogue/Form5cd.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "integration/flushing_road_fixture.h"
#include "integration/layout_check.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"

namespace {

// Five laterals 1 m apart on a 20 mm distributer (16.2 mm bore) give a
// block; twenty would need more than the head bound. The double click on
// layout 1 then shows the refusal alone: its second half does not rerun the
// five laterals' grid for twenty, and no figure of the five stays in view.
TEST_F(FlushingRoad, RefusedDoubleClickShowsTheRefusalAlone) {
    hadarrcd *h = vek4735Computed();
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_TRUE(press(h->Text6));
    auto *pipes = Forms::find<tavlaot>("tavlaot");
    ASSERT_NE(pipes, nullptr);
    pipes->Grid1->clickCell(3, 4); // PE class 10, 20 mm
    settle();
    ASSERT_EQ(Trim(h->Text6->textBytes()), "20 mm");
    ASSERT_DOUBLE_EQ(shared().DistributerInnerDiameter.num(), 16.2);
    h->Text2->setText("5");
    h->Text1->setText("1");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    ASSERT_TRUE(lastMessages().empty());
    ASSERT_EQ(h->Grid2->Rows(), 7);
    for (int r = 1; r < h->Grid2->Rows(); ++r)
        for (int c : {1, 4})
            EXPECT_GT(Val(cell(h->Grid2, r, c)), 0) << r << " " << c;

    h->Text2->setText("20");
    clearMessages();
    userDoubleClick(h->Option23);
    ASSERT_EQ(lastMessages().size(), 1u);
    EXPECT_EQ(lastMessages()[0].text.toStdString().rfind("The distributer pipe is too small", 0),
              0u);
    EXPECT_EQ(h->Grid2->Rows(), 2);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell(h->Grid2, 1, c), "");
    EXPECT_EQ(h->Graph4->NumPoints(), 0);
    EXPECT_EQ(h->Graph3->NumPoints(), 0);
    for (const Label *l : {h->Label32, h->Label33})
        EXPECT_EQ(Trim(caption(l)), "");
    for (const Label *l : {h->Label27, h->Label28})
        EXPECT_EQ(caption(l), "");
}

// "Print Table" of the tables window waits while a block computes, and the
// block's "Cancel" stays in reach: the tables window is held for the run.
TEST_F(FlushingRoad, PrintTableWaitsForABlockRun) {
    hadarrcd *h = vek4735Computed();
    ASSERT_TRUE(press(h->SSCommand6));
    h->Text2->setText("100");
    h->Text1->setText("1");
    Forms::show("printtab");
    settle();
    auto *tables = Forms::find<printtab>("printtab");
    ASSERT_NE(tables, nullptr);
    Forms::show(h);
    settle();
    bool during = false;
    QTimer::singleShot(0, h, [&] {
        ASSERT_TRUE(h->blockRunning());
        during = true;
        // The window is held: "Print Table" takes no click (a disabled
        // window is deaf to the mouse) and no table starts.
        EXPECT_FALSE(tables->isEnabled());
        EXPECT_FALSE(tables->Label7->isEnabled());
        EXPECT_FALSE(tables->property("computing").toBool());
        EXPECT_TRUE(h->isEnabled());
        EXPECT_TRUE(h->SSCommand7->isEnabled());
        h->SSCommand7->click(); // "Cancel"
    });
    clearMessages();
    h->Option23->click();
    EXPECT_TRUE(during);
    EXPECT_FALSE(h->blockRunning());
    EXPECT_TRUE(tables->isEnabled());
    EXPECT_TRUE(h->isEnabled());
    Forms::unloadAll();
    settle();
}

} // namespace

namespace {

// The drainage words on the block's line under the panels speak of the run
// on show and
// of a pipe that exists, in the box's unit. A block too large for the
// picked pipe enlarges it to the next pipe of the class, and the note says
// so; a block that needs nothing keeps that pipe, and the note says so and
// how to go back; a block that needs a bore wider than any pipe of the class
// says so and what to choose, its box showing that bore, not the narrower
// pipe, and the block after it, which keeps that bore, says that; a refused
// run leaves no note, and the pipe picked again
// runs without one. Every note fits its place in every layout's drawing.
TEST_F(FlushingRoad, EveryDrainageNoteIsTrueOfItsRunAndItsPipe) {
    enum class Run { Layout1, Layout2, Joined, Refused };
    struct Step {
        const char *laterals; // "No. Of Lateral", the walk's end (m)
        Run run;
        const char *box;
        std::string note;
    };
    struct Case {
        double unit;
        int grid, column, distributerRow, drainageRow; // picks in the pipe data base
        const char *distributer, *drainage;
        std::vector<Step> steps;
    };
    const std::string widerThanAll = ", wider than any pipe of the class";
    const std::string computedWith = ", and this block is computed with it: to go back, pick ";
    const Case cases[] = {
        {0,
         1,
         2,
         11,
         11,
         "110 mm",
         "110 mm",
         {
             {"100", Run::Layout1, "140 mm",
              "Drainage pipe enlarged to 140 mm to carry the flushing flow."},
             {"10", Run::Layout1, "140 mm",
              "The drainage box keeps 140 mm from an earlier run" + computedWith + "110 mm."},
             {"150", Run::Layout2, "ID 222.6 mm",
              "Drainage bore needed: 222.6 mm" + widerThanAll +
                  ". Pick another class or fewer laterals."},
             {"10", Run::Joined, "ID 222.6 mm",
              "The drainage box keeps an earlier run's 222.6 mm bore" + widerThanAll +
                  computedWith + "110 mm."},
             {"-1", Run::Refused, "ID 222.6 mm", ""},
         }},
        {1,
         5,
         1,
         10,
         4,
         "8 in",
         "1 1/2 in",
         {
             {"150", Run::Layout1, "6 in",
              "Drainage pipe enlarged to 6 in to carry the flushing flow."},
             {"10", Run::Layout1, "6 in",
              "The drainage box keeps 6 in from an earlier run" + computedWith + "1 1/2 in."},
             {"300", Run::Layout1, "ID 8.67 in",
              "Drainage bore needed: 8.67 in" + widerThanAll +
                  ". Pick another class or fewer laterals."},
             {"10", Run::Layout1, "ID 8.67 in",
              "The drainage box keeps an earlier run's 8.67 in bore" + widerThanAll + computedWith +
                  "1 1/2 in."},
             {"-1", Run::Refused, "ID 8.67 in", ""},
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.unit);
        shared().UnitSystem = k.unit;
        hadarrcd *h = vek20FlushingPanel();
        ASSERT_FALSE(HasFailure());
        const auto pick = [&](TextBox *box, int row) {
            ASSERT_TRUE(press(box));
            auto *pipes = Forms::find<tavlaot>("tavlaot");
            ASSERT_NE(pipes, nullptr);
            pipes->findChild<Grid *>(QStringLiteral("Grid%1").arg(k.grid))
                ->clickCell(row, k.column);
            settle();
        };
        ASSERT_NO_FATAL_FAILURE(pick(h->Text6, k.distributerRow));
        ASSERT_NO_FATAL_FAILURE(pick(h->Text7, k.drainageRow));
        ASSERT_EQ(h->Text6->textBytes(), k.distributer);
        ASSERT_EQ(h->Text7->textBytes(), k.drainage);
        // The drainage words close the block's line under the panels, in the
        // panels' own type.
        const auto drainageWords = [&](const std::string &note) {
            const std::string line = caption(h->groundNote);
            if (note.empty())
                return line.find("rainage box") == std::string::npos &&
                       line.find("Drainage pipe") == std::string::npos &&
                       line.find("Drainage bore") == std::string::npos;
            return line.ends_with(" " + note);
        };
        h->Text1->setText("1"); // "Lateral Distance"
        // Layout 1 is the US run's "Calculate".
        QWidget *layout1 = k.unit > 0 ? static_cast<QWidget *>(h->SSCommand8) : h->Option23;
        for (const Step &step : k.steps) {
            SCOPED_TRACE(step.laterals);
            h->Text2->setText(step.laterals);
            clearMessages();
            ASSERT_TRUE(press(step.run == Run::Layout2  ? h->Option24
                              : step.run == Run::Joined ? h->Option25
                                                        : layout1));
            EXPECT_EQ(lastMessages().size(), step.run == Run::Refused ? 1u : 0u);
            EXPECT_EQ(h->Text7->textBytes(), step.box);
            EXPECT_TRUE(drainageWords(step.note)) << caption(h->groundNote);
            EXPECT_GE(h->groundNote->font().pointSizeF(), 7);
            const auto found = layout_check::findings(h);
            EXPECT_TRUE(found.isEmpty()) << found.front().text().toStdString();
        }
        // The drainage picked again is the user's pipe: no note beside it,
        // before its run or after.
        ASSERT_NO_FATAL_FAILURE(pick(h->Text7, k.drainageRow));
        EXPECT_EQ(h->Text7->textBytes(), k.drainage);
        EXPECT_TRUE(drainageWords("")) << caption(h->groundNote);
        h->Text2->setText("10");
        ASSERT_TRUE(press(layout1));
        EXPECT_EQ(h->Text7->textBytes(), k.drainage);
        EXPECT_TRUE(drainageWords("")) << caption(h->groundNote);
        Forms::unloadAll();
        settle();
    }
}

} // namespace

namespace {

// The catalogue's Vek 4735 16/1 at its first rows, 150 m long, flushed in
// layout 1 with the panel's own pipes, laterals half a metre apart: two
// hundred need more than the head bound along the distributer whatever the
// drainage, and are refused for it before a single march; twenty are run.
TEST_F(FlushingRoad, SixteenMillimetreBlockBeyondItsDistributerRefusedBeforeItsWork) {
    Forms::show("catalcd");
    settle();
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
    auto *d = Forms::find<Form5cd>("Form5cd");
    ASSERT_TRUE(press(d->Label22)); // Vek family
    ASSERT_TRUE(press(d->Image2));  // 16/1
    ASSERT_TRUE(press(d->Label44)); // " Performance Tables "
    ASSERT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    h->txtm1->setText("150");
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text1->setText("0.5");
    h->Text2->setText("200");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    ASSERT_EQ(lastMessages().size(), 1u);
    const std::string m = lastMessages()[0].text.toStdString();
    EXPECT_EQ(m.rfind("The distributer pipe is too small", 0), 0u) << m;
    EXPECT_EQ(h->lastBlockStats().steps, 0);
    EXPECT_EQ(h->Grid2->Rows(), 2);

    h->Text2->setText("20");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_EQ(h->Grid2->Rows(), 42);
    Forms::unloadAll();
}

// The catalogue's Vek 20/2 lateral, computed, flushed as joined laterals
// ("1+2") between 110 mm class 4 manifolds, one lateral a metre. Three hundred
// would need more than the head bound along the distributer whatever the run
// finds: they are refused for it before a single march. Two hundred and
// thirty, whose distributer needs just under the bound, are run and shown.
TEST_F(FlushingRoad, JoinedBlockBeyondItsDistributerRefusedBeforeItsWork) {
    hadarrcd *h = vek20FlushingPanel();
    ASSERT_FALSE(HasFailure());
    for (TextBox *box : {h->Text6, h->Text7}) {
        ASSERT_TRUE(press(box));
        auto *pipes = Forms::find<tavlaot>("tavlaot");
        ASSERT_NE(pipes, nullptr);
        pipes->Grid1->clickCell(11, 2); // P.E class 4, 110 mm
        settle();
        ASSERT_EQ(box->textBytes(), "110 mm");
    }
    h->Text1->setText("1");
    h->Text2->setText("300");
    clearMessages();
    ASSERT_TRUE(press(h->Option25));
    ASSERT_EQ(lastMessages().size(), 1u);
    const std::string m = lastMessages()[0].text.toStdString();
    EXPECT_EQ(m.rfind("The distributer pipe is too small", 0), 0u) << m;
    EXPECT_EQ(h->lastBlockStats().steps, 0);
    EXPECT_EQ(h->Grid2->Rows(), 2);

    h->Text2->setText("230");
    clearMessages();
    ASSERT_TRUE(press(h->Option25));
    EXPECT_TRUE(lastMessages().empty());
    ASSERT_EQ(h->Grid2->Rows(), 232);
    EXPECT_GT(Val(cell(h->Grid2, 1, 1)), 185);
    Forms::unloadAll();
    settle();
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, 250 m with its far end 10 m
// below the inlet, computed to a flow variation of 70 %, then flushed with
// its rerun ("u/d") as joined laterals ("1+2") 10 m apart on a 32 mm
// distributer (26.2 mm bore). From its bare open end the line of two
// laterals climbs 20 m back to the inlet, where the full pipe's head would
// fall below 0: it runs part-full by gravity there instead of having its end
// raised 4 m at a time, and every count from 5 to 40 is shown, the feed's
// row needing the most, well within the head bound.
TEST_F(FlushingRoad, JoinedLineOnASteepFallWithItsRerunIsShown) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "-10", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(h->lastRun().emitterCount, 830);
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_NO_FATAL_FAILURE(pick32mmDistributer(h));
    ASSERT_TRUE(press(h->Command2)); // "u/d"
    ASSERT_EQ(shared().FlushLayoutUD.num(), 1);
    h->Text1->setText("10");
    for (const char *laterals : {"5", "10", "20", "30", "40"}) {
        SCOPED_TRACE(laterals);
        h->Text2->setText(laterals);
        clearMessages();
        ASSERT_TRUE(press(h->Option25));
        ASSERT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
        ASSERT_EQ(h->Grid2->Rows(), int(CInt(Val(laterals) / 10 + 2)));
        // The feed's row needs the most, within the bound.
        const double row1 = Val(cell(h->Grid2, 1, 1));
        EXPECT_LT(row1, 100);
        for (int r = 2; r < h->Grid2->Rows(); ++r)
            EXPECT_LT(Val(cell(h->Grid2, r, 1)), row1);
    }
    Forms::unloadAll();
    settle();
}

// The catalogue's Vek 20/2 at 30 cm and 1 bar, 250 m on ground falling 10 m
// towards the inlet, computed to a flow variation of 70 % (575 drips), then
// flushed at 45 cm/s with its rerun ("u/d") on both sides of one drainage
// (layout 2), 260 m of laterals 35 m apart on a 32 mm distributer (26.2 mm
// bore). Its run starts over more than a hundred times before it is
// refused: the gauge moves on with every restart's work, counted by the run,
// not stands where the walk left it.
TEST_F(FlushingRoad, GaugeMovesWhileTheRunStartsOver) {
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "10", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(h->lastRun().emitterCount, 575);
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text4->setText("45");           // the Good velocity
    ASSERT_NO_FATAL_FAILURE(pick32mmDistributer(h));
    ASSERT_TRUE(press(h->Command2)); // "u/d"
    h->Text1->setText("35");
    h->Text2->setText("260");
    struct Shown {
        double share;
        long long restarts;
    };
    std::vector<Shown> shown; // written by the run's thread alone, read once it has ended
    h->watchBlockProgress([&shown](double share, long long restarts) {
        shown.push_back({share, restarts});
    });
    clearMessages();
    ASSERT_TRUE(press(h->Option24));
    ASSERT_EQ(lastMessages().size(), 1u);
    const long long restarts = h->lastBlockStats().restarts;
    EXPECT_GT(restarts, 100);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                               [](const Shown &a, const Shown &b) { return a.share < b.share; }));
    // The share at the first restart, and the share that every tenth of the
    // restarts reaches: each is further on than the one before.
    const auto shareAt = [&](long long n) {
        double share = 0;
        for (const Shown &s : shown)
            if (s.restarts <= n)
                share = s.share;
        return share;
    };
    double before = shareAt(1);
    for (int tenth = 1; tenth <= 9; ++tenth) {
        const double now = shareAt(restarts * tenth / 10);
        EXPECT_GT(now, before) << tenth;
        before = now;
    }
    EXPECT_GT(shareAt(restarts * 9 / 10) - shareAt(1), 0.1);
    EXPECT_EQ(h->flushGauge->value(), 0); // refused: no block found
    Forms::unloadAll();
    settle();
}

} // namespace

namespace {

// The catalogue's Vek 16/2 at 30 cm and 1 bar on ground falling 2 m towards
// the inlet, computed to a flow variation of 50 % (397 drips), then flushed
// with its rerun ("u/d") as joined laterals ("1+2") half a metre apart on the
// 63 mm pipes the panel opens with: the rerun's rows are shown, the feed's
// needing the most. The open end stands at its own flushing head, so the
// ground between the lateral's ends is in every head of the block, and the
// first lateral lands on its start head; every row's lateral flushes at its
// own heads, and row 1 needs about 155 m. Its drainage carries each row's
// end flow once, no more, and so takes longer to cross.
TEST_F(FlushingRoad, JoinedRunWithItsRerunIsJudgedByTheRerun) {
    struct Case {
        const char *variation, *length;
        int drips;
        const char *laterals;
        int rows;
        const char *row1, *times;
    };
    for (const Case c : {Case{"50", "120", 397, "31", 64, " 155.316", "  2.4min +  2.8min"}}) {
        SCOPED_TRACE(c.laterals);
        hadarrcd *h = vekOnFallingGround("Label22", "Image5", c.length, "2", c.variation); // 16/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(h->lastRun().emitterCount, c.drips);
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        EXPECT_EQ(h->Text6->textBytes(), "63 mm");
        EXPECT_EQ(h->Text7->textBytes(), "63 mm");
        ASSERT_TRUE(press(h->Command2)); // "u/d"
        ASSERT_EQ(shared().FlushLayoutUD.num(), 1);
        h->Text1->setText("0.5");
        h->Text2->setText(c.laterals);
        clearMessages();
        ASSERT_TRUE(press(h->Option25)); // "1+2"
        EXPECT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
        ASSERT_EQ(h->Grid2->Rows(), c.rows);
        EXPECT_EQ(cell(h->Grid2, 1, 1), c.row1);
        // The rerun's distributer falls away from the feed.
        EXPECT_LT(Val(cell(h->Grid2, c.rows - 1, 1)), Val(c.row1));
        EXPECT_EQ(caption(h->Label32), std::string("Flushing Time") + c.times);
        Forms::unloadAll();
        settle();
    }
}

} // namespace

namespace {

// The catalogue's Vek 16/2 at 30 cm and 1 bar, 120 m, computed to a flow
// variation of 50 %, with its far end level with the inlet, 2 m above it
// and 2 m below it: the same lateral is flushed (397 drips, 119.1 m), and the
// head its inlet needs at the Good velocity sees the ground, 1.5 m and more
// higher with the far end up, as much lower with it down. On the raised
// lateral no head falls below 0: the panel has nothing to say of the ground.
TEST_F(FlushingRoad, FlushingHeadsSeeTheGroundBetweenTheEnds) {
    struct Case {
        const char *fall;
        double head; // Good inlet head (m)
        std::string note;
    };
    std::vector<Case> cases = {{"0", 0, ""}, {"2", 0, ""}, {"-2", 0, ""}};
    double length = 0;
    for (Case &c : cases) {
        SCOPED_TRACE(c.fall);
        hadarrcd *h = vekOnFallingGround("Label22", "Image5", "120", c.fall, "50"); // 16/2
        ASSERT_NE(h, nullptr);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(h->lastRun().emitterCount, 397);
        ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        if (length == 0)
            length = h->LateralLength;
        EXPECT_DOUBLE_EQ(h->LateralLength, length);
        c.head = shared().FlushInletHead.num();
        c.note = caption(h->flushNote);
        EXPECT_EQ(caption(h->Label22),
                  "Head Pressure " + Str(Int(0.5 + c.head) / 10).substr(1) + " bar");
        Forms::unloadAll();
        settle();
    }
    EXPECT_GE(cases[1].head, cases[0].head + 1.5);
    EXPECT_LE(cases[2].head, cases[0].head - 1.5);
    EXPECT_EQ(cases[1].note, "");
}

// Bix 25/1.7 at 30 cm and 1 bar, 200 m with its far end 6 m below the inlet,
// computed to a flow variation of 70 %, flushed as joined laterals ("1+2")
// with the drainage opening at the far end ("u/d"), a metre apart on a 20 mm
// distributer (16.2 mm bore): the line of two laterals needs more than the
// head bound from its bare open end, so no count can help, and every count
// is refused for that line, before a march, however narrow the distributer.
TEST_F(FlushingRoad, ACountFreeCauseIsNamedBeforeTheDistributer) {
    hadarrcd *h = driplineOnGround({"Label26", "Image16", "SSCommand2"}, "200", "-6", "70");
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_NO_FATAL_FAILURE(pick20mmDistributer(h));
    ASSERT_TRUE(press(h->Command2)); // "u/d"
    h->Text1->setText("1");
    for (const char *laterals : {"1", "31", "32", "40", "100"}) {
        SCOPED_TRACE(laterals);
        expectJoinedLine(refusalAt(h, h->Option25, laterals), "alone takes it"); // "1+2"
        EXPECT_EQ(h->lastBlockStats().steps, 0);
    }
    Forms::unloadAll();
    settle();
}

// A pressure-compensated PC 16 (16/1.6) at 30 cm and 1 bar, 60 m with its far
// end 10 m above the inlet, flow variation 70 %, flushed at 45 cm/s in layout
// 1 with the drainage opening at the far end ("u/d"), a metre apart on a
// 32 mm distributer (26.2 mm bore): 40 laterals finish, every one flushed at
// its own heads; at 60 the rerun's distributer, walked down from the feed,
// cannot feed its far laterals from any start head up to the head bound. The refusal names the
// changes that finish the block: a larger distributer or fewer laterals, not more.
TEST_F(FlushingRoad, ARerunsRefusalNamesFewerLaterals) {
    hadarrcd *h = driplineOnGround({"Label24", "Image8"}, "60", "10", "70");
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text4->setText("45");
    ASSERT_NO_FATAL_FAILURE(pick32mmDistributer(h));
    ASSERT_TRUE(press(h->Command2)); // "u/d"
    h->Text1->setText("1");
    h->Text2->setText("40");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    EXPECT_TRUE(lastMessages().empty()) << lastMessages().front().text.toStdString();
    EXPECT_GT(Val(cell(h->Grid2, 1, 1)), 0);
    const std::string m = refusalAt(h, h->Option23, "60");
    // Up to the head bound no start head flushes its far laterals: its
    // distributer is too small for them.
    EXPECT_EQ(m.rfind("The distributer pipe is too small for this block", 0), 0u) << m;
    EXPECT_NE(m.find("Pick a larger distributer pipe"), std::string::npos) << m;
    EXPECT_NE(m.find(" or fewer laterals: a smaller \"No. Of Lateral\""), std::string::npos) << m;
    EXPECT_EQ(m.find("walk"), std::string::npos) << m;
    EXPECT_EQ(m.find("more laterals"), std::string::npos) << m;
    // A double click with "u/d" off at 49 laterals: its press shows the
    // block with the outlet at the feed end, its rerun is refused in words
    // that name that single press first, then the distributer, never "u/d",
    // which would switch the far outlet on.
    ASSERT_TRUE(press(h->Command2)); // "u/d" off
    h->Text2->setText("49");
    clearMessages();
    userDoubleClick(h->Option23);
    ASSERT_EQ(lastMessages().size(), 1u);
    const std::string rerun = lastMessages()[0].text.toStdString();
    EXPECT_EQ(rerun.find("u/d"), std::string::npos) << rerun;
    EXPECT_NE(rerun.find("A single press of the layout flushes it with the drainage outlet at the "
                         "feed end; or pick a larger distributer pipe"),
              std::string::npos)
        << rerun;
    Forms::unloadAll();
    settle();
}

} // namespace

namespace {

// The catalogue's Vek 20/2 at 30 cm and 1 bar, 250 m with its far end 10 m
// below the inlet, computed to a flow variation of 70 %: the opening
// explains Good as well as Poor under the panels, in no refusal's colour.
// With the panels open "Print or Send to File" takes a press of the mouse
// and of the keyboard, the inlet pressure still in sight, and the printed
// report carries every class: its velocity, its head and its note.
TEST_F(FlushingRoad, EveryClassExplainedAndPrintedWithThePanelsOpen) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hook.answer = PrintDialogHook::Answer::Accept;
    hadarrcd *h = vekOnFallingGround("Label23", "Image7", "250", "-10", "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    EXPECT_EQ(caption(h->flushNote), "");
    EXPECT_TRUE(reachable(h->groundNote));
    EXPECT_NE(h->groundNote->foreColor(), h->flushNote->foreColor()); // not a refusal's red
    std::vector<std::string> notes;
    for (const QString &line : h->groundNote->caption().split(QLatin1Char('\n')))
        notes.push_back(line.toStdString());
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0].rfind("Poor: ", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("Good: ", 0), 0u) << notes[1];

    EXPECT_TRUE(reachable(h->txtp));
    ASSERT_TRUE(press(h->print3d));
    ASSERT_EQ(hook.jobs, 1);
    const std::string printed = printedFlushing(hook);
    EXPECT_EQ(printed.rfind("Flushing Velocity", 0), 0u) << printed;
    const std::pair<TextBox *, Label *> classes[] = {
        {h->Text3, h->Label21}, {h->Text4, h->Label22}, {h->Text5, h->Label23}};
    for (const auto &[box, head] : classes) {
        EXPECT_NE(printed.find(box->textBytes() + " cm/s"), std::string::npos) << printed;
        EXPECT_NE(printed.find(caption(head)), std::string::npos) << printed;
    }
    for (const std::string &note : notes)
        EXPECT_NE(printed.find(note), std::string::npos) << note << "\n" << printed;

    // The keyboard: the button takes the focus and Space presses it.
    EXPECT_TRUE(h->print3d->focusPolicy() & Qt::TabFocus);
    h->print3d->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(h->print3d, &space);
    settle();
    EXPECT_EQ(hook.jobs, 2);
    EXPECT_EQ(printedFlushing(hook), printed);
    Forms::unloadAll();
    settle();
}

// The catalogue's Vek 16/2 at 30 cm and 1 bar, 120 m on level ground,
// computed to a flow variation of 50 %, flushed in layout 1 with 31 m of
// laterals half a metre apart on the 63 mm pipes the panel opens with:
// before any pick the pipe list offers no larger drainage pipe, and the run
// grows the bore past 63 mm a millimetre at a time. The drainage box shows
// the bore the run used, not the 63 mm pipe, and the note asks for a pipe
// that wide; the nozzle fits within that bore.
TEST_F(FlushingRoad, DrainageBoreGrownPastThePipesIsShown) {
    hadarrcd *h = driplineOnGround({"Label22", "Image5"}, "120", "0", "50"); // 16/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_EQ(h->Text7->textBytes(), "63 mm");
    h->Text1->setText("0.5");
    h->Text2->setText("31");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    EXPECT_TRUE(lastMessages().empty());
    const double bore = shared().DrainageInnerDiameter.num();
    ASSERT_GT(bore, 57.8);
    const std::string boreText = Str(Int(bore * 10 + 0.5) / 10).substr(1) + " mm";
    EXPECT_EQ(h->Text7->textBytes(), "ID " + boreText);
    EXPECT_TRUE(caption(h->groundNote)
                    .ends_with(" Drainage bore needed: " + boreText +
                               ". Pick a pipe that wide or fewer laterals."))
        << caption(h->groundNote);
    const std::string nozzle = caption(h->Label33);
    ASSERT_EQ(nozzle.rfind("Flushing Nozzle ", 0), 0u) << nozzle;
    EXPECT_LE(Val(nozzle.substr(16)), bore);
    Forms::unloadAll();
    settle();
}

} // namespace
