#pragma once
// The main/submain run: the line table read into the shared line tables, the
// line completed, US input converted, totals, the march from the far end in
// one of four modes (head loss per section, optimal pipe per line, ideal and
// limited telescope), the line results and the head-loss curve. Plain C++:
// the window mirrors its grid into a LineGrid, runs this and shows what it
// leaves.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/input_check.h"
#include "mainline/line_grid.h"

struct SharedState;

namespace mainline {

// The mode flags of the window (1 = chosen).
struct ModeFlags {
    int HeadLossMode = 0;
    int OptimalPipeMode = 0;
    int IdealTelescopeMode = 0;
    int LimitedTelescopeMode = 0;
    bool operator==(const ModeFlags &) const = default;
};

inline constexpr std::size_t kTotalWidth = 16;

// A total as the labels show it: the number's text cut to `width`
// characters, except that the whole part is never cut.
std::string totalText(const std::string &text, std::size_t width = 6);

// The window-level variables the run shares with the window and the report.
struct MainWindowVars {
    ModeFlags modes;
    // The second group, emptied as a whole.
    int LineCount = 0;
    int LimitedCount = 0;
    int TwoSegmentSplit = 0;
    int ChangedLine = 0;
    // Texts of the totals. They are cut to six characters after their
    // decimal point, but never inside the whole number: a length of 150000 m
    // shows whole (see totalText).
    FixedText<10> TotalHeadLossText{""};
    FixedText<kTotalWidth> TotalFlowText{""};
    FixedText<kTotalWidth> TotalLengthText{""};
    FixedText<kTotalWidth> TotalSlopeText{""};
    FixedText<kTotalWidth> MaxVelocityText{""};
    // The last run's total flow, length and rise in the unit shown
    // (m3/h, m; US gpm, ft), not rounded: the Limited Telescope prefill
    // divides them by line 1's section length and outlet count.
    double RunTotalFlow = 0;
    double RunTotalLength = 0;
    double RunTotalSlope = 0;
    // The mode of the last run that was done: 0 none, 1 Head Loss, 2 Optimal,
    // 3 Ideal Telescope (a Limited Telescope run ends in that mode).
    int LastRunMode = 0;

    void emptyCounts() { LineCount = LimitedCount = TwoSegmentSplit = ChangedLine = 0; }
};

// Hazen-Williams loss (m) of one section carrying q m3/h through d mm of
// coefficient c over length l m, plus its rise s m.
double sectionLoss(double q, double c, double d, double l, double s);

// Upper bounds that keep a run finite: the widest inner diameter the optimal
// search tries beyond the class list, and the points of the curve.
inline constexpr int kWidestSearchedDiameter = 3000;
inline constexpr int kMaxCurvePoints = 100000;

struct RunOutcome {
    enum class End {
        Done,           // results, labels and curve written
        Refused,        // nothing computed; `message` says why
        ElevationError, // the required loss does not exceed the elevation loss
    };
    End end = End::Refused;
    // A refusal, naming the line and the field; for an elevation error the
    // line's allowed loss and its rise, in the window's units.
    std::string message;
    bool limitedButton = false; // whether "Limited Telescope" is offered afterwards
    // Captions of Label5, Label6, Label7, Label8 and Label12.
    std::array<std::string, 5> labels;
    // The head-loss curve: the loss still ahead at the inlet (point 1) and
    // after each step of length, the last point at the far end; with the
    // length (m or ft) at each point for the axis.
    std::vector<double> curve;
    std::vector<std::string> curveLabels;
    int curvePoints = 1; // the graph's number of points
    int tickEvery = 0;   // a label and a tick every so many points (0: as many as fit)
};

// The cells a user types for a run in the mode the flags choose: lines
// firstLine to lastLine, columns firstColumn to lastColumn, the cells the
// run reads other than those it fills itself (the pipe that Insert or the
// mode chooses, the results). Tab and Enter walk these cells.
struct TypedInputs {
    int firstLine, lastLine, firstColumn, lastColumn;
};
TypedInputs typedInputs(const ModeFlags &modes);

// The box for the number of limited diameters, as its refusals name it, and
// the caption it holds until the user types into it.
inline constexpr const char *kLimitedCountName = "No. Of Limited I.D.' s";
inline constexpr const char *kLimitedCountCaption = "   No. Of Limited    I.D.' s ";

// The number of limited diameters as typed (UTF-8): one whole number from 1
// to `most`; otherwise the line that refuses it, naming the box (and quoting
// a text that is no number). A box left empty, or still holding its caption,
// is told to take a count.
CheckedNumber checkLimitedCount(std::string_view typed, int most);

// Runs the analysis in the mode the flags choose. `limitedCountText` is the
// text of the box for the number of limited diameters, as typed (UTF-8).
RunOutcome runMainLine(LineGrid &grid, MainWindowVars &w, SharedState &s,
                       const std::string &limitedCountText);

// The Limited Telescope prefill: turns the last run's totals (RunTotalFlow,
// RunTotalLength, RunTotalSlope) into one equivalent line 1, empties the line
// tables and switches to the Limited Telescope mode.
void limitedPrefill(LineGrid &grid, MainWindowVars &w, SharedState &s);

// Clears the figures of a run from the line table when that run is no
// longer on show (after a refusal, or when the table is cleared): the columns
// a run of `runMode` (numbered as `LastRunMode`) wrote into lines 1 to
// `lines`, except the cells the mode now chosen reads. A head loss the user
// typed comes back into column 8.
void clearRunResults(LineGrid &grid, int runMode, int lines, const ModeFlags &now,
                     const SharedState &s);

// Empties both line tables and the store of line 1's typed head loss.
void emptyLineTables(SharedState &s);

// The heading of a grid column for the unit system (0 metric, above 0 US).
const char *columnHeading(int column, bool us);

} // namespace mainline
