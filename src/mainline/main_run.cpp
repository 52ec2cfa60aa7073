#include "mainline/main_run.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace mainline {

double sectionLoss(double q, double c, double d, double l, double s) {
    return 1131000000000.0 * std::pow(q / c, 1.852) / std::pow(d, 4.872) * l / 1000 + s;
}

namespace {

enum class Mode { HeadLoss, Optimal, Ideal, Limited };

// Velocity (m/s) of q m3/h in a pipe of d mm, with pi taken as 3.14.
double velocity(double q, double d) {
    return q / ((d / 2) * (d / 2) * 3.14) / 0.0036;
}

// A fixed text that holds nothing: never written (NULs) or blanks.
bool blank(const std::string &t) {
    return t.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
}

double cutTo(double x, double scale) {
    return Int(x * scale) / scale;
}
double roundTo(double x, double scale) {
    return Int(x * scale + 0.5) / scale;
}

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

std::string lineField(int line, int column, bool us) {
    return "Line " + Trim(Str(line)) + ", " + Trim(columnHeading(column, us));
}

struct CellRule {
    int column;
    double min, max;
    bool whole;
};
// What a typed cell can physically hold.
constexpr CellRule kCellRules[] = {
    {2, 0, 5000, false},       // inner diameter, mm
    {3, 0, 200, false},        // Hazen-Williams coefficient
    {4, 0, 100000, false},     // section length
    {5, -10000, 10000, false}, // section rise
    {6, 0, 100000, false},     // outlet flow
    {7, 0, 1000, true},        // outlets
    {8, -10000, 100000, false} // head loss
};

class Run {
public:
    Run(LineGrid &g, MainWindowVars &w, SharedState &s) : g_(g), w_(w), s_(s) {
        us_ = s.UnitSystem.num() != 0;
        const ModeFlags &f = w.modes;
        mode_ = f.LimitedTelescopeMode == 1 ? Mode::Limited
                : f.IdealTelescopeMode == 1 ? Mode::Ideal
                : f.OptimalPipeMode == 1    ? Mode::Optimal
                                            : Mode::HeadLoss;
    }

    RunOutcome go(const std::string &limitedCountText) {
        if (!checkCells())
            return out_;
        w_.LineCount = 0;
        readGrid();
        const int line = chooseLine();
        if (mode_ == Mode::Limited) {
            if (!limitedStart(limitedCountText))
                return out_;
            completeIdeal(limitedN_);
        } else {
            w_.ChangedLine = 0;
            completeLine(line);
        }
        if (us_)
            convertUsInput();
        if (!checkBeforeMarch())
            return out_;
        totals();
        if (isIdeal()) {
            budget_ = required1_ = V(7, 1);
            if (s1_ * n1_ >= required1_)
                return elevationError(1, required1_, s1_ * n1_);
        }
        q_ = 0;
        for (int r = w_.LineCount; r >= 1; --r) {
            if (!lineStep(r))
                return out_;
        }
        out_.limitedButton = true;
        if (isIdeal() && w_.LineCount <= 1 && !split())
            return out_;
        results();
        curve();
        if (isIdeal()) {
            merge();
            w_.TwoSegmentSplit = 0;
        }
        w_.LastRunMode = modeCode();
        out_.end = RunOutcome::End::Done;
        return out_;
    }

private:
    std::string &T(int i, int r) { return s_.MainLineTexts(i, r); }
    double V(int i, int r) const { return s_.MainLineValues(i, r).num(); }
    void setV(int i, int r, double v) { s_.MainLineValues(i, r) = v; }
    bool isIdeal() const { return mode_ == Mode::Ideal || mode_ == Mode::Limited; }
    std::string listOd(int j) const { return s_.PipeClassList(j, 1); }
    double listId(int j) const { return Val(s_.PipeClassList(j, 2)); }
    bool listEmpty() const { return s_.PipeClassList(1, 1).empty(); }

    bool refuse(std::string message) {
        out_.end = RunOutcome::End::Refused;
        out_.message = std::move(message);
        return false;
    }
    // The line's rise (m) is not below the loss it may have (m): the message
    // gives both in the window's units, the rise also as the head it takes,
    // rounded up, and says what to type: a loss above that head passes.
    RunOutcome elevationError(int line, double allowed, double rise) {
        out_.end = RunOutcome::End::ElevationError;
        const auto upTo = [](double x) { return -Int(-x * 100 + 1e-7) / 100; };
        const std::string lineNo = Trim(Str(line));
        const std::string head = "Line " + lineNo + " may lose ";
        std::string takes;
        if (us_) {
            const bool typed = line < int(usTyped_.size());
            const double feet =
                typed ? Val(usTyped_[std::size_t(line)][1]) * V(6, line) : rise * kFeetPerMetre;
            takes = Trim(Str(upTo(rise * kPsiPerMetreHead))) + " psi";
            out_.message = head + Trim(Str(roundTo(allowed * kPsiPerMetreHead, 100))) +
                           " psi; its rise of " + Trim(Str(roundTo(feet, 100))) + " ft takes " +
                           takes + ".";
        } else {
            takes = Trim(Str(upTo(rise))) + " m";
            out_.message =
                head + Trim(Str(roundTo(allowed, 100))) + " m; its rise takes " + takes + ".";
        }
        out_.message += " Type a Head Loss above " + takes + " in line " + lineNo + ".";
        return out_;
    }

    // Every typed cell of the lines read must be one plain number the
    // quantity can take; the lenient parse would otherwise compute with a
    // value other than the one shown.
    bool checkCells() {
        // The run reads lines 1 to 100; a line beyond them would silently
        // get no result.
        for (int r = kReadLines + 1; r < g_.rows(); ++r)
            for (int c = 2; c <= 8; ++c)
                if (!Trim(g_.cell(r, c)).empty())
                    return refuse("Line " + Trim(Str(r)) +
                                  " holds data, but the analysis reads "
                                  "lines 1 to 100 only. Clear lines 101 to 200.");
        for (int r = 1; r <= kReadLines && r < g_.rows(); ++r) {
            for (const CellRule &rule : kCellRules) {
                // As typed, so that a refusal quotes what the user typed.
                const std::string cell = g_.typedCell(r, rule.column);
                if (Trim(cell).empty())
                    continue;
                NumberRule nr{lineField(r, rule.column, us_), rule.min, rule.max, true, true};
                const CheckedNumber c = checkNumber(cell, nr);
                if (!c.ok())
                    return refuse(c.error);
                if (rule.whole && c.value != Int(c.value))
                    return refuse(nr.name + " must be a whole number.");
            }
        }
        return true;
    }

    void readGrid() {
        for (int r = 1; r <= kReadLines; ++r) {
            const bool exists = r < g_.rows();
            if (exists && r == 1 && !s_.MainLineFirstHeadLoss.isUntouched())
                g_.setCell(1, 8, s_.MainLineFirstHeadLoss.str());
            if (exists && !T(16, r).empty())
                g_.setCell(r, 8, T(16, r));
            for (int k = 1; k <= 7; ++k) {
                if ((k == 1 && mode_ == Mode::Optimal) || (k == 7 && mode_ == Mode::HeadLoss))
                    continue;
                const std::string &cell = g_.cell(r, k + 1);
                if (Val(cell) != Val(T(k, r)))
                    w_.ChangedLine = r;
                T(k, r) = Trim(cell);
                setV(k, r, Val(T(k, r)));
            }
            if (Val(g_.cell(r, 4)) > 0)
                w_.LineCount = r;
        }
    }

    // A run that finds no edit adds a copy of the last line, except the
    // first run after the mode changed (it computes the lines as they are)
    // and a table that already has the 100 lines the run reads.
    int chooseLine() {
        if (w_.ChangedLine > 0)
            return w_.ChangedLine;
        const bool sameMode = w_.LastRunMode == modeCode();
        if (w_.LineCount > 0 && (!sameMode || w_.LineCount >= kReadLines))
            return w_.LineCount;
        w_.LineCount = w_.LineCount + 1;
        return w_.LineCount;
    }
    int modeCode() const { return static_cast<int>(mode_) + 1; }

    // Without a chosen pipe the cell stays as it is, so that an empty one
    // is filled from the line before.
    void defaultCoefficient(int line) {
        if (Val(g_.cell(line, 3)) == 0 && !blank(s_.SelectedPipeC.str()))
            g_.setCell(line, 3, s_.SelectedPipeC.str());
    }

    void completeLine(int line) {
        // The cells as shown become the kept texts; the line keeps its own
        // typed head loss (text 16) rather than a copy of another column.
        defaultCoefficient(line);
        for (int k = 1; k <= 17; ++k)
            if (k != 16)
                T(k, line) = g_.cell(line, k + 1);
        if (isIdeal()) {
            completeIdeal(line);
            return;
        }
        const int first = mode_ == Mode::HeadLoss ? 1 : 2;
        const int last = mode_ == Mode::HeadLoss ? 16 : 17;
        for (int k = first; k <= last; ++k) {
            if (T(k, line).empty())
                T(k, line) = T(k, line - 1);
            setV(k, line, Val(T(k, line)));
        }
    }

    void completeIdeal(int line) {
        for (int k = 2; k <= 7; ++k) {
            if (k == 2 && Val(T(2, line)) == 0)
                T(2, line) = s_.SelectedPipeC.str();
            setV(k, line, Val(T(k, line)));
        }
    }

    // The number of leading lines that carry a diameter: the segments an
    // Ideal run left.
    int segmentCount() const {
        int n = 0;
        while (n + 1 < g_.rows() && Val(g_.cell(n + 1, 2)) > 0)
            ++n;
        return n;
    }

    bool limitedStart(const std::string &countText) {
        const double n = Val(countText);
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
        if (n > segments && n == Int(n))
            return refuse(lineField(segments + 1, 2, us_) + " holds no diameter. " +
                          insert(segments + 1) + ", or type a No. Of Limited I.D.' s from 1 to " +
                          Trim(Str(segments)) + ".");
        if (n < 1 || n != Int(n) || n > segments)
            return refuse("No. Of Limited I.D.' s must be a whole number from 1 to " +
                          Trim(Str(segments)) + ".");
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
            return refuse(lineField(ln, 2, us_) + ": no pipe of the chosen class is " +
                          Trim(Str(dn)) + " mm or wider.");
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

    // The kept texts hold what the run uses in US units (the cells as typed,
    // or copied from the line before); they become metric. The US texts are
    // kept to be shown again as typed.
    void convertUsInput() {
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

    // The steps that would otherwise skip a section's friction without a word.
    bool checkBeforeMarch() {
        if (isIdeal()) {
            n1_ = V(6, 1);
            if (blank(s_.SelectedPipeC.str()) || listEmpty())
                return refuse("Choose a pipe in \"Pipe  Standard \" first: the ideal telescope "
                              "takes its diameters from the pipe's class.");
            if (n1_ < 1)
                return refuse(lineField(1, 7, us_) + " is 0.");
            if (n1_ > kGridLines)
                return refuse(lineField(1, 7, us_) + " must be at most 200.");
            if (V(2, 1) <= 0)
                return refuse(lineField(1, 3, us_) + " is 0.");
            // Every section is sized with line 1's coefficient; the inlet
            // section carries the whole flow.
            return finiteFriction(1, n1_ * V(5, 1), n1_);
        }
        if (mode_ == Mode::Optimal && blank(s_.SelectedPipeC.str()))
            return refuse("Choose a pipe in \"Pipe  Standard \" first: the optimal pipe is "
                          "chosen from its class.");
        // The flow entering each line: every outlet from it to the far end.
        std::vector<double> inflow(std::size_t(w_.LineCount + 2), 0.0);
        for (int r = w_.LineCount; r >= 1; --r)
            inflow[std::size_t(r)] = inflow[std::size_t(r + 1)] + std::max(V(6, r), 0.0) * V(5, r);
        for (int r = 1; r <= w_.LineCount; ++r) {
            if (V(6, r) == 0)
                continue;
            if (mode_ == Mode::HeadLoss && V(1, r) <= 0)
                return refuse(lineField(r, 2, us_) + " is 0.");
            if (V(2, r) <= 0)
                return refuse(lineField(r, 3, us_) + " is 0.");
            if (!finiteFriction(r, inflow[std::size_t(r)], V(6, r)))
                return false;
        }
        return true;
    }

    // Line r's head loss must be a number for its largest flow q through its
    // n sections: a coefficient C far below any pipe's makes the friction
    // (q / C)^1.852 overflow, and in the Head Loss mode a diameter far below
    // any pipe's makes it overflow too. Figures within a millionth of
    // overflow are refused as well: the run adds up to 100 lines of them.
    bool finiteFriction(int r, double q, double n) {
        constexpr double kHeadroom = 1e6;
        const double sections = std::max(n, 1.0) * kHeadroom;
        const double l = std::abs(V(3, r));
        if (!std::isfinite(sectionLoss(q, V(2, r), 1, l, 0) * sections))
            return refuse(lineField(r, 3, us_) +
                          " is too small: this line's head loss would be beyond any number. "
                          "Pipes have a coefficient C from about 40 to 150.");
        if (mode_ == Mode::HeadLoss &&
            !std::isfinite(sectionLoss(q, V(2, r), V(1, r), l, 0) * sections))
            return refuse(lineField(r, 2, us_) +
                          " is too small: this line's head loss would be beyond any number. "
                          "Type the pipe's inner diameter in mm.");
        return true;
    }

    void totals() {
        double flow = 0, length = 0;
        std::string rise;
        if (isIdeal()) {
            w_.LineCount = static_cast<int>(n1_);
            q1_ = V(5, 1);
            l1_ = V(3, 1);
            s1_ = V(4, 1);
            c1_ = V(2, 1);
            for (int r = 1; r <= w_.LineCount; ++r)
                setV(5, r, q1_);
            flow = q1_ * n1_;
            length = l1_ * n1_;
            rise = Left(Str(s1_ * n1_), 9);
        } else {
            for (int r = 1; r <= w_.LineCount; ++r)
                for (double n = 1; n <= V(6, r); ++n) {
                    flow += V(5, r);
                    length += V(3, r);
                    rise = Left(Str(Val(rise) + V(4, r)), 9);
                }
        }
        totalFlow_ = flow;
        totalLength_ = length;
        totalRise_ = Val(rise);
        w_.TotalLengthText = Str(Int(length));
        w_.TotalSlopeText = Str(Int(Val(rise)));
    }

    bool lineStep(int r) {
        switch (mode_) {
        case Mode::HeadLoss:
            headLossStep(r);
            return true;
        case Mode::Optimal:
            return optimalStep(r);
        default:
            return idealStep(r);
        }
    }

    void headLossStep(int r) {
        const double n = V(6, r);
        if (n <= 0) {
            // No section: the line loses nothing, whatever an earlier run left.
            setLoss(r, 0);
            setV(7, r, 0);
            T(7, r) = "";
            return;
        }
        double h = 0;
        for (double k = n; k >= 1; --k) {
            q_ += V(5, r);
            h += sectionLoss(q_, V(2, r), V(1, r), V(3, r), V(4, r));
            setLoss(r, h);
            setV(7, r, h);
            T(7, r) = Str(cutTo(h, 10));
        }
    }

    void record(int r, double d, double a, const std::string &od) {
        setLoss(r, a);
        setV(1, r, d);
        T(1, r) = Str(d);
        setV(2, r, Val(s_.SelectedPipeC.str()));
        T(2, r) = s_.SelectedPipeC.str();
        T(7, r) = Str(roundTo(a, 10));
        T(12, r) = od;
        T(13, r) = s_.SelectedPipeStandard.str();
        T(14, r) = s_.SelectedPipeClass.str();
        g_.setCell(r, 13, Trim(od).empty() ? std::string("(-)") : od);
        g_.setCell(r, 14, s_.SelectedPipeStandard.str());
        g_.setCell(r, 15, s_.SelectedPipeClass.str());
    }

    bool optimalStep(int r) {
        const double qb = q_;
        const double n = V(6, r), q = V(5, r), l = V(3, r), rise = V(4, r);
        if (rise * n >= V(7, r)) {
            out_ = elevationError(r, V(7, r), rise * n);
            return false;
        }
        const bool list = !listEmpty();
        double d = 0, a = 0;
        int j = 0;
        for (;;) {
            // The next diameter: the next list row that has one, then whole
            // millimetres beyond the list.
            d = d + 1;
            std::string od;
            if (list && j < 51) {
                do {
                    ++j;
                } while (j < 51 && listId(j) == 0);
                if (listId(j) > 0) {
                    d = listId(j);
                    od = listOd(j);
                }
            }
            if (d > kWidestSearchedDiameter)
                return refuse("Line " + Trim(Str(r)) + ": no inner diameter up to " +
                              Trim(Str(kWidestSearchedDiameter)) +
                              " mm keeps its head loss within the required one.");
            a = 0;
            q_ = qb;
            setV(1, r, d);
            bool fits = true;
            for (double k = n; k >= 1; --k) {
                q_ += q;
                const double c = V(2, r);
                a += sectionLoss(q_, c, d, l, rise);
                if (a > V(7, r)) {
                    fits = false;
                    break;
                }
                record(r, d, a, od);
            }
            if (fits)
                break;
        }
        if (r > 1)
            setV(7, r - 1, V(7, r) - a + V(7, r - 1));
        return true;
    }

    bool idealStep(int r) {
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
                    ? lineNo +
                          ": no pipe of the chosen class reaches the ideal inner diameter of " +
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
    bool split() {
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

    // Line results into the grid, totals, US display and labels.
    void results() {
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

    void showTotals() {
        out_.labels = {w_.TotalHeadLossText.str(), shown(w_.TotalFlowText),
                       shown(w_.TotalLengthText), shown(w_.TotalSlopeText),
                       shown(w_.MaxVelocityText)};
    }

    // US display: the cells and totals converted once from the run's own
    // values, the cells typed as typed, so that a second run reads what the
    // first one used.
    void usResults(double exactLoss) {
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
    void usRunTotals() {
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

    void lineResults(int r, double qin) {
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
    static std::string shown(const FixedText<kTotalWidth> &t) {
        std::string v = t.str();
        v.erase(v.find_last_not_of(std::string(" \0", 2)) + 1);
        v.resize(std::max<std::size_t>(v.size(), 6), ' ');
        return v;
    }

    static double feetText(double m) { return Int(m * kFeetPerMetre + 0.5); }
    static double gpmText(double q) {
        return Int(q * kGallonsPerCubicMetreTimes10 / 60 + 0.5) / 10;
    }
    static double psiText(double m) { return Int(m * kPsiPerBar + 0.5) / 10; }
    static double feetPerSecondText(double v) { return Int(v * kFeetPerMetreTimes10 + 0.5) / 10; }

    // Converts the shown rows to US units. Every row converts its unrounded
    // loss. Rows of the run (`ofRun`) convert the run's unrounded velocities
    // and show the typed length, rise and outlet flow again; merged telescope
    // rows convert their cells, but take their section rise from the typed
    // one. The line totals and the losses are rounded so that each column
    // adds up to its total below the graph.
    void convertUsRows(int lastRow, bool ofRun) {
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
        showColumnSum(11, roundedToSum(sums[3], kRiseScale),
                      footers ? &w_.TotalSlopeText : nullptr);
    }

    // The rises of the lines shown to 0.01 (m or ft): a section rise of .5
    // ft over three outlets is 1.5, not 2.
    static constexpr double kRiseScale = 100;

    // Writes a column's rounded figures into rows 1, 2 ... and their sum
    // into the total below the graph.
    template <typename Footer>
    void showColumnSum(int column, const std::vector<double> &shown, Footer *footer) {
        double sum = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            g_.setCell(int(i) + 1, column, us_ ? Str(shown[i]) : Trim(Str(shown[i])));
            sum += shown[i];
        }
        if (footer)
            *footer = totalText(Str(roundTo(sum, 100)));
    }

    // Metric rows: the line lengths and rises rounded to 0.01 m so that they
    // add up to the totals below the graph, which show the same decimals.
    void showMetricSums(int lastRow) {
        std::vector<double> length, rise;
        for (int r = 1; r <= lastRow; ++r) {
            length.push_back(Val(T(9, r)));
            rise.push_back(Val(T(10, r)));
        }
        showColumnSum(10, roundedToSum(length, kRiseScale), &w_.TotalLengthText);
        showColumnSum(11, roundedToSum(rise, kRiseScale), &w_.TotalSlopeText);
    }

    // A telescope segment's rise in feet: its share of line 1's section rise
    // as typed (its number of sections, or a split segment's part of the
    // length), so that it shows as precisely as the typed rise; converting
    // back from metres would round it to whole feet or add stray digits.
    double segmentRiseFeet(int r) {
        const double typedRise = usTyped_.size() > 1 ? Val(usTyped_[1][1]) : s1_ * kFeetPerMetre;
        const double total = l1_ * n1_;
        if (w_.TwoSegmentSplit == 1)
            return total > 0 ? typedRise * V(3, r) / total : 0;
        return typedRise * Val(T(6, r));
    }

    // The head-loss curve: the loss still ahead of the water at the inlet
    // and after every step of length, down to 0 at the far end. Each line
    // spends its loss evenly along its length, so that the curve starts at
    // the total shown and ends at 0 however the lengths convert to feet. A
    // metric line spends the loss its row shows; a US line its unrounded
    // loss converted once, so that the total is the pipeline's loss rounded
    // once rather than a sum of rows each rounded to 0.1 psi.
    void curve() {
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

    // Neighbouring sections of equal diameter become one telescope segment.
    void merge() {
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

    LineGrid &g_;
    MainWindowVars &w_;
    SharedState &s_;
    RunOutcome out_;
    Mode mode_;
    bool us_ = false;
    int limitedN_ = 0;
    int j0_ = 0;
    int lastRow_ = 0;
    double q_ = 0, totalFlow_ = 0;
    double n1_ = 0, q1_ = 0, l1_ = 0, s1_ = 0, c1_ = 0;
    double budget_ = 0, required1_ = 0, dStar_ = 0;
    std::vector<std::array<std::string, 3>> usTyped_; // US length, rise, outlet flow per line
    // The unrounded loss of each line the march computed; after the merge,
    // of each telescope segment.
    std::vector<std::optional<double>> losses_ = std::vector<std::optional<double>>(kGridLines + 2);
    std::vector<double> velocity_ = std::vector<double>(kGridLines + 2, 0.0);
    double totalLength_ = 0, totalRise_ = 0;

    // Line r's loss from the march, or `otherwise` for a line it did not compute.
    double lossOr(int r, double otherwise) const {
        return r >= 0 && r < int(losses_.size()) ? losses_[std::size_t(r)].value_or(otherwise)
                                                 : otherwise;
    }
    // Line r's loss in psi: the march's unrounded loss converted once, or the
    // row's own figure for a line the march did not compute.
    double usLoss(int r) const {
        const bool computed = r >= 0 && r < int(losses_.size()) && losses_[std::size_t(r)];
        return computed ? *losses_[std::size_t(r)] * kPsiPerMetreHead : Val(g_.cell(r, 8));
    }
    void setLoss(int r, double h) {
        if (r >= 0 && r < int(losses_.size()))
            losses_[std::size_t(r)] = h;
    }
};

} // namespace

RunOutcome runMainLine(LineGrid &grid, MainWindowVars &w, SharedState &s,
                       const std::string &limitedCountText) {
    Run run(grid, w, s);
    return run.go(limitedCountText);
}

} // namespace mainline
