// The flushing block belongs to the panels' boxes on show: a box, toggle or
// manifold pipe changed after a block is shown takes the block's rows,
// times, nozzle, graphs and words away until a layout is pressed again.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"

namespace {

class BlockAfterChange : public HadarrcdTest {
protected:
    // A dripline computed, its flushing panels opened, and a block of 6
    // laterals 2 m apart shown: layout 1 in metric units, "Calculate" in US.
    hadarrcd *blockShown(double unit) {
        hadarrcd *w = dripline(unit);
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        w->SSCommand6->click();
        w->Text2->setText("10");
        w->Text1->setText("2");
        press(w, unit > 0);
        EXPECT_EQ(w->Grid2->Rows(), 7);
        EXPECT_TRUE(showsBlock(w));
        return w;
    }
    static void press(hadarrcd *w, bool us) {
        if (us)
            emit w->SSCommand8->Click();
        else
            w->Option23->click();
    }
    // Anything of a block: a row, the time or nozzle, a graph's point, the
    // US result captions, its words under the boxes or under the panels.
    static bool showsBlock(hadarrcd *w) {
        for (int c = 0; c < 7; ++c)
            if (!Trim(w->Grid2->textMatrixStd(1, c)).empty())
                return true;
        for (Label *l :
             {w->Label32, w->Label33, w->Label37, w->Label39, w->Label42, w->Label44, w->Label46})
            if (!Trim(caption(l)).empty())
                return true;
        if (w->Graph3->NumPoints() > 0 || w->Graph4->NumPoints() > 0)
            return true;
        return caption(w->flushNote).find("Flushed at") != std::string::npos ||
               caption(w->groundNote).find("Block") != std::string::npos;
    }
    static std::vector<std::string> rows(hadarrcd *w) {
        std::vector<std::string> v;
        for (int r = 1; r < w->Grid2->Rows(); ++r)
            for (int c = 0; c < 7; ++c)
                v.push_back(w->Grid2->textMatrixStd(r, c));
        return v;
    }
    // A manifold pipe box clicked, and what the pipe data base leaves for a
    // pick of a 40 mm pipe taken back at the activation.
    static void pickPipe(hadarrcd *w, TextBox *box) {
        box->click();
        shared().SelectedPipeOD = "40 mm";
        shared().SelectedPipeID = "32.6";
        Forms::unload("tavlaot");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->Form_Activate();
        EXPECT_EQ(text(box), "40 mm");
    }
};

TEST_F(BlockAfterChange, AChangedBoxTakesTheBlockAwayUntilTheNextPress) {
    struct Case {
        const char *name;
        std::function<void(hadarrcd *)> change;
        bool metricOnly;
        bool drops;
    };
    const Case cases[] = {
        {"Lateral Distance", [](hadarrcd *w) { w->Text1->setText("5"); }, false, true},
        {"No. Of Lateral", [](hadarrcd *w) { w->Text2->setText("8"); }, false, true},
        {"Poor velocity", [](hadarrcd *w) { w->Text3->setText("50"); }, false, true},
        {"Good velocity", [](hadarrcd *w) { w->Text4->setText("70"); }, false, true},
        {"Excellent velocity", [](hadarrcd *w) { w->Text5->setText("80"); }, false, true},
        {"refused velocity", [](hadarrcd *w) { w->Text4->setText("1,5"); }, false, true},
        {"u/d", [](hadarrcd *w) { w->Command2->click(); }, false, true},
        {"r/c", [](hadarrcd *w) { w->Command1->click(); }, true, true},
        {"distributer pipe", [](hadarrcd *w) { pickPipe(w, w->Text6); }, false, true},
        {"drainage pipe", [](hadarrcd *w) { pickPipe(w, w->Text7); }, false, true},
        // Nothing the block was computed from.
        {"a graph enlarged", [](hadarrcd *w) { emit w->Graph4->Click(); }, false, false},
        {"the same distance typed again",
         [](hadarrcd *w) {
             w->Text1->setText("2.0");
             w->Text1->setText("2");
         },
         false, false},
    };
    for (double unit : {0.0, 1.5}) {
        for (const Case &k : cases) {
            if (k.metricOnly && unit > 0)
                continue;
            SCOPED_TRACE(std::string(k.name) + (unit > 0 ? ", US" : ""));
            hadarrcd *w = blockShown(unit);
            const std::vector<std::string> before = rows(w);
            k.change(w);
            if (k.drops) {
                EXPECT_FALSE(showsBlock(w));
                EXPECT_EQ(w->Grid2->Rows(), 2);
                // The next press computes the block of the boxes as they now
                // read; one with no rows to show is refused.
                clearMessages();
                press(w, unit > 0);
                EXPECT_EQ(showsBlock(w), lastMessages().isEmpty());
            } else {
                EXPECT_TRUE(showsBlock(w));
                EXPECT_EQ(rows(w), before);
            }
            Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A double click after a change starts from its own press: the rows it
// reruns are those of the boxes as they now read, never the emptied grid;
// its second half alone, with no press that showed a block, reruns nothing.
TEST_F(BlockAfterChange, ADoubleClickAfterAChangeStartsFromAFreshPress) {
    hadarrcd *w = blockShown(0);
    w->Command2->click(); // "u/d": the drainage outlet at the far end
    w->Text1->setText("5");
    ASSERT_FALSE(showsBlock(w));
    emit w->Option23->DblClick();
    EXPECT_FALSE(showsBlock(w));
    EXPECT_EQ(w->Grid2->Rows(), 2);

    w->Option23->click();
    emit w->Option23->DblClick();
    ASSERT_TRUE(showsBlock(w));
    const std::vector<std::string> doubleClicked = rows(w);
    // The same double click on the panels of a window opened anew, the
    // boxes typed as they now read.
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = dripline();
    w->Command3D1->click();
    w->SSCommand6->click();
    w->Command2->click();
    w->Text2->setText("10");
    w->Text1->setText("5");
    w->Option23->click();
    emit w->Option23->DblClick();
    EXPECT_EQ(rows(w), doubleClicked);
}

} // namespace
