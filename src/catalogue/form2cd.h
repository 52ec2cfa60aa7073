#pragma once
// The agricultural sprinkler catalogue: a menu of four product groups, a
// panel of model pictures per group; a model shows its features text and its
// performance tables, and a row of a table is the working point handed on.

#include <functional>
#include <optional>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/help_switch.h"

struct SprinklerModel;
struct MiniFamily;
struct SharedState;

class form2cd : public Form {
    Q_OBJECT
public:
    form2cd();

    void Form_Load() override;

    // The group menu.
    void SSCommand1_Click(); // "Metal Sprinklers"
    void SSCommand2_Click(); // "Gun Sprinklers"
    void SSCommand3_Click(); // "TorbVelin Sprinklers"
    void SSCommand4_Click(); // "Plastic Sprinklers"

    // The twenty model pictures, one sequence driven by the model table.
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();
    void Image5_Click();
    void Image6_Click();
    void Image7_Click();
    void Image8_Click();
    void Image9_Click();
    void Image10_Click();
    void Image11_Click();
    void Image12_Click();
    void image13_Click();
    void image14_Click();
    void image15_Click();
    void image16_Click();
    void image19_Click();
    void Image22_Click();
    void Image23_Click();
    void Image24_Click();

    // The three mini-sprinkler families.
    void Image18_Click(); // "Belkor"
    void Image20_Click(); // "S Belkor"
    void image21_Click(); // "Pindu 10"

    // The model-file loader, a plain procedure of the window.
    void Timer1_Timer();
    // The ".tab" loader of the families, a plain procedure of the window.
    void Timer2_Timer();

    void Grid1_click();
    void Grid2_click();

    void Label27_Click(); // "Performance Tables" toggle (also Picture2)
    void Label5_Click();  // "Help"
    void Label29_Click(); // "Exit Help"
    void Label12_Click(); // "Back to Product Group" (also Picture7)
    void Label28_Click(); // "Hydraulic  Analysis" (also Picture3)
    void Label30_Click(); // "Distribution Uniformity " (also Picture1)
    void Label32_Click(); // "Print or Send to File" (also Picture6)

    // The panel array: 0 the group menu, 1 to 4 the group panels.
    SSPanel *SSPanel1(int k) const { return panels_[k]; }
    // Model pictures Image1 to Image24 by number (the three mini-sprinkler
    // families included); null for numbers without a picture.
    Image *image(int n) const { return images_[n]; }

    SSCommand *SSCommand1, *SSCommand2, *SSCommand3, *SSCommand4;
    SSPanel *Panel3D2;
    TextBox *text1;
    Frame *Frame1, *Frame2;
    Grid *Grid1, *Grid2;
    Image *Image17;
    PictureBox *Picture1, *Picture2, *Picture3, *Picture6, *Picture7;
    Label *Label27, *Label30, *Label28, *Label32, *Label12;
    Label *Label5, *Label29;
    SSPanel *SSPanel2;
    TextBox *helptext;
    Label *Label19, *s;

private:
    void buildGroupMenu();
    void buildGroupPanels();
    void buildFeaturesAndTables();
    void buildToolbar();
    void groupButton(int panel, double left, PictureBox *hidden);
    void modelClick(const char *picture);
    void familyClick(const char *picture);
    void writeRegulatedTable(const MiniFamily &f);
    void writeRegulatedHeader();
    int activeGroupPanel() const;
    bool takeOverIfNoRow(int rules);
    void keepRowInHand();
    void offerRowTest(std::optional<bool> rule, const SharedState &st);
    void offerDefaultRowTest();
    void restoreModelOffer();

    SSPanel *panels_[5] = {};
    Image *images_[25] = {};
    // The default rows of the model in hand, set again once its tables are
    // laid out (a row past the new table's end is clamped).
    int defaultRow1_ = 1;
    int defaultRow2_ = 0, defaultEndRow2_ = 0;
    HelpSwitch help_;
    // The code of the last model clicked, kept apart from ModelCode, which
    // a row click rewrites to the row's variant.
    std::string clickedCode_;
    // The row in hand as its click or take-over left it. The test window
    // writes over these shared values with its lists and boxes; a hand-off
    // writes them again from here.
    struct RowInHand {
        double row = 0;
        std::string record, nozzle, discharge;
    };
    RowInHand rowInHand_;
    // "Distribution Uniformity " is hidden only because the row in hand has
    // no test in the file: the model still offers it for its other rows.
    bool rowWithoutTest_ = false;
};
