// An own distribution test typed in the group window's distribution test,
// saved and taken on as a user takes it: through "Calculate" into the
// greenhouse window, which rates the test just saved.
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "greenhouse/camam.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

class OwnTestRoad : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        setUserDataDir(path("user"));
    }
    void TearDown() override {
        RoadFixture::TearDown();
        setUserDataDir("");
    }
    static std::string text(const TextBox *b) { return Trim(b->textBytes()); }
};

// Saved, the test is in hand: "Calculate" at 12 x 12 and "Greenhoues" put
// it in both sprinkler boxes, and zone B is rated from its catches.
TEST_F(OwnTestRoad, TheTestJustSavedIsRatedInTheGreenhouse) {
    shared().UnitSystem = 0;
    Forms::show("catalcd");
    settle();
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Label16)); // "Self  Distribution  Test"
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel3D2->isVisible()); // the own-test entry
    w->mamt->setText("Trial G");
    w->piot->setText("4.0");
    w->lahz->setText("3.0");
    ASSERT_TRUE(pressCell(w->Grid2, 2, 0));
    for (const char *c :
         {"5.1", "5.3", "5.0", "4.6", "4.0", "3.3", "2.5", "1.8", "1.1", "0.6", "0.3"})
        w->Text3->setText(text(w->Text3) + c + " ");
    ASSERT_TRUE(press(w->SSCommand11)); // "Save"
    ASSERT_TRUE(press(w->Command3D9));  // "Calculate" of the entry
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("12 12 s"))
        w->Text1->setText(w->Text1->textBytes() + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"

    auto *g = Forms::find<camam>("camam");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text(g->Text15), "Trial G");
    EXPECT_EQ(text(g->Text16), "Trial G");
    ASSERT_TRUE(press(g->Label1[1])); // "Zone B", clear of the catch window
    EXPECT_FALSE(g->ZoneMessage->isVisible()) << g->ZoneMessage->caption().toStdString();
    EXPECT_EQ(text(g->Text17), "3.47"); // mm/h
    EXPECT_EQ(text(g->Text13), "35.4"); // CU
    EXPECT_EQ(text(g->Text14), "6.6");  // DU
    EXPECT_TRUE(lastMessages().isEmpty());
}

} // namespace
