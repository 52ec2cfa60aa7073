#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

struct FaceStandIns {
    const char *face;
    QStringList families; // in order of preference, the face itself first
};

// clang-format off
const FaceStandIns kFaces[] = {
    {"Arial",           {"Arial", "Liberation Sans", "Arimo", "DejaVu Sans Condensed"}},
    {"MS Sans Serif",   {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                         "DejaVu Sans Condensed"}},
    {"Small Fonts",     {"Small Fonts", "Liberation Sans", "Arimo", "DejaVu Sans Condensed"}},
    {"Times New Roman", {"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif Condensed"}},
    {"Courier New",     {"Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    {"Arial Narrow",    {"Arial Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed"}},
};
// clang-format on

QString firstInstalled(const QStringList &families) {
    const QStringList installed = QFontDatabase::families();
    // The outer loop follows the caller's list, so preference decides, not the system's order.
    for (const QString &f : families)
        if (installed.contains(f, Qt::CaseInsensitive))
            return f;
    return {};
}

} // namespace

QString screenFamily(const QString &face) {
    static QHash<QString, QString> cache;
    const QString key = face.toLower();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QStringList families{face};
    for (const FaceStandIns &f : kFaces)
        if (face.compare(QLatin1String(f.face), Qt::CaseInsensitive) == 0)
            families = f.families;
    const QString family = firstInstalled(families);
    // An empty answer is kept too, so a font installed later is not noticed until the program
    // restarts.
    cache.insert(key, family);
    return family;
}

QString uiFontFamily() {
    return screenFamily(QLatin1String(kDefaultFace));
}

void setFace(QFont &f, const QString &face) {
    const QString family = screenFamily(face);
    f.setFamily(family.isEmpty() ? face : family);
}

QFont windowFont() {
    QFont f;
    setFace(f, QLatin1String(kDefaultFace));
    f.setPointSizeF(8.25);
    return f;
}

void useWindowFontByDefault() {
    QApplication::setFont(windowFont());
}

QFont helpFont() {
    QFont f = windowFont();
    f.setBold(true);
    return f;
}
