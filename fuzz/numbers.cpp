// Any bytes as a number text, and the first eight as a double: the leading-
// number parse never gives an infinity or not-a-number, and every finite
// number's texts read back as the same number (Str, the number text, the
// plain form, the record fields' encoding).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "check.h"
#include "common/vbtext.h"
#include "distribution/radial_record.h"

namespace {

void checkTexts(double x) {
    const std::string s = Str(x);
    if (!std::isfinite(x)) {
        FUZZ_CHECK(s == " NaN" || s == " Inf" || s == "-Inf");
        return;
    }
    const double back = Val(s);
    // 15 significant digits: within half a unit of the last one (5E-15 of the
    // value at most) and the double's own rounding, or one step of the
    // smallest doubles.
    FUZZ_CHECK(std::fabs(back - x) <= std::max(std::fabs(x) * 5.5e-15, 5e-324));
    FUZZ_CHECK(Str(back) == s);
    FUZZ_CHECK(s[0] == (x < 0 ? '-' : ' '));
    const std::string num = NumText(x);
    FUZZ_CHECK(num == (x < 0 ? s : s.substr(1)));
    FUZZ_CHECK(Val(PlainText(x)) == back);
    FUZZ_CHECK(Val(num) == back);

    for (int width : {4, 5})
        FUZZ_CHECK(static_cast<int>(radial::encodeNumber(x, width).size()) <= width);
    CInt(x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double v = Val(text);
    FUZZ_CHECK(std::isfinite(v));
    checkTexts(v);
    radial::listPressureText(text.substr(0, 4));

    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        checkTexts(x);
        Int(x);
        Fix(x);
        Mid(text, static_cast<int>(size % 7) - 1, static_cast<int>(size % 5) - 1);
    }
    return 0;
}
