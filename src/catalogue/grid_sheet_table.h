#pragma once
// A catalogue window's table as the printed sheet takes it: the frame's
// caption and the grid's rows 1 to Rows - 1, columns 0 to 3 as the cells
// show them. The grid's current cell and selection are left alone.

#include "catalogue/sprinkler_sheet.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/text_bytes.h"

inline SheetTable gridSheetTable(const Frame *frame, const Grid *grid) {
    SheetTable t;
    t.caption = toCp1252(frame->caption());
    for (int r = 1; r < grid->Rows(); ++r) {
        std::array<std::string, 4> row;
        for (int c = 0; c < 4; ++c)
            row[std::size_t(c)] = c < grid->Cols() ? grid->textMatrixStd(r, c) : std::string();
        t.rows.push_back(std::move(row));
    }
    return t;
}
