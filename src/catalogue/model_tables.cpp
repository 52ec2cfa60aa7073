#include "catalogue/model_tables.h"

#include <algorithm>

#include "catalogue/features_text.h"
#include "catalogue/micro_laws.h"
#include "catalogue/performance_file.h"
#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

bool readsAboveZero(char c) {
    return c >= '1' && c <= '9';
}

std::string padded(std::string_view t, std::size_t n) {
    std::string s(t.substr(0, std::min(t.size(), n)));
    s.resize(n, ' ');
    return s;
}

// A size in millimetres as inches to 0.001 (the one-nozzle table and the
// sizes of a pair) or to 0.01 (a lone second size).
std::string inchesText(double mm, double scale) {
    return Str(Int(mm / kMillimetresPerInch * scale + 0.5) / scale);
}

bool startsWith(std::string_view t, std::string_view p) {
    return t.substr(0, p.size()) == p;
}

// The texts of one record as the tables show them.
struct RecordTexts {
    std::string nozzle;    // joined nozzle field, 10 characters
    std::string pressure;  // 10 characters; a multiple of 5 psi in US units
    std::string flow;      // one-nozzle discharge
    std::string diameter;  // 10 characters
    std::string flow2;     // pair discharge
    std::string diameter2; // 10 characters
};

// Pressure, discharges and diameters of record i in display units. The US
// correction r (the psi step to the multiple of 5, shared out over the
// discharge) is kept from the last record with a pressure when this one's
// pressure reads 0.
RecordTexts recordTexts(const PerformanceFile &file, int i, const Variant &units, bool gph,
                        double &r) {
    using namespace model_record;
    RecordTexts t;
    t.nozzle = joinedNozzleField(file.field(i, kNozzleFrom, kNozzleTo));
    t.pressure = padded(file.field(i, kPressureFrom, kPressureTo), 10);
    const bool hasPressure = !Trim(t.pressure).empty();
    if (isUS(units)) {
        const double psi = Val(t.pressure) * kPsiPerBar;
        const int p5 = nearestFivePsi(psi);
        if (hasPressure) {
            if (psi != 0)
                r = (psi - p5) / psi / 2;
            t.pressure = padded(Str(p5), 10);
        }
    }
    t.flow = padded(file.field(i, kDischargeFrom, kDischargeTo), 10);
    t.diameter = padded(file.field(i, kDiameterFrom, kDiameterTo), 10);
    t.flow2 = padded(file.field(i, kPairDischargeFrom, kPairDischargeTo), 10);
    t.diameter2 = padded(file.field(i, kPairDiameterFrom, kPairDiameterTo), 10);
    if (!hasPressure)
        return t;
    // Discharges above 80 are litres per hour.
    if (Val(t.flow) > 80)
        t.flow = Str(Val(t.flow) / 1000);
    if (!isUS(units))
        return t;
    const double q = Val(t.flow);
    t.flow = gph ? Str(Int(0.5 + q * 10000 * kGallonsPerLitreTimes10 / (1 + r)) / 100)
                 : Str(Int(0.5 + q * kGallonsPerCubicMetreTimes10Short / 6 / (1 + r)) / 100);
    t.diameter = padded(Str(Int(Val(t.diameter) * kFeetPerMetre + 0.5)), 10);
    // A blank pair value stays blank, as in metric units.
    if (!Trim(t.flow2).empty())
        t.flow2 =
            Str(Int(0.5 + Val(t.flow2) * kGallonsPerCubicMetreTimes10Short / 6 / (1 + r)) / 100);
    if (!Trim(t.diameter2).empty())
        t.diameter2 =
            padded(Str(Int(Val(t.diameter2) * kFeetPerMetreAgriculturalDiameter2 + 0.5)), 10);
    return t;
}

TableCells emptyTable(int records, const std::array<std::string, 4> &header) {
    TableCells t;
    // A table without records keeps one blank row under its header.
    t.cells.resize(std::size_t(std::max(records, 1) + 1));
    for (int c = 0; c < 4; ++c)
        t.at(0, c) = header[std::size_t(c)];
    // The pressure column, two or three figures, gives up 100 twips so that
    // the diameter's head stays clear of the scroll bar of a long table.
    t.colWidths = {800, 600, 700, 700};
    t.headerHeight = 400;
    t.dataRowHeight = 190;
    t.gridHeight = modelGridHeight(std::max(records, 1));
    t.frameHeight = agriculturalFrameHeight(t.gridHeight);
    return t;
}

} // namespace

std::string modelBaseName(std::string_view codeField) {
    std::string code(codeField);
    if (code.size() >= 4 && code[3] == '-')
        code[3] = '_';
    return RTrim(code);
}

std::string joinedNozzleField(std::string_view nozzleField) {
    std::string n = padded(nozzleField, 10);
    for (std::size_t c = 1; c + 1 < n.size(); ++c)
        if (n[c] == '*' && readsAboveZero(n[c + 1]))
            n[c] = 'x';
    return n;
}

std::string twoNozzleText(std::string_view nozzleField, const Variant &unitSystem) {
    const std::string field = padded(nozzleField, 10);
    const std::string trimmed = Trim(field);
    if (!isUS(unitSystem))
        return trimmed;
    // Labels of a sibling model stand as they are.
    if (trimmed == "843" || startsWith(trimmed, "681") || startsWith(trimmed, "682") ||
        trimmed == "belkor" || trimmed == "sbelkor")
        return trimmed;
    if (field[0] != 'x' && !readsAboveZero(field[0]))
        return trimmed;
    if (field[0] == 'x')
        return "x" + inchesText(Val(Mid(field, 2, 3)), 100);
    // Each size ends at an "x" or a blank; the end of the field ends the last
    // one, so a second size filling the field is kept.
    const std::string scan = field + " ";
    std::string a, r;
    for (char ch : scan) {
        a += ch;
        if (ch == 'x' || ch == ' ') {
            r += inchesText(Val(a), 1000);
            r += ch;
            a.clear();
        }
        const std::string tr = Trim(r);
        if (tr.size() >= 3 && tr[2] == 'x')
            r = tr.substr(0, 2) + "0x"; // ".1x" -> ".10x"
        if (ch == ' ')
            break;
    }
    std::string cell = Trim(r);
    if (cell.size() == 7)
        cell += "0"; // ".13x .1" -> ".13x .10"
    return cell;
}

OneNozzleCell oneNozzleText(std::string_view nozzleField, std::string_view modelCodeField,
                            const Variant &unitSystem, int row) {
    const std::string field = padded(nozzleField, 10);
    const std::string code4 = Left(modelCodeField, 4);
    OneNozzleCell cell;
    const bool m6835 = code4 == "6835", m6822 = code4 == "6822";
    if ((m6835 && ((row >= 30 && row <= 33) || (row >= 38 && row <= 41))) ||
        (m6822 && row >= 5 && row <= 7)) {
        cell.skip = true;
        return cell;
    }
    if ((m6835 && row == 25) || (m6822 && (row == 1 || row == 26))) {
        cell.text = Left(field, 6);
        return cell;
    }
    cell.text = Left(field, 4);
    if (RTrim(cell.text) == "843")
        return cell;
    if (Val(cell.text) > 0 && isUS(unitSystem))
        cell.text = inchesText(Val(Left(field, 3)), 1000);
    if (Val(cell.text) == 0)
        cell.text = Left(field, 7);
    if (Trim(cell.text).size() == 2)
        cell.text = Trim(cell.text) + "0";
    return cell;
}

std::array<std::string, 4> twoNozzleHeader(const Variant &unitSystem,
                                           std::string_view modelCodeField) {
    if (!isUS(unitSystem))
        return {"Nozzle      mm", "   P          bar ", "   Q          m3/h", "   D             m"};
    const bool gph = Left(modelCodeField, 3) == "681";
    return {"Nozzle               in.", "   P           psi",
            gph ? "   Q    gph" : "   Q           gpm", "   D            ft"};
}

std::array<std::string, 4> oneNozzleHeader(const Variant &unitSystem) {
    if (!isUS(unitSystem))
        return {"Nozzle      mm", "   P    Bar ", "   Q    m3/h", "   D      m."};
    return {"Nozzle             in.", "   P    psi ", "   Q    gpm", "   D     ft "};
}

int modelGridHeight(int records) {
    return std::min(265 * records, 5550);
}

namespace {

// The row table of record i: its nozzle (a continuation row, without a size
// in its first character, repeats the row above), the pressure as read and
// the nozzle's first three characters. Rows past 51 have no place in it.
void writeRowTable(SharedState &s, const PerformanceFile &file, int i, const RecordTexts &t) {
    if (i > 51)
        return;
    const bool continuation = Val(Left(t.nozzle, 1)) == 0;
    s.NozzleTable(1, i) = continuation ? s.NozzleTable(1, i - 1) : t.nozzle;
    s.NozzleTable(3, i) = continuation ? s.NozzleTable(3, i - 1) : Left(t.nozzle, 3);
    s.NozzleTable(2, i) =
        padded(file.field(i, model_record::kPressureFrom, model_record::kPressureTo), 10);
}

// Row i of the two-nozzle table: the pair values, or the one-nozzle values
// when the model has none (copy).
void writeTwoNozzleRow(ModelTablesLoad &out, int i, const RecordTexts &t, const Variant &units,
                       bool copy, bool is6822) {
    out.grid1.at(i, 4) = Trim(t.nozzle);
    out.grid1.at(i, 0) = twoNozzleText(t.nozzle, units);
    if (Trim(out.grid1.at(i, 0)) == "*")
        out.grid1StandardRow = i;
    out.grid1.at(i, 1) = is6822 && i == 9 ? "3.0-5.0" : Trim(t.pressure);
    out.grid1.at(i, 2) = Trim(copy ? t.flow : t.flow2);
    std::string d2 = Trim(copy ? t.diameter : t.diameter2);
    if (d2.size() == 3)
        d2 = "  " + d2;
    out.grid1.at(i, 3) = d2;
}

// Row i of the one-nozzle table, unless the model leaves it empty.
void writeOneNozzleRow(ModelTablesLoad &out, int i, const RecordTexts &t, const std::string &code,
                       const Variant &units, bool is6822) {
    out.grid2.at(i, 4) = Left(t.nozzle, 3);
    const OneNozzleCell one = oneNozzleText(t.nozzle, code, units, i);
    if (one.skip)
        return;
    out.grid2.at(i, 0) = one.text;
    if (Trim(one.text) == "*")
        out.grid2StandardRow = i;
    out.grid2.at(i, 1) = t.pressure;
    out.grid2.at(i, 2) = t.flow;
    out.grid2.at(i, 3) = t.diameter;
    if (is6822 && i == 9) {
        out.grid2.at(i, 0) = "2.4";
        out.grid2.at(i, 1) = "3.0-5.0";
    }
}

// A new table: no row is chosen yet.
void clearSelection(SharedState &s) {
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    if (s.ToggleCount.num() < 2)
        s.ToggleCount = 0;
}

} // namespace

ModelTablesLoad loadModelTables(SharedState &s) {
    ModelTablesLoad out;
    s.HelpLevel = 1;
    for (int r = 1; r <= 30; ++r) {
        s.NozzleTable(1, r).clear();
        s.NozzleTable(2, r).clear();
    }
    const std::string base = modelBaseName(s.ModelCode.str());
    out.featuresFileName = base + unitTextExtension(s.UnitSystem);
    if (auto text = readDataFile(out.featuresFileName))
        out.featuresText = *text;
    else
        out.featuresMissing = true;
    clearSelection(s);

    out.fileName = base;
    std::optional<PerformanceFile> opened = PerformanceFile::open(base);
    out.fileMissing = !opened;
    if (opened) {
        using namespace model_record;
        opened->requirePlainText(kNozzleFrom, kNozzleTo);
        opened->requireNumbers({{kPressureFrom, kPressureTo},
                                {kDischargeFrom, kDischargeTo},
                                {kDiameterFrom, kDiameterTo},
                                {kPairDischargeFrom, kPairDischargeTo},
                                {kPairDiameterFrom, kPairDiameterTo}});
        out.fileDamaged = opened->damaged();
    }
    const PerformanceFile file = opened ? *opened : PerformanceFile();
    const int n = file.count();
    s.LoopIndex2 = n;

    const Variant &units = s.UnitSystem;
    const std::string code = s.ModelCode.str();
    const bool is6822 = Trim(code) == "6822";
    out.grid1 = emptyTable(n, twoNozzleHeader(units, code));
    out.grid2 = emptyTable(n, oneNozzleHeader(units));
    // A US pair of nozzles (".177x .098") is wider than the 800 twips that
    // hold a metric pair: its column takes 100 twips of the pressures'.
    if (units.num() > 0)
        out.grid1.colWidths = {900, 600, 700, 700};
    const bool gph = Left(code, 3) == "681";
    double r = 0;
    bool copy = false;
    for (int i = 1; i <= n; ++i) {
        s.PerformanceRecord = file.record(i);
        const RecordTexts t = recordTexts(file, i, units, gph, r);
        s.RecordNozzleText = t.nozzle;
        s.RowPressureText = t.pressure;
        s.ScratchFlow = t.flow;
        s.DiameterText = t.diameter;
        s.RecordDiameter2Text = t.diameter2;
        writeRowTable(s, file, i, t);

        // Models without pair values show the one-nozzle values in the
        // two-nozzle table from the first such record on; "6822" never does.
        const std::string rawPair =
            file.trimmedField(i, model_record::kPairDischargeFrom, model_record::kPairDischargeTo);
        if ((i == 1 && rawPair.empty()) || rawPair == "0")
            copy = true;
        if (is6822)
            copy = false;
        writeTwoNozzleRow(out, i, t, units, copy, is6822);
        writeOneNozzleRow(out, i, t, code, units, is6822);
    }
    // The impact sprinklers' law in the lateral analysis, whatever an earlier
    // product left.
    s.ProductCode = 33;
    return out;
}
