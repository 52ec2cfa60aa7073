// The figures of the lateral window belong to the inputs on show: an input
// changed after "Calculate" takes the run's figures off the screen and the
// paper until the next "Calculate", which prints the inputs it read. With
// the flushing panels closed, the ground profile is in sight for it.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "printed_beside.h"

namespace {

class InputsAfterRun : public HadarrcdTest {
protected:
    void SetUp() override {
        HadarrcdTest::SetUp();
        scoped = std::make_unique<ScopedPrintDialogHook>(hook);
    }
    void TearDown() override {
        scoped.reset();
        HadarrcdTest::TearDown();
    }
    // Nothing of a run on the screen, and "Print" says so rather than print.
    void expectNoRunShown(hadarrcd *w) {
        EXPECT_FALSE(w->lastRun().runDone);
        EXPECT_FALSE(w->Grid1->isVisibleTo(w));
        EXPECT_EQ(Trim(w->Grid1->textMatrixStd(1, 1)), "");
        for (const Label *l : {w->cottxt, w->mistxt, w->ortxt, w->sfitxt, w->memtxt})
            EXPECT_EQ(caption(l), "") << l->objectName().toStdString();
        EXPECT_EQ(w->Graph1->NumPoints(), 0);
        EXPECT_FALSE(w->SSCommand6->visibleFlag());
        EXPECT_FALSE(w->SSCommand3->visibleFlag());
        const int jobs = hook.jobs;
        clearMessages();
        w->print3d->click();
        EXPECT_EQ(hook.jobs, jobs);
        ASSERT_EQ(lastMessages().size(), 1u);
        EXPECT_EQ(lastMessages().front().text, "Nothing to print: Calculate a lateral first.");
    }
    PrintDialogHook hook;
    std::unique_ptr<ScopedPrintDialogHook> scoped;
};

// Each input a run's figures come from, changed after "Calculate": the
// figures go; "Calculate" again prints the inputs as they now read. Writes
// that leave an input as the run read it keep the figures.
TEST_F(InputsAfterRun, AChangedInputTakesTheRunsFiguresOffScreenAndPaper) {
    const auto dripline = [this] { return HadarrcdTest::dripline(); };
    const auto sprinkler = [this] { return fromGroupWindow(); };
    struct Case {
        const char *name;
        std::function<hadarrcd *()> open;
        std::function<void(hadarrcd *)> change;
        bool drops;
    };
    const Case cases[] = {
        {"spacing", dripline, [](hadarrcd *w) { w->txtm->setText(".5"); }, true},
        {"pressure", dripline, [](hadarrcd *w) { w->txtp->setText("2"); }, true},
        {"length", dripline, [](hadarrcd *w) { w->txtm1->setText("100"); }, true},
        {"flow variation", dripline, [](hadarrcd *w) { w->txte->setText("15"); }, true},
        {"criterion toggle", dripline, [](hadarrcd *w) { w->SSCommand2->click(); }, true},
        // The click empties the box: the figures go, and the same spacing
        // typed again does not bring them back without a run.
        {"spacing box clicked", dripline,
         [](hadarrcd *w) {
             w->txtm->click();
             w->txtm->setText(".3");
         },
         true},
        {"ground profile", dripline,
         [](hadarrcd *w) {
             w->orec->setText("50");
             w->ship->setText("2");
         },
         true},
        {"product option", dripline, [](hadarrcd *w) { w->Option[3]->click(); }, true},
        {"typed pipe bore", sprinkler,
         [](hadarrcd *w) {
             w->txtd->click();
             w->txtd->setText("40");
         },
         true},
        {"nozzle", sprinkler, [](hadarrcd *w) { w->Text11->setText("6"); }, true},
        {"pipe picked in the pipe data base", sprinkler,
         [](hadarrcd *w) {
             w->Command3D7->click();
             auto *base = Forms::find<tavlaot>("tavlaot");
             ASSERT_NE(base, nullptr);
             base->Grid1->clickCell(3, 2);
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         true},
        // What the pipe data base leaves for a pipe of the shown outer
        // diameter in another class: the activation takes its bore.
        {"same pipe size, another bore", sprinkler,
         [](hadarrcd *w) {
             shared().SelectedPipeOD = Trim(text(w->txtd));
             shared().SelectedPipeID = "40.2";
             w->Form_Activate();
         },
         true},
        // The handed spacing (" .3") without Str's leading blank, and an
        // activation that shows the pipe box's own text again, change no
        // input.
        {"same spacing rewritten", dripline, [](hadarrcd *w) { w->txtm->setText(".3"); }, false},
        {"activation", sprinkler, [](hadarrcd *w) { w->Form_Activate(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hadarrcd *w = c.open();
        w->Command3D1->click();
        ASSERT_TRUE(w->lastRun().runDone);
        w->print3d->click(); // leaves the pipe box's text for the activation
        const std::string count = caption(w->mistxt);
        c.change(w);
        if (!c.drops) {
            EXPECT_TRUE(w->lastRun().runDone);
            EXPECT_EQ(caption(w->mistxt), count);
            EXPECT_TRUE(w->Grid1->isVisibleTo(w));
        } else {
            expectNoRunShown(w);
            w->Command3D1->click();
            ASSERT_TRUE(w->lastRun().runDone);
            w->print3d->click();
            const bool drip = w->lastRun().showFlushing;
            EXPECT_EQ(printedBeside(hook, drip ? "Dripper  Spacings          "
                                               : "Spacings Between Sprinklers"),
                      Trim(text(w->txtm)) + " m");
            EXPECT_EQ(printedBeside(hook, "Operating Pressure         "),
                      Trim(text(w->txtp)) + " bar");
            if (!drip)
                EXPECT_EQ(printedBeside(hook, "Pipe Diameter        "), Trim(text(w->txtd)));
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The flushing panels show figures of the lateral on show: a spacing typed
// in the lateral's box while they are open closes them, and "Flushing
// Velocity" waits for the next "Calculate".
TEST_F(InputsAfterRun, FlushingPanelsCloseWhenTheLateralsBoxChanges) {
    hadarrcd *w = HadarrcdTest::dripline();
    w->Command3D1->click();
    w->SSCommand6->click();
    ASSERT_TRUE(w->SSPanel1->visibleFlag());
    w->txtm->setText(".5");
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->Picture1->visibleFlag());
    expectNoRunShown(w);
    // Whatever holds a panel open beside it, no block of the old lateral is
    // run from it, and a velocity box computes nothing for it.
    clearMessages();
    EXPECT_FALSE(w->blockOfBoxes(FlushLayout::Single));
    w->Text4->setText("70");
    EXPECT_EQ(caption(w->Label22), "");

    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    w->SSCommand6->click();
    const auto block = w->blockOfBoxes(FlushLayout::Single);
    ASSERT_TRUE(block);
    EXPECT_DOUBLE_EQ(block->lateral.spacing, 0.5);
    EXPECT_DOUBLE_EQ(block->lateral.length, w->lastRun().marchedLength);
}

// A change of the lateral's boxes closes the flushing panels, and "Return"
// then the results' "Reset" take the results away: either way the upper
// left shows the ground profile, as typed, with its boxes, and the next
// "Calculate" computes on it.
TEST_F(InputsAfterRun, TheProfileStaysInSightWhenThePanelsClose) {
    struct Case {
        const char *name;
        std::function<void(hadarrcd *)> route;
    };
    const Case cases[] = {
        {"pressure typed", [](hadarrcd *w) { w->txtp->setText("1.2"); }},
        {"spacing typed", [](hadarrcd *w) { w->txtm->setText(".4"); }},
        {"flow variation typed", [](hadarrcd *w) { w->txte->setText("12"); }},
        {"Return, then Reset",
         [](hadarrcd *w) {
             w->SSCommand7->click();
             w->Command3D5->click();
         }},
    };
    for (double unit : {0.0, 1.5}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.name) + (unit > 0 ? ", US" : ""));
            hadarrcd *w = HadarrcdTest::dripline(unit);
            w->orec->setText("20");
            w->ship->setText("1");
            w->Command3D1->click();
            ASSERT_TRUE(w->lastRun().runDone);
            w->SSCommand6->click();
            k.route(w);
            EXPECT_FALSE(w->SSPanel1->isVisibleTo(w));
            EXPECT_FALSE(w->Grid1->isVisibleTo(w));
            for (QWidget *c : std::initializer_list<QWidget *>{w->Panel3D1, w->Graph2, w->ship,
                                                               w->orec, w->Command3D8})
                EXPECT_TRUE(c->isVisibleTo(w)) << c->objectName().toStdString();
            EXPECT_EQ(Trim(shared().ProfileElevationText(20)), "1");
            EXPECT_DOUBLE_EQ(w->Graph2->value(1, 20), 1);
            w->Command3D1->click();
            ASSERT_TRUE(w->lastRun().runDone);
            EXPECT_TRUE(w->Grid1->isVisibleTo(w));
            Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
