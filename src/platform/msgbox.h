#pragma once
// Message boxes. On a screen they are modal with an OK button; in headless
// runs (offscreen) or while a test records them, they are kept in a list
// instead and never block.

#include <QString>
#include <QStringList>
#include <string_view>

struct ShownMessage {
    QString text;
    QString title;
};

// Shows the message; returns when the user has pressed OK (at once when
// recorded). An empty title shows the program's name.
void msgBox(const QString &text, const QString &title = QString());
void msgBox(std::string_view textBytes, const QString &title = QString());
inline void msgBox(const char *text, const QString &title = QString()) {
    msgBox(QString::fromLatin1(text), title);
}

// Test hooks: record instead of showing, read and clear what was recorded.
void setMessageRecording(bool on);
const QList<ShownMessage> &lastMessages();
void clearMessages();
