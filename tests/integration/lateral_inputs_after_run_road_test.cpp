// The lateral report and the flushing panels as a user meets them after
// typing into the lateral's boxes: a dripline from the catalogue computed,
// then another spacing and pressure typed without "Calculate".
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "integration/flushing_road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "printed_beside.h"

namespace {

class LateralInputsAfterRunRoad : public FlushingRoad {
protected:
    // A click in a box that empties itself, then the keys typed.
    [[nodiscard]] static ::testing::AssertionResult typeText(TextBox *box, const char *keys) {
        if (auto r = press(box->editor()); !r)
            return r;
        QTest::keyClicks(box->editor(), QString::fromLatin1(keys));
        settle();
        if (box->textBytes() != keys)
            return ::testing::AssertionFailure() << "the box reads \"" << box->textBytes() << "\"";
        return ::testing::AssertionSuccess();
    }
    static constexpr const char *kSpacing = "Dripper  Spacings          ";
    static constexpr const char *kPressure = "Operating Pressure         ";
    static constexpr const char *kDrippers = "Number Of Drippers         ";
};

// Vek 20/2 at .3 m and 1 bar, 250 m, flow variation 70, computed; then .5 m
// and 2 bar typed: the .3 m, 1 bar rows leave the screen and the paper, and
// the next "Calculate" prints the .5 m, 2 bar lateral with its own rows.
TEST_F(LateralInputsAfterRunRoad, TheReportNeverPrintsTodaysBoxesBesideTheLastRunsRows) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *h = driplineOnProfile({"Label23", "Image7"}, "250", {}, "70");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(press(h->print3d));
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_EQ(printedBeside(hook, kSpacing), ".3 m");
    EXPECT_EQ(printedBeside(hook, kPressure), "1 bar");
    const std::string drippers = printedBeside(hook, kDrippers);

    ASSERT_TRUE(typeText(h->txtm, ".5"));
    ASSERT_TRUE(typeText(h->txtp, "2"));
    EXPECT_FALSE(h->lastRun().runDone);
    EXPECT_FALSE(h->Grid1->isVisible());
    EXPECT_EQ(caption(h->mistxt), "");
    clearMessages();
    ASSERT_TRUE(press(h->print3d));
    EXPECT_EQ(hook.jobs, 1); // nothing printed
    ASSERT_EQ(lastMessages().size(), 1u);
    EXPECT_EQ(lastMessages().front().text, "Nothing to print: Calculate a lateral first.");

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    ASSERT_TRUE(press(h->print3d));
    ASSERT_EQ(hook.jobs, 2);
    EXPECT_EQ(printedBeside(hook, kSpacing), ".5 m");
    EXPECT_EQ(printedBeside(hook, kPressure), "2 bar");
    EXPECT_NE(printedBeside(hook, kDrippers), drippers);
    // The table's first row is the inlet of this run, at 2 bar.
    EXPECT_GT(Val(h->Grid1->textMatrixStd(1, 1)), 1.5);
}

// With the flushing panels open, a spacing typed into the lateral's box
// closes them: no layout is left to flush the lateral of the last
// "Calculate". Calculated again, the panels flush the lateral the box shows.
TEST_F(LateralInputsAfterRunRoad, FlushingPanelsLeaveWithTheLateralTheyFlush) {
    hadarrcd *h = vek20FlushingPanel();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->SSPanel1->isVisible());
    ASSERT_TRUE(typeText(h->txtm, ".5"));
    EXPECT_FALSE(h->SSPanel1->isVisible());
    EXPECT_FALSE(reachable(h->Option23));
    EXPECT_FALSE(h->SSCommand6->isVisible()); // "Flushing Velocity" waits for a run

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_GT(h->Grid2->Rows(), 2);
    EXPECT_DOUBLE_EQ(shared().EmitterSpacing.num(), 0.5);
}

} // namespace
