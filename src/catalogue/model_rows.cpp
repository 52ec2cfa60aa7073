#include "catalogue/model_rows.h"

#include <cmath>

#include "catalogue/mini_families.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace {

// Orifice law of the sprinkler nozzles: Q m3/h = 0.01165 d² √H, d mm, H m.
constexpr double kOrificeCoefficient = 0.01165;

struct VariantRule {
    ModelTable table;
    bool lindaro; // the test reads the code's first seven characters
    const char *code;
    bool (*rowMatches)(int row);
    const char *variant;
};

// In this order, each on the code the rule before left.
const VariantRule kVariantRules[] = {
    {ModelTable::TwoNozzle, true, "Lindaro", [](int r) { return r > 14 && r < 28; }, "Lindaro St'"},
    {ModelTable::TwoNozzle, true, "Lindaro", [](int r) { return r < 14; }, "Lindaro Ris"},
    {ModelTable::TwoNozzle, false, "681-U", [](int r) { return r >= 16; }, "682-H"},
    {ModelTable::TwoNozzle, false, "682-H", [](int r) { return r < 16; }, "681-U"},
    {ModelTable::TwoNozzle, false, "6822", [](int r) { return r <= 7; }, "6822-U"},
    {ModelTable::TwoNozzle, false, "6822-U", [](int r) { return r > 9; }, "6822"},
    {ModelTable::TwoNozzle, false, "6822", [](int r) { return r == 9; }, "6822-U-FR"},
    {ModelTable::OneNozzle, false, "6822", [](int r) { return r <= 4; }, "6822-U"},
    {ModelTable::OneNozzle, false, "6822-U", [](int r) { return r > 4; }, "6822"},
    {ModelTable::OneNozzle, false, "6822", [](int r) { return r == 9; }, "6822-U-FR"},
};

// The "842" and "Lindaro" rules of the button, before the variant rules.
std::optional<bool> buttonBeforeVariants(const std::string &code, ModelTable table, int row) {
    std::optional<bool> shown;
    if (RTrim(code) == "842") {
        if (row > 10)
            shown = false;
        else if (row < 10)
            shown = true;
    }
    if (table == ModelTable::TwoNozzle && Left(code, 7) == "Lindaro")
        shown = row != 28;
    return shown;
}

} // namespace

void applyModelVariant(FixedText<15> &modelCode, ModelTable table, int row) {
    for (const VariantRule &rule : kVariantRules) {
        if (rule.table != table)
            continue;
        const std::string &code = modelCode.str();
        const bool codeMatches =
            rule.lindaro ? Left(code, 7) == rule.code : RTrim(code) == rule.code;
        if (codeMatches && rule.rowMatches(row))
            modelCode = rule.variant;
    }
}

double rowOrificeDiameter(double dischargeM3h, double pressureBar) {
    // A row without a pressure or a discharge has no orifice: 0 tells the
    // lateral analysis to take the nozzle sizes instead.
    if (!(pressureBar > 0) || !(dischargeM3h > 0))
        return 0;
    return std::sqrt(dischargeM3h / std::sqrt(kHeadMetresPerBar * pressureBar) /
                     kOrificeCoefficient);
}

RowChoice chooseModelRow(SharedState &s, ModelTable table, int row, const CellText &cell) {
    const bool two = table == ModelTable::TwoNozzle;
    RowChoice out;
    s.SelectedRow = two ? row : 100 * row;
    out.distributionButton = buttonBeforeVariants(s.ModelCode.str(), table, row);
    applyModelVariant(s.ModelCode, table, row);

    s.RowPressureText = Trim(cell(row, 1));
    double bar = Val(s.RowPressureText.str());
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
    s.EquivalentNozzleDiameter = rowOrificeDiameter(q, bar);

    const bool fr = RTrim(s.ModelCode.str()) == "6822-U-FR";
    s.DistributionRecordNo = Trim(cell(row, 6));
    if (fr)
        s.DistributionRecordNo = two ? "221" : "220";

    // The designation: this row's, or the nearest one above that has one.
    // A mini-sprinkler family's table keeps the millimetre designation in
    // column 4, so that a US row (shown "0.067") is found and keys its law.
    const int designation = two && findMiniFamilyByCode(Trim(s.ModelCode.str())) ? 4 : 0;
    for (int i = row; i >= 1; --i) {
        s.SelectedNozzle = Trim(cell(i, designation));
        out.lastRowRead = i;
        const std::string &n = s.SelectedNozzle.str();
        if (Val(Left(n, 2)) > 0 || (n[0] == '.' && isUS(s.UnitSystem)))
            break;
    }

    const std::string nozzle = s.SelectedNozzle.str();
    if (two) {
        const std::size_t x = Left(nozzle, 7).find('x');
        const int p = x == std::string::npos ? 8 : int(x) + 1;
        s.Nozzle1 = Left(nozzle, std::min(p - 1, 5));
        s.Nozzle2 = Trim(Mid(nozzle, p + 1, 7));
    } else {
        s.Nozzle2 = "";
        s.Nozzle1 = Trim(nozzle);
        // A family's regulated table names each group by its regulated flow
        // in l/h. The lateral analysis reads a flow in its nozzle box in the
        // units on show, so a US row hands it in gph.
        if (isUS(s.UnitSystem) && findMiniFamilyByCode(Trim(s.ModelCode.str())))
            s.Nozzle1 = gphText(Val(nozzle));
    }
    if (fr)
        s.Nozzle1 = two ? "590" : "365";

    // Rows of the mini-sprinkler tables carry their test record in column 6.
    if (RTrim(s.DistributionFileName.str()) == "piszov")
        out.distributionButton = Val(s.DistributionRecordNo.str()) > 0;
    return out;
}
