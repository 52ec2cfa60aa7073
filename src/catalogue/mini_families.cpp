/*
 * Identifies the three mini-sprinkler families, looks up their nozzle laws and builds the
 * performance table of the family in ModelCode. loadFamilyTable runs in a fixed order: it blanks
 * the shared selection, copies the file's rows as trimmed text, sizes the grid, then passes over
 * the rows from top to bottom. That pass fills NozzleTable and, for US units, converts the cells
 * in place. The law found for one nozzle serves the rows below it until another nozzle or a word
 * appears. Missing files and surplus rows are reported by flags in the result, and the load still
 * completes.
 */
#include "catalogue/mini_families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/features_text.h"
#include "catalogue/micro_laws.h"
#include "catalogue/model_tables.h"
#include "catalogue/table_items.h"
#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

// Group rows 1, 3, 6 and 9 carry only a discharge in l/h; the colour rows under each repeat it in
// m3/h, so 134 becomes ".134". The two must be changed together.
constexpr RegulatedRow kBelkorRegulated[] = {
    {1, "134", {}, {}, ""},
    {2, "Blue", {"2.5-6.0", ".134", "12.0"}, {"35-85", "35", "39"}, ""},
    {3, "180", {}, {}, ""},
    {4, "Orange", {"2.5-6.0", ".180", "12.3"}, {"35-85", "48", "40"}, ""},
    {5, "Yellow", {"2.5-6.5", ".180", "14.0"}, {"35-85", "48", "46"}, ""},
    {6, "224", {}, {}, ""},
    {7, "Red", {"2.5-6.0", ".224", "12.6"}, {"35-85", "59", "41"}, ""},
    {8, "Violet", {"2.5-6.0", ".224", "14.5"}, {"35-85", "59", "48"}, ""},
    {9, "268", {}, {}, ""},
    {10, "Black", {"2.5-6.0", ".268", "13.4"}, {"35-85", "71", "44"}, ""},
};

// The test record stands on the group rows here and the colour rows leave it blank, whereas the
// Pindu_10 table repeats it on both.
constexpr RegulatedRow kSBelkorRegulated[] = {
    {1, "335", {}, {}, "567"},
    {2, "Blue", {"3.0-6.0", ".335", "18.0"}, {"40-85", "88", "59"}, ""},
    {3, "Ivory", {"3.0-6.0", ".335", "16.0"}, {"40-85", "88", "52"}, ""},
    {4, "445", {}, {}, "571"},
    {5, "Orange", {"3.0-6.0", ".445", "18.0"}, {"40-85", "117", "59"}, ""},
    {6, "Yellow", {"3.0-6.0", ".445", "18.0"}, {"40-85", "117", "59"}, ""},
    {7, "670", {}, {}, "576"},
    {8, "Red", {"3.0-6.0", ".670", "20.0"}, {"40-85", "177", "67"}, ""},
    {9, "Violet", {"3.0-6.0", ".670", "20.0"}, {"40-85", "177", "67"}, ""},
};

// Rows 3, 6 and 9 stay empty.
constexpr RegulatedRow kPinduRegulated[] = {
    {1, "335", {}, {}, "579"},
    {2, "Blue", {"3.0-5.0", ".335", "16.0"}, {"40-85", "88", "59"}, "579"},
    {4, "450", {}, {}, "590"},
    {5, "Yellow", {"3.0-5.0", ".450", "20.0"}, {"40-85", "117", "59"}, "590"},
    {7, "550", {}, {}, "597"},
    {8, "Green", {"3.0-5.0", ".550", "20.0"}, {"40-85", "145", "67"}, "597"},
};

constexpr RecordAt kSBelkorRecords[] = {{1, "566"},  {5, "564"},  {9, "570"}, {13, "568"},
                                        {17, "575"}, {21, "574"}, {25, "577"}};
constexpr RecordAt kPinduRecords[] = {{1, "183"}, {2, "584"},  {3, "585"},  {4, "586"},
                                      {5, "589"}, {6, "591"},  {7, "592"},  {8, "593"},
                                      {9, "596"}, {10, "598"}, {11, "599"}, {12, "600"}};

// The finders hand out pointers into this array, which lives as long as the program. grid2Rows
// must exceed the highest regulated row number, because row 0 counts too: Belkor's ten rows need
// 11.
const MiniFamily kFamilies[] = {
    {"Image18",
     "Belkor",
     " Mini-Sprinkler Ball_Driven",
     "Belkor",
     11,
     3180,
     800,
     25,
     kBelkorRegulated,
     {}},
    {"Image20", "SBelkor", " Super Mini-Sprinkler Ball_Driven", "Super Belkor", 10, 2650, 600, 26,
     kSBelkorRegulated, kSBelkorRecords},
    {"Image21", "Pindu_10", " Pindu_10 Mini-Sprinkler Ball_Driven", "Pindu_10", 10, 2650, 600, 13,
     kPinduRegulated, kPinduRecords},
};

// The key text of a law row: every row is given to one decimal.
std::string keyText(double nozzle) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", nozzle);
    return b;
}

// A text that is a decimal number as a whole.
bool isPlainNumber(std::string_view t) {
    // Val stops at the first character it can't read, so it would take "2.5x2" for 2.5; this scan
    // refuses the text as a whole. A sign or a second point is refused too.
    const std::string s = Trim(t);
    bool digits = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // An empty text or a lone "." passes the loop without a digit and is no number.
    return digits;
}

constexpr const char *kMetricHeader[4] = {"Nozzle                mm", "   P           bar",
                                          "   Q           c/h", "   D             m"};
constexpr const char *kUSHeader[4] = {"Nozzle               in.", "   P           psi",
                                      "   Q           gph", "   D            ft"};

void startFamilyLoad(SharedState &s, FamilyTableLoad &out) {
    s.HelpLevel = 1;
    for (int r = 1; r <= 30; ++r) {
        s.NozzleTable(1, r).clear();
        s.NozzleTable(2, r).clear();
    }
    out.featuresFileName = featuresFileName(s.ModelCode.str(), s.UnitSystem);
    // A missing features text is only flagged; the table is still loaded.
    if (auto text = readDataFile(out.featuresFileName))
        out.featuresText = *text;
    else
        out.featuresMissing = true;
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    // A new model hands on no test record of the model before.
    s.DistributionRecordNo = "";
    // A count of 2 or more survives the change of model.
    if (s.ToggleCount.num() < 2)
        s.ToggleCount = 0;
}

// The row pass over row r: nozzle, pressure, discharge, diameter. `law` is
// the law of the nozzle in hand: a row without a nozzle of its own keeps the
// row above's, a row whose nozzle matches no law has none.
void familyRow(SharedState &s, TableCells &t, int r, bool us, std::optional<EmitterLaw> &law) {
    // nozzleLawTable compares family names whole, so blanks around the code would make every
    // lookup fail.
    const std::string family = Trim(s.ModelCode.str());
    std::string &nozzle = t.at(r, 0);
    if (Val(nozzle) != 0) {
        // Nozzle1 takes the millimetre text before the cell is turned into inches, because the
        // laws are keyed by millimetres.
        s.Nozzle1 = Trim(nozzle);
        law = nozzleLawTable(family, s.Nozzle1.str());
        // EmitterK and EmitterX keep the last law that matched, while the local law becomes empty
        // when this nozzle has none.
        applyNozzleLaw(s, family);
        const std::string n = Trim(nozzle);
        if (r <= 51) {
            s.NozzleTable(3, r) = Left(n, 3);
            s.NozzleTable(1, r) = n;
            if (Val(Left(n, 1)) == 0) {
                s.NozzleTable(1, r) = s.NozzleTable(1, r - 1);
                s.NozzleTable(3, r) = s.NozzleTable(3, r - 1);
            }
        }
        // A designation such as "2.5x2" is not one size: it stays as written.
        if (us && isPlainNumber(s.Nozzle1.str())) {
            // Rounds to 0.001 inch: 1.7 mm gives about 66.9 thousandths, plus 0.5 and cut to 67,
            // hence .067.
            std::string inches =
                LTrim(Str(Int(Val(s.Nozzle1.str()) * 1000 / kMillimetresPerInch + 0.5) / 1000));
            // Str writes a fraction without its leading zero, so ".067" is completed to "0.067".
            if (!inches.empty() && inches[0] == '.')
                inches = "0" + inches;
            nozzle = inches;
        }
    } else if (!Trim(nozzle).empty()) {
        law.reset(); // a word: no size, no law
    }

    std::string &pressure = t.at(r, 1);
    // A copy, since the cell is overwritten below while the discharge step still asks whether the
    // file gave a pressure.
    const std::string p = Trim(pressure);
    int psi5 = 0;
    // A row without a pressure of its own stays without one.
    if (!p.empty()) {
        if (r <= 51)
            s.NozzleTable(2, r) = p;
        const double bar = Val(p);
        // The US table shows steps of 5 psi: 2.0 bar is about 29 psi and shows as 30.
        psi5 = nearestFivePsi(bar * kPsiPerBar);
        pressure = Str(us ? psi5 : bar);
    }

    if (us) {
        std::string &q = t.at(r, 2);
        if (law && !p.empty()) {
            // The discharge is worked out anew at the rounded pressure, so that it belongs to the
            // psi shown and not to the file's bar value.
            const double head = psi5 / kPsiPerMetreHead;
            q = LTrim(
                Str(Int(law->k * std::pow(head, law->x) * 100 / kLitresPerGallonMiniTables + 0.5) /
                    100));
        } else if (!Trim(q).empty()) {
            // No law or no head to work from: the file's discharge in gph.
            q = gphText(Val(q));
        }
    }

    std::string &d = t.at(r, 3);
    if (us)
        d = Str(Int(Val(d) * kFeetPerMetre + 0.5));
    // Tested after the conversion, because an empty diameter comes out of it as 0 feet; both cases
    // show as blanks.
    if (Val(d) == 0)
        d = "          ";
}

} // namespace

// Adding 0.5 before Int rounds to the nearest hundredth: 2641.6 hundredths become 2642, shown as
// 26.42.
std::string gphText(double litresPerHour) {
    return LTrim(Str(Int(litresPerHour * 100 / kLitresPerGallonMiniTables + 0.5) / 100));
}

std::span<const MiniFamily> miniFamilies() {
    return kFamilies;
}

const MiniFamily *findMiniFamily(std::string_view picture) {
    for (const MiniFamily &f : kFamilies)
        if (picture == f.picture)
            return &f;
    return nullptr;
}

const MiniFamily *findMiniFamilyByCode(std::string_view code) {
    for (const MiniFamily &f : kFamilies)
        if (code == f.code)
            return &f;
    return nullptr;
}

// The first matching row wins. A family other than the three named here gets no law, even if the
// table has rows for it.
std::optional<EmitterLaw> nozzleLawTable(std::string_view family, std::string_view nozzle) {
    const std::string byText = Trim(nozzle);
    const double byValue = Val(nozzle);
    for (const SprinklerFamilyRow &r : sprinklerFamilyRows()) {
        if (family != r.family)
            continue;
        if (family == "Belkor" || family == "SBelkor") {
            if (byText == keyText(r.nozzle))
                return EmitterLaw{r.k, r.x};
        } else if (family == "Pindu_10") {
            if (byValue == r.nozzle)
                return EmitterLaw{r.k, r.x};
        }
    }
    return std::nullopt;
}

void applyNozzleLaw(SharedState &s, std::string_view family) {
    if (const auto law = nozzleLawTable(family, s.Nozzle1.str())) {
        s.EmitterK = law->k;
        s.EmitterX = law->x;
    }
}

FamilyTableLoad loadFamilyTable(SharedState &s) {
    FamilyTableLoad out;
    startFamilyLoad(s, out);
    TableCells &t = out.table;
    t.colWidths = {800, 700, 700, 700};
    t.headerHeight = 450;
    const bool us = isUS(s.UnitSystem);
    // The header row must exist before its cells are written; data rows are appended after it, so
    // group r lands in table row r.
    t.cells.assign(1, {});
    for (int c = 0; c < 4; ++c)
        t.at(0, c) = us ? kUSHeader[c] : kMetricHeader[c];

    out.tableFileName = Trim(s.ModelCode.str()) + ".tab";
    const std::optional<PerformanceTableFile> file = openPerformanceTable(Trim(s.ModelCode.str()));
    out.tableMissing = !file;
    out.tableDamaged = file && file->damaged;
    if (file) {
        // TabItem ends as the last item read: the header's last one, then each row's fourth.
        if (!file->header.empty())
            s.TabItem = file->header.back();
        int groups = int(file->rows.size());
        // With 40 groups in the file, the first 29 are kept and the flag is set.
        if (groups > kFamilyTableMaxGroups) {
            groups = kFamilyTableMaxGroups;
            out.tooManyGroups = true;
        }
        for (int r = 1; r <= groups; ++r) {
            const TableRowItems &items = file->rows[std::size_t(r - 1)];
            auto &row = t.cells.emplace_back();
            for (int c = 0; c < 4; ++c)
                row[std::size_t(c)] = Trim(items.item[c]);
            // Column 4 keeps the millimetre designation before familyRow rewrites column 0;
            // chooseModelRow reads it there to identify a US row.
            row[4] = row[0];
            s.TabItem = items.item[3];
        }
    }
    // Counted before the blank row is added, so the row pass below never visits that row.
    const int rows = t.rows();
    // A table without rows keeps one blank row under its header, as the grid
    // holds at least one row below its fixed row.
    if (rows == 1)
        t.cells.emplace_back();
    // Nine groups give 10 rows and a height of 11 * 265 = 2915; from 20 groups on the height stays
    // at 5550.
    t.gridHeight = std::min((std::max(rows, 2) + 1) * 265, 5550);
    t.frameHeight = agriculturalFrameHeight(t.gridHeight);

    // The law of the nozzle in hand, row by row; none before the first size.
    std::optional<EmitterLaw> law;
    // The order matters: a row without a nozzle relies on the law left by the row above.
    for (int r = 1; r < rows; ++r)
        familyRow(s, t, r, us, law);
    // Replaces the code an earlier product left; loadModelTables sets 33 in the same field.
    s.ProductCode = 681;
    return out;
}
