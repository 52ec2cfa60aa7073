// The result lines of the lateral window belong to the run on show, as a user
// meets them from a fresh start: the menu, "Catalog+Calculations", the group
// window's "Hydraulic Analysis" and "Calculate"; then a fixed discharge typed
// into the nozzle box, and a pressure the window refuses.
#include <gtest/gtest.h>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "lateral/lateral_solver.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"

namespace {

std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

class LateralResultLinesRoad : public RoadFixture {
protected:
    // The value printed beside a summary caption of the last report.
    static std::string printedBeside(const PrintDialogHook &hook, const std::string &caption) {
        for (const ReportPage &pg : hook.lastPages)
            for (const TextRun &r : pg.texts)
                if (r.text == caption)
                    for (const TextRun &v : pg.texts)
                        if (v.y == r.y && v.x > r.x)
                            return v.text;
        return {};
    }
};

TEST_F(LateralResultLinesRoad, AFixedDischargeShowsItselfAsMinimumAndMaximum) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *h = hubLateral();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_EQ(caption(h->mintxt), "Discharge. Min.  816.73 l/h");
    EXPECT_EQ(caption(h->maxtxt), "Discharge Max.   921.01 l/h");

    // 40 in the nozzle box: more than any nozzle, so a discharge of 40 l/h.
    ASSERT_TRUE(type(h->Text11, "40"));
    EXPECT_EQ(caption(h->seftxt), "Discharge");
    ASSERT_TRUE(press(h->Command3D1));
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_EQ(caption(h->mintxt), "Discharge. Min.  40 l/h");
    EXPECT_EQ(caption(h->maxtxt), "Discharge Max.   40 l/h");
    EXPECT_EQ(caption(h->memtxt), "Aver. Discharge  40 l/h");

    // Paper says the same.
    ASSERT_TRUE(press(h->print3d));
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_EQ(printedBeside(hook, "Sprinkler Flow Minimum     "), "40 l/hr");
    EXPECT_EQ(printedBeside(hook, "Sprinkler Flow Maximum     "), "40 l/hr");
    EXPECT_EQ(printedBeside(hook, "Sprinklers Flow Average    "), "40 l/hr");
}

TEST_F(LateralResultLinesRoad, ARefusedPressureLeavesNoFigureOfTheRunBefore) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *h = hubLateral();
    ASSERT_NE(h, nullptr);
    for (const char *pressure : {"0", "-5"}) {
        SCOPED_TRACE(pressure);
        ASSERT_TRUE(type(h->txtp, "1"));
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        ASSERT_TRUE(h->lastRun().runDone);
        ASSERT_TRUE(h->Grid1->isVisible());
        ASSERT_FALSE(Trim(caption(h->ortxt)).empty());

        ASSERT_TRUE(type(h->txtp, pressure));
        ASSERT_TRUE(press(h->Command3D1));
        EXPECT_TRUE(h->Label10->isVisible());
        EXPECT_EQ(caption(h->Label10), kPressureError);
        for (const Label *l : {h->cottxt, h->sugtxt, h->mertxt, h->mistxt, h->ortxt, h->lactxt,
                               h->sfitxt, h->mintxt, h->maxtxt, h->memtxt})
            EXPECT_EQ(caption(l), "") << l->objectName().toStdString();
        EXPECT_FALSE(h->Grid1->isVisible());
        EXPECT_EQ(h->Graph1->NumPoints(), 0);
        EXPECT_FALSE(h->SSCommand3->isVisible()); // "Location 1st Outlet"
        // The profile editor is back in the grid's place.
        EXPECT_TRUE(reachable(h->Panel3D1));

        // "Print" prints no earlier run as if it were this one: it says so,
        // without the printer dialog.
        const int dialogs = hook.dialogs;
        clearMessages();
        ASSERT_TRUE(press(h->print3d));
        EXPECT_EQ(hook.dialogs, dialogs);
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().front().text, "Nothing to print: Calculate a lateral first.");
    }
}

} // namespace
