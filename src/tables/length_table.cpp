#include "tables/length_table.h"

#include <cmath>

#include "common/units.h"
#include "lateral/march_step.h"

namespace {

// Bounds that keep every loop finite whatever the boxes hold. A march longer
// than this many emitters ends where it stands, an end-head iteration after
// this many marches keeps its last length, and a range loop stops after this
// many passes (no cell past 60 is stored anyway).
constexpr int kMaxEmitters = 200000;
constexpr int kMaxMarches = 100;
constexpr int kMaxRangePasses = 10000;

bool rangeGoesOn(double v, double step, double to) {
    return step > 0 ? v <= to : v >= to;
}

// Runs body(v) for every value of the range, by repeated addition.
template <class Body> double forRange(double from, double step, double to, Body body) {
    double v = from;
    for (int pass = 0; rangeGoesOn(v, step, to) && pass < kMaxRangePasses; ++pass) {
        body(v);
        v += step;
    }
    return v;
}

int countRange(double from, double step, double to) {
    if (step == 0)
        return 0;
    int n = 0;
    forRange(from, step, to, [&](double) { ++n; });
    return n;
}

double criterionStep(const LengthTableInput &in) {
    return (in.uniformity ? -1.0 : 1.0) * in.criterion.step;
}

// The flow of one emitter (l/h) at the head (m), or nothing where it has no
// value (a negative head under a fractional power).
std::optional<double> emitterFlow(const LengthProduct &p, double head) {
    if (p.orifice) {
        const auto root = checkedPow(head, 0.5);
        if (!root)
            return std::nullopt;
        return 1000 * (p.nozzleDiameter * p.nozzleDiameter * (0.01165 * *root));
    }
    const auto hx = checkedPow(head, p.emitterX);
    if (!hx)
        return std::nullopt;
    return p.emitterK * *hx;
}

// The head gained over one spacing towards the inlet, in this table's own order
// of operations: ((c*Q^m + (Q^1.852*((S - 0.07) + e)/D^4.872)/3) + S*slope).
std::optional<double> headGain(const LengthProduct &p, double flow, double spacing,
                               double slopeFraction) {
    const auto qm = checkedPow(flow, p.insertionM);
    const auto q1852 = checkedPow(flow, 1.852);
    const auto bore = checkedPow(p.innerDiameter, 4.872);
    if (!qm || !q1852 || !bore || *bore == 0)
        return std::nullopt;
    return (p.insertionC * *qm + (*q1852 * ((spacing - 0.07) + p.lengthE) / *bore) / 3) +
           spacing * slopeFraction;
}

struct MarchResult {
    double length = 0;
    double inletHead = 0;
};

// Whether the emitters marched so far meet the criterion. A test that cannot be
// formed (no flow at all) stops the march where it stands.
bool criterionMet(bool uniformity, double target, double smallest, double largest, double total,
                  int n) {
    if (uniformity) {
        const double mean = total / n;
        if (mean == 0)
            return true;
        return 96.2 * (smallest / mean) <= target;
    }
    if (largest == 0)
        return true;
    return (largest - smallest) / largest >= target / 100;
}

MarchResult march(const LengthProduct &p, double endHead, double spacing, double slopeFraction,
                  double target, bool uniformity, double &flow) {
    double length = 0, total = 0, head = endHead;
    double smallest = 100000, largest = 0;
    for (int n = 1; n <= kMaxEmitters; ++n) {
        if (const auto q = emitterFlow(p, head))
            flow = *q; // otherwise the previous emitter's flow stands
        total += flow;
        if (const auto gain = headGain(p, total, spacing, slopeFraction))
            head += *gain; // otherwise the head stays
        if (flow < smallest)
            smallest = flow;
        if (flow > largest)
            largest = flow;
        if (criterionMet(uniformity, target, smallest, largest, total, n))
            break;
        length += spacing;
    }
    return {length, head};
}

} // namespace

double tableNozzleDiameter659(double nozzle) {
    struct Pair {
        double number, diameter;
    };
    static constexpr Pair kMap[] = {{2, 1.7704}, {3, 2.1683}, {4, 2.472},
                                    {6, 3.359},  {8, 3.5408}, {9, 4.189}};
    for (const Pair &m : kMap)
        if (nozzle == m.number)
            return m.diameter;
    return nozzle;
}

LengthSolution solveMaximumLength(const LengthProduct &p, double inletHead, double spacing,
                                  double slopeFraction, double targetPercent, bool uniformity,
                                  double previousFlow) {
    LengthSolution s;
    const double h = inletHead;
    double endHead = h + h * (targetPercent * 2.5 / 100);
    double previousError = 1111;
    double flow = previousFlow;
    MarchResult m;
    for (s.marches = 1; s.marches <= kMaxMarches; ++s.marches) {
        m = march(p, endHead, spacing, slopeFraction, targetPercent, uniformity, flow);
        // An inlet head without value cannot be compared: the march stands.
        if (!std::isfinite(m.inletHead))
            break;
        if (m.inletHead > h - 0.1 && m.inletHead < h + 0.1)
            break;
        endHead = endHead + (h - m.inletHead) / 2;
        const double error = std::fabs(h - endHead);
        // No closer than the last correction: keep this march's length.
        if (previousError <= error)
            break;
        previousError = error;
    }
    if (s.marches > kMaxMarches)
        s.marches = kMaxMarches;
    s.length = m.length;
    s.last = {h, endHead, m.inletHead, spacing, m.length, flow, targetPercent};
    return s;
}

int lengthTablePasses(const LengthTableInput &in) {
    return countRange(in.slope.from, in.slope.step, in.slope.to) *
           countRange(in.criterion.from, criterionStep(in), in.criterion.to) *
           countRange(in.head.from, in.head.step, in.head.to);
}

std::optional<std::string> lengthTableRefusal(const LengthTableInput &in) {
    struct Row {
        const char *name;
        double from, step, to;
    };
    const Row rows[] = {{"Slope", in.slope.from, in.slope.step, in.slope.to},
                        {in.uniformity ? "E. Uniformity" : "Flow Variation", in.criterion.from,
                         criterionStep(in), in.criterion.to},
                        {"Head Pressure", in.head.from, in.head.step, in.head.to}};
    for (const Row &r : rows) {
        if (r.step == 0)
            return std::string(r.name) + ": the Step is 0, the range never ends.";
        if (!rangeGoesOn(r.from, r.step, r.to))
            return std::string(r.name) + ": the range from From to To is empty.";
    }
    // Rows past 60 and columns past 60 are never stored: a range that long is
    // refused rather than computed for nothing.
    const int tableRows = countRange(in.slope.from, in.slope.step, in.slope.to) *
                          countRange(in.criterion.from, criterionStep(in), in.criterion.to);
    if (tableRows > kLengthGridSize)
        return "The slope and criterion ranges give more than 61 rows; raise a Step.";
    if (countRange(in.head.from, in.head.step, in.head.to) * kSpacingsPerHead > kLengthGridSize)
        return "The head pressure range gives more than 10 heads; raise its Step.";
    for (int j = 0; j < kSpacingsPerHead; ++j)
        if (!(in.spacingFrom + j * in.spacingStep > 0))
            return "Spacing: every spacing from From by Step must be above 0.";
    if (!(in.product.innerDiameter > 0))
        return "The lateral pipe has no inner diameter.";
    if (!in.product.orifice && in.product.emitterX == 0)
        return "The emitter flow does not change with the pressure (exponent 0): "
               "no length limit can be found.";
    return std::nullopt;
}

LengthTableResult computeLengthTable(const LengthTableInput &in,
                                     const std::function<void(double)> &progress) {
    LengthTableResult r;
    const int total = lengthTablePasses(in);
    const bool us = isUS(in.unitSystem);
    double flow = 0;
    int row = 0;
    forRange(in.slope.from, in.slope.step, in.slope.to, [&](double slope) {
        const double slopeFraction = slope / 100;
        r.last.targetPercent =
            forRange(in.criterion.from, criterionStep(in), in.criterion.to, [&](double target) {
                int col = 0;
                forRange(in.head.from, in.head.step, in.head.to, [&](double h) {
                    const double inletHead = us ? h * kHeadMetresPerBar / kPsiPerBar : h;
                    for (int j = 1; j <= kSpacingsPerHead; ++j) {
                        const double typed = in.spacingFrom + (j - 1) * in.spacingStep;
                        r.spacings[j] = typed;
                        double s = typed;
                        if (isUSDripline(in.unitSystem))
                            s = typed / kInchesPerMetre;
                        else if (spacingInFeet(in.unitSystem))
                            s = typed / kFeetPerMetreTables;
                        const LengthSolution sol = solveMaximumLength(
                            in.product, inletHead, s, slopeFraction, target, in.uniformity, flow);
                        flow = sol.last.flow;
                        r.last = sol.last;
                        const double shown = us ? sol.length * kFeetPerMetreTables : sol.length;
                        if (row < kLengthGridSize && col < kLengthGridSize)
                            r.cells[row][col] = static_cast<int>(std::floor(shown + 0.5));
                        ++col;
                    }
                    ++r.headPasses;
                    if (progress && total > 0)
                        progress(r.headPasses == total ? 100.0 : r.headPasses * 100.0 / total);
                });
                ++row;
            });
    });
    return r;
}
