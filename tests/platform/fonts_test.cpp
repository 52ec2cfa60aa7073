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

// The second run of the layout and page checks moves the machine's generic
// families to faces of other metrics than the program's own; what takes its
// font from the machine shows there only while that holds.
TEST(Fonts, GenericFamiliesOfTheRemappedRunAreNoneOfTheProgramsOwn) {
    if (!qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QLatin1String("/remapped.conf")))
        GTEST_SKIP() << "not the run with the remapped font configuration";
    QStringList own;
    for (const char *face : {"MS Sans Serif", "Arial", "Small Fonts", "Times New Roman",
                             "Courier New", "Arial Narrow"})
        own << screenFamily(face);
    QList<QFont> machine;
    for (const char *generic : {"sans-serif", "serif", "monospace"})
        machine << QFont(QString::fromLatin1(generic));
    machine << QFontDatabase::systemFont(QFontDatabase::GeneralFont)
            << QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const QFont &f : machine) {
        const QString family = QFontInfo(f).family();
        EXPECT_FALSE(own.contains(family, Qt::CaseInsensitive))
            << family.toStdString() << " (for " << f.family().toStdString()
            << ") is one of the program's own: install the faces of scripts/deps.sh";
    }
}

} // namespace
