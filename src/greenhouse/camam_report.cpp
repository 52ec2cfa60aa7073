// The greenhouse window's printed report, started from its pattern panel.
#include "app/shared_state.h"
#include "greenhouse/camam.h"
#include "greenhouse/greenhouse_report.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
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

void camam::Label42_Click() {
    SharedState &st = shared();
    PrintJob job(this, QStringLiteral("Greenhouse Distribution"));
    // Cancel, or no usable printer, prints nothing.
    if (!job.showDialog())
        return;
    greenhouse_report::CoverInput in;
    in.inter = sprinkler(Text15, Label23, Label24, st.InterDischargeText.str(), st.InterProfile,
                         st.InterStep);
    in.firstEnd = sprinkler(Text16, Label25, Label26, st.FirstEndDischargeText.str(),
                            st.FirstEndProfile, st.FirstEndStep);
    in.unitSystem = st.UnitSystem.num();
    FrameCounters counters{st.PageNumber, st.LoopIndex2, st.PatternPageNumber};
    greenhouse_report::printCover(job.printer(), in, counters);
    job.finish();
    // The distribution-pattern page is not built yet.
    msgBox(Forms::notAvailableText());
}

void camam::Picture5_Click() {
    Label42_Click();
}
