// The zone analysis of the greenhouse window: a click on a zone, a press on a
// zone with its catch window, and a press on a sprinkler icon.

#include <algorithm>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "greenhouse/camam.h"
#include "platform/graph.h"
#include "platform/shown_text.h"
#include "platform/twips.h"

#include <QFontMetrics>

using namespace greenhouse;

namespace {

TypeCatch typeCatch(const SprinklerType &t) {
    TypeCatch c;
    c.profile = &t.profile;
    c.step = t.step;
    // A factor not above 0 counts as 1.
    c.factor = t.factor && *t.factor > 0 ? *t.factor : 1;
    return c;
}

} // namespace

void camam::writeEmptyDefaults() {
    // Each write runs the box's change handler before the next box is looked at.
    for (TextBox *b :
         {Text11, Text9, Text6, Text10, Text7, Text12, Text4, Text8, Text5, Text2, Text3, Text19})
        if (b->textBytes().empty())
            b->setText("0");
    if (Text1->textBytes().empty())
        Text1->setText("6");
    if (Text21->textBytes().empty())
        Text21->setText("5");
}

std::optional<ZoneInputs> camam::readZoneInputs(std::string &refusal) const {
    const std::optional<PlanInputs> plan = checkedPlan(&refusal);
    if (!plan)
        return std::nullopt;
    const SharedState &st = shared();
    ZoneInputs in;
    in.laterals.distance = plan->d;
    in.laterals.offset = plan->o;
    in.laterals.spacing = plan->s;
    in.zonesTop = plan->zonesTop;
    in.zonesHeight = plan->zonesHeight;
    in.originX = st.ZoneOriginX.num();
    in.firstEnd = typeCatch(firstEnd_);
    in.inter = typeCatch(inter_);
    in.firstEndCalibrated = firstEnd_.factor.has_value();
    in.interCalibrated = inter_.factor.has_value();
    in.firstEndDischarge = Val(firstEnd_.dischargeText);
    in.interDischarge = Val(inter_.dischargeText);
    in.scale = st.PrecipitationScale.num();
    in.unitSystem = st.UnitSystem.num();
    return in;
}

void camam::storePositions(const Positions &p) {
    SharedState &st = shared();
    // First, second, third and end lateral.
    const std::array grids{&st.WorkGridD, &st.WorkGridA, &st.WorkGridB, &st.WorkGridC};
    for (std::size_t l = 0; l < 4; ++l)
        for (std::size_t i = 0; i < kLateralSprinklers; ++i) {
            (*grids[l])(static_cast<int>(i) + 1, 1) = p.x[l][i];
            (*grids[l])(static_cast<int>(i) + 1, 2) = p.y[l][i];
        }
}

// A zone refused for a plan box (`in` null) leaves the cell sizes as they were.
void camam::storeZone(const ZoneResult &r, const ZoneInputs *in) {
    SharedState &st = shared();
    st.ZoneBPrecipitation = 0;
    st.RegionValueSum = 0;
    for (int j = 1; j <= 60; ++j)
        for (int k = 1; k <= 60; ++k)
            st.OverlapGrid(j, k) = 0;
    if (in) {
        st.GridCellsX = in->laterals.spacing[1] / 10;
        st.GridCellsY = in->zonesHeight / 10;
    }
    storePositions(r.positions);
    if (!r.overlap)
        return;
    for (int j = 1; j <= 10; ++j)
        for (int k = 1; k <= 10; ++k)
            st.OverlapGrid(j, k) =
                r.overlap->cells[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(k - 1)];
    st.RegionValueSum = r.overlap->total;
    st.MeanCellValue = r.uniformity.mean;
    for (std::size_t n = 0; n < r.uniformity.list.size(); ++n)
        st.CellValueList(static_cast<int>(n) + 1) = r.uniformity.list[n];
    st.LowQuarterDU = r.uniformity.du;
    st.ChristiansenCU = r.uniformity.cu;
    st.ZoneWaterSum = r.gross;
}

void camam::showZone(const ZoneResult &r) {
    // A failed analysis shows nothing of an earlier zone, and says why.
    const bool ok = r.failure.empty();
    showZoneMessage(r.failure);
    zoneOnShow_ = true;
    Text17->setText(ok ? r.rateText : std::string());
    Text13->setText(ok ? r.cuText : std::string());
    Text14->setText(ok ? r.duText : std::string());
    Text23->setText(ok ? r.shareText : std::string());
    showZoneGraph(&r);
}

void camam::showZoneMessage(const std::string &line) {
    ZoneMessage->setCaption(refusalLine(line, ZoneMessage->font()));
    fitZoneMessage();
    ZoneMessage->setVisible(!line.empty());
    if (!line.empty())
        ZoneMessage->raise();
}

// The message line stands on the plan's lower edge, one line high, and
// grows upwards over the plan as far as its words need.
void camam::fitZoneMessage() {
    const QFontMetrics fm(ZoneMessage->font());
    const int width = twips::toPixelsX(kFrameWidth);
    const QRect words =
        fm.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, ZoneMessage->caption());
    const int lines = std::max(1, (words.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
    const double height =
        lines == 1 ? kZoneMessageHeight : twips::fromPixelsY(lines * fm.lineSpacing() + 2);
    const double bottom = kZoneMessageTop + kZoneMessageHeight;
    ZoneMessage->setTwipsGeometry(1920, bottom - height, kFrameWidth, height);
}

// The zone's hundred cells as ten lines, one per row of cells across the
// zone, over the distance along the laterals, in the rate shown beside it.
// Before any zone is analysed the graph is empty and says how to fill it; a
// failed analysis leaves it empty (the line under the plan says why).
void camam::showZoneGraph(const ZoneResult *r) {
    Graph2->setAutoInc(true);
    const double scale = shared().PrecipitationScale.num();
    if (!r || !r->failure.empty() || !(scale > 0)) {
        Graph2->setNumSets(1);
        Graph2->setNumPoints(0);
        Graph2->resetData();
        Graph2->setGraphTitle(r ? "" : "Click a zone of the plan to see its cells here");
        Graph2->setLeftTitle("");
        Graph2->setBottomTitle("");
        Graph2->redraw();
        return;
    }
    const bool us = shared().UnitSystem.num() > 0;
    Graph2->setNumSets(10);
    Graph2->setNumPoints(10);
    Graph2->resetData();
    for (double v : r->chart)
        Graph2->setGraphData(v / scale);
    // Ten points take the distances of their columns' left edges; the zone's
    // right edge stands in the axis title.
    for (std::size_t i = 0; i < 10; ++i)
        Graph2->setLabelText(r->labels[i]);
    Graph2->setGraphTitle("Lines 1 to 10: the zone's rows of cells, from its top edge");
    Graph2->setLeftTitle(us ? "in/h" : "mm/h");
    Graph2->setBottomTitle(QString::fromLatin1(
        ((us ? "ft" : "m") + std::string(" along the laterals from the zone's left edge, to ") +
         r->labels[10])
            .c_str()));
    Graph2->redraw();
}

void camam::AnalyseZone() {
    writeEmptyDefaults();
    std::string refusal;
    const std::optional<ZoneInputs> in = readZoneInputs(refusal);
    zone_ = in ? analyseZone(*in) : ZoneResult{};
    if (!in)
        zone_.failure = refusal;
    storeZone(zone_, in ? &*in : nullptr);
    showZone(zone_);
}

void camam::Label1_Click(int index) {
    SharedState &st = shared();
    const double scale = st.PlanScale.num();
    if (!(scale > 0)) {
        zone_ = ZoneResult{};
        zone_.failure = "The plan has no scale: enter the total width.";
        showZone(zone_);
        return;
    }
    st.ZoneOriginX =
        Int(0.5 + 100 * Label1[static_cast<std::size_t>(index)]->leftTwips() / scale) / 100;
    AnalyseZone();
}

void camam::placeCatchWindow(const Label *L, double x, double y) {
    const double w = SSPanel3->widthTwips(), h = SSPanel3->heightTwips();
    // The window's lower and right edges stay within the zone.
    catchTop_ = y + L->topTwips();
    if (h + catchTop_ > L->topTwips() + L->heightTwips())
        catchTop_ = L->topTwips() + L->heightTwips() - h;
    catchLeft_ = x + L->leftTwips();
    if (w + x > L->widthTwips())
        catchLeft_ = L->widthTwips() - w + L->leftTwips();
    SSPanel3->moveTwips(catchLeft_, catchTop_);
}

void camam::Label1_MouseDown(int index, double x, double y) {
    const Label *L = Label1[static_cast<std::size_t>(index)];
    SSPanel3->show();
    placeCatchWindow(L, x, y);

    const double scale = shared().PlanScale.num();
    if (!(scale > 0)) {
        Label1_Click(index);
        Text20->setText("");
        return;
    }
    shared().ZoneOriginX = Int(0.5 + 100 * L->leftTwips() / scale) / 100;
    // The window's edges before the analysis, its cells after it (the
    // analysis may give an empty percentage box its default and so resize it).
    const double wx = catchLeft_ / scale, wy = catchTop_ / scale;
    AnalyseZone();
    showCatchCoefficient(wx, wy);
}

void camam::showCatchCoefficient(double wx, double wy) {
    const double scale = shared().PlanScale.num();
    // Without the zone's cells no coefficient holds; a dry zone reads 0.
    if (!zone_.overlap) {
        Text20->setText("");
        return;
    }
    if (!(zone_.uniformity.mean > 0)) {
        Text20->setText(Str(0));
        return;
    }
    std::string refusal;
    const std::optional<ZoneInputs> in = readZoneInputs(refusal);
    if (!in) {
        Text20->setText("");
        return;
    }
    const CellGrid g{wx, wy, SSPanel3->widthTwips() / scale / 10,
                     SSPanel3->heightTwips() / scale / 10};
    const std::optional<Overlap> o =
        overlapOnGrid(zone_.positions, in->laterals, in->firstEnd, in->inter, g);
    const double mean = zone_.uniformity.mean;
    shared().RegionValueSum = 0;
    shared().MeanCellValue = mean;
    Text20->setText(schedulingCoefficientText(mean, o ? o->total : 0));
}

void camam::Image_MouseDown(int lateral, int index, double, double) {
    // The zone that holds the icon's centre (the last one beyond), the catch
    // window on that centre, kept inside the zone as a zone press keeps it.
    // The centre is the sprinkler's place: an icon cut at the plan's edge
    // shows only part of itself.
    const Rect &icon =
        plan_.icons[static_cast<std::size_t>(lateral - 1)][static_cast<std::size_t>(index - 1)];
    const double cx = icon.left + icon.width / 2;
    const double cy = icon.top + icon.height / 2;
    int zone = 0;
    for (int j = 0; j < 3; ++j)
        if (cx >= Label1[static_cast<std::size_t>(j)]->leftTwips())
            zone = j;
    const Label *L = Label1[static_cast<std::size_t>(zone)];
    const double x = std::max(0.0, cx - L->leftTwips());
    const double y = std::max(0.0, cy - L->topTwips());
    placeCatchWindow(L, x, y);
    Label1_Click(zone);
}
