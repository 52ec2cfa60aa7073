#pragma once
// Taking over the selected row of a sprinkler table when a hand-off finds no
// row chosen yet: the working point (pressure, discharge, equivalent orifice),
// the nozzle designation and its two sizes, the test record and, in the
// agricultural window, the model variant the row belongs to.

#include <optional>

#include "app/shared_state.h"
#include "catalogue/model_rows.h"

enum class TakeOver {
    AgriculturalHydraulic, // designation in column 0, stops on three characters
    AgriculturalTest,      // designation in column 4, stops on the first character
    Lawn,                  // column 0, the first character or a US "."
};

struct TakeOverResult {
    // What becomes of the agricultural "Distribution Uniformity " entry
    // (model 842); nothing: as it was.
    std::optional<bool> distributionButton;
    int lastRowRead = 0;
};

// Writes SelectedRow, the pressure field, SelectedPressureBar,
// SelectedDischargeText, SelectedDischarge, EquivalentNozzleDiameter (0 when
// the row has no pressure or discharge), DistributionRecordNo (column 6, empty
// where the table has none), SelectedNozzle, Nozzle1, Nozzle2 and, in the
// agricultural window, the model variant.
TakeOverResult takeOverRow(SharedState &s, TakeOver rules, int row, const CellText &cell,
                           FixedText<10> &pressureField);
