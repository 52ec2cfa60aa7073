// The radius curve panel of the distribution test window: the test type, the
// precipitation (or catch) curve along the radius, and for a can-grid test the
// positive cans as bars.
#include <algorithm>
#include <cmath>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/shared_publish.h"
#include "platform/graph.h"
#include "platform/shown_text.h"

using namespace distribution_window;
using namespace radial;

// Lays out the curve panel and fills its chart from the test in hand. The controls made here are
// used unchecked by everything below, so the panel has to be built first. ShowRadiusCurve picks
// bars or a radial curve by the mode, and both paths leave their result in lastCurve_ and
// lastProfile_. redrawRadiusCurve later computes a new curve from that kept profile when the
// spacing or discharge differs, without going back to the record. The drawing helpers only load
// the chart; their callers repaint it.
void pizraducd::buildCurvePanel() {
    // Radius curve.
    Panel3D6 = new SSPanel(this);
    Panel3D6->setTwipsGeometry(0, 900, 5100, 2775);
    Text2 = box(Panel3D6, 120, 60, 1000, 285);
    sugg = box(Panel3D6, 1150, 60, 1500, 285);
    Text4 = box(Panel3D6, 60, 500, 500, 1700, true);
    Text4->setBorder(false);
    Text4->setBackColor(0x00C0C0C0);
    Graph1 = new Graph(Panel3D6);
    Graph1->setTwipsGeometry(600, 380, 4380, 2000);
    Graph1->setGraphTitle("Precipitation Curve");
    Text5 = box(Panel3D6, 1400, 2420, 2900, 285);
    Text5->setBorder(false);
    Text5->setBackColor(0x00C0C0C0);
    Text5->setAlignment(Qt::AlignHCenter);
    for (TextBox *t : {Text2, sugg})
        t->setBackColor(0x00E0E0E0);
    // The chart's captions are read, never typed into nor stopped at.
    for (TextBox *t : {Text2, sugg, Text4, Text5})
        t->setCaptionOnly(true);
}

void pizraducd::ShowRadiusCurve() {
    SharedState &st = shared();
    const double units = st.UnitSystem.num();
    if (units > 0) {
        Text4->setText(" in.  / hr");
        Text5->setText("ft From Sprinkler's Head");
    } else {
        Text4->setText("mm.  / hr");
        Text5->setText("m From Sprinkler's Head");
    }
    // Stored back before the curve is built, because showRadialCurve takes its discharge from this
    // shared text and not from the box.
    st.SelectedDischargeText = guardedDischargeText(st.SelectedDischargeText.str());
    st.DistributionMode = LTrim(st.DistributionMode.str());

    const double mode = modeValue();
    Graph1->setGraphTitle("Precipitation Curve");
    // Cleared for both kinds of test: showCanGridBars writes a bottom title only when it has no
    // bars, so an earlier message would otherwise stay under a new chart.
    Graph1->setBottomTitle("");
    if (mode == 16)
        showCanGridBars();
    else
        showRadialCurve(mode == 11, units);

    Graph1->redraw();
    Panel3D6->show();
    // Set only once lastProfile_ is filled, since redrawRadiusCurve does nothing until this is
    // true and then computes from that profile.
    testOnShow_ = true;
    st.WorkGridA.clear();
    st.WorkGridB.clear();
    st.WorkGridC.clear();
    st.WorkGridD.clear();
    // Reset after showRadialCurve has read it, so one request prints one curve. A can-grid test
    // drops the request without printing.
    st.PrintCurveFlag = 0;
}

// A can-grid test: the positive cans as bars, unscaled.
void pizraducd::showCanGridBars() {
    const std::vector<double> bars = canGridBars(profileFromShared());
    publishCanGridBars(bars);
    Graph1->setAutoInc(false);
    Graph1->setGraphType(Graph::Bar2D);
    Graph1->setNumSets(1);
    // With no bars the chart still gets one point, and the loop below leaves it without data.
    Graph1->setNumPoints(std::max<int>(1, static_cast<int>(bars.size())));
    Graph1->resetData();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // Chart points count from 1 and the vector from 0: bars[0] becomes point 1, labelled "1".
        // The label is the bar's place in the list.
        Graph1->setThisPoint(static_cast<int>(i) + 1);
        Graph1->setGraphData(bars[i]);
        Graph1->setLabelText(Trim(Str(static_cast<double>(i) + 1)));
    }
    if (bars.empty())
        Graph1->setBottomTitle("No can caught water.");
    // Emptied so that no curve of an earlier radial test outlives it here.
    lastCurve_ = RadiusCurve{};
    lastProfile_ = profileFromShared();
}

// A radial test: the rate (or, uncalibrated, the catch) along the radius of
// the entered profile (ownEntry) or of the record in hand.
void pizraducd::showRadialCurve(bool ownEntry, double units) {
    SharedState &st = shared();
    Profile profile;
    if (ownEntry) {
        profile = profileFromShared();
    } else {
        const RadialTestRecord rec = recordInHand();
        showRecordNotes(Trim(rec.get(TestShortNote)) + "  " + Trim(rec.get(TestNotes)));
        st.RecordHalf = rec.catchHalf();
        profile = profileFromRecord(rec);
        // Needed for a record only: an own entry's profile was itself read from the shared state.
        publishProfile(profile);
    }
    const RadiusCurve curve = buildRadiusCurve(profile, Val(bytes(yy)), st.CanSpacingTimes10.num(),
                                               Val(st.SelectedDischargeText.str()), units);
    lastCurve_ = curve;
    lastProfile_ = profile;

    if (st.PrintCurveFlag.num() == 1 && hooks().printRadiusCurve)
        hooks().printRadiusCurve(*this, curve, profile);
    drawRadialCurve(curve);
}

void pizraducd::drawRadialCurve(const RadiusCurve &curve) {
    Graph1->setAutoInc(false);
    Graph1->setGraphType(Graph::Line);
    Graph1->setNumSets(1);
    Graph1->setNumPoints(std::max(1, curve.points));
    Graph1->resetData();
    Graph1->setBottomTitle("");
    for (int k = 1; k <= curve.points; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        Graph1->setThisPoint(k);
        // Each point falls back on its own: with 3 points, a calibrated curve and only 2 rates,
        // point 3 plots catches[2], or 0 if that is absent too.
        const bool rated = curve.calibrated && i < curve.rate.size();
        Graph1->setGraphData(rated ? curve.rate[i]
                                   : (i < curve.catches.size() ? curve.catches[i] : 0));
        if (i < curve.distance.size())
            Graph1->setLabelText(Trim(Str(curve.distance[i])));
    }
    if (!curve.calibrated && !curve.message.empty())
        Graph1->setBottomTitle(QString::fromStdString(cp1252ToUtf8(curve.message)));
}

void pizraducd::redrawRadiusCurve() {
    // Can-grid bars are the cans as caught, whatever the spacing.
    if (!testOnShow_ || modeValue() == 16)
        return;
    SharedState &st = shared();
    // Both boxes must pass their checks before anything is computed; if either fails, curve stays
    // empty and the old line is not left standing for figures it no longer fits.
    const CheckedNumber spacing = checkNumber(typedText(yy), canSpacingRule());
    const auto [dischargeText, dischargeRule] = dischargeBox();
    RadiusCurve curve;
    if (spacing.ok() && checkNumber(dischargeText, dischargeRule).ok()) {
        const double discharge = Val(guardedDischargeText(st.SelectedDischargeText.str()));
        curve = buildRadiusCurve(lastProfile_, spacing.value, st.CanSpacingTimes10.num(), discharge,
                                 st.UnitSystem.num());
        // An empty list counts as finite, so a curve without rates is not discarded for that.
        const auto finite = [](const std::vector<double> &v) {
            return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
        };
        // A discharge past what the rates can hold draws no curve either.
        if (!finite(curve.rate) || !finite(curve.distance))
            curve = RadiusCurve{};
    }
    // Replaced even by an empty curve, while lastProfile_ is left alone, so the next valid spacing
    // or discharge brings the curve back.
    lastCurve_ = curve;
    drawRadialCurve(curve);
    Graph1->redraw();
}
