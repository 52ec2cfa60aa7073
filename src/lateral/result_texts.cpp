#include "lateral/result_texts.h"

#include <algorithm>
#include <cmath>

#include "app/shared_state.h"
#include "common/units.h"
#include "common/vbtext.h"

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

} // namespace

std::string cutNumberText(std::string_view text, std::size_t width) {
    const std::size_t point = text.find('.');
    return std::string(text.substr(0, std::max(width, point)));
}

void formLateralResults(SharedState &s, const LateralBoxes &b, LateralResult &res) {
    const double unit = s.UnitSystem.num();
    const bool us = unit != 0;
    const double code = s.ProductCode.num();
    const bool category3 = s.CategoryOrLayout.num() == 3;
    const bool tavik = Left(s.SelectedModel.str(), 5) == "Tavik";
    const double H = res.requiredInletHead;
    const double h = res.computedInletHead;
    const double ratio = res.headRatio;
    const double q = res.inletEmitterFlow;
    const double flow = res.lateralDischarge;
    const int n = res.emitterCount;
    const double S = res.emitterSpacing;
    const double boxSpacing = Val(b.txtm);
    const int recorded = int(res.emitterHeads.size());

    // ---- Grid ----
    res.curveStep = category3 ? 10 : 1;
    s.CurveStep = res.curveStep;
    s.ProfileSegmentLength(10) = q;
    s.ProfileSegmentDrop(8) = res.lateralLengthM;
    s.ProfileSegmentDrop(9) = res.marchedLength;
    const double offset = res.marchedLength - res.lateralLengthM;
    res.gridRows.clear();
    res.gridRows.reserve(std::size_t(recorded) + 1);

    // Inlet row of a dripline whose last emitters were marched after the last
    // record. A cell whose value cannot be formed stays empty.
    if (Int(res.marchedLength) > S * 10 * (recorded - 1) && !category3) {
        LateralGridRow row;
        const double z = res.elevationSum;
        if (!us) {
            if (ratio != 0)
                row[1] = Str(Int(10 * h / ratio + 5e-10) / 100);
            row[2] = cutNumberText(Trim(Str(Int(100 * q + 0.0001) / 100)), 4);
            row[4] = Str(Int(100 * z + 0.5) / 100);
        } else {
            if (ratio != 0)
                row[1] = cutNumberText(Str(Int(10 * kPsiPerBar * h / ratio + 0.5) / 100), 5);
            row[2] = cutNumberText(usEmitterFlow(q, unit), 5);
            row[4] = Str(Int(100 * kFeetPerMetre * z + 0.5) / 100);
        }
        row[3] = "0";
        row[0] = "0";
        res.gridRows.push_back(row);
    }

    int warning = 0;
    std::string warningText;
    for (int i = recorded - 1; i >= 0; --i) {
        double distance;
        if (!us)
            distance = Int(res.lateralLengthM - 10 * i * boxSpacing / res.curveStep + 0.5 + offset);
        else if (unit == 1)
            distance = Int(kFeetPerMetre * res.lateralLengthM - i * boxSpacing / 1.2 +
                           kFeetPerMetre * offset + 0.5);
        else
            distance = Int(kFeetPerMetre * res.lateralLengthM -
                           10 * i * boxSpacing / res.curveStep + kFeetPerMetre * offset + 0.5);
        if (distance <= 0)
            continue;

        const double head = res.emitterHeads[i];
        const double discharge = res.emitterDischarges[i];
        LateralGridRow row;
        bool pressureFormed = true;
        if (!us) {
            if (code != 0) {
                if (ratio != 0)
                    row[1] = Str(Int(10 * (head / ratio + 5e-9)) / 100);
                else
                    pressureFormed = false;
            } else {
                // Compensated emitters: the heads are shifted, not scaled.
                row[1] = Str(Int(10 * (head - (h - H))) / 100);
            }
        } else if (ratio != 0) {
            row[1] = cutNumberText(Str(Int(kPsiPerBar * head / ratio + 0.5) / 10), 5);
        } else {
            pressureFormed = false;
        }

        if (code == 0 && pressureFormed) {
            const double shown = Val(row[1]);
            if (b.Option9 && shown < (us ? 22 : 1.5)) {
                warning = 2;
                warningText = us ? kWarningUnderMicroPsi : kWarningUnderMicroBar;
            }
            if (b.Option8 && shown < (us ? 8 : 0.5)) {
                warning = 1;
                warningText = us ? kWarningUnderPcPsi : kWarningUnderPcBar;
            }
        }

        row[2] =
            cutNumberText(us ? usEmitterFlow(discharge, unit) : Str(Int(discharge * 100) / 100), 5);
        if (code != 0 && q != 0)
            row[3] = Str(Int(1000 * (discharge - q) / q) / 10);
        row[0] = Str(distance);
        if (!us)
            row[4] = Str(Int(res.emitterElevations[i] * 100 + 0.5) / 100);
        else
            row[4] = Str(Int(res.emitterElevations[i] * kFeetPerMetre * 100 + 0.5) / 100);
        res.gridRows.push_back(row);
    }
    res.warningLevel = warning;

    // ---- Labels ----
    LateralLabels &L = res.labels;
    L = LateralLabels{};
    L.cottxt = kResultsTitle;
    L.Label10 = warningText;
    const std::string model = s.SelectedModel.str();
    const std::string nozzle = s.SelectedNozzle.str();
    const std::string P = Str(res.pipeSizeNumber);

    double qMin = res.minDischarge;
    double qMax = res.maxDischarge;
    double marchedLength = res.marchedLength;
    // A pressure warning gives the length of the emitters marched.
    if (warning > 0) {
        marchedLength = S * n;
        s.MarchedLength = marchedLength;
        res.marchedLength = marchedLength;
    }

    if (!us) {
        if (category3) {
            L.cottxt = "Lateral Pipe Size " + Trim(b.txtd);
            if (code == 0)
                L.sugtxt = Trim("Model " + Trim(model) + "-PC" + "   " + Trim(nozzle) + " l/hr");
            else
                L.sugtxt = Trim("Model " + Trim(model) + " / " + nozzle);
            L.mertxt = "Dis. Bet. Sprinkler " + b.txtm + " m";
            L.mistxt = "No. of Sprinkler  " + Str(n);
        } else {
            if (tavik) {
                L.cottxt = "Lateral Pipe Size " + Trim(b.txtd);
                L.sugtxt = model;
            } else if (code == 0) {
                L.sugtxt = "Type of Pipe      " + P + "-PC";
            } else {
                L.sugtxt = "Type of Pipe   " + model;
            }
            L.mertxt = "Dis. Bet. Drip.   " + b.txtm + " m";
            L.mistxt = "Number of Drips   " + Str(n);
        }

        L.ortxt = "Leng. of Lateral   " + Str(Int(marchedLength)) + " m";
        L.lactxt = "Head Pressure     " + Trim(b.txtp) + " bar";
        double mean;
        if (code == 0) {
            qMin = q;
            qMax = q;
            L.sfitxt = "Lateral Discharge  " + Str(Int(q * n)) + " l/h";
            mean = q;
        } else {
            L.sfitxt = "Lateral Discharge  " + Str(Int(flow)) + " l/h";
            L.mintxt = "Discharge. Min. " + Str(Int(100 * qMin + 0.0001) / 100) + " l/h";
            L.maxtxt = "Discharge Max.  " + Str(Int(100 * qMax + 0.0001) / 100) + " l/h";
            mean = flow / n;
        }
        L.Label10Visible = warning > 0;
        L.memtxt = "Aver. Discharge " + Str(Int(100 * mean + 0.5) / 100) + " l/h";

        s.ResultLateralLength = Str(Int(marchedLength));
        s.ResultEmitterCount = Str(n);
        s.ResultLateralDischarge = code == 0 ? Str(Int(q * n + 0.5)) : Str(Int(flow));
        s.ResultMinDischarge = Str(Int(100 * qMin + 0.0001) / 100);
        s.ResultMaxDischarge = Str(Int(100 * qMax + 0.0001) / 100);
        s.ResultMeanDischarge = Str(Int(100 * mean + 0.5) / 100);
    } else {
        const char *flowUnit = flowInGpm(unit) ? " gpm" : " gph";
        if (category3) {
            L.cottxt = "Lateral Pipe Size  " + Trim(b.txtd);
            if (code == 0)
                L.sugtxt =
                    Trim("Model " + Trim(model) + "-PC" + "   " +
                         Trim(Str(Int(Val(nozzle) / kLitresPerGallon * 100) / 100)) + " gph");
            else
                L.sugtxt = Trim("Model " + Trim(model) + " / " + nozzle);
            L.mertxt = "Dis. Bet. Sprinkler " + b.txtm + " ft";
            L.mistxt = "No. Of Sprinkler  " + Str(n);
        } else {
            if (tavik) {
                L.cottxt = "Lateral Pipe Size " + Trim(b.txtd);
                L.sugtxt = model;
            } else if (code == 0) {
                L.sugtxt = "Type Of Pipe      " + P + "-PC";
            } else {
                L.sugtxt = "Type Of Pipe   " + padded(b.ProductTypeText, 12);
            }
            L.mertxt = "Dis. Bet. Drip.   " + Trim(b.txtm) + " in";
            L.mistxt = "Number Of Drips   " + Str(n);
        }

        s.ResultLateralLength = Str(Int(marchedLength * kFeetPerMetreTimes10 + 0.5) / 10);
        L.ortxt = "Leng. Of Lateral  " + Trim(s.ResultLateralLength.str()) + " ft";
        L.lactxt = "Head Pressure     " + Trim(b.txtp) + " psi";
        double mean;
        if (code == 0) {
            qMin = q;
            qMax = q;
            s.ResultLateralDischarge = cutNumberText(usLateralFlow(q * n, unit), 5);
            mean = q;
        } else {
            s.ResultLateralDischarge = cutNumberText(usLateralFlow(flow, unit), 5);
            mean = flow / n;
        }
        L.sfitxt = "Lateral Discharge  " + Trim(s.ResultLateralDischarge.str()) + flowUnit;
        // The minimum and maximum are written for every code, so that a
        // compensated run does not leave those of an earlier run.
        s.ResultMinDischarge = cutNumberText(usEmitterFlow(qMin, unit), 5);
        s.ResultMaxDischarge = cutNumberText(usEmitterFlow(qMax, unit), 5);
        if (code != 0) {
            L.mintxt = "Discharge. Min. " + Trim(s.ResultMinDischarge.str()) + flowUnit;
            L.maxtxt = "Discharge Max.  " + Trim(s.ResultMaxDischarge.str()) + flowUnit;
        }
        L.Label10Visible = warning > 0;
        s.ResultMeanDischarge = cutNumberText(usEmitterFlow(mean, unit), 5);
        L.memtxt = "Aver. Discharge " + Trim(s.ResultMeanDischarge.str()) + flowUnit;
        s.ResultEmitterCount = Str(n);
    }
    res.minDischarge = qMin;
    res.maxDischarge = qMax;
}
