// Sub-models, Garnoli parts and nozzle colours of the micro-sprinkler
// catalogue: the cell texts they write into the performance table.
#include "catalogue/micro_models.h"

#include "catalogue/performance_file.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

// Fills with blanks on the right only; a text already as long as the width comes back uncut, so a
// caller that needs an exact width cuts with Left first.
std::string padded(std::string t, std::size_t width) {
    if (t.size() < width)
        t.append(width - t.size(), ' ');
    return t;
}

// Feet to 0.1 from metres, in the number-text form (6.4 m gives " 21").
std::string feetText(double metres) {
    // Rounds while the value still counts whole tenths, half a tenth going up, and divides by 10
    // last: 7.4 m becomes 243 tenths, shown as " 24.3". Str puts a blank where the sign would
    // stand.
    return Str(Int(metres * kFeetPerMetreTimes10 + 0.5) / 10);
}

} // namespace

// Built once, on the first call, and kept for the rest of the run, so the pointers findSubModel
// returns stay valid. The rows need no order, as the lookup goes by the picture number.
const std::vector<SubModel> &subModels() {
    static const std::vector<SubModel> members = {
        {5, "39701", "Mist Sprayer", "3970", "3970", 25, 7, SubModel::Trimmed, false, false,
         nullptr, false},
        {6, "39702", "Small Sprayer ", "3970", "3970", 30, 10, SubModel::Padded10, false, false,
         nullptr, false},
        {7, "39703", "Extra Range Sprayer", "3970", "3971", 5, 10, SubModel::Padded10, false, false,
         nullptr, false},
        {8, "39704", "Insect-Proof", "39704", "3971", 5, 7, SubModel::Padded10, false, false,
         nullptr, false},
        {9, "39705", "Half Circle (180) Sprayer", "3970", "3971", 15, 7, SubModel::Trimmed, false,
         false, nullptr, false},
        {10, "39706", "Medium Range Rotor", "3970", "3971", 20, 7, SubModel::NotOne, false, true,
         "3970-Mr'", true},
        {11, "39707", "Extra Range Rotor", "3970", "3971", 25, 7, SubModel::FourChars, false, true,
         "3970-Ext'", true},
        {12, "39708", "Inverted Rotor Ext'", "3970", "3971", 30, 7, SubModel::Padded10, false, true,
         "3970- in'", false},
        {1, "39709", "Inverted Rotor Med'", "3970", nullptr, 0, 0, SubModel::Trimmed, false, false,
         "3970-Mr-i", true},
        {2, "39710", "Inverted Mist Spr'", "3970", "3970", 25, 7, SubModel::Trimmed, true, false,
         "3970-Ms-i", true},
    };
    return members;
}

// Returns null for a picture that is no sub-model, so the result must be tested before use.
const SubModel *findSubModel(int picture) {
    for (const SubModel &m : subModels())
        if (m.picture == picture)
            return &m;
    return nullptr;
}

namespace {

// The text is the metric cell as shown, its blanks included; the number for US units is read from
// the same text. The rows listed are the second and third of each group of three from 17 to 30;
// rows 19, 22, 25 and 28 stay empty.
struct FixedDiameter {
    int row;
    const char *text;
};
// The inverted medium rotor's diameters (m) are held here, not in a file.
constexpr FixedDiameter kInvertedMedium[] = {{17, "6.4 "}, {18, "7.0 "}, {20, "7.0 "}, {21, "7.4 "},
                                             {23, "7.0 "}, {24, "7.4 "}, {26, "7.4 "}, {27, "7.4 "},
                                             {29, " 7.8"}, {30, " 8.0"}};
constexpr int kInvertedMistLastRecord = 12;

} // namespace

// Record k of the diameter file belongs to grid row k. The result is indexed by grid row, with
// entry 0 for the header left empty: a table of 20 rows gives last = 19 and 20 entries, and a
// table without rows still gives one.
std::vector<std::string> subModelDiameters(const SubModel &m, const PerformanceFile *file,
                                           int tableRows, bool us) {
    // Only rows the table has are written; a longer file's records are skipped.
    const int last = std::min(kSubModelRows, tableRows - 1);
    std::vector<std::string> cells(std::size_t(std::max(last, 0)) + 1);
    // Every cell goes through here, which keeps the row within the table and picks the unit. In US
    // units a positive value replaces the prepared text, padding included; a text with no positive
    // number is written as it stands.
    auto put = [&](int row, const std::string &text, double value) {
        if (row < 1 || row > last)
            return;
        cells[std::size_t(row)] = us && value > 0 ? feetText(value) : text;
    };
    // This tests the sub-model's file name, not the `file` argument: a sub-model with a named file
    // that could not be read must not get the fixed list. The start and width of such a sub-model
    // are not used.
    if (!m.file) {
        for (const FixedDiameter &d : kInvertedMedium)
            put(d.row, d.text, Val(d.text));
        return cells;
    }
    const int records = file ? file->count() : 0;
    for (int k = 1; k <= records && k <= last; ++k) {
        // Records come in groups of three: 1, 4, 7 are in position 1, and record 12 is in position
        // 3.
        const int position = (k - 1) % 3 + 1;
        // Leaves records 2, 3, 5, 6, 8, 9, 11 and 12; the skipped rows keep their empty text.
        if (m.groupRestOnly && (position == 1 || k > kInvertedMistLastRecord))
            continue;
        // The second and third records of a group are read two characters narrower: start 25 and
        // width 7 read characters 25 to 31 in the first, 25 to 29 in the others.
        const int width = position == 1 ? m.width : m.width - 2;
        const std::string field = file->trimmedField(k, m.start, m.start + width - 1);
        switch (m.cell) {
        case SubModel::Trimmed:
            put(k, field, Val(field));
            break;
        case SubModel::Padded10:
            put(k, padded(field, 10), Val(field));
            break;
        case SubModel::NotOne:
            // Compared as a number, so "1.0" is left out as well as "1".
            if (Val(field) != 1) // 1 stands for a row this head does not have
                put(k, field, Val(field));
            break;
        case SubModel::FourChars:
            // Compared as text, unlike NotOne: only a lone "1" is left out. The cell shows four
            // characters at most, while the value for US units is read from the whole field.
            if (RTrim(Left(field, 4)) != "1")
                put(k, padded(Left(field, 4), 4), Val(field));
            break;
        }
    }
    return cells;
}

// ---- Garnoli parts ----

const std::vector<GarnoliPart> &garnoliParts() {
    // The first six parts have neither a model text nor codes; the five swivels have both. The
    // codes are tied to grid rows, so reordering the rows of a part's table file means changing
    // its list here too. A row not listed, such as 4 to 6 of "onsiswi", gets no code from it.
    static const std::vector<GarnoliPart> parts = {
        {27, "static90", nullptr, "Static 90", {}},
        {28, "static180", nullptr, "Static 180", {}},
        {29, "12jets", nullptr, "12 Jets", {}},
        {30, "closesper", nullptr, "Close Spreader", {}},
        {31, "flatspr", nullptr, "Flat Spreader", {}},
        {32, "stripspr", nullptr, "Strip Spreader", {}},
        {33,
         "onsiswi",
         "Garnoli_On Sided",
         "On Sided",
         {{2, 290},
          {3, 291},
          {7, 292},
          {8, 293},
          {12, 296},
          {13, 298},
          {17, 299},
          {18, 301},
          {22, 302},
          {23, 304},
          {27, 305},
          {28, 307},
          {33, 308},
          {38, 309},
          {43, 311},
          {48, 312}}},
        {34,
         "smallswi",
         "Garnoli_Small Swivel",
         "Small Swivel",
         {{2, 313},
          {3, 314},
          {7, 315},
          {8, 316},
          {12, 320},
          {13, 321},
          {17, 330},
          {18, 331},
          {22, 340},
          {23, 341},
          {27, 345},
          {28, 346},
          {39, 329},
          {41, 336},
          {43, 346},
          {45, 353}}},
        {35,
         "antiant",
         "Garnoli_Anti Ant",
         "Anti Ant",
         {{2, 276},
          {3, 277},
          {7, 278},
          {8, 279},
          {12, 280},
          {13, 281},
          {17, 282},
          {18, 283},
          {22, 284},
          {23, 285},
          {27, 286},
          {28, 287},
          {32, 288},
          {33, 289}}},
        {36,
         "bigswi",
         "Garnoli_Big Swivel",
         "Big Swivel",
         {{17, 266},
          {18, 267},
          {22, 268},
          {23, 269},
          {27, 270},
          {28, 271},
          {32, 272},
          {33, 273},
          {37, 274},
          {38, 275}}},
        {37,
         "upswi",
         "Garnoli_Upside Down",
         "Upside Down",
         {{2, 363},  {3, 364},  {4, 365},  {7, 375},  {8, 376},  {9, 377},  {12, 387}, {13, 388},
          {14, 389}, {17, 399}, {18, 400}, {19, 401}, {22, 411}, {23, 412}, {24, 413}, {27, 423},
          {28, 424}, {29, 425}, {32, 435}, {33, 436}, {34, 437}, {37, 447}, {38, 448}, {39, 449},
          {42, 459}, {43, 460}, {44, 461}, {47, 471}, {48, 472}, {49, 473}, {54, 477}, {56, 485},
          {58, 493}, {60, 501}, {64, 481}, {66, 489}, {68, 497}, {70, 505}}},
    };
    return parts;
}

// Null when the picture is not a Garnoli part.
const GarnoliPart *findGarnoliPart(int picture) {
    for (const GarnoliPart &p : garnoliParts())
        if (p.picture == picture)
            return &p;
    return nullptr;
}

// The result is 30 characters long whatever the inputs: Left cuts a long text and padded fills a
// short one, so the table name starts at character 16. "Garnoli" is followed by eight blanks.
std::string partCaption(std::string_view modelCode, std::string_view table) {
    return padded(Left(modelCode, 15), 15) + padded(Left(table, 15), 15);
}

// ---- Nozzle colours ----

namespace {

// The seven entries of each array go with the odd grid rows 1 to 13, and a diameter and a code at
// the same index describe the same row, so the arrays must be edited in step.
struct ColourTable {
    const char *label4731;
    const char *label4732;
    const char *diameter4731[7];
    const char *code4731[7];
    const char *diameter4732[7];
    const char *code4732[7];
};

// "" an empty cell, " " a cell of one blank (read as no test).
const ColourTable kColours[5] = {
    {"4731 Ora.",
     "4732 Ora.",
     {"2.5", "2.5", "2.5", "", "", "", ""},
     {"50", "51", "62", "", "", "", ""},
     {"3.0", "3.0", "3.5", "4.0", "4.5", "", ""},
     {"76", "77", "78", "79", "80", "", ""}},
    {"4731 Bla.",
     "4732 Bla.",
     {"3.5", "4.0", "4.0", "5.0", "5.0", "5.5", "5.5"},
     {"2", "4", "6", "8", "10", "12", "14"},
     {"3.5", "3.5", "4.0", "4.5", "5.0", "5.0", "5.5"},
     {"55", "56", "57", "58", "59", "60", "61"}},
    {"4731 Blu.",
     "4732 Blu.",
     {"", "4.5", "4.5", "5.0", "5.5", "6.0", "6.5"},
     {"", "18", "20", "22", "24", "26", "28"},
     {"4.0", "4.5", "5.0", "5.0", "5.5", "6.0", "6.5"},
     {"62", "63", "64", "65", "66", "67", "68"}},
    {"4731 Red",
     "4732 Red.",
     {"", "", "", "6.5", "6.0", "6.5", "7.5"},
     {"", "", "", "45", "46", "47", "49"},
     {"4.5", "5.0", "5.0", "6.0", "6.5", "7.0", "7.5"},
     {"69", "70", "71", "72", "73", "74", "75"}},
    {"4731 Gre.",
     "4732 Gre.",
     {"4.0", "4.0", "4.5", "5.0", "5.0", "5.0", "5.0"},
     {" ", "28", "30", "33", "36", "39", "42"},
     {"5.0", "5.5", "5.5", "6.5", "6.5", "6.5", "6.5"},
     {" ", " ", " ", " ", " ", " ", " "}},
};

} // namespace

// Any series other than "4731" is served from the 4732 columns, and a colour outside 0 to 4 is
// held at the nearer end, so the table is not read out of bounds.
ColourCells colourCells(std::string_view series, int colour, bool us) {
    ColourCells out;
    const ColourTable &t = kColours[std::clamp(colour, 0, 4)];
    const bool is4731 = series == "4731";
    // Only the odd rows carry the pressure range; even rows are blank, and index 0 is not touched.
    for (int r = 1; r <= kColourRows; ++r)
        out.pressure[r] = r % 2 == 0 ? "" : us ? "20-60" : "1.2-4.0";
    // Entry i belongs to grid row 2 * i + 1: for 4731 and colour 0, i = 2 puts diameter "2.5" and
    // code "62" in row 5.
    for (int i = 0; i < 7; ++i) {
        std::string d = is4731 ? t.diameter4731[i] : t.diameter4732[i];
        // The colour models' own factor; an empty cell stays empty.
        if (us && !d.empty())
            d = Trim(Str(Val(d) * kFeetPerMetreColourModels));
        // In US units this is the plain product, not rounded to tenths as feetText does.
        out.diameter[i] = d;
        out.code[i] = is4731 ? t.code4731[i] : t.code4732[i];
    }
    out.label = is4731 ? t.label4731 : t.label4732;
    return out;
}
