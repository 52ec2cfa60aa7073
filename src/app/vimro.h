#pragma once
// The start-up menu: unit choice, the information texts, the way into the
// catalogue and calculators, and the installation from the medium.

#include "platform/controls.h"
#include "platform/form.h"

class vimro : public Form {
    Q_OBJECT
public:
    vimro();

    void Form_Load() override;

    // Handlers, named as the menu's controls and events.
    void SSRibbon2_Click();
    void SSRibbon3_Click();
    void Label2_Click(); // "Read First" (and Image3)
    void Label4_Click(); // "Company Profile" (and Image5)
    void Label5_Click(); // "Global Network" (and Image6)
    void Label3_Click(); // " Catalog+Calculations " (and Image4)
    void Label6_Click(); // "Movies  " (and Image7)
    void Label9_Click(); // "      PDF Catalogs" (and Image1)
    void Label8_Click(); // "    Exit"
    void Timer1_Timer(); // the installer routine

    PictureBox *Picture2;
    PictureBox *Picture1;
    SSRibbon *SSRibbon2;
    SSRibbon *SSRibbon3;
    Label *Label1;
    Label *Label7;
    Image *Image3;
    Label *Label2;
    Image *Image4;
    Label *Label3;
    Image *Image5;
    Label *Label4;
    Image *Image6;
    Label *Label5;
    Image *Image1;
    Label *Label9;
    Image *Image7;
    Label *Label6;
    Image *Image2;
    Label *Label8;
    SSPanel *SSPanel2;
    TextBox *Text1;
    SSPanel *SSPanel1;
    TextBox *Text2;
    TimerControl *Timer1;

private:
    Label *captionLabel(QWidget *parent, const QString &text, double left, double top);
    Image *buttonPicture(QWidget *parent, double left, double top);
    void showInfo(TextBox *box, const char *file);
};
