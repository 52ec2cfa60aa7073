#include "platform/text_bytes.h"

#include <array>

#include "common/datafiles.h"

namespace {

// The characters of the bytes 0x80..0x9F in Windows-1252; 0 for the five
// bytes the code page leaves unused, which decode as the replacement character
// and so must not be what that character encodes back to.
const std::array<char16_t, 32> &cp1252High() {
    static const std::array<char16_t, 32> table = [] {
        std::array<char16_t, 32> t{};
        for (int b = 0; b < 32; ++b) {
            const QString u = fromCp1252(std::string(1, char(0x80 + b)));
            const char16_t c = u.isEmpty() ? 0 : char16_t(u.at(0).unicode());
            t[std::size_t(b)] = c == 0xFFFD ? 0 : c;
        }
        return t;
    }();
    return table;
}

} // namespace

QString fromCp1252(std::string_view bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

std::string toCp1252(const QString &text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u <= 0xFF) {
            out.push_back(char(u));
            continue;
        }
        char byte = '?';
        const auto &high = cp1252High();
        for (std::size_t b = 0; b < high.size(); ++b)
            if (high[b] == u)
                byte = char(0x80 + b);
        out.push_back(byte);
    }
    return out;
}

QString upToNul(const QString &text) {
    const qsizetype n = text.indexOf(QChar(0));
    return n < 0 ? text : text.left(n);
}

QStringList charsNotInCp1252(const QString &text) {
    QStringList out;
    for (const char32_t u : text.toUcs4()) {
        if (u < 0x80)
            continue;
        const QString ch = QString::fromUcs4(&u, 1);
        if (fromCp1252(toCp1252(ch)) != ch && !out.contains(ch))
            out << ch;
    }
    return out;
}
