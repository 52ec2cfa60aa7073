// The road through the micro-sprinkler catalogue, as a user clicks it: the
// group window opens the catalogue, every series shows its table and its
// features text, and the two back buttons lead to the group window again.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/performance_file.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/test_handoff.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "user_click.h"

namespace {

class MicroCatalogueRoad : public RoadFixture {
protected:
    static void pressCell(Grid *g, int r) {
        g->clickCell(r, 0);
        settle();
    }
    // The group window opens the catalogue, which opens the series.
    Form3cd *openSeries(const char *code, double units = 0) {
        resetSharedState();
        shared().UnitSystem = units;
        Forms::show("catalcd");
        auto *group = Forms::find<catalcd>("catalcd");
        EXPECT_TRUE(press(group->Picture3));
        auto *w = Forms::find<Form3cd>("Form3cd");
        EXPECT_TRUE(
            press(w->image(QString::fromLatin1(findMicroSeries(code)->picture).mid(5).toInt())));
        return w;
    }
    // The first row whose nozzle id and pressure cells are these.
    static int rowOf(Grid *g, const char *nozzle, const char *pressure) {
        for (int r = 1; r < g->Rows(); ++r)
            if (Trim(g->textMatrixStd(r, 4)) == nozzle && Trim(g->textMatrixStd(r, 5)) == pressure)
                return r;
        return -1;
    }
    static std::string text(const TextBox *b) { return Trim(b->textBytes()); }
};

TEST_F(MicroCatalogueRoad, EverySeriesAndBackInBothUnits) {
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units > 0 ? "US" : "metric");
        resetSharedState();
        shared().UnitSystem = units;
        Forms::show("catalcd");
        auto *group = Forms::find<catalcd>("catalcd");
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(press(group->Picture3));
        auto *w = Forms::find<Form3cd>("Form3cd");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Forms::active(), w);
        EXPECT_FALSE(Forms::isLoaded("catalcd"));
        EXPECT_EQ(shownTrim(shared().ReturnTag.str()), "fo3");
        EXPECT_EQ(shared().UnitSystem.num(), units > 0 ? 1.5 : 0);

        for (const MicroSeries &m : microSeries()) {
            SCOPED_TRACE(m.code);
            ASSERT_TRUE(press(w->image(QString::fromLatin1(m.picture).mid(5).toInt())));
            EXPECT_TRUE(lastMessages().empty());
            EXPECT_TRUE(w->Grid1->isVisible());
            EXPECT_GT(w->Grid1->Rows(), 2);
            EXPECT_NE(w->Grid1->textMatrixStd(1, 2), "");
            if (m.fromSeriesFile) {
                for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12})
                    EXPECT_TRUE(w->image(n)->isVisible()) << n;
                EXPECT_TRUE(w->Image4->isVisible());
            } else {
                const auto features =
                    readDataFile(featuresFileName(shared().ModelCode.str(), shared().UnitSystem));
                ASSERT_TRUE(features);
                EXPECT_EQ(w->text1->textBytes(), *features);
                EXPECT_TRUE(w->text1->isVisible());
            }
            ASSERT_TRUE(press(w->Label19)); // "Back to Prodoct Group"
            EXPECT_TRUE(w->s->isVisible());
        }
        ASSERT_TRUE(press(w->Label20)); // " Back to Group Selection"
        EXPECT_FALSE(Forms::isLoaded("Form3cd"));
        EXPECT_TRUE(Forms::isLoaded("catalcd"));
        EXPECT_EQ(Forms::active(), Forms::get("catalcd"));
        Forms::unloadAll();
        settle();
    }
}

TEST_F(MicroCatalogueRoad, GarnoliRowToALateralAndBack) {
    Form3cd *w = openSeries("Garnoli");
    const int r = rowOf(w->Grid1, "1.16", "1.5");
    ASSERT_GT(r, 0);
    pressCell(w->Grid1, r);
    const QString caption = w->Frame1->caption();
    ASSERT_TRUE(press(w->Label18)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Forms::active(), h);
    EXPECT_EQ(text(h->Text11), "1.16");
    EXPECT_EQ(text(h->txtp), "1.5");
    EXPECT_EQ(text(h->txtm1), "100");
    EXPECT_EQ(shared().ProductCode.num(), 3970);
    EXPECT_EQ(shared().EmitterK.num(), 15.31249561);
    // A second hand-off while the lateral is open replaces it, typed inputs and all.
    h->txtm1->setText(std::string_view("55"));
    w->Label18_Click();
    settle();
    h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(text(h->txtm1), "100");
    EXPECT_EQ(Forms::loadedNames().count(QStringLiteral("hadarrcd")), 1);
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    EXPECT_TRUE(h->lastRun().runDone);
    ASSERT_TRUE(press(h->Command3D2)); // "Back"
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_EQ(Forms::active(), w);
    EXPECT_EQ(w->Frame1->caption(), caption);
    EXPECT_EQ(w->Grid1->SelStartRow(), r);
    EXPECT_TRUE(w->Grid1->isVisible());
    Forms::unloadAll();
    settle();
}

TEST_F(MicroCatalogueRoad, ColourRowToItsArchiveTestAndBack) {
    Form3cd *w = openSeries("4731");
    ASSERT_TRUE(press(w->image(22))); // Ora.
    pressCell(w->Grid1, 5);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "62");
    ASSERT_TRUE(press(w->Label22)); // "Distribution Uniformity"
    auto *t = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Forms::active(), t);
    EXPECT_EQ(text(t->mamt), "4731 Ora.");
    // The nozzle label: the row's id, and the id cut to its five characters.
    EXPECT_EQ(text(t->piot), "1.0 Blue (1.0 B)");
    ASSERT_TRUE(press(t->Command3D6)); // "Calculate"
    EXPECT_FALSE(t->lastRun().rows.empty());
    ASSERT_TRUE(press(t->Command7)); // "Back"
    EXPECT_FALSE(Forms::isLoaded("pizraducd"));
    EXPECT_EQ(Forms::active(), w);
    Forms::unloadAll();
    settle();
}

TEST_F(MicroCatalogueRoad, RotorRowFindsItsListedTest) {
    Form3cd *w = openSeries("3970");
    ASSERT_TRUE(press(w->image(10))); // Medium Range Rotor
    int r = 1;
    while (r < w->Grid1->Rows() && Trim(w->Grid1->textMatrixStd(r, 3)).empty())
        ++r;
    ASSERT_LT(r, w->Grid1->Rows());
    pressCell(w->Grid1, r);
    ASSERT_TRUE(press(w->Label22));
    auto *t = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(text(t->mamt), "3970-Mr'");
    EXPECT_GT(Val(t->spic->textBytes()), 0);
    ASSERT_TRUE(press(t->Command7));
    EXPECT_EQ(Forms::active(), w);
    Forms::unloadAll();
    settle();
}

// Every rotor row with a diameter has its test in the maker's list, found
// as the test window searches it.
TEST_F(MicroCatalogueRoad, EveryRotorRowHasItsListedTest) {
    resetSharedState();
    shared().ModelCode = "3970";
    loadSeriesFile(shared());
    const auto f3971 = PerformanceFile::open("3971");
    ASSERT_TRUE(f3971);
    const auto list = radial::readNamedTestFile("zradus");
    int found = 0;
    for (int picture : {10, 11, 12}) {
        const SubModel &m = *findSubModel(picture);
        const auto cells = subModelDiameters(m, &*f3971, 34, false);
        for (int r = 1; r < int(cells.size()); ++r) {
            if (Trim(cells[std::size_t(r)]).empty())
                continue;
            SCOPED_TRACE(std::string(m.label) + " row " + std::to_string(r));
            const SharedState &s = shared();
            const auto key = radial::handedSearchKey(m.label, r, s.NozzleTable(1, r),
                                                     s.NozzleTable(2, r), s.NozzleTable(3, r));
            ASSERT_TRUE(key.valid);
            EXPECT_GT(radial::findHandedRecord(list, key.key), 0) << key.key;
            ++found;
        }
    }
    EXPECT_GT(found, 60);
}

// Without the series file "3970" the catalogue says so once while it is
// open, and "Distribution Uniformity" on a sub-model's row (and "Hydraulic
// Analysis") says the file is missing instead of handing on a row without a
// nozzle.
TEST_F(MicroCatalogueRoad, AMissingSeriesFileIsToldOnceAndHandsOnNoEmptyRow) {
    QTemporaryDir data;
    const std::string shipped = dataDir();
    const QDir from(QString::fromStdString(shipped));
    for (const QString &f : from.entryList(QDir::Files))
        if (f != "3970")
            ASSERT_TRUE(QFile::copy(from.filePath(f), data.filePath(f)));
    const struct Restore {
        std::string dir;
        ~Restore() { setDataDir(dir); }
    } restore{shipped};
    setDataDir(data.path().toStdString());
    const auto told = [] {
        int n = 0;
        for (const ShownMessage &m : lastMessages())
            n += m.text.contains(QStringLiteral("\"3970\" is not available"));
        return n;
    };

    Form3cd *w = openSeries("3970");
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(press(w->Image4));    // the subassembly reads "3970" again
    EXPECT_TRUE(press(w->Label19));   // "Back to Prodoct Group"
    EXPECT_TRUE(press(w->image(21))); // the series again
    EXPECT_EQ(told(), 1);

    clearMessages();
    ASSERT_TRUE(press(w->image(12))); // Inverted Rotor Ext': its diameters from "3971"
    pressCell(w->Grid1, 1);
    ASSERT_TRUE(press(w->Label22)); // "Distribution Uniformity"
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(lastMessages().front().text.contains(QStringLiteral("distribution test")));
    EXPECT_FALSE(Forms::isLoaded("pizraducd"));
    clearMessages();
    ASSERT_TRUE(press(w->Label18)); // "Hydraulic  Analysis" likewise
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages().front().text.contains(QStringLiteral("hydraulic analysis")));
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_EQ(Forms::active(), w);
    Forms::unloadAll();
    settle();
}

} // namespace
