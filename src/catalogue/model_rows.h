#pragma once
// The working point chosen by a row of the agricultural tables: pressure and
// discharge in display units and as numbers, the equivalent single orifice,
// the nozzle designation and its two sizes, the distribution-test record and,
// for three models, the model variant the row belongs to.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/shared_state.h"

enum class ModelTable { TwoNozzle, OneNozzle }; // Grid1, Grid2

// Reads a cell of the clicked table (row, column); "" outside it.
using CellText = std::function<std::string(int row, int col)>;

struct RowChoice {
    // What becomes of the "Distribution Uniformity " button; nothing: as it was.
    std::optional<bool> distributionButton;
    // The row the designation search read last (the grid's current row then).
    int lastRowRead = 0;
};

// Rewrites ModelCode to the variant of the model that the row belongs to.
void applyModelVariant(FixedText<15> &modelCode, ModelTable table, int row);

// Diameter in mm of one orifice passing q m3/h at p bar (Q = 0.01165 d² √(10 p));
// 0 when the pressure or the discharge is not above 0.
double rowOrificeDiameter(double dischargeM3h, double pressureBar);

// The whole row click: writes SelectedRow, RowPressureText,
// SelectedPressureBar, SelectedDischargeText, SelectedDischarge,
// EquivalentNozzleDiameter, DistributionRecordNo, SelectedNozzle, Nozzle1,
// Nozzle2 and the model variant.
RowChoice chooseModelRow(SharedState &s, ModelTable table, int row, const CellText &cell);
