#include "catalogue/micro_laws.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"

int nearestFivePsi(double psi) {
    // A damaged file can hold a pressure no pump gives, or no number at all:
    // such a value is held at a bound (NaN at 0) so that it still converts to
    // a whole number.
    constexpr double kBound = 1e6;
    if (!(psi == psi))
        psi = 0;
    psi = std::clamp(psi, -kBound, kBound);
    const long long m = static_cast<long long>(Int(psi + 0.5));
    for (long long s = 0; s <= 5; ++s) {
        if ((m + s) % 5 == 0)
            return int(m + s);
        if ((m - s) % 5 == 0)
            return int(m - s);
    }
    return int(m); // not reached: one of five neighbours is a multiple of 5
}

std::optional<EmitterLaw> microSeriesLaw(std::string_view series, std::string_view nozzleText) {
    std::string_view family;
    for (std::string_view s : {"Garnoli", "Kelmaris", "Quendal", "4735"})
        if (series == s)
            family = s;
    if (family.empty() && series == "Orvel Nusk")
        family = "4735";
    if (family.empty())
        return std::nullopt;
    const double nozzle = Val(nozzleText);
    for (const SprinklerFamilyRow &r : sprinklerFamilyRows())
        if (family == r.family && r.nozzle >= 0 && r.nozzle == nozzle)
            return EmitterLaw{r.k, r.x};
    return std::nullopt;
}
