#pragma once
// The faces the windows and reports were laid out with, each mapped once to
// an installed font of the same metrics, so that captions fit the twip
// geometry they were designed for: the face itself where it is installed,
// else its metric-compatible free stand-in (the Liberation family has the
// widths of Arial, Times New Roman and Courier New), else a narrow sans of
// the system.

#include <QFont>
#include <QString>

// The windows' own face, used wherever a control names none.
inline constexpr const char *kDefaultFace = "MS Sans Serif";

// The installed family that stands for face; empty when none of its
// stand-ins is installed (the system's default sans then).
QString screenFamily(const QString &face);

// The family of the windows' default face.
QString uiFontFamily();

// Sets f's family to the one that stands for face (the face's name itself
// when none of its stand-ins is installed), keeping f's size and style.
void setFace(QFont &f, const QString &face);

// The windows' own font: the default face at 8.25 points.
QFont windowFont();

// Makes the windows' own font the application's default, so that whatever is
// given no font of its own (a message box, the printer dialog, a grid or a
// page image painted outside a window) shows the program's face, never the
// desktop's.
void useWindowFontByDefault();

// Bold 8.25 points in the default face: the help boxes' font.
QFont helpFont();
