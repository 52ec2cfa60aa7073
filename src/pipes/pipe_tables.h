#pragma once
// The pipe tables of the six standards that the pipe data base offers: the
// eleven grids (their design size and what a pick hands over from each
// column) and, per standard button, the caption, the shown containers and the
// widths, heights and texts it writes into its grids. Every text is kept
// exactly as the tables show it: the leading blanks right-align the numbers in
// the grid's proportional font and are part of the data.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a pick in one column of a grid hands over.
struct PipeColumnPick {
    // The column's cells are inner diameters in mm. Columns that hold anything
    // else (the separator of Grid1, the wall and nominal size of Grid8) or
    // nothing are not picked.
    bool holdsDiameter = false;
    std::string_view standard;   // standard and material text
    std::string_view hazenC;     // Hazen-Williams coefficient C as text
    std::string_view fixedClass; // class text in place of the header; empty: the header
};

// One grid of the dialog as designed: its size, its container and the
// hand-over of each of its columns (index 0, the size column, is unused).
struct PipeGridDesign {
    int number = 0;             // 1 for Grid1 ... 11 for Grid11
    std::string_view name;      // "Grid1"
    std::string_view container; // "Panel3D1", ..., "Frame1"
    int rows = 0;               // counted with the header row
    int cols = 0;               // counted with the size column
    std::string_view unitSuffix;
    // The size text takes only the first six characters of the trimmed row
    // label (Grid8, whose label gives inner and outer diameter side by side).
    bool sizeFromFirstSix = false;
    std::vector<PipeColumnPick> columns;
};

// What one standard button writes into one of its grids. Column widths and row
// heights are in twips; a width of KeepWidth leaves the column as designed.
struct PipeGridFill {
    static constexpr int KeepWidth = -1;
    int grid = 0;                                // number of the grid
    std::vector<int> colWidths;                  // per column from 0
    std::vector<std::pair<int, int>> rowHeights; // (row, twips)
    // Texts row by row from row 0, column by column from column 0. An empty
    // entry, a missing column and a missing row are cells the button does not
    // write: no table writes an empty text.
    std::vector<std::vector<std::string_view>> cells;
};

// One standard button of the dialog.
struct PipeStandard {
    std::string_view button;                  // control name, "Command3D2"
    std::string_view label;                   // caption of the button, "ISRAEL"
    std::string_view caption;                 // the dialog's caption while it is shown
    std::vector<std::string_view> containers; // shown; every other container hidden
    std::vector<PipeGridFill> fills;          // in writing order
};

// The containers that the standard buttons show and hide, in the order the
// help panel remembers the eight panels, then the frame of the Brazilian grids.
inline constexpr std::string_view PipePanelNames[] = {
    "Panel3D1", "Panel3D2", "Panel3D3", "Panel3D4", "SSPanel1", "SSPanel2", "SSPanel3", "SSPanel4"};
inline constexpr std::string_view PipeFrameName = "Frame1";

// Design width of a column that no button sizes.
inline constexpr int PipeDesignColWidth = 600;

// The eleven grids, Grid1 first.
const std::vector<PipeGridDesign> &pipeGrids();
// Grid by number 1..11; throws std::out_of_range otherwise.
const PipeGridDesign &pipeGrid(int number);

// The six standards, in button order from left to right.
const std::vector<PipeStandard> &pipeStandards();
// The standard of a button caption ("ISRAEL", "USA", ...); nullptr when none.
const PipeStandard *findPipeStandard(std::string_view label);

// The texts a grid shows, as a pick reads them: rows x cols, all empty at
// first (the grids are empty when the dialog loads).
class PipeGridTexts {
public:
    PipeGridTexts(int rows, int cols);
    explicit PipeGridTexts(const PipeGridDesign &grid) : PipeGridTexts(grid.rows, grid.cols) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Throws std::out_of_range outside the grid.
    const std::string &text(int row, int col) const;
    void setText(int row, int col, std::string text);
    // Writes every cell the fill lists; the others keep their texts.
    void write(const PipeGridFill &fill);

private:
    std::size_t index(int row, int col) const;
    int rows_;
    int cols_;
    std::vector<std::string> cells_;
};
