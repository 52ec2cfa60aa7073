/*
 * Converts between twips and pixels, with 1440 twips to the inch divided by the primary screen's
 * logical DPI, and places widgets by those results. The DPI is read afresh on each call. Two small
 * helpers turn a packed colour into a QColor and read a widget's own visibility.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace twips {
namespace {
double dpiX() {
    const QScreen *s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchX() : 96.0;
    return d > 0 ? d : 96.0;
}
double dpiY() {
    const QScreen *s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

double perPixelX() {
    return 1440.0 / dpiX();
}
double perPixelY() {
    return 1440.0 / dpiY();
}

int toPixelsX(double tw) {
    // Rounds to the nearest pixel: at 96 dpi 100 twips are 6.67 pixels and give 7.
    return static_cast<int>(std::lround(tw / perPixelX()));
}
int toPixelsY(double tw) {
    return static_cast<int>(std::lround(tw / perPixelY()));
}
double fromPixelsX(int px) {
    return px * perPixelX();
}
double fromPixelsY(int px) {
    return px * perPixelY();
}

void setGeometry(QWidget *w, double left, double top, double width, double height) {
    w->setGeometry(toPixelsX(left), toPixelsY(top), std::max(0, toPixelsX(width)),
                   std::max(0, toPixelsY(height)));
}

void move(QWidget *w, double left, double top) {
    w->move(toPixelsX(left), toPixelsY(top));
}

void resize(QWidget *w, double width, double height) {
    w->resize(std::max(0, toPixelsX(width)), std::max(0, toPixelsY(height)));
}

} // namespace twips

QColor vbColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool visibleFlag(const QWidget *w) {
    if (w->isWindow())
        return w->isVisible();
    // Asking relative to the parent leaves hidden containers out of the answer; a window has no
    // such container, hence the branch above.
    return w->isVisibleTo(w->parentWidget());
}
