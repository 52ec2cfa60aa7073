// The agricultural catalogue window, driven through its controls on the
// sample data set (or on a data folder of the test's own).
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/catalogue_window_fixture.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_tables.h"
#include "catalogue/performance_file.h"
#include "catalogue/sprinkler_models.h"
#include "catalogue/table_items.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

namespace {

// Takes the padding off a fixed-width shared field, so that a test can compare it with a plain
// literal such as "zradus". Where the padding itself matters, as with ProductTitle, the tests
// compare against a FixedText of the same width instead.
std::string trimmed(const std::string &field) {
    return shownTrim(field);
}

// Drops the five letters of "Image" and reads the rest, so "Image18" gives 18, the number that
// w->image() takes. A name with no number after those letters would give 0, since toInt() returns
// 0 on failure.
int pictureNumber(const char *picture) {
    return QString::fromLatin1(picture).mid(5).toInt();
}

// The tests reach a model in a fixed order: open() loads the window in a unit system, group()
// presses a group button, and a click on a picture picks the model. A model click hides the group
// panels, so a test that wants a second model in the same window calls group() again or comes back
// to the group first.
class Form2cdTest : public CatalogueWindowTest<form2cd> {
protected:
    form2cd *open(const Variant &units) { return openWindow("form2cd", units); }
    static void group(form2cd *w, int panel) {
        // The null entry in front lets the panel number index the array directly, so panel 2
        // presses SSCommand2. The panel must be 1 to 4: 0 is the menu, which has no button, and
        // would be a call through a null pointer.
        SSCommand *b[] = {nullptr, w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
        b[panel]->click();
    }
};

// Loading settles the unit system: unset and 0 stay as they are, while 1 and 1.5 both become 2.
// Later tests lean on this when they open the window with 1 and expect US values.
TEST_F(Form2cdTest, LoadRefinesTheUnitsAndShowsTheGroupMenu) {
    struct Case {
        Variant units;
        Variant after;
    } cases[] = {{Variant(), Variant()}, {0, 0}, {1, 2}, {1.5, 2}, {2, 2}};
    for (const Case &c : cases) {
        form2cd *w = open(c.units);
        // Emptiness is compared apart from the number, so that an unset unit system and a metric 0
        // cannot pass for each other.
        EXPECT_EQ(shared().UnitSystem.isEmpty(), c.after.isEmpty());
        EXPECT_EQ(shared().UnitSystem.num(), c.after.num());
        EXPECT_EQ(shared().CategoryOrLayout.num(), 3);
        EXPECT_EQ(shared().HelpLevel.num(), 0);
        EXPECT_TRUE(w->SSPanel1(0)->isVisible());
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(w->SSPanel1(k)->visibleFlag()) << k;
        EXPECT_FALSE(w->Picture2->visibleFlag());
        EXPECT_TRUE(w->Picture1->visibleFlag());
        EXPECT_TRUE(w->s->isVisible());
        EXPECT_FALSE(w->Panel3D2->visibleFlag());
        EXPECT_FALSE(w->Frame1->visibleFlag());
        EXPECT_EQ(w->caption(), "");
        // The window is unloaded so that the next case runs the load code again instead of meeting
        // panels and flags left by this one.
        Forms::unloadAll();
    }
}

// Both toolbar entries are shown before each click, so a hidden one afterwards was hidden by the
// button itself: group 2 hides Picture1, the distribution entry, and groups 1, 3 and 4 hide
// Picture2, the tables entry.
TEST_F(Form2cdTest, GroupButtonsShowTheirPanel) {
    struct Case {
        int panel;
        double left;
        bool tablesButton, distributionButton;
    } cases[] = {{1, 4200, false, true},
                 {2, 3500, true, false},
                 {3, 4200, false, true},
                 {4, 4200, false, true}};
    form2cd *w = open(0);
    for (const Case &c : cases) {
        // Each button hides one toolbar entry and leaves the other as it was.
        w->Picture1->show();
        w->Picture2->show();
        group(w, c.panel);
        // One window serves all four cases, so this loop also proves that the panel of the case
        // before was put away. Index 0 covers the menu, which must go too.
        for (int k = 0; k <= 4; ++k)
            EXPECT_EQ(w->SSPanel1(k)->visibleFlag(), k == c.panel) << c.panel << " " << k;
        EXPECT_EQ(w->SSPanel1(c.panel)->leftTwips(), c.left);
        EXPECT_EQ(w->SSPanel1(c.panel)->topTwips(), 350);
        EXPECT_EQ(shared().GroupPanelIndex.num(), c.panel);
        EXPECT_EQ(w->Picture2->visibleFlag(), c.tablesButton) << c.panel;
        EXPECT_EQ(w->Picture1->visibleFlag(), c.distributionButton) << c.panel;
    }
}

// Every model picture loads its shipped files without a message and leaves
// the model in hand as the model table says.
TEST_F(Form2cdTest, TwentyModelClicks) {
    for (double units : {0.0, 1.0}) {
        for (const SprinklerModel &m : sprinklerModels()) {
            SCOPED_TRACE(std::string(m.code) + " units " + std::to_string(units));
            clearMessages();
            form2cd *w = open(units);
            // These are values a mini-sprinkler family could leave behind. The click has to
            // replace them with 33 and a blank record; without this setup the checks below could
            // pass on untouched state.
            shared().ProductCode = 681;
            shared().DistributionRecordNo = "571";
            // Picture1 starts in the state that a Show model must change: hidden for Show, visible
            // for the others. A click that did nothing would therefore fail for a Show model.
            w->Picture1->setVisible(m.button != SprinklerModel::Show);
            group(w, m.panel);
            // Read after the group button and not before it, because group 2 hides Picture1 on its
            // own. For a Leave model this is the state that the model click must preserve.
            const bool buttonBefore = w->Picture1->visibleFlag();
            w->image(pictureNumber(m.picture))->click();

            EXPECT_TRUE(lastMessages().isEmpty());
            EXPECT_EQ(trimmed(shared().ModelCode), m.code);
            EXPECT_EQ(shared().ProductTitle.str(), FixedText<100>(m.title).str());
            EXPECT_EQ(shared().GroupPanelIndex.num(), m.panel);
            EXPECT_EQ(trimmed(shared().DistributionFileName), "zradus");
            EXPECT_EQ(trimmed(shared().DistributionRecordNo), "");
            EXPECT_EQ(shared().ProductCode.num(), 33);
            EXPECT_EQ(shared().HelpLevel.num(), 1);
            // The window opened with 1 has already moved to 2 on loading. The model click then
            // turns 2 into 1.5 for a model marked gph and keeps 2 for the others, while metric
            // stays 0.
            EXPECT_EQ(shared().UnitSystem.num(), units == 0 ? 0 : m.gph ? 1.5 : 2);
            EXPECT_EQ(w->Frame1->caption().toStdString(), m.frame1);
            if (m.frame2)
                EXPECT_EQ(w->Frame2->caption().toStdString(), m.frame2);
            EXPECT_EQ(w->Picture1->visibleFlag(), m.button == SprinklerModel::Leave
                                                      ? buttonBefore
                                                      : m.button == SprinklerModel::Show);
            EXPECT_TRUE(w->Picture2->visibleFlag());
            EXPECT_FALSE(w->s->visibleFlag());
            EXPECT_TRUE(w->Image17->isVisible());
            EXPECT_EQ(w->Image17->label().toStdString(),
                      m.pictureOf ? "6822" : std::string(m.code));
            for (int k = 0; k <= 4; ++k)
                EXPECT_FALSE(w->SSPanel1(k)->visibleFlag());
            EXPECT_TRUE(w->Panel3D2->isVisible());
            // simplified() folds runs of blanks into one on both sides, so the check is on the
            // words of the title and not on the spacing used to lay out the caption.
            EXPECT_EQ(w->Panel3D2->caption().simplified(),
                      QString::fromLatin1(m.title).simplified());
            EXPECT_FALSE(w->text1->text().isEmpty());
            EXPECT_FALSE(w->Frame1->visibleFlag());
            const auto file = PerformanceFile::open(modelBaseName(m.code));
            ASSERT_TRUE(file);
            // Both grids have a head row plus one row per record of the performance file, whether
            // or not the second table fills that row; grid row k is therefore record k.
            EXPECT_EQ(w->Grid1->Rows(), file->count() + 1);
            EXPECT_EQ(w->Grid2->Rows(), file->count() + 1);
            // The standard row marked "*" is selected, else the default row.
            int expected = std::min(m.grid1Row, file->count());
            // The search does not stop at the first mark, so with several "*" records the last one
            // wins. With no mark the default row stands, cut to the record count: default 4 in a
            // file of 2 records gives row 2.
            for (int k = 1; k <= file->count(); ++k)
                if (file->trimmedField(k, 5, 14) == "*")
                    expected = k;
            EXPECT_EQ(w->Grid1->SelStartRow(), expected);
            Forms::unloadAll();
        }
    }
}

TEST_F(Form2cdTest, RowClicksOf6822) {
    form2cd *w = open(0);
    group(w, 4);
    w->image(14)->click();
    // The order of the steps matters. Row 3 clicked first gives 6822-U with nozzle 3.5, but
    // clicked again after row 9 it keeps 6822-U-FR, record 221 and nozzle 590. SelectedRow follows
    // every one of these clicks all the same.
    struct Step {
        int row;
        const char *code, *record, *nozzle1;
    } steps[] = {{3, "6822-U", "", "3.5"},
                 {12, "6822", "", "3.5"},
                 {9, "6822-U-FR", "221", "590"},
                 {3, "6822-U-FR", "221", "590"}};
    for (const Step &s : steps) {
        w->Grid1->clickCell(s.row, 1);
        EXPECT_EQ(trimmed(shared().ModelCode), s.code) << s.row;
        EXPECT_EQ(trimmed(shared().DistributionRecordNo), s.record) << s.row;
        EXPECT_EQ(trimmed(shared().Nozzle1), s.nozzle1) << s.row;
        EXPECT_EQ(shared().SelectedRow.num(), s.row);
    }
    EXPECT_EQ(w->Grid1->TextMatrix(9, 1), "3.0-5.0");
    EXPECT_EQ(w->Grid2->TextMatrix(9, 0), "2.4");
    EXPECT_EQ(w->Grid2->TextMatrix(6, 0), ""); // a row the one-nozzle table leaves empty
    // A click in the second table is told from one in the first by its size: row 7 is stored as
    // 700, whereas row 7 of Grid1 would be stored as 7.
    w->Grid2->clickCell(7, 1);
    EXPECT_EQ(shared().SelectedRow.num(), 700);
}

// A model whose files are missing says so and shows nothing of the model
// before; no file is created.
TEST_F(Form2cdTest, MissingFilesLeaveNothingOfTheModelBefore) {
    form2cd *w = open(0);
    group(w, 1);
    w->image(1)->click(); // 178, shipped
    ASSERT_FALSE(w->text1->text().isEmpty());
    ASSERT_GT(w->Grid1->Rows(), 2);
    // The data folder changes while the window still holds the text and rows of 178, so whatever
    // the next click fails to clear will show up in the checks below.
    ownData();
    clearMessages();
    group(w, 1);
    w->image(3)->click(); // 178-PC, not in this folder
    // The text and the performance file are both absent, yet one message has to name them both;
    // two message boxes in a row would fail here.
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("178_PC.txt"));
    EXPECT_TRUE(lastMessages()[0].text.contains("\"178_PC\""));
    EXPECT_TRUE(w->text1->text().isEmpty());
    // Two rows are the empty form of the grid: the head, which keeps its column titles, and one
    // blank row.
    EXPECT_EQ(w->Grid1->Rows(), 2);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "");
    EXPECT_EQ(w->Grid1->TextMatrix(0, 0), "Nozzle      mm");
    // The lookup must not create the file it fails to find. An empty file left behind would turn
    // the next click from "not found" into a model with no records.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dataPath("178_PC"))));
    // The blank row can still be clicked. It has to give a diameter of 0 and not the one that 178
    // left in the shared state.
    w->Grid1->clickCell(1, 1);
    EXPECT_EQ(shared().EquivalentNozzleDiameter.num(), 0);
}

// A default row past the end of a short table selects its last row.
TEST_F(Form2cdTest, DefaultRowBeyondTheTableIsClamped) {
    ownData();
    ASSERT_EQ(writePerformanceFile(dataPath("178_PC"),
                                   {makePerformanceRecord({{5, "4.0*2.5"}, {15, "2.5"}}),
                                    makePerformanceRecord({{15, "3.0"}})}),
              "");
    // The features text is written as well, since its absence would raise a message and break the
    // check that the click is silent.
    QFile f(QString::fromStdString(dataPath("178_PC.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("178-PC");
    f.close();
    form2cd *w = open(0);
    group(w, 1);
    w->image(3)->click(); // default row 4
    EXPECT_TRUE(lastMessages().isEmpty());
    // Two records give three rows with the head. Neither record carries a "*", so the default row
    // 4 is in force and is cut to 2.
    EXPECT_EQ(w->Grid1->Rows(), 3);
    EXPECT_EQ(w->Grid1->SelStartRow(), 2);
}

// Every file a model click names is in the data folder, spelled exactly.
TEST_F(Form2cdTest, EveryModelFileIsShipped) {
    const QStringList names = QDir(QString::fromStdString(dataDir())).entryList(QDir::Files);
    for (const SprinklerModel &m : sprinklerModels()) {
        // The code passes through a 15-character fixed text first, so the file name must come out
        // right from the padded form too; 178-PC, for example, has to give 178_PC. The names are
        // then compared as text, case included, which catches a wrong case even where the file
        // system would accept it.
        const std::string base = modelBaseName(FixedText<15>(m.code).str());
        for (const std::string &name : {base, base + ".txt", base + ".usa"})
            EXPECT_TRUE(names.contains(QString::fromStdString(name))) << name;
    }
}

// The three mini-sprinkler families, in metric and US units: the regulated
// table written by the click, the unregulated table from the family's
// ".tab" file, the test records in column 6, and the working point of a row.
TEST_F(Form2cdTest, MiniSprinklerFamilies) {
    for (double units : {0.0, 2.0}) {
        for (const MiniFamily &f : miniFamilies()) {
            SCOPED_TRACE(std::string(f.code) + (units > 0 ? " US" : " metric"));
            clearMessages();
            form2cd *w = open(units);
            // A nozzle and a record from some earlier model are planted here. The click must blank
            // the record, and the row clicks at the end must replace the nozzle.
            shared().Nozzle1 = "2.0";
            shared().DistributionRecordNo = "571";
            group(w, 3);
            w->image(pictureNumber(f.picture))->click();
            EXPECT_TRUE(lastMessages().isEmpty());
            EXPECT_EQ(trimmed(shared().ModelCode), f.code);
            EXPECT_EQ(shared().ProductTitle.str(), FixedText<100>(f.title).str());
            // All three families work in 1.5 when the window is in US units, so a window opened
            // with 2 changes over on the click; metric stays 0.
            EXPECT_EQ(shared().UnitSystem.num(), units > 0 ? 1.5 : 0);
            EXPECT_EQ(shared().ProductCode.num(), 681);
            EXPECT_EQ(shared().GroupPanelIndex.num(), 3);
            EXPECT_EQ(trimmed(shared().DistributionFileName), "piszov");
            EXPECT_EQ(trimmed(shared().DistributionRecordNo), "");
            EXPECT_EQ(w->Frame1->caption().toStdString(), f.frame1);
            EXPECT_EQ(w->Frame2->caption(), "Regulated");
            EXPECT_EQ(w->Grid2->Rows(), f.grid2Rows);
            EXPECT_EQ(w->Grid2->LeftCol(), 0); // the colours on view
            // The frame is taller than its grid by a margin that differs by family, so the margin
            // is taken off before comparing with the height in the family table.
            EXPECT_EQ(w->Frame2->heightTwips() - f.frame2Margin, f.grid2Height);
            EXPECT_TRUE(w->Panel3D2->isVisible());
            EXPECT_FALSE(w->text1->text().isEmpty());
            EXPECT_FALSE(w->Frame1->visibleFlag());
            EXPECT_FALSE(w->Frame2->visibleFlag());
            EXPECT_TRUE(w->Image17->isVisible());
            for (int k = 0; k <= 4; ++k)
                EXPECT_FALSE(w->SSPanel1(k)->visibleFlag());
            // The family's table is read a second time here, apart from the window, so the row
            // count is checked against the file and not against what the grid happened to load.
            const auto table = openPerformanceTable(f.code);
            ASSERT_TRUE(table);
            ASSERT_EQ(w->Grid1->Rows(), int(table->rows.size()) + 1);
            for (const RecordAt &at : f.grid1Records)
                EXPECT_EQ(w->Grid1->textMatrixStd(at.row, 6), at.record) << at.row;
            for (const RegulatedRow &r : f.regulated)
                EXPECT_EQ(w->Grid2->textMatrixStd(r.row, 6), r.record) << r.row;
            // Every row of the unregulated table can be chosen and keys its law.
            for (int r = 1; r < w->Grid1->Rows(); ++r) {
                w->Grid1->clickCell(r, 0);
                // Column 4 of the clicked row is what goes into Nozzle1. Going through all the
                // rows makes sure that none of them leaves the planted nozzle, or that of the row
                // before, in place.
                EXPECT_EQ(Trim(shared().Nozzle1.str()), w->Grid1->textMatrixStd(r, 4)) << r;
                EXPECT_GT(shared().SelectedPressureBar.num(), 0) << r;
            }
            Forms::unloadAll();
        }
    }
}

TEST_F(Form2cdTest, BelkorRegulatedTable) {
    const struct {
        double units;
        std::vector<std::string> row2;
    } cases[] = {{0, {"Blue", "2.5-6.0", ".134", "12.0"}}, {1, {"Blue", "35-85", "35", "39"}}};
    for (const auto &c : cases) {
        form2cd *w = open(c.units);
        group(w, 3);
        w->Image20_Click(); // an earlier family leaves no trace
        w->Image18_Click();
        ASSERT_EQ(w->Grid2->Rows(), 11);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w->Grid2->textMatrixStd(2, col), c.row2[std::size_t(col)]);
        EXPECT_EQ(w->Grid2->textMatrixStd(1, 0), "134");
        EXPECT_EQ(w->Grid2->textMatrixStd(8, 0), "Violet");
        // This family has no test records, so column 6 must be blank in all ten data rows. Records
        // written there by the family clicked just before would be caught here.
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(w->Grid2->textMatrixStd(r, 6), "") << r;
        Forms::unloadAll();
    }
}

// Every file a family click names is in the data folder, spelled exactly.
TEST_F(Form2cdTest, EveryFamilyFileIsShipped) {
    const QStringList files = QDir(QString::fromStdString(dataDir())).entryList();
    for (const MiniFamily &f : miniFamilies())
        for (const char *ext : {".tab", ".txt", ".usa"})
            EXPECT_TRUE(files.contains(QString::fromLatin1(f.code) + ext)) << f.code << ext;
}

// A family whose files are missing says so and shows no row of the model
// before; a table longer than the grid is cut with a message.
TEST_F(Form2cdTest, FamilyFilesMissingOrTooLong) {
    form2cd *w = open(0);
    group(w, 3);
    w->Image18_Click();
    // Guards the test itself: if the first family had loaded no rows, finding a blank grid later
    // would prove nothing.
    ASSERT_GT(w->Grid1->Rows(), 2);
    ownData();
    clearMessages();
    // The click on the first family hid the group panel, so the group is opened again before the
    // next picture is pressed.
    group(w, 3);
    w->image21_Click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("Pindu_10.tab"));
    EXPECT_TRUE(w->text1->text().isEmpty());
    EXPECT_EQ(w->Grid1->Rows(), 2);
    for (int c = 0; c <= 5; ++c)
        EXPECT_EQ(w->Grid1->textMatrixStd(1, c), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dataPath("Pindu_10.tab"))));

    // One head line of nine fields, then 30 data lines, one more than the grid takes. The cut
    // leaves 29 of them, which with the head makes the 30 rows expected at the end.
    std::string tab = "a,b,c,d,e,f,g,h,i\r\n";
    for (int g = 0; g < 30; ++g)
        tab += "2.5,2.0,120,12\r\n";
    // The features text goes in beside the table so that the only message left to appear is the
    // one about the cut.
    for (const auto &[name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"Pindu_10.tab", tab}, {"Pindu_10.txt", "Pindu"}}) {
        QFile f(QString::fromStdString(dataPath(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    clearMessages();
    group(w, 3);
    w->image21_Click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("first 29"));
    EXPECT_EQ(w->Grid1->Rows(), 30);
}

} // namespace

namespace {

TEST_F(Form2cdTest, TablesToggleByModel) {
    struct Case {
        int picture;
        Variant units;
        bool secondTable;
        const char *head[4]; // Grid2 row 0 after the toggle; null: not a family
    };
    const Case cases[] = {
        {1, 0, true, {}},  // 178: both tables
        {3, 0, false, {}}, // 178-PC: the first table only
        {18, 0, true, {"Nozzele   Colour", "    P     bar", "    Q     c/h", "    D      m"}},
        {18, 1, true, {"Nozzele   Colour", "    P     psi", "    Q     g/h.", "    D     ft"}},
        {21, 1, true, {"Nozzele   Colour", "    P     psi", "    Q     g/h.", "    D     ft"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        form2cd *w = open(c.units);
        // Pictures 1 and 3 belong to group 1, while 18 and 21 are mini-sprinkler families of group
        // 3.
        group(w, c.picture == 1 || c.picture == 3 ? 1 : 3);
        w->image(c.picture)->click();
        ASSERT_TRUE(w->Panel3D2->visibleFlag());
        w->Picture2->click();
        // The count tells which view is up: 1 for the tables, 0 for the features. Picture2 and
        // Label27 work the same toggle, which is why the way back below goes through the label.
        EXPECT_EQ(shared().ToggleCount.num(), 1);
        EXPECT_TRUE(w->Frame1->visibleFlag());
        EXPECT_EQ(w->Frame2->visibleFlag(), c.secondTable);
        EXPECT_FALSE(w->Panel3D2->visibleFlag());
        EXPECT_TRUE(w->Label19->visibleFlag());
        // The label names the view that a click would lead to, not the one being shown: with the
        // tables up it offers the features, and the other way round.
        EXPECT_EQ(w->Label27->caption(), "Features Applications");
        if (c.head[0]) {
            // The family heads are checked only after the toggle, in the units of the window: a
            // pressure head ends in bar for metric and in psi for US.
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(w->Grid2->TextMatrix(0, col), c.head[col]);
            EXPECT_EQ(w->Grid2->Col(), 3);
        }
        w->Label27->click();
        EXPECT_EQ(shared().ToggleCount.num(), 0);
        EXPECT_FALSE(w->Frame1->visibleFlag());
        EXPECT_FALSE(w->Frame2->visibleFlag());
        EXPECT_TRUE(w->Panel3D2->visibleFlag());
        EXPECT_FALSE(w->Label19->visibleFlag());
        EXPECT_EQ(w->Label27->caption(), "Performance Tables");
        Forms::unload(w);
    }
}

TEST_F(Form2cdTest, ToggleLeftAboveOneByAnotherWindowLeadsToTheFeatures) {
    form2cd *w = open(0);
    group(w, 1);
    // This window itself moves between 0 and 1. A count of 2 survives the model click, so the
    // first toggle brings it down to 0 and shows the features again, and the second one opens the
    // tables.
    shared().ToggleCount = 2;
    w->image(1)->click(); // the loader keeps a count of 2 or more
    w->Picture2->click();
    EXPECT_EQ(shared().ToggleCount.num(), 0);
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    w->Picture2->click();
    EXPECT_TRUE(w->Frame1->visibleFlag());
}

TEST_F(Form2cdTest, HelpKeepsTheViewAndBackClimbsOut) {
    form2cd *w = open(0);
    shared().ReturnTag = "fo2";
    group(w, 1);
    w->image(1)->click();
    w->Picture2->click(); // tables on view
    w->Label5->click();
    // The help is compared byte for byte with the data file, so a change of encoding or line ends
    // on the way to the control would fail. A file that cannot be read has no value to dereference
    // here, so the help texts must be in the data folder.
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("agsprnkl.txt"));
    EXPECT_TRUE(w->SSPanel2->visibleFlag());
    EXPECT_TRUE(w->Label29->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    // The visibility of the group panel is saved as text when the help opens. It is "False"
    // because the model had already hidden the panel, and closing the help must therefore not
    // bring it back.
    EXPECT_EQ(trimmed(shared().HelpSavedGroupPanel.str()), "False");
    w->Label29->click();
    EXPECT_FALSE(w->SSPanel2->visibleFlag());
    EXPECT_TRUE(w->Frame1->visibleFlag());
    EXPECT_TRUE(w->Frame2->visibleFlag());
    EXPECT_FALSE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->SSPanel1(1)->visibleFlag());

    // Model, then its group, at the place Back gives it.
    w->Picture7->click();
    EXPECT_TRUE(w->SSPanel1(1)->visibleFlag());
    // Back places a group at 3300 by 500, while its own button places group 1 at 4200 by 350, so
    // the position shows which way the panel was opened.
    EXPECT_EQ(w->SSPanel1(1)->leftTwips(), 3300);
    EXPECT_EQ(w->SSPanel1(1)->topTwips(), 500);
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Image17->visibleFlag());
    EXPECT_TRUE(w->s->visibleFlag());
    // The help level is 1 with a model in hand and 0 without one. Back has to lower it, or the
    // next help would still show the model text.
    EXPECT_EQ(shared().HelpLevel.num(), 0);
    w->Label5->click(); // the group text after a Back
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("aggroup.txt"));
    EXPECT_FALSE(w->SSPanel1(1)->visibleFlag());
    w->Label29->click();
    EXPECT_TRUE(w->SSPanel1(1)->visibleFlag());
    // Help took the group on view as the active one: Back shows it once
    // more, then the menu, then leaves for the group selection.
    w->Label12->click();
    EXPECT_TRUE(w->SSPanel1(1)->visibleFlag());
    w->Label12->click();
    EXPECT_TRUE(w->SSPanel1(0)->visibleFlag());
    EXPECT_FALSE(w->SSPanel1(1)->visibleFlag());
    w->Label12->click();
    // A widget given up through deleteLater() is destroyed only when its event is delivered, and
    // no event loop runs in the test. The events are delivered by hand so that isLoaded() sees the
    // window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("form2cd"));
    ASSERT_TRUE(Forms::isLoaded("catalcd"));
    EXPECT_TRUE(Forms::find<Form>("catalcd")->isVisible());
}

// Back from a model's tables leaves the bare group: no table, features panel
// or tables toggle of the model stays, also when Back is pressed with the
// help open (the help closes).
TEST_F(Form2cdTest, BackLeavesNothingOfTheModelOverTheGroup) {
    for (bool helpOpen : {false, true}) {
        SCOPED_TRACE(helpOpen ? "help open" : "help closed");
        form2cd *w = open(0);
        group(w, 1);
        w->image(1)->click();
        w->Picture2->click(); // tables on view
        if (helpOpen)
            w->Label5->click();
        // A single press has to do two things when the help is open: close it and leave the model
        // for its group. The checks that follow are the same for both cases.
        w->Label12->click();
        EXPECT_FALSE(w->SSPanel2->visibleFlag());
        EXPECT_TRUE(w->Label5->visibleFlag());
        EXPECT_FALSE(w->Label29->visibleFlag());
        EXPECT_TRUE(w->SSPanel1(1)->visibleFlag());
        EXPECT_FALSE(w->SSPanel1(0)->visibleFlag());
        // The controls are of different classes, so they are listed as QWidget pointers and asked
        // through the free function instead of the member of the same name.
        for (QWidget *c : std::initializer_list<QWidget *>{w->Frame1, w->Frame2, w->Panel3D2,
                                                           w->Picture2, w->Label19, w->Image17})
            EXPECT_FALSE(::visibleFlag(c)) << c->objectName().toStdString();
        // The commands still on view act on no model left behind.
        clearMessages();
        // Both commands must answer with a message and open nothing: two messages in all, and this
        // window still the active one.
        w->Label28->click(); // "Hydraulic  Analysis"
        w->Label32->click(); // "Print or Send to File"
        ASSERT_EQ(lastMessages().size(), 2);
        EXPECT_EQ(lastMessages()[1].text, "Please choose a model first.");
        EXPECT_EQ(Forms::active(), w);
        // The next model starts on its features, its toggle saying so.
        w->image(3)->click();
        EXPECT_TRUE(w->Panel3D2->visibleFlag());
        EXPECT_EQ(w->Label27->caption(), "Performance Tables");
        // The tables were up when Back was pressed. Had the count stayed at 1, this click would
        // lead to the features instead of the tables.
        w->Picture2->click();
        EXPECT_TRUE(w->Frame1->visibleFlag());
        Forms::unload(w);
    }
}

TEST_F(Form2cdTest, AGroupOpenedByItsButtonShowsItselfOnceMore) {
    form2cd *w = open(0);
    group(w, 2);
    // The first Back does not leave the group but moves its panel from 3500, where the button put
    // it, to 3300. Only the second Back reaches the menu.
    w->Picture7->click();
    EXPECT_TRUE(w->SSPanel1(2)->visibleFlag());
    EXPECT_EQ(w->SSPanel1(2)->leftTwips(), 3300);
    EXPECT_FALSE(w->SSPanel1(0)->visibleFlag());
    w->Picture7->click();
    EXPECT_TRUE(w->SSPanel1(0)->visibleFlag());
    EXPECT_FALSE(w->SSPanel1(2)->visibleFlag());
}

// The name of the help file has two parts that vary on their own: the stem follows the level,
// aggroup before a model is chosen and agsprnkl after, and the ending follows the units, .txt for
// metric and .usa for US.
TEST_F(Form2cdTest, HelpFileByUnitsAndLevel) {
    struct Case {
        Variant units;
        bool model;
        const char *file;
    } cases[] = {{0, false, "aggroup.txt"},
                 {0, true, "agsprnkl.txt"},
                 {2, false, "aggroup.usa"},
                 {2, true, "agsprnkl.usa"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        form2cd *w = open(c.units);
        if (c.model) {
            group(w, 1);
            w->image(1)->click();
        }
        w->Label5->click();
        EXPECT_EQ(w->helptext->textBytes(), *readDataFile(c.file));
        Forms::unload(w);
    }
}

} // namespace

namespace {

TEST_F(Form2cdTest, HydraulicHandOffByUnits) {
    struct Case {
        Variant units;
        const char *length;
    } cases[] = {{0, "200"}, {2, "600"}, {1.5, "400"}};
    standIn("hadarrcd");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        form2cd *w = open(c.units);
        group(w, 1);
        w->image(1)->click(); // 178: its default row is taken over
        // Loading turns 1.5 into 2, and the model click may change it again, so the unit system is
        // written once more just before the hand-off. Without this line the cases for 2 and 1.5
        // would run in the same units and could not give both 600 and 400.
        shared().UnitSystem = c.units;
        shared().ProductCode = 681; // left by another model
        w->Picture3->click();
        EXPECT_EQ(shownTrim(shared().LateralLengthText.str()), c.length);
        EXPECT_EQ(shared().ProductCode.num(), 33);
        EXPECT_EQ(shownTrim(shared().SelectedModel.str()), "178");
        // No row was clicked in this test, so a row above 0 with a nozzle and a pressure proves
        // that the model's default row is handed over by itself. The pressure must be that of
        // column 1 in the same row.
        EXPECT_GT(shared().SelectedRow.num(), 0);
        EXPECT_FALSE(shownTrim(shared().SelectedNozzle.str()).empty());
        EXPECT_EQ(shownTrim(shared().SelectedPressureText.str()),
                  Trim(w->Grid1->textMatrixStd(int(shared().SelectedRow.num()), 1)));
        ASSERT_TRUE(Forms::isLoaded("hadarrcd"));
        EXPECT_TRUE(Forms::find<Form>("hadarrcd")->isVisible());
        EXPECT_TRUE(Forms::isLoaded("form2cd"));
        Forms::unloadAll();
        // The windows of this case have to be really gone, or the isLoaded() checks of the next
        // case could be met by a window left over from this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Form2cdTest, BelkorHandsItsNozzleLaw) {
    standIn("hadarrcd");
    form2cd *w = open(0);
    group(w, 3);
    w->image(18)->click();
    // The nozzle is written straight into the shared state in place of a row click, so the K and x
    // that come out must belong to 2.2 and not to the row selected on loading.
    shared().SelectedNozzle = "2.2";
    shared().Nozzle1 = "2.2";
    w->Label28->click();
    EXPECT_EQ(w->Frame2->caption(), "Regulated");
    // The tolerances are one unit in the last digit written for K and for x, so a coefficient
    // rounded to fewer digits would not pass.
    EXPECT_NEAR(shared().EmitterK.num(), 51.12218119, 1e-8);
    EXPECT_NEAR(shared().EmitterX.num(), 0.4932245685, 1e-10);
    // The hand-off leaves a family its own product code, whereas for a model such as 178 it puts
    // 33 in place of a leftover 681.
    EXPECT_EQ(shared().ProductCode.num(), 681);
}

TEST_F(Form2cdTest, HandOffsWithoutAModelOpenNothing) {
    standIn("hadarrcd");
    standIn("pizraducd");
    // Nothing in hand, or what another catalogue left in the shared state.
    struct Case {
        const char *modelCode, *nozzle;
    } cases[] = {{"", ""}, {"3970", ""}, {"20", "1.2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modelCode);
        // The leftovers are set before the window opens, so the case also covers loading over
        // them. A code or nozzle in the shared state is not enough for a hand-off: the model must
        // be one chosen in this window.
        shared().ModelCode = c.modelCode;
        shared().SelectedNozzle = c.nozzle;
        form2cd *w = open(0);
        // The hydraulic and the distribution hand-off are pressed in turn, with the messages
        // cleared between them, so that each has to give its own refusal.
        for (PictureBox *p : {w->Picture3, w->Picture1}) {
            clearMessages();
            p->click();
            EXPECT_TRUE(messageShown("choose a model"));
        }
        EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
        EXPECT_FALSE(Forms::isLoaded("pizraducd"));
        Forms::unload(w);
    }
}

TEST_F(Form2cdTest, TestHandOffTakesOverTheDesignationColumn) {
    standIn("pizraducd");
    form2cd *w = open(0);
    group(w, 1);
    w->image(1)->click();
    w->Picture1->click();
    EXPECT_EQ(shownTrim(shared().DistributionMode.str()), "1");
    EXPECT_EQ(shared().ProductCode.num(), 33);
    EXPECT_EQ(shownTrim(shared().SelectedModel.str()), "178");
    const int row = int(shared().SelectedRow.num());
    ASSERT_GT(row, 0);
    // A row may leave the designation in column 4 to a row above it. The walk goes up until a cell
    // starts with a digit from 1 to 9, or row 1 is reached: a blank cell reads 0 and is passed
    // over, while "4.0" reads 4 and stops it.
    int i = row;
    while (i > 1 && Val(Left(Trim(w->Grid1->textMatrixStd(i, 4)), 1)) <= 0)
        --i;
    EXPECT_EQ(shownTrim(shared().SelectedNozzle.str()), Trim(w->Grid1->textMatrixStd(i, 4)));
    EXPECT_TRUE(Forms::isLoaded("pizraducd"));
}

} // namespace

namespace {

TEST_F(Form2cdTest, ToggleKeepsTheClickedModelsLayoutAfterAVariantRow) {
    form2cd *w = open(0);
    group(w, 3);
    w->image(19)->click(); // 681-U: the first table only
    // Row 16 must exist below the head row before it can be clicked, which takes at least 17 rows.
    ASSERT_GE(w->Grid1->Rows(), 17);
    w->Grid1->clickCell(16, 1);
    ASSERT_EQ(trimmed(shared().ModelCode.str()), "682-H");
    // The row click has changed ModelCode to 682-H, but the choice between one table and two must
    // still follow 681-U, the model whose picture was clicked. A toggle that went by ModelCode
    // alone could bring up the second frame.
    w->Picture2->click();
    EXPECT_TRUE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Frame2->visibleFlag());
}

} // namespace
