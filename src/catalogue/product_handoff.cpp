#include "catalogue/product_handoff.h"

#include "common/vbtext.h"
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
    const std::string upper = Trim(t.substr(dash + 1));
    if (upper.empty() || Val(upper) <= 0)
        return {};
    return t;
}
