#pragma once
// The emitter laws of the micro-sprinkler series and the US pressure steps of
// the micro-sprinkler tables.

#include <optional>
#include <string_view>

#include "lateral/emitter_law.h"

// The whole psi m = Int(psi + 0.5) moved to a multiple of 5: the first of
// m, m + 1, m - 1, m + 2, m - 2, ... that is one.
int nearestFivePsi(double psi);

// Who asks: the hand-off to the lateral analysis knows the four series of the
// table; the table loader also gives Orvel Nusk the laws of 4735.
enum class LawReader { Handoff, TableLoader };

// q = k * H^x of the series' nozzle: the row whose size equals the leading
// number of the nozzle text exactly; nothing for another size or series.
std::optional<EmitterLaw> microSeriesLaw(std::string_view series, std::string_view nozzleText,
                                         LawReader reader);
