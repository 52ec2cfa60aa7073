#include "catalogue/dripline_report.h"

#include "common/vbtext.h"

namespace {

// A page that cannot take the next lines goes on on a new sheet that opens
// with its page line.
void keepRoom(ReportPrinter &p, int lines = 1) {
    ::keepRoom(p, frameVariant(ReportKind::DriplineCatalogue), lines);
}

void printFeatures(ReportPrinter &p, const std::string &text) {
    // Its own line breaks start new lines.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (end == text.size() && line.empty())
            break; // no empty line for a text that ends with its line break
        keepRoom(p);
        p.setCurrentX(0);
        if (line.empty())
            p.print();
        else
            p.print({line});
        start = end + 1;
    }
}

// A table's column heads, its units row in either system and its rule, each
// a pair for the table's two columns.
struct TableHead {
    const char *heads[2], *metric[2], *us[2], *rule[2];
};

constexpr TableHead kDischargeHead{.heads = {"Pressure", "Discharge"},
                                   .metric = {"bar", "l/h"},
                                   .us = {"psi", "gph"},
                                   .rule = {"-------------", "--------------"}};
constexpr TableHead kLengthHead{.heads = {"Spacing", "Length"},
                                .metric = {"In cm.", "In m."},
                                .us = {"In in.", "In ft."},
                                .rule = {"-----------", "---------"}};

void printPair(ReportPrinter &p, const rp::Item &left, const rp::Item &right) {
    p.setCurrentX(1000);
    p.print({left, rp::zone, right});
}

void printHead(ReportPrinter &p, const TableHead &h, bool us) {
    keepRoom(p, 4); // the head stays with the first row
    printPair(p, h.heads[0], h.heads[1]);
    const char *const *units = us ? h.us : h.metric;
    printPair(p, units[0], units[1]);
    printPair(p, h.rule[0], h.rule[1]);
}

// A table under its head; a table that runs onto a new sheet repeats its
// head there.
void printTable(ReportPrinter &p, const TableHead &h, const std::vector<DriplineRowCells> &rows,
                bool us) {
    printHead(p, h, us);
    for (const DriplineRowCells &r : rows) {
        if (!linesFit(p)) {
            keepRoom(p);
            printHead(p, h, us);
        }
        printPair(p, driplineReportField(r.left, 3), driplineReportField(r.right, 4));
    }
}

void printRegular(ReportPrinter &p, const DriplineReportInputs &in) {
    const bool us = in.model.us;
    p.setFontSize(16);
    p.setFontUnderline(true);
    keepRoom(p, 10); // the headings go with the first table
    p.print();
    p.setCurrentX(1000);
    p.print({in.model.frameCaption});
    p.print();
    p.setCurrentX(1000);
    p.setFontSize(14);
    p.print({"Hydraulic Data for Regular Dripline "});
    p.setFontUnderline(false);
    p.print();
    p.setCurrentX(1000);
    p.print({us ? "Discharge gph Relative to Prrssure" : "Discharge l/h Relative to Prrssure"});
    p.print();
    p.setFontSize(8);
    printTable(p, kDischargeHead, in.discharge, us);
    p.print();
    p.setFontSize(14);
    keepRoom(p, 4); // the heading goes with the table
    p.setCurrentX(1000);
    p.print({"Recommended Lateral Length at 0 Slope"});
    p.setFontSize(8);
    p.setCurrentX(1000);
    p.print({"(With +- 5% Flow Variation)"});
    p.print();
    printTable(p, kLengthHead, in.lengths, us);
}

void printCompensated(ReportPrinter &p, const DriplineReportInputs &in) {
    const bool tavik = in.model.tavik();
    p.setFontSize(10);
    p.setFontUnderline(false);
    p.print();
    p.setFontSize(16);
    p.setFontUnderline(true);
    keepRoom(p, 8); // the headings go with the table
    if (!tavik) {
        p.setCurrentX(1000);
        p.print({in.model.frameCaption});
    }
    p.print();
    if (!tavik) {
        p.setFontSize(14);
        p.setCurrentX(1000);
        p.print({"Hydraulic Data for Vimro-Vek PC  Dripline "});
    }
    p.setFontSize(12);
    p.setFontUnderline(false);
    p.setCurrentX(1000);
    p.print({tavik ? "Maximum Recommended Length of:" : "Maximum Recommended Length of Lateral"});
    p.setFontSize(16);
    p.setFontUnderline(true);
    p.print();
    if (tavik) {
        p.setCurrentX(1000);
        p.print({in.model.frameCaption + " Lateral"});
    }
    p.setFontSize(8);
    p.setFontUnderline(false);
    p.print();
    printTable(p, kLengthHead, in.lengths, in.model.us);
}

} // namespace

std::string driplineReportField(const std::string &cell, std::size_t width) {
    const std::string t = Trim(cell);
    if (t.size() >= width)
        return t;
    return std::string(width - t.size(), ' ') + t;
}

void printDriplineReport(ReportPrinter &p, const DriplineReportInputs &in) {
    const FrameVariant &v = frameVariant(ReportKind::DriplineCatalogue);
    printFirstPage(p, v, &in.picture);
    p.setFontUnderline(true);
    p.print();
    p.setFontSize(16);
    p.setCurrentX(0);
    p.print({Trim(in.model.title)});
    p.setFontSize(10);
    p.setFontUnderline(false);
    if (in.featuresText)
        printFeatures(p, *in.featuresText);
    if (in.model.compensated())
        printCompensated(p, in);
    else
        printRegular(p, in);
    p.endDoc();
}
