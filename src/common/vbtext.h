#pragma once
// The text-number conventions every window and report uses. Numbers travel as
// text between boxes, fixed texts and files; these are the only conversions.
// All of them are independent of the process locale: the decimal point is ".".

#include <string>
#include <string_view>

// Leading number of a text: blanks, tabs and line ends anywhere are skipped,
// so "1 2" reads 12; an optional sign, digits, a decimal point, an exponent
// introduced by E, e, D or d ("1.5E3", "2e-2", "1D2"); "&H" hexadecimal and
// "&O" octal ("&H1F" is 31; four digits or fewer read as a signed 16-bit
// value, so "&HFFFF" is -1, up to eight as a signed 32-bit value). 0 when the
// text does not begin with a number, and 0 for a number too large for a double
// (rather than an infinity that would flow on into the computations).
double Val(std::string_view text);

// Shortest decimal form with a leading blank when not negative and no zero
// before the point: Str(0.3) == " .3", Str(-0.1) == "-.1", Str(12) == " 12",
// Str(0) == " 0". At most 15 significant digits, rounded, trailing zeros and a
// trailing point dropped (Str(1.0 / 3) == " .333333333333333"). Magnitudes of
// 1E15 and above, or below 1E-4, take the exponent form with at least two
// exponent digits: " 1E+15", " 1.5E-07", "-2.5E+20"; 0.0001 stays " .0001".
// Not-a-number and infinities give " NaN", " Inf" and "-Inf". Val reads every
// finite Str back to the same 15 digits, the largest doubles included
// (" 1.79769313486231E+308", not rounded up beyond the range).
std::string Str(double x);
// The number text of x: Str without its leading blank (".3", "-.1", "12").
std::string NumText(double x);
// The plain form: as NumText but with a zero before the point of a magnitude
// below 1 ("0.3", "-0.1", "12", "1E+20"); how a number variant turns into text.
std::string PlainText(double x);

std::string Trim(std::string_view t); // blanks removed at both ends (not NULs, not tabs)
std::string LTrim(std::string_view t);
std::string RTrim(std::string_view t);

double Int(double x);     // largest whole number not above x
double Fix(double x);     // whole part towards zero
long long CInt(double x); // nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4); NaN -> 0

// 1-based substring of n characters from position p (n < 0: to the end);
// positions past the end give "", a position below 1 counts as 1.
std::string Mid(std::string_view t, int p, int n = -1);
std::string Left(std::string_view t, int n);  // n <= 0 gives ""
std::string Right(std::string_view t, int n); // n <= 0 gives ""
std::string UCase(std::string_view t);        // ASCII letters only; other bytes kept
std::string LCase(std::string_view t);
std::string Space(int n); // n blanks; n <= 0 gives ""
