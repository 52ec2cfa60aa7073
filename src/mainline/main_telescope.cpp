// The Ideal and Limited Telescope: line 1 turned into one-section lines
// sized from the far end with the chosen class, the split of a single
// section into two diameters, the merge of equal diameters into segments,
// and the Limited start that keeps the segments' diameters.
#include <cmath>

#include "mainline/main_run_steps.h"

namespace mainline::detail {

void Run::completeIdeal(int line) {
    for (int k = 2; k <= 7; ++k) {
        if (k == 2 && Val(T(2, line)) == 0)
            T(2, line) = s_.SelectedPipeC.str();
        setV(k, line, Val(T(k, line)));
    }
}

// The number of leading lines that carry a diameter: the segments an
// Ideal run left.
int Run::segmentCount() const {
    int n = 0;
    while (n + 1 < g_.rows() && Val(g_.cell(n + 1, 2)) > 0)
        ++n;
    return n;
}

bool Run::limitedStart(const std::string &countText) {
    const int segments = segmentCount();
    // The count takes the diameters lines 1 to n show; a line without
    // one is named, with the way to give it one.
    const auto insert = [](int line) {
        return "Put a pipe into line " + Trim(Str(line)) + " with \"Insert \"";
    };
    if (segments == 0)
        return refuse(
            lineField(1, 2, us_) +
            " holds no diameter: the limited telescope keeps the diameters the lines show. " +
            insert(1) + ".");
    const CheckedNumber count = checkLimitedCount(countText, segments);
    const double n = count.value;
    if (!count.ok() && n > segments && n == Int(n))
        return refuse(lineField(segments + 1, 2, us_) + " holds no diameter. " +
                      insert(segments + 1) + ", or type a " + kLimitedCountName + " from 1 to " +
                      Trim(Str(segments)) + ".");
    if (!count.ok())
        return refuse(count.error);
    const int ln = static_cast<int>(n);
    const double dn = Val(g_.cell(ln, 2));
    int j0 = 0;
    for (int k = 1; k <= 18; ++k)
        if (listId(k) == dn && dn > 0) {
            j0 = k;
            break;
        }
    // A line typed by hand (a Head Loss or Optimal run before) may hold a
    // diameter the class does not have: its smallest pipe at least as
    // wide keeps every section at least as wide as that line.
    for (int k = 1; k <= 18 && j0 == 0 && dn > 0; ++k)
        if (listId(k) > dn)
            j0 = k;
    if (j0 == 0)
        return refuse(lineField(ln, 2, us_) + ": no pipe of the chosen class is " + Trim(Str(dn)) +
                      " mm or wider.");
    limitedN_ = ln;
    w_.LineCount = ln;
    w_.LimitedCount = ln;
    defaultCoefficient(1);
    for (int k = 1; k <= 7; ++k)
        T(k, 1) = g_.cell(1, k + 1);
    for (int j = 1; j <= ln; ++j) {
        T(1, j) = g_.cell(j, 2);
        setV(1, j, Val(T(1, j)));
    }
    if (ln + 1 < g_.rows())
        for (int c = 2; c <= 8; ++c)
            g_.setCell(ln + 1, c, "     ");
    j0_ = j0;
    w_.modes.LimitedTelescopeMode = 0;
    w_.modes.IdealTelescopeMode = 1;
    mode_ = Mode::Ideal;
    return true;
}

bool Run::idealStep(int r) {
    q_ += q1_;
    setV(7, r, budget_ / r);
    setV(3, r, l1_);
    setV(2, r, c1_);
    setV(4, r, s1_);
    setV(5, r, q1_);
    const double allowance = V(7, r) - s1_;
    // Without a positive allowance the ideal diameter of the line beyond
    // stands: the budget is spent, the pipe only keeps its size.
    if (allowance > 0 && q_ > 0)
        dStar_ = std::pow(1131000000000.0 * std::pow(q_ / c1_, 1.852) * l1_ / 1000 / allowance,
                          1 / 4.872);
    const double beyond = r == w_.LineCount ? 0 : V(1, r + 1);
    int taken = 0;
    for (int j = j0_ > 0 ? j0_ : 1; j <= 18; ++j) {
        const double dj = listId(j);
        if (dj < dStar_ || dj < beyond || dj == 0)
            continue;
        taken = j;
        break;
    }
    if (taken == 0) {
        const std::string lineNo = "Line " + Trim(Str(r));
        // A loss left so small that no diameter at all keeps within it.
        const std::string what =
            std::isfinite(roundTo(dStar_, 10))
                ? lineNo + ": no pipe of the chosen class reaches the ideal inner diameter of " +
                      Trim(Str(roundTo(dStar_, 10))) + " mm."
                : lineNo + ": no inner diameter keeps its loss within the head loss left "
                           "for it.";
        return refuse(what + " Choose a class with larger pipes in \"Pipe  Standard \", or "
                             "type less flow or length in line 1.");
    }
    lastRow_ = taken;
    const double d = listId(taken);
    setV(1, r, d);
    T(1, r) = Str(d);
    T(12, r) = listOd(taken);
    T(13, r) = s_.SelectedPipeStandard.str();
    T(14, r) = s_.SelectedPipeClass.str();
    g_.setCell(r, 13, Trim(listOd(taken)).empty() ? std::string("(-)") : listOd(taken));
    g_.setCell(r, 14, s_.SelectedPipeStandard.str());
    g_.setCell(r, 15, s_.SelectedPipeClass.str());
    const double h = sectionLoss(q_, V(2, r), d, V(3, r), V(4, r));
    setLoss(r, h);
    budget_ -= h;
    setV(7, r, roundTo(h, 100));
    for (int k = 2; k <= 7; ++k)
        T(k, r) = Str(V(k, r));
    T(6, r) = "1";
    return true;
}

// A single section: its diameter upstream and the next smaller one of
// the class downstream, over the lengths that just reach the requirement.
bool Run::split() {
    const int j = lastRow_ - 1;
    if (j < 1 || listId(j) == 0)
        return refuse("Line 1: the chosen class has no diameter below " + Trim(Str(V(1, 1))) +
                      " mm to split the section with.");
    out_.limitedButton = false;
    w_.LineCount = 2;
    g_.setRows(3);
    const double total = l1_ * n1_, h = required1_, qt = totalFlow_;
    const double cp = Val(s_.SelectedPipeC.str());
    const double d1 = V(1, 1), d2 = listId(j);
    setV(1, 2, d2);
    T(1, 2) = Str(d2);
    T(12, 2) = listOd(j);
    setV(6, 2, 1);
    T(6, 2) = "1";
    T(13, 2) = s_.SelectedPipeStandard.str();
    T(14, 2) = s_.SelectedPipeClass.str();
    g_.setCell(2, 3, s_.SelectedPipeC.str());
    g_.setCell(2, 7, "1");
    g_.setCell(2, 13, Trim(listOd(j)).empty() ? std::string("(-)") : listOd(j));
    g_.setCell(2, 14, s_.SelectedPipeStandard.str());
    g_.setCell(2, 15, s_.SelectedPipeClass.str());
    double up = total, down = 0, loss1 = 0, loss2 = 0;
    const auto segment = [&](double d, double len) {
        return sectionLoss(qt, cp, d, len, 0) + s1_ / total * len;
    };
    loss1 = segment(d1, up);
    for (double x = 1; x <= total; ++x) {
        down = x;
        up = total - x;
        loss1 = segment(d1, up);
        loss2 = segment(d2, down);
        if (h <= loss1 + loss2)
            break;
    }
    setV(3, 1, up);
    setV(3, 2, down);
    // Each segment's share of the rise.
    setV(4, 1, s1_ / total * up);
    setV(4, 2, s1_ / total * down);
    T(4, 1) = Str(V(4, 1));
    T(4, 2) = Str(V(4, 2));
    setLoss(1, loss1);
    setLoss(2, loss2);
    setV(7, 1, roundTo(loss1, 10));
    setV(7, 2, roundTo(loss2, 10));
    T(3, 1) = Str(up);
    T(7, 1) = Str(V(7, 1));
    setV(9, 1, up);
    T(2, 2) = s_.SelectedPipeC.str();
    T(3, 2) = Str(down);
    setV(5, 2, q1_);
    T(5, 2) = Str(q1_);
    T(7, 2) = Str(V(7, 2));
    setV(9, 2, down);
    T(9, 2) = T(3, 2);
    for (int r = 1; r <= 2; ++r) {
        g_.setCell(r, 3, Trim(s_.SelectedPipeC.str()));
        g_.setCell(r, 4, T(3, r));
        g_.setCell(r, 7, "1");
        g_.setCell(r, 8, T(7, r));
        g_.setCell(r, 10, T(3, r));
    }
    w_.TwoSegmentSplit = 1;
    return true;
}

// Neighbouring sections of equal diameter become one telescope segment.
void Run::merge() {
    int m = 0;
    for (int r = 1; r <= w_.LineCount; ++r) {
        // The segment's unrounded loss, kept in place like its texts,
        // for the US row to convert once.
        const double loss = lossOr(r, V(7, r));
        if (V(1, r) != (r > 1 ? V(1, r - 1) : 0)) {
            ++m;
            T(6, m) = "";
            T(7, m) = "";
            setLoss(m, 0);
        }
        setLoss(m, lossOr(m, 0) + loss);
        for (int k : {11, 12, 13, 14, 1, 5})
            T(k, m) = T(k, r);
        T(6, m) = Str(Val(T(6, m)) + 1);
        T(7, m) = Str(Val(T(7, m)) + V(7, r));
        // The segment's section rise stays the rise of one section; its
        // rise, outlet flow and length are those of all its sections.
        const double count = Val(T(6, m));
        T(4, m) = Str(V(4, r));
        T(8, m) = Str(count * V(5, r));
        T(9, m) = Str(count * V(3, r));
        T(10, m) = Str(count * V(4, r));
    }
    for (int r = 1; r <= m; ++r)
        for (int k = 1; k <= 16; ++k)
            g_.setCell(r, k + 1, Trim(T(k, r)));
    // The segments add up to the run's totals.
    if (us_)
        convertUsRows(m, false);
    else
        showMetricSums(m);
    const std::string curveLoss = out_.labels[0];
    showTotals();
    // Below the graph the loss stays where the curve starts.
    out_.labels[0] = us_ ? w_.TotalHeadLossText.str() : curveLoss;
    g_.setRows(m + 1);
}
} // namespace mainline::detail

namespace mainline {

CheckedNumber checkLimitedCount(std::string_view typed, int most) {
    const NumberRule rule{kLimitedCountName, 1, double(most)};
    CheckedNumber c = checkNumber(typed, rule);
    // The caption is no count the user typed: quoted back, it would read as
    // if they had.
    if (c.problem == NumberProblem::Empty || Trim(typed) == Trim(kLimitedCountCaption)) {
        c.problem = NumberProblem::Empty;
        c.error = rule.name + ": type how many diameters to keep, a whole number from 1 to " +
                  NumText(most) + ".";
        return c;
    }
    if (c.problem == NumberProblem::OutOfRange || (c.ok() && c.value != Int(c.value))) {
        c.problem = NumberProblem::OutOfRange;
        c.error = rule.name + " must be a whole number from 1 to " + NumText(most) + ".";
    }
    return c;
}

} // namespace mainline
