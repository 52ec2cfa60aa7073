/*
 * Runs the lawn and garden catalogue as one window whose controls are built once, then shown,
 * hidden or refilled as the user goes between the model board and a single model. A model click
 * records the model's texts in lawn_ and runs Timer1_Timer, which loads the features text and the
 * table and hides the board. A row click sets the working point, but both hand-offs read the row
 * again through takeOverChosenRow before they write shared state and open the next window afresh.
 * Form_Load and Label20_Click both restore the starting toolbar, so a new control of the model
 * view has to be hidden in both.
 */
#include "catalogue/Form4cd.h"

#include "app/shared_state.h"
#include "catalogue/catalogue_toolbar.h"
#include "catalogue/features_text.h"
#include "catalogue/lawn_models.h"
#include "catalogue/leave_catalogue.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/product_handoff.h"
#include "catalogue/row_takeover.h"
#include "common/help_panel.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

VZ_REGISTER_FORM(Form4cd)

namespace {
constexpr quint32 kLightYellow = 0xC0FFFF;
constexpr quint32 kCaptionBlue = 0xC00000;
constexpr quint32 kPaleGreen = 0xC0FFC0;
constexpr quint32 kTableFrame = 0xEAE4EF;
constexpr quint32 kHelpGrey = 0xE0E0E0;

template <class T> T *named(T *c, const QString &name) {
    c->setObjectName(name);
    return c;
}

void windowFont(Control *c) {
    c->setFontName("MS Sans Serif");
    c->setFontSize(8.25);
    c->setFontBold(true);
}

// The pictures nothing on the board shows, with their caption labels.
constexpr int kHiddenPictures[] = {4, 9, 12, 13};
constexpr int kHiddenCaptions[] = {4, 9, 10, 12};

} // namespace

// The build steps come first because the help switch and the Grid1 connection below use helptext,
// SSPanel1, Frame1, Panel3D2 and Grid1, which buildPanels creates.
Form4cd::Form4cd() {
    setCaption(QStringLiteral("Lawn & Garden Sprinklers"));
    setBackColor(kLightYellow);
    setTwipsSize(9800, 7400);
    buildBoard();
    buildPanels();
    buildToolbar();

    Label13 = named(placeTwips<Label>(this, 120, 0, 1100, 255, QStringLiteral("Help")),
                    QStringLiteral("Label13"));
    Label14 = named(placeTwips<Label>(this, 120, 240, 1100, 255, QStringLiteral("Exit Help")),
                    QStringLiteral("Label14"));
    for (Label *l : {Label13, Label14}) {
        windowFont(l);
        l->setForeColor(kCaptionBlue);
    }
    SharedState &st = shared();
    help_.setLabels(Label13, Label14);
    help_.setBox(helptext, SSPanel1);
    // Given as a callback because HelpLevel can change while the window is open: it is read when
    // the text base is asked for, not when the window is built.
    help_.setTextBase(
        [] { return catalogueHelpBase(shared().HelpLevel, "lwngroup", "lwnsprnk"); });
    help_.rememberInText(Frame1, st.HelpSavedFrame1);
    help_.rememberInText(Panel3D2, st.HelpSavedPanel);
    onClick({Label13}, [this] { Label13_Click(); });
    onClick({Label14}, [this] { Label14_Click(); });

    s = named(
        placeTwips<Label>(this, 3000, 6360, 5940, 330,
                          QStringLiteral("For Features And Performance - Click On Required Model")),
        QStringLiteral("s"));
    s->setFontName("Arial");
    s->setFontSize(9.75);
    s->setFontBold(true);
    s->setFontItalic(true);
    s->setAlignment(Label::AlignCenter);

    Label19 =
        named(placeTwips<Label>(this, 7680, 4560, 1095, 855,
                                QStringLiteral("* =Standard P=Pressure Q=Discharge D=Diameter")),
              QStringLiteral("Label19"));
    windowFont(Label19);
    Label19->hide();

    // The filler runs only as a procedure of the model clicks.
    Timer1 = named(new TimerControl(this), QStringLiteral("Timer1"));
    Timer1->setInterval(0);
    connect(Timer1, &TimerControl::Timer, this, &Form4cd::Timer1_Timer);
    connect(Grid1, &Grid::Click, this, &Form4cd::Grid1_click);
}

// Builds a picture and a caption for each row of the model table and stores them under the numbers
// the table gives. The picture number and the label number are separate fields, so the two arrays
// are indexed separately.
void Form4cd::buildBoard() {
    for (const LawnModel &m : lawnModels()) {
        auto *img = named(placeTwips<Image>(this, m.left, m.top, 1830, 1665),
                          QStringLiteral("Image%1").arg(m.picture));
        img->setPlaceholder(PictureBox::Lawn, QString::fromLatin1(m.code));
        images_[m.picture] = img;
        auto *l = named(placeTwips<Label>(this, m.labelLeft, m.labelTop, 1845, 200,
                                          QString::fromLatin1(m.caption)),
                        QStringLiteral("Label%1").arg(m.label));
        windowFont(l);
        l->setForeColor(kCaptionBlue);
        l->setAlignment(Label::AlignCenter);
        captions_[m.label] = l;
        const int n = m.picture;
        connect(img, &Control::Click, this, [this, n] { modelClick(n); });
    }
    // These numbers have no model on the board, but they get hidden controls, so image(4) gives a
    // picture and not null.
    for (int n : kHiddenPictures) {
        images_[n] =
            named(placeTwips<Image>(this, 0, 0, 1830, 1665), QStringLiteral("Image%1").arg(n));
        images_[n]->setPlaceholder(PictureBox::Lawn);
        images_[n]->hide();
    }
    for (int n : kHiddenCaptions) {
        captions_[n] = named(placeTwips<Label>(this, 0, 0, 1845, 200, QString()),
                             QStringLiteral("Label%1").arg(n));
        captions_[n]->hide();
    }
    // Image10 carries the picture of the model in hand. It sits in images_ as well, which is why
    // Timer1_Timer leaves it out when it hides the board.
    Image10 = named(placeTwips<Image>(this, 200, 200, 1830, 1665), QStringLiteral("Image10"));
    Image10->setPlaceholder(PictureBox::Lawn);
    Image10->hide();
    images_[10] = Image10;
}

void Form4cd::buildPanels() {
    // Panel3D2 and Frame1 share the place 3600, 400, so the features text and the table take
    // turns: code that shows one must hide the other, as Label17_Click does.
    Panel3D2 = named(placeTwips<SSPanel>(this, 3600, 400, 5295, 5655), QStringLiteral("Panel3D2"));
    windowFont(Panel3D2);
    Panel3D2->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Panel3D2->setForeColor(kCaptionBlue);
    text1 = named(new TextBox(Panel3D2, true), QStringLiteral("text1"));
    text1->setTwipsGeometry(240, 720, 5055 - 240, 4695);
    text1->setBackColor(kPaleGreen);
    text1->setVerticalScrollBar(true);
    text1->setLocked(true);
    Panel3D2->hide();

    Frame1 = named(placeTwips<Frame>(this, 3600, 400, 3495, kLawnGridTop + 5550),
                   QStringLiteral("Frame1"));
    Frame1->setFontName("Arial");
    Frame1->setFontSize(12);
    Frame1->setFontBold(true);
    Frame1->setBackColor(kTableFrame);
    Grid1 = named(new Grid(Frame1), QStringLiteral("Grid1"));
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    // 30 rows are a starting size; Timer1_Timer sets the count the loaded table needs, and
    // Form_Load and Label20_Click put 30 back.
    Grid1->setRows(30);
    Grid1->setScrollBars(Grid::ScrollBarsMode::Vertical);
    Grid1->setTwipsGeometry(0, kLawnGridTop, 3495, 5550);
    // The table reads in the window's font, not in its frame's caption font.
    Grid1->setFont(helpFont());
    Frame1->hide();

    SSPanel1 = named(placeTwips<SSPanel>(this, 2800, 400, 6495, 5415), QStringLiteral("SSPanel1"));
    helptext = named(new TextBox(SSPanel1, true), QStringLiteral("helptext"));
    helptext->setTwipsGeometry(0, 0, 6495, 5415);
    helptext->setBackColor(kHelpGrey);
    helptext->setVerticalScrollBar(true);
    helptext->setLocked(true);
    SSPanel1->hide();
}

// The caption parameter is a reference to the window's own member, so one call of the helper sets
// the label through it and the picture through the return value.
void Form4cd::buildToolbar() {
    auto button = [this](double top, Label *&caption, const char *labelName, const char *text,
                         const char *name, std::function<void()> action) {
        PictureBox *p = catalogueToolbarButton(this, top, caption, labelName, text, name,
                                               windowFont, std::move(action));
        p->hide(); // a model click shows its commands
        return p;
    };
    Picture3 = button(2640, Label17, "Label17", "Performance Tables", "Picture3",
                      [this] { Label17_Click(); });
    Picture1 = button(3360, Label15, "Label15", "Distribution Uniformity ", "Picture1",
                      [this] { Label15_Click(); });
    Picture4 = button(4080, Label18, "Label18", "Hydraulic  Analysis", "Picture4",
                      [this] { Label18_Click(); });
    Picture2 = button(4800, Label16, "Label16", "Print or Send to File", "Picture2",
                      [this] { Label16_Click(); });
    Picture5 = button(5520, Label20, "Label20", "Back to Prodoct Group", "Picture5",
                      [this] { Label20_Click(); });
    // Picture6 lies exactly where Picture5 does, at 5520. One is hidden when the other is shown,
    // so the lowest entry leads to the groups from the board and to the board from a model.
    Picture6 = button(5520, Label21, "Label21", "Back to Group Selection", "Picture6",
                      [this] { Label21_Click(); });
}

void Form4cd::placeBoard() {
    for (const LawnModel &m : lawnModels()) {
        images_[m.picture]->moveTwips(m.left, m.top);
        captions_[m.label]->moveTwips(m.labelLeft, m.labelTop);
    }
}

void Form4cd::Form_Load() {
    SharedState &st = shared();
    setTwipsSize(9800, 7400);
    centreOnScreen();
    Grid1->setRows(30);
    Label14->hide();
    SSPanel1->moveTwips(2800, 400);
    SSPanel1->hide();
    st.HelpLevel = 0;
    Label19->hide();
    Picture3->hide();
    Picture6->show();
    for (PictureBox *p : {Picture5, Picture4, Picture1})
        p->hide();
    s->show();
    Frame1->moveTwips(3600, 400);
    Panel3D2->moveTwips(3600, 400);
    for (QWidget *w : std::initializer_list<QWidget *>{Picture2, Frame1, Panel3D2})
        w->hide();
    placeBoard();
    Image10->moveTwips(200, 200);
    Image10->hide();
    st.CategoryOrLayout = 3;
    // Lawn sprinklers show psi, gpm, ft and inches in US units.
    if (st.UnitSystem.num() > 0)
        st.UnitSystem = kUSSprinkler;
}

// Records the model in hand, then lets Timer1_Timer fill the view. The texts in lawn_ must be
// written before that call, because the loader is given lawn_ to work from. A number without a
// model returns before anything changes.
void Form4cd::modelClick(int picture) {
    const LawnModel *m = findLawnModel(picture);
    if (!m)
        return;
    // Kind and label are copied from the board picture, so the product stays in sight once the
    // board is hidden.
    Image10->setPlaceholder(images_[m->picture]->kind(), images_[m->picture]->label());
    // presetRow is the fallback choice: the loader's standardRow, when above 0, replaces it after
    // the table is filled.
    Grid1->setSelection(m->presetRow, 0, m->presetRow, 0);
    lawn_.LawnModelCode = m->code;
    lawn_.LawnModelTitle = m->title;
    Frame1->setCaption(QString::fromLatin1(m->frame));
    // A model without a distribution leaves DistributionFileName alone and, further down, hides
    // the Distribution Uniformity entry.
    if (m->distribution)
        shared().DistributionFileName = "zradus";
    Picture6->hide();
    Picture5->show();
    Picture4->show();
    Picture1->setVisible(m->distribution);
    s->hide();
    Timer1_Timer();
}

void Form4cd::Image1_Click() {
    modelClick(1);
}
void Form4cd::Image2_Click() {
    modelClick(2);
}
void Form4cd::Image3_Click() {
    modelClick(3);
}
void Form4cd::Image5_Click() {
    modelClick(5);
}
void Form4cd::Image6_Click() {
    modelClick(6);
}
void Form4cd::Image7_Click() {
    modelClick(7);
}
void Form4cd::Image8_Click() {
    modelClick(8);
}
void Form4cd::Image11_Click() {
    modelClick(11);
}

// Fills the text box, the table and the toolbar in one go and ends in the features view, with the
// table filled but hidden. Messages wait until the grid is complete, so a missing or damaged file
// is told over a finished window.
void Form4cd::Timer1_Timer() {
    const LawnTableLoad load = loadLawnTable(shared(), lawn_);
    // A missing text leaves the box empty, never the model before's text.
    text1->setText(std::string_view(load.featuresText));
    Frame1->hide();
    Panel3D2->setCaption(QString::fromLatin1(Trim(lawn_.LawnModelTitle.str()).c_str()));
    Panel3D2->show();
    Picture3->show();
    Label17->setCaption("Performance Tables");
    Picture2->show();
    for (Image *img : images_)
        if (img && img != Image10)
            img->hide();
    Image10->show();
    for (Label *l : captions_)
        if (l)
            l->hide();

    const TableCells &t = load.table;
    // The whole table is written before the grid is drawn again.
    Grid1->setUpdatesEnabled(false);
    // The grid is sized before the cells are written, since the loop below writes rows 0 to
    // t.rows() - 1.
    Grid1->setRows(t.rows());
    Grid1->setCols(4);
    for (int c = 0; c < 4; ++c)
        Grid1->setColWidth(c, t.colWidths[std::size_t(c)]);
    Grid1->setRowHeight(0, t.headerHeight);
    for (int r = 0; r < t.rows(); ++r) {
        if (r > 0)
            Grid1->setRowHeight(r, t.dataRowHeight);
        for (int c = 0; c < 4; ++c)
            Grid1->setTextMatrix(r, c, t.at(r, c));
    }
    Grid1->setTwipsGeometry(0, kLawnGridTop, 3495, t.gridHeight);
    Frame1->resizeTwips(3495, t.frameHeight);
    // With 0 the selection is not moved. A value such as 4 selects row 4, which a hand-off then
    // reads through SelStartRow even if the user clicks no row.
    if (load.standardRow > 0)
        Grid1->setSelection(load.standardRow, 0, load.standardRow, 0);
    // Row 1 is the first below the fixed heading, so the table opens at its top even when the
    // selected row is further down.
    Grid1->setTopRow(1);
    Grid1->setUpdatesEnabled(true);

    // A blank name is passed for a file that was found, so one box can tell of the text and the
    // table together; an empty message opens no box.
    const std::string missing = missingCatalogueFilesMessage(
        load.featuresMissing ? load.featuresFileName : std::string(),
        load.fileMissing ? load.fileName : std::string());
    if (!missing.empty())
        msgBox(std::string_view(missing));
    if (load.fileDamaged)
        msgBox(std::string_view(damagedCatalogueFileMessage(load.fileName)));
}

// A row outside the grid passes empty cells on instead of reading past its edges; columns 1 and 2
// supply the two texts chooseLawnRow takes.
void Form4cd::Grid1_click() {
    const int r = Grid1->SelStartRow();
    auto cell = [this, r](int c) {
        return r >= 0 && r < Grid1->Rows() ? Grid1->textMatrixStd(r, c) : std::string();
    };
    chooseLawnRow(shared(), lawn_, r, cell(1), cell(2));
}

// The counter goes from 0 to 1 to show the table, then from 1 to 2 on the next click, which brings
// the features text back and resets it to 0. The caption names the view that the next click will
// bring.
void Form4cd::Label17_Click() {
    ++lawn_.LawnTablesToggle;
    if (lawn_.LawnTablesToggle == 1) {
        Panel3D2->hide();
        Frame1->show();
        Label19->show();
        Label17->setCaption("Features Appliction");
        return;
    }
    Label17->setCaption("Performance Tables");
    Frame1->hide();
    Panel3D2->show();
    Label19->hide();
    lawn_.LawnTablesToggle = 0;
}

void Form4cd::Label13_Click() {
    help_.showHelp(shared().UnitSystem);
}

void Form4cd::Label14_Click() {
    help_.exitHelp();
}

// Goes back to the board without a reload. Unlike Form_Load it also shows the pictures and
// captions that Timer1_Timer hid, so the numbers listed below have to match those of the model
// table.
void Form4cd::Label20_Click() {
    Grid1->setRows(30);
    shared().HelpLevel = 0;
    Label19->hide();
    Picture3->hide();
    Picture6->show();
    for (QWidget *w : std::initializer_list<QWidget *>{Picture5, Picture4, Picture1})
        w->hide();
    s->show();
    for (QWidget *w : std::initializer_list<QWidget *>{SSPanel1, Panel3D2, Picture2, Frame1})
        w->hide();
    for (int n : {1, 2, 3, 5, 6, 7, 8, 11}) {
        images_[n]->show();
        captions_[n]->show();
    }
    Image10->hide();
}

void Form4cd::Label21_Click() {
    leaveCatalogue("fo4", "Form4cd");
}

// Takes over the row chosen in Grid1, whole, at every hand-off: the row
// click chooses the working point but leaves the nozzle to the hand-off, so a
// nozzle kept from an earlier take-over would join another row's pressure
// and discharge. False (with a message) when no model is in hand.
bool Form4cd::takeOverChosenRow() {
    SharedState &st = shared();
    if (shownTrim(lawn_.LawnModelCode.str()).empty()) {
        msgBox("Please choose a model first.");
        return false;
    }
    // The reader gives an empty text outside the grid, so a request for a row or column the table
    // lacks does no harm.
    const TakeOverResult r = takeOverRow(
        st, TakeOver::Lawn, Grid1->SelStartRow(),
        [this](int row, int col) {
            return row >= 0 && row < Grid1->Rows() && col < Grid1->Cols()
                       ? Grid1->textMatrixStd(row, col)
                       : std::string();
        }, lawn_.LawnPressureText);
    if (r.lastRowRead > 0)
        Grid1->setRow(r.lastRowRead);
    return true;
}

// The take-over has to run first, because the nozzle and the pressure read below belong to the
// chosen row only once it is done.
void Form4cd::Label18_Click() {
    SharedState &st = shared();
    if (!takeOverChosenRow())
        return;
    const std::string pressure = Trim(lawn_.LawnPressureText.str());
    AnalysisHandoff h;
    h.model = Trim(lawn_.LawnModelCode.str());
    // A lawn model has no family laws: no series code goes with it.
    h.nozzle = Trim(st.Nozzle1.str());
    h.nozzle1 = st.Nozzle1.str();
    h.nozzle2 = st.Nozzle2.str();
    // Either the range or the single pressure is filled, never both: when pressureRangeOf gives an
    // empty text, the pressure itself is passed on.
    h.pressureRange = pressureRangeOf(pressure);
    h.pressure = h.pressureRange.empty() ? pressure : std::string();
    // The lawn table has no length to offer, so a fixed one goes along: 600 in US units and 200 in
    // metric.
    h.length = st.UnitSystem.num() > 0 ? "600" : "200";
    h.testFile = "zradus";
    h.productCode = 3;
    writeAnalysisHandoff(st, h);
    showAfresh("hadarrcd");
}

// Takes the row over as Label18_Click does, but the pressure text goes on whole, with no range
// split off, and the discharge and the row number are read from shared state after the take-over.
void Form4cd::Label15_Click() {
    SharedState &st = shared();
    if (!takeOverChosenRow())
        return;
    TestHandoff t;
    t.model = Trim(lawn_.LawnModelCode.str());
    t.nozzle = Trim(st.Nozzle1.str());
    t.pressure = Trim(lawn_.LawnPressureText.str());
    t.discharge = st.SelectedDischargeText.str();
    // The lawn tests are the maker's list's; the lawn table names no record,
    // so the test window finds the row's test by searching.
    t.testFile = "zradus";
    t.row = st.SelectedRow.num();
    writeTestHandoff(st, t);
    showAfresh("pizraducd");
}
