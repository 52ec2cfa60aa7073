#include "lateral/lateral_inputs.h"

#include "common/input_check.h"
#include "common/vbtext.h"
#include "lateral/lateral_solver.h"

namespace {

// A box that must hold a number above 0: a value of 0 or below (an empty box
// reads 0) keeps the line the run has always given for it. A number beyond
// what a double holds ("1e309") has no value to compare with 0: it is out of
// the box's range, and the line gives the range.
std::string positiveBox(const std::string &text, const NumberRule &rule, const char *notAboveZero) {
    NumberRule r = rule;
    r.emptyIsZero = true;
    const CheckedNumber c = checkNumber(text, r);
    if (c.ok())
        return {};
    if (c.problem == NumberProblem::OutOfRange && !(c.value > 0) && !beyondDouble(text))
        return notAboveZero;
    return kInputErrorLead + c.error;
}

std::string optionalBox(const std::string &text, const NumberRule &rule) {
    NumberRule r = rule;
    r.emptyIsZero = true;
    const CheckedNumber c = checkNumber(text, r);
    return c.ok() ? std::string() : kInputErrorLead + c.error;
}

// Six characters of the pipe box are kept: a longer diameter may lose
// decimals, never digits before its point or its exponent.
constexpr std::size_t kKeptPipeCharacters = 6;

bool keepsPipeDiameter(std::string_view t) {
    if (t.size() <= kKeptPipeCharacters)
        return true;
    const std::size_t point = t.find('.');
    return point != std::string_view::npos && point <= kKeptPipeCharacters &&
           t.find_first_of("EeDd") == std::string_view::npos;
}

// A typed inside diameter: from a millimetre (the finest tube) to a metre,
// which no lateral reaches.
std::string typedPipeBox(const std::string &typed) {
    const NumberRule rule{kTypedPipeCaption, 1, 1000, true};
    const CheckedNumber c = checkNumber(typed, rule);
    if (c.ok() ||
        (c.problem == NumberProblem::OutOfRange && !(c.value > 0) && !beyondDouble(typed)))
        return keepsPipeDiameter(Trim(withoutCellEnds(typed)))
                   ? std::string()
                   : kInputErrorLead + std::string(kTypedPipeCaption) + ": \"" +
                         Trim(withoutCellEnds(typed)) +
                         "\" would be taken as another number; the pipe box keeps " +
                         NumText(double(kKeptPipeCharacters)) + " characters of it.";
    return kInputErrorLead + c.error;
}

} // namespace

std::string typedPipeDiameter(const std::string &typed) {
    return Left(Trim(withoutCellEnds(typed)), int(kKeptPipeCharacters));
}

std::string checkNozzleBoxes(const LateralBoxes &b) {
    // A nozzle size in mm, or a nominal discharge (l/h, or gph in US units).
    const NumberRule nozzle{b.seftxt, 0, 100000};
    const NumberRule secondNozzle{"Second Nozzle (mm)", 0, 100};
    for (std::string e : {optionalBox(b.Text11, nozzle), optionalBox(b.Text12, secondNozzle)})
        if (!e.empty())
            return e;
    return {};
}

NumberRule inletPressureRule(double unit) {
    // Up to a hundred bar at the inlet.
    if (unit != 0)
        return {"Pressure (psi)", 0.1, 1450};
    return {"Pressure (bar.)", 0.01, 100};
}

std::string pressureRangeNote(const std::string &range, double unit) {
    return "Pressure range " + range + (unit != 0 ? " psi" : " bar") +
           ": type one pressure within it.";
}

std::string checkLateralBoxes(const LateralBoxes &b, double unit) {
    const bool us = unit != 0;
    // The ranges a lateral can physically take, in the units the boxes show:
    // emitters from a centimetre to a hundred metres apart, laterals up to
    // ten kilometres long.
    const NumberRule criterion{b.Label2, 0, 100};
    NumberRule spacing{"Dis. Bet. Dr/Sp (m)", 0.01, 100};
    const NumberRule pressure = inletPressureRule(unit);
    NumberRule length{"Lateral Length (m)", 0.1, 10000};
    if (us) {
        if (unit == 1)
            spacing = {"Dis. Bet. Dr. (in.)", 0.5, 4000};
        else
            spacing = {"Dis. Bet. Sp. (ft.)", 0.05, 330};
        length = {"Lateral Length (ft.)", 0.3, 33000};
    }
    if (const CheckedNumber c = checkNumber(b.txte, criterion); !c.ok())
        return kInputErrorLead + c.error;
    if (!b.pressureRange.empty() && !wholeNumber(b.txtp))
        return kInputErrorLead + pressure.name + ": type one pressure within " + b.pressureRange +
               ".";
    for (std::string e :
         {positiveBox(b.txtm, spacing, kSpacingError),
          positiveBox(b.txtp, pressure, kPressureError), positiveBox(b.txtm1, length, kLengthError),
          b.pipeBoxTyped ? typedPipeBox(b.txtd) : std::string(), checkNozzleBoxes(b)})
        if (!e.empty())
            return e;
    return {};
}
