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
