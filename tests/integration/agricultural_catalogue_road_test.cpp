// The road to an agricultural sprinkler: the group window's agricultural
// entry, a group, a model, and a row of its table as the working point.
#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form4cd.h"
#include "catalogue/form2cd.h"
#include "catalogue/lawn_models.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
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

// What the test hand-offs are tried on: a model click, and a row of its
// table when the row makes the model another variant.
struct OfferedTest {
    std::string what;
    bool lawn;
    int picture; // the model's picture
    int panel;   // its agricultural group panel
    int grid;    // 0: straight after the click; 1, 2: a click on a row of Grid1 or Grid2
    int row;
    const char *code; // the model handed on; nullptr: the click's own
};

std::vector<OfferedTest> offeredTests() {
    std::vector<OfferedTest> cases;
    for (const SprinklerModel &m : sprinklerModels())
        cases.push_back(
            {m.code, false, QString::fromLatin1(m.picture).mid(5).toInt(), m.panel, 0, 0, nullptr});
    for (const MiniFamily &f : miniFamilies())
        cases.push_back(
            {f.code, false, QString::fromLatin1(f.picture).mid(5).toInt(), 3, 0, 0, nullptr});
    for (const LawnModel &m : lawnModels())
        if (m.distribution)
            cases.push_back({m.code, true, m.picture, 0, 0, 0, nullptr});
    const OfferedTest variants[] = {
        {"Lindaro, a row of the first half", false, 24, 4, 1, 2, "Lindaro Ris"},
        {"Lindaro, a row of the second half", false, 24, 4, 1, 16, "Lindaro St'"},
        {"681-U, a row of its own", false, 19, 3, 1, 2, "681-U"},
        {"681-U, a row of 682-H", false, 19, 3, 1, 17, "682-H"},
        {"6822, an upper row of the second table", false, 14, 4, 2, 2, "6822-U"},
        {"6822, the flow-regulated row", false, 14, 4, 2, 9, "6822-U-FR"},
        {"6822, a row of the first table", false, 14, 4, 1, 10, "6822"},
    };
    cases.insert(cases.end(), std::begin(variants), std::end(variants));
    return cases;
}

// Straight after each model click that offers "Distribution Uniformity ", and
// for a row of each model variant, the hand-off finds the maker's test.
TEST_F(AgriculturalCatalogueRoad, EveryOfferedTestIsFound) {
    for (const OfferedTest &c : offeredTests()) {
        for (double units : {0.0, 2.0}) {
            SCOPED_TRACE(c.what + (units > 0 ? " US" : " metric"));
            resetSharedState();
            shared().UnitSystem = units;
            Label *entry = nullptr;
            if (c.lawn) {
                auto *w = dynamic_cast<Form4cd *>(Forms::load("Form4cd"));
                Forms::show(w);
                w->image(c.picture)->click();
                entry = w->Label15;
            } else {
                auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
                Forms::show(w);
                w->SSPanel1(0)->hide();
                w->SSPanel1(c.panel)->show();
                w->image(c.picture)->click();
                if (c.grid > 0) {
                    w->Label27->click(); // the tables
                    (c.grid == 1 ? w->Grid1 : w->Grid2)->clickCell(c.row, 1);
                    EXPECT_NE(shownTrim(shared().SelectedDischargeText.str()), "") << c.row;
                    EXPECT_TRUE(w->Picture1->isVisible());
                }
                entry = w->Label30;
            }
            settle();
            if (!entry->isVisible() && c.grid == 0) {
                Forms::unloadAll();
                settle();
                continue;
            }
            if (c.code)
                EXPECT_EQ(shownTrim(shared().ModelCode.str()), c.code);
            const int selected = int(shared().SelectedRow.num());
            const int r = selected >= 100 ? selected / 100 : selected;
            clearMessages();
            entry->click();
            settle();
            EXPECT_TRUE(Forms::isLoaded("pizraducd"));
            if (c.what == "Belkor") {
                // The family's rows have no maker test; the click leaves the
                // entry as it was, and the test window says so plainly.
                ASSERT_EQ(lastMessages().size(), 1u);
                EXPECT_TRUE(lastMessages().front().text.contains("was not found"));
                clearMessages();
            }
            for (const ShownMessage &msg : lastMessages())
                ADD_FAILURE() << msg.text.toStdString() << " (row " << selected << ": "
                              << shared().NozzleTable(1, r) << " | " << shared().NozzleTable(2, r)
                              << ")";
            Forms::unloadAll();
            settle();
        }
    }
}

} // namespace
