#pragma once
// A number written with a fixed count of decimals, for columns whose rows
// should read alike ("0.200" above "0.203").

#include <cstddef>
#include <string>
#include <string_view>

// The plain form (see PlainText) with exactly `decimals` decimals (0 to 15),
// x rounded half up to them first: DecimalsText(0.2, 3) == "0.200",
// DecimalsText(0.2034, 3) == "0.203", DecimalsText(12, 1) == "12.0".
// Exponent forms (1E+20) and non-finite values stay as PlainText writes them.
std::string DecimalsText(double x, int decimals);

// A number text cut to `width` characters where a column or a line has that
// room, but never into its whole part and never to a bare point after it:
// " 12.345" -> " 12.3", " 123.45" -> " 123" (5), and " 12345.6" -> " 12345"
// keeps every digit before the point.
std::string cutNumberText(std::string_view text, std::size_t width);
