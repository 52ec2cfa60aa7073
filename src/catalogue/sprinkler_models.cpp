/*
 * Holds the fixed table of sprinkler models and looks a model up in it by picture name. The table
 * is built once and is read-only afterwards, and the lookup scans that same table, so both
 * functions give out the same entries. The model codes also steer the printed sheet: the entries
 * with no second frame caption are the ones oneTableLayout lists in sprinkler_sheet.cpp, so a
 * change to a code or to that caption has to be matched there.
 */
#include "catalogue/sprinkler_models.h"

namespace {
using M = SprinklerModel;
} // namespace

// The static vector is filled on the first call and never resized, so references and pointers into
// it stay valid until the program ends. Each entry is filled by position in the field order of
// SprinklerModel; two neighbouring numbers swapped would still compile. The three numbers after
// the button are grid1Row, grid2Row and grid2EndRow: 6824 has 4, 7, 4, so Grid2 starts at row 7
// and its selection ends at row 4. Codes may repeat: Image16 on panel 3 and Image14 on panel 4 are
// both "6822", and Image16 names Image14 as its thumbnail's source.
const std::vector<SprinklerModel> &sprinklerModels() {
    // clang-format off
    static const std::vector<SprinklerModel> models = {
        // Metal Sprinklers
        {"Image1", 1, 1920, 120, "Label26", "  178  3/4 \"  F,M", 1920, 1560, "178",
         " VIMRO 178 Medium Flow Rate                    Universal Sprinkler",
         "178 Two Nozzles", "178 One Nozzle", M::Show, 9, 9, 9, false, nullptr, false},
        {"Image3", 1, 1920, 1800, "Label24", "  178-PC  3/4\"  F,M", 1920, 3240, "178-PC",
         " VIMRO 178-PC Full And Part-Circle Sprinkler",
         "178-PC", nullptr, M::Hide, 4, 0, 0, false, nullptr, false},
        {"Image2", 1, 1920, 3480, "Label25", " 178-AF  3/4\"  F,M ", 1920, 4920, "178-AF",
         "      VIMRO 178-AF Heavy Duty                        Anti-Frost Sprinkler",
         "178-AF 2*Nozzles", "178-AF One Nozzle", M::Show, 9, 9, 9, false, nullptr, false},
        {"Image4", 1, 0, 150, "Label22", "894  1\"  F", 120, 1560, "894",
         "        VIMRO 894 Heavy Duty General                    Purpose Sprinkler",
         "894 Two Nozzles", "894 One Nozzle", M::Show, 10, 10, 10, false, nullptr, false},
        {"Image5", 1, 120, 1800, "Label23", "   894-PC  1\"  F", 120, 3240, "894-PC",
         " VIMRO 894-PC Full And Part-Circle Sprinkler",
         "894-PC", nullptr, M::Hide, 9, 0, 0, false, nullptr, false},
        {"Image12", 1, 120, 3480, "Label21", "842 ; 843", 120, 4920, "842",
         "   VIMRO 842;843 Medium Flow Rate              Universal Sprinkler",
         "842/3 Two Nozzles", "842/3 One Nozzle", M::Show, 4, 0, 0, false, nullptr, false},
        // Gun Sprinklers
        {"Image6", 2, 120, 120, "Label6", "895  1 1/4\"  M", 120, 1560, "895",
         "            VIMRO 895 Medium Size Large Area                                    "
         "Heavy Duty Sprinkler",
         "895", nullptr, M::Leave, 13, 7, 7, false, nullptr, false},
        {"Image7", 2, 1800, 120, "Label7", "895-PC  1 1/4\" M", 1920, 1560, "895-PC",
         "VIMRO 895-PC Full And Part-Circle,Large Area Sprinkler",
         "895-PC", nullptr, M::Leave, 9, 7, 7, false, nullptr, false},
        {"Image8", 2, 120, 2040, "Label8", "357  2\"  M", 120, 3480, "357",
         "VIMRO 357 Large Area Giant Sprinkler",
         "357", nullptr, M::Leave, 5, 7, 7, false, nullptr, false},
        {"Image9", 2, 1920, 2040, "Label9", "357-PC  2\"  M", 1920, 3480, "357-PC",
         "VIMRO 357-PC Full And Part-Circle Giant Sprinkler",
         "357-PC", nullptr, M::Leave, 5, 7, 7, false, nullptr, false},
        {"Image10", 2, 3600, 0, "Label10", "439  2\"  F", 3720, 1560, "439",
         "VIMRO 439 Heavy Duty Giant Sprinkler",
         "439", nullptr, M::Leave, 19, 0, 0, false, nullptr, false},
        {"Image11", 2, 3720, 2040, "Label11", "439-PC  2\"  F", 3720, 3480, "439-PC",
         "VIMRO 439-PC Full And Part-Circle Giant Sprinkler",
         "439-PC", nullptr, M::Leave, 19, 7, 7, false, nullptr, false},
        {"Image22", 2, 120, 3720, "Label2", "Dromal", 480, 5160, "Dromal",
         "              VIMRO Dromal Full And Part-Circle,                         "
         "Large Area Sprinkler",
         "Dromal", nullptr, M::Leave, 9, 7, 7, false, nullptr, false},
        // TorbVelin Sprinklers
        {"Image16", 3, 240, 120, "Label14", "6822U  1/2\" M", 360, 1560, "6822",
         " VIMRO 6822 Low Flow Rate Sprinkler",
         "6822 Two Nozzles", "6822 One Nozzle", M::Show, 13, 0, 0, false, "Image14", false},
        {"Image19", 3, 1080, 3360, "Label18(1)", "681U;682H 1/2\"M/F", 1080, 4680, "681-U",
         "             VIMRO 681-U;682-H Extra-Range,                  "
         "Turbo-Hammer,Low Flow Rate Sprinkler",
         "681/2-U/H", nullptr, M::Show, 4, 7, 7, true, nullptr, false},
        // Plastic Sprinklers
        {"Image13", 4, 120, 1920, "Label13", "681  1 /2\"  F/M", 120, 3240, "681",
         " VIMRO 681,682 Turbo Hammer Low Volume,                           Low Angle Sprinkler",
         "681/2", nullptr, M::Leave, 4, 7, 7, true, nullptr, false},
        {"Image14", 4, 1920, 240, "Label3", "6822  1/2\" M", 2160, 1680, "6822",
         "VIMRO 6822 Low Flow Rate Sprinkler",
         "6822 Two Nozzles", "6822 One Nozzle", M::Show, 13, 0, 0, false, nullptr, false},
        {"Image15", 4, 2040, 1920, "Label15", "6824  1/2\"  M", 2040, 3240, "6824",
         " VIMRO 6824 Low Angle Heavy Duty                                  Plastic Sprinkler",
         "6824", nullptr, M::Show, 4, 7, 4, false, nullptr, false},
        {"Image23", 4, 0, 240, "Label16", "  6835  3/4\"  M", 240, 1680, "6835",
         " VIMRO 6835 Medium Flow Rate Heavy Duty                           Plastic Sprinkler",
         "6835 Two Nozzles", "6835 One Nozzle", M::Show, 13, 0, 0, false, nullptr, false},
        {"Image24", 4, 1320, 3480, "Label4", "Lindaro", 1320, 5040, "Lindaro",
         "         VIMRO Lindaro Heavy Duty                                    Plastic Sprinkler   ",
         "Lindaro", nullptr, M::Show, 13, 0, 0, false, nullptr, true},
    };
    // clang-format on
    return models;
}

// Scans the table in order and compares whole texts, not addresses, so "Image1" does not match
// Image12 and "image13" does not match Image13. Picture names are unique in the table, which makes
// the first match the only one; a duplicate added later would never be found. The result points
// into the static table, so the caller must not free it.
const SprinklerModel *findSprinklerModel(std::string_view picture) {
    for (const SprinklerModel &m : sprinklerModels())
        if (picture == m.picture)
            return &m;
    // Reached for a name no entry carries, an empty one included, so callers have to test the
    // pointer before reading a field.
    return nullptr;
}
