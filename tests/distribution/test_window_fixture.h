#pragma once
// The test window run offscreen: start values of the shared state, recorded
// messages, and stand-ins for the catalogue and menu windows it may open.

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/shared_state.h"
#include "distribution/pizraducd.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

class TestWindowStandIn : public Form {};

class TestWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        for (const char *name : {"catalcd", "camam"}) {
            if (!Forms::isRegistered(name)) {
                Forms::registerForm(name,
                                    [] { return static_cast<Form *>(new TestWindowStandIn); });
                standIns << name;
            }
        }
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &name : standIns)
            Forms::unregisterForm(name);
        setMessageRecording(false);
    }

    // The maker's test 2 of "zradus" in the test window.
    pizraducd *showMakerTest2() {
        SharedState &s = shared();
        s.SelectedModel = "178";
        s.DistributionFileName = "zradus";
        s.DistributionRecordNo = "2";
        s.SelectedDischargeText = "1.419";
        EXPECT_TRUE(Forms::show("pizraducd"));
        return Forms::find<pizraducd>("pizraducd");
    }

    QStringList standIns;
};
