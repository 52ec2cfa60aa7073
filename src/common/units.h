#pragma once
// The unit system of the run and the conversion factors of the windows.
//
// UnitSystem (in the shared state) is 0 or empty for metric units, and for US
// units 1 (driplines: ft, in, psi, gph), 1.5 (micro- and mini-sprinklers:
// ft, psi, gph) or 2 (sprinklers, the distribution test and the requirements
// search: ft, psi, gpm). Only the start-up menu switches between metric and US;
// every other writer moves a US value among 1, 1.5 and 2 (refineUnitSystem).
//
// The factors below are kept exactly as each window uses them. Several are
// near values of one factor (3.28084, 3.281, 3.28082 ...): they are distinct on
// purpose, because each window's shown results depend on its own value. Use the
// named constant of the place you are building, never a "better" neighbour.
// Formulas that combine them are written one operation at a time in the order
// their window gives (x * 1000 / 264 is not x * (1000 / 264) in the last bit).

#include <string>
#include <string_view>

#include "variant.h"

// ---- The unit system values and the tests the windows apply ----

inline constexpr double kMetric = 0;
inline constexpr double kUSDripline = 1;
inline constexpr double kUSMicro = 1.5;
inline constexpr double kUSSprinkler = 2;

constexpr bool isMetric(double u) {
    return u == 0;
} // also an empty variant
constexpr bool isUS(double u) {
    return u > 0;
} // any US variant
constexpr bool isUSDripline(double u) {
    return u == 1;
} // inches, gph
constexpr bool isUSMicro(double u) {
    return u == 1.5;
} // feet, gph
constexpr bool isUSSprinkler(double u) {
    return u == 2;
} // feet, gpm
constexpr bool spacingInFeet(double u) {
    return u > 1;
} // emitter spacing in ft
constexpr bool flowInGpm(double u) {
    return u > 1.5;
} // flows in gpm

inline bool isMetric(const Variant &u) {
    return isMetric(u.num());
}
inline bool isUS(const Variant &u) {
    return isUS(u.num());
}
inline bool isUSDripline(const Variant &u) {
    return isUSDripline(u.num());
}
inline bool isUSMicro(const Variant &u) {
    return isUSMicro(u.num());
}
inline bool isUSSprinkler(const Variant &u) {
    return isUSSprinkler(u.num());
}
inline bool spacingInFeet(const Variant &u) {
    return spacingInFeet(u.num());
}
inline bool flowInGpm(const Variant &u) {
    return flowInGpm(u.num());
}

// The writes of a product group or window: a US value becomes usValue (1, 1.5
// or 2; stored whole where it is whole), a metric value is never changed. The
// micro-sprinkler series loader tests "not 0" instead of "above 0"; for the
// values UnitSystem takes that is the same write.
void refineUnitSystem(Variant &unitSystem, double usValue);

// ---- The metric/US file pair ----

// ".txt" for metric units, ".usa" for any US variant.
std::string unitTextExtension(double unitSystem);
inline std::string unitTextExtension(const Variant &u) {
    return unitTextExtension(u.num());
}

// The edition of a help or features text to open: base name plus ".txt"
// (metric) or ".usa" (US). The base is used as given; callers trim or rewrite
// it as their window says. The start-up menu's information texts have no US
// edition and do not use this.
std::string helpTextFileName(std::string_view base, double unitSystem);
inline std::string helpTextFileName(std::string_view base, const Variant &u) {
    return helpTextFileName(base, u.num());
}

// ---- Pressure ----

// Head in m = pressure in bar x 10: every hydraulic computation (inlet and
// running heads); US: psi / kPsiPerBar x 10 (lateral solver, flushing runs).
inline constexpr double kHeadMetresPerBar = 10;
// Bar to psi (x): catalogue pressure columns before the move to a multiple of
// 5 psi, the requirements search's offer pressure (Int(10 x 14.50377 x bar) /
// 10), the lateral-length tables' printed losses. Psi to bar (/): the hand-off
// pressure SelectedPressureBar of the catalogues and the search, the lateral
// solver's inlet pressure, the flushing analysis and the lateral window's
// manifold head, the main and submain analysis' head-loss inputs.
inline constexpr double kPsiPerBar = 14.50377;
// Psi per metre of head, psi to m (/): the micro-sprinkler table loader and the
// dripline catalogue's US discharge table (emitter law at P / 1.450377 m).
inline constexpr double kPsiPerMetreHead = 1.450377;
// The main and submain analysis' US output to one decimal:
// Int(x x 145.0377 + 0.5) / 10.
inline constexpr double kPsiPerBarTimes10 = 145.0377;

// ---- Length ----

// Feet per metre. Ft to m (/): the lateral solver's lateral length, profile
// segment lengths and elevations; the requirements search's spacings; the
// main and submain analysis' lengths. M to ft (x): the catalogues' wetted
// diameters (Int(D x 3.28084 + 0.5)), the dripline catalogue's lengths, the
// distribution test's can spacing in US units.
inline constexpr double kFeetPerMetre = 3.28084;
// M to ft with one decimal, Int(x x 32.8084 + 0.5) / 10: micro-sprinkler
// sub-model diameters, the main and submain analysis, the lateral solver's
// result length in US units.
inline constexpr double kFeetPerMetreTimes10 = 32.8084;
// The micro-sprinkler colour sub-models' diameters (D x 3.28).
inline constexpr double kFeetPerMetreColourModels = 3.28;
// The lateral-length tables: spacings ft to m (/ 3.281), lengths m to ft (x).
inline constexpr double kFeetPerMetreTables = 3.281;
// The dripline catalogue's recommended lateral length in ft,
// Int(0.5 + 3.280084 x L).
inline constexpr double kFeetPerMetreDriplineLength = 3.280084;
// The agricultural catalogue's second wetted diameter in ft,
// Int(D2 x 3.28082 + 0.5).
inline constexpr double kFeetPerMetreAgriculturalDiameter2 = 3.28082;
// The main and submain analysis.
inline constexpr double kFeetPerMetreMainline = 3.280844;
// Metres per foot: the requirements search's plot area ft2 to m2
// (x 0.3048 squared).
inline constexpr double kMetresPerFoot = 0.3048;
// The lateral solver: emitter spacing ft to m when UnitSystem > 1.
inline constexpr double kMetresPerFootLateral = 0.30479999;
// The flushing analysis: velocities ft/s to cm/s.
inline constexpr double kCentimetresPerFoot = 30.48;
// Metres per inch: the lateral solver's emitter spacing in to m when
// UnitSystem = 1; the dripline catalogue's spacings of 6i + 6 in.
inline constexpr double kMetresPerInch = 0.0254;
// Inches per metre: the lateral-length tables' spacings in to m (/ 39.37).
inline constexpr double kInchesPerMetre = 39.37;
// Millimetres per inch: the requirements search's in/h to mm/h (x 25.4); the
// catalogues' nozzle diameters mm to in (/ 25.4, kept to 0.001 or 0.01 in).
inline constexpr double kMillimetresPerInch = 25.4;

// ---- Flow ----

// Litres per US gallon. L/h to gph (/): the micro-sprinkler table loader, the
// lateral solver's US output, the lateral-length tables; the micro-sprinkler
// catalogue's hand-off of a regulated row in US units (EmitterK x 3.785412,
// SelectedDischarge / 3.785412).
inline constexpr double kLitresPerGallon = 3.785412;
// Gph to l/h as x * 1000 / 264 (in that order): the lateral solver's nominal
// flow for product code 0, the dripline catalogue's pressure-compensated flow
// in US units; the distribution test's archive discharge, l/min x 60 / 1000
// to m3/h, and its offer rate, m3/h x 1000 / m2 to mm/h.
inline constexpr double kLitresPerCubicMetre = 1000;
// Gallons per m3 (short). M3/h to gpm (x 264 / 60): the requirements search's
// offer discharge; gpm to m3/h (/ 264 x 60) and gph to m3/h (/ 264): the lawn
// and agricultural catalogues' hand-off discharge; the 1000 / 264 above.
inline constexpr double kGallonsPerCubicMetreShort = 264;
// Gallons per m3: the main and submain analysis (gpm to m3/h: / 264.172 x
// 60); the lateral solver's US results; the lateral window's "Location 1st
// Outlet" display of the last emitter flow.
inline constexpr double kGallonsPerCubicMetre = 264.172;
// The main and submain analysis' US flows to one decimal:
// Int(Q x 2641.72 / 60 + 0.5) / 10.
inline constexpr double kGallonsPerCubicMetreTimes10 = 2641.72;
// The lateral solver's US discharge formatting (264.172 / 10 and / 100).
inline constexpr double kGallonsPerCubicMetreDiv10 = 26.4172;
inline constexpr double kGallonsPerCubicMetreDiv100 = 2.64172;
// The dripline catalogue's US discharge table:
// gph = Int(26.41721 x K x (P / 1.450377)^x) / 100.
inline constexpr double kGphPerLphTimes100 = 26.41721;
// The micro-sprinkler catalogue (x 2.64, and x 10 x 2.64 for gph to 0.01) and
// the agricultural catalogue's "681"-family gph (x 10000 x 2.64).
inline constexpr double kGallonsPerLitreTimes10 = 2.64;
// The lawn and agricultural catalogues' gpm:
// Int(0.5 + Q x 2640 / 6 / (1 + r)) / 100.
inline constexpr double kGallonsPerCubicMetreTimes10Short = 2640;
// The flushing analysis: l/h to gph (x 0.2642), also in the lateral window's
// activation.
inline constexpr double kGallonsPerLitreFlushing = 0.2642;
// The flushing analysis' grid in US units: Int(Q x 26.42 + 0.5) / 100.
inline constexpr double kGallonsPerLitreTimes100Flushing = 26.42;
// The lateral-length tables' US flows.
inline constexpr double kGallonsPerCubicMetreTables = 264.2;
inline constexpr double kGallonsPerLitreTables = 0.264;
// Litres per gallon (1000 / 264 rounded): the lawn and agricultural
// mini-sprinkler tables, gpm = Int(K x P^x x 100 / 3.78788 / 60 + 0.5) / 100.
inline constexpr double kLitresPerGallonMiniTables = 3.78788;

// ---- Precipitation and time ----

// In/h per (gph per ft2): the distribution test's and the greenhouse
// analysis' nominal precipitation with flows in gpm (UnitSystem > 1.5),
// 60 x 1.6041621 x Q / area; the distribution test's radius curve.
inline constexpr double kInchesPerHourPerGphPerSqFt = 1.6041621;
// The same two windows with flows in gph (UnitSystem = 1.5):
// 1.604162 x Q / area.
inline constexpr double kInchesPerHourPerGphPerSqFtGph = 1.604162;
// Minutes per hour: the gpm/gph and m3/h / l/min pairs.
inline constexpr double kMinutesPerHour = 60;
