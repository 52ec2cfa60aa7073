// Laterals with friction, driven through the lateral window and checked
// against a reference march written here from the march's rules: the friction
// of each spacing, the insertion loss of each emitter and the ground slope, the
// flow-variation stop, the end-head correction, the rescaling, and the texts
// the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/vbtext.h"
#include "lateral/hadarrcd_fixture.h"
#include "lateral/lateral_solver.h"
#include "lateral/result_texts.h"
#include "lateral/result_texts.h"
#include "platform/grid.h"

namespace {

// A dripline as the reference marches it. A compensated dripline has x = 0
// and its nominal flow as k.
struct RefLateral {
    double k = 0, x = 0;
    bool compensated = false;
    double D = 0, c = 0, m = 0, e = 0; // bore (mm), insertion loss c Q^m, length term (m)
    double S = 0;                      // spacing (m)
    double H = 0;                      // required inlet head (m)
    double TP = 0;                     // flow variation (%)
    double L = 0;                      // typed lateral length (m)
    std::vector<std::pair<double, double>> segments; // (length, drop) from the lateral end
};

struct RefSlot {
    double head, flow, elevation;
};

struct RefRun {
    std::vector<RefSlot> records; // slot 0 the lateral end, then every tenth emitter and the stop
    int n = 0, marches = 0;
    double length = 0, h = 0, q = 0, Q = 0, qmin = 0, qmax = 0, z = 0;
};

// Marches from the lateral end towards the inlet, emitter by emitter, and
// corrects the end head by half the miss until the inlet head is met or a
// march misses it no less than the march before; then rescales to one
// emitter at H.
RefRun referenceRun(const RefLateral &L) {
    const double qRef = L.compensated ? L.k : L.k * std::pow(L.H, L.x);
    double endHead = L.H * (1 + 2 * L.TP / 100);
    double lastError = 1111;
    RefRun run;
    for (int marches = 1;; ++marches) {
        run = RefRun{};
        run.marches = marches;
        run.h = L.compensated ? 5 : endHead;
        std::size_t seg = 0;
        double segEnd = L.segments[0].first;
        double slope = L.segments[0].second / L.segments[0].first;
        bool endCheck = true;
        for (;;) {
            ++run.n;
            run.length += L.S;
            const double q = L.k * std::pow(run.h, L.x);
            if (run.n == 1) {
                run.records.push_back({run.h, q, 0});
                run.qmin = run.qmax = q;
            }
            run.Q += q;
            const double friction =
                0.333 * std::pow(run.Q, 1.852) * (L.S - 0.07 + L.e) / std::pow(L.D, 4.872);
            run.h = run.h + (friction + L.c * std::pow(run.Q, L.m) + slope * L.S);
            run.z += slope * L.S;
            run.q = L.k * std::pow(run.h, L.x);
            if (!L.compensated) {
                run.qmin = std::min(run.qmin, run.q);
                run.qmax = std::max(run.qmax, run.q);
                if ((run.qmax - run.qmin) / run.qmax >= L.TP / 100) {
                    run.records.push_back({run.h, run.q, run.z});
                    break;
                }
            }
            if (run.n % 10 == 0) {
                if (L.compensated && run.h > L.H) {
                    endCheck = false;
                    break;
                }
                run.records.push_back({run.h, run.q, run.z});
            }
            if (run.length >= segEnd) {
                if (++seg == L.segments.size()) {
                    endCheck = !L.compensated;
                    break;
                }
                segEnd = run.length + L.segments[seg].first;
                slope = L.segments[seg].second / L.segments[seg].first;
            }
        }
        if (!endCheck || (L.H - 0.1 < run.h && run.h < L.H + 0.15) ||
            lastError <= std::fabs(L.H - run.h))
            break;
        lastError = std::fabs(L.H - run.h);
        endHead = endHead + (L.H - run.h) / 2;
    }
    const double f = run.q / qRef;
    run.q = qRef;
    run.qmin /= f;
    run.qmax /= f;
    run.Q /= f;
    for (RefSlot &slot : run.records)
        slot.flow /= f;
    return run;
}

// What the window shows of a metric dripline run: the grid rows from the
// inlet and the result lines.
struct RefTexts {
    std::vector<LateralGridRow> rows;
    std::string count, length, discharge, min, max, mean, warning;
};

RefTexts referenceTexts(const RefLateral &L, const RefRun &r, double boxSpacing) {
    RefTexts t;
    const double ratio = r.h / L.H;
    const double offset = r.length - L.L;
    const int recorded = int(r.records.size());
    bool warned = false;
    if (Int(r.length) > L.S * 10 * (recorded - 1))
        t.rows.push_back({"0", Str(Int(10 * r.h / ratio + 5e-10) / 100),
                          Left(Trim(Str(Int(100 * r.q + 0.0001) / 100)), 4), "0",
                          Str(Int(100 * r.z + 0.5) / 100)});
    for (int i = recorded - 1; i >= 0; --i) {
        const RefSlot &slot = r.records[std::size_t(i)];
        const double distance = Int(L.L - 10 * i * boxSpacing + 0.5 + offset);
        if (distance <= 0)
            continue;
        LateralGridRow row;
        row[0] = Str(distance);
        row[1] = L.compensated ? Str(Int(10 * (slot.head - (r.h - L.H))) / 100)
                               : Str(Int(10 * (slot.head / ratio + 5e-9)) / 100);
        warned = warned || (L.compensated && Val(row[1]) < 0.5);
        row[2] = Left(Str(Int(slot.flow * 100) / 100), 5);
        row[3] = L.compensated ? "" : Str(Int(1000 * (slot.flow - r.q) / r.q) / 10);
        row[4] = Str(Int(slot.elevation * 100 + 0.5) / 100);
        t.rows.push_back(row);
    }
    const double shownLength = warned ? L.S * r.n : r.length;
    const double mean = L.compensated ? r.q : r.Q / r.n;
    t.count = "Number of Drips   " + Str(r.n);
    t.length = "Leng. of Lateral   " + Str(Int(shownLength)) + " m";
    t.discharge = "Lateral Discharge  " + Str(Int(L.compensated ? r.q * r.n : r.Q)) + " l/h";
    t.min = "Discharge. Min. " + Str(Int(100 * r.qmin + 0.0001) / 100) + " l/h";
    t.max = "Discharge Max.  " + Str(Int(100 * r.qmax + 0.0001) / 100) + " l/h";
    t.mean = "Aver. Discharge " + Str(Int(100 * mean + 0.5) / 100) + " l/h";
    t.warning = warned ? "  ATTENTION !    The Pressure Is Under .5 Bar" : "";
    return t;
}

std::vector<LateralGridRow> gridRows(const Grid *g) {
    std::vector<LateralGridRow> rows;
    for (int r = 1; r < g->Rows(); ++r) {
        LateralGridRow row;
        for (int c = 0; c < 5; ++c)
            row[std::size_t(c)] = g->textMatrixStd(r, c);
        rows.push_back(row);
    }
    return rows;
}

class FrictionMarchTest : public HadarrcdTest {
protected:
    // A metric dripline handed over with its code, law and pipe, as the
    // dripline catalogue hands it: 30 cm spacing, 1 bar, 200 m.
    hadarrcd *handOver(const char *model, const RefLateral &L) {
        return handOff([&](SharedState &s) {
            s.UnitSystem = 0;
            s.SelectedModel = model;
            s.ProductCode = 16.2;
            s.SpacingText = "30";
            s.SelectedPressureText = "1";
            s.LateralLengthText = "200";
            s.CategoryOrLayout = 0;
            s.EmitterK = L.k;
            s.EmitterX = L.x;
            s.LateralInnerDiameter = L.D;
            s.InsertionLossCoefficient = L.c;
            s.InsertionLossExponent = L.m;
            s.SpacingLengthCorrection = L.e;
        });
    }

    // Calculates, and compares the grid and the result lines with the
    // reference's.
    RefRun calculate(hadarrcd *w, const RefLateral &L) {
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        const RefRun r = referenceRun(L);
        const RefTexts t = referenceTexts(L, r, Val(text(w->txtm)));
        EXPECT_EQ(gridRows(w->Grid1), t.rows);
        EXPECT_EQ(caption(w->mistxt), t.count);
        EXPECT_EQ(caption(w->ortxt), t.length);
        EXPECT_EQ(caption(w->sfitxt), t.discharge);
        EXPECT_EQ(caption(w->memtxt), t.mean);
        if (!L.compensated) {
            EXPECT_EQ(caption(w->mintxt), t.min);
            EXPECT_EQ(caption(w->maxtxt), t.max);
        }
        EXPECT_EQ(caption(w->Label10), t.warning);
        EXPECT_EQ(w->Label10->visibleFlag(), !t.warning.empty());
        return r;
    }
};

} // namespace

// A dripline stopped by its flow variation on ground that rises 1 m over the
// last 30 m and falls again towards the inlet.
TEST_F(FrictionMarchTest, DriplineWithAFlowVariationStop) {
    const RefLateral L{.k = 0.75,
                       .x = 0.45,
                       .D = 13.6,
                       .c = 2e-7,
                       .m = 1.4,
                       .e = 0.02,
                       .S = 0.3,
                       .H = 10,
                       .TP = 10,
                       .L = 200,
                       .segments = {{30, -1}, {169, 1}}};
    hadarrcd *w = handOver("16/2", L);
    w->orec->setText("170");
    w->ship->setText("1");
    const RefRun r = calculate(w, L);
    ASSERT_LT(r.length, 170); // the flow variation stops it on the profile
    EXPECT_GT(r.marches, 1);
    // The window makes the reference's marches, then one or two on the other
    // side of the head to see that the lateral crosses it without a jump.
    EXPECT_GE(w->lastRun().marches, r.marches);
}

// A compensated dripline marches from 5 m at its end until friction alone
// lifts the head above the inlet head at a tenth emitter.
TEST_F(FrictionMarchTest, CompensatedDripline) {
    const RefLateral L{.k = 2.2,
                       .compensated = true,
                       .D = 17.5,
                       .c = 1e-7,
                       .m = 1.4,
                       .e = 0.02,
                       .S = 0.3,
                       .H = 10,
                       .L = 200,
                       .segments = {{199, 0}}};
    hadarrcd *w = handOver("20/2.2", L);
    ASSERT_TRUE(w->Option[8]->value());
    const RefRun r = calculate(w, L);
    EXPECT_LT(r.length, 199); // the head, not the profile, ends it
}

// A long, nearly compensated lateral whose iteration, stopped as soon as a
// miss exceeded the last correction, used to swing to the cap: each march
// now has to meet the inlet head more closely, and where the correction
// comes no closer the bracket of end heads finds a march in the band.
TEST_F(FrictionMarchTest, ALongNearlyCompensatedLateralSettles) {
    const RefLateral L{.k = 2, .x = 0.14, .D = 8};
    hadarrcd *w = handOver("16/2", L);
    w->txtm->setText("1");
    w->txtm1->setText("3000");
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    EXPECT_LT(w->lastRun().marches, kLateralMaxMarches);
    // Its length swings by an emitter around the band; the march that came
    // no closer stood 1 cm above it.
    const double h = w->lastRun().computedInletHead;
    EXPECT_TRUE(10 - 0.1 < h && h < 10 + 0.15) << h;
    // Where the inlet head jumps across the band, the lateral fed at exactly
    // the head is shown with its note, never a pressure warning.
    EXPECT_EQ(w->Label10->visibleFlag(), w->lastRun().fixedInlet);
    if (w->lastRun().fixedInlet)
        EXPECT_EQ(caption(w->Label10), kFixedInletNote);
    EXPECT_GT(w->Grid1->Rows(), 2);
}
