#include "lateral/emitter_law.h"

#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/lateral_inputs.h"
#include "lateral/march_step.h"

namespace {

struct LawRow {
    double nozzle;
    double k;
    double x;
};

// Micro-sprinklers, code 3970 (no row 1.7; rows 1.4 and 1.5 share the exponent).
constexpr LawRow kMicroRows[] = {
    {0.8, 7.47901, 0.498212},
    {0.9, 9.8588, 0.477472},
    {1, 12.69620696, 0.4611513557},
    {1.1, 15.349, 0.458633},
    {1.2, 16.20871575, 0.5134313007},
    {1.3, 17.7382, 0.52862},
    {1.4, 24.2283, 0.48187},
    {1.5, 25.055, 0.48187},
    {1.6, 26.1124, 0.497},
    {1.8, 37.1001, 0.494755},
    {1.9, 38.6001, 0.5},
    {2, 40.1004, 0.5351},
    {2.1, 43.5004, 0.54},
    {2.2, 47.1004, 0.5451},
    {2.3, 50.7792, 0.552361},
};

// Mini-sprinklers, code 681 (k falls from 2 to 2.2 in the measured data).
constexpr LawRow kMiniRows[] = {
    {1, 11.0845, 0.534081},   {1.5, 21.0215, 0.501075}, {1.6, 24.1879, 0.524913},
    {1.7, 30.9674, 0.496741}, {1.8, 35.9581, 0.49723},  {2, 47.109, 0.474094},
    {2.2, 46.875, 0.512393},  {2.5, 59.8872, 0.491862}, {2.8, 69.1475, 0.485487},
};

using FamilyRow = SprinklerFamilyRow;

constexpr FamilyRow kFamilyRows[] = {
    {"Belkor", 1.7, 30.27454851, 0.4967872956},
    {"Belkor", 2, 41.21933962, 0.4914357614},
    {"Belkor", 2.2, 51.12218119, 0.4932245685},
    {"Belkor", 2.8, 59.42443462, 0.496787295},
    {"SBelkor", 3, 66.55372908, 0.5020870511},
    {"SBelkor", 3.4, 87.02652153, 0.5074951005},
    {"SBelkor", 4.2, 113.1723955, 0.5020927856},
    {"Pindu_10", 2.5, 72.96766635, 0.4960445432},
    {"Pindu_10", 2.8, 90.96866191, 0.4969784311},
    {"Pindu_10", 3.1, 110.0147347, 0.4995048089},
    {"4735", 0.8, 7.7912, 0.50133},
    {"4735", 0.94, 11.2177, 0.49892},
    {"4735", 1.14, 15.6497, 0.50005},
    {"4735", 1.4, 23.2733, 0.50308},
    {"4735", 1.5, 26.8591, 0.49971},
    {"4735", 1.74, 35.7512, 0.50026},
    {"4735", 1.94, 44.6755, 0.50036},
    {"Kelmaris", 0.8, 5.334680599, 0.4807874121},
    {"Kelmaris", 1, 8.251103556, 0.4551194443},
    {"Kelmaris", 1.15, 11.97378876, 0.4245610899},
    {"Kelmaris", 1.3, 12.72061676, 0.4961461668},
    {"Kelmaris", 1.4, 16.43789281, 0.4702557387},
    {"Kelmaris", 1.65, 21.34573361, 0.4714665388},
    {"Garnoli", 0.82, 7.934324288, 0.4952805791},
    {"Garnoli", 0.94, 10.31515585, 0.4913871434},
    {"Garnoli", 1.16, 15.31249561, 0.5072252116},
    {"Garnoli", 1.41, 23.24702378, 0.5031973142},
    {"Garnoli", 1.5, 26.99760461, 0.4980067042},
    {"Garnoli", 1.73, 35.74695496, 0.500477915},
    {"Garnoli", 1.92, 44.22975576, 0.5036279418},
    {"Garnoli", 2.07, 52.43208634, 0.5009567418},
    {"Garnoli", 2.18, 58.29130126, 0.4990843756},
    {"Garnoli", 2.34, 67.22950072, 0.4990949009},
    {"Quendal", 0.71, 6.432633717, 0.4542234268},
    {"Quendal", 0.81, 7.422141086, 0.516351139},
    {"Quendal", 0.92, 10.2526119, 0.4933074932},
    {"Daventa", -1, 72.22620016, 0.5271475761},
    {"Lusmaret", -1, 138.6622831, 0.5097556146},
};

struct NozzleNumber {
    double number;
    double diameter;
};
constexpr NozzleNumber k659Nozzles[] = {{2, 1.7704}, {3, 2.1683}, {4, 2.4722},
                                        {6, 3.2404}, {8, 3.5408}, {9, 4.15196}};

template <std::size_t N> std::optional<EmitterLaw> lookUp(const LawRow (&rows)[N], double nozzle) {
    for (const LawRow &r : rows)
        if (r.nozzle == nozzle)
            return EmitterLaw{r.k, r.x};
    return std::nullopt;
}

} // namespace

std::optional<double> powerLawFlow(double k, double x, double head) {
    const auto p = checkedPow(head, x);
    if (!p)
        return std::nullopt;
    const double q = k * *p;
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

std::optional<double> orificeFlow(double nozzleDiameter, double head) {
    if (head < 0)
        return std::nullopt;
    const double q = 1000 * 0.01165 * (nozzleDiameter * nozzleDiameter) * std::sqrt(head);
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

double equivalentNozzleDiameter(double d1, double d2) {
    return 2 * std::sqrt((d1 / 2) * (d1 / 2) + (d2 / 2) * (d2 / 2));
}

std::string nozzleBoxesText(std::string_view text11, std::string_view text12) {
    std::string nozzle = Trim(text11);
    if (!Trim(text12).empty())
        nozzle += "x" + Trim(text12); // two nozzles
    return nozzle;
}

std::optional<EmitterLaw> microSprinklerLaw(double nozzle) {
    return lookUp(kMicroRows, nozzle);
}
std::optional<EmitterLaw> miniSprinklerLaw(double nozzle) {
    return lookUp(kMiniRows, nozzle);
}

bool isSprinklerFamily(std::string_view modelCode) {
    for (const FamilyRow &r : kFamilyRows)
        if (modelCode == r.family)
            return true;
    return false;
}

std::optional<EmitterLaw> familyLaw(std::string_view modelCode, double nozzle) {
    // Every row of the family is tested; the last match holds.
    std::optional<EmitterLaw> law;
    for (const FamilyRow &r : kFamilyRows)
        if (modelCode == r.family && (r.nozzle < 0 || r.nozzle == nozzle))
            law = EmitterLaw{r.k, r.x};
    return law;
}

std::span<const SprinklerFamilyRow> sprinklerFamilyRows() {
    return kFamilyRows;
}

std::optional<double> model659Diameter(double nozzleNumber) {
    for (const NozzleNumber &n : k659Nozzles)
        if (n.number == nozzleNumber)
            return n.diameter;
    return std::nullopt;
}

double largestCatalogueNozzle(const SharedState &s) {
    double largest = 0;
    for (int i = 1; i <= 45; ++i) {
        const double v = Val(s.NozzleTable(3, i));
        if (v < 50 && v > largest)
            largest = v;
    }
    return largest;
}

namespace {

// The rules of the sprinkler families with a table of their own, by model
// code. The set-up sends some families to their table before the sprinkler
// set-up (driplines, nominal-flow and archive products reach them there), all
// of them from within it.
struct FamilyRule {
    const char *family;
    bool beforeSprinklerSetUp;
    bool flowAboveFive;   // a nozzle box above 5 holds a regulated flow
    bool takesNozzleText; // the family's nozzle becomes the nozzle value
};

// clang-format off
constexpr FamilyRule kFamilyRules[] = {
    // family     before  flow>5  nozzle text
    {"Belkor",    true,   true,   true},
    {"SBelkor",   true,   false,  true},
    {"Pindu_10",  true,   false,  true},
    {"4735",      true,   false,  false},
    {"Daventa",   true,   false,  false},
    {"Lusmaret",  true,   false,  false},
    {"Garnoli",   false,  false,  true},
    {"Kelmaris",  false,  false,  true},
    {"Quendal",   false,  false,  true},
};
// clang-format on

const FamilyRule *familyRule(std::string_view family) {
    for (const FamilyRule &r : kFamilyRules)
        if (family == r.family)
            return &r;
    return nullptr;
}

// The family whose table and rules a model code runs by: the Orvel Nusk
// series carries the 4735 swivels, whose laws the catalogue gives it too.
std::string familyOf(const std::string &modelCode) {
    return modelCode == "Orvel Nusk" ? std::string("4735") : modelCode;
}

// Where the set-up goes on.
enum class SetupRoute {
    Sprinkler,   // the micro- and mini-sprinkler set-up
    NominalFlow, // the nominal-flow constants, their start values and the first dispatch
    Family,      // the family table
    Done,        // the continuation
    NoMicroSprinklerLaw,
    NoArchiveSprinklerLaw,
};

// The product set-up in progress: what it reads once, what it has found.
struct ProductSetUp {
    ProductSetUp(SharedState &state, const LateralBoxes &boxes)
        : s(state), b(boxes), archive(Trim(state.DistributionFileName.str()) == "piszov"),
          us(state.UnitSystem.num() != 0), nozzleBox(Val(boxes.Text11)),
          family(familyOf(Trim(state.ModelCode.str()))), rule(familyRule(family)) {}

    double code() const { return s.ProductCode.num(); }
    bool category3() const { return s.CategoryOrLayout.num() == 3; }
    double pipeBoxNumber() const { return Val(s.DiameterText.str()); }

    SharedState &s;
    const LateralBoxes &b;
    const bool archive;
    const bool us;
    const double nozzleBox;
    const std::string family;
    const FamilyRule *const rule;
    ProductSetup out;
    // Whether the nominal-flow start values were given (the code was 0 then).
    bool nominalStartGiven = false;
};

// Button drippers: D from the chosen pipe, k from the nozzle box, the
// insertion loss by pipe size (18 or less, or exactly 25, keeps it).
void setUpButtonDripper(ProductSetUp &p) {
    SharedState &s = p.s;
    if (Left(s.SelectedModel.str(), 5) != "Tavik")
        return;
    s.DiameterText = NumText(Val(s.SelectedPipeID.str()));
    s.LateralInnerDiameter = Variant(s.DiameterText.str());
    s.EmitterK = p.nozzleBox;
    const double d = s.LateralInnerDiameter.num();
    if (d > 18 && d < 25) {
        s.InsertionLossCoefficient = 1e-07;
        s.InsertionLossExponent = 1.4;
        s.SpacingLengthCorrection = 0.07;
    } else if (d > 25) {
        s.InsertionLossCoefficient = 0;
    }
}

// Sprinkler category outside archive mode: pipe from the pipe data base,
// nozzle text from the nozzle boxes.
void setSprinklerCategory(ProductSetUp &p) {
    SharedState &s = p.s;
    const double c = p.code();
    if (c == 681 || c == 3970 || c == 33 || c == 3)
        s.CategoryOrLayout = 3;
    if (c == 681 || c == 3970)
        p.out.nozzleDiameterText = NumText(p.nozzleBox);
    if (p.category3()) {
        s.DiameterText = NumText(Val(s.SelectedPipeID.str()));
        s.SelectedNozzle = nozzleBoxesText(p.b.Text11, p.b.Text12);
        s.LateralInnerDiameter = Variant(s.DiameterText.str());
    }
}

// Model "659" names its nozzles by number.
void setModel659Nozzle(ProductSetUp &p) {
    if (Trim(p.s.SelectedModel.str()) == "659")
        if (const auto d = model659Diameter(p.nozzleBox))
            p.out.nozzleDiameterText = NumText(*d);
}

// A nozzle box value above every catalogue nozzle size is a flow.
SetupRoute takeNozzleBoxFlow(ProductSetUp &p) {
    SharedState &s = p.s;
    if (p.nozzleBox > largestCatalogueNozzle(s))
        s.ProductCode = 0;
    if (p.code() == 0) {
        s.SelectedDischarge = p.nozzleBox;
        s.EmitterK = p.nozzleBox;
        s.EmitterX = 0;
    }
    return (p.category3() && p.code() != 0) ? SetupRoute::Sprinkler : SetupRoute::NominalFlow;
}

// Archive tests with more than 10 in the nozzle box name a regulated flow;
// a nominal-flow product takes its flow from the nozzle box (US gph to l/h),
// x = 0 and the pipe size from the pipe box.
void takeNominalFlow(ProductSetUp &p) {
    SharedState &s = p.s;
    if (p.archive && p.nozzleBox > 10)
        s.ProductCode = 0;
    if (p.code() != 0)
        return;
    double k = p.nozzleBox;
    if (p.us)
        k = k * kLitresPerCubicMetre / kGallonsPerCubicMetreShort; // gph to l/h
    s.EmitterK = k;
    p.out.pipeSizeNumber = Val(p.b.txtd);
    s.EmitterX = 0;
}

// An empty nozzle box gives the default nominal flow, an empty pipe box the
// default pipe size.
void nominalDefaults(ProductSetUp &p) {
    if (p.s.EmitterK.num() == 0)
        p.s.EmitterK = 2.2;
    if (p.out.pipeSizeNumber == 0)
        p.out.pipeSizeNumber = 20;
}

// A nominal-flow run starts from its nominal flow in l/h (the nozzle box's
// own number would be gph in US units) with a criterion of 1.
void giveNominalStart(ProductSetUp &p) {
    p.s.EmitterFlow = p.s.EmitterK;
    p.s.TargetPercent = 1;
    p.s.SelectedDischarge = p.s.EmitterK;
    p.nominalStartGiven = true;
}

// The family dispatch before the sprinkler set-up. Only an archive run gets
// there with an agricultural sprinkler (code 33): without a family table and
// without an orifice nozzle it has no law.
SetupRoute dispatchBeforeSprinklerSetUp(ProductSetUp &p) {
    if (p.rule && p.rule->beforeSprinklerSetUp)
        return SetupRoute::Family;
    if (p.code() == 33)
        return SetupRoute::NoArchiveSprinklerLaw;
    if (p.code() == 681 || p.code() == 3970 || p.category3())
        return SetupRoute::Sprinkler;
    return SetupRoute::Done; // driplines keep the law and constants they came with
}

// Nominal-flow constants, their start values, then the first dispatch.
SetupRoute setUpNominalFlow(ProductSetUp &p) {
    takeNominalFlow(p);
    nominalDefaults(p);
    if (p.code() == 0)
        giveNominalStart(p);
    return dispatchBeforeSprinklerSetUp(p);
}

// The law of a code table's product from its nozzle; a nozzle without a row
// leaves the law in hand.
bool takeCodeTableLaw(ProductSetUp &p, std::optional<EmitterLaw> (*table)(double)) {
    p.out.nozzleDiameterText = NumText(Val(p.s.Nozzle1.str()));
    const auto law = table(Val(p.out.nozzleDiameterText));
    if (!law)
        return false;
    p.s.EmitterK = law->k;
    p.s.EmitterX = law->x;
    return true;
}

// Micro- and mini-sprinkler set-up: the pipe's bore and insertion loss, then
// the family or code table.
SetupRoute setUpSprinkler(ProductSetUp &p) {
    SharedState &s = p.s;
    s.InsertionLossCoefficient = 0;
    s.InsertionLossExponent = 0;
    s.LateralInnerDiameter = Variant(s.DiameterText.str());
    const double pipe = p.pipeBoxNumber();
    if (pipe == 10)
        s.LateralInnerDiameter = 10;
    if (p.code() == 681 || (p.code() == 3970 && pipe == 10)) {
        s.InsertionLossCoefficient = 1.444e-05;
        s.InsertionLossExponent = 1.371;
    }
    if (pipe == 13)
        s.LateralInnerDiameter = 12.9;
    if (p.rule)
        return SetupRoute::Family;

    // A wide pipe has no insertion loss.
    if (pipe > 25) {
        s.InsertionLossCoefficient = 0;
        s.InsertionLossExponent = 0;
    }
    if (p.code() == 681) {
        if (!takeCodeTableLaw(p, miniSprinklerLaw) && p.nozzleBox > 5)
            s.ProductCode = 0;
        return SetupRoute::Done;
    }
    if (p.code() != 3970)
        return SetupRoute::Done; // orifice sprinklers
    if (takeCodeTableLaw(p, microSprinklerLaw))
        return SetupRoute::Done;
    if (p.nozzleBox > 5) {
        s.ProductCode = 0; // the box holds a regulated flow
        return SetupRoute::NominalFlow;
    }
    // Without a row and without a flow there is no law; the set-up would
    // start over without end.
    return SetupRoute::NoMicroSprinklerLaw;
}

// The family table row of the product's nozzle, and what the family's rule
// adds.
void applyFamilyTable(ProductSetUp &p) {
    SharedState &s = p.s;
    if (const auto law = familyLaw(p.family, Val(s.Nozzle1.str()))) {
        s.EmitterK = law->k;
        s.EmitterX = law->x;
    }
    if (p.rule->flowAboveFive && p.nozzleBox > 5)
        s.ProductCode = 0;
    if (p.rule->takesNozzleText)
        p.out.nozzleDiameterText = NumText(Val(s.Nozzle1.str()));
}

// Continuation: a product whose code turned 0 on the way is a nominal-flow
// product from here on, and the run starts from its nominal flow.
void continueAsNominalFlow(ProductSetUp &p) {
    takeNominalFlow(p);
    if (p.code() != 0)
        return;
    nominalDefaults(p);
    if (!p.nominalStartGiven)
        giveNominalStart(p);
}

} // namespace

ProductSetup setUpProduct(SharedState &s, const LateralBoxes &b) {
    ProductSetUp p(s, b);
    setUpButtonDripper(p);
    if (!p.archive)
        setSprinklerCategory(p);
    setModel659Nozzle(p);

    SetupRoute route = p.archive ? SetupRoute::NominalFlow : takeNozzleBoxFlow(p);
    if (route == SetupRoute::Sprinkler)
        route = setUpSprinkler(p);
    // A micro-sprinkler without a table row whose nozzle box holds a flow
    // comes back here as a nominal-flow product; with its code now 0 the
    // sprinkler set-up does not send it back again.
    while (route == SetupRoute::NominalFlow) {
        route = setUpNominalFlow(p);
        if (route == SetupRoute::Sprinkler)
            route = setUpSprinkler(p);
    }
    if (route == SetupRoute::NoMicroSprinklerLaw) {
        p.out.status = ProductSetupStatus::NoMicroSprinklerLaw;
        return p.out;
    }
    if (route == SetupRoute::NoArchiveSprinklerLaw) {
        p.out.status = ProductSetupStatus::NoArchiveSprinklerLaw;
        return p.out;
    }
    if (route == SetupRoute::Family)
        applyFamilyTable(p);
    continueAsNominalFlow(p);
    return p.out;
}
