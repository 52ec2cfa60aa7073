// The roads through the agricultural and lawn sprinkler catalogues: from the
// group window to a model and a row of its table, on to the lateral analysis
// and the maker's test, and Back out again.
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
#include "platform/printer_dialog.h"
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

// Back from a model leaves no command of the model behind: the group and then
// the group menu stand where the window shows them whole, without the model's
// hand-offs and print, which the next model brings back.
TEST_F(AgriculturalCatalogueRoad, BackFromAModelLeavesItsCommands) {
    Forms::show("form2cd");
    auto *w = Forms::find<form2cd>("form2cd");
    const QRect menu = w->SSPanel1(0)->geometry();
    ASSERT_TRUE(press(w->SSCommand1));
    ASSERT_TRUE(press(w->image(4))); // 894
    for (QWidget *c : {static_cast<QWidget *>(w->Picture1), static_cast<QWidget *>(w->Picture3),
                       static_cast<QWidget *>(w->Picture6)})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    for (int back = 1; back <= 2; ++back) {
        SCOPED_TRACE(back);
        ASSERT_TRUE(press(w->Label12)); // "Back to Product Group"
        SSPanel *shown = w->SSPanel1(back == 1 ? 1 : 0);
        ASSERT_TRUE(shown->isVisible());
        EXPECT_TRUE(w->rect().contains(shown->geometry())) << shown->x() + shown->width();
        if (back == 2) // where the window opened it, clear of the window's edge
            EXPECT_EQ(shown->geometry(), menu);
        for (QWidget *c :
             {static_cast<QWidget *>(w->Picture1), static_cast<QWidget *>(w->Picture2),
              static_cast<QWidget *>(w->Picture3), static_cast<QWidget *>(w->Picture6)})
            EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    }
    ASSERT_TRUE(press(w->SSCommand1));
    ASSERT_TRUE(press(w->image(4)));
    for (QWidget *c : {static_cast<QWidget *>(w->Picture1), static_cast<QWidget *>(w->Picture3),
                       static_cast<QWidget *>(w->Picture6)})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
}

// From the group window to a model, its tables and a row; the row's lateral
// computed and left; its maker test shown and left (a Belkor row has none, and
// the entry is not offered); its catalogue sheet printed; Back out to the
// groups.
TEST_F(AgriculturalCatalogueRoad, SprinklersThroughBothHandOffsAndOut) {
    struct Road {
        const char *model;
        bool lawn;
        int group;   // agricultural group button 1 to 4
        int picture; // the model's picture
        int row;     // the row of Grid1 clicked
        bool test;   // the row has a maker test: "Distribution Uniformity " is offered
        double units;
        double refined;     // UnitSystem in the window
        const char *length; // the lateral length the hand-off proposes
        double product;     // ProductCode handed on
    };
    const Road roads[] = {
        {"178", false, 1, 1, 6, true, 0, 0, "200", 33},
        {"178", false, 1, 1, 6, true, 1, 2, "600", 33},
        {"Belkor", false, 3, 18, 2, false, 0, 0, "200", 681},
        {"Belkor", false, 3, 18, 2, false, 1, 1.5, "400", 681},
        {"SBelkor", false, 3, 20, 5, true, 0, 0, "200", 681},
        {"SBelkor", false, 3, 20, 5, true, 1, 1.5, "400", 681},
        {"659", true, 0, 11, 2, true, 0, 0, "200", 3},
        {"659", true, 0, 11, 2, true, 1, 2, "600", 3},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(std::string(road.model) + (road.units > 0 ? " US" : " metric"));
        resetSharedState();
        shared().UnitSystem = road.units;
        Forms::show("catalcd");
        auto *group = Forms::find<catalcd>("catalcd");
        ASSERT_TRUE(press(road.lawn ? group->Picture2 : group->Picture4));
        form2cd *agri = Forms::find<form2cd>("form2cd");
        Form4cd *lawn = Forms::find<Form4cd>("Form4cd");
        Form *w = road.lawn ? static_cast<Form *>(lawn) : agri;
        ASSERT_NE(w, nullptr);
        Grid *grid = road.lawn ? lawn->Grid1 : agri->Grid1;
        if (!road.lawn) {
            SSCommand *groups[] = {nullptr, agri->SSCommand1, agri->SSCommand2, agri->SSCommand3,
                                   agri->SSCommand4};
            ASSERT_TRUE(press(groups[road.group]));
        }
        ASSERT_TRUE(press(road.lawn ? static_cast<QWidget *>(lawn->image(road.picture))
                                    : agri->image(road.picture)));
        EXPECT_EQ(shared().UnitSystem.num(), road.refined);
        ASSERT_TRUE(press(road.lawn ? lawn->Label17 : agri->Label27)); // "Performance Tables"
        ASSERT_TRUE(pressCell(grid, road.row, 1));
        const std::string pressure = shownTrim(grid->textMatrixStd(road.row, 1));

        ASSERT_TRUE(press(road.lawn ? lawn->Label18 : agri->Label28)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Forms::active(), h);
        EXPECT_EQ(text(h->txtp), pressure);
        EXPECT_EQ(shownTrim(shared().LateralLengthText.str()), road.length);
        EXPECT_EQ(shared().ProductCode.num(), road.product);
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_TRUE(h->lastRun().runDone);
        ASSERT_TRUE(press(h->Command3D2)); // "Back"
        EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
        EXPECT_EQ(Forms::active(), w);
        EXPECT_TRUE(grid->isVisible()); // as it was left

        Label *entry = road.lawn ? lawn->Label15 : agri->Label30; // "Distribution Uniformity "
        EXPECT_EQ(entry->isVisible(), road.test);
        if (road.test) {
            clearMessages();
            ASSERT_TRUE(press(entry));
            auto *t = Forms::find<pizraducd>("pizraducd");
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(Forms::active(), t);
            EXPECT_EQ(text(t->mamt), road.model);
            EXPECT_TRUE(lastMessages().isEmpty());
            ASSERT_TRUE(press(t->Command7)); // "Back"
            EXPECT_EQ(Forms::active(), w);
        }

        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        ASSERT_TRUE(press(road.lawn ? lawn->Label16 : agri->Label32)); // "Print or Send to File"
        EXPECT_EQ(hook.jobs, 1);
        EXPECT_FALSE(hook.lastPages.empty());
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(Forms::active(), w);

        if (road.lawn) {
            ASSERT_TRUE(press(lawn->Label20)); // "Back to Prodoct Group"
            EXPECT_TRUE(lawn->image(road.picture)->isVisible());
            ASSERT_TRUE(press(lawn->Label21)); // "Back to Group Selection"
        } else {
            ASSERT_TRUE(press(agri->Label12)); // the group
            EXPECT_TRUE(agri->SSPanel1(road.group)->isVisible());
            ASSERT_TRUE(press(agri->Label12)); // the menu
            EXPECT_TRUE(agri->SSPanel1(0)->isVisible());
            ASSERT_TRUE(press(agri->Label12)); // out
        }
        EXPECT_FALSE(Forms::isLoaded(road.lawn ? "Form4cd" : "form2cd"));
        EXPECT_EQ(Forms::active(), Forms::find<catalcd>("catalcd"));
        Forms::unloadAll();
        settle();
    }
}

// A row of Belkor's regulated table reaches the lateral analysis as its
// regulated flow, in either units: the group "134" runs at 134 l/h.
TEST_F(AgriculturalCatalogueRoad, RegulatedRowRunsTheLateralAtItsFlow) {
    struct Case {
        double units;
        const char *nozzleBox, *pressure;
    } cases[] = {{0, "134", "3.0"}, {1, "35.38", "45"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nozzleBox);
        resetSharedState();
        shared().UnitSystem = c.units;
        Forms::show("catalcd");
        ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture4));
        auto *w = Forms::find<form2cd>("form2cd");
        ASSERT_TRUE(press(w->SSCommand3));
        ASSERT_TRUE(press(w->image(18)));
        ASSERT_TRUE(press(w->Label27));
        ASSERT_TRUE(pressCell(w->Grid2, 2, 1)); // "Blue", in the group of 134 l/h
        ASSERT_TRUE(press(w->Label28));
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(text(h->Text11), c.nozzleBox);
        h->txtp->setText(c.pressure); // the table gives a range
        ASSERT_TRUE(press(h->Command3D1));
        EXPECT_TRUE(h->lastRun().runDone);
        EXPECT_NEAR(shared().EmitterFlow.num(), 134, 0.02);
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
        {"6822, a row of the first table", false, 14, 4, 1, 11, "6822"},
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
            // The family's default row has no maker test: the entry is not
            // offered for it.
            if (c.what == "Belkor")
                EXPECT_FALSE(entry->isVisible());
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
