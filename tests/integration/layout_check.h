// What a user sees of a window's controls, checked geometrically: every
// shown caption, text box and grid cell fits the place its control gives it,
// no shown control is covered by another shown control, and every shown
// control lies inside its container and so inside its window.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QMap>
#include <QRegion>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/controls.h"
#include "platform/gauge.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/scrolling_label.h"
#include "platform/text_bytes.h"

namespace layout_check {

// A finding names the window, the control and what is wrong, so that a list
// of them reads like a to-do list.
struct Finding {
    QString control;
    QString what;
    QString other = {}; // the control that covers it or that it reaches past
    QString text() const { return control + ": " + what; }
};

inline bool shownIn(const QWidget *w, const QWidget *window) {
    return w == window || w->isVisibleTo(window);
}

// The area a control's caption is drawn in, as its paint routine gives it,
// and the flags it draws with; nothing for a control without a caption.
struct CaptionArea {
    QRect area;
    int flags;
    QString text;
};

inline std::optional<CaptionArea> captionArea(const QWidget *w) {
    const QFontMetrics fm(w->font());
    QRect r = w->rect();
    // A label that scrolls draws its caption left of its bar, as tall as the
    // caption needs; its bar reaches every line (see checkScrolls).
    if (auto *l = qobject_cast<const ScrollingLabel *>(w))
        return CaptionArea{l->textArea(), Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft,
                           upToNul(l->caption())};
    if (auto *l = qobject_cast<const Label *>(w)) {
        // A bordered label draws inside its border; a label two lines high wraps.
        const bool wrap = r.height() >= 2 * fm.lineSpacing();
        return CaptionArea{r, (wrap ? Qt::TextWordWrap : 0) | Qt::AlignTop | Qt::AlignLeft,
                           upToNul(l->caption())};
    }
    if (auto *b = qobject_cast<const CommandButton *>(w))
        return CaptionArea{r.adjusted(4, 2, -4, -2),
                           Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                           upToNul(b->caption())};
    if (auto *o = qobject_cast<const OptionButton *>(w)) {
        const int d = std::min(r.height() - 2, 13);
        return CaptionArea{r.adjusted(d + 6, 0, 0, 0), Qt::AlignVCenter | Qt::TextWordWrap,
                           upToNul(o->caption())};
    }
    if (auto *f = qobject_cast<const Frame *>(w))
        // The caption sits on the top edge from x = 6, three pixels either side.
        return CaptionArea{QRect(9, 0, std::max(0, r.width() - 15), fm.height()), Qt::AlignLeft,
                           upToNul(f->caption())};
    if (auto *p = qobject_cast<const SSPanel *>(w))
        return CaptionArea{r.adjusted(3, 3, -3, -3), int(p->captionAlignment()) | Qt::TextWordWrap,
                           upToNul(p->caption())};
    if (auto *p = qobject_cast<const PictureBox *>(w))
        return CaptionArea{r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                           upToNul(p->label())};
    return std::nullopt;
}

// A control's name; one left unnamed is told by its kind and caption.
inline QString nameOf(const QWidget *w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    const std::optional<CaptionArea> c = captionArea(w);
    const QWidget *parent = w->parentWidget();
    return QStringLiteral("unnamed %1 \"%2\" at %3,%4 in %5")
        .arg(QString::fromLatin1(w->metaObject()->className()), c ? c->text : QString())
        .arg(w->x())
        .arg(w->y())
        .arg(parent ? (parent->objectName().isEmpty()
                           ? QString::fromLatin1(parent->metaObject()->className())
                           : parent->objectName())
                    : QString());
}

// Where the caption's text lands, or an empty rectangle for no caption.
inline QRect drawnCaption(const QWidget *w) {
    const std::optional<CaptionArea> c = captionArea(w);
    if (!c || c->text.trimmed().isEmpty())
        return {};
    const QRect drawn = QFontMetrics(w->font()).boundingRect(c->area, c->flags, c->text);
    // A label that scrolls shows its lines within itself.
    if (qobject_cast<const ScrollingLabel *>(w))
        return drawn.intersected(w->rect());
    return drawn;
}

inline void checkCaption(const QWidget *w, QList<Finding> &out) {
    const std::optional<CaptionArea> c = captionArea(w);
    if (!c || c->text.trimmed().isEmpty())
        return;
    const QRect need = QFontMetrics(w->font()).boundingRect(c->area, c->flags, c->text);
    if (need.width() > c->area.width() || need.height() > c->area.height() + 1) {
        out.append({nameOf(w), QStringLiteral("caption \"%1\" needs %2x%3, has %4x%5")
                                   .arg(c->text)
                                   .arg(need.width())
                                   .arg(need.height())
                                   .arg(c->area.width())
                                   .arg(c->area.height())});
        return;
    }
    // A focused button rings its face inside the bevel with a focus frame two
    // pixels wide; a caption wider than the ring has its ends drawn over.
    if (qobject_cast<const CommandButton *>(w) && w->hasFocus()) {
        const int bevel = qobject_cast<const SSCommand *>(w) ? 2 : 1;
        const int room = w->width() - 2 * (bevel + 5);
        if (need.width() > room)
            out.append({nameOf(w), QStringLiteral("focused caption \"%1\" needs %2, the "
                                                  "focus frame leaves %3")
                                       .arg(c->text)
                                       .arg(need.width())
                                       .arg(room)});
    }
}

// A label that scrolls brings its last line into view: its bar reaches the
// foot of its caption.
inline void checkScrolls(const QWidget *w, QList<Finding> &out) {
    auto *l = qobject_cast<const ScrollingLabel *>(w);
    if (!l)
        return;
    const int shownFoot = l->height() + (l->scrolls() ? l->bar()->maximum() : 0);
    if (l->textArea().height() > shownFoot + 1)
        out.append({nameOf(w), QStringLiteral("caption needs %1 high, scrolls to %2")
                                   .arg(l->textArea().height())
                                   .arg(shownFoot)});
}

// A one-line box shows its whole text.
inline void checkTextBox(const TextBox *b, QList<Finding> &out) {
    const auto *edit = qobject_cast<const QLineEdit *>(b->editor());
    if (!edit)
        return;
    const QString t = upToNul(b->text());
    if (t.trimmed().isEmpty())
        return;
    // The editor's own frame and text margins.
    const int room = edit->contentsRect().width() - 4;
    const int need = QFontMetrics(edit->font()).horizontalAdvance(t.trimmed());
    if (need > room)
        out.append(
            {nameOf(b), QStringLiteral("text \"%1\" needs %2, has %3").arg(t).arg(need).arg(room)});
}

// Every cell of a shown column shows its whole text, in the lines the grid
// paints it, and the shown columns fit the grid unless it scrolls sideways.
inline void checkGrid(const Grid *g, QList<Finding> &out) {
    const QFontMetrics fm(g->font());
    int total = 0;
    for (int c = 0; c < g->Cols(); ++c) {
        const int w = g->twipsToPixelsX(g->ColWidth(c));
        if (w <= 4)
            continue; // a hidden column
        total += w;
        for (int r = 0; r < g->Rows(); ++r) {
            const QStringList lines = g->shownLines(r, c);
            if (lines.isEmpty())
                continue;
            const QSize room = g->textRoom(r, c);
            if (room.height() <= 4)
                continue; // a hidden row
            int width = 0;
            for (const QString &l : lines)
                width = std::max(width, fm.horizontalAdvance(l.trimmed()));
            const int height = int(lines.size()) * fm.lineSpacing();
            if (width > room.width() || height > room.height() + 1) {
                out.append({nameOf(g), QStringLiteral("cell (%1,%2) \"%3\" needs %4x%5, has %6x%7")
                                           .arg(r)
                                           .arg(c)
                                           .arg(lines.join(QLatin1Char('|')))
                                           .arg(width)
                                           .arg(height)
                                           .arg(room.width())
                                           .arg(room.height())});
                return; // one cell per grid tells the fault
            }
        }
    }
    const bool sideways = g->ScrollBars() == Grid::ScrollBarsMode::Horizontal ||
                          g->ScrollBars() == Grid::ScrollBarsMode::Both;
    if (!sideways && total > g->width() + 2)
        out.append(
            {nameOf(g),
             QStringLiteral("columns need %1 pixels, grid has %2").arg(total).arg(g->width())});
}

// Where a grid paints the text of its heading rows, in the grid's own
// coordinates: a single line from the cell's left, vertically centred; more
// lines as a block centred in the cell, each line centred across the column.
inline QList<QRect> headingTexts(const Grid *g) {
    QList<QRect> out;
    const QFontMetrics fm(g->font());
    for (int r = 0; r < g->FixedRows(); ++r) {
        // The row's height and each column's left edge, found where the grid
        // shows them.
        int top = -1, bottom = -1;
        for (int y = 0; y < g->height(); ++y) {
            int rr = -1, cc = -1;
            for (int x : {g->width() / 4, g->width() / 2})
                if (g->cellAt(QPoint(x, y), &rr, &cc) && rr == r) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        }
        if (top < 0)
            continue;
        QMap<int, int> leftOf; // column -> its left edge
        for (int x = 0; x < g->width(); ++x) {
            int rr = -1, cc = -1;
            if (g->cellAt(QPoint(x, (top + bottom) / 2), &rr, &cc) && rr == r &&
                !leftOf.contains(cc))
                leftOf.insert(cc, x);
        }
        const int h = bottom - top + 1;
        for (auto it = leftOf.cbegin(); it != leftOf.cend(); ++it) {
            const int c = it.key();
            const QStringList lines = g->shownLines(r, c);
            if (lines.isEmpty())
                continue;
            const QSize room = g->textRoom(r, c);
            const int margin = (g->twipsToPixelsX(g->ColWidth(c)) - room.width()) / 2;
            const int left = it.value() + margin;
            if (lines.size() == 1) {
                const int w = fm.horizontalAdvance(lines.front());
                out.append(QRect(left, top + (h - fm.height()) / 2, w, fm.height()));
                continue;
            }
            const int step = fm.lineSpacing();
            int y = top + std::max(0, (h - step * int(lines.size())) / 2);
            for (const QString &line : lines) {
                const int w = fm.horizontalAdvance(line);
                out.append(QRect(left + (room.width() - w) / 2, y, w, fm.height()));
                y += step;
            }
        }
    }
    return out;
}

// Controls whose face a user reads or uses; a covered one hides something.
inline bool isContent(const QWidget *w) {
    return qobject_cast<const TextBox *>(w) || qobject_cast<const Grid *>(w) ||
           qobject_cast<const CommandButton *>(w) || qobject_cast<const OptionButton *>(w) ||
           qobject_cast<const SSRibbon *>(w) || qobject_cast<const ListBox *>(w) ||
           qobject_cast<const ScrollBar *>(w) || qobject_cast<const Graph *>(w) ||
           dynamic_cast<const Gauge *>(w);
}

// The part of a control a user must see: the whole face of a content
// control, the drawn caption of a label, panel, frame or picture.
inline QRect mustSee(const QWidget *w) {
    if (isContent(w))
        return w->rect();
    return drawnCaption(w);
}

// Whether a control paints over what lies under it: lines and shapes are
// drawings, a transparent control shows what is under it except its text.
inline bool opaque(const QWidget *w) {
    if (qobject_cast<const Line *>(w) || qobject_cast<const Shape *>(w))
        return false;
    if (auto *c = qobject_cast<const Control *>(w))
        return !c->transparent();
    return true;
}

// What of `over` hides things under it, in its parent's coordinates.
inline QRect hidingPart(const QWidget *over) {
    if (opaque(over))
        return over->geometry();
    const QRect text = drawnCaption(over);
    return text.isEmpty() ? QRect() : text.translated(over->pos());
}

// Covers a window places on purpose: a box over a grid is the grid's cell
// editor or a box set into its head; a panel that hides whole controls under
// it is a panel opened over the window (a list, an entry panel), and the
// controls it partly hides show again when it closes.
inline bool coversByDesign(const QWidget *over, const QWidget *under, const QWidget *window) {
    if (qobject_cast<const TextBox *>(over) && qobject_cast<const Grid *>(under)) {
        if (!under->geometry().contains(over->geometry()))
            return false;
        // A box set into a grid's head stands beside the head's words.
        const QRect box = over->geometry().translated(-under->pos());
        for (const QRect &text : headingTexts(static_cast<const Grid *>(under))) {
            const QRect hit = box.intersected(text);
            if (hit.width() > 1 && hit.height() > 1)
                return false;
        }
        return true;
    }
    if (isContent(over) || qobject_cast<const Label *>(over) || !opaque(over))
        return false;
    for (const QObject *o : over->parentWidget()->children()) {
        const auto *s = qobject_cast<const QWidget *>(o);
        if (!s || s == over || s->isWindow() || !shownIn(s, window))
            continue;
        const QRect seen = mustSee(s).translated(s->pos());
        if (!seen.isEmpty() && over->geometry().contains(seen))
            return true;
    }
    return false;
}

// The shown controls above `w` or above one of its containers (siblings
// raised over them) that hide part of what must be seen of `w`.
inline void checkCovered(const QWidget *w, const QWidget *window, QList<Finding> &out) {
    const QRect own = mustSee(w);
    if (own.isEmpty())
        return;
    // A container's own controls lie over its caption.
    for (const QObject *o : w->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        if (!child || child->isWindow() || !shownIn(child, window) || isContent(w))
            continue;
        const QRect hit = hidingPart(child).intersected(own);
        if (hit.width() > 2 && hit.height() > 2 && hit != own) {
            out.append({nameOf(w),
                        QStringLiteral("caption covered by %1 (%2x%3 pixels)")
                            .arg(nameOf(child))
                            .arg(hit.width())
                            .arg(hit.height()),
                        nameOf(child)});
            return;
        }
    }
    for (const QWidget *node = w; node && node != window; node = node->parentWidget()) {
        const QWidget *parent = node->parentWidget();
        if (!parent)
            break;
        const QRect seen(w->mapTo(parent, own.topLeft()), own.size());
        const QObjectList &siblings = parent->children();
        const qsizetype at = siblings.indexOf(const_cast<QWidget *>(node));
        for (qsizetype i = at + 1; i < siblings.size(); ++i) {
            const auto *over = qobject_cast<const QWidget *>(siblings[i]);
            if (!over || over->isWindow() || !shownIn(over, window) ||
                coversByDesign(over, node, window))
                continue;
            // A control wholly behind another is out of sight (a panel shown
            // over the window); one partly behind shows a cut face.
            const QRect hit = hidingPart(over).intersected(seen);
            if (hit.width() > 2 && hit.height() > 2 && hit != seen) {
                out.append({nameOf(w),
                            QStringLiteral("covered by %1 (%2x%3 pixels)")
                                .arg(nameOf(over))
                                .arg(hit.width())
                                .arg(hit.height()),
                            nameOf(over)});
                return;
            }
        }
    }
}

// A control reaching past its container is cut off there.
inline void checkInside(const QWidget *w, QList<Finding> &out) {
    const QWidget *parent = w->parentWidget();
    if (!parent || qobject_cast<const Line *>(w))
        return;
    const QRect g = w->geometry();
    const QRect room = parent->rect().adjusted(-1, -1, 1, 1);
    if (!room.contains(g))
        out.append({nameOf(w),
                    QStringLiteral("at %1,%2 %3x%4 reaches past %5 (%6x%7)")
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(nameOf(parent))
                        .arg(parent->width())
                        .arg(parent->height()),
                    nameOf(parent)});
}

// Every finding of the window's shown controls.
inline QList<Finding> findings(const QWidget *window) {
    QList<Finding> out;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // Only our controls and grids; their inner Qt parts belong to them.
        if (!qobject_cast<const Control *>(w) && !qobject_cast<const Grid *>(w) &&
            !qobject_cast<const Graph *>(w))
            continue;
        if (!shownIn(w, window))
            continue;
        checkCaption(w, out);
        checkScrolls(w, out);
        if (auto *b = qobject_cast<const TextBox *>(w))
            checkTextBox(b, out);
        if (auto *g = qobject_cast<const Grid *>(w))
            checkGrid(g, out);
        checkCovered(w, window, out);
        checkInside(w, out);
    }
    return out;
}

} // namespace layout_check
