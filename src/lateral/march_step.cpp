#include "lateral/march_step.h"

#include <cmath>

std::optional<double> checkedPow(double x, double y) {
    if (x < 0 && y != std::floor(y))
        return std::nullopt; // no real value
    if (x == 0 && y < 0)
        return std::nullopt; // division by zero
    const double r = std::pow(x, y);
    if (!std::isfinite(r))
        return std::nullopt; // overflow
    return r;
}

std::optional<double> marchHeadStep(double flow, double spacing, double slope,
                                    const MarchPipe &pipe, double friction) {
    // A pipe without a bore has no friction head to form.
    if (!(pipe.innerDiameter > 0))
        return std::nullopt;
    const auto q1852 = checkedPow(flow, 1.852);
    const auto d4872 = checkedPow(pipe.innerDiameter, 4.872);
    const auto qm = checkedPow(flow, pipe.insertionM);
    if (!q1852 || !d4872 || !qm || *d4872 == 0)
        return std::nullopt;
    const double gain = friction * *q1852 * (spacing - 0.07 + pipe.lengthE) / *d4872 +
                        pipe.insertionC * *qm + slope * spacing;
    if (!std::isfinite(gain))
        return std::nullopt;
    return gain;
}
