#pragma once
// A number written with a fixed count of decimals, for columns whose rows
// should read alike ("0.200" above "0.203").

#include <string>

// The plain form (see PlainText) with exactly `decimals` decimals (0 to 15),
// x rounded half up to them first: DecimalsText(0.2, 3) == "0.200",
// DecimalsText(0.2034, 3) == "0.203", DecimalsText(12, 1) == "12.0".
// Exponent forms (1E+20) and non-finite values stay as PlainText writes them.
std::string DecimalsText(double x, int decimals);
