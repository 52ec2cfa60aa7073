#include "pipes/tavlaot.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

#include "app/shared_state.h"
#include "pipes/pipe_pick.h"
#include "pipes/pipe_tables.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/twips.h"

VZ_REGISTER_FORM(tavlaot)

namespace {

// Design of the dialog, in twips.
constexpr double FormWidth = 9800;
constexpr double FormHeight = 7400;
constexpr double TablesTop = 840;
constexpr double LeftTableLeft = 600;
constexpr double RightTableLeft = 5880;
constexpr double OvalTableLeft = 4880;
constexpr double BrazilFrameLeft = 100;

// The standard buttons lie under the help box's place, so that the help text
// covers them while it shows.
constexpr double ButtonTop = 430;
constexpr double ButtonWidth = 1200;
constexpr double ButtonHeight = 375;
constexpr double ButtonStep = 1320;
constexpr double FirstButtonLeft = 1400;

constexpr int DesignRowHeight = 225; // rows that no button sizes
constexpr int GridBorder = 30;       // the grid's own frame, both sides together
constexpr double PanelMargin = 60;
constexpr double PanelTitleHeight = 300;
constexpr double BrazilTitleHeight = 540;
constexpr double BrazilGap = 300;

constexpr quint32 HelpLabelColour = 0x00C00000;
constexpr quint32 HelpBoxBack = 0x00E0E0E0;
constexpr quint32 HelpBoxText = 0x00FF0000;

// A 3-D panel whose caption heads the panel, above the table it holds.
class TablePanel : public SSPanel {
public:
    // The caption stands in the title band above the grid.
    TablePanel(QWidget *parent, const QString &caption) : SSPanel(parent, caption) {
        setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent *e) override {
        Control::paintEvent(e);
        QPainter p(this);
        qDrawShadePanel(&p, rect(), palette(), false, 2);
        if (caption().isEmpty())
            return;
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(foreColor());
        const int top = twips::toPixelsY(40);
        p.drawText(QRect(0, top, width(), twips::toPixelsY(PanelTitleHeight) - top),
                   Qt::AlignHCenter | Qt::AlignVCenter, caption());
    }
};

// Width and height of a grid that shows all its cells, in twips.
QSize gridTwips(const Grid *g) {
    int w = GridBorder, h = GridBorder;
    for (int c = 0; c < g->Cols(); ++c)
        w += g->ColWidth(c);
    for (int r = 0; r < g->Rows(); ++r)
        h += g->RowHeight(r);
    return {w, h};
}

// A bold title over a table.
Label *tableTitle(QWidget *parent, const char *caption, double left, double top, double width) {
    auto *l = new Label(parent, QString::fromLatin1(caption));
    l->setFontBold(true);
    l->setAlignment(Label::AlignCenter);
    l->setTwipsGeometry(left, top, width, 240);
    return l;
}

} // namespace

tavlaot::tavlaot() {
    setCaption(QStringLiteral("Pipe Data Base"));
    setTwipsSize(FormWidth, FormHeight);

    // Help labels share one place near the top-left corner.
    Label4 = new Label(this, QStringLiteral("Help"));
    Label5 = new Label(this, QStringLiteral("Exit Help"));
    for (Label *l : {Label4, Label5}) {
        l->setFontBold(true);
        l->setForeColor(HelpLabelColour);
        l->setTwipsGeometry(120, 120, 1000, 255);
        l->setCursor(Qt::PointingHandCursor);
    }
    connect(Label4, &Control::Click, this, &tavlaot::Label4_Click);
    connect(Label5, &Control::Click, this, &tavlaot::Label5_Click);

    struct ButtonDef {
        SSCommand **button;
        const char *caption;
        void (tavlaot::*handler)();
    } buttons[] = {
        {&Command3D2, "ISRAEL", &tavlaot::command3d2_click},
        {&Command3D3, "AUS.", &tavlaot::command3d3_click},
        {&SSCommand1, "UNI", &tavlaot::SSCommand1_Click},
        {&SSCommand2, "USA", &tavlaot::SSCommand2_Click},
        {&SSCommand4, "S.Africa", &tavlaot::SSCommand4_Click},
        {&SSCommand5, "Brazil", &tavlaot::SSCommand5_Click},
    };
    double left = FirstButtonLeft;
    for (const auto &b : buttons) {
        *b.button = new SSCommand(this, QString::fromLatin1(b.caption));
        (*b.button)->setTwipsGeometry(left, ButtonTop, ButtonWidth, ButtonHeight);
        connect(*b.button, &Control::Click, this, b.handler);
        left += ButtonStep;
    }

    SSCommand3 = new SSCommand(this, QStringLiteral("Back"));
    SSCommand3->setTwipsGeometry(480, 5880, 1215, 495);
    connect(SSCommand3, &Control::Click, this, &tavlaot::SSCommand3_Click);

    Label3 = new Label(this, QStringLiteral("Click on Standard and  Class Required"));
    Label3->setTwipsGeometry(2280, 5880, 6495, 495);
    Label3->setFontName(QStringLiteral("Arial"));
    Label3->setFontSize(12);
    Label3->setFontBold(true);
    Label3->setFontItalic(true);
    Label3->setAlignment(Label::AlignCenter);

    buildGrids();
    buildPanels();

    helptext = new TextBox(this, true);
    helptext->setTwipsGeometry(1400, 400, 8000, 5300);
    helptext->setVerticalScrollBar(true);
    helptext->setBackColor(HelpBoxBack);
    helptext->setForeColor(HelpBoxText);
    helptext->setFontBold(true);
    helptext->setFontSize(8.25);
    helptext->setText(" ");
    helptext->raise();

    // "Help": the dialog's help text over the tables. The eight table panels
    // are remembered in the shared help slots 1-8; the Brazilian frame, which
    // has no slot, is remembered by the dialog. "Exit Help" brings the tables
    // back as they were, at their opening places.
    help_.setLabels(Label4, Label5);
    help_.setBox(helptext);
    help_.setTextBase([] { return std::string("tavlaot"); });
    help_.rememberInSlots(
        shared().HelpSavedVisibility, 8,
        {Panel3D1, Panel3D2, Panel3D3, Panel3D4, SSPanel1, SSPanel2, SSPanel3, SSPanel4});
    help_.hideShowIf(Frame1, [this] { return frameShownBeforeHelp_; });
    help_.afterExit([this] { placeTablesAtOpeningPlaces(); });
}

// Each grid is built to its design size with the widths and heights that its
// standard buttons give it, so that it shows its whole table without
// scrolling; a column that no button sizes has the design width.
void tavlaot::buildGrids() {
    Grid **named[] = {&Grid1, &Grid2, &Grid3, &Grid4,  &Grid5, &Grid6,
                      &Grid7, &Grid8, &Grid9, &Grid10, &Grid11};
    for (const PipeGridDesign &d : pipeGrids()) {
        auto *g = new Grid(this);
        g->setObjectName(QString::fromLatin1(d.name.data(), int(d.name.size())));
        g->setRows(d.rows);
        g->setCols(d.cols);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setScrollBars(Grid::ScrollBarsMode::None);
        for (int c = 0; c < d.cols; ++c)
            g->setColWidth(c, PipeDesignColWidth);
        for (int r = 0; r < d.rows; ++r)
            g->setRowHeight(r, DesignRowHeight);
        *named[d.number - 1] = g;
        grids_[std::size_t(d.number)] = g;
    }
    for (const PipeStandard &s : pipeStandards()) {
        for (const PipeGridFill &fill : s.fills) {
            Grid *g = grids_[std::size_t(fill.grid)];
            for (std::size_t c = 0; c < fill.colWidths.size(); ++c)
                if (fill.colWidths[c] != PipeGridFill::KeepWidth)
                    g->setColWidth(int(c), fill.colWidths[c]);
            for (auto [row, height] : fill.rowHeights)
                g->setRowHeight(row, height);
        }
    }

    connect(Grid1, &Grid::Click, this, &tavlaot::Grid1_click);
    connect(Grid2, &Grid::Click, this, &tavlaot::Grid2_click);
    connect(Grid3, &Grid::Click, this, &tavlaot::grid3_Click);
    connect(Grid4, &Grid::Click, this, &tavlaot::grid4_Click);
    connect(Grid5, &Grid::Click, this, &tavlaot::grid5_Click);
    connect(Grid6, &Grid::Click, this, &tavlaot::grid6_Click);
    connect(Grid7, &Grid::Click, this, &tavlaot::Grid7_Click);
    connect(Grid8, &Grid::Click, this, &tavlaot::Grid8_click);
    connect(Grid9, &Grid::Click, this, &tavlaot::Grid9_Click);
    connect(Grid10, &Grid::Click, this, &tavlaot::Grid10_Click);
    connect(Grid11, &Grid::Click, this, &tavlaot::Grid11_Click);
}

// Each table panel holds its grid below a title band; the panels of the left
// and right tables, the oval-hose panel and the Brazilian frame are placed at
// their opening places by the load.
void tavlaot::buildPanels() {
    struct PanelDef {
        SSPanel **panel;
        const char *caption;
        Grid *grid;
    } panels[] = {
        {&Panel3D1, "", Grid1},
        {&Panel3D2, "", Grid2},
        {&Panel3D3, "P.V.C", Grid3},
        {&Panel3D4, "P.E", Grid4},
        {&SSPanel1, "P.V.C  ASTM  D-2241", Grid5},
        {&SSPanel2, "P.E", Grid6},
        {&SSPanel3, "P.V.C", Grid7},
        {&SSPanel4, "", Grid8},
    };
    for (const auto &p : panels) {
        auto *panel = new TablePanel(this, QString::fromLatin1(p.caption));
        panel->setObjectName(QString::fromLatin1(PipePanelNames[&p - panels].data()));
        p.grid->setParent(panel);
        const QSize size = gridTwips(p.grid);
        const double gw = size.width(), gh = size.height();
        p.grid->setTwipsGeometry(int(PanelMargin), int(PanelTitleHeight), size.width(),
                                 size.height());
        panel->setTwipsGeometry(0, TablesTop, gw + 2 * PanelMargin,
                                PanelTitleHeight + gh + PanelMargin);
        *p.panel = panel;
    }

    // "P.E" heads the polyethylene classes (columns 1-4) of Grid1 and "P.V.C"
    // its P.V.C classes (columns 6-7), past the narrow separator column.
    auto columnsLeft = [](Grid *g, int upTo) {
        int x = 0;
        for (int c = 0; c < upTo; ++c)
            x += g->ColWidth(c);
        return double(x);
    };
    const double peLeft = PanelMargin + columnsLeft(Grid1, 1);
    const double pvcLeft = PanelMargin + columnsLeft(Grid1, 6);
    tableTitle(Panel3D1, "P.E", peLeft, 40, columnsLeft(Grid1, 5) - columnsLeft(Grid1, 1));
    tableTitle(Panel3D1, "P.V.C", pvcLeft, 40, columnsLeft(Grid1, 8) - columnsLeft(Grid1, 6));

    // The three Brazilian tables side by side in a frame without border, each
    // under its title lines.
    Frame1 = new Control(this);
    Frame1->setTransparent(true);
    Frame1->setObjectName(QString::fromLatin1(PipeFrameName.data()));
    struct BrazilDef {
        Grid *grid;
        const char *title1;
        const char *title2;
    } brazil[] = {
        {Grid9, "P.E", ""}, {Grid10, "P.V.C 1", "Linha Fixa"}, {Grid11, "P.V.C 2", "Defofo"}};
    double left = 0, height = 0;
    for (const auto &b : brazil) {
        b.grid->setParent(Frame1);
        const QSize size = gridTwips(b.grid);
        const double gw = size.width(), gh = size.height();
        b.grid->setTwipsGeometry(int(left), int(BrazilTitleHeight), size.width(), size.height());
        tableTitle(Frame1, b.title1, left, 60, gw);
        if (*b.title2)
            tableTitle(Frame1, b.title2, left, 280, gw);
        left += gw + BrazilGap;
        height = std::max(height, BrazilTitleHeight + gh);
    }
    Frame1->setTwipsGeometry(BrazilFrameLeft, TablesTop, left - BrazilGap, height);
}

Grid *tavlaot::grid(int number) const {
    if (number < 1 || number > 11)
        return nullptr;
    return grids_[std::size_t(number)];
}

SSPanel *tavlaot::panel(int index) const {
    SSPanel *const panels[] = {Panel3D1, Panel3D2, Panel3D3, Panel3D4,
                               SSPanel1, SSPanel2, SSPanel3, SSPanel4};
    return panels[index];
}

void tavlaot::placeTablesAtOpeningPlaces() {
    Frame1->moveTwips(BrazilFrameLeft, TablesTop);
    Panel3D1->moveTwips(LeftTableLeft, TablesTop);
    Panel3D2->moveTwips(RightTableLeft, TablesTop);
    Panel3D3->moveTwips(LeftTableLeft, TablesTop);
    Panel3D4->moveTwips(RightTableLeft, TablesTop);
    SSPanel1->moveTwips(LeftTableLeft, TablesTop);
    SSPanel2->moveTwips(RightTableLeft, TablesTop);
    SSPanel3->moveTwips(LeftTableLeft, TablesTop);
    SSPanel4->moveTwips(OvalTableLeft, TablesTop);
}

void tavlaot::Form_Load() {
    setTwipsSize(FormWidth, FormHeight);
    centreOnScreen();

    helptext->moveTwips(1400, 400);
    helptext->hide();
    Label5->hide();

    Frame1->hide();
    for (int i = 0; i < 8; ++i)
        panel(i)->hide();
    placeTablesAtOpeningPlaces();

    // US users start on the ASTM and oval-hose tables, metric users on the
    // Israeli ones.
    if (shared().UnitSystem.num() > 0)
        SSCommand2_Click();
    else
        command3d2_click();
}

// Shows the standard's containers and hides all others, sets the caption, and
// writes its widths, heights and texts. No grid is cleared first: cells that
// this standard does not write keep what another standard wrote there.
void tavlaot::showStandard(std::string_view label) {
    const PipeStandard *s = findPipeStandard(label);
    if (!s)
        return;
    auto shown = [s](std::string_view name) {
        return std::find(s->containers.begin(), s->containers.end(), name) != s->containers.end();
    };
    Frame1->setVisible(shown(PipeFrameName));
    for (int i = 0; i < 8; ++i)
        panel(i)->setVisible(shown(PipePanelNames[i]));

    setCaption(QString::fromLatin1(s->caption.data(), int(s->caption.size())));

    for (const PipeGridFill &fill : s->fills) {
        Grid *g = grids_[std::size_t(fill.grid)];
        for (std::size_t c = 0; c < fill.colWidths.size(); ++c)
            if (fill.colWidths[c] != PipeGridFill::KeepWidth)
                g->setColWidth(int(c), fill.colWidths[c]);
        for (auto [row, height] : fill.rowHeights)
            g->setRowHeight(row, height);
        for (std::size_t r = 0; r < fill.cells.size(); ++r) {
            for (std::size_t c = 0; c < fill.cells[r].size(); ++c) {
                const std::string_view text = fill.cells[r][c];
                if (text.empty())
                    continue;
                g->setRow(int(r));
                g->setCol(int(c));
                g->setText(std::string(text));
            }
        }
    }
}

// The "ISRAEL" caption is set whatever the unit system, so that the caption
// always names the standard shown.
void tavlaot::command3d2_click() {
    showStandard("ISRAEL");
}
void tavlaot::command3d3_click() {
    showStandard("AUS.");
}
void tavlaot::SSCommand1_Click() {
    showStandard("UNI");
}
void tavlaot::SSCommand2_Click() {
    showStandard("USA");
}
void tavlaot::SSCommand4_Click() {
    showStandard("S.Africa");
}
void tavlaot::SSCommand5_Click() {
    showStandard("Brazil");
}

// "Back": closes without a pick; the shared pipe stays as it was.
void tavlaot::SSCommand3_Click() {
    Forms::unload(this);
}

PipeGridTexts tavlaot::shownTexts(int number) const {
    const Grid *g = grids_[std::size_t(number)];
    PipeGridTexts texts(g->Rows(), g->Cols());
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            texts.setText(r, c, g->textMatrixStd(r, c));
    return texts;
}

// A click on a pipe hands it over and closes the dialog, so that the opener is
// activated and takes it. A click on a cell without an inner diameter picks
// nothing and the dialog stays open for another choice.
void tavlaot::pickFrom(int number) {
    const Grid *g = grids_[std::size_t(number)];
    const auto pick =
        pickPipe(pipeGrid(number), shownTexts(number), g->SelStartRow(), g->SelStartCol());
    if (!pick)
        return;
    handOverPipe(*pick, shared());
    Forms::unload(this);
}

void tavlaot::Grid1_click() {
    pickFrom(1);
}
void tavlaot::Grid2_click() {
    pickFrom(2);
}
void tavlaot::grid3_Click() {
    pickFrom(3);
}
void tavlaot::grid4_Click() {
    pickFrom(4);
}
void tavlaot::grid5_Click() {
    pickFrom(5);
}
void tavlaot::grid6_Click() {
    pickFrom(6);
}
void tavlaot::Grid7_Click() {
    pickFrom(7);
}
void tavlaot::Grid8_click() {
    pickFrom(8);
}
void tavlaot::Grid9_Click() {
    pickFrom(9);
}
void tavlaot::Grid10_Click() {
    pickFrom(10);
}
void tavlaot::Grid11_Click() {
    pickFrom(11);
}

void tavlaot::Label4_Click() {
    frameShownBeforeHelp_ = Frame1->visibleFlag();
    help_.showHelp(shared().UnitSystem);
}

void tavlaot::Label5_Click() {
    help_.exitHelp();
}
