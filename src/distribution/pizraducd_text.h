#pragma once
// Short forms the distribution test window's source files use to read its
// boxes and grids as Windows-1252 text and the shared state of the test in hand.

#include <QString>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/radial_profile.h"
#include "distribution/radial_record.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace distribution_window {

inline const QString kTitle = QStringLiteral("Sprinkler Distribution Uniformity  Simulations");

inline std::string bytes(const TextBox *box) {
    return box->textBytes();
}

inline void setBox(TextBox *box, std::string_view text) {
    box->setText(text);
}

inline bool isUS() {
    return shared().UnitSystem.num() > 0;
}

// A value above 0 becomes 2 (the sprinkler US units of the test lists).
inline void raiseUnitsToSprinklers() {
    if (shared().UnitSystem.num() > 0)
        shared().UnitSystem = 2;
}

inline radial::Profile profileFromShared() {
    radial::Profile p;
    for (int k = 0; k <= 100; ++k)
        p.cell[static_cast<std::size_t>(k)] = shared().RadialProfile(k).num();
    return p;
}

inline radial::RadialTestRecord recordInHand() {
    return radial::RadialTestRecord::fromBytes(shared().DistributionRecord.str());
}

inline double modeValue() {
    return Val(shared().DistributionMode.str());
}

inline std::string cell(Grid *g, int r, int c) {
    return g->textMatrixStd(r, c);
}

} // namespace distribution_window
