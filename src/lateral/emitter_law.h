#pragma once
// How one emitter of the product in hand discharges water as a function of the
// head, and which pipe and insertion-loss constants apply: the three emitter
// laws, the built-in tables of the micro- and mini-sprinkler codes and of the
// sprinkler families, and the product set-up that the lateral solver runs
// before it marches.

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct SharedState;
struct LateralBoxes;

// Power law q = k * h^x (q l/h, h m); nothing where the power has no value (a
// negative head with a fractional exponent).
std::optional<double> powerLawFlow(double k, double x, double head);
// Orifice law q = 1000 * 0.01165 * d^2 * h^0.5 (d mm, h m, q l/h); nothing for
// a negative head.
std::optional<double> orificeFlow(double nozzleDiameter, double head);
// Equivalent single-orifice diameter of two nozzles, 2 * sqrt((d1/2)^2 + (d2/2)^2);
// a second nozzle of 0 gives d1.
double equivalentNozzleDiameter(double d1, double d2);
// The nozzle of a sprinkler as the nozzle boxes name it: the first, or both
// as "first x second".
std::string nozzleBoxesText(std::string_view text11, std::string_view text12);

struct EmitterLaw {
    double k;
    double x;
};

// The code tables, keyed by the nozzle value (exact equality).
std::optional<EmitterLaw> microSprinklerLaw(double nozzle); // code 3970
std::optional<EmitterLaw> miniSprinklerLaw(double nozzle);  // code 681
// Whether a trimmed model code names a family with a table of its own.
bool isSprinklerFamily(std::string_view modelCode);
// The family table row of the nozzle; Daventa and Lusmaret have one law for
// every nozzle. Nothing for a nozzle (or family) without a row.
std::optional<EmitterLaw> familyLaw(std::string_view modelCode, double nozzle);
// The rows of the family tables themselves, in table order (a nozzle below 0
// stands for every nozzle), for other readers of the same laws.
struct SprinklerFamilyRow {
    const char *family;
    double nozzle; // < 0: every nozzle
    double k;
    double x;
};
std::span<const SprinklerFamilyRow> sprinklerFamilyRows();
// Nozzle numbers of model "659" as diameters (mm); nothing for other numbers.
std::optional<double> model659Diameter(double nozzleNumber);

// The largest nozzle size below 50 among the catalogue grid's rows 1 to 45
// (0 when none): a nozzle box value above it is a flow, not a nozzle.
double largestCatalogueNozzle(const SharedState &s);

enum class ProductSetupStatus {
    Ready,
    // A micro-sprinkler (code 3970) whose nozzle has no row in its table and
    // whose nozzle box holds no flow: there is no emitter law to march with.
    NoMicroSprinklerLaw,
    // An agricultural sprinkler (code 33) in archive mode whose model code
    // names no family with a table: there is no emitter law to march with.
    NoArchiveSprinklerLaw,
};

struct ProductSetup {
    ProductSetupStatus status = ProductSetupStatus::Ready;
    // The nozzle value the orifice law of model "659", the code tables and the
    // "above 28 is a discharge" rule read.
    std::string nozzleDiameterText = "0";
    double pipeSizeNumber = 0; // P of a nominal-flow product (pipe box), 20 when 0
};

// Resolves, in order, the emitter law (EmitterK, EmitterX), the pipe constants
// (LateralInnerDiameter, InsertionLossCoefficient, InsertionLossExponent,
// SpacingLengthCorrection), CategoryOrLayout, ProductCode, DiameterText,
// SelectedNozzle, SelectedDischarge, EquivalentNozzleDiameter left alone, and
// for a nominal-flow product EmitterFlow and TargetPercent; all in `s`.
ProductSetup setUpProduct(SharedState &s, const LateralBoxes &boxes);
