// The greenhouse window's printed report, started from its pattern panel.
#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/vbtext.h"
#include "greenhouse/camam.h"
#include "greenhouse/greenhouse_report.h"
#include "greenhouse/pattern_page.h"
#include "platform/printer_dialog.h"
#include "platform/shown_text.h"
#include "platform/text_bytes.h"

namespace {

greenhouse_report::Sprinkler sprinkler(const TextBox *model, const Label *nozzle,
                                       const Label *pressure, const std::string &discharge,
                                       const VArray<Variant, 0, 100> &profile,
                                       const Variant &step) {
    greenhouse_report::Sprinkler s;
    s.model = model->textBytes();
    s.nozzle = toCp1252(nozzle->caption());
    s.pressure = toCp1252(pressure->caption());
    s.discharge = discharge;
    for (int k = 0; k <= 100; ++k)
        s.profile[static_cast<std::size_t>(k)] = profile(k).num();
    s.step = step.num();
    return s;
}

} // namespace

greenhouse_report::PatternInput camam::patternInput(const greenhouse_report::CoverInput &cover,
                                                    const greenhouse::PlanInputs &plan) const {
    const SharedState &st = shared();
    greenhouse_report::PatternInput in;
    in.inter = cover.inter;
    in.firstEnd = cover.firstEnd;
    in.unitSystem = cover.unitSystem;
    // As typed, without the tab or line end a pasted cell brings.
    in.spacingText = withoutCellEnds(Text12->textBytes());
    in.linesText = withoutCellEnds(Text10->textBytes());
    in.offsetText = withoutCellEnds(Text7->textBytes());
    in.zoneBRate = st.ZoneBPrecipitation.num();
    in.cuCaption = maps_.cu[1];
    in.duCaption = maps_.du[1];
    for (int c = 1; c <= greenhouse_report::kMapColumns; ++c)
        for (int r = 1; r <= greenhouse_report::kMapRows; ++r)
            in.cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] =
                st.ZonesGrid(c, r).num();
    in.gridCellsX = st.GridCellsX.num();
    in.gridCellsY = st.GridCellsY.num();
    // First, second, third and end lateral.
    const std::array grids{&st.WorkGridD, &st.WorkGridA, &st.WorkGridB, &st.WorkGridC};
    for (std::size_t l = 0; l < 4; ++l) {
        greenhouse_report::MapLateral &lat = in.laterals[l];
        lat.spacing = plan.s[l];
        for (int i = 1; i <= greenhouse_report::kLateralPositions; ++i) {
            lat.x[static_cast<std::size_t>(i - 1)] = (*grids[l])(i, 1).num();
            lat.y[static_cast<std::size_t>(i - 1)] = (*grids[l])(i, 2).num();
        }
    }
    in.zonesTop = plan.zonesTop;
    in.zonesHeight = plan.zonesHeight;
    in.zoneWidth = plan.s[1];
    // Numbers only when chosen; an unset mode draws dots.
    in.displayMode = st.PatternDisplayMode.num() == 1 ? 1 : 0;
    return in;
}

void camam::Label42_Click() {
    SharedState &st = shared();
    greenhouse_report::CoverInput cover;
    cover.inter = sprinkler(Text15, Label23, Label24, st.InterDischargeText.str(), st.InterProfile,
                            st.InterStep);
    cover.firstEnd = sprinkler(Text16, Label25, Label26, st.FirstEndDischargeText.str(),
                               st.FirstEndProfile, st.FirstEndStep);
    cover.unitSystem = st.UnitSystem.num();
    // Maps that could not be drawn, that belong to a plan changed since, or
    // that hold no water have no pattern page: say so before the dialog, so
    // that nothing is half printed. Maps drawn belong to the plan the boxes
    // hold, which a change since would have emptied.
    std::string why = maps_.failure;
    if (!why.empty() && !mapsOfAnotherPlan())
        why = "The zone maps could not be drawn: " + why;
    greenhouse_report::PatternInput pattern;
    if (why.empty())
        if (const std::optional<greenhouse::PlanInputs> plan = checkedPlan(&why)) {
            pattern = patternInput(cover, *plan);
            why = greenhouse_report::whyNoPatternPage(pattern);
        }
    if (!why.empty()) {
        refusalBox(why);
        return;
    }

    PrintJob job(this, QStringLiteral("Greenhouse Distribution"));
    // Cancel, or no usable printer, prints nothing.
    if (!job.showDialog())
        return;
    FrameCounters counters{reportPage_, st.LoopIndex2, reportPatternPage_};
    greenhouse_report::printCover(job.printer(), cover, counters);
    const greenhouse_report::PatternOutcome out =
        greenhouse_report::printPatternPage(job.printer(), pattern, counters);
    // The shared counters carry this report's pages on to the next print.
    st.PageNumber = reportPage_;
    st.PatternPageNumber = reportPatternPage_;
    if (out.displayMode != pattern.displayMode)
        st.PatternDisplayMode = out.displayMode;
    for (std::size_t k = 0; k < out.rowTexts.size(); ++k)
        st.PrintRowTexts(static_cast<int>(k) + 2) = out.rowTexts[k];
    st.PlotScale = 1;
    st.MeanCellValue = out.mean;
    for (int k = 1; k <= 8; ++k)
        st.ColorClassCounts(k) = out.counts[static_cast<std::size_t>(k)];
    st.PatternCellText = out.lastCellText;
    job.finish();
}

void camam::Picture5_Click() {
    Label42_Click();
}
