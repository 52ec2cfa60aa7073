#include "lateral/close_emitters.h"

#include <cmath>

#include "common/vbtext.h"
#include "lateral/march_step.h"

std::string closestSpacingText(double lengthE, const SpacingUnit &unit) {
    // The product's bound in the box's unit, up to the next hundredth; the
    // nanometre-sized allowance keeps a bound of exactly .07 from rounding up
    // through the error of its product.
    const double bound = closestMarchSpacing(lengthE) * unit.perMetre;
    const double shown = std::ceil(bound * 100 - 1e-9) / 100;
    return NumText(shown) + " " + unit.name;
}

std::string closeEmittersRefusal(double typedSpacing, double lengthE, const SpacingUnit &unit) {
    return "The lateral's emitters stand only " + NumText(typedSpacing) + " " + unit.name +
           " apart, and a lateral is not computed for emitters so close: type an emitter "
           "spacing above " +
           closestSpacingText(lengthE, unit) + (std::string(unit.name).ends_with('.') ? "" : ".");
}
