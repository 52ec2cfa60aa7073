#pragma once
// Short forms the lateral window's source files use to read and write its
// boxes and labels as Windows-1252 text.

#include <string>
#include <string_view>

#include "platform/controls.h"

inline std::string text(const TextBox *b) {
    return b->textBytes();
}

inline void put(TextBox *b, std::string_view t) {
    b->setText(t);
}

inline void put(Label *l, std::string_view t) {
    l->setCaption(t);
}
