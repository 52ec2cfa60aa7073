/*
 * Computes the loss table by marching each emitter spacing along the lateral from its closed end.
 * The refusal check belongs before the computation, which relies on a positive step and bore. A
 * column carries its flow, length and head on from row to row, noting the loss at each row, and
 * ends at 40 m of loss or at the last row. The march runs in metres; US figures are converted when
 * compared or stored.
 */
#include "tables/pressure_loss_table.h"

#include <cmath>

#include "common/units.h"
#include "lateral/march_step.h"
#include "tables/length_table.h"

namespace {

constexpr double kLossFriction = 0.333;
constexpr double kColumnEndHead = 40; // m: a column ends at the first row this lossy
// Keeps rounding in the repeated addition from losing the To column. It can also admit one past
// it: From 0.25, Step 0.125, To 1 gives a bound of 1.2, so 1.125 is a column too.
constexpr double kRangeAllowance = 0.2;
constexpr long kMaxStepsPerColumn = 10000000; // bounds a march whatever the spacing

template <class Body> void forSpacings(double from, double step, double to, Body body) {
    const double bound = to + kRangeAllowance;
    for (double v = from; v <= bound; v += step)
        if (!body(v))
            return;
}

// head + c*Q^m + 0.333*Q^1.852*(S - 0.07 + e)/D^4.872, left to right; nothing
// where a power has no value.
std::optional<double> lossStep(const LossTableInput &in, double head, double flow, double spacing) {
    const auto qm = checkedPow(flow, in.insertionM);
    const auto q1852 = checkedPow(flow, 1.852);
    const auto bore = checkedPow(in.innerDiameter, 4.872);
    if (!qm || !q1852 || !bore || *bore == 0)
        return std::nullopt;
    return head + in.insertionC * *qm +
           kLossFriction * *q1852 * (spacing - 0.07 + in.lengthE) / *bore;
}

} // namespace

double lossRowStep(double unitSystem) {
    return isUS(unitSystem) ? 60 : 20;
}
double lossLastRow(double unitSystem) {
    return isUS(unitSystem) ? 1620 : 520;
}

int lossColumns(double from, double step, double to) {
    if (!(step > 0))
        return 0;
    int n = 0;
    // Counting stops at 62, so a tiny step cannot keep the loop running; the result is then still
    // far above what a page holds.
    forSpacings(from, step, to, [&](double) { return ++n <= kLossGridSize; });
    return n;
}

std::optional<std::string> lossTableRefusal(const LossTableInput &in) {
    // Written as !(x > 0) so that a value that is not a number is refused as well.
    if (!(in.from > 0))
        return std::string("Spacing: From must be above 0.");
    if (!(in.step > 0))
        return std::string("Spacing: Step must be above 0.");
    if (in.from > in.to + kRangeAllowance)
        return std::string("Spacing: the range from From to To is empty.");
    if (!(in.innerDiameter > 0))
        return std::string("The lateral pipe has no inner diameter.");
    // The columns run up from From: where its emitters stand too close for a
    // march, so do the first columns'.
    const SpacingUnit unit = tableSpacingUnit(in.unitSystem);
    if (!spacingAllowsMarch(in.from / unit.perMetre, in.lengthE))
        return "Spacing From: " + closeEmittersRefusal(in.from, in.lengthE, unit);
    if (lossColumns(in.from, in.step, in.to) > kMaxLossColumns)
        return std::string("Spacing: more than 16 spacings do not fit the page; "
                           "raise the Step or lower the To.");
    return std::nullopt;
}

LossTableResult computeLossTable(const LossTableInput &in) {
    LossTableResult r;
    const bool us = isUS(in.unitSystem);
    const double rowStep = lossRowStep(in.unitSystem);
    const double lastRow = lossLastRow(in.unitSystem);
    forSpacings(in.from, in.step, in.to, [&](double typed) {
        if (r.columns >= kMaxLossColumns)
            return false;
        double s = typed;
        if (isUSDripline(in.unitSystem))
            s = typed / kInchesPerMetre;
        else if (spacingInFeet(in.unitSystem))
            s = typed / kFeetPerMetreTables;
        double length = 0, flow = 0, head = 0;
        const int col = ++r.columns;
        int row = 0;
        long steps = 0;
        for (double l = rowStep; l <= lastRow; l += rowStep) {
            // Each row adds at least one emitter and stops at the first one at or past the row's
            // length: at 3 m spacing the 20 m row is read at 21 m after 7 emitters, the 40 m row
            // at 42 m after 14.
            do {
                flow += in.emitterFlow;
                length += s;
                if (const auto h = lossStep(in, head, flow, s))
                    head = *h;
            } while ((us ? kFeetPerMetreTables * length : length) < l &&
                     ++steps < kMaxStepsPerColumn);
            ++row;
            const double w = us ? head * kPsiPerBar / kHeadMetresPerBar : head;
            if (row < kLossGridSize) {
                // Rounds halves up to one decimal: 8.25 gives floor(83.0) / 10 = 8.3.
                r.cells[row][col] = std::floor(0.5 + 10 * w) / 10;
                r.metres[row][col] = std::floor(0.5 + 10 * head) / 10;
            }
            if (head >= kColumnEndHead)
                break;
        }
        // Overwritten by every column, so the last and widest spacing sets these values and the
        // chart's length.
        r.rowsLastColumn = row;
        r.lastSpacing = s;
        r.lastHead = head;
        r.lastLength = length;
        r.chartLength = us ? kFeetPerMetreTables * length : length;
        return true;
    });
    return r;
}
