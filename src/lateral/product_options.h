#pragma once
// The product menu of the lateral window as data: the options with their
// design and US captions, what each dripline option writes, and which option
// the window's load chooses for the product handed over.

#include <string>

struct SharedState;

inline constexpr int kFirstMenuOption = 1;
inline constexpr int kLastMenuOption = 29;

struct MenuOption {
    int number = 0;                  // OptionN
    const char *caption = nullptr;   // design caption, blanks kept
    const char *usCaption = nullptr; // caption in US units (dripline options); nullptr: unchanged
    bool hidden = false;             // hidden in the design (the load may still choose it)
};

// Options 1..29 except 23..25 (the flushing panel's); nullptr for others.
const MenuOption *menuOption(int number);

// The 21 dripline options: 1..7, 13..22, 26..29.
bool isDriplineOption(int number);

struct DriplineOptionData {
    const char *typeLinePrefix = ""; // before the product type on the type line
    const char *seriesTag = nullptr; // SeriesFileName; nullptr: none written
    double productCode = 0;
};
// The table of a dripline option (only meaningful for isDriplineOption).
DriplineOptionData driplineOptionData(int number);

// How the load settles the product's option.
enum class OptionRule {
    Option,              // choose `option`
    BixHalfMetreSpacing, // a Bix model with no spacing: spacing ".5", no option
    ByProductCode,       // code 3 chooses "Garden", then code 33 "Agricultural"
};
struct OptionChoice {
    OptionRule rule = OptionRule::ByProductCode;
    int option = 0;
};

// The option that matches the product in hand (UnitSystem, SelectedModel,
// ModelCode, SpacingText); the product-code rule is left to the caller since
// the first option it chooses can change the code the second test reads.
OptionChoice chooseProductOption(const SharedState &s);
