#pragma once
// The pressure loss of a lateral of fixed-flow emitters by its length (rows)
// and the emitter spacing (columns): every emitter delivers the nominal flow,
// so the head gained over the march from the closed end is the lateral's loss.

#include <array>
#include <optional>
#include <string>

inline constexpr int kLossGridSize = 61;   // cells 0..60 both ways
inline constexpr int kMaxLossColumns = 16; // spacing columns one page holds

struct LossTableInput {
    double from = 0, step = 0, to = 0; // spacings as typed: m, in (US 1), ft (US 1.5, 2)
    double unitSystem = 0;
    double emitterFlow = 0;   // l/h
    double innerDiameter = 0; // D, mm
    double insertionC = 0, insertionM = 0;
    double lengthE = 0; // e of S - 0.07 + e
};

struct LossTableResult {
    std::array<std::array<double, kLossGridSize>, kLossGridSize> cells{}; // [row][col], from 1
    // The same losses in metres rounded to 0.1 m, which end a column at 40 m.
    std::array<std::array<double, kLossGridSize>, kLossGridSize> metres{};
    int columns = 0;
    int rowsLastColumn = 0;
    double chartLength = 0; // the last column's marched length: m, ft in US units
    double lastSpacing = 0; // m
    double lastHead = 0;    // m
    double lastLength = 0;  // m
};

// The row step and the last row computed: 20 m to 520 m, or 60 ft to 1620 ft.
double lossRowStep(double unitSystem);
double lossLastRow(double unitSystem);

// The spacing columns the range gives: From to To + 0.2 by repeated addition.
int lossColumns(double from, double step, double to);

// Why the table cannot be computed, or nothing: a From or Step not above 0, an
// empty range, a pipe without a bore, more columns than the page holds.
std::optional<std::string> lossTableRefusal(const LossTableInput &in);

LossTableResult computeLossTable(const LossTableInput &in);
