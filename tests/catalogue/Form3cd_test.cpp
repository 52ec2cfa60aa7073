// The micro-sprinkler catalogue window, driven through its controls on the
// sample data set (or, where a case needs a file of its own, on a data folder
// of the test's own).
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/forms.h"

namespace {

// Shared texts such as SelectedModel keep a fixed width filled with blanks (20 of them on a first
// opening), so they are compared through this.
std::string trimmed(const std::string &field) {
    return shownTrim(field);
}

class Form3cdTest : public ShellTest {
protected:
    // The units go into the shared state before the load, because the load already acts on them: a
    // 1 comes out as 1.5. The pointer is good until the window is unloaded, so a test that opens
    // again must take the new one.
    Form3cd *open(double units = 0) {
        shared().UnitSystem = units;
        auto *w = dynamic_cast<Form3cd *>(Forms::load("Form3cd"));
        EXPECT_NE(w, nullptr);
        Forms::show(w);
        return w;
    }
    // The series picture of a code.
    static Image *picture(Form3cd *w, const char *code) {
        // The code must be one that findMicroSeries knows, since the result is used unchecked.
        const MicroSeries *m = findMicroSeries(code);
        // The first five characters of the picture name are skipped and the rest is the index, so
        // "Image12" would give 12.
        return w->image(QString::fromLatin1(m->picture).mid(5).toInt());
    }
    // The raw text with its padding, which is why expected values carry blanks, as in " 5.2".
    static std::string cell(Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
    // Uses a data folder of the test's own from here on.
    void ownData() {
        // The old folder is noted before it is replaced. A second call in one test would note the
        // test's own folder and lose the first. Call this before open() when the load itself must
        // read from the new folder.
        savedData = dataDir();
        setDataDir(path("data"));
        QDir().mkpath(QString::fromStdString(path("data")));
    }
    void writeData(const std::string &name, const std::string &bytes) {
        QFile f(QString::fromStdString(dataPath(name)));
        // ASSERT leaves this helper alone and not the calling test, which runs on with the failure
        // recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    void TearDown() override {
        ShellTest::TearDown();
        // savedData stays empty unless ownData ran. Without the restore, later tests in the same
        // process would read from this test's folder.
        if (!savedData.empty())
            setDataDir(savedData);
    }
    std::string savedData;
};

TEST_F(Form3cdTest, LoadShowsTheGroupLevel) {
    // Set before the window opens, since the load copies it into SelectedModel.
    shared().SeriesLabelText = "Mist Sprayer";
    shared().UnitSystem = 1;
    Form3cd *w = open(1);
    EXPECT_EQ(w->caption(), "Micro - Sprinklers");
    EXPECT_EQ(shared().UnitSystem.num(), 1.5);
    EXPECT_EQ(shared().HelpLevel.num(), 0);
    EXPECT_EQ(shared().CategoryOrLayout.num(), 3);
    EXPECT_EQ(trimmed(shared().SelectedModel), "Mist Sprayer");
    for (const MicroSeries &m : microSeries()) {
        EXPECT_TRUE(picture(w, m.code)->isVisible()) << m.code;
        EXPECT_EQ(picture(w, m.code)->leftTwips(), m.left);
    }
    EXPECT_FALSE(w->Label4->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_TRUE(w->Picture3->visibleFlag());
    EXPECT_FALSE(w->Picture2->visibleFlag());
    EXPECT_TRUE(w->s->visibleFlag());
    // The regulator table from the sample "3972", in gph.
    EXPECT_EQ(cell(w->Grid2, 0, 1), " 5.2");
    EXPECT_EQ(cell(w->Grid2, 4, 2), "Bright Green");
    // A first opening: nothing saved, no NUL reaches the model text.
    Forms::unloadAll();
    // Cleared after the unload and before the next open, so that the second load finds none of the
    // values left by the first.
    resetSharedState();
    open(0);
    EXPECT_EQ(shared().SelectedModel.str(), std::string(20, ' '));
    EXPECT_EQ(shared().UnitSystem.num(), 0);
}

TEST_F(Form3cdTest, HelpTextByLevelAndUnits) {
    struct Case {
        double units;
        bool modelLevel;
        const char *file;
    };
    // The level picks the name (micgroup or micrspr) and the units pick the ending: 0 gives .txt,
    // while 1.5 and 2 both give .usa.
    const Case cases[] = {{0, false, "micgroup.txt"},
                          {1.5, false, "micgroup.usa"},
                          {0, true, "micrspr.txt"},
                          {2, true, "micrspr.usa"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Form3cd *w = open(c.units);
        // A click on any series would do here; it moves the window from the group level to the
        // model level.
        if (c.modelLevel)
            picture(w, "Ruderi")->click();
        w->Label16->click();
        // The "?" makes a missing file fail the comparison instead of matching an empty help text.
        EXPECT_EQ(w->helptext->textBytes(), readDataFile(c.file).value_or("?"));
        EXPECT_TRUE(w->helptext->visibleFlag());
        EXPECT_TRUE(w->Label17->visibleFlag());
        // Label16 opens the help and Label17 closes it, and the two take turns being visible.
        EXPECT_FALSE(w->Label16->visibleFlag());
        w->Label17->click();
        EXPECT_FALSE(w->helptext->visibleFlag());
        EXPECT_TRUE(w->Label16->visibleFlag());
        Forms::unloadAll();
    }
}

TEST_F(Form3cdTest, EverySeriesFindsItsFiles) {
    // Every file name a series click computes, in both unit systems, exists in
    // the data folder as spelled (case and blanks included).
    for (double units : {0.0, 1.5}) {
        for (const MicroSeries &m : microSeries()) {
            SCOPED_TRACE(std::string(m.code) + (units > 0 ? " US" : " metric"));
            Form3cd *w = open(units);
            // Drops whatever the load reported, so that the check below judges the click alone.
            clearMessages();
            picture(w, m.code)->click();
            EXPECT_TRUE(lastMessages().empty());
            const SharedState &s = shared();
            EXPECT_EQ(trimmed(s.ModelCode), m.code);
            // The caption takes ModelCode untrimmed, so its padding belongs to the expected text.
            EXPECT_EQ(w->Frame1->caption().toStdString(), "  " + s.ModelCode.str());
            EXPECT_TRUE(w->Frame1->visibleFlag());
            EXPECT_TRUE(w->Picture2->visibleFlag());
            EXPECT_FALSE(w->Picture3->visibleFlag());
            EXPECT_EQ(s.HelpLevel.num(), 1);
            EXPECT_GT(w->Grid1->Rows(), 2);
            // A series marked fromSeriesFile takes its rows from "3970" and its distribution from
            // "zradus". The others read a .tab table named by SeriesFileName plus a features text,
            // and use "piszov".
            if (m.fromSeriesFile) {
                EXPECT_EQ(trimmed(s.DistributionFileName), "zradus");
                EXPECT_TRUE(readDataFile("3970"));
                EXPECT_TRUE(w->Frame2->visibleFlag());
                EXPECT_TRUE(w->image(5)->visibleFlag());
            } else {
                EXPECT_EQ(trimmed(s.DistributionFileName), "piszov");
                EXPECT_TRUE(readDataFile(trimmed(s.SeriesFileName) + ".tab"));
                const std::string features = featuresFileName(s.ModelCode.str(), s.UnitSystem);
                EXPECT_TRUE(readDataFile(features)) << features;
                EXPECT_EQ(w->text1->textBytes(), readDataFile(features).value_or("?"));
                EXPECT_EQ(w->Frame2->visibleFlag(), m.sub != MicroSeries::None);
            }
            // The next series starts from a new window at the group level. The shared state is not
            // reset, so it still holds the values of the series before.
            Forms::unloadAll();
        }
    }
    // These part tables are checked by name alone, for example "static90.tab", without opening a
    // window.
    for (const char *part : {"static90", "static180", "12jets", "closesper", "flatspr", "stripspr",
                             "onsiswi", "smallswi", "antiant", "bigswi", "upswi"})
        EXPECT_TRUE(readDataFile(std::string(part) + ".tab")) << part;
}

TEST_F(Form3cdTest, PatternCodesOf4735FollowTheButton) {
    Form3cd *w = open();
    picture(w, "4735")->click();
    // Column 6 holds the pattern code of a row, or two blanks where there is none. The click on
    // row 33 below carries its "640" into DistributionRecordNo.
    EXPECT_EQ(cell(w->Grid1, 33, 6), "640");
    EXPECT_EQ(cell(w->Grid1, 32, 6), "  ");
    EXPECT_EQ(cell(w->Grid1, 71, 6), "122");
    EXPECT_EQ(trimmed(shared().SelectedModel), "4735");
    // The row without a code is clicked first, so the button seen after row 33 must come from that
    // row's code.
    w->Grid1->clickCell(32, 0);
    EXPECT_FALSE(w->Picture5->visibleFlag());
    w->Grid1->clickCell(33, 0);
    EXPECT_TRUE(w->Picture5->visibleFlag());
    EXPECT_EQ(trimmed(shared().DistributionRecordNo), "640");
    EXPECT_EQ(shared().SelectedRow.num(), 33);
    EXPECT_EQ(shared().ProductCode.num(), 3970);
}

TEST_F(Form3cdTest, QuendalBecomesTenRows) {
    Form3cd *w = open();
    ASSERT_TRUE(readDataFile("Quendal.tab"));
    picture(w, "Quendal")->click();
    // ASSERT, because rows 9 and 10 are read next. The 11 rows are the heading and ten table rows.
    ASSERT_EQ(w->Grid1->Rows(), 11);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Trim(cell(w->Grid1, 9, c)), "");
        EXPECT_EQ(Trim(cell(w->Grid1, 10, c)), "");
    }
    // The last two rows carry codes although their six text columns are blank, so a blank row must
    // not be taken for one without a pattern.
    EXPECT_EQ(cell(w->Grid1, 9, 6), "128");
    EXPECT_EQ(cell(w->Grid1, 10, 6), "129");
    EXPECT_EQ(cell(w->Grid1, 2, 6), "124");
    EXPECT_EQ(cell(w->Grid1, 3, 6), "  ");
}

TEST_F(Form3cdTest, RowClicksInBothTables) {
    ownData();
    // Nine heading items come first, then four items to a row. Row 1 is 0.82, 2, 40, 4; row 2 has
    // an empty nozzle, 2.5, 44 and an empty last item.
    writeData("Garnoli.tab", "1,2,3,4,5,6,7,8,9,0.82,2,40,4\r\n,2.5,44,\r\n");
    writeData("Garnoli.txt", "features");
    Form3cd *w = open();
    picture(w, "Garnoli")->click();
    w->Grid1->clickCell(1, 0);
    // The 40 of the file arrives as .04, a thousandth of it, with the blanks of the grid text
    // kept.
    EXPECT_EQ(shared().SelectedDischargeText.str(), " .04  ");
    EXPECT_EQ(trimmed(shared().RowPressureText), "2.0");
    // The click was on column 0, yet the handler leaves the current column at 3.
    EXPECT_EQ(w->Grid1->Col(), 3);
    EXPECT_FALSE(w->Picture5->visibleFlag());
    // Changed between two row clicks, to show that the label is read at the click and not when the
    // table is filled.
    shared().SeriesLabelText = "Small Swivel";
    w->Grid1->clickCell(2, 0);
    EXPECT_EQ(trimmed(shared().SelectedModel), "Small Swivel");
    // The regulator table marks a regulated row.
    w->Grid2->setTextMatrix(1, 4, "Black");
    // "Black" was put into the cell by hand because this folder has no "3972" to fill the
    // regulator table. A row marked so sets the nozzle text and a spacing correction of 0.07.
    w->Grid2->clickCell(1, 0);
    EXPECT_EQ(trimmed(shared().SelectedNozzle), "Black");
    EXPECT_EQ(shared().SpacingLengthCorrection.num(), 0.07);
    // ProductCode follows the table clicked last: 0 after the regulator table, 3970 again after
    // the nozzle table.
    EXPECT_EQ(shared().ProductCode.num(), 0);
    w->Grid1->clickCell(1, 0);
    EXPECT_EQ(shared().ProductCode.num(), 3970);
}

TEST_F(Form3cdTest, KelmarisKeepsItsDiametersAnd3970StartsEmpty) {
    Form3cd *w = open();
    // Kelmaris goes first so that column 3 holds values which the 3970 table must not inherit.
    picture(w, "Kelmaris")->click();
    EXPECT_NE(Trim(cell(w->Grid1, 1, 3)), "");
    EXPECT_EQ(cell(w->Grid1, 1, 6), "  ");
    EXPECT_FALSE(w->Picture5->visibleFlag());
    shared().SeriesFileName = "Kelmaris";
    w->Label19->click(); // Back to Prodoct Group
    picture(w, "3970")->click();
    for (int r = 1; r < w->Grid1->Rows(); ++r)
        ASSERT_EQ(cell(w->Grid1, r, 3), "") << r;
    // The 3970 click leaves SeriesFileName as it was, so code that reads it afterwards still sees
    // the earlier series.
    EXPECT_EQ(trimmed(shared().SeriesFileName), "Kelmaris");
    EXPECT_TRUE(w->Image4->visibleFlag());
    EXPECT_TRUE(w->Label4->visibleFlag());
    EXPECT_FALSE(w->Image13->visibleFlag());
    EXPECT_FALSE(w->label(2)->visibleFlag());
    EXPECT_FALSE(w->Picture5->visibleFlag());
    // The sub-picture frame keeps the 3970 pictures under the mouse.
    w->Frame2_MouseMove();
    EXPECT_FALSE(w->Panel3D2->visibleFlag());
}

TEST_F(Form3cdTest, BackToProductGroupRestoresTheGroupLevel) {
    Form3cd *w = open();
    picture(w, "3970")->click();
    // Picture2 leads back to the product group, as Label19 does in other cases.
    w->Picture2->click();
    for (const MicroSeries &m : microSeries())
        EXPECT_TRUE(picture(w, m.code)->visibleFlag()) << m.code;
    EXPECT_FALSE(w->Label4->visibleFlag());
    EXPECT_FALSE(w->Image4->visibleFlag());
    EXPECT_FALSE(w->Image3->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Frame2->visibleFlag());
    EXPECT_FALSE(w->image(5)->visibleFlag());
    EXPECT_TRUE(w->Picture3->visibleFlag());
    EXPECT_EQ(shared().HelpLevel.num(), 0);
    // Going back resets the help level but keeps the last model code.
    EXPECT_EQ(trimmed(shared().ModelCode), "3970");
}

TEST_F(Form3cdTest, BackToGroupSelectionByTag) {
    standIn("hadarrcd");
    struct Case {
        const char *tag;
        bool lateral, group;
        const char *tagAfter;
    };
    // "had" opens the lateral analysis, "cat" opens neither window, and the other two tags, the
    // empty one included, open the group selection. Form3cd closes in each case.
    const Case cases[] = {
        {"had", true, false, ""}, // no tag saved: the lateral analysis alone
        {"fo3", false, true, "fo3"},
        {"", false, true, ""},
        {"cat", false, false, "cat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        Form3cd *w = open();
        // Set after the load, so nothing the load does to the tag can change the case.
        shared().ReturnTag = c.tag;
        w->Label20->click();
        // No event loop runs in the test, so deferred deletions happen only when sent by hand.
        // This finishes them before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::isLoaded("hadarrcd"), c.lateral);
        EXPECT_EQ(Forms::isLoaded("catalcd"), c.group);
        EXPECT_FALSE(Forms::isLoaded("Form3cd"));
        EXPECT_EQ(trimmed(shared().ReturnTag), c.tagAfter);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A tag saved by the lateral analysis goes back into place.
    Form3cd *w = open();
    shared().ReturnTag = "had";
    shared().PreviousReturnTag = "fo3";
    // Picture3 takes the same way back as Label20. This time a previous tag is saved, so ReturnTag
    // becomes "fo3" instead of empty.
    w->Picture3->click();
    EXPECT_EQ(trimmed(shared().ReturnTag), "fo3");
    EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
}

TEST_F(Form3cdTest, MissingFilesSayItAndTheWindowGoesOn) {
    ownData();
    Form3cd *w = open();
    // The folder is empty, so the load already misses the regulator table.
    EXPECT_TRUE(messageShown("\"3972\" is not available"));
    clearMessages();
    picture(w, "Ruderi")->click();
    EXPECT_TRUE(messageShown("\"Ruderi.tab\" is not available"));
    // A missing table is told in a message, but a missing features or help text is told inside the
    // text box that would have shown it.
    EXPECT_NE(w->text1->textBytes().find("\"Ruderi.txt\" is not available"), std::string::npos);
    EXPECT_TRUE(w->Frame1->visibleFlag());
    w->Label16->click();
    EXPECT_NE(w->helptext->textBytes().find("micrspr.txt"), std::string::npos);
    // Looking for a file must not create it; an empty file left behind would be found by the next
    // read.
    for (const char *f : {"Ruderi.tab", "Ruderi.txt", "3972", "micrspr.txt"})
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dataPath(f)))) << f;
    w->Label19->click();
    clearMessages();
    picture(w, "3970")->click();
    EXPECT_TRUE(messageShown("\"3970\" is not available"));
    EXPECT_TRUE(Forms::isLoaded("Form3cd"));
}

// A damaged table or series file is named once; the grid shows its sound
// rows only, never the bytes in place of the damaged ones.
TEST_F(Form3cdTest, DamagedFilesAreNamedOnceAndShowNoJunk) {
    // Taken before ownData changes the folder, since the sound files are copied from here.
    const std::string shipped = dataDir();
    ownData();
    for (const char *name : {"4735.tab", "4735.txt", "3970", "3970.txt", "3971", "3972"}) {
        auto bytes = readWholeFile(shipped + "/" + name);
        ASSERT_TRUE(bytes) << name;
        // The two feature texts stay whole, so only tables and record files can be reported. In
        // the others the bytes from a third to half of the file are overwritten. The values depend
        // on the position alone, so each run has the same damage: two of three bytes are 0x80 or
        // above, and the third falls below it (i = 0 gives 0x1E, a control byte).
        if (std::string_view(name) != "4735.txt" && std::string_view(name) != "3970.txt")
            for (std::size_t i = bytes->size() / 3; i < bytes->size() / 2; ++i)
                (*bytes)[i] = char(0x80 + (i * 37) % 0x7F) ^ char(i % 3 == 0 ? 0x9E : 0);
        writeData(name, *bytes);
    }
    Form3cd *w = open();
    EXPECT_TRUE(messageShown("\"3972\" is damaged")); // the regulator table
    for (const char *code : {"4735", "3970"}) {
        SCOPED_TRACE(code);
        // Removes the "3972" message of the load, or that of the previous code, from the count.
        clearMessages();
        picture(w, code)->click();
        int named = 0;
        for (const ShownMessage &m : lastMessages())
            named += m.text.contains(QStringLiteral(" is damaged"));
        // One message for the click, however many damaged rows the file holds.
        EXPECT_EQ(named, 1);
        const QString file = code == std::string("4735") ? "4735.tab" : "3970";
        EXPECT_TRUE(messageShown("\"" + file + "\" is damaged"));
        // Makes sure that the loop below has rows to look at; an empty grid would pass it
        // unchecked.
        ASSERT_GT(w->Grid1->Rows(), 10);
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int c = 0; c < 4; ++c)
                for (unsigned char ch : cell(w->Grid1, r, c))
                    EXPECT_TRUE(ch >= 32 && ch < 127) << "row " << r << ", column " << c;
        if (std::string_view(code) == "3970") {
            clearMessages();
            w->image(10)->click(); // Medium Range Rotor, from "3971"
            EXPECT_TRUE(messageShown("\"3971\" is damaged"));
            EXPECT_EQ(lastMessages().size(), 1);
            // The same files read again while the window is open are not
            // named again: the sub-models and the subassembly picture.
            clearMessages();
            w->image(5)->click();  // Mist Sprayer, from "3970"
            w->image(10)->click(); // "3971"
            w->image(4)->click();  // the subassembly: "3970" and "3972"
            EXPECT_TRUE(lastMessages().isEmpty());
        }
        // Returns to the group level, where the picture of the next series can be clicked in the
        // same window.
        w->Label19->click();
    }
}

} // namespace
