// The faces the windows name, shown in installed fonts of the same metrics.
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/fonts.h"

namespace {

TEST(Fonts, EachFaceHasItsMetricCompatibleStandIn) {
    if (!QFontDatabase::families().contains("Liberation Sans"))
        GTEST_SKIP() << "the Liberation fonts are not installed";
    struct Case {
        const char *face, *family;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Small Fonts", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.face);
        if (QFontDatabase::families().contains(c.face))
            continue; // the face itself is installed and used
        EXPECT_EQ(screenFamily(c.face), c.family);
        // A control given the face really draws with the stand-in.
        Label l(nullptr, "x");
        l.setFontName(c.face);
        EXPECT_EQ(QFontInfo(l.font()).family(), c.family);
    }
    EXPECT_EQ(uiFontFamily(), screenFamily("MS Sans Serif"));
}

TEST(Fonts, ControlsStartInTheWindowsFaceAtEightPointTwentyFive) {
    Label l(nullptr, "x");
    EXPECT_EQ(l.font().family(), uiFontFamily().isEmpty() ? l.font().family() : uiFontFamily());
    EXPECT_DOUBLE_EQ(l.font().pointSizeF(), 8.25);
    const QFont help = helpFont();
    EXPECT_TRUE(help.bold());
    EXPECT_DOUBLE_EQ(help.pointSizeF(), 8.25);
}

} // namespace
