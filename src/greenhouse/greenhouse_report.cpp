#include "greenhouse/greenhouse_report.h"

#include "common/vbtext.h"
#include "distribution/radial_profile.h"

namespace greenhouse_report {

const CurvePlace kInterCurve{"Inter Line  Radius Curve", 3500, 4000, 8000, 8050};
const CurvePlace kFirstEndCurve{"First/End Line Radius Curve", 10000, 10500, 14500, 14550};

namespace {

constexpr PrintColor kDarkBlue = 0x000080;

void printAt(ReportPrinter &p, double x, double y, const std::string &text) {
    p.moveTo(x, y);
    p.print({text});
}

// The test as the distribution window holds it (cans 1..71 of the record), so
// that its radius curve is calibrated here exactly as the distribution test
// report calibrates it: the water of the whole circle equals the discharge.
radial::RadiusCurve calibratedCurve(const Sprinkler &s, double unitSystem) {
    radial::Profile profile;
    for (int k = 1; k <= 71; ++k)
        profile.cell[static_cast<std::size_t>(k)] = s.profile[static_cast<std::size_t>(k)];
    return radial::buildRadiusCurve(profile, s.step, 10 * s.step, Val(Trim(s.discharge)),
                                    unitSystem);
}

} // namespace

bool secondSprinklerDiffers(const Sprinkler &inter, const Sprinkler &firstEnd) {
    return Trim(firstEnd.model) != Trim(inter.model) ||
           Trim(firstEnd.nozzle) != Trim(inter.nozzle) ||
           Trim(firstEnd.pressure) != Trim(inter.pressure);
}

std::vector<std::string> dataLineTexts(const Sprinkler &s, double unitSystem) {
    std::vector<std::string> lines{
        "Model      -- " + Trim(s.model),
        "Nozzle      -- " + Trim(s.nozzle),
        "Pressure -- " + Trim(s.pressure) + (unitSystem == 0 ? " (bar)" : " (psi)"),
    };
    const char *unit = unitSystem == 0     ? " (m3 / h)"
                       : unitSystem == 2   ? " (gpm)"
                       : unitSystem == 1.5 ? " (gph)"
                                           : nullptr;
    if (unit)
        lines.push_back("Discharge -- " + Trim(s.discharge) + unit);
    return lines;
}

void printDataLines(ReportPrinter &p, const Sprinkler &s, double unitSystem) {
    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setFontItalic(false);
    for (const std::string &line : dataLineTexts(s, unitSystem)) {
        p.setCurrentX(1000);
        p.print({line});
    }
    p.print();
}

void printRadiusCurve(ReportPrinter &p, const Sprinkler &s, const CurvePlace &place,
                      double unitSystem) {
    const auto &P = s.profile;
    int kmax = 0;
    for (int k = 1; k <= 70; ++k)
        if (P[static_cast<std::size_t>(k)] > 0)
            kmax = k;
    const int n = kmax + 1;
    const double q = Val(Trim(s.discharge));
    const radial::RadiusCurve curve = calibratedCurve(s, unitSystem);

    p.setFontSize(16);
    p.moveTo(4000, place.titleY);
    p.print({place.title});
    p.setFontUnderline(false);
    p.setFontItalic(false);
    p.setFontSize(8);

    // Without a catch, a discharge or a radial step the curve has no scale;
    // the note names the cause.
    if (kmax == 0 || !curve.calibrated) {
        const char *why = kmax == 0
                              ? "(No radius curve: the test has no catch in its first 70 cans)"
                          : q == 0      ? "(No radius curve: the discharge is 0)"
                          : s.step == 0 ? "(No radius curve: the test has no radial step)"
                                        : "(No radius curve: the test's catches give it no scale)";
        printAt(p, 1000, place.top, why);
        return;
    }

    p.setDrawWidth(6);
    p.line(1000, place.top, 1000, place.base);
    p.line(1000, place.base, 10500, place.base);

    double peak = 0;
    auto gx = [n](int l) { return 1000 + l * (9500.0 / n); };
    for (int l = 0; l <= n; ++l) {
        p.setDrawWidth(l % 5 == 0 ? 3 : 1);
        p.line(gx(l), place.top, gx(l), place.base);
        const double v = P[static_cast<std::size_t>(l + 1)];
        if (v > peak)
            peak = v;
        if (l % 5 == 0) {
            const std::string label = unitSystem == 0 ? Str(Int(10 * (l * s.step)) / 10) + " m."
                                                      : Str(Int((l * s.step) + 0.5)) + " ft.";
            printAt(p, gx(l) - 200, place.labelY, label);
        }
    }
    // The rate axis reads the calibrated rate of the same test, labelled as
    // the distribution test report labels it, so one test has one scale.
    for (int l = 0; l <= 20; ++l) {
        p.setDrawWidth(l % 5 == 0 ? 3 : 1);
        const double y = place.base - 200.0 * l;
        if (l % 5 == 0) {
            const std::string label = radial::printedRateLabel(l, peak, curve, unitSystem);
            if (!label.empty())
                printAt(p, 100, y - 150, label);
        }
        p.line(1000, y, 10500, y);
    }
    auto c = [&](int k) { return place.base - P[static_cast<std::size_t>(k)] * (4000 / peak); };
    for (int l = 1; l <= n - 1; ++l) {
        p.setDrawWidth(10);
        p.line(gx(l), c(l), gx(l + 1), c(l + 1), kDarkBlue);
    }
}

bool printCover(ReportPrinter &p, const CoverInput &in, FrameCounters &c) {
    c.LoopIndex2 = 0;
    if (c.PageNumber >= Variant(1))
        return false;
    c.PageNumber = 0;
    const FrameVariant &v = frameVariant(ReportKind::Greenhouse);
    printFirstPage(p, v);
    p.setFontSize(18);
    p.setFontItalic(false);
    p.print();
    p.setCurrentX(1000);
    p.print({"Sprinkler Distribution Test Results"});
    p.print();
    c.PageNumber += 1;
    p.setCurrentX(1000);

    printDataLines(p, in.inter, in.unitSystem);
    printRadiusCurve(p, in.inter, kInterCurve, in.unitSystem);
    if (secondSprinklerDiffers(in.inter, in.firstEnd)) {
        // The block flows on from the end of the first curve, which lies
        // inside the plot when the profile is still wet past its last grid
        // step: never above the plot's base, or its lines would print over it.
        if (p.currentY() < kInterCurve.base)
            p.setCurrentY(kInterCurve.base);
        p.print();
        p.print();
        p.print();
        p.setFontUnderline(true);
        p.setCurrentX(1000);
        printDataLines(p, in.firstEnd, in.unitSystem);
        printRadiusCurve(p, in.firstEnd, kFirstEndCurve, in.unitSystem);
    }
    p.setFontUnderline(false);
    p.setFontSize(9);
    c.LoopIndex2 = 1;
    return true;
}

} // namespace greenhouse_report
