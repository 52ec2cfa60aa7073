// The ".tab" table loader of the micro-sprinkler series and Garnoli parts.
#include <cmath>

#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_laws.h"
#include "catalogue/table_items.h"
#include "common/record_text.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

constexpr int kMaxNozzleRow = 51; // NozzleTable rows 1 to 51

bool isUs(const SharedState &s) {
    return s.UnitSystem.num() > 0;
}

double roundTo(double v, double scale) {
    return Int(v * scale + 0.5) / scale;
}

// A text that is a decimal number as a whole (no trailing characters).
bool isPlainNumber(std::string_view t) {
    return !Trim(t).empty() && isBlankOrNumber(t);
}

void startLoad(SharedState &s, TabLoad &out) {
    s.HelpLevel = 1;
    for (int r = 1; r <= 50; ++r) {
        s.NozzleTable(1, r).clear();
        s.NozzleTable(2, r).clear();
    }
    out.featuresText = loadFeaturesText(featuresFileName(s.ModelCode.str(), s.UnitSystem));
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    if (s.ToggleCount.num() < 2)
        s.ToggleCount = 0;
}

void writeHeader(const SharedState &s, TableCells &t) {
    // Pressure and diameter keep to 900 twips so that the diameter's unit
    // stays in sight beside the scroll bar of a long table.
    t.colWidths = {1300, 900, 800, 900};
    t.headerHeight = 450;
    t.cells.assign(1, {});
    if (isUs(s))
        t.cells[0] = {"Nozzle               in.", "     P      psi ", "     Q      gph",
                      "     D       ft"};
    else
        t.cells[0] = {"Nozzle                mm", "     P       bar ", "     Q      l/h",
                      "     D        m"};
}

// Pass 1: every group of four items becomes a row, the last one too.
void readRows(const SharedState &s, const PerformanceTableFile &file, TableCells &t) {
    const bool us = isUs(s);
    for (const TableRowItems &g : file.rows) {
        std::array<std::string, TableCells::kCols> row;
        for (int p = 0; p < 4; ++p)
            row[p] = g.item[p];
        const bool regulated = g.item[0] == "Regulated";
        row[4] = g.item[0];
        row[5] = g.item[1];
        if (us && Val(g.item[2]) > 0)
            row[2] = Str(roundTo(Val(g.item[2]) / kLitresPerGallon, 100));
        if (regulated)
            row[4] = g.item[2]; // the regulated discharge, l/h in both unit systems
        if (us && Val(g.item[3]) > 0)
            row[3] = Str(roundTo(Val(g.item[3]) * kFeetPerMetre, 10));
        row[6] = "  ";
        t.cells.push_back(row);
    }
}

// A nozzle size in millimetres as inches to 0.001 ("0.031").
std::string inchesText(std::string_view mm) {
    return PlainText(Int(Val(mm) * 1000 / kMillimetresPerInch + 0.5) / 1000);
}

// Pass 2, the designation: nozzle texts, the row's law, NozzleTable, inches.
// Returns the law that this row's discharge follows in US units.
std::optional<EmitterLaw> finishDesignation(SharedState &s, TableCells &t, int r,
                                            std::optional<EmitterLaw> lawAbove) {
    const std::string series = Trim(s.ModelCode.str());
    const std::string designation = Trim(t.at(r, 4));
    if (t.at(r, 0) == "Regulated")
        return std::nullopt; // a regulated row has no nozzle and no law
    if (Val(designation) == 0)
        return lawAbove; // a continuation row follows the nozzle above
    s.Nozzle1 = designation;
    const std::string nozzle = Trim(s.Nozzle1.str());
    s.SelectedNozzle = nozzle;
    const auto law = microSeriesLaw(series, nozzle);
    if (law) {
        s.EmitterK = law->k;
        s.EmitterX = law->x;
    }
    if (series == "4735" || series == "Orvel Nusk")
        s.SelectedModel = series;
    if (r <= kMaxNozzleRow) {
        s.NozzleTable(3, r) = Left(designation, 3);
        s.NozzleTable(1, r) = designation;
        if (Val(Left(designation, 3)) == 0) {
            s.NozzleTable(3, r) = s.NozzleTable(3, r - 1);
            s.NozzleTable(1, r) = s.NozzleTable(1, r - 1);
        }
    }
    if (isUs(s)) {
        // A size followed by its colour ("0.8 Black") shows the size in
        // inches too and keeps the colour, so that the column's head holds.
        const std::size_t blank = designation.find(' ');
        if (isPlainNumber(nozzle))
            t.at(r, 0) = inchesText(nozzle);
        else if (blank != std::string::npos && isPlainNumber(designation.substr(0, blank)))
            t.at(r, 0) = inchesText(designation.substr(0, blank)) + designation.substr(blank);
    }
    s.SelectedNozzle = Trim(t.at(r, 0));
    return law;
}

// Pass 2, the pressure: bar or psi stepped to 5, US discharge by the law.
void finishPressure(SharedState &s, TableCells &t, int r, const std::optional<EmitterLaw> &law) {
    if (Trim(t.at(r, 1)).empty())
        return;
    if (r <= kMaxNozzleRow)
        s.NozzleTable(2, r) = Trim(t.at(r, 1));
    double p = Val(t.at(r, 1));
    double head = p;
    const bool us = isUs(s);
    if (us) {
        p = nearestFivePsi(p * kPsiPerBar);
        head = p / kPsiPerMetreHead;
    }
    std::string text = Str(p);
    if (p == Int(p))
        text += ".0";
    t.at(r, 1) = Val(text) == 0 ? Space(8) : text;
    if (us && law) {
        // Only a law of this row's nozzle (or the nozzle above) converts; else
        // the discharge read in pass 1 stays.
        if (const auto q = powerLawFlow(law->k, law->x, head))
            t.at(r, 2) = NumText(Int(*q * 100 / kLitresPerGallon + 0.5) / 100);
    }
    if (Val(t.at(r, 2)) == 0)
        t.at(r, 2) = Space(8);
    if (Val(t.at(r, 3)) == 0)
        t.at(r, 3) = Space(10);
}

void pressureRanges(const SharedState &s, TableCells &t) {
    const std::string series = Trim(s.ModelCode.str());
    const bool us = isUs(s);
    int last = 0;
    const char *range = nullptr;
    if (series == "4731" || series == "4732") {
        last = 14;
        range = us ? "20-60" : "1.2-4.0";
    } else if (series == "6410") {
        last = 12;
        range = us ? "15-45" : "1.0-3.0";
    } else {
        return;
    }
    for (int r = 1; r <= last && r < t.rows(); ++r)
        t.at(r, 1) = r % 2 == 1 ? range : "";
}

} // namespace

TabLoad loadSeriesTable(SharedState &s) {
    TabLoad out;
    startLoad(s, out);
    TableCells &t = out.table;
    writeHeader(s, t);
    out.tableFileName = Trim(s.SeriesFileName.str()) + ".tab";
    const auto file = openPerformanceTable(Trim(s.SeriesFileName.str()));
    out.tableMissing = !file;
    out.tableDamaged = file && file->damaged;
    if (file)
        readRows(s, *file, t);
    t.gridHeight = std::min(265 * t.rows(), 5550);
    t.frameHeight = t.gridHeight + 300;

    std::optional<EmitterLaw> law;
    for (int r = 1; r < t.rows(); ++r) {
        law = finishDesignation(s, t, r, law);
        finishPressure(s, t, r, law);
    }
    pressureRanges(s, t);
    s.ProductCode = 3970;
    return out;
}
