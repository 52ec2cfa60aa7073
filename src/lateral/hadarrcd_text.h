#pragma once
// Short forms the lateral window's source files use to read and write its
// boxes and labels as Windows-1252 text, and to show a refusal that quotes a
// box as typed.

#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/shown_text.h"

// What the head label of a velocity box says in place of figures when the
// box's text is refused; the note line says why.
inline constexpr const char *kVelocityRefused = "Not flushed: velocity refused";

// What the flushing panels say while the lateral's boxes describe another
// lateral than the one calculated.
inline constexpr const char *kLateralToCalculate =
    "The lateral must be calculated again: its boxes changed since \"Calculate\". Press "
    "\"Return\", then \"Calculate\".";

inline std::string text(const TextBox *b) {
    return b->textBytes();
}

inline void put(TextBox *b, std::string_view t) {
    b->setText(t);
}

inline void put(Label *l, std::string_view t) {
    l->setCaption(t);
}

// A line of the number checks (UTF-8), which quotes a box as typed.
inline void putRefusal(Label *l, std::string_view line) {
    l->setCaption(refusalLine(line, l->font()));
}
