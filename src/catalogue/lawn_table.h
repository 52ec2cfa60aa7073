#pragma once
// The lawn catalogue's performance table: a lawn model's performance file
// (40-character records: nozzle, pressure, discharge, wetted diameter) read
// into one four-column table in metric or US units, with the row table
// NozzleTable that the row choice and the hand-offs read, and the working
// point of a clicked row.

#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "catalogue/micro_catalogue.h"
#include "common/fixed_text.h"

// The lawn window's working texts: the model in hand and the record being
// turned into a row.
struct LawnTexts {
    FixedText<10> LawnModelCode;
    FixedText<80> LawnModelTitle;
    FixedText<40> LawnRecord;
    FixedText<14> LawnNozzleText;
    FixedText<10> LawnPressureText;
    FixedText<10> LawnDischargeText;
    FixedText<10> LawnDiameterText;
    int LawnTablesToggle = 0; // 0 features on view, 1 table on view
};

// The lawn table stands in its frame 240 twips below the top edge, under
// the frame's caption, and as wide as the frame; the frame ends with it.
inline constexpr int kLawnGridTop = 240;

// NozzleTable holds rows 1 to 51; a longer file's further rows are shown
// but not recorded.
inline constexpr int kLawnRowTableRows = 51;

// Column 0 of a lawn row in US units: bare nozzle numbers stay, a size in
// millimetres becomes inches to two decimals from its first four characters
// (".20", " .16"); a designation without a leading size stays.
std::string lawnNozzleInches(std::string_view trimmedNozzle);

struct LawnTableLoad {
    TableCells table;    // four columns used
    int standardRow = 0; // the row whose nozzle is a lone "*", 0 when none
    std::string featuresText;
    std::string featuresFileName;
    bool featuresMissing = false;
    std::string fileName; // the performance file
    bool fileMissing = false;
    bool fileDamaged = false; // its unsound records show as blank rows
};

// The lawn filler's computation: reads the features text and the performance
// file named by LawnModelCode, builds the table, writes NozzleTable and the
// working texts, blanks the chosen row's texts (a new model has none) and
// sets HelpLevel 1 and ProductCode 33.
LawnTableLoad loadLawnTable(SharedState &s, LawnTexts &w);

// The working point of lawn row `row` from its pressure and discharge cells:
// writes SelectedRow, SelectedPressureBar, SelectedDischargeText,
// SelectedDischarge and, when the pressure is above 0, EquivalentNozzleDiameter.
void chooseLawnRow(SharedState &s, LawnTexts &w, int row, std::string_view pressureCell,
                   std::string_view dischargeCell);
