/*
 * Works out the water one zone gets from four laterals, and turns it into the texts, chart values
 * and labels shown for it. analyseZone drives the work: it places the sprinklers, checks the
 * inputs, sums the catches on the grid, derives the uniformity figures and then compares the rate
 * with the gross application. It stops at the first failure, so later fields keep their defaults
 * and failure has to be read before the results. The shared vector state is cleared before any of
 * this arithmetic.
 */
#include "greenhouse/zone_analysis.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/vbtext.h"
#include "common/vector_state.h"

namespace greenhouse {

Positions sprinklerPositions(const LateralInputs &in) {
    Positions p;
    double y = 0;
    for (std::size_t l = 0; l < 4; ++l) {
        // Each distance counts from the previous lateral, so y is a running sum: distances 1, 4,
        // 4, 4 give y = 1, 5, 9, 13. A lateral with spacing 0 still moves those after it.
        y += in.distance[l];
        for (std::size_t k = 0; k < kLateralSprinklers; ++k) {
            p.x[l][k] = in.offset[l] + static_cast<double>(k) * in.spacing[l];
            p.y[l][k] = y;
        }
    }
    return p;
}

std::optional<Overlap> overlapOnGrid(const Positions &pos, const LateralInputs &in,
                                     const TypeCatch &firstEnd, const TypeCatch &inter,
                                     const CellGrid &g) {
    Overlap o;
    // The same order of additions as cell by cell, sprinkler by sprinkler.
    for (std::size_t i = 0; i < kLateralSprinklers; ++i)
        for (std::size_t j = 0; j < 10; ++j)
            for (std::size_t k = 0; k < 10; ++k)
                for (std::size_t l = 0; l < 4; ++l) {
                    // This test comes before the profile is looked at, so a type used by no
                    // present lateral may have a null profile.
                    if (in.spacing[l] == 0)
                        continue;
                    const TypeCatch &t = isFirstEndLateral(static_cast<int>(l)) ? firstEnd : inter;
                    if (!t.profile)
                        return std::nullopt;
                    // Measured to the cell's centre: with left 0, cx 0.5 and j = 2 the centre is
                    // 1.25, and a sprinkler at x = 3 gives dx = 1.75.
                    const double dx =
                        (pos.x[l][i] - g.left) - static_cast<double>(j) * g.cx - g.cx / 2;
                    const double dy =
                        (pos.y[l][i] - g.top) - static_cast<double>(k) * g.cy - g.cy / 2;
                    const std::optional<double> p =
                        ProfileCatchAt(*t.profile, t.step, std::sqrt(dx * dx + dy * dy));
                    // One failed lookup discards the whole overlap, so a partly summed grid never
                    // reaches the caller.
                    if (!p)
                        return std::nullopt;
                    const double v = *p * t.factor;
                    o.cells[j][k] += v;
                    o.total += v;
                }
    return o;
}

double lowestSum(std::vector<double> &list, int n) {
    std::vector<std::size_t> idx(list.size());
    // Indices are sorted instead of the values, so the list keeps its order and the taken places
    // can be marked. For {3, 1, 2, 1} and n = 2, places 3 and 1 are taken, the sum is 2 and the
    // list becomes {3, 222222, 2, 222222}. An n beyond the size takes everything.
    std::iota(idx.begin(), idx.end(), std::size_t{0});
    // Lowest first; of equal values the one further on.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return list[a] < list[b] || (list[a] == list[b] && a > b);
    });
    double sum = 0;
    for (int m = 0; m < n && m < static_cast<int>(idx.size()); ++m) {
        sum += list[idx[static_cast<std::size_t>(m)]];
    }
    for (int m = 0; m < n && m < static_cast<int>(idx.size()); ++m)
        list[idx[static_cast<std::size_t>(m)]] = 222222;
    return sum;
}

Uniformity uniformityOf(const std::vector<double> &values) {
    Uniformity u;
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (double v : values)
        sum += v;
    u.mean = (sum / (n / 10)) / 10;
    // A copy, because lowestSum overwrites what it takes; the deviations below still need the
    // original values.
    u.list = values;
    // The count is cut to a whole number while the divisor below is n * 0.25; they agree when the
    // size is a multiple of four, as with 100 cells and 25 values.
    const int quarter = static_cast<int>(values.size() / 4);
    const double low = lowestSum(u.list, quarter);
    u.du = 100 * ((low / (n * 0.25)) / u.mean);
    double dev = 0;
    for (double v : values)
        dev += std::fabs(v - u.mean);
    // For the values 1 and 3 the mean is 2 and the deviations add up to 2, so CU is 100 * (1 - 2 /
    // 4) = 50.
    u.cu = 100 * (1 - dev / (n * u.mean));
    return u;
}

std::vector<double> columnByColumn(const ZoneCells &c) {
    std::vector<double> out;
    out.reserve(100);
    for (const auto &column : c)
        out.insert(out.end(), column.begin(), column.end());
    return out;
}

// Each lateral counts once, however many sprinklers it has: with all four present and discharges
// of 500 (inter) and 400 (first/end), q is 1800.
double grossPrecipitation(const LateralInputs &in, double interDischarge, double firstEndDischarge,
                          double a, double b, double unitSystem) {
    double q = 0;
    if (in.spacing[1] > 0)
        q += interDischarge;
    if (in.spacing[0] > 0)
        q += firstEndDischarge;
    if (in.spacing[2] > 0)
        q += interDischarge;
    if (in.spacing[3] > 0)
        q += firstEndDischarge;
    return areaPrecipitation(q, a, b, unitSystem);
}

namespace {

std::string roundedTenth(double v) {
    return PlainText(Int(0.5 + 10 * v) / 10);
}

// Why a zone cannot be analysed before its overlap is formed.
std::string inputFailure(const ZoneInputs &in) {
    const LateralInputs &l = in.laterals;
    if (!l.wallIsNumber)
        return "The first lateral's distance from the wall is not a number.";
    // Both values are divided into ten cells and multiplied into the zone's area, so neither may
    // be 0. Past this check the inter-line type is always in use.
    if (l.spacing[1] == 0 || in.zonesHeight == 0)
        return "The zone needs the second lateral's spacing and the zones' height.";
    const bool firstEndUsed = l.spacing[0] != 0 || l.spacing[3] != 0;
    const bool interUsed = l.spacing[1] != 0 || l.spacing[2] != 0;
    const bool firstEndFails = firstEndUsed && !in.firstEndCalibrated;
    const bool interFails = interUsed && !in.interCalibrated;
    if (firstEndFails || interFails)
        return "A sprinkler type in use is not calibrated." +
               noCatchesAdvice(in.firstEnd, firstEndFails, in.inter, interFails);
    // Written as a negation so that a NaN step fails too.
    if ((firstEndUsed && !(in.firstEnd.step > 0)) || (interUsed && !(in.inter.step > 0)))
        return "A sprinkler type in use has no radial step.";
    if (!(in.scale > 0))
        return "There is no precipitation rate: the sprinkler types are not calibrated.";
    return {};
}

} // namespace

std::string noCatchesAdvice(const TypeCatch &firstEnd, bool firstEndFails, const TypeCatch &inter,
                            bool interFails) {
    const auto lacks = [](const TypeCatch &t, bool fails) {
        return fails && t.profile && !hasCatches(*t.profile);
    };
    return lacks(firstEnd, firstEndFails) || lacks(inter, interFails) ? kNoCatchesAdvice : "";
}

std::string waterShareText(const std::string &rateText, double gross) {
    // A rate text of 1.25 against a gross of 3 gives 416.67, cut to 416 and shown as 41.6.
    return Trim(Str(Int(1000 * Val(rateText) / gross) / 10));
}

std::string schedulingCoefficientText(double zoneMean, double windowTotal) {
    // A zone mean of 5 and a window total of 400 give w = 4 and a coefficient of 1.25. With a dry
    // window the ratio comes to 100 for a zone mean above 0.
    double w = windowTotal / 100;
    if (w <= 0)
        w = zoneMean / 100;
    return Str(Int(0.5 + 100 * (zoneMean / w)) / 100);
}

ZoneResult analyseZone(const ZoneInputs &in) {
    clearVectorState(); // a zone click runs where the window has just painted
    ZoneResult r;
    r.positions = sprinklerPositions(in.laterals);
    if (!(r.failure = inputFailure(in)).empty())
        return r;
    const double cx = in.laterals.spacing[1] / 10, cy = in.zonesHeight / 10;
    r.overlap = overlapOnGrid(r.positions, in.laterals, in.firstEnd, in.inter,
                              {in.originX, in.zonesTop, cx, cy});
    if (!r.overlap) {
        r.failure = "A sprinkler type in use has no radial step.";
        return r;
    }
    r.uniformity = uniformityOf(columnByColumn(r.overlap->cells));
    // Tested before any text is formed, since DU and CU divide by this mean and have no meaning
    // for a dry zone.
    if (!(r.uniformity.mean > 0)) {
        r.failure = "No water falls in this zone.";
        return r;
    }
    // Cut to 0.01 mm/h; in/h to the nearest 0.001, so that a greenhouse rate
    // near 0.1 in/h keeps two figures beside its graph and reads as zone B's
    // rate on the printed pattern page.
    const double mean = r.uniformity.mean / in.scale;
    // A metric rate of 2.678 becomes 2.67, while 0.1046 in/h becomes 0.105.
    r.rateText = Str(in.unitSystem > 0 ? Int(1000 * mean + 0.5) / 1000 : Int(100 * mean) / 100);
    r.cuText = roundedTenth(r.uniformity.cu);
    r.duText = roundedTenth(r.uniformity.du);
    r.gross = grossPrecipitation(in.laterals, in.interDischarge, in.firstEndDischarge,
                                 in.laterals.spacing[1], in.zonesHeight, in.unitSystem);
    // The gross rate is the divisor of the share, so zero, NaN and infinity all stop here.
    if (!(r.gross > 0) || !std::isfinite(r.gross)) {
        r.failure = "No lateral with a spacing above 0 has a discharge.";
        return r;
    }
    // The share is taken from the rate as shown.
    r.shareText = waterShareText(r.rateText, r.gross);
    // Rows run outermost, unlike in columnByColumn: column 3 of row 2 lands at chart[23].
    for (std::size_t k = 0; k < 10; ++k)
        for (std::size_t j = 0; j < 10; ++j)
            r.chart.push_back(r.overlap->cells[j][k]);
    // Eleven labels mark the edges of ten columns, rounded to 0.1: with cx = 1.25, edge 3 lies at
    // 3.75 and reads 3.8.
    for (int i = 0; i <= 10; ++i)
        r.labels.push_back(PlainText(Int(0.5 + 10 * i * cx) / 10));
    return r;
}

} // namespace greenhouse
