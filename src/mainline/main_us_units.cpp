// US units: the typed feet, gpm and psi made metric for the march, and the
// results shown again in US units, each column adding up to its total.
#include "common/units.h"
#include "mainline/main_run_steps.h"

namespace mainline::detail {

namespace {

double feetText(double m) {
    return Int(m * kFeetPerMetre + 0.5);
}
double gpmText(double q) {
    return Int(q * kGallonsPerCubicMetreTimes10 / 60 + 0.5) / 10;
}
double psiText(double m) {
    return Int(m * kPsiPerBar + 0.5) / 10;
}
double feetPerSecondText(double v) {
    return Int(v * kFeetPerMetreTimes10 + 0.5) / 10;
}

} // namespace

// The kept texts hold what the run uses in US units (the cells as typed,
// or copied from the line before); they become metric. The US texts are
// kept to be shown again as typed.
void Run::convertUsInput() {
    usTyped_.assign(std::size_t(w_.LineCount + 1), {});
    for (int r = 1; r <= w_.LineCount; ++r) {
        for (int k = 3; k <= 5; ++k)
            usTyped_[std::size_t(r)][std::size_t(k - 3)] = Trim(T(k, r));
        T(3, r) = Str(Val(T(3, r)) / kFeetPerMetre);
        T(4, r) = Str(Val(T(4, r)) / kFeetPerMetre);
        T(5, r) = Str(Val(T(5, r)) / kGallonsPerCubicMetre * 60);
        // The head loss computed in the Head Loss mode is not read back.
        const std::string loss = mode_ == Mode::HeadLoss ? g_.cell(r, 8) : T(7, r);
        T(7, r) = Str(Val(loss) * 10 / kPsiPerBar);
    }
    for (int r = 1; r <= w_.LineCount; ++r)
        for (int k = 1; k <= 7; ++k)
            setV(k, r, Val(T(k, r)));
}

// US display: the cells and totals converted once from the run's own
// values, the cells typed as typed, so that a second run reads what the
// first one used.
void Run::usResults(double exactLoss) {
    usRunTotals();
    w_.TotalHeadLossText = Str(psiText(exactLoss));
    w_.TotalFlowText = totalText(Str(gpmText(totalFlow_)));
    w_.TotalLengthText = totalText(Str(feetText(totalLength_)));
    w_.TotalSlopeText = totalText(Str(roundTo(w_.RunTotalSlope, kRiseScale)));
    convertUsRows(w_.LineCount, true);
}

// The run's totals in US units, summed from the values as typed (so that
// the prefill divides them back to those values), converted where a
// line has no typed text.
void Run::usRunTotals() {
    double flow = 0, length = 0, rise = 0;
    const auto add = [&](int r, double times) {
        const bool typed = r < int(usTyped_.size());
        const auto &t = typed ? usTyped_[std::size_t(r)] : std::array<std::string, 3>{};
        length += times * (typed ? Val(t[0]) : V(3, r) * kFeetPerMetre);
        rise += times * (typed ? Val(t[1]) : V(4, r) * kFeetPerMetre);
        flow += times * (typed ? Val(t[2]) : V(5, r) * kGallonsPerCubicMetre / 60);
    };
    if (isIdeal())
        add(1, n1_);
    else
        for (int r = 1; r <= w_.LineCount; ++r)
            add(r, V(6, r));
    w_.RunTotalFlow = flow;
    w_.RunTotalLength = length;
    w_.RunTotalSlope = rise;
}

// Converts the shown rows to US units. Every row converts its unrounded
// loss. Rows of the run (`ofRun`) convert the run's unrounded velocities
// and show the typed length, rise and outlet flow again; merged telescope
// rows convert their cells, but take their section rise from the typed
// one. The line totals and the losses are rounded so that each column
// adds up to its total below the graph.
void Run::convertUsRows(int lastRow, bool ofRun) {
    std::array<std::vector<double>, 4> sums; // loss, flow, length, rise of each row
    for (int r = 1; r <= lastRow; ++r) {
        const auto conv = [&](int c, double (*f)(double), double exact) {
            g_.setCell(r, c, Str(f(ofRun ? exact : Val(g_.cell(r, c)))));
        };
        // Every telescope segment has line 1's section length and outlet
        // flow, unless the single section was split in two lengths.
        const int from = ofRun ? r : (w_.TwoSegmentSplit == 1 ? 0 : 1);
        const bool typed = from > 0 && from < int(usTyped_.size());
        const auto typedText = [&](int c) {
            return usTyped_[std::size_t(from)][std::size_t(c - 4)];
        };
        // A merged row holds this many sections; a row of the run, its outlets.
        const double sections = ofRun ? V(6, r) : Val(T(6, r));
        for (int c = 4; c <= 6; ++c) {
            if (c == 5 && !ofRun)
                g_.setCell(r, c, Str(sections > 0 ? segmentRiseFeet(r) / sections : 0));
            else if (typed)
                g_.setCell(r, c, typedText(c));
            else
                conv(c, c == 6 ? gpmText : feetText, Val(T(c - 1, r)));
        }
        // The line's total of the quantity typed in column c (length,
        // rise or outlet flow), kept metric in text `kept`.
        const auto lineTotal = [&](int c, int kept, double perMetric) {
            if (c == 5 && !ofRun)
                return segmentRiseFeet(r);
            return typed ? sections * Val(typedText(c)) : Val(T(kept, r)) * perMetric;
        };
        sums[0].push_back(lossOr(r, Val(g_.cell(r, 8))) * kPsiPerMetreHead);
        sums[1].push_back(lineTotal(6, 8, kGallonsPerCubicMetre / 60));
        sums[2].push_back(lineTotal(4, 9, kFeetPerMetre));
        sums[3].push_back(lineTotal(5, 10, kFeetPerMetre));
        conv(12, feetPerSecondText, r < int(velocity_.size()) ? velocity_[std::size_t(r)] : 0);
        if (Val(g_.cell(r, 12)) > Val(w_.MaxVelocityText.str()))
            w_.MaxVelocityText = totalText(g_.cell(r, 12));
    }
    // The run's own rows of a telescope are shown only until the merge.
    const bool footers = !(ofRun && isIdeal());
    showColumnSum(8, roundedToSum(sums[0], 10), footers ? &w_.TotalHeadLossText : nullptr);
    showColumnSum(9, roundedToSum(sums[1], 10), footers ? &w_.TotalFlowText : nullptr);
    showColumnSum(10, roundedToSum(sums[2], 1), footers ? &w_.TotalLengthText : nullptr);
    showColumnSum(11, roundedToSum(sums[3], kRiseScale), footers ? &w_.TotalSlopeText : nullptr);
}

// A telescope segment's rise in feet: its share of line 1's section rise
// as typed (its number of sections, or a split segment's part of the
// length), so that it shows as precisely as the typed rise; converting
// back from metres would round it to whole feet or add stray digits.
double Run::segmentRiseFeet(int r) {
    const double typedRise = usTyped_.size() > 1 ? Val(usTyped_[1][1]) : s1_ * kFeetPerMetre;
    const double total = l1_ * n1_;
    if (w_.TwoSegmentSplit == 1)
        return total > 0 ? typedRise * V(3, r) / total : 0;
    return typedRise * Val(T(6, r));
}

// Line r's loss in psi: the march's unrounded loss converted once, or the
// row's own figure for a line the march did not compute.
double Run::usLoss(int r) const {
    const bool computed = r >= 0 && r < int(losses_.size()) && losses_[std::size_t(r)];
    return computed ? *losses_[std::size_t(r)] * kPsiPerMetreHead : Val(g_.cell(r, 8));
}
} // namespace mainline::detail
