#pragma once
// The product-group window: the hub from which every catalogue, calculator
// and analysis opens, and where every way back ends.

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/help_switch.h"

class catalcd : public Form {
    Q_OBJECT
public:
    catalcd();

    void Form_Load() override;

    void Picture1_Click(); // "Driplines"
    void Picture3_Click(); // "Micro Sprinklers"
    void Picture2_Click(); // "Lawn and Garden Sprinklers"
    void Picture4_Click(); // "Agricultural Sprinklers"
    void Label18_Click();  // "Main / Submain" (and Picture10)
    void Label17_Click();  // "Hydraulic  Analysis" (and Picture9)
    void Label16_Click();  // "Self  Distribution  Test" (and Picture8)
    void Label15_Click();  // "Define Irrigation Requirements" (and Picture7)
    void Label14_Click();  // "Movies " (and Picture11)
    void Label11_Click();  // "Back to Main" (and Picture6)
    void Label13_Click();  // "Load program to PC" (and Picture5)
    void Label9_Click();   // "Help"
    void Label10_Click();  // "Exit Help"
    void text8_Change();

    // Group pictures with their caption strips.
    PictureBox *Picture1, *Picture2, *Picture3, *Picture4;
    Label *Label1, *Label2, *Label4, *Label5;
    Label *Label3;
    // Menu entries: a picture box with its caption label.
    PictureBox *Picture10, *Picture9, *Picture8, *Picture7, *Picture11, *Picture6, *Picture5;
    Label *Label18, *Label17, *Label16, *Label15, *Label14, *Label11, *Label13;
    Label *Label9, *Label10;
    SSPanel *SSPanel1;
    TextBox *helptext;
    // The requirements search's panels and the inputs its reset touches.
    SSPanel *SSPanel3, *SSPanel2;
    Label *Label19;
    TextBox *Text8;
    TextBox *Text4;
    Label *Label22, *Label23;

private:
    PictureBox *groupPicture(PictureBox::Kind kind, Label *&strip, const QString &caption);
    PictureBox *menuEntry(double top, Label *&label, const QString &caption);
    // Opens a window from this one; false (after the "not available yet"
    // message) when that part of the program does not exist.
    bool open(const char *name);

    HelpSwitch help_;
};
