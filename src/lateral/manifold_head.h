#pragma once
// The head at the distributer (supply manifold) inlet of a lateral block and
// the flow it carries: the lateral's inlet head plus the Hazen-Williams
// friction of one lateral distance per lateral, each section carrying the
// laterals already passed. The lateral window's activation after a manifold
// pipe pick and the flushing panel's boxes compute it with this one function.

#include <optional>
#include <string>

#include "common/variant.h"

// A walk of more laterals than this is taken as a mistyped distance.
inline constexpr int kMaxManifoldLaterals = 10000;
// The longest lateral distance or walk end a manifold box takes (m).
inline constexpr double kMaxManifoldSpan = 100000;
// "No. Of Lateral" as a refusal names it: the end of the walk along the
// distributer, a length read in metres in every unit system.
inline constexpr const char *kWalkEndBoxName = "No. Of Lateral (walk end, m)";

struct ManifoldWalkInputs {
    double inletPressure = 0;    // the pressure box: bar, US psi
    double lateralDischarge = 0; // one lateral's discharge as the last run stored it: l/h, US gph
    double distance = 0;         // y, between laterals along the manifold (m)
    double walkEnd = 0;          // N, the last position of the walk (m)
    double innerDiameter = 0;    // D of the distributer (mm)
    Variant unitSystem;
};

struct ManifoldWalk {
    int laterals = 0;    // positions y, 2y, ... not above N
    double head = 0;     // m
    double flow = 0;     // total flow of the laterals (l/h)
    std::string Label27; // "Head Pressure ..."
    std::string Label28; // "Lateral Discharge ..."
};

// The start head of the walk (m): the pressure box as head, psi turned into
// metres in US units.
double manifoldStartHead(const ManifoldWalkInputs &in);

// The walk and its two captions; nothing when y or D is not above 0, or when
// the walk would take more than kMaxManifoldLaterals laterals: the distributer
// head then stays at the start head and the captions keep their text.
// US units: the discharge (gph) is turned into l/h for the friction, the head
// is shown in psi and the flow in gph.
std::optional<ManifoldWalk> manifoldWalk(const ManifoldWalkInputs &in);
