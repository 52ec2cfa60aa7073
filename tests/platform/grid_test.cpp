#include "platform/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/form.h"

namespace {

// Counts how often a signal is raised.
struct Counter {
    int count = 0;
    template <typename Signal> Counter(Grid *g, Signal s) {
        QObject::connect(g, s, [this] { ++count; });
    }
};

// A real left click: press and release delivered to the widget under pos.
void mouseClick(Grid &g, QPoint pos) {
    QWidget *w = g.childAt(pos);
    ASSERT_NE(w, nullptr);
    const QPointF local = w->mapFrom(&g, pos);
    const QPointF global = w->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Writes a cell the way the windows do: Row, then Col, then Text.
void put(Grid &g, int r, int c, const char *text) {
    g.setRow(r);
    g.setCol(c);
    g.setText(text);
}

QString get(Grid &g, int r, int c) {
    g.setRow(r);
    g.setCol(c);
    return g.Text();
}

} // namespace

TEST(Grid, CellTextsRoundTripWithBlanksKept) {
    Grid g;
    g.setRows(18);
    g.setCols(4);
    const char *texts[] = {"  40", " .520     .620",           "Class     2.5",   "      ",
                           "",     "  Oval             Host ", "SC      .      %"};
    int r = 0;
    for (const char *t : texts) {
        put(g, r, r % 4, t);
        EXPECT_EQ(get(g, r, r % 4), QString::fromUtf8(t)) << '"' << t << '"';
        EXPECT_EQ(g.textMatrixStd(r, r % 4), std::string(t));
        ++r;
    }
    // Header cells hold texts like any other.
    g.setTextMatrix(0, 0, "Pipe     OD");
    EXPECT_EQ(get(g, 0, 0), "Pipe     OD");
}

// A fixed text never written is NULs: the cell keeps it, and shows nothing.
TEST(Grid, NulFilledTextsAreKeptButShowEmpty) {
    Grid g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(1, 1, std::string(5, '\0'));
    EXPECT_EQ(g.textMatrixStd(1, 1), std::string(5, '\0'));
    EXPECT_TRUE(g.shownLines(1, 1).isEmpty());
    g.setTextMatrix(1, 2, std::string("140") + std::string(3, '\0'));
    EXPECT_EQ(g.shownLines(1, 2), QStringList{"140"});
}

// A heading in a row of two lines shows its name over its unit (what follows
// its last run of blanks), whether or not it would fit on one line; other
// cells, and headings in a row of one line, keep one line while they fit.
TEST(Grid, HeadingsOfTwoLinesShowTheirUnitOnALineOfItsOwn) {
    Grid g;
    g.setFont(windowFont()); // as in a window: the lines below are measured in it
    g.setRows(2);
    g.setCols(3);
    g.setColWidth(0, 3000); // wide enough for every text below on one line
    g.setColWidth(1, 600);
    g.setRowHeight(0, 450);
    g.setRowHeight(1, 450);
    struct Case {
        int row, col;
        const char *text;
        QStringList shown;
    } cases[] = {
        {0, 0, "     P      psi ", {"P", "psi"}},
        {0, 0, "   D        m", {"D", "m"}},
        {0, 0, "Discharge   l/h", {"Discharge", "l/h"}},
        {0, 1, "Length      m", {"Length", "m"}},
        {0, 0, "Pressure (bar)", {"Pressure (bar)"}}, // no unit after a run of blanks
        {1, 0, "1.0  Blue", {"1.0  Blue"}},           // a data cell that fits
    };
    for (const Case &c : cases) {
        g.setTextMatrix(c.row, c.col, c.text);
        EXPECT_EQ(g.shownLines(c.row, c.col), c.shown) << c.text;
    }
    g.setRowHeight(0, 200); // room for one line only
    g.setTextMatrix(0, 0, "     P      psi ");
    EXPECT_EQ(g.shownLines(0, 0), QStringList{"     P      psi"});
}

TEST(Grid, SingleByteTextsAreDecodedAndEncodedBack) {
    Grid g;
    const std::string bytes = "\xB0"
                              "C \x80"; // degree sign, blank, euro sign in Windows-1252
    g.setTextMatrix(1, 1, bytes);
    EXPECT_EQ(g.TextMatrix(1, 1), QString::fromUtf8("\u00B0C \u20AC"));
    EXPECT_EQ(g.textMatrixStd(1, 1), bytes);
}

TEST(Grid, RowsAndColsGrowEmptyAndShrinkDroppingCells) {
    Grid g;
    g.setRows(5);
    g.setCols(4);
    g.setTextMatrix(4, 3, "corner");
    g.setTextMatrix(2, 1, "kept");
    g.setRows(3);
    g.setCols(3);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 3);
    g.setRows(5);
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    EXPECT_EQ(g.TextMatrix(2, 1), "kept");
    // Add a row the way a window does: Rows := Rows + 1.
    g.setRows(g.Rows() + 1);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(5, 1), "");
    // Outside the grid: reads are empty, writes and moves are refused.
    EXPECT_EQ(g.TextMatrix(6, 0), "");
    g.setTextMatrix(-1, 0, "x");
    EXPECT_FALSE(g.setRow(6));
    EXPECT_FALSE(g.setCol(-1));
    // Shrinking below the current cell moves it back inside.
    g.setRow(5);
    g.setRows(2);
    EXPECT_EQ(g.Row(), 1);
    // One non-fixed row and column always remain.
    g.setRows(0);
    g.setCols(0);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
}

TEST(Grid, SizesInTwipsRoundTripAndReachTheView) {
    Grid g;
    g.setCols(8);
    g.setRows(16);
    for (int tw : {800, 600, 30, 1, 1150}) {
        g.setColWidth(2, tw);
        EXPECT_EQ(g.ColWidth(2), tw);
    }
    g.setColWidth(0, 800);
    g.setRowHeight(0, 500);
    EXPECT_EQ(g.ColWidth(0), 800);
    EXPECT_EQ(g.RowHeight(0), 500);
    EXPECT_GT(g.RowHeight(3), 0); // the default height is reported in twips too
    g.setColWidth(3, 600);
    const auto views = g.findChildren<QTableView *>();
    ASSERT_FALSE(views.isEmpty());
    bool seen = false;
    for (QTableView *v : views)
        for (int j = 0; j < v->model()->columnCount(); ++j)
            seen = seen || v->columnWidth(j) == g.twipsToPixelsX(600);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g.twipsToPixelsX(1440), g.logicalDpiX());
}

TEST(Grid, ClickOnFixedCellChangesNothingAndRaisesNoClick) {
    Grid g;
    g.setRows(5);
    g.setCols(5);
    g.setRow(2);
    g.setCol(3);
    Counter clicks(&g, &Grid::Click);
    for (auto [r, c] : {std::pair{0, 0}, {0, 3}, {3, 0}, {9, 9}}) {
        g.clickCell(r, c);
        EXPECT_EQ(clicks.count, 0) << r << ',' << c;
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 3);
        EXPECT_EQ(g.SelStartRow(), 1);
        EXPECT_EQ(g.SelStartCol(), 1);
    }
}

TEST(Grid, ClickOnCellSelectsItAndRaisesClickOnce) {
    Grid g;
    g.setRows(16);
    g.setCols(8);
    int seenRow = -1, seenCol = -1, clicks = 0;
    // The handler reads the selection, as the pick of a pipe does.
    QObject::connect(&g, &Grid::Click, [&] {
        ++clicks;
        seenRow = g.SelStartRow();
        seenCol = g.SelStartCol();
    });
    g.clickCell(5, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seenRow, 5);
    EXPECT_EQ(seenCol, 4);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.SelEndRow(), 5);
    EXPECT_EQ(g.SelEndCol(), 4);
}

TEST(Grid, RealMouseClickTakesTheSamePath) {
    Grid g;
    g.setRows(6);
    g.setCols(4);
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    Counter clicks(&g, &Grid::Click);
    Counter downs(&g, &Grid::MouseDown);

    // Find the centre of cell (2, 3) and of the header cell (0, 2) by probing.
    QPoint cellPos, headerPos;
    for (int y = 1; y < g.height(); y += 3)
        for (int x = 1; x < g.width(); x += 3) {
            int r = -1, c = -1;
            if (!g.cellAt({x, y}, &r, &c))
                continue;
            if (r == 2 && c == 3 && cellPos.isNull())
                cellPos = {x + 4, y + 4};
            if (r == 0 && c == 2 && headerPos.isNull())
                headerPos = {x + 4, y + 4};
        }
    ASSERT_FALSE(cellPos.isNull());
    ASSERT_FALSE(headerPos.isNull());

    mouseClick(g, cellPos);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(downs.count, 1);
    EXPECT_EQ(g.SelStartRow(), 2);
    EXPECT_EQ(g.SelStartCol(), 3);

    mouseClick(g, headerPos);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(g.SelStartRow(), 2);
    EXPECT_EQ(g.SelStartCol(), 3);
}

TEST(Grid, MovingTheCurrentCellKeepsTheSelection) {
    Grid g;
    g.setRows(20);
    g.setCols(13);
    g.setSelection(5, 2, 2, 4); // any corner order
    EXPECT_EQ(g.SelStartRow(), 2);
    EXPECT_EQ(g.SelEndRow(), 5);
    g.setRow(3);
    g.setCol(4);
    g.setText("Squa.");
    EXPECT_EQ(g.SelStartRow(), 2);
    EXPECT_EQ(g.SelEndRow(), 5);
    EXPECT_EQ(g.SelStartCol(), 2);
    EXPECT_EQ(g.SelEndCol(), 4);
}

TEST(Grid, FixedRowsAndColsCanChange) {
    Grid g;
    g.setRows(3);
    g.setCols(100);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setTextMatrix(1, 0, " 1m");
    g.setTextMatrix(2, 0, "12 ");
    Counter clicks(&g, &Grid::Click);
    g.clickCell(1, 0); // a header row now
    EXPECT_EQ(clicks.count, 0);
    g.clickCell(2, 0); // column 0 is an ordinary column now
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(g.TextMatrix(1, 0), " 1m");
    EXPECT_EQ(g.TextMatrix(2, 0), "12 ");
    EXPECT_EQ(g.Col(), 0);
}

// Changing the fixed columns shows the scrolling part from its first column,
// whether the grid gives up its fixed columns or takes more.
TEST(Grid, ChangingTheFixedColumnsScrollsBackToTheFirst) {
    Grid g;
    g.setRows(3);
    g.setCols(12);
    g.resize(200, 100);
    g.show();
    g.setFixedCols(1);
    EXPECT_EQ(g.LeftCol(), 1);
    g.setFixedCols(0);
    EXPECT_EQ(g.LeftCol(), 0);
    g.setLeftCol(5);
    g.setFixedCols(3);
    EXPECT_EQ(g.LeftCol(), 3);
}

TEST(Grid, TopRowIsKeptInsideTheScrollingRows) {
    Grid g;
    g.setRows(20);
    g.setCols(13);
    g.setTopRow(6);
    EXPECT_EQ(g.TopRow(), 6);
    g.setTopRow(0);
    EXPECT_EQ(g.TopRow(), 1);
    g.setTopRow(50);
    EXPECT_EQ(g.TopRow(), 19);
    g.setRows(10);
    EXPECT_EQ(g.TopRow(), 9);
    g.setLeftCol(7);
    EXPECT_EQ(g.LeftCol(), 7);
}

// Tab and Enter walk the cells set for them in reading order; from a cell
// outside the walk they go to its next (Shift+Tab: previous) cell, and past
// its ends the entry stays where it is (Tab then leaves the grid, below). The
// arrows keep to the entry columns.
TEST(Grid, TabAndEnterWalkTheirCellsInReadingOrder) {
    QWidget window;
    Grid g(&window);
    g.setRows(6);
    g.setCols(8);
    g.setFixedCols(1);
    TextBox box(&window);
    g.setEntryBox(&box, 1, 6);
    g.setEntryWalk(1, 3, 2, 4);
    struct Case {
        int row, col, key, endRow, endCol;
    };
    const Case cases[] = {
        {1, 2, Qt::Key_Tab, 1, 3},     {1, 4, Qt::Key_Return, 2, 2},  {1, 6, Qt::Key_Tab, 2, 2},
        {2, 1, Qt::Key_Enter, 2, 2},   {2, 2, Qt::Key_Backtab, 1, 4}, {2, 6, Qt::Key_Backtab, 2, 4},
        {3, 4, Qt::Key_Tab, 3, 4},     {1, 2, Qt::Key_Backtab, 1, 2}, {5, 3, Qt::Key_Tab, 5, 3},
        {5, 3, Qt::Key_Backtab, 3, 4}, {1, 4, Qt::Key_Right, 1, 5},   {1, 6, Qt::Key_Right, 1, 6},
        {3, 1, Qt::Key_Left, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.col) + " key " +
                     std::to_string(c.key));
        g.clickCell(c.row, c.col);
        box.setText("9");
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(box.editor(), &key);
        EXPECT_EQ(g.Row(), c.endRow);
        EXPECT_EQ(g.Col(), c.endCol);
        // The entry ended: the box is empty for the next cell.
        EXPECT_EQ(box.text(), QString());
    }
}

// Tab leaves a table for the window's next control: at once from the grid
// itself, and past the walk's last cell while typing; Shift+Tab likewise
// back. Enter past the last cell keeps the entry where it is.
TEST(Grid, TabLeavesTheTableAtItsEnds) {
    Form w;
    w.setTwipsSize(6000, 4500);
    auto *before = placeTwips<SSCommand>(&w, 100, 100, 1000, 400, QStringLiteral("Before"));
    auto *box = placeTwips<TextBox>(&w, 200, 700, 200, 200); // under the grid
    auto *g = new Grid(&w);
    g->setTwipsGeometry(100, 600, 4000, 2000);
    g->setRows(3);
    g->setCols(3);
    g->setEntryBox(box, 1, 2);
    auto *after = placeTwips<SSCommand>(&w, 100, 3000, 1000, 400, QStringLiteral("After"));
    w.show();
    QApplication::setActiveWindow(&w);
    QWidget *view = g->focusProxy();
    const auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(w.focusWidget(), &e);
    };

    before->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), view);
    press(Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), after);
    press(Qt::Key_Backtab);
    EXPECT_EQ(w.focusWidget(), view);
    press(Qt::Key_Backtab);
    EXPECT_EQ(w.focusWidget(), before);

    g->clickCell(2, 1);
    box->setFocusToBox();
    press(Qt::Key_Tab);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(w.focusWidget(), box->editor());
    press(Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), box->editor());
    press(Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), after);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);

    g->clickCell(1, 1);
    box->setFocusToBox();
    press(Qt::Key_Backtab);
    EXPECT_EQ(w.focusWidget(), before);
}

// A list picked by keys: Return, Enter or Space on the grid clicks its
// current row, once for a key held down, and only where the list asks for it
// and hears input.
TEST(Grid, ReturnOrSpacePicksTheCurrentRowOfAList) {
    Grid g;
    g.setRows(4);
    g.setCols(3);
    int clicks = 0;
    QObject::connect(&g, &Grid::Click, [&] { ++clicks; });
    QWidget *view = g.focusProxy();
    const auto press = [&](int key, bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "", repeat);
        QApplication::sendEvent(view, &e);
    };
    press(Qt::Key_Return);
    EXPECT_EQ(clicks, 0); // a grid that is no list
    g.setKeysPickRow(true);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.SelStartRow(), 3);
    press(Qt::Key_Space);
    press(Qt::Key_Space, true);
    press(Qt::Key_Enter);
    EXPECT_EQ(clicks, 3);
    g.setEnabled(false);
    press(Qt::Key_Return);
    EXPECT_EQ(clicks, 3);
}

TEST(Grid, FillsEighteenHundredRowsOfSixColumns) {
    Grid g;
    g.setCols(6);
    g.setRows(800);
    g.show();
    for (int r = 1; r < 1800; ++r) {
        if (r >= g.Rows())
            g.setRows(g.Rows() + 800);
        g.setRow(r);
        for (int c = 0; c < 6; ++c) {
            g.setCol(c);
            g.setText(QStringLiteral(" %1.%2").arg(r).arg(c));
        }
    }
    g.setRows(1800);
    EXPECT_EQ(g.Rows(), 1800);
    EXPECT_EQ(g.TextMatrix(1799, 5), " 1799.5");
    EXPECT_EQ(g.TextMatrix(1, 0), " 1.0");
}
