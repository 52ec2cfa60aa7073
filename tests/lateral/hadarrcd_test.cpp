// The lateral analysis window driven through its controls.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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

namespace {

TEST_F(HadarrcdTest, HandOffWithoutPressureSpacingOrLengthFillsTheDefaults) {
    struct Case {
        double unit;
        const char *pressure, *spacing, *length, *spacingCaption;
    } cases[] = {
        {0, "1", "1", "200", "Dis. Bet. Dr/Sp (m)"},
        {1, "30", "36", "600", "Dis. Bet. Dr. (in.)"},
        {1.5, "30", "15", "600", "Dis. Bet. Sp. (ft.)"},
        {2, "30", "45", "600", "Dis. Bet. Sp. (ft.)"},
    };
    for (const Case &c : cases) {
        resetSharedState();
        hadarrcd *w = handOff([&](SharedState &s) {
            s.UnitSystem = c.unit;
            s.SelectedModel = "16/2";
        });
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(text(w->txtp), c.pressure) << c.unit;
        EXPECT_EQ(text(w->txtm), c.spacing) << c.unit;
        EXPECT_EQ(text(w->txtm1), c.length) << c.unit;
        EXPECT_EQ(caption(w->Label3), c.spacingCaption) << c.unit;
        EXPECT_EQ(text(w->txte), "10");
        Forms::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HadarrcdTest, LoadShowsTheProfileEditorInPlaceOfTheMenu) {
    hadarrcd *w = dripline();
    EXPECT_EQ(text(w->txtm), " .3"); // centimetres handed over, metres shown
    EXPECT_EQ(text(w->txtp), "1");
    EXPECT_EQ(text(w->txtm1), "120   ");
    EXPECT_TRUE(w->Option[5]->value());
    EXPECT_EQ(caption(w->sugtxt), "Type of Pipe   Vek 4735 16/");
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "Vek 4735 16/2");
    EXPECT_EQ(shared().ProductCode, Variant(16.2));
    EXPECT_FALSE(w->Panel3D3->visibleFlag());
    EXPECT_TRUE(w->Panel3D1->visibleFlag());
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->Grid1->isVisibleTo(w));
    EXPECT_FALSE(w->Command3D5->visibleFlag());
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->Picture1->visibleFlag());
    EXPECT_EQ(w->Grid1->TextMatrix(0, 1), "Press.      (bar)");
    EXPECT_EQ(w->Grid1->TextMatrix(0, 3), "Flow Varia. ( % )");
    EXPECT_EQ(w->Grid1->RowHeight(0), 650);
    EXPECT_DOUBLE_EQ(shared().DistributerInnerDiameter.num(), 57.8);
    EXPECT_EQ(text(w->Text6), "63 mm");
    // The armed timer switches itself off at its first tick.
    EXPECT_TRUE(w->Timer1->enabled());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    emit w->Timer1->Timer();
    EXPECT_FALSE(w->Timer1->enabled());
}

TEST_F(HadarrcdTest, GroupWindowHandOffChoosesAgricultural) {
    hadarrcd *w = fromGroupWindow();
    EXPECT_TRUE(w->Option[12]->value());
    EXPECT_EQ(text(w->txtd), "63 mm");
    EXPECT_EQ(shared().SelectedPipeID, "56.4  ");
    EXPECT_EQ(text(w->Text11), "5");
    EXPECT_EQ(text(w->txtm), "12");
    // The default nozzle ran the box's rule before the nozzle table had a row.
    EXPECT_EQ(caption(w->seftxt), "Discharge");
    EXPECT_EQ(shared().EmitterK, Variant(5.0));
    EXPECT_EQ(shared().ProductCode, Variant(33));
    EXPECT_EQ(shared().CategoryOrLayout, Variant(3));
    EXPECT_EQ(shared().NozzleTable(3, 1), "25");
    EXPECT_EQ(w->Command3D7->caption(), "pipe Diameter Tables ?");
}

TEST_F(HadarrcdTest, PcDriplinePipeButtonSwitchesTheSize) {
    hadarrcd *w = handOff([](SharedState &s) { s.SelectedModel = "20/2.2"; });
    ASSERT_TRUE(w->Option[8]->value());
    EXPECT_EQ(text(w->txtd), "20");
    EXPECT_EQ(text(w->Text11), "2.2");
    EXPECT_EQ(caption(w->sugtxt), "Type Of Pipe   20/2.2-PC");
    EXPECT_EQ(shared().EmitterK, Variant(2.2));
    EXPECT_EQ(shared().EmitterX, Variant(0));
    EXPECT_EQ(w->Command3D7->caption(), "Change pipe Diameter");

    w->Command3D7->click();
    EXPECT_EQ(text(w->txtd), "16");
    EXPECT_EQ(text(w->Text11), "2.1");
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 13.9);
    EXPECT_EQ(w->ProductTypeText, "16-PC       ");
    EXPECT_EQ(caption(w->sugtxt), "Type Of Pipe   16-PC       ");
    EXPECT_EQ(shared().EmitterK, Variant(2.1));
    EXPECT_TRUE(lastMessages().isEmpty()); // the pipe data base is not opened

    w->Command3D7->click();
    EXPECT_EQ(text(w->txtd), "20");
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 18);
}

TEST_F(HadarrcdTest, CriterionToggleReturnsAfterTwoPresses) {
    hadarrcd *w = dripline();
    w->SSCommand2->click();
    EXPECT_EQ(caption(w->Label2), "E.  Uniformity (%)");
    EXPECT_EQ(text(w->txte), "90");
    EXPECT_EQ(shared().TargetPercent, Variant(90));
    EXPECT_EQ(w->SSCommand2->caption(), "Change to FV");
    w->SSCommand2->click();
    EXPECT_EQ(caption(w->Label2), "Flow Variation (%)");
    EXPECT_EQ(text(w->txte), "10");
    EXPECT_EQ(shared().TargetPercent, Variant(10));
    EXPECT_EQ(w->SSCommand2->caption(), "Change to EU");
}

TEST_F(HadarrcdTest, BoxesClearWhenClicked) {
    hadarrcd *w = fromGroupWindow();
    shared().SelectedDischargeText = "12";
    shared().EquivalentNozzleDiameter = 4;
    w->txtp->click();
    EXPECT_EQ(text(w->txtp), "");
    EXPECT_EQ(shared().SelectedDischargeText, "      ");
    w->Text12->setText("3");
    w->Text11->click();
    EXPECT_EQ(text(w->Text11), "");
    EXPECT_EQ(text(w->Text12), "");
    EXPECT_EQ(shared().EquivalentNozzleDiameter, Variant(0));
    for (TextBox *b : {w->txte, w->txtm})
        b->click();
    EXPECT_EQ(text(w->txte), "");
    EXPECT_EQ(text(w->txtm), "");

    // The pipe box then takes a typed inside diameter.
    w->txtd->click();
    EXPECT_EQ(caption(w->kottxt), "Pipe I.D (mm.)");
    EXPECT_EQ(shared().DiameterText.str(), "0         ");
    w->txtd->setText("17.6");
    EXPECT_EQ(shared().SelectedPipeID, "17.6  ");
}

TEST_F(HadarrcdTest, ActivationTakesThePickedPipeWithItsInsideDiameter) {
    hadarrcd *w = fromGroupWindow();
    w->txtd->click(); // the box took typed diameters until now
    SharedState &s = shared();
    s.SelectedPipeOD = "20 mm";
    s.SelectedPipeID = "17.6";
    w->Form_Activate();
    EXPECT_EQ(text(w->txtd), "20 mm     ");
    EXPECT_EQ(caption(w->kottxt), " Pipe O.D ");
    EXPECT_EQ(s.SelectedPipeID, "17.6  ");
    EXPECT_EQ(s.DiameterText, "17.6      ");
    EXPECT_EQ(s.LateralInnerDiameter.kind(), Variant::Kind::Text); // the solver reads its number
    EXPECT_DOUBLE_EQ(s.LateralInnerDiameter.num(), 17.6);
}

// A dripline hides the pipe frame and keeps the bore its catalogue handed
// over, whatever pipe an earlier sprinkler analysis left in the shared state.
TEST_F(HadarrcdTest, DriplineKeepsItsBoreOverAnEarlierPipe) {
    fromGroupWindow()->Command3D2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(shared().SelectedPipeID, "56.4  ");

    hadarrcd *w = dripline();
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 13.9);
    w->Form_Activate();
    w->Command3D1->click();
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 13.9);
}

TEST_F(HadarrcdTest, ActivationAfterAManifoldPickRecomputesTheDistributerHead) {
    hadarrcd *w = dripline();
    SharedState &s = shared();
    w->Text6->setText("");
    s.ManifoldPipePending = 1;
    s.SelectedPipeOD = "90 mm";
    s.SelectedPipeID = "84.6";
    s.ResultLateralDischarge = "500";
    w->Form_Activate();
    EXPECT_EQ(text(w->Text6), "90 mm");
    EXPECT_EQ(text(w->Text7), "63 mm"); // a full box keeps its pipe
    EXPECT_DOUBLE_EQ(s.DistributerInnerDiameter.num(), 84.6);
    EXPECT_EQ(caption(w->Label28), "Lateral Discharge 7500 l/h");
    EXPECT_EQ(s.ManifoldPipePending, Variant(0));
    EXPECT_EQ(text(w->txtd), ""); // the lateral's pipe is untouched

    // A mistyped lateral distance leaves the captions as they were.
    w->Text1->setText(".0000000001");
    s.ManifoldPipePending = 1;
    w->Form_Activate();
    EXPECT_EQ(caption(w->Label28), "Lateral Discharge 7500 l/h");
    EXPECT_DOUBLE_EQ(s.DistributerHead.num(), 10);
}

// The manifold boxes of the flushing panel reach the manifold pick: a click
// empties the box and opens the pipe data base; the pick fills that box only.
TEST_F(HadarrcdTest, ManifoldBoxesTakeTheirPipeFromThePipeDataBase) {
    hadarrcd *w = dripline();
    SharedState &s = shared();
    s.ResultLateralDischarge = "500";
    w->Picture1->show(); // as the flushing analysis shows its panel
    EXPECT_TRUE(w->Command2->isVisible());
    EXPECT_EQ(w->Command2->caption(), "u/d");
    EXPECT_DOUBLE_EQ(w->Command2->leftTwips(), 2520);
    EXPECT_DOUBLE_EQ(w->Command2->heightTwips(), 615);
    const std::string lateralPipe = text(w->txtd);

    struct Case {
        TextBox *box;
        int row, col; // the cell picked in the first table
    } cases[] = {{w->Text6, 6, 4}, {w->Text7, 3, 2}};
    for (const Case &c : cases) {
        c.box->click();
        EXPECT_EQ(text(c.box), "");
        EXPECT_EQ(s.ManifoldPipePending, Variant(1));
        auto *base = Forms::find<tavlaot>("tavlaot");
        ASSERT_NE(base, nullptr);
        ASSERT_TRUE(base->isVisible());
        base->Grid1->clickCell(c.row, c.col);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::isLoaded("tavlaot"));
        EXPECT_EQ(s.ManifoldPipePending, Variant(0));
        EXPECT_EQ(text(c.box), Trim(s.SelectedPipeOD.str()));
    }
    EXPECT_EQ(text(w->Text6), "40 mm");
    EXPECT_DOUBLE_EQ(s.DistributerInnerDiameter.num(), 32.6);
    EXPECT_NE(text(w->Text7), "40 mm");
    EXPECT_DOUBLE_EQ(s.DrainageInnerDiameter.num(), Val(s.SelectedPipeID.str()));
    EXPECT_EQ(text(w->txtd), lateralPipe); // the lateral's pipe is not the manifold's
}

TEST_F(HadarrcdTest, ProfileEditorInterpolatesBetweenPoints) {
    hadarrcd *w = handOff([](SharedState &s) { s.SelectedModel = "16/2"; });
    SharedState &s = shared();
    ASSERT_EQ(w->HScroll1->max(), 200);
    EXPECT_EQ(w->Graph2->NumPoints(), 200);
    EXPECT_EQ(w->Graph2->TickEvery(), 20);
    EXPECT_EQ(s.ProfileElevationText(1), "0");
    EXPECT_EQ(s.ProfileElevationText(200), "0");
    EXPECT_EQ(s.ProfileElevationText(100), "");

    w->orec->setText("50");
    EXPECT_EQ(w->HScroll1->value(), 50);
    w->ship->setText("5");
    EXPECT_EQ(w->elevationBarValue(), 5);
    EXPECT_EQ(s.ProfileElevationText(50), "5");
    EXPECT_DOUBLE_EQ(w->Graph2->value(1, 1), 0);
    EXPECT_NEAR(w->Graph2->value(1, 2), 5.0 / 49, 1e-9);
    EXPECT_NEAR(w->Graph2->value(1, 50), 5, 1e-9);
    EXPECT_NEAR(w->Graph2->value(1, 125), 2.5, 1e-9);
    EXPECT_NEAR(w->Graph2->value(1, 200), 0, 1e-9);

    // Beyond the bar's top the elevation is the top.
    w->ship->setText("25");
    EXPECT_EQ(s.ProfileElevationText(50), "20");
    EXPECT_EQ(w->elevationBarValue(), 20);
    // A fraction moves the bar to its whole value, which the box then shows.
    w->setElevationBar(0);
    w->ship->setText("1.5");
    EXPECT_EQ(text(w->ship), "2");
    EXPECT_EQ(s.ProfileElevationText(50), "2");
    // A click in the box removes the point.
    w->ship->click();
    EXPECT_EQ(s.ProfileElevationText(50), "");
    // Distances beyond the end are the end; the bar holds whole stations.
    w->orec->setText("900");
    EXPECT_EQ(text(w->orec), "200");
    w->orec->setText("0");
    EXPECT_EQ(w->HScroll1->value(), 1);
}

TEST_F(HadarrcdTest, LengthBoxResetsTheProfile) {
    hadarrcd *w = handOff([](SharedState &s) { s.SelectedModel = "16/2"; });
    SharedState &s = shared();
    w->orec->setText("50");
    w->ship->setText("5");
    w->txtm1->setText("150");
    EXPECT_EQ(s.ProfileElevationText(50), "");
    EXPECT_EQ(s.ProfileElevationText(150), "0");
    EXPECT_EQ(w->HScroll1->max(), 150);

    // A length that is not one number resets nothing, nor does "Reset "
    // take it: the profile keeps the length last taken.
    w->orec->setText("50");
    w->ship->setText("5");
    for (const char *refused : {"2\t50", "1,5e3"}) {
        w->txtm1->setText(refused);
        EXPECT_EQ(s.ProfileElevationText(50), "5") << refused;
        EXPECT_EQ(w->HScroll1->max(), 150) << refused;
    }
    w->Command3D8->click();
    EXPECT_EQ(w->HScroll1->max(), 150);
    EXPECT_EQ(w->Graph2->NumPoints(), 150);
    EXPECT_EQ(s.ProfileElevationText(50), "");

    // Long laterals redraw at once, within the profile's 3000 stations.
    w->txtm1->setText("3000");
    EXPECT_EQ(w->Graph2->NumPoints(), 3000);
    EXPECT_EQ(s.ProfileElevationText(3000), "0");
    w->txtm1->setText("5000");
    EXPECT_EQ(w->HScroll1->max(), 3000);

    // A click empties the length and the profile; short lengths reset nothing.
    w->txtm1->click();
    EXPECT_EQ(text(w->txtm1), "");
    EXPECT_EQ(s.ProfileElevationText(3000), "");
    w->txtm1->setText("8");
    EXPECT_EQ(w->HScroll1->max(), 3000);
    EXPECT_EQ(s.ProfileElevationText(1), "");
}

TEST_F(HadarrcdTest, DriplineRunFillsGridLabelsAndCurve) {
    hadarrcd *w = dripline();
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    EXPECT_TRUE(w->Grid1->isVisibleTo(w));
    EXPECT_GT(w->Grid1->Rows(), 2);
    // On level ground the emitters away from the inlet give less, within the
    // 10 % flow variation the run keeps to.
    const double variation = Val(w->Grid1->textMatrixStd(1, 3));
    EXPECT_LT(variation, 0);
    EXPECT_GE(variation, -10);
    EXPECT_EQ(caption(w->cottxt), "    RESULTS      ");
    EXPECT_EQ(Left(caption(w->mistxt), 18), "Number of Drips   ");
    EXPECT_EQ(Left(caption(w->lactxt), 18), "Head Pressure     ");
    EXPECT_TRUE(w->Command3D5->visibleFlag());
    EXPECT_TRUE(w->SSCommand6->visibleFlag()); // dripline runs offer flushing
    EXPECT_FALSE(w->SSCommand3->visibleFlag());
    // The button opens the flushing panels.
    w->SSCommand6->click();
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->SSCommand6->visibleFlag());
    w->SSCommand7->click();

    EXPECT_EQ(w->Graph1->GraphTitle(), "Lateral Pressure Curve");
    EXPECT_EQ(w->Graph1->LeftTitle(), "Bar");
    EXPECT_EQ(w->Graph1->NumPoints(), 41); // Int(1 + 120 / 10 / .3)
    // The last point is the last grid row's pressure.
    EXPECT_DOUBLE_EQ(w->Graph1->value(1, 41),
                     Val(w->Grid1->textMatrixStd(w->Grid1->Rows() - 1, 1)));
    EXPECT_EQ(w->Graph1->label(1), "0");
    EXPECT_EQ(w->Graph1->label(2), "3");

    // "Reset" hides the grid and itself; the curve stays.
    w->Command3D5->click();
    EXPECT_FALSE(w->Grid1->isVisibleTo(w));
    EXPECT_FALSE(w->Command3D5->visibleFlag());
    EXPECT_EQ(w->Graph1->NumPoints(), 41);
}

TEST_F(HadarrcdTest, SprinklerRunAndFirstOutlet) {
    hadarrcd *w = fromGroupWindow();
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    const int rows = w->Grid1->Rows();
    EXPECT_GT(rows, 2);
    EXPECT_EQ(caption(w->cottxt), "Lateral Pipe Size 63 mm");
    EXPECT_TRUE(w->SSCommand3->visibleFlag());
    EXPECT_FALSE(w->SSCommand6->visibleFlag());
    EXPECT_EQ(w->Graph1->NumPoints(), 17); // Int(1 + 10 x (200 / 10 / 12))
    EXPECT_EQ(w->Graph1->label(2), "12");

    const std::string firstDistance = w->Grid1->textMatrixStd(1, 0);
    const double n = Val(shared().ResultEmitterCount.str());
    w->SSCommand3->click();
    EXPECT_EQ(w->Grid1->Rows(), rows + 1);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "0");
    EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "1");
    EXPECT_EQ(w->Grid1->textMatrixStd(2, 0), Trim(firstDistance));
    EXPECT_EQ(caption(w->mistxt), "No. Of Sprinkler  " + Str(n + 1));
    EXPECT_FALSE(w->SSCommand3->visibleFlag());
    EXPECT_TRUE(w->sscommand5->visibleFlag());

    w->sscommand5->click();
    EXPECT_EQ(w->Grid1->Rows(), rows);
    EXPECT_TRUE(w->SSCommand3->visibleFlag());
    EXPECT_FALSE(w->sscommand5->visibleFlag());
}

// A lateral far shorter than the length typed: the curve keeps its points
// and labels along the typed length but starts at the first computed emitter.
TEST_F(HadarrcdTest, ShortLateralCurveStartsAtItsFirstComputedEmitter) {
    hadarrcd *w = fromGroupWindow();
    w->txtm1->setText("1000");
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    const int computed = w->Grid1->Rows() - 1;
    const int points = w->Graph1->NumPoints();
    EXPECT_EQ(points, 84); // Int(1 + 10 x (1000 / 10 / 12))
    ASSERT_LT(computed, points / 2);
    const int first = w->Graph1->FirstDataPoint();
    EXPECT_EQ(first, points - computed + 1);
    for (int j = 1; j < first; ++j)
        EXPECT_EQ(w->Graph1->value(1, j), 0) << j;
    for (int j = first; j <= points; ++j)
        EXPECT_DOUBLE_EQ(w->Graph1->value(1, j), Val(w->Grid1->textMatrixStd(j - first + 1, 1)))
            << j;
    EXPECT_EQ(w->Graph1->label(1), "0");
    EXPECT_EQ(w->Graph1->label(83), "984");

    // A run that fills the typed length draws from its first grid row too.
    w->txtm1->setText("120");
    w->Command3D1->click();
    EXPECT_EQ(w->Graph1->FirstDataPoint(), w->Graph1->NumPoints() - (w->Grid1->Rows() - 1) + 1);
    EXPECT_LE(w->Graph1->FirstDataPoint(), 2);
}

TEST_F(HadarrcdTest, PrintsOnlyAfterARunAndAShortRunCounts) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *w = dripline();
    clearMessages();
    w->print3d->click();
    // No run yet: nothing to print, said without the printer dialog.
    EXPECT_EQ(hook.dialogs, 0);
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages().front().text, "Nothing to print: Calculate a lateral first.");
    EXPECT_EQ(shared().SelectedPipeOD, "          ");

    // Too short to record a tenth emitter, still a computed lateral.
    w->txtm1->setText("2");
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    w->print3d->click();
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_TRUE(QFileInfo(hook.proposedPdf).fileName().startsWith("Hydraulic Inquiry "))
        << hook.proposedPdf.toStdString();
    bool found = false;
    for (const ReportPage &pg : hook.lastPages)
        for (const TextRun &r : pg.texts)
            found = found || r.text == "Hydraulic Inquiry";
    EXPECT_TRUE(found);

    // Cancel prints nothing.
    hook.answer = PrintDialogHook::Answer::Cancel;
    w->print3d->click();
    EXPECT_EQ(hook.jobs, 1);

    // The lateral-length tables are offered only before a lateral is computed:
    // afterwards the button says why and leaves them closed.
    clearMessages();
    w->SSCommand4->click();
    EXPECT_NE(shared().HelpSavedVisibility(10), Variant(1));
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("before a lateral is calculated"));
}

TEST_F(HadarrcdTest, HelpKeepsItsWayBackAcrossActivation) {
    hadarrcd *w = dripline();
    w->Command3D1->click();
    w->Label47->click();
    EXPECT_FALSE(w->Grid1->isVisibleTo(w));
    EXPECT_TRUE(w->SSPanel3->visibleFlag());
    EXPECT_FALSE(w->txte->visibleFlag());
    EXPECT_FALSE(w->Panel3D1->visibleFlag());
    EXPECT_TRUE(w->Label48->visibleFlag());
    EXPECT_FALSE(text(w->helptext).empty());

    w->Form_Activate();
    EXPECT_TRUE(w->Label48->visibleFlag());

    w->Label48->click();
    EXPECT_FALSE(w->SSPanel3->visibleFlag());
    EXPECT_TRUE(w->txte->visibleFlag());
    EXPECT_TRUE(w->Panel3D1->visibleFlag());
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->Panel3D3->visibleFlag());
    EXPECT_FALSE(w->Picture1->visibleFlag());
    EXPECT_TRUE(w->Label47->visibleFlag());
    EXPECT_TRUE(w->Grid1->isVisibleTo(w));
    w->Form_Activate();
    EXPECT_FALSE(w->Label48->visibleFlag());
}

TEST_F(HadarrcdTest, BackReturnsByTheTag) {
    hadarrcd *w = dripline();
    shared().Nozzle1 = "4";
    shared().HelpSavedVisibility(10) = 1;
    w->Command3D2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_TRUE(Forms::isLoaded("catalcd"));
    EXPECT_EQ(shared().Nozzle1, "     ");
    EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(0));

    // An unknown tag opens nothing, and the window still closes.
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = dripline();
    shared().ReturnTag = "xyz";
    w->Command3D2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Forms::loadedNames().isEmpty());
}

TEST_F(HadarrcdTest, PipeButtonOpensThePipeDataBaseWhosePickTheWindowTakes) {
    hadarrcd *w = fromGroupWindow();
    w->Command3D7->click();
    auto *base = Forms::find<tavlaot>("tavlaot");
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->isVisible());
    base->Grid1->clickCell(3, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("tavlaot"));
    SharedState &s = shared();
    EXPECT_EQ(w->txtd->text(), QString::fromLatin1(s.SelectedPipeOD.str().c_str()));
    EXPECT_FALSE(Trim(s.SelectedPipeOD.str()).empty());
    EXPECT_EQ(Trim(s.DiameterText.str()), NumText(Val(s.SelectedPipeID.str())));
    EXPECT_DOUBLE_EQ(s.LateralInnerDiameter.num(), Val(s.SelectedPipeID.str()));
}

TEST_F(HadarrcdTest, DriplineOptionsWriteTheirTypeLineAndCode) {
    hadarrcd *w = handOff([](SharedState &s) {
        s.SelectedModel = "12/2";
        s.ProductCode = 12.2;
    });
    EXPECT_TRUE(w->Option[1]->value());
    EXPECT_EQ(caption(w->sugtxt), "TYPE OF PIPE   Vek 12/2");
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "12/2"); // left as handed over
    EXPECT_EQ(shared().EmitterK, Variant(0.583));
    EXPECT_EQ(shared().ProductCode, Variant(12.2));
    EXPECT_FALSE(w->Frame1->visibleFlag());
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // US units: the options carry their US captions and refine the unit.
    resetSharedState();
    w = handOff([](SharedState &s) {
        s.UnitSystem = 1.5;
        s.SelectedModel = "16/.5";
        s.ProductCode = 16.2;
    });
    EXPECT_TRUE(w->Option[5]->value());
    EXPECT_EQ(w->Option[5]->caption(), "Vek 16/.5");
    EXPECT_EQ(w->ProductTypeText, "Vek 16/.5   ");
    EXPECT_EQ(caption(w->sugtxt), "Type of Pipe   Vek 16/.5   ");
    EXPECT_EQ(shared().UnitSystem, Variant(1));
    EXPECT_EQ(caption(w->Label3), "Dis. Bet. Dr. (in.)");
    EXPECT_EQ(w->Grid1->TextMatrix(0, 2), "Flow        (gph)");
}

TEST_F(HadarrcdTest, SprinklerOptionsConfigureThePipeAndNozzleFrame) {
    // A regulated micro-sprinkler: the nozzle box holds its discharge.
    hadarrcd *w = handOff([](SharedState &s) {
        s.SelectedModel = "3970";
        s.ModelCode = "3970";
        s.Nozzle1 = "35";
        s.ProductCode = 3970;
    });
    EXPECT_TRUE(w->Option[9]->value());
    EXPECT_EQ(w->ProductTypeText, "3970 - PC   ");
    EXPECT_EQ(caption(w->seftxt), "Discharge");
    EXPECT_EQ(caption(w->sugtxt), "Model  3970 # 35");
    EXPECT_EQ(text(w->txtd), "25 mm");
    EXPECT_EQ(shared().SelectedPipeID, "20.8  ");
    EXPECT_EQ(text(w->txtp), "3");
    EXPECT_EQ(text(w->txtm), "5");
    EXPECT_EQ(shared().ProductCode, Variant(3970));
    EXPECT_EQ(shared().CategoryOrLayout, Variant(3));
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Micro in US units takes the US pipe and feet.
    resetSharedState();
    w = handOff([](SharedState &s) {
        s.UnitSystem = 1.5;
        s.SelectedModel = "3970";
        s.ModelCode = "3970";
        s.Nozzle1 = "1.2";
    });
    EXPECT_EQ(text(w->txtd), "1 in");
    EXPECT_EQ(shared().SelectedPipeID, "23.5  ");
    EXPECT_EQ(caption(w->seftxt), "Noz. Size");
    EXPECT_EQ(text(w->txtm), "15");
    EXPECT_EQ(text(w->txtp), "30");
    EXPECT_EQ(caption(w->Label3), "Dis. Bet. Sp. (ft.)");
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The hidden mini-sprinkler option sets its own lateral length.
    resetSharedState();
    w = handOff([](SharedState &s) {
        s.SelectedModel = "S-Belk";
        s.ModelCode = "Belkor";
        s.SelectedNozzle = "1.8";
        s.NozzleTable(3, 1) = "2.0";
        s.ProductCode = 681;
    });
    EXPECT_TRUE(w->Option[10]->value());
    EXPECT_EQ(text(w->txtd), "32 mm");
    // The default nozzle, written after the caption, runs the box's rule.
    EXPECT_EQ(caption(w->seftxt), "Noz. Size");
    EXPECT_EQ(text(w->Text11), "1.5");
    EXPECT_EQ(text(w->txtm), "7");
    EXPECT_EQ(text(w->txtm1), "100");
    EXPECT_EQ(w->HScroll1->max(), 100);
    EXPECT_EQ(caption(w->sugtxt), "Model Belkor # 1.8");
    EXPECT_EQ(shared().ProductCode, Variant(681));
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // "Garden" copies the stored nozzle text whole: blanks are not empty.
    resetSharedState();
    w = handOff([](SharedState &s) {
        s.SelectedModel = "Lawn 5";
        s.Nozzle1 = "";
        s.ProductCode = 3;
    });
    EXPECT_TRUE(w->Option[11]->value());
    EXPECT_EQ(text(w->Text11), "     ");
    EXPECT_TRUE(w->Text12->visibleFlag());
    EXPECT_EQ(shared().ProductCode, Variant(3));
    EXPECT_EQ(shared().NozzleTable(3, 1), "10");
}

TEST_F(HadarrcdTest, ReportGoesToAPdfFile) {
    QTemporaryDir dir;
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = dir.filePath("lateral.pdf");
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *w = fromGroupWindow();
    w->Command3D1->click();
    w->print3d->click();
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_GT(QFileInfo(hook.pdfPath).size(), 1000);
}

} // namespace
