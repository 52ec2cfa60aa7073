#pragma once
// Steps that more than one integration test takes through the windows.
#include <QChar>
#include <gtest/gtest.h>
#include <string>

#include "app/shared_state.h"
#include "distribution/pizraducd.h"
#include "platform/grid.h"

// What the length tables read of an emitter-law product (code above 0) or a
// fixed-flow one (code 0): the 16/2 dripline's law on a 14 mm pipe.
inline void writeLengthTablesHandoff(SharedState &s, double code) {
    s.ProductCode = code;
    s.EmitterK = 0.632;
    s.EmitterX = 0.5;
    s.LateralInnerDiameter = 14;
    s.SpacingLengthCorrection = 0.07;
    s.SelectedPipeID = "14";
    s.SelectedModel = "16/2";
}

// With the maker's list shown in the distribution window: opens its first
// test and types `keys` (spacings and layouts) into the spacing table from
// its first row, as a user does. Call through ASSERT_NO_FATAL_FAILURE.
inline void typeSpacingsOnFirstMakersTest(pizraducd *w, const std::string &keys) {
    ASSERT_GT(w->Grid3->Rows(), 1);
    w->Grid3->clickCell(1, 1);
    w->Grid1->clickCell(1, 2);
    for (char k : keys)
        w->Text1->setText(w->Text1->text() + QChar(k));
}
