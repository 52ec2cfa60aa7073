// The plan boxes of the greenhouse window. Each holds one number and is
// checked as a whole before the plan, a zone or the maps read it: a text the
// leading-number parse would read as another number ("2<Tab>5" as 25, "1,5"
// as 1) is refused, named on the line under the plan. Any change of a plan
// box empties the figures of the plan before it.

#include "app/shared_state.h"
#include "common/input_check.h"
#include "greenhouse/camam.h"
#include "platform/shown_text.h"

using namespace greenhouse;

namespace {

// Lengths and the catch window's percentage reach at most this far: a house
// a thousand kilometres wide is no house, and the plan cannot draw much more.
constexpr double kMostPlanValue = 1e6;

// Zone maps emptied by a change of the plan.
constexpr const char *kMapsOfAnotherPlan =
    "The plan has changed since the maps were drawn: press \"Color\" or \"Number\" to draw "
    "them again.";

} // namespace

std::optional<PlanInputs> camam::checkedPlan(std::string *refusal) const {
    const std::string unit = shared().UnitSystem.num() > 0 ? " (ft)" : " (m)";
    PlanInputs in;
    struct Box {
        const TextBox *box;
        const char *name;
        double *value;
        double min; // 0 where the plan cannot take less
    };
    const double any = -kMostPlanValue;
    const Box boxes[] = {
        {Text1, "Total width", &in.W, 0},
        {Text9, "First Lateral, From Wall", &in.d[0], any},
        {Text6, "First Lateral, Offset", &in.o[0], any},
        {Text11, "First Lateral, Spacing", &in.s[0], any},
        {Text10, "Second Lateral, Distance to First", &in.d[1], any},
        {Text7, "Second Lateral, Offset", &in.o[1], any},
        {Text12, "Second Lateral, Spacing", &in.s[1], any},
        {Text4, "Third Lateral, Distance to Second", &in.d[2], any},
        {Text8, "Third Lateral, Offset", &in.o[2], any},
        {Text5, "Third Lateral, Spacing", &in.s[2], any},
        {Text2, "End Lateral, Distance to Third", &in.d[3], any},
        {Text3, "End Lateral, Offset", &in.o[3], any},
        {Text19, "End Lateral, Spacing", &in.s[3], any},
        {Text18, "Zones From Top", &in.zonesTop, any},
        {Text22, "Zones Height", &in.zonesHeight, 0},
        {Text21, "Catch window", &in.catchPercent, 0},
    };
    for (const Box &b : boxes) {
        // An empty box reads 0, as the plan has always read it.
        const NumberRule rule{b.name + (b.box == Text21 ? std::string(" (%)") : unit), b.min,
                              kMostPlanValue, true};
        const CheckedNumber c = checkNumber(typedText(b.box), rule);
        if (!c.ok()) {
            if (refusal)
                *refusal = c.error;
            return std::nullopt;
        }
        *b.value = c.value;
    }
    return in;
}

void camam::planBoxChanged(const RedrawOptions &opt) {
    forgetZones();
    redraw(opt, true);
}

void camam::forgetZones() {
    zone_ = ZoneResult{};
    zoneOnShow_ = false;
    for (TextBox *b : {Text17, Text13, Text14, Text23, Text20})
        b->setText("");
    showZoneGraph(nullptr);

    maps_ = ZoneMaps{};
    maps_.failure = kMapsOfAnotherPlan;
    SharedState &st = shared();
    st.ZoneBPrecipitation = 0;
    for (int c = 1; c <= 60; ++c)
        for (int r = 1; r <= 60; ++r)
            st.ZonesGrid(c, r) = 0;
    PatternMessage->setCaption(maps_.failure);
    placeMaps(false);

    std::string refusal;
    checkedPlan(&refusal);
    showZoneMessage(refusal);
}

bool camam::mapsOfAnotherPlan() const {
    return maps_.failure == kMapsOfAnotherPlan;
}
