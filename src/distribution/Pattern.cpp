#include "distribution/Pattern.h"

#include <QFont>
#include <QPainterPath>
#include <algorithm>
#include <string>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "distribution/pizraducd.h"
#include "platform/forms.h"
#include "platform/twips.h"

VZ_REGISTER_FORM(Pattern)

namespace {

constexpr double kMapLeft = 2760; // the map's place in its panel
constexpr double kPanelTop = 120;
constexpr double kDesignWidth = 9800; // the window at each activation
constexpr double kDesignHeight = 7500;
constexpr double kScreenDot = 15; // twips per screen dot
// Room for the window's borders and title bar around its working area.
constexpr double kFrameAllowanceX = 240;
constexpr double kFrameAllowanceY = 600;

QColor toColor(PrintColor c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// A menu entry: a caption label on a pale green frame.
void menuEntry(QWidget *parent, PictureBox *&frame, Label *&label, const char *caption,
               double top) {
    frame = new PictureBox(parent);
    frame->setTwipsGeometry(120, top, 2655, 615);
    frame->setPlaceholder(PictureBox::Button);
    frame->setBackColor(0x00C0FFC0);
    label = new Label(frame, QString::fromLatin1(caption));
    label->setTwipsGeometry(180, 180, 2415, 375); // inside its frame
    label->setTransparent(true);
    label->setFontName("Arial");
    label->setFontSize(8.25);
    label->setFontBold(true);
    label->setForeColor(0x00C00000);
}

} // namespace

Pattern::Pattern() {
    setCaption("Pattern");
    setBackColor(0x00C0C0C0);
    setAutoFillBackground(true);
    setTwipsGeometry(60, 345, 9675, 6135);

    SSPanel2 = new SSPanel(this);
    SSPanel2->setTwipsGeometry(0, kPanelTop, 9675, 6135 - kPanelTop);

    Picture1 = new PictureBox(SSPanel2);
    Picture1->setTwipsGeometry(kMapLeft, 0, 0, 0);
    Picture1->setBackColor(0x00FFFFFF); // the button-highlight colour
    Picture1->setFontName("Small Fonts");
    Picture1->setFontSize(5.25);
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->setDrawing([this](QPainter &p, const QRectF &) { paintMap(p); });

    Picture2 = new PictureBox(SSPanel2);
    Picture2->setTwipsGeometry(-120, 7800, pattern::kSymbolWidth, pattern::kSymbolHeight);
    Picture2->setBorder(false);
    Picture2->setDrawing([](QPainter &p, const QRectF &r) { paintSymbol(p, r); });
    // The symbol is the pattern of the map's sprinklers, not a picture on show.
    Picture2->hide();

    menuEntry(this, Picture3, Label1, "Color", 1800);
    menuEntry(this, Picture4, Label2, "Number", 2640);
    menuEntry(this, Picture5, Label3, "Back", 3480);

    Note = new Label(this);
    Note->setTwipsGeometry(120, 4320, 2655, 2400);
    Note->setFontBold(true);
    Note->setForeColor(0x00000080);

    connect(Label1, &Control::Click, this, &Pattern::Label1_Click);
    connect(Picture3, &Control::Click, this, &Pattern::Picture3_Click);
    connect(Label2, &Control::Click, this, &Pattern::Label2_Click);
    connect(Picture4, &Control::Click, this, &Pattern::Picture4_Click);
    connect(Label3, &Control::Click, this, &Pattern::Label3_Click);
    connect(Picture5, &Control::Click, this, &Pattern::Picture5_Click);
}

void Pattern::Form_Activate() {
    drawPattern();
}

void Pattern::Label1_Click() {
    shared().PatternDisplayMode = 0;
    drawPattern();
}

void Pattern::Picture3_Click() {
    Label1_Click();
}

void Pattern::Label2_Click() {
    shared().PatternDisplayMode = 1;
    drawPattern();
}

void Pattern::Picture4_Click() {
    Label2_Click();
}

void Pattern::Label3_Click() {
    Forms::unload(this);
}

void Pattern::Picture5_Click() {
    Label3_Click();
}

void Pattern::takeLastRow() {
    // The view shows what the distribution window's own simulation left,
    // never the shared overlap grid, which the greenhouse window reuses.
    // Once the test window has closed, the view keeps its last row; while it
    // is open, a row it no longer holds as computed (its spacings changed
    // since) is not shown again.
    auto *test = Forms::find<pizraducd>("pizraducd");
    if (!test)
        return;
    row_.reset();
    const std::vector<radial::RowResult> &rows = test->lastRun().rows;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->nx >= 1 && it->ny >= 1) {
            row_ = *it;
            return;
        }
    }
}

void Pattern::drawPattern() {
    SharedState &st = shared();
    takeLastRow();

    pattern::ViewInput in;
    if (row_) {
        in.grid = &row_->grid;
        in.nx = row_->nx;
        in.ny = row_->ny;
        in.scale = row_->scale;
        in.layout = row_->layout;
        in.sprinklerSpacing = row_->sprinklerSpacing;
        in.lineSpacing = row_->lineSpacing;
    }
    in.unitSystem = st.UnitSystem.num();
    in.displayMode = st.PatternDisplayMode.num() == 1 ? 1 : 0;
    if (st.TreeSettings(8).num() != 0 && st.TreeSettings(9).num() != 0) {
        radial::TreeInputs t;
        t.treeSpacing = st.TreeSettings(8).num();
        t.rowSpacing = st.TreeSettings(9).num();
        t.offsetAlong = st.TreeSettings(10).num();
        t.offsetAcross = st.TreeSettings(11).num();
        t.diameter = st.TreeSettings(12).num();
        t.triangular = st.TreeSettings(2).num() == 1;
        in.trees = t;
    }
    view_ = pattern::buildPatternView(in);

    // The window keeps its designed size unless the map needs more room, so
    // that the whole period is always seen.
    const double w = std::max(kDesignWidth, kMapLeft + view_.width + kFrameAllowanceX);
    const double h = std::max(kDesignHeight, kPanelTop + view_.height + kFrameAllowanceY);
    setTwipsSize(w, h);
    centreOnScreen();
    // The panel fills the working area under its top strip.
    SSPanel2->resize(width(), std::max(0, height() - SSPanel2->y()));

    Note->setCaption(std::string_view(view_.message));
    if (view_.drawable) {
        st.MeanCellValue = view_.mean;
        // The column counter of the drawing ends at the period's column count.
        st.PageNumber = row_->nx;
        const pattern::ViewCell &last = view_.cells.back();
        st.PatternCellText = last.text;
        Picture1->setTwipsGeometry(kMapLeft, 0, view_.width, view_.height);
        Picture1->show();
    } else {
        Picture1->setTwipsGeometry(kMapLeft, 0, 0, 0);
        Picture1->hide();
    }
    Picture1->update();
}

void Pattern::paintMap(QPainter &p) const {
    if (!view_.drawable)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double kx = 1 / twips::perPixelX();
    const double ky = 1 / twips::perPixelY();
    const auto dot = [&](double x, double y, int dots, const QColor &c) {
        const double r = std::max(1.0, dots * kScreenDot * kx) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x * kx, y * ky), r, r);
    };

    for (const pattern::ViewPoint &t : view_.trees)
        dot(t.x, t.y, view_.treePen, toColor(paletteColor(14)));

    if (view_.figures) {
        QFont f = Picture1->font();
        p.setFont(f);
        p.setPen(Qt::black);
        for (const pattern::ViewCell &c : view_.cells)
            p.drawText(QPointF(c.x * kx, c.y * ky + p.fontMetrics().ascent()),
                       QString::fromLatin1(c.text.c_str()));
    } else {
        for (const pattern::ViewCell &c : view_.cells)
            dot(c.x + 70, c.y + 70, view_.cellPen, toColor(c.color));
    }

    for (const pattern::ViewPoint &s : view_.symbols)
        paintSymbol(
            p, QRectF(s.x * kx, s.y * ky, pattern::kSymbolWidth * kx, pattern::kSymbolHeight * ky));
    p.restore();
}

void Pattern::paintSymbol(QPainter &p, const QRectF &r) {
    // A sprinkler head seen from above: a dark body with its nozzle and a
    // ring of spray.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height());
    p.setPen(QPen(QColor(0x20, 0x60, 0xC0), std::max(1.0, s / 12)));
    p.setBrush(QColor(0xC8, 0xE4, 0xFF));
    p.drawEllipse(c, s * 0.45, s * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x20, 0x50));
    p.drawEllipse(c, s * 0.2, s * 0.2);
    p.setBrush(QColor(0xE0, 0x20, 0x20));
    p.drawRect(QRectF(c.x() - s * 0.06, c.y() - s * 0.38, s * 0.12, s * 0.2));
    p.restore();
}
