/*
 * Checks field text byte by byte against fixed ASCII ranges, so no locale plays a part; empty text
 * passes the plain-text and number tests and holds no control byte.
 */
#include "common/record_text.h"

bool isControlByte(unsigned char c) {
    return c < 32 || c == 127;
}

bool holdsControlBytes(std::string_view text) {
    for (char c : text)
        if (isControlByte(static_cast<unsigned char>(c)))
            return true;
    return false;
}

std::string blankControlBytes(std::string_view text, std::string_view kept) {
    // Bytes are replaced one for one, so the length stays the same.
    std::string out(text);
    for (char &c : out)
        if (isControlByte(static_cast<unsigned char>(c)) && kept.find(c) == std::string_view::npos)
            c = ' ';
    return out;
}

bool isPlainText(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b > 126)
            return false;
    }
    return true;
}

bool isBlankOrNumber(std::string_view text) {
    std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos)
        return true;
    const std::size_t to = text.find_last_not_of(' ');
    const std::string_view t = text.substr(from, to - from + 1);
    // The trimmed text has at least one byte here, so t[0] is in range.
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "-" or "." has no digit and fails, while ".5" and "7." pass.
    return digits;
}
