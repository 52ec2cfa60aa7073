#pragma once
// The twenty impact and plastic sprinkler models of the agricultural
// catalogue: where each picture stands, what its click writes, and the model
// file it loads.

#include <string_view>
#include <vector>

struct SprinklerModel {
    const char *picture;   // the picture's name ("Image1", "image13" is Image13)
    int panel;             // group panel 1 to 4
    double left, top;      // the picture's place inside its panel, twips
    const char *label;     // its caption label's name
    const char *caption;   // the caption text
    double labelLeft, labelTop;
    const char *code;      // ModelCode
    const char *title;     // ProductTitle
    const char *frame1;    // caption of the two-nozzle (or only) table
    const char *frame2;    // caption of the one-nozzle table, nullptr: left alone
    enum Button { Leave, Show, Hide } button; // "Distribution Uniformity "
    int grid1Row;          // default row of Grid1
    int grid2Row;          // default row of Grid2, 0: left alone
    int grid2EndRow;       // end row of that selection (the same row unless given)
    bool gph;              // US discharges in gph: UnitSystem 1.5 instead of 2
    const char *pictureOf; // the picture the thumbnail copies (its own unless given)
    bool lawCode33;        // writes ProductCode 33 before the load
};

const std::vector<SprinklerModel> &sprinklerModels();
// The model whose picture has this name (exact), or nullptr.
const SprinklerModel *findSprinklerModel(std::string_view picture);
