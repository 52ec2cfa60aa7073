#include "lateral/lateral_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/shared_state.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "common/vector_state.h"
#include "lateral/close_emitters.h"
#include "lateral/criterion_bounds.h"
#include "lateral/emitter_law.h"
#include "lateral/end_head_search.h"
#include "lateral/lateral_inputs.h"
#include "lateral/march_step.h"
#include "lateral/profile_editor.h"
#include "lateral/result_texts.h"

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

namespace {

// The inputs of a run in metres: spacing S, required inlet head H, typed
// lateral length.
struct RunInputs {
    double spacing = 0;
    double inletHead = 0;
    double lateralLengthM = 0;
};

// Inputs and units: the boxes as metres and metres of head.
RunInputs readInputs(const SharedState &s, const LateralBoxes &b) {
    const double unit = s.UnitSystem.num();
    RunInputs in;
    in.spacing = Val(b.txtm);
    in.inletHead = Val(b.txtp) * kHeadMetresPerBar;
    in.lateralLengthM = Val(b.txtm1);
    if (unit != 0) {
        in.lateralLengthM = in.lateralLengthM / kFeetPerMetre;
        in.inletHead = in.inletHead / kPsiPerBar;
        if (unit == 1)
            in.spacing = in.spacing * kMetresPerInch;
        if (unit > 1)
            in.spacing = in.spacing * kMetresPerFootLateral;
    }
    return in;
}

// The unit of the spacing box: m, inches for US driplines, feet above.
SpacingUnit spacingBoxUnit(double unit) {
    if (unit == 0)
        return {};
    if (unit == 1)
        return {1 / kMetresPerInch, "in."};
    return {1 / kMetresPerFootLateral, "ft"};
}

// Inputs that give no lateral are refused before anything is changed: a
// spacing of 0 would never advance the march, a head of 0 leaves nothing to
// scale the pressures by, and a length of 0 marches no emitter. The error
// line, or nothing.
const char *inputRefusal(const RunInputs &in) {
    if (!(in.spacing > 0))
        return kSpacingError;
    if (!(in.inletHead > 0))
        return kPressureError;
    if (!(in.lateralLengthM > 0))
        return kLengthError;
    return nullptr;
}

// Start of the run: the shared values every run writes first, and the model
// text of a pressure-compensated dripline (its pipe size and flow).
void startRun(SharedState &s, const LateralBoxes &b, const RunInputs &in) {
    s.PageNumber = 0;
    s.SegmentElevationText.clear();
    s.ProfileSegmentDrop.clear();
    s.ProfileSegmentLength.clear();
    s.TargetPercent = Val(b.txte);
    s.EmitterSpacing = in.spacing;
    s.InletHead = in.inletHead;
    s.MarchedLength = 0;
    s.SegmentEnd = 0;
    if (b.Option8 && Left(s.SelectedModel.str(), 5) != "Tavik")
        s.SelectedModel = Trim(b.txtd) + "/" + Trim(b.Text11);
}

// A product without an emitter law: the error line, or nothing.
std::string productRefusal(const ProductSetup &setup, const SharedState &s, const LateralBoxes &b) {
    if (setup.status == ProductSetupStatus::NoMicroSprinklerLaw)
        return noMicroLawError(s, Trim(b.Text11));
    if (setup.status == ProductSetupStatus::NoArchiveSprinklerLaw)
        return noArchiveLawError(s);
    return {};
}

// The product in hand as the user chose it: its series or family, else its
// model; a text never written (NULs) is none.
std::string productInHand(const SharedState &s) {
    const auto written = [](const std::string &t) {
        const std::string v = Trim(t);
        return v.find_first_not_of('\0') == std::string::npos ? std::string() : v;
    };
    std::string name = written(s.ModelCode.str());
    if (name.empty())
        name = written(s.SelectedModel.str());
    return name;
}

// What the march keys on, fixed for the run once the product is set up.
struct MarchRules {
    double H = 0;    // required inlet head (m)
    double unit = 0; // UnitSystem
    double k = 0;
    double x = 0;
    double code = 0;
    double category = 0;
    bool category3 = false;
    bool archive = false;    // the archive's tests ("piszov")
    bool makerTests = false; // the maker's tests ("zradus")
    // Discharges follow the power law: archive runs, the code tables'
    // products and every product outside category 3.
    bool powerLawProduct = false;
    bool model659 = false;
    double nozzleValue = 0; // the set-up's nozzle value; above 28 a discharge
    bool emissionUniformity = false;
    double target = 0; // TargetPercent
    // Uniformity rules: sprinklers always; other products only with no nozzle
    // value and a code other than 0 (compensated emitters skip them).
    bool uniformityRules = false;
    bool microOption = false; // "Micro" chosen
    // The end head is iterated: every product but the compensated ones,
    // whose march starts from a fixed head and ends without an end check.
    bool iterates = false;
};

MarchRules marchRules(const SharedState &s, const LateralBoxes &b, const ProductSetup &setup,
                      double inletHead) {
    MarchRules r;
    r.H = inletHead;
    r.unit = s.UnitSystem.num();
    r.k = s.EmitterK.num();
    r.x = s.EmitterX.num();
    r.code = s.ProductCode.num();
    r.category = s.CategoryOrLayout.num();
    r.category3 = r.category == 3;
    r.archive = Trim(s.DistributionFileName.str()) == "piszov";
    r.makerTests = Trim(s.DistributionFileName.str()) == "zradus";
    const bool tableCode = r.code == 681 || r.code == 3970;
    r.powerLawProduct = r.archive || tableCode || !r.category3;
    r.model659 = Trim(s.SelectedModel.str()) == "659";
    r.nozzleValue = Val(setup.nozzleDiameterText);
    r.emissionUniformity = b.Label2 == kEmissionUniformityCaption;
    r.target = s.TargetPercent.num();
    r.uniformityRules = r.category3 || (r.nozzleValue == 0 && r.code != 0);
    r.microOption = b.Option9;
    r.iterates = r.code != 0;
    return r;
}

// The emitter laws as the march asks for them.
class EmitterFlows {
public:
    EmitterFlows(SharedState &s, const LateralBoxes &b, const MarchRules &rules)
        : s_(s), b_(b), rules_(rules) {}

    // The orifice diameter of a sprinkler: the "659" nozzle diameter, or the
    // equivalent diameter of the nozzle boxes when none was handed over.
    double orificeDiameter() {
        if (rules_.model659)
            return rules_.nozzleValue;
        if (!(s_.EquivalentNozzleDiameter.num() > 0))
            s_.EquivalentNozzleDiameter = equivalentNozzleDiameter(Val(b_.Text11), Val(b_.Text12));
        return s_.EquivalentNozzleDiameter.num();
    }

    // The power law at a head; the march asks for it up to three times at one
    // head, so the last answer is kept.
    std::optional<double> lawAt(double head) {
        if (!(head == lawHead_)) {
            lawHead_ = head;
            lawFlow_ = powerLawFlow(rules_.k, rules_.x, head);
        }
        return lawFlow_;
    }

    // The equivalent diameter handed over or worked out so far.
    double equivalentDiameter() const { return s_.EquivalentNozzleDiameter.num(); }

private:
    SharedState &s_;
    const LateralBoxes &b_;
    const MarchRules &rules_;
    double lawHead_ = std::nan("");
    std::optional<double> lawFlow_;
};

// Reference discharge: one emitter at the required head. A value that cannot
// be formed leaves the one the set-up gave.
double referenceDischarge(const SharedState &s, const MarchRules &r, EmitterFlows &flows) {
    double qRef = s.SelectedDischarge.num();
    if (r.powerLawProduct) {
        if (const auto f = powerLawFlow(r.k, r.x, r.H))
            qRef = *f;
        if (r.archive && r.code == 0) {
            qRef = r.k;
        } else {
            if (r.nozzleValue > 28)
                qRef = r.nozzleValue; // the nozzle value is a discharge
            if (r.code == 0)
                qRef = r.k;
        }
    } else if (r.code != 0) {
        if (const auto f = orificeFlow(flows.orificeDiameter(), r.H))
            qRef = *f;
    }
    return qRef;
}

// How one march ended.
enum class MarchEnd {
    EndCheck, // a uniformity stop or the profile end: compare the inlet head
    Finish,   // finish at once, no end check
    NoHead,   // an emitter at a head of 0 or below: the end head was too low
    Counted,  // the emitters asked for were marched, whatever the criterion said
};

// The running state of the marches. The current discharge and the slope carry
// over from one march to the next, as the march leaves them.
struct MarchState {
    explicit MarchState(double startFlow)
        : heads(kLateralRecordSlots + 1, 0.0), discharges(kLateralRecordSlots + 1, 0.0),
          elevations(kLateralRecordSlots + 1, 0.0), q(startFlow) {}

    // The per-emitter records, reused by every march.
    std::vector<double> heads;
    std::vector<double> discharges;
    std::vector<double> elevations;

    double q = 0; // discharge of the current emitter
    double h = 0, flow = 0, qMin = 0, qMax = 0, z = 0, marched = 0, segmentEnd = 0, step = 0;
    double slope = 0;
    // How the running head and the flow in the pipe move with the far-end
    // head (d h / d end head, d flow / d end head): the searches' Newton steps.
    double dh = 0, dFlow = 0;
    int recorded = 0, n = 0, segment = 0;
    int firstStop = 0; // a counted march: the first emitter that met the criterion
    // The criterion's value nearest to being met (the largest flow variation,
    // the smallest emission uniformity) and the lowest head of the march.
    double worst = 0, lowestHead = 0;
    // Every head moves with the far-end head no more than the next one
    // towards the inlet does.
    bool headsMoveLess = true;
    // A counted march over every emitter but its last: the criterion's value
    // nearest to being met, the lowest head, and the smallest and largest
    // discharge; set once the march has passed them.
    double worstBeforeLast = 0, lowestBeforeLast = 0, qMinBeforeLast = 0, qMaxBeforeLast = 1;
    bool beforeLastSet = false;
    bool profileEnded = false; // the march ended where the ground profile does
};

// Records the current emitter; true when the table is full (finish).
bool record(MarchState &m) {
    m.heads[m.recorded] = m.h;
    m.discharges[m.recorded] = m.q;
    m.elevations[m.recorded] = m.z;
    ++m.recorded;
    return m.recorded >= kLateralRecordSlots;
}

// Opens the next profile segment; its length 0 means the profile ended.
std::optional<MarchEnd> openSegment(MarchState &m, const std::vector<ProfileSegment> &segments,
                                    double code) {
    ++m.segment;
    const double length = m.segment < int(segments.size()) ? segments[m.segment].length : 0;
    m.segmentEnd = m.marched + length;
    m.profileEnded = length == 0;
    if (length == 0)
        return code == 0 ? MarchEnd::Finish : MarchEnd::EndCheck;
    m.slope = segments[m.segment].drop / length;
    return std::nullopt;
}

// Start of a march from the trial end head.
void startMarch(MarchState &m, const MarchRules &r, double endHead, double spacing,
                bool emptyRecords) {
    m.recorded = 1;
    m.n = 0;
    m.segmentEnd = 0;
    m.marched = 0;
    m.flow = 0;
    m.qMax = 0;
    m.z = 0;
    m.qMin = 100000;
    m.h = endHead;
    m.segment = 0;
    m.firstStop = 0;
    m.profileEnded = false;
    m.dh = 1;
    m.dFlow = 0;
    m.worst = r.emissionUniformity ? std::numeric_limits<double>::infinity() : 0;
    m.step = spacing;
    if (r.code == 0)
        m.h = (r.microOption || r.archive) ? 15 : 5; // compensated emitters start from a fixed head
    m.lowestHead = m.h;
    m.headsMoveLess = true;
    m.beforeLastSet = false;
    if (emptyRecords) {
        std::fill(m.heads.begin() + 1, m.heads.end(), 0.0);
        std::fill(m.discharges.begin() + 1, m.discharges.end(), 0.0);
        std::fill(m.elevations.begin() + 1, m.elevations.end(), 0.0);
    }
}

// The discharge of an emitter at a head; a value that cannot be formed leaves
// the previous one. rate: d discharge / d head there (0 where the discharge
// does not follow the head).
double emitterFlowAt(double head, double previous, const MarchRules &r, EmitterFlows &flows,
                     double &rate) {
    double q = previous;
    rate = 0;
    if (r.powerLawProduct) {
        if (const auto f = flows.lawAt(head)) {
            q = *f;
            rate = head > 0 ? r.x * q / head : 0;
        }
        if (!r.archive && r.nozzleValue > 28) {
            q = r.nozzleValue;
            rate = 0;
        }
    } else if (r.code != 0) {
        if (const auto f = orificeFlow(flows.orificeDiameter(), head)) {
            q = *f;
            rate = head > 0 ? 0.5 * q / head : 0;
        }
    }
    return q;
}

// Discharge of the current emitter at the running head. Gives d discharge /
// d head there.
double emitterDischarge(MarchState &m, const MarchRules &r, EmitterFlows &flows) {
    double rate = 0;
    m.q = emitterFlowAt(m.h, m.q, r, flows, rate);
    return rate;
}

// Discharge at the new head after the step. A sprinkler handed over without
// an equivalent diameter (model "659" names its nozzle by number) takes the
// orifice diameter it marches with, not a bore of 0.
void dischargeAtNewHead(MarchState &m, const MarchRules &r, EmitterFlows &flows) {
    if (r.makerTests && r.code != 681 && r.code != 3970 && r.code != 0) {
        double d = flows.equivalentDiameter();
        if (r.category3 && !(d > 0))
            d = flows.orificeDiameter();
        if (const auto f = orificeFlow(d, m.h))
            m.q = *f;
    }
    if (r.archive || r.category == 0)
        if (const auto f = flows.lawAt(m.h))
            m.q = *f;
}

// Uniformity tracking; true when the criterion is met. A test that cannot be
// evaluated (no discharge yet) counts as met.
bool uniformityMet(MarchState &m, const MarchRules &r) {
    if (m.q < m.qMin)
        m.qMin = m.q;
    if (m.q > m.qMax)
        m.qMax = m.q;
    if (r.emissionUniformity) {
        const double mean = m.flow / m.n;
        if (mean != 0)
            m.worst = std::min(m.worst, 96.2 * m.qMin / mean);
        return mean == 0 || 96.2 * m.qMin / mean <= r.target;
    }
    if (m.qMax != 0)
        m.worst = std::max(m.worst, (m.qMax - m.qMin) / m.qMax);
    return m.qMax == 0 || (m.qMax - m.qMin) / m.qMax >= r.target / 100;
}

// A march that met its criterion nowhere keeps meeting it nowhere for the
// same lateral fed at a head within `shift` (m) of its inlet head: where no
// head moves with the far-end head more than the inlet head does, every head
// moves by up to `shift`, and with flows following a power law of the head
// (exponent x) none moves by more than the factor the lowest head allows;
// that is checked against the march's closest approach to the criterion.
bool criterionHoldsWithin(const MarchState &m, const MarchRules &r, double shift) {
    const double x = r.powerLawProduct ? r.x : 0.5;
    if (!r.uniformityRules || !m.headsMoveLess || !(x >= 0) || !(m.lowestHead - shift > 0))
        return false;
    if (r.powerLawProduct && !r.archive && r.nozzleValue > 28)
        return false; // a fixed discharge: no law of the head
    const double spread = std::pow((m.lowestHead - shift) / (m.lowestHead + shift), x);
    if (r.emissionUniformity)
        return m.worst * spread > r.target;
    return 1 - (1 - m.worst) * spread < r.target / 100;
}

// A counted march whose inlet head lies off H by `miss` (m, above H where
// positive): the same lateral fed at a head within `tolerance` of H meets
// the criterion before its last emitter. Under the laws above its heads lie
// lower by up to miss + tolerance, or higher by up to tolerance - miss, and
// no discharge moves by more than the factor the lowest head allows: for a
// uniformity the smallest discharge before the last emitter moves down (up)
// by no more than that while the mean does not rise (fall) by more, for a
// flow variation the smallest over the largest likewise.
bool criterionFailsWithin(const MarchState &m, const MarchRules &r, double miss, double tolerance) {
    const double x = r.powerLawProduct ? r.x : 0.5;
    if (!r.uniformityRules || !m.headsMoveLess || !(x >= 0) || !m.beforeLastSet ||
        !(m.lowestBeforeLast > 0))
        return false;
    if (r.powerLawProduct && !r.archive && r.nozzleValue > 28)
        return false; // a fixed discharge: no law of the head
    const double low = m.lowestBeforeLast;
    // How far the smallest discharge over the mean (or the largest) can rise
    // from this march's at most.
    double apart;
    if (miss > tolerance) {
        const double drop = miss + tolerance;
        if (!(low - drop > 0))
            return false;
        apart = 1 / std::pow((low - drop) / low, x);
    } else if (-miss > tolerance) {
        apart = std::pow((low + tolerance - miss) / low, x);
    } else {
        return false;
    }
    return metBeforeLastWithin(r.emissionUniformity, r.target, m.worstBeforeLast,
                               m.qMinBeforeLast / m.qMaxBeforeLast, apart);
}

// A counted march that met the criterion nowhere: how far (m) every head may
// move while its last emitter still does not meet it (0 where the laws do
// not tell). Heads that move by up to s move no two discharges apart by more
// than ((lowest - s) / (lowest + s))^x; that factor is solved for against the
// criterion's value at the last emitter, or for a flow variation against how
// far inside the other discharges' range the last one lies (it then leaves
// the variation as it was).
double criterionClearShift(const MarchState &m, const MarchRules &r) {
    const double x = r.powerLawProduct ? r.x : 0.5;
    if (!r.uniformityRules || !m.headsMoveLess || m.firstStop != 0 || m.n < 1 || m.qMax == 0)
        return 0;
    if (r.powerLawProduct && !r.archive && r.nozzleValue > 28)
        return 0; // a fixed discharge: no law of the head
    const double last =
        r.emissionUniformity ? 96.2 * m.qMin / (m.flow / m.n) : (m.qMax - m.qMin) / m.qMax;
    double spread = spreadKeepingUnmet(r.emissionUniformity, r.target, last);
    if (!r.emissionUniformity && m.beforeLastSet && m.q > 0)
        spread = std::min(spread, lastFlowInside(m.q, m.qMinBeforeLast, m.qMaxBeforeLast));
    return shiftWithinSpread(m.lowestHead, spread, x);
}

// Recording: sprinklers record every emitter, other products every tenth; a
// compensated dripline that reached the inlet head ends there. How the march
// ends, or nothing to go on.
std::optional<MarchEnd> recordEmitter(MarchState &m, const MarchRules &r, EmitterFlows &flows) {
    if (r.category3)
        return record(m) ? std::optional(MarchEnd::Finish) : std::nullopt;
    if (r.code != 0)
        if (const auto f = flows.lawAt(m.h))
            m.q = *f;
    if (m.n % 10 == 0) {
        if (r.code == 0 && m.h > r.H)
            return MarchEnd::Finish; // a compensated dripline reached the inlet head
        if (record(m))
            return MarchEnd::Finish;
    }
    return std::nullopt;
}

// One emitter: its discharge, the head step over one spacing towards the
// inlet, the uniformity stop and the record. How the march ends, or nothing
// to go on with the next emitter. A counted march goes on past the
// uniformity stop and notes where it came.
std::optional<MarchEnd> marchEmitter(MarchState &m, const MarchRules &r, EmitterFlows &flows,
                                     const MarchStepper &stepper, bool counted) {
    // An emitter at a head of 0 or below has no discharge to speak of: the
    // march stops, and its end head counts as too low.
    if (r.iterates && !(m.h > 0))
        return MarchEnd::NoHead;
    ++m.n;
    m.marched = m.marched + m.step;
    const double flowRate = emitterDischarge(m, r, flows);
    if (m.n == 1) {
        m.discharges[0] = m.q;
        m.heads[0] = m.h;
        m.qMin = m.q;
        m.qMax = m.q;
        m.recorded = 1;
    }
    m.flow = m.flow + m.q;
    m.dFlow = m.dFlow + flowRate * m.dh;

    // Head step over one spacing towards the inlet.
    if (m.flow > 0) {
        if (const auto gain = stepper.headGainAndRate(m.flow, m.step, m.slope)) {
            m.h = m.h + gain->value;
            const double rise = gain->rate * m.dFlow;
            m.headsMoveLess = m.headsMoveLess && rise >= 0;
            m.dh = m.dh + rise;
        }
        m.lowestHead = std::min(m.lowestHead, m.h);
        m.z = m.z + m.slope * m.step;
    }

    dischargeAtNewHead(m, r, flows);
    if (r.uniformityRules && uniformityMet(m, r)) {
        if (!counted)
            return record(m) ? MarchEnd::Finish : MarchEnd::EndCheck;
        if (m.firstStop == 0)
            m.firstStop = m.n;
    }
    return recordEmitter(m, r, flows);
}

// What every march of a run works with.
struct Marching {
    MarchState &m;
    const MarchRules &r;
    EmitterFlows &flows;
    const MarchStepper &stepper;
    const std::vector<ProfileSegment> &segments;
    double spacing;
};

// The ground ends at the emitter just marched: the march would end there.
bool groundEndsHere(const MarchState &m, const std::vector<ProfileSegment> &segments) {
    const int next = m.segment + 1;
    return m.marched >= m.segmentEnd &&
           (next >= int(segments.size()) || segments[next].length == 0);
}

// The head one emitter further on from where a march stopped, as a march of
// one more emitter reaches it; nothing where the ground ends there or the
// head has run out.
std::optional<double> nextEmitterHead(const Marching &g) {
    const MarchState &m = g.m;
    if (!(m.h > 0) || groundEndsHere(m, g.segments))
        return std::nullopt;
    // The next emitter lies on the next segment where this one ended here.
    double slope = m.slope;
    if (m.marched >= m.segmentEnd) {
        const ProfileSegment &next = g.segments[std::size_t(m.segment + 1)];
        slope = next.drop / next.length;
    }
    double rate = 0;
    const double flow = m.flow + emitterFlowAt(m.h, m.q, g.r, g.flows, rate);
    if (!(flow > 0))
        return m.h;
    const auto gain = g.stepper.headGain(flow, m.step, slope);
    return gain ? m.h + *gain : m.h;
}

// One march from the trial end head to its end; with emitters above 0, a
// counted march of that many emitters (it ends sooner only where the ground
// profile, the record table or the heads do).
// Only a march whose records are shown starts from emptied record tables; the
// searches' marches write over the slots they use and read none.
enum class Records { Shown, Unread };
MarchEnd march(const Marching &g, double endHead, int emitters = 0,
               Records records = Records::Shown) {
    MarchState &m = g.m;
    startMarch(m, g.r, endHead, g.spacing, records == Records::Shown);
    std::optional<MarchEnd> end = openSegment(m, g.segments, g.r.code);
    while (!end) {
        end = marchEmitter(m, g.r, g.flows, g.stepper, emitters > 0);
        if (!end && emitters > 1 && m.n == emitters - 1 && m.qMax != 0) {
            m.worstBeforeLast = m.worst;
            m.lowestBeforeLast = m.lowestHead;
            m.qMinBeforeLast = m.qMin;
            m.qMaxBeforeLast = m.qMax;
            m.beforeLastSet = true;
        }
        if (!end && emitters > 0 && m.n >= emitters)
            end = MarchEnd::Counted;
        if (!end && m.marched >= m.segmentEnd)
            end = openSegment(m, g.segments, g.r.code);
    }
    return *end;
}

// The end-head iteration: marches from a trial end head, corrected by half
// the miss while the misses really shrink, inside a bracket of end heads known
// to be too low (an inlet head below H, or a head of 0 or below on the way) or
// too high, so that every trial end head stays above 0. The lateral shown is
// the one at the crossing of H, decided as the lateral-length tables decide a
// cell (crossingLateral): a march in the band where the inlet head crosses H
// on its lateral, or on the high side of a jump between neighbouring emitters;
// where the inlet head jumps across the band, the lateral fed at exactly H
// before the first emitter count that fails, with a note.
struct Iteration {
    double endHead = 0;
    int marches = 0;
    bool fixedInlet = false; // the lateral fed at exactly H, with its note
    bool noResult = false;   // no lateral meets the inlet head
};

// The end check of a march that reached its end: US dripline units also
// record an unrecorded last emitter. True when the record table is full.
bool endCheckRecord(MarchState &m, const MarchRules &r) {
    return r.unit == 1 && m.n % 10 != 0 && record(m);
}

// The halving correction is followed while each march misses the inlet head
// by at most this share of the last miss, and for at most this many marches;
// then the bracket settles the end head. A correction that swings between
// two emitter counts shrinks its miss by next to nothing per march.
constexpr double kCorrectionDecrease = 0.75;
constexpr int kMaxCorrections = 12;

Iteration iterateEndHead(const Marching &g) {
    MarchState &m = g.m;
    const double H = g.r.H;
    Iteration it;
    it.endHead = H * (1 + 2 * g.r.target / 100);
    if (!g.r.iterates) {
        // A compensated dripline starts from a fixed head and ends without
        // an end check.
        it.marches = 1;
        if (march(g, it.endHead) != MarchEnd::Finish)
            endCheckRecord(m, g.r);
        return it;
    }
    auto trial = [&](double endHead) {
        const MarchEnd end = march(g, endHead, 0, Records::Unread);
        CrossingMarch c{CrossingEnd::Met, m.n, m.h, 0, m.q};
        c.rate = std::isfinite(m.dh) && m.dh > 0 ? m.dh : 0;
        c.profileEnd = m.profileEnded;
        if (end == MarchEnd::Finish)
            c.end = CrossingEnd::Final; // the record table filled: shown as it stands
        else if (end == MarchEnd::NoHead || !(m.h > 0))
            c.end = CrossingEnd::TooLow;
        else if (endCheckRecord(m, g.r))
            c.end = CrossingEnd::Final;
        if (c.end == CrossingEnd::Met && !m.profileEnded)
            c.nextInletHead = nextEmitterHead(g);
        if (c.end == CrossingEnd::Met && m.profileEnded)
            c.meetsAtHead = criterionHoldsWithin(m, g.r, std::fabs(m.h - H));
        return c;
    };
    auto counted = [&](double endHead, int emitters) {
        CountedMarch c;
        if (!(endHead > 0)) {
            // No bound from a far end of 0 here: the laws of the catalogue's
            // products need not give one.
            c.marches = 0;
            return c;
        }
        const MarchEnd end = march(g, endHead, emitters, Records::Unread);
        c.reached = end == MarchEnd::Counted && m.h > 0;
        c.tooLong = end == MarchEnd::EndCheck || end == MarchEnd::Finish;
        c.groundEnds = c.reached && groundEndsHere(m, g.segments);
        if (c.reached)
            c.nextInletHead = nextEmitterHead(g);
        c.inletHead = m.h;
        c.slope = std::isfinite(m.dh) && m.dh > 0 ? m.dh : 0;
        c.firstStop = m.firstStop;
        c.lastFlow = m.q;
        c.meetsNowhereAtH =
            c.reached && m.firstStop == 0 &&
            criterionHoldsWithin(m, g.r, std::fabs(m.h - H) + kFixedInletTolerance * H);
        c.failsAtH = c.reached && criterionFailsWithin(m, g.r, m.h - H, kFixedInletTolerance * H);
        if (c.reached)
            c.lastClearShift = criterionClearShift(m, g.r);
        return c;
    };
    double previousMiss = std::numeric_limits<double>::infinity();
    int corrections = 0;
    bool correcting = true;
    auto halving = [&](double endHead, const CrossingMarch &c) -> std::optional<double> {
        if (!correcting || c.end != CrossingEnd::Met ||
            (H - 0.1 < c.inletHead && c.inletHead < H + 0.15))
            return correcting = false, std::nullopt;
        const double miss = std::fabs(H - c.inletHead);
        correcting = miss <= kCorrectionDecrease * previousMiss && ++corrections <= kMaxCorrections;
        previousMiss = miss;
        if (!correcting)
            return std::nullopt;
        return endHead + (H - c.inletHead) / 2;
    };
    // Driplines record every tenth emitter; the profile or the record table
    // ends every longer count.
    CrossingSearch search{
        {H, 0.1, 0.15}, it.endHead, kLateralMaxMarches, 10 * kLateralRecordSlots, true};
    search.fallingGround = std::any_of(g.segments.begin(), g.segments.end(),
                                       [](const ProfileSegment &p) { return p.drop < 0; });
    const CrossingLateral lateral = crossingLateral(search, trial, counted, halving);
    it.marches = lateral.marches + (lateral.fixedInlet ? 1 : 0);
    if (!lateral.found) {
        it.noResult = true;
        return it;
    }
    // The lateral is marched again for its records: to its count where it is
    // fed at exactly H without meeting the criterion.
    it.endHead = lateral.endHead;
    it.fixedInlet = lateral.fixedInlet;
    const MarchEnd end = march(g, it.endHead, it.fixedInlet ? lateral.emitters : 0);
    if (end != MarchEnd::Finish)
        endCheckRecord(m, g.r);
    return it;
}

// Rescaling: the inlet emitter delivers exactly the reference discharge. A
// reference or discharge of 0 leaves everything as marched.
void rescale(MarchState &m, double qRef) {
    if (qRef == 0)
        return;
    const double f = m.q / qRef;
    if (f != 0 && std::isfinite(f)) {
        m.q = qRef; // q / f, without the rounding of the division
        m.qMin = m.qMin / f;
        m.qMax = m.qMax / f;
        m.flow = m.flow / f;
        for (double &d : m.discharges)
            d = d / f;
    }
}

// A march that ran away gives figures that are no numbers a user could read:
// the run stops with a line instead of showing them.
bool showable(const MarchState &m, const Iteration &it, double H) {
    const auto within = [](double v) { return std::fabs(v) <= kMaxLateralResult; };
    const double ratio = m.h / H;
    if (!(within(m.h) && within(m.q) && within(m.flow) && within(m.qMin) && within(m.qMax) &&
          within(m.z) && within(ratio) && within(it.endHead) && within(m.marched)))
        return false;
    for (int i = 0; i < m.recorded; ++i)
        if (!(within(m.heads[i]) && within(m.discharges[i]) && within(m.elevations[i]) &&
              (ratio == 0 || within(m.heads[i] / ratio))))
            return false;
    return true;
}

// What the march leaves in the shared state and in the run's record.
void keepMarch(SharedState &s, LateralResult &res, MarchState &m, const Iteration &it,
               const MarchRules &r, const RunInputs &in, double qRef) {
    // The length of whole spacings marched (the march adds one spacing at a
    // time, and that sum can fall short of the whole number it stands for).
    const double marched = wholeSpacings(m.n, in.spacing);
    s.EndHead = it.endHead;
    s.MarchHead = m.h;
    s.EmitterFlow = m.q;
    s.SelectedDischarge = qRef;
    s.MarchedLength = marched;
    s.SegmentEnd = m.segmentEnd;

    m.heads.resize(m.recorded);
    m.discharges.resize(m.recorded);
    m.elevations.resize(m.recorded);
    res.emitterHeads = std::move(m.heads);
    res.emitterDischarges = std::move(m.discharges);
    res.emitterElevations = std::move(m.elevations);
    res.marches = it.marches;
    res.fixedInlet = it.fixedInlet;
    res.emitterCount = m.n;
    res.requiredInletHead = r.H;
    res.computedInletHead = m.h;
    res.headRatio = m.h / r.H;
    res.endHead = it.endHead;
    res.inletEmitterFlow = m.q;
    res.referenceFlow = qRef;
    res.lateralDischarge = m.flow;
    res.minDischarge = m.qMin;
    res.maxDischarge = m.qMax;
    res.elevationSum = m.z;
    res.segmentSlope = m.slope;
    res.emitterSpacing = in.spacing;
    res.lateralLengthM = in.lateralLengthM;
    res.marchedLength = marched;
}

} // namespace

std::string noMicroLawError(const SharedState &s, const std::string &nozzle) {
    const std::string product = productInHand(s);
    return "     -Error-      Nozzle " + nozzle + " Not In The " +
           (product.empty() ? std::string("Micro-Sprinkler") : product) + " Table: Choose A Row";
}

std::string noArchiveLawError(const SharedState &s) {
    const std::string product = productInHand(s);
    return "     -Error-      No Emitter Law For " +
           (product.empty() ? std::string("This Sprinkler") : product) +
           ": Choose Another In Its Catalogue";
}

LateralResult runLateral(SharedState &s, const LateralBoxes &b) {
    clearVectorState(); // "Calculate" runs where the window has just painted
    LateralResult res;
    // Every box is wholly a number in its physical range before any of them
    // is read; a refused run changes nothing.
    res.inputError = checkLateralBoxes(b, s.UnitSystem.num());
    if (!res.inputError.empty())
        return res;
    const RunInputs in = readInputs(s, b);
    if (const char *refused = inputRefusal(in)) {
        res.inputError = refused;
        return res;
    }
    startRun(s, b, in);
    std::vector<ProfileSegment> segments = cutGroundProfile(s, Val(b.txtm1), in.lateralLengthM);

    const ProductSetup setup = setUpProduct(s, b);
    if (std::string refused = productRefusal(setup, s, b); !refused.empty()) {
        res.inputError = std::move(refused);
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
    // Emitters so close that the pipe between two of them has no length for
    // friction: the march would turn friction into a gain, and the pressure
    // would climb along level ground.
    if (!spacingAllowsMarch(in.spacing, pipe.lengthE)) {
        res.inputError = kInputErrorLead + closeEmittersRefusal(Val(b.txtm), pipe.lengthE,
                                                                spacingBoxUnit(s.UnitSystem.num()));
        return res;
    }
    res.pipeSizeNumber = setup.pipeSizeNumber;
    res.nozzleDiameterText = setup.nozzleDiameterText;

    const MarchRules rules = marchRules(s, b, setup, in.inletHead);
    EmitterFlows flows(s, b, rules);
    const double qRef = referenceDischarge(s, rules, flows);
    MarchState m(s.EmitterFlow.num());
    const MarchStepper stepper(pipe);
    const Iteration it = iterateEndHead({m, rules, flows, stepper, segments, in.spacing});
    // No end head gives a lateral that meets the inlet head: nothing to show.
    if (it.noResult) {
        res.inputError = kNoResultError;
        return res;
    }
    rescale(m, qRef);
    if (!showable(m, it, rules.H)) {
        res.inputError = kNoResultError;
        return res;
    }
    keepMarch(s, res, m, it, rules, in, qRef);
    res.segments = std::move(segments);

    formLateralResults(s, b, res);

    // Close: sprinkler laterals offer the first outlet and keep no emitter
    // law; dripline runs with a law offer the flushing analysis.
    if (rules.category3) {
        res.showFirstOutlet = true;
        s.EmitterK = 0;
    }
    res.showFlushing = s.EmitterK.num() > 0;
    res.runDone = m.n > 0;
    return res;
}
