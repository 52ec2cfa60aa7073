/*
 * Draws a value from 0 to 100 as a bar and repaints when it changes.
 */
#include "platform/gauge.h"

#include "platform/controls_paint.h"

Gauge::Gauge(QWidget *parent) : Control(parent) {
    setBackColor(0x00FFFFFF);
}

bool Gauge::setValue(double v) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(v >= 0 && v <= kMax))
        return false;
    if (v != value_) {
        value_ = v;
        update();
    }
    return true;
}

void Gauge::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    const QRect r = rect();
    controls_paint::bevel(p, r, 1, false);
    const QRect inside = r.adjusted(2, 2, -2, -2);
    // A widget 200 wide has 196 inside; value 50 fills 98.
    const int filled = static_cast<int>(inside.width() * value_ / kMax);
    p.fillRect(QRect(inside.left(), inside.top(), filled, inside.height()), QColor(0, 0, 0x80));
}
