#pragma once
// Checks on the recorded texts of a printed chart: the labels and titles below
// the length axis and left of the grid, and the labels at the curves' ends,
// must not touch one another, and a label left of the grid must end short of
// the axis line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/report_printer.h"

namespace chart_check {

// The glyph box of a run: from its top to the foot of its descenders.
inline double runHeight(const TextRun &r) {
    return (0.905 + 0.212) * r.font.size * 20;
}

// The inked span of a run: its leading and trailing blanks print nothing.
struct Span {
    double left, right;
};
inline Span inked(const TextRun &r) {
    const auto first = r.text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {r.x, r.x};
    const auto last = r.text.find_last_not_of(' ');
    const double lead = ReportPrinter::textWidthAt(r.text.substr(0, first), r.font.size);
    const double ink =
        ReportPrinter::textWidthAt(r.text.substr(first, last - first + 1), r.font.size);
    return {r.x + lead, r.x + lead + ink};
}

inline bool touches(const TextRun &a, const TextRun &b) {
    const Span sa = inked(a), sb = inked(b);
    return sa.left < sb.right && sb.left < sa.right && a.y < b.y + runHeight(b) &&
           b.y < a.y + runHeight(a);
}

inline bool isFigure(const std::string &t) {
    const auto first = t.find_first_not_of(' ');
    return first != std::string::npos && (std::isdigit(static_cast<unsigned char>(t[first])) ||
                                          t[first] == '-' || t[first] == '.');
}

// A curve's own label (" .2 m.", "12 in.") stands at the curve's end, not on an axis.
inline bool curveLabel(const std::string &t) {
    return isFigure(t) && (t.ends_with(" m.") || t.ends_with(" in.") || t.ends_with(" fit"));
}

// The texts of the chart on one page: every run below chartTop that stands
// left of gridLeft or at or below the axis line axisY, and every curve label.
inline std::vector<TextRun> chartTexts(const ReportPrinter &p, int page, double chartTop,
                                       double gridLeft, double axisY) {
    std::vector<TextRun> out;
    for (const TextRun &r : p.pages()[static_cast<std::size_t>(page)].texts)
        if (r.y > chartTop && (r.x < gridLeft || r.y >= axisY - 100 || curveLabel(r.text)))
            out.push_back(r);
    return out;
}

// Returns how many texts were checked, so a caller can see the chart was found.
inline int expectApart(const ReportPrinter &p, int page, double chartTop, double gridLeft,
                       double axisY, const std::string &what) {
    const std::vector<TextRun> runs = chartTexts(p, page, chartTop, gridLeft, axisY);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].x < gridLeft && runs[i].y < axisY - 100 && isFigure(runs[i].text) &&
            !curveLabel(runs[i].text)) {
            EXPECT_LE(inked(runs[i]).right, gridLeft) << what << ": \"" << runs[i].text << "\"";
        }
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            EXPECT_FALSE(touches(runs[i], runs[j]))
                << what << ": \"" << runs[i].text << "\" at " << runs[i].x << "," << runs[i].y
                << " and \"" << runs[j].text << "\" at " << runs[j].x << "," << runs[j].y;
    }
    return static_cast<int>(runs.size());
}

// The chart's vertical axis: the longest line drawn at x on the page, from
// its top to its foot; {0, 0} when there is none.
struct Extent {
    double top = 0, bottom = 0;
};
inline Extent verticalAxis(const ReportPrinter &p, int page, double x) {
    Extent axis;
    for (const Drawing &d : p.pages()[static_cast<std::size_t>(page)].drawings)
        if (d.kind == DrawKind::Line && d.x1 == x && d.x2 == x) {
            const double top = std::min(d.y1, d.y2), bottom = std::max(d.y1, d.y2);
            if (bottom - top > axis.bottom - axis.top)
                axis = {top, bottom};
        }
    return axis;
}

// How many curve labels one page holds.
inline int curveLabels(const ReportPrinter &p, int page) {
    int n = 0;
    for (const TextRun &r : p.pages()[static_cast<std::size_t>(page)].texts)
        n += curveLabel(r.text);
    return n;
}

} // namespace chart_check
