// The line table's headings, the emptying of its kept texts, the text of a
// total, the Limited Telescope prefill and the clearing of a run's results:
// the window's steps around a run.
#include <algorithm>

#include "app/shared_state.h"
#include "common/decimals_text.h"
#include "common/vbtext.h"
#include "mainline/main_run.h"

namespace mainline {

void emptyLineTables(SharedState &s) {
    s.MainLineTexts.clear();
    s.MainLineValues.clear();
    s.MainLineFirstHeadLoss.reset();
}

std::string totalText(const std::string &text, std::size_t width) {
    return cutNumberText(text, width);
}

void limitedPrefill(LineGrid &g, MainWindowVars &w, SharedState &s) {
    w.modes.HeadLossMode = 0;
    w.modes.OptimalPipeMode = 0;
    g.setCell(1, 3, s.SelectedPipeC.str());
    // Line 1 becomes the whole pipeline in whole sections: as many outlets as
    // its section length fits into the total length (the nearest whole
    // count, at least one), each section as long, rising as much and giving
    // as much as the pipeline's totals shared equally among them, so that
    // the line keeps the pipeline's total length, rise and flow. Without a
    // section length the outlet count already in the line stands. The run's
    // own totals are used, not the label captions, which are cut for show.
    const double l = Val(g.cell(1, 4));
    const double n =
        l > 0 ? std::max(1.0, Int(w.RunTotalLength / l + 0.5)) : Int(Val(g.cell(1, 7)) + 0.5);
    // No count to share the totals by: the line stays as it was.
    if (n >= 1) {
        g.setCell(1, 4, Str(w.RunTotalLength / n));
        g.setCell(1, 5, Str(w.RunTotalSlope / n));
        g.setCell(1, 6, Str(w.RunTotalFlow / n));
        g.setCell(1, 7, Str(n));
    }
    if (!s.MainLineFirstHeadLoss.isUntouched())
        g.setCell(1, 8, s.MainLineFirstHeadLoss.str());
    // No figure of the last run stays on show: line 1's results and the
    // velocities go, and the lines after it keep only their pipe (inner
    // diameter, coefficient, outer diameter, standard and class), whose
    // diameters the limited run keeps.
    for (int c = 9; c <= 12; ++c)
        g.setCell(1, c, "");
    for (int r = 2; r <= w.LineCount && r < g.rows(); ++r)
        for (int c = 4; c <= 12; ++c)
            g.setCell(r, c, "");
    emptyLineTables(s);
    w.emptyCounts();
    w.modes.IdealTelescopeMode = 0;
    w.modes.LimitedTelescopeMode = 1;
}

namespace {

// Whether a run of the mode (1 Head Loss, 2 Optimal Pipe, 3 a telescope)
// writes its results into column c: the head loss found and the line totals
// and velocity; an optimal run also the pipe it chose; a telescope every
// column of its segments.
bool writesResult(int runMode, int c) {
    if (runMode == 1)
        return c >= 8 && c <= 12;
    if (runMode == 2)
        return c == 2 || c == 3 || (c >= 8 && c <= 15);
    return runMode == 3 && c >= 2 && c <= 17;
}

// Whether a run of the mode now chosen reads cell (r, c). A line's pipe is
// its inner diameter with the outer diameter, standard and class of it.
bool readsInput(const ModeFlags &m, int r, int c) {
    const bool pipe = c == 2 || c == 3 || (c >= 13 && c <= 15);
    if (m.LimitedTelescopeMode == 1)
        return pipe || (r == 1 && c >= 4 && c <= 8);
    if (m.IdealTelescopeMode == 1)
        return r == 1 && c >= 3 && c <= 8;
    if (m.OptimalPipeMode == 1)
        return c >= 3 && c <= 8;
    return pipe || (c >= 4 && c <= 7);
}

} // namespace

void clearRunResults(LineGrid &g, int runMode, int lines, const ModeFlags &now,
                     const SharedState &s) {
    for (int r = 1; r <= lines && r < g.rows(); ++r)
        for (int c = 2; c <= 17; ++c) {
            if (!writesResult(runMode, c) || readsInput(now, r, c))
                continue;
            std::string kept;
            if (c == 8) {
                kept = s.MainLineTexts(16, r);
                if (kept.empty() && r == 1 && !s.MainLineFirstHeadLoss.isUntouched())
                    kept = s.MainLineFirstHeadLoss.str();
            }
            g.setCell(r, c, kept);
        }
}

const char *columnHeading(int column, bool us) {
    static const char *const metric[] = {"         No.",         "",
                                         "I.D   (mm.)",          "Fricti Parame (c.)",
                                         "Section Length  (m.)", "Section Slope  (m.)",
                                         "Outlets Flow (c.m.)",  "No.of Otlets",
                                         "Head Loss  (m.)",      "Total  Flow   (c.m.)",
                                         "Total  Length  (m.)",  "Total  Slope  (m.)",
                                         "Flow Velocity (m/s)",  "O.D"};
    static const char *const usa[] = {"Line No.",
                                      "",
                                      "I.D   (mm.)",
                                      "Fricti Parame (c.)",
                                      "Section Length  (ft.)",
                                      "Section Slope  (ft.)",
                                      "Otlets Flow (gpm)",
                                      "No.of Otlets",
                                      "Head Loss  (psi)",
                                      "Total  Flow   (gpm)",
                                      "Total  Length  (ft)",
                                      "Total  Slope  (ft)",
                                      "Flow Velocity (ft/s)",
                                      "O.D"};
    if (column < 0 || column > 13)
        return "";
    return us ? usa[column] : metric[column];
}

} // namespace mainline
