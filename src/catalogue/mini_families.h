#pragma once
// The three ball-driven mini-sprinkler families of the agricultural
// catalogue: their identity, their regulated-nozzle tables held in the
// program, the per-nozzle emitter laws, and the unregulated table read from
// the family's ".tab" file.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"
#include "catalogue/micro_catalogue.h"
#include "lateral/emitter_law.h"

// One row of a regulated table: a group row (the regulated discharge in
// column 0, l/h) or a colour row with its metric and US texts.
struct RegulatedRow {
    int row;
    const char *colour; // or the group row's discharge
    const char *metric[3];
    const char *us[3];
    const char *record; // column 6: distribution-test record, "" none
};

struct RecordAt {
    int row;
    const char *record;
};

struct MiniFamily {
    const char *picture; // "Image18", "Image20", "Image21"
    const char *code;    // ModelCode
    const char *title;   // ProductTitle
    const char *frame1;  // Grid1's frame caption
    int grid2Rows, grid2Height, frame2Margin;
    int grid1Rows;
    std::span<const RegulatedRow> regulated;
    std::span<const RecordAt> grid1Records;
};

std::span<const MiniFamily> miniFamilies();
const MiniFamily *findMiniFamily(std::string_view picture);
// The family of a trimmed model code; null for any other model.
const MiniFamily *findMiniFamilyByCode(std::string_view code);

// The law of a family's nozzle: Belkor and SBelkor by the trimmed text
// ("2.0", not "2"), Pindu_10 by the leading-number value ("2.50" is 2.5).
std::optional<EmitterLaw> nozzleLawTable(std::string_view family, std::string_view nozzle);
// The lookup on Nozzle1: EmitterK and EmitterX take the law when one
// matches and keep their values otherwise.
void applyNozzleLaw(SharedState &s, std::string_view family);

// A flow in l/h as the US family tables show it, in gph to 0.01.
std::string gphText(double litresPerHour);

// The most groups a family table may hold: the grid has 30 rows while it is
// read.
inline constexpr int kFamilyTableMaxGroups = 29;

struct FamilyTableLoad {
    TableCells table; // columns 0 to 5; column 6 is the click's
    std::string featuresText;
    std::string featuresFileName;
    bool featuresMissing = false;
    std::string tableFileName;
    bool tableMissing = false;
    bool tableDamaged = false;  // its unsound rows were emptied or left out
    bool tooManyGroups = false; // rows past the 29th were left out
};

// The ".tab" loader's computation for the family in ModelCode: reads its
// features text and table, converts to US units when UnitSystem is above 0,
// writes NozzleTable, Nozzle1, the laws, the blanked selection texts,
// HelpLevel 1 and ProductCode 681.
FamilyTableLoad loadFamilyTable(SharedState &s);
