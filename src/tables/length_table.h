#pragma once
// The maximum lateral length for every combination of ground slope, uniformity
// criterion (flow variation or emission uniformity), head pressure and emitter
// spacing. Each cell is a lateral marched emitter by emitter from its far end
// until the criterion is met, with the far-end head searched until the march
// reproduces the inlet head within 0.1 m; where no march does (the inlet head
// jumps past it), the lateral whose inlet head is exactly the head pressure
// before the first emitter count that, so fed, fails the criterion.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "lateral/close_emitters.h"

// One From/Step/To range of the tables window. A loop starts at from, adds
// step after every pass and runs while the value has not passed to.
struct TableRange {
    double from = 0;
    double step = 0;
    double to = 0;
};

// How a sprinkler's emitters deliver: by the emitter law q = k * H^x, or by the
// nozzle orifice law q = 1000 * d^2 * 0.01165 * sqrt(H).
struct LengthProduct {
    double emitterK = 0;
    double emitterX = 0;
    double innerDiameter = 0; // D, mm
    double insertionC = 0;    // c of c * Q^m
    double insertionM = 0;
    double lengthE = 0; // e of S - 0.07 + e
    bool orifice = false;
    double nozzleDiameter = 0; // d, mm (orifice law only)
};

struct LengthTableInput {
    TableRange slope;     // %, positive where the ground rises towards the far end
    TableRange criterion; // FV or EU %, step as typed (EU runs downwards)
    TableRange head;      // m, psi in US units
    double spacingFrom = 0;
    double spacingStep = 0;
    bool uniformity = false; // E.U chosen in place of F.V
    double unitSystem = 0;
    LengthProduct product;
};

// A range loop stops after this many passes whatever the boxes hold (no cell
// past 60 is stored anyway).
inline constexpr int kMaxRangePasses = 10000;

inline bool rangeGoesOn(double v, double step, double to) {
    return step > 0 ? v <= to : v >= to;
}

// Runs body(v) for every value of the range, by repeated addition; nothing for
// a Step of 0. Returns the value the range stopped at, the first past To.
template <class Body> double forRange(double from, double step, double to, Body body) {
    double v = from;
    if (step == 0)
        return v;
    for (int pass = 0; rangeGoesOn(v, step, to) && pass < kMaxRangePasses; ++pass) {
        body(v);
        v += step;
    }
    return v;
}

// How many values forRange runs through.
int countRange(double from, double step, double to);

// The criterion's step in the direction its values run: emission uniformity
// runs downwards.
double criterionStep(const LengthTableInput &in);

inline constexpr int kLengthGridSize = 61; // cells 0..60 both ways
inline constexpr int kSpacingsPerHead = 6;
// A cell without a length: no lateral meets its head pressure at all (a head
// of 0, a criterion that not even one emitter meets, or the emitter limit).
// Printed "--".
inline constexpr int kNoLength = -1;
// A cell of a spacing whose emitters stand too close for a march (see
// spacingAllowsMarch): no lateral is computed there.
inline constexpr int kCloseEmitters = -2;

// The spacing boxes' unit of the tables: m, inches for US driplines, feet for
// US sprinklers, with the tables' own factors.
SpacingUnit tableSpacingUnit(double unitSystem);

// What the last march left, as the window keeps it afterwards.
struct LastMarch {
    double inletHead = 0;
    double endHead = 0;
    double marchHead = 0;
    double emitterSpacing = 0;
    double marchedLength = 0;
    double flow = 0;
    double targetPercent = 0; // the first criterion value past the range
};

struct LengthTableResult {
    std::array<std::array<int, kLengthGridSize>, kLengthGridSize> cells{}; // [row][col]
    std::array<double, kSpacingsPerHead + 1> spacings{};                   // 1..6 as typed
    // Cells whose length is that of a lateral with its inlet head exactly at
    // the head pressure: the inlet head jumps across the band around it, and
    // no march at the jump meets it within 0.1 m.
    std::array<std::array<bool, kLengthGridSize>, kLengthGridSize> fixedInlet{};
    int headPasses = 0;
    int unsolved = 0;       // cells holding kNoLength
    int closeEmitters = 0;  // cells holding kCloseEmitters
    bool cancelled = false; // stopped by the caller; the cells are incomplete
    LastMarch last;
};

// The orifice-law nozzle diameter of the model "659", whose catalogue gives
// nozzle numbers: 2, 3, 4, 6, 8 and 9 become diameters in mm; any other value
// is already a diameter and stays.
double tableNozzleDiameter659(double nozzle);

// The head passes a computation makes (slopes x criteria x heads), for the
// progress gauge; 0 for a range that never ends.
int lengthTablePasses(const LengthTableInput &in);

// Why the computation cannot start, or nothing when it can: a Step of 0, an
// empty range, a criterion no lateral can meet, a spacing not above 0, a pipe
// without a bore, an emitter law whose flow never changes with the head. The
// message names the box to change.
std::optional<std::string> lengthTableRefusal(const LengthTableInput &in);

// Fills the table. progress(percent) runs after every head pass, percent
// reaching 100 at the last one. When cancel turns true the computation stops
// at its next emitter check and the result says so. The input must have
// passed lengthTableRefusal.
LengthTableResult computeLengthTable(const LengthTableInput &in,
                                     const std::function<void(double)> &progress = {},
                                     const std::atomic<bool> *cancel = nullptr);

// One solution, for tests and the benchmark: the maximum length (m) for the
// inlet head H (m), spacing S (m), slope fraction and criterion (%), up to the
// last emitter. Nothing where no lateral meets the inlet head.
struct LengthSolution {
    std::optional<double> length;
    // The length is that of the lateral whose inlet head is exactly H before
    // the first emitter count that, so fed, fails the criterion: the inlet
    // head jumps across the band around H, and no march at the jump meets H
    // within 0.1 m.
    bool fixedInlet = false;
    int marches = 0;
    // The marches from trial far-end heads ran out before the crossing
    // settled, and the laterals fed at exactly H decided.
    bool marchesRanOut = false;
    bool cancelled = false;
    LastMarch last;
};
// Marches from trial far-end heads a cell's search makes at most before the
// laterals fed at exactly H decide.
inline constexpr int kLengthCellMarches = 60;
LengthSolution solveMaximumLength(const LengthProduct &p, double inletHead, double spacing,
                                  double slopeFraction, double targetPercent, bool uniformity,
                                  const std::atomic<bool> *cancel = nullptr,
                                  int maxMarches = kLengthCellMarches);
