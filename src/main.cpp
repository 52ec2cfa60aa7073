// The program's entry: the data folder beside the program, then the start-up
// menu.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <clocale>

#include "common/datafiles.h"
#include "platform/forms.h"

namespace {
// --screenshot FILE: save the first window as a picture after it has settled
// and end the program (used on machines without a display).
void armScreenshot(const QString &file) {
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
        QApplication::exit(rc);
    });
}
} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    QApplication::setApplicationName("vimrocat");
    setDataDir(QDir(QApplication::applicationDirPath()).filePath("data").toStdString());

    QString screenshot;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--screenshot")
            screenshot = args[i + 1];

    if (!Forms::show("vimro"))
        return 1;

    if (!screenshot.isEmpty())
        armScreenshot(screenshot);
    return app.exec();
}
