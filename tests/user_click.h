#pragma once
// A user's left click as the mouse gives it: a press and a release at one
// point inside the widget.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void userClick(QWidget *w, QPointF at = QPointF(2, 2)) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The pointer moving onto a point of the widget with no button held, as the
// window system delivers it (a control sees it only if it tracks the mouse).
inline void userMouseMove(QWidget *w, QPointF at = QPointF(2, 2)) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}
