// Curve-end labels keep the place their chart gives them unless it would
// touch a text already printed, and then take the nearest free height.
#include <gtest/gtest.h>

#include "common/curve_labels.h"
#include "common/report_printer.h"

TEST(CurveLabels, MoveOnlyWhereTheyWouldTouchAndToTheNearestFreeHeight) {
    ReportPrinter p;
    p.setFontSize(7);
    p.moveTo(9000, 12000);
    p.print({"1.2 m."});
    // A 7-point line is 161 twips high, and 20 twips are kept between labels:
    // a label moves by 190 twips (the next step of 10) to clear one standing
    // at its own height.
    struct Case {
        const char *what;
        double x, y, top, bottom, expected;
    };
    const Case cases[] = {
        {"free beside it", 5000, 12000, 11000, 14800, 12000},
        {"free well above it", 9000, 11700, 11000, 14800, 11700},
        {"on it: up first", 9000, 12000, 11000, 14800, 11810},
        {"a little below it: down", 9000, 12050, 11000, 14800, 12190},
        {"the band's top is too near: down", 9000, 12000, 11900, 14800, 12190},
        {"no room in the band: stays", 9000, 12000, 11900, 12300, 12000},
        {"its leading blanks print nothing", 9250, 12000, 11000, 14800, 12000},
    };
    for (const Case &c : cases) {
        const std::string label = c.x == 9250 ? "     .2 m." : "1.4 m.";
        EXPECT_EQ(freeLabelY(p, c.x, c.y, label, c.top, c.bottom), c.expected) << c.what;
    }
}
