// Installation in temporary folders: the per-user installation and the
// program it leaves, what the medium starts, what the desktop receives, and
// the failures that only give a message.
#include "shell_fixture.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/datafiles.h"

namespace {

class InstallerTest : public ShellTest {
protected:
    std::string readAll(const std::string &p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A stand-in program that leaves a mark when it runs.
    void standInProgram(const QString &rel, const QString &mark) {
        touch(rel, QString("#!/bin/sh\necho ran > '%1'\n")
                       .arg(QString::fromStdString(path(mark)))
                       .toUtf8());
        QFile::setPermissions(QString::fromStdString(path(rel)), QFileDevice::ReadOwner |
                                                                     QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner);
    }
    // Every file and folder under a folder, with the files' contents.
    std::map<std::string, std::string> snapshot(const QString &rel) {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> all;
        const fs::path top = path(rel);
        std::error_code ec;
        for (const auto &e : fs::recursive_directory_iterator(top, ec))
            all[fs::relative(e.path(), top).string()] =
                e.is_directory() ? std::string("<folder>") : readAll(e.path().string());
        return all;
    }
    // The copy of the program and a small data folder "Load program to PC" installs.
    void sources() {
        standInProgram("build/vimrocat", "never-run");
        touch("build/data/Readfrst.txt", "READ FIRST");
        touch("build/data/vimrocat.svg", "<svg/>");
        installer().paths.programFile = path("build/vimrocat");
        installer().paths.dataDir = path("build/data");
    }
    // The copy runs detached, so only its mark tells that it ran. The wait
    // ends as soon as the mark is there; its limit only ends a copy that never
    // runs, and leaves a loaded machine minutes to start one.
    bool waitFor(const std::string &p) {
        constexpr qint64 kStartLimitMs = 180000;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kStartLimitMs) {
            if (QFile::exists(QString::fromStdString(p)))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
};

TEST_F(InstallerTest, MediumWithoutInstalledCopyRunsTheSetupAndWritesTheShortcut) {
    installer().start = detachedStarter(); // really start the stand-in
    touch("program/pet");
    standInProgram("program/Vimrocat/Set/setup.exe", "setup-ran");

    const MediumCheck check = runMediumCheck(installer());
    EXPECT_TRUE(check.medium);
    EXPECT_FALSE(check.installedStarted);
    EXPECT_TRUE(check.installerRan);
    EXPECT_TRUE(check.notices.empty());
    EXPECT_TRUE(waitFor(path("setup-ran")));

    const std::string entry = readAll(path("desktop/VimroZov.desktop"));
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Name=VimroZov\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"" + path("prefix") + "/bin/vimrocat\"\n"), std::string::npos);
    EXPECT_NE(entry.find("Path=" + path("prefix") + "/bin\n"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop.new"))));
}

TEST_F(InstallerTest, WhatTheMediumCheckStarts) {
    struct Case {
        bool pet, installedCopy;
        std::vector<std::string> started;
        bool shortcut;
    };
    const Case cases[] = {
        {false, false, {}, false},
        {false, true, {}, false},
        {true, true, {"root/VimroZov/set.EXE"}, false},
        {true, false, {"program/Vimrocat/Set/setup.exe"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.pet) + std::to_string(c.installedCopy));
        QDir(QString::fromStdString(path("program"))).removeRecursively();
        QDir(QString::fromStdString(path("root"))).removeRecursively();
        QFile::remove(QString::fromStdString(path("desktop/VimroZov.desktop")));
        started.clear();
        touch("program/Vimrocat/Set/setup.exe");
        if (c.pet)
            touch("program/pet");
        if (c.installedCopy)
            touch("root/VimroZov/set.EXE");
        runMediumCheck(installer());
        std::vector<std::string> want;
        for (const std::string &s : c.started)
            want.push_back(path(QString::fromStdString(s)));
        EXPECT_EQ(started, want);
        EXPECT_EQ(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop"))),
                  c.shortcut);
    }
}

TEST_F(InstallerTest, FailuresGiveNoticesAndTheRoutineGoesOn) {
    touch("program/pet");
    // The setup cannot start: a notice, and no shortcut to a program that
    // was not installed.
    MediumCheck check = runMediumCheck(installer());
    ASSERT_EQ(check.notices.size(), 1u);
    EXPECT_EQ(check.notices[0].title, "Setup");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("desktop/VimroZov.desktop"))));

    // No desktop folder: no desktop to link to, and nothing to say.
    touch("program/Vimrocat/Set/setup.exe");
    installer().paths.desktopDir = path("no-desktop");
    check = runMediumCheck(installer());
    EXPECT_TRUE(check.installerRan);
    EXPECT_TRUE(check.notices.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("no-desktop"))));

    // The desktop cannot be written - a file stands at its path, or a folder
    // where the link goes: the "Create Shortcut" notice.
    struct Blocked {
        const char *desktop, *blocker;
    };
    for (const Blocked &b : {Blocked{"desktop-file", "desktop-file"},
                             Blocked{"desktop", "desktop/VimroZov.desktop/x"}}) {
        touch(b.blocker);
        installer().paths.desktopDir = path(b.desktop);
        check = runMediumCheck(installer());
        ASSERT_EQ(check.notices.size(), 1u) << b.blocker;
        EXPECT_EQ(check.notices[0].title, "Create Shortcut");
        EXPECT_NE(check.notices[0].text.find(path(b.desktop)), std::string::npos);
    }
}

TEST_F(InstallerTest, ProgramsStartOnlyFromTheProgramFolderOrTheDriveRoot) {
    touch("elsewhere/tool");
    std::string error;
    EXPECT_FALSE(startMediumProgram("..\\elsewhere\\tool", installer(), error));
    EXPECT_NE(error.find("outside"), std::string::npos);
    EXPECT_FALSE(startMediumProgram("C:\\..\\elsewhere\\tool", installer(), error));
    EXPECT_TRUE(started.empty());

    touch("root/VimroZov/set.EXE");
    EXPECT_TRUE(startMediumProgram("c:\\VIMROZOV\\SET.exe", installer(), error));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], path("root/VimroZov/set.EXE"));
}

TEST_F(InstallerTest, ShortcutQuotesItsTargetForTheDesktop) {
    const std::string entry = desktopEntryText(installedLayout(path("my root $HOME")));
    // Inside the quotes "$" is escaped once for the command line, and every
    // backslash doubled for the entry's string value.
    EXPECT_NE(entry.find("Exec=\"" + path("my root \\\\$HOME") + "/bin/vimrocat\"\n"),
              std::string::npos)
        << entry;
}

// The value of a desktop entry's string key, and the arguments of an Exec
// line, decoded as a desktop decodes them.
std::string entryKey(const std::string &entry, const std::string &key) {
    std::istringstream in(entry);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(key + "=")) {
            std::string v;
            for (std::size_t i = key.size() + 1; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char c = line[++i];
                    v += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
                } else {
                    v += line[i];
                }
            }
            return v;
        }
    return {};
}

QStringList execArguments(const std::string &exec) {
    QStringList args;
    std::string cur;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            cur += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any || !cur.empty())
                args << QString::fromStdString(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.empty())
        args << QString::fromStdString(cur);
    return args;
}

// The real program installed into a folder whose name needs quoting, then
// started headless through its desktop shortcut's Exec line: it finds its
// data folder and shows its menu without a message.
TEST_F(InstallerTest, InstalledProgramStartsFromItsDesktopEntry) {
    installer().paths.installRoot = path("my prefix $HOME");
    installer().paths.programFile = VZ_PROGRAM_FILE;
    installer().paths.dataDir = dataDir();
    const std::vector<InstallNotice> notices = installProgram(installer());
    ASSERT_EQ(notices.size(), 1u) << notices.back().text;
    EXPECT_EQ(notices[0].title, "Load program to PC");
    EXPECT_TRUE(installedCopyPresent(installer().paths));

    const std::string shortcut = readAll(path("desktop/VimroZov.desktop"));
    const InstalledLayout layout = installedLayout(path("my prefix $HOME"));
    EXPECT_EQ(readAll(layout.menuEntry), shortcut);
    EXPECT_EQ(readAll(layout.icon), *readDataFile("vimrocat.svg"));
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validate.isEmpty()) {
        QProcess v;
        v.start(validate, {QString::fromStdString(layout.menuEntry)});
        ASSERT_TRUE(v.waitForFinished(180000));
        EXPECT_EQ(v.exitCode(), 0) << v.readAllStandardOutput().toStdString();
    }

    const QStringList exec = execArguments(entryKey(shortcut, "Exec"));
    ASSERT_EQ(exec.size(), 1);
    EXPECT_EQ(exec[0].toStdString(), layout.program);
    const QString shot = QString::fromStdString(path("menu.png"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(QString::fromStdString(entryKey(shortcut, "Path")));
    run.start(exec[0], {"--screenshot", shot});
    // Minutes: the program starts, shows its menu and saves it, slowly on a
    // loaded machine and in the sanitizer build.
    ASSERT_TRUE(run.waitForFinished(300000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(shot));
}

// Each failure names what failed; an earlier installation, the desktop and
// the root stay exactly as they were.
TEST_F(InstallerTest, AFailedInstallationNamesWhatFailedAndChangesNothing) {
    struct Case {
        const char *name;
        std::function<void()> arrange;
        const char *said;
    };
    const Case cases[] = {
        {"no program", [&] { installer().paths.programFile = path("build/none"); }, "build/none"},
        {"no data", [&] { installer().paths.dataDir = path("build/none"); }, "build/none"},
        {"no icon", [&] { QFile::remove(QString::fromStdString(path("build/data/vimrocat.svg"))); },
         "vimrocat.svg"},
        {"a folder where the program goes", [&] { touch("prefix/bin/vimrocat/mine", "keep"); },
         "is in the way"},
        {"a file where the menu folder goes", [&] { touch("prefix/share/applications", "keep"); },
         "share/applications"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *d : {"prefix", "build", "desktop"})
            QDir(QString::fromStdString(path(d))).removeRecursively();
        QDir(tmp.path()).mkpath("desktop");
        touch("prefix/share/vimrocat/data/Readfrst.txt", "AN EARLIER INSTALLATION");
        sources();
        c.arrange();
        const auto before = snapshot("prefix");
        clearMessages();

        const std::vector<InstallNotice> notices = installProgram(installer());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, "Load program to PC");
        EXPECT_NE(notices[0].text.find("not installed"), std::string::npos) << notices[0].text;
        EXPECT_NE(notices[0].text.find(c.said), std::string::npos) << notices[0].text;
        EXPECT_EQ(snapshot("prefix"), before);
        EXPECT_TRUE(snapshot("desktop").empty());
    }
}

// A new installation replaces the earlier one whole: its data folder holds
// only the new files.
TEST_F(InstallerTest, ReinstallingReplacesTheDataFolderWhole) {
    touch("prefix/share/vimrocat/data/gone.txt", "from an earlier version");
    sources();
    ASSERT_EQ(installProgram(installer()).size(), 1u);
    const InstalledLayout layout = installedLayout(path("prefix"));
    EXPECT_EQ(snapshot("prefix/share/vimrocat/data"),
              (std::map<std::string, std::string>{{"Readfrst.txt", "READ FIRST"},
                                                  {"vimrocat.svg", "<svg/>"}}));
    EXPECT_EQ(readAll(layout.program), readAll(path("build/vimrocat")));
    EXPECT_NE(std::filesystem::status(layout.program).permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    // Nothing staged is left beside the parts.
    for (const char *folder : {"prefix/bin", "prefix/share/vimrocat", "prefix/share/applications"})
        for (const auto &[name, content] : snapshot(folder))
            EXPECT_FALSE(name.starts_with(".")) << folder << "/" << name;
}

} // namespace
