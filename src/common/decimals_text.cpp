/*
 * Both functions edit a number's text around its decimal point: one rounds first and then pads
 * with zeros, the other only cuts, without rounding.
 */
#include "common/decimals_text.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"

std::string DecimalsText(double x, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals);
    const double rounded = Int(x * scale + 0.5) / scale;
    // Scaling a huge x can overflow to infinity; x itself is then written.
    std::string t = PlainText(std::isfinite(rounded) ? rounded : x);
    if (t.find_first_not_of("-0123456789.") != std::string::npos)
        return t; // an exponent form or a non-finite value
    const std::size_t point = t.find('.');
    const int have = point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
    if (decimals > 0 && point == std::string::npos)
        t += '.';
    if (have < decimals)
        t.append(static_cast<std::size_t>(decimals - have), '0');
    return t;
}

std::string cutNumberText(std::string_view text, std::size_t width) {
    const std::size_t point = text.find('.');
    // Without a point, find gives npos, the largest size_t, so max keeps the whole text whatever
    // the width.
    std::string t(text.substr(0, std::max(width, point)));
    if (point != std::string_view::npos && t.size() == point + 1)
        t.pop_back(); // no decimal left after the point
    return t;
}
