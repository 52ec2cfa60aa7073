// The road to an agricultural sprinkler: the group window's agricultural
// entry, a group, a model, and a row of its table as the working point.
#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/form2cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/sprinkler_models.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "user_click.h"

namespace {

class AgriculturalCatalogueRoad : public RoadFixture {
protected:
    static std::string text(const TextBox *b) { return Trim(b->textBytes()); }
};

TEST_F(AgriculturalCatalogueRoad, MetalSprinkler178ToAWorkingPoint) {
    Forms::show("catalcd");
    auto *group = Forms::find<catalcd>("catalcd");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(press(group->Picture4));
    auto *w = Forms::find<form2cd>("form2cd");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Forms::active(), w);
    EXPECT_EQ(shownTrim(shared().ReturnTag.str()), "fo2");

    ASSERT_TRUE(press(w->SSCommand1));
    ASSERT_TRUE(press(w->image(1)));
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_TRUE(w->Panel3D2->isVisible());
    EXPECT_EQ(w->Panel3D2->caption(), "VIMRO 178 Medium Flow Rate\nUniversal Sprinkler");
    EXPECT_TRUE(w->text1->text().startsWith("VIMRO 178"));
    // The sample file marks its standard row with "*": row 6, 4.5x2.5 at 3.0 bar.
    EXPECT_EQ(w->Grid1->SelStartRow(), 6);
    EXPECT_EQ(w->Grid1->TextMatrix(6, 0), "*");
    EXPECT_EQ(w->Grid1->TextMatrix(5, 0), "4.5x2.5");

    w->Grid1->clickCell(6, 1);
    EXPECT_EQ(shared().SelectedRow.num(), 6);
    EXPECT_EQ(shownTrim(shared().SelectedNozzle.str()), "4.5x2.5");
    EXPECT_EQ(shownTrim(shared().Nozzle1.str()), "4.5");
    EXPECT_EQ(shownTrim(shared().Nozzle2.str()), "2.5");
    EXPECT_EQ(shared().SelectedPressureBar.num(), 3);
    EXPECT_EQ(shownTrim(shared().SelectedDischargeText.str()), "1.691");
    // The pair passes its discharge through one orifice of √(4.5² + 2.5²) mm.
    EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(), std::sqrt(4.5 * 4.5 + 2.5 * 2.5), 0.01);
    EXPECT_EQ(shared().ProductCode.num(), 33);
    EXPECT_EQ(shared().CategoryOrLayout.num(), 3);
}

// Tables, a row, its lateral, its maker test, and Back out to the groups.
TEST_F(AgriculturalCatalogueRoad, Sprinkler178ThroughBothHandOffsAndOut) {
    Forms::show("catalcd");
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture4));
    auto *w = Forms::find<form2cd>("form2cd");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(press(w->SSCommand1));
    ASSERT_TRUE(press(w->image(1)));
    ASSERT_TRUE(press(w->Label27)); // "Performance Tables"
    EXPECT_TRUE(w->Grid1->isVisible());
    EXPECT_TRUE(w->Grid2->isVisible());
    EXPECT_EQ(w->Label27->caption(), "Features Applications");
    w->Grid1->clickCell(6, 1);
    settle();

    ASSERT_TRUE(press(w->Label28)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Forms::active(), h);
    EXPECT_EQ(text(h->txtp), "3.0");
    EXPECT_EQ(text(h->txtm1), "200");
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    EXPECT_TRUE(h->lastRun().runDone);
    ASSERT_TRUE(press(h->Command3D2)); // "Back"
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_EQ(Forms::active(), w);
    EXPECT_TRUE(w->Grid1->isVisible());

    clearMessages();
    ASSERT_TRUE(press(w->Label30)); // "Distribution Uniformity "
    auto *t = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Forms::active(), t);
    EXPECT_EQ(text(t->mamt), "178");
    EXPECT_TRUE(lastMessages().isEmpty());
    ASSERT_TRUE(press(t->Command7)); // "Back"
    EXPECT_EQ(Forms::active(), w);

    ASSERT_TRUE(press(w->Label12)); // the group
    EXPECT_TRUE(w->SSPanel1(1)->isVisible());
    ASSERT_TRUE(press(w->Label12)); // the menu
    EXPECT_TRUE(w->SSPanel1(0)->isVisible());
    ASSERT_TRUE(press(w->Label12)); // out
    EXPECT_FALSE(Forms::isLoaded("form2cd"));
    EXPECT_EQ(Forms::active(), Forms::find<catalcd>("catalcd"));
    Forms::unloadAll();
    settle();
}

TEST_F(AgriculturalCatalogueRoad, LawnSprinklerThroughBothHandOffsAndOut) {
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        resetSharedState();
        shared().UnitSystem = units;
        Forms::show("catalcd");
        ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture2));
        auto *w = Forms::find<Form4cd>("Form4cd");
        ASSERT_NE(w, nullptr);
        w->Image1_Click();
        settle();
        ASSERT_TRUE(press(w->Label17)); // "Performance Tables"
        EXPECT_TRUE(w->Grid1->isVisible());
        ASSERT_TRUE(press(w->Label18)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(text(h->txtm1), units > 0 ? "600" : "200");
        EXPECT_EQ(shared().ProductCode.num(), 3);
        ASSERT_TRUE(press(h->Command3D1));
        EXPECT_TRUE(h->lastRun().runDone);
        ASSERT_TRUE(press(h->Command3D2));
        EXPECT_EQ(Forms::active(), w);
        ASSERT_TRUE(press(w->Label20)); // "Back to Prodoct Group"
        ASSERT_TRUE(press(w->Label21)); // "Back to Group Selection"
        EXPECT_FALSE(Forms::isLoaded("Form4cd"));
        EXPECT_EQ(Forms::active(), Forms::find<catalcd>("catalcd"));
        Forms::unloadAll();
        settle();
    }
}

// Straight after each model click that offers "Distribution Uniformity ",
// the hand-off finds the maker's test of the default row.
TEST_F(AgriculturalCatalogueRoad, EveryModelOfferingATestFindsIt) {
    for (const SprinklerModel &m : sprinklerModels()) {
        SCOPED_TRACE(m.code);
        resetSharedState();
        shared().UnitSystem = 0;
        auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
        Forms::show(w);
        w->SSPanel1(0)->hide();
        w->SSPanel1(m.panel)->show();
        w->image(QString::fromLatin1(m.picture).mid(5).toInt())->click();
        settle();
        if (!w->Picture1->isVisible()) {
            Forms::unloadAll();
            settle();
            continue;
        }
        clearMessages();
        w->Label30->click();
        settle();
        for (const ShownMessage &msg : lastMessages())
            ADD_FAILURE() << msg.text.toStdString() << " (row discharge "
                          << shownTrim(shared().SelectedDischargeText.str()) << ")";
        Forms::unloadAll();
        settle();
    }
}

} // namespace
