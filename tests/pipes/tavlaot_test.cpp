// The pipe data base dialog, driven through its controls.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "pipes/standard_tables.h"
#include "pipes/tavlaot.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

namespace {

// Plays the window that the dialog was opened from. Its count lets a test see that the window
// became active again once a pick had closed the dialog.
class Opener : public Form {
public:
    void Form_Activate() override { ++activations; }
    int activations = 0;
};

// Starts and ends each test with a reset shared state, because the dialog reads its unit system
// from there and leaves its picks there. A test that skipped the reset would pass its picks on to
// the next.
class TavlaotTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
    }
    void TearDown() override {
        // The order matters. Forms are unloaded first, and their deferred deletes are then run by
        // hand, since no event loop is running to do it. Only after that are the opener's
        // registration and the shared state cleared, so no form outlives them.
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::unregisterForm("opener");
        setMessageRecording(false);
        resetSharedState();
    }
    // Shows the dialog by name and returns the instance found under that name, which callers check
    // for null. After the dialog closes, the tests ask loaded() and leave the pointer alone, as
    // the form may already be deleted.
    tavlaot *open() {
        EXPECT_TRUE(Forms::show("tavlaot"));
        return Forms::find<tavlaot>("tavlaot");
    }
    static bool loaded() { return Forms::isLoaded("tavlaot"); }
};

// Takes off the blanks that pad a fixed-length text on the right. Leading blanks stay, which is
// why one expected standard reads " IL".
std::string shown(const std::string &fixedText) {
    return RTrim(fixedText);
}

// Which of the eight panels and the Brazilian frame are shown, as a word of
// flags in the help panel's order, the frame last.
std::string visiblePanels(const tavlaot &d) {
    std::string s;
    // The word has nine flags: "110000000" means Panel3D1 and Panel3D2, and "000010010" means
    // SSPanel1 and SSPanel4. visibleFlag() is a control's own flag, so a hidden parent doesn't
    // change the word.
    const Control *containers[] = {d.Panel3D1, d.Panel3D2, d.Panel3D3, d.Panel3D4, d.SSPanel1,
                                   d.SSPanel2, d.SSPanel3, d.SSPanel4, d.Frame1};
    for (const Control *c : containers)
        s += c->visibleFlag() ? '1' : '0';
    return s;
}

} // namespace

TEST_F(TavlaotTest, OpensOnTheTablesOfTheUnitSystem) {
    // An unset unit system counts like 0 and opens on the I.W.W.A tables; a value above 0 opens on
    // the U.S.A ones. The 1.5 case shows that the value need not be whole.
    struct Case {
        Variant unitSystem;
        const char *caption;
        const char *panels;
    } cases[] = {
        {Variant(), "Pipe Data Base    I.W.W.A Standard", "110000000"},
        {Variant(0), "Pipe Data Base    I.W.W.A Standard", "110000000"},
        {Variant(1), "Pipe Data Base    U.S.A  ASTM  and Oval Standard", "000010010"},
        {Variant(1.5), "Pipe Data Base    U.S.A  ASTM  and Oval Standard", "000010010"},
        {Variant(2), "Pipe Data Base    U.S.A  ASTM  and Oval Standard", "000010010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // Has to be set before open(), because the dialog chooses its first tables while opening.
        shared().UnitSystem = c.unitSystem;
        tavlaot *d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), c.caption);
        EXPECT_EQ(visiblePanels(*d), c.panels);
        EXPECT_FALSE(d->helptext->visibleFlag());
        EXPECT_FALSE(d->Label5->visibleFlag());
        EXPECT_TRUE(d->Label4->visibleFlag());
        // Only the opening standard's grids hold texts.
        const bool us = c.unitSystem.num() > 0;
        EXPECT_EQ(d->Grid1->TextMatrix(6, 4), us ? "" : "  32.6");
        EXPECT_EQ(d->Grid8->TextMatrix(12, 0), us ? "  Oval             Host " : "");
        // Grid3 belongs to "AUS." and "S.Africa", so neither opening fills it.
        EXPECT_EQ(d->Grid3->TextMatrix(0, 0), "");
        // The tolerance is one pixel at 96 dpi. A position such as 4880 twips is 325.33 pixels, so
        // it may not come back exactly once rounded to whole pixels.
        EXPECT_NEAR(d->Panel3D1->leftTwips(), 600, 15);
        EXPECT_NEAR(d->Panel3D2->leftTwips(), 5880, 15);
        EXPECT_NEAR(d->SSPanel4->leftTwips(), 4880, 15);
        EXPECT_NEAR(d->Frame1->leftTwips(), 100, 15);
        EXPECT_NEAR(d->SSPanel2->topTwips(), 840, 15);
        // Closes the dialog, so the next case opens a new one that reads its own unit system.
        d->SSCommand3->click();
        EXPECT_FALSE(loaded());
    }
}

TEST_F(TavlaotTest, StandardButtonsShowTheirTables) {
    tavlaot *d = open();
    ASSERT_NE(d, nullptr);
    // No button has been pressed yet, so these sizes come from the tables the dialog opens on.
    EXPECT_EQ(d->Grid1->ColWidth(5), 30);
    EXPECT_EQ(d->Grid1->RowHeight(0), 500);

    d->SSCommand5->click();
    EXPECT_EQ(d->caption(), "Pipe Data Base    Brazil - Standard ABNT");
    // Only the frame's flag is left, so the press also hid the two panels shown at opening.
    EXPECT_EQ(visiblePanels(*d), "000000001");
    EXPECT_EQ(d->Grid10->TextMatrix(8, 3), "94.4");

    d->SSCommand1->click();
    EXPECT_EQ(d->caption(), "Pipe Data Base    UNI Standard");
    EXPECT_EQ(visiblePanels(*d), "000001100");
    EXPECT_EQ(d->Grid6->TextMatrix(12, 0), " H.D");
    EXPECT_EQ(d->Grid7->ColWidth(1), 650);

    d->SSCommand2->click();
    EXPECT_EQ(d->Grid8->ColWidth(0), 1150);
    EXPECT_EQ(d->Grid8->RowHeight(1), 500);
    EXPECT_EQ(d->Grid8->RowHeight(12), 500);
    EXPECT_LT(d->Grid8->RowHeight(0), 500);
    EXPECT_EQ(d->Grid8->TextMatrix(0, 3), "");

    // "AUS." and "S.Africa" share their grids and leave each other's cells.
    d->Command3D3->click();
    EXPECT_EQ(d->caption(), "Pipe Data Base    VINIDEX TUBEMAKERS - Standard");
    d->SSCommand4->click();
    EXPECT_EQ(d->caption(), "Pipe Data Base    South Africa - Standard");
    EXPECT_EQ(visiblePanels(*d), "001100000");
    // These three texts were written by "AUS.", although the caption already names the last
    // standard pressed.
    EXPECT_EQ(d->Grid4->TextMatrix(0, 1), "Class  3");
    EXPECT_EQ(d->Grid4->TextMatrix(0, 3), "Class  9");
    EXPECT_EQ(d->Grid4->TextMatrix(16, 0), "315");
    EXPECT_EQ(d->Grid3->TextMatrix(6, 2), "  64.2");

    // In US units "ISRAEL" still names its own standard.
    shared().UnitSystem = 1;
    // The unit system changed while the dialog was open; the button alone decides which tables are
    // shown.
    d->Command3D2->click();
    EXPECT_EQ(d->caption(), "Pipe Data Base    I.W.W.A Standard");
    EXPECT_EQ(visiblePanels(*d), "110000000");
}

// One pick per grid: each grid's click takes its own table's hand-over.
TEST_F(TavlaotTest, AClickOnAPipeHandsItOverAndCloses) {
    // Row and column give the clicked cell, and the five texts are what must arrive in the shared
    // state. Grid1 shows "  32.6" at (6, 4), which arrives as "32.6" with the outer diameter "40
    // mm". For Grid8 the two diameters agree across units: .520 in. times 25.4 is 13.208, given as
    // 13.21.
    struct Case {
        const char *button;
        int grid, row, col;
        const char *od, *id, *cls, *standard, *c;
    } cases[] = {
        {"ISRAEL", 1, 6, 4, "40 mm", "32.6", "Class    10", "P.E LWWA", "145"},
        {"ISRAEL", 2, 4, 2, "6 in.", "151", "Steel Zement", " IL", "135"},
        {"AUS.", 3, 7, 1, "100 mm", "109.3", "Class  4.5", "P.V.C Vx.", "155"},
        {"S.Africa", 4, 9, 2, "65 mm", "62.5", "Class  6", "P.E Vx.", "155"},
        {"USA", 5, 3, 2, "1 1/4 in", "37.50", "SDR 26", "ASTM D-2241", "150"},
        {"UNI", 6, 13, 3, "40 mm", "32.6", "PN 10", "UNI P.E", "145"},
        {"UNI", 7, 1, 3, "32 mm", "28.8", "PN 10", "UNI P.V.C", "150"},
        {"USA", 8, 2, 1, ".520   in.", "13.21", "42 psi", "Oval Hose", "145"},
        {"Brazil", 9, 1, 3, "20 mm", "17.6", "Class  8", "P.E", "140"},
        {"Brazil", 10, 8, 3, "100 mm", "94.4", "Class  8", "P.V.C Linha Fix", "155"},
        {"Brazil", 11, 5, 3, "300 mm", "299.8", "Class 12.5", "P.V.C Defofo", "155"},
    };
    Forms::registerForm("opener", [] { return new Opener; });
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("Grid") + std::to_string(c.grid));
        // Cleared for each case, so that texts left by the previous pick can't pass for this one.
        resetSharedState();
        ASSERT_TRUE(Forms::show("opener"));
        auto *opener = Forms::find<Opener>("opener");
        // Showing the opener may activate it too, so the test compares the count from before the
        // dialog opened with the one after the pick.
        const int before = opener->activations;
        tavlaot *d = open();
        ASSERT_NE(d, nullptr);
        // The button is found by its caption. Pressing "ISRAEL" when its tables are already open
        // does no harm.
        for (SSCommand *b : {d->Command3D2, d->Command3D3, d->SSCommand1, d->SSCommand2,
                             d->SSCommand4, d->SSCommand5})
            if (b->caption() == c.button)
                b->click();
        // The pick closes the dialog, so d must not be used after this call.
        d->grid(c.grid)->clickCell(c.row, c.col);

        EXPECT_FALSE(loaded());
        EXPECT_EQ(opener->activations, before + 1); // the opener takes the pick
        const SharedState &s = shared();
        EXPECT_EQ(shown(s.SelectedPipeOD), c.od);
        EXPECT_EQ(shown(s.SelectedPipeID), c.id);
        EXPECT_EQ(shown(s.SelectedPipeClass), c.cls);
        EXPECT_EQ(shown(s.SelectedPipeStandard), c.standard);
        EXPECT_EQ(shown(s.SelectedPipeC), c.c);
        // The list is indexed by the clicked row itself, with the inner diameter in column 2. For
        // the first case that is PipeClassList(6, 2).
        EXPECT_EQ(Trim(s.PipeClassList(c.row, 2)), c.id);
        // No case has to click row 1 for this entry to be filled: the hand-over covers the table's
        // other rows as well as the picked one.
        EXPECT_NE(s.PipeClassList(1, 1), "");
        // Runs the deferred deletes now, so the closed dialog is gone before the next case opens
        // another under the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TavlaotTest, BackWritesNothing) {
    SharedState &s = shared();
    s.SelectedPipeOD = "63 mm";
    s.SelectedPipeID = "57.8";
    s.SelectedPipeC = "140";
    s.PipeClassList(1, 1) = "  63";
    tavlaot *d = open();
    ASSERT_NE(d, nullptr);
    // Switches to other tables before going back, so that browsing is also shown to write nothing.
    d->SSCommand2->click();
    d->SSCommand3->click();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(shown(s.SelectedPipeOD), "63 mm");
    EXPECT_EQ(shown(s.SelectedPipeID), "57.8");
    EXPECT_EQ(shown(s.SelectedPipeC), "140");
    // The standard and the class were not preset above, so they must still be as the reset left
    // them.
    EXPECT_TRUE(s.SelectedPipeStandard.isUntouched());
    EXPECT_TRUE(s.SelectedPipeClass.isUntouched());
    EXPECT_EQ(s.PipeClassList(1, 1), "  63");
}

// Clicks on cells without an inner diameter pick nothing; the dialog stays
// open for another choice and a following pick still works.
TEST_F(TavlaotTest, CellsWithoutADiameterKeepTheDialogOpen) {
    tavlaot *d = open();
    ASSERT_NE(d, nullptr);
    d->Grid1->clickCell(1, 3); // no 12 mm pipe in class 6
    d->Grid1->clickCell(6, 5); // separator
    d->SSCommand1->click();
    d->Grid6->clickCell(1, 2); // section row " L.D"
    d->SSCommand2->click();
    d->Grid8->clickCell(2, 2);  // wall thickness
    d->Grid8->clickCell(13, 3); // nominal hose size
    d->Grid8->clickCell(12, 1); // section row
    // One check after all six clicks is enough, since a pick on any of them would have closed the
    // dialog and left texts in the shared state.
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(shared().SelectedPipeOD.isUntouched());
    EXPECT_TRUE(shared().SelectedPipeID.isUntouched());
    EXPECT_EQ(shared().PipeClassList(1, 1), "");

    // The same row refused a click in column 3; in column 1 it holds a diameter and gives a pick.
    d->Grid8->clickCell(13, 1);
    EXPECT_FALSE(loaded());
    EXPECT_EQ(shown(shared().SelectedPipeOD), "1.365  in.");
}

TEST_F(TavlaotTest, HelpCoversTheTablesAndExitHelpRestoresThem) {
    shared().UnitSystem = 1;
    tavlaot *d = open();
    ASSERT_NE(d, nullptr);
    // Moves the panel off its place first. Otherwise the position check after leaving help would
    // pass even if nothing put the panel back.
    d->SSPanel4->moveTwips(0, 0);

    d->Label4->click();
    EXPECT_TRUE(d->helptext->visibleFlag());
    EXPECT_FALSE(d->helptext->text().trimmed().isEmpty());
    EXPECT_TRUE(d->Label5->visibleFlag());
    EXPECT_FALSE(d->Label4->visibleFlag());
    EXPECT_EQ(visiblePanels(*d), "000000000");
    // Slots 1 to 8 follow the panel order of visiblePanels, so the opening word "000010010" must
    // be saved as 1 in slots 5 and 8 and as 0 in the rest.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(shared().HelpSavedVisibility(k).num(), (k == 5 || k == 8) ? 1 : 0) << k;

    d->Label5->click();
    EXPECT_FALSE(d->helptext->visibleFlag());
    EXPECT_TRUE(d->Label4->visibleFlag());
    EXPECT_FALSE(d->Label5->visibleFlag());
    EXPECT_EQ(visiblePanels(*d), "000010010");
    EXPECT_NEAR(d->SSPanel4->leftTwips(), 4880, 15);
    EXPECT_NEAR(d->SSPanel4->topTwips(), 840, 15);

    // The Brazilian frame, which has no help slot, comes back as well.
    d->SSCommand5->click();
    d->Label4->click();
    EXPECT_EQ(visiblePanels(*d), "000000000");
    d->Label5->click();
    EXPECT_EQ(visiblePanels(*d), "000000001");
}

// Every cell of every table, as its standard button writes it into a freshly
// opened dialog: the published text where the button writes one, empty where
// it writes nothing.
TEST_F(TavlaotTest, EveryStandardWritesEveryCellOfItsTables) {
    // Each entry gets a dialog of its own, because the grids shared by "AUS." and "S.Africa" would
    // otherwise still hold the other standard's texts.
    for (const StandardTable &t : kStandardTables) {
        SCOPED_TRACE(std::string(t.button) + " Grid" + std::to_string(t.grid));
        tavlaot *d = open();
        ASSERT_NE(d, nullptr);
        SSCommand *buttons[] = {d->Command3D2, d->Command3D3, d->SSCommand1,
                                d->SSCommand2, d->SSCommand4, d->SSCommand5};
        for (SSCommand *b : buttons)
            if (b->caption().toStdString() == t.button)
                b->click();
        const Grid *g = d->grid(t.grid);
        // The loop below runs over the grid's rows, not the table's, so a longer table would have
        // its last rows left unchecked.
        ASSERT_GE(g->Rows(), int(t.rows.size()));
        for (int r = 0; r < g->Rows(); ++r) {
            // Rows past the end of the table count as empty lists, and columns past the end of a
            // row as empty texts. With three texts in a grid of five columns, columns 3 and 4 must
            // be empty.
            const auto row = std::size_t(r) < t.rows.size() ? t.rows[std::size_t(r)]
                                                            : std::vector<std::string_view>{};
            ASSERT_LE(int(row.size()), g->Cols()) << "row " << r;
            for (int c = 0; c < g->Cols(); ++c) {
                const std::string_view expected = std::size_t(c) < row.size() ? row[c] : "";
                EXPECT_EQ(g->textMatrixStd(r, c), expected) << "row " << r << ", column " << c;
            }
        }
        d->SSCommand3->click(); // "Back": the next opening starts from empty grids
    }
}
