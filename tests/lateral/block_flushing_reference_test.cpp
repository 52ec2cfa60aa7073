// The block flushing runs of the three layouts through the window's buttons,
// against a run written out here step by step: the first lateral's end-head
// relaxation, the walk along both manifolds, the 0.0001 m raises of every
// lateral tried one by one, the nozzle, the drainage enlargement and the
// balance with the manifold panel. Grid, captions and drainage box must be
// the reference's own texts.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/dripline_handoff.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "lateral/lateral_fixtures.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

enum class Layout { Single, TwoSides, Joined };

struct RefInputs {
    double k, x, d, s, length; // emitter law, lateral bore (mm), spacing and length (m)
    // The ground from the lateral's far end: (length, drop) of each segment,
    // the drop positive where the ground falls towards the inlet.
    std::vector<std::pair<double, double>> ground;
    double velocity, typedHead, inletHead;
    double y, n, distributer, drainage;
    std::string drainageText;
    std::vector<std::pair<std::string, std::string>> classList;
    double saved;
};

struct RefOutcome {
    std::vector<std::array<std::string, 7>> rows; // rows 1 .. rows - 1
    std::string label32, label33, drainageText;
    int raises = 0, enlargements = 0, balances = 0, landings = 0;
};

struct RefMarch {
    double head, flow, time;
};

// The ground's slope under the spacing that starts at x (m from the open
// end): each lateral of the line on the ground from its own far end (the
// joined line's first lateral over its own length), level beyond the ground.
double slopeAt(const RefInputs &in, Layout layout, double x) {
    const bool second = layout == Layout::Joined && x >= in.length - 1e-9;
    double along = second ? x - in.length : x;
    for (const auto &[length, drop] : in.ground) {
        if (along < length - 1e-9)
            return drop / length;
        along -= length;
    }
    return 0;
}

// One lateral from its open end, which stands at its own head: emitter by
// emitter, flow then head, the friction and the ground's fall over each
// spacing; the joined line covers two lateral lengths. No pipe holds a head
// below 0: there it takes air and runs part-full at 0, its emitters dry.
RefMarch refMarch(const RefInputs &in, Layout layout, double head, double flow) {
    const double length = layout == Layout::Joined ? 2 * in.length : in.length;
    double t = 0;
    int i = 0;
    for (double p = 0; p <= length; p += in.s, ++i) {
        flow = flow + (head > 0 ? in.k * std::pow(head, in.x) : 0);
        head = head + ((in.s - 0.07 + 0) * std::pow(flow, 1.852) / std::pow(in.d, 4.872)) * 0.333 +
               in.s * slopeAt(in, layout, i * in.s);
        head = std::max(0.0, head);
        t = t + (in.s * 100) / ((flow / 3.6) / (std::pow(in.d / 20, 2) * 3.141592654));
    }
    return {head, flow, t};
}

std::string head3(double v) {
    return Str(Int(1000 * v + 0.5) / 1000);
}
std::string flow0(double v) {
    return Str(Int(v + 0.5));
}
// The nozzle bore (mm) that passes the flow at the head, unrounded.
double nozzleOf(double flow, double head) {
    return std::sqrt(flow / (std::sqrt(head / 10) * 39.6 * 0.95));
}
// The nozzle caption: the whole millimetre at or above the nozzle, or the
// drainage open at its bore where that millimetre is wider.
std::string nozzleCaption(double nozzle, double drainage) {
    if (std::ceil(nozzle) > drainage)
        return "Flushing Nozzle open:" + Str(Int(drainage * 10 + 0.5) / 10) + " mm";
    return "Flushing Nozzle " + Str(std::ceil(nozzle)) + " mm";
}

// The run as its steps read, with their restarts as jumps back: to the start
// head after a drainage enlargement, to the first lateral after a drainage
// head at or below 0 and after the balance.
RefOutcome referenceRun(const RefInputs &in, Layout layout) {
    RefOutcome out;
    out.drainageText = in.drainageText;
    const double sides = layout == Layout::TwoSides ? 2 : 1;
    const bool joined = layout == Layout::Joined;
    double drainage = in.drainage;
    int third = 1;
start:
    double hs = std::max(in.typedHead, in.inletHead);
first:
    const double qe = in.velocity * 3.6 * std::pow(in.d / 20, 2) * 3.141592654;
    const double hx = 10 * std::pow((qe / 39.6) / std::pow(in.d, 2), 2);
    double e = 0, shortOf = -1;
    RefMarch m{};
    for (;;) {
        m = refMarch(in, layout, e + hx, qe);
        if (!(m.head < hs))
            break;
        const double next = e + 0.45 * (hs - m.head);
        if (next == e)
            break; // the offset no longer changes: the first lateral stands
        shortOf = e;
        e = next;
    }
    // A relaxation that went past the start head comes back to the least
    // offset that reaches it, halving between the last pass short of it and
    // the first past it.
    if (shortOf >= 0 && !(m.head < hs)) {
        ++out.landings;
        double lo = shortOf;
        for (int i = 0; i < 200 && e - lo > 1e-13; ++i) {
            const double mid = (lo + e) / 2;
            const RefMarch t = refMarch(in, layout, mid + hx, qe);
            if (t.head < hs) {
                lo = mid;
            } else {
                e = mid;
                m = t;
            }
        }
    }
    out.label32 = "Flushing Time " + Str(Int(m.time / 6) / 10) + "min";
    const int rows = int(CInt(in.n / in.y + 2));
    out.rows.assign(std::size_t(rows - 1), {});
    const auto fill = [&](int row, double dh, double qd, double ht, double hr, double qt,
                          double qr) {
        out.rows[std::size_t(row - 1)] = {NumText(row), head3(dh), flow0(qd), head3(ht),
                                          head3(hr),    flow0(qt), flow0(qr)};
    };
    double dh = m.head, qd = m.flow, qr = sides * qe, hr = (e + hx) - hx;
    int row = rows - 1;
    fill(row, dh, qd, e + hx, hr, qe, qr);
    double tr = 0;
    for (double p = in.y; p <= in.n; p += in.y) {
        dh = dh + in.y * std::pow(qd, 1.852) / std::pow(in.distributer, 4.872) / 3;
        hr = hr - in.y * std::pow(qr, 1.852) / std::pow(drainage, 4.872) / 3;
        if (hr <= 0) {
            hs = hs + (joined ? 1 : 0.1);
            goto first;
        }
        double ht = hr + hx, qt = 0;
        for (;;) {
            qt = std::sqrt((ht - hr) / 10) * std::pow(in.d, 2) * 39.6;
            m = refMarch(in, layout, ht, qt);
            if (!(m.head < dh))
                break;
            ht = ht + 0.0001;
            ++out.raises;
        }
        qd = qd + m.flow;
        hr = hr * qr / (qr + sides * qt) + ht * sides * qt / (qr + sides * qt);
        qr = qr + sides * qt;
        if (nozzleOf(qr, hr) > drainage) {
            ++out.enlargements;
            double next = drainage + 1;
            for (const auto &[outer, inner] : in.classList)
                if (Val(inner) > 0 && Val(inner) > drainage) {
                    next = Val(inner);
                    out.drainageText = Trim(outer);
                    break;
                }
            drainage = next;
            goto start;
        }
        fill(--row, dh, qd, ht, hr, qt, qr);
        tr = tr + (in.y * 100) / ((qr / 3.6) / (std::pow(drainage / 20, 2) * 3.141592654));
    }
    out.label33 = nozzleCaption(nozzleOf(qr, hr), drainage);
    if (layout != Layout::Single && nozzleOf(qr, hr) > drainage) {
        drainage = drainage + 1;
        goto start;
    }
    out.label32 += " + " + Str(Int(tr / 6) / 10) + "min";
    if (third == 1 && hr > (dh - in.saved) + 0.1 && dh > in.saved) {
        hs = hs - (dh - in.saved);
        third = 2;
        ++out.balances;
        goto first;
    }
    return out;
}

class BlockReference : public HadarrcdTest {};

// Each layout on level ground and with the far end half a metre above and
// below the inlet, on a 20 m lateral; and on 120 m laterals, where the first
// lateral's inlet rises several metres for each metre of its end offset, so
// that the relaxation goes past the start head and comes back to it.
TEST_F(BlockReference, EachLayoutMatchesTheWrittenOutRun) {
    struct Case {
        Layout layout;
        OptionButton *hadarrcd::*button;
        const char *n, *y;
        const char *farEnd; // elevation of the far end (m), the inlet at 0
        const char *length = "20";
    };
    const Case cases[] = {{Layout::Single, &hadarrcd::Option23, "12", "2", "0"},
                          {Layout::TwoSides, &hadarrcd::Option24, "10", "2", "0"},
                          {Layout::Joined, &hadarrcd::Option25, "12", "2", "0"},
                          {Layout::Single, &hadarrcd::Option23, "12", "2", ".5"},
                          {Layout::TwoSides, &hadarrcd::Option24, "10", "2", "-.5"},
                          {Layout::Joined, &hadarrcd::Option25, "12", "2", ".5"},
                          {Layout::Joined, &hadarrcd::Option25, "12", "2", "-.5"},
                          {Layout::Single, &hadarrcd::Option23, "12", "2", "-2", "120"},
                          {Layout::TwoSides, &hadarrcd::Option24, "10", "2", "0", "120"}};
    int landings = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.layout)) + " " + c.farEnd + " " + c.length);
        // The 16/2 dripline at 50 cm.
        hadarrcd *w = handOff([&c](SharedState &s) {
            writeDriplineHandoff(s, c.length);
            s.SpacingText = "50";
            s.InsertionLossCoefficient = 0;
            s.InsertionLossExponent = 0;
            s.SpacingLengthCorrection = 0;
        });
        setProfile(shared(), {{1, "0"}, {int(Val(c.length)), c.farEnd}});
        w->Command3D1->click();
        w->SSCommand6->click();
        w->Text2->setText(c.n);
        w->Text1->setText(c.y);
        // A narrow drainage pipe, picked from a class list of larger ones.
        SharedState &s = shared();
        const std::vector<std::pair<std::string, std::string>> list = {
            {" 16 mm", "13.6"}, {" 20 mm", "16"}, {"", ""}, {" 25 mm", "20.4"}, {" 32 mm", "27.2"}};
        for (int r = 1; r <= 18; ++r) {
            const bool listed = r <= int(list.size());
            s.PipeClassList(r, 1) = listed ? list[std::size_t(r - 1)].first : "";
            s.PipeClassList(r, 3) = listed ? list[std::size_t(r - 1)].first : "";
            s.PipeClassList(r, 2) = listed ? list[std::size_t(r - 1)].second : "";
        }
        w->Text7->setText("16 mm");
        s.DrainageInnerDiameter = 13.6;
        // The ground the lateral run measured, from the far end.
        std::vector<std::pair<double, double>> ground;
        for (std::size_t i = 1; i < w->lastRun().segments.size(); ++i)
            if (w->lastRun().segments[i].length > 0)
                ground.emplace_back(w->lastRun().segments[i].length, w->lastRun().segments[i].drop);
        ASSERT_EQ(ground.size(), 1u);
        ASSERT_DOUBLE_EQ(ground[0].second, Val(c.farEnd));

        RefInputs in{s.EmitterK.num(),
                     s.EmitterX.num(),
                     s.LateralInnerDiameter.num(),
                     s.EmitterSpacing.num(),
                     w->LateralLength,
                     ground,
                     w->FlushVelocity,
                     Val(text(w->txtp)) * 10,
                     s.FlushInletHead.num(),
                     Val(c.y),
                     Val(c.n),
                     s.DistributerInnerDiameter.num(),
                     s.DrainageInnerDiameter.num(),
                     text(w->Text7),
                     list,
                     s.SavedDistributerHead.num()};
        const RefOutcome ref = referenceRun(in, c.layout);
        // The block takes every path the steps have.
        EXPECT_GT(ref.raises, 0);
        EXPECT_GT(ref.enlargements, 0);
        if (std::string(c.length) == "20")
            EXPECT_EQ(ref.balances, 1);
        landings += ref.landings;

        (w->*c.button)->click();
        ASSERT_EQ(w->Grid2->Rows(), int(ref.rows.size()) + 1);
        for (int r = 1; r < w->Grid2->Rows(); ++r)
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(w->Grid2->textMatrixStd(r, k), ref.rows[std::size_t(r - 1)][k])
                    << "row " << r << " column " << k;
        EXPECT_EQ(caption(w->Label32), ref.label32);
        EXPECT_EQ(caption(w->Label33), ref.label33);
        EXPECT_EQ(text(w->Text7), ref.drainageText);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(landings, 0);
}

} // namespace
