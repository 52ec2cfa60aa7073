/*
 * Checks the pipe tables twice, as plain data and as the texts a grid ends up showing. The data
 * checks walk pipeStandards() and hold each fill against the PipeGridDesign that pipeGrid()
 * returns for its grid number. The text checks go through shownAfter, which starts from one grid's
 * design and writes the fills of the pressed standards in turn, so the order of the labels
 * matters. Each call builds its own texts, and a cell that no pressed standard writes reads back
 * as empty.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "pipes/pipe_tables.h"

namespace {

// The texts a grid shows after pressing the given standard buttons in turn.
PipeGridTexts shownAfter(int grid, std::initializer_list<std::string_view> buttons) {
    PipeGridTexts texts(pipeGrid(grid));
    for (auto label : buttons) {
        const PipeStandard *s = findPipeStandard(label);
        // EXPECT_NE records an unknown label but lets the helper go on. ASSERT_NE can't be used
        // here, because it leaves the function without a value and this one returns texts.
        EXPECT_NE(s, nullptr) << label;
        if (!s)
            continue;
        // A standard carries fills for several grids, as "ISRAEL" does for Grid1 and Grid2, so
        // those for other grids are passed over.
        for (const auto &fill : s->fills)
            if (fill.grid == grid)
                texts.write(fill);
    }
    return texts;
}

} // namespace

TEST(PipeTables, StandardsInButtonOrderWithTheirContainers) {
    const auto &s = pipeStandards();
    // Another size has to stop the test here: the loop runs to s.size(), while the two arrays
    // below hold six entries.
    ASSERT_EQ(s.size(), 6u);
    const char *labels[] = {"ISRAEL", "AUS.", "UNI", "USA", "S.Africa", "Brazil"};
    const char *buttons[] = {"Command3D2", "Command3D3", "SSCommand1",
                             "SSCommand2", "SSCommand4", "SSCommand5"};
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].label, labels[i]);
        EXPECT_EQ(s[i].button, buttons[i]);
    }
    EXPECT_EQ(findPipeStandard("ISRAEL")->caption, "Pipe Data Base    I.W.W.A Standard");
    EXPECT_EQ(findPipeStandard("USA")->caption, "Pipe Data Base    U.S.A  ASTM  and Oval Standard");
    EXPECT_EQ(findPipeStandard("Brazil")->containers.size(), 1u);
    EXPECT_EQ(findPipeStandard("Brazil")->containers[0], PipeFrameName);
    EXPECT_EQ(findPipeStandard("Mars"), nullptr);
}

// Every fill stays inside its grid's design, sizes every column, shows its
// grid's container, and every grid is filled by some standard.
TEST(PipeTables, FillsFitTheirGridsAndContainers) {
    // A set, because Grid3 and Grid4 are each filled by two standards and must count once.
    std::set<int> filled;
    for (const auto &s : pipeStandards()) {
        for (const auto &fill : s.fills) {
            const PipeGridDesign &g = pipeGrid(fill.grid);
            filled.insert(fill.grid);
            SCOPED_TRACE(std::string(s.label) + " " + std::string(g.name));
            // Widths need exactly one entry per column, while the cells may cover fewer rows and
            // columns than the design has.
            EXPECT_EQ(static_cast<int>(fill.colWidths.size()), g.cols);
            EXPECT_LE(static_cast<int>(fill.cells.size()), g.rows);
            for (const auto &row : fill.cells)
                EXPECT_LE(static_cast<int>(row.size()), g.cols);
            for (auto [row, height] : fill.rowHeights)
                EXPECT_TRUE(row >= 0 && row < g.rows && height > 0);
            // One match among the standard's containers is enough. Without it, the button would
            // fill a grid whose container it doesn't show.
            bool shown = false;
            for (auto c : s.containers)
                shown = shown || c == g.container;
            EXPECT_TRUE(shown);
            EXPECT_EQ(static_cast<int>(g.columns.size()), g.cols);
        }
    }
    EXPECT_EQ(filled.size(), 11u);
    // Grids are numbered from 1 to 11, so the numbers on both sides of that range must throw.
    EXPECT_THROW(pipeGrid(0), std::out_of_range);
    EXPECT_THROW(pipeGrid(12), std::out_of_range);
}

TEST(PipeTables, GridDimensions) {
    const int rows[] = {16, 15, 15, 17, 13, 19, 16, 18, 12, 11, 6};
    const int cols[] = {8, 4, 6, 5, 5, 4, 4, 4, 5, 4, 4};
    // Grid numbers start at 1 and the arrays at 0: Grid8 is checked against rows[7] and cols[7],
    // 18 rows by 4 columns.
    for (int g = 1; g <= 11; ++g) {
        EXPECT_EQ(pipeGrid(g).rows, rows[g - 1]) << g;
        EXPECT_EQ(pipeGrid(g).cols, cols[g - 1]) << g;
        EXPECT_EQ(pipeGrid(g).name, "Grid" + std::to_string(g));
    }
}

// Cells kept exactly as the tables give them, blanks and odd values included.
TEST(PipeTables, TextsShownExactly) {
    struct Case {
        int grid;
        std::initializer_list<std::string_view> buttons;
        int row, col;
        const char *text;
    } cases[] = {
        {1, {"ISRAEL"}, 0, 0, "Pipe     OD"},
        {1, {"ISRAEL"}, 0, 1, "Class     2.5"},
        {1, {"ISRAEL"}, 6, 4, "  32.6"},
        {1, {"ISRAEL"}, 1, 2, "    9.8"},
        {1, {"ISRAEL"}, 1, 3, ""}, // class 6 has no 12 mm
        {1, {"ISRAEL"}, 14, 4, ""},
        {1, {"ISRAEL"}, 15, 7, "258.4"},
        {2, {"ISRAEL"}, 0, 2, "Steel  Zement"},
        {2, {"ISRAEL"}, 6, 0, "10"},
        {3, {"AUS."}, 14, 0, ""},
        {3, {"AUS."}, 1, 1, ""},
        {3, {"S.Africa"}, 6, 2, "  64.2"},
        {5, {"USA"}, 1, 0, "    3/4"},
        {5, {"USA"}, 3, 2, "  37.50"},
        {6, {"UNI"}, 1, 0, " L.D"},
        {6, {"UNI"}, 12, 0, " H.D"},
        {6, {"UNI"}, 13, 1, ""},
        {7, {"UNI"}, 11, 1, ""},
        {8, {"USA"}, 0, 3, ""},
        {8, {"USA"}, 5, 0, " .620    .710"},
        {8, {"USA"}, 2, 3, "      "},
        {8, {"USA"}, 12, 0, "  Oval             Host "},
        {8, {"USA"}, 13, 3, "  1.25  "},
        {9, {"Brazil"}, 7, 4, "  65.4"},
        {10, {"Brazil"}, 8, 3, "94.4"},
        {11, {"Brazil"}, 4, 1, "161.6"},
        {11, {"Brazil"}, 4, 2, "159.8"},
        {4, {"S.Africa"}, 8, 0, " 50"},
    };
    // Each case gets texts of its own, so the "AUS." and "S.Africa" cases for Grid3 don't see each
    // other's cells. Padding counts in the comparison: "  32.6" is not "32.6".
    for (const auto &c : cases)
        EXPECT_EQ(shownAfter(c.grid, c.buttons).text(c.row, c.col), c.text)
            << "Grid" << c.grid << " (" << c.row << ", " << c.col << ")";
}

TEST(PipeTables, Grid1SeparatorColumnStaysEmpty) {
    auto texts = shownAfter(1, {"ISRAEL"});
    for (int r = 0; r < texts.rows(); ++r)
        EXPECT_EQ(texts.text(r, 5), "") << r;
    // Taken by position, so this relies on Grid1 being the first fill of "ISRAEL".
    const auto &fill = findPipeStandard("ISRAEL")->fills[0];
    EXPECT_EQ(fill.colWidths[5], 30);
}

// "AUS." and "S.Africa" share Grid3 and Grid4 and neither clears them, so each
// leaves the other's extra cells in place.
TEST(PipeTables, SharedGridsKeepTheOtherStandardsCells) {
    // Alone, "S.Africa" leaves these last three cells empty, which proves that the texts found in
    // them below come from "AUS.".
    auto southAfricaOnly = shownAfter(4, {"S.Africa"});
    EXPECT_EQ(southAfricaOnly.text(0, 2), "Class  6");
    EXPECT_EQ(southAfricaOnly.text(0, 3), "");
    EXPECT_EQ(southAfricaOnly.text(16, 0), "");
    EXPECT_EQ(southAfricaOnly.text(1, 1), "");

    auto afterBoth = shownAfter(4, {"AUS.", "S.Africa"});
    EXPECT_EQ(afterBoth.text(0, 1), "Class  3");
    EXPECT_EQ(afterBoth.text(0, 3), "Class  9");
    EXPECT_EQ(afterBoth.text(0, 4), "Class  12");
    EXPECT_EQ(afterBoth.text(16, 0), "315");
    EXPECT_EQ(afterBoth.text(1, 1), "  25");
    EXPECT_EQ(afterBoth.text(3, 1), ""); // written by neither

    // The opposite order on the other shared grid, so keeping cells doesn't hang on which standard
    // comes second.
    auto grid3 = shownAfter(3, {"S.Africa", "AUS."});
    EXPECT_EQ(grid3.text(1, 3), "  28.7"); // South African text not overwritten
    EXPECT_EQ(grid3.text(1, 4), "  23.7");
    EXPECT_EQ(grid3.text(14, 0), "");
}

TEST(PipeTables, WidthsAndHeights) {
    const auto &usa = *findPipeStandard("USA");
    const auto &grid8 = usa.fills[1];
    // The fill was taken by position; this check shows at once if the order of the fills has
    // changed.
    EXPECT_EQ(grid8.grid, 8);
    EXPECT_EQ(grid8.colWidths, (std::vector<int>{1150, 800, 800, 800}));
    // Only the two section rows are sized; the header row keeps its height.
    EXPECT_EQ(grid8.rowHeights, (std::vector<std::pair<int, int>>{{1, 500}, {12, 500}}));
    const auto &aus = *findPipeStandard("AUS.");
    // The marker takes the place of a width, so the list still has one entry per column, as the
    // fit test demands.
    EXPECT_EQ(aus.fills[0].colWidths[5], PipeGridFill::KeepWidth);
    EXPECT_EQ(findPipeStandard("UNI")->fills[1].colWidths[1], 650);
}
