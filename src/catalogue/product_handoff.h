#pragma once
// What a catalogue hands to the lateral analysis and to the distribution
// test. The receiving windows read more of the shared state than any one
// catalogue chooses: a value one catalogue leaves unwritten would reach the
// next analysis from whatever window wrote it last (a micro-sprinkler
// series' code choosing the emitter law of a dripline, a nozzle size turning
// a dripline into a nominal-flow product, a test window's list row taking
// the place of the catalogue's). So every hand-off states the whole product,
// and one writer puts all of it into the shared state: a value the product
// does not have is written empty.

#include <string>
#include <string_view>

#include "app/shared_state.h"

struct AnalysisHandoff {
    std::string model;         // SelectedModel: the designation the lateral chooses its option by
    std::string modelCode;     // ModelCode: the series or family whose laws apply; "" none
    std::string nozzle;        // SelectedNozzle: the row's whole designation
    std::string nozzle1;       // Nozzle1: first nozzle, or a regulated flow; "" none (driplines)
    std::string nozzle2;       // Nozzle2: second nozzle; "" none
    std::string pressure;      // SelectedPressureText: one pressure, "" for the window's default
    std::string pressureRange; // PressureRangeText: the row's range when it has no one pressure
    std::string spacing;       // SpacingText (cm; US in); "" for the window's default
    std::string length;        // LateralLengthText
    // DistributionFileName: the product's test list; "piszov" makes the
    // lateral take the archive's rules for the emitter law.
    std::string testFile;
    double productCode = 0;
    double category = 3; // CategoryOrLayout: 0 driplines, 3 sprinklers
    // SpacingLengthCorrection: a dripline's own, 0.07 for a regulated
    // micro-sprinkler, 0 for every other sprinkler.
    double spacingLengthCorrection = 0;
};

// Writes every value of the hand-off into the shared state.
void writeAnalysisHandoff(SharedState &s, const AnalysisHandoff &h);

// The group window's "Hydraulic Analysis" hands over no product: the lateral
// opens as on a fresh start (the agricultural sprinkler's law, the unit's
// length), whatever a catalogue, the requirements search or the distribution
// test left. Besides the hand-off's values, the emitter law and bore a
// catalogue or an earlier run wrote and the catalogue's nozzle table (which
// tells a nozzle from a discharge in the nozzle box) go back to their start
// values.
void writeNoProductHandoff(SharedState &s);

// What a catalogue hands to the distribution test: the test window's load
// shows these and loads the test they name, by its record number or, without
// one, by searching the list for the model and the row.
struct TestHandoff {
    std::string model;     // SelectedModel
    std::string nozzle;    // SelectedNozzle
    std::string pressure;  // SelectedPressureText
    std::string discharge; // SelectedDischargeText
    std::string testFile;  // DistributionFileName
    std::string recordNo;  // DistributionRecordNo; "" makes the test window search
    double row = 0;        // SelectedRow, the row the search reads NozzleTable at
};

// Writes every value of the hand-off, and the maker's-data mode the catalogue
// tests are read in.
void writeTestHandoff(SharedState &s, const TestHandoff &t);

// Whether the test window finds the test the hand-off names: its record in
// the file, or a record of the model at the row's nozzle and pressure
// (NozzleTable of `s`). A catalogue offers a row's test only when it is there.
bool handedTestFound(const SharedState &s, const TestHandoff &t);

// A pressure cell that gives a range rather than one pressure ("20-60",
// "1.2-4.0"): the range, trimmed; "" for a cell of one pressure.
std::string pressureRangeOf(std::string_view cell);
