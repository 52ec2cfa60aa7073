/*
 * Forms the head change over one emitter spacing in three variants that differ in terms and order
 * of operations. Each class works out its bore power once, in the constructor, so a step only
 * raises the flow to two exponents and combines the terms. A step that has no finite value comes
 * back empty, and callers must test for that before using it.
 */
#include "lateral/march_step.h"

#include <cmath>

std::optional<double> checkedPow(double x, double y) {
    return CheckedPower(y)(x);
}

namespace {

std::optional<double> borePower(double innerDiameter) {
    // A pipe without a bore has no friction head to form.
    if (!(innerDiameter > 0))
        return std::nullopt;
    const auto p = checkedPow(innerDiameter, 4.872);
    // A tiny bore can underflow to 0 here, D = 1e-70 for instance, and the friction term would
    // then divide by zero.
    if (!p || *p == 0)
        return std::nullopt;
    return p;
}

} // namespace

MarchStepper::MarchStepper(const MarchPipe &pipe, double friction)
    : pipe_(pipe), friction_(friction), borePower_(borePower(pipe.innerDiameter)) {}

std::optional<MarchStepper::Gain> MarchStepper::headGainAndRate(double flow, double spacing,
                                                                double slope) const {
    if (!borePower_)
        return std::nullopt;
    const auto q1852 = checkedPow(flow, 1.852);
    const auto qm = checkedPow(flow, pipe_.insertionM);
    if (!q1852 || !qm)
        return std::nullopt;
    // The spacing is not tested here: S = 0.05 with e = 0 gives a length of -0.02 and negative
    // friction, so callers must refuse it first.
    const double friction = friction_ * *q1852 * (spacing - 0.07 + pipe_.lengthE) / *borePower_;
    const double insertion = pipe_.insertionC * *qm;
    const double gain = friction + insertion + slope * spacing;
    if (!std::isfinite(gain))
        return std::nullopt;
    // A term a * Q^n has the derivative n * term / Q, so the finished terms are reused; the slope
    // term does not depend on the flow and drops out. Zero flow takes rate 0 to avoid the
    // division.
    const double rate = flow > 0 ? (1.852 * friction + pipe_.insertionM * insertion) / flow : 0;
    return Gain{gain, std::isfinite(rate) ? rate : 0};
}

std::optional<double> MarchStepper::headGain(double flow, double spacing, double slope) const {
    const auto gain = headGainAndRate(flow, spacing, slope);
    return gain ? std::optional(gain->value) : std::nullopt;
}

std::optional<double> marchHeadStep(double flow, double spacing, double slope,
                                    const MarchPipe &pipe, double friction) {
    return MarchStepper(pipe, friction).headGain(flow, spacing, slope);
}

DriplineStep::DriplineStep(const MarchPipe &pipe, double friction)
    : pipe_(pipe), friction_(friction), borePower_(borePower(pipe.innerDiameter)) {}

std::optional<double> DriplineStep::next(double head, double flow, double spacing) const {
    if (!borePower_)
        return std::nullopt;
    const auto qm = checkedPow(flow, pipe_.insertionM);
    const auto q1852 = checkedPow(flow, 1.852);
    if (!qm || !q1852)
        return std::nullopt;
    const double h = head + pipe_.insertionC * *qm +
                     friction_ * *q1852 * (spacing - 0.07 + pipe_.lengthE) / *borePower_;
    if (!std::isfinite(h))
        return std::nullopt;
    return h;
}

FlushStep::FlushStep(const MarchPipe &pipe)
    : pipe_(pipe), borePower_(borePower(pipe.innerDiameter)), insertionPower_(pipe.insertionM),
      frictionPower_(1.852) {}

std::optional<double> FlushStep::next(double head, double flow, double spacing,
                                      double slope) const {
    if (!borePower_)
        return std::nullopt;
    const auto qm = insertionPower_(flow);
    const auto q1852 = frictionPower_(flow);
    if (!qm || !q1852)
        return std::nullopt;
    // The factor is multiplied in last, and the losses are summed before the head joins them;
    // regrouping could change the last bits.
    const double friction = (((spacing - 0.07) + pipe_.lengthE) * *q1852) / *borePower_ * 0.333;
    const double h = head + ((pipe_.insertionC * *qm + friction) + spacing * slope);
    if (!std::isfinite(h))
        return std::nullopt;
    return h;
}
