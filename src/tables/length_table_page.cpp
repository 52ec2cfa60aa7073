#include "tables/length_table_page.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/shared_state.h"
#include "common/axis_steps.h"
#include "common/curve_labels.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/march_step.h"

namespace {

constexpr int kHeadGroups = 5;
constexpr double kChartTopText = 11100;
constexpr double kGridTop = 11400, kGridBottom = 14900;
constexpr double kGridLeft = 1000, kGridRight = 9000;
constexpr double kTwipsPerUnit = 3500.0 / 40;
constexpr int kGridColour = 11;
constexpr int kMaxCurveSteps = 1000000;
// Where the heads stand again at the top of a continued table page.
constexpr double kContinuedTop = 600;
// The flow lines and legend below the table need this much of the page.
constexpr double kFlowBlockHeight = 1800;

std::string trimmed(double x) {
    return Trim(Str(x));
}

bool isSprinkler(const SharedState &s) {
    return s.CategoryOrLayout.num() == 3;
}
bool testedInPiszov(const SharedState &s) {
    return Trim(s.DistributionFileName.str()) == "piszov";
}

int criterionCount(const LengthTableInput &in) {
    return countRange(in.criterion.from, criterionStep(in), in.criterion.to);
}

int headCount(const LengthTableInput &in) {
    return std::min(countRange(in.head.from, in.head.step, in.head.to), kHeadGroups);
}

void groupRules(ReportPrinter &p, int groups, double y) {
    for (int g = 0; g < groups; ++g)
        p.line(1150 + 2020.0 * g, y, 2850 + 2020.0 * g, y);
}

void printTitles(ReportPrinter &p, const SharedState &s, const std::string &date) {
    p.moveTo(0, 0);
    printMakerLineWithDate(p, frameVariant(ReportKind::LengthTables), date);
    p.moveTo(800, 600);
    p.setFontSize(12);
    p.setFontItalic(true);
    const double units = s.UnitSystem.num();
    if (isSprinkler(s)) {
        p.print({"VimroZov Sprinkler  " + Trim(s.SelectedModel.str()) + " / " + " " +
                 Trim(s.SelectedNozzle.str())});
        p.setCurrentX(800);
        if (!isUSDripline(units))
            p.print({"Lateral Pipe Size  " + Trim(s.SelectedPipeOD.str())});
    } else {
        p.print({"VimroZov-" + Trim(s.SelectedModel.str()) + "  Dripline"});
    }
    p.setCurrentX(800);
    p.print();
}

// How a cell prints: its length; the longest lateral fed at exactly its head
// pressure with a mark after it, in the room of the sign's blank before it;
// "--" where the table has none; a mark where its emitters stand too close.
std::string cellText(int cell, bool fixedInlet) {
    if (cell == kNoLength)
        return " --";
    if (cell == kCloseEmitters)
        return kCloseEmittersMark;
    return fixedInlet ? Trim(Str(cell)) + kFixedInletMark : Str(cell);
}

// How many rows of the result the printed table shows.
int printedRows(const LengthTableInput &in) {
    const int slopes = countRange(in.slope.from, in.slope.step, in.slope.to);
    return std::min(kLengthGridSize, slopes * criterionCount(in));
}

// The table is set in 6-point type. Every column has the room of a group's
// sixth, which starts 250 twips before its group's rule ends; where a length
// is too wide for it (four digits and more), the whole body - its slopes,
// criteria and every cell - is set in the one smaller size in which the widest
// fits, so that it stays over its rule and clear of its neighbour and no
// column reads smaller than the next. The spacing headings share a size of
// their own in the same way, so that a spacing typed with many decimals does
// not shrink the lengths. The page has no room to widen the thirty columns.
constexpr double kTableFontSize = 6;
constexpr double kColumnRoom = 250;

// The size, in whole tenths of a point, in which the widest of the texts fits
// a column: 6 points where they all do.
class FittingSize {
public:
    void take(const std::string &t) {
        widest_ = std::max(widest_, ReportPrinter::textWidthAt(t, kTableFontSize));
    }
    double size() const {
        if (widest_ <= kColumnRoom)
            return kTableFontSize;
        // Rounded down so that the widest still fits.
        return std::floor(kTableFontSize * kColumnRoom / widest_ * 10) / 10;
    }

private:
    double widest_ = 0;
};

// The row labels stand left of the cells: the slopes at 600, the criteria at
// 800, the first length at 1100. A label column whose widest label would come
// closer than kLabelGap to the figures on its right moves left just enough to
// keep that clearance, the criteria first and the slopes after them, so that
// a slope of -9.5 does not read as one figure with the criterion beside it.
// The labels keep the body's type size; only slopes too wide to fit even from
// the page's edge are set smaller.
constexpr double kSlopeX = 600, kCriterionX = 800, kFirstCellX = 1100;
// The clearance the lengths keep from the next column (300 apart, 250 room).
constexpr double kLabelGap = 300 - kColumnRoom;

std::string criterionText(double v) {
    return Str(std::floor(v * 10) / 10);
}

// Where a text's ink starts and ends after its print position: its leading
// and trailing blanks print nothing.
double inkStart(const std::string &t, double size) {
    const std::size_t first = t.find_first_not_of(' ');
    return ReportPrinter::textWidthAt(t.substr(0, first == std::string::npos ? 0 : first), size);
}
double inkEnd(const std::string &t, double size) {
    const std::size_t last = t.find_last_not_of(' ');
    return ReportPrinter::textWidthAt(t.substr(0, last == std::string::npos ? 0 : last + 1), size);
}

struct RowLabelColumns {
    double slopeX = kSlopeX;
    double criterionX = kCriterionX;
    double slopeSize = kTableFontSize;
};

RowLabelColumns rowLabelColumns(const LengthTableInput &in, double size) {
    double criterionEnd = 0, criterionLead = kCriterionX, slopeEnd = 0;
    forRange(in.criterion.from, criterionStep(in), in.criterion.to, [&](double v) {
        const std::string t = criterionText(v);
        criterionEnd = std::max(criterionEnd, inkEnd(t, size));
        criterionLead = std::min(criterionLead, inkStart(t, size));
    });
    forRange(in.slope.from, in.slope.step, in.slope.to,
             [&](double slope) { slopeEnd = std::max(slopeEnd, inkEnd(Str(slope), size)); });
    RowLabelColumns c;
    // The first length's ink may start at its print position (a marked one).
    c.criterionX = std::min(kCriterionX, kFirstCellX - kLabelGap - criterionEnd);
    const double slopeRoom = c.criterionX + criterionLead - kLabelGap;
    c.slopeX = std::min(kSlopeX, slopeRoom - slopeEnd);
    c.slopeSize = size;
    if (c.slopeX < 0) {
        c.slopeX = 0;
        c.slopeSize = std::floor(size * slopeRoom / slopeEnd * 10) / 10;
    }
    return c;
}

double bodyTypeSize(const LengthTableInput &in, const LengthTableResult &r, int heads) {
    FittingSize fit;
    const int rows = printedRows(in);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < heads * kSpacingsPerHead; ++col)
            fit.take(cellText(r.cells[row][col], r.fixedInlet[row][col]));
    return fit.size();
}

// The heading over the heads the run computed; returns the first row's y, and
// leaves the body's type size set. The rows keep the places they have in
// 6-point type whatever the sizes.
double printHeading(ReportPrinter &p, const LengthTableInput &in, const LengthTableResult &r,
                    int heads, double bodySize) {
    p.setFontSize(kTableFontSize);
    p.setFontItalic(false);
    const double y0 = p.currentY();
    for (int k = 0; k < heads; ++k) {
        double v = in.head.from / 10 + k * in.head.step / 10;
        if (isUS(in.unitSystem))
            v *= 10;
        p.moveTo(2000 + 2000.0 * k, y0);
        p.print({"P-" + trimmed(v)});
    }
    p.setDrawWidth(4);
    groupRules(p, heads, y0 + 200);
    const double y1 = y0 + 200 + 80;
    p.moveTo(600, y1);
    p.print({"D   Fv"});
    for (int k = 0; k < heads; ++k) {
        p.moveTo(2000 + 2000.0 * k, y1);
        p.print({"Sp"});
    }
    const double y2 = y1 + ReportPrinter::lineHeightAt(kTableFontSize) + 80;
    FittingSize headings;
    for (int j = 1; j <= kSpacingsPerHead; ++j)
        headings.take(Str(r.spacings[j]));
    p.setFontSize(headings.size());
    for (int g = 0; g < heads; ++g)
        for (int j = 1; j <= kSpacingsPerHead; ++j) {
            p.moveTo(1100 + 2020.0 * g + 300.0 * (j - 1), y2);
            p.print({Str(r.spacings[j])});
        }
    p.setDrawWidth(4);
    groupRules(p, heads, y2 + 180);
    p.setFontSize(bodySize);
    return y2 + 180 + 100;
}

// The lowest y a slope block may reach before the page breaks.
double bodyFoot(const ReportPrinter &p) {
    return p.pageHeight() - 300;
}

// The table body in its type size, one block of criterion rows per
// slope. A block that would run past the foot of the page goes on a new page
// under the heads again. Returns the y of the last rule.
double printBody(ReportPrinter &p, const LengthTableInput &in, const LengthTableResult &r,
                 int heads, double size, double y) {
    int row = 0;
    double lastRule = y;
    const RowLabelColumns labels = rowLabelColumns(in, size);
    const int criteria = criterionCount(in);
    const double blockHeight = 150.0 * criteria + 200;
    bool blockOnPage = false;
    forRange(in.slope.from, in.slope.step, in.slope.to, [&](double slope) {
        if (blockOnPage && y + blockHeight > bodyFoot(p)) {
            p.newPage();
            p.moveTo(0, kContinuedTop);
            y = printHeading(p, in, r, heads, size);
        }
        blockOnPage = true;
        p.setFontSize(labels.slopeSize);
        p.moveTo(labels.slopeX, y);
        p.print({Str(slope)});
        p.setFontSize(size);
        forRange(in.criterion.from, criterionStep(in), in.criterion.to, [&](double v) {
            p.moveTo(labels.criterionX, y);
            p.print({criterionText(v)});
            for (int col = 1; col <= heads * kSpacingsPerHead; ++col) {
                const int g = (col - 1) / kSpacingsPerHead;
                if (row >= kLengthGridSize)
                    break; // no cell beyond the table
                p.moveTo(kCriterionX + 300.0 * col + 220.0 * g, y);
                p.print({cellText(r.cells[row][col - 1], r.fixedInlet[row][col - 1])});
            }
            ++row;
            y += 150;
        });
        y += 100;
        p.setDrawWidth(2);
        groupRules(p, heads, y);
        lastRule = y;
        y += 100;
    });
    return lastRule;
}

// What the printed part of the table holds that the legend explains.
struct PrintedCells {
    bool unsolved = false;      // a cell without a length ("--")
    bool fixedInlet = false;    // a length of the longest lateral fed at exactly its head
    bool closeEmitters = false; // a spacing too close for a lateral
};
PrintedCells printedCells(const LengthTableResult &r, const LengthTableInput &in, int heads) {
    PrintedCells printed;
    const int rows = printedRows(in);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < heads * kSpacingsPerHead; ++col) {
            printed.unsolved = printed.unsolved || r.cells[row][col] == kNoLength;
            printed.fixedInlet = printed.fixedInlet || r.fixedInlet[row][col];
            printed.closeEmitters = printed.closeEmitters || r.cells[row][col] == kCloseEmitters;
        }
    return printed;
}

// Pressure in bar as the flow lines show it: a whole bar with ".0".
std::string barText(double h) {
    std::string b = Str(h / 10);
    if (b.find('.') == std::string::npos)
        b += ".0";
    return b;
}

void printLegend(ReportPrinter &p, const SharedState &s, const LengthTableInput &in,
                 const PrintedCells &printed, double y) {
    const double units = s.UnitSystem.num();
    const bool sprinkler = isSprinkler(s);
    std::vector<const char *> lines;
    if (isMetric(units)) {
        lines = {"Legend for the abov tabel:", "Head pressure (p) in bar",
                 sprinkler ? "Sprinkler spacing (Sp) in m" : "Dripper spacing (Sp) in m"};
    } else {
        lines = {"Data on lateral length (fit) as a function of:", "Head pressure (p) in psi"};
        if (!sprinkler && isUSDripline(units))
            lines.push_back("Dripper spacing (Sp) in inches");
        if (sprinkler && units > 1)
            lines.push_back("Sprinkler spacing (Sp) in fit");
    }
    lines.push_back("Slope (D) in %, downhi (-)");
    lines.push_back(in.uniformity ? "Max. E. Uniformity  along the lateral (Fv) in %"
                                  : "Max. flow variation along the lateral (Fv) in %");
    if (printed.fixedInlet)
        lines.insert(lines.end(), std::begin(kFixedInletLegend), std::end(kFixedInletLegend));
    if (printed.unsolved)
        lines.push_back("--  no lateral of that kind meets its head pressure");
    std::vector<std::string> texts(lines.begin(), lines.end());
    if (printed.closeEmitters)
        texts.push_back(std::string(kCloseEmittersMark).substr(1) + "  Sp not above " +
                        closestSpacingText(in.product.lengthE, tableSpacingUnit(units)) +
                        ": emitters too close for a lateral");
    p.moveTo(7200, y);
    for (const std::string &l : texts) {
        p.setCurrentX(7200);
        p.print({l});
    }
}

// ---- the curves ----

struct ChartFrame {
    LengthChart chart;
    bool fv;      // F.V chosen (else E.U)
    double axis;  // A, the length at the grid's right edge
    double scale; // V
    double units;
};

double chartX(const ChartFrame &f, double length) {
    return kGridLeft + length * (kGridRight - kGridLeft) / f.axis;
}
double chartY(const ChartFrame &f, double unitsUp) {
    return kGridBottom - unitsUp * kTwipsPerUnit / f.scale;
}

void printChartFrame(ReportPrinter &p, SharedState &s, const ChartFrame &f) {
    const bool loss = f.chart == LengthChart::PressureLoss;
    const bool metric = isMetric(f.units);
    p.moveTo(1000, kChartTopText);
    p.print({"Performance curves are based on flat ground "});
    if (loss) {
        p.moveTo(350, 11350);
        p.print({"Pressure"});
        p.moveTo(600, 11550);
        p.print({"loss"});
    } else {
        p.moveTo(350, 11350);
        p.print({f.fv ? "     F.V" : "      EU"});
    }
    p.setDrawWidth(9);
    p.line(kGridLeft, kGridTop, kGridLeft, kGridBottom);
    p.line(kGridLeft, kGridBottom, kGridRight, kGridBottom);
    const int major = loss || metric ? 50 : 100;
    if (f.axis > 0) {
        const AxisSteps steps =
            axisSteps(f.axis, kGridRight - kGridLeft, p.textWidth(Str(f.axis)), {10, major, major});
        for (int v = 0; v <= f.axis; v += steps.grid) {
            p.setDrawWidth(v % steps.thick == 0 ? 3 : 1);
            const double x = chartX(f, v);
            p.line(x, kGridTop, x, kGridBottom, paletteColor(kGridColour));
            s.ResultMaxDischarge = "200";
            if (v % steps.label == 0) {
                p.moveTo(x - 200, 14950);
                p.print({Str(v)});
            }
        }
    }
    const char *title = nullptr;
    if (metric)
        title = loss ? "Length of run in m" : "Length of lateral in m";
    else if (isUSDripline(f.units))
        title = loss ? "Length of run in fit" : "Length of lateral in fit";
    if (title) {
        p.moveTo(4400, 15100);
        p.print({title});
    }
    const int top = static_cast<int>(40 * f.scale);
    int euLabel = 0;
    for (int u = 0; u <= top; ++u) {
        p.setDrawWidth(u % 5 == 0 ? 3 : 1);
        const double y = chartY(f, u);
        if (u % 10 == 0) {
            std::string label;
            if (loss && u != top)
                label = Str(u) + "%";
            else if (!loss && f.fv && u != 40)
                label = Str(u / 2.0) + "%";
            else if (!loss && !f.fv && euLabel < 8)
                label = Str(80 + 2 * euLabel++);
            if (!label.empty()) {
                p.moveTo(600, y - 50);
                p.print({label});
            }
        }
        p.line(kGridLeft, y, kGridRight, y, paletteColor(kGridColour));
    }
    s.ScratchText = "11";
    p.setDrawWidth(10);
}

// The plotted height of a march point in grid units, or nothing where it has
// no value (the point then keeps the previous one's).
std::optional<double> plotted(const ChartFrame &f, double head, double flow, double total, int n,
                              double smallest, double largest) {
    if (f.chart == LengthChart::PressureLoss)
        return 100 * (head - 20) / head;
    if (f.fv) {
        if (largest == 0)
            return std::nullopt;
        return 200 * (largest - smallest) / largest; // two units per percent
    }
    const double mean = total / n;
    if (mean == 0)
        return std::nullopt;
    return 5 * (96.2 * smallest / mean - 80); // five units per percent from 80
}

bool pastGrid(const ChartFrame &f, double value) {
    if (f.chart == LengthChart::PressureLoss || f.fv)
        return value > 40 * f.scale;
    return value < 0;
}

void printCurves(ReportPrinter &p, SharedState &s, const LengthTableInput &in,
                 const LengthTableResult &r, const ChartFrame &f) {
    const LengthProduct &prod = in.product;
    const bool lawOfPiszov = testedInPiszov(s);
    const bool orifice = isSprinkler(s) && !lawOfPiszov;
    const double d = s.EquivalentNozzleDiameter.num();
    const double toShown = isUS(f.units) ? kFeetPerMetreTables : 1;
    const char *unit = isMetric(f.units) ? " m." : isUSDripline(f.units) ? " in." : " fit";
    for (int i = 1; i <= kSpacingsPerHead; ++i) {
        double spacing = r.spacings[i];
        if (isUSDripline(f.units))
            spacing /= kInchesPerMetre;
        else if (spacingInFeet(f.units))
            spacing /= kFeetPerMetreTables;
        // No curve where no lateral is computed: its emitters stand too close.
        if (!spacingAllowsMarch(spacing, prod.lengthE))
            continue;
        double head = 20, total = 0, flow = 0, smallest = 100000, largest = 0, prev = 0;
        int n = 0;
        for (; n < kMaxCurveSteps;) {
            ++n;
            const auto q = orifice ? [&]() -> std::optional<double> {
                const auto root = checkedPow(head, 0.5);
                if (!root)
                    return std::nullopt;
                return 1000 * 0.01165 * d * d * *root;
            }()
                : [&]() -> std::optional<double> {
                      const auto hx = checkedPow(head, prod.emitterX);
                      if (!hx)
                          return std::nullopt;
                      return prod.emitterK * *hx;
                  }();
            if (q)
                flow = *q;
            total += flow;
            const auto qm = checkedPow(total, prod.insertionM);
            const auto q1852 = checkedPow(total, 1.852);
            const auto bore = checkedPow(prod.innerDiameter, 4.872);
            if (qm && q1852 && bore && *bore != 0)
                head = head + prod.insertionC * *qm +
                       (spacing - 0.07 + prod.lengthE) * *q1852 / (3 * *bore);
            smallest = std::min(smallest, flow);
            largest = std::max(largest, flow);
            const double value = plotted(f, head, flow, total, n, smallest, largest).value_or(prev);
            if (pastGrid(f, value) || !(f.axis > 0) || toShown * n * spacing > f.axis)
                break;
            p.line(chartX(f, toShown * (n - 1) * spacing), chartY(f, prev),
                   chartX(f, toShown * n * spacing), chartY(f, value), paletteColor(i - 1));
            prev = value;
            s.TargetPercent = value;
        }
        double x = p.currentX();
        double y = p.currentY() - 150;
        if (f.chart == LengthChart::PressureLoss && x < 4000)
            y += 300;
        if (f.chart == LengthChart::Uniformity && !f.fv && x > 9000)
            y += 300;
        if (f.axis > 0) {
            if (isMetric(f.units))
                x = chartX(f, toShown * (n - 1) * spacing);
            else if (isUSDripline(f.units))
                x = chartX(f, toShown * n * spacing);
        }
        const std::string label = Str(r.spacings[i]) + unit;
        p.moveTo(x, freeLabelY(p, x, y, label, kChartTopText, kGridBottom));
        p.print({label});
        s.EmitterSpacing = spacing;
        s.MarchHead = head;
        s.MarchedLength = n * spacing;
        s.ScratchFlow = flow;
    }
}

} // namespace

std::optional<FlowLine> lengthFlowLine(const SharedState &s, double h) {
    const double units = s.UnitSystem.num();
    const double k = s.EmitterK.num(), ex = s.EmitterX.num();
    const double d = s.EquivalentNozzleDiameter.num();
    const double metres = h * kHeadMetresPerBar / kPsiPerBar;
    if (!isSprinkler(s)) {
        if (isMetric(units)) {
            const auto hx = checkedPow(h, ex);
            if (!hx)
                return std::nullopt;
            return FlowLine{barText(h), " bar--", Str(std::floor(*hx * (k * 10) + 0.5) / 10),
                            " l/h"};
        }
        if (isUSDripline(units)) {
            const auto hx = checkedPow(metres, ex);
            if (!hx)
                return std::nullopt;
            return FlowLine{Str(h), " psi--",
                            Str(std::floor(kGallonsPerLitreTables * (*hx * (k * 100)) + 0.5) / 100),
                            " gph"};
        }
        return std::nullopt;
    }
    if (!testedInPiszov(s)) {
        const auto root = checkedPow(isMetric(units) ? h : metres, 0.5);
        if (!root)
            return std::nullopt;
        if (isMetric(units))
            return FlowLine{Str(h), " m --", Str(std::floor(d * d * (1.165 * *root) + 0.5) / 100),
                            " m3/h"};
        return FlowLine{
            Str(h), " psi--",
            Str(std::floor(kGallonsPerCubicMetreTables * (d * d * (1.165 * *root)) / 60 + 0.5) /
                100),
            " gpm"};
    }
    const auto hx = checkedPow(isMetric(units) ? h : metres, ex);
    if (!hx)
        return std::nullopt;
    if (isMetric(units))
        return FlowLine{Str(h), " m --", Str(std::floor(k * *hx + 0.5)), " l/h"};
    return FlowLine{Str(h), " psi--",
                    trimmed(std::floor(100 * (k * *hx) / kLitresPerGallon + 0.5) / 100), " gph"};
}

double curvesReferenceLength(const LengthTableResult &r) {
    const double cell = r.cells[17][17];
    if (cell >= 2.5)
        return cell;
    int longest = 0;
    for (const auto &row : r.cells)
        for (int v : row)
            longest = std::max(longest, v);
    return longest;
}

void printLengthPage(ReportPrinter &p, SharedState &s, const LengthTableInput &in,
                     const LengthTableResult &r, LengthChart chart, const std::string &date) {
    printTitles(p, s, date);
    const int heads = headCount(in);
    const double size = bodyTypeSize(in, r, heads);
    const double firstRow = printHeading(p, in, r, heads, size);
    double lastRule = printBody(p, in, r, heads, size, firstRow);
    p.setFontSize(kTableFontSize); // the flows and the legend
    if (lastRule + kFlowBlockHeight > bodyFoot(p)) {
        p.newPage();
        lastRule = kContinuedTop;
    }

    p.moveTo(0, lastRule);
    p.print();
    p.print();
    p.setCurrentX(3150);
    p.print({isSprinkler(s) ? "Sprinkler flow-rate" : "Dripper flow-rate"});
    p.setCurrentX(3150);
    p.print({"------------------------"});
    const double legendY = p.currentY();
    forRange(in.head.from, in.head.step, in.head.to, [&](double h) {
        if (const auto line = lengthFlowLine(s, h)) {
            p.setCurrentX(3100);
            p.print({line->head + line->unit, rp::zone, line->flow + line->flowUnit});
        }
    });
    const double flowsEnd = p.currentY();
    printLegend(p, s, in, printedCells(r, in, heads), legendY);
    // A table that reaches the chart leaves the chart a page of its own.
    if (std::max(flowsEnd, p.currentY()) > kChartTopText - 100)
        p.newPage();

    const double reference = curvesReferenceLength(r);
    ChartFrame f{chart, !in.uniformity, 5 * std::floor(reference / 5 + 0.5),
                 in.uniformity ? 2.0 : 1.0, in.unitSystem};
    printChartFrame(p, s, f);
    printCurves(p, s, in, r, f);
}
