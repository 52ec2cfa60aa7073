// The dripline catalogue's two- and three-click families driven through the
// window: thin-walled family, class and flow; Talmiro groups and models;
// Tavik Vek groups and models; the caption labels; the printed page.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/shell_fixture.h"
#include "catalogue/Form5cd.h"
#include "catalogue/dripline_report.h"
#include "catalogue/dripline_tables.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/printer_dialog.h"

namespace {

// Tests here click the window's controls and then read back the shared state's fields together
// with the captions, visibility and positions of the controls. open() stores the units, shows the
// window and hands over the pointer the clicks go through. Expected values sit in tables or beside
// the clicks, and loops carry the tables through one common click path, going back to the group
// menu or reloading the window between rows. The printing tests add a hook that takes the place of
// the print dialog and keeps the pages for reading. The last two tests call the report code
// directly and need no window.
class Form5cdFamilies : public ShellTest {
protected:
    // The units are stored before the window is shown because loading already sets captions by
    // them. A failed show is reported with EXPECT, since gtest's ASSERT macros need a function
    // returning void. The pointer is good until Forms::unloadAll(), so a test that unloads has to
    // call open() again.
    Form5cd *open(double unit = 0) {
        shared().UnitSystem = unit;
        EXPECT_TRUE(Forms::show("Form5cd"));
        return Forms::find<Form5cd>("Form5cd");
    }
    // Shared text fields can come back padded with blanks on the right, so they are trimmed before
    // comparing. Where a leading blank belongs to the expected text, as in the product titles, the
    // tests use RTrim instead.
    static std::string trimmed(const std::string &s) { return Trim(s); }
    // A features code is a base name that needs a text for each unit system: "Bix10" passes when
    // both Bix10.txt and Bix10.usa can be read.
    static bool featuresFileExists(const std::string &code) {
        return readDataFile(code + ".txt") && readDataFile(code + ".usa");
    }
};

// Every thin-walled dripline as the catalogue data gives it.
struct ThinCase {
    const char *family; // caption label clicked
    // Picks the class picture, and is also the text SeriesFileName holds between the class click
    // and the flow click. For Zub the classes 25 and 35 lead to the models named 16 and 20.
    const char *cls;
    bool high; // 3.0 l/h button
    // Expected in EmitterK, EmitterX, LateralInnerDiameter, InsertionLossCoefficient and
    // ProductCode, in that order. They are compared with EXPECT_DOUBLE_EQ, which allows a few
    // units in the last place, so a rounded constant fails.
    double k, x, d, c, code;
    // Leading blanks count in title, usTitle and frame, because the test strips blanks on the
    // right at most. The title is the one text here that changes with the units; features is the
    // base name of the data files.
    const char *title, *usTitle, *frame, *model, *features;
};
// Sixteen rows: Bix has four classes at two flows, Nuv and Zub have classes 25 and 35 at two
// flows. Constants cannot be folded by family: Nuv 25 and 35 agree at 3.0 l/h but differ in K and
// X at 1.7, and the two Zub classes differ in diameter as well.
const ThinCase kThin[] = {
    {"Bix", "10", true, 0.886183444, 0.50524503, 16.2, 2.1610976e-06, 15.53,
     " Vimro Bix 10/3.0 l/h", " Vimro Bix 10/.75 gph", "    Vimro-Bix 10  Dripline", "Bix 10/3.0",
     "Bix10"},
    {"Bix", "13", true, 0.886183444, 0.50524503, 16.2, 2.1610976e-06, 15.53,
     " Vimro Bix 13/3.0 l/h", " Vimro Bix 13/.75 gph", "    Vimro-Bix 13  Dripline", "Bix 13/3.0",
     "Bix13"},
    {"Bix", "25", true, 0.886183444, 0.50524503, 16.2, 2.1610976e-06, 15.53,
     " Vimro Bix 25/3.0 l/h", " Vimro Bix 25/.75 gph", "    Vimro-Bix 25  Dripline", "Bix 25/3.0",
     "Bix25"},
    {"Bix", "35", true, 0.886183444, 0.50524503, 16.2, 2.1610976e-06, 15.53,
     " Vimro Bix 35/3.0 l/h", " Vimro Bix 35/.75 gph", "    Vimro-Bix 35  Dripline", "Bix 35/3.0",
     "Bix35"},
    {"Bix", "10", false, 0.4976650461, 0.532006678, 15.8, 2.1610976e-06, 15.5,
     " Vimro Bix 10/1.7 l/h", " Vimro Bix 10/.45 gph", "    Vimro-Bix 10  Dripline", "Bix 10/1.7",
     "Bix10"},
    {"Bix", "13", false, 0.4976650461, 0.532006678, 15.8, 2.1610976e-06, 15.5,
     " Vimro Bix 13/1.7 l/h", " Vimro Bix 13/.45 gph", "    Vimro-Bix 13  Dripline", "Bix 13/1.7",
     "Bix13"},
    {"Bix", "25", false, 0.4976650461, 0.532006678, 15.8, 2.1610976e-06, 15.5,
     " Vimro Bix 25/1.7 l/h", " Vimro Bix 25/.45 gph", "    Vimro-Bix 25  Dripline", "Bix 25/1.7",
     "Bix25"},
    {"Bix", "35", false, 0.4976650461, 0.532006678, 15.8, 2.1610976e-06, 15.5,
     " Vimro Bix 35/1.7 l/h", " Vimro Bix 35/.45 gph", "    Vimro-Bix 35  Dripline", "Bix 35/1.7",
     "Bix35"},
    {"Nuv", "25", true, 0.886183444, 0.50524503, 20.97, 2.1610976e-08, 15.53,
     " Vimro Nuv 25/3.0 l/h", " Vimro Nuv 25/.75 gph", "    Vimro-Nuv 25  Dripline", "Nuv 25/3.0",
     "Nuv25"},
    {"Nuv", "35", true, 0.886183444, 0.50524503, 20.97, 2.1610976e-08, 15.53,
     " Vimro Nuv 35/3.0 l/h", " Vimro Nuv 35/.75 gph", "    Vimro-Nuv 35  Dripline", "Nuv 35/3.0",
     "Nuv35"},
    {"Nuv", "25", false, 0.5084861821, 0.5201158063, 20.8, 2.1610976e-08, 15.5,
     " Vimro Nuv 25/1.7 l/h", " Vimro Nuv 25/.45 gph", "    Vimro-Nuv 25  Dripline", "Nuv 25/1.7",
     "Nuv25"},
    {"Nuv", "35", false, 0.50787893, 0.54147736, 20.8, 2.1610976e-08, 15.5, " Vimro Nuv 35/1.7 l/h",
     " Vimro Nuv 35/.45 gph", "    Vimro-Nuv 35  Dripline", "Nuv 35/1.7", "Nuv35"},
    {"Zub", "25", true, 0.9412223867, 0.5219857785, 13.9, 2.1610976e-08, 13.9,
     " Vimro Zub 16/3 l/h", " Vimro Zub 16/.75 gph", "    Vimro-Zub 16/3  Dripline", "Zub 16/3",
     "Zub163"},
    {"Zub", "35", true, 0.8003276213, 0.536910991, 18, 2.1610976e-08, 13.9, " Vimro Zub 20/3 l/h",
     " Vimro Zub 20/.75 gph", "    Vimro-Zub 20/3  Dripline", "Zub 20/3", "Zub203"},
    {"Zub", "25", false, 0.5138223627, 0.5440223295, 13.9, 2.1610976e-08, 15.5,
     " Vimro Zub 16/2 l/h", " Vimro Zub 16/.45 gph", "    Vimro-Zub 16/2  Dripline", "Zub 16/2",
     "Zub162"},
    {"Zub", "35", false, 0.500312965, 0.5449817917, 18, 2.1610976e-08, 15.5, " Vimro Zub 20/2 l/h",
     " Vimro Zub 20/.45 gph", "    Vimro-Zub 20/2  Dripline", "Zub 20/2", "Zub202"},
};

// One window serves all sixteen rows of a unit system, so each row after the first also starts
// from what the row before it left behind. The constants expected are the same in both passes: a
// diameter of 16.2 stays 16.2 under US units.
TEST_F(Form5cdFamilies, EveryThinWalledChoiceStoresItsConstantsAndTexts) {
    for (double unit : {0.0, 1.0}) {
        Form5cd *w = open(unit);
        for (const ThinCase &c : kThin) {
            SCOPED_TRACE(std::string(c.family) + " " + c.cls + (c.high ? " 3.0" : " 1.7") +
                         (unit > 0 ? " US" : ""));
            SharedState &st = shared();
            // Markers, set afresh for each row. A thin-walled choice must write neither ModelCode
            // nor EmitterFlow, and the checks further down look for "keep" and 7.5 again.
            st.ModelCode = "keep";
            st.EmitterFlow = 7.5;
            w->Label45_Click(); // back to the group menu
            const std::string family = c.family;
            (family == "Bix" ? w->Label26 : family == "Nuv" ? w->Label27 : w->Label28)->click();
            const std::string cls = c.cls;
            Image *classPicture = cls == "10"   ? w->Image15
                                  : cls == "13" ? w->Image38
                                  : cls == "25" ? w->Image16
                                                : w->Image17;
            // ASSERT ends the test here, since the flow checks that follow would mean nothing for
            // a class whose picture is not offered.
            ASSERT_TRUE(classPicture->isVisible());
            classPicture->click();
            // An intermediate value: class 25 leaves "25" here, and the flow click then replaces
            // it with the features name, such as "Bix25" or "Zub163".
            EXPECT_EQ(trimmed(st.SeriesFileName.str()), cls);
            ASSERT_TRUE(w->SSCommand1->isVisible() && w->SSCommand2->isVisible());
            EXPECT_EQ(w->SSCommand1->leftTwips(), 8160);
            // Bix 10 and 13 match neither branch. In metric units their buttons can still carry
            // the captions of a family clicked earlier, which the next test pins down.
            if (family == "Zub") {
                EXPECT_EQ(w->SSCommand2->caption(), "2  L/H");
                EXPECT_EQ(w->SSCommand1->caption(), "3  L/H");
            } else if (cls == "25" || cls == "35") {
                EXPECT_EQ(w->SSCommand2->caption(), "1.7 L/H");
                EXPECT_EQ(w->SSCommand1->caption(), "3.0 L/H");
            }
            (c.high ? w->SSCommand1 : w->SSCommand2)->click();

            EXPECT_DOUBLE_EQ(st.EmitterK.num(), c.k);
            EXPECT_DOUBLE_EQ(st.EmitterX.num(), c.x);
            EXPECT_DOUBLE_EQ(st.LateralInnerDiameter.num(), c.d);
            EXPECT_DOUBLE_EQ(st.InsertionLossCoefficient.num(), c.c);
            // The exponent and the 0.07 below are the same for all sixteen rows, so they are
            // written here and not in the table.
            EXPECT_DOUBLE_EQ(st.InsertionLossExponent.num(), 1.243582);
            EXPECT_DOUBLE_EQ(st.SpacingLengthCorrection.num(), 0.07);
            EXPECT_DOUBLE_EQ(st.ProductCode.num(), c.code);
            EXPECT_EQ(RTrim(st.ProductTitle.str()), unit > 0 ? c.usTitle : c.title);
            EXPECT_EQ(w->Frame1->caption().toStdString(), c.frame);
            EXPECT_EQ(RTrim(st.SelectedModel.str()), c.model);
            EXPECT_EQ(trimmed(st.SeriesFileName.str()), c.features);
            EXPECT_TRUE(featuresFileExists(c.features));
            // Untouched by a thin-walled choice.
            EXPECT_EQ(trimmed(st.ModelCode.str()), "keep");
            EXPECT_DOUBLE_EQ(st.EmitterFlow.num(), 7.5);
            // The model level: tables computed, buttons and menu gone, the
            // picture of the flow left on screen.
            EXPECT_FALSE(w->Frame3->isVisible());
            EXPECT_FALSE(w->SSCommand1->isVisible() || w->SSCommand2->isVisible());
            // Image15 and Image38 have two uses: pictures of classes 10 and 13 at the class level,
            // and pictures of the 3.0 and 1.7 flows at the model level. Bix 25/3.0 is reached
            // through Image16, yet Image15 is what stays on screen.
            Image *left = c.high ? w->Image15 : w->Image38;
            EXPECT_TRUE(left->isVisible());
            EXPECT_EQ(left->leftTwips(), 200);
            EXPECT_FALSE(w->Grid1->textMatrixStd(1, 1).empty());
        }
        // The window is unloaded so that the next open() loads it under the other units.
        Forms::unloadAll();
    }
}

// The order of clicks matters, because captions set for one class can remain on the buttons when
// another is clicked. Zub has to come first for its "2  L/H" to be found under Bix 10.
TEST_F(Form5cdFamilies, ClassButtonsKeepTheirCaptionsByFamilyAndUnits) {
    Form5cd *w = open(0);
    w->Label28->click(); // Zub
    w->Label19->click();
    // The two flow buttons move to the class clicked: SSCommand2 stands at 2400 here and at 870
    // for Image15, while SSCommand1 goes from 3010 here to 4410 for Label20.
    EXPECT_EQ(w->SSCommand1->topTwips(), 3010);
    EXPECT_EQ(w->SSCommand2->topTwips(), 2400);
    w->Label26->click(); // Bix: the load layout keeps the Zub captions in metric units
    w->Image15->click();
    EXPECT_EQ(w->SSCommand2->caption(), "2  L/H");
    EXPECT_EQ(w->SSCommand2->topTwips(), 870);
    EXPECT_TRUE(w->Option1->value());
    Forms::unloadAll();

    w = open(1);
    w->Label26->click();
    w->Label18->click();
    EXPECT_EQ(w->SSCommand2->caption(), "0.45 gph");
    EXPECT_EQ(w->SSCommand1->caption(), "0.75 gph");
    // Class 35 writes metric captions under US units too, so "0.45 gph" gives way to "1.7 L/H".
    w->Label20->click();
    EXPECT_EQ(w->SSCommand2->caption(), "1.7 L/H");
    EXPECT_EQ(w->SSCommand1->topTwips(), 4410);
    // Nuv and Zub show no class 10 or 13 picture.
    w->Label27->click();
    EXPECT_FALSE(w->Image15->isVisible() || w->Image38->isVisible());
    EXPECT_TRUE(w->Image16->isVisible() && w->Image17->isVisible());
    EXPECT_EQ(w->Label19->caption(), "Nuv/25");
}

// The same picture stands for different models: Image36 is Drav/35, Fub/20 mm or Huv/35 depending
// on the group clicked before it. The model stored therefore has to come from the group, not from
// the picture alone.
TEST_F(Form5cdFamilies, TalmiroModelsFollowTheCaptionUnderTheirPicture) {
    Form5cd *w = open();
    SharedState &st = shared();
    w->Image31->click(); // Drav
    EXPECT_EQ(w->Label38->caption(), "Drev/35");
    w->Image36->click();
    EXPECT_DOUBLE_EQ(st.LateralInnerDiameter.num(), 15.4);
    EXPECT_DOUBLE_EQ(st.EmitterK.num(), 0.362123404489522);
    EXPECT_DOUBLE_EQ(st.InsertionLossExponent.num(), 1.538659);
    EXPECT_DOUBLE_EQ(st.ProductCode.num(), 15.53);
    EXPECT_EQ(RTrim(st.SelectedModel.str()), "Drav/35");
    EXPECT_EQ(RTrim(st.ProductTitle.str()), " Drav/35");
    EXPECT_EQ(w->Frame1->caption(), "    Drav/35  Dripline");
    EXPECT_EQ(trimmed(st.SeriesFileName.str()), "drav");
    // A Talmiro model is shown through Image24 while the pictures of the model column are hidden.
    // A regular model does the reverse: its own picture stays and Image24 is hidden.
    EXPECT_TRUE(w->Image24->isVisible());
    EXPECT_EQ(w->Image24->leftTwips(), 300);
    EXPECT_FALSE(w->Image34->isVisible() || w->Image36->isVisible());

    // The rows hold pointers into the window opened above, so the loops below must not unload it.
    struct Case {
        Label *caption;
        Image *model;
        const char *text;
        double diameter;
        const char *features;
    };
    // Features texts belong to the group, not the model: both Drav rows expect "drav" although
    // their diameters are 15.6 and 15.8.
    const Case cases[] = {
        {w->Label33, w->Image35, "Drav/25", 15.6, "drav"},
        {w->Label33, w->Image34, "Drav/10", 15.8, "drav"},
        {w->Label34, w->Image35, "Fub/16 mm", 13.9, "Fub"},
        {w->Label34, w->Image36, "Fub/20 mm", 18.2, "Fub"},
        {w->Label35, w->Image36, "Huv/35", 20.8, "Huv"},
    };
    for (double unit : {0.0, 1.0}) {
        // The units change under a window that is already loaded. Names, diameters and features
        // codes are expected to be the same in both passes.
        st.UnitSystem = unit;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text);
            w->Label45_Click();
            c.caption->click();
            // Back takes the Talmiro picture away from the group menu.
            EXPECT_FALSE(w->Image24->isVisible());
            c.model->click();
            EXPECT_EQ(RTrim(st.SelectedModel.str()), c.text);
            EXPECT_DOUBLE_EQ(st.LateralInnerDiameter.num(), c.diameter);
            EXPECT_EQ(trimmed(st.SeriesFileName.str()), c.features);
            EXPECT_TRUE(featuresFileExists(c.features));
        }
    }
    // Huv shows its third picture only; another family's model hides Image24.
    w->Label45_Click();
    w->Label35->click();
    EXPECT_FALSE(w->Image34->isVisible() || w->Image35->isVisible());
    EXPECT_TRUE(w->Image36->isVisible());
    w->Image10->click();
    w->Image2->click();
    EXPECT_FALSE(w->Image24->isVisible());
}

// Controls are named by pointers to members because the table exists before any window does, and
// the window is loaded anew for each pass. An expression such as w->*c.group finds the control in
// the window of the moment.
struct TavikCase {
    Image *Form5cd::*group;
    Image *Form5cd::*model;
    Label *Form5cd::*caption;
    bool us;
    // k stays in l/h in both unit systems, while flow follows the units on the label: the 2 l/h
    // dripper has k 2 and flow 2 in metric rows, but k 2 and flow 0.53 in the US row.
    double k, flow;
    const char *title, *model_, *features;
};
// Each of the four drippers appears once per unit system. The 3 and 4 l/h drippers change pipe
// between the two halves, which shows that the features code follows the dripper: "tavik3" serves
// both 16/3 lh and 20/.75 gph.
const TavikCase kTavik[] = {
    {&Form5cd::Image25, &Form5cd::Image27, &Form5cd::Label18, false, 2, 2, " Tavik Vek 16/2 lh",
     "Tavik Vek 2 lh", "tavik2"},
    {&Form5cd::Image25, &Form5cd::Image30, &Form5cd::Label31, false, 3, 3, " Tavik Vek 16/3 lh",
     "Tavik Vek 3 lh", "tavik3"},
    {&Form5cd::Image26, &Form5cd::Image28, &Form5cd::Label19, false, 4, 4, " Tavik Vek 20/4 lh",
     "Tavik Vek 4 lh", "tavik4"},
    {&Form5cd::Image26, &Form5cd::Image29, &Form5cd::Label20, false, 8, 8, " Tavik Vek 20/8 lh",
     "Tavik Vek 8 lh", "tavik8"},
    {&Form5cd::Image25, &Form5cd::Image27, &Form5cd::Label18, true, 2, 0.53,
     " Tavik Vek 16/.53 gph", "Tavik Vek .53 gph", "tavik2"},
    {&Form5cd::Image26, &Form5cd::Image30, &Form5cd::Label31, true, 3, 0.75,
     " Tavik Vek 20/.75 gph", "Tavik Vek .75 gph", "tavik3"},
    {&Form5cd::Image25, &Form5cd::Image28, &Form5cd::Label19, true, 4, 1, " Tavik Vek 16/1 gph",
     "Tavik Vek 1 gph", "tavik4"},
    {&Form5cd::Image26, &Form5cd::Image29, &Form5cd::Label20, true, 8, 2, " Tavik Vek 20/2 gph",
     "Tavik Vek 2 gph", "tavik8"},
};

TEST_F(Form5cdFamilies, TavikVekModelsStoreTheDripperOnTheGroupsPipe) {
    for (const TavikCase &c : kTavik) {
        SCOPED_TRACE(c.title);
        // By the picture, then by the caption under it: the same model.
        for (bool byCaption : {false, true}) {
            Form5cd *w = open(c.us ? 1 : 0);
            SharedState &st = shared();
            (w->*c.group)->click();
            const bool is16 = c.group == &Form5cd::Image25;
            // Checked between the two clicks: the group picture alone already stores the pipe, as
            // ModelCode and inner diameter, and the model click then adds the dripper to it.
            EXPECT_EQ(trimmed(st.ModelCode.str()), is16 ? "16" : "20");
            EXPECT_DOUBLE_EQ(st.LateralInnerDiameter.num(), is16 ? 13.6 : 17.4);
            EXPECT_FALSE(w->Option1->value() || w->Option2->value() || w->Option3->value());
            if (byCaption)
                (w->*c.caption)->click();
            else
                (w->*c.model)->click();
            EXPECT_DOUBLE_EQ(st.EmitterK.num(), c.k);
            // With an exponent of zero the discharge does not depend on pressure, so K is itself
            // the dripper's flow in l/h.
            EXPECT_DOUBLE_EQ(st.EmitterX.num(), 0);
            EXPECT_EQ(RTrim(st.ProductTitle.str()), c.title);
            EXPECT_EQ(w->Frame2->caption().toStdString(), trimmed(c.title));
            EXPECT_EQ(RTrim(st.SelectedModel.str()), c.model_);
            EXPECT_EQ(trimmed(st.SeriesFileName.str()), c.features);
            EXPECT_TRUE(featuresFileExists(c.features));
            EXPECT_DOUBLE_EQ(st.ProductCode.num(), 0);
            // The table keeps the stored flow: its lengths are those of it.
            EXPECT_DOUBLE_EQ(st.EmitterFlow.num(), c.flow);
            // The expected table is computed from the pipe the clicks stored, with 0.07 as the
            // spacing correction. A wrong diameter would change both sides alike, which is why the
            // diameter is checked by value above.
            const MarchPipe pipe{st.LateralInnerDiameter.num(), st.InsertionLossCoefficient.num(),
                                 st.InsertionLossExponent.num(), 0.07};
            // Entry 0 of the computed table matches grid row 1, because row 0 of the grid holds
            // the headings; the length stands in column 1.
            EXPECT_EQ(w->Grid3->textMatrixStd(1, 1), compensatedTable(c.flow, pipe, c.us)[0].right);
            EXPECT_FALSE(w->SSCommand1->isVisible());
            // 2 marks a compensated model whose features text is on show. A regular model starts
            // from 0 instead.
            EXPECT_EQ(w->TablesToggle, 2);
            Forms::unloadAll();
        }
    }
}

TEST_F(Form5cdFamilies, FlowButtonsStoreNothingWithoutAThinWalledFamily) {
    Form5cd *w = open();
    w->Image25->click();
    // Set after the group click, so that nothing but the two flow handlers could replace it.
    shared().ProductTitle = "before";
    // The handlers are called directly, so the check does not depend on whether the buttons can be
    // clicked at this level.
    w->SSCommand1_Click();
    w->SSCommand2_Click();
    EXPECT_EQ(RTrim(shared().ProductTitle.str()), "before");
    EXPECT_TRUE(w->Frame3->isVisible());
}

// What a user sees of the group level, and what the clicks stored.
std::string snapshot(Form5cd *w) {
    std::string s;
    // Widgets come in the order of the object tree, which is the same for two loads of one form,
    // so two snapshots can be compared as plain strings. Unnamed widgets are skipped because the
    // snapshot could not tell them apart.
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->isVisible() && !c->objectName().isEmpty())
            s += c->objectName().toStdString() + " ";
    for (Label *l : {w->Label18, w->Label47, w->Label19, w->Label20, w->Label31, w->Label36,
                     w->Label37, w->Label38, w->Label15})
        s += "|" + l->caption().toStdString();
    for (OptionButton *o : {w->Option1, w->Option2, w->Option3, w->Option4, w->Option5})
        s += o->value() ? "1" : "0";
    // Caption and top are joined, as in "2  L/H@870", so a button that moved shows up even when
    // its text is unchanged.
    for (SSCommand *b : {w->SSCommand1, w->SSCommand2})
        s += "|" + b->caption().toStdString() + "@" + QString::number(b->topTwips()).toStdString();
    // The stored texts go in untrimmed, so a difference in padding counts as a difference too.
    const SharedState &st = shared();
    s += "|" + w->image24Picture().toStdString() + "|" + st.SeriesFileName.str() + "|" +
         st.ModelCode.str();
    return s;
}

TEST_F(Form5cdFamilies, EveryCaptionLeavesTheStateOfItsPicture) {
    struct Case {
        const char *group;   // clicked first ("" for none)
        const char *picture; // then this
        const char *caption; // or this
    };
    // The first nine rows start from the group menu, the last five choose a class after its group.
    // Image20 and Label25 are not in the table because they differ on purpose; the end of the test
    // checks that caption by itself.
    const Case cases[] = {
        {"", "Image10", "Label22"},        {"", "Image18", "Label23"},
        {"", "Image19", "Label24"},        {"", "Image21", "Label26"},
        {"", "Image22", "Label27"},        {"", "Image23", "Label28"},
        {"", "Image31", "Label33"},        {"", "Image33", "Label34"},
        {"", "Image32", "Label35"},        {"Image21", "Image15", "Label18"},
        {"Image21", "Image16", "Label19"}, {"Image23", "Image16", "Label19"},
        {"Image22", "Image17", "Label20"}, {"Image23", "Image17", "Label20"},
    };
    for (double unit : {0.0, 1.0}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.caption) + (unit > 0 ? " US" : ""));
            std::string seen[2];
            for (int byCaption = 0; byCaption < 2; ++byCaption) {
                Form5cd *w = open(unit);
                // Reset before each pass. A click that leaves ModelCode alone must show "mc" both
                // times and not what the previous pass stored.
                shared().ModelCode = "mc";
                if (*c.group)
                    w->findChild<Control *>(c.group)->click();
                // The names are looked up at run time, and findChild gives null for an unknown
                // one, so the strings in the table must match the object names exactly.
                w->findChild<Control *>(byCaption ? c.caption : c.picture)->click();
                seen[byCaption] = snapshot(w);
                Forms::unloadAll();
            }
            EXPECT_EQ(seen[0], seen[1]);
        }
    }
    // The PC 20 mm caption leaves ModelCode and the model captions alone.
    Form5cd *w = open();
    shared().ModelCode = "mc";
    w->Label25->click();
    EXPECT_EQ(trimmed(shared().ModelCode.str()), "mc");
    EXPECT_EQ(w->Label15->caption(), "20/1.6 P.C.");
}

// --- The printed page --------------------------------------------------------

std::string pageText(const std::vector<ReportPage> &pages) {
    // The line break after each run keeps the end of one run from joining the start of the next,
    // so a phrase is found when it was printed as a single run.
    std::string t;
    for (const ReportPage &p : pages)
        for (const TextRun &r : p.texts)
            t += r.text + "\n";
    return t;
}
bool has(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}
// Looks at the first page alone, so there must be at least one page. The result points into the
// pages passed in and lasts as long as they do; it is null when that page has no picture.
const Drawing *pictureOf(const std::vector<ReportPage> &pages) {
    for (const Drawing &d : pages.front().drawings)
        if (d.kind == DrawKind::Picture)
            return &d;
    return nullptr;
}

TEST_F(Form5cdFamilies, PrintedPagesFollowTheLayoutAndUnitsOfTheModel) {
    // Declared before the scoped object that uses it, and so destroyed after it.
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    struct Case {
        double unit;
        const char *group, *cls, *flow, *model; // a thin-walled route, or group + model
        std::vector<std::string> printed;
        std::vector<std::string> absent;
        // Printed width as a multiple of Image24's width on screen: 2 doubles it, 0.5 halves it
        // for the Tavik Vek page.
        double pictureScale;
    };
    // The absent strings tell the layouts and units apart. The Vek PC page prints "Maximum
    // Recommended Length of Lateral" in one run, while the Tavik Vek page ends that heading at
    // "of:" and puts the model's name before "Lateral".
    const Case cases[] = {
        {0,
         "Label28",
         "Image16",
         "SSCommand1",
         "",
         {"Vimro Zub 16/3 l/h", "    Vimro-Zub 16/3  Dripline",
          "Discharge l/h Relative to Prrssure", "bar", "l/h", "In cm.", "In m.",
          "(With +- 5% Flow Variation)"},
         {"psi", "Maximum Recommended"},
         2},
        {1,
         "Label26",
         "Image16",
         "SSCommand1",
         "",
         {"Discharge gph Relative to Prrssure", "psi", "gph", "In in.", "In ft.",
          "    Vimro-Bix 25  Dripline"},
         {"bar", "In cm."},
         2},
        {0,
         "Image19",
         "",
         "",
         "Image9",
         {"Hydraulic Data for Vimro-Vek PC  Dripline ", "Maximum Recommended Length of Lateral"},
         {"Maximum Recommended Length of:", "Regular"},
         2},
        {0,
         "Image26",
         "",
         "",
         "Image30",
         {"Maximum Recommended Length of:", "Tavik Vek 20/3 lh Lateral"},
         {"Hydraulic Data for Vimro-Vek PC", "Length of Lateral"},
         0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed.front());
        Form5cd *w = open(c.unit);
        w->findChild<Control *>(c.group)->click();
        if (*c.cls) {
            w->findChild<Control *>(c.cls)->click();
            w->findChild<Control *>(c.flow)->click();
        } else {
            w->findChild<Control *>(c.model)->click();
        }
        // The hook counts jobs over the whole loop, so the check is for one more than before this
        // click.
        const int jobs = hook.jobs;
        w->Label40->click();
        // Without a new job lastPages would still hold the previous model's page, and the text
        // checks would read that.
        ASSERT_EQ(hook.jobs, jobs + 1);
        const std::string text = pageText(hook.lastPages);
        for (const std::string &p : c.printed)
            EXPECT_TRUE(has(text, p)) << p;
        for (const std::string &p : c.absent)
            EXPECT_FALSE(has(text, p)) << p;
        EXPECT_TRUE(has(text, "VimroZov Irrigation Systems Israel"));
        // The features text of the model, whole.
        const std::string features =
            *readDataFile(Trim(w->modelOnShow()->featuresCode) + (c.unit ? ".usa" : ".txt"));
        // The search is for the first line, up to its carriage return. A text without one is taken
        // whole, since npos as a length means up to the end.
        EXPECT_TRUE(has(text, features.substr(0, features.find('\r'))));
        const Drawing *pic = pictureOf(hook.lastPages);
        ASSERT_TRUE(pic);
        EXPECT_DOUBLE_EQ(pic->x2 - pic->x1, w->Image24->widthTwips() * c.pictureScale);
        // The placeholder names the model, not the picture control it came from.
        EXPECT_EQ(pic->picture, Trim(w->modelOnShow()->model));
        EXPECT_NE(pic->picture, w->image24Picture().toStdString());
        Forms::unloadAll();
    }
}

TEST_F(Form5cdFamilies, PrintHandlesCancelMissingTextsAndTheLateralsRewrites) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    Form5cd *w = open();
    w->Label28->click();
    w->Image17->click();
    w->SSCommand2->click();

    hook.answer = PrintDialogHook::Answer::Cancel;
    w->Picture2->click();
    EXPECT_EQ(hook.jobs, 0);

    // The lateral window's options rewrite the shared fields: the page still
    // shows the model on show.
    hook.answer = PrintDialogHook::Answer::Accept;
    SharedState &st = shared();
    // These three writes contradict the Zub 20/2 model chosen above. The page has to come from the
    // model the window remembers, not from the shared fields.
    st.SeriesFileName = "zub25";
    st.ProductCode = 0;
    st.SelectedModel = "Tavik";
    // Emptied first, so that the check for no messages speaks of this print alone.
    clearMessages();
    w->Picture2->click();
    ASSERT_EQ(hook.jobs, 1);
    std::string text = pageText(hook.lastPages);
    EXPECT_TRUE(has(text, "Vimro Zub 20/2 l/h"));
    EXPECT_TRUE(has(text, "Hydraulic Data for Regular Dripline "));
    EXPECT_TRUE(lastMessages().empty());

    // A missing features text is said; the page is printed without it.
    QTemporaryDir empty;
    const std::string savedDir = dataDir();
    setDataDir(empty.path().toStdString());
    w->Picture2->click();
    // Put back before the checks, because the ASSERT below can leave the test early and the data
    // folder would stay changed for later tests.
    setDataDir(savedDir);
    // The file named is that of the model on show, although SeriesFileName was overwritten with
    // "zub25" above.
    EXPECT_TRUE(messageShown("Zub202.txt"));
    ASSERT_EQ(hook.jobs, 2);
    text = pageText(hook.lastPages);
    EXPECT_TRUE(has(text, "Recommended Lateral Length at 0 Slope"));

    // Through the PDF path.
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = QDir(tmp.path()).filePath("drip.pdf");
    w->Picture2->click();
    // QFileInfo gives size 0 for a file that does not exist, so this also fails when no PDF was
    // written.
    EXPECT_GT(QFileInfo(hook.pdfPath).size(), 0);
}

// The width is a minimum, not a limit. Blanks around the cell go first and the rest is filled from
// the left: " 5 " in 4 becomes three blanks and 5, while "12345" in 4 keeps its five digits.
TEST(DriplineReportField, CellsAreRightAlignedAndLongOnesPrintWhole) {
    struct Case {
        const char *cell;
        std::size_t width;
        const char *field;
    } const cases[] = {
        {"20", 3, " 20"},    {" 5 ", 4, "   5"},    {"120", 3, "120"},
        {"1234", 4, "1234"}, {"12345", 4, "12345"}, {"", 3, "   "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(driplineReportField(c.cell, c.width), c.field) << c.cell;
}

TEST(DriplineReport, AFiveDigitLengthPrintsWholeAndLongTextsGoOnANewPage) {
    DriplineReportInputs in;
    in.model = thinWalledChoice(ThinFamily::Bix, "25", true, false);
    // One unbroken run of 200 characters tests an overlong line, and the 120 lines added below
    // make the text too long for a single page.
    in.featuresText = std::string(200, 'x') + "\r\n";
    for (int i = 0; i < 120; ++i)
        *in.featuresText += "line\r\n";
    // Eight rows, as many as the window's discharge grid has below its heading. The last length
    // has five digits, one more than a four-character field holds.
    for (int i = 1; i <= 8; ++i) {
        in.discharge.push_back({"1", "2.0"});
        in.lengths.push_back({"20", i == 8 ? "12345" : "88"});
    }
    in.picture = {"Image15", 1700, 1000, in.model.model};
    ReportPrinter p;
    printDriplineReport(p, in);
    EXPECT_GT(p.pageCount(), 1);
    EXPECT_TRUE(p.findText("12345"));
    // The bottom of a run is its top plus the line height at its own font size. Checking this on
    // every page shows that the text moves to a new page before it would pass the lower edge.
    for (const ReportPage &page : p.pages())
        for (const TextRun &r : page.texts)
            EXPECT_LE(r.y + ReportPrinter::lineHeightAt(r.font.size), p.pageHeight()) << r.text;
}

} // namespace
