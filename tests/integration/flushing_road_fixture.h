// The road to a flushing block as a user takes it: a dripline from the
// catalogue, computed in the lateral window on its ground, its flushing panel
// opened, manifold pipes picked from the pipe data base.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>

#include <initializer_list>
#include <string>

#include "app/catalcd.h"
#include "catalogue/Form5cd.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

class FlushingRoad : public RoadFixture {
protected:
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
    static std::string caption(const Label *l) { return l->caption().toLatin1().toStdString(); }
    // The printed pages' texts in the flushing block (at its left edge), in
    // the order printed, joined by blanks: a word-wrapped line reads as one.
    static std::string printedFlushing(const PrintDialogHook &hook) {
        std::string out;
        for (const ReportPage &page : hook.lastPages)
            for (const TextRun &t : page.texts)
                if (t.x == 7000)
                    out += (out.empty() ? "" : " ") + t.text;
        return out;
    }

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

    // The Vek 20/2 at the dripline catalogue's first rows, handed to the
    // lateral window, computed there, and its flushing panel opened.
    hadarrcd *vek20FlushingPanel() {
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        for (const char *name : {"Label23", "Image7"}) // Vek family, 20/2
            EXPECT_TRUE(press(d->findChild<Control *>(name))) << name;
        EXPECT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
        return h;
    }

    // A Vek dripline from the catalogue (its family label and model picture)
    // at 30 cm and 1 bar, `length` m long on ground falling `endFall` m
    // towards the inlet, computed in the lateral window to the flow variation.
    hadarrcd *vekOnFallingGround(const char *family, const char *model, const char *length,
                                 const char *endFall, const char *variation) {
        return driplineOnGround({family, model}, length, endFall, variation);
    }
    // The same for any dripline of the catalogue, by its clicks from the
    // family to the model.
    hadarrcd *driplineOnGround(std::initializer_list<const char *> clicks, const char *length,
                               const char *endFall, const char *variation) {
        return driplineOnProfile(clicks, length, {{length, endFall}}, variation);
    }
    // A dripline chosen in the catalogue by the clicks given and handed to
    // the lateral window from its performance tables, not computed.
    hadarrcd *driplineHanded(std::initializer_list<const char *> clicks) {
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        for (const char *name : clicks)
            EXPECT_TRUE(press(d->findChild<Control *>(name))) << name;
        EXPECT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        return Forms::find<hadarrcd>("hadarrcd");
    }
    // The same on a ground profile of points typed as distance and
    // elevation, in that order.
    struct ProfilePoint {
        const char *distance, *elevation;
    };
    hadarrcd *driplineOnProfile(std::initializer_list<const char *> clicks, const char *length,
                                std::initializer_list<ProfilePoint> points, const char *variation) {
        hadarrcd *h = driplineHanded(clicks);
        if (!h)
            return nullptr;
        h->txtm->setText(".3");
        h->txtp->setText("1");
        h->txtm1->setText(length);
        for (const ProfilePoint &p : points) {
            h->orec->setText(p.distance);
            h->ship->setText(p.elevation);
        }
        h->txte->setText(variation);
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_TRUE(h->lastRun().runDone);
        return h;
    }

    // The distributer box pressed and the pipe data base's PE class 10, 32 mm
    // (26.2 mm bore) picked for it, or its 20 mm (16.2 mm bore).
    static void pick32mmDistributer(hadarrcd *h, int row = 5, double bore = 26.2) {
        ASSERT_TRUE(press(h->Text6));
        auto *pipes = Forms::find<tavlaot>("tavlaot");
        ASSERT_NE(pipes, nullptr);
        pipes->Grid1->clickCell(row, 4);
        settle();
        ASSERT_DOUBLE_EQ(shared().DistributerInnerDiameter.num(), bore);
    }
    static void pick20mmDistributer(hadarrcd *h) { pick32mmDistributer(h, 3, 16.2); }

    // The one refusal that a press of a layout gives with this count of
    // laterals ("" where it gives none, or more than one, which fails).
    static std::string refusalAt(hadarrcd *h, OptionButton *layout, const char *laterals) {
        h->Text2->setText(laterals);
        clearMessages();
        EXPECT_TRUE(press(layout));
        EXPECT_EQ(lastMessages().size(), 1u);
        return lastMessages().size() == 1 ? lastMessages()[0].text.toStdString() : std::string();
    }
    // A refusal of joined laterals for their line, naming it in these words.
    static void expectJoinedLine(const std::string &m, const std::string &words) {
        EXPECT_EQ(m.rfind("The two joined laterals need more than 200 m of head", 0), 0u) << m;
        EXPECT_NE(m.find(words), std::string::npos) << m;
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
