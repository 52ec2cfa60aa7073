#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/help_panel.h"
#include "common/vbtext.h"
#include "distribution/radial_profile.h"
#include "distribution/radial_record.h"
#include "distribution/results_report.h"
#include "greenhouse/camam.h"
#include "greenhouse/camam_fixture.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "user_click.h"

TEST_F(CamamTest, ActivationCalibratesOnTheReferenceSquare) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    ASSERT_TRUE(w);
    SharedState &s = shared();
    EXPECT_EQ(text(w->Text15), "T1");
    EXPECT_EQ(text(w->Text16), "T1");
    EXPECT_EQ(w->Label23->caption(), "3.5");
    EXPECT_EQ(w->Label26->caption(), "2.5");
    EXPECT_EQ(w->Label29->caption(), "mm/h");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_NEAR(s.GridCellsX.num(), 1.1, 1e-12);
        EXPECT_NEAR(s.MeanCellValue.num(), 28.6, 1e-9);
        EXPECT_NEAR(s.PrecipitationScale.num(), 0.34606, 5e-6);
        EXPECT_EQ(s.WorkGridA(2, 2).num(), 11);
        EXPECT_EQ(s.RegionValueSum.num(), 0);
        // The handed-over discharge stays the test's own.
        EXPECT_EQ(Trim(s.SelectedDischargeText.str()), "1");
        w->Form_Activate();
    }
    EXPECT_NEAR(s.InterFactor.num(), 0.1, 1e-12);
    EXPECT_EQ(w->InterCalibration->caption(), "");
    EXPECT_EQ(s.SavedCanStep.num(), 1);
}

TEST_F(CamamTest, TheRateFollowsTheUnitSystem) {
    // Square side 11, mean catch 10 (the average discharge), mean cell value 28.6.
    struct Case {
        Variant units;
        const char *label;
        double nominal;
    };
    const Case cases[] = {
        {Variant(), "mm/h", 1000.0 * 10 / 121},
        {Variant(1), "in/h", 1000.0 * 10 / 121}, // driplines keep the metric formula
        {Variant(1.5), "in/h", 10 * 1.604162 / 121},
        {Variant(2), "in/h", 60 * (10 * 1.6041621) / 121},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units.num());
        handOver("T1", 10, "10", "1", 10);
        shared().UnitSystem = c.units;
        camam *w = open();
        EXPECT_EQ(w->Label29->caption(), c.label);
        EXPECT_NEAR(shared().NominalPrecipitation.num(), c.nominal, 1e-9);
        EXPECT_NEAR(shared().PrecipitationScale.num(), 28.6 / c.nominal, 1e-9);
        Forms::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamamTest, SetUpAfterAHandOffDrawsOneLateral) {
    handOver("T1", 10, "10", "1", 10);
    shared().ChosenSprinklerSpacing = 6;
    shared().ChosenLineSpacing = 12;
    shared().CategoryOrLayout = 0;
    camam *w = open();
    EXPECT_EQ(text(w->Text12), " 6");
    EXPECT_EQ(text(w->Text10), " 12");
    EXPECT_EQ(text(w->Text1), " 24");
    EXPECT_EQ(text(w->Text22), " 6");
    EXPECT_EQ(text(w->Text7), "0");
    EXPECT_EQ(text(w->Text21), "5");
    EXPECT_DOUBLE_EQ(shared().PlanScale.num(), 140.625);
    const greenhouse::Plan &p = w->plan();
    for (int i = 1; i <= 10; ++i) {
        // The tenth sprinkler stands past the plan's right edge: no mark.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(w->image(k, i)->isVisibleTo(w), k == 2 && i < 10) << k << "," << i;
        const greenhouse::Rect &r = p.icons[1][static_cast<std::size_t>(i - 1)];
        EXPECT_DOUBLE_EQ(r.top + 105, 1687.5);
        EXPECT_DOUBLE_EQ(r.left + 105, (i - 1) * 843.75);
    }
    for (const greenhouse::Rect &z : p.zones) {
        EXPECT_DOUBLE_EQ(z.width, 843.75);
        EXPECT_DOUBLE_EQ(z.height, 843.75);
        EXPECT_DOUBLE_EQ(z.top, 0);
    }
    EXPECT_DOUBLE_EQ(p.catchWidth, 168.75);
    EXPECT_DOUBLE_EQ(p.catchHeight, 168.75);

    // Triangular: the second lateral starts half a spacing in.
    shared().CategoryOrLayout = 1;
    w->SSCommand2_Click();
    EXPECT_EQ(text(w->Text7), " 3");
}

TEST_F(CamamTest, TunnelLayoutsAtActivationAndSetUp) {
    handOver("T1", 10, "10", "1", 10);
    tunnel(4, 12, 2, 0.5);
    camam *w = open();
    EXPECT_EQ(text(w->Text9), " 2");
    for (TextBox *b : {w->Text10, w->Text4, w->Text2})
        EXPECT_EQ(text(b), " 2.5");
    EXPECT_EQ(text(w->Text22), " 12");
    // The tunnel leaves the test's own can spacing (the offer's cell is 0).
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 10);
    EXPECT_EQ(w->interType().step, 1);
    EXPECT_NEAR(shared().PrecipitationScale.num(), 0.34606, 5e-6);
    Forms::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The set-up alone (Esc runs it without an activation).
    tunnel(2, 8, 1, 0.5);
    w = open();
    w->SSCommand2_Click();
    EXPECT_EQ(text(w->Text9), " 1");
    EXPECT_EQ(text(w->Text10), " 6");
    EXPECT_EQ(text(w->Text11), " .5");
    EXPECT_EQ(text(w->Text12), " .5");
    EXPECT_EQ(text(w->Text22), " .5");
    EXPECT_EQ(text(w->Text1), "6");
    EXPECT_EQ(shared().WallDistanceText.str(), "1       ");
}

TEST_F(CamamTest, BoxesRedrawThePlan) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Text1->setText(" 2.5 ");
    EXPECT_DOUBLE_EQ(shared().PlanScale.num(), 1350);
    w->Text1->setText("2.4");
    w->Text12->setText("1");
    EXPECT_DOUBLE_EQ(shared().GridCellsX.num(), 0.1);
    EXPECT_EQ(shared().GridCellsY.num(), 11);
    w->Text21->setText("2.25");
    EXPECT_DOUBLE_EQ(w->plan().catchWidth, 2 * w->plan().zones[0].width / 10);

    // Clicking empties the box: an empty width changes nothing, "8" redraws once.
    const int before = w->handlerRedraws();
    const double scale = shared().PlanScale.num();
    w->Text1->click();
    EXPECT_EQ(text(w->Text1), "");
    EXPECT_EQ(shared().PlanScale.num(), scale);
    w->Text1->setText("8");
    EXPECT_EQ(w->handlerRedraws(), before + 1);
    EXPECT_DOUBLE_EQ(shared().PlanScale.num(), 3375.0 / 8);

    // A spacing box emptied hides its lateral's icons; other boxes keep them hidden.
    w->Text11->setText("2");
    EXPECT_TRUE(w->image(1, 3)->isVisibleTo(w));
    w->Text11->setText("");
    w->Text9->setText("1");
    EXPECT_FALSE(w->image(1, 3)->isVisibleTo(w));
}

TEST_F(CamamTest, GraphEnlargesAndRestores) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    TextBox *const fourteen[] = {w->Text1,  w->Text9,  w->Text6,  w->Text11, w->Text10,
                                 w->Text7,  w->Text12, w->Text15, w->Text16, w->Text17,
                                 w->Text13, w->Text14, w->Text20, w->Text21};
    struct Step {
        greenhouse::Rect place;
        bool shown;
    };
    const Step steps[] = {{{0, 0, 8900, 3400}, false}, {{4560, 120, 4575, 3255}, true}};
    for (const Step &st : steps) {
        w->Graph2_Click();
        EXPECT_EQ(w->graphPlace().left, st.place.left);
        EXPECT_EQ(w->graphPlace().top, st.place.top);
        EXPECT_EQ(w->graphPlace().width, st.place.width);
        EXPECT_EQ(w->graphPlace().height, st.place.height);
        for (TextBox *b : fourteen)
            EXPECT_EQ(b->isVisibleTo(w), st.shown) << b->objectName().toStdString();
        EXPECT_TRUE(w->Text22->isVisibleTo(w));
    }
}

TEST_F(CamamTest, HelpReadsTheFileOfTheUnitsAndActivationClosesIt) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    struct Case {
        Variant units;
        bool us;
    };
    const Case cases[] = {{Variant(1.5), true}, {Variant(0), false}, {Variant(), false}};
    for (const Case &c : cases) {
        shared().UnitSystem = c.units;
        w->Label44->click();
        EXPECT_TRUE(w->helptext->isVisibleTo(w));
        EXPECT_TRUE(w->Label45->isVisibleTo(w));
        EXPECT_FALSE(w->Label44->isVisibleTo(w));
        const std::string shown = text(w->helptext);
        EXPECT_FALSE(shown.empty());
        w->Label45->click();
        EXPECT_FALSE(w->helptext->isVisibleTo(w));
    }
    w->Label44->click();
    w->Form_Activate();
    EXPECT_FALSE(w->helptext->isVisibleTo(w));
    EXPECT_TRUE(w->Label44->isVisibleTo(w));
}

// The help names only what the window shows: every quoted caption in either
// help file is the caption of one of its labels or buttons.
TEST_F(CamamTest, TheHelpNamesOnlyCaptionsOfTheWindow) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    QStringList captions{"Greenhoues"}; // the distribution test window's way back here
    for (const Label *l : w->findChildren<Label *>())
        captions << l->caption();
    for (const CommandButton *b : w->findChildren<CommandButton *>())
        captions << b->caption();
    for (const char *file : {"greenh.txt", "greenh.usa"}) {
        SCOPED_TRACE(file);
        QFile f(QString::fromStdString(dataDir() + "/" + file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString help = QString::fromLatin1(f.readAll());
        const QStringList parts = help.split('"');
        ASSERT_GT(parts.size(), 2);
        for (qsizetype i = 1; i < parts.size(); i += 2)
            EXPECT_TRUE(captions.contains(parts[i])) << parts[i].toStdString();
    }
}

TEST_F(CamamTest, AMissingHelpFileSaysSoInTheHelpBox) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    const std::string kept = dataDir();
    setDataDir("/nonexistent-greenhouse-data");
    w->Label44->click();
    setDataDir(kept);
    EXPECT_EQ(text(w->helptext), missingHelpText("greenh.txt"));
    EXPECT_TRUE(w->helptext->isVisibleTo(w));
}

TEST_F(CamamTest, AnUncalibratedTypeSaysSoAndLeavesNoFactor) {
    struct Case {
        const char *value;
        const char *discharge;
    };
    const Case cases[] = {{"10", "?"}, {"", "1"}, {"10", "0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.discharge);
        shared().InterFactor = 0.5; // left by an earlier sprinkler
        shared().PrecipitationScale = 3;
        handOver("T1", 10, c.value, c.discharge, 10);
        camam *w = open();
        EXPECT_EQ(w->InterCalibration->caption(), "uncalibrated: no rate");
        EXPECT_EQ(w->FirstEndCalibration->caption(), "uncalibrated: no rate");
        EXPECT_TRUE(shared().InterFactor.isEmpty());
        EXPECT_TRUE(shared().PrecipitationScale.isEmpty());
        Forms::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamamTest, ReselectionLoadsTheNewTestWithItsOwnStep) {
    handOver("T1", 10, "10", "1", 10);
    for (int k = 0; k <= 100; ++k)
        shared().RadialProfile(k) = 7;
    camam *w = open();
    w->Label1_Click(0);
    ASSERT_NE(text(w->Text17), "");
    w->Text15->click();
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Forms::isLoaded("camam"));

    // Another test, twice the can spacing, picked in the test window.
    handOver("T2", 10, "10", "1", 20);
    ASSERT_TRUE(Forms::show("camam"));
    EXPECT_EQ(text(w->Text15), "T2");
    EXPECT_EQ(text(w->Text16), "T1");
    // The zone's figures were those of the sprinkler replaced.
    EXPECT_EQ(text(w->Text17), "");
    EXPECT_EQ(text(w->Text13), "");
    EXPECT_EQ(w->interType().step, 2);
    EXPECT_EQ(w->firstEndType().step, 1);
    // Radius 20 by the inter-line step, plus that step.
    EXPECT_NEAR(shared().GridCellsX.num(), 2.2, 1e-12);
    EXPECT_EQ(shared().SavedCanStep.num(), 2);
    // The test window's profile is its own.
    EXPECT_EQ(shared().RadialProfile(50).num(), 7);

    // Esc and Back put the inter-line test's can spacing back.
    shared().CanSpacingTimes10 = 0;
    w->Text9->setText("2");
    w->SSCommand2_Click();
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 20);
    EXPECT_EQ(text(w->Text9), "0");
    EXPECT_EQ(text(w->Text13), "");

    shared().ChosenSprinklerSpacing = 6;
    shared().ChosenLineSpacing = 12;
    shared().CellSize = 10;
    shared().CanSpacingTimes10 = 0;
    w->SSCommand3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("camam"));
    EXPECT_EQ(shared().GridCellsY.num(), 6);
    EXPECT_EQ(shared().GridCellsX.num(), 12);
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 20);
}

TEST_F(CamamTest, PatternPanelBackAndCatchWindowPress) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->SSCommand7->click();
    EXPECT_TRUE(w->SSPanel2->isVisibleTo(w));
    w->Label43->click();
    EXPECT_FALSE(w->SSPanel2->isVisibleTo(w));
    EXPECT_TRUE(w->SSPanel3->isVisibleTo(w));
    w->SSPanel3_MouseDown();
    EXPECT_FALSE(w->SSPanel3->isVisibleTo(w));
}

// Sprinkler marks show only on the plan: across its left edge a mark is cut
// to the plan, past its right edge none shows, and a mark brought back onto
// the plan shows again. Six metres wide, spacing 3: marks 6 to 10 fall past
// the plan's right edge.
TEST_F(CamamTest, MarksShowOnlyOnThePlan) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    for (auto [box, value] : {std::pair{w->Text1, "6"},
                              {w->Text9, "0"},
                              {w->Text10, "3"},
                              {w->Text7, "0"},
                              {w->Text12, "3"}})
        box->setText(value);
    const QRect plan = w->Frame1->rect();
    for (int i = 1; i <= 10; ++i) {
        const PictureBox *mark = w->image(2, i);
        EXPECT_EQ(mark->isVisibleTo(w), i <= 5) << i;
        if (mark->isVisibleTo(w))
            EXPECT_TRUE(plan.contains(mark->geometry())) << i;
    }
    // The first mark stands on the left edge: its right half shows.
    EXPECT_LT(w->image(2, 1)->width(), w->image(2, 2)->width());
    // A press on it still finds the first zone by the sprinkler's place.
    w->Image_MouseDown(2, 1, 0, 0);
    EXPECT_DOUBLE_EQ(w->catchLeft(), 0);

    w->Text12->setText("1");
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(w->image(2, i)->isVisibleTo(w)) << i;
}

// The zone captions lie over the catch window and stay readable. A mouse
// press on the catch window, where a zone lies over it, hides the window and
// analyses nothing; a press elsewhere on the zone, or the zone chosen from
// the keyboard, places the window and analyses the zone.
TEST_F(CamamTest, ACatchWindowPressUnderAZoneCaptionHidesTheWindow) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    const std::string unanalysed = text(w->Text17);
    w->Label1[0]->click(); // Enter on the zone: a press at its corner
    EXPECT_TRUE(w->SSPanel3->isVisibleTo(w));
    const std::string zoneA = text(w->Text17);
    EXPECT_NE(zoneA, unanalysed);

    const QPoint centre = w->SSPanel3->geometry().center();
    QWidget *under = w->Frame1->childAt(centre);
    ASSERT_EQ(under, w->Label1[0]);
    w->Text17->setText("");
    userClick(under, under->mapFrom(w->Frame1, centre));
    EXPECT_FALSE(w->SSPanel3->isVisibleTo(w));
    EXPECT_EQ(text(w->Text17), "");

    userClick(w->Label1[0], w->Label1[0]->rect().center());
    EXPECT_TRUE(w->SSPanel3->isVisibleTo(w));
    EXPECT_EQ(text(w->Text17), zoneA);
}

TEST_F(CamamTest, ZoneClickShowsTheZonesResultsAndGraph) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    // Before any zone: no data, only how to get some.
    EXPECT_EQ(w->Graph2->NumSets(), 1);
    EXPECT_NE(w->Graph2->GraphTitle().indexOf("Click a zone"), -1);
    EXPECT_EQ(w->Graph2->LeftTitle(), "");
    w->Label1_Click(0);
    EXPECT_EQ(text(w->Text17), " 12.85");
    EXPECT_EQ(text(w->Text13), "90.7");
    EXPECT_EQ(text(w->Text14), "89.9");
    EXPECT_EQ(text(w->Text23), "11.5");
    EXPECT_EQ(w->ZoneMessage->caption(), "");
    EXPECT_EQ(w->Graph2->NumSets(), 10);
    EXPECT_EQ(w->Graph2->NumPoints(), 10);
    const char *labels[] = {"0",   "0.3", "0.6", "0.9", "1.2", "1.5",
                            "1.8", "2.1", "2.4", "2.7", "3"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w->zoneResult().labels[static_cast<std::size_t>(i)], labels[i]) << i;
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(w->Graph2->label(i).toStdString(), labels[i - 1]);
    // Set k is row k, point j column j, in the rate the box beside it shows.
    SharedState &s = shared();
    EXPECT_DOUBLE_EQ(w->Graph2->value(3, 7),
                     s.OverlapGrid(7, 3).num() / s.PrecipitationScale.num());
    double sum = 0;
    for (int k = 1; k <= 10; ++k)
        for (int j = 1; j <= 10; ++j)
            sum += w->Graph2->value(k, j);
    EXPECT_NEAR(sum / 100, Val(text(w->Text17)), 0.01);
    EXPECT_EQ(w->Graph2->LeftTitle(), "mm/h");
    EXPECT_NE(w->Graph2->GraphTitle().indexOf("rows of cells"), -1);
    EXPECT_NE(w->Graph2->BottomTitle().indexOf("m along the laterals"), -1);
    int marked = 0;
    for (int n = 1; n <= 100; ++n)
        marked += s.CellValueList(n).num() == 222222;
    EXPECT_EQ(marked, 25);
}

TEST_F(CamamTest, ZonePressPlacesTheCatchWindowAndKeepsItsCoefficient) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    const Label *zone = w->Label1[0];
    w->Label1_MouseDown(0, 1687, 1687);
    EXPECT_TRUE(w->SSPanel3->isVisibleTo(w));
    EXPECT_DOUBLE_EQ(w->SSPanel3->widthTwips(), 337.5);
    EXPECT_DOUBLE_EQ(w->catchLeft(), zone->leftTwips() + 1350);
    EXPECT_DOUBLE_EQ(w->catchTop(), zone->topTwips() + 1350);
    EXPECT_EQ(text(w->Text20), " .89");
    w->Label1_Click(0);
    EXPECT_EQ(text(w->Text20), " .89");
    EXPECT_EQ(text(w->Text17), " 12.85");
}

TEST_F(CamamTest, PatternDrawsTheThreeZonesAndLeavesThemForTheReport) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Label1_Click(1);
    w->SSCommand7->click();
    SharedState &s = shared();
    EXPECT_EQ(s.PatternDisplayMode.num(), 0);
    for (std::size_t z = 0; z < 3; ++z) {
        EXPECT_TRUE(w->Picture1[z]->isVisibleTo(w));
        EXPECT_EQ(w->Label34[z]->caption().toStdString(), w->maps().cu[z]);
        EXPECT_EQ(w->Label35[z]->caption().toStdString(), w->maps().du[z]);
    }
    EXPECT_DOUBLE_EQ(s.ZoneBPrecipitation.num(), 15.69);
    EXPECT_EQ(w->maps().cu[1].substr(0, 3), "cu=");
    EXPECT_EQ(w->maps().du[1].substr(0, 3), "du=");
    EXPECT_EQ(s.ZonesGrid(11, 1).num(), Val(w->maps().cells[1][0][0].field));
    EXPECT_EQ(s.ZoneOriginX.num(), 6);
    w->Label40->click();
    EXPECT_EQ(s.PatternDisplayMode.num(), 1);
    w->Label41->click();
    EXPECT_EQ(s.PatternDisplayMode.num(), 0);
    w->Label43->click();
    EXPECT_FALSE(w->SSPanel2->isVisibleTo(w));
}

// Whatever the zones' shape, the panel shows the three maps with their zone
// names and captions, the line of the three zones together, the legend and
// the buttons inside the window, none over another.
TEST_F(CamamTest, ThePatternPanelFitsTheWindow) {
    for (const char *zonesHeight : {"3", "0.4", "40"}) {
        SCOPED_TRACE(zonesHeight);
        handOver("T1", 10, "10", "1", 10);
        camam *w = open();
        w->Text22->setText(zonesHeight);
        w->SSCommand7->click();
        ASSERT_EQ(w->PatternMessage->caption(), "");
        std::vector<QWidget *> parts{w->PatternLegend, w->Picture3, w->Picture4, w->Picture5,
                                     w->Picture6};
        for (std::size_t z = 0; z < 3; ++z)
            parts.push_back(w->Picture1[z]);
        for (auto *group : {&w->ZoneNames, &w->Label34, &w->Label35})
            parts.insert(parts.end(), group->begin(), group->end());
        std::vector<QRect> places;
        for (QWidget *c : parts) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_TRUE(c->isVisibleTo(w));
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(w->rect().contains(r));
            EXPECT_GT(r.height(), 0);
            for (const QRect &other : places)
                EXPECT_FALSE(r.intersects(other));
            places.push_back(r);
        }
        EXPECT_EQ(w->ZoneNames[1]->caption(), "Zone B");
        EXPECT_EQ(w->Label34[3]->caption().left(3), "cu=");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamamTest, AFailedAnalysisBlanksTheResultsAndSaysWhy) {
    struct Case {
        const char *box;
        const char *value;
    };
    const Case cases[] = {{"Text9", "m"},
                          {"Text12", "0"},
                          {"Text22", "0"},
                          {"Text18", "40"}}; // zones far from every sprinkler: no water
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        handOver("T1", 10, "10", "1", 10);
        camam *w = open();
        w->Label1_Click(0);
        ASSERT_EQ(text(w->Text17), " 12.85");
        w->findChild<TextBox *>(c.box)->setText(c.value);
        w->Label1_Click(0);
        EXPECT_EQ(text(w->Text17), "");
        EXPECT_EQ(text(w->Text13), "");
        EXPECT_EQ(text(w->Text14), "");
        EXPECT_EQ(text(w->Text23), "");
        EXPECT_EQ(w->Graph2->NumSets(), 1);
        EXPECT_NE(w->ZoneMessage->caption(), "");
        w->SSCommand7->click();
        EXPECT_NE(w->PatternMessage->caption(), "");
        EXPECT_FALSE(w->Picture1[0]->isVisibleTo(w));
        // No maps, no report: a message before the dialog, nothing printed.
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        w->Label42->click();
        EXPECT_EQ(hook.dialogs, 0);
        EXPECT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(shared().PageNumber.num(), 0);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The wall distance is its number, with the blanks or the line end of a
// pasted cell around it; a unit after it is refused, naming the box.
TEST_F(CamamTest, TheWallDistanceIsOneNumber) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Label1_Click(0);
    const std::string before = text(w->Text17);
    const std::string wall = Trim(text(w->Text9));
    w->Text9->setText(" " + wall + "\r\n");
    w->Label1_Click(0);
    EXPECT_EQ(text(w->Text17), before);
    EXPECT_EQ(w->ZoneMessage->caption(), "");
    w->Text9->setText(wall + " m");
    w->Label1_Click(0);
    EXPECT_EQ(text(w->Text17), "");
    EXPECT_EQ(w->ZoneMessage->caption().toStdString(),
              "First Lateral, From Wall (m): \"" + wall + " m\" is not a number.");
}

TEST_F(CamamTest, AnIconPressAnalysesTheZoneThatHoldsIt) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Label1_Click(1);
    const std::string zoneB = text(w->Text17);
    w->Label1_Click(0);
    // The second lateral's second sprinkler stands on zone B's left edge.
    PictureBox *icon = w->image(2, 2);
    ASSERT_GE(icon->leftTwips() + icon->widthTwips() / 2, w->Label1[1]->leftTwips());
    w->Image_MouseDown(2, 2, 0, 0);
    EXPECT_EQ(text(w->Text17), zoneB);
    EXPECT_DOUBLE_EQ(shared().ZoneOriginX.num(), 3);
    EXPECT_GE(w->catchLeft(), w->Label1[1]->leftTwips());
    EXPECT_LE(w->catchTop() + w->SSPanel3->heightTwips(),
              w->Label1[1]->topTwips() + w->Label1[1]->heightTwips());
}

// One test, one scale: the greenhouse report's radius curve reads the same
// rates on its axis as the distribution test report's curve of that test.
TEST_F(CamamTest, TheReportRatesTheRadiusCurveAsTheDistributionReport) {
    struct Case {
        double units;
        const char *discharge; // as the distribution test window hands it on
    } cases[] = {{0, "1.2"}, {2, "5.28"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        resetSharedState();
        radial::RadialTestRecord rec;
        const char *catches[] = {"9", "8.5", "8", "7.5", "7", "6", "5", "4", "2.5", "1"};
        for (int k = 0; k < 10; ++k)
            rec.setCatch(k, catches[k]);
        rec.set(radial::TestCanSpacingX10, "5");
        handOver("T1", 0, "", c.discharge, 5);
        shared().DistributionRecord = rec.bytes();
        shared().UnitSystem = c.units;
        camam *w = open();
        w->Label1_Click(1);
        w->SSCommand7->click();
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        w->Label42->click();
        ASSERT_EQ(hook.lastPages.size(), 2u);

        ReportPrinter distribution;
        const radial::Profile profile = radial::profileFromRecord(rec);
        report::printRadiusCurve(
            distribution, profile,
            radial::buildRadiusCurve(profile, 0.5, 5, Val(c.discharge), c.units), 0.5, c.units);
        auto rateLabels = [](const ReportPage &page) {
            std::vector<std::string> out;
            for (const TextRun &r : page.texts)
                if (r.x == 100)
                    out.push_back(r.text);
            return out;
        };
        const std::vector<std::string> want = rateLabels(distribution.pages()[0]);
        ASSERT_EQ(want.size(), 5u);
        EXPECT_EQ(rateLabels(hook.lastPages[0]), want);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamamTest, PrintFromTheCaptionOrTheFrameBand) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Label1_Click(1);
    w->SSCommand7->click();
    SharedState &s = shared();

    // Cancel, and a printer that cannot be used, print nothing and keep the counters.
    for (auto answer : {PrintDialogHook::Answer::Cancel, PrintDialogHook::Answer::NoPrinter}) {
        PrintDialogHook hook;
        hook.answer = answer;
        ScopedPrintDialogHook scoped(hook);
        w->Label42->click();
        w->Picture5->click();
        EXPECT_EQ(hook.dialogs, 2);
        EXPECT_EQ(hook.jobs, 0);
        EXPECT_EQ(s.PageNumber.num(), 0);
    }

    // The caption covers the frame but for its 180-twip left and top band.
    EXPECT_EQ(w->Picture5->childAt(5, 5), nullptr);
    EXPECT_EQ(w->Picture5->childAt(60, 25), w->Label42);

    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    clearMessages();
    w->Picture5->click();
    EXPECT_EQ(hook.dialogs, 1);
    ASSERT_EQ(hook.jobs, 1);
    ASSERT_EQ(hook.lastPages.size(), 2u);
    auto printed = [&](std::size_t page, const std::string &t) {
        for (const TextRun &r : hook.lastPages[page].texts)
            if (r.text == t)
                return true;
        return false;
    };
    EXPECT_TRUE(printed(0, "Inter Line  Radius Curve"));
    EXPECT_TRUE(printed(1, "Distribution Pattern"));
    EXPECT_TRUE(printed(1, " 2 "));
    EXPECT_EQ(s.PageNumber.num(), 1);
    EXPECT_EQ(s.PatternPageNumber.num(), 2);
    EXPECT_EQ(s.LoopIndex2.num(), 1);
    EXPECT_EQ(s.PlotScale.num(), 1);
    EXPECT_EQ(s.PrintRowTexts(2), w->Text12->textBytes());
    EXPECT_EQ(s.PrintRowTexts(6), Mid(w->maps().cu[1], 4, 4));
    int cells = 0;
    for (int k = 1; k <= 8; ++k)
        cells += static_cast<int>(s.ColorClassCounts(k).num());
    EXPECT_EQ(cells, 300);
    EXPECT_TRUE(lastMessages().isEmpty());

    // A monochrome printer: numbers, and the choice stays for the next print.
    hook.colorMode = 1;
    w->Label42->click();
    ASSERT_EQ(hook.lastPages.size(), 1u);
    EXPECT_TRUE(printed(0, " 3 "));
    EXPECT_EQ(s.PatternDisplayMode.num(), 1);
    hook.colorMode = 2;
    w->Label42->click();
    EXPECT_EQ(s.PatternDisplayMode.num(), 1);
    bool dots = false;
    for (const Drawing &d : hook.lastPages[0].drawings)
        dots = dots || d.kind == DrawKind::Point;
    EXPECT_FALSE(dots);
    EXPECT_EQ(hook.jobs, 3);

    // The frames of "Number", "Color" and "Back" do nothing.
    const double mode = s.PatternDisplayMode.num();
    w->Picture3->click();
    w->Picture4->click();
    w->Picture6->click();
    EXPECT_EQ(s.PatternDisplayMode.num(), mode);
    EXPECT_TRUE(w->SSPanel2->isVisibleTo(w));
    EXPECT_EQ(hook.dialogs, 3);
}

// In in/h a greenhouse rate is near 0.1: the zone's rate beside its graph and
// zone B's rate of the maps keep 0.001 in/h, against the mean of the graph's
// hundred cells, and read the same.
TEST_F(CamamTest, UsRatesKeepTheirFiguresBesideTheGraph) {
    handOver("T1", 10, "10", "1", 10);
    shared().UnitSystem = 2;
    camam *w = open();
    w->Label1_Click(1);
    ASSERT_EQ(w->Graph2->NumSets(), 10);
    double sum = 0;
    for (int set = 1; set <= 10; ++set)
        for (int point = 1; point <= 10; ++point)
            sum += w->Graph2->value(set, point);
    const double mean = sum / 100;
    const double shown = Val(text(w->Text17));
    EXPECT_NEAR(shown, mean, 0.0005 + 1e-9);
    // The maps' zone B is the zone analysed: the printed page reads the same.
    w->SSCommand7->click();
    EXPECT_EQ(shared().ZoneBPrecipitation.num(), shown);
}

// The line of the three zones together and the legend follow the zones'
// captions at any zone shape: no empty band parts them from the maps.
TEST_F(CamamTest, TheZonesTogetherFollowTheMaps) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    w->Label1_Click(1);
    for (const char *height : {"2", "40"}) {
        SCOPED_TRACE(height);
        w->Text22->setText(height);
        w->SSCommand7->click();
        ASSERT_TRUE(w->ZoneNames[3]->isVisibleTo(w));
        const double captionsBottom = w->Label34[0]->topTwips() + w->Label34[0]->heightTwips();
        const double together = w->ZoneNames[3]->topTwips();
        EXPECT_GE(together, captionsBottom);
        EXPECT_LE(together - captionsBottom, 120);
        EXPECT_GE(w->PatternLegend->topTwips(), together + w->ZoneNames[3]->heightTwips());
        EXPECT_LE(w->PatternLegend->topTwips() + w->PatternLegend->heightTwips(),
                  w->SSPanel2->heightTwips());
        w->Label43->click();
    }
}
