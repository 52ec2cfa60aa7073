// The axes of the printed head-loss curve of the main/submain report, read
// from the recorded pages: long runs and large losses keep their labels apart.
#include <gtest/gtest.h>

#include <string>

#include "app/shared_state.h"
#include "chart_axis_check.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "mainline/main_report.h"

namespace {

mainline::MainReportInputs run(double length, const std::string &lossPerLine) {
    mainline::MainReportInputs in;
    in.modes.HeadLossMode = 1;
    in.labels = {" 5", " 20", " 100", " 0", "1.06"};
    for (int r = 1; r <= 10; ++r) {
        std::array<std::string, mainline::kColumns> line;
        line[0] = Str(r);
        line[8] = lossPerLine;
        in.lines.push_back(line);
    }
    in.totalLength = Str(length);
    for (int i = 2000; i >= 1; --i)
        in.curve.push_back(i * 0.05);
    return in;
}

} // namespace

TEST(MainCurveAxis, LabelsNeverTouchOnLongRunsAndLargeLosses) {
    struct Case {
        double length;
        const char *loss;
    };
    const Case cases[] = {{100, ".1"}, {2999, "1"}, {15000, "82786.6"}, {150000, "82786.6"}};
    for (double unit : {0.0, 1.0})
        for (const Case &c : cases) {
            resetSharedState();
            shared().UnitSystem = unit;
            ReportPrinter p;
            mainline::printMainReport(p, shared(), run(c.length, c.loss));
            const std::string what = std::to_string(c.length) + " m, loss " + c.loss;
            const int page = p.pageCount() - 1;
            const chart_check::Extent axis = chart_check::verticalAxis(p, page, 1000);
            // From the loss axis's title above the chart down to the page's foot.
            EXPECT_GT(chart_check::expectApart(p, page, axis.top - 600, 1000, axis.bottom, what), 4)
                << what;
        }
    resetSharedState();
}
