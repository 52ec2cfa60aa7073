// A flushing block solved from its pipes alone, written apart from the program
// so that tests can hold the program's block results against it: every lateral
// runs from its inlet, held at its distributer head, into the drainage
// manifold, and the drainage, closed at one end, empties through a nozzle to
// the open air at the other. Only the standard library is used.
//
// Units: heads in metres of water, flows in l/h, bores in mm, lengths in m,
// velocities in cm/s.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

// One lateral: emitter law q = K h^X, bore D, insertion loss c Q^m per emitter,
// a length term e added to each span, spacing S, length L, and the ground as
// (length, drop) segments counted from the lateral's drainage end.
struct BuiltLateral {
    double K = 0, X = 0, D = 0, c = 0, m = 0, e = 0, S = 0, L = 0;
    std::vector<std::pair<double, double>> segments;
};

struct BuiltLateralInlet {
    double head = 0, flow = 0;
};

// Per lateral, in the order the heads were given: end flow into the drainage,
// drainage head at its junction, velocity at its end. A lateral whose inlet
// head cannot even push its emitters against the drainage head gives no end
// flow (0), and so the least velocity.
struct BuiltBlockResult {
    bool converged = false;
    std::vector<double> endFlow, drainHead, velocity;
    double weakestVelocity = 0;
    int weakest = -1;
    double nozzleFlow = 0, totalInflow = 0, outletHead = 0;
};

namespace built_block_detail {

inline constexpr double kOrifice = 39.6;     // Q = 39.6 d^2 sqrt(h / 10)
inline constexpr double kNozzleCoeff = 0.95; // discharge coefficient of the outlet nozzle
inline constexpr double kFrictionExp = 1.852;
inline constexpr double kBoreExp = 4.872;
inline constexpr double kRootTol = 1e-9; // relative, on a lateral's end flow
inline constexpr int kRootCap = 200;
inline constexpr int kShootCap = 300;

// Head lost through an orifice of bore d (mm) passing q (l/h).
inline double orificeHead(double q, double d) {
    const double r = q / (kOrifice * d * d);
    return 10 * r * r;
}

// Drainage friction over one lateral distance; it keeps the sign of the flow
// so that a trial outlet head that drives water backwards stays monotone.
inline double drainFriction(double q, double y, double bore) {
    const double f = y * std::pow(std::abs(q), kFrictionExp) / std::pow(bore, kBoreExp) / 3;
    return q < 0 ? -f : f;
}

} // namespace built_block_detail

// Marches a lateral from its drainage end (end head and end flow) to its
// inlet, the head starting at the end head. Where the running head would
// fall below 0 the pipe runs part-full: the head is held at 0 there, and an
// emitter at no head gives no water.
inline BuiltLateralInlet builtLateralInlet(const BuiltLateral &lat, double endHead,
                                           double endFlow) {
    using namespace built_block_detail;
    const auto &seg = lat.segments;
    std::size_t k = 0;
    double marched = 0, segEnd = 0, slope = 0;
    auto advance = [&] {
        if (k < seg.size()) {
            const double len = seg[k].first == 0 ? 1 : seg[k].first;
            slope = seg[k].second / len;
            segEnd = len + marched;
        } else {
            slope = 0;
            segEnd = std::numeric_limits<double>::max();
        }
        ++k;
    };
    advance();
    double h = endHead;
    double q = endFlow;
    const double boreTerm = std::pow(lat.D, kBoreExp);
    const bool squareRoot = lat.X == 0.5;
    for (double p = 0; p <= lat.L; p += lat.S) {
        marched += lat.S;
        if (h > 0)
            q += lat.K * (squareRoot ? std::sqrt(h) : std::pow(h, lat.X));
        if (lat.c != 0)
            h += lat.c * std::pow(q, lat.m);
        h += ((lat.S - 0.07 + lat.e) * std::pow(q, kFrictionExp) / boreTerm) * 0.333;
        h += lat.S * slope;
        h = std::max(0.0, h);
        if (marched >= segEnd)
            advance();
    }
    return {h, q};
}

namespace built_block_detail {

// A lateral's end flow for its inlet head and the drainage head at its end.
// The inlet head rises with the end flow, so the root is kept inside a bracket
// and found by secant steps, a step falling outside the bracket being replaced
// by a halving. The root and slope of the lateral's last search start the
// next one, moved along by how the root followed the drainage head before,
// so that a search near the block's answer takes one or two marches.
struct EndFlowRoot {
    double endFlow = -1; // below 0: no earlier root
    double slope = 0;    // d(inlet head)/d(end flow) near the earlier root
    double inletFlow = 0;
    bool ok = true;
    double rootHead = 0; // the drainage head of the earlier root
    double gain = 0;     // d(end flow)/d(drainage head) between the last two roots

    // neighbour: the root just found for the next lateral along the drainage,
    // a good start where this lateral has none of its own.
    void solve(const BuiltLateral &lat, double drainHead, double inletHead,
               const EndFlowRoot *neighbour) {
        double flow = 0;
        auto f = [&](double qt) {
            const BuiltLateralInlet in =
                builtLateralInlet(lat, drainHead + orificeHead(qt, lat.D), qt);
            flow = in.flow;
            return in.head - inletHead;
        };
        double lo = 0, hi = std::numeric_limits<double>::infinity();
        bool loKnown = false;
        const double earlier = endFlow, earlierHead = rootHead;
        double x = endFlow;
        if (x > 0 && x + (drainHead - rootHead) * gain > 0) // the earlier root moved along
            x += (drainHead - rootHead) * gain;
        if (x <= 0 && neighbour && neighbour->endFlow > 0) {
            x = neighbour->endFlow;
            slope = neighbour->slope;
        }
        if (x <= 0) { // no end flow may already be too much
            const double f0 = f(0);
            if (f0 >= 0)
                return finish(0, flow, true, drainHead, earlier, earlierHead);
            loKnown = true;
            // a first guess: the whole head difference spent at the end orifice
            x = 0.5 * kOrifice * lat.D * lat.D *
                std::sqrt(std::max(inletHead - drainHead, 1e-3) / 10);
        }
        double fx = f(x);
        for (int it = 0; it < kRootCap; ++it) {
            if (fx == 0 || (slope > 0 && std::abs(fx) <= kRootTol * x * slope))
                return finish(x, flow, true, drainHead, earlier, earlierHead);
            if (fx < 0)
                lo = x, loKnown = true;
            else
                hi = x;
            if (std::isfinite(hi) && hi - lo <= kRootTol * hi)
                return finish(x, flow, true, drainHead, earlier, earlierHead);
            double t = slope > 0 ? x - fx / slope : (fx < 0 ? 4 * x : x / 4);
            if (!(t > lo && t < hi)) {
                if (!loKnown && t <= lo)
                    t = lo; // try no end flow at all
                else if (std::isinf(hi))
                    t = 4 * x;
                else
                    t = 0.5 * (lo + hi);
            }
            const double ft = f(t);
            if (t == 0 && ft >= 0)
                return finish(0, flow, true, drainHead, earlier, earlierHead);
            const double s = (ft - fx) / (t - x);
            if (s > 0 && std::isfinite(s))
                slope = s;
            x = t, fx = ft;
        }
        finish(x, flow, false, drainHead, earlier, earlierHead);
    }

private:
    void finish(double x, double flow, bool found, double head, double earlier,
                double earlierHead) {
        endFlow = x;
        inletFlow = flow;
        ok = found;
        rootHead = head;
        // Heads too close give a gain of rounding alone.
        if (found && x > 0 && earlier > 0 &&
            std::abs(head - earlierHead) > 1e-7 * (1 + std::abs(head)))
            gain = (x - earlier) / (head - earlierHead);
    }
};

// Flow leaving the drainage through its nozzle at outlet head h.
inline double nozzleFlow(double h, double nozzleBore) {
    return h <= 0 ? 0 : kOrifice * kNozzleCoeff * nozzleBore * nozzleBore * std::sqrt(h / 10);
}

// One walk from the outlet junction back to the closed end for a trial outlet
// head; returns the flow left over upstream of the closed end (0 when the
// outlet head is right).
struct BlockWalk {
    const BuiltLateral &lat;
    int sides;
    double y;
    std::span<const double> inletHeads;
    double drainBore, nozzleBore;
    std::vector<EndFlowRoot> roots;
    std::vector<double> drainHead;
    bool rootsOk = true;
    double walkedHead = -1; // the outlet head of the last walk

    double residual(double outletHead) {
        walkedHead = outletHead;
        const std::size_t n = inletHeads.size();
        double q = nozzleFlow(outletHead, nozzleBore);
        double h = outletHead;
        rootsOk = true;
        for (std::size_t j = n; j-- > 0;) {
            if (j + 1 < n)
                h += drainFriction(q, y, drainBore);
            drainHead[j] = h;
            roots[j].solve(lat, h, inletHeads[j], j + 1 < n ? &roots[j + 1] : nullptr);
            rootsOk = rootsOk && roots[j].ok;
            q -= sides * roots[j].endFlow;
        }
        return q;
    }
};

} // namespace built_block_detail

// Solves the block for the outlet head at which the drainage carries nothing
// past its closed end. inletHeads run from the closed end of the drainage to
// its outlet end; the nozzle sits at the last lateral's junction.
inline BuiltBlockResult builtBlockCheck(const BuiltLateral &lat, int sides, double y,
                                        std::span<const double> inletHeads, double drainBore,
                                        double nozzleBore) {
    using namespace built_block_detail;
    BuiltBlockResult r;
    const std::size_t n = inletHeads.size();
    if (n == 0 || lat.S <= 0 || lat.D <= 0 || drainBore <= 0 || nozzleBore <= 0)
        return r;
    BlockWalk walk{lat,
                   sides,
                   y,
                   inletHeads,
                   drainBore,
                   nozzleBore,
                   std::vector<EndFlowRoot>(n),
                   std::vector<double>(n)};

    // Outlet head 0 lets every lateral give all it can and the nozzle nothing;
    // raise the outlet head until the nozzle takes more than the laterals give.
    double lo = 0, flo = walk.residual(0), hi = 0, fhi = flo;
    bool converged = flo >= 0; // nothing flows into the drainage at all
    if (!converged) {
        hi = std::max(1.0, *std::max_element(inletHeads.begin(), inletHeads.end()));
        for (int i = 0; (fhi = walk.residual(hi)) < 0 && i < 60; ++i)
            lo = hi, flo = fhi, hi *= 2;
    }
    double h = lo;
    if (!converged && fhi >= 0) {
        double glo = flo, ghi = fhi;
        int side = 0;
        for (int it = 0; it < kShootCap; ++it) {
            h = hi - ghi * (hi - lo) / (ghi - glo);
            if (!(h > lo && h < hi))
                h = 0.5 * (lo + hi);
            const double fh = walk.residual(h);
            if (std::abs(fh) <= 1e-8 * nozzleFlow(h, nozzleBore) || hi - lo <= 1e-13 * hi) {
                converged = true;
                break;
            }
            if (fh < 0) {
                lo = h, flo = glo = fh;
                if (side == -1)
                    ghi *= 0.5;
                side = -1;
            } else {
                hi = h, fhi = ghi = fh;
                if (side == 1)
                    glo *= 0.5;
                side = 1;
            }
        }
    }
    if (walk.walkedHead != h) // the search gave up at a bracket end
        walk.residual(h);
    r.converged = converged && walk.rootsOk;
    r.outletHead = h;
    r.nozzleFlow = nozzleFlow(h, nozzleBore);
    r.drainHead = walk.drainHead;
    const double area = std::numbers::pi * (lat.D / 20) * (lat.D / 20);
    for (std::size_t i = 0; i < n; ++i) {
        const EndFlowRoot &root = walk.roots[i];
        r.endFlow.push_back(root.endFlow);
        r.velocity.push_back(root.endFlow / 3.6 / area);
        r.totalInflow += sides * root.inletFlow;
        if (r.weakest < 0 || r.velocity[i] < r.weakestVelocity) {
            r.weakest = static_cast<int>(i);
            r.weakestVelocity = r.velocity[i];
        }
    }
    return r;
}

// The same block with its outlet at the first lateral's junction and the
// drainage closed at the last lateral's end. Results come in the order given.
inline BuiltBlockResult builtBlockCheckOutletFirst(const BuiltLateral &lat, int sides, double y,
                                                   std::span<const double> inletHeads,
                                                   double drainBore, double nozzleBore) {
    const std::vector<double> reversed(inletHeads.rbegin(), inletHeads.rend());
    BuiltBlockResult r = builtBlockCheck(lat, sides, y, reversed, drainBore, nozzleBore);
    std::reverse(r.endFlow.begin(), r.endFlow.end());
    std::reverse(r.drainHead.begin(), r.drainHead.end());
    std::reverse(r.velocity.begin(), r.velocity.end());
    r.weakest = -1;
    for (std::size_t i = 0; i < r.velocity.size(); ++i)
        if (r.weakest < 0 || r.velocity[i] < r.weakestVelocity) {
            r.weakest = static_cast<int>(i);
            r.weakestVelocity = r.velocity[i];
        }
    return r;
}
