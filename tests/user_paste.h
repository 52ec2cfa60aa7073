#pragma once
// A user's paste over what a box holds, as Ctrl+A and Ctrl+V do: the
// clipboard's text goes into the box's editor as the keys bring it.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include "platform/controls.h"

inline void userPaste(TextBox *box, const QString &clip) {
    QGuiApplication::clipboard()->setText(clip);
    box->setFocusToBox();
    QWidget *editor = box->editor();
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(editor, &all);
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(editor, &ctrlV);
}
