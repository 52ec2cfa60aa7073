#include "catalogue/lawn_table.h"

#include <algorithm>

#include "catalogue/features_text.h"
#include "catalogue/micro_laws.h"
#include "catalogue/model_rows.h"
#include "catalogue/model_tables.h"
#include "catalogue/performance_file.h"
#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

const std::array<std::string, 4> kMetricHeader = {"Nozzle                mm", "   P    bar ",
                                                  "   Q    m3/h", "   D      m"};
const std::array<std::string, 4> kUSHeader = {"Nozzle               in.", "   P    psi ",
                                              "   Q    gpm", "   D     ft"};

bool isNozzleNumber(std::string_view t) {
    return t.size() == 1 && std::string_view("234689").find(t[0]) != std::string_view::npos;
}

// Writes record i's texts into the working texts and returns the row's
// cells (nozzle, pressure, discharge, diameter) in display units.
std::array<std::string, 4> lawnRow(const PerformanceFile &file, int i, bool us, LawnTexts &w) {
    using namespace model_record;
    w.LawnRecord = file.record(i);
    w.LawnNozzleText = joinedNozzleField(file.field(i, kNozzleFrom, kNozzleTo));
    w.LawnPressureText = file.field(i, kPressureFrom, kPressureTo);
    w.LawnDischargeText = file.field(i, kDischargeFrom, kDischargeTo);
    w.LawnDiameterText = file.field(i, kDiameterFrom, kDiameterTo);

    bool hasPressure = !Trim(w.LawnPressureText.str()).empty();
    double c = 0;
    if (us && hasPressure) {
        const double psi = Val(w.LawnPressureText.str()) * kPsiPerBar;
        // A pressure reading 0 has no psi step to share out: the record is
        // shown as stored.
        if (psi > 0) {
            const int p5 = nearestFivePsi(psi);
            c = (psi - p5) / psi / 2;
            w.LawnPressureText = Str(p5);
        } else {
            hasPressure = false;
        }
    }
    if (hasPressure) {
        // Discharges above 80 are litres per hour.
        double q = Val(w.LawnDischargeText.str());
        if (q > 80) {
            q /= kLitresPerCubicMetre;
            w.LawnDischargeText = Str(q);
        }
        if (us) {
            w.LawnDischargeText =
                Str(Int(q * kGallonsPerCubicMetreTimes10Short / 6 / (1 + c) + 0.5) / 100);
            w.LawnDiameterText = Str(Int(Val(w.LawnDiameterText.str()) * kFeetPerMetre + 0.5));
        }
    }
    std::string nozzle = Trim(w.LawnNozzleText.str());
    if (us)
        nozzle = lawnNozzleInches(nozzle);
    return {nozzle, Trim(w.LawnPressureText.str()), Trim(w.LawnDischargeText.str()),
            Trim(w.LawnDiameterText.str())};
}

// The row table of record i: the nozzle (a row without one of its own
// repeats the row above in entry 1), the pressure as read.
void writeLawnRowTable(SharedState &s, const LawnTexts &w, int i) {
    if (i > kLawnRowTableRows)
        return;
    const std::string nozzle = w.LawnNozzleText.str();
    s.NozzleTable(1, i) = Val(Left(nozzle, 1)) == 0 ? s.NozzleTable(1, i - 1) : nozzle;
    s.NozzleTable(3, i) = nozzle;
    std::string pressure = Mid(w.LawnRecord.str(), model_record::kPressureFrom,
                               model_record::kPressureTo - model_record::kPressureFrom + 1);
    pressure.resize(10, ' ');
    s.NozzleTable(2, i) = pressure;
}

} // namespace

std::string lawnNozzleInches(std::string_view trimmedNozzle) {
    const std::string t(trimmedNozzle);
    if (isNozzleNumber(t))
        return t;
    if (Val(Left(t, 1)) <= 0)
        return t;
    const double mm = Val(Left(t, 4));
    std::string cell = Str(Int(mm / kMillimetresPerInch * 100 + 0.5) / 100);
    if (Trim(cell).size() == 2)
        cell = Trim(cell) + "0";
    return cell;
}

LawnTableLoad loadLawnTable(SharedState &s, LawnTexts &w) {
    LawnTableLoad out;
    s.HelpLevel = 1;
    const std::string base = modelBaseName(w.LawnModelCode.str());
    out.featuresFileName = featuresFileName(w.LawnModelCode.str(), s.UnitSystem);
    if (auto text = readDataFile(out.featuresFileName))
        out.featuresText = *text;
    else
        out.featuresMissing = true;

    // A new model has no chosen row yet, nor a test record.
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    s.DistributionRecordNo = "";
    w.LawnTablesToggle = 0;

    out.fileName = base;
    std::optional<PerformanceFile> opened = PerformanceFile::open(base);
    out.fileMissing = !opened;
    if (opened) {
        using namespace model_record;
        opened->requirePlainText(kNozzleFrom, kNozzleTo);
        opened->requireNumbers({{kPressureFrom, kPressureTo},
                                {kDischargeFrom, kDischargeTo},
                                {kDiameterFrom, kDiameterTo}});
        out.fileDamaged = opened->damaged();
    }
    const PerformanceFile file = opened ? *opened : PerformanceFile();
    const int n = file.count();

    TableCells &t = out.table;
    // A table without records keeps one blank row under its header, as the
    // grid holds at least one row below its fixed row.
    t.cells.resize(std::size_t(std::max(n, 1) + 1));
    t.colWidths = {1300, 700, 700, 700};
    t.headerHeight = 450;
    t.dataRowHeight = 190;
    // An empty table keeps its header row in sight.
    t.gridHeight = std::min(265 * std::max(n, 1), 5550);
    t.frameHeight = kLawnGridTop + t.gridHeight;
    const bool us = isUS(s.UnitSystem);
    const auto &header = us ? kUSHeader : kMetricHeader;
    for (int c = 0; c < 4; ++c)
        t.at(0, c) = header[std::size_t(c)];

    for (int i = 1; i <= n; ++i) {
        const std::array<std::string, 4> row = lawnRow(file, i, us, w);
        writeLawnRowTable(s, w, i);
        for (int c = 0; c < 4; ++c)
            t.at(i, c) = row[std::size_t(c)];
        if (row[0] == "*")
            out.standardRow = i;
    }
    s.ProductCode = 33;
    return out;
}

void chooseLawnRow(SharedState &s, LawnTexts &w, int row, std::string_view pressureCell,
                   std::string_view dischargeCell) {
    s.SelectedRow = row;
    w.LawnPressureText = Trim(pressureCell);
    double bar = Val(w.LawnPressureText.str());
    if (isUS(s.UnitSystem))
        bar /= kPsiPerBar;
    s.SelectedPressureBar = bar;
    s.SelectedDischargeText = Trim(dischargeCell);
    double q = Val(s.SelectedDischargeText.str());
    if (isUS(s.UnitSystem))
        q = q * 60 / kGallonsPerCubicMetreShort;
    s.SelectedDischarge = q;
    // Without a pressure there is no orifice to work out: the diameter of
    // the row chosen before stays.
    if (bar > 0)
        s.EquivalentNozzleDiameter = rowOrificeDiameter(q, bar);
}
