// Emitters closer than the march can take, as a user meets them: Vek 20/2
// from the dripline catalogue, a spacing typed at or below the 7 cm (2.76 in.)
// its emitters need more than, and "Calculate": the run is refused naming the
// spacing and the bound, with no grid, curve or printed page of a lateral;
// spacings above the bound compute.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "integration/flushing_road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

namespace {

class CloseEmittersRoad : public FlushingRoad {
protected:
    // Vek 20/2 handed to the lateral window in the units given, its boxes
    // typed as the road types them (flow variation 70, level), not computed.
    hadarrcd *vek20(double unitSystem, const char *pressure, const char *length) {
        shared().UnitSystem = unitSystem;
        hadarrcd *h = driplineHanded({"Label23", "Image7"});
        if (!h)
            return nullptr;
        h->txtp->setText(pressure);
        h->txtm1->setText(length);
        h->txte->setText("70");
        return h;
    }
};

TEST_F(CloseEmittersRoad, SpacingsAtOrBelowTheBoundAreRefusedAndTheRestCompute) {
    const std::string metricBound =
        " apart, and a lateral is not computed for emitters so close: type an emitter "
        "spacing above .07 m.";
    const std::string usBound = " apart, and a lateral is not computed for emitters so close: "
                                "type an emitter spacing above 2.76 in.";
    const std::string lead = "     -Error-      The lateral's emitters stand only ";
    struct Units {
        double unitSystem;
        const char *pressure, *length;
        std::vector<std::pair<const char *, std::string>> spacings;
    };
    const Units units[] = {
        {0,
         "1",
         "250",
         {{".0254", lead + ".0254 m" + metricBound},
          {".03", lead + ".03 m" + metricBound},
          {".05", lead + ".05 m" + metricBound},
          {".07", lead + ".07 m" + metricBound},
          {".071", ""},
          {".1", ""},
          {".3", ""}}},
        {1,
         "14.5",
         "820",
         {{"1", lead + "1 in." + usBound},
          {"2.75", lead + "2.75 in." + usBound},
          {"2.76", ""},
          {"12", ""}}},
    };
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    for (const Units &u : units) {
        for (const auto &[spacing, refusal] : u.spacings) {
            SCOPED_TRACE(std::string(spacing) + (u.unitSystem == 0 ? " metric" : " US"));
            hadarrcd *h = vek20(u.unitSystem, u.pressure, u.length);
            ASSERT_NE(h, nullptr);
            h->txtm->setText(spacing);
            ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
            const int jobs = hook.jobs;
            clearMessages();
            ASSERT_TRUE(press(h->print3d));
            if (refusal.empty()) {
                EXPECT_TRUE(h->lastRun().runDone);
                EXPECT_TRUE(h->Grid1->isVisible());
                EXPECT_GT(h->Graph1->NumPoints(), 0);
                EXPECT_EQ(hook.jobs, jobs + 1);
            } else {
                EXPECT_EQ(caption(h->Label10), refusal);
                EXPECT_FALSE(h->lastRun().runDone);
                EXPECT_FALSE(h->Grid1->isVisible());
                EXPECT_EQ(h->Graph1->NumPoints(), 0);
                EXPECT_EQ(hook.jobs, jobs);               // nothing printed
                EXPECT_FALSE(h->SSCommand6->isVisible()); // no flushing of it
            }
            Forms::unloadAll();
            settle();
        }
    }
}

} // namespace
