// The line results of a run, its totals below the graph and its head-loss
// curve.
#include <algorithm>

#include "common/units.h"
#include "mainline/main_run_steps.h"

namespace mainline::detail {

namespace {

// Velocity (m/s) of q m3/h in a pipe of d mm, with pi taken as 3.14.
double velocity(double q, double d) {
    return q / ((d / 2) * (d / 2) * 3.14) / 0.0036;
}

} // namespace

// The figures of a column rounded to 1/scale so that they add up to their
// sum rounded once: each is rounded down, and the units the sum still lacks
// go to the figures that lost most (the first of equal ones). A figure
// already exact to 1/scale keeps its value.
std::vector<double> roundedToSum(const std::vector<double> &exact, double scale) {
    // Decimal figures such as 1.15 lie a hair below their value in binary.
    constexpr double kHair = 1e-7;
    double sum = 0, floors = 0;
    std::vector<double> units(exact.size());
    std::vector<std::size_t> order(exact.size());
    for (std::size_t i = 0; i < exact.size(); ++i) {
        sum += exact[i];
        units[i] = Int(exact[i] * scale + kHair);
        floors += units[i];
        order[i] = i;
    }
    const auto lost = [&](std::size_t i) { return exact[i] * scale - units[i]; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lost(a) > lost(b); });
    double missing = Int(sum * scale + 0.5) - floors;
    for (std::size_t k = 0; k < order.size() && missing > 0; ++k, --missing)
        units[order[k]] += 1;
    // A figure a hair below a unit was rounded up already: the sum may then
    // hold a unit less, taken from the figure that gained most.
    for (std::size_t k = order.size(); k > 0 && missing < 0; --k, ++missing)
        units[order[k - 1]] -= 1;
    std::vector<double> shown(exact.size());
    for (std::size_t i = 0; i < exact.size(); ++i)
        shown[i] = units[i] / scale;
    return shown;
}

// Line results into the grid, totals, US display and labels.
void Run::results() {
    double sum = 0, exact = 0;
    for (int r = 1; r <= w_.LineCount; ++r) {
        sum += roundTo(V(7, r), 10);
        exact += lossOr(r, roundTo(V(7, r), 10));
    }
    w_.TotalHeadLossText = Str(roundTo(sum, 10));
    w_.TotalFlowText = totalText(Str(totalFlow_));
    // The flow entering line 1 is the whole total flow, not its text.
    double qin = totalFlow_;
    w_.MaxVelocityText = "0";
    for (int r = 1; r <= w_.LineCount; ++r) {
        lineResults(r, qin);
        for (int k = 1; k <= 11; ++k)
            g_.setCell(r, k + 1, Trim(T(k, r)));
        if (Val(T(11, r)) > Val(w_.MaxVelocityText.str()))
            w_.MaxVelocityText = totalText(T(11, r));
        if (w_.TwoSegmentSplit != 1)
            qin -= Val(T(8, r));
    }
    w_.RunTotalFlow = totalFlow_;
    w_.RunTotalLength = totalLength_;
    w_.RunTotalSlope = totalRise_;
    if (us_) {
        usResults(exact);
    } else {
        // The totals show the decimals of the line totals they sum.
        w_.TotalLengthText = totalText(Str(roundTo(totalLength_, kRiseScale)));
        w_.TotalSlopeText = totalText(Str(roundTo(totalRise_, kRiseScale)));
        if (!isIdeal())
            showMetricSums(w_.LineCount);
    }
    showTotals();
}

void Run::showTotals() {
    out_.labels = {w_.TotalHeadLossText.str(), shown(w_.TotalFlowText), shown(w_.TotalLengthText),
                   shown(w_.TotalSlopeText), shown(w_.MaxVelocityText)};
}

void Run::lineResults(int r, double qin) {
    const double d = V(1, r);
    double flow = qin;
    if (isIdeal()) {
        if (r == 1) {
            T(8, 1) = Str(n1_ * q1_);
            T(9, 1) = Str(n1_ * l1_);
            T(10, 1) = Str(n1_ * s1_);
        }
        // The flow that enters the section: every outlet from it on.
        flow = w_.TwoSegmentSplit == 1 ? totalFlow_ : (n1_ - r + 1) * q1_;
    } else {
        const double n = V(6, r);
        T(8, r) = Str(n * V(5, r));
        T(9, r) = Str(n * V(3, r));
        T(10, r) = Str(n * V(4, r));
    }
    const double v = d > 0 ? velocity(flow, d) : 0;
    if (r < int(velocity_.size()))
        velocity_[std::size_t(r)] = v;
    T(11, r) = d > 0 ? Str(cutTo(v, 100)) : std::string();
}

// A total's caption: six characters wide, or as wide as its whole part.
std::string Run::shown(const FixedText<kTotalWidth> &t) {
    std::string v = t.str();
    v.erase(v.find_last_not_of(std::string(" \0", 2)) + 1);
    v.resize(std::max<std::size_t>(v.size(), 6), ' ');
    return v;
}

// Metric rows: the line lengths and rises rounded to 0.01 m so that they
// add up to the totals below the graph, which show the same decimals.
void Run::showMetricSums(int lastRow) {
    std::vector<double> length, rise;
    for (int r = 1; r <= lastRow; ++r) {
        length.push_back(Val(T(9, r)));
        rise.push_back(Val(T(10, r)));
    }
    showColumnSum(10, roundedToSum(length, kRiseScale), &w_.TotalLengthText);
    showColumnSum(11, roundedToSum(rise, kRiseScale), &w_.TotalSlopeText);
}

// The head-loss curve: the loss still ahead of the water at the inlet
// and after every step of length, down to 0 at the far end. Each line
// spends its loss evenly along its length, so that the curve starts at
// the total shown and ends at 0 however the lengths convert to feet. A
// metric line spends the loss its row shows; a US line its unrounded
// loss converted once, so that the total is the pipeline's loss rounded
// once rather than a sum of rows each rounded to 0.1 psi.
void Run::curve() {
    const double length = Val(w_.TotalLengthText.str());
    double step = length > 3000 ? 10 : 1;
    double scale = length / step;
    if (scale < 0)
        scale = 0;
    s_.PlotStep = step;
    s_.PlotScale = scale;

    // The lines the water walks, in the unit shown (m or ft).
    struct Stretch {
        double length, loss;
    };
    std::vector<Stretch> stretches;
    double walked = 0, h = 0;
    for (int r = 1; r <= w_.LineCount; ++r) {
        const double n = Val(T(6, r));
        if (n == 0)
            continue;
        const double len = n * Val(T(3, r)) * (us_ ? kFeetPerMetre : 1);
        const double loss = us_ ? usLoss(r) : Val(g_.cell(r, 8));
        stretches.push_back({len, loss});
        walked += len;
        h += loss;
    }
    out_.labels[0] = Str(roundTo(h, 10));

    // One point per step of length and one at the inlet; the steps share
    // the walked length evenly, so that the last point is the far end.
    const int steps = static_cast<int>(std::clamp<double>(CInt(scale), 1, kMaxCurvePoints - 1));
    out_.curvePoints = steps + 1;
    out_.curve.reserve(std::size_t(steps) + 1);
    out_.curveLabels.reserve(std::size_t(steps) + 1);
    std::size_t i = 0; // the stretch the point stands in
    double start = 0;  // where stretch i starts
    double ahead = h;  // the loss of stretch i and those beyond it
    for (int k = 0; k <= steps; ++k) {
        const double x = walked * k / steps;
        while (i < stretches.size() && start + stretches[i].length <= x) {
            ahead -= stretches[i].loss;
            start += stretches[i].length;
            ++i;
        }
        double v = k == 0 ? h : ahead;
        if (k > 0 && i < stretches.size())
            v -= stretches[i].loss * (x - start) / stretches[i].length;
        // Nothing is left at the far end; the loss ahead never reads below 0.
        if (k == steps || v <= 0)
            v = 0;
        out_.curve.push_back(v);
        out_.curveLabels.push_back(Trim(Str(Int(length * k / steps + 0.5))));
    }
    const double every = Int(length / (10 * step));
    out_.tickEvery = every < 0 ? 0 : static_cast<int>(std::min<double>(every, kMaxCurvePoints));
}
} // namespace mainline::detail
