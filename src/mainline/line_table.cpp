// The line table's headings, the emptying of its kept texts, the text of a
// total and the Limited Telescope prefill: the window's steps around a run.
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
