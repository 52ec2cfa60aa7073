/*
 * Moves a US unit system value to another US variant and picks the metric or US edition of a text
 * file.
 */
#include "units.h"

void refineUnitSystem(Variant &unitSystem, double usValue) {
    if (!isUS(unitSystem))
        return;
    // 2.0 is stored as whole 2, 1.5 stays real.
    if (usValue == static_cast<double>(static_cast<long long>(usValue)))
        unitSystem = Variant(static_cast<long long>(usValue));
    else
        unitSystem = Variant(usValue);
}

std::string unitTextExtension(double unitSystem) {
    return isUS(unitSystem) ? ".usa" : ".txt";
}

std::string helpTextFileName(std::string_view base, double unitSystem) {
    std::string name(base);
    name += unitTextExtension(unitSystem);
    return name;
}
