#pragma once
// What the dripline catalogue hands the lateral window for its 16/2 model at
// 30 cm and 1 bar: the model texts, its law and its pipe.
#include "app/shared_state.h"

inline void writeDriplineHandoff(SharedState &s, const char *length = "120",
                                 double innerDiameter = 13.9) {
    s.SelectedModel = "16/2";
    s.SpacingText = "30";
    s.SelectedPressureText = "1";
    s.LateralLengthText = length;
    s.CategoryOrLayout = 0;
    // The model's emitter-law code, as the catalogue writes it with the law:
    // the window keeps the law it is handed for a product with a code.
    s.ProductCode = 16.2;
    s.EmitterK = 0.632;
    s.EmitterX = 0.5;
    s.LateralInnerDiameter = innerDiameter;
}
