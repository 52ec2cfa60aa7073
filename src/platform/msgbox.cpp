/*
 * Shows a message in a modal box, or appends it to one shared list while recording, when headless
 * or when no application object exists; entries stay there until cleared.
 */
#include "platform/msgbox.h"

#include "common/datafiles.h"
#include "platform/headless.h"

#include <QApplication>
#include <QMessageBox>

namespace {
bool recording = false;
QList<ShownMessage> &recorded() {
    static QList<ShownMessage> list;
    return list;
}
} // namespace

void msgBox(const QString &text, const QString &title) {
    const QString t = title.isEmpty() ? QStringLiteral("VimroZov") : title;
    // A widget cannot be created without a QApplication, so a missing one also leads to the list.
    if (recording || isHeadless() || !qApp) {
        recorded().append({text, t});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, t, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void msgBox(std::string_view textBytes, const QString &title) {
    msgBox(QString::fromStdString(cp1252ToUtf8(textBytes)), title);
}

void setMessageRecording(bool on) {
    recording = on;
}
const QList<ShownMessage> &lastMessages() {
    return recorded();
}
void clearMessages() {
    recorded().clear();
}
