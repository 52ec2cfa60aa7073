// The block flushing runs reached as a user reaches them: a dripline from the
// catalogue, computed, then its flushing panel; the double click on a layout
// and the tables window beside a block run, pressed through the window.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "catalogue/Form5cd.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "tables/printtab.h"

namespace {

class FlushingRoad : public RoadFixture {
protected:
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
    static std::string caption(const Label *l) { return l->caption().toLatin1().toStdString(); }

    static int rowShowing(const Grid *g, int col, const std::string &text) {
        for (int r = 1; r < g->Rows(); ++r)
            if (Trim(g->textMatrixStd(r, col)) == text)
                return r;
        return -1;
    }

    // Vek 4735 16/1 from the dripline catalogue at 1.5 bar and 60 cm, handed
    // to the lateral window and computed there.
    hadarrcd *vek4735Computed() {
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        EXPECT_TRUE(press(d->Label22));
        EXPECT_TRUE(press(d->Image2));
        EXPECT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE(pressCell(d->Grid1, rowShowing(d->Grid1, 0, "1.5"), 1));
        EXPECT_TRUE(pressCell(d->Grid2, rowShowing(d->Grid2, 0, "60"), 1));
        EXPECT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_TRUE(h->lastRun().runDone);
        return h;
    }

    // A double click as the window system gives it: press, release, then the
    // second press as a double click, and its release.
    static void userDoubleClick(QWidget *w) {
        const QPointF at(4, 4);
        const auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
            QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        settle();
    }
};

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
