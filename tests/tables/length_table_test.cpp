#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/shared_state.h"
#include "common/report_printer.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "tables/length_table.h"
#include "tables/length_table_page.h"

namespace {

// A 16 mm dripline with q = 2/sqrt(10) * H^0.5 (2 l/h at 10 m).
LengthProduct dripline() {
    LengthProduct p;
    p.emitterK = 2 / std::sqrt(10.0);
    p.emitterX = 0.5;
    p.innerDiameter = 14;
    p.insertionC = 0;
    p.insertionM = 0;
    p.lengthE = 0.07;
    return p;
}

LengthTableInput defaultRanges() {
    LengthTableInput in;
    in.slope = {-5, 1, 5};
    in.criterion = {10, 5, 20};
    in.head = {10, 5, 30};
    in.spacingFrom = .2;
    in.spacingStep = .2;
    in.product = dripline();
    return in;
}

// Reference march written out on its own: from the far end at head h0, the
// length up to the first emitter whose flows meet the criterion, and the head
// one spacing upstream of it (friction / 3, the ground rising by slope * S per
// spacing towards the far end). Nothing where a head falls to 0 or below.
struct RefMarch {
    double length, inlet;
};
std::optional<RefMarch> referenceMarch(double h0, double s, double criterion, bool eu = false,
                                       double slope = 0, const LengthProduct &p = dripline()) {
    double head = h0, total = 0, qmin = 1e300, qmax = 0;
    for (int n = 1; n < 1000000; ++n) {
        if (head <= 0)
            return std::nullopt;
        const double q = p.emitterK * std::pow(head, p.emitterX);
        total += q;
        head +=
            p.insertionC * std::pow(total, p.insertionM) +
            std::pow(total, 1.852) * (s - 0.07 + p.lengthE) / std::pow(p.innerDiameter, 4.872) / 3 +
            s * slope;
        qmin = std::min(qmin, q);
        qmax = std::max(qmax, q);
        const bool met =
            eu ? 96.2 * qmin / (total / n) <= criterion : (qmax - qmin) / qmax >= criterion / 100;
        if (met)
            return RefMarch{(n - 1) * s, head};
    }
    return std::nullopt;
}

} // namespace

TEST(LengthTable, WorkedCellIsTheLengthWhoseMarchMeetsTheInletHead) {
    const LengthSolution s = solveMaximumLength(dripline(), 10, .5, 0, 10, false);
    ASSERT_TRUE(s.length);
    EXPECT_EQ(std::floor(*s.length + 0.5), 104);
    // The march from the far-end head the search settled on, worked on its own.
    const auto m = referenceMarch(s.last.endHead, .5, 10);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->length, *s.length, 1e-9);
    EXPECT_NEAR(m->inlet, 10, 0.1);
    // Stopping after the second march, as a comparison of the corrected end
    // head against the inlet head would, leaves a lateral of 105 m whose march
    // misses the inlet head by more than the tolerance.
    const auto first = referenceMarch(12.5, .5, 10);
    const auto second = referenceMarch(12.5 + (10 - first->inlet) / 2, .5, 10);
    EXPECT_EQ(std::floor(second->length + 0.5), 105);
    EXPECT_GT(std::fabs(second->inlet - 10), 0.1);
}

// The laterals whose inlet head is exactly h, written out on their own from
// their description: for n emitters the far-end head that gives h after the
// n-th head step, found by bisection, and the first emitter whose flows met
// the criterion (0 for none).
struct RefFixed {
    double endHead;
    int firstStop;
};
RefFixed referenceFixedInlet(double h, int n, double s, double criterion, bool eu, double slope,
                             double lo, double hi, const LengthProduct &p = dripline()) {
    // The inlet head after n emitters, with every head above 0; and where the
    // criterion was first met.
    auto march = [&](double h0, int &firstStop) -> std::optional<double> {
        double head = h0, total = 0, qmin = 1e300, qmax = 0;
        firstStop = 0;
        for (int i = 1; i <= n; ++i) {
            if (head <= 0)
                return std::nullopt;
            const double q = p.emitterK * std::pow(head, p.emitterX);
            total += q;
            head += p.insertionC * std::pow(total, p.insertionM) +
                    std::pow(total, 1.852) * (s - 0.07 + p.lengthE) /
                        std::pow(p.innerDiameter, 4.872) / 3 +
                    s * slope;
            qmin = std::min(qmin, q);
            qmax = std::max(qmax, q);
            const bool met = eu ? 96.2 * qmin / (total / i) <= criterion
                                : (qmax - qmin) / qmax >= criterion / 100;
            if (met && firstStop == 0)
                firstStop = i;
        }
        return head;
    };
    int stop = 0;
    auto below = [&](double h0) {
        const auto inlet = march(h0, stop);
        return !inlet || *inlet < h;
    };
    while (!below(lo))
        lo -= (hi - lo);
    while (below(hi))
        hi += (hi - lo);
    // Where every far-end head above 0 gives more than h, the halving closes
    // on 0 from both sides without ever narrowing to a share of hi: bounded.
    for (int i = 0; i < 200 && hi - lo > 1e-9 * hi; ++i) {
        const double mid = (lo + hi) / 2;
        (below(mid) ? lo : hi) = mid;
    }
    march(hi, stop);
    return {hi, stop};
}

// The longest lateral whose inlet head is exactly h and whose emitters still
// meet the criterion: n grows from one emitter until the criterion first
// fails. Its length up to its last emitter, and whether the lateral of the
// failing count met the criterion at its last emitter (a march that meets h
// on its own); nothing where not even one emitter meets the criterion.
struct RefLongest {
    double length;
    bool failingStopsAtLast;
};
std::optional<RefLongest> referenceLongestFixedInlet(double h, double s, double criterion, bool eu,
                                                     double slope) {
    // Each count's far-end head lies near the last one's: the bisection
    // starts from a bracket around it, widened until it holds.
    double previous = h, step = h / 2;
    for (int n = 1;; ++n) {
        const RefFixed f = referenceFixedInlet(h, n, s, criterion, eu, slope, previous - 2 * step,
                                               previous + 2 * step);
        step = std::max(std::fabs(f.endHead - previous), 1e-6 * h);
        previous = f.endHead;
        if (f.firstStop != 0)
            return n == 1 ? std::nullopt : std::optional(RefLongest{(n - 2) * s, f.firstStop == n});
    }
}

// The lateral at the crossing of h nearest the march from h0: the far-end
// head is stepped away from h0 until its march lies on the other side of h,
// then bisected until the marches on both sides stop at the same emitter or
// meet at a jump. Its length: that lateral's, or at a jump the one on h0's
// side of h.
double crossingNear(double h0, double h, double s, double criterion, bool eu, double slope) {
    auto inlet = [&](double e) { return referenceMarch(e, s, criterion, eu, slope); };
    const auto start = inlet(h0);
    const bool above = start->inlet >= h;
    double other = h0, step = 1e-6 * h0;
    for (;;) {
        other = above ? h0 - step : h0 + step;
        const auto m = inlet(other);
        if (m && (m->inlet >= h) != above)
            break;
        step *= 2;
    }
    double lo = above ? other : h0, hi = above ? h0 : other;
    for (int i = 0; i < 80; ++i) {
        const auto below = inlet(lo), over = inlet(hi);
        if (below->length == over->length || hi - lo < 1e-12 * hi)
            return above ? over->length : below->length;
        const double mid = (lo + hi) / 2;
        const auto m = inlet(mid);
        (m && m->inlet >= h ? hi : lo) = mid;
    }
    return above ? inlet(hi)->length : inlet(lo)->length;
}

// Every cell of the default metric tables, flow variation and emission
// uniformity, has a length. A cell is the lateral at the crossing of its
// inlet head: its march meets the head within 0.1 m and holds the crossing
// nearest to it (or, where the inlet head jumps past the head, is the march
// on its own side of the jump, in the band). Where the inlet head jumps across the
// band, the cell is the longest lateral fed at exactly the head whose
// emitters meet the criterion: that lateral meets it, one emitter more does
// not.
TEST(LengthTable, EveryCellIsTheLateralAtTheCrossingOfItsHead) {
    for (bool eu : {false, true}) {
        LengthTableInput in = defaultRanges();
        in.uniformity = eu;
        if (eu)
            in.criterion = {90, 5, 80};
        const LengthTableResult r = computeLengthTable(in);
        EXPECT_EQ(r.unsolved, 0);
        int row = 0, fixedInlet = 0;
        for (double slope = -5; slope <= 5; slope += 1)
            for (int c = 0; c < 3; ++c, ++row) {
                const double target = eu ? 90 - 5 * c : 10 + 5 * c;
                for (int col = 0; col < 30; ++col) {
                    const double h = 10 + 5 * (col / 6), sp = .2 * (col % 6 + 1);
                    SCOPED_TRACE(::testing::Message() << (eu ? "EU " : "FV ") << target << " "
                                                      << slope << " % " << h << " m " << sp);
                    const LengthSolution sol =
                        solveMaximumLength(in.product, h, sp, slope / 100, target, eu);
                    ASSERT_TRUE(sol.length);
                    EXPECT_EQ(r.cells[row][col], static_cast<int>(std::floor(*sol.length + 0.5)));
                    EXPECT_EQ(r.fixedInlet[row][col], sol.fixedInlet);
                    const double e = sol.last.endHead;
                    if (sol.fixedInlet) {
                        ++fixedInlet;
                        const int n = static_cast<int>(std::lround(*sol.length / sp)) + 1;
                        const double near = 1e-3 * e;
                        EXPECT_EQ(referenceFixedInlet(h, n, sp, target, eu, slope / 100, e - near,
                                                      e + near)
                                      .firstStop,
                                  0);
                        EXPECT_NE(referenceFixedInlet(h, n + 1, sp, target, eu, slope / 100,
                                                      e - near, e + near)
                                      .firstStop,
                                  0);
                        continue;
                    }
                    const auto m = referenceMarch(e, sp, target, eu, slope / 100);
                    ASSERT_TRUE(m);
                    EXPECT_GT(m->inlet, h - 0.1);
                    EXPECT_LT(m->inlet, h + 0.1);
                    EXPECT_NEAR(m->length, *sol.length, 1e-9);
                    EXPECT_NEAR(crossingNear(e, h, sp, target, eu, slope / 100), *sol.length, 1e-9);
                }
            }
        int flagged = 0;
        for (const auto &cells : r.fixedInlet)
            flagged += int(std::count(cells.begin(), cells.end(), true));
        EXPECT_EQ(flagged, fixedInlet);
        EXPECT_GT(fixedInlet, 0);
    }
}

// The passes are solved on several threads: every cell, its mark and the
// last march are those of the cells solved one by one in loop order, on a
// table with fixed-inlet cells and cells without a length (0 psi), in US
// units, so that the heads and lengths are converted too.
TEST(LengthTable, ATableSolvedOnManyThreadsIsItsCellsSolvedOneByOne) {
    LengthTableInput in = defaultRanges();
    in.unitSystem = 1;
    in.uniformity = true;
    in.criterion = {90, 10, 70};
    in.slope = {-12, 4, 4};
    in.head = {0, 10, 30};
    in.spacingFrom = 8;
    in.spacingStep = 8;
    const LengthTableResult r = computeLengthTable(in);
    int row = 0, fixed = 0, none = 0;
    LengthSolution last;
    for (double slope = -12; slope <= 4; slope += 4)
        for (double target = 90; target >= 70; target -= 10, ++row)
            for (int col = 0; col < 24; ++col) {
                const double psi = 10 * (col / 6), inches = 8 + 8 * (col % 6);
                last = solveMaximumLength(in.product, psi * kHeadMetresPerBar / kPsiPerBar,
                                          inches / kInchesPerMetre, slope / 100, target, true);
                const int cell =
                    last.length
                        ? static_cast<int>(std::floor(*last.length * kFeetPerMetreTables + 0.5))
                        : kNoLength;
                EXPECT_EQ(r.cells[row][col], cell) << row << "," << col;
                EXPECT_EQ(r.fixedInlet[row][col], last.length && last.fixedInlet);
                fixed += r.fixedInlet[row][col];
                none += cell == kNoLength;
            }
    EXPECT_EQ(row, 15);
    EXPECT_GT(fixed, 0);
    EXPECT_GT(none, 0);
    EXPECT_EQ(r.unsolved, none);
    EXPECT_EQ(r.last.endHead, last.last.endHead);
    EXPECT_EQ(r.last.marchedLength, last.last.marchedLength);
}

// On ground falling 5 %, the cells the tables once left without a length
// (the inlet head jumps across its band) hold the longest lateral fed at
// exactly the head, as a reference counting up from one emitter finds it: the
// flow variations and the emission uniformity of 90 %. The cell of FV 10,
// 10 m and .4 m: the jump runs from 72.0 to 127.2 m; 88.8 m.
TEST(LengthTable, FallingCellsWhereTheInletHeadJumpsHoldTheLongestLateralFedAtIt) {
    for (bool eu : {false, true}) {
        LengthTableInput in = defaultRanges();
        in.uniformity = eu;
        in.criterion = eu ? TableRange{90, 5, 90} : TableRange{10, 5, 20};
        in.slope = {-5, 1, -5};
        const LengthTableResult r = computeLengthTable(in);
        int checked = 0;
        for (int c = 0; c < (eu ? 1 : 3); ++c) {
            const double target = eu ? 90 - 5 * c : 10 + 5 * c;
            for (int col = 0; col < 30; ++col) {
                if (!r.fixedInlet[c][col])
                    continue;
                const double h = 10 + 5 * (col / 6), sp = .2 * (col % 6 + 1);
                SCOPED_TRACE(::testing::Message()
                             << (eu ? "EU " : "FV ") << target << " " << h << " m " << sp);
                const auto ref = referenceLongestFixedInlet(h, sp, target, eu, -0.05);
                ASSERT_TRUE(ref);
                EXPECT_FALSE(ref->failingStopsAtLast);
                EXPECT_EQ(r.cells[c][col], static_cast<int>(std::floor(ref->length + 0.5)));
                ++checked;
            }
        }
        EXPECT_GE(checked, eu ? 3 : 10);
    }
    const LengthSolution cell = solveMaximumLength(dripline(), 10, .4, -0.05, 10, false);
    ASSERT_TRUE(cell.length);
    EXPECT_TRUE(cell.fixedInlet);
    EXPECT_NEAR(*cell.length, 88.8, 1e-9);
}

// Downhill at 5 %, EU 90, 15 m, 1.2 m spacing: every length from 120 to 143 m
// comes from a march within 0.1 m of the head, so a search that took the first
// such march printed whichever it met (132 m). The cell is a march at a
// crossing of 15 m. Here the inlet head falls back a little each time the
// far-end head rises past the next emitter, so it crosses 15 m twice, on the
// laterals of 105 and 106 emitters (124.8 and 126 m): scanned here.
TEST(LengthTable, ACellWithManyMarchesInTheBandIsAMarchAtTheCrossing) {
    const double h = 15, sp = 1.2, slope = -0.05;
    const auto inBand = referenceMarch(20.2, sp, 90, true, slope);
    ASSERT_TRUE(inBand);
    EXPECT_NEAR(inBand->inlet, h, 0.1);
    EXPECT_GT(inBand->length, 133);
    std::vector<double> crossings;
    auto previous = referenceMarch(19, sp, 90, true, slope);
    for (double e = 19; e < 21; e += 1e-4) {
        const auto m = referenceMarch(e, sp, 90, true, slope);
        if (previous->inlet < h && m->inlet >= h && previous->length == m->length)
            crossings.push_back(m->length);
        previous = m;
    }
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR(crossings[0], 124.8, 1e-9);
    EXPECT_NEAR(crossings[1], 126, 1e-9);
    const LengthSolution cell = solveMaximumLength(dripline(), h, sp, slope, 90, true);
    ASSERT_TRUE(cell.length);
    EXPECT_FALSE(cell.fixedInlet);
    EXPECT_TRUE(std::fabs(*cell.length - crossings[0]) < 1e-9 ||
                std::fabs(*cell.length - crossings[1]) < 1e-9)
        << *cell.length;
}

// Downhill at 5 %, EU 80 %, 10 m: the cells of .8 m and 1 m spacing once read
// 7570 and 20373 m beside neighbours of 60 to 300 m.
TEST(LengthTable, DownhillLowUniformityCellsStayInLineOrShowNoLength) {
    LengthTableInput in = defaultRanges();
    in.uniformity = true;
    in.criterion = {90, 5, 80};
    in.slope = {-5, 1, -5};
    const LengthTableResult r = computeLengthTable(in);
    const auto &row = r.cells[2]; // EU 80
    int longest = 0;
    for (int col : {0, 1, 2, 5})
        longest = std::max(longest, row[col]);
    for (int col : {3, 4})
        EXPECT_TRUE(row[col] == kNoLength || (row[col] > 0 && row[col] <= 2 * longest))
            << col << ": " << row[col];
}

TEST(LengthTable, DefaultRangesFillRowsAndColumnsInLoopOrderAndTheGaugeEndsAt100) {
    std::vector<double> gauge;
    const LengthTableResult r =
        computeLengthTable(defaultRanges(), [&](double v) { gauge.push_back(v); });
    for (int row = 0; row < kLengthGridSize; ++row)
        for (int col = 0; col < kLengthGridSize; ++col)
            EXPECT_EQ(r.cells[row][col] != 0, row <= 32 && col <= 29) << row << "," << col;
    ASSERT_EQ(gauge.size(), 165u);
    for (std::size_t i = 0; i < gauge.size(); ++i)
        EXPECT_NEAR(gauge[i], (i + 1) * 6 * 100.0 / 990, 1e-9);
    EXPECT_EQ(gauge.back(), 100);
    // Row 16 is 0 % slope (position 5) and FV 15 % (position 1); column 14 is
    // the third head (20 m) and the third spacing (.6 m).
    const LengthSolution cell = solveMaximumLength(dripline(), 20, .6, 0, 15, false);
    ASSERT_TRUE(cell.length);
    EXPECT_EQ(r.cells[16][14], static_cast<int>(std::floor(*cell.length + 0.5)));
    for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(r.spacings[j], .2 * j, 1e-12);
    EXPECT_NEAR(r.last.targetPercent, 25, 1e-12);
}

TEST(LengthTable, UsUnitsMarchInMetresAndStoreFeet) {
    LengthTableInput in = defaultRanges();
    in.unitSystem = 1;
    in.slope = {0, 1, 0};
    in.criterion = {10, 5, 10};
    in.head = {14.50377, 1, 14.50377};
    in.spacingFrom = 12;
    in.spacingStep = 6;
    const LengthTableResult r = computeLengthTable(in);
    const LengthSolution s = solveMaximumLength(dripline(), 10, 12 / 39.37, 0, 10, false);
    ASSERT_TRUE(s.length);
    EXPECT_EQ(r.cells[0][0], static_cast<int>(std::floor(*s.length * 3.281 + 0.5)));
    EXPECT_EQ(static_cast<int>(std::floor(100.2 * 3.281 + 0.5)), 329);
}

TEST(LengthTable, UniformityRunsDownwardsAndCriteriaThatStopAtOnceGiveZero) {
    LengthTableInput in = defaultRanges();
    in.uniformity = true;
    in.criterion = {90, 5, 80};
    in.slope = {0, 1, 0};
    const LengthTableResult eu = computeLengthTable(in);
    // 90, 85, 80: a lower uniformity allows a longer lateral.
    EXPECT_LT(eu.cells[0][0], eu.cells[1][0]);
    EXPECT_LT(eu.cells[1][0], eu.cells[2][0]);
    EXPECT_EQ(eu.cells[3][0], 0);

    // A criterion met at the first emitter is a lateral of no length; a head
    // of 0 gives no flow to judge, so no length at all.
    struct Case {
        const char *what;
        bool uniformity;
        TableRange criterion, head;
        int cell;
    };
    const Case cases[] = {
        {"FV 0 %", false, {0, 1, 0}, {10, 5, 10}, 0},
        {"EU 96.2 %", true, {96.2, 1, 96.2}, {10, 5, 10}, 0},
        {"head 0 m", false, {10, 1, 10}, {0, 5, 0}, kNoLength},
    };
    for (const Case &c : cases) {
        LengthTableInput z = defaultRanges();
        z.slope = {0, 1, 0};
        z.uniformity = c.uniformity;
        z.criterion = c.criterion;
        z.head = c.head;
        const LengthTableResult r = computeLengthTable(z);
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(r.cells[0][col], c.cell) << c.what;
    }
}

TEST(LengthTable, RefusesInputWithNoEndOrACriterionNoLateralMeets) {
    struct Case {
        const char *what;
        void (*change)(LengthTableInput &);
        const char *names; // the box the message names, if it names one
    };
    const Case cases[] = {
        {"slope step 0", [](LengthTableInput &i) { i.slope.step = 0; }, "Step"},
        {"head step 0", [](LengthTableInput &i) { i.head.step = 0; }, "Step"},
        {"empty slope range",
         [](LengthTableInput &i) {
             i.slope = {5, 1, -5};
         },
         "From"},
        {"EU from below To", [](LengthTableInput &i) { i.uniformity = true; }, "From"},
        {"FV 60 by 25 reaches 110",
         [](LengthTableInput &i) {
             i.criterion = {60, 25, 110};
         },
         "Flow Variation: the range reaches 110 %"},
        {"FV from 100",
         [](LengthTableInput &i) {
             i.criterion = {100, 5, 110};
         },
         "its From"},
        {"EU 10 by 10 reaches 0",
         [](LengthTableInput &i) {
             i.uniformity = true;
             i.criterion = {10, 10, -10};
         },
         "E. Uniformity: the range reaches 0 %"},
        {"EU from -10",
         [](LengthTableInput &i) {
             i.uniformity = true;
             i.criterion = {-10, 5, -20};
         },
         "its From"},
        {"FV 10 by -5 reaches 0",
         [](LengthTableInput &i) {
             i.criterion = {10, -5, 0};
         },
         "Flow Variation: the range reaches 0 %"},
        {"head 10 by -5 reaches 0",
         [](LengthTableInput &i) {
             i.head = {10, -5, -10};
         },
         "Head Pressure: the range reaches 0 m"},
        // .3 less three steps of .1 is a hair off 0 by repeated addition.
        {"head .3 by -.1 reaches 0",
         [](LengthTableInput &i) {
             i.head = {.3, -.1, -.1};
         },
         "Head Pressure: the range reaches 0 m,"},
        {"US head 5 by -5 reaches 0 psi",
         [](LengthTableInput &i) {
             i.unitSystem = 1;
             i.head = {5, -5, -15};
         },
         "Head Pressure: the range reaches 0 psi"},
        {"spacing 0", [](LengthTableInput &i) { i.spacingFrom = 0; }, "Spacing"},
        {"spacings turning negative", [](LengthTableInput &i) { i.spacingStep = -.1; }, "Spacing"},
        {"no bore", [](LengthTableInput &i) { i.product.innerDiameter = 0; }, "pipe"},
        {"no flow", [](LengthTableInput &i) { i.product.emitterK = 0; }, "no flow"},
        {"exponent 0", [](LengthTableInput &i) { i.product.emitterX = 0; }, "exponent"},
    };
    EXPECT_FALSE(lengthTableRefusal(defaultRanges()));
    for (const Case &c : cases) {
        LengthTableInput in = defaultRanges();
        c.change(in);
        const auto refused = lengthTableRefusal(in);
        ASSERT_TRUE(refused) << c.what;
        EXPECT_NE(refused->find(c.names), std::string::npos) << c.what << ": " << *refused;
    }
    // Just short of the limits, and the orifice law, which has no exponent.
    LengthTableInput near = defaultRanges();
    near.criterion = {60, 19, 98};
    EXPECT_FALSE(lengthTableRefusal(near));
    LengthTableInput orifice = defaultRanges();
    orifice.product.orifice = true;
    orifice.product.emitterX = 0;
    orifice.product.nozzleDiameter = 2.472;
    EXPECT_FALSE(lengthTableRefusal(orifice));
    // A range refused as empty still computes to nothing if asked.
    LengthTableInput empty = defaultRanges();
    empty.slope = {5, 1, -5};
    const LengthTableResult none = computeLengthTable(empty);
    EXPECT_EQ(none.headPasses, 0);
    EXPECT_EQ(none.cells[0][0], 0);
    EXPECT_FALSE(none.cancelled);
}

TEST(LengthTable, NoLengthFromAMarchWhoseHeadRunsOut) {
    // Downhill at 50 % from 2 m: the head falls away on the way down the
    // lateral. Any length given must come from a march whose every head stays
    // above 0 and that meets the inlet head.
    const LengthSolution s = solveMaximumLength(dripline(), 2, 1, -0.5, 20, false);
    if (s.length) {
        const auto m = referenceMarch(s.last.endHead, 1, 20, false, -0.5);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->inlet, 2, 0.1);
        EXPECT_NEAR(m->length, *s.length, 1e-9);
    }
    // A head of 0 at the inlet has no lateral at all.
    EXPECT_FALSE(solveMaximumLength(dripline(), 0, 1, 0, 20, false).length);
}

TEST(LengthTable, Model659NozzleNumbersBecomeDiametersOnce) {
    struct Case {
        double nozzle, diameter;
    };
    const Case cases[] = {{2, 1.7704}, {3, 2.1683}, {4, 2.472},  {6, 3.359},
                          {8, 3.5408}, {9, 4.189},  {2.47, 2.47}};
    for (const Case &c : cases) {
        EXPECT_EQ(tableNozzleDiameter659(c.nozzle), c.diameter) << c.nozzle;
        EXPECT_EQ(tableNozzleDiameter659(tableNozzleDiameter659(c.nozzle)), c.diameter);
    }
}

// Steep falling ground on a wide table (EU 80, heads 10 to 55 m): the cell of
// -20 %, 20 m and .8 m once printed "--" because the marches above the head
// stop at the ceiling without an emitter count, and the search ran out of
// marches. Every cell has a length where a reference finds a lateral, and a
// cell given by the laterals fed at exactly the head is one: its emitters
// meet the criterion, one emitter more does not.
TEST(LengthTable, SteepFallingCellsShowALengthWhereALateralMeetsTheHead) {
    LengthTableInput in = defaultRanges();
    in.uniformity = true;
    in.criterion = {80, 5, 80};
    in.slope = {-30, 5, -10};
    in.head = {10, 5, 55};
    const LengthTableResult r = computeLengthTable(in);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 60; ++col) {
            const double slope = (-30 + 5 * row) / 100.0, h = 10 + 5 * (col / 6),
                         sp = .2 * (col % 6 + 1);
            SCOPED_TRACE(::testing::Message() << slope << " " << h << " m " << sp);
            if (r.cells[row][col] == kNoLength) {
                EXPECT_FALSE(referenceLongestFixedInlet(h, sp, 80, true, slope));
                continue;
            }
            if (!r.fixedInlet[row][col])
                continue;
            const LengthSolution sol = solveMaximumLength(in.product, h, sp, slope, 80, true);
            ASSERT_TRUE(sol.length);
            const int n = static_cast<int>(std::lround(*sol.length / sp)) + 1;
            const double e = sol.last.endHead, near = 1e-3 * e;
            EXPECT_EQ(referenceFixedInlet(h, n, sp, 80, true, slope, e - near, e + near).firstStop,
                      0);
            EXPECT_NE(
                referenceFixedInlet(h, n + 1, sp, 80, true, slope, e - near, e + near).firstStop,
                0);
        }
    // The cell of the report: 20 m (third head), .8 m (fourth spacing), -20 %.
    EXPECT_GT(r.cells[2][15], 0);
}

// The lateral before the first emitter count that, fed at exactly h, meets
// the criterion before its last emitter, counted from one emitter up; its
// length (n - 1 spacings) and whether it meets the criterion at its last.
struct RefBeforeFailing {
    double length;
    bool atLast;
};
RefBeforeFailing referenceBeforeFirstFailing(double h, double s, double criterion, bool eu,
                                             double slope, const LengthProduct &p = dripline()) {
    double previous = h, step = h / 2;
    int firstStop = 0;
    for (int n = 1;; ++n) {
        const int last = firstStop;
        const RefFixed f = referenceFixedInlet(h, n, s, criterion, eu, slope, previous - 2 * step,
                                               previous + 2 * step, p);
        step = std::max(std::fabs(f.endHead - previous), 1e-6 * h);
        previous = f.endHead;
        firstStop = f.firstStop;
        if (firstStop != 0 && firstStop < n)
            return {(n - 2) * s, last == n - 1};
    }
}

// Falling 20 %, EU 80, 20 m, .8 m: fed at exactly 20 m, laterals of 174 to 182
// emitters meet EU 80 at their last emitter, 183 to 280 meet it nowhere and
// 281 fails. The cell is the lateral before the first count that fails,
// 280 emitters (223.2 m) fed at exactly the head; it was reached only once
// the search ran out of marches. It is found by the rule: a search with ten
// times the marches gives the same cell.
TEST(LengthTable, ACellIsTheLateralBeforeTheFirstFailingCountWhateverItsMarches) {
    const double h = 20, sp = .8, slope = -0.2;
    const RefBeforeFailing ref = referenceBeforeFirstFailing(h, sp, 80, true, slope);
    EXPECT_NEAR(ref.length, 223.2, 1e-9);
    EXPECT_FALSE(ref.atLast);
    for (int marches : {kLengthCellMarches, 10 * kLengthCellMarches}) {
        SCOPED_TRACE(marches);
        const LengthSolution cell =
            solveMaximumLength(dripline(), h, sp, slope, 80, true, nullptr, marches);
        ASSERT_TRUE(cell.length);
        EXPECT_NEAR(*cell.length, ref.length, 1e-9);
        EXPECT_TRUE(cell.fixedInlet);
        EXPECT_FALSE(cell.marchesRanOut);
    }
}

// Cells whose lateral the rule gives, each printed as a plain length, checked
// against the reference counting the laterals fed at exactly the head from
// one emitter up and against the march from the cell's own far-end head.
// Zub 20/3, falling 27 %, EU 80, 35 m, .8 m: fed at 35 m, 1 to 196 emitters
// meet EU 80, 197 to 201 meet it at their last, 202 to 226 fail and 227 to
// 332 meet again; the cell was the lateral of 332 (265*), past the stretch
// that fails; it is 201 (160 m, a march in the band). Rising 1 %, FV 20,
// 30 m, 1.2 m: fed at 30 m, 192 emitters meet FV 20 and 193 fail; marches of
// 192 lie in the band below the head, and the cell was starred (229*). The
// nearly compensating law (x .05) falling 4 %, FV 31, 55 m, .6 m: the same,
// its marches of 1,414 emitters in the band over far-end heads 7e-5 m wide
// (848*). Rising 3 %, FV 61, 25 m, 1.2 m with that law: fed at 25 m (far end
// .048 m), 475 emitters meet FV 61 and 476 fail; marches of 475 lie in the
// band only from far-end heads of about 1.6e-7 m, where the inlet head climbs
// steeply off a far end of next to nothing, and a trial at half the far-end
// head fed at 25 m still goes past 475 (569*). Falling 2 %, EU 85, 25 m,
// 1.2 m: 321 and 322 emitters both meet the head at their last emitter and
// 323 fails: 322 (385 m), not 321 (384).
TEST(LengthTable, ACellIsTheCountBeforeTheFirstFailingOnePrintedWithoutAMarkWhereAMarchMeetsIt) {
    LengthProduct zub; // Zub 20/3 from the dripline catalogue
    zub.emitterK = 0.8003276213;
    zub.emitterX = 0.536910991;
    zub.innerDiameter = 18;
    zub.insertionC = 2.1610976e-08;
    zub.insertionM = 1.243582;
    zub.lengthE = 0.07;
    LengthProduct nearlyCompensating = dripline();
    nearlyCompensating.emitterX = 0.05;
    struct Case {
        const char *what;
        LengthProduct product;
        bool eu;
        double slope, criterion, head, spacing;
        int printed;
    };
    const Case cases[] = {
        {"Zub 20/3", zub, true, -27, 80, 35, .8, 160},
        {"rising FV", dripline(), false, 1, 20, 30, 1.2, 229},
        {"x .05", nearlyCompensating, false, -4, 31, 55, .6, 848},
        {"x .05 far end near 0", nearlyCompensating, false, 3, 61, 25, 1.2, 569},
        {"two crossings", dripline(), true, -2, 85, 25, 1.2, 385},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const double slope = c.slope / 100;
        const RefBeforeFailing ref =
            referenceBeforeFirstFailing(c.head, c.spacing, c.criterion, c.eu, slope, c.product);
        EXPECT_EQ(std::floor(ref.length + 0.5), c.printed);

        const LengthSolution cell =
            solveMaximumLength(c.product, c.head, c.spacing, slope, c.criterion, c.eu);
        ASSERT_TRUE(cell.length);
        EXPECT_NEAR(*cell.length, ref.length, 1e-9);
        EXPECT_FALSE(cell.fixedInlet);
        const auto m =
            referenceMarch(cell.last.endHead, c.spacing, c.criterion, c.eu, slope, c.product);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->length, ref.length, 1e-9);
        EXPECT_NEAR(m->inlet, c.head, 0.1);

        // The page of that one slope, criterion and head.
        LengthTableInput in;
        in.slope = {c.slope, 1, c.slope};
        in.uniformity = c.eu;
        in.criterion = {c.criterion, 5, c.criterion};
        in.head = {c.head, 5, c.head};
        in.spacingFrom = c.spacing;
        in.spacingStep = .2;
        in.product = c.product;
        const LengthTableResult r = computeLengthTable(in);
        EXPECT_EQ(r.cells[0][0], c.printed);
        ReportPrinter page;
        printLengthPage(page, shared(), in, r, LengthChart::PressureLoss, "");
        const auto runs = [&](const std::string &text) {
            int n = 0;
            for (const TextHit &h : page.findAll(text))
                n += h.run.text == text;
            return n;
        };
        EXPECT_EQ(runs(Str(c.printed)), 1);
        EXPECT_EQ(runs(Trim(Str(c.printed)) + kFixedInletMark), 0);
    }
}

// Cells of the nearly compensating law (x .05) whose counts the search
// settles from single marches near the head where it can: a march that
// shows that its count, fed at the head, meets the flow variation nowhere or
// before its last emitter, and on rising ground the march from a far end of
// 0 that shows a count no far-end head feeds at the head. Each cell is the
// count before the first failing one, as the reference counting from one
// emitter up finds it, with a march in the band on it. Rising 5 %, FV 31,
// 15 m, .6 m: 414 emitters, 415 and 416 fed at the head by no far-end head
// at all. Rising 5 %, FV 61, 25 m, 1 m: 412. Falling 3 %, FV 61, 15 m, 1 m:
// 879, where the search once stopped one emitter short of a count whose far-end
// heads at the head lie just past those whose heads run out.
TEST(LengthTable, NearlyCompensatingCellsSettledFromSingleMarchesAreTheCountBeforeTheFirstFailing) {
    LengthProduct nearlyCompensating = dripline();
    nearlyCompensating.emitterX = 0.05;
    struct Case {
        double slope, criterion, head, spacing;
        int emitters;
    };
    const Case cases[] = {
        {5, 31, 15, .6, 414},
        {5, 61, 25, 1, 412},
        {-3, 61, 15, 1, 879},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slope);
        const double slope = c.slope / 100;
        const RefBeforeFailing ref = referenceBeforeFirstFailing(c.head, c.spacing, c.criterion,
                                                                 false, slope, nearlyCompensating);
        EXPECT_NEAR(ref.length, (c.emitters - 1) * c.spacing, 1e-9);
        const LengthSolution cell =
            solveMaximumLength(nearlyCompensating, c.head, c.spacing, slope, c.criterion, false);
        ASSERT_TRUE(cell.length);
        EXPECT_NEAR(*cell.length, ref.length, 1e-9);
        EXPECT_FALSE(cell.fixedInlet);
        const auto m = referenceMarch(cell.last.endHead, c.spacing, c.criterion, false, slope,
                                      nearlyCompensating);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->length, ref.length, 1e-9);
        EXPECT_NEAR(m->inlet, c.head, 0.1);
    }
}

// Cells of the nearly compensating law (x .05) whose longer counts, fed at
// the head, are fed by no far-end head at all: their marches run a head out
// just below the far-end heads that would feed them, and the search closes on
// that edge once and starts the next such count from it. Each cell is still
// the count before the first failing one (A), or the first failing one (F)
// where a march of F stops just above the head, as the reference counting
// from one emitter up finds them. Falling 3 %, EU 80, 10 m, 1 m: A = 799,
// no march in the band (799*). Falling 3 %, EU 85, 10 m, .8 m: F = 835 by a
// march just above 10 m. Rising 2 %, FV 61, 35 m, 1.2 m (far end 2.3e-7 m):
// F = 652, by a march ending at 35.005 m, where the search once gave up on
// it and printed 651*.
TEST(LengthTable, NearlyCompensatingCellsWhoseLongerCountsRunAHeadOutKeepTheRule) {
    LengthProduct nearlyCompensating = dripline();
    nearlyCompensating.emitterX = 0.05;
    struct Case {
        bool eu;
        double slope, criterion, head, spacing;
        int emitters;
        bool firstFailing, star;
    };
    const Case cases[] = {
        {true, -3, 80, 10, 1, 799, false, true},
        {true, -3, 85, 10, .8, 835, true, false},
        {false, 2, 61, 35, 1.2, 652, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slope << " " << c.criterion);
        const double slope = c.slope / 100;
        const RefBeforeFailing ref = referenceBeforeFirstFailing(c.head, c.spacing, c.criterion,
                                                                 c.eu, slope, nearlyCompensating);
        EXPECT_NEAR(ref.length + (c.firstFailing ? c.spacing : 0), (c.emitters - 1) * c.spacing,
                    1e-9);
        const LengthSolution cell =
            solveMaximumLength(nearlyCompensating, c.head, c.spacing, slope, c.criterion, c.eu);
        ASSERT_TRUE(cell.length);
        EXPECT_NEAR(*cell.length, (c.emitters - 1) * c.spacing, 1e-9);
        EXPECT_EQ(cell.fixedInlet, c.star);
        if (c.star)
            continue;
        const auto m = referenceMarch(cell.last.endHead, c.spacing, c.criterion, c.eu, slope,
                                      nearlyCompensating);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->length, *cell.length, 1e-9);
        EXPECT_GT(m->inlet, c.head - 0.1);
        EXPECT_LT(m->inlet, c.head + 0.1);
        if (c.firstFailing)
            EXPECT_GT(m->inlet, c.head);
    }
}

// Spacings at which the pipe between two emitters has no length for friction
// (S - 0.07 + e at or below 0) give no lateral: their cells say so, in metric
// and US units, and every other cell is the lateral solved on its own.
TEST(LengthTable, SpacingsTooCloseForAMarchSayNoLengthAndTheRestAreUnchanged) {
    struct Case {
        const char *what;
        double unitSystem, from, step;
        int closeSpacings; // the first spacings of the six that are too close
        double metresPer;  // metres in one unit of the spacing box
    };
    const Case cases[] = {
        {"metric from .04 by .03 (.04 and .07)", 0, .04, .03, 2, 1},
        {"US inches from 1 by 1 (1 and 2)", 1, 1, 1, 2, 1 / 39.37},
        {"US inches from 2.76 by 1", 1, 2.76, 1, 0, 1 / 39.37},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LengthTableInput in = defaultRanges();
        in.product.lengthE = 0;
        in.unitSystem = c.unitSystem;
        in.slope = {0, 1, 0};
        in.criterion = {10, 5, 10};
        in.head = c.unitSystem == 0 ? TableRange{10, 5, 10} : TableRange{14.50377, 1, 14.50377};
        in.spacingFrom = c.from;
        in.spacingStep = c.step;
        ASSERT_FALSE(lengthTableRefusal(in));
        const LengthTableResult r = computeLengthTable(in);
        EXPECT_EQ(r.closeEmitters, c.closeSpacings);
        for (int j = 1; j <= kSpacingsPerHead; ++j) {
            SCOPED_TRACE(j);
            const double s = r.spacings[j] * c.metresPer;
            if (j <= c.closeSpacings) {
                EXPECT_LE(s - 0.07, 1e-12);
                EXPECT_EQ(r.cells[0][j - 1], kCloseEmitters);
                continue;
            }
            const LengthSolution sol = solveMaximumLength(in.product, 10, s, 0, 10, false);
            ASSERT_TRUE(sol.length);
            const double shown = c.unitSystem == 0 ? *sol.length : *sol.length * 3.281;
            EXPECT_EQ(r.cells[0][j - 1], static_cast<int>(std::floor(shown + 0.5)));
        }
    }
}
