#pragma once
// The lawn and garden sprinkler catalogue: a board of eight model pictures;
// a model shows its features text and its performance table, and a row of
// the table is the working point handed on.

#include <functional>

#include "catalogue/lawn_table.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/help_switch.h"

struct LawnModel;

class Form4cd : public Form {
    Q_OBJECT
public:
    Form4cd();

    void Form_Load() override;

    // The eight model pictures, one sequence driven by the model table.
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Image5_Click();
    void Image6_Click();
    void Image7_Click();
    void Image8_Click();
    void Image11_Click();

    // The table filler, a plain procedure run by the model clicks.
    void Timer1_Timer();
    void Grid1_click();

    void Label17_Click(); // "Performance Tables" toggle (also Picture3)
    void Label13_Click(); // "Help"
    void Label14_Click(); // "Exit Help"
    void Label20_Click(); // "Back to Prodoct Group" (also Picture5)
    void Label21_Click(); // "Back to Group Selection" (also Picture6)
    void Label18_Click(); // "Hydraulic  Analysis" (also Picture4)
    void Label15_Click(); // "Distribution Uniformity " (also Picture1)
    void Label16_Click(); // "Print or Send to File" (also Picture2)

    // The model in hand and the working texts of the filler.
    const LawnTexts &lawn() const { return lawn_; }

    // Pictures Image1 to Image13 and their captions Label1 to Label12 by
    // number; null for numbers without one.
    Image *image(int n) const { return n >= 1 && n <= 13 ? images_[n] : nullptr; }
    Label *captionLabel(int n) const { return n >= 1 && n <= 12 ? captions_[n] : nullptr; }

    Label *Label13, *Label14;
    PictureBox *Picture3, *Picture1, *Picture4, *Picture2, *Picture5, *Picture6;
    Label *Label17, *Label15, *Label18, *Label16, *Label20, *Label21;
    Label *s;
    SSPanel *Panel3D2;
    TextBox *text1;
    Frame *Frame1;
    Grid *Grid1;
    Label *Label19;
    Image *Image10;
    SSPanel *SSPanel1;
    TextBox *helptext;
    TimerControl *Timer1;

private:
    void buildBoard();
    void buildToolbar();
    void buildPanels();
    void placeBoard();
    void modelClick(int picture);
    bool takeOverChosenRow();

    LawnTexts lawn_;
    HelpSwitch help_;
    Image *images_[14] = {};
    Label *captions_[13] = {};
};
