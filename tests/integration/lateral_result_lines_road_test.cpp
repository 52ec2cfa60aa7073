// The result lines of the lateral window belong to the run on show, as a user
// meets them from a fresh start: the menu, "Catalog+Calculations", the group
// window's "Hydraulic Analysis" and "Calculate"; then a fixed discharge typed
// into the nozzle box, a pressure the window refuses, and the figures cut to
// their room.
#include <cctype>
#include <gtest/gtest.h>
#include <string>

#include "app/shared_state.h"
#include "catalogue/Form3cd.h"
#include "catalogue/micro_catalogue.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "lateral/lateral_solver.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "printed_beside.h"

namespace {

std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

// A figure cut to a bare point ("902.", "135. gph"): digits, a point, and
// nothing after it but a blank or the end.
bool hasBarePoint(const std::string &t) {
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] == '.' && std::isdigit(static_cast<unsigned char>(t[i - 1])) &&
            (i + 1 == t.size() || t[i + 1] == ' '))
            return true;
    return false;
}

class LateralResultLinesRoad : public RoadFixture {};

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

// The hub's sprinkler lateral in metric units and a micro-sprinkler lateral
// of the catalogue in US units: the flows of the grid and every other figure
// of the grid, the result lines and the printed report show no bare point
// after a figure cut to its room ("902.73" shows "902").
TEST_F(LateralResultLinesRoad, CutFiguresShowNoBarePoint) {
    for (bool us : {false, true}) {
        SCOPED_TRACE(us ? "US micro-sprinkler" : "metric sprinkler");
        Forms::unloadAll();
        settle();
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        ASSERT_TRUE(Forms::show("vimro"));
        auto *v = Forms::find<vimro>("vimro");
        ASSERT_TRUE(press(v->Label2)); // "Read First"
        ASSERT_TRUE(press(us ? v->SSRibbon2 : v->SSRibbon3));
        ASSERT_TRUE(press(v->Label3)); // "Catalog+Calculations"
        auto *cat = Forms::find<catalcd>("catalcd");
        ASSERT_NE(cat, nullptr);
        if (us) {
            ASSERT_TRUE(press(cat->Picture3)); // "Micro Sprinklers"
            auto *micro = Forms::find<Form3cd>("Form3cd");
            ASSERT_NE(micro, nullptr);
            ASSERT_TRUE(press(micro->image(
                QString::fromLatin1(findMicroSeries("Garnoli")->picture).mid(5).toInt())));
            ASSERT_TRUE(pressCell(micro->Grid1, 1, 0));
            ASSERT_TRUE(press(micro->Label18)); // "Hydraulic  Analysis"
        } else {
            ASSERT_TRUE(press(cat->Label17)); // "Hydraulic  Analysis"
        }
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        ASSERT_TRUE(h->lastRun().runDone);

        for (int r = 1; r < h->Grid1->Rows(); ++r)
            for (int c = 0; c <= 4; ++c) {
                const std::string cell = h->Grid1->textMatrixStd(r, c);
                EXPECT_FALSE(hasBarePoint(cell)) << r << "," << c << ": \"" << cell << "\"";
            }
        for (const Label *l : {h->ortxt, h->sfitxt, h->mintxt, h->maxtxt, h->memtxt})
            EXPECT_FALSE(hasBarePoint(caption(l))) << caption(l);
        if (us)
            EXPECT_EQ(caption(h->sfitxt), "Lateral Discharge  152 gph");
        else
            EXPECT_EQ(h->Grid1->textMatrixStd(1, 2), " 902");

        ASSERT_TRUE(press(h->print3d));
        ASSERT_EQ(hook.jobs, 1);
        for (const ReportPage &page : hook.lastPages)
            for (const TextRun &run : page.texts)
                EXPECT_FALSE(hasBarePoint(run.text)) << "printed \"" << run.text << "\"";
    }
}

} // namespace
