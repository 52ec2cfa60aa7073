#include "lateral/result_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/shared_state.h"
#include "common/decimals_text.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/march_step.h"

namespace {

constexpr const char *kWarningUnderMicroBar = "  ATTENTION !    The Pressure Is Under 1.5 Bar";
constexpr const char *kWarningUnderMicroPsi = "  ATTENTION !    The Pressure Is Under 22 psi";
constexpr const char *kWarningUnderPcBar = "  ATTENTION !    The Pressure Is Under .5 Bar";
constexpr const char *kWarningUnderPcPsi = "  ATTENTION !    The Pressure Is Under 8 psi";

// One emitter's discharge in US display units, to 0.001: gpm for unit 2, gph
// below.
std::string usEmitterFlow(double lph, double unit) {
    if (flowInGpm(unit))
        return Str(Int(lph * kGallonsPerCubicMetre / kMinutesPerHour + 0.5) / 1000);
    return Str(Int(lph * kGallonsPerCubicMetre + 0.5) / 1000);
}

// A lateral's discharge in US display units: gpm to 0.01 for unit 2, gph to 0.1
// below.
std::string usLateralFlow(double lph, double unit) {
    if (flowInGpm(unit))
        return Str(Int(lph * kGallonsPerCubicMetreDiv10 / kMinutesPerHour + 0.5) / 100);
    return Str(Int(lph * kGallonsPerCubicMetreDiv100 + 0.5) / 10);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string t(text.substr(0, width));
    t.resize(width, ' ');
    return t;
}

// What the results read besides the run's record: the units, the product and
// the spacing as typed.
struct ResultFigures {
    double unit = 0;
    bool us = false;
    double code = 0;
    bool category3 = false;
    bool tavik = false; // a button-dripper line
    double boxSpacing = 0;
};

ResultFigures resultFigures(const SharedState &s, const LateralBoxes &b) {
    ResultFigures f;
    f.unit = s.UnitSystem.num();
    f.us = f.unit != 0;
    f.code = s.ProductCode.num();
    f.category3 = s.CategoryOrLayout.num() == 3;
    f.tavik = Left(s.SelectedModel.str(), 5) == "Tavik";
    f.boxSpacing = Val(b.txtm);
    return f;
}

// What the curve and the flushing analysis take from the run.
void keepForCurveAndFlushing(SharedState &s, LateralResult &res, const ResultFigures &f) {
    res.curveStep = f.category3 ? 10 : 1;
    s.CurveStep = res.curveStep;
    s.ProfileSegmentLength(10) = res.inletEmitterFlow;
    s.ProfileSegmentDrop(8) = res.lateralLengthM;
    s.ProfileSegmentDrop(9) = res.marchedLength;
}

// Inlet row of a dripline whose last emitters were marched after the last
// record; nothing otherwise. A cell whose value cannot be formed stays empty.
std::optional<LateralGridRow> inletRow(const LateralResult &res, const ResultFigures &f) {
    const int recorded = int(res.emitterHeads.size());
    if (!(Int(res.marchedLength) > res.emitterSpacing * 10 * (recorded - 1) && !f.category3))
        return std::nullopt;
    const double h = res.computedInletHead;
    const double ratio = res.headRatio;
    const double q = res.inletEmitterFlow;
    const double z = res.elevationSum;
    LateralGridRow row;
    if (!f.us) {
        if (ratio != 0)
            row[1] = Str(Int(10 * h / ratio + 5e-10) / 100);
        row[2] = cutNumberText(Trim(Str(Int(100 * q + 0.0001) / 100)), 4);
        row[4] = Str(Int(100 * z + 0.5) / 100);
    } else {
        if (ratio != 0)
            row[1] = cutNumberText(Str(Int(10 * kPsiPerBar * h / ratio + 0.5) / 100), 5);
        row[2] = cutNumberText(usEmitterFlow(q, f.unit), 5);
        row[4] = Str(Int(100 * kFeetPerMetre * z + 0.5) / 100);
    }
    row[3] = "0";
    row[0] = "0";
    return row;
}

// Distance from the inlet of record slot i (m; US ft).
double slotDistance(const LateralResult &res, const ResultFigures &f, int i) {
    const double offset = res.marchedLength - res.lateralLengthM;
    if (!f.us)
        return Int(res.lateralLengthM - 10 * i * f.boxSpacing / res.curveStep + 0.5 + offset);
    if (f.unit == 1)
        return Int(kFeetPerMetre * res.lateralLengthM - i * f.boxSpacing / 1.2 +
                   kFeetPerMetre * offset + 0.5);
    return Int(kFeetPerMetre * res.lateralLengthM - 10 * i * f.boxSpacing / res.curveStep +
               kFeetPerMetre * offset + 0.5);
}

// The pressure warning of compensated emitters: the last row that meets a
// rule sets the level.
struct PressureWarning {
    int level = 0; // 0 none, 1 under .5 bar (PC driplines), 2 under 1.5 bar (micro)
    std::string text;
};

// The pressure cell of a record slot; nothing when it cannot be formed.
std::optional<std::string> slotPressure(const LateralResult &res, const ResultFigures &f,
                                        double head) {
    const double ratio = res.headRatio;
    if (!f.us) {
        if (f.code == 0) // compensated emitters: the heads are shifted, not scaled
            return Str(Int(10 * (head - (res.computedInletHead - res.requiredInletHead))) / 100);
        if (ratio == 0)
            return std::nullopt;
        return Str(Int(10 * (head / ratio + 5e-9)) / 100);
    }
    if (ratio == 0)
        return std::nullopt;
    return cutNumberText(Str(Int(kPsiPerBar * head / ratio + 0.5) / 10), 5);
}

// Checks a compensated emitter's shown pressure against its option's floor.
void checkPressure(const std::string &shownText, const ResultFigures &f, const LateralBoxes &b,
                   PressureWarning &w) {
    const double shown = Val(shownText);
    if (b.Option9 && shown < (f.us ? 22 : 1.5)) {
        w.level = 2;
        w.text = f.us ? kWarningUnderMicroPsi : kWarningUnderMicroBar;
    }
    if (b.Option8 && shown < (f.us ? 8 : 0.5)) {
        w.level = 1;
        w.text = f.us ? kWarningUnderPcPsi : kWarningUnderPcBar;
    }
}

// The row of record slot i at its distance from the inlet.
LateralGridRow slotRow(const LateralResult &res, const ResultFigures &f, const LateralBoxes &b,
                       int i, double distance, PressureWarning &w) {
    const double discharge = res.emitterDischarges[i];
    LateralGridRow row;
    if (const auto pressure = slotPressure(res, f, res.emitterHeads[i])) {
        row[1] = *pressure;
        if (f.code == 0)
            checkPressure(row[1], f, b, w);
    }
    row[2] =
        cutNumberText(f.us ? usEmitterFlow(discharge, f.unit) : Str(Int(discharge * 100) / 100), 5);
    if (f.code != 0 && res.inletEmitterFlow != 0)
        row[3] = Str(Int(1000 * (discharge - res.inletEmitterFlow) / res.inletEmitterFlow) / 10);
    row[0] = Str(distance);
    if (!f.us)
        row[4] = Str(Int(res.emitterElevations[i] * 100 + 0.5) / 100);
    else
        row[4] = Str(Int(res.emitterElevations[i] * kFeetPerMetre * 100 + 0.5) / 100);
    return row;
}

// The grid: the inlet row, then one row per record slot from the inlet side;
// a slot at a distance of 0 or less gets no row.
PressureWarning fillGridRows(LateralResult &res, const ResultFigures &f, const LateralBoxes &b) {
    res.gridRows.clear();
    res.gridRows.reserve(std::size_t(int(res.emitterHeads.size())) + 1);
    if (const auto row = inletRow(res, f))
        res.gridRows.push_back(*row);
    PressureWarning w;
    for (int i = int(res.emitterHeads.size()) - 1; i >= 0; --i) {
        const double distance = slotDistance(res, f, i);
        if (distance <= 0)
            continue;
        res.gridRows.push_back(slotRow(res, f, b, i, distance, w));
    }
    return w;
}

// The words of the product lines that differ between metric and US units.
struct ProductWords {
    const char *sprinklerPipeSize;
    const char *sprinklerSpacingUnit;
    const char *sprinklerCount;
    const char *typeOfPipe;
    const char *dripCount;
};
constexpr ProductWords kMetricWords{"Lateral Pipe Size ", " m", "No. of Sprinkler  ",
                                    "Type of Pipe", "Number of Drips   "};
constexpr ProductWords kUsWords{"Lateral Pipe Size  ", " ft", "No. Of Sprinkler  ", "Type Of Pipe",
                                "Number Of Drips   "};

// Title, product, spacing and count lines.
void productLines(LateralLabels &L, const SharedState &s, const LateralBoxes &b,
                  const LateralResult &res, const ResultFigures &f) {
    const ProductWords &w = f.us ? kUsWords : kMetricWords;
    const std::string model = s.SelectedModel.str();
    const std::string nozzle = s.SelectedNozzle.str();
    const std::string n = Str(res.emitterCount);
    if (f.category3) {
        L.cottxt = w.sprinklerPipeSize + Trim(b.txtd);
        if (f.code == 0) {
            // The nominal flow: l/h as handed over, US gph to 0.01.
            const std::string flow =
                f.us ? Trim(Str(Int(Val(nozzle) / kLitresPerGallon * 100) / 100)) + " gph"
                     : Trim(nozzle) + " l/hr";
            L.sugtxt = Trim("Model " + Trim(model) + "-PC" + "   " + flow);
        } else {
            L.sugtxt = Trim("Model " + Trim(model) + " / " + nozzle);
        }
        L.mertxt = "Dis. Bet. Sprinkler " + b.txtm + w.sprinklerSpacingUnit;
        L.mistxt = w.sprinklerCount + n;
        return;
    }
    if (f.tavik) {
        L.cottxt = "Lateral Pipe Size " + Trim(b.txtd);
        L.sugtxt = model;
    } else if (f.code == 0) {
        L.sugtxt = w.typeOfPipe + std::string("      ") + Str(res.pipeSizeNumber) + "-PC";
    } else {
        // US driplines show the window's twelve-character product type.
        L.sugtxt =
            w.typeOfPipe + std::string("   ") + (f.us ? padded(b.ProductTypeText, 12) : model);
    }
    L.mertxt = "Dis. Bet. Drip.   " + (f.us ? Trim(b.txtm) + " in" : b.txtm + " m");
    L.mistxt = w.dripCount + n;
}

// The discharges the lines show: compensated emitters show their nominal flow
// as minimum, maximum and mean, and as many times it as the lateral's.
struct ShownDischarges {
    double lateral = 0;
    double min = 0;
    double max = 0;
    double mean = 0;
};

ShownDischarges shownDischarges(const LateralResult &res, const ResultFigures &f) {
    const double q = res.inletEmitterFlow;
    if (f.code == 0)
        return {q * res.emitterCount, q, q, q};
    return {res.lateralDischarge, res.minDischarge, res.maxDischarge,
            res.lateralDischarge / res.emitterCount};
}

// Length, pressure and discharge lines and the six result texts in metric
// units. The label shows a compensated lateral's discharge cut down, the
// result text rounded.
void metricDischargeLines(SharedState &s, LateralResult &res, const LateralBoxes &b,
                          const ResultFigures &f, double marchedLength) {
    LateralLabels &L = res.labels;
    const ShownDischarges d = shownDischarges(res, f);
    L.ortxt = "Leng. of Lateral   " + Str(Int(marchedLength)) + " m";
    L.lactxt = "Head Pressure     " + Trim(b.txtp) + " bar";
    L.sfitxt = "Lateral Discharge  " + Str(Int(d.lateral)) + " l/h";
    // A sprinkler's extreme discharges round to the hundredth as its average
    // does (a cut figure would show 1151.69 for 1151.696 beside the rounded
    // ones); a dripline's keep their cut figures.
    auto extreme = [&f](double q) {
        return f.category3 ? Str(Int(100 * q + 0.5) / 100) : Str(Int(100 * q + 0.0001) / 100);
    };
    // A fixed discharge is its own minimum and maximum: the lines show it, as
    // the report does, rather than the figures of an earlier run.
    L.mintxt = "Discharge. Min. " + extreme(d.min) + " l/h";
    L.maxtxt = "Discharge Max.  " + extreme(d.max) + " l/h";
    L.memtxt = "Aver. Discharge " + Str(Int(100 * d.mean + 0.5) / 100) + " l/h";

    s.ResultLateralLength = Str(Int(marchedLength));
    s.ResultEmitterCount = Str(res.emitterCount);
    s.ResultLateralDischarge = f.code == 0 ? Str(Int(d.lateral + 0.5)) : Str(Int(d.lateral));
    s.ResultMinDischarge = extreme(d.min);
    s.ResultMaxDischarge = extreme(d.max);
    s.ResultMeanDischarge = Str(Int(100 * d.mean + 0.5) / 100);
    res.minDischarge = d.min;
    res.maxDischarge = d.max;
}

// The same in US units: gpm for unit 2, gph below; the labels show the result
// texts.
void usDischargeLines(SharedState &s, LateralResult &res, const LateralBoxes &b,
                      const ResultFigures &f, double marchedLength) {
    LateralLabels &L = res.labels;
    const ShownDischarges d = shownDischarges(res, f);
    const char *flowUnit = flowInGpm(f.unit) ? " gpm" : " gph";
    s.ResultLateralLength = Str(Int(marchedLength * kFeetPerMetreTimes10 + 0.5) / 10);
    L.ortxt = "Leng. Of Lateral  " + Trim(s.ResultLateralLength.str()) + " ft";
    L.lactxt = "Head Pressure     " + Trim(b.txtp) + " psi";
    s.ResultLateralDischarge = cutNumberText(usLateralFlow(d.lateral, f.unit), 5);
    L.sfitxt = "Lateral Discharge  " + Trim(s.ResultLateralDischarge.str()) + flowUnit;
    // The minimum and maximum are written for every code, so that a
    // compensated run shows its own and leaves none of an earlier run.
    s.ResultMinDischarge = cutNumberText(usEmitterFlow(d.min, f.unit), 5);
    s.ResultMaxDischarge = cutNumberText(usEmitterFlow(d.max, f.unit), 5);
    L.mintxt = "Discharge. Min. " + Trim(s.ResultMinDischarge.str()) + flowUnit;
    L.maxtxt = "Discharge Max.  " + Trim(s.ResultMaxDischarge.str()) + flowUnit;
    s.ResultMeanDischarge = cutNumberText(usEmitterFlow(d.mean, f.unit), 5);
    L.memtxt = "Aver. Discharge " + Trim(s.ResultMeanDischarge.str()) + flowUnit;
    s.ResultEmitterCount = Str(res.emitterCount);
    res.minDischarge = d.min;
    res.maxDischarge = d.max;
}

} // namespace

double groundLength(const LateralResult &res) {
    double length = 0;
    for (std::size_t j = 1; j < res.segments.size() && res.segments[j].length != 0; ++j)
        length += res.segments[j].length;
    return res.segments.size() > 1 ? length : res.lateralLengthM;
}

bool showsFixedInletNote(const LateralResult &res) {
    return res.fixedInlet && res.warningLevel == 0;
}

void formLateralResults(SharedState &s, const LateralBoxes &b, LateralResult &res) {
    const ResultFigures f = resultFigures(s, b);
    keepForCurveAndFlushing(s, res, f);
    const PressureWarning warning = fillGridRows(res, f, b);
    res.warningLevel = warning.level;

    res.labels = LateralLabels{};
    res.labels.cottxt = kResultsTitle;
    res.labels.Label10 = warning.text;
    // Compensated emitters, the only ones with a pressure warning, never
    // iterate; how a fixed-inlet lateral was found is said on the same line.
    const bool fixedInlet = showsFixedInletNote(res);
    if (fixedInlet) {
        // Shorter than the ground the lateral has (its profile from the
        // inlet station to the far end): the criterion, not the ground, ends
        // the lateral.
        const bool shorter = res.marchedLength < groundLength(res) - 1e-9;
        res.labels.Label10 = shorter ? kFixedInletNote : kFixedInletFullLengthNote;
    }
    productLines(res.labels, s, b, res, f);
    if (!f.us)
        metricDischargeLines(s, res, b, f, res.marchedLength);
    else
        usDischargeLines(s, res, b, f, res.marchedLength);
    res.labels.Label10Visible = warning.level > 0 || fixedInlet;
}
