// The lawn catalogue window, driven through its controls on the sample data
// set (or on a data folder of the test's own).
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form4cd.h"
#include "catalogue/catalogue_window_fixture.h"
#include "catalogue/lawn_models.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/model_tables.h"
#include "catalogue/performance_file.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

namespace {

// Checks the window from loading to leaving, by comparing control flags, grid cells and the
// shared() state that the windows pass values through. A test opens the window with a unit system,
// picks a model by its picture and then follows a button from there. Expected values for the model
// pictures come from lawnModels() and the data files, so table and window are held to agree. Since
// shared() outlives a window, tests put known values in it before the step under test, and those
// that loop unload all forms at the end of a pass.
class Form4cdTest : public CatalogueWindowTest<Form4cd> {
protected:
    Form4cd *open(const Variant &units) { return openWindow("Form4cd", units); }
};

TEST_F(Form4cdTest, LoadShowsTheBoard) {
    // One unit setting before loading and the value expected after it. An empty setting must stay
    // empty, 0 stays 0, and the values above zero all end as 2, so 1.5 becomes 2.
    struct Case {
        Variant units;
        Variant after;
    } cases[] = {{Variant(), Variant()}, {0, 0}, {1, 2}, {1.5, 2}, {2, 2}};
    for (const Case &c : cases) {
        Form4cd *w = open(c.units);
        // Emptiness is compared apart from the number, so that an empty setting turned into a
        // plain 0 is noticed.
        EXPECT_EQ(shared().UnitSystem.isEmpty(), c.after.isEmpty());
        EXPECT_EQ(shared().UnitSystem.num(), c.after.num());
        EXPECT_EQ(shared().CategoryOrLayout.num(), 3);
        EXPECT_EQ(shared().HelpLevel.num(), 0);
        EXPECT_EQ(w->caption(), "Lawn & Garden Sprinklers");
        for (const LawnModel &m : lawnModels()) {
            EXPECT_TRUE(w->image(m.picture)->isVisible()) << m.code;
            EXPECT_EQ(w->image(m.picture)->leftTwips(), m.left);
            EXPECT_EQ(w->captionLabel(m.label)->topTwips(), m.labelTop);
        }
        for (int n : {4, 9, 12, 13})
            EXPECT_FALSE(w->image(n)->visibleFlag());
        EXPECT_TRUE(w->Picture6->isVisible());
        for (PictureBox *p : {w->Picture1, w->Picture2, w->Picture3, w->Picture4, w->Picture5})
            EXPECT_FALSE(p->visibleFlag());
        EXPECT_TRUE(w->s->isVisible());
        EXPECT_FALSE(w->Panel3D2->visibleFlag());
        EXPECT_FALSE(w->Frame1->visibleFlag());
        EXPECT_FALSE(w->Image10->visibleFlag());
        // The next pass needs a window that loads afresh, because the unit setting is adjusted
        // during loading.
        Forms::unloadAll();
    }
}

// Every model picture loads its shipped files without a message, in both
// unit systems, and leaves the model in hand as the model table says.
TEST_F(Form4cdTest, EightModelClicks) {
    for (double units : {0.0, 2.0}) {
        for (const LawnModel &m : lawnModels()) {
            SCOPED_TRACE(std::string(m.code) + (units > 0 ? " US" : " metric"));
            clearMessages();
            Form4cd *w = open(units);
            // Leftover values that the click has to replace: further down the product code must be
            // 33 and the record number blank. Without them a click that left both alone could go
            // unnoticed.
            shared().ProductCode = 681;
            shared().DistributionRecordNo = "571";
            w->image(m.picture)->click();
            EXPECT_TRUE(lastMessages().isEmpty());
            // The table's code goes through the same ten-character type as the window's field, so
            // both sides are compared in the same fixed-width form.
            EXPECT_EQ(w->lawn().LawnModelCode, FixedText<10>(m.code));
            EXPECT_EQ(w->lawn().LawnModelTitle.str(), FixedText<80>(m.title).str());
            EXPECT_EQ(w->Frame1->caption().toStdString(), m.frame);
            EXPECT_EQ(w->Picture1->visibleFlag(), m.distribution);
            EXPECT_TRUE(w->Picture2->visibleFlag());
            EXPECT_TRUE(w->Picture3->visibleFlag());
            EXPECT_TRUE(w->Picture4->visibleFlag());
            EXPECT_TRUE(w->Picture5->visibleFlag());
            EXPECT_FALSE(w->Picture6->visibleFlag());
            EXPECT_FALSE(w->s->visibleFlag());
            // Number 10 is skipped because Image10 is the picture that must show while a model is
            // in hand.
            for (int n = 1; n <= 13; ++n)
                if (n != 10)
                    EXPECT_FALSE(w->image(n)->visibleFlag()) << n;
            for (int n = 1; n <= 12; ++n)
                EXPECT_FALSE(w->captionLabel(n)->visibleFlag()) << n;
            EXPECT_TRUE(w->Image10->isVisible());
            EXPECT_EQ(w->Image10->label().toStdString(), m.code);
            EXPECT_TRUE(w->Panel3D2->isVisible());
            EXPECT_EQ(w->Panel3D2->caption().toStdString(), Trim(m.title));
            EXPECT_FALSE(w->text1->text().isEmpty());
            // The frame already carries its caption, checked above, but stays hidden: a model
            // opens on its table, and the features wait for the toggle.
            EXPECT_FALSE(w->Frame1->visibleFlag());
            EXPECT_EQ(shared().ProductCode.num(), 33);
            EXPECT_EQ(shared().HelpLevel.num(), 1);
            EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "");
            const auto file = PerformanceFile::open(modelBaseName(m.code));
            ASSERT_TRUE(file);
            // Row 0 holds the headings, so record k of the file sits in grid row k and the grid
            // has one row more than the file has records.
            EXPECT_EQ(w->Grid1->Rows(), file->count() + 1);
            EXPECT_EQ(w->Grid1->TextMatrix(0, 1), units > 0 ? "   P    psi " : "   P    bar ");
            // The model table gives the preset row, but a record whose trimmed field (5, 14) is
            // "*" overrides it. The loop doesn't stop at the first star, so the last one wins:
            // stars in records 4 and 9 give row 9.
            int expected = m.presetRow;
            for (int k = 1; k <= file->count(); ++k)
                if (file->trimmedField(k, 5, 14) == "*")
                    expected = k;
            EXPECT_EQ(w->Grid1->SelStartRow(), expected);
            Forms::unloadAll();
        }
    }
}

// The road from the catalogue menu: the lawn entry, model 659, its features,
// the table with its preset row, and a row click that sets the working point.
TEST_F(Form4cdTest, FromTheCatalogueMenuToAWorkingPoint) {
    // Set before any window loads, so the grid is in metric units and its pressure column can be
    // compared directly with SelectedPressureBar.
    shared().UnitSystem = 0;
    auto *menu = dynamic_cast<catalcd *>(Forms::load("catalcd"));
    ASSERT_NE(menu, nullptr);
    Forms::show(menu);
    menu->Picture2->click();
    auto *w = Forms::find<Form4cd>("Form4cd");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Trim(shared().ReturnTag.str()), "fo4");
    w->Image11_Click();
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(Trim(shared().DistributionFileName.str()), "zradus");
    EXPECT_TRUE(w->Picture1->visibleFlag());
    EXPECT_TRUE(w->text1->text().contains("659"));
    EXPECT_EQ(w->Grid1->SelStartRow(), 18);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "2");
    // Pressure and discharge are read from the cells before the click, so the shared values are
    // checked against what the grid displayed.
    const double bar = Val(w->Grid1->textMatrixStd(5, 1));
    const double q = Val(w->Grid1->textMatrixStd(5, 2));
    w->Grid1->clickCell(5, 0);
    EXPECT_EQ(shared().SelectedRow.num(), 5);
    EXPECT_EQ(shared().SelectedPressureBar.num(), bar);
    EXPECT_EQ(shared().SelectedDischarge.num(), q);
    // The diameter is worked out again from the row's own figures. For instance, 3 bar and a
    // discharge of 0.3 give sqrt(0.3 / sqrt(30) / 0.01165), about 2.1683. The tight tolerance
    // allows only for rounding.
    EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(),
                std::sqrt(q / std::sqrt(10 * bar) / 0.01165), 1e-9);
    // Row 5 is nozzle number 3: the diameter the number stands for.
    EXPECT_NEAR(shared().EquivalentNozzleDiameter.num(), 2.1683, 0.01);

    // Another model hides the distribution button and keeps the test list.
    w->Image1_Click();
    EXPECT_FALSE(w->Picture1->visibleFlag());
    EXPECT_EQ(Trim(shared().DistributionFileName.str()), "zradus");
}

// A model whose files are missing says so, shows no row of the model before
// and creates nothing.
TEST_F(Form4cdTest, MissingFilesLeaveNothingOfTheModelBefore) {
    Form4cd *w = open(0);
    w->Image1_Click();
    // Proves that the first model filled the grid; otherwise the two-row check below would say
    // nothing about clearing.
    ASSERT_GT(w->Grid1->Rows(), 2);
    // The data folder changes only after the first model has loaded, so there are old rows that
    // the failed load must remove.
    ownData();
    clearMessages();
    w->Image7_Click();
    // Stops the test here unless there is exactly one message, since the next lines read element
    // 0.
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("938_P.txt"));
    EXPECT_TRUE(lastMessages()[0].text.contains("\"938_P\""));
    EXPECT_TRUE(w->text1->text().isEmpty());
    // An emptied grid keeps the heading row and one blank row, whose four cells are checked next.
    EXPECT_EQ(w->Grid1->Rows(), 2);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w->Grid1->TextMatrix(1, c), "");
    // Looks for the name with and without its extension, since opening a missing file in a writing
    // mode would leave an empty one behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dataPath("938_P"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dataPath("938_P.txt"))));
}

} // namespace

namespace {

TEST_F(Form4cdTest, ToggleHelpAndBackToTheBoard) {
    Form4cd *w = open(0);
    w->Image1_Click();
    ASSERT_TRUE(w->Panel3D2->visibleFlag());
    // Picture3 and Label17 both switch between table and features. LawnTablesToggle is 1 while
    // Frame1 shows and 0 while Panel3D2 shows, and the caption of Label17 changes with it.
    w->Picture3->click();
    EXPECT_TRUE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Panel3D2->visibleFlag());
    EXPECT_TRUE(w->Label19->visibleFlag());
    EXPECT_EQ(w->Label17->caption(), "Features Appliction");
    EXPECT_EQ(w->lawn().LawnTablesToggle, 1);

    w->Label13->click();
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("lwnsprnk.txt"));
    EXPECT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    // Closing the help must bring back the view it covered, here the features and not the table.
    w->Label14->click();
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_TRUE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Panel3D2->visibleFlag());

    w->Label17->click();
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->Label19->visibleFlag());
    EXPECT_EQ(w->Label17->caption(), "Performance Tables");
    EXPECT_EQ(w->lawn().LawnTablesToggle, 0);

    w->Picture5->click();
    EXPECT_FALSE(w->Image10->visibleFlag());
    EXPECT_FALSE(w->Panel3D2->visibleFlag());
    EXPECT_TRUE(w->Picture6->visibleFlag());
    for (QWidget *p : {static_cast<QWidget *>(w->Picture5), static_cast<QWidget *>(w->Picture3),
                       static_cast<QWidget *>(w->Picture4), static_cast<QWidget *>(w->Picture1)})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    for (const LawnModel &m : lawnModels())
        EXPECT_TRUE(w->image(m.picture)->visibleFlag()) << m.code;
    EXPECT_EQ(shared().HelpLevel.num(), 0);
    // The same label now gives another text: lwngroup.txt on the board, where HelpLevel is 0,
    // against lwnsprnk.txt with a model in hand.
    w->Label13->click();
    EXPECT_EQ(w->helptext->textBytes(), *readDataFile("lwngroup.txt"));
}

TEST_F(Form4cdTest, LeavingByTag) {
    standIn("hadarrcd");
    // The tags in force when the window is left, and what must follow: lateral expects hadarrcd to
    // be loaded, group expects catalcd, and tagAfter is the ReturnTag that remains. With "had" the
    // previous tag is moved into ReturnTag, so "had" and "fo4" leave "fo4".
    struct Case {
        const char *tag, *previous;
        bool lateral, group;
        const char *tagAfter;
    };
    const Case cases[] = {
        {"fo4", "", false, true, "fo4"},
        {"", "", false, true, ""},
        {"had", "fo4", true, false, "fo4"}, // the restored own tag opens no group window
        {"had", "", true, true, ""},        // an empty restored tag does
        {"cat", "", false, false, "cat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.previous);
        Form4cd *w = open(0);
        // Both tags are set once the window is open, so they are the values Picture6 finds.
        shared().ReturnTag = c.tag;
        shared().PreviousReturnTag = c.previous;
        w->Picture6->click();
        // Qt carries out deleteLater only when events are processed, and the test runs no event
        // loop of its own. Pending deletions are therefore forced before asking which forms are
        // loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::isLoaded("hadarrcd"), c.lateral);
        EXPECT_EQ(Forms::isLoaded("catalcd"), c.group);
        EXPECT_FALSE(Forms::isLoaded("Form4cd"));
        EXPECT_EQ(shownTrim(shared().ReturnTag.str()), c.tagAfter);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

TEST_F(Form4cdTest, HandOffs) {
    standIn("hadarrcd");
    standIn("pizraducd");
    for (const Variant &units : {Variant(0), Variant(2)}) {
        Form4cd *w = open(units);
        w->Image1_Click();
        // Blanked so that a match with Nozzle1 shows that the click filled it in.
        shared().SelectedNozzle = "";
        w->Picture4->click();
        // The starting lateral length depends on the unit system: "200" in metric and "600" in US
        // units.
        EXPECT_EQ(shownTrim(shared().LateralLengthText.str()), units.num() > 0 ? "600" : "200");
        EXPECT_EQ(shared().ProductCode.num(), 3);
        EXPECT_EQ(shownTrim(shared().SelectedModel.str()), shownTrim(w->lawn().LawnModelCode.str()));
        EXPECT_EQ(shownTrim(shared().SelectedNozzle.str()), shownTrim(shared().Nozzle1.str()));
        EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
        shared().SelectedNozzle = "";
        shared().DistributionMode = "";
        // Image1_Click leaves this button hidden, yet click() is expected to run its handler all
        // the same. DistributionMode was blanked first, so the "1" has to come from this click.
        w->Picture1->click();
        EXPECT_EQ(shownTrim(shared().DistributionMode.str()), "1");
        EXPECT_TRUE(Forms::isLoaded("pizraducd"));
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
