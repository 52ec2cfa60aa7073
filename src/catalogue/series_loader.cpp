// The 3970 series table from its performance file, and the regulator table.
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_laws.h"
#include "catalogue/performance_file.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

// Last row written to NozzleTable; records beyond it still reach the grid.
constexpr int kMaxNozzleRow = 51;

void sizeTable(const SharedState &s, int n, TableCells &t) {
    // One row more than the records, because row 0 holds the headers; with no records it is the
    // only row.
    t.cells.assign(std::size_t(n) + 1, {});
    // 20 records give 5300; 21 would give 5565 and are held at 5500.
    t.gridHeight = std::min(n * 265, 5500);
    t.frameHeight = t.gridHeight + 340;
    t.colWidths = {1500, 800, 700, 700};
    t.headerHeight = 450;
    t.dataRowHeight = 190;
    t.column3Written = false;
    if (s.UnitSystem.num() != 0)
        t.cells[0] = {"Nozzle              (in.)", "   P    (psi) ", "   Q    (gph)",
                      "   D     (ft.)"};
    else
        t.cells[0] = {"Nozzle               mm", "   P     bars", "   Q      l/h", "   D        m"};
}

// One record into row k: designation, pressure (psi stepped to 5 in US
// units, the discharge moved to that pressure), inch sizes.
void readRecord(SharedState &s, const PerformanceFile &f, int k, TableCells &t) {
    const bool us = s.UnitSystem.num() != 0;
    s.RecordNozzleText = "";
    s.RowPressureText = "";
    s.RecordDischargeText = "";
    // Character 15 is also the first of the pressure field, so a pressure that fills its field is
    // partly read into the designation too.
    s.RecordNozzleText = f.trimmedField(k, 5, 15);
    const std::string designation = Trim(s.RecordNozzleText.str());
    if (k <= kMaxNozzleRow) {
        s.NozzleTable(1, k) = designation;
        s.NozzleTable(3, k) = Left(designation, 3);
        // A record whose first three characters give no number above or below 0 takes the
        // designation of the row before, so that a nozzle written once serves the pressure rows
        // under it. Entry 3 and the grid keep the record's own text.
        if (Val(Left(designation, 3)) == 0)
            s.NozzleTable(1, k) = s.NozzleTable(1, k - 1);
    }
    s.RowPressureText = f.field(k, 15, 19);
    const std::string pressure = Trim(s.RowPressureText.str());
    // Stored before the step to psi below: NozzleTable and column 5 keep the file's pressure,
    // while column 1 shows the stepped one.
    if (k <= kMaxNozzleRow)
        s.NozzleTable(2, k) = pressure;
    t.at(k, 4) = designation;
    t.at(k, 5) = pressure;
    t.at(k, 6) = "  ";

    double r = 0;
    if (us && !pressure.empty()) {
        const double psi = Val(pressure) * kPsiPerBar;
        const int p5 = nearestFivePsi(psi);
        // Discharge follows the square root of pressure, so half the relative pressure step
        // corrects it closely enough. Going from 29 to 30 psi gives r = (-1 / 29) / 2 = -0.017,
        // and dividing by 1 + r raises the discharge by about 1.75 percent.
        if (psi != 0) // a pressure of 0 has no correction to make
            r = ((psi - p5) / psi) / 2;
        s.RowPressureText = Str(p5);
    }
    std::string discharge = f.trimmedField(k, 20, 24);
    // The number check let the underscore pass as a blank, but the record still holds it, and Val
    // would stop there and give 0.
    if (!discharge.empty() && discharge[0] == '_')
        discharge[0] = ' ';
    s.RecordDischargeText = discharge;
    if (us && !Trim(s.RowPressureText.str()).empty()) {
        const double q = Val(s.RecordDischargeText.str());
        // The constant is ten times the gallons in a litre; with the factors 10 and 100 this
        // leaves gallons per hour, rounded to two decimals. At r = 0, 100 l/h become about 26.42.
        s.RecordDischargeText = Str(Int(0.5 + q * 10 * kGallonsPerLitreTimes10 / (1 + r)) / 100);
    }
    t.at(k, 0) = designation;
    if (us && Val(Left(designation, 3)) > 0) {
        const double d = Val(Left(designation, 5));
        // Rounded to thousandths of an inch: 1.5 mm is 59.06 thousandths, shown as .059. Column 4
        // keeps the millimetres.
        std::string inches = Str(Int(d / kMillimetresPerInch * 1000 + 0.5) / 1000);
        // Str writes no zero before the point, so 2.54 mm comes out as ".1" and is shown as "0.1".
        if (Trim(inches).size() == 2)
            inches = "0" + Trim(inches);
        t.at(k, 0) = inches;
    }
    t.at(k, 1) = Trim(s.RowPressureText.str());
    t.at(k, 2) = Trim(s.RecordDischargeText.str());
}

std::string rightAligned(std::string_view t, std::size_t width) {
    if (t.size() >= width)
        return std::string(t.substr(0, width));
    return Space(int(width - t.size())) + std::string(t);
}

} // namespace

// Field checks are made here, before the file is handed on, because damaged() and the blanking of
// records depend on them.
std::optional<PerformanceFile> openMicroFile(std::string_view name) {
    std::optional<PerformanceFile> file = PerformanceFile::open(name);
    if (!file)
        return file;
    if (name == "3971") { // the diameters of six heads, side by side
        file->requireNumbers({{5, 12}, {15, 19}, {22, 24}, {27, 29}, {32, 34}});
        return file;
    }
    // The designation, pressure, discharge (a leading "_" stands for a
    // blank) and the two diameters.
    file->requirePlainText(5, 14);
    file->requireNumbers({{15, 19}, {20, 24, true}, {25, 29}, {30, 39}});
    return file;
}

SeriesFileLoad loadSeriesFile(SharedState &s) {
    SeriesFileLoad out;
    s.HelpLevel = 1;
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    out.fileName = Trim(s.ModelCode.str());
    const auto file = openMicroFile(out.fileName);
    out.fileMissing = !file;
    out.fileDamaged = file && file->damaged();
    // A missing file is treated as one without records: the loop does not run and the table has
    // only its headers, while fileMissing tells the caller why.
    const PerformanceFile f = file ? *file : PerformanceFile();
    const int n = f.count();
    s.LoopIndex2 = n;
    // This comes before the table is built, but sizeTable and readRecord test only for a unit
    // other than 0, so the change does not alter their result.
    if (s.UnitSystem.num() != 0) {
        s.UnitSystem = 1.5;
        out.usCaptions = true;
    }
    sizeTable(s, n, out.table);
    for (int k = 1; k <= n; ++k) {
        s.LoopIndex = k;
        readRecord(s, f, k, out.table);
    }
    s.ProductCode = 3970;
    return out;
}

// Gives at most five rows, fewer for a short file. When the file is missing, *damaged is not
// written, so the caller has to give it a value beforehand.
std::optional<std::vector<std::array<std::string, 5>>> regulatorRows(const Variant &unitSystem,
                                                                     bool *damaged) {
    auto file = PerformanceFile::open("3972");
    if (!file)
        return std::nullopt;
    file->requirePlainText(5, 14);    // the regulator's colour
    file->requireNumbers({{15, 19}}); // the regulated discharge
    file->requirePlainText(20, 24);   // the nozzle's colour
    if (damaged)
        *damaged = file->damaged();
    std::vector<std::array<std::string, 5>> rows;
    for (int k = 1; k <= file->count() && k <= 5; ++k) {
        const std::string discharge = file->field(k, 15, 19);
        const std::string nozzleColour = file->field(k, 20, 24);
        std::array<std::string, 5> row;
        row[0] = file->field(k, 5, 14);
        // Cut to one decimal, not rounded: 70 l/h are 184.9 tenths of a gallon, shown as 18.4.
        row[1] = unitSystem.num() > 0 ? Str(Int(Val(discharge) * kGallonsPerLitreTimes10) / 10)
                                      : rightAligned(discharge, 10);
        // The file's field has five characters, too few for this name, so the fifth row's caption
        // is set here; row[4] still carries the file's text.
        row[2] = k == 5 ? "Bright Green" : rightAligned(nozzleColour, 10);
        row[3] = Trim(discharge);
        row[4] = Trim(nozzleColour);
        rows.push_back(row);
    }
    return rows;
}
