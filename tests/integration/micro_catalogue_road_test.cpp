// The road through the micro-sprinkler catalogue, as a user clicks it: the
// group window opens the catalogue, every series shows its table and its
// features text, and the two back buttons lead to the group window again.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "common/datafiles.h"
#include "platform/forms.h"
#include "user_click.h"

namespace {

class MicroCatalogueRoad : public ShellTest {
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

TEST_F(MicroCatalogueRoad, EverySeriesAndBackInBothUnits) {
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units > 0 ? "US" : "metric");
        resetSharedState();
        shared().UnitSystem = units;
        Forms::show("catalcd");
        auto *group = Forms::find<catalcd>("catalcd");
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(press(group->Picture3));
        auto *w = Forms::find<Form3cd>("Form3cd");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Forms::active(), w);
        EXPECT_FALSE(Forms::isLoaded("catalcd"));
        EXPECT_EQ(shownTrim(shared().ReturnTag.str()), "fo3");
        EXPECT_EQ(shared().UnitSystem.num(), units > 0 ? 1.5 : 0);

        for (const MicroSeries &m : microSeries()) {
            SCOPED_TRACE(m.code);
            ASSERT_TRUE(press(w->image(QString::fromLatin1(m.picture).mid(5).toInt())));
            EXPECT_TRUE(lastMessages().empty());
            EXPECT_TRUE(w->Grid1->isVisible());
            EXPECT_GT(w->Grid1->Rows(), 2);
            EXPECT_NE(w->Grid1->textMatrixStd(1, 2), "");
            if (m.fromSeriesFile) {
                for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12})
                    EXPECT_TRUE(w->image(n)->isVisible()) << n;
                EXPECT_TRUE(w->Image4->isVisible());
            } else {
                const auto features =
                    readDataFile(featuresFileName(shared().ModelCode.str(), shared().UnitSystem));
                ASSERT_TRUE(features);
                EXPECT_EQ(w->text1->textBytes(), *features);
                EXPECT_TRUE(w->text1->isVisible());
            }
            ASSERT_TRUE(press(w->Label19)); // "Back to Prodoct Group"
            EXPECT_TRUE(w->s->isVisible());
        }
        ASSERT_TRUE(press(w->Label20)); // " Back to Group Selection"
        EXPECT_FALSE(Forms::isLoaded("Form3cd"));
        EXPECT_TRUE(Forms::isLoaded("catalcd"));
        EXPECT_EQ(Forms::active(), Forms::get("catalcd"));
        Forms::unloadAll();
        settle();
    }
}

} // namespace
