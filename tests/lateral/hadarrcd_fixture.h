#pragma once
// The lateral analysis window run offscreen: start values of the shared state,
// recorded messages, and the hand-offs the tests open it with.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/installer.h"
#include "app/shared_state.h"
#include "lateral/dripline_handoff.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

inline std::string text(const TextBox *b) {
    return b->textBytes();
}

inline std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

class HadarrcdTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        // The group window that "Back" opens looks for an installed program
        // and renews its desktop shortcut: here in the test's own folder,
        // never in the user's.
        savedInstaller = installer();
        installer().paths.installRoot = installFolder.filePath("prefix").toStdString();
        installer().paths.desktopDir = installFolder.filePath("desktop").toStdString();
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installer() = savedInstaller;
        setMessageRecording(false);
    }
    QTemporaryDir installFolder;
    Installer savedInstaller;
    // A block of 101 laterals 1 m apart: long enough to act on the window
    // while it computes.
    static void largeBlock(hadarrcd *w) {
        w->Text2->setText("100");
        w->Text1->setText("1");
    }
    // Runs f at the first turn of the run's own event loop, while the block
    // computes.
    static void duringTheRun(hadarrcd *w, std::function<void()> f) {
        QTimer::singleShot(0, w, [w, f] {
            ASSERT_TRUE(w->blockRunning());
            f();
        });
    }
    // A hand-off: the sender's writes, then the window is loaded and shown.
    hadarrcd *handOff(const std::function<void(SharedState &)> &writes) {
        SharedState &s = shared();
        s.DistributionFileName = "zradus";
        s.LateralLengthText = "";
        s.SelectedPressureText = "";
        s.SpacingText = "";
        s.ReturnTag = "cat";
        writes(s);
        Forms::show("hadarrcd");
        return Forms::find<hadarrcd>("hadarrcd");
    }
    // A dripline handed over by the dripline catalogue, its law and pipe with it.
    hadarrcd *dripline(double unit = 0) {
        return handOff([unit](SharedState &s) {
            s.UnitSystem = unit;
            writeDriplineHandoff(s);
            s.InsertionLossCoefficient = 0;
            s.InsertionLossExponent = 0;
            s.SpacingLengthCorrection = 0;
        });
    }
    // The group window's "Hydraulic  Analysis": no product, agricultural law.
    hadarrcd *fromGroupWindow() {
        return handOff([](SharedState &s) {
            s.SelectedModel = "";
            s.SelectedNozzle = "";
            s.LateralLengthText = "200";
            s.ProductCode = 33;
        });
    }
};
