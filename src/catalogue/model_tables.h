#pragma once
// The agricultural catalogue's performance tables: a sprinkler model's
// performance file (40-character records: nozzle, pressure, one-nozzle
// discharge and diameter, pair discharge and diameter) read into the
// two-nozzle table (Grid1) and the one-nozzle table (Grid2), in metric or US
// units, with the row table NozzleTable that the row choice and the hand-offs
// read.

#include <array>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "catalogue/micro_catalogue.h"
#include "common/variant.h"

// Fields of a model's performance record (1-based first and last character).
namespace model_record {
inline constexpr int kNozzleFrom = 5, kNozzleTo = 14;
inline constexpr int kPressureFrom = 15, kPressureTo = 19;
inline constexpr int kDischargeFrom = 20, kDischargeTo = 24;
inline constexpr int kDiameterFrom = 25, kDiameterTo = 29;
inline constexpr int kPairDischargeFrom = 30, kPairDischargeTo = 34;
inline constexpr int kPairDiameterFrom = 35, kPairDiameterTo = 39;
} // namespace model_record

// The file name of a model code field: a "-" in its fourth character becomes
// "_" ("178-PC" names "178_PC"; "6822-U" is kept), trailing blanks dropped.
std::string modelBaseName(std::string_view codeField);

// The nozzle field with "*" between two sizes written "x": an "*" in
// characters 2 to 10 followed by a digit 1 to 9 ("4.5*2.5" -> "4.5x2.5";
// "4.5*", "4.5*0" and a lone "*" keep theirs). Ten characters, blank-padded.
std::string joinedNozzleField(std::string_view nozzleField);

// Column 0 of the two-nozzle table from the joined nozzle field: the trimmed
// field in metric units; in US units each size in inches (".177x .098").
std::string twoNozzleText(std::string_view nozzleField, const Variant &unitSystem);

// Column 0 of the one-nozzle table for record `row`; `skip` for the rows a
// model leaves empty in that table.
struct OneNozzleCell {
    bool skip = false;
    std::string text;
};
OneNozzleCell oneNozzleText(std::string_view nozzleField, std::string_view modelCodeField,
                            const Variant &unitSystem, int row);

// The header row (columns 0 to 3) of either table.
std::array<std::string, 4> twoNozzleHeader(const Variant &unitSystem,
                                           std::string_view modelCodeField);
std::array<std::string, 4> oneNozzleHeader(const Variant &unitSystem);

// Table height in twips for n records: 265 a row, at most 5550.
int modelGridHeight(int records);

// The agricultural tables stand in their frames 360 twips below the top
// edge, under the frame's caption; the frame keeps a foot of 60 twips below
// the grid so that its bottom edge shows whole.
inline constexpr int kAgriculturalGridTop = 360;
constexpr int agriculturalFrameHeight(int gridHeight) {
    return kAgriculturalGridTop + gridHeight + 60;
}

struct ModelTablesLoad {
    TableCells grid1; // two-nozzle table
    TableCells grid2; // one-nozzle table
    // The row marked "*" (the standard nozzle) of each table, 0 when none.
    int grid1StandardRow = 0;
    int grid2StandardRow = 0;
    std::string featuresText; // empty when missing
    std::string featuresFileName;
    bool featuresMissing = false;
    std::string fileName; // the performance file
    bool fileMissing = false;
    bool fileDamaged = false; // its unsound records show as blank rows
};

// The model-file loader's computation: reads the features text and the
// performance file named by ModelCode, builds both tables, writes NozzleTable
// (rows 1 to 51) and blanks the selection texts; ProductCode becomes 33, the
// impact sprinklers' law, whatever an earlier product left there.
ModelTablesLoad loadModelTables(SharedState &s);
