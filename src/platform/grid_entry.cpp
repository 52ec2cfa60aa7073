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
        nextEntryCell(!shift);
        break;
    case Qt::Key_Backtab:
        nextEntryCell(false);
        break;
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

void Grid::nextEntryCell(bool forward) {
    const int first = firstEntryCol();
    const int last = lastEntryCol();
    // From a cell outside the inputs (a column that became fixed) the entry
    // goes to the nearest input of the line.
    if (col_ < first || col_ > last) {
        goToEntryCell(row_, col_, true);
        return;
    }
    int r = row_;
    int c = col_ + (forward ? 1 : -1);
    if (c > last) {
        c = first;
        ++r;
    } else if (c < first) {
        c = last;
        --r;
    }
    // Past the first or the last entry cell the entry ends where it is.
    if (r < fixedRows_ || r > rows_ - 1) {
        r = row_;
        c = col_;
    }
    goToEntryCell(r, c, true);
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
