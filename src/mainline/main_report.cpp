#include "mainline/main_report.h"

#include <algorithm>
#include <cmath>

#include "app/shared_state.h"
#include "common/axis_steps.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/vbtext.h"

namespace mainline {

namespace {

constexpr double kLeft = 1000;
constexpr double kAxisRight = 10000;
// The curve block: from its title to the chart's top line, room for the
// title and the loss axis's two-line title; under the chart's bottom line,
// room for the length labels and the length axis's title.
constexpr double kCurveTitleRoom = 800;
constexpr double kCurveFootRoom = 450;
// The chart is at least as tall as on the fixed place of a short table and
// at most as tall as it is wide; on a page of its own it starts here.
constexpr double kMinCurveHeight = 3500;
constexpr double kMaxCurveHeight = kAxisRight - kLeft;
constexpr double kCurvePageTop = 1000;

struct CurveLayout {
    double titleTop = 0;
    double axisTop = 0;    // the chart's top line
    double axisBottom = 0; // the length axis
};

std::string fit(const std::string &t, std::size_t width) {
    std::string s = t.substr(0, width);
    s.resize(width, ' ');
    return s;
}

void printTitles(ReportPrinter &p, const ModeFlags &m) {
    p.setFontSize(16);
    p.setCurrentX(kLeft);
    const std::pair<int, const char *> titles[] = {
        {m.HeadLossMode, "Head Loss Calculation Results"},
        {m.OptimalPipeMode, "Optimal Pipe Calculation Results"},
        {m.IdealTelescopeMode, "Ideal Telescope Pipe Calculation Results"},
        {m.LimitedTelescopeMode, " Telescope Main/Submain Pipe Calculation Results"}};
    for (const auto &[flag, title] : titles)
        if (flag == 1)
            p.print({title});
    p.print();
}

void printTotals(ReportPrinter &p, const MainReportInputs &in, bool us) {
    p.setFontSize(12);
    struct Row {
        const char *metric, *usa, *spacer;
    };
    const Row rows[] = {{"Total Head Loss (m.)", "Total Head Loss (psi)", " "},
                        {"Total Flow (m3/hr)", "Total Flow (gpm)", " "},
                        {"Total Length (m.)", "Total Length (ft)", "  "},
                        {"Total Slope (m.)", "Total Slope (ft)", "   "},
                        {"Max. Flow Velocity m/s", "Max. Flow Velocity ft/s", nullptr}};
    // The five values stand in one column: the print zone that follows the
    // widest caption. Each caption's own zone step would put the values of
    // the narrower captions a zone further left.
    const auto captionOf = [&](const Row &r) {
        return std::string(us ? r.usa : r.metric) + (r.spacer ? r.spacer : "");
    };
    double widest = 0;
    for (const Row &r : rows)
        widest = std::max(widest, p.textWidth(captionOf(r)));
    for (int i = 0; i < 5; ++i) {
        p.setCurrentX(kLeft);
        p.print({captionOf(rows[i]), rp::stay});
        p.setCurrentX(kLeft + widest);
        p.print({rp::zone, in.labels[std::size_t(i)]});
        p.print();
    }
}

// The column heads under a page head, on every page of the table.
void printColumnHeads(ReportPrinter &p, bool us) {
    p.print();
    p.setFontSize(8);
    p.setCurrentX(kLeft);
    p.print({"Line", rp::zone, "O.D.", rp::zone, "Standard", rp::zone, "Class", rp::zone,
             "Sections", rp::zone, "Outlet", rp::zone, "No.Of", rp::zone, "Head", rp::zone, "Total",
             rp::zone, "Flow"});
    p.setCurrentX(kLeft);
    p.print({"No.", rp::zone, "", rp::zone, "", rp::zone, "", rp::zone, "Slope", rp::zone, "Flow",
             rp::zone, "Outlets", rp::zone, "Loss", rp::zone, "Length", rp::zone, "Velociti"});
    p.setCurrentX(kLeft);
    // The units stand under their columns: the first under "Sections Slope".
    std::vector<rp::Item> units;
    for (int i = 0; i < 4; ++i) {
        units.emplace_back("");
        units.push_back(rp::zone);
    }
    const char *const metric[] = {"(m.)", "(m3/h)", "", "(m.)", "(m.)", "(m/s)"};
    const char *const usa[] = {"(ft)", "(gpm)", "", "(psi)", "(ft)", "(ft/s)"};
    for (int i = 0; i < 6; ++i) {
        units.emplace_back(us ? usa[i] : metric[i]);
        if (i < 5)
            units.push_back(rp::zone);
    }
    p.print(units);
    p.setCurrentX(kLeft);
    p.print({std::string(182, '-')});
}

// The table; true when some row showed an inner diameter for its outer one.
bool printTable(ReportPrinter &p, SharedState &s, const MainReportInputs &in, bool us) {
    const FrameVariant &v = frameVariant(ReportKind::MainSubmain);
    FrameCounters c{s.PageNumber, s.LoopIndex2, s.PatternPageNumber};
    printPageHead(p, v, c);
    printColumnHeads(p, us);
    bool innerShown = false;
    for (const auto &line : in.lines) {
        if (advanceRow(p, v, c)) {
            printColumnHeads(p, us);
        } else if (p.currentY() + p.lineHeight() > p.pageHeight()) {
            // The first page holds fewer rows than the count allows under its
            // totals: a row that would run past the foot opens the next page
            // with its head, and the count starts again there.
            startNewPage(p, v, c);
            printColumnHeads(p, us);
            c.LoopIndex2 = 1;
        }
        if (Val(line[2]) == 0)
            break;
        std::string b = fit(line[13], 9);
        if (Trim(b).empty()) {
            b = fit("**" + Trim(line[2]), 9);
            innerShown = true;
        }
        std::string cc = fit(line[14], 9);
        if (Trim(cc).empty())
            cc = fit("***" + Trim(line[3]), 9);
        p.setCurrentX(kLeft);
        p.print({fit(line[0], 9), rp::zone, b, rp::zone, cc, rp::zone, fit(line[15], 13), rp::zone,
                 fit(line[5], 9), rp::zone});
        p.print({fit(line[6], 9), rp::zone, fit(line[7], 9), rp::zone, fit(line[8], 9), rp::zone,
                 fit(line[10], 9), rp::zone, fit(line[12], 9)});
    }
    return innerShown;
}

// The curve block from `top` down: its title, the loss axis's title above
// the chart, and the chart, as tall as the page allows below the table
// (never taller than it is wide), with its length labels and title under it.
CurveLayout curveLayoutAt(double top, double pageHeight) {
    CurveLayout c;
    c.titleTop = top;
    c.axisTop = top + kCurveTitleRoom;
    c.axisBottom = std::min(c.axisTop + kMaxCurveHeight, pageHeight - kCurveFootRoom);
    return c;
}

void printCurve(ReportPrinter &p, SharedState &s, const MainReportInputs &in, bool us,
                const CurveLayout &box) {
    p.setCurrentX(kLeft);
    p.setCurrentY(box.titleTop);
    p.setFontSize(12);
    p.print({"Head Loss Curve"});
    p.setFontSize(8);
    // The loss axis's title stands above the top loss label, clear of it.
    p.moveTo(300, box.axisTop - 50 - 2 * p.lineHeight() - 50);
    p.print({"Pressure"});
    p.moveTo(300, box.axisTop - 50 - p.lineHeight() - 50);
    p.print({us ? "loss in psi" : "loss in m."});

    double sum = 0;
    for (const auto &line : in.lines)
        sum += Val(line[8]);
    const double length = Val(in.totalLength);
    const double step = length > 3000 ? 10 : 1;
    const double scale = length / step;
    s.PlotStep = step;
    s.PlotScale = scale;
    // A run shorter than one step has no length to spread the curve over:
    // the axes and the first length line stand alone.
    const bool hasLength = scale > 0;
    const auto X = [&](double i) { return hasLength ? kLeft + i * 9000 / scale : kLeft; };

    p.setDrawWidth(9);
    p.line(kLeft, box.axisTop, kLeft, box.axisBottom, kBlack);
    p.line(kLeft, box.axisBottom, kAxisRight, box.axisBottom, kBlack);
    // Label and grid steps widen along a long run so that no two labels touch.
    const AxisSteps steps =
        axisSteps(scale, kAxisRight - kLeft, p.textWidth(Str(Int(length + 0.5)) + " "),
                  {10, us ? 60 : 50, us ? 120 : 50});
    for (int i = 0; i <= scale; i += steps.grid) {
        p.setDrawWidth(i % steps.thick == 0 ? 3 : 1);
        p.line(X(i), box.axisTop, X(i), box.axisBottom, paletteColor(11));
        if (i % steps.label == 0) {
            p.moveTo(X(i) - 100, box.axisBottom + 50);
            p.print({rp::num(Int(i * length / scale + 0.5))});
        }
    }
    // Below the labels.
    p.moveTo(4600, box.axisBottom + 50 + p.lineHeight());
    p.print({us ? "Langth of run in fit" : "Langth of run in m"});
    // The loss labels and the curve share one scale: the total loss at the
    // top line, or the curve's own top where that is higher. A run whose
    // total is 0 or less (a falling main, tiny flows) scales by the curve's
    // highest point, so that no label reads below 0 beside a curve drawn
    // upwards from the axis; a curve that is 0 throughout lies on the axis.
    const double highest =
        in.curve.empty() ? 0 : *std::max_element(in.curve.begin(), in.curve.end());
    const double top = std::max({sum, highest, 0.0});
    const double height = box.axisBottom - box.axisTop;
    for (int i = 0; i <= 40; ++i) {
        p.setDrawWidth(i % 5 == 0 ? 3 : 1);
        const double y = box.axisBottom - i * height / 40;
        p.line(kLeft, y, kAxisRight, y, paletteColor(11));
        if (i % 10 == 0) {
            // A long figure moves left so that it ends short of the axis.
            const double value = Int(i * top / 4 + 0.5) / 10;
            p.moveTo(labelLeftOfAxis(600, p.textWidth(Str(value) + " "), kLeft), y - 50);
            p.print({rp::num(value)});
        }
    }
    if (!hasLength || in.curve.size() < 2)
        return;
    p.setDrawWidth(6);
    const double perUnit = top > 0 ? height / top : 0;
    // The curve's first point stands at the inlet and its last at the far
    // end, the others evenly between.
    const double perPoint = (kAxisRight - kLeft) / double(in.curve.size() - 1);
    for (std::size_t i = 1; i < in.curve.size(); ++i)
        p.line(kLeft + double(i - 1) * perPoint, box.axisBottom - in.curve[i - 1] * perUnit,
               kLeft + double(i) * perPoint, box.axisBottom - in.curve[i] * perUnit,
               paletteColor(1));
}

} // namespace

void printMainReport(ReportPrinter &p, SharedState &s, const MainReportInputs &in) {
    const bool us = s.UnitSystem.num() > 0;
    const FrameVariant &v = frameVariant(ReportKind::MainSubmain);
    FrameCounters c{s.PageNumber, s.LoopIndex2, s.PatternPageNumber};
    resetFrameCounters(v, c);
    printFirstPage(p, v);
    printTitles(p, in.modes);
    printTotals(p, in, us);
    const bool innerShown = printTable(p, s, in, us);
    p.setFontSize(12);
    p.print();
    if (innerShown) {
        p.print();
        p.print();
        p.print();
        p.print({"*   - Pipe Selected-Not From Standard Tables"});
        p.print({"**  - Inside Diameter (mm.)"});
        p.print({"*** - Friction Parameter (c.)"});
    }
    // The curve follows the table after a blank line; where the rest of the
    // page leaves it too short, it gets a page of its own.
    CurveLayout box = curveLayoutAt(p.currentY() + p.lineHeight(), p.pageHeight());
    if (box.axisBottom - box.axisTop < kMinCurveHeight) {
        p.newPage();
        box = curveLayoutAt(kCurvePageTop, p.pageHeight());
    }
    printCurve(p, s, in, us, box);
    p.endDoc();
}

} // namespace mainline
