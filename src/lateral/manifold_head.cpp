/*
 * Walks the distributer lateral by lateral from the start head, adding each section's friction and
 * then the next lateral's flow, in metres and l/h throughout, and turns to US units only for the
 * captions.
 */
#include "lateral/manifold_head.h"

#include <cmath>

#include "common/units.h"
#include "common/vbtext.h"

namespace {

bool us(const ManifoldWalkInputs &in) {
    return in.unitSystem.num() > 0;
}

} // namespace

double manifoldStartHead(const ManifoldWalkInputs &in) {
    double head = in.inletPressure * kHeadMetresPerBar;
    if (us(in))
        head = head / kPsiPerBar;
    return head;
}

std::optional<ManifoldWalk> manifoldWalk(const ManifoldWalkInputs &in) {
    const double y = in.distance;
    const double d = in.innerDiameter;
    if (!(y > 0) || !(d > 0))
        return std::nullopt;
    const double q1 = us(in) ? in.lateralDischarge / kGallonsPerLitreFlushing : in.lateralDischarge;
    const double d4872 = std::pow(d, 4.872);

    ManifoldWalk w;
    w.head = manifoldStartHead(in);
    double q = 0;
    // The position grows by repeated addition, as the walk counts its laterals.
    for (double x = y; x <= in.walkEnd; x += y) {
        if (w.laterals == kMaxManifoldLaterals || x + y == x)
            return std::nullopt;
        // Friction is added before the flow grows, so the first section carries nothing: y = 2 and
        // N = 7 give three laterals, with friction for 0, 1 and 2 laterals' flow.
        w.head += y * std::pow(q, 1.852) / d4872 / 3;
        q += q1;
        ++w.laterals;
    }
    w.flow = q;
    if (us(in)) {
        w.Label27 = "Head Pressure " + Trim(Str(Int(0.5 + kPsiPerBar * w.head) / 10)) + " psi";
        w.Label28 =
            "Lateral Discharge " + Trim(Str(Int(0.5 + kGallonsPerLitreFlushing * q))) + " gph";
    } else {
        // Rounds to a tenth: 12.34 m gives Int(123.9) / 10 = 12.3.
        w.Label27 = "Head Pressure " + Trim(Str(Int(0.5 + w.head * 10) / 10)) + " m";
        w.Label28 = "Lateral Discharge " + Trim(Str(Int(0.5 + q))) + " l/h";
    }
    return w;
}
