// The printed page of a micro-sprinkler series: picture, maker, series name,
// features text and the flow table as the window shows it.
#include "catalogue/features_text.h"
#include "catalogue/micro_models.h"
#include "catalogue/sprinkler_sheet.h"
#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/vbtext.h"

namespace {

constexpr double kLeft = 1000;

// Left-aligned in a field of the width, padded and cut.
std::string field(std::string_view text, std::size_t width) {
    std::string t(text.substr(0, std::min(width, text.size())));
    t.append(width - t.size(), ' ');
    return t;
}

// A page that cannot take the next lines is continued on a new sheet with
// its page line, so that a long text or table is printed whole.
void keepRoom(ReportPrinter &p, int lines = 1) {
    ::keepRoom(p, frameVariant(ReportKind::MicroCatalogue), lines);
}

// One line at the left margin.
void printLine(ReportPrinter &p, const std::vector<rp::Item> &items) {
    keepRoom(p);
    p.setCurrentX(kLeft);
    p.print(items);
}

void emptyLine(ReportPrinter &p) {
    keepRoom(p);
    p.print();
}

// Column heads, units row and rule: at the top of the table and again at
// the top of every sheet the table continues on.
void printTableHead(ReportPrinter &p, bool us) {
    printLine(p, {"Nozzle", rp::zone, "  P", rp::zone, "  Q", rp::zone, "  D"});
    if (us)
        printLine(p, {"      ", rp::zone, "(psi)", rp::zone, " (gph)", rp::zone, " (ft)"});
    else
        printLine(p, {"      ", rp::zone, "(bar)", rp::zone, " (l/h)", rp::zone, " (m.)"});
    printLine(p, {"---------", rp::zone, "--------", rp::zone, "--------", rp::zone, "--------"});
}

std::vector<std::string> textLines(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::string pageFeaturesFile(const SharedState &s, bool subModelChosen) {
    std::string name = Trim(s.ModelCode.str());
    if (name == "3970" && subModelChosen)
        name = Left(Trim(s.FeaturesFileName.str()), 5);
    return featuresFileName(name, s.UnitSystem);
}

void printMicroPage(ReportPrinter &p, const MicroPage &page) {
    const FrameVariant &v = frameVariant(ReportKind::MicroCatalogue);
    const FramePicture picture{page.picture, 0, 0, {}};
    printFirstPage(p, v, &picture);
    p.setFontSize(10);
    p.setFontUnderline(true);
    emptyLine(p);
    printLine(p, {page.seriesName});
    p.setFontSize(8);
    p.setFontUnderline(false);
    emptyLine(p);
    if (page.features)
        for (const std::string &l : textLines(*page.features))
            printLine(p, {l});
    emptyLine(p);
    p.setFontSize(10);
    p.setFontUnderline(true);
    keepRoom(p, 6); // the caption goes with the table's head and first row
    printLine(p, {"Flow Assembly Table"});
    emptyLine(p);
    p.setFontSize(8);
    p.setFontUnderline(false);
    // The head stays with the first row.
    keepRoom(p, 4);
    printTableHead(p, page.us);
    // The nozzle field holds a size with its colour name ("1.4 Violet", in
    // inches "0.055 Violet") and the pressure field a range ("1.2-4.0") whole.
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
        std::array<std::string, 4> row = page.rows[r];
        if (!linesFit(p)) {
            keepRoom(p);
            printTableHead(p, page.us);
            row[0] = nozzleOnNewSheet(page.rows, r);
        }
        printLine(p, {field(row[0], 12), rp::zone, field(row[1], 7), rp::zone, field(row[2], 6),
                      rp::zone, field(row[3], 6)});
    }
    p.endDoc();
}
