#include "platform/text_bytes.h"

#include <QSet>

#include <array>

#include "common/datafiles.h"

namespace {

// The character each byte reads back as; 0 for the five bytes the code page
// leaves unused, which decode as the replacement character and so read back
// as no character a text holds.
const std::array<char16_t, 256> &cp1252Chars() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString u = fromCp1252(std::string(1, char(b)));
            const char16_t c = u.size() == 1 ? char16_t(u.at(0).unicode()) : 0;
            t[std::size_t(b)] = c == 0xFFFD ? 0 : c;
        }
        return t;
    }();
    return table;
}

// The byte the writer stores for one UTF-16 unit: itself up to U+00FF, the
// byte that reads back as it above, "?" when no byte does.
char storedByte(char16_t u) {
    if (u <= 0xFF)
        return char(u);
    const auto &chars = cp1252Chars();
    for (std::size_t b = 0x80; b < 0xA0; ++b)
        if (chars[b] == u)
            return char(b);
    return '?';
}

// Whether the byte stored for the unit reads back as the unit itself.
bool readsBack(char16_t u) {
    return cp1252Chars()[static_cast<unsigned char>(storedByte(u))] == u;
}

} // namespace

QString fromCp1252(std::string_view bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

std::string toCp1252(const QString &text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar ch : text)
        out.push_back(storedByte(ch.unicode()));
    return out;
}

QString upToNul(const QString &text) {
    const qsizetype n = text.indexOf(QChar(0));
    return n < 0 ? text : text.left(n);
}

QStringList charsNotInCp1252(const QString &text) {
    // Each character is judged by the bytes toCp1252 stores for its UTF-16
    // units, read back: the check and the writer cannot disagree.
    QStringList out;
    QSet<QString> named;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            n = 2;
        bool kept = true;
        for (qsizetype k = i; k < i + n; ++k)
            kept = kept && readsBack(text.at(k).unicode());
        const QString ch = text.mid(i, n);
        if (!kept && !named.contains(ch)) {
            named.insert(ch);
            out << ch;
        }
        i += n;
    }
    return out;
}
