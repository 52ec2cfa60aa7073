#pragma once
// The placing helpers and the list layout that the distribution test window's
// source files share when they lay out their panels.

#include <QPainter>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "common/vbtext.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/twips.h"

namespace distribution_window {

// The line under the buttons: refusals in red, what an action did in black.
inline constexpr quint32 kErrorLineColour = 0x000000C0;
inline constexpr quint32 kDoneLineColour = 0x00000000;

// A 3-D panel whose caption stands at its top, above the grid it holds.
class TopCaptionPanel : public SSPanel {
public:
    using SSPanel::SSPanel;

protected:
    void paintEvent(QPaintEvent *e) override {
        Control::paintEvent(e);
        QPainter p(this);
        const QRect r = rect();
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        if (!caption().isEmpty()) {
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.setPen(foreColor());
            p.drawText(r.adjusted(8, 3, -8, 0), Qt::AlignHCenter | Qt::AlignTop, caption());
        }
    }
};

inline SSCommand *button(QWidget *parent, const QString &caption, double l, double t, double w,
                         double h) {
    return placeTwips<SSCommand>(parent, l, t, w, h, caption);
}

inline Label *label(QWidget *parent, const QString &caption, double l, double t, double w,
                    double h) {
    return placeTwips<Label>(parent, l, t, w, h, caption);
}

inline TextBox *box(QWidget *parent, double l, double t, double w, double h, bool multi = false) {
    return placeTwips<TextBox>(parent, l, t, w, h, multi);
}

inline void listHeader(Grid *g, const std::vector<int> &widths) {
    static const char *heads[] = {" Sprinkler Type", "Nozzle ", "Pressure (bar)", "Test Date", "",
                                  "Notes",           "No."};
    g->setCols(7);
    g->setFixedCols(1);
    for (int c = 0; c < 7; ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths[static_cast<std::size_t>(c)]);
    }
    g->setRowHeight(0, 500);
}

// A list row's texts under the header's first six columns.
using ListCells = std::array<std::string, 6>;

// The listed records one under another, each with its record number in the
// last column (a damaged record between two is left out, so a row's number
// can be above the row), and a blank first row when the list is empty.
// Scrolls to the first row whose type is `key` and returns it (0: none, or no
// key).
template <class Row, class CellsOf>
int showListRows(Grid *grid, const std::vector<Row> &rows, const std::string &key,
                 CellsOf cellsOf) {
    grid->setRows(static_cast<int>(rows.size()) + 1 + (rows.empty() ? 1 : 0));
    for (int c = 0; c < 7; ++c)
        grid->setTextMatrix(1, c, "");
    int found = 0;
    int r = 0;
    for (const Row &row : rows) {
        ++r;
        const ListCells cells = cellsOf(row);
        for (int c = 0; c < 6; ++c)
            grid->setTextMatrix(r, c, cells[static_cast<std::size_t>(c)]);
        grid->setTextMatrix(r, 6, Str(row.recordNo));
        if (found == 0 && !key.empty() && cells[0] == key)
            found = r;
    }
    grid->setTopRow(found > 0 ? found : 1);
    return found;
}

} // namespace distribution_window
