// The requirements panel of the group window: the layout, spacings,
// precipitation and uniformity floor the designer asks for, the search over
// the maker's tests and the hand-off of a chosen offer to the distribution test.
#include <QKeyEvent>
#include <algorithm>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/shown_text.h"
#include "search/search_run.h"

namespace {
// Besides being a colour this marks a choice: requirementsNow() takes DU when Label23 is blue 192
// and CU otherwise.
constexpr quint32 kChosenBlue = 0xC00000; // a chosen caption: blue 192
constexpr quint32 kPressedGreen = 0x8000; // pressed or not chosen: green 128
constexpr quint32 kPanelGreen = 0xC0FFC0;
// With the division by 60 in grid4_Click() this turns cubic metres an hour into gallons a minute:
// 1 becomes 4.4.
constexpr double kGallonsPerCubicMetre = 264;

Label *makeCaption(QWidget *parent, const char *name, const char *text, double l, double t,
                   double w, double h) {
    auto *c = new Label(parent, QString::fromLatin1(text));
    c->setObjectName(name);
    c->setTwipsGeometry(l, t, w, h);
    c->setFontBold(true);
    c->setTransparent(true);
    return c;
}

TextBox *makeBox(QWidget *parent, const char *name, const char *text, double l, double t) {
    auto *b = new TextBox(parent);
    b->setObjectName(name);
    b->setTwipsGeometry(l, t, 900, 375);
    b->setBackColor(0xFFFFFF);
    b->setFontName("Arial");
    b->setFontSize(12);
    b->setFontBold(true);
    b->setAlignment(Qt::AlignCenter);
    b->setText(text);
    return b;
}

// One visible column of the offer list. Both tables need seven entries, because search() reads
// indexes 0 to 6 from whichever it picks. The metric widths of the first table add up to 6800
// twips, against a list 6495 wide.
struct Column {
    const char *metric;
    const char *us;
    int width;   // twips
    int usWidth; // twips, for the US heading
};
// The offer list's headers and widths, for the search and for the CU-only one;
// a US heading that is longer than the metric one gets a wider column.
constexpr Column kSearchColumns[] = {{" Sprinkler Type", " Sprinkler Type", 2100, 2100},
                                     {"Nozzle ", "Nozzle ", 1350, 1350},
                                     {"Press bar", "Pressure (psi)", 600, 720},
                                     {"Preci. mm/hr", "Preci. in/hr", 600, 600},
                                     {"  CU / DU", "  CU / DU", 950, 950},
                                     {"Preci.   (%)", "Preci.   (%)", 700, 700},
                                     {"No.", "No.", 500, 500}};
constexpr Column kFrameColumns[] = {{" Sprinkler Type", " Sprinkler Type", 2100, 2100},
                                    {"Nozzle ", "Nozzle ", 1350, 1350},
                                    {"Pressure (bar)", "Pressure (psi)", 720, 720},
                                    {"Precipta. (mm/hr)", "Preciptation (in/hr)", 750, 930},
                                    {"CU", "CU", 750, 750},
                                    {"Precipta.   (%)", "Precipta.   (%)", 720, 720},
                                    {"No.", "No.", 500, 500}};
} // namespace

// Builds the panel in its open-field state. The layout has no variable of its own: Label6 and
// Label7 enabled means tunnel, disabled means open field. switchLayout() reads Label6, while
// Text3_Change() and requirementsNow() read Label7, so the two must be enabled and disabled
// together.
void catalcd::buildSearchPanels() {
    SSPanel3 = new SSPanel(this);
    SSPanel3->setObjectName("SSPanel3");
    SSPanel3->setTwipsGeometry(0, 200, 2895, 5895);
    SSPanel3->setBackColor(kPanelGreen);

    Picture12 = new PictureBox(SSPanel3);
    Picture12->setObjectName("Picture12");
    Picture12->setTwipsGeometry(120, 120, 2655, 495);
    Picture12->setPlaceholder(PictureBox::Button);
    Label19 = makeCaption(Picture12, "Label19", "Select Pattern 1-2", 180, 120, 2300, 300);
    Label19->setForeColor(kChosenBlue);

    Label8 = makeCaption(SSPanel3, "Label8", "    1        Open      Field", 120, 700, 1300, 480);
    Label6 = makeCaption(SSPanel3, "Label6", "  2    Tunnels  Greenhouse", 1460, 700, 1320, 480);
    Label6->setEnabled(false);

    Label7 = makeCaption(SSPanel3, "Label7", "Tunnel width", 120, 1260, 1700, 420);
    Label7->setEnabled(false);
    Text1 = makeBox(SSPanel3, "Text1", " ", 1860, 1260);
    Text1->setEnabled(false);
    Label32 =
        makeCaption(SSPanel3, "Label32", "Distance Between Sprinklers (m)", 120, 1740, 1700, 480);
    Text2 = makeBox(SSPanel3, "Text2", " ", 1860, 1790);
    Label12 = makeCaption(SSPanel3, "Label12", "Distance Between Lines (m)", 120, 2280, 1700, 480);
    Text3 = makeBox(SSPanel3, "Text3", " ", 1860, 2330);
    Label29 = makeCaption(SSPanel3, "Label29", "Precipitation   (mm/hr)", 120, 2820, 1700, 480);
    Text6 = makeBox(SSPanel3, "Text6", "5", 1860, 2870);
    Label31 = makeCaption(SSPanel3, "Label31", "  Precision (%)", 120, 3360, 1700, 480);
    Text8 = makeBox(SSPanel3, "Text8", "20", 1860, 3410);

    Label27 = makeCaption(SSPanel3, "Label27", "   Lower  Limits", 120, 3900, 1700, 300);
    Label22 = makeCaption(SSPanel3, "Label22", " CU", 120, 4260, 600, 300);
    Label23 = makeCaption(SSPanel3, "Label23", " DU", 900, 4260, 600, 300);
    Text4 = makeBox(SSPanel3, "Text4", "85", 1860, 4220);
    // Lies on the same spot as Text4 and starts hidden, but its text is still read:
    // requirementsNow() passes it on as the share.
    Text5 = makeBox(SSPanel3, "Text5", "100", 1860, 4220);
    Text5->setEnabled(false);
    Text5->hide();
    Label28 = makeCaption(SSPanel3, "Label28", "Quantity Water (%) ", 120, 4260, 1700, 300);
    Label28->setEnabled(false);
    Label28->hide();

    Image1 = new Image(SSPanel3);
    Image1->setObjectName("Image1");
    Image1->setTwipsGeometry(120, 4680, 2550, 570);
    Image1->setPlaceholder(PictureBox::Button);
    Label21 = makeCaption(Image1, "Label21", "Search", 120, 195, 2415, 375);
    Label21->setAlignment(Label::AlignCenter);
    Label21->setForeColor(kChosenBlue);
    Image2 = new Image(SSPanel3);
    Image2->setObjectName("Image2");
    Image2->setTwipsGeometry(120, 5280, 2550, 495);
    Image2->setPlaceholder(PictureBox::Button);
    Label20 = makeCaption(Image2, "Label20", "Back", 120, 120, 2310, 300);
    Label20->setAlignment(Label::AlignCenter);
    Label20->setForeColor(kChosenBlue);

    SSPanel2 = new SSPanel(this);
    SSPanel2->setObjectName("SSPanel2");
    SSPanel2->setTwipsGeometry(2900, 250, 6700, 6400);
    SSPanel2->setBackColor(kPanelGreen);
    Label30 = makeCaption(SSPanel2, "Label30", "(Choose one from the offers)", 120, 60, 4000, 300);
    Label30->setForeColor(kChosenBlue);
    // The loop goes over the addresses of the two members, so each new grid is stored in Grid4 or
    // Grid3 itself.
    for (Grid **g : {&Grid4, &Grid3}) {
        *g = new Grid(SSPanel2);
        (*g)->setCols(search::kOfferColumns);
        (*g)->setRows(2);
        (*g)->setFixedRows(1);
        (*g)->setFixedCols(1);
        (*g)->setScrollBars(Grid::ScrollBarsMode::Vertical);
        (*g)->setTwipsGeometry(100, 420, 6495, 5880);
    }
    Grid4->setObjectName("Grid4");
    Grid3->setObjectName("Grid3");
    Grid3->hide();
    // The sprinkler name opens its offer like every other cell of the row.
    Grid4->setFixedCols(0);
    // The offers' columns are wider than the list: it scrolls sideways too.
    Grid4->setScrollBars(Grid::ScrollBarsMode::Both);
    // Enter opens the offer the keyboard stands on.
    Grid4->installEventFilter(this);
    // Uses the same area as the list; showOffers() and dropOffersOfOtherRequirements() show one
    // and hide the other.
    OfferMessage = makeCaption(SSPanel2, "OfferMessage", "", 120, 600, 6400, 1200);
    OfferMessage->setForeColor(kChosenBlue);
    OfferMessage->hide();
    SSPanel3->hide();
    SSPanel2->hide();

    // Connected only after the boxes have their first texts. Otherwise building the window would
    // already write to RequirementsTable, and Form_Load could no longer see what an earlier visit
    // left in A(15, 1) and A(20, 1).
    connect(Text8, &TextBox::Change, this, &catalcd::text8_Change);
    connect(Text1, &TextBox::Change, this, &catalcd::Text1_Change);
    connect(Text2, &TextBox::Change, this, &catalcd::text2_Change);
    connect(Text3, &TextBox::Change, this, &catalcd::Text3_Change);
    // A click in a box empties it for the new value.
    connect(Text1, &Control::Click, this, [this] { Text1->setText(""); });
    // Emptying a box is a change like typing, so a mere click in one can already send the offers
    // on show away.
    for (TextBox *b : {Text2, Text3, Text4, Text6, Text8})
        connect(b, &Control::MouseDown, this, [b] { b->setText(""); });
    for (Control *c : {static_cast<Control *>(Label21), static_cast<Control *>(Image1)})
        connect(c, &Control::MouseDown, this, [this] { Label21->setForeColor(kPressedGreen); });
    connect(Label19, &Control::Click, this, &catalcd::Label19_Click);
    connect(Picture12, &Control::Click, this, &catalcd::Picture12_Click);
    connect(Label22, &Control::Click, this, &catalcd::Label22_Click);
    connect(Label23, &Control::Click, this, &catalcd::Label23_Click);
    // The caption and its frame have separate handlers here, unlike "Back": the caption searches
    // by the chosen criterion, the frame by CU alone.
    connect(Label21, &Control::Click, this, &catalcd::Label21_Click);
    connect(Image1, &Control::Click, this, &catalcd::Image1_Click);
    onClick({Label20, Image2}, [this] { Label20_Click(); });
    connect(Grid4, &Grid::Click, this, &catalcd::grid4_Click);
    // After each box's own rule: the offers on show meet the requirements
    // as they stand, or they go.
    for (TextBox *b : {Text1, Text2, Text3, Text4, Text5, Text6, Text8})
        connect(b, &TextBox::Change, this, &catalcd::dropOffersOfOtherRequirements);
}

// Opens the requirements panel over the group pictures with starting values for the unit system in
// use. Filling the boxes runs their change rules, which carry the values into RequirementsTable: a
// spacing of 3 that is new to Text2 arrives in A(18, 1) and A(2, 2).
void catalcd::Label15_Click() {
    SharedState &s = shared();
    for (PictureBox *p : {Picture1, Picture2, Picture3, Picture4})
        p->hide();
    SSPanel2->show();
    SSPanel2->moveTwips(2900, 250);
    SSPanel3->show();
    SSPanel3->moveTwips(0, 250);
    SSPanel3->raise();
    SSPanel2->raise();
    // Any unit value above 0 means US units. The defaults are round numbers near each other, not
    // exact conversions: 3 m against 10 ft, 5 mm/hr against 0.2 in/hr.
    if (s.UnitSystem.num() > 0) {
        Label32->setCaption("Distance Between Sprinklers (ft)");
        Label12->setCaption("Distance Between Lins (ft)");
        Label29->setCaption("           Precipitation           (in / hr)");
        Label7->setCaption("Tunnel width (ft)");
        Text1->setText("20");
        Text2->setText("10");
        Text3->setText("10");
        Text6->setText("0.2");
        // A finer value such as 1 or 1.5, set on the way to a product group, becomes 2 here.
        // grid4_Click() opens the test window without setting the unit system itself.
        s.UnitSystem = 2;
    } else {
        Label32->setCaption("Distance Between Sprinklers (m)");
        Label12->setCaption("Distance Between Lines (m)");
        Label29->setCaption("Precipitation(mm / hr)");
        Label7->setCaption("Tunnel width (m.)");
        Text2->setText("3");
        Text3->setText("3");
        Text6->setText("5");
        Text1->setText("6");
    }
    // A box given the text it already holds runs no change rule: the count
    // rule runs once more so that no tunnel count outlives a "Back".
    Text3_Change();
    // The keyboard starts on the panel's first box, not on the menu it covers.
    Text2->setFocusToBox();
}

// The caption and the frame around it both switch the layout, but entering the tunnel layout
// starts with 80 % water in pattern from the caption and 70 % from the frame.
void catalcd::Label19_Click() {
    switchLayout(true);
}

void catalcd::Picture12_Click() {
    switchLayout(false);
}

// Toggles between open field and tunnel. Text3 changes its meaning with the layout, from the
// distance between lines to the number of laterals, and Text8 from precision to water in pattern.
// So both get new texts, and the line distance is kept in SavedLineSpacing while the tunnel layout
// is on.
void catalcd::switchLayout(bool fromCaption) {
    SharedState &s = shared();
    auto &A = s.RequirementsTable;
    if (Label6->isEnabled()) {
        Label12->setCaption(s.UnitSystem.num() > 0 ? "Distance Between Lines (ft)"
                                                   : "Distance Between Lines (m)");
        for (Control *c : std::initializer_list<Control *>{Text1, Text5, Label6, Label7, Label28})
            c->setEnabled(false);
        Label8->setEnabled(true);
        Label31->setCaption(" -+%");
        Text8->setText("20");
        Text3->setText("3");
        // Text3_Change() sets this to 0 as well, but does not run if the box already held "3".
        A(20, 1) = 0;
        if (s.SavedLineSpacing.num() > 0)
            Text3->setText(Str(s.SavedLineSpacing.num()));
    } else {
        // Comes before the new texts: Text3_Change() stores a lateral count only while Label7 is
        // enabled and would otherwise write 0.
        for (Control *c : std::initializer_list<Control *>{Text1, Text5, Label6, Label7, Label28})
            c->setEnabled(true);
        Label8->setEnabled(false);
        Label12->setCaption("Number of Laterals");
        Label31->setCaption("Water in Pattern (%)");
        Text8->setText(fromCaption ? "80" : "70");
        // Must be read before the next line puts the lateral count "1" into the same box. A saved
        // 10 comes back later as " 10", since Str puts a blank before a number that is not
        // negative.
        s.SavedLineSpacing = Val(Text3->textBytes());
        Text3->setText("1");
        // Written once more by hand, since a box whose text stays the same runs no change rule.
        // This matters for Text3 when the line distance was already "1".
        A(17, 1) = Val(Text1->textBytes());
        A(18, 1) = Val(Text2->textBytes());
        A(20, 1) = Val(Text3->textBytes());
    }
    // Text8 was filled while A(20, 1) still belonged to the old layout, so its value has to be
    // worked out again. Going to the tunnel with "80" first stores 80 and now 100 - 80 = 20; going
    // back with "20" first stores 80 if a lateral count was set, and now 20.
    text8_Change();
    // The layout is part of the requirements but is read from Label7, so no box's Change reports
    // it.
    dropOffersOfOtherRequirements();
}

// The colours are set before the limit, so the change rule of Text4 already sees the new
// criterion. The last call covers a limit that stays the same: with DU chosen and 85 typed, a
// click on CU changes the criterion but not the text.
void catalcd::Label22_Click() {
    Label23->setForeColor(kPressedGreen);
    Label22->setForeColor(kChosenBlue);
    Text4->setText("85");
    dropOffersOfOtherRequirements();
}

void catalcd::Label23_Click() {
    Label22->setForeColor(kPressedGreen);
    Label23->setForeColor(kChosenBlue);
    Text4->setText("75");
    dropOffersOfOtherRequirements();
}

// Puts the group pictures back and disables the tunnel controls, which returns the layout to open
// field. The panels are hidden and moved aside; Label15_Click() moves them back into place.
void catalcd::Label20_Click() {
    for (PictureBox *p : {Picture1, Picture2, Picture3, Picture4})
        p->show();
    SSPanel2->hide();
    SSPanel2->moveTwips(10, 350);
    SSPanel3->hide();
    SSPanel3->moveTwips(6800, 350);
    for (Control *c : std::initializer_list<Control *>{Text1, Text5, Label6, Label7, Label28})
        c->setEnabled(false);
}

void catalcd::Text1_Change() {
    shared().RequirementsTable(17, 1) = Val(Text1->textBytes());
}

void catalcd::text2_Change() {
    auto &A = shared().RequirementsTable;
    A(18, 1) = Val(Text2->textBytes());
    A(2, 2) = Val(Text2->textBytes());
}

// A(20, 1) holds the number of laterals and doubles as the tunnel mark for text8_Change() and
// Form_Load. In the open-field layout a "3" in this box is a distance, so 0 is stored instead.
void catalcd::Text3_Change() {
    auto &A = shared().RequirementsTable;
    A(20, 1) = Label7->isEnabled() ? Val(Text3->textBytes()) : 0.0;
}

// For a tunnel the box states the share of water in the pattern and the table takes the rest: 80
// is stored as 20. Without laterals the precision is stored as typed. The result depends on A(20,
// 1), so a change of layout has to run this again.
void catalcd::text8_Change() {
    auto &A = shared().RequirementsTable;
    const double v = Val(Text8->textBytes());
    if (A(20, 1).num() > 0)
        A(15, 1) = 100 - v;
    else
        A(15, 1) = v;
}

void catalcd::Label21_Click() {
    search(false);
    // Ends the green that the mouse press gave the caption.
    Label21->setForeColor(kChosenBlue);
}

void catalcd::Image1_Click() {
    search(true);
}

// Takes one snapshot of the panel and changes nothing. search() runs on it and
// dropOffersOfOtherRequirements() compares a new one with it, so a requirement left out here would
// neither reach the search nor send outdated offers away. The fields follow the layout: with
// tunnel set, lines is the number of laterals and precision the water in pattern.
search::Requirements catalcd::requirementsNow(bool cuOnly) const {
    search::Requirements req;
    req.tunnel = Label7->isEnabled();
    req.width = typedText(Text1);
    req.spacing = typedText(Text2);
    req.lines = typedText(Text3);
    req.share = typedText(Text5);
    req.precip = typedText(Text6);
    req.precision = typedText(Text8);
    req.limit = typedText(Text4);
    // The chosen criterion is the one whose caption is blue.
    req.criterion =
        Label23->foreColor() == QColor(0, 0, 192) ? search::Criterion::DU : search::Criterion::CU;
    req.cuOnly = cuOnly;
    req.us = shared().UnitSystem.num() > 0;
    return req;
}

// An offer was rated for the requirements of its search: beside others it
// would open a test at spacings or limits no longer asked for. The list
// empties, and says how to fill it again.
void catalcd::dropOffersOfOtherRequirements() {
    // The new snapshot takes cuOnly from the last search, so only a change in the panel counts as
    // a difference, not which of the two search buttons was used.
    if (!searched_ || requirementsNow(searched_->cuOnly) == *searched_)
        return;
    // From here until the next search further calls return at once. switchLayout() changes several
    // boxes in a row, and only the first difference does the work.
    searched_.reset();
    // Leaves the heading and one blank row. With no name in column 0, neither a click nor Enter
    // can open an offer from it.
    Grid4->setRows(2);
    for (int c = 0; c < search::kOfferColumns; ++c)
        Grid4->setTextMatrix(1, c, "");
    Grid4->hide();
    Label30->hide();
    OfferMessage->setCaption("The requirements changed since the last search: \"Search\" lists "
                             "the offers that meet them.");
    OfferMessage->show();
}

// Checks the requirements, prepares the list, runs the search and shows its offers. The refusal
// comes before the list is touched, so a refused search leaves the earlier offers and searched_ as
// they were.
void catalcd::search(bool cuOnly) {
    SharedState &s = shared();
    const search::Requirements req = requirementsNow(cuOnly);
    const std::string refused = search::refusal(req);
    if (!refused.empty()) {
        refusalBox(refused);
        return;
    }

    SSPanel2->show();
    Grid4->setRows(2);
    Grid4->setRow(0);
    const Column *cols = cuOnly ? kFrameColumns : kSearchColumns;
    for (int c = 0; c < search::kOfferColumns; ++c) {
        // The test for c < 7 also guards the heading tables, which have seven entries, while the
        // grid has further columns for data that grid4_Click() reads.
        Grid4->setTextMatrix(0, c, c < 7 ? (req.us ? cols[c].us : cols[c].metric) : "");
        Grid4->setTextMatrix(1, c, "");
    }
    for (int c = 0; c < 7; ++c)
        Grid4->setColWidth(c, req.us ? cols[c].usWidth : cols[c].width);
    // The columns the opened offer reads carry no heading: out of sight when
    // the list scrolls sideways.
    for (int c = 7; c < search::kOfferColumns; ++c)
        Grid4->setColWidth(c, 0);
    Grid4->setRowHeight(0, 500);
    Grid3->setRows(2);

    if (req.tunnel)
        s.RequirementsTable(20, 1) = Val(req.lines);
    const search::SearchResult res = search::runSearch(req);
    // A message is compared by its whole text, so the same file with a different complaint is
    // still told.
    for (const std::string &m : res.messages) {
        if (std::find(toldOfFiles_.begin(), toldOfFiles_.end(), m) != toldOfFiles_.end())
            continue;
        toldOfFiles_.push_back(m);
        msgBox(std::string_view(m));
    }
    // A result of 0 leaves the earlier step in place. Opening an offer later overwrites the cell
    // with the step of its own row.
    if (req.tunnel && res.lastRadialStep > 0)
        s.RequirementsTable(19, 1) = res.lastRadialStep;

    // Kept apart from the boxes, because grid4_Click() needs the spacings the offers were rated
    // for. In a tunnel search lines is a count, not a distance, so both are set to 0.
    offerSpacing_ = req.tunnel ? 0.0 : Val(req.spacing);
    offerLines_ = req.tunnel ? 0.0 : Val(req.lines);
    showOffers(res.offers, req.tunnel);
    // Set for an empty result too, so that after a change in the panel the "No test meets" text
    // gives way to the request to search again.
    searched_ = req;
}

// Copies each offer into its row without reordering, so a position in the array is also the column
// number grid4_Click() reads. The blank row that search() left stays when there is nothing to
// copy.
void catalcd::showOffers(const std::vector<std::array<std::string, 11>> &offers, bool tunnel) {
    // At least one row stays below the heading: no offer gives 2 rows, three offers give 4.
    Grid4->setRows(1 + std::max<int>(1, static_cast<int>(offers.size())));
    for (std::size_t r = 0; r < offers.size(); ++r)
        for (int c = 0; c < search::kOfferColumns; ++c)
            Grid4->setTextMatrix(static_cast<int>(r) + 1, c, offers[r][c]);
    // An empty list would read as a list still to come: say that nothing
    // meets the requirements, and what to change.
    const bool none = offers.empty();
    OfferMessage->setCaption(
        !none    ? ""
        : tunnel ? "No test meets these requirements. No sprinkler gives this tunnel the water in "
                   "pattern and the lower limit asked for: change the width, the spacing, the "
                   "number of laterals or the limits, and search again."
                 : "No test meets these requirements. No sprinkler gives the precipitation within "
                   "the precision and the lower limit asked for at these spacings: change them, "
                   "and search again.");
    OfferMessage->setVisible(none);
    Grid4->setVisible(!none);
    Label30->setVisible(!none);
    // The keyboard moves on to the offers: Down goes to the first, Enter opens it.
    if (!none) {
        Grid4->setLeftCol(0);
        Grid4->setRow(0);
        Grid4->setFocus();
    }
}

// Handles Enter on the offer list and passes every other event on. The row test matters right
// after a search, when the keyboard stands on heading row 0.
bool catalcd::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Grid4 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Grid4->Row() >= Grid4->FixedRows() &&
            !Trim(Grid4->textMatrixStd(Grid4->Row(), 0)).empty()) {
            // grid4_Click() takes its row from the selection, not from the keyboard position, so
            // the selection is set to the current cell first.
            Grid4->setSelection(Grid4->Row(), Grid4->Col(), Grid4->Row(), Grid4->Col());
            grid4_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Hands the chosen row to the test window through the shared state. Columns 0 to 2 are model,
// nozzle and pressure, 6 the record number, 7 the discharge, 8 the file, 9 the wall distance and
// 10 the value for A(19, 1). Columns 3 to 5 are for reading only and are not handed on.
void catalcd::grid4_Click() {
    SharedState &s = shared();
    const int row = Grid4->SelStartRow();
    auto cell = [&](int c) { return Trim(Grid4->textMatrixStd(row, c)); };
    // A row without an offer opens nothing.
    if (row < Grid4->FixedRows() || cell(0).empty())
        return;
    Grid4->setRow(row);
    s.SelectedModel = cell(0);
    s.SelectedNozzle = cell(1);
    s.SelectedPressureText = cell(2);
    s.DistributionRecordNo = cell(6);
    s.SelectedDischargeText = cell(7);
    const double q = Val(s.SelectedDischargeText.str());
    // Keeps the discharge as the offer gives it, while SelectedDischarge and its text follow the
    // unit system: with US units 1.5 stays 1.5 here and becomes 1.5 * 264 / 60 = 6.6 there.
    s.OfferDischarge = q;
    double shown = q;
    if (s.UnitSystem.num() > 0)
        shown = shown * kGallonsPerCubicMetre / 60;
    s.SelectedDischarge = shown;
    // Replaces the cell text taken above, which was needed only to get the number; 6.6 is stored
    // as " 6.6", with the blank Str adds.
    s.SelectedDischargeText = Str(shown);
    s.DistributionFileName = cell(8);
    s.WallDistanceText = cell(9);
    s.RequirementsTable(16, 1) = Val(s.WallDistanceText.str());
    s.RequirementsTable(19, 1) = Val(cell(10));
    // The spacing the offer was rated for, for the first row of the test's
    // spacing table; a tunnel offer has none there: it was rated in its
    // tunnel, which the test window's "Greenhoues" shows.
    const bool openField = Trim(cell(9)).empty();
    // The stored spacings belong to this row, because offers of other requirements have been
    // cleared before they could be clicked.
    s.OfferSprinklerSpacing = openField ? offerSpacing_ : 0.0;
    s.OfferLineSpacing = openField ? offerLines_ : 0.0;
    s.OfferInTunnel = openField ? 0.0 : 1.0;
    // Closed first and opened after all values are written, so a test window left from an earlier
    // offer does not stay with old values. This window stays loaded, and its list remains for
    // another choice.
    Forms::unload("pizraducd");
    Forms::show("pizraducd");
}
