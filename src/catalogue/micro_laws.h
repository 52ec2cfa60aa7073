#pragma once
// The emitter laws of the micro-sprinkler series and the US pressure steps of
// the micro-sprinkler tables.

#include <optional>
#include <string_view>

#include "lateral/emitter_law.h"

// The whole psi m = Int(psi + 0.5) moved to a multiple of 5: the first of
// m, m + 1, m - 1, m + 2, m - 2, ... that is one.
int nearestFivePsi(double psi);

// q = k * H^x of the series' nozzle: the row whose size equals the leading
// number of the nozzle text exactly; nothing for another size or series.
// Orvel Nusk's nozzles follow the laws of 4735, for the table and the
// hand-offs alike.
std::optional<EmitterLaw> microSeriesLaw(std::string_view series, std::string_view nozzleText);
