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
