// The micro-sprinkler catalogue's hand-offs: the chosen row into the shared
// state for the lateral analysis and for the distribution test.
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_laws.h"
#include "catalogue/micro_models.h"
#include "catalogue/product_handoff.h"
#include "common/vbtext.h"

namespace {

std::string cellText(const CellReader &g, int r, int c) {
    return r >= 0 && r < g.rows ? Trim(g.cell(r, c)) : std::string();
}

bool isUs(const SharedState &s) {
    return s.UnitSystem.num() > 0;
}

// The 3970 series' tests and laws are the maker's list's; every other
// series' the archive's.
std::string testFileOf(std::string_view code) {
    return Left(code, 3) == "397" ? "zradus" : "piszov";
}

// The lateral's nozzle box takes a number: a designation that names its
// colour after its size ("0.8 B") hands the size.
std::string nozzleSizeText(std::string_view designation) {
    const std::string t = Trim(designation);
    return t.substr(0, t.find(' '));
}

} // namespace

void handOffNozzleRow(SharedState &s, const CellReader &grid, int selected) {
    s.SelectedRow = selected;
    s.RowPressureText = cellText(grid, selected, 1);
    s.SelectedDischargeText = cellText(grid, selected, 2);
    // A row without a nozzle continues the nozzle of the nearest row above.
    for (int i = selected; i >= 1; --i) {
        s.SelectedNozzle = cellText(grid, i, 0);
        s.Nozzle1 = cellText(grid, i, 4);
        // A regulated row carries its flow in l/h; in US units the lateral
        // window reads its nozzle box as gph, so the row's shown gph go there.
        if (isUs(s) && cellText(grid, i, 0) == "Regulated" && Val(cellText(grid, i, 2)) > 0)
            s.Nozzle1 = cellText(grid, i, 2);
        if (Val(s.Nozzle1.str()) >= 5)
            s.SelectedNozzle = Trim(s.Nozzle1.str());
        if (Val(Left(s.Nozzle1.str(), 3)) > 0)
            break;
    }
    const auto law = microSeriesLaw(Trim(s.ModelCode.str()), Trim(s.Nozzle1.str()));
    if (law) {
        s.EmitterK = law->k;
        s.EmitterX = law->x;
    }
    s.ProductCode = 3970;
}

void handOffRegulatedRow(SharedState &s, const CellReader &regulators, int selected) {
    s.SelectedRow = selected;
    const std::string litres = cellText(regulators, selected, 3);
    // The nozzle box takes the flow in the unit the lateral window reads it
    // (gph in US units, as the table shows); k stays in l/h.
    s.Nozzle1 = isUs(s) ? cellText(regulators, selected, 1) : litres;
    s.EmitterK = Val(litres);
    s.EmitterX = 0;
    s.InsertionLossCoefficient = 0;
    s.SpacingLengthCorrection = 0.07;
    s.ProductCode = 0;
}

void handOffCommon(SharedState &s) {
    if (isUs(s))
        s.UnitSystem = 1.5;
    const std::string code = Trim(s.ModelCode.str());
    const std::string pressure = Trim(s.RowPressureText.str());
    AnalysisHandoff h;
    h.model = s.ModelCode.str();
    h.modelCode = code;
    h.nozzle = s.SelectedNozzle.str();
    h.nozzle1 = nozzleSizeText(s.Nozzle1.str());
    // A row rated over a range of pressures hands no pressure: the user types
    // one within the range, which the lateral window shows.
    h.pressureRange = pressureRangeOf(pressure);
    h.pressure = h.pressureRange.empty() ? pressure : std::string();
    h.length = isUs(s) ? "300" : "100";
    h.testFile = testFileOf(code);
    h.productCode = s.ProductCode.num();
    h.category = 3;
    h.spacingLengthCorrection = s.ProductCode.num() == 0 ? 0.07 : 0;
    writeAnalysisHandoff(s, h);
}

namespace {

// The 4735 swivels by nozzle id: the two colours of swivel.
const char *swivelOf4735(double nozzle) {
    static constexpr double blue[] = {0.8, 0.94, 1.14, 1.4};
    static constexpr double green[] = {1.5, 1.74, 1.94};
    for (double n : blue)
        if (n == nozzle)
            return "4735 Blue Swivel";
    for (double n : green)
        if (n == nozzle)
            return "4735 Green Swivel";
    return nullptr;
}

} // namespace

void handOffToTest(SharedState &s, const CellReader &grid, int selected, TestClick click) {
    for (int r = selected; r >= 1; --r) {
        s.Nozzle1 = cellText(grid, r, 4);
        const std::string nozzle = Trim(s.Nozzle1.str());
        // Both clicks label the found row itself.
        s.SelectedNozzle = cellText(grid, r, 4) + " (" + nozzle + ")";
        if (click == TestClick::Caption && Val(nozzle) >= 5)
            s.SelectedNozzle = nozzle;
        if (Val(Left(nozzle, 3)) > 0)
            break;
    }
    const std::string code = Trim(s.ModelCode.str());
    // The row's own test: its record, row and discharge as its click found
    // them, whatever the test window wrote over them since.
    TestHandoff t;
    t.model = s.SelectedModel.str();
    t.nozzle = s.SelectedNozzle.str();
    t.pressure = Trim(s.RowPressureText.str());
    t.discharge = cellText(grid, selected, 2);
    if (!isUs(s))
        t.discharge = cubicMetresText(t.discharge);
    t.testFile = testFileOf(code);
    t.recordNo = cellText(grid, selected, 6);
    t.row = selected;
    writeTestHandoff(s, t);
    if (code == "4735") {
        const std::string nozzle = Trim(s.Nozzle1.str());
        const char *model = swivelOf4735(Val(nozzle));
        const auto law = microSeriesLaw("4735", nozzle);
        if (model && law) {
            s.EmitterK = law->k;
            s.EmitterX = law->x;
            s.SelectedModel = model;
        }
    }
}
