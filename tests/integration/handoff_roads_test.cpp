// Hand-offs from the catalogues to the lateral analysis and to the maker's
// test, driven as a user drives them: the receiving window is left open
// (beneath the catalogue, not closed by its "Back"), another product or row
// is chosen, and the second hand-off must show exactly that product; a
// catalogue browsed before must change nothing of a later analysis.
#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "integration/road_fixture.h"
#include "lateral/emitter_law.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

class HandOffRoad : public RoadFixture {
protected:
    static std::string text(const TextBox *b) { return Trim(b->textBytes()); }
    static std::string caption(const Label *l) { return l->caption().toLatin1().toStdString(); }

    // The group window, as the program's menu opens it.
    static catalcd *groupWindow() {
        Forms::show("catalcd");
        settle();
        return Forms::find<catalcd>("catalcd");
    }

    // A window left open beneath another comes to the front again, as a
    // click on it does: no "Back" of the window above runs.
    static void bringBack(Form *w) {
        Forms::show(w);
        settle();
        ASSERT_EQ(Forms::active(), w);
    }

    // The first row of a grid whose column shows this text.
    static int rowShowing(const Grid *g, int col, const std::string &cell) {
        for (int r = 1; r < g->Rows(); ++r)
            if (Trim(g->textMatrixStd(r, col)) == cell)
                return r;
        return -1;
    }

    // Driplines, a family and a model of it, its tables, and the hand-off of
    // the rows chosen: the pressure row and the spacing row (regular), or the
    // spacing row alone (compensated).
    ::testing::AssertionResult driplineHandOff(Form5cd *d, Label *family, Image *model,
                                               const char *pressure, const char *spacing) {
        if (auto r = press(family); !r)
            return r;
        if (auto r = press(model); !r)
            return r;
        if (auto r = press(d->Label44); !r) // " Performance Tables "
            return r;
        if (pressure) {
            const int p = rowShowing(d->Grid1, 0, pressure);
            if (p < 0)
                return ::testing::AssertionFailure() << "no pressure row " << pressure;
            if (auto r = pressCell(d->Grid1, p, 1); !r)
                return r;
        }
        Grid *lengths = pressure ? d->Grid2 : d->Grid3;
        const int s = rowShowing(lengths, 0, spacing);
        if (s < 0)
            return ::testing::AssertionFailure() << "no spacing row " << spacing;
        if (auto r = pressCell(lengths, s, 1); !r)
            return r;
        return press(d->Label43); // "Hydraulic  Analysis"
    }
};

// A second dripline hand-off while the lateral analysis of the first is still
// open shows the second dripline, and computes with it.
TEST_F(HandOffRoad, SecondDriplineHandOffReplacesAnOpenLateral) {
    ASSERT_TRUE(press(groupWindow()->Picture1)); // "Driplines"
    auto *d = Forms::find<Form5cd>("Form5cd");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(driplineHandOff(d, d->Label22, d->Image2, "1.5", "60")); // Vek 4735 16/1
    auto *first = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->txtp), "1.5");
    EXPECT_EQ(text(first->txtm), ".6");

    bringBack(d);
    ASSERT_TRUE(press(d->Label45)); // "Back to Prodoct Group"
    ASSERT_TRUE(driplineHandOff(d, d->Label24, d->Image11, nullptr, "20")); // PC 16/3.8
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Forms::active(), h);
    EXPECT_EQ(Forms::loadedNames().count(QStringLiteral("hadarrcd")), 1);
    EXPECT_TRUE(h->Option[8]->value()); // "PC Driplines"
    EXPECT_FALSE(h->Option[2]->value());
    EXPECT_EQ(text(h->Text11), "3.8");
    EXPECT_EQ(text(h->txtd), "16");
    EXPECT_EQ(text(h->txtp), "3");
    EXPECT_EQ(text(h->txtm), ".2");

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone);
    ASSERT_GT(run.emitterCount, 0);
    // Every emitter of a compensated line gives its nominal 3.8 l/h.
    EXPECT_NEAR(run.inletEmitterFlow, 3.8, 1e-9);
    EXPECT_EQ(caption(h->sfitxt),
              "Lateral Discharge  " + Str(Int(3.8 * run.emitterCount)) + " l/h");
    Forms::unloadAll();
    settle();
}

// The figures of a dripline lateral do not depend on a micro-sprinkler series
// opened before (whose loaders leave a nozzle, a series code and its laws in
// the shared state).
TEST_F(HandOffRoad, MicroSeriesBrowsedBeforeChangesNoDriplineLateral) {
    auto dripline = [this](LateralResult &out, std::string &average) {
        ASSERT_TRUE(press(groupWindow()->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(driplineHandOff(d, d->Label22, d->Image5, "1", "40")); // Vek 4735 16/2
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        out = h->lastRun();
        average = caption(h->memtxt);
        Forms::unloadAll();
        settle();
    };
    resetSharedState();
    LateralResult fresh;
    std::string freshAverage;
    dripline(fresh, freshAverage);
    ASSERT_TRUE(fresh.runDone);
    // A pressure-dependent dripline: the emitters do not all give one flow.
    EXPECT_GT(fresh.maxDischarge - fresh.minDischarge, 0.1);

    resetSharedState();
    ASSERT_TRUE(press(groupWindow()->Picture3)); // "Micro Sprinklers"
    auto *m = Forms::find<Form3cd>("Form3cd");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(
        press(m->image(QString::fromLatin1(findMicroSeries("Garnoli")->picture).mid(5).toInt())));
    ASSERT_TRUE(m->Grid1->isVisible());
    ASSERT_TRUE(press(m->Label19)); // "Back to Prodoct Group"
    ASSERT_TRUE(press(m->Label20)); // " Back to Group Selection"
    LateralResult after;
    std::string afterAverage;
    dripline(after, afterAverage);
    ASSERT_TRUE(after.runDone);
    EXPECT_EQ(after.emitterCount, fresh.emitterCount);
    EXPECT_EQ(after.lateralDischarge, fresh.lateralDischarge);
    EXPECT_EQ(after.minDischarge, fresh.minDischarge);
    EXPECT_EQ(after.maxDischarge, fresh.maxDischarge);
    EXPECT_EQ(afterAverage, freshAverage);
}

// A micro-sprinkler row rated over a range of pressures hands no pressure:
// the box waits empty with the range on the note line, Calculate asks for one
// pressure within it, and runs once one is typed.
TEST_F(HandOffRoad, MicroRowWithAPressureRangeAsksForOnePressure) {
    struct Case {
        double units;
        const char *unitText;
        const char *typed;
    } cases[] = {{0, " bar", "2"}, {1, " psi", "30"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unitText);
        resetSharedState();
        shared().UnitSystem = c.units;
        ASSERT_TRUE(press(groupWindow()->Picture3)); // "Micro Sprinklers"
        auto *m = Forms::find<Form3cd>("Form3cd");
        ASSERT_TRUE(
            press(m->image(QString::fromLatin1(findMicroSeries("4731")->picture).mid(5).toInt())));
        // 0.8 Black, the first nozzle.
        ASSERT_TRUE(pressCell(m->Grid1, 1, 0));
        const std::string range = Trim(m->Grid1->textMatrixStd(1, 1));
        ASSERT_NE(range.find('-'), std::string::npos) << range;
        ASSERT_TRUE(press(m->Label18)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(text(h->txtp), "");
        EXPECT_EQ(text(h->Text11), "0.8");
        EXPECT_TRUE(h->Label10->isVisible());
        EXPECT_EQ(caption(h->Label10),
                  "Pressure range " + range + c.unitText + ": type one pressure within it.");

        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_FALSE(h->lastRun().runDone);
        EXPECT_NE(caption(h->Label10).find("type one pressure within " + range + "."),
                  std::string::npos)
            << caption(h->Label10);

        h->txtp->setText(std::string_view(c.typed));
        ASSERT_TRUE(press(h->Command3D1));
        EXPECT_TRUE(h->lastRun().runDone) << caption(h->Label10);
        Forms::unloadAll();
        settle();
    }
}

// A row of the colour-nozzle series and the lateral it is handed to agree:
// at the row's own pressure (the table's, before the range is shown over it)
// one emitter of the lateral gives the row's discharge, to the table's last
// digit, in l/h and in gph. The laws the lateral applies are worked here
// from their constants for two rows.
TEST_F(HandOffRoad, MicroRowsGiveTheirTableDischargeInTheLateral) {
    EXPECT_NEAR(12.69620696 * std::pow(10 * 3.0, 0.4611513557), 60.93, 0.005); // 1.0 at 3 bar
    EXPECT_NEAR(24.2283 * std::pow(10 * 1.5, 0.48187), 89.34, 0.005);          // 1.4 at 1.5 bar
    int rows = 0;
    for (double units : {0.0, 1.0}) {
        for (const char *series : {"4731", "4732", "6410"}) {
            SCOPED_TRACE(std::string(series) + (units > 0 ? " US" : " metric"));
            resetSharedState();
            shared().UnitSystem = units;
            ASSERT_TRUE(press(groupWindow()->Picture3)); // "Micro Sprinklers"
            auto *m = Forms::find<Form3cd>("Form3cd");
            const int picture =
                QString::fromLatin1(findMicroSeries(series)->picture).mid(5).toInt();
            ASSERT_TRUE(press(m->image(picture)));
            const int last = m->Grid1->Rows() - 1;
            ASSERT_EQ(last, std::string(series) == "6410" ? 12 : 14);
            for (int r = 1; r <= last; ++r) {
                SCOPED_TRACE(r);
                const double bar = Val(m->Grid1->textMatrixStd(r, 5));
                const double shown = Val(m->Grid1->textMatrixStd(r, 2));
                ASSERT_TRUE(pressCell(m->Grid1, r, 0));
                ASSERT_TRUE(press(m->Label18)); // "Hydraulic  Analysis"
                auto *h = Forms::find<hadarrcd>("hadarrcd");
                ASSERT_NE(h, nullptr);
                const double pressure = units > 0 ? bar * 14.50377 : bar;
                h->txtp->setText(std::string_view(Trim(Str(pressure))));
                ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
                ASSERT_TRUE(h->lastRun().runDone) << caption(h->Label10);
                const double q = h->lastRun().referenceFlow; // l/h
                if (units > 0)
                    EXPECT_NEAR(q / 3.785412, shown, 0.005 + 0.05 / 3.785412);
                else
                    EXPECT_NEAR(q, shown, 0.05 + 1e-9);
                ++rows;
                ASSERT_TRUE(press(h->Command3D2)); // "Back" to the catalogue
            }
            Forms::unloadAll();
            settle();
        }
    }
    EXPECT_EQ(rows, 80);
}

// Each press of a lawn hand-off takes the row chosen last, whole, also when
// the window it goes to is still open from the press before: nozzle,
// pressure, discharge and orifice to the lateral analysis; for 659 the test
// of that nozzle to the test window.
TEST_F(HandOffRoad, LawnHandOffsTakeTheRowChosenLast) {
    resetSharedState();
    ASSERT_TRUE(press(groupWindow()->Picture2)); // "Lawn & Garden"
    auto *w = Forms::find<Form4cd>("Form4cd");
    ASSERT_NE(w, nullptr);

    struct Step {
        int row; // the row clicked; 0: the model's preset row
        const char *nozzle, *pressure, *discharge;
    };
    auto expectRow = [](const Step &s, double bar, double m3h) {
        EXPECT_EQ(shownTrim(shared().Nozzle1.str()), s.nozzle);
        EXPECT_EQ(shownTrim(shared().SelectedPressureText.str()), s.pressure);
        EXPECT_EQ(shownTrim(shared().SelectedDischargeText.str()), s.discharge);
        // The orifice that passes the row's discharge at its pressure:
        // Q = 0.01165 d² √H, H = 10 P metres.
        EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(),
                    std::sqrt(m3h / (0.01165 * std::sqrt(10 * bar))), 1e-9);
    };

    ASSERT_TRUE(press(w->image(1))); // 751
    ASSERT_TRUE(press(w->Label17));  // "Performance Tables"
    const Step first{0, "4.0", "4.5", "1.250"};
    const Step second{2, "3.0", "3.5", "0.620"};
    ASSERT_TRUE(press(w->Label18)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    expectRow(first, 4.5, 1.25);
    EXPECT_EQ(text(h->Text11), first.nozzle);

    bringBack(w);
    ASSERT_TRUE(pressCell(w->Grid1, second.row, 1));
    ASSERT_TRUE(press(w->Label18));
    h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Forms::active(), h);
    expectRow(second, 3.5, 0.62);
    EXPECT_EQ(text(h->Text11), second.nozzle);
    EXPECT_EQ(text(h->txtp), second.pressure);

    // 659: its test, then another row's test with the first still open.
    bringBack(w);
    ASSERT_TRUE(press(w->Label20)); // "Back to Prodoct Group"
    ASSERT_TRUE(press(w->image(11)));
    ASSERT_TRUE(press(w->Label17));
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        if (row > 0) {
            bringBack(w);
            ASSERT_TRUE(pressCell(w->Grid1, row, 1));
        }
        const int chosen = w->Grid1->SelStartRow();
        std::string nozzle = Trim(w->Grid1->textMatrixStd(chosen, 0));
        for (int r = chosen; nozzle.empty() && r > 1; --r)
            nozzle = Trim(w->Grid1->textMatrixStd(r - 1, 0));
        clearMessages();
        ASSERT_TRUE(press(w->Label15)); // "Distribution Uniformity "
        auto *t = Forms::find<pizraducd>("pizraducd");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Forms::active(), t);
        EXPECT_EQ(Forms::loadedNames().count(QStringLiteral("pizraducd")), 1);
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(text(t->piot), Left(nozzle, 5).substr(0, Left(nozzle, 5).find('x')));
        EXPECT_EQ(text(t->lahz), Trim(w->Grid1->textMatrixStd(chosen, 1)));
    }
    Forms::unloadAll();
    settle();
}

// A second press of a catalogue's test hand-off, with the test window of the
// first still open, loads the row's test again: the test window's own lists
// wrote over the row and record it searches by.
TEST_F(HandOffRoad, SecondTestHandOffFindsTheRowsTestAgain) {
    struct Road {
        const char *what;
        // Opens the catalogue at a row; gives the window and its entry.
        std::function<std::pair<Form *, Label *>()> open;
    };
    const Road roads[] = {
        {"micro-sprinkler rotor",
         [this]() -> std::pair<Form *, Label *> {
             EXPECT_TRUE(press(groupWindow()->Picture3)); // "Micro Sprinklers"
             auto *m = Forms::find<Form3cd>("Form3cd");
             EXPECT_TRUE(press(
                 m->image(QString::fromLatin1(findMicroSeries("3970")->picture).mid(5).toInt())));
             EXPECT_TRUE(press(m->image(10))); // Medium Range Rotor
             int r = 1;
             while (r < m->Grid1->Rows() && Trim(m->Grid1->textMatrixStd(r, 3)).empty())
                 ++r;
             EXPECT_TRUE(pressCell(m->Grid1, r, 0));
             return {m, m->Label22};
         }},
        {"agricultural 178",
         [this]() -> std::pair<Form *, Label *> {
             EXPECT_TRUE(press(groupWindow()->Picture4)); // "Agricultural"
             auto *a = Forms::find<form2cd>("form2cd");
             EXPECT_TRUE(press(a->SSCommand1));
             EXPECT_TRUE(press(a->image(1)));
             EXPECT_TRUE(press(a->Label27)); // "Performance Tables"
             EXPECT_TRUE(pressCell(a->Grid1, 6, 1));
             return {a, a->Label30};
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        resetSharedState();
        const auto [w, entry] = road.open();
        ASSERT_NE(w, nullptr);
        std::string shown[2];
        for (std::string &test : shown) {
            clearMessages();
            ASSERT_TRUE(press(entry)); // "Distribution Uniformity"
            auto *t = Forms::find<pizraducd>("pizraducd");
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(Forms::active(), t);
            EXPECT_TRUE(lastMessages().isEmpty());
            test = text(t->mamt) + " " + text(t->piot) + " " + text(t->spic) + " " + text(t->shet);
            bringBack(w);
        }
        EXPECT_EQ(shown[1], shown[0]);
        Forms::unloadAll();
        settle();
    }
}

// The Orvel Nusk series carries the 4735 swivels: its row reaches the
// lateral analysis as a micro-sprinkler and runs on the swivel's law.
TEST_F(HandOffRoad, OrvelNuskRowRunsOnItsSwivelsLaw) {
    resetSharedState();
    ASSERT_TRUE(press(groupWindow()->Picture3)); // "Micro Sprinklers"
    auto *m = Forms::find<Form3cd>("Form3cd");
    ASSERT_TRUE(press(
        m->image(QString::fromLatin1(findMicroSeries("Orvel Nusk")->picture).mid(5).toInt())));
    ASSERT_TRUE(pressCell(m->Grid1, 1, 0));
    ASSERT_TRUE(press(m->Label18)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->Option[9]->value()); // "Micro"
    const auto law = familyLaw("4735", Val(text(h->Text11)));
    ASSERT_TRUE(law);
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    const LateralResult &run = h->lastRun();
    ASSERT_TRUE(run.runDone) << caption(h->Label10);
    // One emitter at the inlet head, q = k H^x.
    EXPECT_NEAR(run.referenceFlow, law->k * std::pow(run.requiredInletHead, law->x), 1e-9);
    Forms::unloadAll();
    settle();
}

} // namespace

// The group window's "Hydraulic Analysis" hands over no product: its lateral
// is the one of a fresh start whatever the user did before, be it a search
// offer's test (a test of the maker's archive) or an agricultural row's test.
class HubLateral : public HandOffRoad {
protected:
    // "Hydraulic Analysis" of the group window, then "Calculate": what the
    // lateral window shows.
    std::string hubLateral() {
        catalcd *cat = Forms::find<catalcd>("catalcd");
        if (!cat)
            cat = groupWindow();
        EXPECT_TRUE(press(cat->Label17)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        EXPECT_NE(h, nullptr);
        if (!h)
            return {};
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        std::string shown = caption(h->seftxt) + "|" + text(h->Text11) + "|" + text(h->txtp);
        for (Label *l :
             {h->sugtxt, h->mertxt, h->ortxt, h->lactxt, h->sfitxt, h->mintxt, h->maxtxt})
            shown += "|" + caption(l);
        if (h->Label10->isVisible())
            shown += "|" + caption(h->Label10);
        EXPECT_TRUE(press(h->Command3D2)); // "Back"
        return shown;
    }
};

TEST_F(HubLateral, IsTheFreshStartOneAfterAnOfferOrAnAgriculturalTest) {
    resetSharedState();
    const std::string fresh = hubLateral();
    EXPECT_EQ(fresh.find("Error"), std::string::npos) << fresh;

    // A search offer's test, and back to the group window.
    catalcd *cat = Forms::find<catalcd>("catalcd");
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(press(cat->Label15)); // "Define Irrigation Requirements"
    ASSERT_TRUE(press(cat->Label21)); // "Search"
    ASSERT_TRUE(pressCell(cat->Grid4, 1, 0));
    auto *t = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(press(t->Command7));  // "Back"
    ASSERT_TRUE(press(cat->Label20)); // "Back"
    EXPECT_EQ(hubLateral(), fresh);

    // An agricultural row's test, and back to the group window.
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture4)); // "Agricultural"
    auto *a = Forms::find<form2cd>("form2cd");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(press(a->SSCommand1));
    ASSERT_TRUE(press(a->image(1)));
    ASSERT_TRUE(press(a->Label27)); // "Performance Tables"
    ASSERT_TRUE(pressCell(a->Grid1, 6, 1));
    ASSERT_TRUE(press(a->Label30)); // "Distribution Uniformity "
    t = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(press(t->Command7));
    ASSERT_TRUE(press(a->Label12)); // "Back to Product Group"
    EXPECT_EQ(hubLateral(), fresh);
    Forms::unloadAll();
    settle();
}
