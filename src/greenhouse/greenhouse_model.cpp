/*
 * Computes sprinkler calibration, tunnel box texts and plan geometry as plain functions that share
 * no mutable state. A loaded sprinkler type carries a radial profile and, where its data allow, a
 * factor. The calibration samples the profile over a square through the interpolating lookup,
 * recovers the mean catches from the factors, and divides the grid mean by the nominal rate.
 * Failure travels up as an empty optional, so one unusable type leaves the whole calibration
 * empty. The redraw instead changes the caller's plan in place, and its later steps read the scale
 * and zones that earlier steps, or earlier calls, left there.
 */
#include "greenhouse/greenhouse_model.h"

#include <cmath>

#include "common/input_check.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "distribution/radial_record.h"

namespace greenhouse {

namespace {

// Beyond this a control cannot be placed: the redraw treats it as a failing
// step rather than handing the window system a position it cannot hold.
constexpr double kMaxTwips = 1e9;

bool placeable(double v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxTwips;
}

// Zero width or height passes, so a zone of zero spacing still counts as placed; a negative size
// does not.
bool placeable(const Rect &r) {
    return placeable(r.left) && placeable(r.top) && placeable(r.width) && placeable(r.height) &&
           r.width >= 0 && r.height >= 0;
}

// The largest j (1..100) with a positive element; 0 when none.
int lastPositive(const RadialCatches &p) {
    // Searching from the outer end means a dry gap inside the pattern does not shorten the radius.
    for (int j = 100; j >= 1; --j)
        if (p[static_cast<std::size_t>(j)] > 0)
            return j;
    return 0;
}

// The mean catch of a calibrated type (discharge / factor).
std::optional<double> meanCatch(const SprinklerType &t) {
    // The factor is discharge / mean, so dividing the discharge by it gives the mean back; a zero
    // factor has no inverse.
    if (!t.factor || *t.factor == 0)
        return std::nullopt;
    return Val(t.dischargeText) / *t.factor;
}

} // namespace

std::optional<double> ProfileCatchAt(const RadialCatches &p, double s, double r) {
    if (!(s > 0) || !std::isfinite(r))
        return std::nullopt;
    const double q = r / s;
    if (!std::isfinite(q) || q < 0)
        return std::nullopt;
    double k = Int(q);
    // The fraction is taken before the cap, so it stays below 1 at any distance. For s = 0.5 and r
    // = 1.25, q is 2.5, and elements 2 and 3 weigh half each: catches 3 and 4 give 3.5, returned
    // as 4.
    const double f = q - k;
    if (k > 90)
        k = 90;
    const auto i = static_cast<std::size_t>(k);
    return static_cast<double>(CInt((1 - f) * p[i] + f * p[i + 1]));
}

bool hasCatches(const RadialCatches &p) {
    // Starts at 1 because element 0 is a copy.
    for (std::size_t j = 1; j < p.size(); ++j)
        if (p[j] > 0)
            return true;
    return false;
}

SprinklerType loadSprinklerType(std::string_view record, std::string_view dischargeText,
                                double canSpacingTimes10) {
    const radial::RadialTestRecord rec = radial::RadialTestRecord::fromBytes(record);
    SprinklerType t;
    t.catchText = rec.catchHalf();
    double sum = 0;
    int count = 0;
    // Fields past the record's 73 read 0.
    for (int k = 0; k < 100; ++k) {
        const double v = k < radial::kCatchSlots ? rec.catchValue(k) : 0.0;
        // Record field k lands in element k + 1, since element 0 is reserved for the sprinkler's
        // own position.
        t.profile[static_cast<std::size_t>(k + 1)] = v;
        sum += v;
        if (v > 0)
            ++count;
    }
    // Must follow the loop that fills element 1; it makes the lookup flat within the first step.
    t.profile[0] = t.profile[1];
    t.dischargeText = Trim(dischargeText);
    const std::optional<double> q = wholeNumber(t.dischargeText);
    if (count > 0 && q && *q > 0) {
        // Dry cans are left out of the divisor: catches 10, 20, 30 and any number of zeros give
        // mean 20, and a discharge of 1.2 then gives factor 0.06.
        const double mean = sum / count;
        if (mean > 0)
            t.factor = *q / mean;
    }
    t.step = canSpacingTimes10 / 10;
    return t;
}

std::vector<std::pair<std::string, std::string>> tunnelWrites(const Tunnel &t) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto write = [&](const char *box, double v) { out.emplace_back(box, Str(v)); };
    const double W = t.width;
    const double s = t.spacing;
    std::optional<double> w = wholeNumber(t.wallText);
    if (w && t.usUnits)
        *w *= kFeetPerMetre;
    // Tested after the conversion, so a product that overflows also drops the wall-based boxes.
    if (w && !std::isfinite(*w))
        w.reset();
    // A fractional count becomes 0 and takes the default branch.
    const int n = t.laterals == Int(t.laterals) ? static_cast<int>(t.laterals) : 0;
    switch (n) {
    case 1:
        write("Text10", W / 2);
        write("Text12", s);
        break;
    case 2:
        // With W = 8 and w = 2 the laterals lie 4 apart, leaving 2 at the far wall.
        if (w) {
            write("Text9", *w);
            write("Text10", W - 2 * *w);
        }
        write("Text11", s);
        write("Text12", s);
        break;
    case 3:
        if (w) {
            write("Text9", *w);
            write("Text10", W / 2 - *w);
            write("Text4", W / 2 - *w);
        }
        write("Text5", s);
        write("Text11", s);
        write("Text12", s);
        break;
    case 4:
        if (w) {
            write("Text9", *w);
            for (const char *box : {"Text10", "Text4", "Text2"})
                write(box, (W - *w) / 4);
        }
        for (const char *box : {"Text5", "Text11", "Text12", "Text19"})
            write(box, s);
        break;
    default:
        break;
    }
    // Made for any lateral count; for counts outside 1 to 4 these two are the whole result.
    write("Text12", s);
    write("Text22", W);
    return out;
}

bool redrawPlan(Plan &plan, const PlanInputs &in, const RedrawOptions &opt) {
    const bool stop = opt.onError == OnError::Stop;
    bool ok = true;
    // Records the failure and tells the caller whether to return at once; under Skip the redraw
    // goes on but still ends up false.
    const auto fail = [&] {
        ok = false;
        return stop;
    };
    if (!opt.catchOnly) {
        // 1. Scale: the frame's height stands for the total width.
        const double S = kFrameHeight / in.W;
        if (in.W == 0 || !placeable(S)) {
            if (fail())
                return false;
        } else {
            plan.scale = S;
        }
        // Read back from the plan: when the new scale was rejected under Skip, the previous one
        // places everything below. A width of 10 gives 337.5 twips per unit.
        const double P = plan.scale;
        // 2. Sprinklers, ten per lateral from the plan's left edge.
        std::array<double, 4> y{};
        double across = 0;
        for (int k = 0; k < 4; ++k) {
            // Distances accumulate, so one bad distance also spoils the laterals after it.
            across += in.d[static_cast<std::size_t>(k)] * P;
            y[static_cast<std::size_t>(k)] = across;
        }
        for (int i = 0; i < 10; ++i) {
            for (std::size_t k = 0; k < 4; ++k) {
                const double x = i * (in.s[k] * P) + in.o[k] * P;
                // Half the icon size is subtracted so that the icon's centre, not its corner,
                // marks the sprinkler.
                Rect r{x - kIconSize / 2, y[k] - kIconSize / 2, kIconSize, kIconSize};
                if (!placeable(r)) {
                    if (fail())
                        return false;
                    // Skips this icon alone; it keeps its former place, and the visibility pass
                    // below still runs.
                    continue;
                }
                plan.icons[k][static_cast<std::size_t>(i)] = r;
            }
            if (opt.visibility)
                for (std::size_t k = 0; k < 4; ++k)
                    plan.iconVisible[k][static_cast<std::size_t>(i)] = in.s[k] != 0;
        }
        // 3. Zones side by side, each one second-lateral spacing wide.
        for (int j = 0; j < 3; ++j) {
            const double width = in.s[1] * P;
            Rect z{j * width, in.zonesTop * P, width, in.zonesHeight * P};
            if (!placeable(z)) {
                if (fail())
                    return false;
                continue;
            }
            plan.zones[static_cast<std::size_t>(j)] = z;
        }
        // 4. Cell sizes of a zone.
        if (opt.cells) {
            // Stored before the check, so a zero spacing leaves cellsX at 0 while cellsY keeps its
            // former value. Spacing 5 and width 10 give cells of 0.5 and a count of 10 over half
            // the width.
            plan.cellsX = in.s[1] / 10;
            const double y = Int((in.W / 2) / *plan.cellsX);
            if (*plan.cellsX == 0 || !std::isfinite(y)) {
                if (fail())
                    return false;
            } else {
                plan.cellsY = y;
            }
        }
    }
    // 5. Catch window: n x n cells of a zone for n^2 percent of its area.
    if (!(in.catchPercent >= 0)) {
        // The answer is ignored because this is the last step: both modes return false. The
        // negated test also catches NaN.
        fail();
        return false;
    }
    // Rounds to whole cells per side: 25 percent gives 5, and 30 percent also gives 5. The zone
    // may date from an earlier redraw when catchOnly is set.
    const double n = Int(std::sqrt(in.catchPercent) + 0.5);
    const double h = n * (plan.zones[0].height / 10);
    const double w = n * (plan.zones[0].width / 10);
    if (!placeable(h) || !placeable(w)) {
        fail();
        return false;
    }
    plan.catchHeight = h;
    plan.catchWidth = w;
    return ok;
}

std::optional<ReferenceSquare> referenceSquare(const SprinklerType &inter,
                                               const SprinklerType &firstEnd) {
    // Each wetted radius by its own profile's step.
    const double Ri = inter.step * lastPositive(inter.profile);
    // The first/end type influences just the side of the square; its catches are not summed.
    const double Rf = firstEnd.step * lastPositive(firstEnd.profile);
    const double R = Ri >= Rf ? Ri : Rf;
    ReferenceSquare sq;
    // Step 0.5 and a last catch at element 20 give radius 10, side 10.5 and cells of 1.05.
    sq.side = R + inter.step;
    if (!(sq.side > 0) || !std::isfinite(sq.side) || !(inter.step > 0))
        return std::nullopt;
    const double c = sq.side / 10;
    sq.cell = c;
    const double S = sq.side;
    // Corners by column: (x, y) of WorkGridD's and WorkGridA's sprinkler.
    const double corners[2][2][2] = {{{0, 0}, {0, S}}, {{S, 0}, {S, S}}};
    for (int n = 0; n < 2; ++n)
        for (int j = 1; j <= 10; ++j)
            for (int m = 1; m <= 10; ++m)
                for (int g = 0; g < 2; ++g) {
                    const double x = corners[n][g][0];
                    const double y = corners[n][g][1];
                    // Distances run to the cell's centre, half a cell in from its edge.
                    const double xc = (j - 1) * c + c / 2;
                    const double yc = (m - 1) * c + c / 2;
                    const double r = std::pow((x - xc) * (x - xc) + (y - yc) * (y - yc), 0.5);
                    const std::optional<double> v = ProfileCatchAt(inter.profile, inter.step, r);
                    if (!v)
                        return std::nullopt;
                    sq.valueSum += *v;
                }
    // Four corners add into each of the 100 cells, so this is the mean of their overlapped total,
    // not of the 400 lookups.
    sq.meanCellValue = sq.valueSum / 100;
    return sq;
}

double areaPrecipitation(double q, double a, double b, double unitSystem) {
    // The order of tests matters: above 1.5 first, then exactly 1.5, and the rest is metric, where
    // q = 1.2 over 10 x 10 gives 12. A zero side is not caught here; calibrate rejects a
    // non-finite rate.
    if (unitSystem > 1.5)
        return 60 * ((q * 1.6041621 / a) / b);
    if (unitSystem == 1.5)
        return (q * 1.604162 / a) / b;
    return 1000 * (q / a) / b;
}

double nominalPrecipitation(double q, double side, double unitSystem) {
    return areaPrecipitation(q, side, side, unitSystem);
}

std::optional<double> averageDischarge(const SprinklerType &firstEnd, const SprinklerType &inter) {
    const std::optional<double> a = meanCatch(firstEnd);
    const std::optional<double> b = meanCatch(inter);
    if (!a || !b)
        return std::nullopt;
    // Halving before adding keeps two large means from overflowing in the sum.
    const double avg = *a / 2 + *b / 2;
    if (!std::isfinite(avg))
        return std::nullopt;
    // The cut drops digits without rounding, and the rate is computed from this shortened value.
    return Val(Left(Str(avg), 6));
}

std::optional<Calibration> calibrate(const SprinklerType &inter, const SprinklerType &firstEnd,
                                     double unitSystem) {
    const std::optional<ReferenceSquare> sq = referenceSquare(inter, firstEnd);
    const std::optional<double> q = averageDischarge(firstEnd, inter);
    if (!sq || !q)
        return std::nullopt;
    Calibration c;
    c.square = *sq;
    c.nominal = nominalPrecipitation(*q, sq->side, unitSystem);
    // The rate is the divisor below, so zero is refused here; a NaN passes the first test and is
    // stopped by the second.
    if (!(c.nominal != 0) || !std::isfinite(c.nominal))
        return std::nullopt;
    // A mean cell value of 48 against a rate of 12 gives scale 4.
    c.scale = sq->meanCellValue / c.nominal;
    if (!std::isfinite(c.scale))
        return std::nullopt;
    return c;
}

double backCellCount(double spacing, double cellSize) {
    if (!(cellSize > 0))
        return 0;
    // The 0.1 lifts quotients just short of a whole number: 29.95 counts as 30, but 29.8 stays 29.
    const double n = Int(0.1 + 10 * spacing / cellSize);
    if (!(n >= 0))
        return 0;
    // Spacing 4 with cells of 0.5 would give 80 and is held at 60.
    return n > 60 ? 60 : n;
}

} // namespace greenhouse
