#include "vbtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// A carriage return counts as a line feed does, so that a value pasted with
// the CR LF line end of a copied cell ("\r\n5") reads as with LF alone.
bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads &H / &O digits (blanks already removed). Short literals are signed
// 16-bit values and longer ones signed 32-bit, as the classic parse reads them.
double radixValue(std::string_view digits, int radix) {
    std::uint64_t v = 0;
    std::size_t used = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= radix)
            break;
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4))
            return 0; // far beyond any value the parse can hold
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        ++used;
    }
    if (used == 0)
        return 0;
    if (v <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
    if (v <= 0xFFFFFFFFull)
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    return static_cast<double>(v);
}

// Decimal digits (at most 15 significant, trailing zeros removed) and the
// decimal exponent of the first digit: x == 0.d1d2d3... * 10^(exp + 1).
struct Digits {
    bool negative = false;
    std::string digits;
    int exp = 0;
};

Digits decompose(double x) {
    Digits d;
    d.negative = x < 0;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), d.exp);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // The largest doubles round up past the largest double at 15 digits
    // (1.79769313486232E+308), which would read back as no number at all.
    // They keep the largest 15-digit text that still reads back as a double.
    constexpr std::string_view largest = "179769313486231";
    if (d.exp == 308 && d.digits > largest)
        d.digits = largest;
    return d;
}

enum class Form { Str, Num, Plain };

std::string format(double x, Form form) {
    if (std::isnan(x))
        return form == Form::Str ? " NaN" : "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Inf" : (form == Form::Str ? " Inf" : "Inf");
    if (x == 0) // also -0
        return form == Form::Str ? " 0" : "0";

    Digits d = decompose(x);
    std::string out;
    if (d.negative)
        out = "-";
    else if (form == Form::Str)
        out = " ";

    if (d.exp >= 15 || d.exp < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += 'E';
        out += d.exp < 0 ? '-' : '+';
        int a = std::abs(d.exp); // at most 324
        if (a >= 100)
            out += static_cast<char>('0' + a / 100);
        out += static_cast<char>('0' + a / 10 % 10);
        out += static_cast<char>('0' + a % 10);
        return out;
    }
    if (d.exp >= 0) {
        std::size_t whole = static_cast<std::size_t>(d.exp) + 1;
        if (d.digits.size() <= whole) {
            out += d.digits;
            out.append(whole - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, whole);
            out += '.';
            out.append(d.digits, whole);
        }
        return out;
    }
    if (form == Form::Plain)
        out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-d.exp - 1), '0');
    out += d.digits;
    return out;
}

} // namespace

double Val(std::string_view text) {
    // Keep only the characters the parse looks at; blanks vanish anywhere.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!skipped(c))
            s.push_back(c);

    if (s.size() >= 2 && s[0] == '&') {
        char k = s[1];
        if (k == 'H' || k == 'h')
            return radixValue(std::string_view(s).substr(2), 16);
        if (k == 'O' || k == 'o')
            return radixValue(std::string_view(s).substr(2), 8);
        return 0;
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string num; // digits '.' digits ['e' sign digits], for from_chars
    bool anyDigit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigit = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigit = true;
        }
        if (expDigit) // "1E" or "1E+" reads as 1
            num += exp;
    }
    if (num.front() == '.')
        num.insert(num.begin(), '0');

    double v = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives 0 (see header); too small is a zero anyway.
        v = 0;
    } else if (r.ec != std::errc()) {
        v = 0;
    }
    return negative ? -v : v;
}

std::string Str(double x) {
    return format(x, Form::Str);
}
std::string NumText(double x) {
    return format(x, Form::Num);
}
std::string PlainText(double x) {
    return format(x, Form::Plain);
}

std::string LTrim(std::string_view t) {
    std::size_t b = t.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(t.substr(b));
}

std::string RTrim(std::string_view t) {
    std::size_t e = t.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(t.substr(0, e + 1));
}

std::string Trim(std::string_view t) {
    return LTrim(RTrim(t));
}

double Int(double x) {
    return std::floor(x);
}
double Fix(double x) {
    return std::trunc(x);
}

long long CInt(double x) {
    if (std::isnan(x))
        return 0;
    constexpr double lim = 9.2e18; // beyond long long: clamp rather than overflow
    if (x >= lim)
        return std::numeric_limits<long long>::max();
    if (x <= -lim)
        return std::numeric_limits<long long>::min();
    double f = std::floor(x);
    double frac = x - f; // exact for doubles
    long long r = static_cast<long long>(f);
    if (frac > 0.5 || (frac == 0.5 && (r % 2 != 0)))
        ++r;
    return r;
}

std::string Mid(std::string_view t, int p, int n) {
    if (p < 1)
        p = 1;
    std::size_t start = static_cast<std::size_t>(p - 1);
    if (start >= t.size() || n == 0)
        return {};
    std::size_t count = n < 0 ? std::string_view::npos : static_cast<std::size_t>(n);
    return std::string(t.substr(start, count));
}

std::string Left(std::string_view t, int n) {
    if (n <= 0)
        return {};
    return std::string(t.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view t, int n) {
    if (n <= 0)
        return {};
    std::size_t k = std::min(t.size(), static_cast<std::size_t>(n));
    return std::string(t.substr(t.size() - k));
}

std::string UCase(std::string_view t) {
    std::string s(t);
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string LCase(std::string_view t) {
    std::string s(t);
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Space(int n) {
    return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ' ');
}
