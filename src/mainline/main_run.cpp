// The frame of a main/submain run: its cells checked, the grid read into
// the line tables, the line completed, the totals, and the march from the far
// end with the Head Loss and Optimal Pipe line steps.
#include "mainline/main_run.h"

#include <algorithm>
#include <cmath>

#include "common/input_check.h"
#include "common/units.h"
#include "mainline/main_run_steps.h"

namespace mainline {

double sectionLoss(double q, double c, double d, double l, double s) {
    return 1131000000000.0 * std::pow(q / c, 1.852) / std::pow(d, 4.872) * l / 1000 + s;
}

namespace detail {

namespace {

// A fixed text that holds nothing: never written (NULs) or blanks.
bool blank(const std::string &t) {
    return t.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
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

// A column's heading as a message names it: trimmed, its blanks single.
std::string fieldName(int column, bool us) {
    std::string name;
    for (char ch : Trim(columnHeading(column, us)))
        if (ch != ' ' || name.empty() || name.back() != ' ')
            name += ch;
    return name;
}

// The columns named, as "A, B and C".
std::string fieldList(std::initializer_list<int> columns, bool us) {
    std::string list;
    std::size_t i = 0;
    for (int c : columns) {
        if (i > 0)
            list += i + 1 == columns.size() ? " and " : ", ";
        list += fieldName(c, us);
        ++i;
    }
    return list;
}

} // namespace

std::string lineField(int line, int column, bool us) {
    return "Line " + Trim(Str(line)) + ", " + Trim(columnHeading(column, us));
}

namespace {

Mode modeOf(const ModeFlags &f) {
    return f.LimitedTelescopeMode == 1 ? Mode::Limited
           : f.IdealTelescopeMode == 1 ? Mode::Ideal
           : f.OptimalPipeMode == 1    ? Mode::Optimal
                                       : Mode::HeadLoss;
}

} // namespace

Run::Run(LineGrid &g, MainWindowVars &w, SharedState &s) : g_(g), w_(w), s_(s) {
    us_ = s.UnitSystem.num() != 0;
    mode_ = modeOf(w.modes);
}

RunOutcome Run::go(const std::string &limitedCountText) {
    // A run that does not finish shows no pipe it chose for the lines it had
    // sized: the pipe columns are given back as they were.
    const LineGrid before = g_;
    const ModeFlags modes = w_.modes;
    steps(limitedCountText);
    if (out_.end == RunOutcome::End::Done)
        return out_;
    for (int r = 1; r < g_.rows(); ++r)
        for (int c = 13; c <= 15; ++c)
            g_.setCell(r, c, before.cell(r, c));
    // A limited run that does not finish leaves the limited telescope as it
    // was, its lines and its mode, for the count or the line put right to
    // run as a limited run again.
    if (modes.LimitedTelescopeMode == 1) {
        g_ = before;
        w_.modes = modes;
    }
    return out_;
}

RunOutcome Run::steps(const std::string &limitedCountText) {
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

bool Run::refuse(std::string message) {
    out_.end = RunOutcome::End::Refused;
    out_.message = std::move(message);
    return false;
}

// The line's rise (m) is not below the loss it may have (m): the message
// gives both in the window's units, the rise also as the head it takes,
// rounded up, and says what to type: a loss above that head passes.
RunOutcome Run::elevationError(int line, double allowed, double rise) {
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
                       " psi; its rise of " + Trim(Str(roundTo(feet, 100))) + " ft takes " + takes +
                       ".";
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
bool Run::checkCells() {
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

void Run::readGrid() {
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
int Run::chooseLine() {
    if (w_.ChangedLine > 0)
        return w_.ChangedLine;
    const bool sameMode = w_.LastRunMode == modeCode();
    if (w_.LineCount > 0 && (!sameMode || w_.LineCount >= kReadLines))
        return w_.LineCount;
    w_.LineCount = w_.LineCount + 1;
    return w_.LineCount;
}

// Without a chosen pipe the cell stays as it is, so that an empty one
// is filled from the line before.
void Run::defaultCoefficient(int line) {
    if (Val(g_.cell(line, 3)) == 0 && !blank(s_.SelectedPipeC.str()))
        g_.setCell(line, 3, s_.SelectedPipeC.str());
}

void Run::completeLine(int line) {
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

// The steps that would otherwise skip a section's friction without a word.
bool Run::checkBeforeMarch() {
    if (isIdeal()) {
        n1_ = V(6, 1);
        // The whole pipeline is described in line 1.
        const std::string pipeline = "Type the whole pipeline in line 1: its " +
                                     fieldList({4, 5, 6, 7}, us_) + ", and the " +
                                     fieldName(8, us_) + " it may have.";
        bool typed = false;
        for (int c = 4; c <= 7; ++c)
            typed = typed || !blank(g_.cell(1, c));
        if (!typed)
            return refuse("There is no pipeline to compute. " + pipeline);
        if (blank(s_.SelectedPipeC.str()) || listEmpty())
            return refuse("Choose a pipe in \"Pipe  Standard \" first: the ideal telescope "
                          "takes its diameters from the pipe's class.");
        if (n1_ < 1)
            return refuse(lineField(1, 7, us_) + " is 0. " + pipeline);
        if (n1_ > kGridLines)
            return refuse(lineField(1, 7, us_) + " must be at most 200.");
        if (V(2, 1) <= 0)
            return refuse(zeroCoefficient(1));
        // Every section is sized with line 1's coefficient; the inlet
        // section carries the whole flow.
        return finiteFriction(1, n1_ * V(5, 1), n1_);
    }
    // Lines without outlets have no section: with none of them the run
    // would compute nothing and show totals of 0. The lines end at the last
    // one whose section length is above 0, so outlets after it are none.
    bool outlets = false;
    for (int r = 1; r <= w_.LineCount; ++r)
        outlets = outlets || V(6, r) > 0;
    for (int r = w_.LineCount + 1; r <= kReadLines && !outlets; ++r)
        if (V(6, r) > 0)
            return refuse(lineField(r, 4, us_) +
                          " is 0. Type the distance between its outlets: the lines computed "
                          "end at the last one whose " +
                          fieldName(4, us_) + " is above 0.");
    if (!outlets) {
        const std::string fields = mode_ == Mode::HeadLoss ? fieldList({2, 3, 4, 5, 6, 7}, us_)
                                                           : fieldList({4, 5, 6, 7, 8}, us_);
        return refuse("There is no line with outlets to compute. Type each line of the "
                      "pipeline in a row of the table, from the inlet on: its " +
                      fields + ".");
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
            return refuse(zeroCoefficient(r));
        if (!finiteFriction(r, inflow[std::size_t(r)], V(6, r)))
            return false;
    }
    return true;
}

// A coefficient C of 0 leaves the friction out: the message says what to
// type, or how to take the coefficient of a pipe of the data base (the only
// way where the mode shows the coefficient in a fixed column).
std::string Run::zeroCoefficient(int r) const {
    const std::string line = Trim(Str(r));
    const std::string insert =
        "choose a pipe in \"Pipe  Standard \" and put it into line " + line + " with \"Insert \"";
    if (mode_ != Mode::HeadLoss)
        return lineField(r, 3, us_) + " is 0: " + insert + ", which gives the line its pipe's " +
               "coefficient C.";
    return lineField(r, 3, us_) + " is 0. Type the coefficient C of line " + line +
           "'s pipe there (pipes have one from about 40 to 150), or " + insert + ".";
}

// Line r's head loss must be a number for its largest flow q through its
// n sections: a coefficient C far below any pipe's makes the friction
// (q / C)^1.852 overflow, and in the Head Loss mode a diameter far below
// any pipe's makes it overflow too. Figures within a millionth of
// overflow are refused as well: the run adds up to 100 lines of them.
bool Run::finiteFriction(int r, double q, double n) {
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

void Run::totals() {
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

bool Run::lineStep(int r) {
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

void Run::headLossStep(int r) {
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

void Run::record(int r, double d, double a, const std::string &od) {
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

bool Run::optimalStep(int r) {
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
} // namespace detail

TypedInputs typedInputs(const ModeFlags &modes) {
    switch (detail::modeOf(modes)) {
    case detail::Mode::HeadLoss:
        // Each line from its inner diameter to its outlets; its head loss is
        // the run's result.
        return {1, kReadLines, 2, 7};
    case detail::Mode::Optimal:
        // The run chooses each line's inner diameter and sizes it to the
        // head loss typed.
        return {1, kReadLines, 3, 8};
    default:
        // A telescope is described in line 1, its diameters chosen by the
        // run or kept from the last one.
        return {1, 1, 3, 8};
    }
}

RunOutcome runMainLine(LineGrid &grid, MainWindowVars &w, SharedState &s,
                       const std::string &limitedCountText) {
    detail::Run run(grid, w, s);
    return run.go(limitedCountText);
}

} // namespace mainline
