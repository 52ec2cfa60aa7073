// The greenhouse window reached from a maker's test of the agricultural
// catalogue, as a user reaches it: a zone's figures stand beside the plan
// they were computed for, and never beside a plan changed since.
#include <gtest/gtest.h>

#include <string>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/form2cd.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "greenhouse/camam.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

namespace {

class GreenhousePlanRoad : public RoadFixture {
protected:
    static std::string text(const TextBox *b) { return b->textBytes(); }

    // Agricultural, 894, its performance table at 5.0x3.2 and 4.0 bar, its
    // maker's test at 18 x 18, then "Greenhoues".
    camam *greenhouseOf894() {
        Forms::show("catalcd");
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture4));
        auto *agri = Forms::find<form2cd>("form2cd");
        if (!agri)
            return nullptr;
        EXPECT_TRUE(press(agri->SSCommand1));
        EXPECT_TRUE(press(agri->image(4))); // 894
        EXPECT_TRUE(press(agri->Label27));  // "Performance Tables"
        // A nozzle stands on the first row of its pressures.
        int row = 0;
        std::string nozzle;
        for (int r = 1; r < agri->Grid1->Rows() && !row; ++r) {
            if (!Trim(agri->Grid1->textMatrixStd(r, 0)).empty())
                nozzle = Trim(agri->Grid1->textMatrixStd(r, 0));
            if (nozzle == "5.0x3.2" && Trim(agri->Grid1->textMatrixStd(r, 1)) == "4.0")
                row = r;
        }
        EXPECT_GT(row, 0);
        EXPECT_TRUE(pressCell(agri->Grid1, row, 1));
        EXPECT_TRUE(press(agri->Label30)); // "Distribution Uniformity "
        auto *t = Forms::find<pizraducd>("pizraducd");
        if (!t)
            return nullptr;
        EXPECT_TRUE(pressCell(t->Grid1, 1, 2));
        for (char k : std::string("18 18 s"))
            t->Text1->setText(text(t->Text1) + k);
        EXPECT_TRUE(pressCell(t->Grid1, 1, 2));
        EXPECT_TRUE(press(t->Command3D6)); // "Calculate"
        EXPECT_TRUE(pressCell(t->Grid1, 1, 2));
        EXPECT_TRUE(press(t->SSCommand7)); // "Greenhoues"
        return Forms::find<camam>("camam");
    }

    struct Figures {
        std::string rate, cu, du;
    };
    static Figures figures(const camam *g) {
        return {Trim(text(g->Text17)), text(g->Text13), text(g->Text14)};
    }
    // Nothing of a zone beside the plan: no rate, CU, DU, share, SC or cells.
    static void expectNoZoneFigures(const camam *g) {
        for (const TextBox *b : {g->Text17, g->Text13, g->Text14, g->Text23, g->Text20})
            EXPECT_EQ(text(b), "") << b->objectName().toStdString();
        EXPECT_EQ(g->Graph2->NumSets(), 1);
        EXPECT_FALSE(g->ZoneMessage->isVisible());
    }
};

// A zone pressed where the catch window stands, after a change of the plan,
// analyses the plan as it stands: the press is not taken for one on the
// window, and no figure of the plan before stays beside it meanwhile.
TEST_F(GreenhousePlanRoad, AZonePressedAfterAChangeAnalysesThePlanAsItStands) {
    camam *g = greenhouseOf894();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(Forms::active(), g);
    Label *zoneB = g->Label1[1];
    const QPoint at = zoneB->rect().center();
    ASSERT_TRUE(press(zoneB, at));
    ASSERT_TRUE(g->SSPanel3->isVisible());
    const Figures oneLateral = figures(g);
    EXPECT_EQ(oneLateral.rate, "3.99");
    EXPECT_EQ(oneLateral.cu, "32.4");
    EXPECT_EQ(oneLateral.du, "3.4");

    ASSERT_TRUE(type(g->Text11, "18")); // the first lateral's spacing
    expectNoZoneFigures(g);
    // Where zone B was pressed the catch window now stands, under the zone's
    // caption.
    ASSERT_TRUE(g->SSPanel3->geometry().contains(zoneB->mapToParent(at)));
    ASSERT_TRUE(press(zoneB, at));
    EXPECT_TRUE(g->SSPanel3->isVisible());
    const Figures twoLaterals = figures(g);
    EXPECT_EQ(twoLaterals.rate, "7.98");
    EXPECT_EQ(twoLaterals.cu, "95.7");
    EXPECT_EQ(twoLaterals.du, "93.8");

    ASSERT_TRUE(type(g->Text11, "0"));
    expectNoZoneFigures(g);
    ASSERT_TRUE(press(zoneB, at));
    EXPECT_EQ(figures(g).rate, oneLateral.rate);
    EXPECT_EQ(figures(g).cu, oneLateral.cu);
    EXPECT_EQ(figures(g).du, oneLateral.du);
    // With the zone's figures on show, the press on the window hides it.
    ASSERT_TRUE(press(zoneB, at));
    EXPECT_FALSE(g->SSPanel3->isVisible());
    EXPECT_EQ(figures(g).rate, oneLateral.rate);
}

// The maps on the pattern panel and the page printed from them belong to
// the plan they were drawn for: a box changed behind the panel takes them
// away, and the print says why instead of printing them.
TEST_F(GreenhousePlanRoad, MapsOfAPlanChangedSinceAreNeitherShownNorPrinted) {
    camam *g = greenhouseOf894();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(press(g->Label1[1]));
    ASSERT_TRUE(press(g->SSCommand7)); // "Pattern"
    ASSERT_TRUE(g->Picture1[1]->isVisible());
    ASSERT_GT(shared().ZoneBPrecipitation.num(), 0);

    g->Text11->setFocusToBox(); // Tab reaches the boxes behind the panel
    g->Text11->setText("18");
    for (const PictureBox *map : g->Picture1)
        EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(g->Label34[1]->caption(), "");
    EXPECT_NE(g->PatternMessage->caption().indexOf("\"Color\""), -1);
    EXPECT_EQ(shared().ZoneBPrecipitation.num(), 0);
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    clearMessages();
    ASSERT_TRUE(press(g->Label42)); // "Print or Sent to File"
    EXPECT_EQ(hook.dialogs, 0);
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages().back().text, g->PatternMessage->caption());

    ASSERT_TRUE(press(g->Label41)); // "Color": the maps of the plan as it stands
    EXPECT_TRUE(g->Picture1[1]->isVisible());
    ASSERT_TRUE(press(g->Label42));
    EXPECT_EQ(hook.jobs, 1);
}

} // namespace
