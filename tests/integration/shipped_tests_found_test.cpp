// Every row of every catalogue that offers "Distribution Uniformity" finds
// its test in the shipped test files, in both unit systems; a row without a
// test (a label row of a model's table, a nozzle the maker never tested) does
// not offer it.
#include <functional>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/mini_families.h"
#include "catalogue/sprinkler_models.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/test_handoff.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"

namespace {

// What the test window's load finds for the hand-off in the shared state: the
// record named by number, else the record of the model at the row's nozzle and
// pressure. Empty when found, else what was looked for.
std::string missingTest(const SharedState &st) {
    const std::string fileName = Trim(st.DistributionFileName.str());
    const radial::TestFileContents file = radial::readNamedTestFile(fileName);
    const double number = Val(Trim(st.DistributionRecordNo.str()));
    if (number > 0) {
        const long long n = CInt(number);
        if (n >= 1 && n <= file.count() && !file.damaged(int(n)))
            return {};
        return "record " + std::to_string(n) + " of " + fileName;
    }
    const int r = radial::handedTableRow(st.SelectedRow.num(), nullptr);
    std::string designation, pressure, size;
    if (r >= 0 && r <= 51) {
        designation = st.NozzleTable(1, r);
        pressure = st.NozzleTable(2, r);
        size = st.NozzleTable(3, r);
    }
    const radial::HandedKey key = radial::handedSearchKey(
        Trim(st.SelectedModel.str()), st.SelectedRow.num(), designation, pressure, size);
    if (key.valid && radial::findHandedRecord(file, key.key) > 0)
        return {};
    return "\"" + key.key + "\" in " + fileName;
}

class ShippedTestsFound : public RoadFixture {
protected:
    // Clicks every row of the grid; where the entry is offered, presses it
    // (the test window stands in) and checks the handed test is there.
    // Returns the rows that offered it.
    int checkRows(const std::string &what, Grid *g, const std::function<bool()> &offered,
                  const std::function<void()> &pressEntry) {
        int count = 0;
        if (!g->isVisible())
            return count;
        for (int r = 1; r < g->Rows(); ++r) {
            g->clickCell(r, 1);
            if (!offered())
                continue;
            ++count;
            pressEntry();
            EXPECT_EQ(missingTest(shared()), "")
                << what << " " << g->objectName().toStdString() << " row " << r << " \""
                << Trim(g->textMatrixStd(r, 0)) << "\"";
        }
        return count;
    }
};

TEST_F(ShippedTestsFound, AgriculturalRows) {
    standIn("pizraducd");
    std::vector<std::pair<int, std::string>> pictures;
    for (const SprinklerModel &m : sprinklerModels())
        pictures.emplace_back(m.panel, m.picture);
    for (const MiniFamily &f : miniFamilies())
        pictures.emplace_back(3, f.picture);
    int offered = 0;
    for (double units : {0.0, 2.0})
        for (const auto &[group, picture] : pictures) {
            resetSharedState();
            shared().UnitSystem = units;
            Forms::show("form2cd");
            auto *w = Forms::find<form2cd>("form2cd");
            SSCommand *buttons[] = {w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
            buttons[group - 1]->click();
            w->findChild<Control *>(QString::fromStdString(picture))->click();
            w->Label27->click(); // the tables
            for (Grid *g : {w->Grid1, w->Grid2})
                offered += checkRows(
                    picture, g, [w] { return w->Picture1->visibleFlag(); },
                    [w] { w->Label30->click(); });
            Forms::unloadAll();
        }
    EXPECT_GT(offered, 500);
}

TEST_F(ShippedTestsFound, MicroSprinklerRows) {
    standIn("pizraducd");
    auto seriesClick = [](Form3cd *w, const char *code) {
        w->image(QString::fromLatin1(findMicroSeries(code)->picture).mid(5).toInt())->click();
    };
    std::vector<std::pair<std::string, std::function<void(Form3cd *)>>> roads;
    for (const MicroSeries &m : microSeries())
        roads.emplace_back(m.code, [&m, seriesClick](Form3cd *w) { seriesClick(w, m.code); });
    for (const SubModel &s : subModels())
        roads.emplace_back(s.code, [s, seriesClick](Form3cd *w) {
            seriesClick(w, "3970");
            w->image(s.picture)->click();
        });
    for (const GarnoliPart &p : garnoliParts())
        roads.emplace_back(p.table, [p, seriesClick](Form3cd *w) {
            seriesClick(w, "Garnoli");
            w->image(p.picture)->click();
        });
    for (const char *series : {"4731", "4732"})
        for (int colour = 22; colour <= 26; ++colour)
            roads.emplace_back(std::string(series) + " colour " + std::to_string(colour),
                               [series, colour, seriesClick](Form3cd *w) {
                                   seriesClick(w, series);
                                   w->image(colour)->click();
                               });
    int offered = 0;
    for (double units : {0.0, 1.0})
        for (const auto &[name, road] : roads) {
            resetSharedState();
            shared().UnitSystem = units;
            Forms::show("Form3cd");
            auto *w = Forms::find<Form3cd>("Form3cd");
            road(w);
            offered += checkRows(
                name, w->Grid1,
                [w] { return w->Picture5->visibleFlag() && w->Picture5->isEnabled(); },
                [w] { w->Label22->click(); });
            Forms::unloadAll();
        }
    EXPECT_GT(offered, 500);
}

TEST_F(ShippedTestsFound, LawnRows) {
    standIn("pizraducd");
    int offered = 0;
    for (double units : {0.0, 2.0})
        for (int picture : {1, 2, 3, 5, 6, 7, 8, 11}) {
            resetSharedState();
            shared().UnitSystem = units;
            Forms::show("Form4cd");
            auto *w = Forms::find<Form4cd>("Form4cd");
            w->image(picture)->click();
            w->Label17->click(); // the table
            offered += checkRows(
                "Image" + std::to_string(picture), w->Grid1,
                [w] { return w->Picture1->visibleFlag(); }, [w] { w->Label15->click(); });
            Forms::unloadAll();
        }
    EXPECT_GT(offered, 30);
}

// The label row "6822-U" heads the U variant's rows of the two-nozzle table:
// it is not offered, the first row of that variant is, and its test opens.
TEST_F(ShippedTestsFound, LabelRowOffersNoTest) {
    for (const auto &[group, picture] : {std::pair{3, 16}, std::pair{4, 14}}) {
        SCOPED_TRACE(picture);
        resetSharedState();
        Forms::show("form2cd");
        auto *w = Forms::find<form2cd>("form2cd");
        SSCommand *buttons[] = {w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
        ASSERT_TRUE(press(buttons[group - 1]));
        ASSERT_TRUE(press(w->image(picture)));
        ASSERT_TRUE(press(w->Label27)); // the tables
        ASSERT_EQ(Trim(w->Grid1->textMatrixStd(1, 0)), "6822-U");
        ASSERT_TRUE(pressCell(w->Grid1, 1, 1));
        EXPECT_FALSE(w->Picture1->isVisible());
        ASSERT_TRUE(pressCell(w->Grid1, 2, 1));
        ASSERT_TRUE(w->Picture1->isVisible());
        clearMessages();
        ASSERT_TRUE(press(w->Label30)); // "Distribution Uniformity "
        auto *t = Forms::find<pizraducd>("pizraducd");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages().front().text.toStdString();
        EXPECT_EQ(Trim(t->mamt->textBytes()), "6822-U");
        EXPECT_EQ(Trim(t->piot->textBytes()), "3.5");
        Forms::unloadAll();
        settle();
    }
}

} // namespace
