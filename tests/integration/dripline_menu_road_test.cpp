// The dripline catalogue's group menu as a user finds it again: after any
// model of any family and "Back to Prodoct Group  ", nothing a model left on
// show covers a group picture or its caption.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "catalogue/Form5cd.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"

namespace {

class DriplineMenuRoad : public RoadFixture {};

// The pictures and the clickable captions of the group menu.
const char *const kMenu[] = {"Image10", "Image18", "Image19", "Image20", "Image21", "Image22",
                             "Image23", "Image25", "Image26", "Image31", "Image32", "Image33",
                             "Label22", "Label23", "Label24", "Label25", "Label26", "Label27",
                             "Label28", "Label33", "Label34", "Label35"};

TEST_F(DriplineMenuRoad, EveryGroupPictureCanBePressedAfterAModelAndBack) {
    // A group, then one road to a model: the controls pressed in turn.
    struct Case {
        const char *group;
        std::vector<std::vector<const char *>> models;
    };
    const Case cases[] = {
        {"Image10", {{"Image2"}, {"Image5"}, {"Image4"}}},
        {"Image18", {{"Image7"}}},
        {"Image19", {{"Image8"}, {"Image9"}, {"Image11"}}},
        {"Image20", {{"Image12"}, {"Image13"}, {"Image14"}}},
        {"Image21",
         {{"Image15", "SSCommand1"},
          {"Image38", "SSCommand2"},
          {"Image16", "SSCommand1"},
          {"Image17", "SSCommand2"}}},
        {"Image22", {{"Image16", "SSCommand2"}, {"Image17", "SSCommand1"}}},
        {"Image23", {{"Image16", "SSCommand1"}, {"Image17", "SSCommand2"}}},
        {"Image25", {{"Image27"}, {"Image30"}, {"Image28"}, {"Image29"}}},
        {"Image26", {{"Image27"}, {"Image29"}}},
        {"Image31", {{"Image34"}, {"Image35"}, {"Image36"}}},
        {"Image33", {{"Image35"}, {"Image36"}}},
        {"Image32", {{"Image36"}}},
    };
    for (double units : {0.0, 1.0}) {
        resetSharedState();
        shared().UnitSystem = units;
        ASSERT_TRUE(Forms::show("Form5cd"));
        auto *w = Forms::find<Form5cd>("Form5cd");
        for (const Case &c : cases) {
            for (const auto &road : c.models) {
                SCOPED_TRACE(std::string(units > 0 ? "US " : "metric ") + c.group + " " +
                             road.front() + " " + road.back());
                ASSERT_TRUE(press(w->findChild<QWidget *>(c.group)));
                for (const char *step : road)
                    ASSERT_TRUE(press(w->findChild<QWidget *>(step)));
                ASSERT_FALSE(w->Frame3->isVisible());
                ASSERT_TRUE(press(w->Label45)); // "Back to Prodoct Group  "
                for (const char *name : kMenu)
                    EXPECT_TRUE(reachable(w->findChild<QWidget *>(name)));
                EXPECT_TRUE(reachable(w->Label5)); // the heading of the first column
            }
        }
        Forms::unloadAll();
        settle();
    }
}

} // namespace
