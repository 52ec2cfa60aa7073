#include "lateral/pressure_curve.h"

#include <algorithm>

#include "common/vbtext.h"
#include "lateral/march_step.h"

PressureCurve pressureCurve(const PressureCurveInputs &in) {
    PressureCurve c;
    const double unit = in.unitSystem.num();
    c.graphTitle = "Lateral Pressure Curve";
    c.bottomTitle = "Pressure Profile - From Lateral End (m.)";
    if (unit > 0)
        c.bottomTitle = "Pressure Profile - From Lateral End (ft)";
    c.leftTitle = "Bar";
    if (unit > 0)
        c.leftTitle = "psi";

    c.curveStep = in.curveStep.num();
    if (c.curveStep <= 0)
        c.curveStep = 1;

    const double length = Val(in.txtm1);
    const double spacing = Val(in.txtm);
    // A spacing of 0 gives no number of points; a negative one a negative
    // count. Either way there is nothing to plot.
    if (!(spacing > 0))
        return c;
    double np = 0;
    if (unit == 0)
        np = Int(1 + c.curveStep * (length / 10 / spacing));
    else if (unit == 1)
        np = Int(1 + c.curveStep * (length * 1.2 / spacing));
    else
        np = Int(1 + c.curveStep * (length / spacing) / 10);
    if (!(np >= 1))
        return c;
    c.numPoints = int(std::min(np, double(kMaxCurvePoints)));
    c.drawn = true;

    // Point 1 is grid row Rows - NP, the last point the last grid row; rows
    // before row 1 (the header and above) plot 0.
    const int rows = int(in.pressures.size()) + 1;
    c.firstComputed = std::max(1, c.numPoints - rows + 2);
    c.values.reserve(std::size_t(c.numPoints));
    for (int i = c.numPoints; i >= 1; --i) {
        const int r = rows - i;
        c.values.push_back(r <= 0 ? 0.0 : Val(Trim(in.pressures[std::size_t(r - 1)])));
    }

    // One label per plotted step of k whole metres (feet). A step below one
    // unit cannot advance the labels, so the points stay unlabelled then.
    double labelSpacing = in.emitterSpacing;
    if (unit == 1)
        labelSpacing = spacing / 12;
    else if (unit > 1)
        labelSpacing = spacing;
    const double k = Int(wholeSpacings(10, labelSpacing) / c.curveStep);
    if (k >= 1) {
        for (double x = 1; x <= length && int(c.labels.size()) < c.numPoints; x += k)
            c.labels.push_back(NumText(Int(x - 1)));
    }
    return c;
}
