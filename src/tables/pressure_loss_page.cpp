/*
 * Lays out the printed pressure-loss page from a loss table that is already computed: headings,
 * the table, a worked example and a chart of curves. The upper parts flow down from the printer's
 * current position, so the lines of one move the next, while the chart stands at fixed coordinates
 * below them. The curves are not read from the table but marched again, emitter by emitter, from
 * the same input. The grid comes first and shares its full length with the curves, which then lie
 * over it on one scale.
 */
#include "tables/pressure_loss_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/shared_state.h"
#include "common/axis_steps.h"
#include "common/curve_labels.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/march_step.h"
#include "tables/tables_state.h"

namespace {

constexpr double kChartLeft = 1000, kChartRight = 9000;
constexpr double kChartBottom = 14800, kChartTop = 11300;
constexpr double kChartTopText = 11000;
// 40 m of loss fills the 3500 twips between kChartTop and kChartBottom, so a metre takes 87.5; a
// change to either edge or to kMaxLoss must be made here too.
constexpr double kTwipsPerMetreLoss = 3500.0 / 40; // grid and curves share it
constexpr double kMaxLoss = 40;
constexpr int kGridColour = 11;
constexpr int kMaxCurveSteps = 10000000;

std::string trimmed(double x) {
    return Trim(Str(x));
}

void at(ReportPrinter &p, double x, std::initializer_list<rp::Item> items) {
    p.setCurrentX(x);
    p.print(items);
}

void printHeader(ReportPrinter &p, const SharedState &s, const std::string &date) {
    printMakerLineWithDate(p, frameVariant(ReportKind::PressureLossTable), date);
    p.moveTo(800, 600);
    p.setFontSize(12);
    p.setFontItalic(true);
    const double units = s.UnitSystem.num();
    const std::string model = Trim(s.SelectedModel.str());
    const std::string pipe = "Lateral Pipe Size  " + Trim(s.SelectedPipeOD.str());
    std::vector<std::string> lines;
    if (isButtonDripper(s)) {
        lines = {model, "Pressure Compensated Button Dripper", pipe};
    } else if (s.CategoryOrLayout.num() != 3) {
        lines = {"Vimro_Vek P.C " + s.SelectedModel.str(), "Pressure Compensated Dripline"};
    } else {
        lines = {"VimroZov Mini Irrigation  " + model};
        if (isMetric(units))
            lines.push_back("Flow Regulator Assembly  " + Str(s.EmitterK.num()) + " lh");
        else if (isUSMicro(units))
            lines.push_back("Flow Regulator Assembly  " + s.SelectedNozzle.str() + " gph");
        if (!isUSDripline(units))
            lines.push_back(pipe);
    }
    for (const std::string &l : lines)
        at(p, 800, {l});
    p.print();
    p.setFontItalic(false);
    p.setFontSize(7);
    for (int i = 0; i < 2; ++i) {
        p.setCurrentX(600);
        p.print();
    }
}

void printTitles(ReportPrinter &p, const SharedState &s) {
    const double units = s.UnitSystem.num();
    const char *metricTitle =
        "Pressure loss in m. as function of lateral length in m. and dripper spacing in m.";
    const char *dripTitleUS = "Pressure loss in psi as function of lateral length in fit and "
                              "dripper spacing in in.";
    std::vector<const char *> lines;
    if (isButtonDripper(s)) {
        if (isMetric(units))
            lines = {metricTitle, "Operating pressur 5-40 m.(10 m.=1 bar water head)"};
        else if (isUSDripline(units))
            lines = {dripTitleUS, "Operating pressur 7-57 psi"};
    } else if (isMetric(units)) {
        if (s.CategoryOrLayout.num() != 3)
            lines.push_back(metricTitle);
        lines.push_back("Operating pressur 5-35 m.(10 m.=1 bar water head)");
        lines.push_back("Recommended working pressure 10-35 m.");
    } else if (isUSDripline(units)) {
        lines = {dripTitleUS, "Operating pressur 7-50 psi",
                 "Recommended working pressure 14-50 psi"};
    } else {
        lines = {"Pressure loss in psi as function of lateral length in fit and sprinkler spacing "
                 "in fit",
                 "Operating pressur 20-70 psi"};
    }
    for (const char *l : lines)
        at(p, 600, {l});
    p.print();
    p.print();
}

const char *spacingUnit(double units) {
    return isMetric(units) ? "m." : isUSDripline(units) ? "in." : "fit";
}

void printTable(ReportPrinter &p, const LossTableInput &in, const LossTableResult &r) {
    const int n = r.columns;
    const bool us = isUS(in.unitSystem);
    double x = 600;
    // Read before the unit is printed, so that the spacings can be set on the same line.
    double y = p.currentY();
    at(p, 600, {spacingUnit(in.unitSystem)});
    for (int i = 1; i <= n; ++i) {
        x += 600;
        p.moveTo(x, y);
        p.print({trimmed(in.from + (i - 1) * in.step)});
    }
    y = p.currentY();
    p.setDrawWidth(5);
    p.line(600, y, 600 + 600.0 * (n + 1), y);
    if (us) {
        p.moveTo(600, y + 10);
        p.print({"fit"});
    }
    const double rowStep = lossRowStep(in.unitSystem);
    // The page shows 25 rows, up to 500 m or 1500 ft; the table is computed one or two rows
    // further.
    for (int row = 1; row <= 25; ++row) {
        x = 600;
        y += 150;
        p.moveTo(600, y);
        p.print({rp::num(row * rowStep)});
        bool ends = false;
        for (int c = 1; c <= n; ++c) {
            x += 600;
            const double cell = r.cells[row][c];
            // A zero cell is a row the column's march never reached, or a loss that rounds to 0.0;
            // both stay blank.
            if (cell == 0)
                continue;
            p.moveTo(x, y);
            p.print({trimmed(cell)});
            // The last column alone decides where the table ends. The test reads metres because
            // the cell may be in psi, where 40 is a smaller loss.
            ends = c == n && r.metres[row][c] >= kMaxLoss;
        }
        if (ends)
            break;
        // Every fifth row is followed by an extra 200 twips: row 5 stands 750 below the heading
        // rule, row 6 at 1100.
        if (row % 5 == 0)
            y += 200;
    }
}

// The example is fixed text and takes nothing from the computed table, so its sums must be kept
// right by hand: 8.3 + 5.0 + 10.0 = 23.3 m, and 21.7 + 4.3 + 14.0 = 40.0 psi.
void printExample(ReportPrinter &p, const SharedState &s) {
    const double units = s.UnitSystem.num();
    const bool sprinkler = s.CategoryOrLayout.num() == 3;
    const char *rule = "___________________________________";
    std::vector<const char *> lines;
    if (isMetric(units)) {
        lines = {"Head-loss as shown in the table     8.3 m.",
                 "Topography                                     5.0 m.",
                 sprinkler ? "Minimum required pressure          15.0 m."
                           : "Minimum required pressure          10.0 m.",
                 rule,
                 sprinkler ? "Total  pressure                              28.3 m."
                           : "Total  pressure                              23.3 m."};
    } else {
        const bool drip = isUSDripline(units);
        lines = {"Head-loss as shown in the table    21.7 psi",
                 "Topography      (10 fit)*.4335            4.3 psi.",
                 drip ? "Minimum required pressure           14.0 psi"
                      : "Minimum required pressure           20.0 psi",
                 rule,
                 drip ? "Total  pressure                               40.0 psi"
                      : "Total  pressure                               46.0 psi"};
    }
    at(p, 600, {"Required lateral inlet prressure:"});
    at(p, 600, {rule});
    at(p, 600, {""});
    for (const char *l : lines)
        at(p, 600, {l});
}

// Both lengths must be in the same unit and fullLength above 0. With a full length of 400, a
// length of 100 falls at 1000 + 100 * 8000 / 400 = 3000.
double chartX(double length, double fullLength) {
    return kChartLeft + length * (kChartRight - kChartLeft) / fullLength;
}
// Takes metres of loss in every unit system. Page y grows downwards: 0 lies at 14800, 20 at 13050
// and 40 at 11300.
double chartY(double loss) {
    return kChartBottom - loss * kTwipsPerMetreLoss;
}

void printGrid(ReportPrinter &p, SharedState &s, bool us, double fullLength) {
    p.moveTo(1000, kChartTopText);
    p.print({"Performance curves are based on flat ground "});
    p.moveTo(300, 11250);
    p.print({"Pressure"});
    p.moveTo(300, 11450);
    p.print({us ? "loss in psi" : "loss in m."});
    p.setDrawWidth(9);
    p.line(kChartLeft, kChartTop, kChartLeft, kChartBottom);
    p.line(kChartLeft, kChartBottom, kChartRight, kChartBottom);
    const AxisSteps steps = axisSteps(fullLength, kChartRight - kChartLeft,
                                      p.textWidth(Str(std::floor(fullLength)) + " "),
                                      {10, us ? 60 : 50, us ? 120 : 50});
    for (int l = 0; l <= fullLength; l += steps.grid) {
        p.setDrawWidth(l % steps.thick == 0 ? 3 : 1);
        const double x = chartX(l, fullLength);
        p.line(x, kChartTop, x, kChartBottom, paletteColor(kGridColour));
        s.ResultMaxDischarge = "200";
        if (l % steps.label == 0) {
            p.moveTo(x - 100, 14850);
            p.print({rp::num(l)});
        }
    }
    // The title stands below the labels' line.
    p.moveTo(4400, std::max(15000.0, 14850 + p.lineHeight()));
    p.print({us ? "Langth of run in fit" : "Langth of run in m"});
    for (int v = 0; v <= 40; ++v) {
        p.setDrawWidth(v % 5 == 0 ? 3 : 1);
        const double y = chartY(v);
        // The 40 label is left out: it would stand at y 11250, the line on which "Pressure" is
        // printed.
        if (v % 10 == 0 && v != 40) {
            p.moveTo(600, y - 50);
            // The grid lines stay at whole metres in US units too; the label alone is turned into
            // psi and rounded.
            if (us)
                p.print({trimmed(std::floor(0.5 + v * kPsiPerBar / kHeadMetresPerBar))});
            else
                p.print({rp::num(v)});
        }
        p.line(kChartLeft, y, kChartRight, y, paletteColor(kGridColour));
    }
    s.ScratchText = "11";
}

// H + c*Q^m + (Q^1.852*(S - 0.07 + e)/D^4.872)/3; nothing where a power has no value.
std::optional<double> curveStep(const LossTableInput &in, double head, double flow,
                                double spacing) {
    const auto qm = checkedPow(flow, in.insertionM);
    const auto q1852 = checkedPow(flow, 1.852);
    const auto bore = checkedPow(in.innerDiameter, 4.872);
    // A bore power of 0 would divide by zero. On an empty result the caller keeps the head of the
    // step before.
    if (!qm || !q1852 || !bore || *bore == 0)
        return std::nullopt;
    // Dividing by 3 makes this friction term about 0.1% larger than the table's factor of 0.333,
    // so a curve can differ slightly from the printed cells.
    return head + in.insertionC * *qm + (*q1852 * (spacing - 0.07 + in.lengthE) / *bore) / 3;
}

// Draws one curve per spacing, starting at the closed end with no flow, length or loss. Each step
// adds one emitter and draws a segment from the last point to the new one. The march runs in
// metres; toShown turns lengths into feet for the axis.
void printCurves(ReportPrinter &p, SharedState &s, const LossTableInput &in, double fullLength) {
    const bool us = isUS(in.unitSystem);
    const double toShown = us ? kFeetPerMetreTables : 1;
    int k = 0;
    int curves = 0;
    // The 0.2 has to match kRangeAllowance in the table's code, or the curves would cover other
    // spacings than the columns.
    const double bound = in.to + 0.2;
    for (double v = in.from; v <= bound && curves < kMaxLossColumns; v += in.step, ++curves) {
        k = k % 15 + 1;
        double s_m = v;
        if (isUSDripline(in.unitSystem))
            s_m = v / kInchesPerMetre;
        else if (spacingInFeet(in.unitSystem))
            s_m = v / kFeetPerMetreTables;
        double length = 0, flow = 0, head = 0, t = 0, h0 = 0;
        double x0 = kChartLeft;
        for (int step = 0; step < kMaxCurveSteps; ++step) {
            flow += in.emitterFlow;
            length += s_m;
            t += 1;
            if (const auto h = curveStep(in, head, flow, s_m))
                head = *h;
            if (head > kMaxLoss) {
                // t counts spacings and turns fractional when a step overshoots: if the twelfth
                // emitter brings the head to 50 m, t becomes 11 + 40 / 50 = 11.8 and the curve
                // ends there at 40.
                t = (t - 1) + kMaxLoss / head;
                head = kMaxLoss;
            }
            // A point past the axis is not drawn, but t keeps its value, so the label's x then
            // lies beyond the right edge.
            if (toShown * t * s_m > fullLength)
                break;
            const double x1 = chartX(toShown * t * s_m, fullLength);
            p.line(x0, chartY(h0), x1, chartY(head), paletteColor(lossCurveColour(k)));
            x0 = x1;
            h0 = head;
            if (head == kMaxLoss)
                break;
        }
        // The wanted label height is 150 twips above the pen, or 150 below it when the pen is left
        // of 4000.
        double y = p.currentY() - 150;
        if (p.currentX() < 4000)
            y += 300;
        const double x = chartX(toShown * t * s_m, fullLength);
        const std::string label = trimmed(v) + " " + spacingUnit(in.unitSystem);
        p.moveTo(x, freeLabelY(p, x, y, label, kChartTopText, kChartBottom));
        p.print({label});
        // Each curve overwrites these values, so those of the last one remain.
        s.EmitterSpacing = s_m;
        s.MarchedLength = length;
        s.MarchHead = head;
        s.ScratchFlow = in.emitterFlow;
    }
    s.SegmentEnd = k;
}

} // namespace

// Palette entries 6, 7 and 8 are not used: curves 7, 8 and 9 take 11, 12 and 10, which curves 12,
// 13 and 11 also have. A sixteenth curve wraps to k = 1 and entry 0.
int lossCurveColour(int k) {
    k = (k - 1) % 15 + 1;
    if (k == 7 || k == 8)
        return k - 1 + 5;
    if (k == 9)
        return k - 1 + 2;
    return k - 1;
}

void printPressureLossPage(ReportPrinter &p, SharedState &s, const LossTableInput &in,
                           const LossTableResult &r, const std::string &date) {
    printHeader(p, s, date);
    printTitles(p, s);
    printTable(p, in, r);
    p.print();
    p.print();
    p.print();
    if (!isButtonDripper(s))
        printExample(p, s);
    p.print();
    const bool us = isUS(in.unitSystem);
    printGrid(p, s, us, r.chartLength);
    printCurves(p, s, in, r.chartLength);
}
