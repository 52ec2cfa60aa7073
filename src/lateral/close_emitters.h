#pragma once
// The words every lateral march gives where its emitters stand so close that
// the pipe between two of them has no length for friction (see
// spacingAllowsMarch): the lateral window, the length tables and the dripline
// tables name the spacing and the one the product needs more than, in the
// unit of the box the spacing was typed in.

#include <string>

// A spacing box's unit: how many of it make one metre, and how it is written.
struct SpacingUnit {
    double perMetre = 1;
    const char *name = "m";
};

// The spacing (in the box's unit) that a product's emitters must stand
// further apart than, rounded up to 0.01, so that every spacing typed above
// the text given is one that a march takes.
std::string closestSpacingText(double lengthE, const SpacingUnit &unit);

// The refusal of a lateral whose emitters stand typedSpacing (in the box's
// unit) apart, too close for the product's length term e (m):
// "The lateral's emitters stand only .0254 m apart, and a lateral is not
// computed for emitters so close: type an emitter spacing above .07 m."
std::string closeEmittersRefusal(double typedSpacing, double lengthE, const SpacingUnit &unit);
