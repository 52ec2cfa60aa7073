// The pattern panel of the greenhouse window: the three zones as maps of
// coloured classes or of numbers, and what they leave for the printed report.

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pattern_map.h"
#include "greenhouse/camam.h"
#include "platform/fonts.h"
#include "platform/shown_text.h"

using namespace greenhouse;

namespace {

// The pattern panel's buttons: a row along the top, each a picture with its
// caption on the picture's middle line, bold dark blue, only the caption
// acting. The caption keeps `inset` free of the frame at either side.
constexpr double kButtonTop = 120, kButtonWidth = 2250, kButtonHeight = 495;
constexpr double kButtonCaptionTop = 150;

Label *panelButton(QWidget *panel, PictureBox *&picture, const char *pictureName,
                   const char *labelName, const char *caption, int place, double inset = 0) {
    picture = placeTwips<PictureBox>(panel, 120 + place * (kButtonWidth + 120), kButtonTop,
                                     kButtonWidth, kButtonHeight);
    picture->setObjectName(pictureName);
    picture->setPlaceholder(PictureBox::Button);
    auto *l = placeTwips<Label>(picture, inset, kButtonCaptionTop, kButtonWidth - 2 * inset,
                                kButtonHeight - kButtonCaptionTop, QString::fromLatin1(caption));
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

// The panel covers the window's working area: the buttons in a row along the
// top, under them the three zones side by side, each named above its map and
// with its CU and DU below it, and the colour legend along the bottom. Every
// part lies inside the window at any zone shape: a map keeps the zone's
// proportions within the room between the names and the captions.
namespace {
constexpr double kPanelWidth = 9680, kPanelHeight = 6950; // the window's working area
constexpr double kNameTop = 720, kMapsTop = 1020;
constexpr double kShownMapWidth = 3000, kMapGap = 180, kMapsLeft = 160;
constexpr double kCaptionHeight = 255;
constexpr double kMinShownMapHeight = 1500;
constexpr double kLegendTop = 6140, kLegendHeight = 690;
constexpr double kMapsBottom = kLegendTop - 120 - 2 * kCaptionHeight;

double mapLeft(std::size_t z) {
    return kMapsLeft + static_cast<double>(z) * (kShownMapWidth + kMapGap);
}

const char *const kClassRanges[] = {"< 70 %",    "70-80 %",   "80-90 %",   "90-100 %",
                                    "100-110 %", "110-120 %", "120-130 %", ">= 130 %"};

// What the maps show: the eight colour classes with the share of the zone's
// mean each stands for, or what the figures are.
void paintLegend(QPainter &g, const QRectF &r, bool numbers, bool us) {
    g.fillRect(r, QColor(0xFF, 0xFF, 0xFF));
    QFont f = g.font();
    f.setPixelSize(std::max(9, static_cast<int>(r.height() / 4)));
    g.setFont(f);
    g.setPen(Qt::black);
    const double lineH = r.height() / 2;
    const QRectF first(r.left() + 6, r.top(), r.width() - 12, lineH);
    if (numbers) {
        g.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                   us ? QStringLiteral("Each figure: its cell's precipitation rate in in/h")
                      : QStringLiteral("Each figure: its cell's precipitation rate in mm/h"));
        return;
    }
    g.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Colour of a cell: its rate as a share of its zone's mean rate"));
    const double w = (r.width() - 12) / pattern::kClassCount;
    const double d = lineH * 0.55;
    g.setRenderHint(QPainter::Antialiasing);
    for (int c = 1; c <= pattern::kClassCount; ++c) {
        const double x = r.left() + 6 + (c - 1) * w;
        const double cy = r.top() + lineH * 1.5;
        g.setPen(Qt::NoPen);
        g.setBrush(QColor::fromRgb(static_cast<QRgb>(pattern::classColor(c))));
        g.drawEllipse(QPointF(x + d / 2 + 1, cy), d / 2, d / 2);
        g.setPen(Qt::black);
        g.drawText(QRectF(x + d + 4, cy - lineH / 2, w - d - 4, lineH),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kClassRanges[c - 1]));
    }
}

Label *captionLabel(QWidget *panel, const QString &name, double left, double top, double width) {
    auto *l = placeTwips<Label>(panel, left, top, width, kCaptionHeight, QString());
    l->setObjectName(name);
    l->setAlignment(Label::AlignCenter);
    l->setFontBold(true);
    return l;
}
} // namespace

void camam::buildPatternPanel() {
    SSPanel2 = placeTwips<SSPanel>(this, 0, 0, kPanelWidth, kPanelHeight);
    SSPanel2->setObjectName("SSPanel2(0)");
    for (std::size_t z = 0; z < 3; ++z) {
        auto *p =
            placeTwips<PictureBox>(SSPanel2, mapLeft(z), kMapsTop, kShownMapWidth, kShownMapWidth);
        p->setObjectName(QStringLiteral("Picture1(%1)").arg(z));
        p->setBackColor(0x00FFFFFF);
        p->setFontName("Small Fonts");
        p->setFontSize(5.25);
        const int zone = static_cast<int>(z);
        p->setDrawing([this, zone](QPainter &g, const QRectF &r) { paintMap(g, r, zone); });
        p->hide();
        Picture1[z] = p;
        const QString zoneName = QStringLiteral("Zone %1").arg(QChar('A' + zone));
        ZoneNames[z] = captionLabel(SSPanel2, QStringLiteral("ZoneName(%1)").arg(z), mapLeft(z),
                                    kNameTop, kShownMapWidth);
        ZoneNames[z]->setCaption(zoneName);
        const double half = kShownMapWidth / 2;
        Label34[z] = captionLabel(SSPanel2, QStringLiteral("Label34(%1)").arg(z), mapLeft(z),
                                  kMapsTop, half);
        Label35[z] = captionLabel(SSPanel2, QStringLiteral("Label35(%1)").arg(z), mapLeft(z) + half,
                                  kMapsTop, half);
    }
    // The three zones together, on a line above the legend.
    const double togetherTop = kLegendTop - kCaptionHeight - 60;
    ZoneNames[3] =
        captionLabel(SSPanel2, QStringLiteral("ZoneName(3)"), kMapsLeft, togetherTop, 3000);
    ZoneNames[3]->setCaption("Zones A, B and C together:");
    ZoneNames[3]->setAlignment(Label::AlignLeft);
    Label34[3] =
        captionLabel(SSPanel2, QStringLiteral("Label34(3)"), kMapsLeft + 3000, togetherTop, 1500);
    Label35[3] =
        captionLabel(SSPanel2, QStringLiteral("Label35(3)"), kMapsLeft + 4500, togetherTop, 1500);
    for (auto *group : {&ZoneNames, &Label34, &Label35})
        for (Label *l : *group)
            l->hide();
    PatternLegend = placeTwips<PictureBox>(SSPanel2, kMapsLeft, kLegendTop,
                                           3 * kShownMapWidth + 2 * kMapGap, kLegendHeight);
    PatternLegend->setObjectName("PatternLegend");
    PatternLegend->setDrawing([](QPainter &g, const QRectF &r) {
        paintLegend(g, r, shared().PatternDisplayMode.num() == 1, shared().UnitSystem.num() > 0);
    });
    PatternLegend->hide();

    Label40 = panelButton(SSPanel2, Picture3, "Picture3", "Label40", "Number", 0);
    Label41 = panelButton(SSPanel2, Picture4, "Picture4", "Label41", "Color", 1);
    // The print caption leaves a band of its frame free along its sides and
    // top; a click there reaches the frame, which prints the same.
    Label42 =
        panelButton(SSPanel2, Picture5, "Picture5", "Label42", "Print or Sent to File", 2, 180);
    Label43 = panelButton(SSPanel2, Picture6, "Picture6", "Label43", "Back", 3);
    // Where the maps would stand: a long message takes several lines there.
    PatternMessage = placeTwips<Label>(SSPanel2, kMapsLeft, kNameTop, 6480, 1260, QString());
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
    std::string refusal;
    const std::optional<ZoneInputs> z = readZoneInputs(refusal);
    if (z) {
        ZoneMapsInputs in;
        in.laterals = z->laterals;
        in.zonesTop = z->zonesTop;
        in.zonesHeight = z->zonesHeight;
        in.firstEnd = z->firstEnd;
        in.inter = z->inter;
        in.firstEndCalibrated = z->firstEndCalibrated;
        in.interCalibrated = z->interCalibrated;
        in.scale = z->scale;
        in.unitSystem = z->unitSystem;
        maps_ = zoneMaps(in);
    } else {
        // A plan box refuses its text: no maps, and the line names the box.
        maps_ = ZoneMaps{};
        maps_.failure = refusal;
    }
    storeMaps(maps_, z ? &*z : nullptr);

    const bool ok = maps_.failure.empty();
    PatternMessage->setCaption(refusalLine(maps_.failure, PatternMessage->font()));
    placeMaps(ok);
    for (PictureBox *b : {Picture3, Picture4, Picture5, Picture6})
        b->raise();
}

// Each map keeps its zone's proportions: full width when the zone is no
// deeper than the room under the names allows, else narrower, centred in its
// place; a shallow zone is stretched to a readable height. Its captions
// follow its lower edge.
void camam::placeMaps(bool ok) {
    double w = kShownMapWidth;
    double h = ok && maps_.height > 0 ? kShownMapWidth * maps_.height / kMapWidth : 0;
    // A shallow zone's map is drawn taller than to scale: its cells stay high
    // enough for a readable dot or figure.
    h = std::max(h, kMinShownMapHeight);
    if (h > kMapsBottom - kMapsTop) {
        w = w * (kMapsBottom - kMapsTop) / h;
        h = kMapsBottom - kMapsTop;
    }
    for (std::size_t z = 0; z < 3; ++z) {
        PictureBox *p = Picture1[z];
        if (ok) {
            p->setTwipsGeometry(mapLeft(z) + (kShownMapWidth - w) / 2, kMapsTop, w, h);
            Label34[z]->moveTwips(Label34[z]->leftTwips(), kMapsTop + h + 60);
            Label35[z]->moveTwips(Label35[z]->leftTwips(), kMapsTop + h + 60);
        }
        p->setVisible(ok);
        p->update();
    }
    // The three zones together and the legend follow right under the zones'
    // captions, so that no empty band parts them from the maps.
    if (ok) {
        const double togetherTop = kMapsTop + h + 60 + kCaptionHeight + 60;
        for (Label *l : {ZoneNames[3], Label34[3], Label35[3]})
            l->moveTwips(l->leftTwips(), togetherTop);
        PatternLegend->moveTwips(PatternLegend->leftTwips(), togetherTop + kCaptionHeight + 60);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        Label34[k]->setCaption(ok ? maps_.cu[k] : std::string());
        Label35[k]->setCaption(ok ? maps_.du[k] : std::string());
    }
    for (auto *group : {&ZoneNames, &Label34, &Label35})
        for (Label *l : *group)
            l->setVisible(ok);
    PatternLegend->setVisible(ok);
    PatternLegend->update();
}

// Maps refused for a plan box (`in` null) store no positions.
void camam::storeMaps(const ZoneMaps &m, const ZoneInputs *in) {
    SharedState &st = shared();
    st.ZoneBPrecipitation = 0;
    for (int c = 1; c <= 60; ++c)
        for (int r = 1; r <= 60; ++r)
            st.ZonesGrid(c, r) = 0;
    if (!in)
        return;
    storePositions(m.positions);
    if (!m.failure.empty())
        return;
    const double s2 = in->laterals.spacing[1];
    st.GridCellsX = s2 / 10;
    st.GridCellsY = in->zonesHeight / 10;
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
    const auto &cells = maps_.cells[static_cast<std::size_t>(zone)];
    const bool numbers = shared().PatternDisplayMode.num() == 1;
    const double cw = r.width() / 10, ch = r.height() / 10;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    // The figures as large as a cell holds "00.0".
    QFont f = g.font();
    setFace(f, QStringLiteral("Arial"));
    int px = std::max(4, static_cast<int>(ch * 0.8));
    for (; px > 4; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(QStringLiteral("00.0")) <= cw * 0.95)
            break;
    }
    f.setPixelSize(px);
    g.setFont(f);
    for (std::size_t i = 0; i < 10; ++i)
        for (std::size_t j = 0; j < 10; ++j) {
            const QRectF cell(r.left() + static_cast<double>(i) * cw,
                              r.top() + static_cast<double>(j) * ch, cw, ch);
            const MapCell &c = cells[i][j];
            if (numbers) {
                g.setPen(Qt::black);
                g.drawText(cell, Qt::AlignCenter, QString::fromLatin1(c.screen.c_str()).trimmed());
            } else {
                const double d = std::min(cw, ch) * 0.64;
                g.setPen(Qt::NoPen);
                g.setBrush(QColor::fromRgb(static_cast<QRgb>(pattern::classColor(c.cls))));
                g.drawEllipse(cell.center(), d / 2, d / 2);
            }
        }
    // The symbols in outline only, so that the figures under them stay readable.
    const double sx = r.width() / kMapWidth, sy = r.height() / maps_.height;
    for (const auto &[x, y] : maps_.symbols)
        drawSprinklerSymbol(
            g, QRectF(r.left() + x * sx, r.top() + y * sy, kSymbolWidth * sx, 240 * sy), false);
    g.restore();
}
