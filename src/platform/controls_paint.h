#pragma once
// What the controls' source files share when they paint: the grey of the
// button faces and the 3-D bevel of buttons and panels.

#include <QColor>
#include <QPainter>
#include <QRect>

namespace controls_paint {

// The grey of the original's button faces and dialogs.
inline const QColor kFace(0xC0, 0xC0, 0xC0);

inline void bevel(QPainter &p, const QRect &r, int width, bool raised) {
    const QColor light = raised ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    const QColor dark = raised ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    for (int i = 0; i < width; ++i) {
        const QRect q = r.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(light);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(dark);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    }
}

} // namespace controls_paint
