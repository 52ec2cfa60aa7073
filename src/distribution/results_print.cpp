// Prints the distribution test from its window: "O.K" of the print panel
// shows the printer dialog and prints the results page, the radius curve on
// it and, while pattern printing is on, one pattern page per simulated row,
// all in one job. The window calls in through its print hooks.

#include "distribution/results_print.h"

#include <array>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/results_report.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"

namespace {

// The page of the report being printed. The curve and the pattern pages go
// only into it: outside a report there is no job to print them into.
ReportPrinter *openReport = nullptr;

// A box's or cell's text on its printed line: a tab or line break pasted
// into it stands as a blank, as the window's refusals quote it, so that it
// never breaks or shifts the line it is printed in.
std::string onLine(std::string text) {
    for (char &c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

std::string onLine(const TextBox *box) {
    return onLine(box->textBytes());
}

report::TestTexts testTexts(const pizraducd &w) {
    return {onLine(w.mamt), onLine(w.piot), onLine(w.lahz), onLine(w.spic), onLine(w.Text6)};
}

report::TableRow tableRow(const pizraducd &w, int r) {
    report::TableRow row;
    for (int c = 0; c <= 8; ++c)
        row[static_cast<std::size_t>(c)] = onLine(w.Grid1->textMatrixStd(r, c));
    return row;
}

report::FirstPageInput firstPageInput(const pizraducd &w) {
    const SharedState &st = shared();
    report::FirstPageInput in;
    in.test = testTexts(w);
    in.scText = onLine(w.scl);
    in.unitSystem = st.UnitSystem.num();
    in.distributionMode = st.DistributionMode.str();
    for (int r = 1; r <= 19; ++r)
        in.table.push_back(tableRow(w, r));
    return in;
}

report::TreeTexts treeTexts(const pizraducd &w) {
    report::TreeTexts t;
    t.treeSpacing = onLine(w.Text8);
    t.rowSpacing = onLine(w.Text9);
    t.offsetTrees = onLine(w.Text10);
    t.offsetRows = onLine(w.Text11);
    t.diameter = onLine(w.Text12);
    if (w.SSOption1->value())
        t.layout = report::TreeTexts::Layout::Triangular;
    else if (w.SSOption2->value())
        t.layout = report::TreeTexts::Layout::Rectangular;
    t.rate = onLine(w.Text14);
    t.cu = onLine(w.Text15);
    t.du = onLine(w.Text16);
    t.water = onLine(w.Text17);
    return t;
}

void printReport(pizraducd &w) {
    SharedState &st = shared();
    PrintJob job(&w, report::kResultsTitle);
    // Cancel (or no usable printer) prints nothing.
    if (!job.showDialog())
        return;
    ReportPrinter &p = job.printer();
    openReport = &p;

    st.PrintCurveFlag = 1;
    FrameCounters counters{st.PageNumber, st.LoopIndex2, st.PatternPageNumber};
    report::printResultsHead(p, firstPageInput(w), counters);
    // The curve is drawn on the page while the flag is 1; building it also
    // fills the notes box, so the rest of the page is read afterwards.
    w.ShowRadiusCurve();
    report::printResultsTable(p, firstPageInput(w), counters);
    if (st.PrintPatternFlag.num() == 1) {
        st.PatternPageNumber = st.PageNumber;
        w.Command3D6_Click();
    }
    openReport = nullptr;
    job.finish();
}

void printRadiusCurve(pizraducd &w, const radial::RadiusCurve &curve,
                      const radial::Profile &profile) {
    if (!openReport)
        return;
    report::printRadiusCurve(*openReport, profile, curve, Val(w.yy->textBytes()),
                             shared().UnitSystem.num());
}

void printPatternPage(pizraducd &w, const radial::RowResult &row) {
    if (!openReport)
        return;
    SharedState &st = shared();
    report::PatternPageInput in;
    in.test = testTexts(w);
    in.trees = treeTexts(w);
    in.scText = onLine(w.scl);
    in.unitSystem = st.UnitSystem.num();
    in.row = tableRow(w, row.rowNo);
    in.result = &row;
    in.displayMode = st.PatternDisplayMode.num() == 1 ? 1 : 0;
    const report::PatternPageOutcome out =
        report::printPatternPage(*openReport, in, static_cast<int>(st.PatternPageNumber.whole()));

    // What the page leaves in the shared state; its rate scale stays its own.
    st.PatternPageNumber = out.pageNumber;
    if (out.displayMode == 1 && in.displayMode != 1)
        st.PatternDisplayMode = 1;
    for (int c : {0, 2, 3, 4, 5, 6, 7, 8})
        st.PrintRowTexts(c) = out.rowTexts[static_cast<std::size_t>(c)];
    if (out.map.drawn) {
        for (int k = 1; k <= pattern::kClassCount; ++k)
            st.ColorClassCounts(k) = out.map.counts[static_cast<std::size_t>(k)];
        st.PatternCellText = out.map.lastCellText;
    }
}

const bool installed = [] {
    installResultsPrintHooks();
    return true;
}();

} // namespace

void installResultsPrintHooks() {
    pizraducd::Hooks &h = pizraducd::hooks();
    h.printReport = printReport;
    h.printRadiusCurve = printRadiusCurve;
    h.printPatternPage = printPatternPage;
}
