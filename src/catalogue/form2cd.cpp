/*
 * Runs the sprinkler catalogue window: a menu of four groups, the pictures of each group, then the
 * chosen model's features text and performance tables. The constructor builds the controls once
 * and Form_Load sets the opening view. A picture click writes the choice to the shared state and
 * only then calls Timer1_Timer or Timer2_Timer, which load the text and tables from that state.
 * The toolbar then flips between features and tables, a click on a table row refines the choice,
 * and Back leads to the group, the menu and out of the window. Help hides the current view and
 * puts it back.
 */
#include "catalogue/form2cd.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include "app/shared_state.h"
#include "catalogue/catalogue_toolbar.h"
#include "catalogue/features_text.h"
#include "catalogue/leave_catalogue.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
#include "catalogue/model_rows.h"
#include "catalogue/model_tables.h"
#include "catalogue/sprinkler_models.h"
#include "catalogue/sprinkler_sheet.h"
#include "common/help_panel.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/controls_paint.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/twips.h"

VZ_REGISTER_FORM(form2cd)

namespace {
// These values are in the order blue, green, red from the high byte down, so 0xC00000 is a dark
// blue, not a red.
constexpr quint32 kLightYellow = 0xC0FFFF;
constexpr quint32 kCaptionBlue = 0xC00000;
constexpr quint32 kBrightBlue = 0xFF0000;
constexpr quint32 kPaleGreen = 0xC0FFC0;
constexpr quint32 kTableFrame = 0xEAE4EF;
constexpr quint32 kHelpGrey = 0xE0E0E0;

// A group button: a photograph of the group above its caption.
class GroupButton : public SSCommand {
public:
    GroupButton(QWidget *parent, const QString &caption) : SSCommand(parent, caption) {
        photo_ = new Image(this);
        photo_->setPlaceholder(PictureBox::Sprinkler);
        // The photograph covers the upper part of the button. Without this a click on it would go
        // to the picture and the button would not see it.
        photo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The photograph ends where the caption's rectangle in paintEvent begins: at a height of 160
    // pixels it runs from 8 to 120, and the caption takes 120 to 156. A change of the three
    // quarters must be made in both places.
    void resizeEvent(QResizeEvent *) override {
        const int m = 8;
        photo_->setGeometry(m, m, width() - 2 * m, height() * 3 / 4 - m);
    }
    // Replaces the base button's painting altogether, so the border, bevel, caption and focus
    // frame are all drawn here. The background must come first, or it would cover the rest.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QRect r = rect();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, backColor().lighter(112));
        g.setColorAt(1, backColor().darker(106));
        p.fillRect(r, g);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        controls_paint::bevel(p, r.adjusted(1, 1, -1, -1), 2, !pressed());
        p.setFont(font());
        p.setPen(foreColor());
        const QRect text(4, height() * 3 / 4, width() - 8, height() / 4 - 4);
        p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, caption());
        paintFocusFrame(p, r.adjusted(5, 5, -6, -6));
    }

private:
    Image *photo_;
};

// The features panel's caption: the runs of blanks that part a title make
// its lines.
QString titleLines(const std::string &title) {
    QString t = QString::fromLatin1(Trim(title).c_str());
    // Three or more blanks become one line break, while one or two stay as they are. Trimming
    // first keeps blanks at either end from making empty lines.
    t.replace(QRegularExpression(QStringLiteral(" {3,}")), QStringLiteral("\n"));
    return t;
}

// Copies a loaded table into its grid and fits the grid and its frame to it. The row and column
// counts are set first, so that the widths, heights and cells that follow have a place to go.
// Updates are switched off on entry, so a new way out of this function must switch them on again.
void applyTable(Grid *g, Frame *f, const TableCells &t) {
    // The whole table is written before the grid is drawn again.
    g->setUpdatesEnabled(false);
    g->setRows(t.rows());
    g->setCols(TableCells::kCols);
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, t.colWidths[std::size_t(c)]);
    // The work columns hold texts for the row choice, not for the eye.
    for (int c = 4; c < TableCells::kCols; ++c)
        g->setColWidth(c, 0);
    g->setRowHeight(0, t.headerHeight);
    for (int r = 0; r < t.rows(); ++r) {
        if (r > 0)
            g->setRowHeight(r, t.dataRowHeight);
        // The zero-width columns are filled as well: the grids' click handlers read cells back by
        // row and column, so their texts must be there though nobody sees them.
        for (int c = 0; c < TableCells::kCols; ++c)
            g->setTextMatrix(r, c, t.at(r, c));
    }
    g->setTwipsGeometry(120, kAgriculturalGridTop, 3015, t.gridHeight);
    f->resizeTwips(3255, t.frameHeight);
    g->setUpdatesEnabled(true);
}

// Marks rows start to end in column 0; equal arguments mark a single row.
void selectRow(Grid *g, int start, int end) {
    g->setSelection(start, 0, end, 0);
}

} // namespace

form2cd::form2cd() {
    setCaption(QString());
    setBackColor(kLightYellow);
    setTwipsSize(9800, 7400);
    buildGroupMenu();
    buildGroupPanels();
    buildFeaturesAndTables();
    buildToolbar();

    Label5 = new Label(this, "Help");
    Label29 = new Label(this, "Exit Help");
    // Both labels stand in the same place, so only one of them should be on view at a time;
    // Form_Load starts by hiding Label29.
    for (Label *l : {Label5, Label29}) {
        l->setTwipsGeometry(240, 120, 1100, 255);
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
    }
    Label5->setObjectName("Label5");
    Label29->setObjectName("Label29");

    SSPanel2 = new SSPanel(this);
    SSPanel2->setObjectName("SSPanel2");
    SSPanel2->setTwipsGeometry(3500, 450, 5055, 5055);
    helptext = new TextBox(SSPanel2, true);
    helptext->setObjectName("helptext");
    helptext->setTwipsGeometry(0, 0, 5055, 5055);
    helptext->setBackColor(kHelpGrey);
    helptext->setForeColor(kBrightBlue);
    helptext->setVerticalScrollBar(true);
    helptext->setLocked(true);

    Label19 = new Label(this, "* =Standard P=Pressure Q=Discharge D=Diameter");
    Label19->setObjectName("Label19");
    Label19->setTwipsGeometry(240, 5640, 1335, 855);
    Label19->setFontBold(true);

    s = new Label(this, "For Features and Performance - Click on Required Model");
    s->setObjectName("s");
    s->setTwipsGeometry(3480, 6480, 6150, 330);
    s->setFontName("Arial");
    s->setFontSize(11.25);
    s->setFontBold(true);
    s->setFontItalic(true);
    s->setAlignment(Label::AlignCenter);

    SharedState &st = shared();
    help_.setLabels(Label5, Label29);
    help_.setBox(helptext, SSPanel2);
    // The help level is read from the shared state each time the function is called, not once
    // here, so the help text can follow the level as it changes.
    help_.setTextBase([] { return catalogueHelpBase(shared().HelpLevel, "aggroup", "agsprnkl"); });
    // The visibility of these three is kept by the help object. The group panel is not among them,
    // so Label5_Click and Label29_Click save and restore it themselves.
    help_.rememberInText(Frame1, st.HelpSavedFrame1);
    help_.rememberInText(Frame2, st.HelpSavedFrame2);
    help_.rememberInText(Panel3D2, st.HelpSavedPanel);
    onClick({Label5}, [this] { Label5_Click(); });
    onClick({Label29}, [this] { Label29_Click(); });
    connect(Grid1, &Grid::Click, this, &form2cd::Grid1_click);
    connect(Grid2, &Grid::Click, this, &form2cd::Grid2_click);
}

// Panel 0 is the menu and panels 1 to 4 are the groups. The same numbers are stored in the shared
// GroupPanelIndex, so the order of this array is part of what other methods rely on.
void form2cd::buildGroupMenu() {
    for (int k = 0; k <= 4; ++k) {
        panels_[k] = new SSPanel(this);
        panels_[k]->setObjectName(QStringLiteral("SSPanel1(%1)").arg(k));
        panels_[k]->setBackColor(kLightYellow);
    }
    panels_[0]->setTwipsGeometry(2500, 350, 6375, 5775);
    panels_[1]->setTwipsGeometry(4200, 350, 3735, 5175);
    panels_[2]->setTwipsGeometry(3500, 350, 5415, 5535);
    panels_[3]->setTwipsGeometry(4200, 350, 3975, 5055);
    panels_[4]->setTwipsGeometry(4200, 350, 3855, 5415);

    // The first member is a reference to the window's own pointer, so the loop below fills
    // SSCommand1 to SSCommand4 through the table. The connections must therefore come after the
    // loop.
    struct Button {
        SSCommand *&button;
        const char *name, *caption;
        double left, top;
    };
    // A button's number is the panel it opens, not its place: the upper row holds 1 and 4, the
    // lower row 3 and 2.
    const Button buttons[] = {{SSCommand1, "SSCommand1", "Metal Sprinklers", 840, 360},
                              {SSCommand4, "SSCommand4", "Plastic Sprinklers", 3600, 360},
                              {SSCommand3, "SSCommand3", "TorbVelin Sprinklers", 840, 3000},
                              {SSCommand2, "SSCommand2", "Gun Sprinklers", 3600, 3000}};
    for (const Button &b : buttons) {
        b.button = new GroupButton(panels_[0], QString::fromLatin1(b.caption));
        b.button->setObjectName(b.name);
        b.button->setTwipsGeometry(b.left, b.top, 2415, 2415);
        b.button->setFontName("Arial");
        b.button->setFontSize(12);
    }
    connect(SSCommand1, &Control::Click, this, &form2cd::SSCommand1_Click);
    connect(SSCommand2, &Control::Click, this, &form2cd::SSCommand2_Click);
    connect(SSCommand3, &Control::Click, this, &form2cd::SSCommand3_Click);
    connect(SSCommand4, &Control::Click, this, &form2cd::SSCommand4_Click);
}

void form2cd::buildGroupPanels() {
    auto picture = [this](int panel, const char *name, double left, double top,
                          PictureBox::Kind kind, const QString &label) {
        auto *img = new Image(panels_[panel]);
        img->setObjectName(name);
        img->setTwipsGeometry(left, top, 1560, 1350);
        img->setPlaceholder(kind, label);
        // The number in the control's name is its index: "Image18" without its first five
        // characters gives 18. modelClick and familyClick find the picture by the same rule, so a
        // name must keep the form of five letters and a number within the array.
        images_[QString::fromLatin1(name).mid(5).toInt()] = img;
        return img;
    };
    auto caption = [this](int panel, const char *name, const char *text, double left, double top) {
        auto *l = new Label(panels_[panel], QString::fromLatin1(text));
        l->setObjectName(name);
        // A caption near the panel's right edge ends inside its bevel.
        const double room = panels_[panel]->widthTwips() - left - 60;
        l->setTwipsGeometry(left, top, std::min(1700.0, room), 255);
        l->setFontBold(true);
        l->setForeColor(kCaptionBlue);
        l->setAlignment(Label::AlignCenter);
        return l;
    };
    for (const SprinklerModel &m : sprinklerModels()) {
        Image *img = picture(m.panel, m.picture, m.left, m.top, PictureBox::Sprinkler,
                             QString::fromLatin1(m.code));
        Label *l = caption(m.panel, m.label, m.caption, m.labelLeft, m.labelTop);
        if (std::string_view(m.code) == "842")
            l->setForeColor(kBrightBlue);
        const char *name = m.picture;
        // The handler keeps a copy of the pointer, not of the text, so the model table's strings
        // must live as long as the window.
        connect(img, &Control::Click, this, [this, name] { modelClick(name); });
    }
    // The mini-sprinkler families.
    struct Mini {
        const char *picture, *label, *caption;
        double left, top, labelLeft, labelTop;
    };
    const Mini minis[] = {{"Image18", "Label1", "Belkor", 2040, 240, 2400, 1560},
                          {"Image21", "Label20", "Pindu 10", 240, 1800, 360, 3120},
                          {"Image20", "Label17", "S Belkor", 2280, 1800, 2280, 3120}};
    for (const Mini &m : minis) {
        // The families stand on panel 3, and familyClick stores the same 3 as the group index.
        // Both must change together, or Back would lead to another group.
        Image *img =
            picture(3, m.picture, m.left, m.top, PictureBox::Micro, QString::fromLatin1(m.caption));
        caption(3, m.label, m.caption, m.labelLeft, m.labelTop);
        const char *name = m.picture;
        connect(img, &Control::Click, this, [this, name] { familyClick(name); });
    }
}

void form2cd::buildFeaturesAndTables() {
    Panel3D2 = new SSPanel(this);
    Panel3D2->setObjectName("Panel3D2");
    Panel3D2->setTwipsGeometry(3100, 350, 5415, 5775);
    Panel3D2->setFontBold(true);
    // The caption (the model's title) stands on a strip above the text.
    Panel3D2->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Panel3D2->setForeColor(kCaptionBlue);
    text1 = new TextBox(Panel3D2, true);
    text1->setObjectName("text1");
    // Starting at 600 twips leaves the strip for the title; 600 + 5055 ends at 5655, inside the
    // panel's 5775.
    text1->setTwipsGeometry(360, 600, 4995, 5055);
    text1->setBackColor(kPaleGreen);
    text1->setBorder(false);
    text1->setVerticalScrollBar(true);
    text1->setLocked(true);

    // Builds one frame with its grid and stores both through the references, so one body serves
    // the two tables, which differ in names and left edge.
    auto table = [this](Frame *&frame, Grid *&grid, const char *frameName, const char *gridName,
                        double left) {
        frame = new Frame(this);
        frame->setObjectName(frameName);
        frame->setTwipsGeometry(left, 400, 3255, agriculturalFrameHeight(5550));
        frame->setBackColor(kTableFrame);
        frame->setFontName("Arial");
        frame->setFontSize(12);
        frame->setFontBold(true);
        grid = new Grid(frame);
        grid->setObjectName(gridName);
        // The cells in the window's font, not the frame caption's 12 points.
        QFont cells = windowFont();
        setFace(cells, QStringLiteral("Arial"));
        cells.setBold(true);
        grid->setFont(cells);
        grid->setCols(7);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        // Thirty rows are the fixed head and 29 data rows, the number the message in Timer2_Timer
        // speaks of.
        grid->setRows(30);
        grid->setScrollBars(Grid::ScrollBarsMode::Vertical);
        grid->setTwipsGeometry(120, kAgriculturalGridTop, 3015, 5550);
        // The work columns hold texts for the row choice, not for the eye; a
        // table loader that sets only the shown widths keeps them out of view.
        for (int c = 4; c < 7; ++c)
            grid->setColWidth(c, 0);
    };
    table(Frame1, Grid1, "Frame1", "Grid1", 3000);
    table(Frame2, Grid2, "Frame2", "Grid2", 6300);

    // Holds the small picture of the chosen model. It stays hidden until a click has given it the
    // picture's kind and label.
    Image17 = new Image(this);
    Image17->setObjectName("Image17");
    Image17->setTwipsGeometry(360, 360, 1215, 495);
    Image17->hide();
}

// Places five commands 600 twips apart, from 2520 to 4920. The returned pictures are what the
// other methods show and hide, while the labels are kept as members too, since Label27_Click
// rewrites its caption.
void form2cd::buildToolbar() {
    auto button = [this](double top, Label *&caption, const char *labelName, const char *text,
                         const char *name, std::function<void()> action) {
        return catalogueToolbarButton(
            this, top, caption, labelName, text, name, [](Control *c) { c->setFontBold(true); },
            std::move(action));
    };
    Picture2 = button(2520, Label27, "Label27", "Performance Tables", "Picture2",
                      [this] { Label27_Click(); });
    Picture1 = button(3120, Label30, "Label30", "Distribution Uniformity ", "Picture1",
                      [this] { Label30_Click(); });
    Picture3 = button(3720, Label28, "Label28", "Hydraulic  Analysis", "Picture3",
                      [this] { Label28_Click(); });
    Picture6 = button(4320, Label32, "Label32", "Print or Send to File", "Picture6",
                      [this] { Label32_Click(); });
    Picture7 = button(4920, Label12, "Label12", "Back to Product Group", "Picture7",
                      [this] { Label12_Click(); });
}

// Sets the opening view: the group menu alone, with the features, tables and help out of sight.
// The positions are set again because Label12_Click moves the group panels while the window is in
// use.
void form2cd::Form_Load() {
    SharedState &st = shared();
    for (int k = 1; k <= 4; ++k)
        panels_[k]->hide();
    Label29->hide();
    panels_[0]->show();
    panels_[0]->moveTwips(2500, 350);
    Picture2->hide();
    setTwipsSize(9800, 7400);
    centreOnScreen();
    // Zero is metric and stays; a positive value left by another window, such as 1 or 3, becomes 2
    // until a model click sets the US system it needs.
    if (st.UnitSystem.num() > 0)
        st.UnitSystem = 2;
    Grid1->setRows(30);
    Grid2->setRows(30);
    SSPanel2->moveTwips(3500, 450);
    SSPanel2->hide();
    st.HelpLevel = 0;
    Label19->hide();
    s->show();
    Panel3D2->moveTwips(3100, 350);
    Frame1->moveTwips(3000, 400);
    Frame2->moveTwips(6300, 400);
    Frame1->hide();
    Frame2->hide();
    Panel3D2->hide();
    if (st.UnitSystem.num() > 1)
        st.UnitSystem = 2;
    st.CategoryOrLayout = 3;
}

// Shows one group in place of the menu or another group. The position is given on each call
// because Label12_Click moves the panels to a common place. The index stored at the end is how
// help and Back find this panel again.
void form2cd::groupButton(int panel, double left, PictureBox *hidden) {
    for (SSPanel *p : panels_)
        p->hide();
    panels_[panel]->moveTwips(left, 350);
    panels_[panel]->show();
    restoreModelOffer();
    hidden->hide();
    shared().GroupPanelIndex = panel;
}

void form2cd::SSCommand1_Click() {
    groupButton(1, 4200, Picture2);
}
void form2cd::SSCommand2_Click() {
    groupButton(2, 3500, Picture1);
}
void form2cd::SSCommand3_Click() {
    groupButton(3, 4200, Picture2);
}
void form2cd::SSCommand4_Click() {
    groupButton(4, 4200, Picture2);
}

// Takes the picture's name as the key into the model table; an unknown name changes nothing. The
// shared state must be complete before Timer1_Timer is called at the end, since the loader works
// from it.
void form2cd::modelClick(const char *picture) {
    const SprinklerModel *m = findSprinklerModel(picture);
    if (!m)
        return;
    SharedState &st = shared();
    st.GroupPanelIndex = m->panel;
    Picture2->show();
    Picture3->show();
    Picture6->show();
    restoreModelOffer();
    if (m->button == SprinklerModel::Show)
        Picture1->show();
    else if (m->button == SprinklerModel::Hide)
        Picture1->hide();
    st.DistributionFileName = "zradus";
    // A new model hands on no test record of the model before.
    st.DistributionRecordNo = "";
    // A model may borrow the picture of another one; without pictureOf it shows its own.
    const char *source = m->pictureOf ? m->pictureOf : m->picture;
    if (const Image *from = images_[QString::fromLatin1(source).mid(5).toInt()])
        Image17->setPlaceholder(from->kind(), from->label());
    // The default rows are kept in members because Timer1_Timer rewrites both grids and then has
    // to mark the rows again. A grid2Row of 0 means there is no default in the second table;
    // otherwise the mark runs from grid2Row to grid2EndRow.
    defaultRow1_ = m->grid1Row;
    selectRow(Grid1, m->grid1Row, m->grid1Row);
    defaultRow2_ = m->grid2Row;
    defaultEndRow2_ = m->grid2EndRow;
    if (m->grid2Row > 0)
        selectRow(Grid2, m->grid2Row, m->grid2EndRow);
    // The model's gph flag decides which of the two US systems is asked for. This has to come
    // before the tables are loaded, as the loader is handed the same shared state.
    refineUnitSystem(st.UnitSystem, m->gph ? kUSMicro : kUSSprinkler);
    st.ModelCode = m->code;
    clickedCode_ = m->code;
    st.ProductTitle = m->title;
    Frame1->setCaption(QString::fromLatin1(m->frame1));
    if (m->frame2)
        Frame2->setCaption(QString::fromLatin1(m->frame2));
    s->hide();
    if (m->lawCode33)
        st.ProductCode = 33;
    Timer1_Timer();
    offerDefaultRowTest();
}

// This handler and the ones after it go through modelClick with a picture name, just as the
// pictures' own connections do, so both ways have the same effect.
void form2cd::Image1_Click() {
    modelClick("Image1");
}
void form2cd::Image2_Click() {
    modelClick("Image2");
}
void form2cd::Image3_Click() {
    modelClick("Image3");
}
void form2cd::Image4_Click() {
    modelClick("Image4");
}
void form2cd::Image5_Click() {
    modelClick("Image5");
}
void form2cd::Image6_Click() {
    modelClick("Image6");
}
void form2cd::Image7_Click() {
    modelClick("Image7");
}
void form2cd::Image8_Click() {
    modelClick("Image8");
}
void form2cd::Image9_Click() {
    modelClick("Image9");
}
void form2cd::Image10_Click() {
    modelClick("Image10");
}
void form2cd::Image11_Click() {
    modelClick("Image11");
}
void form2cd::Image12_Click() {
    modelClick("Image12");
}
void form2cd::image13_Click() {
    modelClick("Image13");
}
void form2cd::image14_Click() {
    modelClick("Image14");
}
void form2cd::image15_Click() {
    modelClick("Image15");
}
void form2cd::image16_Click() {
    modelClick("Image16");
}
void form2cd::image19_Click() {
    modelClick("Image19");
}
void form2cd::Image22_Click() {
    modelClick("Image22");
}
void form2cd::Image23_Click() {
    modelClick("Image23");
}
void form2cd::Image24_Click() {
    modelClick("Image24");
}

// Called directly by modelClick. Loads the text and both tables for the model in the shared state
// and ends on the features panel: the tables are filled while their frames are hidden, and
// Label27_Click only has to show them.
void form2cd::Timer1_Timer() {
    SharedState &st = shared();
    Image17->show();
    for (SSPanel *p : panels_)
        p->hide();
    const ModelTablesLoad load = loadModelTables(st);
    // A missing text leaves the box empty, never the model before's text.
    text1->setText(std::string_view(load.featuresText));
    Frame1->hide();
    Frame2->hide();
    Panel3D2->show();
    Panel3D2->setCaption(titleLines(st.ProductTitle.str()));

    applyTable(Grid1, Frame1, load.grid1);
    applyTable(Grid2, Frame2, load.grid2);
    // The order decides which mark remains: the model's default row first, then the standard row
    // the loader reported, if any. With a default of 3 and a standard row of 7, row 7 ends up
    // marked.
    selectRow(Grid1, defaultRow1_, defaultRow1_);
    if (defaultRow2_ > 0)
        selectRow(Grid2, defaultRow2_, defaultEndRow2_);
    if (load.grid1StandardRow > 0)
        selectRow(Grid1, load.grid1StandardRow, load.grid1StandardRow);
    if (load.grid2StandardRow > 0)
        selectRow(Grid2, load.grid2StandardRow, load.grid2StandardRow);
    // Scrolls back to the start, since the grid may still stand where the last model was read. Row
    // 0 is the fixed head, so the first row that can scroll is 1.
    for (Grid *g : {Grid1, Grid2}) {
        g->setLeftCol(0);
        g->setTopRow(1);
    }

    // A file that was found is passed as an empty name, which the message leaves out; with both
    // found the message is empty and no box opens. The boxes come last, when the view is already
    // filled.
    const std::string missing =
        missingCatalogueFilesMessage(load.featuresMissing ? load.featuresFileName : std::string(),
                                     load.fileMissing ? load.fileName : std::string());
    if (!missing.empty())
        msgBox(std::string_view(missing));
    if (load.fileDamaged)
        msgBox(std::string_view(damagedCatalogueFileMessage(load.fileName)));
}

void form2cd::Grid1_click() {
    // The row choice reads cells through this function and not from the grid itself. A row before
    // the first or after the last gives an empty text, so the search may look past either end.
    const RowChoice c = chooseModelRow(
        shared(), ModelTable::TwoNozzle, Grid1->SelStartRow(), [this](int r, int col) {
            return r >= 0 && r < Grid1->Rows() ? Grid1->textMatrixStd(r, col) : std::string();
        });
    // Row 0 is the head, so a lastRowRead of 0 leaves the current row where it is.
    if (c.lastRowRead > 0)
        Grid1->setRow(c.lastRowRead);
    Grid1->setCol(0);
    keepRowInHand();
    offerRowTest(c.distributionButton, shared());
}

// The counterpart of Grid1_click for the second table: the same steps in the same order, with the
// OneNozzle kind and Grid2's cells.
void form2cd::Grid2_click() {
    const RowChoice c = chooseModelRow(
        shared(), ModelTable::OneNozzle, Grid2->SelStartRow(), [this](int r, int col) {
            return r >= 0 && r < Grid2->Rows() ? Grid2->textMatrixStd(r, col) : std::string();
        });
    if (c.lastRowRead > 0)
        Grid2->setRow(c.lastRowRead);
    Grid2->setCol(0);
    keepRowInHand();
    offerRowTest(c.distributionButton, shared());
}

void form2cd::Image18_Click() {
    familyClick("Image18");
}
void form2cd::Image20_Click() {
    familyClick("Image20");
}
void form2cd::image21_Click() {
    familyClick("Image21");
}

// Each entry names its own grid row, so rows without an entry stay blank as familyClick left them.
// The row count must already be set. Column 0 takes the colour, which is why the value arrays are
// read at c - 1, and a null value gives an empty cell.
void form2cd::writeRegulatedTable(const MiniFamily &f) {
    const bool us = isUS(shared().UnitSystem);
    for (const RegulatedRow &r : f.regulated) {
        Grid2->setTextMatrix(r.row, 0, r.colour);
        for (int c = 1; c <= 3; ++c) {
            const char *text = us ? r.us[c - 1] : r.metric[c - 1];
            Grid2->setTextMatrix(r.row, c, text ? text : "");
        }
        // The test record goes into column 6, one of the hidden work columns.
        Grid2->setTextMatrix(r.row, 6, r.record);
    }
}

// Does for a mini-sprinkler family what modelClick does for a model, but the tables come from two
// sources: the regulated one is written here from the family's constants, the unregulated one is
// loaded by Timer2_Timer.
void form2cd::familyClick(const char *picture) {
    const MiniFamily *f = findMiniFamily(picture);
    if (!f)
        return;
    SharedState &st = shared();
    st.GroupPanelIndex = 3;
    Picture2->show();
    Picture3->show();
    Picture6->show();
    restoreModelOffer();
    if (st.UnitSystem.num() > 0)
        st.UnitSystem = kUSMicro;
    st.DistributionFileName = "piszov";
    if (const Image *from = images_[QString::fromLatin1(picture).mid(5).toInt()])
        Image17->setPlaceholder(from->kind(), from->label());

    Grid2->setUpdatesEnabled(false);
    // Cleared over the old row count, before setRows below, so that no text or hidden record of
    // the last model is left in the rows that are kept. Row 0 is not touched; its head is written
    // by writeRegulatedHeader.
    for (int r = 1; r < Grid2->Rows(); ++r)
        for (int c = 0; c < Grid2->Cols(); ++c)
            Grid2->setTextMatrix(r, c, "");
    st.ProductCode = 681;
    st.ModelCode = f->code;
    clickedCode_ = f->code;
    st.ProductTitle = f->title;
    Frame1->setCaption(QString::fromLatin1(f->frame1));
    Frame2->setCaption(QStringLiteral("Regulated"));
    applyNozzleLaw(st, f->code);
    Grid2->setRows(f->grid2Rows);
    writeRegulatedTable(*f);
    // The colours and group flows stand in column 0, which a fresh grid
    // leaves scrolled out of view.
    Grid2->setLeftCol(0);
    Grid2->setTwipsGeometry(120, kAgriculturalGridTop, 3015, f->grid2Height);
    Frame2->resizeTwips(3255, f->grid2Height + f->frame2Margin);
    Grid2->setUpdatesEnabled(true);

    // Distribution-test records of the unregulated table, kept by the loader.
    Grid1->setRows(f->grid1Rows);
    for (int r = 1; r < f->grid1Rows; ++r)
        Grid1->setTextMatrix(r, 6, "");
    // A record whose row lies outside the grid is passed over. These must be in place before
    // Timer2_Timer, which leaves column 6 alone and may change the number of rows.
    for (const RecordAt &at : f->grid1Records)
        if (at.row < Grid1->Rows())
            Grid1->setTextMatrix(at.row, 6, at.record);
    s->hide();
    Timer2_Timer();
    offerDefaultRowTest();
}

// The family's counterpart of Timer1_Timer: it fills Grid1 only, as familyClick has already
// written Grid2, and ends with the features on view and the tables hidden.
void form2cd::Timer2_Timer() {
    SharedState &st = shared();
    Image17->show();
    for (SSPanel *p : panels_)
        p->hide();
    Grid1->setUpdatesEnabled(false);
    // The loop stops at column 5 on purpose: column 6 holds the records just written by
    // familyClick, and clearing it would lose them.
    for (int r = 1; r < Grid1->Rows(); ++r)
        for (int c = 0; c <= 5; ++c)
            Grid1->setTextMatrix(r, c, "");
    const FamilyTableLoad load = loadFamilyTable(st);
    text1->setText(std::string_view(load.featuresText));
    Frame1->hide();
    Frame2->hide();
    Panel3D2->show();
    Panel3D2->setCaption(titleLines(st.ProductTitle.str()));

    const TableCells &t = load.table;
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, t.colWidths[std::size_t(c)]);
    Grid1->setRowHeight(0, t.headerHeight);
    // Column 6 keeps the click's test records in the rows that remain.
    Grid1->setRows(t.rows());
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c <= 5; ++c)
            Grid1->setTextMatrix(r, c, t.at(r, c));
    Grid1->setTwipsGeometry(120, kAgriculturalGridTop, 3015, t.gridHeight);
    Frame1->resizeTwips(3255, t.frameHeight);
    Grid1->setLeftCol(0);
    Grid1->setTopRow(1);
    Grid1->setUpdatesEnabled(true);

    const std::string missing =
        missingCatalogueFilesMessage(load.featuresMissing ? load.featuresFileName : std::string(),
                                     load.tableMissing ? load.tableFileName : std::string());
    if (!missing.empty())
        msgBox(std::string_view(missing));
    if (load.tableDamaged)
        msgBox(std::string_view(damagedCatalogueFileMessage(load.tableFileName)));
    // The rows that fit are already on view at this point; the message only tells the user that
    // the file holds more.
    if (load.tooManyGroups)
        msgBox(std::string_view("The table \"" + load.tableFileName +
                                "\" holds more rows than "
                                "the table shows; only its first 29 are shown."));
}

// Flips between the features and the tables. From 0 the first click gives 1 and shows the tables;
// the second gives 2, which shows the features and sets the count back to 0, so the next click
// starts over.
void form2cd::Label27_Click() {
    SharedState &st = shared();
    // The counter is shared: any value but 1 after the step means features.
    st.ToggleCount = st.ToggleCount.num() + 1;
    const bool tables = st.ToggleCount.num() == 1;
    if (tables) {
        Frame2->show();
        Panel3D2->hide();
        Frame1->show();
    }
    // The model click's own code: a row click may have moved ModelCode on to
    // a variant ("682-H", "Lindaro St'") that names no table layout.
    const std::string code = clickedCode_.empty() ? Trim(st.ModelCode.str()) : clickedCode_;
    // Comes after both frames were shown, so a model with a single table loses the second frame
    // again.
    if (oneTableLayout(code))
        Frame2->hide();
    // The families' head is written here because familyClick clears Grid2 from row 1 down; without
    // it the head of a model seen earlier would stand over the family's rows.
    if (code == "Belkor" || code == "SBelkor" || code == "Pindu_10")
        writeRegulatedHeader();
    if (tables) {
        Label19->show();
        Label27->setCaption("Features Applications");
        return;
    }
    Label27->setCaption("Performance Tables");
    Frame1->hide();
    Frame2->hide();
    Panel3D2->show();
    Label19->hide();
    st.ToggleCount = 0;
}

// The head of the families' regulated-nozzle table, in the units on show.
void form2cd::writeRegulatedHeader() {
    // Seven columns keep the hidden test record in column 6. The four shown ones take 800 + 3 *
    // 700 = 2900 twips, within the grid's 3015.
    Grid2->setCols(7);
    Grid2->setColWidth(0, 800);
    for (int c = 1; c <= 3; ++c)
        Grid2->setColWidth(c, 700);
    Grid2->setRowHeight(0, 400);
    const bool us = shared().UnitSystem.num() > 0;
    const char *const metric[] = {"Nozzele   Colour", "    P     bar", "    Q     c/h",
                                  "    D      m"};
    const char *const usa[] = {"Nozzele   Colour", "    P     psi", "    Q     g/h.",
                               "    D     ft"};
    for (int c = 0; c < 4; ++c)
        Grid2->setTextMatrix(0, c, us ? usa[c] : metric[c]);
    Grid2->setRow(0);
    Grid2->setCol(3);
}

// Opens the help and hides the group panel behind it. If no panel is on view, as when a model's
// features are showing, the stored index stays and names the model's group.
void form2cd::Label5_Click() {
    SharedState &st = shared();
    help_.showHelp(st.UnitSystem);
    // The active group panel is the last one on view; none keeps the index.
    for (int k = 0; k <= 4; ++k)
        if (::visibleFlag(panels_[k]))
            st.GroupPanelIndex = k;
    SSPanel *active = panels_[activeGroupPanel()];
    // The panel's state must be saved before it is hidden, or Exit Help would find it hidden in
    // every case.
    st.HelpSavedGroupPanel = visibilityText(::visibleFlag(active));
    active->hide();
}

// Closes the help and gives the group panel back the state it had. Opened over a model, the help
// found the panel hidden, so it stays hidden here.
void form2cd::Label29_Click() {
    SharedState &st = shared();
    help_.exitHelp();
    panels_[activeGroupPanel()]->setVisible(visibilityFromText(st.HelpSavedGroupPanel.str()));
}

// Limits the shared index to a real group: 3 gives 3, while 0 or 7 gives 0, the menu. The result
// can therefore be used on panels_ without a further test.
int form2cd::activeGroupPanel() const {
    const double k = shared().GroupPanelIndex.num();
    return k >= 1 && k <= 4 ? int(k) : 0;
}

// Goes back one stage at a time. From a model of group 3 the first press shows panel 3 and sets
// the index to 0, the second then finds 0 and shows the menu, and the third finds the menu on view
// and leaves the window.
void form2cd::Label12_Click() {
    SharedState &st = shared();
    // An open help closes first: what Help saved of a model's view would
    // otherwise come back over the group at Exit Help.
    if (::visibleFlag(SSPanel2))
        Label29_Click();
    if (::visibleFlag(panels_[0])) {
        leaveCatalogue("fo2", "form2cd");
        return;
    }
    Image17->hide();
    Label19->hide();
    // Read before the index is set to 0 further down; read later it would lead straight to the
    // menu.
    const int active = activeGroupPanel();
    for (SSPanel *p : panels_) {
        p->hide();
        p->moveTwips(3300, 500);
    }
    // The group menu is wider than a group: it goes back to where the window
    // opened it, inside the window.
    if (active == 0)
        panels_[0]->moveTwips(2500, 350);
    panels_[active]->show();
    st.HelpLevel = 0;
    st.GroupPanelIndex = 0;
    Grid1->setRows(30);
    Grid2->setRows(30);
    s->show();
    Frame1->hide();
    Frame2->hide();
    Panel3D2->hide();
    // The tables toggle belongs to the model left: over the group it would
    // bring that model's tables back. The next model starts on its features.
    Picture2->hide();
    Label27->setCaption("Performance Tables");
    st.ToggleCount = 0;
    // No model is in hand at the group: the commands that act on one (the
    // hand-offs, print) go until a model is chosen, and ask for it if reached
    // another way rather than act on the model left.
    for (PictureBox *p : {Picture1, Picture3, Picture6})
        p->hide();
    rowWithoutTest_ = false;
    clickedCode_.clear();
}
