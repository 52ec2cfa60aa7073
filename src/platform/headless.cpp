/*
 * Compares Qt's platform name, which is empty before the application object exists.
 */
#include "platform/headless.h"

#include <QGuiApplication>
#include <QString>

bool isHeadless() {
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}
