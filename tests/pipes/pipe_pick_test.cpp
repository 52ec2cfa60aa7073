/*
 * Checks what a click on a cell of a pipe table hands to the rest of the program. The tests
 * rebuild the texts a grid shows after a standard's button, pick a cell from them, and hand the
 * pick over into the shared state. There it leaves the texts of the chosen pipe and a class list
 * of the whole clicked column. A click on a cell without an inner diameter yields no pick, and the
 * state must then stay as it was. Since that state is global, it is reset around each test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "pipes/pipe_pick.h"

namespace {

// Replays the fills of the named buttons in the given order, later ones writing over earlier ones.
// A standard may fill several grids, so those meant for another grid are skipped. Each label has
// to exist, as the lookup's result is used without a check.
PipeGridTexts shownAfter(int grid, std::initializer_list<std::string_view> buttons) {
    PipeGridTexts texts(pipeGrid(grid));
    for (auto label : buttons)
        for (const auto &fill : findPipeStandard(label)->fills)
            if (fill.grid == grid)
                texts.write(fill);
    return texts;
}

// Picks the cell and hands it over; false when the click picks nothing.
bool pickAndHandOver(int grid, std::string_view button, int row, int col) {
    // The pick works on the grid's layout and shown texts alone; the shared state is written only
    // after it succeeds. That is why a click that picks nothing can be tested by looking for
    // changes there.
    auto pick = pickPipe(pipeGrid(grid), shownAfter(grid, {button}), row, col);
    if (!pick)
        return false;
    handOverPipe(*pick, shared());
    return true;
}

class PipePickTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }
};

} // namespace

// The stored fixed texts, trailing blanks dropped: a class name keeps its
// number ("Class    10", 11 characters, is not cut to "Class    1").
TEST_F(PipePickTest, HandsOverTheFivePipeTexts) {
    // Row and column count from the grid's header row and size column, which are 0. The same table
    // is read at different columns on purpose: in Grid1, row 6 is a P.E pipe of 32.6 mm in column
    // 4 and a P.V.C pipe of 36.2 mm in column 6, with different coefficients.
    struct Case {
        int grid;
        const char *button;
        int row, col;
        const char *od, *id, *cls, *standard, *c;
    } cases[] = {
        {1, "ISRAEL", 6, 4, "40 mm", "32.6", "Class    10", "P.E LWWA", "145"},
        {1, "ISRAEL", 6, 6, "40 mm", "36.2", "Class     6", "P.V.C LWWA", "150"},
        {1, "ISRAEL", 1, 1, "12 mm", "10.0", "Class     2.5", "P.E LWWA", "145"},
        {1, "ISRAEL", 15, 7, "280 mm", "258.4", "Class    10", "P.V.C LWWA", "150"},
        {2, "ISRAEL", 4, 1, "6 in.", "150", "Asbest", " IL", "140"},
        {2, "ISRAEL", 4, 2, "6 in.", "151", "Steel Zement", " IL", "135"},
        {2, "ISRAEL", 6, 3, "10 in.", "263", "Steel", " IL", "100"},
        {3, "AUS.", 13, 5, "375 mm", "352.0", "Class  15", "P.V.C Vx.", "155"},
        {3, "S.Africa", 6, 2, "90 mm", "64.2", "Class  6", "P.V.C Vx.", "155"},
        {4, "AUS.", 1, 2, "25 mm", "22", "Class  6", "P.E Vx.", "155"},
        {4, "S.Africa", 8, 1, "50 mm", "51.2", "Class  3", "P.E Vx.", "155"},
        {5, "USA", 3, 2, "1 1/4 in", "37.50", "SDR 26", "ASTM D-2241", "150"},
        {5, "USA", 1, 1, "3/4 in", "23.53", "SDR 17", "ASTM D-2241", "150"},
        {6, "UNI", 13, 2, "40 mm", "35.4", "PN 6", "UNI P.E", "145"},
        {7, "UNI", 12, 1, "200 mm", "192.0", "PN 4", "UNI P.V.C", "150"},
        {8, "USA", 2, 1, ".520   in.", "13.21", "42 psi", "Oval Hose", "145"},
        {8, "USA", 5, 1, ".620   in.", "15.75", "42 psi", "Oval Hose", "145"},
        {8, "USA", 13, 1, "1.365  in.", "34.67", "42 psi", "Oval Hose", "145"},
        {9, "Brazil", 7, 1, "75 mm", "71.0", "Class  4", "P.E", "140"},
        {10, "Brazil", 8, 3, "100 mm", "94.4", "Class  8", "P.V.C Linha Fix", "155"},
        {11, "Brazil", 4, 1, "250 mm", "161.6", "Class  4", "P.V.C Defofo", "155"},
        {11, "Brazil", 4, 3, "250 mm", "252.0", "Class 12.5", "P.V.C Defofo", "155"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("Grid") + std::to_string(c.grid) + " " + c.button + " (" +
                     std::to_string(c.row) + ", " + std::to_string(c.col) + ")");
        // Cleared for each case, so that a text left by the case before cannot pass for this
        // one's.
        resetSharedState();
        ASSERT_TRUE(pickAndHandOver(c.grid, c.button, c.row, c.col));
        const SharedState &s = shared();
        EXPECT_EQ(RTrim(s.SelectedPipeOD.str()), c.od);
        EXPECT_EQ(RTrim(s.SelectedPipeID.str()), c.id);
        EXPECT_EQ(RTrim(s.SelectedPipeClass.str()), c.cls);
        EXPECT_EQ(RTrim(s.SelectedPipeStandard.str()), c.standard);
        EXPECT_EQ(RTrim(s.SelectedPipeC.str()), c.c);
    }
}

// Cells that hold no inner diameter pick nothing and leave the state alone.
TEST_F(PipePickTest, CellsWithoutADiameterPickNothing) {
    struct Case {
        int grid;
        const char *button;
        int row, col;
        const char *what;
    } cases[] = {
        {1, "ISRAEL", 1, 3, "size not made in that class"},
        {1, "ISRAEL", 6, 5, "separator column"},
        {1, "ISRAEL", 0, 2, "header row"},
        {1, "ISRAEL", 6, 0, "size column"},
        {1, "ISRAEL", 16, 1, "below the grid"},
        {1, "ISRAEL", 2, 8, "right of the grid"},
        {3, "AUS.", 14, 1, "unwritten row"},
        {4, "S.Africa", 1, 3, "column S.Africa leaves empty"},
        {6, "UNI", 1, 1, "section row L.D"},
        {6, "UNI", 12, 3, "section row H.D"},
        {8, "USA", 1, 1, "tubing section row"},
        {8, "USA", 12, 1, "hose section row"},
        {8, "USA", 2, 2, "wall thickness"},
        {8, "USA", 2, 3, "blanks of a tubing row"},
        {8, "USA", 13, 3, "nominal hose size"},
    };
    // Marks to be found unchanged at the end; the outer diameter is left unset as a further
    // witness. There is no reset between the cases, so a write by any one of them would show in
    // the checks after the loop.
    shared().SelectedPipeID = "99.9";
    shared().PipeClassList(1, 1) = "kept";
    for (const auto &c : cases) {
        EXPECT_FALSE(pickAndHandOver(c.grid, c.button, c.row, c.col)) << c.what;
    }
    EXPECT_EQ(RTrim(shared().SelectedPipeID.str()), "99.9");
    EXPECT_TRUE(shared().SelectedPipeOD.isUntouched());
    EXPECT_EQ(shared().PipeClassList(1, 1), "kept");
}

// The click is on row 6, yet the list covers the whole column. List column 1 holds the size and
// column 2 the inner diameter, both with their leading blanks, and column 3 the size text that a
// pick of that row would hand over.
TEST_F(PipePickTest, ClassListHoldsTheClickedColumnAsShown) {
    ASSERT_TRUE(pickAndHandOver(1, "ISRAEL", 6, 4));
    const auto &list = shared().PipeClassList;
    EXPECT_EQ(list(1, 1), "  12");
    EXPECT_EQ(list(1, 2), "    9.0");
    EXPECT_EQ(list(11, 1), "110");
    EXPECT_EQ(list(11, 2), "  90.0");
    EXPECT_EQ(list(11, 3), "110 mm"); // as a pick of the row shows it
    EXPECT_EQ(list(1, 3), "12 mm");
    EXPECT_EQ(list(14, 1), "225");
    // A size not made in the class keeps its row with an empty diameter, so list rows stay in step
    // with grid rows.
    EXPECT_EQ(list(14, 2), "");
    EXPECT_EQ(list(14, 3), ""); // not made in this class
    EXPECT_EQ(list(15, 1), "280");
    // The grid ends at row 15, so the list is empty from here on.
    EXPECT_EQ(list(16, 1), "");
}

// A pick empties rows 1 to 51 of columns 1 to 3 before it writes its table,
// so a shorter table leaves nothing of a longer one; row 0 and column 0 are
// not the list's.
TEST_F(PipePickTest, EachPickEmptiesTheWholeClassList) {
    auto &list = shared().PipeClassList;
    // Row 51 is the last one a pick clears, which makes it the place to see whether the clearing
    // reaches far enough.
    list(51, 1) = "old";
    list(51, 2) = "old";
    list(51, 3) = "old";
    list(0, 1) = "row 0";
    list(3, 0) = "col 0";

    // The longer table goes first: 18 rows here against 5 in the next pick, so rows 6 to 18 would
    // show leftovers. Section titles take up list rows too, with no diameter beside them, so a
    // reader of the list has to skip rows without one.
    ASSERT_TRUE(pickAndHandOver(6, "UNI", 2, 3));
    EXPECT_EQ(list(1, 1), " L.D");
    EXPECT_EQ(list(1, 2), "");
    EXPECT_EQ(list(2, 2), "  11.6");
    EXPECT_EQ(list(12, 1), " H.D");
    EXPECT_EQ(list(12, 2), "");
    EXPECT_EQ(list(18, 1), "110");
    EXPECT_EQ(list(18, 2), "  90.0");
    EXPECT_EQ(list(19, 1), "");
    EXPECT_EQ(list(51, 1), "");
    EXPECT_EQ(list(51, 2), "");
    EXPECT_EQ(list(51, 3), "");
    EXPECT_EQ(list(1, 3), ""); // a title row: no pipe
    EXPECT_EQ(list(18, 3), "110 mm");

    ASSERT_TRUE(pickAndHandOver(11, "Brazil", 2, 2));
    EXPECT_EQ(list(1, 1), " 100");
    EXPECT_EQ(list(1, 2), "111.8");
    EXPECT_EQ(list(5, 1), " 300");
    EXPECT_EQ(list(5, 2), "309.0");
    for (int r = 6; r <= 51; ++r) {
        EXPECT_EQ(list(r, 1), "") << r;
        EXPECT_EQ(list(r, 2), "") << r;
        EXPECT_EQ(list(r, 3), "") << r;
    }
    EXPECT_EQ(list(0, 1), "row 0");
    EXPECT_EQ(list(3, 0), "col 0");
}

// Grid8's list keeps the section titles and the full labels of inner and
// outer diameter; the size text takes only the inner one.
TEST_F(PipePickTest, OvalHoseListKeepsSectionRows) {
    // Row 17 lies in the hose section, below a second title at row 12. Its list entry must still
    // match the handed-over size text, so both have to shorten the two-diameter label in the same
    // way.
    ASSERT_TRUE(pickAndHandOver(8, "USA", 17, 1));
    const auto &list = shared().PipeClassList;
    EXPECT_EQ(list(1, 1), "Polyethylene  Tubing");
    EXPECT_EQ(list(1, 2), "");
    EXPECT_EQ(list(2, 1), " .520     .620");
    EXPECT_EQ(list(2, 2), " 13.21");
    EXPECT_EQ(list(12, 1), "  Oval             Host ");
    EXPECT_EQ(list(17, 2), "101.50");
    EXPECT_EQ(list(17, 3), RTrim(shared().SelectedPipeOD.str()));
    EXPECT_EQ(list(1, 3), "");
    EXPECT_EQ(RTrim(shared().SelectedPipeOD.str()), "3.996  in.");
}
