#pragma once
// The pipe the main/submain tests work with, picked as a user would.

#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "pipes/pipe_pick.h"

// Hands over the first pipe of the "Class     4" column of the ISRAEL table,
// with that column's class list, as a click in the pipe data base would.
inline void handOverClass4() {
    const PipeGridDesign &grid = pipeGrid(1);
    PipeGridTexts texts(grid);
    for (const auto &fill : findPipeStandard("ISRAEL")->fills)
        if (fill.grid == 1)
            texts.write(fill);
    ASSERT_EQ(Trim(texts.text(0, 2)), "Class     4");
    for (int r = 1; r < texts.rows(); ++r)
        if (auto pick = pickPipe(grid, texts, r, 2)) {
            handOverPipe(*pick, shared());
            break;
        }
}

// Hands over the pipe of outer diameter `od` in column `column` of grid
// `gridNumber` of a standard, with that column's class list, as a click in
// the pipe data base would.
inline void handOverPipeOf(const char *standard, int gridNumber, int column, const char *od) {
    const PipeGridDesign &grid = pipeGrid(gridNumber);
    PipeGridTexts texts(grid);
    for (const auto &fill : findPipeStandard(standard)->fills)
        if (fill.grid == gridNumber)
            texts.write(fill);
    for (int r = 1; r < texts.rows(); ++r)
        if (Trim(texts.text(r, 0)) == od) {
            auto pick = pickPipe(grid, texts, r, column);
            ASSERT_TRUE(pick);
            handOverPipe(*pick, shared());
            return;
        }
    FAIL() << "no pipe " << od;
}
