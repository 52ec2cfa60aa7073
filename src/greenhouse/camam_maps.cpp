// The pattern panel of the greenhouse window: the three zones as maps of
// coloured classes or of numbers, and what they leave for the printed report.

#include <QPainter>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pattern_map.h"
#include "greenhouse/camam.h"

using namespace greenhouse;

namespace {

// A button picture with its caption: bold dark blue on the picture, only the
// caption acting.
Label *panelButton(QWidget *panel, PictureBox *&picture, const char *pictureName,
                   const char *labelName, const char *caption, double top, double height,
                   double labelOffset = 0, double labelHeight = 0) {
    picture = placeTwips<PictureBox>(panel, 120, top, 2655, height);
    picture->setObjectName(pictureName);
    picture->setPlaceholder(PictureBox::Button);
    auto *l = placeTwips<Label>(picture, labelOffset, labelOffset, 2655,
                                labelHeight > 0 ? labelHeight : height, QString::fromLatin1(caption));
    l->setObjectName(labelName);
    l->setFontName("Arial");
    l->setFontSize(8.25);
    l->setFontBold(true);
    l->setForeColor(0x00C00000);
    l->setTransparent(true);
    l->setAlignment(Label::AlignCenter);
    return l;
}

} // namespace

void camam::buildPatternPanel() {
    SSPanel2 = placeTwips<SSPanel>(this, 0, 0, 10335, kPatternPanelHeight);
    SSPanel2->setObjectName("SSPanel2(0)");
    for (std::size_t z = 0; z < 3; ++z) {
        auto *p = placeTwips<PictureBox>(SSPanel2, 3240.0 * static_cast<double>(z), 2025, kMapWidth,
                                         kMapWidth);
        p->setObjectName(QStringLiteral("Picture1(%1)").arg(z));
        p->setBackColor(0x00FFFFFF);
        p->setFontName("Small Fonts");
        p->setFontSize(5.25);
        const int zone = static_cast<int>(z);
        p->setDrawing([this, zone](QPainter &g, const QRectF &r) { paintMap(g, r, zone); });
        p->hide();
        Picture1[z] = p;
    }
    // The buttons stay above a tall map.
    Label40 = panelButton(SSPanel2, Picture3, "Picture3", "Label40", "Number", 120, 735);
    Label41 = panelButton(SSPanel2, Picture4, "Picture4", "Label41", "Color", 840, 615);
    // The print caption leaves a band of its frame free along the left and
    // top edges; a click there reaches the frame, which prints the same.
    Label42 = panelButton(SSPanel2, Picture5, "Picture5", "Label42", "Print or Sent to File", 5520,
                          615, 180, 495);
    Label43 = panelButton(SSPanel2, Picture6, "Picture6", "Label43", "Back", 6240, 615);
    PatternMessage = placeTwips<Label>(SSPanel2, 3240, 1560, 6480, 420, QString());
    PatternMessage->setObjectName("PatternMessage");
    PatternMessage->setForeColor(0x000000C0);
    PatternMessage->setFontBold(true);
    SSPanel2->hide();
}

void camam::SSCommand7_Click() {
    SSPanel2->show();
    SSPanel2->raise();
    Label41_Click();
}

void camam::Label40_Click() {
    shared().PatternDisplayMode = 1;
    Timer1_Timer();
}

void camam::Label41_Click() {
    shared().PatternDisplayMode = 0;
    Timer1_Timer();
}

void camam::Timer1_Timer() {
    writeEmptyDefaults();
    const ZoneInputs z = readZoneInputs();
    ZoneMapsInputs in;
    in.laterals = z.laterals;
    in.zonesTop = z.zonesTop;
    in.zonesHeight = z.zonesHeight;
    in.firstEnd = z.firstEnd;
    in.inter = z.inter;
    in.firstEndCalibrated = z.firstEndCalibrated;
    in.interCalibrated = z.interCalibrated;
    in.scale = z.scale;
    in.unitSystem = z.unitSystem;
    maps_ = zoneMaps(in);
    storeMaps(maps_);

    const bool ok = maps_.failure.empty();
    PatternMessage->setCaption(ok ? std::string() : maps_.failure);
    for (PictureBox *p : Picture1) {
        if (ok)
            p->setTwipsGeometry(p->leftTwips(), maps_.top, kMapWidth, maps_.height);
        p->setVisible(ok);
        p->update();
    }
    for (PictureBox *b : {Picture3, Picture4, Picture5, Picture6})
        b->raise();
}

void camam::storeMaps(const ZoneMaps &m) {
    SharedState &st = shared();
    st.ZoneBPrecipitation = 0;
    for (int c = 1; c <= 60; ++c)
        for (int r = 1; r <= 60; ++r)
            st.ZonesGrid(c, r) = 0;
    storePositions(m.positions);
    if (!m.failure.empty())
        return;
    const double s2 = Val(Text12->textBytes());
    st.GridCellsX = s2 / 10;
    st.GridCellsY = Val(Text22->textBytes()) / 10;
    st.ZoneOriginX = 2 * s2;
    for (int z = 0; z < 3; ++z)
        for (int i = 1; i <= 10; ++i)
            for (int j = 1; j <= 10; ++j)
                st.ZonesGrid(10 * z + i, j) =
                    m.cells[static_cast<std::size_t>(z)][static_cast<std::size_t>(i - 1)]
                           [static_cast<std::size_t>(j - 1)]
                               .grid;
    st.ZoneBPrecipitation = m.zoneB;
    for (int j = 1; j <= 60; ++j)
        for (int k = 1; k <= 60; ++k)
            st.OverlapGrid(j, k) =
                j <= 10 && k <= 10
                    ? m.lastZone[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k - 1)]
                    : 0.0;
    for (std::size_t n = 0; n < m.together.list.size(); ++n)
        st.CellValueList(static_cast<int>(n) + 1) = m.together.list[n];
    st.MeanCellValue = m.together.mean;
    st.LowQuarterDU = m.together.du;
    st.ChristiansenCU = m.together.cu;
    st.PatternCellText = m.cells[2][9][9].field;
}

void camam::paintMap(QPainter &g, const QRectF &r, int zone) const {
    if (!maps_.failure.empty() || maps_.height <= 0)
        return;
    const double sx = r.width() / kMapWidth, sy = r.height() / maps_.height;
    const auto &cells = maps_.cells[static_cast<std::size_t>(zone)];
    const bool numbers = shared().PatternDisplayMode.num() == 1;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    QFont f = g.font();
    f.setPointSizeF(5.25);
    g.setFont(f);
    for (std::size_t i = 0; i < 10; ++i)
        for (std::size_t j = 0; j < 10; ++j) {
            const double x = static_cast<double>(i) * kMapWidth / 10;
            const double y = 50 + static_cast<double>(j) * maps_.height / 10;
            const MapCell &c = cells[i][j];
            if (numbers) {
                g.setPen(Qt::black);
                g.drawText(QPointF(r.left() + x * sx, r.top() + y * sy + g.fontMetrics().ascent()),
                           QString::fromLatin1(c.screen.c_str()));
            } else {
                g.setPen(Qt::NoPen);
                g.setBrush(QColor::fromRgb(static_cast<QRgb>(pattern::classColor(c.cls))));
                g.drawEllipse(QPointF(r.left() + (x + 70) * sx, r.top() + (y + 70) * sy), 7, 7);
            }
        }
    for (const auto &[x, y] : maps_.symbols)
        drawSprinklerSymbol(
            g, QRectF(r.left() + x * sx, r.top() + y * sy, kSymbolWidth * sx, 240 * sy));
    g.restore();
}
