#include "search/ratings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/vbtext.h"

namespace search {

namespace {
// The pattern grid: 60 cells along each axis from the sprinkler.
constexpr int kCells = 60;
// A pattern value must fit a 16-bit whole number; a larger one leaves its cell dry.
constexpr double kMaxCatch = 32767;

struct CellStep {
    double atLeast; // R10 / 60, dm
    double cell;    // dm
};
constexpr CellStep kCellTable[] = {{2.5, 5}, {6, 10}, {12, 20}, {23, 30}, {34, 40}, {45, 50}};

// Sum of the q smallest values (q <= size).
double lowSum(std::vector<double> cells, int q) {
    std::nth_element(cells.begin(), cells.begin() + (q - 1), cells.end());
    double s = 0;
    for (int i = 0; i < q; ++i)
        s += cells[i];
    return s;
}
} // namespace

int lastWetIndex(const Profile &v) {
    int last = 0;
    for (int k = 1; k <= 100; ++k)
        if (v[k] > 0)
            last = k;
    return last;
}

double patternCellSize(double s10, int n) {
    if (n <= kCells)
        return s10;
    const double need = n * s10 / kCells;
    double c = s10;
    for (const CellStep &st : kCellTable)
        if (need >= st.atLeast)
            c = st.cell;
    return c;
}

double coarserCellSize(double c) {
    for (const CellStep &st : kCellTable)
        if (st.cell > c)
            return st.cell;
    return c;
}

std::optional<Uniformity> rateOpenField(const Profile &profile, double s10, double spacingXm,
                                        double spacingYm) {
    const int L = lastWetIndex(profile);
    if (L == 0 || s10 <= 0)
        return std::nullopt;
    Profile p = profile;
    p[0] = 2 * p[1] - p[2];

    // The cell follows the wetted radius (the first dry can); a spacing that
    // would need more than the grid's cells takes a coarser cell until it fits.
    double c = patternCellSize(s10, L + 1);
    int nx = 0, ny = 0;
    for (;;) {
        nx = static_cast<int>(Int(10 * spacingXm / c + 0.5));
        ny = static_cast<int>(Int(10 * spacingYm / c + 0.5));
        if ((nx <= kCells && ny <= kCells) || coarserCellSize(c) == c)
            break;
        c = coarserCellSize(c);
    }
    if (nx < 1 || ny < 1 || nx > kCells || ny > kCells)
        return std::nullopt;

    // One quarter of the pattern: q[a][b] is the cell whose centre lies
    // a + 0.5 and b + 0.5 cells from the sprinkler.
    std::vector<double> quarter(kCells * kCells, 0.0);
    int lastCatch = 0;
    for (int k = 1; k <= 100; ++k)
        if (p[k] != 0)
            lastCatch = k;
    for (int a = 0; a < kCells; ++a)
        for (int b = 0; b < kCells; ++b) {
            const double x = c * a + c / 2, y = c * b + c / 2;
            const double r = std::sqrt(x * x + y * y);
            const double t = r / s10;
            int k = static_cast<int>(Int(t));
            if (k >= lastCatch && lastCatch < 100)
                break; // beyond the last catch, as is the rest of this row
            const double f = t - k;
            if (k > 99)
                k = 99;
            if (p[k + 1] == 0)
                continue; // a dry ring
            const double v = static_cast<double>(CInt((1 - f) * p[k] + f * p[k + 1]));
            if (std::abs(v) > kMaxCatch)
                continue;
            quarter[a * kCells + b] = v;
        }

    // Every sprinkler of the endless layout folded into one spacing rectangle:
    // the four corner sprinklers each add the quarter, mirrored, modulo the
    // spacings.
    std::vector<double> rect(nx * ny, 0.0);
    for (int a = 0; a < kCells; ++a)
        for (int b = 0; b < kCells; ++b) {
            const double v = quarter[a * kCells + b];
            if (v == 0)
                continue;
            const int x = a % nx, y = b % ny;
            const int xs[2] = {x, nx - 1 - x}, ys[2] = {y, ny - 1 - y};
            for (int i : xs)
                for (int j : ys)
                    rect[i * ny + j] += v;
        }

    const int n = nx * ny;
    double sum = 0;
    for (double v : rect)
        sum += v;
    const double m = sum / n;
    if (m == 0)
        return std::nullopt;

    Uniformity u;
    // A one-cell rectangle's low quarter is its cell.
    const int q = std::max(1, static_cast<int>(Int(n / 4.0 + 0.5)));
    u.du = Int(1000 * (lowSum(rect, q) / q) / m) / 10;
    double dev = 0;
    for (double v : rect)
        dev += std::abs(v - m);
    u.cu = Int(1000 * (1 - dev / (n * m))) / 10;
    return u;
}

WallDistance wallDistance(const Profile &v, double d, double lateralsText, double lostShare) {
    WallDistance w;
    const int L = lastWetIndex(v);
    w.radius = L * d;
    double total = 0;
    for (int k = 1; k <= 100; ++k)
        total += v[k];
    double threshold = 0;
    if (lateralsText == 1)
        threshold = lostShare * total / 100;
    else if (lateralsText > 1)
        threshold = lostShare * total / 200;
    // The distance travels as its text, read back at each step, as the offer
    // shows it.
    w.text = "0";
    double passed = 0;
    for (int k = L; k >= 1; --k) {
        passed += v[k];
        w.text = Left(PlainText(Val(w.text) + d), 8);
        if (passed > threshold)
            break;
    }
    w.value = Val(w.text);
    return w;
}

std::vector<double> lateralPositions(int n, double width, double w) {
    switch (n) {
    case 1:
        return {width / 2};
    case 2:
        return {w, w + (width - 2 * w)};
    case 3:
        return {w, w + (width / 2 - w), w + 2 * (width / 2 - w)};
    case 4: {
        const double step = (width - w) / 4;
        return {w, w + step, w + 2 * step, w + 3 * step};
    }
    default:
        return {};
    }
}

std::vector<double> tunnelWindow(const Profile &v, double d, double width, double spacing,
                                 const std::vector<double> &lateralYs) {
    const double s = spacing, W = width;
    const double x0 = 2 * s;
    double cells[10][10] = {};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 10; ++j)
            for (int k = 1; k <= 10; ++k)
                for (double y : lateralYs) {
                    const double dx = (i - 1) * s - x0 - (j - 1) * s / 10 - (s / 10) / 2;
                    const double dy = y - (k - 1) * W / 10 - (W / 10) / 2;
                    const double t = std::sqrt(dx * dx + dy * dy) / d;
                    int k0 = static_cast<int>(Int(t));
                    const double f = t - k0;
                    if (k0 > 90)
                        k0 = 90;
                    const double val = static_cast<double>(CInt((1 - f) * v[k0] + f * v[k0 + 1]));
                    if (std::abs(val) > kMaxCatch)
                        continue;
                    cells[j - 1][k - 1] += val;
                }
    std::vector<double> list;
    list.reserve(100);
    for (auto &row : cells)
        for (double c : row)
            list.push_back(c);
    return list;
}

TunnelRating rateTunnel(const Profile &profile, double d, const TunnelInput &in,
                        Criterion criterion, double limit) {
    TunnelRating out;
    Profile v = profile;
    v[0] = 0; // the sprinkler's own position: no catch measured there
    out.wall = wallDistance(v, d, in.lateralsText, in.lostShare);
    if (d <= 0 || in.precipitation <= 0)
        return out;

    // Half the width must lie near the radius that keeps the required water.
    const double keep = out.wall.radius - out.wall.value;
    const double lo = keep * (1 - in.lostShare / 100), hi = keep * (1 + in.lostShare / 100);
    const double half = in.width / 2;
    if (half < lo || half > hi || out.wall.value > half)
        return out;

    const std::vector<double> list = tunnelWindow(
        v, d, in.width, in.spacing, lateralPositions(in.laterals, in.width, out.wall.value));
    double sum = 0;
    for (double c : list)
        sum += c;
    const double m = (sum / 10) / 10;
    if (m == 0)
        return out;
    const double low = lowSum(list, 25);
    out.u.du = Int(((low * 10) / 25) / m * 100) / 10;
    double dev = 0;
    for (double c : list)
        dev += std::abs(c - m);
    out.u.cu = Int((1 - dev / (100 * m)) * 1000) / 10;
    out.mean = m;

    if (10 * (m / in.precipitation) < in.waterInPattern)
        return out;
    const double rated = criterion == Criterion::CU ? out.u.cu : out.u.du;
    out.accepted = rated >= limit;
    return out;
}

} // namespace search
