// Test entry: one QApplication per test process, offscreen unless told
// otherwise, with the windows' own font as its default where there are
// windows, and the data folder of the build.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "common/datafiles.h"
#ifdef VZ_WINDOWS_FONT
#include "platform/fonts.h"
#endif

int main(int argc, char **argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef VZ_WINDOWS_FONT
    useWindowFontByDefault();
#endif
    std::setlocale(LC_ALL, "C");
    const char *data = std::getenv("VZ_DATA_DIR");
    setDataDir(data ? data : VZ_DATA_DIR);
    return RUN_ALL_TESTS();
}
