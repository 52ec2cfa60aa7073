#pragma once
// A fresh run of the shell for each test: start values of the shared state,
// recorded messages, a temporary program folder, drive root, desktop and
// installation root, and stand-in windows for the parts of the program a
// test opens.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/installer.h"
#include "app/shared_state.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

class StandIn : public Form {};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        Forms::resetEndRequest();
        Forms::setEndProgramHandler([this] { ++ended; });
        saved = installer();
        for (const char *d : {"program", "root", "desktop"})
            QDir(tmp.path()).mkpath(d);
        installer().paths = {path("program"), path("root"), path("desktop"), path("prefix")};
        installer().start = [this](const std::string &p, std::string &) {
            started.push_back(p);
            return true;
        };
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &[name, previous] : standIns) {
            Forms::unregisterForm(name);
            if (previous)
                Forms::registerForm(name, previous);
        }
        Forms::setEndProgramHandler(nullptr);
        Forms::resetEndRequest();
        installer() = saved;
        setMessageRecording(false);
    }

    std::string path(const QString &rel) const {
        return QDir(tmp.path()).filePath(rel).toStdString();
    }
    // Creates a file (and its folders) under the temporary folder.
    void touch(const QString &rel, const QByteArray &content = "x") {
        const QString p = QDir(tmp.path()).filePath(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Registers an empty window under a name that is not built here.
    void standIn(const QString &name) {
        standIns.emplace_back(name, Forms::factoryOf(name));
        Forms::registerForm(name, [] { return new StandIn; });
    }
    bool messageShown(const QString &part) const {
        for (const ShownMessage &m : lastMessages())
            if (m.text.contains(part))
                return true;
        return false;
    }

    QTemporaryDir tmp;
    Installer saved;
    std::vector<std::string> started;
    std::vector<std::pair<QString, Forms::Factory>> standIns;
    int ended = 0;
};
