// The ground-profile editor's distance and elevation boxes, typed and pasted
// through their editors: one number is taken (a number past the bar's end as
// that end, and the note line says so); anything else is refused naming the
// box and quoting it, nothing is stored, and "Calculate" waits for a number.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "lateral/hadarrcd_layout.h"
#include "platform/grid.h"
#include "platform/shown_text.h"
#include "platform/twips.h"
#include "user_paste.h"

namespace {

const std::string kLead = "     -Error-      ";

class ProfileBoxes : public HadarrcdTest {
protected:
    // A dripline of 120 m (US ft) with a point of 5 at distance 50.
    hadarrcd *withPointAt50(double unit) {
        hadarrcd *w = dripline(unit);
        paste(w->orec, QStringLiteral("50"));
        paste(w->ship, QStringLiteral("5"));
        EXPECT_EQ(shared().ProfileElevationText(50), "5");
        return w;
    }

    static void paste(TextBox *box, const QString &clip) { userPaste(box, clip); }

    // A click in the box (which empties it), then the keys one by one.
    static void type(TextBox *box, const QString &keys) {
        box->click();
        for (QChar k : keys) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(k));
            QCoreApplication::sendEvent(box->editor(), &down);
        }
    }

    // An error line as the note line shows it: a character no font at hand
    // draws is named by its code.
    static std::string shown(const hadarrcd *w, const std::string &line) {
        return refusalLine(kLead + line, w->Label10->font()).toStdString();
    }

    static std::string noteLine(const hadarrcd *w) {
        return w->Label10->visibleFlag() ? w->Label10->caption().toStdString() : std::string();
    }

    // "Calculate" refuses with the line and computes nothing.
    static void expectCalculateRefused(hadarrcd *w, const std::string &line) {
        w->Command3D1->click();
        EXPECT_EQ(noteLine(w), shown(w, line));
        EXPECT_FALSE(w->lastRun().runDone);
        EXPECT_FALSE(w->Grid1->isVisibleTo(w));
    }
};

TEST_F(ProfileBoxes, APastedElevationThatIsNotOneNumberStoresNothing) {
    struct Case {
        double unit;
        const char *pasted;
        std::string line;
    } cases[] = {
        {0, "1\r\n2",
         "Elevation (m): \"1  2\" holds a line break or tab between values; enter one value."},
        {0, "2\t5",
         "Elevation (m): \"2 5\" holds a line break or tab between values; enter one "
         "value."},
        {0, "1,5", "Elevation (m): \"1,5\" is not a number."},
        {0, "0x10", "Elevation (m): \"0x10\" is not a number."},
        {0, "\uFF11\uFF12", "Elevation (m): \"\uFF11\uFF12\" is not a number."},
        {0, "1e400", "Elevation (m) must be from -20 to 20."},
        {1, "2\t5",
         "Elevation (ft): \"2 5\" holds a line break or tab between values; enter one "
         "value."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        hadarrcd *w = withPointAt50(c.unit);
        paste(w->ship, QString::fromUtf8(c.pasted));
        EXPECT_EQ(w->ship->text(), QString::fromUtf8(c.pasted)); // kept as pasted
        EXPECT_EQ(noteLine(w), shown(w, c.line));
        EXPECT_EQ(shared().ProfileElevationText(50), "5");
        EXPECT_EQ(w->elevationBarValue(), 5);
        expectCalculateRefused(w, c.line);

        // A value pasted after a tab or a line end is that value.
        paste(w->ship, QStringLiteral("\r\n-4"));
        EXPECT_EQ(shared().ProfileElevationText(50), "-4");
        EXPECT_EQ(w->elevationBarValue(), -4);
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProfileBoxes, ATypedElevationThatIsNotANumberHoldsTheRunAndAFixLetsItGo) {
    hadarrcd *w = withPointAt50(0);
    type(w->ship, QStringLiteral("0x10"));
    const std::string line = "Elevation (m): \"0x10\" is not a number.";
    EXPECT_EQ(noteLine(w), kLead + line);
    expectCalculateRefused(w, line);

    type(w->ship, QStringLiteral("7"));
    EXPECT_EQ(shared().ProfileElevationText(50), "7");
    EXPECT_EQ(noteLine(w), "");
    w->Command3D1->click();
    EXPECT_TRUE(w->lastRun().runDone);
}

// Past the bar's end an elevation or a distance is that end, as the bar
// holds it, and the note line says so until the next entry.
TEST_F(ProfileBoxes, ANumberPastTheBarIsItsEndAndTheNoteSaysSo) {
    struct Case {
        double unit;
        bool distance;
        const char *pasted;
        const char *shown;
        std::string line;
    } cases[] = {
        {0, false, "25", "20", "Elevation (m) must be from -20 to 20; 20 is taken."},
        {0, false, "-1e308", "-20", "Elevation (m) must be from -20 to 20; -20 is taken."},
        {1, false, "99999999999", "60", "Elevation (ft) must be from -60 to 60; 60 is taken."},
        {0, true, "900", "120", "Distance (m) must be from 1 to 120; 120 is taken."},
        {0, true, "0", "1", "Distance (m) must be from 1 to 120; 1 is taken."},
        {1, true, "1e308", "120", "Distance (ft) must be from 1 to 120; 120 is taken."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        hadarrcd *w = withPointAt50(c.unit);
        TextBox *box = c.distance ? w->orec : w->ship;
        paste(box, QString::fromUtf8(c.pasted));
        EXPECT_EQ(w->Label10->caption().toStdString(), kLead + c.line);
        EXPECT_EQ(box->textBytes(), c.shown);
        if (c.distance) {
            EXPECT_EQ(w->HScroll1->value(), Val(c.shown));
        } else {
            EXPECT_EQ(w->elevationBarValue(), Val(c.shown));
            EXPECT_EQ(shared().ProfileElevationText(50), c.shown);
        }
        paste(w->ship, QStringLiteral("3"));
        EXPECT_EQ(noteLine(w), "");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An elevation goes to the distance shown: none while the distance box holds
// a text it refused, and the bar stays where it stood.
TEST_F(ProfileBoxes, ARefusedDistanceTakesNoElevation) {
    hadarrcd *w = withPointAt50(0);
    paste(w->orec, QStringLiteral("1\r\n2"));
    const std::string line =
        "Distance (m): \"1  2\" holds a line break or tab between values; enter one value.";
    EXPECT_EQ(noteLine(w), kLead + line);
    EXPECT_EQ(w->HScroll1->value(), 50);
    paste(w->ship, QStringLiteral("7"));
    EXPECT_EQ(shared().ProfileElevationText(50), "5");
    EXPECT_EQ(shared().ProfileElevationText(12), "");
    EXPECT_EQ(noteLine(w), kLead + line);
    expectCalculateRefused(w, line);

    type(w->orec, QStringLiteral("100"));
    EXPECT_EQ(w->HScroll1->value(), 100);
    paste(w->ship, QStringLiteral("6"));
    EXPECT_EQ(shared().ProfileElevationText(100), "6");
    EXPECT_EQ(noteLine(w), "");
}

// What the elevation box shows beside the distance shown is stored at that
// station, or the box is empty: an elevation entered while the distance box
// held a refused text is stored nowhere, and it goes from the box, with a
// word, once the distance box is put right (pasted whole, typed key by key,
// or emptied); one refused itself keeps its own line. Either way the run
// computes with what the boxes show.
TEST_F(ProfileBoxes, AnElevationEnteredBesideARefusedDistanceIsNeverShownUnstored) {
    struct Case {
        double unit;
        const char *elevation; // pasted while the distance box holds "1,5"
        bool typedKeys;        // the distance put right key by key, else pasted whole
        const char *distance;  // "" : emptied by a click
        const char *left;      // the elevation box after
    } cases[] = {
        {0, "7", false, "15", ""}, {1, "7", false, "15", ""}, {0, "25", false, "15", ""},
        {0, "7", true, "15", ""},  {0, "7", false, "", ""},   {0, "1,5", false, "15", "1,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.elevation) + " then " + c.distance);
        hadarrcd *w = dripline(c.unit);
        const std::string unit = c.unit > 0 ? "ft" : "m";
        paste(w->orec, QStringLiteral("30"));
        paste(w->ship, QStringLiteral("-3"));
        paste(w->orec, QStringLiteral("1,5"));
        paste(w->ship, QString::fromUtf8(c.elevation));
        if (c.typedKeys)
            type(w->orec, QString::fromUtf8(c.distance));
        else if (*c.distance)
            paste(w->orec, QString::fromUtf8(c.distance));
        else
            w->orec->click();

        EXPECT_EQ(w->ship->textBytes(), c.left);
        const int at = w->HScroll1->value();
        for (int station = 2; station < 30; ++station) // 1 holds the reset's 0
            EXPECT_EQ(shared().ProfileElevationText(station), "") << station;
        EXPECT_EQ(shared().ProfileElevationText(30), "-3");
        if (*c.left) {
            // Refused itself: its line stands, and the run waits for it.
            const std::string line = "Elevation (" + unit + "): \"1,5\" is not a number.";
            EXPECT_EQ(noteLine(w), shown(w, line));
            expectCalculateRefused(w, line);
        } else {
            // Nothing is wrong any more: a note, without the error's lead.
            EXPECT_EQ(noteLine(w), "Elevation (" + unit + "): \"" + c.elevation +
                                       "\", typed while the distance was refused, was not "
                                       "stored; type it again at this distance.");
            EXPECT_EQ(w->Label10->foreColor(), vbColor(kTitleBlue));
            w->Command3D1->click();
            EXPECT_TRUE(w->lastRun().runDone);
        }
        // Entered again, it is stored where the distance bar stands.
        paste(w->ship, QStringLiteral("7"));
        EXPECT_EQ(shared().ProfileElevationText(at), "7");
        EXPECT_EQ(noteLine(w), "");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The boxes' line stands over the run's note and gives it back.
TEST_F(ProfileBoxes, TheRunsNoteComesBackWhenTheBoxesHoldNumbersAgain) {
    hadarrcd *w = dripline();
    w->txtm1->setText("200");
    paste(w->orec, QStringLiteral("200"));
    paste(w->ship, QStringLiteral("-10")); // no lateral meets the inlet pressure on this ground
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    const std::string runNote = noteLine(w);
    ASSERT_NE(runNote, "");
    w->Command3D5->click(); // "Reset" uncovers the profile
    paste(w->ship, QStringLiteral("1,5"));
    EXPECT_EQ(noteLine(w), shown(w, "Elevation (m): \"1,5\" is not a number."));
    // The run's own elevation again: the note of the run on show comes back.
    paste(w->ship, QStringLiteral("-10"));
    EXPECT_EQ(noteLine(w), runNote);
    // Another elevation takes the run, and its note, away.
    paste(w->ship, QStringLiteral("-5"));
    EXPECT_FALSE(w->lastRun().runDone);
    EXPECT_EQ(noteLine(w), "");
}

} // namespace
