/*
 * Runs the micro-sprinkler window of the catalogue: a menu of series pictures that gives way to
 * one series' performance table, its features text and, for some series, a frame of smaller
 * pictures. The constructor builds the controls once, and Form_Load puts them back to the menu
 * state and resets the shared values. A series picture leads through seriesClick, which stores the
 * file names in the shared state, loads the table through Timer1_Timer or Timer2_Timer, shows the
 * matching sub-pictures and ends in Grid1_click. Grid1_click and Grid2_click copy the picked row
 * into the shared state for other windows. Controls are also reached by number through images_ and
 * labels_, so those numbers must agree with the series, sub-model and part tables.
 */
#include "catalogue/Form3cd.h"

#include "app/shared_state.h"
#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "common/help_panel.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(Form3cd)

namespace {
// Colours are written blue, green, red from the high byte down, so 0xC00000 is a blue and 0xFFFF00
// is cyan.
constexpr quint32 kLightYellow = 0xC0FFFF;
constexpr quint32 kCyan = 0xFFFF00;
constexpr quint32 kCaptionBlue = 0xC00000;
constexpr quint32 kButtonFace = 0xD8F4FF;

// A picture's number in images_ with its place inside Frame2, in twips. Form_Load and seriesClick
// walk the same table, so a part added here is also moved, shown and created with the rest.
struct Place {
    int number;
    double left, top, width, height;
};
// The Garnoli parts in the sub-picture frame.
constexpr Place kParts[] = {
    {27, 240, 740, 630, 675},   {28, 240, 1440, 630, 675},  {29, 240, 2140, 630, 690},
    {30, 240, 2840, 630, 675},  {31, 240, 3540, 630, 675},  {32, 240, 4240, 630, 705},
    {33, 1080, 840, 630, 765},  {34, 1080, 1640, 630, 705}, {35, 1080, 2440, 630, 735},
    {36, 1080, 3240, 630, 795}, {37, 1080, 4100, 615, 735}};
// The ten 3970 sub-models, two columns of five under the frame's captions.
constexpr int kSubModels[] = {5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
// Captions under the series pictures.
struct CaptionPlace {
    // The number is the key into labels_, not a position in the series table.
    int label;
    double left, top;
};

std::string trimmed(const std::string &field) {
    return shownTrim(field);
}

// Shows the message each time it is called; tellMissingTable is what keeps it to one message per
// file.
void tableMessage(const std::string &name) {
    std::string t = "The performance table \"";
    t += name;
    t += "\" is not available; the table stays empty.\r\nPlease check that the program's data "
         "files are installed beside the program.";
    msgBox(std::string_view(t));
}
} // namespace

// The build calls come before the wiring because the onClick and connect lines use the pointers
// they create. For example Label18 to Label22 exist only after buildButtons, and Grid1 only after
// buildTables.
Form3cd::Form3cd() {
    setCaption("Micro - Sprinklers");
    setBackColor(kLightYellow);
    setTwipsSize(9800, 7400);
    buildSeries();
    buildTables();
    buildSubPictures();
    buildButtons();

    Label16 = new Label(this, "Help");
    Label17 = new Label(this, "Exit Help");
    // Both labels get the same place, so one of the two has to be hidden at a time; Form_Load
    // starts by hiding "Exit Help".
    for (Label *l : {Label16, Label17}) {
        l->setTwipsGeometry(360, 0, 1100, 255);
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
    }
    Label16->setObjectName("Label16");
    Label17->setObjectName("Label17");
    labels_[16] = Label16;
    labels_[17] = Label17;

    s = new Label(this, " Click On Required Model");
    s->setObjectName("s");
    s->setTwipsGeometry(5640, 5400, 3000, 300);
    s->setFontBold(true);
    s->setForeColor(kCaptionBlue);

    helptext = new TextBox(this, true);
    helptext->setObjectName("helptext");
    helptext->setTwipsGeometry(3100, 200, 6255, 5295);
    helptext->setVerticalScrollBar(true);
    helptext->hide();

    help_.setLabels(Label16, Label17);
    help_.setBox(helptext);
    // The text base is handed over as a function, not as a finished string, because HelpLevel
    // changes while the window is open.
    help_.setTextBase([] { return catalogueHelpBase(shared().HelpLevel, "micgroup", "micrspr"); });
    onClick({Label16}, [this] { Label16_Click(); });
    onClick({Label17}, [this] { Label17_Click(); });
    // The caption lies on top of its button picture, so both are wired to one handler; otherwise a
    // click on the words could miss the button.
    onClick({Label19, Picture2}, [this] { Label19_Click(); });
    onClick({Label20, Picture3}, [this] { Label20_Click(); });
    onClick({Label18, Picture1}, [this] { Label18_Click(); });
    onClick({Label21, Picture4}, [this] { Label21_Click(); });
    onClick({Label22}, [this] { Label22_Click(); });
    onClick({Picture5}, [this] { Picture5_Click(); });
    for (const SubModel &m : subModels()) {
        // The number is copied into the lambda, which outlives the loop variable.
        const int n = m.picture;
        onClick({images_[n]}, [this, n] { subModelClick(n); });
    }
    onClick({Image4}, [this] { Image4_Click(); });
    for (int n = 22; n <= 26; ++n) {
        onClick({images_[n]}, [this, n] { colourClick(n); });
        connect(images_[n], &Control::MouseMove, this, [this, n] { colourMouseMove(n); });
    }
    for (const GarnoliPart &part : garnoliParts()) {
        const int n = part.picture;
        onClick({images_[n]}, [this, n] { partClick(n); });
        connect(images_[n], &Control::MouseMove, this, [this, n] { partMouseMove(n); });
    }
    onClick({Image3}, [this] { Image3_Click(); });
    // Moving over the bare part of the frame, off the small pictures, brings the features text
    // back.
    connect(Frame2, &Control::MouseMove, this, [this] { Frame2_MouseMove(); });
    connect(Grid1, &Grid::Click, this, &Form3cd::Grid1_click);
    connect(Grid2, &Grid::Click, this, &Form3cd::Grid2_click);
}

// Creates a picture and a caption for each series and files them under the number in their names:
// "Image21" without its first five characters gives 21. The names in the series table must
// therefore keep a five-letter prefix.
void Form3cd::buildSeries() {
    for (const MicroSeries &m : microSeries()) {
        const int n = QString::fromLatin1(m.picture).mid(5).toInt();
        auto *img = new Image(this);
        img->setObjectName(m.picture);
        // Two pictures differ in size from the rest: 14 is 1980 by 1785 and 40 is 2055 by 1860,
        // against 2055 by 1815.
        const double w = n == 14 ? 1980 : 2055;
        const double h = n == 14 ? 1785 : n == 40 ? 1860 : 1815;
        img->setTwipsGeometry(m.left, m.top, w, h);
        img->setPlaceholder(PictureBox::Micro, m.caption);
        images_[n] = img;
        const int ln = QString::fromLatin1(m.label).mid(5).toInt();
        auto *l = new Label(this, m.caption);
        l->setObjectName(m.label);
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
        labels_[ln] = l;
    }
    // Second names for objects already held in images_, so hiding one through either name has the
    // same effect.
    Image21 = images_[21];
    Image13 = images_[13];
    // These ten connections rely on the series table having supplied pictures 13 to 19, 21, 39 and
    // 40.
    connect(images_[17], &Control::Click, this, &Form3cd::image17_Click);
    connect(images_[14], &Control::Click, this, &Form3cd::image14_Click);
    connect(images_[39], &Control::Click, this, &Form3cd::Image39_Click);
    connect(images_[21], &Control::Click, this, &Form3cd::image21_Click);
    connect(images_[13], &Control::Click, this, &Form3cd::image13_Click);
    connect(images_[15], &Control::Click, this, &Form3cd::image15_Click);
    connect(images_[18], &Control::Click, this, &Form3cd::Image18_Click);
    connect(images_[19], &Control::Click, this, &Form3cd::image19_Click);
    connect(images_[16], &Control::Click, this, &Form3cd::image16_Click);
    connect(images_[40], &Control::Click, this, &Form3cd::Image40_Click);

    // Belongs to the 3970 sub-models, not to the series menu: seriesClick shows it in the place
    // where the 4732 picture stood.
    Image4 = new Image(this);
    Image4->setObjectName("Image4");
    Image4->setTwipsGeometry(440, 2100, 1725, 1980);
    Image4->setPlaceholder(PictureBox::Micro, "Pressure Regulated");
    images_[4] = Image4;
    Label4 = new Label(this, " Pressure Regulated");
    Label4->setObjectName("Label4");
    Label4->setTwipsGeometry(440, 4300, 1900, 255);
    Label4->setFontBold(true);
    Label4->setForeColor(kCaptionBlue);
    labels_[4] = Label4;
    // Stands for the chosen series while its table is open; seriesClick gives it the series'
    // caption and shows it.
    Image3 = new Image(this);
    Image3->setObjectName("Image3");
    Image3->setTwipsGeometry(700, 100, 1695, 1575);
    images_[3] = Image3;
    images_[38] = new Image(this);
    images_[38]->setObjectName("Image38");
    images_[38]->setTwipsGeometry(4800, 4320, 300, 300);
    images_[38]->hide();

    Panel3D2 = new SSPanel(this);
    Panel3D2->setObjectName("Panel3D2");
    Panel3D2->setTwipsGeometry(120, 1800, 2895, 3615);
    text1 = new TextBox(Panel3D2, true);
    text1->setObjectName("text1");
    text1->setTwipsGeometry(60, 60, 2775, 3495);
    text1->setVerticalScrollBar(true);
    text1->setLocked(true);
    // Lies over the area of Panel3D2, so the two take turns: Frame2_MouseMove hides this picture
    // when it shows the panel.
    Image20 = new Image(this);
    Image20->setObjectName("Image20");
    Image20->setTwipsGeometry(480, 2160, 2175, 2760);
    Image20->setEnabled(false);
    Image20->hide();
    images_[20] = Image20;
}

void Form3cd::buildTables() {
    Frame1 = new Frame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setTwipsGeometry(5500, 200, 4140, 5850);
    Grid1 = new Grid(Frame1);
    Grid1->setObjectName("Grid1");
    Grid1->setCols(7);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setRows(30);
    Grid1->setScrollBars(Grid::ScrollBarsMode::Vertical);
    Grid1->setTwipsGeometry(60, 240, 4040, 5550);

    Frame3 = new Frame(this, "Pressure  Regulated - Subassembly ");
    Frame3->setObjectName("Frame3");
    Frame3->setTwipsGeometry(2500, 2500, 5175, 2130);
    // Label6 and Label7 form a two-line heading above Grid2, which has no fixed row of its own.
    // The runs of spaces line the words up with the grid's columns.
    Label6 = new Label(Frame3, "Regulator               Discharge in l/h         Nozzle");
    Label6->setObjectName("Label6");
    Label6->setTwipsGeometry(120, 240, 4935, 255);
    Label7 =
        new Label(Frame3, "    Color                                                     Color");
    Label7->setObjectName("Label7");
    Label7->setTwipsGeometry(120, 480, 4935, 255);
    labels_[6] = Label6;
    labels_[7] = Label7;
    Grid2 = new Grid(Frame3);
    Grid2->setObjectName("Grid2");
    Grid2->setFixedRows(0);
    Grid2->setFixedCols(0);
    Grid2->setRows(5);
    Grid2->setCols(5);
    Grid2->setScrollBars(Grid::ScrollBarsMode::None);
    Grid2->setTwipsGeometry(120, 780, kRegulatorGridWidth, 1250);
    for (int c = 0; c < 3; ++c)
        Grid2->setColWidth(c, 1600);
    // The flow in l/h and the nozzle colour are work columns for the hand-offs.
    Grid2->setColWidth(3, 0);
    Grid2->setColWidth(4, 0);
}

// Fills one frame with three sets of pictures: ten sub-models, five colours and eleven parts.
// Their places overlap, so at most one set may be visible; seriesClick picks the set and
// Label19_Click hides them again.
void Form3cd::buildSubPictures() {
    Frame2 = new Frame(this);
    Frame2->setObjectName("Frame2");
    Frame2->setBackColor(kCyan);
    Frame2->setTwipsGeometry(3500, 200, 1815, 5055);
    auto *l10 = new Label(Frame2, "Click On");
    l10->setObjectName("Label10");
    l10->setTwipsGeometry(240, 200, 1400, 255);
    auto *l11 = new Label(Frame2, "Pattern");
    l11->setObjectName("Label11");
    l11->setTwipsGeometry(240, 440, 1400, 255);
    labels_[10] = l10;
    labels_[11] = l11;
    auto make = [this](int n, double left, double top, double w, double h, const char *label) {
        auto *img = new Image(Frame2);
        img->setObjectName(QStringLiteral("Image%1").arg(n));
        img->setTwipsGeometry(left, top, w, h);
        img->setPlaceholder(PictureBox::Micro, QString::fromLatin1(label));
        img->setFontSize(6); // the small pictures' names fit inside them
        images_[n] = img;
    };
    // The first five go in the left column and the rest in the right. Index 7 is sub-model 12:
    // left 930, top 760 + 2 * 850 = 2460. Each number must be known to findSubModel, whose result
    // is used without a test.
    for (int i = 0; i < 10; ++i)
        make(kSubModels[i], i < 5 ? 120 : 930, 760 + (i % 5) * 850, 760, 800,
             findSubModel(kSubModels[i])->name);
    static const char *colours[5] = {"Ora.", "Bla.", "Blu.", "Red", "Gre."};
    // Colour pictures take the numbers 22 to 26 in the order of the names, so index 2, "Blu.", is
    // picture 24 at top 840 + 2 * 840 = 2520.
    for (int i = 0; i < 5; ++i)
        make(22 + i, 600, 840 + 840 * i, 630, 700, colours[i]);
    for (const Place &p : kParts)
        make(p.number, p.left, p.top, p.width, p.height, findGarnoliPart(p.number)->name);
}

// Makes a button from a picture with a caption inside it. The caption is returned through the
// reference, which sets the form's own LabelNN member, and is also filed in labels_.
PictureBox *Form3cd::button(double left, double top, Label *&caption, int labelNo, const char *text,
                            const char *name) {
    auto *p = new PictureBox(this);
    p->setObjectName(name);
    // The height depends on the row: tops of 5640 and 6000 give 615, while 6360 gives 570.
    p->setTwipsGeometry(left, top, 2655, top > 6000 ? 570 : 615);
    p->setPlaceholder(PictureBox::Button);
    p->setBackColor(kButtonFace);
    p->setBorder(false);
    caption = new Label(p, text);
    caption->setObjectName(QStringLiteral("Label%1").arg(labelNo));
    caption->setTwipsGeometry(120, 180, 2415, 270);
    caption->setFontBold(true);
    caption->setForeColor(kCaptionBlue);
    labels_[labelNo] = caption;
    return p;
}

void Form3cd::buildButtons() {
    Picture1 = button(120, 5640, Label18, 18, "Hydraulic  Analysis", "Picture1");
    Picture5 = button(2880, 5640, Label22, 22, "Distribution Uniformity", "Picture5");
    Picture2 = button(120, 6360, Label19, 19, "Back to Prodoct Group", "Picture2");
    Picture4 = button(2880, 6360, Label21, 21, "Print or Send to File", "Picture4");
    Picture3 = button(6600, 6000, Label20, 20, " Back to Group Selection", "Picture3");
}

// insert reports true only when the name was not yet in the set, so a damaged file is announced
// once until Form_Load clears the set.
void Form3cd::tellDamagedFile(const std::string &name) {
    if (damagedFilesTold_.insert(name).second)
        msgBox(std::string_view(damagedCatalogueFileMessage(name)));
}

// Keeps its own set, apart from the damaged files, so a file told as damaged can still be told as
// missing later.
void Form3cd::tellMissingTable(const std::string &name) {
    if (missingFilesTold_.insert(name).second)
        tableMessage(name);
}

// Gate for handing a nozzle to another window: true when the last series load found its table,
// otherwise it tells the user why and returns false. The receiver's name is put into the message
// as it stands.
bool Form3cd::tableHasRows(const char *receiver) {
    if (missingTable_.empty())
        return true;
    std::string t = "The performance table \"" + missingTable_ +
                    "\" is not available, so no nozzle can be handed to the " + receiver +
                    ".\r\nPlease check that the program's data files are installed beside the "
                    "program.";
    msgBox(std::string_view(t));
    return false;
}

// Returns the window to the series menu whatever was open before: sub-pictures, frames, help and
// the detail buttons are hidden, and moved controls go back to their places.
void Form3cd::Form_Load() {
    SharedState &st = shared();
    // Emptying the sets lets a file that is still missing or damaged be reported again on this
    // load.
    damagedFilesTold_.clear();
    missingFilesTold_.clear();
    missingTable_.clear();
    setTwipsSize(9800, 7400);
    Label17->hide();
    centreOnScreen();
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
        images_[n]->hide();
    // Covers the colours, 22 to 26, and the parts, 27 to 37, in one run.
    for (int n = 22; n <= 37; ++n)
        images_[n]->hide();
    for (const Place &p : kParts)
        images_[p.number]->moveTwips(p.left, p.top);
    Image4->moveTwips(440, 2100);
    Label4->moveTwips(440, 4300);
    Image20->hide();
    const CaptionPlace captions[] = {
        {5, 480, 2200},  {3, 3000, 2200},  {14, 5200, 2200}, {1, 7600, 2200}, {2, 440, 4400},
        {9, 3000, 4400}, {12, 5200, 4400}, {13, 7500, 4400}, {8, 480, 6700},  {15, 3000, 6700}};
    for (const MicroSeries &m : microSeries())
        images_[QString::fromLatin1(m.picture).mid(5).toInt()]->moveTwips(m.left, m.top);
    Image3->moveTwips(700, 100);
    Image3->hide();
    Image21->show();
    for (const CaptionPlace &c : captions)
        labels_[c.label]->setTwipsGeometry(c.left, c.top, 1800, 240);
    labels_[2]->show();
    Label4->hide();
    Image4->hide();
    // Starting value until a series supplies its own model text; Grid1_click falls back on the
    // same label text when the model is blank.
    st.SelectedModel = trimmed(st.SeriesLabelText);
    Frame1->moveTwips(5500, 200);
    Frame2->moveTwips(3500, 200);
    Frame3->moveTwips(2500, 2500);
    Frame1->hide();
    Frame2->hide();
    Frame3->hide();
    Panel3D2->moveTwips(120, 1800);
    Grid1->setRows(30);
    helptext->moveTwips(3100, 200);
    helptext->hide();
    st.HelpLevel = 0;
    Picture4->hide();
    Picture3->show();
    Picture2->hide();
    Picture1->hide();
    Picture5->hide();
    s->show();
    Panel3D2->hide();
    // Runs before UnitSystem is changed below, so the regulator rows are chosen by the value the
    // window was opened with.
    fillRegulatorTable();
    st.CategoryOrLayout = 3;
    // A positive unit system becomes 1.5, for example 1 turns into 1.5, while 0 stays 0.
    // Grid1_click depends on that 0 to decide whether to convert the discharge.
    if (st.UnitSystem.num() > 0)
        st.UnitSystem = 1.5;
}

// Fills Grid2 for the current unit system. With no file the grid keeps the cells it had; with a
// damaged one the user is told and the rows that came back are still written. Grid2 is not resized
// here, so the rows must fit the five set in buildTables.
void Form3cd::fillRegulatorTable() {
    bool damaged = false;
    const auto rows = regulatorRows(shared().UnitSystem, &damaged);
    if (!rows) {
        tellMissingTable("3972");
        return;
    }
    if (damaged)
        tellDamagedFile("3972");
    for (std::size_t r = 0; r < rows->size(); ++r)
        for (int c = 0; c < 5; ++c)
            Grid2->setTextMatrix(int(r), c, (*rows)[r][std::size_t(c)]);
}

void Form3cd::Label16_Click() {
    help_.showHelp(shared().UnitSystem);
}

void Form3cd::Label17_Click() {
    help_.exitHelp();
}

// Shows or hides the series pictures and captions together. With keep4732 the 4732 picture, number
// 13, and its caption are passed over and stay as they are; seriesClick hides them itself when it
// puts Image4 there.
void Form3cd::showSeriesMenu(bool on, bool keep4732) {
    for (const MicroSeries &m : microSeries()) {
        const int n = QString::fromLatin1(m.picture).mid(5).toInt();
        const int ln = QString::fromLatin1(m.label).mid(5).toInt();
        if (keep4732 && n == 13)
            continue;
        images_[n]->setVisible(on);
        labels_[ln]->setVisible(on);
    }
}

// Goes from an open series back to the menu without reloading the form, so the notes of files
// already reported are kept. HelpLevel returns to 0 to match the group level.
void Form3cd::Label19_Click() {
    Picture4->hide();
    Picture3->show();
    Picture2->hide();
    Picture1->hide();
    Picture5->hide();
    shared().HelpLevel = 0;
    Picture3->show();
    s->show();
    Panel3D2->hide();
    Image20->hide();
    // This run takes in Image3 and Image4; the menu's own pictures have numbers outside both loops
    // and are shown at the end.
    for (int n = 1; n <= 12; ++n)
        images_[n]->hide();
    for (int n = 22; n <= 37; ++n)
        images_[n]->hide();
    labels_[1]->setTwipsGeometry(7600, 2200, 1800, 255);
    Image3->hide();
    Image21->show();
    Frame2->hide();
    Frame3->hide();
    Frame1->hide();
    // Label4 is the 3970 subassembly's caption: it stays hidden at the group
    // level, where it would stand on the 4732 caption.
    Label4->hide();
    showSeriesMenu(true, false);
}

// Closes the window and opens the one named by the return tag: "had" leads to hadarrcd, "fo3" or
// an empty tag to catalcd. With another tag the form is just unloaded.
void Form3cd::Label20_Click() {
    SharedState &st = shared();
    // Reads the tag afresh at each call, so a change made while another form loads is seen.
    auto tag = [&st] { return trimmed(st.ReturnTag); };
    // Fixed once at the start, because ReturnTag is overwritten further down and the later test
    // must still know how the window was entered.
    const bool had = tag() == "had";
    if (had)
        Forms::load("hadarrcd");
    if (tag() == "fo3")
        Forms::load("catalcd");
    if (had)
        Forms::show("hadarrcd");
    if (tag() == "fo3")
        Forms::show("catalcd");
    // The earlier tag is restored only after the "fo3" test above; done sooner, a saved "fo3"
    // would open catalcd as well as the lateral analysis.
    if (had)
        st.ReturnTag = trimmed(st.PreviousReturnTag);
    // Back to the lateral analysis it is that window alone, even when no tag
    // was saved before it; only a window opened without a tag goes to the group.
    if (!had && tag().empty())
        Forms::show("catalcd");
    Forms::unload("Form3cd");
}

void Form3cd::Frame2_MouseMove() {
    // "zradus" marks the 3970, which Timer1_Timer opens with the features panel hidden; returning
    // here keeps it hidden.
    if (trimmed(shared().DistributionFileName) == "zradus")
        return;
    Panel3D2->show();
    Image20->hide();
}

// Copies a loaded table into Grid1 and sizes grid and frame to it. Cells beyond the table's rows
// are cleared, so no text from a longer, earlier table stays behind.
void Form3cd::applyTable(const TableCells &t) {
    // Keeps the header and at least one data row, even for an empty table, so loops and clicks
    // that start at row 1 have a row to work on.
    Grid1->setRows(std::max(t.rows(), 2));
    Grid1->setCols(TableCells::kCols);
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, t.colWidths[std::size_t(c)]);
    // The work columns hold texts for the clicks and hand-offs, not for the eye.
    for (int c = 4; c < TableCells::kCols; ++c)
        Grid1->setColWidth(c, 0);
    Grid1->setRowHeight(0, t.headerHeight);
    for (int r = 0; r < Grid1->Rows(); ++r) {
        if (r > 0 && t.dataRowHeight > 0)
            Grid1->setRowHeight(r, t.dataRowHeight);
        for (int c = 0; c < TableCells::kCols; ++c) {
            // When the table did not write column 3, the data rows keep the text the grid already
            // holds there; the header is still replaced.
            if (c == 3 && r > 0 && !t.column3Written)
                continue;
            Grid1->setTextMatrix(r, c, r < t.rows() ? t.at(r, c) : std::string());
        }
    }
    Grid1->setTwipsGeometry(60, 240, 4040, t.gridHeight);
    Frame1->resizeTwips(4140, t.frameHeight);
    Grid1->setLeftCol(0);
    Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setCol(1);
}

// Opens a series that has its own table and features text. seriesClick calls it directly and must
// have set the file names in the shared state first, since that state is the loader's sole input.
void Form3cd::Timer2_Timer() {
    SharedState &st = shared();
    for (int n : {3, 4, 13, 14, 15, 16, 17, 18, 19, 21, 39, 40})
        images_[n]->hide();
    Picture5->hide();
    const TabLoad load = loadSeriesTable(st);
    text1->setText(std::string_view(load.featuresText));
    Frame1->hide();
    Frame2->hide();
    Panel3D2->show();
    Picture3->show();
    // Also hides Image3 and Image4, which is why seriesClick shows Image3 again after the load.
    for (int n = 1; n <= 15; ++n)
        images_[n]->hide();
    // The ten series captions and Label4; the button captions, 18 to 22, are left alone.
    for (int n : {1, 2, 3, 4, 5, 8, 9, 12, 13, 14, 15})
        labels_[n]->hide();
    // Set or emptied at each load, so tableHasRows answers for the table now open and not for an
    // earlier one.
    missingTable_ = load.tableMissing ? load.tableFileName : std::string();
    if (load.tableMissing)
        tellMissingTable(load.tableFileName);
    else if (load.tableDamaged)
        tellDamagedFile(load.tableFileName);
    applyTable(load.table);
}

// Counterpart of Timer2_Timer for the 3970: it reads the series file, leaves text1 alone and hides
// the features panel. The 4732 picture is left for seriesClick to hide.
void Form3cd::Timer1_Timer() {
    SharedState &st = shared();
    showSeriesMenu(false, true);
    Image4->hide();
    Label4->hide();
    Panel3D2->hide();
    Picture3->show();
    const SeriesFileLoad load = loadSeriesFile(st);
    if (load.usCaptions)
        Label6->setCaption(kRegulatorUsCaption);
    missingTable_ = load.fileMissing ? load.fileName : std::string();
    if (load.fileMissing)
        tellMissingTable(load.fileName);
    else if (load.fileDamaged)
        tellDamagedFile(load.fileName);
    applyTable(load.table);
}

// Common path of the ten series pictures. The names are stored first, then the table is loaded,
// then the controls are shown, and the pattern column is corrected before the closing Grid1_click
// reads it.
void Form3cd::seriesClick(const MicroSeries &m) {
    SharedState &st = shared();
    const bool series3970 = m.fromSeriesFile;
    subModelChosen_ = false;
    Image3->setPlaceholder(PictureBox::Micro, m.caption);
    // Must be set before the load. Grid1_click and Frame2_MouseMove also read it to tell the 3970
    // from the other series.
    st.DistributionFileName = series3970 ? "zradus" : "piszov";
    st.ModelCode = m.code;
    if (!series3970)
        st.SeriesFileName = m.code;
    Frame1->setCaption(QString::fromLatin1("  ") + QString::fromLatin1(st.ModelCode.str()));
    // The load comes before the showing below because it hides Image4 and, on the Timer2_Timer
    // path, Image3 and both frames; in the other order they would vanish again.
    if (series3970)
        Timer1_Timer();
    else
        Timer2_Timer();
    Picture4->show();
    Picture3->hide();
    Picture2->show();
    Picture1->show();
    Picture5->hide();
    s->hide();
    switch (m.sub) {
    case MicroSeries::Colours:
        for (int i = 0; i < 5; ++i) {
            images_[22 + i]->moveTwips(600, 840 + 840 * i);
            images_[22 + i]->show();
        }
        break;
    case MicroSeries::SubModels:
        for (int n : kSubModels)
            images_[n]->show();
        Image4->show();
        Label4->show();
        // Image4 and its caption take over this place, and Label4 would overlap the 4732 caption
        // 100 twips below it.
        Image13->hide();
        labels_[2]->hide();
        break;
    case MicroSeries::Parts:
        for (const Place &p : kParts)
            images_[p.number]->show();
        break;
    case MicroSeries::None:
        break;
    }
    Frame1->show();
    Frame2->setVisible(m.sub != MicroSeries::None);
    Image21->hide();
    Image3->show();

    const std::string code = m.code;
    if (series3970 || code == "Kelmaris" || code == "Ruderi") {
        // 3970 opens with its diameter column empty until a sub-model fills
        // it; Kelmaris and Ruderi blank the pattern column (their diameters stay).
        const int col = series3970 ? 3 : 6;
        for (int r = 1; r < Grid1->Rows(); ++r)
            Grid1->setTextMatrix(r, col, series3970 ? "" : "  ");
    }
    if (code == "Quendal") {
        // Cuts or extends the grid to the header plus kQuendalRows before blanking the pattern
        // column. It has to precede the pattern codes below, which would otherwise be wiped.
        Grid1->setRows(kQuendalRows + 1);
        for (int r = 1; r <= kQuendalRows; ++r)
            Grid1->setTextMatrix(r, 6, "  ");
    }
    // Writes the pattern number into column 6 of the listed rows; a row beyond the grid's end is
    // skipped. Grid1_click later reads this column as the distribution record.
    for (const auto &[row, pattern] : patternCodes(code))
        if (row < Grid1->Rows())
            Grid1->setTextMatrix(row, 6, NumText(pattern));
    // Series without a model text leave SelectedModel as it was.
    if (m.modelText)
        st.SelectedModel = m.modelText;
    // Publishes a row of the new table at once, so the shared values do not still describe the
    // previous series before the user clicks.
    Grid1_click();
}

// This handler and the nine below differ only in the series code. The code must exist in the
// series table, because the result is dereferenced without a test.
void Form3cd::image17_Click() {
    seriesClick(*findMicroSeries("4731"));
}
void Form3cd::image14_Click() {
    seriesClick(*findMicroSeries("Kelmaris"));
}
void Form3cd::Image39_Click() {
    seriesClick(*findMicroSeries("4735"));
}
void Form3cd::image21_Click() {
    seriesClick(*findMicroSeries("3970"));
}
void Form3cd::image13_Click() {
    seriesClick(*findMicroSeries("4732"));
}
void Form3cd::image15_Click() {
    seriesClick(*findMicroSeries("Garnoli"));
}
void Form3cd::Image18_Click() {
    seriesClick(*findMicroSeries("Quendal"));
}
void Form3cd::image19_Click() {
    seriesClick(*findMicroSeries("Ruderi"));
}
void Form3cd::image16_Click() {
    seriesClick(*findMicroSeries("6410"));
}
void Form3cd::Image40_Click() {
    seriesClick(*findMicroSeries("Orvel Nusk"));
}

// Publishes the selected row: pressure from column 1, discharge from column 2 and distribution
// record from the hidden column 6. seriesClick also calls it, so it must work without a real
// click.
void Form3cd::Grid1_click() {
    SharedState &st = shared();
    const int r = Grid1->SelStartRow();
    st.SelectedRow = r;
    Grid1->setRow(r);
    st.RowPressureText = Trim(Grid1->textMatrixStd(r, 1));
    std::string discharge = Trim(Grid1->textMatrixStd(r, 2));
    // Only unit system 0 has its discharge converted; otherwise the grid's text is passed on
    // trimmed.
    if (st.UnitSystem.num() == 0)
        discharge = cubicMetresText(discharge);
    st.SelectedDischargeText = discharge;
    st.DistributionRecordNo = Trim(Grid1->textMatrixStd(r, 6));
    Grid1->setCol(3);
    // The choice rests on the record number, the file name, the button's present visibility and
    // the text in column 3. Showing and enabling are separate results, and Leave changes neither.
    switch (distributionButton(trimmed(st.DistributionRecordNo), trimmed(st.DistributionFileName),
                               Picture5->visibleFlag(), Grid1->textMatrixStd(r, 3))) {
    case ButtonAction::Hide:
        Picture5->hide();
        break;
    case ButtonAction::Show:
        Picture5->show();
        break;
    case ButtonAction::Disable:
        Picture5->setEnabled(false);
        break;
    case ButtonAction::Enable:
        Picture5->setEnabled(true);
        break;
    case ButtonAction::Leave:
        break;
    }
    // Stored for whichever series is open, not just the 3970; it also replaces the 0 left by
    // Grid2_click.
    st.ProductCode = 3970;
    if (trimmed(st.SelectedModel).empty())
        st.SelectedModel = trimmed(st.SeriesLabelText);
}

// Takes the nozzle colour from column 4, which has zero width, so the user sees the row but not
// the value handed over. The loss, spacing and product values are fixed and do not depend on the
// row.
void Form3cd::Grid2_click() {
    SharedState &st = shared();
    st.SelectedNozzle = Trim(Grid2->textMatrixStd(Grid2->SelStartRow(), 4));
    st.InsertionLossCoefficient = 0;
    st.SpacingLengthCorrection = 0.07;
    st.ProductCode = 0;
}
