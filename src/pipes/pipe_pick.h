#pragma once
// Picking a pipe from one of the pipe tables: what a click on a cell hands
// over to the analyses through the shared state.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pipes/pipe_tables.h"

struct SharedState;

struct PipePick {
    std::string sizeText;      // trimmed row label and the table's unit suffix
    std::string innerDiameter; // trimmed cell text, mm
    std::string pipeClass;     // trimmed header of the column, or the column's class text
    std::string standard;      // standard and material of the table (or column)
    std::string hazenC;        // Hazen-Williams C of the table (or column)
    // Rows 1 to rows - 1 of the grid in order: the row label and the cell of
    // the clicked column, both exactly as shown (blanks kept, no unit).
    std::vector<std::pair<std::string, std::string>> classList;
    // The table's unit suffix and label rule, for the size text of any row.
    std::string unitSuffix;
    bool sizeFromFirstSix = false;
};

// The size text a pick of the row labelled `label` hands on, as the shared
// size text holds it: the trimmed label (its first six characters in a table
// that shows inner and outer diameter side by side) with the unit suffix,
// at most ten characters.
std::string pipeSizeText(const std::string &label, std::string_view unitSuffix,
                         bool sizeFromFirstSix);

// The pipe of cell (row, col) of a grid showing `texts`, or nothing when the
// cell is no pipe: the header row or the size column, a column that holds no
// inner diameter, or a cell without a diameter (a size not made in that class,
// the separator, a section row). Handing over a blank or a wall thickness as a
// diameter would corrupt every later analysis, so such clicks pick nothing.
std::optional<PipePick> pickPipe(const PipeGridDesign &grid, const PipeGridTexts &texts, int row,
                                 int col);

// Writes a pick into the shared state: the five pipe texts, then the class
// list, whose rows 1 to 51 (columns 1 to 3) are emptied first so that no row
// of an earlier, longer table survives below the picked one. Column 3 holds
// the size text of each row with a diameter in the column, so that an analysis that moves on to
// another pipe of the list shows it as a pick of it would.
void handOverPipe(const PipePick &pick, SharedState &state);
