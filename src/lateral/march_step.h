#pragma once
// The emitter-by-emitter step that every lateral march shares: the head gained
// over one emitter spacing towards the inlet from Hazen-Williams friction, the
// local loss of one emitter insertion and the ground slope. The lateral
// analysis, the dripline catalogue's length tables, the flushing runs and the
// lateral-length tables all march with it; each gives its own friction factor.

#include <cmath>
#include <optional>

// Friction factors of the marches: the lateral analysis and the flushing runs
// use 0.333, the dripline catalogue's metric tables 0.3333, the lateral-length
// tables divide by 3. Each march keeps its own value on purpose.
inline constexpr double kLateralFriction = 0.333;

// The length of n whole spacings of S (m): n * S with the rounding error of
// the sum or product taken off at a nanometre, so that a length cut to whole
// metres or rounded to half of one never loses a spacing (240 spacings of
// 0.3 m added one by one come to 71.99999999999967, and cut to 71).
inline double wholeSpacings(long long n, double spacing) {
    return std::round(double(n) * spacing * 1e9) / 1e9;
}

// Pipe and emitter constants of a march: inside diameter D (mm), insertion loss
// c * Q^m (Q in l/h, loss in m) and the length term e (m) of the friction
// length S - 0.07 + e per spacing.
struct MarchPipe {
    double innerDiameter = 0;
    double insertionC = 0;
    double insertionM = 0;
    double lengthE = 0;
};

// The pipe length (m) that friction acts over in one spacing S (m): the
// spacing less the 0.07 m an emitter takes, plus the product's length term e.
inline double frictionLength(double spacing, double lengthE) {
    return spacing - 0.07 + lengthE;
}

// Whether a march over emitters S (m) apart means anything: at a friction
// length of 0 or below the pipe between two emitters has no length, and the
// friction term would turn into a gain of head. Every march refuses such
// spacings before it starts.
inline bool spacingAllowsMarch(double spacing, double lengthE) {
    return frictionLength(spacing, lengthE) > 0;
}

// The spacing (m) that a product's emitters must stand further apart than.
inline double closestMarchSpacing(double lengthE) {
    return 0.07 - lengthE;
}

// x^y as the program's arithmetic has it, or nothing where it has no value: a
// negative base with a fractional exponent, zero to a negative power, or a
// result too large to hold. Callers skip the step that needed it.
std::optional<double> checkedPow(double x, double y);

// checkedPow with one exponent for many bases: the tests on the exponent are
// made once, so that a march pays only for the power itself.
class CheckedPower {
public:
    explicit CheckedPower(double y)
        : y_(y), zero_(y == 0), fractional_(y != std::floor(y)), negative_(y < 0) {}
    std::optional<double> operator()(double x) const {
        if (zero_)
            return 1.0; // every base, 0 included
        if (x < 0 && fractional_)
            return std::nullopt; // no real value
        if (x == 0 && negative_)
            return std::nullopt; // division by zero
        const double r = std::pow(x, y_);
        if (!std::isfinite(r))
            return std::nullopt; // overflow
        return r;
    }

private:
    double y_;
    bool zero_, fractional_, negative_;
};

// Head (m) gained over one spacing S (m) towards the inlet with the flow Q
// (l/h) in the pipe and the ground slope (drop per m, positive where the ground
// falls towards the inlet):
//   friction * Q^1.852 * (S - 0.07 + e) / D^4.872 + c * Q^m + slope * S.
// Nothing when it cannot be formed (no bore: D <= 0; a power without value;
// overflow): the caller then keeps its head unchanged, as a failed step leaves
// it.
std::optional<double> marchHeadStep(double flow, double spacing, double slope,
                                    const MarchPipe &pipe, double friction = kLateralFriction);

// The same step for a whole march over one pipe: the pipe's D^4.872 is worked
// out once.
class MarchStepper {
public:
    explicit MarchStepper(const MarchPipe &pipe, double friction = kLateralFriction);
    std::optional<double> headGain(double flow, double spacing, double slope) const;

    // The same gain with its rate of change with the flow (m per l/h), for
    // marches that follow how their heads move with the far-end head.
    struct Gain {
        double value;
        double rate;
    };
    std::optional<Gain> headGainAndRate(double flow, double spacing, double slope) const;

private:
    MarchPipe pipe_;
    double friction_;
    std::optional<double> borePower_; // D^4.872; nothing for a pipe without a bore
};

// The dripline catalogue's table marches add one spacing's losses to a head
// (or to an accumulated loss) in their own order of operations:
//   head + c * Q^m + friction * Q^1.852 * (S - 0.07 + e) / D^4.872
// The regular tables use 0.3333 in metric and 0.333 in US units, the
// pressure-compensated table 0.333 in both.
inline constexpr double kDriplineFrictionMetric = 0.3333;
inline constexpr double kDriplineFrictionUS = 0.333;
inline constexpr double kCompensatedFriction = 0.333;

class DriplineStep {
public:
    DriplineStep(const MarchPipe &pipe, double friction);
    // Nothing when the pipe has no bore or a power has no value; the caller
    // then gives up the march.
    std::optional<double> next(double head, double flow, double spacing) const;

private:
    MarchPipe pipe_;
    double friction_;
    std::optional<double> borePower_;
};

// The step of the regular tables' march towards 10 % flow variation.
inline DriplineStep regularDriplineStep(const MarchPipe &pipe, bool us) {
    return DriplineStep(pipe, us ? kDriplineFrictionUS : kDriplineFrictionMetric);
}
// The step of the pressure-compensated table's march towards a 15 m loss.
inline DriplineStep compensatedDriplineStep(const MarchPipe &pipe) {
    return DriplineStep(pipe, kCompensatedFriction);
}

// The flushing marches' step, in their own order of operations:
//   head + ((c * Q^m + (S - 0.07 + e) * Q^1.852 / D^4.872 * 0.333) + S * slope)
// The velocity boxes and the block runs both take it, so that their heads
// agree to the last bit.
class FlushStep {
public:
    explicit FlushStep(const MarchPipe &pipe);
    bool hasBore() const { return borePower_.has_value(); }
    // Nothing when the pipe has no bore, a power has no value or the head
    // runs out of range; the caller then gives up the march.
    std::optional<double> next(double head, double flow, double spacing, double slope) const;

private:
    MarchPipe pipe_;
    std::optional<double> borePower_;
    CheckedPower insertionPower_;
    CheckedPower frictionPower_;
};
