#pragma once
// What the micro-sprinkler catalogue writes into its performance table when
// the user picks a 3970 sub-model, a Garnoli part or a 4731/4732 nozzle
// colour, and what its two hand-offs and its printed page take from it. Plain
// cell texts and the shared state; the window copies the cells into its grid.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"

class PerformanceFile;
class ReportPrinter;

// Reads cell (row, column) of a table; rows counted with the header as row 0.
struct CellReader {
    std::function<std::string(int, int)> cell;
    int rows = 0; // the header included
};

// ---- 3970 sub-models ----

struct SubModel {
    int picture;      // ImageN
    const char *code; // features text and identity, "39701"
    const char *name; // panel caption
    const char *modelCode;
    const char *file; // diameter file, nullptr: the fixed list
    int start;        // first character of the field
    int width;        // read width in the first record of a group
    enum Cell { Trimmed, Padded10, FourChars, NotOne } cell;
    bool groupRestOnly; // only records in position 2 or 3 of their group, up to record 12
    bool showsButton;   // the "Distribution Uniformity" button after the click
    const char *label;  // SelectedModel, nullptr: not written
    bool savesLabel;    // SeriesLabelText takes the label
};
const std::vector<SubModel> &subModels();
const SubModel *findSubModel(int picture);

inline constexpr int kSubModelRows = 33;

// Column 3 of rows 1 .. min(33, tableRows - 1): an empty text where nothing
// is written. `file` may be null (a missing file reads as no records).
std::vector<std::string> subModelDiameters(const SubModel &m, const PerformanceFile *file,
                                           int tableRows, bool us);

// ---- Garnoli parts ----

struct GarnoliPart {
    int picture;
    const char *table;                      // SeriesFileName and "<table>.tab"
    const char *model;                      // SelectedModel of a swivel, nullptr for the others
    const char *name;                       // shown on its picture and its preview
    std::vector<std::pair<int, int>> codes; // (grid row, pattern code)
};
const std::vector<GarnoliPart> &garnoliParts();
const GarnoliPart *findGarnoliPart(int picture);

// Frame caption of a part: the two 15-character fields side by side.
std::string partCaption(std::string_view modelCode, std::string_view table);

// ---- 4731 / 4732 nozzle colours ----

struct ColourCells {
    std::string pressure[15]; // rows 1 to 14 (index 0 unused)
    std::string diameter[7];  // odd rows 1, 3, ..., 13
    std::string code[7];
    std::string label; // SelectedModel
};
inline constexpr int kColourRows = 14;
// Colour 0 to 4 (Ora., Bla., Blu., Red, Gre.) of the trimmed series code.
ColourCells colourCells(std::string_view series, int colour, bool us);

// ---- Hand-off to the lateral analysis ----

// The nozzle-row branch: the selected row's pressure and discharge, the
// nozzle found by the walk upwards, the series' emitter law and code 3970.
void handOffNozzleRow(SharedState &s, const CellReader &grid, int selected);
// The regulated branch: a row of the regulator table (columns 1 shown flow,
// 3 flow in l/h).
void handOffRegulatedRow(SharedState &s, const CellReader &regulators, int selected);
// What both branches hand over, written whole: the product the branch found,
// the row's pressure (none for a row rated over a range, whose range goes
// with it), the proposed length and the series' test list.
void handOffCommon(SharedState &s);

// ---- Hand-off to the distribution test ----

// The caption's click and the frame's click differ in one rule: only the
// caption names a flow of 5 or more by itself.
enum class TestClick { Caption, Frame };
// The nozzle search upwards, the pressure and the 4735 law and model; the
// row, its record, discharge and test list, written again from the row.
void handOffToTest(SharedState &s, const CellReader &grid, int selected, TestClick click);

// ---- Printed page ----

struct MicroPage {
    std::string seriesName;                       // the frame caption, trimmed
    std::string picture;                          // the name of the picture on show
    std::optional<std::string> features;          // nothing: the file could not be read
    std::vector<std::array<std::string, 4>> rows; // columns 0 to 3 of rows 1 ..
    bool us = false;
};

// The features file the page prints; the 3970 series prints its chosen
// sub-model's text, or its own before one is chosen.
std::string pageFeaturesFile(const SharedState &s, bool subModelChosen);
// Records the page (after the dialog) on the printer.
void printMicroPage(ReportPrinter &p, const MicroPage &page);
