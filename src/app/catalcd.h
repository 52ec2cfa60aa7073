#pragma once
// The product-group window: the hub from which every catalogue, calculator
// and analysis opens, and where every way back ends.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/help_switch.h"
#include "search/search_run.h"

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

    // The requirements search (its panel, search and hand-off).
    void Label19_Click();   // "Select Pattern 1-2"
    void Picture12_Click(); // its frame
    void Label22_Click();   // " CU"
    void Label23_Click();   // " DU"
    void Label20_Click();   // "Back" (and Image2)
    void Label21_Click();   // "Search"
    void Image1_Click();    // the strip of the "Search" frame: CU alone
    void Text1_Change();
    void text2_Change();
    void Text3_Change();
    void grid4_Click();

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
    // The requirements panel and the offer list.
    SSPanel *SSPanel3, *SSPanel2;
    PictureBox *Picture12;
    Label *Label19, *Label8, *Label6, *Label7, *Label32, *Label12, *Label29, *Label31;
    Label *Label27, *Label22, *Label23, *Label28, *Label21, *Label20, *Label30;
    TextBox *Text1, *Text2, *Text3, *Text6, *Text8, *Text4, *Text5;
    Image *Image1, *Image2;
    Grid *Grid4, *Grid3;
    // In place of the offer list when a search finds no offer: says so.
    Label *OfferMessage;

private:
    PictureBox *groupPicture(PictureBox::Kind kind, Label *&strip, const QString &caption);
    PictureBox *menuEntry(double top, Label *&label, const QString &caption);
    // Opens a window from this one; false (after the "not available yet"
    // message) when that part of the program does not exist.
    bool open(const char *name);
    void buildSearchPanels();
    void switchLayout(bool fromCaption);
    void search(bool cuOnly);
    // The requirements as the panel states them now.
    search::Requirements requirementsNow(bool cuOnly) const;
    // After a requirement changed: offers of other requirements go.
    void dropOffersOfOtherRequirements();
    void showOffers(const std::vector<std::array<std::string, 11>> &offers, bool tunnel);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The open-field spacings of the last search, which its offers were
    // rated for; 0 after a tunnel search.
    double offerSpacing_ = 0, offerLines_ = 0;
    // The requirements the offers on show meet (none while none are shown).
    std::optional<search::Requirements> searched_;
    // What the searches have said about the test files since this window was
    // loaded: a file found missing or damaged is told once, not at every search.
    std::vector<std::string> toldOfFiles_;

    HelpSwitch help_;
};
