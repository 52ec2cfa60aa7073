// The road to an agricultural sprinkler: the group window's agricultural
// entry, a group, a model, and a row of its table as the working point.
#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "platform/forms.h"
#include "user_click.h"

namespace {

class AgriculturalCatalogueRoad : public ShellTest {
protected:
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A user's click on a control shown in the active window and not covered.
    [[nodiscard]] static ::testing::AssertionResult press(QWidget *c) {
        const std::string what = c->objectName().toStdString();
        if (!c->isVisible())
            return ::testing::AssertionFailure() << what << " is not shown";
        Form *active = Forms::active();
        if (!active || c->window() != active)
            return ::testing::AssertionFailure() << what << " is not in the active window";
        const QPoint centre = c->rect().center();
        QWidget *hit = active->childAt(c->mapTo(active, centre));
        if (hit && hit != c && !c->isAncestorOf(hit))
            return ::testing::AssertionFailure()
                   << what << " is covered by " << hit->objectName().toStdString();
        userClick(c, centre);
        settle();
        return ::testing::AssertionSuccess();
    }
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

} // namespace
