#pragma once
// What the lateral solver takes from the lateral window: the texts of its input
// boxes and the state of the few controls it reads. The window copies them in
// before every "Calculate"; the solver never touches a widget.

#include <string>

#include "common/input_check.h"

struct LateralBoxes {
    std::string txte;     // criterion: flow variation or emission uniformity (%)
    std::string txtm;     // emitter spacing: m; inches for unit 1; feet above 1
    std::string txtp;     // inlet pressure: bar; psi in US units
    std::string txtm1;    // lateral length: m; ft in US units
    std::string txtd;     // pipe box: outside-diameter text, or a pipe size number for code 0
    std::string Text11;   // first nozzle size (mm) or a nominal flow
    std::string Text12;   // second nozzle size (mm)
    bool Option8 = false; // "PC Driplines" chosen
    bool Option9 = false; // "Micro" chosen
    // Criterion caption: "E.  Uniformity (%)" selects emission uniformity,
    // anything else flow variation.
    std::string Label2 = "Flow Variation (%)";
    // The window's twelve-character product type line (shown for US driplines).
    std::string ProductTypeText;
    // The caption over the first nozzle box: "Noz. Size" or "Discharge".
    std::string seftxt = "Noz. Size";
    // The pressure range of a product rated over one ("20-60"), handed over
    // in place of a pressure; "" for a product handed with its pressure.
    std::string pressureRange;
    // The pipe box takes a typed inside diameter (mm): it was clicked, and
    // no pipe or product has been put into it since.
    bool pipeBoxTyped = false;

    bool operator==(const LateralBoxes &) const = default;
};

// The pipe box's caption while it takes a typed inside diameter.
inline constexpr const char *kTypedPipeCaption = "Pipe I.D (mm.)";

// The inside diameter the pipe box keeps of what was typed: its first six
// characters, blanks and a pasted cell's tab or line end around it aside.
std::string typedPipeDiameter(const std::string &typed);

// How the window's line of an input error begins.
inline constexpr const char *kInputErrorLead = "     -Error-      ";

// Caption of the criterion label that selects emission uniformity.
inline constexpr const char *kEmissionUniformityCaption = "E.  Uniformity (%)";

// The check of the plain number boxes before a run: the criterion, spacing,
// pressure and length must each be wholly one number in the range the
// quantity can take in the window's units, the nozzle boxes empty or such a
// number. While a handed pressure range waits for its one pressure, an empty
// or unreadable pressure box asks for one within the range. A pipe box that
// takes a typed inside diameter must hold one number that its six kept
// characters read whole (0 and below are left to the run, which has its own
// line for them). Returns the error line that names the first box refused (a
// spacing, pressure or length of 0 or below keeps its own line), or "".
std::string checkLateralBoxes(const LateralBoxes &b, double unitSystem);

// The nozzle boxes alone, as "Calculate" checks them: each empty or one
// number. Returns the error line naming the first box refused, or "".
std::string checkNozzleBoxes(const LateralBoxes &b);

// The inlet pressure box's rule: bar, or psi in US units.
NumberRule inletPressureRule(double unitSystem);

// The note line under a product handed over with a pressure range: the range
// and what to do with it.
std::string pressureRangeNote(const std::string &range, double unitSystem);
