#include "catalogue/sprinkler_sheet.h"

#include "catalogue/features_text.h"
#include "catalogue/mini_families.h"
#include "common/datafiles.h"
#include "common/vbtext.h"

namespace {

constexpr double kTableX = 1000;

// What differs between the agricultural and the lawn sheet's tables.
struct TableStyle {
    std::size_t nozzleWidth, cellWidth;
    std::array<const char *, 4> heads;
    const char *firstRule, *rule;
};

const TableStyle &tableStyle(SheetKind kind) {
    static const TableStyle agricultural{
        12, 7, {"Nozzles", "Pressure", "Discharge", "Diameter"}, "-----------", "------------"};
    static const TableStyle lawn{7, 6, {"Nozzle", "  P", "  Q", "  D"}, "---------", "--------"};
    return kind == SheetKind::Lawn ? lawn : agricultural;
}

// The printer and the frame of the sheet being printed.
struct Sheet {
    ReportPrinter &p;
    const FrameVariant &frame;

    // A sheet that cannot take the next lines goes on on a new sheet that
    // opens with its page line.
    void keepRoom(int lines = 1) { ::keepRoom(p, frame, lines); }
    // One line from x; no line is split or lost at the foot of a sheet.
    void printLine(double x, const std::vector<rp::Item> &items) {
        keepRoom();
        p.setCurrentX(x);
        p.print(items);
    }
    // An empty line; at the foot of a sheet the new sheet stands for it.
    void emptyLine() {
        if (linesFit(p))
            p.print();
        else
            startContinuedSheet(p, frame);
    }
};

// The text printed as one item and its line ended: its own line breaks
// (CR LF, CR or LF) start new lines, so a text that ends with its line break
// leaves an empty line after it.
void printFeatures(Sheet &sh, const std::string &text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        sh.printLine(0, {line});
        line.clear();
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    sh.printLine(0, {line});
}

// The four items of one table's part of a line, each in its own zone.
void appendHalf(std::vector<rp::Item> &items, const std::array<std::string, 4> &cells) {
    if (!items.empty()) {
        items.push_back(rp::zone); // the end of the left half
        items.push_back(rp::zone); // the empty zone between the halves
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            items.push_back(rp::zone);
        items.push_back(cells[c]);
    }
}

std::vector<rp::Item> twice(const std::array<std::string, 4> &half, bool two) {
    std::vector<rp::Item> items;
    appendHalf(items, half);
    if (two)
        appendHalf(items, half);
    return items;
}

// Column heads, units row and rule: at the top of the table and again at
// the top of every sheet the table continues on.
void printTableHead(Sheet &sh, const SprinklerSheet &s) {
    const TableStyle &st = tableStyle(s.kind);
    const bool two = s.twoTables;
    std::vector<rp::Item> heads;
    appendHalf(heads, {st.heads[0], st.heads[1], st.heads[2], st.heads[3]});
    if (two)
        appendHalf(heads, {"Nozzle", st.heads[1], st.heads[2], st.heads[3]});
    sh.printLine(kTableX, heads);
    const std::array<std::string, 4> units =
        s.us ? std::array<std::string, 4>{"(in)  ", "(psi)", s.usDischarge, " (ft)"}
             : std::array<std::string, 4>{"(mm)  ", "(bar)", "(c/h)", " (m.)"};
    sh.printLine(kTableX, twice(units, two));
    sh.printLine(kTableX, twice({st.firstRule, st.rule, st.rule, st.rule}, two));
}

std::array<std::string, 4> rowFields(const TableStyle &st, const std::array<std::string, 4> &row,
                                     bool starRule) {
    std::array<std::string, 4> f;
    f[0] = sheetField(row[0], st.nozzleWidth);
    // The standard nozzle, marked "x" in the window, is starred on paper.
    if (starRule && Trim(f[0]) == "x")
        f[0] = "   *";
    for (std::size_t c = 1; c < 4; ++c)
        f[c] = sheetField(row[c], st.cellWidth);
    return f;
}

void printTables(Sheet &sh, const SprinklerSheet &s) {
    ReportPrinter &p = sh.p;
    const TableStyle &st = tableStyle(s.kind);
    const bool two = s.twoTables;
    std::vector<rp::Item> captions{s.left.caption};
    if (two)
        captions.insert(captions.end(), {rp::zone, rp::zone, s.right.caption});
    sh.printLine(kTableX, captions);
    sh.emptyLine();
    p.setFontSize(8);
    p.setFontUnderline(false);
    // The head stays with the first row.
    sh.keepRoom(4);
    printTableHead(sh, s);
    const bool starRule = s.kind == SheetKind::Agricultural && !two;
    for (std::size_t r = 0; r < s.left.rows.size(); ++r) {
        std::array<std::string, 4> left = s.left.rows[r];
        std::array<std::string, 4> right =
            r < s.right.rows.size() ? s.right.rows[r] : std::array<std::string, 4>{};
        if (!linesFit(p)) {
            sh.keepRoom();
            printTableHead(sh, s);
            left[0] = nozzleOnNewSheet(s.left.rows, r);
            right[0] = nozzleOnNewSheet(s.right.rows, r);
        }
        std::vector<rp::Item> items;
        appendHalf(items, rowFields(st, left, starRule));
        // Rows of the second table past the first table's end are not printed.
        if (two && r < s.right.rows.size())
            appendHalf(items, rowFields(st, right, false));
        sh.printLine(kTableX, items);
    }
}

} // namespace

bool oneTableLayout(std::string_view code) {
    static constexpr std::string_view oneTable[] = {
        "178-PC", "894-PC", "681",     "439-PC", "439",    "357-PC", "681-U",
        "357",    "6824",   "Lindaro", "895",    "895-PC", "Dromal"};
    for (std::string_view c : oneTable)
        if (code == c)
            return true;
    return false;
}

std::string usDischargeHead(std::string_view code) {
    const bool gph = code.substr(0, 3) == "681" || findMiniFamilyByCode(code) != nullptr;
    return gph ? "gph" : "gpm";
}

std::string sheetTitle(std::string_view title) {
    std::string t;
    for (char c : Trim(title)) {
        if (c == ' ' && !t.empty() && t.back() == ' ')
            continue;
        t += c;
    }
    return t;
}

std::string sheetField(std::string_view cell, std::size_t width) {
    std::string f(cell.substr(0, width));
    f.append(width - f.size(), ' ');
    return f;
}

std::string nozzleOnNewSheet(const std::vector<std::array<std::string, 4>> &rows, std::size_t r) {
    if (r >= rows.size())
        return {};
    if (!Trim(rows[r][0]).empty())
        return rows[r][0];
    for (std::size_t i = r; i-- > 0;)
        if (!Trim(rows[i][0]).empty())
            return rows[i][0];
    return rows[r][0];
}

SheetFeatures sheetFeatures(std::string_view codeField, const Variant &unitSystem) {
    const std::string name = featuresFileName(codeField, unitSystem);
    SheetFeatures f;
    f.text = readDataFile(name);
    if (!f.text)
        f.missingMessage =
            "The features text \"" + name + "\" is not available; the page is printed without it.";
    return f;
}

void printSprinklerSheet(ReportPrinter &p, const SprinklerSheet &s) {
    const bool lawn = s.kind == SheetKind::Lawn;
    const FrameVariant &frame =
        frameVariant(lawn ? ReportKind::LawnCatalogue : ReportKind::AgriculturalCatalogue);
    Sheet sh{p, frame};
    printFirstPage(p, frame, &s.picture);
    // The maker's line leaves 24 points and the underline on.
    if (lawn) {
        sh.emptyLine();
        p.setFontSize(16);
    } else {
        p.setFontSize(14);
        sh.emptyLine();
    }
    sh.printLine(0, {sheetTitle(s.title)});
    p.setFontSize(lawn ? 12 : 10);
    p.setFontUnderline(false);
    if (s.features)
        printFeatures(sh, *s.features);
    if (lawn) {
        sh.emptyLine();
        p.setFontSize(16);
        p.setFontUnderline(true);
    } else {
        p.setFontSize(14);
        p.setFontUnderline(true);
        sh.emptyLine();
    }
    printTables(sh, s);
    p.endDoc();
}
