/*
 * Runs the dripline catalogue as one window with three views: the group menu in Frame3, a column
 * of model pictures at the right, and the features text or tables of a chosen model. The
 * constructor builds the controls and wires the clicks; Form_Load then arranges them for the group
 * menu, and Label45_Click runs it again to return there. Label44_Click swaps text and tables by a
 * counter. Label43_Click gathers the model and the rows chosen in the grids and writes them to
 * shared state before it opens the lateral window afresh, because that window reads them when it
 * loads.
 */
#include "catalogue/Form5cd.h"

#include "app/shared_state.h"
#include "catalogue/leave_catalogue.h"
#include "catalogue/product_handoff.h"
#include "common/help_panel.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(Form5cd)

namespace {
constexpr quint32 kWindowYellow = 0xC0FFFF; // light yellow
constexpr quint32 kCaptionBlue = 0xC00000;  // dark blue
constexpr quint32 kMenuGreen = 0xC0FFC0;    // light green
constexpr quint32 kTablesGrey = 0xEAE4EF;   // pale grey

template <class T> T *named(T *c, const char *name) {
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void windowFont(Control *c) {
    c->setFontName("Arial");
    c->setFontSize(8.25);
    c->setFontBold(true);
}

Label *captionLabel(QWidget *parent, const char *name, const char *text, double left, double top,
                    double width, double height = 300) {
    auto *l =
        named(placeTwips<Label>(parent, left, top, width, height, QString::fromLatin1(text)), name);
    windowFont(l);
    return l;
}

Image *picture(QWidget *parent, const char *name, PictureBox::Kind kind, const char *label,
               double left, double top, double width, double height) {
    auto *p = named(placeTwips<Image>(parent, left, top, width, height), name);
    p->setPlaceholder(kind, QString::fromLatin1(label));
    return p;
}

// Places of the model column: left 7800; pictures with their caption labels.
struct ColumnPlace {
    // A pointer to a member says which control is meant without needing a window, so the tables
    // below can be constants; this->* finds the control in the window at hand.
    Image *Form5cd::*picture;
    double top;
    double height;
};
struct LabelPlace {
    Label *Form5cd::*label;
    double top;
};
// The column runs from 7800 to 9500 twips in a window 9800 wide.
constexpr double kColumnLeft = 7800;
constexpr double kColumnWidth = 1700;
// Tops repeat, such as 2500 for Image7, Image9 and Image13, because different groups use the same
// column in turn. A column picture missing from this table would be neither placed nor hidden by
// the two loops that read it.
const ColumnPlace kColumnPictures[] = {
    {&Form5cd::Image2, 500, 1000},   {&Form5cd::Image5, 2000, 1000},
    {&Form5cd::Image4, 3500, 1000},  {&Form5cd::Image7, 2500, 1000},
    {&Form5cd::Image8, 1000, 800},   {&Form5cd::Image9, 2500, 800},
    {&Form5cd::Image11, 4000, 1000}, {&Form5cd::Image12, 1000, 1000},
    {&Form5cd::Image13, 2500, 1000}, {&Form5cd::Image14, 4000, 1000},
    {&Form5cd::Image15, 500, 1000},  {&Form5cd::Image38, 2000, 1000},
    {&Form5cd::Image16, 3500, 1000}, {&Form5cd::Image17, 5000, 1000},
    {&Form5cd::Image27, 400, 1000},  {&Form5cd::Image30, 1900, 1000},
    {&Form5cd::Image28, 3400, 1000}, {&Form5cd::Image29, 4900, 1000},
};
// A caption stands just under its picture: Image2 ends at 500 + 1000 = 1500, so Label2 stands at
// 1550. When a picture's top or height changes, its label's top has to change here too.
const LabelPlace kColumnLabels[] = {
    {&Form5cd::Label2, 1550},  {&Form5cd::Label8, 3050},  {&Form5cd::Label4, 4550},
    {&Form5cd::Label10, 3550}, {&Form5cd::Label11, 1800}, {&Form5cd::Label12, 3300},
    {&Form5cd::Label14, 5100}, {&Form5cd::Label15, 2050}, {&Form5cd::Label16, 3700},
    {&Form5cd::Label17, 5150}, {&Form5cd::Label18, 1600}, {&Form5cd::Label47, 3100},
    {&Form5cd::Label31, 3100}, {&Form5cd::Label19, 4600}, {&Form5cd::Label20, 6100},
};

// The regular models' pictures and the captions under them: a picture reads
// as its caption in the units in use.
struct CaptionedPicture {
    Image *Form5cd::*picture;
    Label *Form5cd::*label;
};
// The PC pictures are left out, so namePicturesAfterCaptions does not change their text.
const CaptionedPicture kCaptionedPictures[] = {
    {&Form5cd::Image2, &Form5cd::Label2},
    {&Form5cd::Image5, &Form5cd::Label8},
    {&Form5cd::Image4, &Form5cd::Label4},
    {&Form5cd::Image7, &Form5cd::Label10},
};

struct UsCaption {
    Label *Form5cd::*label;
    const char *us;
};
// The metric counterparts are given in buildModelColumn, so a new model needs its text in both
// places.
const UsCaption kUsCaptions[] = {
    {&Form5cd::Label2, "16/.3"},       {&Form5cd::Label4, "16/1"},
    {&Form5cd::Label8, "16/.5"},       {&Form5cd::Label10, "20/.5"},
    {&Form5cd::Label11, "16/.42 PC"},  {&Form5cd::Label12, "16/.55 PC"},
    {&Form5cd::Label14, "16/1.00 PC"}, {&Form5cd::Label15, "20/.42 PC"},
    {&Form5cd::Label16, "20/.58 PC"},  {&Form5cd::Label17, "20/1.00 PC"},
};
} // namespace

// wireHandlers stays last because it connects and registers controls that the four build steps
// create; before them the pointers are not set.
Form5cd::Form5cd() {
    setCaption("Driplines");
    setBackColor(kWindowYellow);
    setTwipsSize(9800, 7400);
    buildGroupMenu();
    buildModelColumn();
    buildPanels();
    buildToolbar();
    wireHandlers();
}

// Places here are measured from Frame3, so hiding or moving the frame takes the whole menu along.
void Form5cd::buildGroupMenu() {
    Frame3 = named(placeTwips<Frame>(this, 200, 200, 7500, 6150), "Frame3");
    Frame3->setBackColor(kMenuGreen);
    // A heading is 560 high while pictures such as Image10 begin at 480, so the two overlap by 80
    // twips; the opaque background keeps the second line readable there.
    auto heading = [this](const char *name, const char *text, double left) {
        // Two lines each, over the top edge of the pictures below.
        Label *l = captionLabel(Frame3, name, text, left, 0, 1800, 560);
        l->setFontSize(12);
        l->setForeColor(kCaptionBlue);
        l->setBackColor(kMenuGreen);
        l->setTransparent(false);
        return l;
    };
    Label5 = heading("Label5", "VimroVek Driplines", 0);
    Label7 = heading("Label7", "PC      Driplines", 1800);
    Label13 = heading("Label13", "Thin Walled Driplines", 3840);
    Label32 = heading("Label32", "  Talmiro Driplines", 5760);
    Label32->setTransparent(true);
    // From 5760 the usual width of 1800 would end at 7560, past the frame's 7500; 1740 ends
    // exactly on it.
    Label32->resizeTwips(1740, 560); // inside the frame's right edge

    using K = PictureBox::Kind;
    Image10 = picture(Frame3, "Image10", K::Dripline, "", 0, 480, 1700, 1080);
    Image18 = picture(Frame3, "Image18", K::Dripline, "", 0, 3240, 1700, 1080);
    Image19 = picture(Frame3, "Image19", K::Dripline, "PC", 1920, 480, 1700, 1080);
    Image20 = picture(Frame3, "Image20", K::Dripline, "PC", 1920, 3120, 1700, 1080);
    Image21 = picture(Frame3, "Image21", K::Dripline, "", 3840, 600, 1700, 720);
    Image22 = picture(Frame3, "Image22", K::Dripline, "", 3840, 1920, 1700, 720);
    Image23 = picture(Frame3, "Image23", K::Dripline, "", 3840, 3240, 1700, 720);
    Image31 = picture(Frame3, "Image31", K::Dripline, "", 6000, 480, 1440, 720);
    Image32 = picture(Frame3, "Image32", K::Dripline, "", 5760, 1920, 1680, 720);
    Image33 = picture(Frame3, "Image33", K::Dripline, "", 5760, 3240, 1680, 720);
    Image25 = picture(Frame3, "Image25", K::Dripline, "", 0, 4800, 1700, 840);
    Image26 = picture(Frame3, "Image26", K::Dripline, "", 1920, 4800, 1700, 840);

    auto groupCaption = [this](const char *name, const char *text, double left, double top,
                               double width) {
        Label *l = captionLabel(Frame3, name, text, left, top, width, 300);
        l->setFontSize(9.75);
        l->setAlignment(Label::AlignCenter);
        return l;
    };
    Label22 = groupCaption("Label22", "Vek 4735", 0, 1560, 1700);
    Label23 = groupCaption("Label23", "Vek 20 mm", 0, 4200, 1700);
    Label24 = groupCaption("Label24", "PC 16 mm", 1920, 1560, 1700);
    Label25 = groupCaption("Label25", "PC 20 mm", 1920, 4200, 1700);
    Label26 = groupCaption("Label26", "Bix", 3840, 1320, 1700);
    Label27 = groupCaption("Label27", "Nuv", 3840, 2640, 1700);
    Label28 = groupCaption("Label28", "Zub", 3840, 3960, 1700);
    Label33 = groupCaption("Label33", "        Drav        10, 25, 35", 6120, 1200, 1320);
    Label35 = groupCaption("Label35", "          Huv        35 mil", 6240, 2640, 1200);
    Label34 = groupCaption("Label34", "       Fub        16/20 mm", 6240, 3960, 1200);
    // These captions run to a second line, so they get 500 in height instead of the 300 from
    // groupCaption, and keep their widths.
    for (Label *l : {Label33, Label34, Label35})
        l->resizeTwips(l->widthTwips(), 500);
    Label29 = captionLabel(Frame3, "Label29", "Tavik Vek 16", 0, 5640, 1700);
    Label30 = captionLabel(Frame3, "Label30", "Tavik Vek 20", 1920, 5640, 1700);
    for (Label *l : {Label29, Label30})
        l->setAlignment(Label::AlignCenter);

    // Picture6 is a child of Frame3, so the way back to the groups is hidden along with the menu.
    // Its caption is in turn a child of the picture and is placed relative to it.
    Picture6 = named(placeTwips<PictureBox>(Frame3, 3840, 5160, 3015, 735), "Picture6");
    Picture6->setPlaceholder(PictureBox::Button);
    Picture6->setBorder(false);
    Label46 = captionLabel(Picture6, "Label46", " Back to Group Selection", 240, 240, 2700, 270);
    Label46->setForeColor(kCaptionBlue);
    // In Qt a sibling widget made later lies on top, and the pictures were made after the
    // headings, so the headings are raised to stay visible where they overlap.
    for (Label *l : {Label5, Label7, Label13, Label32})
        l->raise();
}

// Pictures and labels made through the two helpers start at top 0; placeModelColumn gives them
// their real places when the window loads, and a height of 800 instead of 1000 to Image8 and
// Image9.
void Form5cd::buildModelColumn() {
    using K = PictureBox::Kind;
    auto model = [this](const char *name, const char *label) {
        return picture(this, name, K::Dripline, label, kColumnLeft, 0, kColumnWidth, 1000);
    };
    Image2 = model("Image2", "16/1");
    Image5 = model("Image5", "16/2");
    Image4 = model("Image4", "16/4");
    Image7 = model("Image7", "20/2");
    Image8 = model("Image8", "PC");
    Image9 = model("Image9", "PC");
    Image11 = model("Image11", "PC");
    Image12 = model("Image12", "PC");
    Image13 = model("Image13", "PC");
    Image14 = model("Image14", "PC");
    Image15 = model("Image15", "");
    Image38 = model("Image38", "");
    Image16 = model("Image16", "");
    Image17 = model("Image17", "");
    Image27 = model("Image27", "");
    Image30 = model("Image30", "");
    Image28 = model("Image28", "");
    Image29 = model("Image29", "");

    auto label = [this](const char *name, const char *text) {
        Label *l = captionLabel(this, name, text, kColumnLeft, 0, kColumnWidth);
        l->setAlignment(Label::AlignCenter);
        return l;
    };
    // The texts of the first ten labels are metric; writeUsCaptions replaces them at load when
    // UnitSystem is not 0.
    Label2 = label("Label2", "16/1");
    Label8 = label("Label8", "16/2");
    Label4 = label("Label4", "16/4");
    Label10 = label("Label10", "20/2");
    Label11 = label("Label11", "16/1.6 P.C.");
    Label12 = label("Label12", "16/2.1 P.C.");
    Label14 = label("Label14", "16/3.8 P.C.");
    Label15 = label("Label15", "20/1.6 P.C.");
    Label16 = label("Label16", "20/2.2 P.C.");
    Label17 = label("Label17", "20/3.8 P.C.");
    Label18 = label("Label18", " ");
    Label47 = label("Label47", " ");
    Label31 = label("Label31", " ");
    Label19 = label("Label19", " ");
    Label20 = label("Label20", " ");

    // The Talmiro models keep the places of the window's design.
    Image34 = picture(this, "Image34", K::Dripline, "", kColumnLeft, 500, kColumnWidth, 1000);
    // The three Talmiro pictures stand 1800 apart and are not in the column tables, so Form_Load
    // has to hide them and their captions on its own.
    Image35 = picture(this, "Image35", K::Dripline, "", kColumnLeft, 2300, kColumnWidth, 1000);
    Image36 = picture(this, "Image36", K::Dripline, "", kColumnLeft, 4100, kColumnWidth, 1000);
    Label36 = captionLabel(this, "Label36", " ", kColumnLeft, 1550, kColumnWidth);
    Label37 = captionLabel(this, "Label37", " ", kColumnLeft, 3350, kColumnWidth);
    Label38 = captionLabel(this, "Label38", " ", kColumnLeft, 5150, kColumnWidth);

    SSCommand1 = named(placeTwips<SSCommand>(this, 8160, 1480, 1400, 500, "3.0 L/H"), "SSCommand1");
    SSCommand2 = named(placeTwips<SSCommand>(this, 8160, 870, 1400, 500, "1.7 L/H"), "SSCommand2");
    Option1 = named(placeTwips<OptionButton>(this, 7800, 6000, 900, 255, "Bix "), "Option1");
    Option2 = named(placeTwips<OptionButton>(this, 7800, 6255, 900, 255, "Nuv "), "Option2");
    Option3 = named(placeTwips<OptionButton>(this, 7800, 6510, 900, 255, "Zub"), "Option3");
    Option4 =
        named(placeTwips<OptionButton>(this, 8700, 6000, 1000, 255, "Tavik Vek 16"), "Option4");
    Option5 =
        named(placeTwips<OptionButton>(this, 8700, 6255, 1000, 255, "Tavik Vek 20"), "Option5");
    Image24 = picture(this, "Image24", K::Dripline, "", 200, 200, kColumnWidth, 1000);
    Image24->hide();
    List1 = named(placeTwips<ListBox>(this, 7800, 6000, 900, 400), "List1");
    List2 = named(placeTwips<ListBox>(this, 7800, 6000, 900, 400), "List2");
    List3 = named(placeTwips<ListBox>(this, 7800, 6000, 900, 400), "List3");
    Timer1 = new TimerControl(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(0);
}

void Form5cd::buildPanels() {
    Panel3D2 = named(placeTwips<SSPanel>(this, 3200, 500, 6300, 5900), "Panel3D2");
    Panel3D2->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    windowFont(Panel3D2);
    Panel3D2->setForeColor(kCaptionBlue);
    text1 = named(new TextBox(Panel3D2, true), "text1");
    text1->setTwipsGeometry(120, 420, 6060, 5360);
    text1->setVerticalScrollBar(true);
    text1->setLocked(true);
    text1->setFontName("Arial");
    text1->setFontSize(8.25);

    // Frame1 and Frame2 take the same place and are shown in turn. Frame1 pairs a pressure table
    // with one of spacing and length; Frame2 holds Grid3, which gives spacing and length alone for
    // the compensated lines.
    Frame1 = named(placeTwips<Frame>(this, 3000, 1100, 6000, 3600), "Frame1");
    Frame1->setBackColor(kTablesGrey);
    Label6 = captionLabel(Frame1, "Label6",
                          "Discharge relative to pressure                Maximum lateral Length On "
                          "flat ",
                          240, 300, 5640, 255);
    // Continues the right half of Label6 on a second line and starts at 3120, where Grid2 below it
    // starts too.
    Label21 =
        captionLabel(Frame1, "Label21", "Ground (With=10% Flow Variation)", 3120, 560, 2760, 255);
    Grid1 = named(new Grid(Frame1), "Grid1");
    Grid1->setTwipsGeometry(240, 900, 2235, 2400);
    Grid2 = named(new Grid(Frame1), "Grid2");
    Grid2->setTwipsGeometry(3120, 900, 2235, 2400);
    for (Grid *g : {Grid1, Grid2}) {
        g->setCols(2);
        g->setFixedCols(0);
        g->setRows(7);
        // Without scroll bars a row below the grid's edge is hard to reach, so the row count and
        // the height of 2400 have to agree.
        g->setScrollBars(Grid::ScrollBarsMode::None);
    }

    Frame2 = named(placeTwips<Frame>(this, 3000, 1100, 6000, 3600), "Frame2");
    Frame2->setBackColor(kTablesGrey);
    Grid3 = named(new Grid(Frame2), "Grid3");
    Grid3->setTwipsGeometry(1380, 700, 3235, 2400);
    Grid3->setCols(2);
    Grid3->setFixedCols(0);
    Grid3->setRows(9);
    Grid3->setScrollBars(Grid::ScrollBarsMode::None);

    s = named(placeTwips<Label>(
                  this, 200, 6480, 9200, 360,
                  QString::fromLatin1("For Features And Performance - Click On Required Model")),
              "s");
    s->setFontName("Arial");
    s->setFontSize(12);
    s->setFontBold(true);
    s->setFontItalic(true);
    s->setForeColor(kCaptionBlue);

    SSPanel1 = named(placeTwips<SSPanel>(this, 2000, 500, 7500, 6200), "SSPanel1");
    helptext = named(new TextBox(SSPanel1, true), "helptext");
    helptext->setTwipsGeometry(120, 120, 7260, 5960);
    helptext->setVerticalScrollBar(true);
}

void Form5cd::buildToolbar() {
    // Entries stand 720 apart: 3240, 3960, 4680 and 5400. The label parameter is a reference to
    // the window's member, so one call sets the caption through it and the picture through the
    // return value.
    auto entry = [this](const char *pic, const char *lab, const char *text, double top,
                        Label *&label) {
        auto *p = named(placeTwips<PictureBox>(this, 120, top, 2760, 600), pic);
        p->setPlaceholder(PictureBox::Button);
        p->setBorder(false);
        label = captionLabel(p, lab, text, 180, 165, 2500, 270);
        label->setForeColor(kCaptionBlue);
        return p;
    };
    Picture4 = entry("Picture4", "Label44", " Performance Tables ", 3240, Label44);
    Picture3 = entry("Picture3", "Label43", "Hydraulic  Analysis", 3960, Label43);
    Picture2 = entry("Picture2", "Label40", "Print or Send to File", 4680, Label40);
    Picture5 = entry("Picture5", "Label45", "Back to Prodoct Group  ", 5400, Label45);

    // Help and Exit Help share one place, so one of them has to be hidden while the other shows;
    // Form_Load starts with Help.
    Label41 = captionLabel(this, "Label41", "Help", 240, 0, 700, 255);
    Label42 = captionLabel(this, "Label42", "Exit Help", 240, 0, 1100, 255);
    for (Label *l : {Label41, Label42})
        l->setForeColor(kCaptionBlue);
}

// Joins the clicks to their handlers and gives the help switch its controls. A caption lying on a
// toolbar picture gets the same handler as the picture, because a click there lands on the
// caption.
void Form5cd::wireHandlers() {
    help_.setLabels(Label41, Label42);
    help_.setBox(helptext, SSPanel1);
    // Given as a callback so that HelpLevel is read when Help needs the text base, as the level
    // can change while the window is open.
    help_.setTextBase([] { return catalogueHelpBase(shared().HelpLevel, "dripgrop", "dripline"); });
    // Exit Help puts these back in this order, each as Help found it.
    SharedState &st = shared();
    help_.rememberInText(Frame1, st.HelpSavedFrame1);
    help_.rememberInText(Frame2, st.HelpSavedFrame2);
    help_.rememberInText(Frame3, st.HelpSavedFrame3);
    help_.rememberInText(Panel3D2, st.HelpSavedPanel);
    help_.rememberInText(SSCommand1, st.HelpSavedButton1);
    help_.rememberInText(SSCommand2, st.HelpSavedButton2);

    onClick({Label41}, [this] { Label41_Click(); });
    onClick({Label42}, [this] { Label42_Click(); });
    onClick({Label44, Picture4}, [this] { Label44_Click(); });
    onClick({Label45, Picture5}, [this] { Label45_Click(); });
    onClick({Label46, Picture6}, [this] { Label46_Click(); });
    onClick({Label43, Picture3}, [this] { Label43_Click(); });
    onClick({Label40, Picture2}, [this] { Label40_Click(); });
    connect(Timer1, &TimerControl::Timer, this, &Form5cd::Timer1_Timer);

    onClick({Image10, Label22}, [this] { Image10_Click(); });
    onClick({Image18, Label23}, [this] { Image18_Click(); });
    onClick({Image19, Label24}, [this] { image19_Click(); });
    // The caption leaves ModelCode and the model captions as they are.
    onClick({Image20}, [this] { Image20_Click(); });
    onClick({Label25}, [this] {
        groupClick(Image20, {Image12, Label15, Image13, Label16, Image14, Label17});
    });
    for (Image *m :
         {Image2, Image4, Image5, Image7, Image8, Image9, Image11, Image12, Image13, Image14})
        onClick({m}, [this, m] { modelClick(m); });
    wireFamilies();
}

// Pictures get their size back as well as their place; labels are just moved and keep the size
// they have.
void Form5cd::placeModelColumn() {
    for (const ColumnPlace &p : kColumnPictures)
        (this->*p.picture)->setTwipsGeometry(kColumnLeft, p.top, kColumnWidth, p.height);
    for (const LabelPlace &p : kColumnLabels)
        (this->*p.label)->moveTwips(kColumnLeft, p.top);
}

void Form5cd::writeUsCaptions() {
    for (const UsCaption &c : kUsCaptions)
        (this->*c.label)->setCaption(c.us);
    SSCommand1->setCaption("0.75 gph");
    SSCommand2->setCaption("0.45 gph");
}

void Form5cd::namePicturesAfterCaptions() {
    for (const CaptionedPicture &c : kCaptionedPictures) {
        Image *picture = this->*c.picture;
        // The picture's own kind is passed back in, so its drawing stays the same and the text
        // alone follows the caption.
        picture->setPlaceholder(picture->kind(), (this->*c.label)->caption());
    }
}

// Works from the same two tables as placeModelColumn. The Talmiro pictures, the discharge buttons
// and the options are not in them, so Form_Load hides those separately.
void Form5cd::hideModelColumn() {
    for (const ColumnPlace &p : kColumnPictures)
        (this->*p.picture)->hide();
    for (const LabelPlace &p : kColumnLabels)
        (this->*p.label)->hide();
}

// Puts the window into its group menu view. It also runs from Label45_Click, on controls already
// in use, so whatever a group or a model may have left visible has to be hidden here and moved
// controls put back.
void Form5cd::Form_Load() {
    SharedState &st = shared();
    setTwipsSize(9800, 7400);
    centreOnScreen();
    Label42->hide();
    Label41->show();
    SSPanel1->moveTwips(2000, 500);
    SSPanel1->hide();
    for (ListBox *l : {List1, List2, List3})
        l->hide();
    Picture4->hide();
    Picture6->show();
    Picture5->hide();
    Picture3->hide();
    SSCommand1->hide();
    SSCommand2->hide();
    // Option1 is chosen on each load, so the option buttons start from a known choice when they
    // are next shown.
    Option1->setValue(true);
    for (OptionButton *o : {Option1, Option2, Option3, Option4, Option5})
        o->hide();
    Picture2->hide();
    s->show();
    Frame2->moveTwips(3000, 1100);
    Frame1->moveTwips(3000, 1100);
    Frame3->moveTwips(200, 200);
    Frame1->hide();
    Frame2->hide();
    Frame3->show();
    Panel3D2->moveTwips(3200, 500);
    Panel3D2->hide();
    placeModelColumn();
    // The captions are settled before namePicturesAfterCaptions runs, because that call copies
    // them: once the US texts are written, Image2 reads 16/.3 like its label.
    if (st.UnitSystem.num() != 0)
        writeUsCaptions();
    namePicturesAfterCaptions();
    s->moveTwips(200, 6480);
    hideModelColumn();
    for (QWidget *w :
         std::initializer_list<QWidget *>{Image34, Image35, Image36, Label36, Label37, Label38})
        w->hide();
    // The Talmiro group picture a model left on show would cover the group
    // menu's heading and first picture; it keeps its picture for the report.
    Image24->hide();
    // No button-dripper pipe is chosen yet; Label43_Click tests this pointer and sends no model
    // code while it is null.
    tavikPipe_ = nullptr;
    st.CategoryOrLayout = 0;
    refineUnitSystem(st.UnitSystem, kUSDripline);
}

void Form5cd::Label41_Click() {
    help_.showHelp(shared().UnitSystem);
}

// Frame3 is shown before the help switch restores the controls, so the saved state has the last
// word: a menu that was hidden when Help opened is hidden again.
void Form5cd::Label42_Click() {
    Frame3->show();
    help_.exitHelp();
}

// TablesToggle works in two pairs. At 0 and 2 the features text is on show, with Frame1 or Frame2
// next; at 1 and 3 that table is showing. From 2 a click shows Frame2 and gives 3, and the next
// click returns to the text and gives 2, so the model keeps its own frame.
void Form5cd::Label44_Click() {
    switch (TablesToggle) {
    case 0:
    case 2:
        (TablesToggle == 0 ? Frame1 : Frame2)->show();
        Panel3D2->hide();
        Label44->setCaption("Features Appliction");
        ++TablesToggle;
        break;
    default:
        Label44->setCaption("Performance Tables");
        Frame1->hide();
        Frame2->hide();
        Panel3D2->show();
        TablesToggle = TablesToggle == 1 ? 0 : 2;
        break;
    }
}

// HelpLevel goes back to 0 here because Form_Load does not set it; the group menu itself is
// brought back by Form_Load at the end.
void Form5cd::Label45_Click() {
    shared().HelpLevel = 0;
    Picture4->hide();
    Picture6->show();
    for (QWidget *w : {Picture5, Picture3, Picture2})
        w->hide();
    s->show();
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame2, Frame3, Panel3D2})
        w->hide();
    Form_Load();
}

void Form5cd::Label46_Click() {
    // The group window's load unloads this window in turn.
    Forms::show("catalcd");
    Forms::unload(this);
}

// Collects the hand-off in one struct and writes it in one call before the lateral window opens.
// Shared state is first refreshed from onShow_; with no model on show the values already there are
// used.
void Form5cd::Label43_Click() {
    SharedState &st = shared();
    // The lateral window's product options rewrite the model's constants when
    // it loads: the model on show is written again, whole.
    if (onShow_)
        storeDriplineChoice(st, *onShow_);
    // The row a grid reports chosen: the first row of its selection, which is
    // row 1 in a grid nobody clicked yet.
    auto chosen = [](const Grid *g) {
        // A selection from row 5 up to row 2 gives 2, and one at row 0, the heading, gives 1, so
        // heading texts are not handed on.
        return std::max(1, std::min(g->SelStartRow(), g->SelEndRow()));
    };
    auto cell = [](const Grid *g, int r, int c) { return Trim(g->textMatrixStd(r, c)); };
    AnalysisHandoff h;
    h.model = st.SelectedModel.str();
    // A button-dripper line names its pipe size by the model code; no other
    // dripline has a code the lateral reads.
    if (onShow_ && onShow_->tavik() && tavikPipe_)
        h.modelCode = tavikPipe_->modelCode;
    // Grid3 has spacing in column 0 and length in column 1 but no pressure, so a fixed one goes
    // along: 45 when UnitSystem is 1, otherwise 3.
    if (compensatedTables_) {
        h.pressure = st.UnitSystem.num() == 1 ? "45" : "3";
        h.spacing = cell(Grid3, chosen(Grid3), 0);
        h.length = cell(Grid3, chosen(Grid3), 1);
    } else {
        // Pressure and length come from separate selections: row 3 in Grid1 and row 5 in Grid2
        // give the pressure of row 3 with the spacing and length of row 5.
        h.pressure = cell(Grid1, chosen(Grid1), 0);
        h.spacing = cell(Grid2, chosen(Grid2), 0);
        h.length = cell(Grid2, chosen(Grid2), 1);
    }
    h.productCode = st.ProductCode.num();
    h.category = 0;
    h.spacingLengthCorrection = st.SpacingLengthCorrection.num();
    writeAnalysisHandoff(st, h);
    // The units are settled before showAfresh, since the new window starts from shared state as it
    // then stands.
    refineUnitSystem(st.UnitSystem, kUSDripline);
    showAfresh("hadarrcd");
}
