#pragma once
// One main/submain run and its steps, shared by the files that define them:
// main_run.cpp (the frame, the checks, the Head Loss and Optimal Pipe
// marches), main_telescope.cpp (the Ideal and Limited Telescope),
// main_results.cpp (the line results, totals and curve) and main_us_units.cpp
// (US input and display). Private to the run: the window and the report use
// main_run.h.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "mainline/main_run.h"

namespace mainline::detail {

enum class Mode { HeadLoss, Optimal, Ideal, Limited };

inline double cutTo(double x, double scale) {
    return Int(x * scale) / scale;
}
inline double roundTo(double x, double scale) {
    return Int(x * scale + 0.5) / scale;
}

// "Line 3, Fricti Parame (c.)": the line and the field a refusal names.
std::string lineField(int line, int column, bool us);

// The figures of a column rounded to 1/scale so that they add up to their
// sum rounded once.
std::vector<double> roundedToSum(const std::vector<double> &exact, double scale);

class Run {
public:
    Run(LineGrid &g, MainWindowVars &w, SharedState &s);
    RunOutcome go(const std::string &limitedCountText);

private:
    std::string &T(int i, int r) { return s_.MainLineTexts(i, r); }
    double V(int i, int r) const { return s_.MainLineValues(i, r).num(); }
    void setV(int i, int r, double v) { s_.MainLineValues(i, r) = v; }
    bool isIdeal() const { return mode_ == Mode::Ideal || mode_ == Mode::Limited; }
    std::string listOd(int j) const { return s_.PipeClassList(j, 1); }
    double listId(int j) const { return Val(s_.PipeClassList(j, 2)); }
    bool listEmpty() const { return s_.PipeClassList(1, 1).empty(); }
    int modeCode() const { return static_cast<int>(mode_) + 1; }

    // The frame and the checks (main_run.cpp).
    RunOutcome steps(const std::string &limitedCountText);
    bool refuse(std::string message);
    RunOutcome elevationError(int line, double allowed, double rise);
    bool checkCells();
    void readGrid();
    int chooseLine();
    void defaultCoefficient(int line);
    void completeLine(int line);
    bool checkBeforeMarch();
    bool finiteFriction(int r, double q, double n);
    std::string zeroCoefficient(int r) const;
    void totals();
    bool lineStep(int r);
    void headLossStep(int r);
    void record(int r, double d, double a, const std::string &od);
    bool optimalStep(int r);

    // The telescope (main_telescope.cpp).
    void completeIdeal(int line);
    int segmentCount() const;
    bool limitedStart(const std::string &countText);
    bool idealStep(int r);
    bool split();
    void merge();

    // Results, totals and the curve (main_results.cpp).
    void results();
    void showTotals();
    void lineResults(int r, double qin);
    void showMetricSums(int lastRow);
    void curve();

    // US units (main_us_units.cpp).
    void convertUsInput();
    void usResults(double exactLoss);
    void usRunTotals();
    void convertUsRows(int lastRow, bool ofRun);
    double segmentRiseFeet(int r);

    // A total's caption: six characters wide, or as wide as its whole part.
    static std::string shown(const FixedText<kTotalWidth> &t);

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
    double usLoss(int r) const;
    void setLoss(int r, double h) {
        if (r >= 0 && r < int(losses_.size()))
            losses_[std::size_t(r)] = h;
    }
};

} // namespace mainline::detail
