#include "common/curve_labels.h"

#include <cmath>
#include <vector>

#include "common/report_printer.h"

namespace {

// Room kept between two labels, so that they read apart and not only do not
// overlap.
constexpr double kGap = 20;
// How finely the heights around the wanted one are tried.
constexpr double kStep = 10;

struct Box {
    double left, right, top, bottom;
};

// The inked box of a text: its leading and trailing blanks print nothing.
Box inkBox(std::string_view text, double x, double y, double points) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {x, x, y, y};
    const auto last = text.find_last_not_of(' ');
    const double lead = ReportPrinter::textWidthAt(text.substr(0, first), points);
    const double ink = ReportPrinter::textWidthAt(text.substr(first, last - first + 1), points);
    return {x + lead, x + lead + ink, y, y + ReportPrinter::lineHeightAt(points)};
}

bool apart(const Box &a, const Box &b) {
    return a.right + kGap <= b.left || b.right + kGap <= a.left || a.bottom + kGap <= b.top ||
           b.bottom + kGap <= a.top;
}

} // namespace

double freeLabelY(const ReportPrinter &p, double x, double y, std::string_view text, double top,
                  double bottom) {
    if (p.pages().empty())
        return y;
    const double points = p.fontSize();
    const Box wanted = inkBox(text, x, y, points);
    const double height = wanted.bottom - wanted.top;
    // Only the texts beside the label's column and within reach of the band
    // can be in its way.
    std::vector<Box> near;
    for (const TextRun &r : p.pages().back().texts) {
        const Box b = inkBox(r.text, r.x, r.y, r.font.size);
        if (b.right + kGap > wanted.left && wanted.right + kGap > b.left &&
            b.bottom + kGap > std::min(top, y) && b.top < std::max(bottom, y + height) + kGap)
            near.push_back(b);
    }
    const auto freeAt = [&](double at) {
        const Box box{wanted.left, wanted.right, at, at + height};
        for (const Box &b : near)
            if (!apart(box, b))
                return false;
        return true;
    };
    if (freeAt(y))
        return y;
    const double reach = std::max(std::abs(y - top), std::abs(bottom - height - y));
    for (double d = kStep; d <= reach; d += kStep)
        for (const double at : {y - d, y + d})
            if (at >= top && at + height <= bottom && freeAt(at))
                return at;
    return y;
}
