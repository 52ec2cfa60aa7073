/*
 * Turns can catches, stored or typed, into one Profile, and from it computes the calibrated radius
 * curve, bar heights and printed axis labels. buildRadiusCurve takes point count and area sum from
 * the profile, then divides the sum by the discharge to get the factor that scales each catch. The
 * printed rate labels reuse that factor, so the curve must be built first.
 */
#include "distribution/radial_profile.h"

#include <algorithm>

#include "common/units.h"
#include "common/vbtext.h"

namespace radial {

Profile profileFromRecord(const RadialTestRecord &r) {
    Profile p;
    for (int k = 0; k <= 70; ++k)
        p.cell[k + 1] = r.catchValue(k);
    return p;
}

Profile profileFromEntries(const std::vector<std::string> &catches) {
    Profile p;
    const int n = std::min<int>(static_cast<int>(catches.size()), 100);
    for (int k = 0; k < n; ++k)
        p.cell[k + 1] = Val(catches[k]);
    return p;
}

int curveExtent(const Profile &p) {
    int last = 0;
    for (int i = 1; i <= 99; ++i)
        if (p.cell[i] > 0)
            last = i;
    // The extra point ends the curve one can past the last catch; searching only to 99 keeps it
    // within cell 100.
    return last + 1;
}

double areaWeightedSum(const Profile &p, double canSpacingTimes10) {
    // 22/7 as the single-precision constant the curve has always used.
    const double pi = static_cast<double>(22.0f / 7.0f);
    const double s = canSpacingTimes10;
    double w = 0;
    // Ring i has circumference 2 * pi * i * s and width s, hence s twice.
    for (int i = 1; i <= 99; ++i)
        w = w + p.cell[i] * s * 2 * i * s * pi;
    return w;
}

double rateOfCatch(double c, double calibration, double unitSystem) {
    switch (dischargeUnit(unitSystem)) {
    case DischargeUnit::GallonsPerMinute:
        return c * 10 * kInchesPerHourPerGphPerSqFt * 60000 / calibration / 100;
    case DischargeUnit::GallonsPerHour:
        return c * 10000 * kInchesPerHourPerGphPerSqFt / calibration / 100;
    case DischargeUnit::CubicMetresPerHour:
        break;
    }
    // The net factor 100000 is 100 for the squared tenths of a metre in F times 1000 mm per metre.
    return c * 10000000 / calibration / 100;
}

std::string guardedDischargeText(std::string_view text) {
    std::string t = LTrim(text);
    // Text without a leading number also reads as 0 and becomes "1"; a negative number passes
    // through.
    if (Val(t) == 0)
        return "1";
    return t;
}

RadiusCurve buildRadiusCurve(const Profile &p, double canSpacing, double canSpacingTimes10,
                             double discharge, double unitSystem) {
    RadiusCurve c;
    c.points = curveExtent(p);
    c.areaSum = areaWeightedSum(p, canSpacingTimes10);
    for (int k = 1; k <= c.points; ++k) {
        c.distance.push_back(k * canSpacing);
        c.catches.push_back(p[k]);
    }
    // Own tests along a radius are calibrated like every other test: the
    // water of the whole circle equals the discharge.
    if (canSpacingTimes10 <= 0) {
        // Tested first: a spacing of 0 also makes areaSum 0 and would be reported as no catch.
        c.message = "The can spacing must be above 0.";
    } else if (c.areaSum <= 0) {
        c.message = "The test has no catch.";
    } else if (discharge <= 0) {
        c.message = "The discharge must be above 0.";
    } else {
        c.calibration = c.areaSum / discharge;
        c.calibrated = true;
        for (int k = 1; k <= c.points; ++k)
            c.rate.push_back(rateOfCatch(p[k], c.calibration, unitSystem));
    }
    return c;
}

std::vector<double> canGridBars(const Profile &p) {
    std::vector<double> bars;
    for (int k = 1; k <= 100; ++k)
        if (p.cell[k] > 0)
            bars.push_back(p.cell[k]);
    return bars;
}

double printedCurveMaxCatch(const Profile &p, int points) {
    double m = 0;
    // With 100 points the last read is cell 101, which operator[] gives as 0.
    for (int j = 0; j <= points; ++j)
        m = std::max(m, p[j + 1]);
    return m;
}

std::string printedDistanceLabel(int j, double canSpacing, double unitSystem) {
    if (unitSystem > 0)
        return Str(Int(j * canSpacing + 0.5)) + " ft.";
    // Cut, not rounded: can 3 at 0.25 m gives 7.5, then 7, then 0.7.
    return Str(Int(10 * j * canSpacing) / 10) + " m.";
}

std::string printedRateLabel(int m, double maxCatch, const RadiusCurve &curve, double unitSystem) {
    if (!curve.calibrated)
        return {};
    const double rate = rateOfCatch(m * maxCatch / 20, curve.calibration, unitSystem);
    if (unitSystem > 0) {
        // Rates in in/h are small: the labels, a quarter of the top rate
        // apart, take as many decimals (two at least) as show that quarter
        // to two figures, so that equal steps read as equal.
        const double quarter = rateOfCatch(maxCatch / 4, curve.calibration, unitSystem);
        // A quarter of 0.03 in/h gives 3 at k = 100 and 30 at k = 1000, so three decimals; six is
        // the limit.
        double k = 100;
        while (quarter > 0 && quarter * k < 10 && k < 1e6)
            k *= 10;
        return Trim(Str(Int(k * rate + 0.5) / k)) + " in/h";
    }
    return Trim(Str(Int(10 * rate + 0.5) / 10)) + " mm/h";
}

} // namespace radial
