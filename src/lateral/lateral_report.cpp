/*
 * Prints a finished lateral run to a ReportPrinter, top to bottom: title, dripline or sprinkler
 * summary, the run's note, the paged table and, when given, the flushing velocities.
 * printLateralReport calls the helpers in print order. Box and grid texts come from
 * LateralReportInputs, while the model, unit system and result figures are read from SharedState.
 * The helpers rely on the font the previous step left behind, so a new step between them must
 * leave size and underline as it found them.
 */
#include "lateral/lateral_report.h"

#include <algorithm>

#include "app/shared_state.h"
#include "common/fixed_text.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "lateral/lateral_inputs.h"

namespace {

// A summary line: caption at x = 1000, value in the next print zone.
void captionLine(ReportPrinter &p, const std::string &caption, const std::string &value) {
    p.setCurrentX(1000);
    p.print({caption, rp::zone, value});
}

void textLine(ReportPrinter &p, const std::string &text) {
    p.setCurrentX(1000);
    p.print({text});
}

// The run's note under the summary, as the window shows it.
void noteLines(ReportPrinter &p, const std::string &note) {
    // Cuts the note at each '\n'. For "a\nb" the first pass prints "a" and moves to 2; the second
    // finds no further '\n', takes the end of the text and prints "b". An empty note prints
    // nothing, and a '\n' at the very end adds no blank line.
    std::size_t from = 0;
    while (from < note.size()) {
        const std::size_t to = std::min(note.find('\n', from), note.size());
        textLine(p, note.substr(from, to - from));
        from = to + 1;
    }
}

// Counts the next table row and tells whether it opens a new page: at the
// report's row limit, where the sheet has no room left for it, or where it
// is the last but one row and the last would stand alone on the next page.
// `left` counts the rows still to print, this one included.
bool opensPage(const ReportPrinter &p, const FrameVariant &v, FrameCounters &c, std::size_t left) {
    // The row is counted before the test, so this must be called exactly once for each row. With a
    // row limit of 40, a row that brings the counter to 39 still fits, but when it is the last but
    // one, full(1) sees 40 and both rows move to the next page.
    c.LoopIndex2 += 1;
    const auto full = [&](int more) {
        return c.LoopIndex2.num() + more >= v.rowLimit || !linesFit(p, more + 1);
    };
    return full(0) || (left == 2 && full(1));
}

std::string cell(const std::string &text) {
    return FixedText<9>(text).str();
}

void titleBlock(ReportPrinter &p, const FrameVariant &v) {
    printFirstPage(p, v);
    p.setFontSize(20);
    p.setFontItalic(false);
    p.print();
    p.setCurrentX(1000);
    p.print({kLateralReportTitle});
    p.print();
    p.setFontSize(16);
    p.setFontUnderline(true);
    p.setCurrentX(1000);
    p.print({"Results For Tested Lateral"});
    // The summary sections set no font of their own: they print in the 12 point, not underlined,
    // left here.
    p.setFontSize(12);
    p.print();
    p.setFontUnderline(false);
    p.setCurrentX(1000);
}

void driplineSection(ReportPrinter &p, const SharedState &s, const LateralReportInputs &in) {
    const double unit = s.UnitSystem.num();
    const std::string &model = s.SelectedModel.str();
    // The product line depends on the model text: its first five characters, then a "." as its
    // fifth character, which marks the "-PC" form. Any other model prints the window's product
    // type instead.
    if (Left(model, 5) == "Tavik") {
        captionLine(p, "Lateral Pipe Size          ", Trim(in.txtd));
        captionLine(p, "Type Of Dripline           ", in.sugtxt);
    } else if (Mid(model, 5, 1) == ".") {
        captionLine(p, "Type Of Dripline           ", Trim(model) + "-PC");
    } else {
        textLine(p, Trim(in.ProductTypeText));
    }
    // Unit 1 gives the spacing in inches, yet its lateral length below is in feet, like that of
    // the other units above 0.
    if (unit == 0)
        captionLine(p, "Dripper  Spacings          ", Trim(in.txtm) + " m");
    else if (unit == 1)
        captionLine(p, "Dripper  Spacings          ", Trim(in.txtm) + " in");
    else if (unit > 1)
        captionLine(p, "Dripper  Spacings          ", Trim(in.txtm) + " ft");
    captionLine(p, "Operating Pressure         ", Trim(in.txtp) + (unit > 0 ? " psi" : " bar"));
    p.print();
    // Flow variation is an upper limit and emission uniformity a lower one, hence the two
    // wordings. Only the exact uniformity caption selects the second.
    if (in.Label2 != kEmissionUniformityCaption)
        textLine(p, "% FV Selected-No More Than  " + Str(s.TargetPercent.num()));
    else
        textLine(p, "% EU Selected-No Less Than  " + Str(s.TargetPercent.num()));
    p.print();

    const std::string flowUnit = unit > 0 ? " gph" : " l/hr";
    captionLine(p, "Length Of Lateral          ",
                Trim(s.ResultLateralLength.str()) + (unit > 0 ? " ft" : " m"));
    captionLine(p, "Number Of Drippers         ", Trim(s.ResultEmitterCount.str()));
    // Rounded to a whole number: 412.5 becomes 413 and 412.4 becomes 412.
    captionLine(p, "Lateral Discharge          ",
                Str(Int(Val(Trim(s.ResultLateralDischarge.str())) + 0.5)) + flowUnit);
    if (s.ProductCode.num() != 0) {
        captionLine(p, "Dripper Flow Minimum       ", Trim(s.ResultMinDischarge.str()) + flowUnit);
        captionLine(p, "Dripper Flow Maximum       ", Trim(s.ResultMaxDischarge.str()) + flowUnit);
    }
    captionLine(p, "Drippers Flow Average      ", Trim(s.ResultMeanDischarge.str()) + flowUnit);
}

void sprinklerSection(ReportPrinter &p, const SharedState &s, const LateralReportInputs &in) {
    const double unit = s.UnitSystem.num();
    const std::string &model = s.SelectedModel.str();
    const std::string &nozzle = s.SelectedNozzle.str();
    captionLine(p, "Pipe Diameter        ", Trim(in.txtd));
    // Pressure-compensated micro-sprinklers carry their flow in the nozzle text.
    const bool compensated =
        (Left(model, 3) == "397" || Left(model, 4) == "6410") && Val(nozzle) > 3;
    // For these models a nozzle text above 3 is a flow, not a size: "35" prints as "-PC 35 l/hr",
    // while "2.5" prints as an ordinary nozzle.
    if (compensated)
        captionLine(p, "Model                      ",
                    Trim(model) + "-PC " + Trim(nozzle) + " l/hr");
    else
        captionLine(p, "Model / Nozzle Selected    ", Trim(model) + " / " + Trim(nozzle));
    if (unit == 0 || unit > 1) {
        const std::string length = unit == 0 ? " m" : " ft";
        captionLine(p, "Spacings Between Sprinklers", Trim(in.txtm) + length);
        captionLine(p, "Operating Pressure         ",
                    Trim(in.txtp) + (unit == 0 ? " bar" : " psi"));
    }
    p.print();
    if (unit == 0 || unit > 1)
        captionLine(p, "Length Of Lateral          ",
                    Trim(s.ResultLateralLength.str()) + (unit == 0 ? " m" : " ft"));
    captionLine(p, "Number Of Sprinklers       ", Trim(s.ResultEmitterCount.str()));

    // Also serves as a flag: it stays empty for a unit other than 0, 1.5 and 2, and the three flow
    // lines below are then left out.
    std::string flowUnit;
    if (unit == 0) {
        // The stored discharge is in l/hr, so 2500 prints as 2.5 m3/hr; the flows of single
        // sprinklers stay in l/hr.
        captionLine(p, "Lateral Discharge          ",
                    Str(Val(s.ResultLateralDischarge.str()) / 1000) + " m3/hr");
        flowUnit = " l/hr";
    } else if (unit == 1.5 || unit == 2) {
        flowUnit = unit == 2 ? " gpm" : " gph";
        captionLine(p, "Lateral Discharge          ", s.ResultLateralDischarge.str() + flowUnit);
    }
    if (!compensated && !flowUnit.empty()) {
        captionLine(p, "Sprinkler Flow Minimum     ", Trim(s.ResultMinDischarge.str()) + flowUnit);
        captionLine(p, "Sprinkler Flow Maximum     ", Trim(s.ResultMaxDischarge.str()) + flowUnit);
        captionLine(p, "Sprinklers Flow Average    ", Trim(s.ResultMeanDischarge.str()) + flowUnit);
    }
}

// The table's heads below the page head: title, column captions, units, rule.
void tableHeads(ReportPrinter &p, const SharedState &s) {
    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setCurrentX(2000);
    p.print({"Lateral Table"});
    p.print();
    p.setFontSize(8);
    p.setFontUnderline(false);
    p.setCurrentX(1000);
    p.print(
        {"Distance", rp::zone, "Pressure", rp::zone, "Flow", rp::zone, "Flow", rp::zone, "Slope"});
    p.setCurrentX(1000);
    // The empty zones skip two columns, so that "Variation" stands under the second "Flow".
    p.print({"From Head", rp::zone, rp::zone, rp::zone, "Variation"});
    p.setCurrentX(1000);
    const double unit = s.UnitSystem.num();
    if (unit == 0)
        p.print(
            {"( m )", rp::zone, "(bar)", rp::zone, "(l/hr)", rp::zone, "( % )", rp::zone, "( m )"});
    else if (unit == 2)
        p.print(
            {"( ft)", rp::zone, "(psi)", rp::zone, "(gpm)", rp::zone, "( % )", rp::zone, "( ft)"});
    else
        p.print(
            {"( ft)", rp::zone, "(psi)", rp::zone, "(gph)", rp::zone, "( % )", rp::zone, "( ft)"});
    p.setCurrentX(1000);
    p.print({std::string(96, '-')});
}

// Words word-wrapped within the page, from the flushing column on.
void printWrapped(ReportPrinter &p, const std::string &words) {
    std::string line;
    const auto flush = [&] {
        p.setCurrentX(7000);
        p.print({line});
        line.clear();
    };
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string word = words.substr(at, end - at);
        at = end + 1;
        // Widths are measured in the current font, so the caller sets the size first. A word too
        // wide for the column is still printed, on a line of its own, because an empty line is
        // never flushed here.
        if (!line.empty() && 7000 + p.textWidth(line + " " + word) > p.pageWidth())
            flush();
        line += (line.empty() ? "" : " ") + word;
    }
    // Prints the last, unfinished line; empty words therefore print nothing, as for a class
    // without a ground text.
    if (!line.empty())
        flush();
}

void flushingBlock(ReportPrinter &p, const std::array<FlushingClassTexts, 3> &classes) {
    static const char *const kClassWords[3] = {"Poor", "Good", "Excellent"};
    p.setCurrentX(7000);
    // A fixed place on the current page, wherever the table ended.
    p.setCurrentY(9500);
    p.setFontSize(12);
    p.setFontUnderline(true);
    p.print({"Flushing Velocity"});
    // The classes must come in the order of kClassWords.
    for (int i = 0; i < 3; ++i) {
        const FlushingClassTexts &c = classes[std::size_t(i)];
        p.setFontSize(10);
        p.setFontUnderline(true);
        p.setCurrentX(7000);
        p.print({kClassWords[i]});
        p.setFontSize(8);
        p.setFontUnderline(false);
        // A text the runs refuse is never printed as a velocity: why it is
        // refused stands in its place.
        if (c.refusal.empty()) {
            p.setCurrentX(7000);
            p.print({c.velocity + " " + c.unit});
        } else {
            printWrapped(p, c.refusal);
        }
        // Printed for a refused class too.
        for (const std::string *line : {&c.head, &c.flushing, &c.lateral}) {
            p.setCurrentX(7000);
            p.print({*line});
        }
        // The ground's word.
        printWrapped(p, c.ground);
    }
}

} // namespace

bool printLateralReport(ReportPrinter &p, SharedState &s, const LateralReportInputs &in) {
    if (!in.runDone)
        return false;
    const FrameVariant &v = frameVariant(ReportKind::LateralAnalysis);
    FrameCounters counters{s.PageNumber, s.LoopIndex2, s.PatternPageNumber};
    resetFrameCounters(v, counters);

    titleBlock(p, v);
    // Either a positive EmitterK or an "x" as the third character of the model, as in "16x", makes
    // the run a dripline.
    const bool dripline = s.EmitterK.num() > 0 || Mid(s.SelectedModel.str(), 3, 1) == "x";
    if (dripline)
        driplineSection(p, s, in);
    else
        sprinklerSection(p, s, in);
    noteLines(p, in.note);

    p.print();
    p.print();
    printPageHead(p, v, counters);
    tableHeads(p, s);
    p.setFontUnderline(false);
    p.setFontSize(8);

    // The results end at the first row without a pressure; a pressure of 0 is
    // a result like any other and is printed.
    const auto end = std::find_if(in.rows.begin(), in.rows.end(),
                                  [](const auto &row) { return Trim(row[1]).empty(); });
    const std::size_t rows = std::size_t(end - in.rows.begin());
    // Column 4 of the first row is the reference for the slope column, so the first row's own
    // slope is 0.
    const double e1 = in.rows.empty() ? 0 : Val(in.rows.front()[4]);
    for (std::size_t i = 0; i < rows; ++i) {
        const auto &row = in.rows[i];
        if (opensPage(p, v, counters, rows - i)) {
            startNewPage(p, v, counters);
            tableHeads(p, s);
            p.setFontUnderline(false);
            p.setFontSize(8);
        }
        // Positive where column 4 has dropped below the first row, rounded to hundredths: 1.5 at
        // the first row and 0.246 here give 125.4, then 125, printed as 1.25.
        const std::string slope = Str(Int(100 * (e1 - Val(row[4])) + 0.5) / 100);
        p.setCurrentX(1000);
        p.print({cell(row[0]), rp::zone, cell(row[1]), rp::zone, cell(row[2]), rp::zone,
                 cell(row[3]), rp::zone, cell(slope)});
    }

    // Comes after the table, so it lands on the report's last page.
    if (in.flushing)
        flushingBlock(p, *in.flushing);
    p.endDoc();
    return true;
}
