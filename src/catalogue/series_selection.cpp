// The micro-sprinkler series, their pattern codes and the row choice rules.
#include "catalogue/micro_catalogue.h"
#include "common/vbtext.h"

// Built on the first call and kept for the whole run, so pointers to its entries stay valid.
const std::vector<MicroSeries> &microSeries() {
    static const std::vector<MicroSeries> series = {
        {"Image17", "Label5", "4731", "4731", 200, 310, false, nullptr, MicroSeries::Colours},
        {"Image14", "Label3", "Kelmaris", "Kelmaris", 2500, 310, false, nullptr, MicroSeries::None},
        {"Image39", "Label14", "4735", "4735", 4850, 310, false, "4735", MicroSeries::None},
        {"Image21", "Label1", "3970 - Zuzav", "3970", 7200, 310, true, nullptr,
         MicroSeries::SubModels},
        {"Image13", "Label2", "4732", "4732", 200, 2500, false, nullptr, MicroSeries::Colours},
        {"Image15", "Label9", "Garnoli", "Garnoli", 2500, 2500, false, nullptr, MicroSeries::Parts},
        {"Image18", "Label12", "Quendal", "Quendal", 4850, 2500, false, "Quendal",
         MicroSeries::None},
        {"Image19", "Label13", "Ruderi", "Ruderi", 7200, 2500, false, nullptr, MicroSeries::None},
        {"Image16", "Label8", "6410", "6410", 200, 4800, false, nullptr, MicroSeries::None},
        {"Image40", "Label15", "Orvel Nusk", "Orvel Nusk", 2500, 4800, false, "Orvel Nusk",
         MicroSeries::None},
    };
    return series;
}

// The code must match exactly; one with blanks around it finds nothing. The caller has to test for
// nullptr.
const MicroSeries *findMicroSeries(std::string_view code) {
    for (const MicroSeries &m : microSeries())
        if (code == m.code)
            return &m;
    return nullptr;
}

namespace {
// Rows in threes with their first codes: {first row, first code} gives the
// rows first..first+2 the codes code..code+2.
struct CodeRun {
    int row;
    int code;
};
// {3, 81} gives rows 3, 4 and 5 the codes 81, 82 and 83; row 6 belongs to no run and gets no code.
// The codes do not rise steadily with the rows: 640 to 645 stand between 101 and 102.
constexpr CodeRun k4735Runs[] = {{3, 81},   {7, 84},   {12, 87},  {16, 90},  {21, 93},  {25, 96},
                                 {29, 99},  {33, 640}, {37, 643}, {43, 102}, {47, 105}, {52, 108},
                                 {56, 111}, {61, 114}, {65, 117}, {69, 120}};
// Orvel Nusk's codes are not consecutive within a run.
constexpr int kOrvelNusk[][4] = {{3, 134, 138, 142},  {7, 150, 154, 158},  {11, 166, 170, 175},
                                 {15, 186, 190, 195}, {19, 206, 210, 215}, {23, 226, 230, 235}};
// Each pair is one row and its code; rows left out, such as 3 and 5, have none.
constexpr int kQuendal[][2] = {{2, 124}, {4, 125}, {6, 126}, {7, 127}, {9, 128}, {10, 129}};
} // namespace

// Gives {row, code} pairs in rising row order, and an empty list for a series without pattern
// codes.
std::vector<std::pair<int, int>> patternCodes(std::string_view code) {
    std::vector<std::pair<int, int>> out;
    if (code == "4735") {
        for (const CodeRun &run : k4735Runs)
            for (int i = 0; i < 3; ++i)
                out.emplace_back(run.row + i, run.code + i);
    } else if (code == "Orvel Nusk") {
        // Element 0 is the first row and the next three are its codes: {3, 134, 138, 142} gives
        // {3, 134}, {4, 138} and {5, 142}.
        for (const auto &run : kOrvelNusk)
            for (int i = 0; i < 3; ++i)
                out.emplace_back(run[0] + i, run[1 + i]);
    } else if (code == "Quendal") {
        for (const auto &c : kQuendal)
            out.emplace_back(c[0], c[1]);
    }
    return out;
}

std::string cubicMetresText(std::string_view litresPerHour) {
    return Str(Val(litresPerHour) / 1000);
}

ButtonAction distributionButton(std::string_view recordNo, std::string_view testFile, bool shown,
                                std::string_view diameterCell) {
    // For "piszov" the record number alone decides when it is 0 or more, and a blank one counts as
    // 0. A negative number falls through to the rule for the other files.
    const double n = Val(recordNo);
    if (testFile == "piszov") {
        if (n == 0)
            return ButtonAction::Hide;
        if (n > 0)
            return ButtonAction::Show;
    }
    // Outside those cases a hidden button is left alone, and a shown one is enabled only if the
    // row has a diameter.
    if (!shown)
        return ButtonAction::Leave;
    return Trim(diameterCell).empty() ? ButtonAction::Disable : ButtonAction::Enable;
}

// NULs go before the trimming, since a blank followed by a NUL is not at the end and would be
// kept. NULs inside the text are dropped too, which joins the parts around them.
std::string shownTrim(std::string_view field) {
    std::string t;
    for (char c : field)
        if (c != '\0')
            t.push_back(c);
    return Trim(t);
}
