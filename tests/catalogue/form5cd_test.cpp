// The dripline catalogue window driven through its controls: group menu,
// model level, tables toggle, help, back buttons and the hand-off.
#include <QDir>
#include <gtest/gtest.h>

#include "app/shell_fixture.h"
#include "catalogue/Form5cd.h"
#include "common/datafiles.h"
#include "common/vbtext.h"

namespace {

// The tests follow a user's path: a group picture shows its models, a model picture fills the
// features text, the tables and the shared state, and the hand-off copies the chosen table rows
// into shared fields for the next window. Units are read from the shared state, so open() stores
// them before showing the window, and some tests switch them later on the same window.
// TablesToggle links the levels, as it remembers whether the model on show is regular or
// compensated and whether its tables are up.
class Form5cdTest : public ShellTest {
protected:
    Form5cd *open(double unit = 0) {
        shared().UnitSystem = unit;
        EXPECT_TRUE(Forms::show("Form5cd"));
        return Forms::find<Form5cd>("Form5cd");
    }
    static std::string trimmed(const std::string &field) { return Trim(field); }
    // Row first, then column; row 0 holds the headings.
    static std::string cell(Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
};

TEST_F(Form5cdTest, GroupPicturesShowTheirModelsInTheColumn) {
    Form5cd *w = open();
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_FALSE(w->Image2->isVisible());
    w->Image10->click();
    // From the top: 16/1, 16/2, 16/4.
    EXPECT_TRUE(w->Image2->isVisible() && w->Image5->isVisible() && w->Image4->isVisible());
    // The numbers in the control names do not follow the order on screen: from top to bottom it is
    // Image2, Image5, Image4.
    EXPECT_LT(w->Image2->topTwips(), w->Image5->topTwips());
    EXPECT_LT(w->Image5->topTwips(), w->Image4->topTwips());
    EXPECT_EQ(w->Label2->caption(), "16/1");
    EXPECT_EQ(w->image24Picture(), "Image10");
    EXPECT_FALSE(w->Image7->isVisible());

    // The PC 20 mm picture writes ModelCode and its own captions; its caption
    // label shows the same models and writes neither.
    shared().ModelCode = "x";
    // The caption has to be clicked before the picture, because Image20 rewrites the model
    // captions: "20/1.6 P.C." from loading becomes "20/1.6 PC " and would no longer show what the
    // caption alone does.
    w->Label25->click();
    EXPECT_TRUE(w->Image12->isVisible() && w->Image14->isVisible());
    EXPECT_EQ(w->Label15->caption(), "20/1.6 P.C.");
    EXPECT_EQ(trimmed(shared().ModelCode), "x");
    for (double unit : {0.0, 1.0}) {
        shared().UnitSystem = unit;
        w->Image20->click();
        EXPECT_EQ(trimmed(shared().ModelCode), "20");
        EXPECT_EQ(w->Label15->caption(), "20/1.6 PC ");
        EXPECT_EQ(w->Label16->caption(), "20/2.2 PC ");
        EXPECT_EQ(w->Label17->caption(), "20/3.8 PC ");
        EXPECT_FALSE(w->Image2->isVisible());
    }
}

TEST_F(Form5cdTest, RegularModelShowsFeaturesAndItsTables) {
    Form5cd *w = open();
    w->Image10->click();
    w->Image2->click();
    SharedState &st = shared();
    EXPECT_EQ(trimmed(st.SelectedModel), "16/1");
    EXPECT_EQ(trimmed(st.SeriesFileName), "161");
    EXPECT_DOUBLE_EQ(st.ProductCode.num(), 16.1);
    EXPECT_EQ(st.HelpLevel.num(), 1);
    EXPECT_EQ(w->TablesToggle, 0);
    EXPECT_EQ(w->Panel3D2->caption(), " Vek 4735  16/1 l/h");
    EXPECT_EQ(w->Frame1->caption(), " 16 mm  1 l/h Dripline");
    // Compared byte for byte with the data file, line ends included.
    EXPECT_EQ(w->text1->textBytes(), *readDataFile("161.txt"));
    EXPECT_TRUE(w->Panel3D2->isVisible());
    EXPECT_FALSE(w->Frame3->isVisible() || w->s->isVisible() || w->Picture6->isVisible());
    for (QWidget *b : {w->Picture2, w->Picture3, w->Picture4, w->Picture5})
        EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(w->Image2->isVisible());
    EXPECT_FALSE(w->Image5->isVisible());
    // The chosen picture leaves its place in the column for the corner at 200, 200, and the
    // group's other pictures are hidden.
    EXPECT_EQ(w->Image2->leftTwips(), 200);
    EXPECT_EQ(w->Image2->topTwips(), 200);
    EXPECT_EQ(w->image24Picture(), "Image2");
    // Image24 already holds the model's picture but stays hidden: for a regular model it is kept
    // for the printed page.
    EXPECT_FALSE(w->Image24->isVisible());
    // One heading row and eight pressures. The first is 0.5 and the third 1.5, so row 3 gives 1.2
    // l/h at 1.5 bar.
    EXPECT_EQ(w->Grid1->Rows(), 9);
    EXPECT_EQ(cell(w->Grid1, 0, 0), "Pressure    bar");
    EXPECT_EQ(cell(w->Grid1, 3, 0), "1.5");
    EXPECT_EQ(cell(w->Grid1, 3, 1), "1.2");
    EXPECT_EQ(cell(w->Grid2, 0, 1), "Length       m");
    EXPECT_EQ(cell(w->Grid2, 5, 0), "60");
    EXPECT_EQ(cell(w->Grid2, 5, 1), "180");
    ASSERT_TRUE(w->modelOnShow());
    EXPECT_EQ(w->modelOnShow()->picture, "Image2");
}

// A model picture reads as the caption under it in the units in use, in the
// column, at the model level and in the picture kept for the page.
TEST_F(Form5cdTest, ModelPicturesReadAsTheirCaptions) {
    for (double unit : {0.0, 1.0}) {
        SCOPED_TRACE(unit);
        Form5cd *w = open(unit);
        // Built inside the loop because the pointers belong to the window just opened, which is
        // unloaded at the end of the pass.
        const std::pair<Image *, Label *> models[] = {
            {w->Image2, w->Label2}, {w->Image5, w->Label8}, {w->Image4, w->Label4}};
        for (const auto &[picture, caption] : models) {
            // A model click leaves the group level, so each model needs the way back and the group
            // picture again before it can be clicked.
            w->Label45_Click();
            w->Image10->click();
            const QString text = caption->caption();
            EXPECT_EQ(picture->label(), text);
            picture->click();
            EXPECT_EQ(picture->label(), text);
            EXPECT_EQ(w->Image24->label(), text);
        }
        w->Label45_Click();
        w->Image18->click();
        EXPECT_EQ(w->Image7->label(), w->Label10->caption());
        // No two models of the group read alike.
        EXPECT_NE(w->Image2->label(), w->Image4->label());
        Forms::unloadAll();
    }
}

TEST_F(Form5cdTest, UsModelClickStoresUsTextsAndTheMetricConstants) {
    Form5cd *w = open(1);
    EXPECT_EQ(w->Label2->caption(), "16/.3");
    EXPECT_EQ(w->Label11->caption(), "16/.42 PC");
    EXPECT_EQ(w->SSCommand1->caption(), "0.75 gph");
    EXPECT_EQ(w->SSCommand2->caption(), "0.45 gph");
    w->image19_Click();
    w->Image11->click();
    SharedState &st = shared();
    EXPECT_EQ(trimmed(st.SelectedModel), "16/1.00");
    EXPECT_EQ(trimmed(st.ProductTitle), "Vimro  16/1.00 gph PC");
    EXPECT_EQ(trimmed(st.ModelCode), "mev1");
    EXPECT_EQ(w->Frame2->caption(), " 16 mm  Pressure Compensated Dripline  1.00 gph (black)");
    // The constants stay metric under US units: K is 3.8, in l/h, for the model whose caption says
    // 1.00 gph.
    EXPECT_DOUBLE_EQ(st.EmitterK.num(), 3.8);
    EXPECT_DOUBLE_EQ(st.LateralInnerDiameter.num(), 13.9);
    EXPECT_DOUBLE_EQ(st.SpacingLengthCorrection.num(), 0.02);
    EXPECT_DOUBLE_EQ(st.EmitterFlow.num(), 1); // characters 4-6 "1.0"
    EXPECT_EQ(trimmed(st.SelectedPressureText), "45");
    EXPECT_EQ(w->text1->textBytes(), *readDataFile("1638.usa"));
    EXPECT_EQ(cell(w->Grid3, 0, 1), "Maximum  Length       (ft.)");
    EXPECT_EQ(cell(w->Grid3, 1, 0), " 12");
    EXPECT_EQ(w->TablesToggle, 2);
}

// A compensated model starts at 2 and its tables are in Frame2; a regular one starts at 0 and uses
// Frame1. Label44 and Picture4 work the same switch, so clicks on either count in one sequence.
TEST_F(Form5cdTest, PerformanceTablesToggleShowsTheTablesOfTheModelOnShow) {
    Form5cd *w = open();
    w->image19_Click();
    w->Image8->click();
    EXPECT_EQ(trimmed(shared().SelectedPressureText), "3.5");
    EXPECT_EQ(cell(w->Grid3, 1, 1), "78");
    w->Label44->click();
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame1->isVisible() || w->Panel3D2->isVisible());
    EXPECT_EQ(w->Label44->caption(), "Features Appliction");
    EXPECT_EQ(w->TablesToggle, 3);
    w->Picture4->click();
    EXPECT_TRUE(w->Panel3D2->isVisible());
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(w->Label44->caption(), "Performance Tables");
    w->Label44->click(); // the third click: tables of the same kind again
    EXPECT_TRUE(w->Frame2->isVisible());

    // A regular model right after: its own tables at the first click.
    w->Label45->click();
    w->Image10->click();
    w->Image4->click();
    // The count must fall back to 0 with the new model. The first click then brings up Frame1,
    // although the model before it was compensated.
    EXPECT_EQ(w->TablesToggle, 0);
    w->Label44->click();
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Frame2->isVisible());
}

TEST_F(Form5cdTest, HelpFollowsTheLevelAndExitRestoresThePanels) {
    for (double unit : {0.0, 1.0}) {
        const std::string ext = unit > 0 ? ".usa" : ".txt";
        Form5cd *w = open(unit);
        w->Label41->click();
        EXPECT_EQ(w->helptext->textBytes(), *readDataFile("dripgrop" + ext));
        EXPECT_TRUE(w->SSPanel1->isVisible() && w->Label42->isVisible());
        EXPECT_FALSE(w->Frame3->isVisible() || w->Label41->isVisible());
        // Opening the help stores the visibility of the panel as text, and leaving the help uses
        // what was stored to restore the view.
        EXPECT_EQ(trimmed(shared().HelpSavedFrame3), "True");
        w->Label42->click();
        EXPECT_TRUE(w->Frame3->isVisible() && w->Label41->isVisible());

        // PC tables on show: only Frame2 comes back, the features stay hidden.
        w->Image20->click();
        w->Image13->click();
        w->Label44->click();
        // Opened over the tables, the help has to return to Frame2 and must not bring back the
        // features panel or the group menu. The text is now "dripline" since a model is on show,
        // where the group menu gave "dripgrop".
        w->Label41->click();
        EXPECT_EQ(w->helptext->textBytes(), *readDataFile("dripline" + ext));
        EXPECT_FALSE(w->Frame2->isVisible());
        w->Label42->click();
        EXPECT_TRUE(w->Frame2->isVisible());
        EXPECT_FALSE(w->Frame1->isVisible() || w->Frame3->isVisible() || w->Panel3D2->isVisible() ||
                     w->SSCommand1->isVisible() || w->SSCommand2->isVisible());

        // Back to the product group while the help is on show closes it.
        w->Label41->click();
        w->Label45->click();
        EXPECT_FALSE(w->SSPanel1->isVisible() || w->Label42->isVisible());
        EXPECT_TRUE(w->Label41->isVisible() && w->Frame3->isVisible() && w->s->isVisible());
        for (QWidget *b : {w->Picture2, w->Picture3, w->Picture4, w->Picture5})
            EXPECT_FALSE(b->isVisible());
        // Going back also resets the help level, so the group's text is expected again and not the
        // model's.
        w->Label41->click();
        EXPECT_EQ(w->helptext->textBytes(), *readDataFile("dripgrop" + ext));
        Forms::unloadAll();
    }
}

TEST_F(Form5cdTest, MissingFeaturesTextIsSaidAndTheTablesAreComputed) {
    // Set before the window opens, so its texts are looked for in this folder from the start.
    setDataDir(path("empty"));
    Form5cd *w = open();
    w->Image10->click();
    w->Image5->click();
    // The text box names the file it could not read, and the tables below are still filled because
    // they are computed and not read from a file.
    EXPECT_NE(w->text1->textBytes().find("162.txt"), std::string::npos);
    EXPECT_EQ(cell(w->Grid2, 1, 0), "20");
    EXPECT_FALSE(cell(w->Grid2, 1, 1).empty());
    w->Label41->click();
    EXPECT_NE(w->helptext->textBytes().find("dripline.txt"), std::string::npos);
    // The folder holds for later tests too, so it must be put back. The checks above use EXPECT,
    // which lets a failing test still reach this line.
    setDataDir(VZ_DATA_DIR);
}

TEST_F(Form5cdTest, HandOffTakesTheChosenRowsOfTheTablesLastComputed) {
    standIn("hadarrcd");
    Form5cd *w = open();
    w->Image10->click();
    w->Image2->click();
    // Nobody clicked yet: row 1 of each grid.
    w->Label43->click();
    SharedState &st = shared();
    // The field is ten characters wide and filled with blanks on the right.
    EXPECT_EQ(st.SelectedPressureText.str(), "0.5       ");
    EXPECT_EQ(trimmed(st.SpacingText), "20");
    EXPECT_EQ(trimmed(st.LateralLengthText), "88");
    EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
    EXPECT_TRUE(Forms::isLoaded("Form5cd"));

    // The row counts and not the column: a click in column 1 of Grid1 still hands over the
    // pressure from column 0, and a click in column 0 of Grid2 also hands over the length 180 from
    // column 1.
    w->Grid1->clickCell(3, 1);
    w->Grid2->clickCell(5, 0);
    // A value other than zero, so that the reset made by the hand-off can be seen.
    st.CategoryOrLayout = 5;
    w->Picture3->click();
    EXPECT_EQ(trimmed(st.SelectedPressureText), "1.5");
    EXPECT_EQ(trimmed(st.SpacingText), "60");
    EXPECT_EQ(trimmed(st.LateralLengthText), "180");
    EXPECT_EQ(st.CategoryOrLayout.num(), 0);

    // A compensated model: the fixed pressure and Grid3's row, blanks gone.
    for (double unit : {0.0, 1.0}) {
        st.UnitSystem = unit;
        w->Label45->click();
        w->image19_Click();
        w->Image9->click();
        w->Label43->click();
        EXPECT_EQ(trimmed(st.SelectedPressureText), unit > 0 ? "45" : "3");
        // The US grid shows " 12" with a leading blank. It is removed before the field is filled
        // up to ten characters, so the stored text starts with the digit.
        EXPECT_EQ(st.SpacingText.str(), unit > 0 ? "12        " : "20        ");
        EXPECT_EQ(trimmed(st.LateralLengthText), cell(w->Grid3, 1, 1));
        EXPECT_EQ(st.UnitSystem.num(), unit);
    }
}

} // namespace
