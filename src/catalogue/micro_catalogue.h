#pragma once
// The micro-sprinkler catalogue's computation: the two table loaders, the
// regulator table, the series table with its pattern codes and the row
// choice. Every routine works on the shared state and on plain cell texts;
// the window copies the cells into its grids.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"
#include "catalogue/performance_file.h"

// A performance table as the loaders build it: row 0 is the header row.
struct TableCells {
    static constexpr int kCols = 7;
    std::vector<std::array<std::string, kCols>> cells; // rows, each of seven columns
    std::array<int, 4> colWidths{};                    // columns 0 to 3, twips
    int headerHeight = 450;                            // twips
    int dataRowHeight = -1;                            // twips; -1: the grid's own
    int gridHeight = 0;                                // twips
    int frameHeight = 0;                               // twips
    bool column3Written = true;                        // false: column 3 keeps what the grid held

    int rows() const { return int(cells.size()); }
    std::string &at(int r, int c) { return cells.at(std::size_t(r))[std::size_t(c)]; }
    const std::string &at(int r, int c) const { return cells.at(std::size_t(r))[std::size_t(c)]; }
};

// ---- The ".tab" table loader ----

struct TabLoad {
    TableCells table;
    std::string featuresText;  // the text, or a notice naming the missing file
    bool tableMissing = false; // the table file could not be read: header row only
    bool tableDamaged = false; // its unsound rows were emptied or left out
    std::string tableFileName;
};

// Loads the table named by SeriesFileName and the features text named by
// ModelCode, converts to US units when UnitSystem is above 0, and writes
// NozzleTable, the nozzle and model texts, the laws and ProductCode.
TabLoad loadSeriesTable(SharedState &s);

// ---- The 3970 series file loader ----

struct SeriesFileLoad {
    TableCells table;
    bool fileMissing = false;
    bool fileDamaged = false; // its unsound records show as blank rows
    std::string fileName;
    bool usCaptions = false; // the regulator table's first caption takes its US text
};

SeriesFileLoad loadSeriesFile(SharedState &s);

// Reads a 3970 series file ("3970") or its heads' diameter file ("3971")
// with every record unsound whose fields the format cannot hold; nothing
// when it is missing.
std::optional<PerformanceFile> openMicroFile(std::string_view name);

// The regulator table's first caption in US units.
inline constexpr const char *kRegulatorUsCaption =
    "Regulator              Discharge in gph            Nozzel";

// ---- The regulator table ----

// Five rows of five columns from the records of "3972"; records past the
// fifth are ignored. Nothing when the file is missing; `damaged`, when
// given, says whether the file is damaged (its unsound records read blank).
std::optional<std::vector<std::array<std::string, 5>>> regulatorRows(const Variant &unitSystem,
                                                                     bool *damaged = nullptr);

// ---- Series ----

struct MicroSeries {
    const char *picture;   // the series picture's name
    const char *label;     // its caption label
    const char *caption;   // the caption text
    const char *code;      // ModelCode
    double left, top;      // the picture's place at the group level, twips
    bool fromSeriesFile;   // 3970: the series file loader and the test list "zradus"
    const char *modelText; // SelectedModel set by the click, or nullptr
    enum Sub { None, Colours, SubModels, Parts } sub;
};
const std::vector<MicroSeries> &microSeries();
const MicroSeries *findMicroSeries(std::string_view code);

// Pattern codes (grid row, code) written into column 6 after the load.
std::vector<std::pair<int, int>> patternCodes(std::string_view code);
// Quendal's table is cut or filled to this many data rows before its codes.
inline constexpr int kQuendalRows = 10;

// ---- Row choice ----

// Discharge of a metric row in m3/h: " .04" for "40".
std::string cubicMetresText(std::string_view litresPerHour);

enum class ButtonAction { Hide, Show, Disable, Enable, Leave };
// The "Distribution Uniformity" button after a row choice: by the row's
// pattern code in the test archive, else (only while shown) by the row's
// wetted diameter.
ButtonAction distributionButton(std::string_view recordNo, std::string_view testFile, bool shown,
                                std::string_view diameterCell);

// The text of a fixed field as it may reach the screen: its NULs (a field
// never written) are dropped, then blanks trimmed.
std::string shownTrim(std::string_view field);
