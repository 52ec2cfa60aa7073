#pragma once
// The printed main/submain report: mode titles, the five totals, the line
// table over as many pages as it needs, footnotes and the head-loss curve.

#include <array>
#include <string>
#include <vector>

#include "mainline/main_run.h"

class ReportPrinter;
struct SharedState;

namespace mainline {

struct MainReportInputs {
    ModeFlags modes;
    std::array<std::string, 5> labels;                    // Label5, Label6, Label7, Label8, Label12
    std::vector<std::array<std::string, kColumns>> lines; // grid lines 1 to the last
    std::string totalLength;                              // TotalLengthText
    std::vector<double> curve;                            // the graph's points, point 1 first
};

// Records the report; sets PageNumber, PlotStep and PlotScale in the shared state.
void printMainReport(ReportPrinter &p, SharedState &s, const MainReportInputs &in);

} // namespace mainline
