#pragma once
// The greenhouse window opened on a test in hand, as the distribution test
// window hands one over; the selection window it opens to pick another
// sprinkler is a stand-in.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/radial_record.h"
#include "greenhouse/camam.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

namespace {

class StandIn : public Form {};

class CamamTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
        if (!Forms::isRegistered("pizraducd")) {
            Forms::registerForm("pizraducd", [] { return static_cast<Form *>(new StandIn); });
            standIn = true;
        }
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (standIn)
            Forms::unregisterForm("pizraducd");
        setMessageRecording(false);
    }

    // A test in hand: catches of `value` in the first `fields` fields.
    static void handOver(const char *model, int fields, const char *value, const char *discharge,
                         double canSpacingTimes10) {
        radial::RadialTestRecord r;
        for (int k = 0; k < fields; ++k)
            r.setCatch(k, value);
        r.set(radial::TestCanSpacingX10, Str(canSpacingTimes10));
        SharedState &s = shared();
        s.DistributionRecord = r.bytes();
        s.SelectedModel = model;
        s.SelectedNozzle = "3.5";
        s.SelectedPressureText = "2.5";
        s.SelectedDischargeText = discharge;
        s.CanSpacingTimes10 = canSpacingTimes10;
    }

    static void tunnel(double n, double width, double wall, double spacing) {
        SharedState &s = shared();
        s.RequirementsTable(20, 1) = n;
        s.RequirementsTable(17, 1) = width;
        s.RequirementsTable(16, 1) = wall;
        s.RequirementsTable(18, 1) = spacing;
        s.RequirementsTable(19, 1) = 0; // an open-field offer's step
    }

    camam *open() {
        EXPECT_TRUE(Forms::show("camam"));
        return Forms::find<camam>("camam");
    }

    static std::string text(const TextBox *b) { return b->textBytes(); }

    bool standIn = false;
};

} // namespace
