/*
 * Shows a table of text cells with frozen header rows and columns by laying four table views over
 * one shared store of strings. Each view has a small model that maps its own indices to grid
 * coordinates, while a delegate paints text, selection and focus from the grid's state. Mouse and
 * arrow keys in the views are passed to the grid, which updates the current cell and selection and
 * emits its signals. The main view's scroll bars drive the strips, and the wanted top row and left
 * column are kept apart from what the bars can reach at the moment. Changes of the row or column
 * counts must run between the models' begin and end notifications, and sizes are laid out before
 * scrolling is applied.
 */
#include "platform/grid.h"

#include "platform/controls.h"
#include "platform/text_bytes.h"
#include "platform/twips.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Two thirds of an inch, at 1440 twips to the inch. It stands in wherever colTwips_ holds a
// negative entry, which marks a column whose width was never set.
constexpr int kDefaultColTwips = 960;
const QColor kFixedBack(0xD4, 0xD0, 0xC8); // header cells
const QColor kBackdrop(0xA0, 0xA0, 0xA0);  // beyond the last row and column
const QColor kBorder(0x40, 0x40, 0x40);
constexpr int kCellMargin = 2; // pixels between a cell's edge and its text

// The words of text in lines no wider than width, broken at blanks; a word
// wider than the line stands on a line of its own.
QStringList wrappedAtBlanks(const QString &text, const QFontMetrics &fm, int width) {
    // Fills each line greedily. Empty parts are skipped, so runs of blanks shrink to one and a
    // text of blanks alone gives no lines.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is taken unmeasured; otherwise a word wider than the cell would
        // push out an empty line before it.
        if (line.isEmpty() || fm.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Where the unit of a heading starts: after its last run of two or more
// blanks ("Discharge   l/h", "    P     bar"); -1 for a text without one.
qsizetype unitStart(const QString &text) {
    // In "Discharge   l/h" the blanks stand at 9 to 11, the last pair starts at 10, and the result
    // 12 is the place of the "l".
    const QString body = text.trimmed();
    const qsizetype run = text.lastIndexOf(QStringLiteral("  "));
    // A run before the first visible character is indentation, not a separator: "    P" has its
    // last pair at 2 but its text at 4, so it gives -1. Trailing blanks would count as a run,
    // which is why linesIn chops them first.
    if (run < 0 || body.isEmpty() || run < text.indexOf(body))
        return -1;
    return run + 2;
}

} // namespace

namespace vz::grid_detail {

// One rectangle of the grid's cells: the scrolling cells, the header rows,
// the header columns or their corner. Four views over four such windows on
// the same store keep the headers frozen while the cells scroll.
class GridPartModel : public QAbstractTableModel {
public:
    GridPartModel(Grid *grid, int part) : QAbstractTableModel(grid), grid_(grid), part_(part) {}

    // Offset from this part's row 0 to the grid's row: with two fixed rows, row 0 of the scrolling
    // cells is grid row 2, while the header parts start at 0.
    int firstRow() const { return scrollsRows() ? grid_->fixedRows_ : 0; }
    int firstCol() const { return scrollsCols() ? grid_->fixedCols_ : 0; }
    bool scrollsRows() const { return part_ == Grid::MainPart || part_ == Grid::LeftPart; }
    bool scrollsCols() const { return part_ == Grid::MainPart || part_ == Grid::TopPart; }

    int rowCount(const QModelIndex &parent = {}) const override {
        // A table has no child rows, so Qt's model rules want 0 for a valid parent.
        if (parent.isValid())
            return 0;
        // The count is read live from the grid, so rows_ and fixedRows_ may change only between a
        // begin and its end notification, or the views would hold stale indices.
        return scrollsRows() ? grid_->rows_ - grid_->fixedRows_ : grid_->fixedRows_;
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        if (parent.isValid())
            return 0;
        return scrollsCols() ? grid_->cols_ - grid_->fixedCols_ : grid_->fixedCols_;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return grid_->cellRef(firstRow() + index.row(), firstCol() + index.column());
    }
    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled; }

    // Qt's protected notifications, opened to the grid that owns the store.
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    Grid *grid_;
    int part_;
};

// Paints a cell the way the grid shows it: grey headers, white cells, the
// selection highlighted, and the text in the lines Grid::shownLines gives,
// clipped at the cell edge rather than elided.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const auto *model = static_cast<const GridPartModel *>(index.model());
        const int r = model->firstRow() + index.row();
        const int c = model->firstCol() + index.column();
        const QRect cell = option.rect;
        const QPalette &pal = grid_->palette();
        // A fixed cell is never painted as selected, even when the selection rectangle reaches
        // over it.
        const bool fixed = grid_->isFixed(r, c);
        const bool selected = !fixed && grid_->isSelected(r, c);

        p->save();
        p->setClipRect(cell);
        p->fillRect(cell, fixed      ? kFixedBack
                          : selected ? pal.color(QPalette::Highlight)
                                     : pal.color(QPalette::Base));
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        const QStringList lines = grid_->linesIn(r, c, option.fontMetrics, cell.size());
        if (lines.size() == 1) {
            p->drawText(cell.adjusted(kCellMargin, 0, -kCellMargin, 0),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines.front());
        } else if (!lines.isEmpty()) {
            // The block of lines centred in the cell, or from its top when
            // it is taller; heading lines centred across the column.
            const int step = option.fontMetrics.lineSpacing();
            // With three lines of 16 pixels the block is 48: a cell 60 high starts it 6 below the
            // top, while one 40 high would give -4, which is raised to 0 so that the first line
            // stays visible and the last is clipped.
            const int block = step * int(lines.size());
            int y = cell.top() + std::max(0, (cell.height() - block) / 2);
            const bool heading = r < grid_->fixedRows_;
            const int align = (heading ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
            for (const QString &line : lines) {
                const QRect row(cell.left() + kCellMargin, y, cell.width() - 2 * kCellMargin, step);
                p->drawText(row, align | Qt::TextSingleLine, line);
                y += step;
            }
        }
        // The grid's hasFocus follows its focus proxy, so this holds while the main view has the
        // keyboard.
        if (!fixed && r == grid_->row_ && c == grid_->col_ && grid_->hasFocus()) {
            QPen pen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
            pen.setStyle(Qt::DotLine);
            p->setPen(pen);
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height; the smaller rectangle keeps its right and bottom sides inside the clip.
            p->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    Grid *grid_;
};

// A table view without Qt's own headers, selection or editing: the grid
// takes the mouse and keys itself so that a real click and clickCell share
// one path.
class GridView : public QTableView {
public:
    GridView(Grid *grid, GridPartModel *model, bool main)
        : QTableView(grid), grid_(grid), model_(model), main_(main) {
        setModel(model);
        setItemDelegate(grid->delegate_);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        // Column widths and row heights may be set down to 0; the style's own minimum section size
        // would otherwise hold narrow ones wider.
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTextElideMode(Qt::ElideNone);
        setWordWrap(false);
        setShowGrid(true);
        setFrameShape(QFrame::NoFrame);
        // Scrolling by whole items makes a scroll bar's value a count of rows or columns. The
        // grid's scroll handlers and applyScroll add and subtract the fixed count on that basis,
        // so per-pixel scrolling would break them.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setCornerButtonEnabled(false);
        setAutoScroll(false);
        // The view's base colour fills the area beyond the cells. The delegate takes its cell
        // colours from the grid's palette instead, so this change does not tint the cells.
        QPalette pal = palette();
        pal.setColor(QPalette::Base, kBackdrop);
        setPalette(pal);
        if (!main_) {
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setFocusPolicy(Qt::NoFocus);
        } else {
            setFocusPolicy(Qt::StrongFocus);
        }
    }

    GridView *mainView = nullptr; // where wheel turns over a header strip go

    bool cellAtViewport(QPoint pos, int *r, int *c) const {
        // On a miss r and c are left as they were, so callers set them beforehand if they use them
        // afterwards.
        const QModelIndex idx = indexAt(pos);
        if (!idx.isValid())
            return false;
        *r = model_->firstRow() + idx.row();
        *c = model_->firstCol() + idx.column();
        return true;
    }

protected:
    void mousePressEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return;
        // The strips take no focus themselves, so a press on a header also hands the keyboard to
        // the main view.
        if (grid_->views_[Grid::MainPart])
            grid_->views_[Grid::MainPart]->setFocus(Qt::MouseFocusReason);
        int r = -1, c = -1;
        // A press beyond the cells is still passed on with onCell false, because the grid reports
        // MouseDown for it too.
        const bool onCell = cellAtViewport(e->position().toPoint(), &r, &c);
        grid_->pressCell(r, c, onCell);
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        if (!(e->buttons() & Qt::LeftButton) || !main_)
            return;
        // Past the edge of the cells the selection stops at the last cell in view.
        const QRect inside = viewport()->rect().adjusted(0, 0, -1, -1);
        QPoint pos = e->position().toPoint();
        pos.setX(std::clamp(pos.x(), inside.left(), inside.right()));
        pos.setY(std::clamp(pos.y(), inside.top(), inside.bottom()));
        int r = -1, c = -1;
        // The clamped point can still lie on the backdrop when the cells do not fill the view.
        // rowAt or columnAt then gives -1, and the last row or column is taken for that direction
        // alone.
        if (!cellAtViewport(pos, &r, &c)) {
            const int lastRow = rowAt(pos.y()) < 0 ? model_->rowCount() - 1 : rowAt(pos.y());
            const int lastCol =
                columnAt(pos.x()) < 0 ? model_->columnCount() - 1 : columnAt(pos.x());
            if (lastRow < 0 || lastCol < 0)
                return;
            r = model_->firstRow() + lastRow;
            c = model_->firstCol() + lastCol;
        }
        grid_->dragToCell(r, c);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        if (e->button() == Qt::LeftButton)
            grid_->releaseMouse();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (e->button() != Qt::LeftButton)
            return;
        int r = -1, c = -1;
        if (cellAtViewport(e->position().toPoint(), &r, &c))
            grid_->doubleClickCell(r, c);
    }
    bool event(QEvent *e) override {
        // Tab reaches the view before its key handler would see it.
        if (main_ && e->type() == QEvent::KeyPress &&
            grid_->entryKey(static_cast<QKeyEvent *>(e), false))
            return true;
        return QTableView::event(e);
    }
    void keyPressEvent(QKeyEvent *e) override {
        // The arrows bypass QTableView's own current index, which the grid does not use; its
        // current cell is row_ and col_.
        switch (e->key()) {
        case Qt::Key_Up:
            grid_->moveCurrent(-1, 0);
            break;
        case Qt::Key_Down:
            grid_->moveCurrent(1, 0);
            break;
        case Qt::Key_Left:
            grid_->moveCurrent(0, -1);
            break;
        case Qt::Key_Right:
            grid_->moveCurrent(0, 1);
            break;
        default:
            // An ignored key travels on to the parent widget, so keys the grid has no use for
            // still reach the window.
            if (!grid_->pickKey(e))
                e->ignore();
            break;
        }
    }
    void wheelEvent(QWheelEvent *e) override {
        // A strip has no scrolling of its own: the wheel event goes to the main viewport, whose
        // scroll bar then moves the strip along.
        if (main_ || !mainView)
            QTableView::wheelEvent(e);
        else
            QCoreApplication::sendEvent(mainView->viewport(), e);
    }
    // The dotted frame of the current cell depends on focus, so gaining or losing it needs a
    // repaint.
    void focusInEvent(QFocusEvent *) override { viewport()->update(); }
    void focusOutEvent(QFocusEvent *) override { viewport()->update(); }

private:
    Grid *grid_;
    GridPartModel *model_;
    bool main_;
};

} // namespace vz::grid_detail

using vz::grid_detail::GridDelegate;
using vz::grid_detail::GridPartModel;
using vz::grid_detail::GridView;

Grid::Grid(QWidget *parent) : QWidget(parent) {
    cells_.resize(std::size_t(rows_) * cols_);
    colTwips_.assign(std::size_t(cols_), -1);
    rowTwips_.assign(std::size_t(rows_), -1);
    // The delegate and the models must exist before the views, whose constructor installs both.
    delegate_ = new GridDelegate(this);
    for (int p = 0; p < PartCount; ++p)
        models_[p] = new GridPartModel(this, p);
    // The main view first, so that the header strips lie above it.
    views_[MainPart] = new GridView(this, models_[MainPart], true);
    for (int p : {TopPart, LeftPart, CornerPart}) {
        views_[p] = new GridView(this, models_[p], false);
        views_[p]->mainView = views_[MainPart];
    }
    setFocusProxy(views_[MainPart]);
    setFocusPolicy(Qt::StrongFocus);
    // The viewport also changes size when a scroll bar appears or goes while the grid itself keeps
    // its size; eventFilter then lays the strips out again.
    views_[MainPart]->viewport()->installEventFilter(this);

    QScrollBar *mainV = views_[MainPart]->verticalScrollBar();
    QScrollBar *mainH = views_[MainPart]->horizontalScrollBar();
    // A scroll by the user becomes the new wanted top row. While applyScroll is moving the bar,
    // scrolling_ keeps a value cut off by the bar's range from replacing the wanted one. The left
    // strip follows in both cases.
    connect(mainV, &QScrollBar::valueChanged, this, [this](int v) {
        if (!scrolling_)
            topRow_ = fixedRows_ + v;
        views_[LeftPart]->verticalScrollBar()->setValue(v);
    });
    connect(mainH, &QScrollBar::valueChanged, this, [this](int v) {
        if (!scrolling_)
            leftCol_ = fixedCols_ + v;
        views_[TopPart]->horizontalScrollBar()->setValue(v);
    });
    // A bar's range is settled only once its view has been laid out, and setValue cuts off at the
    // range. Applying the wanted position again at each range change, of the strips' bars too,
    // lets an early TopRow or LeftCol take effect later.
    connect(mainV, &QScrollBar::rangeChanged, this, [this] { applyScroll(); });
    connect(mainH, &QScrollBar::rangeChanged, this, [this] { applyScroll(); });
    connect(views_[LeftPart]->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { applyScroll(); });
    connect(views_[TopPart]->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { applyScroll(); });

    applySizes();
    resize(320, 160);
}

Grid::~Grid() = default;

// ---- dimensions ----

void Grid::resizeStore(int rows, int cols) {
    // Cells lie row after row, so with the column count unchanged the store can grow or shrink at
    // its end. Another column count shifts the later rows: going from 3 to 4 columns, cell (1, 0)
    // moves from index 3 to 4.
    if (cols == cols_) {
        cells_.resize(std::size_t(rows) * cols);
    } else {
        std::vector<QString> next(std::size_t(rows) * cols);
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                next[std::size_t(r) * cols + c] = std::move(cellRef(r, c));
        cells_.swap(next);
    }
    rowTwips_.resize(std::size_t(rows), -1);
    colTwips_.resize(std::size_t(cols), -1);
    // The counts change last, because the copy above still reads the old layout through them.
    rows_ = rows;
    cols_ = cols;
}

void Grid::setRows(int n) {
    // At least one scrolling row remains below the fixed ones; moveCurrent relies on that for its
    // clamping range.
    n = std::max(n, fixedRows_ + 1);
    if (n == rows_)
        return;
    const int f = fixedRows_;
    // Just these two parts show scrolling rows; the rows of the top strip and the corner depend on
    // fixedRows_ alone.
    GridPartModel *touched[] = {models_[MainPart], models_[LeftPart]};
    if (n > rows_) {
        // Indices are the part's own: with one fixed row, growing from 5 to 8 rows announces 4 to
        // 6. Both models are told before the shared store changes, and both are closed after it.
        for (auto *m : touched)
            m->beginInsertRows({}, rows_ - f, n - f - 1);
        resizeStore(n, cols_);
        for (auto *m : touched)
            m->endInsertRows();
    } else {
        for (auto *m : touched)
            m->beginRemoveRows({}, n - f, rows_ - f - 1);
        resizeStore(n, cols_);
        for (auto *m : touched)
            m->endRemoveRows();
    }
    // After shrinking, the current row, top row and selection may point past the end; they are
    // pulled back to the last row.
    row_ = std::min(row_, rows_ - 1);
    topRow_ = std::min(topRow_, rows_ - 1);
    selStartRow_ = std::min(selStartRow_, rows_ - 1);
    selEndRow_ = std::min(selEndRow_, rows_ - 1);
    applyScroll();
}

void Grid::setCols(int n) {
    n = std::max(n, fixedCols_ + 1);
    if (n == cols_)
        return;
    const int f = fixedCols_;
    GridPartModel *touched[] = {models_[MainPart], models_[TopPart]};
    // resizeStore overwrites cols_, and the loop over the new columns still needs the old count.
    const int old = cols_;
    if (n > old) {
        for (auto *m : touched)
            m->beginInsertColumns({}, old - f, n - f - 1);
        resizeStore(rows_, n);
        for (auto *m : touched)
            m->endInsertColumns();
        // New columns take the default width in both strips.
        for (int c = old; c < n; ++c) {
            views_[MainPart]->setColumnWidth(c - f, colPixels(c));
            views_[TopPart]->setColumnWidth(c - f, colPixels(c));
        }
    } else {
        for (auto *m : touched)
            m->beginRemoveColumns({}, n - f, old - f - 1);
        resizeStore(rows_, n);
        for (auto *m : touched)
            m->endRemoveColumns();
    }
    col_ = std::min(col_, cols_ - 1);
    leftCol_ = std::min(leftCol_, cols_ - 1);
    selStartCol_ = std::min(selStartCol_, cols_ - 1);
    selEndCol_ = std::min(selEndCol_, cols_ - 1);
    applyScroll();
}

void Grid::setFixedRows(int n) {
    n = std::clamp(n, 0, rows_ - 1);
    if (n == fixedRows_)
        return;
    // Moving the boundary changes which grid rows the parts show, so all four models are reset
    // around the change.
    for (auto *m : models_)
        m->beginResetModel();
    fixedRows_ = n;
    for (auto *m : models_)
        m->endResetModel();
    topRow_ = std::max(topRow_, fixedRows_);
    // A view's row index now stands for another grid row, so the sizes are assigned afresh from
    // the stored twips.
    applySizes();
}

void Grid::setFixedCols(int n) {
    n = std::clamp(n, 0, cols_ - 1);
    if (n == fixedCols_)
        return;
    for (auto *m : models_)
        m->beginResetModel();
    fixedCols_ = n;
    for (auto *m : models_)
        m->endResetModel();
    // The scrolling part starts anew at its first column: a grid that gives
    // up its fixed columns shows its first column, not one scrolled past.
    leftCol_ = fixedCols_;
    applySizes();
}

// ---- current cell and texts ----

bool Grid::setRow(int r) {
    // Header rows are accepted as well. The selection and the scroll position stay as they are,
    // unlike in moveCurrent.
    if (r < 0 || r >= rows_)
        return false;
    row_ = r;
    refreshCells();
    return true;
}

bool Grid::setCol(int c) {
    if (c < 0 || c >= cols_)
        return false;
    col_ = c;
    refreshCells();
    return true;
}

QString Grid::TextMatrix(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return {};
    return cellRef(r, c);
}

std::string Grid::textMatrixStd(int r, int c) const {
    return toCp1252(TextMatrix(r, c));
}

void Grid::setTextMatrix(int r, int c, const QString &s) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return;
    QString &cell = cellRef(r, c);
    // Writing the same text again costs no repaint, which helps callers that refresh whole tables.
    if (cell == s)
        return;
    cell = s;
    cellChanged(r, c);
}

void Grid::setTextMatrix(int r, int c, const std::string &s) {
    setTextMatrix(r, c, fromCp1252(s));
}

void Grid::setTextMatrix(int r, int c, const char *s) {
    // A null pointer writes an empty text. Plain char text is read as UTF-8, whereas the
    // std::string overload takes Windows-1252.
    setTextMatrix(r, c, QString::fromUtf8(s ? s : ""));
}

Grid::Part Grid::partOf(int r, int c) const {
    const bool fr = r < fixedRows_, fc = c < fixedCols_;
    return fr ? (fc ? CornerPart : TopPart) : (fc ? LeftPart : MainPart);
}

void Grid::cellChanged(int r, int c) {
    // A cell belongs to exactly one part, so a single model is notified, with the indices turned
    // into its own.
    const Part p = partOf(r, c);
    GridPartModel *m = models_[p];
    const QModelIndex idx = m->index(r - m->firstRow(), c - m->firstCol());
    emit m->dataChanged(idx, idx, {Qt::DisplayRole});
}

void Grid::refreshCells() {
    // Selection and current cell are not model data, so no dataChanged announces them; the
    // viewports are repainted instead.
    for (auto *v : views_)
        v->viewport()->update();
}

// ---- sizes ----

int Grid::twipsToPixelsX(int tw) const {
    return twips::toPixelsX(tw);
}
int Grid::twipsToPixelsY(int tw) const {
    return twips::toPixelsY(tw);
}

QStringList Grid::linesIn(int r, int c, const QFontMetrics &fm, QSize cell) const {
    // Like a text box, a cell shows a never-written fixed text as empty.
    QString text = upToNul(cellRef(r, c));
    // Trailing blanks would look to unitStart like the run before a unit. Leading ones are kept,
    // as they indent the text.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.trimmed().isEmpty())
        return {};
    const int width = cell.width() - 2 * kCellMargin;
    // Where two lines do not fit, the text stays whole on one line and is clipped at the cell's
    // edge.
    if (cell.height() < 2 * fm.lineSpacing())
        return {text};
    const qsizetype unit = r < fixedRows_ ? unitStart(text) : -1;
    // A text that fits is returned untouched, with its inner blanks; wrapping would shrink them to
    // single ones.
    if (unit < 0)
        return fm.horizontalAdvance(text) <= width ? QStringList{text}
                                                   : wrappedAtBlanks(text, fm, width);
    // A heading names its column, then its unit after a run of blanks. In a
    // heading row of two lines the unit always stands on a line of its own,
    // rather than breaking inside ("l/h") or standing far to the right of
    // the name, toward a scroll bar, where a neighbouring column's heading
    // of the same kind shows two lines.
    return wrappedAtBlanks(text.left(unit), fm, width) + wrappedAtBlanks(text.mid(unit), fm, width);
}

QStringList Grid::shownLines(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return {};
    return linesIn(r, c, fontMetrics(), QSize(colPixels(c), rowPixels(r)));
}

QSize Grid::textRoom(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return {};
    return {colPixels(c) - 2 * kCellMargin, rowPixels(r)};
}

int Grid::colPixels(int c) const {
    const int tw = colTwips_[std::size_t(c)];
    return twipsToPixelsX(tw >= 0 ? tw : kDefaultColTwips);
}

int Grid::rowPixels(int r) const {
    const int tw = rowTwips_[std::size_t(r)];
    // An unset row follows the font, with 4 pixels to spare, so its height changes with the grid's
    // font. The index must be in range, as in colPixels; neither checks it.
    return tw >= 0 ? twipsToPixelsY(tw) : fontMetrics().height() + 4;
}

int Grid::defaultRowTwips() const {
    return int(std::lround(twips::fromPixelsY(fontMetrics().height() + 4)));
}

int Grid::ColWidth(int c) const {
    if (c < 0 || c >= cols_)
        return 0;
    const int tw = colTwips_[std::size_t(c)];
    return tw >= 0 ? tw : kDefaultColTwips;
}

void Grid::setColWidth(int c, int tw) {
    if (c < 0 || c >= cols_)
        return;
    // Negative widths become 0, since a negative entry means "not set" here. A column once given a
    // width therefore does not return to the default through this setter.
    colTwips_[std::size_t(c)] = std::max(0, tw);
    const int px = colPixels(c);
    // A fixed column's width moves the edge between the strips and the main view, so the parts are
    // laid out again; a scrolling column changes nothing outside its two views.
    if (c < fixedCols_) {
        views_[LeftPart]->setColumnWidth(c, px);
        views_[CornerPart]->setColumnWidth(c, px);
        layoutParts();
    } else {
        views_[MainPart]->setColumnWidth(c - fixedCols_, px);
        views_[TopPart]->setColumnWidth(c - fixedCols_, px);
    }
}

int Grid::RowHeight(int r) const {
    if (r < 0 || r >= rows_)
        return 0;
    const int tw = rowTwips_[std::size_t(r)];
    return tw >= 0 ? tw : defaultRowTwips();
}

void Grid::setRowHeight(int r, int tw) {
    if (r < 0 || r >= rows_)
        return;
    rowTwips_[std::size_t(r)] = std::max(0, tw);
    const int px = rowPixels(r);
    if (r < fixedRows_) {
        views_[TopPart]->setRowHeight(r, px);
        views_[CornerPart]->setRowHeight(r, px);
        layoutParts();
    } else {
        views_[MainPart]->setRowHeight(r - fixedRows_, px);
        views_[LeftPart]->setRowHeight(r - fixedRows_, px);
    }
}

void Grid::applySizes() {
    const int defaultRow = fontMetrics().height() + 4;
    for (int p = 0; p < PartCount; ++p) {
        GridView *v = views_[p];
        GridPartModel *m = models_[p];
        v->verticalHeader()->setDefaultSectionSize(defaultRow);
        v->horizontalHeader()->setDefaultSectionSize(twipsToPixelsX(kDefaultColTwips));
        for (int j = 0; j < m->columnCount(); ++j)
            v->setColumnWidth(j, colPixels(m->firstCol() + j));
        // A row without a height of its own is touched just when its view differs from the
        // default, as when that index held a row with a set height before.
        for (int i = 0; i < m->rowCount(); ++i) {
            const int r = m->firstRow() + i;
            if (rowTwips_[std::size_t(r)] >= 0)
                v->setRowHeight(i, rowPixels(r));
            else if (v->rowHeight(i) != defaultRow)
                v->setRowHeight(i, defaultRow);
        }
    }
    // Layout comes first, because the size of the viewports decides how far the bars can scroll.
    layoutParts();
    applyScroll();
}

// The corner, the header strips and the scrolling cells sit edge to edge
// inside a one-pixel border; the strips follow the main view's viewport so
// that they line up with it whether or not its scroll bars show.
void Grid::layoutParts() {
    int fixedW = 0, fixedH = 0;
    for (int c = 0; c < fixedCols_; ++c)
        fixedW += colPixels(c);
    for (int r = 0; r < fixedRows_; ++r)
        fixedH += rowPixels(r);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    GridView *main = views_[MainPart];
    main->setGeometry(inner.x() + fixedW, inner.y() + fixedH, std::max(0, inner.width() - fixedW),
                      std::max(0, inner.height() - fixedH));
    // Taken after the main view is placed, and moved into the grid's coordinates. For a grid 320
    // wide with 64 pixels of fixed columns, the main view gets 318 - 64 = 254; a scroll bar 17
    // wide leaves a viewport of 237, and the top strip gets the same 237.
    const QRect vp = main->viewport()->geometry().translated(main->pos());
    views_[CornerPart]->setGeometry(inner.x(), inner.y(), fixedW, fixedH);
    views_[TopPart]->setGeometry(vp.x(), inner.y(), vp.width(), fixedH);
    views_[LeftPart]->setGeometry(inner.x(), vp.y(), fixedW, vp.height());
    views_[CornerPart]->setVisible(fixedW > 0 && fixedH > 0);
    views_[TopPart]->setVisible(fixedH > 0);
    views_[LeftPart]->setVisible(fixedW > 0);
}

// ---- selection ----

bool Grid::isSelected(int r, int c) const {
    return selectionShown_ && r >= selStartRow_ && r <= selEndRow_ && c >= selStartCol_ &&
           c <= selEndCol_;
}

void Grid::setSelection(int r1, int c1, int r2, int c2) {
    // The corners may come in any order and outside the grid: (5, 3) and (2, 1) give rows 2 to 5
    // and columns 1 to 3, both ends included. The current cell does not move.
    r1 = std::clamp(r1, 0, rows_ - 1);
    r2 = std::clamp(r2, 0, rows_ - 1);
    c1 = std::clamp(c1, 0, cols_ - 1);
    c2 = std::clamp(c2, 0, cols_ - 1);
    selStartRow_ = std::min(r1, r2);
    selEndRow_ = std::max(r1, r2);
    selStartCol_ = std::min(c1, c2);
    selEndCol_ = std::max(c1, c2);
    selectionShown_ = true;
    refreshCells();
}

void Grid::hideSelection() {
    selectionShown_ = false;
    refreshCells();
}

void Grid::setSelStartRow(int r) {
    // A start past the end takes the end along: rows 2 to 4 with a start of 6 become 6 to 6. Like
    // the other three setters, it goes through setSelection and so also shows a hidden selection.
    setSelection(r, selStartCol_, std::max(r, selEndRow_), selEndCol_);
}
void Grid::setSelEndRow(int r) {
    setSelection(std::min(r, selStartRow_), selStartCol_, r, selEndCol_);
}
void Grid::setSelStartCol(int c) {
    setSelection(selStartRow_, c, selEndRow_, std::max(c, selEndCol_));
}
void Grid::setSelEndCol(int c) {
    setSelection(selStartRow_, std::min(c, selStartCol_), selEndRow_, c);
}

// ---- scrolling ----

int Grid::TopRow() const {
    // This is the wanted row; the first row in view can be an earlier one when the bar's range
    // ends before it.
    return topRow_;
}
int Grid::LeftCol() const {
    return leftCol_;
}

void Grid::setTopRow(int r) {
    topRow_ = std::clamp(r, fixedRows_, std::max(fixedRows_, rows_ - 1));
    applyScroll();
}

void Grid::setLeftCol(int c) {
    leftCol_ = std::clamp(c, fixedCols_, std::max(fixedCols_, cols_ - 1));
    applyScroll();
}

// Scrolls the views to TopRow and LeftCol as far as their ranges allow; a
// grid not yet laid out catches up when its ranges are known.
void Grid::applyScroll() {
    // With one fixed row and TopRow 18 the bar is asked for 17. If its range ends at 12 it stops
    // there, and the flag keeps topRow_ at 18 for a later, longer range.
    scrolling_ = true;
    const int v = topRow_ - fixedRows_;
    const int h = leftCol_ - fixedCols_;
    views_[MainPart]->verticalScrollBar()->setValue(v);
    views_[MainPart]->horizontalScrollBar()->setValue(h);
    // The strips copy the value the main bar actually took, not the wanted one, so headers and
    // cells stay in line.
    views_[LeftPart]->verticalScrollBar()->setValue(views_[MainPart]->verticalScrollBar()->value());
    views_[TopPart]->horizontalScrollBar()->setValue(
        views_[MainPart]->horizontalScrollBar()->value());
    scrolling_ = false;
}

void Grid::setScrollBars(ScrollBarsMode mode) {
    scrollBars_ = mode;
    const int m = int(mode);
    // The mode is read as two bits, 1 for the horizontal bar and 2 for the vertical, so 3 allows
    // both.
    views_[MainPart]->setHorizontalScrollBarPolicy(m & 1 ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
    views_[MainPart]->setVerticalScrollBarPolicy(m & 2 ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
}

void Grid::setTwipsGeometry(int left, int top, int width, int height) {
    twips::setGeometry(this, left, top, width, height);
}

// ---- mouse and keys ----

bool Grid::cellAt(const QPoint &pos, int *r, int *c) const {
    for (int p : {CornerPart, TopPart, LeftPart, MainPart}) {
        GridView *v = views_[p];
        // Hidden strips are passed over, but the main view is tried even before the grid is shown,
        // so cells can be looked up then too.
        if (!v->isVisible() && p != MainPart)
            continue;
        const QPoint local = v->viewport()->mapFrom(this, pos);
        if (v->viewport()->rect().contains(local) && v->cellAtViewport(local, r, c))
            return true;
    }
    return false;
}

int Grid::pickedCol(int r, int c) const {
    // When fixedColsPickRow_ is set, a fixed column in a scrolling row counts as the first
    // scrolling column, so clicking a row's header picks that row. Header rows are left alone.
    if (fixedColsPickRow_ && r >= fixedRows_ && r < rows_ && c >= 0 && c < fixedCols_ &&
        fixedCols_ < cols_)
        return fixedCols_;
    return c;
}

void Grid::pressCell(int r, int c, bool onCell) {
    c = pickedCol(r, c);
    // The flag lasts until the release or a double click; dragToCell and releaseMouse do nothing
    // without it. Presses on headers or beyond the cells clear it, and so lead to MouseDown but no
    // Click.
    pressOnCell_ = onCell && r >= 0 && r < rows_ && c >= 0 && c < cols_ && !isFixed(r, c);
    if (pressOnCell_) {
        row_ = r;
        col_ = c;
        anchorRow_ = r;
        anchorCol_ = c;
        setSelection(r, c, r, c);
    }
    // Sent after the current cell and selection are set, so a handler reads the new ones.
    emit MouseDown();
}

void Grid::dragToCell(int r, int c) {
    if (!pressOnCell_)
        return;
    // A drag that started on a cell cannot pull the selection into the headers. The anchor, and
    // with it the current cell, stays where the press was.
    r = std::max(r, fixedRows_);
    c = std::max(c, fixedCols_);
    setSelection(anchorRow_, anchorCol_, r, c);
}

void Grid::releaseMouse() {
    if (!pressOnCell_)
        return;
    // Cleared before the signal, so a handler that works the grid again finds the press already
    // finished.
    pressOnCell_ = false;
    emit Click();
}

void Grid::doubleClickCell(int r, int c) {
    pressOnCell_ = false; // the second press of a double click raises no second Click
    if (!isFixed(r, pickedCol(r, c)))
        emit DblClick();
}

void Grid::clickCell(int r, int c) {
    pressCell(r, c, true);
    releaseMouse();
}

bool Grid::pickKey(QKeyEvent *e) {
    const int key = e->key();
    if (!keysPickRow_ || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
        (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
        return false;
    e->accept();
    // A held key is swallowed but picks once, at its first press. The click takes the same path as
    // the mouse, so MouseDown comes before Click.
    if (!e->isAutoRepeat())
        clickCell(row_, col_);
    return true;
}

void Grid::moveCurrent(int dr, int dc) {
    // The lower bound keeps the arrows out of the headers; a current cell set there by setRow
    // moves into the scrolling part at the next arrow key. No Click or MouseDown is emitted.
    const int r = std::clamp(row_ + dr, fixedRows_, rows_ - 1);
    const int c = std::clamp(col_ + dc, fixedCols_, cols_ - 1);
    row_ = r;
    col_ = c;
    setSelection(r, c, r, c);
    scrollToCell(r, c);
}

void Grid::scrollToCell(int r, int c) {
    GridPartModel *m = models_[MainPart];
    // Expects a scrolling cell, as the main model knows no others. The bars moved by scrollTo
    // report back through valueChanged, which updates TopRow and LeftCol.
    views_[MainPart]->scrollTo(m->index(r - fixedRows_, c - fixedCols_));
}

// ---- events ----

bool Grid::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && entryBox_ && watched == entryEditor_ &&
        entryKey(static_cast<QKeyEvent *>(event), true))
        return true;
    // The event is not consumed, so the viewport still handles its own resize.
    if (watched == views_[MainPart]->viewport() && event->type() == QEvent::Resize)
        layoutParts();
    return QWidget::eventFilter(watched, event);
}

void Grid::resizeEvent(QResizeEvent *) {
    layoutParts();
}

void Grid::showEvent(QShowEvent *) {
    layoutParts();
    applyScroll();
}

void Grid::changeEvent(QEvent *event) {
    // Heights of unset rows come from the font, so a new font means sizing all parts again.
    if (event->type() == QEvent::FontChange)
        applySizes();
    QWidget::changeEvent(event);
}

void Grid::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), kBackdrop);
    p.setPen(kBorder);
    // This outline lies in the one-pixel margin that layoutParts leaves free around the views.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
