#include "lateral/flushing.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "common/vbtext.h"

namespace {

// A march of more emitters than this is taken as a mistyped spacing.
constexpr long long kMaxFlushSteps = 10'000'000;

// The dry emitters of a march as it meets them, from the open end on.
class DryStretches {
public:
    // An emitter `fromEnd` m from the open end, dry or not.
    void emitter(double fromEnd, bool isDry) {
        if (isDry) {
            if (!wasDry_)
                ++stretches_;
            if (first_ < 0)
                first_ = fromEnd;
            last_ = fromEnd;
            groundAtLast_ = ground_;
        }
        wasDry_ = isDry;
    }
    // One spacing on toward the inlet over ground of this slope (its fall
    // toward the inlet over its length).
    void step(double spacing, double slope) {
        ground_ -= spacing * slope;
        highest_ = std::max(highest_, ground_);
        steepest_ = std::max(steepest_, std::abs(spacing * slope));
    }
    void into(FlushMarchResult &r, double length, double spacing) const {
        if (first_ < 0)
            return;
        r.dryFrom = length - last_;
        r.dryTo = length - first_;
        r.dryStretches = stretches_;
        // A crest: the ground is highest there and falls toward the inlet
        // too, not a plateau that runs on to it.
        r.dryFromCrest =
            groundAtLast_ >= highest_ - steepest_ && ground_ < groundAtLast_ - steepest_;
        r.dryToFarEnd = first_ <= 2 * spacing;
    }

private:
    double ground_ = 0, highest_ = 0, steepest_ = 0;
    double first_ = -1, last_ = -1, groundAtLast_ = 0;
    int stretches_ = 0;
    bool wasDry_ = false;
};

} // namespace

void FlushSegments::advance(double marched) {
    if (level)
        return;
    ++k;
    if (k >= int(list.size()) || !(list[std::size_t(k)].length > 0)) {
        level = true;
        end = marched;
        slope = 0;
        return;
    }
    end = list[std::size_t(k)].length + marched;
    slope = list[std::size_t(k)].drop / list[std::size_t(k)].length;
}

double flushEndFlow(double velocityCmPerS, double innerDiameter) {
    return ((3.6 * velocityCmPerS) * std::pow(innerDiameter / 20, 2)) * 3.141592654;
}

double flushEndHead(double endFlow, double innerDiameter) {
    // A pipe without a bore has no open end to drive; its march is refused.
    if (!(innerDiameter > 0))
        return 0;
    const double r = (endFlow / 39.6) / (innerDiameter * innerDiameter);
    return 10 * (r * r);
}

FlushMarchResult flushMarch(const FlushLateral &lat, double endHead, double endFlow) {
    FlushMarchResult r;
    const double s = lat.spacing;
    if (!(s > 0)) {
        r.note = "Emitter spacing 0: no flushing march";
        return r;
    }
    const FlushStep step(lat.pipe);
    if (!step.hasBore()) {
        r.note = "Lateral inner diameter 0: no flushing march";
        return r;
    }
    if (lat.length / s > double(kMaxFlushSteps)) {
        r.note = "Too many emitters: no flushing march";
        return r;
    }

    // A profile without a second point is one segment of the whole lateral.
    std::vector<ProfileSegment> list = lat.segments;
    if (list.size() < 2)
        list.resize(2);
    if (!(list[1].length > 0))
        list[1].length = lat.length;
    FlushSegments seg{list};
    seg.advance(0);

    // The open end stands at its own head; the ground's rise or fall enters
    // spacing by spacing on the way to the inlet.
    double head = endHead;
    double q = endFlow;
    double marched = 0;
    double emitterFlow = 0;
    // The ground's height at each emitter above the open end's, for where a
    // part-full stretch lies.
    DryStretches dry;
    for (double x = 0; x <= lat.length; x += s) {
        marched += s;
        dry.emitter(marched - s, !(head > 0));
        if (!(head > 0)) {
            // The pipe runs part-full here: its emitters let air in, so the
            // head is that of the open air and they give no water.
            emitterFlow = 0;
            ++r.dryEmitters;
        } else if (lat.nominalFlow) {
            emitterFlow = lat.emitterK;
        } else if (const auto p = checkedPow(head, lat.emitterX)) {
            emitterFlow = lat.emitterK * *p;
        } else {
            r.note = "Heads out of range: no flushing result";
            return r;
        }
        q += emitterFlow;
        const auto next = step.next(head, q, s, seg.slope);
        if (!next) {
            r.note = "Heads out of range: no flushing result";
            return r;
        }
        // Where the full pipe's head would fall below 0 the water runs by
        // gravity, part-full, at the head of the open air: the march goes on
        // from 0, and no head below 0 is carried towards the inlet.
        head = std::max(0.0, *next);
        dry.step(s, seg.slope);
        ++r.steps;
        if (marched >= seg.end)
            seg.advance(marched);
    }
    r.marched = true;
    r.inletHead = head;
    r.inletFlow = q;
    r.marchedLength = marched;
    r.segmentEnd = seg.end;
    r.emitterFlow = emitterFlow;
    r.segmentSlope = seg.slope;
    dry.into(r, lat.length, s);
    return r;
}

double flushNeededHead(const FlushMarchResult &r) {
    return std::max(0.0, r.inletHead);
}

std::string flushGroundNote(const std::string &className, const std::string &velocityText,
                            const std::string &unit, const FlushMarchResult &r, double spacing,
                            bool us) {
    // A march dry from its open end (no velocity to speak of) flushes
    // nothing, and says nothing of the ground.
    if (!r.marched || r.dryEmitters >= r.steps)
        return {};
    if (!(r.inletHead > 0))
        return className + ": no head needed; the slope alone gives " + velocityText + " " + unit +
               " or more.";
    if (r.dryEmitters == 0)
        return {};
    // To 0.1 below 10 (of the unit shown), else whole.
    const auto rounded = [](double v) { return v < 10 ? Int(v * 10 + 0.5) / 10 : Int(v + 0.5); };
    const auto shown = [&](double metres) {
        return us ? NumText(rounded(metres / kMetresPerFootLateral)) + " ft"
                  : NumText(rounded(metres)) + " m";
    };
    const std::string stretch = shown(r.dryEmitters * spacing);
    // Where the stretch lies, in lengths from the inlet.
    std::string where;
    const bool fromInlet = shown(r.dryFrom) == shown(0);
    if (r.dryStretches == 1 && r.dryToFarEnd && fromInlet)
        where = "the whole lateral";
    else if (r.dryStretches == 1 && r.dryToFarEnd)
        where = "the last " + stretch + ", from " +
                (r.dryFromCrest ? "the crest at " + shown(r.dryFrom)
                                : shown(r.dryFrom) + " along the lateral") +
                " to the far end";
    else if (r.dryStretches == 1)
        where =
            stretch + ", from " + shown(r.dryFrom) + " to " + shown(r.dryTo) + " along the lateral";
    else
        where = stretch + " in all, between " + shown(r.dryFrom) + " and " + shown(r.dryTo) +
                " along the lateral";
    return className + ": the pipe runs part-full by gravity over " + where +
           ", where the ground takes its head to 0.";
}

std::string flushDischargeText(double endFlow, bool us) {
    if (us)
        return "Flushing Dischrge " + NumText(Int(0.5 + kGallonsPerLitreFlushing * endFlow)) +
               " gph";
    return "Flushing Discharge " + NumText(Int(0.5 + endFlow)) + " l/h";
}

std::string flushHeadText(double inletHeadBar, bool us) {
    if (us)
        return "Head Pressure " + NumText(Int(0.5 + kPsiPerBar * inletHeadBar)) + " psi";
    return "Head Pressure " + NumText(Int(0.5 + 10 * inletHeadBar) / 10) + " bar";
}

std::string flushLateralText(double inletFlow, bool us) {
    if (us)
        return "Lateral Discharge " + NumText(Int(0.5 + kGallonsPerLitreFlushing * inletFlow)) +
               " gph";
    return "Lateral Discharge " + NumText(Int(0.5 + inletFlow)) + " l/h";
}

std::string flushDrainageOutletWords(bool farEnd) {
    return farEnd ? "Drainage outlet at the far end." : "Drainage outlet at the feed end.";
}

std::string flushTypedStartWords(double typedPressure, const std::string &className,
                                 double classHeadMetres, bool us) {
    const std::string unit = us ? " psi" : " bar";
    // As the head pressure under the class's box shows it.
    const std::string needs = Trim(flushHeadText(classHeadMetres / 10, us).substr(14));
    return "Started at the typed " + NumText(typedPressure) + unit + "; " + className +
           " alone needs " + needs + ".";
}
