#pragma once
// Screen geometry in twips (1/1440 inch): 15 twips make one pixel at 96 dpi,
// scaled by the screen's logical DPI. Windows and controls keep their places
// in twips; these helpers turn them into pixels and back.

#include <QColor>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace twips {

// Twips per pixel across and down (15 at 96 dpi).
double perPixelX();
double perPixelY();

int toPixelsX(double tw);
int toPixelsY(double tw);
double fromPixelsX(int px);
double fromPixelsY(int px);

// Places a widget by twips inside its parent (or on the screen for a window).
void setGeometry(QWidget *w, double left, double top, double width, double height);
void move(QWidget *w, double left, double top);
void resize(QWidget *w, double width, double height);

} // namespace twips

// A colour written as the program writes it: &H00BBGGRR& (blue in the high
// byte, red in the low byte).
QColor vbColor(quint32 bgr);

// The control's own visibility flag, whatever its container shows: true when
// it would be seen once its window and containers are shown.
bool visibleFlag(const QWidget *w);
