/*
 * Builds a window whose pictures, menu entries and offer list lead to the other windows of the
 * program, and runs its clicks. The constructor makes the controls and ties them to their
 * handlers; Form_Load then puts the window and the shared state back to starting values, so it
 * relies on controls the constructor has made. A handler leaves what the next window needs in the
 * shared state and opens that window by name. Where it also leaves this window, it does so only
 * after open() has returned true. The requirements panel is built along with the rest and stays
 * hidden until Label15_Click().
 */
#include "app/catalcd.h"

#include "app/installer.h"
#include "app/shared_state.h"
#include "app/shell_texts.h"
#include "catalogue/product_handoff.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(catalcd)

namespace {
// Colours are written blue, green, red from the high byte down: 0xC00000 is blue 192, and 0xC0FFFF
// is blue 192 with full green and red, a pale yellow.
constexpr quint32 kCaptionBlue = 0xC00000; // &H00C00000&
constexpr quint32 kStripYellow = 0xC0FFFF; // &H00C0FFFF&
constexpr quint32 kWindowGreen = 0xC0FFC0; // &H00C0FFC0&
// requirementsNow() reads the chosen criterion back by comparing Label23's colour with blue 192,
// so this value and that comparison must change together.
constexpr quint32 kCriterionOn = 0xC00000; // the criterion in use
constexpr quint32 kCriterionOff = 0x8000;  // the other one

void showNotices(const std::vector<InstallNotice> &notices) {
    for (const InstallNotice &n : notices)
        msgBox(std::string_view(n.text), QString::fromStdString(n.title));
}
} // namespace

catalcd::catalcd() {
    setCaption("Product Catalogue -Group Selection");
    setBackColor(kWindowGreen);
    setTwipsSize(9800, 7400);

    Picture2 = groupPicture(PictureBox::Lawn, Label1, "Lawn and Garden Sprinklers");
    Picture4 = groupPicture(PictureBox::Sprinkler, Label2, "Agricultural Sprinklers");
    Picture3 = groupPicture(PictureBox::Micro, Label4, "Micro Sprinklers");
    Picture1 = groupPicture(PictureBox::Dripline, Label5, "Driplines");
    Picture3->moveTwips(3600, 3020);
    Picture1->moveTwips(6600, 3020);
    Picture2->moveTwips(3600, 220);
    Picture4->moveTwips(6600, 220);

    Label3 = new Label(this, "To Select Product Group - Click on Group Window");
    Label3->setTwipsGeometry(3600, 5640, 6080, 360);
    Label3->setFontName("Arial");
    Label3->setFontSize(12);
    Label3->setFontBold(true);
    Label3->setFontItalic(true);
    Label3->setForeColor(kCaptionBlue);

    // The entries stand 720 twips apart but are 735 high, so neighbours overlap by 15 twips: the
    // first runs from 840 to 1575 and the second starts at 1560.
    Picture10 = menuEntry(840, Label18, "Main / Submain");
    Picture9 = menuEntry(1560, Label17, "Hydraulic  Analysis");
    Picture8 = menuEntry(2280, Label16, "Self  Distribution  Test");
    Picture7 = menuEntry(3000, Label15, "Define Irrigation Requirements");
    Picture11 = menuEntry(3720, Label14, "Movies ");
    Picture6 = menuEntry(4440, Label11, "Back to Main");
    Picture5 = menuEntry(5160, Label13, "Load program to PC");

    Label10 = new Label(this, "Exit Help");
    Label10->setTwipsGeometry(120, 360, 1100, 255);
    Label9 = new Label(this, "Help");
    Label9->setTwipsGeometry(240, 360, 700, 255);
    for (Label *l : {Label9, Label10}) {
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
    }
    // "Help" and "Exit Help" overlap on the form, so only one of them may show at a time.
    Label10->hide();

    SSPanel1 = new SSPanel(this);
    SSPanel1->setTwipsGeometry(3200, 200, 6300, 5350);
    helptext = new TextBox(SSPanel1, true);
    helptext->setTwipsGeometry(120, 120, 6060, 5110);
    helptext->setBorder(false);
    helptext->setVerticalScrollBar(true);
    helptext->setBackColor(0xE0E0E0);
    helptext->setForeColor(0xFF0000);
    helptext->setFontBold(true);
    helptext->setText(" ");
    SSPanel1->hide();

    // Has to run in the constructor: Form_Load fills Text4 and Text8, colours Label22 and Label23
    // and hides SSPanel2 and SSPanel3, which are all made in this call.
    buildSearchPanels();

    help_.setLabels(Label9, Label10);
    help_.setBox(helptext, SSPanel1);
    help_.setTextBase([] { return std::string("prodrang"); });
    help_.hideAlways({Picture1, Picture2, Picture3, Picture4});

    // Only the pictures open the product groups; their caption strips do not.
    onClick({Picture1}, [this] { Picture1_Click(); });
    onClick({Picture3}, [this] { Picture3_Click(); });
    onClick({Picture2}, [this] { Picture2_Click(); });
    onClick({Picture4}, [this] { Picture4_Click(); });
    onClick({Label18, Picture10}, [this] { Label18_Click(); });
    onClick({Label17, Picture9}, [this] { Label17_Click(); });
    onClick({Label16, Picture8}, [this] { Label16_Click(); });
    onClick({Label15, Picture7}, [this] { Label15_Click(); });
    onClick({Label14, Picture11}, [this] { Label14_Click(); });
    onClick({Label11, Picture6}, [this] { Label11_Click(); });
    onClick({Label13, Picture5}, [this] { Label13_Click(); });
    onClick({Label9}, [this] { Label9_Click(); });
    onClick({Label10}, [this] { Label10_Click(); });
}

// Sets the size but no place: the caller moves the picture. The caption label is handed back
// through strip, a reference to the member pointer, and covers the lowest 300 twips, from 2000 to
// 2300.
PictureBox *catalcd::groupPicture(PictureBox::Kind kind, Label *&strip, const QString &caption) {
    auto *p = new PictureBox(this);
    p->resizeTwips(2550, 2300);
    p->setPlaceholder(kind);
    strip = new Label(p, caption);
    strip->setTwipsGeometry(0, 2300 - 300, 2550, 300);
    strip->setBackColor(kStripYellow);
    strip->setAlignment(Label::AlignCenter);
    strip->setFontName("Arial");
    strip->setFontBold(true);
    strip->setBorder(true);
    return p;
}

// The label is a child of the picture, so its place counts from the picture's corner and hiding
// the picture hides its caption too.
PictureBox *catalcd::menuEntry(double top, Label *&label, const QString &caption) {
    auto *p = new PictureBox(this);
    p->setTwipsGeometry(120, top, 3015, 735);
    p->setPlaceholder(PictureBox::Button);
    p->setBackColor(0xD8F4FF);
    p->setBorder(false);
    label = new Label(p, caption);
    label->setTwipsGeometry(240, 270, 2700, 270);
    label->setFontBold(true);
    label->setForeColor(kCaptionBlue);
    return p;
}

// Handlers that leave this window test the result before they unload it, so a window that cannot
// be opened leaves the user here.
bool catalcd::open(const char *name) {
    return Forms::show(name);
}

void catalcd::Form_Load() {
    SharedState &s = shared();
    setTwipsSize(9800, 7400);
    Picture3->moveTwips(3600, 3020);
    Picture1->moveTwips(6600, 3020);
    Picture2->moveTwips(3600, 220);
    Picture4->moveTwips(6600, 220);
    Picture5->hide();

    // Requirements search reset: a precision left by an earlier visit goes
    // back to 20; a recorded tunnel layout without one starts at 70.
    auto &A = s.RequirementsTable;
    // Neither case runs when A(15, 1) already holds a number; the box of a newly built window then
    // still has its "20", and an earlier 35 becomes 20 below.
    if (A(15, 1).num() == 0 && A(20, 1).num() > 0)
        Text8->setText("70");
    else if (A(15, 1).num() == 0 && A(20, 1).num() == 0)
        Text8->setText("20");
    // Written directly, because a box that already holds "20" runs no change rule when it is given
    // "20" again.
    A(15, 1) = Val(Text8->textBytes());

    s.HelpLevel = 0;
    s.OfferDischarge = 0;
    // Colour and lower limit go together: CU is chosen with 85, the same pair Label22_Click()
    // sets.
    Label23->setForeColor(kCriterionOff);
    Label22->setForeColor(kCriterionOn);
    Text4->setText("85");

    for (const char *name : {"form2cd", "Form3cd", "Form4cd", "Form5cd"})
        Forms::unload(name);

    SSPanel1->moveTwips(3200, 200);
    SSPanel1->hide();
    SSPanel2->hide();
    SSPanel3->hide();
    SSPanel2->moveTwips(2900, 250);
    SSPanel3->moveTwips(0, 200);
    centreOnScreen();
    Picture11->setVisible(mediaEnabled(s.MediaFlag));
    // The file name that holds until grid4_Click() replaces it with the one of the chosen offer.
    s.DistributionFileName = "zradus";
    Forms::unload("vimro");

    // With the program installed the desktop shortcut to it is made again at
    // every opening; elsewhere the installer entry is offered.
    if (installedCopyPresent(installer().paths)) {
        showNotices(makeShortcut(installer()));
    } else {
        Picture5->show();
        Label13->show();
    }
}

// The unit system is settled before the window opens, but ReturnTag is written only after success,
// so a failed opening keeps the earlier tag. Unloading comes last, so nothing touches this window
// after it. The three other picture handlers keep the same order with their own unit value and
// tag.
void catalcd::Picture1_Click() {
    refineUnitSystem(shared().UnitSystem, 1);
    if (!open("Form5cd"))
        return;
    shared().ReturnTag = "fo5";
    Forms::unload(this);
}

void catalcd::Picture3_Click() {
    refineUnitSystem(shared().UnitSystem, 1.5);
    if (!open("Form3cd"))
        return;
    shared().ReturnTag = "fo3";
    Forms::unload(this);
}

void catalcd::Picture2_Click() {
    refineUnitSystem(shared().UnitSystem, 2);
    if (!open("Form4cd"))
        return;
    shared().ReturnTag = "fo4";
    Forms::unload(this);
}

void catalcd::Picture4_Click() {
    refineUnitSystem(shared().UnitSystem, 2);
    if (!open("form2cd"))
        return;
    shared().ReturnTag = "fo2";
    Forms::unload(this);
}

void catalcd::Label18_Click() {
    if (!open("haydrcd"))
        return;
    shared().ReturnTag = "cat";
    Forms::unload(this);
}

// Tag and hand-off are written before open(), so hadarrcd finds them while it loads; they stay
// written if the opening fails.
void catalcd::Label17_Click() {
    SharedState &s = shared();
    s.ReturnTag = "cat";
    writeNoProductHandoff(s);
    if (open("hadarrcd"))
        Forms::unload(this);
}

// Empties the model, nozzle, pressure and discharge that an offer opened by grid4_Click() leaves
// behind, so the test window starts without a product.
void catalcd::Label16_Click() {
    SharedState &s = shared();
    s.SelectedNozzle = "";
    s.SelectedModel = "";
    s.SelectedPressureText = "";
    s.ScratchText = "";
    s.SelectedDischargeText = "";
    s.ReturnTag = "cat";
    refineUnitSystem(s.UnitSystem, 2);
    if (open("pizraducd"))
        Forms::unload(this);
}

// The result is not used: this window stays loaded whether or not the other one opens.
void catalcd::Label14_Click() {
    open("Mouvies");
}

void catalcd::Label11_Click() {
    if (open("vimro"))
        Forms::unload(this);
}

void catalcd::Label13_Click() {
    showNotices(installProgram(installer()));
}

void catalcd::Label9_Click() {
    help_.showHelp(shared().UnitSystem);
}

void catalcd::Label10_Click() {
    help_.exitHelp();
}
