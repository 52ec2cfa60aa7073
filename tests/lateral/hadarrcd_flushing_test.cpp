// The flushing panels of the lateral window, driven through their controls.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/flushing.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "lateral/lateral_fixtures.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/gauge.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/twips.h"

namespace {

class Flushing : public HadarrcdTest {
protected:
    // A dripline computed in the window, then the flushing panels opened.
    hadarrcd *opened(double unit = 0) {
        hadarrcd *w = dripline(unit);
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        EXPECT_TRUE(w->SSCommand6->visibleFlag());
        w->SSCommand6->click();
        return w;
    }
    static bool at(QWidget *c, double left, double top) {
        return c->x() == twips::toPixelsX(left) && c->y() == twips::toPixelsY(top);
    }
    static bool sized(QWidget *c, double width, double height) {
        return c->width() == twips::toPixelsX(width) && c->height() == twips::toPixelsY(height);
    }
    // A layout's block run as a user starts it: the layout's button in metric
    // units, the one "Calculate" in US units.
    static void runLayout(hadarrcd *w, OptionButton *layout, bool us) {
        if (us)
            emit w->SSCommand8->Click();
        else
            layout->click();
    }
};

TEST_F(Flushing, ManifoldHeadsAndTheirGuards) {
    hadarrcd *w = dripline();
    SharedState &s = shared();
    s.ResultLateralDischarge = "300";
    s.DistributerInnerDiameter = 27.2;
    w->Text1->click(); // empties y: the start head, captions kept
    EXPECT_DOUBLE_EQ(s.DistributerHead.num(), 10);
    w->Text1->setText("2");
    EXPECT_NEAR(s.DistributerHead.num(), 11.9008, 5e-5);
    EXPECT_EQ(caption(w->Label27), "Head Pressure 11.9 m");
    EXPECT_EQ(caption(w->Label28), "Lateral Discharge 4500 l/h");
    EXPECT_EQ(s.SavedDistributerHead.num(), 0); // only the distributer keeps its head

    struct Case {
        TextBox *box;
        const char *value;
        double diameter;
        double head;           // DistributerHead after the change
        const char *discharge; // Label28 afterwards
    } cases[] = {
        {w->Text2, "0", 27.2, 10, "Lateral Discharge 4500 l/h"}, // the walk end's guard
        {w->Text1, "40", 27.2, 10, "Lateral Discharge 0 l/h"},   // N below y: no lateral
        {w->Text1, "", 27.2, 10, "Lateral Discharge 0 l/h"},     // no y: captions kept
        {w->Text2, "5", 0, 10, "Lateral Discharge 0 l/h"},       // no bore
        {w->Text1, "2", 27.2, 10.0 + std::pow(300, 1.852) * 2 / std::pow(27.2, 4.872) / 3,
         "Lateral Discharge 600 l/h"}, // positions 2 and 4
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        s.DistributerInnerDiameter = c.diameter;
        c.box->setText(c.value);
        EXPECT_NEAR(s.DistributerHead.num(), c.head, 1e-9);
        EXPECT_EQ(caption(w->Label28), c.discharge);
    }
}

TEST_F(Flushing, UsManifoldHeadInPsi) {
    hadarrcd *w = dripline(1);
    SharedState &s = shared();
    w->txtp->setText("20");
    w->Text2->setText("1");
    w->Text1->setText("3");
    EXPECT_NEAR(s.DistributerHead.num(), 13.7895, 5e-5);
    EXPECT_EQ(caption(w->Label27), "Head Pressure 20 psi");
    EXPECT_EQ(caption(w->Label28), "Lateral Discharge 0 gph");
}

TEST_F(Flushing, OpeningInEachUnitSystem) {
    struct Case {
        double unit;
        const char *poor, *good, *excellent, *velocityUnit, *distance, *latOnDrain;
        double gridLeft, labelsLeft;
    } cases[] = {
        {0, "46", "61", "76", "cm/s", "Lateral Distance (m)", "Q(l/h) Lat. on Drain", 200, 7000},
        {1, "1.5", "2.0", "2.5", "ft/s", "Lateral Distance (y)", "Q(gph) Lat on Drain", 7000, 200},
        {1.5, "1.5", "2.0", "2.5", "ft/s", "Lateral Distance (y)", "Q(gph) Lat on Drain", 7000,
         200},
        {2, "1.5", "2.0", "2.5", "ft/s", "Lateral Distance (y)", "Q(gph) Lat on Drain", 7000, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        hadarrcd *w = opened(c.unit);
        const bool us = c.unit > 0;
        EXPECT_EQ(text(w->Text3), c.poor);
        EXPECT_EQ(text(w->Text4), c.good);
        EXPECT_EQ(text(w->Text5), c.excellent);
        for (Label *l : {w->Label12, w->Label19, w->Label20})
            EXPECT_EQ(caption(l), c.velocityUnit);
        EXPECT_EQ(caption(w->Label31), c.distance);
        EXPECT_TRUE(at(w->Grid2, c.gridLeft, 3400));
        EXPECT_TRUE(at(w->SSPanel2, c.labelsLeft, 3400));
        // The one beyond the panel's edge is hidden, not shown past it.
        EXPECT_EQ(w->Grid2->isHidden(), us);
        EXPECT_EQ(w->SSPanel2->visibleFlag(), us);
        EXPECT_EQ(w->Grid2->textMatrixStd(0, 5), c.latOnDrain);
        EXPECT_EQ(w->Grid2->textMatrixStd(0, 0), "Lateral    No");
        EXPECT_EQ(w->Grid2->ColWidth(0), 650);
        EXPECT_EQ(w->Grid2->ColWidth(6), 960);
        EXPECT_EQ(w->Grid2->RowHeight(0), 600);
        EXPECT_EQ(w->SSCommand8->visibleFlag(), us);
        EXPECT_EQ(w->SSCommand9->visibleFlag(), us); // "Show Details" stands with the labels
        EXPECT_EQ(w->Option23->visibleFlag(), !us);
        EXPECT_EQ(w->Command1->visibleFlag(), !us);
        EXPECT_TRUE(w->Picture1->visibleFlag());
        EXPECT_TRUE(w->SSCommand7->visibleFlag());
        EXPECT_FALSE(w->Panel3D1->visibleFlag());
        EXPECT_FALSE(w->Panel3D2->visibleFlag());
        // The labels of the three classes are this lateral's.
        for (Label *l : {w->Label21, w->Label22, w->Label23})
            EXPECT_EQ(Left(caption(l), 14), "Head Pressure ");
        EXPECT_EQ(Right(caption(w->Label22), 4), us ? " psi" : " bar");
        EXPECT_DOUBLE_EQ(w->FlushVelocity, us ? 60.96 : 61);
        EXPECT_DOUBLE_EQ(w->LateralLength, w->lastRun().marchedLength);
        // The block run of the unit system fills the results.
        clearMessages();
        if (us)
            w->SSCommand8->click();
        else
            w->Option24->click();
        EXPECT_TRUE(lastMessages().empty());
        EXPECT_EQ(w->Grid2->Rows(), 17);
        if (us)
            EXPECT_EQ(Right(caption(w->Label37), 4), " Psi");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Flushing, VelocityBoxOf16mm) {
    for (double unit : {0.0, 1.0}) {
        hadarrcd *w = dripline(unit);
        w->Command3D1->click();
        shared().LateralInnerDiameter = 16;
        w->SSCommand6->click();
        EXPECT_EQ(caption(w->Label17),
                  unit > 0 ? "Flushing Dischrge 117 gph" : "Flushing Discharge 442 l/h");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Good box against the march worked out from the same lateral record.
TEST_F(Flushing, GoodBoxShowsItsMarch) {
    hadarrcd *w = opened();
    SharedState &s = shared();
    FlushLateral lat;
    lat.emitterK = s.EmitterK.num();
    lat.emitterX = s.EmitterX.num();
    lat.nominalFlow = s.ProductCode.num() == 0;
    lat.pipe = {s.LateralInnerDiameter.num(), s.InsertionLossCoefficient.num(),
                s.InsertionLossExponent.num(), s.SpacingLengthCorrection.num()};
    lat.spacing = s.EmitterSpacing.num();
    lat.length = w->lastRun().marchedLength;
    lat.segments = w->lastRun().segments;
    const double q = flushEndFlow(61, lat.pipe.innerDiameter);
    const FlushMarchResult r = flushMarch(lat, flushEndHead(q, lat.pipe.innerDiameter), q);
    w->Text4->click();
    EXPECT_EQ(text(w->Text4), "");
    EXPECT_DOUBLE_EQ(s.FlushInletHead.num(), r.inletHead); // the click keeps the values
    w->Text5->setText("61");
    EXPECT_EQ(caption(w->Label23), flushHeadText(r.inletHead / 10, false));
    EXPECT_EQ(caption(w->Label26), flushLateralText(r.inletFlow, false));
    EXPECT_DOUBLE_EQ(s.MarchHead.num(), r.inletHead / 10);
    EXPECT_DOUBLE_EQ(s.MarchedLength.num(), r.marchedLength);
}

// Each opening marches the lateral the run computed, however often it opens,
// and recomputes every box even where the default is already there.
TEST_F(Flushing, ReopeningKeepsTheLateralAndRecomputes) {
    hadarrcd *w = opened();
    const std::string good = caption(w->Label25);
    const double length = w->LateralLength;
    w->SSCommand7->click();
    w->SSCommand6->click();
    EXPECT_EQ(caption(w->Label25), good);
    EXPECT_DOUBLE_EQ(w->LateralLength, length);

    w->SSCommand7->click();
    shared().LateralInnerDiameter = 16;
    w->SSCommand6->click();
    EXPECT_EQ(caption(w->Label17), "Flushing Discharge 442 l/h");
}

TEST_F(Flushing, MarchesThatCannotBeMadeSaySo) {
    struct Case {
        const char *name;
        void (*spoil)(SharedState &);
        const char *note;
    } cases[] = {
        {"no spacing", [](SharedState &s) { s.EmitterSpacing = 0; }, "Emitter spacing 0"},
        {"no bore", [](SharedState &s) { s.LateralInnerDiameter = 0; }, "Lateral inner diameter 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hadarrcd *w = dripline();
        w->Command3D1->click();
        c.spoil(shared());
        w->SSCommand6->click();
        EXPECT_TRUE(w->SSPanel1->visibleFlag());
        EXPECT_EQ(Left(caption(w->flushNote), int(strlen(c.note))), c.note);
        EXPECT_EQ(caption(w->Label22), "");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A far end 1 m below the next profile point, 20 m towards the inlet: from
// the open end the ground rises faster than the flush gains head, so the
// full pipe's head would fall below 0 there; instead the pipe runs part-full
// by gravity at a head of 0 over those 20 m. The panel opens all the same and
// says so under the panels, first of Poor, whose head shown is the one the
// level 100 m beyond need from 0. At 6 cm/s the level stretch needs only a
// few centimetres: the head reads 0 bar, not below, and the block runs start
// no lower than the typed inlet pressure. None of it is a refusal: the note
// line stays empty.
TEST_F(Flushing, FarEndBelowTheProfileRunsPartFull) {
    hadarrcd *w = dripline();
    setProfile(shared(), {{1, "0"}, {100, "0"}, {120, "-1"}});
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    ASSERT_GT(w->lastRun().segments.size(), 1u);
    ASSERT_DOUBLE_EQ(w->lastRun().segments[1].drop, -1);
    w->SSCommand6->click();
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    const std::string held = ", where the ground takes its head to 0.";
    EXPECT_EQ(caption(w->flushNote), "");
    EXPECT_TRUE(w->groundNote->isVisibleTo(w));
    // The stretch lies at the far end, below a plateau, not a crest.
    const std::string where = "the last 20 m, from " + NumText(std::round(w->LateralLength - 20)) +
                              " m along the lateral to the far end" + held;
    EXPECT_EQ(
        caption(w->groundNote).rfind("Poor: the pipe runs part-full by gravity over " + where, 0),
        0u)
        << caption(w->groundNote);
    EXPECT_EQ(caption(w->Label21), "Head Pressure .2 bar");

    w->Text4->setText("6");
    EXPECT_EQ(caption(w->flushNote), "");
    EXPECT_NE(caption(w->groundNote).find("Good: the pipe runs part-full by gravity over " + where),
              std::string::npos)
        << caption(w->groundNote);
    EXPECT_EQ(caption(w->Label22), "Head Pressure 0 bar");
    EXPECT_GT(shared().FlushInletHead.num(), 0);
    EXPECT_LT(shared().FlushInletHead.num(), 0.1);
    w->Text2->setText("4");
    w->Option23->click();
    ASSERT_GT(w->Grid2->Rows(), 2);
    EXPECT_GE(Val(w->Grid2->textMatrixStd(w->Grid2->Rows() - 1, 1)), 10); // 1 bar typed
}

TEST_F(Flushing, PipePicksAndLayoutToggles) {
    hadarrcd *w = opened();
    SharedState &s = shared();
    EXPECT_TRUE(w->Text6->locked());
    EXPECT_TRUE(w->Text7->locked());

    w->Command1->click();
    EXPECT_EQ(s.FlushLayoutRC, Variant(1));
    EXPECT_TRUE(w->Picture5->visibleFlag());
    w->Command1->click();
    EXPECT_EQ(s.FlushLayoutRC, Variant(0));
    EXPECT_TRUE(w->Picture4->visibleFlag());
    w->Command1->click();
    w->Command2->click();
    EXPECT_EQ(s.FlushLayoutUD, Variant(1));
    EXPECT_TRUE(w->Picture3->visibleFlag());

    // A round trip without a pick gives the box its pipe back; the toggles reset.
    w->Text6->click();
    EXPECT_EQ(text(w->Text6), "");
    Forms::unload("tavlaot");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->Form_Activate();
    EXPECT_EQ(text(w->Text6), "63 mm");
    EXPECT_DOUBLE_EQ(s.DistributerInnerDiameter.num(), 57.8);
    EXPECT_EQ(s.FlushLayoutRC, Variant(0));
    EXPECT_EQ(s.FlushLayoutUD, Variant(0));
    EXPECT_TRUE(w->Picture4->visibleFlag());
    EXPECT_FALSE(w->Picture5->visibleFlag());

    // A pick: the new pipe, its head kept as the panel's own.
    w->Text6->click();
    auto *base = Forms::find<tavlaot>("tavlaot");
    ASSERT_NE(base, nullptr);
    base->Grid1->clickCell(6, 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text(w->Text6), "40 mm");
    EXPECT_DOUBLE_EQ(s.DistributerInnerDiameter.num(), 32.6);
    EXPECT_DOUBLE_EQ(s.SavedDistributerHead.num(), s.DistributerHead.num());
}

TEST_F(Flushing, GraphsGridSwapAndReturn) {
    hadarrcd *w = opened();
    struct Case {
        Graph *graph;
        double top;
    } cases[] = {{w->Graph3, 2160}, {w->Graph4, 960}};
    for (const Case &c : cases) {
        EXPECT_TRUE(at(c.graph, 4560, c.top));
        emit c.graph->Click();
        EXPECT_TRUE(at(c.graph, 0, 0));
        EXPECT_TRUE(sized(c.graph, 6750, 3255));
        emit c.graph->Click();
        EXPECT_TRUE(at(c.graph, 4680, c.top));
        EXPECT_TRUE(sized(c.graph, 2055, 1095));
    }
    EXPECT_EQ(w->Graph3->GraphTitle(), "Dreinage Prssure");
    EXPECT_EQ(w->Graph4->GraphTitle(), "Reguire Prssure");

    emit w->Grid2->DblClick();
    EXPECT_TRUE(at(w->Grid2, 7000, 3400));
    EXPECT_TRUE(at(w->SSPanel2, 200, 3400));
    EXPECT_TRUE(w->Grid2->isHidden());
    EXPECT_TRUE(w->SSPanel2->visibleFlag());
    EXPECT_TRUE(w->SSCommand9->visibleFlag());
    EXPECT_EQ(caption(w->Label36), "Pressure Reguire at Start");
    w->SSCommand9->click();
    EXPECT_TRUE(at(w->Grid2, 200, 3400));
    EXPECT_FALSE(w->Grid2->isHidden());
    EXPECT_FALSE(w->SSPanel2->visibleFlag());
    EXPECT_FALSE(w->SSCommand9->visibleFlag());

    w->SSCommand7->click();
    EXPECT_FALSE(w->SSCommand7->visibleFlag());
    EXPECT_TRUE(w->SSCommand6->visibleFlag());
    EXPECT_FALSE(w->Picture1->visibleFlag());
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->Label12->visibleFlag());
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    // The ground profile comes back with its boxes, for the next calculation.
    EXPECT_TRUE(w->Panel3D1->visibleFlag());
}

// The velocity panel leaves the input boxes in sight (the block runs read the
// inlet pressure); the time and nozzle captions stay on the manifold panel,
// clear of the drainage box, the drawing and the graphs, in every layout.
TEST_F(Flushing, PanelsLeaveInputsAndDrawingClear) {
    for (double unit : {0.0, 1.5}) {
        hadarrcd *w = opened(unit);
        for (QWidget *c : std::initializer_list<QWidget *>{w->Label4, w->txtp, w->Label5, w->txtm1,
                                                           w->SSCommand2})
            EXPECT_FALSE(w->SSPanel1->geometry().intersects(c->geometry())) << unit;
        const QRect panel = w->Picture1->rect();
        for (OptionButton *layout : {w->Option23, w->Option24, w->Option25}) {
            runLayout(w, layout, unit > 0);
            for (Label *l : {w->Label32, w->Label33}) {
                EXPECT_TRUE(panel.contains(l->geometry())) << l->objectName().toStdString();
                for (QWidget *other : std::initializer_list<QWidget *>{
                         w->Text7, w->Graph4, w->Lines[3], w->Lines[17], w->Lines[13]})
                    EXPECT_FALSE(l->geometry().intersects(other->geometry()))
                        << l->objectName().toStdString() << " "
                        << other->objectName().toStdString();
            }
            if (unit > 0)
                break;
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

class BlockRun : public Flushing {
protected:
    std::string cell(hadarrcd *w, int r, int c) { return w->Grid2->textMatrixStd(r, c); }
    std::vector<std::string> gridTexts(hadarrcd *w) {
        std::vector<std::string> v;
        for (int r = 0; r < w->Grid2->Rows(); ++r)
            for (int c = 0; c < 7; ++c)
                v.push_back(cell(w, r, c));
        return v;
    }
    std::string graphPoint(Graph *g, int set, int point) {
        g->setThisSet(set);
        g->setThisPoint(point);
        return Str(g->GraphData());
    }
};

// Rows of the run and of its rerun through the controls: the first lateral
// in the last row, the walk above it; the rerun from row 1 down; every row
// written, the graphs reading them back.
TEST_F(BlockRun, RowsOfRunAndRerun) {
    struct Case {
        const char *y;
        int rows;
    };
    for (const Case c : {Case{"2", 17}, Case{"7", 6}, Case{"4", 9}}) {
        SCOPED_TRACE(c.y);
        hadarrcd *w = opened();
        w->Text2->setText("30");
        w->Text1->setText(c.y);
        w->Grid2->setRows(12);
        for (int r = 1; r < 12; ++r)
            w->Grid2->setTextMatrix(r, 3, "old");
        w->Option23->click();
        ASSERT_EQ(w->Grid2->Rows(), c.rows);
        for (int r = 1; r < c.rows; ++r) {
            EXPECT_EQ(cell(w, r, 0), NumText(r));
            EXPECT_NE(cell(w, r, 3), "old");
        }
        // Layout 1's first lateral sends its end flow alone into the drainage.
        EXPECT_EQ(cell(w, c.rows - 1, 5), cell(w, c.rows - 1, 6));
        EXPECT_EQ(w->Graph4->NumPoints(), c.rows - 1);
        EXPECT_EQ(graphPoint(w->Graph4, 1, 1), Str(Val(cell(w, 1, 1))));
        EXPECT_EQ(graphPoint(w->Graph3, 2, c.rows - 1), Str(Val(cell(w, c.rows - 1, 4))));
        EXPECT_EQ(Left(caption(w->Label32), 14), "Flushing Time ");
        EXPECT_EQ(Right(caption(w->Label33), 3), " mm");

        emit w->Option23->DblClick();
        ASSERT_EQ(w->Grid2->Rows(), c.rows);
        // The rerun's drainage grows away from the feed.
        EXPECT_LT(Val(cell(w, 1, 6)), Val(cell(w, c.rows - 1, 6)));
        EXPECT_GT(Val(cell(w, 1, 1)), Val(cell(w, c.rows - 1, 1)));
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The layouts through their buttons: the search and the loop agree on the
// window's own lateral, the drawing follows the layout.
TEST_F(BlockRun, LayoutsSearchAndLoopAgree) {
    struct Case {
        OptionButton *hadarrcd::*button;
        bool ud;
        bool joined;
    };
    const Case cases[] = {{&hadarrcd::Option23, true, false},
                          {&hadarrcd::Option24, false, false},
                          {&hadarrcd::Option25, true, true}};
    for (const Case &c : cases) {
        hadarrcd *w = opened();
        w->Text2->setText("10");
        if (c.ud)
            w->Command2->click();
        std::vector<std::string> texts[2];
        for (bool fast : {false, true}) {
            w->setFastFlushSearch(fast);
            w->Text7->setText("40 mm");
            shared().DrainageInnerDiameter = 36.8;
            (w->*c.button)->click();
            for (int r = 1; r < w->Grid2->Rows(); ++r)
                for (int k = 0; k < 7; ++k)
                    texts[fast].push_back(cell(w, r, k));
            texts[fast].push_back(caption(w->Label32));
            texts[fast].push_back(caption(w->Label33));
            texts[fast].push_back(text(w->Text7));
        }
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_EQ(w->Lines[2]->visibleFlag(), !c.joined);
        EXPECT_EQ(w->Text7->leftTwips(), c.joined ? 4200 : 2400);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Refused blocks give one message and leave the grid as it was.
TEST_F(BlockRun, RefusedBlocks) {
    struct Case {
        const char *y, *n;
        double drainage;
    };
    for (const Case c : {Case{"0", "30", 36.8}, Case{"", "30", 36.8}, Case{"abc", "30", 36.8},
                         Case{"2", "-1", 36.8}, Case{"2", "30", 0}}) {
        hadarrcd *w = opened();
        w->Text1->setText(c.y);
        w->Text2->setText(c.n);
        shared().DrainageInnerDiameter = c.drainage;
        const int rows = w->Grid2->Rows();
        clearMessages();
        w->Option23->click();
        EXPECT_EQ(lastMessages().size(), 1u) << c.y << " " << c.n;
        EXPECT_EQ(w->Grid2->Rows(), rows);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A block far beyond its distributer (1000 laterals at 1 m on 63 mm) is
// refused before the first march, in every layout and in US units: one
// message naming the boxes to change, and nothing of the last block left in
// view beside the new boxes (the drainage pipe box keeps its pipe).
TEST_F(BlockRun, OversizedBlockRefusedUpFront) {
    for (double unit : {0.0, 1.5}) {
        hadarrcd *w = opened(unit);
        runLayout(w, w->Option23, unit > 0);
        const auto panel = [&] {
            std::vector<std::string> v{caption(w->Label32), caption(w->Label33), text(w->Text7),
                                       caption(w->Label37)};
            for (int r = 0; r < w->Grid2->Rows(); ++r)
                for (int c = 0; c < 7; ++c)
                    v.push_back(cell(w, r, c));
            return v;
        };
        const auto before = panel();
        ASSERT_GT(w->Grid2->Rows(), 2);
        w->Text2->setText("1000");
        w->Text1->setText("1");
        // Four digits in sight: the box shows "1000" whole.
        EXPECT_GE(w->Text2->width(),
                  w->Text2->fontMetrics().horizontalAdvance(QStringLiteral("1000")) + 4);
        for (OptionButton *b : {w->Option23, w->Option24, w->Option25}) {
            clearMessages();
            runLayout(w, b, unit > 0);
            ASSERT_EQ(lastMessages().size(), 1u);
            const std::string m = lastMessages()[0].text.toStdString();
            EXPECT_NE(m.find("larger distributer pipe"), std::string::npos) << m;
            EXPECT_NE(m.find("\"No. Of Lateral\""), std::string::npos) << m;
            EXPECT_EQ(w->lastBlockStats().marches, 0);
            const auto after = panel();
            EXPECT_EQ(after[2], before[2]); // the drainage pipe
            EXPECT_EQ(Trim(after[0]), "");
            EXPECT_EQ(Trim(after[1]), "");
            EXPECT_EQ(Trim(after[3]), "");
            EXPECT_EQ(w->Grid2->Rows(), 2);
            EXPECT_EQ(caption(w->Label27), ""); // no head of the refused block
            EXPECT_EQ(w->Graph4->NumPoints(), 0);
            if (unit > 0)
                break; // one Calculate in US units
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In US units one press computes once, converts and fills the labels; the
// click that follows the press does not run again.
TEST_F(BlockRun, UsPressRunsOnce) {
    for (bool ud : {false, true}) {
        hadarrcd *w = opened(1.5);
        if (ud)
            w->Command2->click();
        w->SSCommand8->click();
        const int rows = w->Grid2->Rows();
        EXPECT_EQ(rows, 17);
        EXPECT_EQ(caption(w->Label37), cell(w, 1, 1) + " Psi");
        EXPECT_EQ(caption(w->Label39), cell(w, 1, 2) + " Gph");
        EXPECT_EQ(caption(w->Label42), cell(w, ud ? 1 : rows - 1, 4) + " psi");
        EXPECT_EQ(caption(w->Label44), cell(w, ud ? rows - 1 : 1, 4) + " psi");
        EXPECT_EQ(caption(w->Label46), cell(w, ud ? rows - 1 : 1, 6) + " gph");
        EXPECT_EQ(graphPoint(w->Graph4, 1, 1), Str(Val(cell(w, 1, 1))));
        // A press, then a changed walk end before its click: the change
        // takes the press's block away, and the click runs none for it.
        emit w->SSCommand8->MouseDown(1, 0, 0, 0);
        EXPECT_EQ(w->Grid2->Rows(), 17);
        w->Text2->setText("10");
        emit w->SSCommand8->Click();
        EXPECT_EQ(w->Grid2->Rows(), 2);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A block of the 16/2 dripline at 30 cm over 120 m, both manifolds
// 50 mm (40.8 mm bore), 100 laterals 2 m apart: its distributer would need
// thousands of metres of head, so the run is refused for it in the units the
// window shows, and the panel shows no block.
TEST_F(BlockRun, BlockBeyondTheHeadBoundIsRefused) {
    for (double unit : {0.0, 1.0}) {
        SCOPED_TRACE(unit);
        hadarrcd *w = opened(unit);
        runLayout(w, w->Option23, unit > 0);
        const auto before = gridTexts(w);
        shared().DistributerInnerDiameter = 40.8;
        shared().DrainageInnerDiameter = 40.8;
        w->Text2->setText("200");
        w->Text1->setText("2");
        clearMessages();
        runLayout(w, w->Option23, unit > 0);
        ASSERT_EQ(lastMessages().size(), 1u);
        const std::string m = lastMessages()[0].text.toStdString();
        EXPECT_EQ(m.rfind("The distributer pipe is too small", 0), 0u) << m;
        EXPECT_NE(m.find(unit > 0 ? "290 psi" : "200 m of head"), std::string::npos) << m;
        EXPECT_NE(gridTexts(w), before);
        EXPECT_EQ(w->Grid2->Rows(), 2);
        EXPECT_EQ(cell(w, 1, 1), "");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A 16 mm dripline (k 0.632, x 0.5) at 20 cm over 150 m, flushed at the
// Good velocity between a 101.6 mm distributer and a 36.8 mm drainage, 200 m
// of block at 0.5 m: each lateral reaches the distributer head and takes the
// more flow the higher that head, so the distributer would need more than
// the head bound whatever the drainage. The run once made all its 50 million
// emitter steps, widening the drainage pipe, before it stopped; it is now
// refused for its distributer before its first march, and so is the run with
// its rerun ("u/d"), whose rerun's rows alone would need more than the bound
// walking the distributer down from the feed, and which once made the same
// 50 million steps. Twenty metres of the same block run and show their rows.
TEST_F(BlockRun, SixteenMillimetreBlockBeyondItsDistributerRefusedBeforeItsWork) {
    hadarrcd *w = opened();
    SharedState &s = shared();
    s.EmitterK = 0.632;
    s.EmitterX = 0.5;
    s.LateralInnerDiameter = 16;
    s.EmitterSpacing = 0.2;
    w->LateralLength = 150;
    s.DistributerInnerDiameter = 101.6;
    s.DrainageInnerDiameter = 36.8;
    w->Text1->setText("0.5");
    for (bool ud : {false, true}) {
        SCOPED_TRACE(ud);
        if (ud)
            w->Command2->click(); // "u/d"
        ASSERT_EQ(s.FlushLayoutUD.num(), ud ? 1 : 0);
        w->Text2->setText("200");
        clearMessages();
        w->Option23->click();
        ASSERT_EQ(lastMessages().size(), 1u);
        const std::string m = lastMessages()[0].text.toStdString();
        EXPECT_EQ(m.rfind("The distributer pipe is too small", 0), 0u) << m;
        EXPECT_EQ(w->lastBlockStats().steps, 0);
        EXPECT_EQ(w->Grid2->Rows(), 2);

        w->Text2->setText("20");
        clearMessages();
        w->Option23->click();
        EXPECT_TRUE(lastMessages().empty());
        ASSERT_EQ(w->Grid2->Rows(), 42);
        EXPECT_GT(Val(cell(w, 1, 1)), 0);
    }
}

// While a block computes the panel is busy: "Return" (and in US units the
// run's "Calculate") reads "Cancel", the note says it computes, a gauge shows
// how far it has come, the boxes the run read take no typing and the other
// layouts no press. "Cancel" stops it; the block on show stays when it is the
// one the boxes ask for and goes when they ask for another, the drawing of
// the last layout kept.
TEST_F(BlockRun, CancelKeepsOnlyTheBlockOfTheBoxes) {
    for (double unit : {0.0, 1.5}) {
        SCOPED_TRACE(unit);
        const bool us = unit > 0;
        hadarrcd *w = opened(unit);
        largeBlock(w);
        runLayout(w, w->Option23, us);
        const auto panel = [&] {
            std::vector<std::string> v = gridTexts(w);
            for (const Label *l :
                 {w->Label32, w->Label33, w->Label37, static_cast<Label *>(w->flushNote)})
                v.push_back(caption(l));
            v.push_back(text(w->Text7));
            const QWidget *drawing[] = {w->Shape1, w->Shape2,   w->Shape3,
                                        w->Shape4, w->Lines[2], w->Text7};
            for (const QWidget *c : drawing)
                v.push_back(std::to_string(c->isVisibleTo(w)) + "@" + std::to_string(c->x()));
            return v;
        };
        const auto before = panel();
        const auto cancelDuringTheRun = [&](bool &busy) {
            duringTheRun(w, [&] {
                busy = true;
                EXPECT_EQ(w->SSCommand7->caption(), QStringLiteral("Cancel"));
                if (us)
                    EXPECT_EQ(w->SSCommand8->caption(), QStringLiteral("Cancel"));
                else
                    EXPECT_FALSE(w->Option24->isEnabled());
                EXPECT_EQ(caption(w->flushNote), "Computing the block. \"Cancel\" stops it.");
                EXPECT_TRUE(w->flushGauge->visibleFlag());
                EXPECT_TRUE(w->Text2->locked());
                // The run's own button in US units, "Return" in metric ones.
                if (us)
                    w->SSCommand8->click();
                else
                    w->SSCommand7->click();
            });
        };
        // The same block again, cancelled: the block on show is still the
        // boxes' own, and the note line says so.
        bool busy = false;
        cancelDuringTheRun(busy);
        clearMessages();
        runLayout(w, w->Option23, us);
        EXPECT_TRUE(busy);
        auto kept = panel();
        EXPECT_EQ(caption(w->flushNote),
                  "Run cancelled: the block shown is the one computed before for these boxes.");
        kept.end()[-8] = before.end()[-8]; // the note line
        EXPECT_EQ(kept, before);
        // Another block (joined laterals in metric units), cancelled: nothing
        // of the last block stays beside the new layout.
        busy = false;
        cancelDuringTheRun(busy);
        w->Text2->setText("20");
        runLayout(w, w->Option25, us);
        EXPECT_TRUE(busy);
        EXPECT_FALSE(w->blockRunning());
        EXPECT_TRUE(lastMessages().empty());
        const auto after = panel();
        EXPECT_EQ(w->Grid2->Rows(), 2);
        EXPECT_EQ(cell(w, 1, 1), "");
        EXPECT_EQ(Trim(caption(w->Label32)), "");
        EXPECT_EQ(Trim(caption(w->Label37)), "");
        EXPECT_EQ(w->Graph3->NumPoints(), 0);
        EXPECT_EQ(caption(w->flushNote), "Run cancelled: no figures are shown.");
        EXPECT_TRUE(std::equal(after.end() - 7, after.end(), before.end() - 7)); // the drawing
        EXPECT_FALSE(w->flushGauge->visibleFlag());
        EXPECT_EQ(w->flushGauge->value(), 0);
        EXPECT_EQ(w->SSCommand7->caption(), QStringLiteral("Return"));
        EXPECT_EQ(w->SSCommand8->caption(), QStringLiteral("Calculate"));
        EXPECT_FALSE(w->Text2->locked());
        EXPECT_TRUE(w->Option24->isEnabled());
        EXPECT_TRUE(w->SSCommand7->visibleFlag()); // the panel stays open
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The gauge beside "Cancel" shows how far the run has come: it never falls
// while the run computes and stands at its end when the block is found, for
// a small block, a block of 101 laterals and a run with its rerun ("u/d").
// Whether a reading falls between its ends depends on where the run spends
// its time, not on what it computes, so it is not asked for.
TEST_F(BlockRun, GaugeEndsFullWithTheBlock) {
    struct Case {
        const char *what;
        bool large, ud;
    };
    for (const Case c : {Case{"small", false, false}, Case{"large", true, false},
                         Case{"small, u/d", false, true}}) {
        SCOPED_TRACE(c.what);
        hadarrcd *w = opened();
        w->Text2->setText("10");
        if (c.large)
            largeBlock(w);
        if (c.ud)
            w->Command2->click();
        std::vector<double> seen;
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            if (w->blockRunning())
                seen.push_back(w->flushGauge->value());
        });
        sample.start(5);
        clearMessages();
        w->Option23->click();
        sample.stop();
        EXPECT_TRUE(lastMessages().empty());
        EXPECT_GT(w->Grid2->Rows(), 2);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(w->flushGauge->value(), Gauge::kMax);
        EXPECT_FALSE(w->flushGauge->visibleFlag());
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A double click reruns only the block its press showed: a rerun that comes
// after the boxes changed, or after a press that showed nothing, does
// nothing, so no grid of another block is rerun for them.
TEST_F(BlockRun, RerunOnlyFromTheBlockOfTheBoxes) {
    hadarrcd *w = opened();
    w->Option23->click();
    ASSERT_GT(w->Grid2->Rows(), 2);
    w->Text2->setText("20");
    const auto emptied = gridTexts(w);
    EXPECT_EQ(w->Grid2->Rows(), 2);
    emit w->Option23->DblClick();
    EXPECT_EQ(gridTexts(w), emptied);
    w->Text2->setText("30");
    w->Text1->setText("0"); // refused at the press
    clearMessages();
    w->Option23->click();
    emit w->Option23->DblClick();
    EXPECT_EQ(lastMessages().size(), 1u);
    EXPECT_EQ(w->Grid2->Rows(), 2);
}

// The window's other actions wait while a block computes: a Calculate for
// another length, Back and the layout toggle do nothing then, and work again
// once the run has ended.
TEST_F(BlockRun, WindowActionsAreHeldDuringTheRun) {
    hadarrcd *w = opened();
    largeBlock(w);
    const double length = w->lastRun().marchedLength;
    const std::string typedLength = text(w->txtm1);
    duringTheRun(w, [&] {
        w->txtm1->setText("60");
        w->Command3D1->click();
        w->Command3D2->click();
        w->Command2->click();
        EXPECT_EQ(w->lastRun().marchedLength, length);
        // The length the run's lateral was computed for, back before the
        // run ends: another would take the lateral, and its block, away.
        w->txtm1->setText(typedLength);
    });
    clearMessages();
    w->Option23->click();
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_EQ(w->Grid2->Rows(), 102); // the run's own block
    EXPECT_EQ(w->lastRun().marchedLength, length);
    EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
    EXPECT_EQ(shared().FlushLayoutUD.num(), 0);
    w->txtm1->setText("60");
    w->Command3D1->click();
    EXPECT_NE(w->lastRun().marchedLength, length);
}

// Presses through the window on the boxes the run leaves in view empty none
// of them while the block computes; once it has ended they empty as before.
TEST_F(BlockRun, BoxPressesDuringTheRunEmptyNothing) {
    hadarrcd *w = opened();
    largeBlock(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto press = [w](TextBox *b) {
        QWidget *editor = b->editor();
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                          editor->mapTo(w, editor->rect().center()));
    };
    const std::vector<TextBox *> boxes{w->txte, w->txtm, w->txtm1, w->txtp};
    std::vector<std::string> before;
    for (TextBox *b : boxes) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        before.push_back(text(b));
    }
    duringTheRun(w, [&] {
        for (TextBox *b : boxes)
            press(b);
    });
    w->Option23->click();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(text(boxes[i]), before[i]) << boxes[i]->objectName().toStdString();
    press(w->txte);
    EXPECT_EQ(text(w->txte), "");
}

// A double click on a layout runs the layout, then its rerun; when the second
// click comes while the run computes, the rerun follows the run, so the result
// does not depend on how fast the run was.
TEST_F(BlockRun, DoubleClickDuringTheRunRerunsAfterIt) {
    hadarrcd *w = opened();
    largeBlock(w);
    // A distributer that carries the rerun's flow to its far end (on 63 mm
    // the rerun's head falls below 0 there and it is refused).
    shared().DistributerInnerDiameter = 101.6;
    const std::string drainage = text(w->Text7);
    const double bore = shared().DrainageInnerDiameter.num();
    clearMessages();
    w->Option23->click();
    const auto runOnly = gridTexts(w);
    emit w->Option23->DblClick();
    const auto sequential = gridTexts(w);
    // The same block again, from the drainage pipe the runs enlarged.
    w->Text7->setText(drainage);
    shared().DrainageInnerDiameter = bore;
    duringTheRun(w, [w] { emit w->Option23->DblClick(); });
    w->Option23->click();
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_NE(sequential, runOnly);
    EXPECT_EQ(gridTexts(w), sequential);
}

// Closing the window while a block computes stops the run and waits for it:
// the window goes, here at once inside the run, nothing is shown, and
// neither the worker nor the click that started the run touches it after
// (the sanitizer pass checks the memory).
TEST_F(BlockRun, ClosingTheWindowDuringARunStopsIt) {
    hadarrcd *w = opened();
    largeBlock(w);
    duringTheRun(w, [w] {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    clearMessages();
    w->Option23->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_TRUE(lastMessages().empty());
}

} // namespace

namespace {

// The block runs take the velocity that the class in use (the class whose
// box changed last) shows in its box, read when the run starts: a text
// being typed, a text pasted whole, an emptied box or a velocity too small to
// flush is refused naming the box and quoting it, on the note line too, in
// every layout and in US units, and no rows of another velocity stay. A box
// that holds a velocity is flushed at: the first lateral's end flow is that
// velocity's, and the block's words name the class, the velocity and the
// laterals. A good run after a refused one shows the manifold's head again.
TEST_F(BlockRun, BlocksRunAtTheVelocityTheirBoxShows) {
    struct Refused {
        const char *what;
        std::vector<std::pair<TextBox * hadarrcd::*, const char *>> typed; // in this order
        const char *metric, *us;
    };
    const Refused refused[] = {
        {"typed key by key",
         {{&hadarrcd::Text4, "1"}, {&hadarrcd::Text4, "1,"}, {&hadarrcd::Text4, "1,5"}},
         "Good velocity (cm/s): \"1,5\" is not a number; type a point: 1.5.",
         "Good velocity (ft/s): \"1,5\" is not a number; type a point: 1.5."},
        {"pasted after another class",
         {{&hadarrcd::Text3, "30"}, {&hadarrcd::Text4, "1,5"}},
         "Good velocity (cm/s): \"1,5\" is not a number; type a point: 1.5.",
         "Good velocity (ft/s): \"1,5\" is not a number; type a point: 1.5."},
        {"emptied",
         {{&hadarrcd::Text4, ""}},
         "Good velocity (cm/s) is empty.",
         "Good velocity (ft/s) is empty."},
        {"0",
         {{&hadarrcd::Text3, "0"}},
         "Poor velocity (cm/s) must be from 1 to 1000.",
         "Poor velocity (ft/s) must be from .03 to 33."},
        {"1e-300",
         {{&hadarrcd::Text5, "1e-300"}},
         "Excellent velocity (cm/s) must be from 1 to 1000.",
         "Excellent velocity (ft/s) must be from .03 to 33."},
    };
    for (double unit : {0.0, 1.5}) {
        const bool us = unit > 0;
        hadarrcd *w = opened(unit);
        w->Text1->setText("1");
        w->Text2->setText("10");
        for (const Refused &c : refused) {
            SCOPED_TRACE(std::string(c.what) + (us ? " US" : " metric"));
            const std::string line = us ? c.us : c.metric;
            for (OptionButton *layout : {w->Option23, w->Option24, w->Option25}) {
                // A new opening: the defaults, and a block of them on show.
                w->SSCommand7->click();
                w->SSCommand6->click();
                runLayout(w, layout, us);
                ASSERT_GT(w->Grid2->Rows(), 2);
                for (const auto &[box, text] : c.typed)
                    (w->*box)->setText(text);
                clearMessages();
                runLayout(w, layout, us);
                ASSERT_EQ(lastMessages().size(), 1u);
                EXPECT_EQ(lastMessages()[0].text.toStdString(), line);
                EXPECT_EQ(caption(w->flushNote), line);
                EXPECT_EQ(w->Grid2->Rows(), 2);
                EXPECT_EQ(cell(w, 1, 5), "");
                EXPECT_EQ(Trim(caption(w->Label32)), "");
                EXPECT_EQ(Trim(caption(w->Label37)), "");
                if (us)
                    break; // one Calculate in US units
            }
        }
        // Poor typed last, after the refused run: flushed at Poor, with all
        // the figures of the block.
        w->Text3->setText(us ? "1.4" : "45");
        clearMessages();
        runLayout(w, w->Option23, us);
        EXPECT_TRUE(lastMessages().empty());
        ASSERT_EQ(w->Grid2->Rows(), 12);
        // In metric units the typed pressure, above what Poor needs, set its
        // start; the US run's balance lowers it below that.
        const std::string line = caption(w->flushNote);
        EXPECT_EQ(line.rfind(std::string("Flushed at Poor ") + (us ? "1.4 ft/s" : "45 cm/s") +
                                 ": 11 laterals, 1 m apart. Drainage outlet at the feed end.",
                             0),
                  0u)
            << line;
        EXPECT_EQ(line.find("Started at the typed") != std::string::npos, !us) << line;
        EXPECT_EQ(Left(caption(w->Label27), 14), "Head Pressure ");
        EXPECT_EQ(Left(caption(w->Label28), 18), "Lateral Discharge ");
        if (!us) {
            const double endFlow = flushEndFlow(45, shared().LateralInnerDiameter.num());
            EXPECT_EQ(Val(cell(w, 11, 5)), Int(endFlow + 0.5));
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A double click on the US "Calculate" while the run of its first press
// computes, delivered as this window system does (the second press as a
// double click alone) and as others do (a press, then the double click): the
// second press cancels nothing, and the block is shown. A single press of
// the mouse on "Cancel" then stops a run, and the note line says that no
// figures are shown.
TEST_F(BlockRun, UsDoubleClickShowsTheBlockAndAPressCancels) {
    for (bool pressToo : {false, true}) {
        SCOPED_TRACE(pressToo);
        hadarrcd *w = opened(1.5);
        largeBlock(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QWindow *window = w->windowHandle();
        Control *calculate = w->SSCommand8;
        const QPoint at = calculate->mapTo(w, calculate->rect().center());
        const auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
            const QPointF p = calculate->rect().center();
            QMouseEvent e(t, p, calculate->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(calculate, &e);
        };
        bool secondPress = false;
        duringTheRun(w, [&] {
            secondPress = true;
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            if (pressToo) {
                send(QEvent::MouseButtonPress, Qt::LeftButton);
                send(QEvent::MouseButtonDblClick, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, Qt::NoButton);
            } else {
                // The second press follows the first within the double-click time.
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
                QTest::mousePress(window, Qt::LeftButton, {}, at);
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            }
            EXPECT_TRUE(w->blockRunning());
        });
        clearMessages();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(secondPress);
        EXPECT_FALSE(w->blockRunning());
        EXPECT_TRUE(lastMessages().empty());
        EXPECT_EQ(w->Grid2->Rows(), 102);
        EXPECT_EQ(caption(w->flushNote), "Flushed at Good 2.0 ft/s: 101 laterals, 1 m apart. "
                                         "Drainage outlet at the feed end.");

        w->Text2->setText("90"); // another block: the one on show goes at "Cancel"
        duringTheRun(w, [&] { QTest::mouseClick(window, Qt::LeftButton, {}, at); });
        emit w->SSCommand8->Click(); // the keyboard
        EXPECT_FALSE(w->blockRunning());
        EXPECT_EQ(w->Grid2->Rows(), 2);
        EXPECT_EQ(caption(w->flushNote), "Run cancelled: no figures are shown.");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
