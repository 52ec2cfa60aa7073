#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "platform/fonts.h"
#include "platform/shown_text.h"

namespace {

// Keeps a U+FEFF at the start, which QString::fromUtf8 drops as a byte-order mark.
QString u8(const char *s) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(s));
}

} // namespace

// A refusal shows what was typed character by character; a character that
// shows nothing of its own is named by its code, so that a blank typed as a
// no-break space, a joiner or an accent alone never reads as something else.
TEST(ShownText, NamesACharacterThatShowsNothingByItsCode) {
    const QFont font = windowFont();
    struct Case {
        const char *text, *shown; // UTF-8
    } cases[] = {
        {" 10", " 10"},
        {"\u00A010", "<U+00A0>10"},             // a no-break space
        {"5\u0301", "5<U+0301>"},               // a combining accent
        {"\u00E9", "\u00E9"},                   // a letter with its accent
        {"1\uFE0F", "1<U+FE0F>"},               // a variation selector
        {"\uFEFF2", "<U+FEFF>2"},               // a zero-width no-break space
        {"2\u200D\u200F", "2<U+200D><U+200F>"}, // a joiner and a direction mark
        {"\u2028\u3000", "<U+2028><U+3000>"},   // a line separator, an ideographic blank
        {"\u0085\uE000", "<U+0085><U+E000>"},   // a C1 control, a private-use code
        {"\u0661\u0662", "\u0661\u0662"},       // Arabic-Indic digits
        {"\u05DE\u05D8", "\u05DE\u05D8"},       // Hebrew letters
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shownText(u8(c.text), font), u8(c.shown));
    }
    EXPECT_EQ(shownCharacter(U'\u200D', font), QStringLiteral("U+200D"));
    EXPECT_EQ(shownCharacter(U'\u00C6', font), u8("\u00C6"));
    EXPECT_EQ(refusalLine("Box: \"\xC2\xA0"
                          "10\" is not a number.",
                          font),
              u8("Box: \"<U+00A0>10\" is not a number."));
    EXPECT_EQ(refusalLine("\xEF\xBB\xBF"
                          "2",
                          font),
              u8("<U+FEFF>2"));
}

// A character no installed font can draw would show as an empty box: it is
// named by its code; one a font has shows as itself. The fonts are asked
// here one family at a time, apart from the fallback the window relies on.
TEST(ShownText, NamesACharacterNoFontCanDrawByItsCode) {
    const QFont font = windowFont();
    const QStringList families = QFontDatabase::families();
    for (const char32_t u : {U'\uFF11', U'\u4E2D', U'\u0661', U'\U0001D11E', U'\U0001F600'}) {
        bool someFontHasIt = false;
        for (const QString &family : families)
            someFontHasIt = someFontHasIt || QRawFont::fromFont(QFont(family)).supportsCharacter(u);
        const QString code = QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(shownCharacter(u, font), someFontHasIt ? QString::fromUcs4(&u, 1) : code)
            << code.toStdString();
    }
}
