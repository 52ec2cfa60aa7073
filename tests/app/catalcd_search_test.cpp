// The requirements panel of the group window: its opening, layout toggle,
// criterion choice, clear-on-click boxes, search button and offer hand-off.
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/catalcd.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/twips.h"
#include "shell_fixture.h"
#include "user_click.h"

namespace {

class CatalcdSearchTest : public ShellTest {
protected:
    catalcd *openPanel() {
        EXPECT_TRUE(Forms::show("catalcd"));
        catalcd *w = Forms::find<catalcd>("catalcd");
        w->Label15->click();
        return w;
    }
    double cell(int r, int c) { return shared().RequirementsTable(r, c).num(); }
};

TEST_F(CatalcdSearchTest, OpeningSetsTheUnitsDefaultsAndTable) {
    shared().UnitSystem = 0;
    catalcd *w = openPanel();
    EXPECT_TRUE(w->SSPanel3->visibleFlag());
    EXPECT_TRUE(w->SSPanel2->visibleFlag());
    EXPECT_FALSE(w->Picture1->visibleFlag());
    const std::pair<TextBox *, const char *> boxes[] = {{w->Text1, "6"},  {w->Text2, "3"},
                                                        {w->Text3, "3"},  {w->Text6, "5"},
                                                        {w->Text8, "20"}, {w->Text4, "85"}};
    for (auto [b, t] : boxes)
        EXPECT_EQ(b->text(), t) << b->objectName().toStdString();
    EXPECT_EQ(cell(17, 1), 6);
    EXPECT_EQ(cell(18, 1), 3);
    EXPECT_EQ(cell(2, 2), 3);
    EXPECT_EQ(cell(20, 1), 0);
    EXPECT_EQ(cell(15, 1), 20);
    EXPECT_EQ(w->Label7->caption(), "Tunnel width (m.)");
    Forms::unloadAll();

    shared().UnitSystem = 1.5;
    w = openPanel();
    EXPECT_EQ(w->Label12->caption(), "Distance Between Lins (ft)");
    EXPECT_EQ(w->Label29->caption(), "           Precipitation           (in / hr)");
    EXPECT_EQ(w->Text1->text(), "20");
    EXPECT_EQ(w->Text3->text(), "10");
    EXPECT_EQ(w->Text6->text(), "0.2");
    EXPECT_EQ(shared().UnitSystem.num(), 2);
}

TEST_F(CatalcdSearchTest, LayoutToggleCarriesTheTableAlong) {
    catalcd *w = openPanel();
    w->Label19->click();
    EXPECT_EQ(w->Text3->text(), "1");
    EXPECT_EQ(w->Text8->text(), "80");
    EXPECT_EQ(w->Label12->caption(), "Number of Laterals");
    EXPECT_EQ(w->Label31->caption(), "Water in Pattern (%)");
    EXPECT_TRUE(w->Label7->isEnabled());
    EXPECT_EQ(cell(20, 1), 1);
    EXPECT_EQ(cell(15, 1), 20);
    EXPECT_EQ(shared().SavedLineSpacing.num(), 3);
    w->Text8->setText("75");
    EXPECT_EQ(cell(15, 1), 25);

    w->Label19->click(); // back to the open field
    EXPECT_EQ(w->Text3->text(), " 3");
    EXPECT_EQ(w->Text8->text(), "20");
    EXPECT_EQ(w->Label31->caption(), " -+%");
    EXPECT_EQ(cell(20, 1), 0);
    EXPECT_EQ(cell(15, 1), 20);

    w->Picture12->click(); // the frame's default share
    EXPECT_EQ(w->Text8->text(), "70");
    EXPECT_EQ(cell(15, 1), 30);

    // A tunnel count does not outlive "Back" and a reopening.
    w->Text3->setText("3");
    EXPECT_EQ(cell(20, 1), 3);
    w->Label20->click();
    EXPECT_FALSE(w->SSPanel3->visibleFlag());
    EXPECT_TRUE(w->Picture1->visibleFlag());
    w->Label15->click();
    EXPECT_EQ(w->Text3->text(), "3");
    EXPECT_EQ(cell(20, 1), 0);
    EXPECT_FALSE(w->Label6->isEnabled());
}

TEST_F(CatalcdSearchTest, CriterionAndBoxesEmptiedByAClick) {
    catalcd *w = openPanel();
    w->Label23->click();
    EXPECT_EQ(w->Text4->text(), "75");
    EXPECT_EQ(w->Label23->foreColor(), vbColor(0xC00000));
    EXPECT_EQ(w->Label22->foreColor(), vbColor(0x8000));
    w->Label22->click();
    EXPECT_EQ(w->Text4->text(), "85");
    EXPECT_EQ(w->Label22->foreColor(), vbColor(0xC00000));
    for (TextBox *b : {w->Text2, w->Text3, w->Text4, w->Text6, w->Text8}) {
        userClick(b);
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    }
}

TEST_F(CatalcdSearchTest, SearchListsOffersAndRefusesWhatItCannotUse) {
    catalcd *w = openPanel();
    w->Text4->setText("0");
    userClick(w->Label21);
    EXPECT_EQ(w->Label21->foreColor(), vbColor(0xC00000));
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(w->Grid4->TextMatrix(0, 0), " Sprinkler Type");
    EXPECT_EQ(w->Grid4->TextMatrix(0, 4), "  CU / DU");
    ASSERT_GT(w->Grid4->Rows(), 1);
    // Nearest the required 5 mm/h first, every row filled.
    double last = -1;
    for (int r = 1; r < w->Grid4->Rows(); ++r) {
        EXPECT_FALSE(w->Grid4->TextMatrix(r, 0).isEmpty());
        const double d = std::abs(Val(w->Grid4->textMatrixStd(r, 3)) - 5);
        EXPECT_GE(d, last);
        last = d;
    }

    userClick(w->Image1, {10, 10}); // the strip of the frame: CU alone
    EXPECT_EQ(w->Label21->foreColor(), vbColor(0x8000));
    EXPECT_EQ(w->Grid4->TextMatrix(0, 4), "CU");
    EXPECT_EQ(w->Grid4->TextMatrix(0, 3), "Precipta. (mm/hr)");
    EXPECT_EQ(w->Grid4->textMatrixStd(1, 4).find('/'), std::string::npos);

    w->Text2->setText("0");
    w->Label21->click();
    EXPECT_TRUE(messageShown("Distance Between Sprinklers"));
}

// A box that only has to be above 0 says so in plain words, never with the
// smallest double; a refusal quotes the box as typed, and a value pasted
// after a tab is taken.
TEST_F(CatalcdSearchTest, ARefusalSaysItsBoundInPlainWordsAndQuotesWhatWasTyped) {
    catalcd *w = openPanel();
    struct Case {
        bool tunnel;
        TextBox *catalcd::*box;
        const char *name;
    } cases[] = {
        {false, &catalcd::Text2, "Distance Between Sprinklers"},
        {false, &catalcd::Text3, "Distance Between Lines"},
        {false, &catalcd::Text6, "Precipitation"},
        {true, &catalcd::Text1, "Tunnel width"},
    };
    for (const Case &c : cases) {
        if (c.tunnel != w->Label7->isEnabled())
            w->Label19->click(); // "Select Pattern 1-2"
        TextBox *box = w->*c.box;
        const QString kept = box->text();
        for (const char *typed : {"0", "-0", "1e308"}) {
            SCOPED_TRACE(std::string(c.name) + " " + typed);
            box->setText(typed);
            clearMessages();
            w->Label21->click();
            ASSERT_EQ(lastMessages().size(), 1);
            EXPECT_EQ(lastMessages().back().text.toStdString(),
                      std::string(c.name) + " must be above 0 and at most 1000000.");
        }
        box->setText(QString::fromUtf8("\u0661\u0662"));
        clearMessages();
        w->Label21->click();
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().back().text,
                  QString::fromUtf8(c.name) +
                      QString::fromUtf8(": \"\u0661\u0662\" is not a number."));
        box->setText(QStringLiteral("\t") + kept);
        clearMessages();
        w->Label21->click();
        EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages().back().text.toStdString();
        box->setText(kept);
    }
}

// A damaged test file is named as the catalogue names its files, without the
// data folder, and told once: the searches after it do not repeat it.
TEST_F(CatalcdSearchTest, ADamagedTestFileIsToldOnceByItsName) {
    const std::string shipped = dataDir();
    const QString folder = QString::fromStdString(path("data"));
    QDir().mkpath(folder);
    for (const char *name : {"zradus", "piszov"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(shipped) + "/" + name, folder + "/" + name));
    QFile cut(folder + "/zradus");
    ASSERT_TRUE(cut.open(QIODevice::Append));
    cut.write("a part of a test"); // the file now ends in part of a record
    cut.close();
    setDataDir(folder.toStdString());
    catalcd *w = openPanel();
    w->Text4->setText("0");
    for (int search = 0; search < 3; ++search)
        userClick(w->Label21);
    setDataDir(shipped);
    ASSERT_EQ(lastMessages().size(), 1);
    const QString m = lastMessages()[0].text;
    EXPECT_TRUE(m.contains(QStringLiteral("The test file \"zradus\" is damaged")))
        << m.toStdString();
    EXPECT_FALSE(m.contains(folder)) << m.toStdString();
    EXPECT_GT(w->Grid4->Rows(), 2); // the sound tests are still offered
}

TEST_F(CatalcdSearchTest, OfferHandOffConvertsTheDischargeAndKeepsTheTunnel) {
    standIn("pizraducd");
    struct Case {
        double unit;
        const char *discharge, *wall, *step;
        double offer, shown;
        const char *text, *wallText;
        double wallCell, stepCell;
    } cases[] = {
        {0, "1.25", "", "", 1.25, 1.25, " 1.25", "", 0, 0},
        {0, ".9", "", "", 0.9, 0.9, " .9", "", 0, 0},
        {1, "1.2", "", "", 1.2, 5.28, " 5.28", "", 0, 0},
        {0, "2.344", "", "", 2.344, 2.344, " 2.344", "", 0, 0},
        {1, "2.345", "", "", 2.345, 10.318, " 10.31", "", 0, 0},
        {0, "1", " 1.5", " .25", 1, 1, " 1", "1.5", 1.5, 0.25},
    };
    for (const Case &c : cases) {
        shared().UnitSystem = c.unit;
        catalcd *w = openPanel();
        const char *row[] = {"178", "4.0x2.5",   "2.5",    "5",    "85.0  /  75.3", "100",
                             " 7",  c.discharge, "zradus", c.wall, c.step};
        for (int col = 0; col < 11; ++col)
            w->Grid4->setTextMatrix(1, col, row[col]);
        w->Grid4->clickCell(1, 2);
        SharedState &s = shared();
        EXPECT_EQ(Trim(s.SelectedModel.str()), "178");
        EXPECT_EQ(Trim(s.DistributionRecordNo.str()), "7");
        EXPECT_EQ(Trim(s.DistributionFileName.str()), "zradus");
        EXPECT_DOUBLE_EQ(s.OfferDischarge.num(), c.offer);
        EXPECT_NEAR(s.SelectedDischarge.num(), c.shown, 1e-9);
        EXPECT_EQ(RTrim(s.SelectedDischargeText.str()), c.text);
        EXPECT_EQ(Trim(s.WallDistanceText.str()), c.wallText);
        EXPECT_EQ(s.RequirementsTable(16, 1).num(), c.wallCell);
        EXPECT_EQ(s.RequirementsTable(19, 1).num(), c.stepCell);
        EXPECT_TRUE(Forms::isLoaded("pizraducd"));
        EXPECT_TRUE(Forms::isLoaded("catalcd"));
        Forms::unloadAll();
    }
}

TEST_F(CatalcdSearchTest, SearchLeavesTheTestInHandAlone) {
    SharedState &s = shared();
    s.SelectedDischargeText = "1.5";
    s.CanSpacingTimes10 = 7;
    s.CellSize = 3;
    s.EmitterK = 0.6;
    s.TargetPercent = 10;
    s.SelectedRow = 4;
    s.RadialProfile(3) = 12;
    s.InterProfile(0) = 9;
    catalcd *w = openPanel();
    s.DistributionFileName = "self.rad"; // the window's load names the maker's list
    const std::string record = s.DistributionRecord.str();
    w->Label19->click(); // a tunnel search as well as an open-field one
    w->Label21->click();
    w->Label19->click();
    w->Label21->click();
    EXPECT_EQ(RTrim(s.SelectedDischargeText.str()), "1.5");
    EXPECT_EQ(s.CanSpacingTimes10.num(), 7);
    EXPECT_EQ(s.CellSize.num(), 3);
    EXPECT_EQ(Trim(s.DistributionFileName.str()), "self.rad");
    EXPECT_EQ(s.EmitterK.num(), 0.6);
    EXPECT_EQ(s.TargetPercent.num(), 10);
    EXPECT_EQ(s.SelectedRow.num(), 4);
    EXPECT_EQ(s.RadialProfile(3).num(), 12);
    EXPECT_EQ(s.InterProfile(0).num(), 9);
    EXPECT_EQ(s.DistributionRecord.str(), record);
}

// With the panel's defaults (US 10 x 10 ft at 0.2 in/h, metric 3 x 3 m at
// 5 mm/h; 20 %, CU 85) each offer's share is its shown rate divided by the
// requirement, as a designer checks it, and the list reads nearest 100 %
// first, by the shares it shows. US rates show three decimals on every row.
TEST_F(CatalcdSearchTest, OffersShowAgreeingFiguresNearestTheRequirementFirst) {
    struct Case {
        double units;
        const char *required, *rateHead;
        int decimals; // of the rate; 0: as many as it needs, up to 2
    } cases[] = {{2, "0.2", "Preci. in/hr", 3}, {0, "5", "Preci. mm/hr", 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.rateHead);
        shared().UnitSystem = k.units;
        catalcd *w = openPanel();
        ASSERT_EQ(w->Text6->text(), k.required);
        userClick(w->Label21);
        EXPECT_EQ(w->Grid4->TextMatrix(0, 3), k.rateHead);
        ASSERT_GT(w->Grid4->Rows(), 10);
        const double required = Val(k.required);
        std::string list;
        int misread = 0, outOfOrder = 0, decimals = 0; // the first such row
        double last = 0;
        for (int r = 1; r < w->Grid4->Rows(); ++r) {
            const std::string rate = w->Grid4->textMatrixStd(r, 3);
            const std::string share = w->Grid4->textMatrixStd(r, 5);
            list += " " + rate + " (" + share + " %)";
            const std::size_t point = rate.find('.');
            const int shown = point == std::string::npos ? 0 : int(rate.size() - point - 1);
            if (!decimals && (k.decimals ? shown != k.decimals : shown > 2))
                decimals = r;
            // Tenths of a per cent, rounded half up, of the rate as shown.
            const double divided = std::floor(1000 * Val(rate) / required + 0.5 + 1e-9) / 10;
            if (!misread && std::abs(Val(share) - divided) > 1e-9)
                misread = r;
            const double off = std::abs(Val(share) - 100);
            if (!outOfOrder && off < last - 1e-9)
                outOfOrder = r;
            last = off;
        }
        EXPECT_EQ(misread, 0) << list;
        EXPECT_EQ(outOfOrder, 0) << list;
        EXPECT_EQ(decimals, 0) << list;
        Forms::unloadAll();
    }
}

// Offers are rated for the requirements of their search: any requirement
// changed after it, a refused text included, empties the list and says how
// to fill it again, so that no offer opens beside other requirements. A
// choice that leaves the requirements as they were keeps the list.
TEST_F(CatalcdSearchTest, AChangedRequirementEmptiesTheOffers) {
    standIn("pizraducd");
    struct Case {
        const char *name;
        std::function<void(catalcd *)> change;
        bool drops;
        bool searchable; // a new search lists offers
    };
    const Case cases[] = {
        {"Distance Between Sprinklers", [](catalcd *w) { w->Text2->setText("4"); }, true, true},
        {"a refused spacing", [](catalcd *w) { w->Text2->setText("1,5"); }, true, false},
        {"Distance Between Lines", [](catalcd *w) { w->Text3->setText("4"); }, true, true},
        {"Precipitation", [](catalcd *w) { w->Text6->setText("6"); }, true, true},
        {"Precision", [](catalcd *w) { w->Text8->setText("25"); }, true, true},
        {"lower limit", [](catalcd *w) { w->Text4->setText("80"); }, true, true},
        {"DU chosen", [](catalcd *w) { w->Label23->click(); }, true, true},
        {"tunnel layout", [](catalcd *w) { w->Label19->click(); }, true, true},
        {"a box clicked empty", [](catalcd *w) { userClick(w->Text6); }, true, false},
        {"CU chosen again", [](catalcd *w) { w->Label22->click(); }, false, true},
    };
    for (double units : {0.0, 2.0}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.name) + (units > 0 ? ", US" : ""));
            shared().UnitSystem = units;
            catalcd *w = openPanel();
            userClick(w->Label21); // "Search"
            ASSERT_GT(w->Grid4->Rows(), 2);
            const std::string first = w->Grid4->textMatrixStd(1, 0);
            k.change(w);
            if (!k.drops) {
                EXPECT_TRUE(w->Grid4->isVisibleTo(w));
                EXPECT_EQ(w->Grid4->textMatrixStd(1, 0), first);
                Forms::unloadAll();
                continue;
            }
            EXPECT_FALSE(w->Grid4->isVisibleTo(w));
            EXPECT_EQ(w->Grid4->Rows(), 2);
            for (int c = 0; c < w->Grid4->Cols(); ++c)
                EXPECT_EQ(Trim(w->Grid4->textMatrixStd(1, c)), "") << c;
            EXPECT_TRUE(w->OfferMessage->visibleFlag());
            EXPECT_NE(w->OfferMessage->caption().indexOf(QStringLiteral("requirements changed")),
                      -1);
            // No offer opens from the emptied list.
            w->Grid4->clickCell(1, 2);
            EXPECT_FALSE(Forms::isLoaded("pizraducd"));
            clearMessages();
            userClick(w->Label21);
            if (k.searchable) {
                EXPECT_TRUE(lastMessages().isEmpty());
                EXPECT_FALSE(
                    w->OfferMessage->caption().contains(QStringLiteral("requirements changed")));
            } else {
                EXPECT_EQ(lastMessages().size(), 1);
            }
            Forms::unloadAll();
        }
    }
}

} // namespace
