// Typed entry of the grid: the keys that end an entry and move to another
// cell, for every grid whose window types into it through a box of its own.
#include "platform/controls.h"
#include "platform/grid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The entry box draws no text cursor: what it takes shows in the current
// cell, and a cursor blinking where the box stands would point at nothing.
class NoCursorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override {
        return m == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(m, o, w);
    }
};

} // namespace

void Grid::setEntryBox(TextBox *box, int firstCol, int lastCol) {
    entryBox_ = box;
    entryFirstCol_ = firstCol;
    entryLastCol_ = lastCol;
    entryEditor_ = box ? box->editor() : nullptr;
    if (!entryEditor_)
        return;
    entryEditor_->installEventFilter(this);
    auto *noCursor = new NoCursorStyle;
    noCursor->setParent(entryEditor_);
    entryEditor_->setStyle(noCursor);
}

int Grid::firstEntryCol() const {
    return std::max(entryFirstCol_, fixedCols_);
}

int Grid::lastEntryCol() const {
    return std::max(firstEntryCol(), std::min(entryLastCol_, cols_ - 1));
}

bool Grid::entryKey(QKeyEvent *e, bool fromBox) {
    if (!entryBox_ || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // On the grid itself Tab passes on to the next control; while an
        // entry is typed it walks the cells, and leaves past the walk's end.
        const bool forward = e->key() == Qt::Key_Tab && !shift;
        if (!fromBox || !nextEntryCell(forward))
            leaveByTab(forward);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        nextEntryCell(true);
        break;
    case Qt::Key_Up:
        goToEntryCell(row_ - 1, col_, fromBox);
        break;
    case Qt::Key_Down:
        goToEntryCell(row_ + 1, col_, fromBox);
        break;
    case Qt::Key_Left:
        goToEntryCell(row_, col_ - 1, fromBox);
        break;
    case Qt::Key_Right:
        goToEntryCell(row_, col_ + 1, fromBox);
        break;
    default: {
        if (fromBox || e->text().isEmpty() || !e->text().at(0).isPrint())
            return false;
        // A key typed on the grid itself starts an entry in the current
        // cell, as a click on it would.
        goToEntryCell(row_, col_, true);
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text());
        QCoreApplication::sendEvent(entryBox_->editor(), &copy);
        return true;
    }
    }
    return true;
}

void Grid::setEntryWalk(int firstRow, int lastRow, int firstCol, int lastCol) {
    walkFirstRow_ = firstRow;
    walkLastRow_ = lastRow;
    walkFirstCol_ = firstCol;
    walkLastCol_ = lastCol;
}

bool Grid::nextEntryCell(bool forward) {
    const int top = std::max(walkFirstRow_, fixedRows_);
    const int bottom = std::min(walkLastRow_, rows_ - 1);
    const int first = std::max(walkFirstCol_, firstEntryCol());
    const int last = std::min(walkLastCol_, lastEntryCol());
    // The next cell of the walk after the current one in reading order
    // (before it, going back); none past the walk's ends.
    int r = row_;
    int c = col_;
    if (top > bottom || first > last) {
        // No cell to walk to: the entry ends where it is.
    } else if (forward) {
        if (r < top) {
            r = top;
            c = first;
        } else if (r <= bottom && c < first) {
            c = first;
        } else if (r < bottom && c >= last) {
            ++r;
            c = first;
        } else if (r <= bottom && c < last) {
            ++c;
        }
    } else {
        if (r > bottom) {
            r = bottom;
            c = last;
        } else if (r >= top && c > last) {
            c = last;
        } else if (r > top && c <= first) {
            --r;
            c = last;
        } else if (r >= top && c > first) {
            --c;
        }
    }
    const bool moved = r != row_ || c != col_;
    goToEntryCell(r, c, true);
    return moved;
}

// Tab leaves the table from the grid itself, so that the window's order goes
// on after the grid and not after its entry box.
void Grid::leaveByTab(bool forward) {
    QWidget *view = focusProxy(); // the main view
    if (!view->isVisible() || !view->isEnabled())
        return;
    view->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    focusNextPrevChild(forward);
}

void Grid::goToEntryCell(int r, int c, bool keepBoxFocus) {
    r = std::clamp(r, fixedRows_, rows_ - 1);
    c = std::clamp(c, firstEntryCol(), lastEntryCol());
    row_ = r;
    col_ = c;
    setSelection(r, c, r, c);
    scrollToCell(r, c);
    {
        const QSignalBlocker quiet(entryBox_.data());
        entryBox_->setText("");
    }
    if (keepBoxFocus)
        entryBox_->setFocusToBox();
}
