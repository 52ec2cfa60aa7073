#pragma once
// The record of one lateral run: what one "Calculate" of the lateral analysis
// leaves for the window, the pressure curve, the printed report and the
// flushing analysis. The recorded emitters and the run's figures come from the
// march (lateral_solver.h); the results display as data (grid rows, label
// captions, the pressure warning) is formed from them by result_texts.h.

#include <array>
#include <optional>
#include <string>
#include <vector>

// One segment of the ground profile, from the lateral end towards the inlet.
struct ProfileSegment {
    double length = 0; // m
    double drop = 0;   // m; positive where the ground falls towards the inlet
};

// Captions of the window's result labels. A label left empty (nullopt) is not
// written by this run and keeps what it showed.
struct LateralLabels {
    std::optional<std::string> cottxt; // title line
    std::optional<std::string> sugtxt; // product line
    std::optional<std::string> mertxt; // spacing
    std::optional<std::string> mistxt; // emitter count
    std::optional<std::string> ortxt;  // length
    std::optional<std::string> lactxt; // inlet pressure
    std::optional<std::string> sfitxt; // lateral discharge
    std::optional<std::string> mintxt; // minimum discharge
    std::optional<std::string> maxtxt; // maximum discharge
    std::optional<std::string> memtxt; // mean discharge
    std::string Label10;               // pressure warning caption ("" when none)
    bool Label10Visible = false;
};

// Columns of a results grid row: 0 distance from the inlet, 1 pressure,
// 2 discharge, 3 deviation from the inlet emitter (%), 4 ground elevation.
using LateralGridRow = std::array<std::string, 5>;

struct LateralResult {
    // True once a run has marched and finished; false before any run and after
    // a run refused for its inputs. The report and the flushing analysis rely
    // on this, not on the recorded slots; the window keeps the record of its
    // last run only while that run's results are on show.
    bool runDone = false;
    // A refused run: the error line for the window. No result was written; a
    // box that is not a number in its range, or a spacing, pressure or length
    // that gives no lateral, changes nothing at all; a product without a law
    // or a pipe without a bore is found by the product set-up, whose writes
    // stay; a march whose figures ran away beyond any physical value leaves
    // the set-up's writes and the profile segments.
    std::string inputError;

    // The recorded emitters, slot 0 the emitter at the lateral end, then in
    // march order: head after the step (m), discharge (l/h, rescaled), ground
    // elevation relative to the lateral end (m). Sized to what was recorded.
    std::vector<double> emitterHeads;
    std::vector<double> emitterDischarges;
    std::vector<double> emitterElevations;

    int marches = 0; // marches made by the end-head iteration
    // No end head gives a march whose inlet head meets the required one (it
    // jumps across it as the end head grows): the lateral is the one fed at
    // exactly the required head before the first emitter count that, so fed,
    // meets the criterion before its last emitter, and the window says so.
    bool fixedInlet = false;
    int emitterCount = 0;         // n
    double requiredInletHead = 0; // H (m)
    double computedInletHead = 0; // h (m)
    double headRatio = 0;         // h / H
    double endHead = 0;           // trial end head of the last march (m)
    double inletEmitterFlow = 0;  // q, the inlet emitter's discharge after rescaling (l/h)
    double referenceFlow = 0;     // q_ref, one emitter at H (l/h)
    double lateralDischarge = 0;  // Q (l/h, rescaled)
    double minDischarge = 0;      // qmin (l/h, rescaled)
    double maxDischarge = 0;      // qmax (l/h, rescaled)
    double elevationSum = 0;      // z at the end of the march (m)
    double segmentSlope = 0;      // slope of the last profile segment reached
    double emitterSpacing = 0;    // S (m)
    double lateralLengthM = 0;    // typed lateral length (m)
    double marchedLength = 0;     // computed lateral length (m)
    double pipeSizeNumber = 0;    // P of a nominal-flow product
    std::string nozzleDiameterText = "0";
    int curveStep = 1;

    // The ground profile as the march used it (segment 1 first; any number).
    std::vector<ProfileSegment> segments;

    // Results display.
    std::vector<LateralGridRow> gridRows; // grid rows 1.. (row 0 is the window's header)
    LateralLabels labels;
    // 0 none, 1 under .5 bar (PC driplines), 2 under 1.5 bar (micro); the
    // note of a fixed-inlet lateral has no level.
    int warningLevel = 0;
    bool showFirstOutlet = false; // sprinkler laterals offer "Location 1st Outlet"
    bool showFlushing = false;    // dripline runs with EmitterK > 0 offer "Flushing Velocity"
};
