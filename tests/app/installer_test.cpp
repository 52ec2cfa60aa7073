// Installation from the medium in a temporary program folder: what starts,
// what the desktop receives, and the failures that only give a message.
#include "shell_fixture.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <QThread>
#include <fstream>
#include <sstream>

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
    bool waitFor(const std::string &p) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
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
    EXPECT_NE(entry.find("Exec=\"" + path("root") + "/VimroZov/vimroca90.exe\"\n"),
              std::string::npos);
    EXPECT_NE(entry.find("Path=" + path("root") + "/VimroZov/\n"), std::string::npos);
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

    // The desktop cannot be written: the "Create Shortcut" notice.
    touch("program/Vimrocat/Set/setup.exe");
    installer().paths.desktopDir = path("no-desktop");
    check = runMediumCheck(installer());
    ASSERT_EQ(check.notices.size(), 1u);
    EXPECT_EQ(check.notices[0].title, "Create Shortcut");
    EXPECT_NE(check.notices[0].text.find("no-desktop"), std::string::npos);
}

TEST_F(InstallerTest, ProgramsStartOnlyFromTheProgramFolderOrTheInstallationRoot) {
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
    installer().paths.installRoot = path("my root $HOME");
    const std::string entry = desktopEntryText(DesktopShortcut{}, installer().paths);
    // Inside the quotes "$" is escaped once for the command line, and every
    // backslash doubled for the entry's string value.
    EXPECT_NE(entry.find("Exec=\"" + path("my root \\\\$HOME") + "/VimroZov/vimroca90.exe\"\n"),
              std::string::npos)
        << entry;
}

} // namespace
