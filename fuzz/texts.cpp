// Any bytes as a help or information text: decoded from Windows-1252 for the
// text boxes and encoded back as a box gives its text back. Every byte but the
// five the code page leaves unused comes back as itself, those as "?".
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "common/datafiles.h"
#include "common/help_panel.h"
#include "platform/text_bytes.h"

namespace {
bool unusedByte(unsigned char c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string utf8 = cp1252ToUtf8(bytes);
    const QString shown = fromCp1252(bytes);
    FUZZ_CHECK(shown.size() == static_cast<qsizetype>(size)); // one character per byte
    FUZZ_CHECK(shown.toUtf8().toStdString() == utf8);         // valid UTF-8, nothing lost

    std::string expected(bytes);
    for (char &c : expected)
        if (unusedByte(static_cast<unsigned char>(c)))
            c = '?';
    FUZZ_CHECK(toCp1252(shown) == expected);

    visibilityFromText(bytes);
    return 0;
}
