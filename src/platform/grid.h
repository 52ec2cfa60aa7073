#pragma once
// The grid control of our windows: a table of text cells with frozen header
// rows and columns, a current cell, a rectangular selection and sizes in twips.
// Windows drive it through its current cell (Row, Col, Text) exactly as the
// tables of the program are described; texts are kept and shown as written,
// leading and trailing blanks included.

#include <QFontMetrics>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QTableView;
class TextBox;

namespace vz::grid_detail {
class GridPartModel;
class GridView;
class GridDelegate;
} // namespace vz::grid_detail

class Grid : public QWidget {
    Q_OBJECT

public:
    enum class ScrollBarsMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Rows and columns, counted from 0. Shrinking drops the cells beyond the
    // new size; growing adds empty cells. There is always at least one row and
    // one column beyond the fixed ones.
    int Rows() const { return rows_; }
    void setRows(int n);
    int Cols() const { return cols_; }
    void setCols(int n);

    // Header rows at the top and header columns at the left: they hold texts,
    // stay in view while the rest scrolls, and are never picked by a click.
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    // A list whose first columns name its rows: a press on a header column's
    // cell of a row below the header rows picks that row, as a press on its
    // first cell that is not fixed does. Off by default.
    bool fixedColsPickRow() const { return fixedColsPickRow_; }
    void setFixedColsPickRow(bool on) { fixedColsPickRow_ = on; }
    // A list picked row by row: Return, Enter or Space on the grid picks the
    // current row as a click on its current cell does (MouseDown, then
    // Click). A key held down picks once. Off by default.
    bool keysPickRow() const { return keysPickRow_; }
    void setKeysPickRow(bool on) { keysPickRow_ = on; }

    // The current cell. Any cell, fixed ones included, may be made current by
    // a procedure; a value outside the grid is refused (returns false) and the
    // current cell stays. Moving the current cell leaves the selection alone.
    int Row() const { return row_; }
    bool setRow(int r);
    int Col() const { return col_; }
    bool setCol(int c);

    // Text of the current cell. std::string texts are single-byte
    // Windows-1252 (as read from the data files); literals are UTF-8.
    QString Text() const { return TextMatrix(row_, col_); }
    std::string textStd() const { return textMatrixStd(row_, col_); }
    void setText(const QString &s) { setTextMatrix(row_, col_, s); }
    void setText(const std::string &s) { setTextMatrix(row_, col_, s); }
    void setText(const char *s) { setTextMatrix(row_, col_, s); }

    // Any cell by its row and column; outside the grid reads "" and writes nothing.
    QString TextMatrix(int r, int c) const;
    std::string textMatrixStd(int r, int c) const;
    void setTextMatrix(int r, int c, const QString &s);
    void setTextMatrix(int r, int c, const std::string &s);
    void setTextMatrix(int r, int c, const char *s);

    // Sizes in twips (1440 to the logical inch; 15 twips to a pixel at 96 dpi).
    // Reads give back what was written; a width of a few twips hides a column.
    int ColWidth(int c) const;
    void setColWidth(int c, int tw);
    int RowHeight(int r) const;
    void setRowHeight(int r, int tw);

    // Selection: a rectangle of cells. A click on a cell makes it the current
    // cell and the whole selection; a drag extends the selection from there.
    int SelStartRow() const { return selStartRow_; }
    int SelStartCol() const { return selStartCol_; }
    int SelEndRow() const { return selEndRow_; }
    int SelEndCol() const { return selEndCol_; }
    void setSelStartRow(int r);
    void setSelStartCol(int c);
    void setSelEndRow(int r);
    void setSelEndCol(int c);
    // Sets the four bounds at once (any corner order; kept inside the grid).
    void setSelection(int r1, int c1, int r2, int c2);
    // Whether the selection is on show: false until a click or a procedure
    // first selects, or after hideSelection.
    bool selectionShown() const { return selectionShown_; }
    // Shows no selection, as before the first click, until a click or a
    // procedure selects again; the selection's bounds stay as they were.
    void hideSelection();

    // First row (column) shown below (right of) the fixed ones.
    int TopRow() const;
    void setTopRow(int r);
    int LeftCol() const;
    void setLeftCol(int c);

    ScrollBarsMode ScrollBars() const { return scrollBars_; }
    void setScrollBars(ScrollBarsMode mode);

    // Position and size in twips within the parent.
    void setTwipsGeometry(int left, int top, int width, int height);

    // A user's click on a cell, through the same path as the mouse: a
    // non-fixed cell becomes current and selected, then MouseDown and Click
    // are raised. A fixed cell or a cell outside the grid changes nothing and
    // raises no Click (MouseDown is raised for any press, as with the mouse),
    // but for a header column's cell of a list whose header columns pick
    // their row (setFixedColsPickRow).
    void clickCell(int r, int c);
    // The cell under a point of the grid widget, or false when there is none.
    bool cellAt(const QPoint &pos, int *r, int *c) const;

    // The lines a cell's text is shown in: as written on one line when the
    // row has room for one line only; a heading row's text with a unit (what
    // follows its last run of two or more blanks) as its name over its unit;
    // any other text on one line when it fits, else broken at blanks. Empty
    // for a blank cell.
    QStringList shownLines(int r, int c) const;
    // The pixels a cell's text may fill: its width inside the margins, its
    // height.
    QSize textRoom(int r, int c) const;
    // Typed entry. The window's own box takes the keys typed for the current
    // cell (the window copies its text into the cell). Tab and Enter end the
    // entry and go to the next cell of the walk (below), line by line (Shift+Tab
    // goes back); the arrows go to the neighbouring cell. Tab and Shift+Tab
    // on the grid itself, outside an entry, go on to the window's next
    // (previous) control, as between any two controls. The box has no
    // visible caret, so an arrow never moves inside the typed text. A key
    // typed while the grid itself has the focus starts an entry in the
    // current cell. Every move empties the box without a Change, so the
    // new cell keeps its text until the first key is typed into it. Entry
    // stays within columns firstCol to lastCol and beyond the fixed ones.
    void setEntryBox(TextBox *box, int firstCol, int lastCol);
    // The cells Tab and Enter walk, in reading order: lines firstRow to
    // lastRow, columns firstCol to lastCol, within the entry columns. From a
    // cell outside it they go to the next (Shift+Tab: the previous) cell of
    // the walk in reading order; past its last (first) cell the entry ends
    // where it is, and Tab (Shift+Tab) goes on to the next (previous) control
    // of the window, so the keyboard never stays caught in a table. The
    // arrows keep to the entry columns. Without a walk set, every line of the
    // entry columns.
    void setEntryWalk(int firstRow, int lastRow, int firstCol, int lastCol);

    // Pixels of a twip measure on this widget's screen, and back.
    int twipsToPixelsX(int tw) const;
    int twipsToPixelsY(int tw) const;

signals:
    void MouseDown(); // any left-button press on the grid
    void Click();     // a press and release that began on a non-fixed cell
    void DblClick();  // a double click on a non-fixed cell

private:
    friend class vz::grid_detail::GridView;
    friend class vz::grid_detail::GridPartModel;
    friend class vz::grid_detail::GridDelegate;

    enum Part { MainPart, TopPart, LeftPart, CornerPart, PartCount };

    // Mouse path shared by real clicks and clickCell.
    void pressCell(int r, int c, bool onCell);
    void dragToCell(int r, int c);
    void releaseMouse();
    void doubleClickCell(int r, int c);
    void moveCurrent(int dr, int dc);
    void scrollToCell(int r, int c);
    // The entry columns: from the leftmost one that is not fixed to the
    // rightmost one that exists.
    int firstEntryCol() const;
    int lastEntryCol() const;
    bool entryKey(QKeyEvent *e, bool fromBox);
    // Goes to the next (previous) cell of the walk; false when there is none.
    bool nextEntryCell(bool forward);
    void leaveByTab(bool forward);
    bool pickKey(QKeyEvent *e);
    void goToEntryCell(int r, int c, bool keepBoxFocus);
    void applyScroll();

    QString &cellRef(int r, int c) { return cells_[std::size_t(r) * cols_ + c]; }
    const QString &cellRef(int r, int c) const { return cells_[std::size_t(r) * cols_ + c]; }
    void cellChanged(int r, int c);
    Part partOf(int r, int c) const;
    bool isSelected(int r, int c) const;
    bool isFixed(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }
    // The cell a press at (r, c) picks: a header column's cell of a row below
    // the header rows stands for the row's first cell that is not fixed when
    // header columns pick their row.
    int pickedCol(int r, int c) const;
    QStringList linesIn(int r, int c, const QFontMetrics &fm, QSize cell) const;

    void resizeStore(int rows, int cols);
    void resetParts();
    void applySizes();
    void layoutParts();
    void refreshCells();
    int colPixels(int c) const;
    int rowPixels(int r) const;
    int defaultRowTwips() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int selStartRow_ = 1;
    int selStartCol_ = 1;
    int selEndRow_ = 1;
    int selEndCol_ = 1;
    bool selectionShown_ = false; // nothing is highlighted until a click or a procedure selects
    bool fixedColsPickRow_ = false;
    bool keysPickRow_ = false;
    bool pressOnCell_ = false;
    int anchorRow_ = -1;
    int anchorCol_ = -1;
    int topRow_ = 1;
    int leftCol_ = 1;
    bool scrolling_ = false; // set while the grid itself moves the scroll bars
    ScrollBarsMode scrollBars_ = ScrollBarsMode::Both;
    QPointer<TextBox> entryBox_;
    QWidget *entryEditor_ = nullptr; // the box's inner editor, compared only
    int entryFirstCol_ = 0;
    int entryLastCol_ = 0;
    int walkFirstRow_ = 0;
    int walkLastRow_ = std::numeric_limits<int>::max();
    int walkFirstCol_ = 0;
    int walkLastCol_ = std::numeric_limits<int>::max();
    std::vector<QString> cells_;
    std::vector<int> colTwips_; // -1: the default width
    std::vector<int> rowTwips_; // -1: the default height

    vz::grid_detail::GridPartModel *models_[PartCount] = {};
    vz::grid_detail::GridView *views_[PartCount] = {};
    vz::grid_detail::GridDelegate *delegate_ = nullptr;
};
