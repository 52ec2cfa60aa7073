// Laterals on ground that falls towards their far end, chosen in the dripline
// catalogue and computed in the lateral window as a user does it. Where the
// inlet head jumps across its band as the end head grows, the window shows
// the longest lateral fed at exactly the head pressure; elsewhere a lateral
// whose inlet head lies in the band, never one marched on heads at or below 0.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/Form5cd.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "lateral/lateral_report.h"
#include "lateral/result_texts.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "tables/length_table.h"
#include "tables/tables_state.h"

namespace {

// What the user types into the lateral window: spacing (m), pressure (bar),
// length (m), the elevation of the profile point at the lateral's end, and
// the criterion.
struct Typed {
    const char *spacing, *pressure, *length;
    const char *endElevation;
    bool emissionUniformity;
    const char *criterion;
};

// The three driplines of the catalogue, by the clicks from their family to
// their model.
const std::initializer_list<const char *> kZub20_3 = {"Label28", "Label20", "SSCommand1"};
const std::initializer_list<const char *> kVek20_2 = {"Label23", "Image7"};
const std::initializer_list<const char *> kBix25_17 = {"Label26", "Image16", "SSCommand2"};
const std::initializer_list<const char *> kVek16_1 = {"Label22", "Image2"};
const std::initializer_list<const char *> kVek16_2 = {"Label22", "Image5"};
const std::initializer_list<const char *> kDrav10 = {"Image31", "Image34"};

// A dripline lateral as the window marches it: the flow of each emitter at
// its head, the friction, insertion and ground step over each spacing, and
// the emitter's flow again at the head reached, on which the flow variation
// is judged. One ground slope (drop per m, negative where the ground rises
// towards the inlet).
struct RefDripline {
    double k, x, D, c, m, e, S, slope;

    // The head after n emitters from the end head, and the flow variation
    // of those n emitters (%), or with eu their emission uniformity;
    // nothing where a head falls to 0 or below.
    bool march(double endHead, int n, double &inlet, double &variation, bool eu = false) const {
        double h = endHead, Q = 0, qmin = 0, qmax = 0, lowest = 1e300;
        for (int i = 1; i <= n; ++i) {
            if (h <= 0)
                return false;
            const double q = k * std::pow(h, x);
            if (i == 1)
                qmin = qmax = q;
            Q += q;
            h += 0.333 * std::pow(Q, 1.852) * (S - 0.07 + e) / std::pow(D, 4.872) +
                 c * std::pow(Q, m) + slope * S;
            if (h <= 0)
                return false;
            const double after = k * std::pow(h, x);
            qmin = std::min(qmin, after);
            qmax = std::max(qmax, after);
            lowest = std::min(lowest, 96.2 * qmin / (Q / i)); // judged at every emitter
        }
        inlet = h;
        variation = eu ? lowest : 100 * (qmax - qmin) / qmax;
        return true;
    }

    // The longest lateral whose inlet head is exactly H and whose emitters
    // meet the flow variation (or the emission uniformity): for n emitters
    // the end head that gives H after the n-th step, by bisection; n grows
    // from `from` until the criterion first fails. Its emitter count, or 0.
    int fixedInletEmitters(double H, double criterion, bool eu = false, int from = 1) const {
        for (int n = from; n < 100000; ++n) {
            double lo = 0, hi = 2 * H, inlet = 0, variation = 0;
            while (!march(hi, n, inlet, variation, eu) || inlet < H)
                hi *= 2;
            for (int i = 0; i < 48; ++i) {
                const double mid = (lo + hi) / 2;
                (march(mid, n, inlet, variation, eu) && inlet >= H ? hi : lo) = mid;
            }
            march(hi, n, inlet, variation, eu);
            if (eu ? variation <= criterion : variation >= criterion)
                return n - 1;
        }
        return 0;
    }

    // The ground the lateral has (m): its march ends at the first emitter
    // that reaches it.
    double ground = 1e300;

    // The march from endHead: up to n emitters (all the ground has with n of
    // 0), stopped at the first emitter whose flows meet the criterion unless
    // counted. Its emitters, inlet head and first emitter meeting the
    // criterion (0: none); no emitters where a head falls to 0 or below.
    struct Walk {
        int emitters = 0;
        double inlet = 0;
        int firstStop = 0;
        bool groundEnds = false;
    };
    Walk walk(double endHead, int n, bool counted, bool eu, double criterion) const {
        Walk w;
        double h = endHead, Q = 0, qmin = 0, qmax = 0, marched = 0;
        for (int i = 1; n == 0 || i <= n; ++i) {
            marched += S; // one spacing at a time, as the window adds them
            if (h <= 0)
                return Walk{};
            const double q = k * std::pow(h, x);
            if (i == 1)
                qmin = qmax = q;
            Q += q;
            h += 0.333 * std::pow(Q, 1.852) * (S - 0.07 + e) / std::pow(D, 4.872) +
                 c * std::pow(Q, m) + slope * S;
            if (h <= 0)
                return Walk{};
            const double after = k * std::pow(h, x);
            qmin = std::min(qmin, after);
            qmax = std::max(qmax, after);
            const bool met =
                eu ? 96.2 * qmin / (Q / i) <= criterion : 100 * (qmax - qmin) / qmax >= criterion;
            w = {i, h, w.firstStop == 0 && met ? i : w.firstStop, marched >= ground};
            if ((met && !counted) || w.groundEnds)
                return w;
        }
        return w;
    }

    // How the lateral of n emitters fed at exactly H fares: it meets the
    // criterion nowhere, at its last emitter only (or the ground ends there),
    // or before its last (it fails; also where no far-end head feeds it at H).
    enum class Fed { Meets, AtLast, Fails };
    Fed fedAt(double H, int n, bool eu, double criterion, double &endHead) const {
        // The far-end head of n emitters lies near that of n - 1: a bracket
        // around it, widened until it holds, then halved.
        auto below = [&](double e) {
            const Walk w = walk(e, n, true, eu, criterion);
            return w.emitters < n || w.inlet < H;
        };
        double lo = endHead / 1.05, hi = endHead * 1.05;
        while (!below(lo) && lo > 1e-9)
            lo /= 2;
        while (below(hi))
            if ((hi *= 2) > 1e5)
                return Fed::Fails;
        if (walk(hi, n, true, eu, criterion).emitters < n)
            return Fed::Fails;
        for (int i = 0; i < 80 && hi - lo > 1e-12 * hi; ++i) {
            const double mid = (lo + hi) / 2;
            (below(mid) ? lo : hi) = mid;
        }
        endHead = hi;
        const Walk w = walk(hi, n, true, eu, criterion);
        if (w.firstStop == 0)
            return w.groundEnds ? Fed::AtLast : Fed::Meets;
        return w.firstStop == n ? Fed::AtLast : Fed::Fails;
    }

    // A march just above H, in the band, that stops at n emitters: the far-end
    // heads between the one feeding n emitters at H (atH) and the one feeding
    // them at H + 0.15 m, looked at one by one.
    bool marchAboveHOn(double H, int n, bool eu, double criterion, double atH) const {
        double lo = atH, hi = atH * 2;
        auto inlet = [&](double e) { return walk(e, n, true, eu, criterion).inlet; };
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (inlet(mid) < H + 0.15 ? lo : hi) = mid;
        }
        for (int i = 1; i < 1000; ++i) {
            const Walk w = walk(atH + (lo - atH) * i / 1000, 0, false, eu, criterion);
            if (w.emitters == n && w.inlet > H && w.inlet < H + 0.15)
                return true;
        }
        return false;
    }
};

class FallingLaterals : public RoadFixture {
protected:
    static std::string caption(const Label *l) { return l->caption().toLatin1().toStdString(); }

    // The dripline handed to the lateral window and computed with what the
    // user types.
    hadarrcd *calculate(std::initializer_list<const char *> clicks, const Typed &t) {
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        for (const char *name : clicks)
            EXPECT_TRUE(press(d->findChild<Control *>(name))) << name;
        EXPECT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        EXPECT_NE(h, nullptr);
        if (!h)
            return nullptr;
        return recalculate(h, t);
    }

    // Another lateral in the window already open.
    hadarrcd *recalculate(hadarrcd *h, const Typed &t) {
        h->txtm->setText(t.spacing);
        h->txtp->setText(t.pressure);
        h->txtm1->setText(t.length); // resets the ground profile to level
        h->orec->setText(t.length);  // the profile point at the lateral's end
        h->ship->setText(t.endElevation);
        const bool eu = caption(h->Label2) == "E.  Uniformity (%)";
        if (eu != t.emissionUniformity)
            EXPECT_TRUE(press(h->SSCommand2)); // "Change to EU" / "Change to FV"
        h->txte->setText(t.criterion);
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        return h;
    }

    static void closeAll() {
        Forms::unloadAll();
        settle();
    }

    // The dripline the window was handed, worked out here from its law and
    // pipe, at a spacing (m) and a slope.
    static RefDripline handedDripline(double spacing, double slope) {
        const SharedState &s = shared();
        return RefDripline{s.EmitterK.num(),
                           s.EmitterX.num(),
                           s.LateralInnerDiameter.num(),
                           s.InsertionLossCoefficient.num(),
                           s.InsertionLossExponent.num(),
                           s.SpacingLengthCorrection.num(),
                           spacing,
                           slope};
    }

    // An inlet head within the band around 10 m that a march may stop in.
    static ::testing::AssertionResult withinBand(double inletHead) {
        if (10 - 0.1 < inletHead && inletHead < 10 + 0.15)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "inlet head " << inletHead << " m is off the band";
    }
};

} // namespace

// Zub 20/3 at 1 bar, 400 m falling 8 m to its end, EU 80: the halving
// correction once set the end head to -7.53 m and showed a march of 399 m on
// negative heads (inlet head -9.47 m) as 1330 drippers at 2.75 l/h.
TEST_F(FallingLaterals, ALateralThatMeetsItsHeadNeverMarchedOnHeadsAtOrBelowZero) {
    hadarrcd *h = calculate(kZub20_3, {".3", "1", "400", "-8", true, "80"});
    ASSERT_NE(h, nullptr);
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << run.inputError;
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "Zub 20/3");
    EXPECT_FALSE(run.fixedInlet);
    EXPECT_TRUE(withinBand(run.computedInletHead));
    EXPECT_GT(run.endHead, 0);
    const auto atOrBelowZero = [](double head) { return !(head > 0); };
    EXPECT_EQ(std::count_if(run.emitterHeads.begin(), run.emitterHeads.end(), atOrBelowZero), 0);
    for (int r = 1; r < h->Grid1->Rows(); ++r)
        ASSERT_GT(Val(h->Grid1->textMatrixStd(r, 1)), 0) << r;
    // Well short of the profile: the uniformity, not the ground, ends it.
    EXPECT_LT(run.marchedLength, 300);
    EXPECT_FALSE(h->Label10->visibleFlag());
    closeAll();
}

// Vek 20/2 at 1 bar, 200 m falling 6 m to its end, FV 10: at an end head of
// 10.3976 m the inlet head jumps from 8.52 m (99.9 m) to 10.40 m (178.2 m), so
// no march meets 10 m. The window showed 89.7 m at 8.44 m without a word.
TEST_F(FallingLaterals, WhereNoMarchMeetsTheHeadTheLongestLateralFedAtItIsShown) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *h = calculate(kVek20_2, {".3", "1", "200", "-6", false, "10"});
    ASSERT_NE(h, nullptr);
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << run.inputError;
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "Vek 20/2");
    EXPECT_TRUE(run.fixedInlet);
    EXPECT_NEAR(run.computedInletHead, 10, 1e-6);

    // The same lateral worked out here from the catalogue's law and pipe.
    const RefDripline ref = handedDripline(0.3, -6.0 / 199);
    const int n = ref.fixedInletEmitters(10, 10);
    EXPECT_EQ(run.emitterCount, n);
    EXPECT_NEAR(n * 0.3, 170, 3);
    double inlet = 0, variation = 0;
    ASSERT_TRUE(ref.march(run.endHead, n, inlet, variation));
    EXPECT_NEAR(inlet, 10, 1e-6);
    EXPECT_LT(variation, 10);

    // Shown as any run, with one line saying how it was found.
    EXPECT_EQ(caption(h->ortxt), "Leng. of Lateral   " + Str(Int(n * 0.3 + 1e-9)) + " m");
    EXPECT_EQ(caption(h->mistxt), "Number of Drips   " + Str(n));
    const double qmin = Val(Mid(caption(h->mintxt), 17)), qmax = Val(Mid(caption(h->maxtxt), 17));
    EXPECT_LE(100 * (qmax - qmin) / qmax, 10.1);
    EXPECT_TRUE(h->Label10->visibleFlag());
    EXPECT_EQ(caption(h->Label10), kFixedInletNote);
    EXPECT_GT(h->Grid1->Rows(), 50);
    EXPECT_GT(h->Graph1->NumPoints(), 1);

    ASSERT_TRUE(press(h->print3d)); // "Print or Send to File"
    std::vector<std::string> lines;
    for (const ReportPage &p : hook.lastPages)
        for (const TextRun &r : p.texts)
            lines.push_back(r.text);
    const std::string note = kFixedInletNote;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), note.substr(0, note.find('\n'))), 1);
    closeAll();
}

// Bix 25/1.7 at 1 bar, 100 m rising 1 m to its end, FV 10: about 240
// emitters, whose 0.3 m added 240 times come to 71.99999999999967 and showed
// 71 m. The length shown is the emitters' whole spacings cut to metres.
TEST_F(FallingLaterals, ALateralAt30cmShowsItsWholeSpacings) {
    hadarrcd *h = calculate(kBix25_17, {".3", "1", "100", "1", false, "10"});
    ASSERT_NE(h, nullptr);
    const int n = h->lastRun().emitterCount;
    ASSERT_NEAR(n, 240, 1);
    const std::string metres = Str(Int(n * 0.3 + 1e-9));
    EXPECT_EQ(caption(h->ortxt), "Leng. of Lateral   " + metres + " m");
    EXPECT_EQ(Trim(shared().ResultLateralLength.str()), Trim(metres));
    closeAll();
}

// Over the three driplines, falls of 2 % and 5 % over 200 and 400 m, flow
// variations of 10 and 20 % and emission uniformities of 90 and 80 %: every
// result shown meets the head within its band on heads above 0, or is the
// longest lateral fed at exactly it whose flows still meet the criterion.
TEST_F(FallingLaterals, EveryShownLateralMeetsItsHeadOrIsFedAtExactlyIt) {
    struct Criterion {
        bool eu;
        const char *value;
    };
    const Criterion criteria[] = {{false, "10"}, {false, "20"}, {true, "90"}, {true, "80"}};
    int inBand = 0, fixedInlet = 0;
    for (const auto &clicks : {kZub20_3, kVek20_2, kBix25_17}) {
        hadarrcd *h = nullptr;
        for (const char *length : {"200", "400"})
            for (double fall : {0.02, 0.05})
                for (const Criterion &c : criteria) {
                    const std::string drop = Str(-fall * Val(length));
                    const Typed t{".3", "1", length, drop.c_str(), c.eu, c.value};
                    h = h ? recalculate(h, t) : calculate(clicks, t);
                    ASSERT_NE(h, nullptr);
                    const LateralResult &run = h->lastRun();
                    SCOPED_TRACE(Trim(shared().SelectedModel.str()) + " " + length + " m " + drop +
                                 " m " + (c.eu ? "EU " : "FV ") + c.value);
                    ASSERT_TRUE(run.runDone) << run.inputError;
                    for (double head : run.emitterHeads)
                        ASSERT_GT(head, 0);
                    const double H = 10, hIn = run.computedInletHead;
                    if (!run.fixedInlet) {
                        EXPECT_TRUE(withinBand(hIn));
                        ++inBand;
                        continue;
                    }
                    ++fixedInlet;
                    EXPECT_NEAR(hIn, H, 1e-6);
                    EXPECT_EQ(caption(h->Label10), kFixedInletNote);
                    const double qmin = run.minDischarge, qmax = run.maxDischarge;
                    const double mean = run.lateralDischarge / run.emitterCount;
                    if (c.eu)
                        EXPECT_GT(96.2 * qmin / mean, Val(c.value));
                    else
                        EXPECT_LT(100 * (qmax - qmin) / qmax, Val(c.value));
                }
        closeAll();
    }
    EXPECT_GT(inBand, 0);
    EXPECT_GT(fixedInlet, 0);
}

// Bix 25/1.7 at 1 bar, 200 m falling 13 m to its end, EU 90: a march within
// the band on the low side of a jump of the inlet head showed 60 m (202
// drippers at 9.924 m); fed at exactly 10 m, laterals of up to 339 drippers
// (101.7 m) meet EU 90, and the window shows that lateral with its note.
TEST_F(FallingLaterals, BelowAJumpTheLateralFedAtExactlyTheHeadIsShown) {
    hadarrcd *h = calculate(kBix25_17, {".3", "1", "200", "-13", true, "90"});
    ASSERT_NE(h, nullptr);
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << run.inputError;
    EXPECT_TRUE(run.fixedInlet);
    EXPECT_NEAR(run.computedInletHead, 10, 1e-6);
    const RefDripline ref = handedDripline(0.3, -13.0 / 199);
    const int n = ref.fixedInletEmitters(10, 90, true, 300);
    EXPECT_NEAR(n, 339, 3);
    EXPECT_NEAR(run.emitterCount, n, 3);
    EXPECT_EQ(caption(h->Label10), kFixedInletNote);
    closeAll();
}

// Zub 20/3 at 1 bar, 400 m falling 16 m to its end, EU 85: the halving
// correction swung between 664 and 665 drippers, its miss shrinking by about
// a micrometre per march, until the march cap ended the run with an error. A
// march of 665 drippers (199.5 m) from an end head of 7.04 m meets 10 m.
TEST_F(FallingLaterals, ACorrectionThatStopsConvergingHandsOverAndTheLateralIsShown) {
    hadarrcd *h = calculate(kZub20_3, {".3", "1", "400", "-16", true, "85"});
    ASSERT_NE(h, nullptr);
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << run.inputError;
    EXPECT_FALSE(run.fixedInlet);
    EXPECT_NEAR(run.marchedLength, 199.5, 1e-9);
    EXPECT_TRUE(withinBand(run.computedInletHead));
    EXPECT_EQ(caption(h->ortxt), "Leng. of Lateral    199 m");
    closeAll();
}

// A small table of falling laterals, computed in the window and as the
// length-table cell of the same product, head, spacing, slope and criterion.
// Both decide the lateral by the same rule; their marches differ only in
// their own conventions (the window counts the length to the inlet, n
// spacings, the table to the last emitter, n - 1; the window judges an
// emitter by its flow at the head one spacing upstream and uses 0.333 for the
// table's third in the friction; its band reaches 0.15 m above the head, the
// table's 0.1 m). The same lateral: emitter counts within four of each
// other (1.2 m), both fed at exactly the head (with the note) or both marches
// in the band.
TEST_F(FallingLaterals, TheWindowShowsTheLateralOfTheLengthTableCell) {
    struct Case {
        std::initializer_list<const char *> clicks;
        const char *model;
    };
    const Case products[] = {{kVek20_2, "Vek 20/2"}, {kBix25_17, "Bix 25/1.7"}};
    for (const Case &p : products) {
        hadarrcd *h = nullptr;
        for (const char *drop : {"-10", "-20"})
            for (const char *eu : {"90", "85"}) {
                const Typed t{".3", "1", "401", drop, true, eu};
                h = h ? recalculate(h, t) : calculate(p.clicks, t);
                ASSERT_NE(h, nullptr);
                const LateralResult &run = h->lastRun();
                SCOPED_TRACE(std::string(p.model) + " " + drop + " m EU " + eu);
                ASSERT_TRUE(run.runDone) << run.inputError;
                const LengthSolution cell = solveMaximumLength(lengthProduct(shared()), 10, 0.3,
                                                               Val(drop) / 400, Val(eu), true);
                ASSERT_TRUE(cell.length);
                const int tableCount = int(std::lround(*cell.length / 0.3)) + 1;
                EXPECT_NEAR(run.emitterCount, tableCount, 4);
                EXPECT_EQ(run.fixedInlet, cell.fixedInlet);
            }
        closeAll();
    }
}

// Vek 20/2 at 1 bar, 200 m falling 15 m to its end, EU 85: the window once
// showed 105 m, a march in the band below a jump of the inlet head, where the
// length table gives about 177 m for the same dripline, head, spacing and
// slope. Both are now the lateral fed at exactly the head; their own
// conventions (see above) leave them within a few spacings of each other.
TEST_F(FallingLaterals, AShortLateralBelowAJumpIsTheOneOfTheLengthTable) {
    hadarrcd *h = calculate(kVek20_2, {".3", "1", "200", "-15", true, "85"});
    ASSERT_NE(h, nullptr);
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << run.inputError;
    const LengthSolution cell =
        solveMaximumLength(lengthProduct(shared()), 10, 0.3, -15.0 / 200, 85, true);
    ASSERT_TRUE(cell.length);
    EXPECT_NEAR(*cell.length, 177, 3);
    EXPECT_TRUE(run.fixedInlet);
    EXPECT_TRUE(cell.fixedInlet);
    EXPECT_NEAR(run.marchedLength, *cell.length, 3);
    EXPECT_EQ(caption(h->Label10), kFixedInletNote);
    closeAll();
}

// Vek 4735 16/2, 150 m falling 12 m to its end, EU 80: the march from the
// window's own end head (9.7 m) reaches the end of its ground (149 m) at 10 m
// without meeting EU 80. 16/1, 200 m rising 4 m, EU 75: marches of 540 and
// 541 drips lie in the band (9.99 and 10.02 m). 16/1, 200 m falling 18 m,
// EU 85: fed at exactly 10 m, laterals of up to 282 drips meet EU 85 (280 to
// 282 at their last drip, where the inlet head crosses 10 m), 283 to 418
// fail and 419 to 473 meet again. Each was shown fed at exactly the head with
// the note that no lateral meets it within the usual tolerance (the last one
// at 473 drips, 141.9 m); each is a march in the band, without a note.
TEST_F(FallingLaterals, ALateralWhoseMarchMeetsTheHeadCarriesNoNote) {
    struct Case {
        std::initializer_list<const char *> clicks;
        Typed typed;
        double length, within; // m
    };
    const Case cases[] = {
        {kVek16_2, {".3", "1", "150", "-12", true, "80"}, 149.1, 0},
        {kVek16_1, {".3", "1", "200", "4", true, "75"}, 162.15, 0.15},
        {kVek16_1, {".3", "1", "200", "-18", true, "85"}, 84.3, 0.9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed.length) + " m " + c.typed.endElevation + " m EU " +
                     c.typed.criterion);
        hadarrcd *h = calculate(c.clicks, c.typed);
        ASSERT_NE(h, nullptr);
        const LateralResult &run = h->lastRun();
        ASSERT_TRUE(run.runDone) << run.inputError;
        EXPECT_FALSE(run.fixedInlet);
        EXPECT_TRUE(withinBand(run.computedInletHead));
        EXPECT_NEAR(run.marchedLength, c.length, c.within + 1e-9);
        EXPECT_FALSE(h->Label10->visibleFlag());
        EXPECT_NE(caption(h->Label10), kFixedInletNote);
        closeAll();
    }
}

// Sloping laterals against the reference march, counted from one emitter up:
// the lateral shown is the one before the first count that, fed at exactly
// the head, meets the criterion before its last emitter (fails): its crossing
// of the head, the high side of the jump to that count, or the lateral fed at
// exactly the head with the note where no march of that count lies just above
// the head in the band. Drav/10, 200 m falling 19 m, FV 30, showed 614 drips
// fed at 10 m while 616 meet and 617 fails; the whole ground of 16/1, 200 m
// falling 15 m, FV 25, and of 16/1, 100 m falling 4 m, FV 10, stood as
// marches in the band though, fed at 10 m, it fails and so do shorter
// laterals (658 and 299 drips on); so did Vek 20/2, 150 m rising 3 m, EU 80.
// 16/1, 100 m falling 18 m, FV 25, showed 148 drips: fed at 10 m, 148 and 149
// both end at the limit and 150 fails; the longer one, 149, is the lateral.
// 16/1, 340 m falling 17 m, EU 80, showed 948 drips fed at 10 m with the
// note: marches of 949 stop at their criterion just above 10 m only from a far
// end past a jump of the stop from 431 drips, and stand.
TEST_F(FallingLaterals, TheLateralShownIsTheOneBeforeTheFirstCountThatFails) {
    struct Case {
        std::initializer_list<const char *> clicks;
        Typed typed;
    };
    const Case cases[] = {
        {kDrav10, {".3", "1", "200", "-19", false, "30"}},
        {kVek16_1, {".3", "1", "200", "-15", false, "25"}},
        {kVek16_1, {".3", "1", "100", "-4", false, "10"}},
        {kVek20_2, {".3", "1", "150", "3", true, "80"}},
        {kVek16_2, {".3", "1", "150", "-13", false, "15"}},
        {kVek16_1, {".3", "1", "100", "-18", false, "25"}},
        {kVek16_1, {".3", "1", "340", "-17", true, "80"}},
    };
    int fixedInlet = 0, plain = 0;
    for (const Case &c : cases) {
        hadarrcd *h = calculate(c.clicks, c.typed);
        ASSERT_NE(h, nullptr);
        const LateralResult &run = h->lastRun();
        SCOPED_TRACE(Trim(shared().SelectedModel.str()) + " " + c.typed.length + " m " +
                     c.typed.endElevation + " m " + (c.typed.emissionUniformity ? "EU " : "FV ") +
                     c.typed.criterion);
        ASSERT_TRUE(run.runDone) << run.inputError;
        const double ground = Val(c.typed.length) - 1;
        RefDripline ref = handedDripline(0.3, Val(c.typed.endElevation) / ground);
        ref.ground = ground;
        const bool eu = c.typed.emissionUniformity;
        const double criterion = Val(c.typed.criterion);
        // The counts fed at exactly 10 m, from one up to the first that fails.
        const int shown = run.emitterCount;
        RefDripline::Fed atShown = RefDripline::Fed::Fails;
        int firstFailing = 0;
        double endHead = 10, failingEndHead = 0;
        for (int n = 1; firstFailing == 0; ++n) {
            const RefDripline::Fed fed = ref.fedAt(10, n, eu, criterion, endHead);
            if (n == shown)
                atShown = fed;
            if (fed == RefDripline::Fed::Fails) {
                firstFailing = n;
                failingEndHead = endHead;
            }
        }
        ASSERT_LE(shown, firstFailing);
        if (run.fixedInlet) {
            ++fixedInlet;
            EXPECT_EQ(shown, firstFailing - 1);
            EXPECT_EQ(atShown, RefDripline::Fed::Meets);
            EXPECT_NEAR(run.computedInletHead, 10, 1e-6);
            EXPECT_FALSE(ref.marchAboveHOn(10, firstFailing, eu, criterion, failingEndHead));
            EXPECT_EQ(caption(h->Label10), kFixedInletNote);
        } else {
            ++plain;
            EXPECT_TRUE(atShown == RefDripline::Fed::AtLast || shown == firstFailing) << shown;
            EXPECT_GE(shown, firstFailing - 1);
            EXPECT_TRUE(withinBand(run.computedInletHead));
        }
        closeAll();
    }
    EXPECT_EQ(fixedInlet, 3);
    EXPECT_EQ(plain, 4);
}
