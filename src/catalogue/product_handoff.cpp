/*
 * Puts what a catalogue has chosen into the shared state for the window that opens next. The
 * analysis and no-product paths both go through writeAnalysisHandoff, the second adding resets of
 * its own; the distribution test has a separate writer. Both writers set SelectedModel,
 * SelectedNozzle, SelectedPressureText and DistributionFileName, so the later call wins there. The
 * last two functions write nothing and only answer questions about a test or a pressure cell.
 */
#include "catalogue/product_handoff.h"

#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "distribution/test_handoff.h"

void writeAnalysisHandoff(SharedState &s, const AnalysisHandoff &h) {
    s.SelectedModel = h.model;
    s.ModelCode = h.modelCode;
    s.SelectedNozzle = h.nozzle;
    s.Nozzle1 = h.nozzle1;
    s.Nozzle2 = h.nozzle2;
    s.SelectedPressureText = h.pressure;
    s.PressureRangeText = h.pressureRange;
    s.SpacingText = h.spacing;
    s.LateralLengthText = h.length;
    s.DistributionFileName = h.testFile;
    s.ProductCode = h.productCode;
    s.CategoryOrLayout = h.category;
    s.SpacingLengthCorrection = h.spacingLengthCorrection;
}

void writeNoProductHandoff(SharedState &s) {
    // The start values, built once: the state is large.
    static const SharedState fresh;
    // Model, nozzle and pressure are not set below, so the writer clears them with empty texts.
    AnalysisHandoff h;
    h.modelCode = fresh.ModelCode.str();
    h.nozzle1 = fresh.Nozzle1.str();
    h.nozzle2 = fresh.Nozzle2.str();
    h.pressureRange = fresh.PressureRangeText.str();
    h.spacing = fresh.SpacingText.str();
    // The unit is read from the live state and is not reset, so the length fits the unit in force.
    h.length = s.UnitSystem.num() > 0 ? "600" : "200";
    // The maker's test list, as the group window's load names it.
    h.testFile = std::string(radial::kMakerListFile);
    h.productCode = 33;
    writeAnalysisHandoff(s, h);
    // These two must follow the writer, which has just stored the hand-off's defaults 3 and 0 in
    // them.
    s.CategoryOrLayout = fresh.CategoryOrLayout;
    s.SpacingLengthCorrection = fresh.SpacingLengthCorrection;
    s.SeriesFileName = fresh.SeriesFileName;
    s.EmitterK = fresh.EmitterK;
    s.EmitterX = fresh.EmitterX;
    s.EmitterFlow = fresh.EmitterFlow;
    s.SelectedDischarge = fresh.SelectedDischarge;
    s.EquivalentNozzleDiameter = fresh.EquivalentNozzleDiameter;
    s.LateralInnerDiameter = fresh.LateralInnerDiameter;
    s.InsertionLossCoefficient = fresh.InsertionLossCoefficient;
    s.InsertionLossExponent = fresh.InsertionLossExponent;
    s.NozzleTable = fresh.NozzleTable;
}

void writeTestHandoff(SharedState &s, const TestHandoff &t) {
    s.SelectedModel = t.model;
    s.SelectedNozzle = t.nozzle;
    s.SelectedPressureText = t.pressure;
    s.SelectedDischargeText = t.discharge;
    s.DistributionFileName = t.testFile;
    s.DistributionRecordNo = t.recordNo;
    s.SelectedRow = t.row;
    s.DistributionMode = "1";
}

// A result of 0 or less means not found. The row is looked up through NozzleTable, so the
// catalogue must have filled that table before asking.
bool handedTestFound(const SharedState &s, const TestHandoff &t) {
    return radial::findHandedTest(radial::readNamedTestFile(Trim(t.testFile)), s, Trim(t.model),
                                  t.recordNo, t.row) > 0;
}

std::string pressureRangeOf(std::string_view cell) {
    const std::string t = Trim(cell);
    // A leading number followed by a dash and a second number; a sign at the
    // start is no range.
    const std::size_t dash = t.find('-', 1);
    if (t.empty() || dash == std::string::npos || Val(t) <= 0)
        return {};
    // "1.2-4.0" leaves "4.0" here, and both ends are above 0, so the whole text is returned; "20-"
    // leaves nothing and is no range.
    const std::string upper = Trim(t.substr(dash + 1));
    if (upper.empty() || Val(upper) <= 0)
        return {};
    return t;
}
