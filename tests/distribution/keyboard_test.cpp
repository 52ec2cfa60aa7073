// The distribution test window from the keyboard alone: Tab round the window
// into the print panel and a report printed by keys, a test picked from each
// of its lists with Return or Space, and a row of the spacing table typed and
// computed.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/radial_files.h"
#include "distribution/results_print.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "platform/twips.h"
#include "test_window_fixture.h"

using namespace radial;

namespace {

class KeyboardTest : public TestWindowFixture {
protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        ASSERT_TRUE(tmp.isValid());
        setUserDataDir(tmp.path().toStdString());
        installResultsPrintHooks();
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        setUserDataDir("");
        pizraducd::hooks() = {};
    }

    // The maker's test 2 of model 178, its window active as a user has it.
    pizraducd *openActive() {
        pizraducd *w = showMakerTest2();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(focus(), k, m);
    }

    // Tab (Shift+Tab) pressed until the keyboard stands on `target`; the
    // stops passed on the way are kept. False after `most` presses.
    static bool tabTo(QWidget *target, bool forward = true, int most = 80,
                      std::vector<QWidget *> *passed = nullptr) {
        for (int i = 0; i < most && focus() != target; ++i) {
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab,
                forward ? Qt::NoModifier : Qt::ShiftModifier);
            if (passed)
                passed->push_back(focus());
        }
        return focus() == target;
    }

    // The stops of one whole round of Tab (Shift+Tab) from where the
    // keyboard stands back to it; empty when it never comes back.
    static std::vector<QWidget *> tabRound(bool forward) {
        QWidget *start = focus();
        std::vector<QWidget *> stops;
        key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        stops.push_back(focus());
        if (!tabTo(start, forward, 80, &stops))
            stops.clear();
        return stops;
    }

    static QWidget *grid(Grid *g) { return g->focusProxy(); }
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }

    QTemporaryDir tmp;
    PrintDialogHook printer;
    ScopedPrintDialogHook scoped{printer};
};

// Tab takes the keyboard round the whole window and back to where it began:
// past the spacing table, never into the chart's captions, and into the
// print panel once it is open; Space and Return work its buttons there.
TEST_F(KeyboardTest, KeyboardOnlyPrintOfTheDistributionWindow) {
    pizraducd *w = openActive();
    const char *rows[][3] = {{"12", "12", "Squa."}, {"12", "18", "Tria."}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            w->Grid1->setTextMatrix(r + 1, c + 2, rows[r][c]);
    w->Grid1->setSelection(1, 2, 2, 2);

    // One whole round from "Print or Send to File" comes back to it.
    w->SSCommand1->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget *> round = tabRound(true);
    ASSERT_FALSE(round.empty());
    EXPECT_NE(std::find(round.begin(), round.end(), grid(w->Grid1)), round.end());
    for (TextBox *caption : {w->Text2, w->sugg, w->Text4, w->Text5}) {
        EXPECT_FALSE(caption->editor()->hasFocus());
        EXPECT_EQ(std::find(round.begin(), round.end(), caption->editor()), round.end())
            << caption->text().toStdString();
        // Nor does a click give it the keyboard, or a key change it.
        const QString shown = caption->text();
        QTest::mouseClick(caption->editor(), Qt::LeftButton);
        QTest::keyClicks(caption->editor(), "9");
        EXPECT_NE(focus(), caption->editor());
        EXPECT_EQ(caption->text(), shown);
    }
    // Shift+Tab comes back the same way.
    w->SSCommand1->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> back = tabRound(false);
    std::reverse(back.begin(), back.end() - 1);
    EXPECT_EQ(back, round);

    // Space opens the print panel with the keyboard on its first button.
    w->SSCommand1->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    ASSERT_TRUE(w->SSPanel1->isVisible());
    EXPECT_EQ(focus(), w->SSCommand2);
    key(Qt::Key_Space); // "Print Dist. Pattren"
    EXPECT_EQ(w->SSCommand2->caption(), "Cancel Dist. Pattr.");
    EXPECT_EQ(shared().PrintPatternFlag.num(), 1);
    ASSERT_TRUE(tabTo(w->SSCommand6));
    key(Qt::Key_Space); // "Number"
    EXPECT_EQ(shared().PatternDisplayMode.num(), 1);
    // The panel's buttons lie on the round: Shift+Tab goes back to the toggle.
    ASSERT_TRUE(tabTo(w->SSCommand2, false, 3));
    ASSERT_TRUE(tabTo(w->Print3d));
    key(Qt::Key_Return); // "O.K"
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.lastPages.size(), 3u); // the results and a pattern page a row
    EXPECT_FALSE(w->SSPanel1->isVisible());
    EXPECT_EQ(focus(), w->SSCommand1);
    EXPECT_EQ(shared().PrintPatternFlag.num(), 0);

    // "Cancel" by the keyboard prints nothing and gives the keyboard back.
    key(Qt::Key_Space);
    ASSERT_TRUE(tabTo(w->SSCommand3));
    key(Qt::Key_Space);
    EXPECT_FALSE(w->SSPanel1->isVisible());
    EXPECT_EQ(focus(), w->SSCommand1);
    EXPECT_EQ(printer.jobs, 1);
}

// Every test list: the site button or "Self Testing" pressed by the keyboard,
// Tab to the list, Down twice, and Return or Space loads the current row as
// a click does. A list that takes no input loads nothing by any key.
TEST_F(KeyboardTest, ReturnOnAListRowLoadsItAsAClickDoes) {
    writeTestFile((tmp.path() + "/self.rad").toStdString(), [] {
        std::vector<RadialTestRecord> own;
        for (const char *type : {"OWN-A", "OWN-B", "OWN-C"}) {
            RadialTestRecord r;
            r.set(TestTypeName, type);
            r.set(TestNozzle, "3.5");
            r.set(TestPressure, "2.5");
            r.set(TestDischarge, "1.2");
            r.set(TestCanSpacingX10, "15");
            for (int k = 0; k < 6; ++k)
                r.setCatch(k, Trim(Str(12 - k)));
            own.push_back(r);
        }
        return own;
    }());
    pizraducd *w = openActive();
    struct Case {
        const char *list;
        Control *opener;
        Grid *grid;
        SSPanel *panel;
        Qt::Key pick;
        bool panelStays;
    };
    const Case cases[] = {
        {"maker's tests", w->SSCommand8, w->Grid3, w->SSPanel3, Qt::Key_Return, false},
        {"maker's archive", w->SSCommand10, w->Grid4, w->SSPanel4, Qt::Key_Space, false},
        {"own tests", w->Command1, w->Grid5, w->SSPanel5, Qt::Key_Enter, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        c.opener->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        ASSERT_TRUE(c.panel->isVisible());
        ASSERT_TRUE(tabTo(grid(c.grid)));
        ASSERT_GE(c.grid->Rows(), 3);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        const int row = c.grid->Row();
        ASSERT_GE(row, 2);
        const std::string number = Trim(cell(c.grid, row, 6));
        ASSERT_FALSE(number.empty());

        shared().DistributionRecordNo = "";
        c.grid->setEnabled(false);
        QTest::keyClick(grid(c.grid), c.pick);
        EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "");
        c.grid->setEnabled(true);
        grid(c.grid)->setFocus(Qt::TabFocusReason);

        key(c.pick);
        EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), number);
        EXPECT_EQ(w->mamt->textBytes(), Trim(cell(c.grid, row, 0)));
        EXPECT_EQ(c.grid->SelStartRow(), row);
        EXPECT_EQ(c.panel->isVisible(), c.panelStays);
    }
}

// The spacing table typed from the keyboard alone, Tab to the table first:
// the first key lands in the cell the keyboard stands on, whatever the handed
// model begins with and over an offer's row too; Tab after the last row
// typed, or Ctrl+Tab, leaves the table with that row selected, and
// "Calculate" pressed by the keyboard computes it.
TEST_F(KeyboardTest, ARowTypedByKeyboardKeepsEveryKeyAndIsComputed) {
    const struct Case {
        const char *model;
        double offer; // the spacings of an offer handed over, 0 for none
        const char *first, *second;
        bool ctrlTab; // leave by Ctrl+Tab from the second cell
    } cases[] = {
        {"894", 0, "8", "8", false},
        {"894", 0, "89", "12", true},
        {"681", 10, "6", "12", false},
    };
    const auto typeKeys = [](const char *keys) {
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(focus(), *k);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.first);
        Forms::unload("pizraducd");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SharedState &s = shared();
        s.SelectedModel = c.model;
        s.DistributionFileName = "zradus";
        s.DistributionRecordNo = "2";
        s.SelectedDischargeText = "1.419";
        s.OfferSprinklerSpacing = c.offer;
        s.OfferLineSpacing = c.offer;
        ASSERT_TRUE(Forms::show("pizraducd"));
        auto *w = Forms::find<pizraducd>("pizraducd");
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_EQ(cell(w->Grid1, 1, 2), c.offer > 0 ? "10" : "");

        w->SSCommand1->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(tabTo(grid(w->Grid1)));
        typeKeys(c.first);
        key(Qt::Key_Tab);
        typeKeys(c.second);
        if (c.ctrlTab) {
            key(Qt::Key_Tab, Qt::ControlModifier);
        } else {
            key(Qt::Key_Tab);
            key(Qt::Key_Tab); // past the layout mark of the last row typed
        }
        EXPECT_EQ(cell(w->Grid1, 1, 2), c.first);
        EXPECT_EQ(cell(w->Grid1, 1, 3), c.second);
        EXPECT_NE(focus(), grid(w->Grid1));
        EXPECT_NE(focus(), w->Text1->editor());
        EXPECT_EQ(w->Grid1->SelStartRow(), 1);
        EXPECT_EQ(w->Grid1->SelEndRow(), 1);

        ASSERT_TRUE(tabTo(w->Command3D6));
        key(Qt::Key_Space);
        EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
        for (int c = 5; c <= 8; ++c) { // rate, CU, DU, SC
            EXPECT_NE(Trim(cell(w->Grid1, 1, c)), "") << c;
            EXPECT_NE(Trim(cell(w->Grid1, 1, c)), "--") << c;
        }
    }
}

} // namespace
