#include "distribution/overlap.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"

namespace radial {

namespace {

// The can a distance of x can spacings falls in, 0..99. A distance beyond
// every can (or one that is not a number, from a can spacing that underflows
// or overflows) takes the last can rather than an undefined conversion.
int canIndex(double x) {
    if (!(x >= 0))
        return std::isnan(x) ? 99 : 0;
    return x < 99 ? static_cast<int>(Int(x)) : 99;
}

// The profile read between cans at distance d (tenths), in whole catch units
// as the pattern has always been kept; values beyond the old 16-bit range are
// kept too.
double interpolate(const Profile &p, double d, double s) {
    const double x = d / s;
    const int k = canIndex(x);
    const double f = x < 99 ? x - k : x - Int(x);
    return static_cast<double>(CInt(p[k] * (1 - f) + p[k + 1] * f));
}

struct CellPair {
    double d = 0, shifted = 0;
};

// The quadrant's cell at di across and dj along (tenths) from its sprinkler,
// and its twin at dj2 along, half a cell nearer. A cell whose outer can is dry
// stays empty in both: the twin follows the cell's test, not its own.
CellPair quadrantCell(const Profile &profile, double s, double di, double dj, double dj2) {
    const double d1 = std::sqrt(di * di + dj * dj);
    const double d2 = std::sqrt(di * di + dj2 * dj2);
    const int k1 = canIndex(d1 / s);
    if (profile[k1 + 1] == 0)
        return {};
    return {interpolate(profile, d1, s), interpolate(profile, d2, s)};
}

// The quadrant's value at (p - 1/2, q - 1/2) cells from its sprinkler and its
// twin at (p - 1/2, q - 1): the kept grid within 60 cells, the profile beyond.
CellPair quadrantValue(const SprinklerPattern &pt, int p, int q) {
    if (p <= 60 && q <= 60)
        return {pt.d(61 - p, 61 - q), pt.shiftedD(61 - p, 61 - q)};
    const double c = pt.cellSize;
    const double di = (p - 1) * c + c / 2;
    const double dj = (q - 1) * c + c / 2;
    if (std::sqrt(di * di + dj * dj) >= pt.reach)
        return {};
    return quadrantCell(pt.profile, pt.canSpacing, di, dj, (q - 1) * c);
}

} // namespace

void buildPattern(SprinklerPattern &out, Profile &profile, double cellSize,
                  double canSpacingTimes10) {
    out.cellSize = cellSize;
    out.d.clear();
    out.shiftedD.clear();
    profile.cell[0] = 2 * profile.cell[1] - profile.cell[2];
    const double c = cellSize;
    const double s = canSpacingTimes10;
    for (int i = 1; i <= 60; ++i) {
        const double di = (60 - i) * c + c / 2;
        for (int j = 1; j <= 60; ++j) {
            const CellPair v = quadrantCell(profile, s, di, (60 - j) * c + c / 2, (60 - j) * c);
            out.d(i, j) = v.d;
            out.shiftedD(i, j) = v.shifted;
        }
    }
    // Every cell from the first can past the last non-zero catch outwards is
    // dry: the quadrant reaches no further.
    int last = 0;
    for (int k = 1; k <= 100; ++k)
        if (profile.cell[k] != 0)
            last = k;
    out.profile = profile;
    out.canSpacing = s;
    out.reach = (last + 1) * s;
    out.extent = 60;
    if (c > 0 && out.reach / c + 1 > 60) {
        // Taken as a whole number only within the overlap's bound: the ratio
        // may be far beyond any int (or not a number at all).
        const double cells = std::ceil(out.reach / c) + 1;
        out.extent = cells <= kMaxOverlapExtent ? static_cast<int>(cells) : kMaxOverlapExtent + 1;
    }
    out.a.clear();
    out.b.clear();
    out.c.clear();
    out.shiftedB.clear();
    for (int i = 1; i <= 60; ++i) {
        for (int j = 1; j <= 60; ++j) {
            out.b(i, 61 - j) = out.d(i, j);
            out.shiftedB(i, 61 - j) = out.shiftedD(i, j);
            out.c(61 - i, 61 - j) = out.d(i, j);
            out.a(61 - i, j) = out.d(i, j);
        }
    }
}

double wettedRadius(const Profile &p, double canSpacingTimes10) {
    int last = 0;
    for (int k = 1; k <= 100; ++k)
        if (p.cell[k] > 0)
            last = k;
    return (last + 1) * canSpacingTimes10;
}

double firstCellSize(double r, double s) {
    if (r / s <= 60)
        return s;
    const double perCell = r / 60;
    double cell = 0;
    if (perCell >= 2.5)
        cell = 5;
    if (perCell >= 6)
        cell = 10;
    if (perCell >= 12)
        cell = 20;
    if (perCell >= 23)
        cell = 30;
    if (perCell >= 34)
        cell = 40;
    if (perCell >= 45)
        cell = 50;
    // A can spacing below a quarter of a unit with more than 60 cans: the
    // smallest multiple of the can spacing with which 60 cells cover R.
    if (cell == 0)
        cell = s * std::ceil(perCell / s);
    return cell;
}

Layout layoutFromMark(std::string_view t) {
    return (t == "t" || t == "T" || t == "Tria.") ? Layout::Triangular : Layout::Square;
}

std::string_view layoutWord(Layout l) {
    return l == Layout::Triangular ? "Tria." : "Squa.";
}

double rowCellSize(double longerSide, double current, double s) {
    if (longerSide <= 0 || current <= 0 || s <= 0)
        return 0;
    double m = 1;
    double cell = current;
    // The search settles within a few dozen steps for any positive sizes; the
    // cap only guards against a value that would not.
    for (int step = 0; step < 1000; ++step) {
        if (longerSide / cell > 36)
            m = m + 1;
        else if (longerSide / cell < 16)
            m = m / 2;
        else
            return cell;
        cell = m * s;
    }
    return 0;
}

double overlapRow(const SprinklerPattern &pt, int nx, int ny, Layout layout, Grid61 &g) {
    g.clear();
    const bool triangular = layout == Layout::Triangular;
    const int h = ny / 2;
    const bool oddRows = ny % 2 == 1;
    const double c = pt.cellSize;
    for (int p = 1; p <= pt.extent; ++p) {
        if (p > 60 && (p - 0.5) * c >= pt.reach)
            break;
        // Cell p of a quadrant lies `period` whole line spacings beyond the
        // rectangle. In a triangular field every other line carries the
        // staggered sprinklers: the lines below the rectangle (quadrants A and
        // C, from its line 0) are staggered at odd periods, those above it
        // (quadrants D and B, from its staggered line nx) at even ones.
        const int e = (p - 1) % nx + 1;
        const int period = (p - 1) / nx;
        const bool lowStaggered = triangular && period % 2 == 1;
        const bool highStaggered = triangular && period % 2 == 0;
        for (int q = 1; q <= pt.extent; ++q) {
            if ((p > 60 || q > 60) && std::hypot((p - 0.5) * c, (q - 0.5) * c) >= pt.reach)
                break;
            const int w = (q - 1) % ny + 1;
            const int t = (h + q - 1) % ny + 1;
            // Every quadrant holds the same value at the same distance from
            // its sprinkler: (p - 1/2, q - 1/2) cells.
            const CellPair cell = quadrantValue(pt, p, q);
            const double v = cell.d;
            // A staggered sprinkler on a cell centre (odd ny): both half
            // patterns hold its own column, so each adds half of it.
            const double vs = oddRows ? cell.shifted * (q == 1 ? 0.5 : 1.0) : v;
            if (lowStaggered) {
                g(60 - nx + e, 61 - t) += vs;
                g(60 - nx + e, 60 - ny + t) += vs;
            } else {
                g(60 - nx + e, 61 - w) += v;
                g(60 - nx + e, 60 - ny + w) += v;
            }
            if (highStaggered) {
                g(61 - e, 61 - t) += vs;
                g(61 - e, 60 - ny + t) += vs;
            } else {
                g(61 - e, 61 - w) += v;
                g(61 - e, 60 - ny + w) += v;
            }
        }
    }
    double sum = 0;
    for (int a = 1; a <= nx; ++a) {
        for (int b = 1; b <= ny; ++b) {
            g(a, b) = g(60 - nx + a, 60 - ny + b);
            sum = sum + g(a, b);
        }
    }
    return sum;
}

} // namespace radial
