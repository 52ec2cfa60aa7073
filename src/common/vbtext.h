#pragma once
// The text-number conventions every window and report uses. Numbers travel as
// text between boxes, fixed texts and files; these are the only conversions.

#include <string>
#include <string_view>

// Leading number of a text: blanks (and tabs) anywhere are skipped, so "1 2"
// reads 12; an optional sign, digits, a decimal point, an exponent ("1.5E3",
// "2e-2"); "&H" hexadecimal; 0 when the text does not begin with a number.
double Val(std::string_view text);

// Shortest decimal form with a leading blank when not negative and no zero
// before the point: Str(0.3) == " .3", Str(-0.1) == "-.1", Str(12) == " 12".
// Up to 15 significant digits; exponent form ("1E+20") for large and small.
std::string Str(double x);
// The same without the leading blank (the number text of x).
std::string NumText(double x);

std::string Trim(std::string_view t);  // blanks removed at both ends (not NULs)
std::string LTrim(std::string_view t);
std::string RTrim(std::string_view t);

double Int(double x);      // largest whole number not above x
double Fix(double x);      // whole part towards zero
long long CInt(double x);  // nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4)

// 1-based substring of n characters from position p (n < 0: to the end);
// positions past the end give "".
std::string Mid(std::string_view t, int p, int n = -1);
std::string Left(std::string_view t, int n);
std::string Right(std::string_view t, int n);
std::string UCase(std::string_view t);
std::string LCase(std::string_view t);
std::string Space(int n);
