#pragma once
// The printed report of a lateral run: the title block in the common report
// frame, the dripline or sprinkler summary, the paged lateral table with its
// slope column and, when the flushing panel is open, the flushing velocities.
// Computed into the recording printer without any window.

#include <array>
#include <optional>
#include <string>
#include <vector>

class ReportPrinter;
struct SharedState;

// One velocity class of the flushing panel as it shows on the window.
struct FlushingClassTexts {
    std::string velocity; // the class's velocity box
    std::string unit;     // its unit label
    std::string head;     // head pressure line
    std::string flushing; // flushing discharge line
    std::string lateral;  // lateral discharge line
    std::string ground;   // what the class's march says of the ground; may be empty
    // Why the box's text is no velocity, printed in place of one; empty for
    // a velocity the runs take.
    std::string refusal;
};

struct LateralReportInputs {
    bool runDone = false;        // a lateral has been computed since the window was loaded
    std::string txtd;            // pipe box
    std::string txtm;            // spacing box
    std::string txtp;            // pressure box
    std::string Label2;          // criterion caption
    std::string sugtxt;          // product line on the window
    std::string ProductTypeText; // the window's twelve-character product type
    // Rows 1 .. Rows - 1 of the results grid, columns 0..4.
    std::vector<std::array<std::string, 5>> rows;
    // The flushing panel's classes Poor, Good, Excellent when the panel is open.
    std::optional<std::array<FlushingClassTexts, 3>> flushing;
    // The note the window shows for a lateral fed at exactly the pressure
    // typed (empty for any other run); the summary ends with it, one line
    // per '\n'.
    std::string note;
};

// The report's title, printed on its first page and naming its PDF file.
inline constexpr const char *kLateralReportTitle = "Hydraulic Inquiry";

// Prints the report and ends the document. Returns false, printing nothing,
// when no lateral has been computed. Resets PageNumber and the row counter
// LoopIndex2 and counts the pages in PageNumber. A table page ends at the
// report's row limit or where the sheet has no room for the next row, so the
// lines above the table count too; the last row never stands alone on a
// page.
bool printLateralReport(ReportPrinter &p, SharedState &s, const LateralReportInputs &in);
