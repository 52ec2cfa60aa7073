#pragma once
// The colours and the placing helpers that the lateral window's source files
// share when they lay out their panels.

#include <QString>

#include "platform/controls.h"
#include "platform/twips.h"

// Colours as the program writes them (&H00BBGGRR&).
inline constexpr quint32 kWindowBack = 0x00E8E4DC; // light blue-grey
inline constexpr quint32 kPanelBack = 0x00F4F0EA;
inline constexpr quint32 kTitleBlue = 0x00800000;
inline constexpr quint32 kCaptionBlue = 0x00C00000;
inline constexpr quint32 kWarningRed = 0x000000C0;
inline constexpr quint32 kHelpBack = 0x00E0E0E0;
inline constexpr quint32 kHelpText = 0x00FF0000;
inline constexpr quint32 kManifoldGreen = 0x0080FF80;

inline Label *newLabel(QWidget *parent, const char *text, double x, double y, double w, double h) {
    return placeTwips<Label>(parent, x, y, w, h, QString::fromLatin1(text));
}

inline TextBox *box(QWidget *parent, const char *design, double x, double y, double w, double h) {
    auto *b = placeTwips<TextBox>(parent, x, y, w, h);
    b->setText(design);
    return b;
}

inline SSCommand *button(QWidget *parent, const char *text, double x, double y, double w,
                         double h) {
    return placeTwips<SSCommand>(parent, x, y, w, h, QString::fromLatin1(text));
}
