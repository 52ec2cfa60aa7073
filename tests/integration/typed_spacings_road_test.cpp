// The spacing table of the distribution test window typed as a user types
// it: a maker's test picked from its list, keys into the table's editor
// through the window, and "Calculate" pressed with the mouse.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

class TypedSpacingsRoad : public RoadFixture {
protected:
    // The distribution window opened for model 178, as its catalogue hands it.
    pizraducd *openTestWindow() {
        SharedState &s = shared();
        s.SelectedModel = "178";
        s.DistributionFileName = "zradus";
        s.DistributionRecordNo = "2";
        s.SelectedDischargeText = "1.419";
        s.UnitSystem = 0;
        EXPECT_TRUE(Forms::show("pizraducd"));
        auto *w = Forms::find<pizraducd>("pizraducd");
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    // Keys typed where the keyboard focus is.
    static void type(const char *keys) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        settle();
    }
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
};

// A first spacing of 0 or below is refused in the error line, which names the
// row, and the row keeps no figure of the spacings it held before.
TEST_F(TypedSpacingsRoad, AFirstSpacingOfZeroOrBelowIsRefusedNamingTheRow) {
    pizraducd *w = openTestWindow();
    ASSERT_TRUE(press(w->SSCommand8)); // "Vimro Site"
    clickCell(w->Grid3, 12, 1);
    ASSERT_EQ(Trim(shared().DistributionRecordNo.str()), "12");
    Grid *g = w->Grid1;
    const auto typeRow1 = [&](const char *sprinklers) {
        clickCell(g, 1, 2);
        type(sprinklers);
        key(Qt::Key_Tab);
        type("18");
        key(Qt::Key_Tab);
        ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    };

    const char *spacings[] = {"-5", "-0.5", "0"};
    for (const char *s : spacings) {
        SCOPED_TRACE(s);
        ASSERT_NO_FATAL_FAILURE(typeRow1("5"));
        ASSERT_GT(Val(cell(g, 1, 6)), 90); // 5 by 18: CU 94.6
        ASSERT_TRUE(w->Panel3D5->isVisible());

        ASSERT_NO_FATAL_FAILURE(typeRow1(s));
        EXPECT_EQ(cell(g, 1, 2), s);
        EXPECT_TRUE(w->InputError->isVisible());
        EXPECT_EQ(w->InputError->caption().toStdString(),
                  std::string("Row 1: The ") + (Val(s) == 0 ? "sprinkler spacing" : "spacings") +
                      " must be above 0.");
        for (int c = 5; c <= 8; ++c)
            EXPECT_EQ(Trim(cell(g, 1, c)), "--") << c;
        EXPECT_FALSE(w->Panel3D5->isVisible()); // the chart of 5 by 18 is gone
    }
}

} // namespace
