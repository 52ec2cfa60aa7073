#include "lateral/lateral_solver.h"

#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "lateral/emitter_law.h"
#include "lateral/march_step.h"
#include "lateral/profile_editor.h"
#include "lateral/result_texts.h"

namespace {

// How one march ended.
enum class MarchEnd {
    EndCheck, // a uniformity stop or the profile end: compare the inlet head
    Finish,   // finish at once, no end check
};

} // namespace

std::vector<ProfileSegment> cutGroundProfile(SharedState &s, double typedLength,
                                             double lateralLengthM) {
    const bool us = s.UnitSystem.num() != 0;
    // Per profile point k, counted from the lateral end: the stations stepped
    // since the previous point, and the point's elevation text.
    std::vector<double> lengths;
    std::vector<std::string> elevations;
    // The walk starts at the profile editor's end station (the typed length
    // rounded as the editor rounds it), so that a fractional length neither
    // visits a station twice nor misses the inlet station. Stations above the
    // profile's 3000 hold no point: they are counted, not visited.
    double count = 0;
    long long first = kProfileStations;
    if (typedLength <= kProfileStations)
        first = CInt(typedLength);
    else
        count = typedLength - kProfileStations;
    for (long long i = first; i >= 1; --i) {
        if (!s.ProfileElevationText(int(i)).empty()) {
            double length = count;
            std::string elevation = s.ProfileElevationText(int(i));
            if (us) {
                length = length / kFeetPerMetre;
                elevation = Str(Val(elevation) / kFeetPerMetre);
            }
            lengths.push_back(length);
            elevations.push_back(elevation);
            count = 0;
        }
        count = count + 1;
    }
    const int points = int(lengths.size());

    // Segment j runs from point j-1 towards the inlet up to point j; its drop
    // is the elevation at its downstream point minus that at its upstream one
    // (the inlet side of the last point counts as 0).
    const auto drop = [&](int j) {
        return Val(elevations[j - 1]) - (j < points ? Val(elevations[j]) : 0);
    };
    std::vector<ProfileSegment> segments(std::size_t(std::max(points, 2)));
    for (int j = 1; j < int(segments.size()); ++j) {
        segments[j].length = j < points ? lengths[j] : 0;
        if (j <= points)
            segments[j].drop = drop(j);
    }
    // No second point: one segment of the whole lateral.
    if (segments[1].length == 0)
        segments[1].length = lateralLengthM;

    // The shared tables keep what they hold; the march takes the whole list.
    for (int k = 0; k < points && k <= 65; ++k)
        s.SegmentElevationText(k) = elevations[k];
    for (int k = 0; k < points && k <= 15; ++k)
        s.ProfileSegmentLength(k) = lengths[k];
    if (s.ProfileSegmentLength(1).num() == 0)
        s.ProfileSegmentLength(1) = lateralLengthM;
    for (int j = 1; j <= points && j <= 15; ++j)
        s.ProfileSegmentDrop(j) = drop(j);
    return segments;
}

LateralResult runLateral(SharedState &s, const LateralBoxes &b) {
    LateralResult res;
    const double unit = s.UnitSystem.num();
    const bool us = unit != 0;

    // Inputs and units: criterion, spacing S (m), required inlet head H (m),
    // typed lateral length (m).
    double spacing = Val(b.txtm);
    double inletHead = Val(b.txtp) * kHeadMetresPerBar;
    double lateralLengthM = Val(b.txtm1);
    if (us) {
        lateralLengthM = lateralLengthM / kFeetPerMetre;
        inletHead = inletHead / kPsiPerBar;
        if (unit == 1)
            spacing = spacing * kMetresPerInch;
        if (unit > 1)
            spacing = spacing * kMetresPerFootLateral;
    }
    // Inputs that give no lateral are refused before anything is changed: a
    // spacing of 0 would never advance the march, a head of 0 leaves nothing
    // to scale the pressures by, and a length of 0 marches no emitter.
    if (!(spacing > 0)) {
        res.inputError = kSpacingError;
        return res;
    }
    if (!(inletHead > 0)) {
        res.inputError = kPressureError;
        return res;
    }
    if (!(lateralLengthM > 0)) {
        res.inputError = kLengthError;
        return res;
    }

    // Start of the run.
    s.PageNumber = 0;
    s.SegmentElevationText.clear();
    s.ProfileSegmentDrop.clear();
    s.ProfileSegmentLength.clear();
    s.TargetPercent = Val(b.txte);
    s.EmitterSpacing = spacing;
    s.InletHead = inletHead;
    s.MarchedLength = 0;
    s.SegmentEnd = 0;

    // A pressure-compensated dripline is named by its pipe size and flow.
    if (b.Option8 && Left(s.SelectedModel.str(), 5) != "Tavik")
        s.SelectedModel = Trim(b.txtd) + "/" + Trim(b.Text11);

    const std::vector<ProfileSegment> segments = cutGroundProfile(s, Val(b.txtm1), lateralLengthM);

    const ProductSetup setup = setUpProduct(s, b);
    if (setup.status == ProductSetupStatus::NoMicroSprinklerLaw) {
        res.inputError = kMicroLawError;
        return res;
    }
    if (setup.status == ProductSetupStatus::NoArchiveSprinklerLaw) {
        res.inputError = kArchiveLawError;
        return res;
    }
    const MarchPipe pipe{s.LateralInnerDiameter.num(), s.InsertionLossCoefficient.num(),
                         s.InsertionLossExponent.num(), s.SpacingLengthCorrection.num()};
    if (!(pipe.innerDiameter > 0)) {
        // Without a bore no head step can be formed and the march would
        // report a lateral without friction.
        res.inputError = kDiameterError;
        return res;
    }

    // What the march keys on.
    const double H = inletHead;
    const double k = s.EmitterK.num();
    const double x = s.EmitterX.num();
    const double code = s.ProductCode.num();
    const double category = s.CategoryOrLayout.num();
    const bool category3 = category == 3;
    const bool archive = Trim(s.DistributionFileName.str()) == "piszov";
    const bool makerTests = Trim(s.DistributionFileName.str()) == "zradus";
    const bool tableCode = code == 681 || code == 3970;
    const bool powerLawProduct = archive || tableCode || !category3;
    const bool model659 = Trim(s.SelectedModel.str()) == "659";
    const double nozzleValue = Val(setup.nozzleDiameterText);
    const bool emissionUniformity = b.Label2 == kEmissionUniformityCaption;
    const double target = s.TargetPercent.num();
    // Uniformity rules: sprinklers always; other products only with no nozzle
    // value and a code other than 0 (compensated emitters skip them).
    const bool uniformityRules = category3 || (nozzleValue == 0 && code != 0);

    // The orifice diameter of a sprinkler: the "659" nozzle diameter, or the
    // equivalent diameter of the nozzle boxes when none was handed over.
    const auto orificeDiameter = [&]() -> double {
        if (model659)
            return nozzleValue;
        if (!(s.EquivalentNozzleDiameter.num() > 0))
            s.EquivalentNozzleDiameter = equivalentNozzleDiameter(Val(b.Text11), Val(b.Text12));
        return s.EquivalentNozzleDiameter.num();
    };

    // Reference discharge: one emitter at the required head. A value that
    // cannot be formed leaves the one the set-up gave.
    double qRef = s.SelectedDischarge.num();
    if (powerLawProduct) {
        if (const auto f = powerLawFlow(k, x, H))
            qRef = *f;
        if (archive && code == 0) {
            qRef = k;
        } else {
            if (nozzleValue > 28)
                qRef = nozzleValue; // the nozzle value is a discharge
            if (code == 0)
                qRef = k;
        }
    } else if (code != 0) {
        if (const auto f = orificeFlow(orificeDiameter(), H))
            qRef = *f;
    }

    // The emitter law at a head; the march asks for it up to three times at
    // one head, so the last answer is kept.
    double lawHead = std::nan("");
    std::optional<double> lawFlow;
    const auto lawAt = [&](double head) {
        if (!(head == lawHead)) {
            lawHead = head;
            lawFlow = powerLawFlow(k, x, head);
        }
        return lawFlow;
    };
    const MarchStepper stepper(pipe);

    // The per-emitter records, reused by every march.
    std::vector<double> heads(kLateralRecordSlots + 1, 0.0);
    std::vector<double> discharges(kLateralRecordSlots + 1, 0.0);
    std::vector<double> elevations(kLateralRecordSlots + 1, 0.0);

    double endHead = H * (1 + 2 * target / 100);
    double previousError = 1111;
    double q = s.EmitterFlow.num(); // discharge of the current emitter
    double h = 0, flow = 0, qMin = 0, qMax = 0, z = 0, marched = 0, segmentEnd = 0, step = 0;
    double slope = 0;
    int recorded = 0, n = 0, segment = 0, marches = 0;

    // Records the current emitter; true when the table is full (finish).
    const auto record = [&]() -> bool {
        heads[recorded] = h;
        discharges[recorded] = q;
        elevations[recorded] = z;
        ++recorded;
        return recorded >= kLateralRecordSlots;
    };
    // Opens the next profile segment; its length 0 means the profile ended.
    const auto openSegment = [&]() -> std::optional<MarchEnd> {
        ++segment;
        const double length = segment < int(segments.size()) ? segments[segment].length : 0;
        segmentEnd = marched + length;
        if (length == 0)
            return code == 0 ? MarchEnd::Finish : MarchEnd::EndCheck;
        slope = segments[segment].drop / length;
        return std::nullopt;
    };

    for (;;) {
        ++marches;
        // Start of a march.
        recorded = 1;
        n = 0;
        segmentEnd = 0;
        marched = 0;
        flow = 0;
        qMax = 0;
        z = 0;
        qMin = 100000;
        h = endHead;
        segment = 0;
        step = spacing;
        if (code == 0)
            h = (b.Option9 || archive) ? 15 : 5; // compensated emitters start from a fixed head
        std::fill(heads.begin() + 1, heads.end(), 0.0);
        std::fill(discharges.begin() + 1, discharges.end(), 0.0);
        std::fill(elevations.begin() + 1, elevations.end(), 0.0);

        std::optional<MarchEnd> end = openSegment();
        while (!end) {
            ++n;
            marched = marched + step;

            // Discharge of this emitter at the running head; a value that
            // cannot be formed leaves the previous one.
            if (powerLawProduct) {
                if (const auto f = lawAt(h))
                    q = *f;
                if (!archive && nozzleValue > 28)
                    q = nozzleValue;
            } else if (code != 0) {
                if (const auto f = orificeFlow(orificeDiameter(), h))
                    q = *f;
            }

            if (n == 1) {
                discharges[0] = q;
                heads[0] = h;
                qMin = q;
                qMax = q;
                recorded = 1;
            }
            flow = flow + q;

            // Head step over one spacing towards the inlet.
            if (flow > 0) {
                if (const auto gain = stepper.headGain(flow, step, slope))
                    h = h + *gain;
                z = z + slope * step;
            }

            // Discharge at the new head. A sprinkler handed over without an
            // equivalent diameter (model "659" names its nozzle by number)
            // takes the orifice diameter it marches with, not a bore of 0.
            if (makerTests && code != 681 && code != 3970 && code != 0) {
                double d = s.EquivalentNozzleDiameter.num();
                if (category3 && !(d > 0))
                    d = orificeDiameter();
                if (const auto f = orificeFlow(d, h))
                    q = *f;
            }
            if (archive || category == 0)
                if (const auto f = lawAt(h))
                    q = *f;

            if (uniformityRules) {
                if (q < qMin)
                    qMin = q;
                if (q > qMax)
                    qMax = q;
                // A test that cannot be evaluated (no discharge yet) ends the
                // march as if the criterion were met.
                bool met;
                if (emissionUniformity) {
                    const double mean = flow / n;
                    met = mean == 0 || 96.2 * qMin / mean <= target;
                } else {
                    met = qMax == 0 || (qMax - qMin) / qMax >= target / 100;
                }
                if (met) {
                    end = record() ? MarchEnd::Finish : MarchEnd::EndCheck;
                    break;
                }
            }

            if (category3) {
                if (record()) {
                    end = MarchEnd::Finish;
                    break;
                }
            } else {
                if (code != 0)
                    if (const auto f = lawAt(h))
                        q = *f;
                if (n % 10 == 0) {
                    if (code == 0 && h > H) {
                        end = MarchEnd::Finish; // a compensated dripline reached the inlet head
                        break;
                    }
                    if (record()) {
                        end = MarchEnd::Finish;
                        break;
                    }
                }
            }

            if (marched >= segmentEnd)
                end = openSegment();
        }

        if (*end == MarchEnd::Finish)
            break;
        // End check: US dripline units also record an unrecorded last emitter.
        if (unit == 1 && n % 10 != 0 && record())
            break;
        if (H - 0.1 < h && h < H + 0.15)
            break; // accepted
        if (previousError <= std::fabs(H - h))
            break; // no closer than the trial before: this march stands
        if (marches >= kLateralMaxMarches)
            break; // the iteration does not settle: the last march stands
        endHead = endHead + (H - h) / 2;
        h = endHead;
        previousError = std::fabs(H - h);
    }

    // Rescaling: the inlet emitter delivers exactly the reference discharge.
    // A reference or discharge of 0 leaves everything as marched.
    const double ratio = h / H;
    if (qRef != 0) {
        const double f = q / qRef;
        if (f != 0 && std::isfinite(f)) {
            q = qRef; // q / f, without the rounding of the division
            qMin = qMin / f;
            qMax = qMax / f;
            flow = flow / f;
            for (double &d : discharges)
                d = d / f;
        }
    }

    s.EndHead = endHead;
    s.MarchHead = h;
    s.EmitterFlow = q;
    s.SelectedDischarge = qRef;
    s.MarchedLength = marched;
    s.SegmentEnd = segmentEnd;

    heads.resize(recorded);
    discharges.resize(recorded);
    elevations.resize(recorded);
    res.emitterHeads = std::move(heads);
    res.emitterDischarges = std::move(discharges);
    res.emitterElevations = std::move(elevations);
    res.marches = marches;
    res.emitterCount = n;
    res.requiredInletHead = H;
    res.computedInletHead = h;
    res.headRatio = ratio;
    res.endHead = endHead;
    res.inletEmitterFlow = q;
    res.referenceFlow = qRef;
    res.lateralDischarge = flow;
    res.minDischarge = qMin;
    res.maxDischarge = qMax;
    res.elevationSum = z;
    res.segmentSlope = slope;
    res.emitterSpacing = spacing;
    res.lateralLengthM = lateralLengthM;
    res.marchedLength = marched;
    res.pipeSizeNumber = setup.pipeSizeNumber;
    res.nozzleDiameterText = setup.nozzleDiameterText;
    res.segments = segments;

    formLateralResults(s, b, res);

    // Close: sprinkler laterals offer the first outlet and keep no emitter
    // law; dripline runs with a law offer the flushing analysis.
    if (category3) {
        res.showFirstOutlet = true;
        s.EmitterK = 0;
    }
    res.showFlushing = s.EmitterK.num() > 0;
    res.runDone = n > 0;
    return res;
}
