/*
 * Builds the grid designs and the standards of the pipe data base once, on first use, and keeps
 * the texts that a grid shows. makeGrids and makeStandards fill function-local statics, which
 * pipeGrids and pipeStandards hand out by const reference and the two lookups search. A standard
 * refers to its grids by number, and PipeGridTexts::write lays one of its fills over a grid's
 * texts. The table texts are views of string literals, so copying a table copies no characters and
 * the views stay valid for the whole run.
 */
#include "pipes/pipe_tables.h"

#include <stdexcept>

namespace {

using Cells = std::vector<std::vector<std::string_view>>;
constexpr int Keep = PipeGridFill::KeepWidth;

// Columns that all hand over the same standard and C, the header as class.
std::vector<PipeColumnPick> sameForAll(int cols, std::string_view standard,
                                       std::string_view hazenC) {
    // Entries start with holdsDiameter false. cols must not be negative, since the cast would turn
    // it into a huge size.
    std::vector<PipeColumnPick> c(static_cast<std::size_t>(cols));
    // Entry 0 keeps that default because column 0 shows the sizes: for cols 6 the loop fills
    // entries 1 to 5. The empty fourth field makes pickPipe take the class from the column's
    // header.
    for (std::size_t i = 1; i < c.size(); ++i)
        c[i] = {true, standard, hazenC, {}};
    return c;
}

// Grids must be added in number order without gaps, because pipeGrid looks for grid n at index n -
// 1. The row and column counts must cover each fill written to the grid, or PipeGridTexts::write
// throws: Grid1 needs 16 rows for its header and 15 sizes.
std::vector<PipeGridDesign> makeGrids() {
    std::vector<PipeGridDesign> g;

    // Polyethylene classes in columns 1-4, an empty separator in column 5 and
    // the P.V.C classes in columns 6-7.
    PipeGridDesign grid1{1, "Grid1", "Panel3D1", 16, 8, " mm", false, {}};
    // Entry 5 keeps holdsDiameter false, so a click on the separator picks nothing.
    grid1.columns.resize(8);
    for (int c = 1; c <= 4; ++c)
        grid1.columns[c] = {true, "P.E LWWA", "145", {}};
    // Class 6 heads both column 3 and column 6, so the standard text tells the materials apart:
    // for size 50, column 3 gives 44.0 with P.E LWWA and C 145, column 6 gives 47.0 with P.V.C
    // LWWA and C 150.
    for (int c = 6; c <= 7; ++c)
        grid1.columns[c] = {true, "P.V.C LWWA", "150", {}};
    g.push_back(grid1);

    // Three materials side by side, each with its own class text and C.
    g.push_back({2,
                 "Grid2",
                 "Panel3D2",
                 15,
                 4,
                 " in.",
                 false,
                 {{},
                  {true, " IL", "140", "Asbest"},
                  {true, " IL", "135", "Steel Zement"},
                  {true, " IL", "100", "Steel"}}});

    // The count given to sameForAll must equal the grid's own column count: pickPipe refuses a
    // column past the end of the list, so a shorter list would make the last classes impossible to
    // pick.
    g.push_back({3, "Grid3", "Panel3D3", 15, 6, " mm", false, sameForAll(6, "P.V.C Vx.", "155")});
    g.push_back({4, "Grid4", "Panel3D4", 17, 5, " mm", false, sameForAll(5, "P.E Vx.", "155")});
    // The sizes are in inches but the cells in mm, so the suffix belongs to the size text alone:
    // size 2 under SDR 17 hands over "2 in" and "53.21".
    g.push_back({5, "Grid5", "SSPanel1", 13, 5, " in", false, sameForAll(5, "ASTM D-2241", "150")});
    // The 19 rows are the header, two section titles (rows 1 and 12), ten low density sizes and
    // six high density ones. A title row has only its label, so its diameter cells stay empty and
    // pick nothing.
    g.push_back({6, "Grid6", "SSPanel2", 19, 4, " mm", false, sameForAll(4, "UNI P.E", "145")});
    g.push_back({7, "Grid7", "SSPanel3", 16, 4, " mm", false, sameForAll(4, "UNI P.V.C", "150")});

    // Tubing and oval hose: only column 1 holds an inner diameter (mm);
    // column 2 is the wall and column 3 the hose's nominal size, in inches.
    g.push_back({8,
                 "Grid8",
                 "SSPanel4",
                 18,
                 4,
                 " in.",
                 true,
                 {{}, {true, "Oval Hose", "145", "42 psi"}, {}, {}}});

    // This grid and the next two share one container, so they are shown and hidden together.
    g.push_back({9, "Grid9", "Frame1", 12, 5, " mm", false, sameForAll(5, "P.E", "140")});
    g.push_back(
        {10, "Grid10", "Frame1", 11, 4, " mm", false, sameForAll(4, "P.V.C Linha Fixa", "155")});
    g.push_back({11, "Grid11", "Frame1", 6, 4, " mm", false, sameForAll(4, "P.V.C Defofo", "155")});
    return g;
}

// Texts of each grid per standard, row by row from the header row.

// Grid1 under "ISRAEL"
const Cells grid1Israel = {
    {"Pipe     OD", "Class     2.5", "Class     4", "Class     6", "Class    10", "", "Class     6",
     "Class    10"},
    {"  12", "  10.0", "    9.8", "", "    9.0"},
    {"  16", "  13.6", "  13.2", "", "  13.0"},
    {"  20", "  17.4", "  17.0", "", "  16.2"},
    {"  25", "  22.2", "  21.2", "  22.0", "  20.4"},
    {"  32", "", "  27.2", "  28.2", "  26.2", "", "  28.8"},
    {"  40", "", "  36.8", "  35.2", "  32.6", "", "  36.2"},
    {"  50", "", "  46.0", "  44.0", "  40.8", "", "  47.0", "  45.2"},
    {"  63", "", "  58.2", "  55.4", "  51.4", "", "  59.2", "  57.0"},
    {"  75", "", "  69.2", "  66.0", "  61.4", "", "  70.6", "  67.8"},
    {"  90", "", "  83.0", "  79.2", "  73.6", "", "  84.6", "  81.4"},
    {"110", "", "101.6", "  96.8", "  90.0", "", "104.8", "101.6"},
    {"140", "", "129.2", "123.4", "114.6", "", "133.4", "129.2"},
    {"160", "", "147.6", "141.0", "130.8", "", "152.4", "147.6"},
    {"225", "", "", "", "", "", "214.4", "207.8"},
    {"280", "", "", "", "", "", "266.8", "258.4"},
};

// Grid2 under "ISRAEL"
const Cells grid2Israel = {
    {"Pipe     OD inch", "Asbest", "Steel  Zement", "Steel"},
    {"  3", "  75", "  73", "  81"},
    {"  4", "100", "  98", "106"},
    {"  5", "125", "125", "133"},
    {"  6", "150", "151", "160"},
    {"  8", "200", "198", "210"},
    {"10", "250", "251", "263"},
    {"12", "300", "297", "313"},
    {"14", "350", "328", "344"},
    {"16", "400", "379", "395"},
    {"18", "450", "430", "446"},
    {"20", "500", "479", "495"},
    {"22", "550", "530", "546"},
    {"24", "600", "577", "597"},
    {"26", "650", "628", "648"},
};

// Grid3 under "AUS."; row 14 stays unwritten
const Cells grid3Aus = {
    {"Pipe     OD", "Class  4.5", "Class  6", "Class  9", "Class  12", "Class  15"},
    {"  20", "", "", "", "  23.7", "  23.0"},
    {"  25", "", "", "  30.5", "  29.6", "  29.0"},
    {"  32", "", "", "  38.5", "  37.5", "  36.4"},
    {"  40", "", "  45.2", "  44.1", "  42.8", "  41.6"},
    {"  50", "", "  56.8", "  55.2", "  53.7", "  52.2"},
    {"  80", "  84.9", "  83.7", "  81.3", "  79.0", "  76.7"},
    {"100", "109.3", "107.8", "104.6", "101.7", "  98.8"},
    {"150", "153.4", "151.3", "146.9", "142.7", "138.7"},
    {"200", "216.7", "213.8", "208.5", "203.1", "198.0"},
    {"250", "269.7", "266.2", "259.4", "252.9", "246.4"},
    {"300", "303.4", "299.0", "292.0", "284.5", "277.3"},
    {"350", "341.9", "337.5", "329.0", "320.6", "312.5"},
    {"375", "385.2", "380.3", "370.7", "361.2", "352.0"},
};

// Grid4 under "AUS."
const Cells grid4Aus = {
    {"Pipe     OD", "Class  4.5", "Class  6", "Class  9", "Class  12"},
    {"  25", "  25", "  22", "  21", "  19"},
    {"  32", "  32", "  28", "  26", "  25"},
    {"  40", "", "  35", "  33", "  31"},
    {"  50", "", "  44", "  41", "  39"},
    {"  63", "", "  55", "  52", "  49"},
    {"  75", "", "  66", "  62", "  58"},
    {"  90", "", "  79", "  75", "  70"},
    {"110", "100", "  97", "  91", "  85"},
    {"125", "114", "110", "104", "  97"},
    {"140", "128", "124", "116", "109"},
    {"160", "146", "141", "132", "124"},
    {"200", "182", "177", "166", "155"},
    {"225", "205", "199", "186", "175"},
    {"250", "228", "221", "207", "194"},
    {"280", "255", "248", "232", "217"},
    {"315", "287", "278", "261", "245"},
};

// Grid6 under "UNI": low density in rows 2-11, high density in rows 13-18
const Cells grid6Uni = {
    {"Pipe     OD", "PN 4", "PN 6", "PN 10"},
    {" L.D"},
    {"  16", "  13.2", "  12.8", "  11.6"},
    {"  20", "  16.8", "  16.6", "  14.6"},
    {"  25", "  21.6", "  20.6", "  18.2"},
    {"  32", "  28.2", "  26.4", "  23.2"},
    {"  40", "  35.2", "  33.0", "  29.0"},
    {"  50", "  44.0", "  41.4", "  36.4"},
    {"  63", "  55.6", "  52.2", "  45.8"},
    {"  75", "  66.0", "  62.0", "  54.6"},
    {"  90", "  79.4", "  74.4", "  65.6"},
    {"110", "  97.0", "  91.0", "  80.2"},
    {" H.D"},
    {"  40", "", "  35.4", "  32.6"},
    {"  50", "", "  44.2", "  40.8"},
    {"  63", "", "  55.8", "  51.4"},
    {"  75", "", "  66.4", "  61.2"},
    {"  90", "", "  79.8", "  73.6"},
    {"110", "", "  97.4", "  90.0"},
};

// Grid7 under "UNI"
const Cells grid7Uni = {
    {"Pipe     OD", "PN 4", "PN 6", "PN 10"},
    {"  32", "", "", "  28.8"},
    {"  40", "", "  36.4", "  36.0"},
    {"  50", "", "  46.4", "  45.2"},
    {"  63", "", "  59.2", "  57.0"},
    {"  75", "", "  70.6", "  67.8"},
    {"  90", "", "  84.6", "  81.4"},
    {"110", "", "103.6", "  99.4"},
    {"125", "", "117.6", "113.0"},
    {"140", "", "131.8", "126.6"},
    {"160", "", "150.6", "144.6"},
    {"180", "", "164.9", "162.8"},
    {"200", "192.0", "188.2", "180.8"},
    {"225", "216.0", "211.8", "203.4"},
    {"250", "240.2", "235.4", "226.2"},
    {"280", "269.0", "263.6", "253.2"},
};

// Grid5 under "USA"
const Cells grid5Usa = {
    {"Pipe     OD", "SDR 17", "SDR 26", "SDR 32.5", "SDR 41"},
    {"    3/4", "  23.53", "  23.63"},
    {"  1", "  29.48", "  30.36"},
    {"  1 1/4", "  38.90", "  37.50"},
    {"  1 1/2", "  42.58", "  44.56", "  45.22"},
    {"  2", "  53.21", "  55.71", "  56.63"},
    {"  2 1/2", "  64.45", "  67.45", "  68.55"},
    {"  3", "  78.44", "  82.04", "  83.42", "  84.58"},
    {"  4", "100.84", "105.52", "107.28", "108.72"},
    {"  6", "148.46", "155.32", "157.92", "160.08"},
    {"  8", "193.28", "202.22", "205.62", "208.42"},
    {"10", "", "252.07", "256.23", "259.75"},
    {"12", "", "298.95", "303.93", "308.05"},
};

// Grid8 under "USA": inner x outer diameter in inches, inner diameter in mm, wall in
// inches, nominal hose size; rows 1 and 12 are section titles
const Cells grid8Usa = {
    {"  ID   x   OD", "ID mm", "Wall"},
    {"Polyethylene  Tubing"},
    {" .520     .620", " 13.21", "  .050", "      "},
    {" .550     .640", " 13.97", "  .045", "      "},
    {" .600     .700", " 15.24", "  .050", "      "},
    {" .620    .710", " 15.75", "  .045", "      "},
    {" .710     .805", " 18.03", "  .047", "      "},
    {" .720     .820", " 18.29", "  .050", "      "},
    {" .720     .830", " 18.29", "  .055", "      "},
    {" .820     .940", " 20.83", "  .060", "      "},
    {" .830     .940", " 21.08", "  .055", "      "},
    {"1.060  1.200", " 26.92", "  .070", "      "},
    {"  Oval             Host "},
    {"1.365  1.437", " 34.67", "  .036", "  1.25  "},
    {"1.595  1.679", " 40.51", "  .042", "  1.5  "},
    {"2.052  2.162", " 52.12", "  .055", "  2   "},
    {"3.043  3.203", " 77.29", "  .080", "  3   "},
    {"3.996  4.208", "101.50", "  .106", "  4   "},
};

// Grid3 under "S.Africa"; rows 13-14 stay unwritten, so cells written by "AUS." remain
const Cells grid3SouthAfrica = {
    {"Pipe     OD", "Class  4", "Class  6", "Class  9", "Class  12", "Class  16"},
    {"  32", "", "", "  28.7", "  28.1", "  26.8"},
    {"  40", "", "  36.7", "  36.1", "  35.0", "  33.5"},
    {"  50", "  46.6", "  46.1", "  45.2", "  44.0", "  42.1"},
    {"  63", "  59.7", "  58.9", "  57.2", "  55.3", "  53.0"},
    {"  75", "  71.7", "  70.2", "  68.1", "  65.8", "  63.1"},
    {"  90", "  86.0", "  64.2", "  81.7", "  79.1", "  75.8"},
    {"110", "105.2", "104.4", "101.7", "  99.1", "  95.8"},
    {"125", "119.6", "118.5", "115.6", "112.7", "108.9"},
    {"140", "133.9", "132.9", "129.6", "126.2", "122.0"},
    {"160", "153.1", "151.9", "148.1", "144.3", "139.4"},
    {"200", "191.5", "190.0", "185.1", "180.5"},
    {"250", "239.5", "237.5"},
};

// Grid4 under "S.Africa": columns 3-4 and rows 10-16 stay unwritten, so cells written by
// "AUS." remain
const Cells grid4SouthAfrica = {
    {"Pipe     OD", "Class  3", "Class  6"},
    {"  10", "", "  10.0"},
    {"  12", "", "  12.0"},
    {"  15", "", "  15.7"},
    {"  20", "  20.5", "  20.5"},
    {"  25", "  26.5", "  26.5"},
    {"  32", "  34.0", "  34.0"},
    {"  40", "  40.0", "  40.0"},
    {" 50", "  51.2", "  51.2"},
    {" 65", "  62.5", "  62.5"},
};

// Grid9 under "Brazil"
const Cells grid9Brazil = {
    {"Pipe     OD", "Class  4", "Class  6", "Class  8", "Class  10"},
    {"  20", "", "", "  17.6", "  17.4"},
    {"  25", "", "  22.6", "  22.4", "  21.8"},
    {"  32", "", "  29.5", "  28.7", "  27.9"},
    {"  40", "  37.6", "  36.8", "  35.8", "  34.8"},
    {"  50", "  47.3", "  46.0", "  44.8", "  43.6"},
    {"  63", "  59.6", "  58.0", "  56.4", "  54.9"},
    {" 75", " 71.0", " 69.1", " 67.2", "  65.4"},
    {" 90", " 85.2", " 82.9", " 80.6", " 78.4"},
    {"110", "104.1", "101.3", " 98.5", " 95.9"},
    {"125", "118.3", "115.1", "112.0", "108.9"},
    {"140", "132.5", "128.9", "125.4", "122.0"},
};

// Grid10 under "Brazil"
const Cells grid10Brazil = {
    {"Pipe     OD", "Class  4", "Class  6", "Class  8"},
    {"  20", "", "  17.6", "  17.0"},
    {"  25", "", "  22.6", "  21.6"},
    {"  32", "", "  29.0", "  27.2"},
    {"  35", "  35.7", "  35.1", "  34.3"},
    {"  40", "", "  36.2", "  35.2"},
    {"  50", "  48.1", "  47.5", "  46.7"},
    {"  75", " 72.5", " 71.5", " 70.5"},
    {" 100", " 97.6", " 96.0", "94.4"},
    {" 125", "120.0", "118.2", "116.6"},
    {" 150", "144.0", "142.0", "140.0"},
};

// Grid11 under "Brazil"
const Cells grid11Brazil = {
    {"Pipe     OD", "Class  4", "Class  6", "Class 12.5"},
    {" 100", "112.6", "111.8", "108.4"},
    {" 150", "162.2", "161.2", "156.4"},
    {" 200", "212.8", "210.4", "204.2"},
    {" 250", "161.6", "159.8", "252.0"},
    {" 300", "311.2", "309.0", "299.8"},
};
// Row 0 at 500 twips, which is 25 points. Grid8 alone does without it and sets its two section
// rows instead.
const std::vector<std::pair<int, int>> HeaderRow500 = {{0, 500}};

// Each standard must list the containers of the grids it fills, or their texts would stay hidden:
// ISRAEL fills grids 1 and 2, which lie in Panel3D1 and Panel3D2. Each width list has one entry
// per column of its grid; the 30 in Grid1 narrows the separator. The cell tables are copied into
// the fills.
std::vector<PipeStandard> makeStandards() {
    return {
        {"Command3D2",
         "ISRAEL",
         "Pipe Data Base    I.W.W.A Standard",
         {"Panel3D1", "Panel3D2"},
         {{1, {800, 600, 600, 600, 600, 30, 600, 600}, HeaderRow500, grid1Israel},
          {2, {800, 700, 700, 700}, HeaderRow500, grid2Israel}}},
        {"Command3D3",
         "AUS.",
         "Pipe Data Base    VINIDEX TUBEMAKERS - Standard",
         {"Panel3D3", "Panel3D4"},
         {{3, {800, 600, 600, 600, 600, Keep}, HeaderRow500, grid3Aus},
          {4, {800, 600, 600, 600, 600}, HeaderRow500, grid4Aus}}},
        {"SSCommand1",
         "UNI",
         "Pipe Data Base    UNI Standard",
         {"SSPanel2", "SSPanel3"},
         {{6, {800, 600, 600, 600}, HeaderRow500, grid6Uni},
          {7, {800, 650, 650, 650}, HeaderRow500, grid7Uni}}},
        {"SSCommand2",
         "USA",
         "Pipe Data Base    U.S.A  ASTM  and Oval Standard",
         {"SSPanel1", "SSPanel4"},
         {{5, {800, 650, 650, 650, 650}, HeaderRow500, grid5Usa},
          // The two section rows are taller; the header row keeps its height.
          {8, {1150, 800, 800, 800}, {{1, 500}, {12, 500}}, grid8Usa}}},
        {"SSCommand4",
         "S.Africa",
         "Pipe Data Base    South Africa - Standard",
         {"Panel3D3", "Panel3D4"},
         {{3, {800, 600, 600, 600, 600, Keep}, HeaderRow500, grid3SouthAfrica},
          {4, {800, 600, 600, 600, 600}, HeaderRow500, grid4SouthAfrica}}},
        {"SSCommand5",
         "Brazil",
         "Pipe Data Base    Brazil - Standard ABNT",
         {"Frame1"},
         {{9, {800, 600, 600, 600, 600}, HeaderRow500, grid9Brazil},
          {10, {800, 600, 600, 600}, HeaderRow500, grid10Brazil},
          {11, {800, 600, 600, 600}, HeaderRow500, grid11Brazil}}},
    };
}

} // namespace

// The first call builds the list, and the language makes that happen once even with several
// threads. Later calls return the same object, so references into it stay valid until static
// objects are destroyed at exit.
const std::vector<PipeGridDesign> &pipeGrids() {
    static const std::vector<PipeGridDesign> grids = makeGrids();
    return grids;
}

const PipeGridDesign &pipeGrid(int number) {
    const auto &grids = pipeGrids();
    // Tested before the cast, as number 0 would otherwise become the largest std::size_t. With
    // eleven grids, 0 and 12 both throw.
    if (number < 1 || number > static_cast<int>(grids.size()))
        throw std::out_of_range("no such pipe grid");
    return grids[static_cast<std::size_t>(number - 1)];
}

// The cell tables are namespace-scope vectors built at start-up, so the first call must come after
// they are initialized; a static object in another source file must not call this from its
// constructor.
const std::vector<PipeStandard> &pipeStandards() {
    static const std::vector<PipeStandard> standards = makeStandards();
    return standards;
}

// Compares the whole caption, case and punctuation included: "AUS." is found, "AUS" and "aus." are
// not. Callers must test for nullptr before using the result.
const PipeStandard *findPipeStandard(std::string_view label) {
    // The loop variable is a reference so that the returned address is that of the static element;
    // a copy would be gone on return.
    for (const auto &s : pipeStandards())
        if (s.label == label)
            return &s;
    return nullptr;
}

// Negative counts become 0, giving a grid in which each access throws. cells_ is sized from the
// members rows_ and cols_, so both must stay declared before it in the class, as members are
// initialized in declaration order. Grid1 gets 16 * 8 = 128 empty strings.
PipeGridTexts::PipeGridTexts(int rows, int cols)
    : rows_(rows < 0 ? 0 : rows), cols_(cols < 0 ? 0 : cols),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_)) {}

// Gives the row-major position: in Grid1, with 8 columns, cell (2, 3) is 2 * 8 + 3 = 19. text and
// setText both go through it, which keeps the bounds check in one place.
std::size_t PipeGridTexts::index(int row, int col) const {
    // Row and column are tested separately because a column past the end could still give a valid
    // index: (0, 8) in Grid1 would land on cell (1, 0).
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("cell outside the pipe grid");
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
}

// The reference points into the grid itself, so it shows a later setText to that cell and must not
// outlive the grid.
const std::string &PipeGridTexts::text(int row, int col) const {
    return cells_[index(row, col)];
}

void PipeGridTexts::setText(int row, int col, std::string text) {
    cells_[index(row, col)] = std::move(text);
}

// Lays the fill over what the grid already holds, so the order of fills matters: in Grid3,
// S.Africa written after AUS. leaves row 13 as it was. Start from a new PipeGridTexts to get one
// fill alone. fill.grid is not checked, so the caller must match fill and grid; a text outside the
// grid throws, with the earlier cells already written.
void PipeGridTexts::write(const PipeGridFill &fill) {
    // Rows differ in length, so each row's own size bounds the inner loop. The test does not trim:
    // the blanks in column 3 of Grid8 are written, while the empty SDR 17 cell of size 10 in Grid5
    // is skipped.
    for (std::size_t r = 0; r < fill.cells.size(); ++r)
        for (std::size_t c = 0; c < fill.cells[r].size(); ++c)
            if (!fill.cells[r][c].empty())
                setText(static_cast<int>(r), static_cast<int>(c), std::string(fill.cells[r][c]));
}
