#include "catalogue/row_takeover.h"

#include "catalogue/mini_families.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

// The take-over's own thresholds, in this order, each on the code the rule
// before left.
struct VariantRow {
    const char *code;
    bool (*rowMatches)(int row);
    const char *variant;
};
const VariantRow kVariants[] = {
    {"681-U", [](int r) { return r >= 14; }, "682-H"},
    {"682-H", [](int r) { return r < 14; }, "681-U"},
    {"6822", [](int r) { return r < 4; }, "6822-U"},
    {"6822-U", [](int r) { return r >= 4; }, "6822"},
};

bool designationFound(const std::string &n, TakeOver rules, bool us) {
    switch (rules) {
    case TakeOver::AgriculturalHydraulic:
        return Val(Left(n, 3)) > 0;
    case TakeOver::AgriculturalTest:
        return Val(Left(n, 1)) > 0;
    case TakeOver::Lawn:
        return Val(Left(n, 1)) > 0 || (Left(n, 1) == "." && us);
    }
    return false;
}

} // namespace

TakeOverResult takeOverRow(SharedState &s, TakeOver rules, int row, const CellText &cell,
                           FixedText<10> &pressureField) {
    TakeOverResult out;
    const bool agricultural = rules != TakeOver::Lawn;
    s.SelectedRow = row;
    if (agricultural) {
        if (Trim(s.ModelCode.str()) == "842") {
            if (row > 10)
                out.distributionButton = false;
            else if (row < 10)
                out.distributionButton = true;
        }
        for (const VariantRow &v : kVariants)
            if (Trim(s.ModelCode.str()) == v.code && v.rowMatches(row))
                s.ModelCode = v.variant;
    }

    pressureField = Trim(cell(row, 1));
    double bar = Val(pressureField.str());
    if (isUS(s.UnitSystem))
        bar = bar / kPsiPerBar;
    s.SelectedPressureBar = bar;

    s.SelectedDischargeText = Trim(cell(row, 2));
    double q = Val(s.SelectedDischargeText.str());
    if (isUSSprinkler(s.UnitSystem))
        q = q / kGallonsPerCubicMetreShort * 60; // gpm
    else if (isUSMicro(s.UnitSystem))
        q = q / kGallonsPerCubicMetreShort; // gph
    s.SelectedDischarge = q;
    // A row without a pressure has no orifice: 0, never a division by zero.
    s.EquivalentNozzleDiameter = rowOrificeDiameter(q, bar);
    // The test record of the row; impact and lawn tables have none, so the
    // test window searches.
    s.DistributionRecordNo = Trim(cell(row, 6));

    // The family tables keep the millimetre designation in column 4 also
    // when column 0 shows inches: the nozzle law is keyed by it.
    int column = rules == TakeOver::AgriculturalTest ? 4 : 0;
    if (rules == TakeOver::AgriculturalHydraulic && findMiniFamilyByCode(Trim(s.ModelCode.str())))
        column = 4;
    for (int i = row; i >= 1; --i) {
        s.SelectedNozzle = Trim(cell(i, column));
        out.lastRowRead = i;
        if (designationFound(s.SelectedNozzle.str(), rules, isUS(s.UnitSystem)))
            break;
    }

    const std::string n = s.SelectedNozzle.str();
    const std::size_t x = Left(n, 5).find('x');
    const int p = x == std::string::npos ? 6 : int(x) + 1;
    s.Nozzle1 = Left(n, p - 1);
    s.Nozzle2 = Trim(Mid(n, p + 1, 5));
    return out;
}
