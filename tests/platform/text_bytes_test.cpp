#include <gtest/gtest.h>

#include <string>

#include "platform/text_bytes.h"

TEST(TextBytes, EveryByteComesBackAndTheUnusedOnesAsAQuestionMark) {
    // The code page leaves five bytes without a character: they show as the
    // replacement character and cannot be written back as any one byte.
    const std::string unused = "\x81\x8D\x8F\x90\x9D";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        const bool isUnused = unused.find(char(b)) != std::string::npos;
        EXPECT_EQ(toCp1252(fromCp1252(byte)), isUnused ? "?" : byte) << "byte " << b;
        if (isUnused)
            EXPECT_EQ(fromCp1252(byte), QString(QChar(0xFFFD))) << "byte " << b;
    }
    EXPECT_EQ(toCp1252(QString::fromUtf8("\u20AC\u017E\u0178\u4E2D")), "\x80\x9E\x9F?");
}

TEST(TextBytes, TheCharactersTheCodePageCannotHoldAreNamedEachOnce) {
    struct Case {
        const char *utf8;
        QStringList expected;
    } cases[] = {
        {"D\u00FCse\u20AC \u0152\u017E \t\r\n", {}}, // Western European letters, controls
        {"\u05DE\u05D8\u05E8\u05D4\u05DE", {"\u05DE", "\u05D8", "\u05E8", "\u05D4"}},
        {"a\u200Fb\u200E\u2028", {"\u200F", "\u200E", "\u2028"}},
        {"\U0001F600\u4E2D", {"\U0001F600", "\u4E2D"}}, // a pair of UTF-16 units is one
        {"\u0080\u0081\u00A0", {"\u0080", "\u0081"}},   // C1 controls, not their bytes
        // A zero-width no-break space is a character here, no byte-order mark.
        {"2\uFEFF\uFEFF", {QString(QChar(0xFEFF))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(charsNotInCp1252(QString::fromUtf8(c.utf8)), c.expected);
    }
}

// A text passes the check exactly when what the writer stores reads back as
// the text: for every character of the Basic Multilingual Plane, a pair of
// surrogates and a lone one.
TEST(TextBytes, TheCheckPassesExactlyWhatTheWriterKeeps) {
    QStringList texts;
    for (char32_t u = 0; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u))
            texts << QString(QChar(char16_t(u)));
    texts << QString::fromUtf8("\U0001F600") << QString(QChar(char16_t(0xD800)));
    for (const QString &t : texts) {
        const bool kept = fromCp1252(toCp1252(t)) == t;
        EXPECT_EQ(charsNotInCp1252(t).isEmpty(), kept)
            << "U+" << QString::number(t.toUcs4().value(0), 16).toStdString();
    }
}
