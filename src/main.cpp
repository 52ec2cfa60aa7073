// The program's entry: a private runtime folder when the session has none,
// the data folder, then the start-up menu.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <string_view>

#include "app/installer.h"
#include "app/vimro.h"
#include "common/datafiles.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/runtime_folder.h"

namespace {
// --screenshot FILE: open the menu with "Read First" as a user does, save
// the active window as a picture once it has settled, and end the program
// (used on machines without a display). The messages a user would have seen
// go to the error output, and make the exit status 2.
void armScreenshot(const QString &file) {
    if (auto *menu = Forms::find<vimro>("vimro"))
        menu->Label2->click();
    QTimer::singleShot(1500, [file] {
        QWidget *w = Forms::active();
        if (!w)
            w = QApplication::activeWindow();
        if (!w) {
            const auto tops = QApplication::topLevelWidgets();
            for (QWidget *t : tops)
                if (t->isVisible()) {
                    w = t;
                    break;
                }
        }
        int rc = 1;
        if (w && w->grab().save(file))
            rc = 0;
        for (const ShownMessage &m : lastMessages()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
            rc = rc ? rc : 2;
        }
        QApplication::exit(rc);
    });
}

// Every data file is read from this folder; without it the windows open
// with messages in place of the maker's texts and files.
void checkDataFolder() {
    if (QDir(QString::fromStdString(dataDir())).exists())
        return;
    msgBox(QStringLiteral("The program's data folder was not found:\n%1\n"
                          "The windows open, but without the maker's texts, tables and tests.")
               .arg(QString::fromStdString(dataDir())));
}
} // namespace

int main(int argc, char **argv) {
    // --desktop-entry ROOT: print the menu entry of the program installed
    // under ROOT (the installation writes it with this) and end.
    if (argc == 3 && std::string_view(argv[1]) == "--desktop-entry") {
        std::fputs(desktopEntryText(installedLayout(argv[2])).c_str(), stdout);
        return 0;
    }
    const PrivateRuntimeFolder runtimeFolder;
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    useWindowFontByDefault();
    std::setlocale(LC_ALL, "C");
    QApplication::setApplicationName("vimrocat");
    setDataDir(locateDataDir(QApplication::applicationDirPath().toStdString()));

    QString screenshot;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--screenshot")
            screenshot = args[i + 1];

    checkDataFolder();
    if (!Forms::show("vimro"))
        return 1;

    if (!screenshot.isEmpty())
        armScreenshot(screenshot);
    return app.exec();
}
