#include "common/input_check.h"

#include <charconv>
#include <cmath>

#include "common/datafiles.h"
#include "common/vbtext.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\0';
}

bool endsCell(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

// Blanks and NULs around the text, and the line breaks and tabs a copied
// spreadsheet cell brings before or after its value.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (isBlank(t.front()) || endsCell(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && (isBlank(t.back()) || endsCell(t.back())))
        t.remove_suffix(1);
    return t;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 sequence that starts t, or 0 when t does not
// start with a whole, well-formed one.
std::size_t utf8Length(std::string_view t) {
    const auto byte = [&t](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char lead = byte(0);
    const std::size_t n = lead < 0x80                   ? 1
                          : lead >= 0xC2 && lead < 0xE0 ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    if (n == 0 || n > t.size())
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return n;
}

// The code of a half of a UTF-16 pair that the text holds alone, written
// as the three bytes its code would take in UTF-8; 0 for anything else.
char32_t loneSurrogate(std::string_view t) {
    const auto byte = [&t](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    if (t.size() < 3 || byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF ||
        (byte(2) & 0xC0) != 0x80)
        return 0;
    return 0xD000 | char32_t(byte(1) & 0x3F) << 6 | char32_t(byte(2) & 0x3F);
}

// The text as the error line quotes it: its first characters; a line break
// or a tab (which separate pasted cells) and a NUL (which ends a fixed text)
// as a blank, any other control character and a lone half of a UTF-16 pair
// by its code ("<U+0001>", "<U+D83D>"). A byte that begins
// no UTF-8 character is read as Windows-1252, so that the line is UTF-8
// whatever it was given.
std::string quoted(std::string_view t) {
    constexpr std::size_t kShown = 16;
    std::string q = "\"";
    std::size_t shown = 0;
    while (!t.empty() && shown < kShown) {
        const std::size_t n = utf8Length(t);
        const unsigned char c = static_cast<unsigned char>(t.front());
        if (n == 1 && (c == 0 || endsCell(static_cast<char>(c))))
            q += ' ';
        else if (n == 1)
            q += c < 32 || c == 127 ? '<' + characterCode(c) + '>'
                                    : std::string(1, static_cast<char>(c));
        else if (const char32_t half = loneSurrogate(t))
            q += '<' + characterCode(half) + '>';
        else if (n > 1)
            q += t.substr(0, n);
        else
            q += cp1252ToUtf8(t.substr(0, 1));
        t.remove_prefix(n == 0 ? 1 : n);
        ++shown;
    }
    if (!t.empty())
        q += "...";
    q += '"';
    return q;
}

bool inRange(const NumberRule &r, double v) {
    return (r.aboveMin ? r.min < v : r.min <= v) && v <= r.max;
}

std::string rangeText(const NumberRule &r) {
    const std::string range = r.aboveMin
                                  ? "above " + NumText(r.min) + " and at most " + NumText(r.max)
                                  : "from " + NumText(r.min) + " to " + NumText(r.max);
    return r.zeroAllowed && !inRange(r, 0) ? "0 or " + range : range;
}

// The whole-text parse; `beyond` tells a number too large or too small for a
// double from a text that is no number.
std::optional<double> parseWhole(std::string_view text, bool &beyond) {
    beyond = false;
    const std::string_view t = trimmed(text);
    std::string num; // the same number in the form from_chars reads
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            num += '-';
        ++i;
    }
    bool digits = false;
    while (i < t.size() && isDigit(t[i])) {
        num += t[i++];
        digits = true;
    }
    if (i < t.size() && t[i] == '.') {
        if (!digits)
            num += '0';
        num += t[i++];
        while (i < t.size() && isDigit(t[i])) {
            num += t[i++];
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        num += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            num += t[i++];
        bool expDigits = false;
        while (i < t.size() && isDigit(t[i])) {
            num += t[i++];
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        beyond = true;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != num.data() + num.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::string characterCode(char32_t u) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (; u != 0 || digits.size() < 4; u >>= 4)
        digits.insert(digits.begin(), kHex[u & 15]);
    return "U+" + digits;
}

bool holdsSeveralCells(std::string_view text) {
    // Trimmed, the text ends in something else than a line break, tab or
    // blank, so any line break or tab left in it has more after it.
    return trimmed(text).find_first_of("\t\r\n") != std::string_view::npos;
}

std::string withoutCellEnds(std::string_view text) {
    // Unless the text holds several cells, its tabs and line breaks all
    // stand before or after its value.
    if (holdsSeveralCells(text))
        return std::string(text);
    std::string out;
    for (char c : text)
        if (!endsCell(c))
            out += c;
    return out;
}

std::string severalCellsError(const std::string &boxName, std::string_view text) {
    return boxName + ": " + quoted(trimmed(text)) +
           " holds a line break or tab between values; enter one value.";
}

std::optional<double> wholeNumber(std::string_view text) {
    bool beyond = false;
    return parseWhole(text, beyond);
}

bool beyondDouble(std::string_view text) {
    bool beyond = false;
    parseWhole(text, beyond);
    return beyond;
}

namespace {

// The text with its one comma read as a decimal point, where that makes a
// number: "1,5" gives "1.5". Nothing where it does not, and for three digits
// after the comma ("1,500"), which may as well separate thousands.
std::optional<std::string> pointForComma(std::string_view text) {
    const std::string_view t = trimmed(text);
    const std::size_t comma = t.find(',');
    if (comma == std::string_view::npos || t.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    std::size_t digits = 0;
    while (comma + 1 + digits < t.size() && t[comma + 1 + digits] >= '0' &&
           t[comma + 1 + digits] <= '9')
        ++digits;
    if (digits == 0 || digits == 3)
        return std::nullopt;
    std::string withPoint(t);
    withPoint[comma] = '.';
    if (!wholeNumber(withPoint))
        return std::nullopt;
    return withPoint;
}

} // namespace

CheckedNumber checkNumber(std::string_view text, const NumberRule &rule) {
    CheckedNumber c;
    if (trimmed(text).empty()) {
        if (!rule.emptyIsZero) {
            c.problem = NumberProblem::Empty;
            c.error = rule.name + " is empty.";
            return c;
        }
    } else if (bool beyond = false; const std::optional<double> v = parseWhole(text, beyond)) {
        c.value = *v;
    } else if (beyond) {
        c.problem = NumberProblem::OutOfRange;
        c.error = rule.name + " must be " + rangeText(rule) + ".";
        return c;
    } else {
        c.problem = NumberProblem::NotANumber;
        c.error = holdsSeveralCells(text)
                      ? severalCellsError(rule.name, text)
                      : rule.name + ": " + quoted(trimmed(text)) + " is not a number.";
        if (const auto point = rule.commaHint ? pointForComma(text) : std::nullopt) {
            c.error.pop_back();
            c.error += "; type a point: " + *point + ".";
        }
        return c;
    }
    if (c.value == 0 && rule.zeroAllowed)
        return c;
    if (!inRange(rule, c.value)) {
        c.problem = NumberProblem::OutOfRange;
        c.error = rule.name + " must be " + rangeText(rule) + ".";
    }
    return c;
}
