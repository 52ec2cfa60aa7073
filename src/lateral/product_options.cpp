/*
 * Holds the product menu as constant tables and picks the option that fits the product in hand.
 * Lookups by number scan a table and report a miss with a null pointer, false or a default record.
 * The choice only reads the shared state: it tries short size names for the unit system, then
 * whole model names and a broad catch-all whose order depends on the units, then rules on spacing,
 * model code and prefix. What none of these settles goes back to the caller as the product-code
 * rule.
 */
#include "lateral/product_options.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "app/shared_state.h"
#include "common/vbtext.h"

namespace {

// The numbers skip 23 to 25, so a number is not a position: option 26 sits at index 22. Search by
// number, and change the array size along with the rows. Trailing blanks are part of the captions.
const std::array<MenuOption, 26> kOptions = {{
    {1, "Vek 12/2 ", "Vek 12/.5", true},
    {2, "Vek 4735 16/1 ", "Vek 16/.3", false},
    {3, "Vek 16/3", "Vek 16/.7", true},
    {4, "Vek 4735 16/4", "Vek 16/1", false},
    {5, "Vek 4735 16/2", "Vek 16/.5", false},
    {6, "Vek 20/1 ", "Vek 20/L", true},
    {7, "Vek 20/2  ", "Vek 20/.5", false},
    {8, "PC Driplines", nullptr, false},
    {9, "Micro", nullptr, false},
    {10, "681/2 - U/H", nullptr, true},
    {11, "Garden", nullptr, false},
    {12, "Agricultural", nullptr, false},
    {13, "Bix  10/1.7 ", "Bix 10/.45", false},
    {14, "Bix  25/1.7", "Bix 25/.45", false},
    {15, "Bix  35/1.7", "Bix 35/.45", false},
    {16, "Bix 10/3.0", "Bix 10/.75", false},
    {17, "Bix 25/3.0", "Bix 25/.75", false},
    {18, "Bix 35/3.0", "Bix 35/.75", false},
    {19, "Nuv 35/1.7", "Nuv 35/.45", false},
    {20, "Nuv 35/3.0", "Nuv 35/.75", false},
    {21, "Nuv 25/1.7", "Nuv 25/.45", false},
    {22, "Nuv 25/3.0", "Nuv 25/.75", false},
    {26, "Zub 16/2", "Zub 20/.45", false},
    {27, "Zub 20/2", "Zub 20/.75", false},
    {28, "Zub 16/3", "Zub 16/.45", false},
    {29, "Zub 20/3", "Zub 16/.75", false},
}};

struct DriplineRow {
    int number;
    DriplineOptionData data;
};

// These numbers have gaps too: option 13 follows option 7. Each number here must also have a row
// in the menu table. A null tag on options 1 to 7 means that no series name is written.
const std::array<DriplineRow, 21> kDriplines = {{
    {1, {"TYPE OF PIPE   ", nullptr, 12.2}}, {2, {"TYPE OF PIPE   ", nullptr, 16.1}},
    {3, {"TYPE OF PIPE   ", nullptr, 16.3}}, {4, {"Type of Pipe   ", nullptr, 16.4}},
    {5, {"Type of Pipe   ", nullptr, 16.2}}, {6, {"Type of Pipe   ", nullptr, 20.1}},
    {7, {"Type of Pipe   ", nullptr, 20.2}}, {13, {"TYPE OF PIPE ", "Bix10", 15.5}},
    {14, {"TYPE OF PIPE ", "Bix25", 15.5}},  {15, {"TYPE OF PIPE ", "Bix35", 15.5}},
    {16, {"TYPE OF PIPE ", "Bix10", 15.53}}, {17, {"TYPE OF PIPE ", "Bix25", 15.53}},
    {18, {"TYPE OF PIPE ", "Bix35", 15.53}}, {19, {"TYPE OF PIPE ", "nuv35", 15.5}},
    {20, {"TYPE OF PIPE ", "nuv35", 15.53}}, {21, {"TYPE OF PIPE ", "nuv25", 15.5}},
    {22, {"TYPE OF PIPE ", "nuv25", 15.53}}, {26, {"TYPE OF PIPE ", "zub25", 15.5}},
    {27, {"TYPE OF PIPE ", "zub35", 15.5}},  {28, {"TYPE OF PIPE ", "zub25", 15.53}},
    {29, {"TYPE OF PIPE ", "zub35", 15.53}},
}};

// Whole model names that choose their option, tested in this order.
struct NamedModel {
    const char *model;
    int option;
};
const std::array<NamedModel, 14> kNameList = {{
    {"Bix 10/1.7", 13},
    {"Bix 25/1.7", 14},
    {"Nuv 25/1.7", 21},
    {"Bix 35/1.7", 15},
    {"Nuv 35/1.7", 19},
    {"Bix 10/3.0", 16},
    {"Bix 25/3.0", 17},
    {"Nuv 25/3.0", 22},
    {"Bix 35/3.0", 18},
    {"Nuv 35/3.0", 20},
    {"Zub 16/2", 26},
    {"Zub 20/2", 27},
    {"Zub 16/3", 28},
    {"Zub 20/3", 29},
}};

// Returns 0 for no match, which works as a false value because no listed option is numbered 0. The
// whole text must be equal, so callers pass the trimmed model.
int fromNameList(std::string_view model) {
    for (const NamedModel &n : kNameList)
        if (model == n.model)
            return n.option;
    return 0;
}

OptionChoice option(int n) {
    return {OptionRule::Option, n};
}

// Compares whole strings with case counted; prefix rules cut the text with Left before calling.
bool isOneOf(std::string_view v, std::initializer_list<std::string_view> list) {
    for (std::string_view l : list)
        if (v == l)
            return true;
    return false;
}

// The rules after the short names and the name list, first match wins.
OptionChoice commonRest(const SharedState &s, const std::string &p) {
    // Both callers try the name list first, so a listed model such as "Bix 10/1.7" keeps option 13
    // even with no spacing; only an unlisted Bix model gets here. Blank spacing text reads as 0
    // and meets the test.
    if (Left(s.SelectedModel.str(), 3) == "Bix" && Val(s.SpacingText.str()) == 0)
        return {OptionRule::BixHalfMetreSpacing, 0};
    const std::string code = Trim(s.ModelCode.str());
    if (isOneOf(code, {"Pindu_10", "SBelkor", "Belkor"}))
        return option(10);
    if (isOneOf(code, {"Quendal", "Garnoli", "Ruderi", "Kelmaris", "4731", "4732", "4735", "6410",
                       "Orvel Nusk"}) ||
        Left(code, 3) == "397")
        return option(9);
    if (Left(p, 3) == "681" || isOneOf(Left(p, 4), {"681-", "682-", "6822"}))
        return option(10);
    // The option stays 0 here, so the caller must look at the rule before using the number.
    return {OptionRule::ByProductCode, 0};
}

} // namespace

const MenuOption *menuOption(int number) {
    for (const MenuOption &o : kOptions)
        if (o.number == number)
            return &o;
    return nullptr;
}

bool isDriplineOption(int number) {
    for (const DriplineRow &r : kDriplines)
        if (r.number == number)
            return true;
    return false;
}

// An unknown number gives the default record: empty prefix, null tag and code 0. Check
// isDriplineOption first to tell this from a real row.
DriplineOptionData driplineOptionData(int number) {
    for (const DriplineRow &r : kDriplines)
        if (r.number == number)
            return r.data;
    return {};
}

OptionChoice chooseProductOption(const SharedState &s) {
    const std::string p = Trim(s.SelectedModel.str());
    const bool tavik = Trim(Left(s.SelectedModel.str(), 5)) == "Tavik";

    // Zero and negative values take the metric path. The two paths need their own short names,
    // since "16/1" is option 2 in metric but option 4 in US units.
    if (!(s.UnitSystem.num() > 0)) {
        static const std::array<NamedModel, 7> metric = {{
            {"12/2", 1},
            {"16/1", 2},
            {"16/2", 5},
            {"16/3", 3},
            {"16/4", 4},
            {"20/l", 6},
            {"20/2", 7},
        }};
        for (const NamedModel &m : metric)
            if (p == m.model)
                return option(m.option);
        if (Mid(p, 5, 1) == "." || tavik)
            return option(8);
        if (const int n = fromNameList(p))
            return option(n);
        return commonRest(s, p);
    }

    static const std::array<NamedModel, 8> us = {{
        {"12/.5", 1},
        {"16/.3", 2},
        {"16/.5", 5},
        {"16/.7", 3},
        {"16/1", 4},
        {"16/1.5", 5},
        {"20/l", 6},
        {"20/.5", 7},
    }};
    for (const NamedModel &m : us)
        if (p == m.model)
            return option(m.option);
    // This must come before the length test below: with unit system 1, "Bix 10/1.7" has ten
    // characters and would otherwise end up as option 8 instead of 13.
    if (const int n = fromNameList(p))
        return option(n);
    // With unit system 1, only models shorter than six characters reach the common rules; with
    // other positive values, length does not matter.
    if ((s.UnitSystem.num() == 1 && p.size() >= 6) || tavik)
        return option(8);
    return commonRest(s, p);
}
