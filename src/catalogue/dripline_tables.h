#pragma once
// The dripline catalogue's tables, computed from a model's emitter law and
// pipe constants alone: discharge against pressure and the recommended
// lateral length at 10 % flow variation for regular driplines, the maximum
// length at 15 m head loss for pressure-compensated ones. Texts are the
// cells as the window shows them.

#include <array>
#include <string>
#include <string_view>

#include "lateral/march_step.h"

inline constexpr int kDriplineTableRows = 8;

// One data row of a dripline table: its two cells.
struct DriplineRowCells {
    std::string left;  // column 0
    std::string right; // column 1
};
using DriplineTable = std::array<DriplineRowCells, kDriplineTableRows>;

// Pressure of data row i (1 to 8): bar in metric, psi in US units, by the
// wall class in characters 5-6 of the model text ("10", "25", "35") and, in
// metric units only, the Zub family (characters 1-3), which overrides it.
double driplinePressure(int row, std::string_view modelText, bool us);

// Discharge cell at a pressure: metric l/h to the nearest tenth ("0.8",
// "2.0", "12"), US gph cut down to the hundredth (".41").
std::string driplineDischargeText(double k, double x, double pressure, bool us);

// Emitter spacing of data row i: cm (20 ... 125) in metric, in (12 ... 54) in
// US units.
double regularSpacing(int row, bool us);

// Recommended length at one spacing (cm or in), as the cell shows it: whole
// metres cut down, or feet to the nearest foot. Empty when the march cannot
// run (K <= 0, x <= 0, no bore, a power without value) or does not end within
// its step cap.
std::string regularLengthText(double k, double x, const MarchPipe &pipe, double spacing, bool us);

// The two regular tables: pressure / discharge and spacing / length.
struct RegularTables {
    DriplineTable discharge;
    DriplineTable length;
};
RegularTables regularTables(double k, double x, const MarchPipe &pipe, std::string_view modelText,
                            bool us);

// Nominal flow of a pressure-compensated model: the leading number of
// characters 4-6 of its model text, or the stored flow for a "Tavik" model.
double compensatedFlow(std::string_view modelText, double storedFlow);

// Spacing cell of data row i: " 20" ... " 120" (cm) or " 12" ... " 54" (in).
std::string compensatedSpacingText(int row, bool us);

// Maximum length at one spacing (m), as the cell shows it: nearest metre or
// foot. flow is l/h in metric and gph in US units. Empty when the flow is not
// above 0, the pipe has no bore, or the march hits its step cap.
std::string compensatedLengthText(double flow, const MarchPipe &pipe, double spacingMetres,
                                  bool us);

DriplineTable compensatedTable(double flow, const MarchPipe &pipe, bool us);

// Steps any one march may take: far beyond the catalogue's driplines (a few
// hundred), so that odd constants end in a blank cell, never a hang.
inline constexpr int kDriplineMarchCap = 200000;
