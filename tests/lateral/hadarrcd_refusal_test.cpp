// A refused "Calculate" of the lateral window after a run that showed its
// results: the error line shows, and nothing of the run before it stays on
// the window or goes to paper.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "lateral/lateral_solver.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "user_click.h"
#include "user_paste.h"

namespace {

class HadarrcdRefusal : public HadarrcdTest {
protected:
    // The group window's agricultural sprinkler lateral, metric or US.
    hadarrcd *sprinkler(double unit) {
        return handOff([unit](SharedState &s) {
            s.UnitSystem = unit;
            s.SelectedModel = "";
            s.SelectedNozzle = "";
            s.LateralLengthText = unit > 0 ? "600" : "200";
            s.ProductCode = 33;
        });
    }

    // Everything a run shows: its lines, rows, curve, the buttons that act on
    // its results, the texts the report prints, and the report itself.
    void expectNoRunShown(hadarrcd *w, PrintDialogHook &hook) {
        for (const Label *l : {w->cottxt, w->sugtxt, w->mertxt, w->mistxt, w->ortxt, w->lactxt,
                               w->sfitxt, w->mintxt, w->maxtxt, w->memtxt})
            EXPECT_EQ(caption(l), "") << l->objectName().toStdString();
        EXPECT_FALSE(w->Grid1->isVisibleTo(w));
        EXPECT_EQ(w->Grid1->Rows(), 2);
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(w->Grid1->textMatrixStd(1, c), "") << c;
        EXPECT_EQ(Left(w->Grid1->textMatrixStd(0, 1), 6), "Press."); // the header stays
        EXPECT_EQ(w->Graph1->NumPoints(), 0);
        for (const SSCommand *b : {w->Command3D5, w->SSCommand3, w->sscommand5, w->SSCommand6})
            EXPECT_FALSE(b->visibleFlag()) << b->objectName().toStdString();
        EXPECT_FALSE(w->lastRun().runDone);
        const SharedState &s = shared();
        for (const FixedText<10> *t :
             {&s.ResultLateralLength, &s.ResultEmitterCount, &s.ResultLateralDischarge,
              &s.ResultMinDischarge, &s.ResultMaxDischarge, &s.ResultMeanDischarge})
            EXPECT_EQ(Trim(t->str()), "");
        const int jobs = hook.jobs;
        w->print3d->click();
        EXPECT_EQ(hook.jobs, jobs); // nothing printed
    }
};

TEST_F(HadarrcdRefusal, LeavesNoFigureOfTheRunBefore) {
    enum Lateral { Sprinkler, UsSprinkler, Dripline };
    struct Case {
        const char *name;
        Lateral lateral;
        // The user's change and the press that runs the refused run.
        std::function<void(hadarrcd *)> refuse;
        std::string error; // empty: the line names the box
    };
    const auto pressure = [](const char *p) {
        return [p](hadarrcd *w) {
            w->txtp->setText(p);
            w->Command3D1->click();
        };
    };
    const Case cases[] = {
        {"pressure 0", Sprinkler, pressure("0"), kPressureError},
        {"pressure -5", Sprinkler, pressure("-5"), kPressureError},
        {"US pressure 0", UsSprinkler, pressure("0"), kPressureError},
        {"dripline pressure -5", Dripline, pressure("-5"), kPressureError},
        // Past what a double holds: the box's range, not "Must Exceed 0".
        {"pressure 1e309", Sprinkler, pressure("1e309"),
         "     -Error-      Pressure (bar.) must be from .01 to 100."},
        {"spacing 0", Dripline,
         [](hadarrcd *w) {
             w->txtm->setText("0");
             w->Command3D1->click();
         },
         kSpacingError},
        {"length 0", Sprinkler,
         [](hadarrcd *w) {
             w->txtm1->setText("0");
             w->Command3D1->click();
         },
         kLengthError},
        {"pipe typed as 0 mm inside", Sprinkler,
         [](hadarrcd *w) {
             w->txtd->click(); // the box takes a typed inside diameter
             w->txtd->setText("0");
             w->Command3D1->click();
         },
         kDiameterError},
        {"nozzle box not a number", UsSprinkler,
         [](hadarrcd *w) {
             w->Text11->setText("4x");
             w->Command3D1->click();
         },
         ""},
        {"a law beyond any emitter", Dripline,
         [](hadarrcd *w) {
             shared().EmitterK = 1e300;
             w->Command3D1->click();
         },
         kNoResultError},
        {"Return of the first outlet", Sprinkler,
         [](hadarrcd *w) {
             w->SSCommand3->click(); // "Location 1st Outlet"
             w->txtp->setText("0");
             w->sscommand5->click(); // "Return" runs again
         },
         kPressureError},
    };
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hadarrcd *w =
            c.lateral == Dripline ? dripline() : sprinkler(c.lateral == Sprinkler ? 0 : 2);
        w->Command3D1->click();
        ASSERT_TRUE(w->lastRun().runDone);
        ASSERT_NE(caption(w->mintxt), "");
        ASSERT_GT(w->Graph1->NumPoints(), 0);

        c.refuse(w);
        EXPECT_TRUE(w->Label10->visibleFlag());
        const std::string line = caption(w->Label10);
        if (!c.error.empty())
            EXPECT_EQ(line, c.error);
        else
            EXPECT_EQ(Left(line, 18), "     -Error-      ") << line;
        expectNoRunShown(w, hook);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A refused box is quoted as typed, in any script, and the run before it
// goes; a value pasted after a tab or a line break is that value.
TEST_F(HadarrcdRefusal, ARefusalQuotesTheBoxAsTyped) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *w = sprinkler(2);
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    const QString spacing = w->txtm->text();
    w->txtm->setText(QString::fromUtf8("\u0661\u0662"));
    w->Command3D1->click();
    EXPECT_TRUE(w->Label10->visibleFlag());
    EXPECT_EQ(w->Label10->caption(),
              QString::fromUtf8(
                  "     -Error-      Dis. Bet. Sp. (ft.): \"\u0661\u0662\" is not a number."));
    expectNoRunShown(w, hook);

    // The results show the values taken, without what was pasted with them.
    w->txtm->setText(spacing);
    w->Command3D1->click();
    const std::string shownSpacing = caption(w->mertxt), shownPressure = caption(w->lactxt);
    w->txtm->setText(QStringLiteral("\t") + spacing);
    w->txtp->setText(QStringLiteral("\r\n") + w->txtp->text());
    w->Command3D1->click();
    EXPECT_TRUE(w->lastRun().runDone);
    EXPECT_FALSE(w->Label10->visibleFlag());
    EXPECT_EQ(caption(w->mertxt), shownSpacing);
    EXPECT_EQ(caption(w->lactxt), shownPressure);
}

// A click in the pipe box makes it take a typed inside diameter: that box
// holds one number, or "Calculate" refuses it naming the box and quoting it,
// and the run computes with the diameter the box shows, also when it is typed
// over after a run.
TEST_F(HadarrcdRefusal, ATypedPipeDiameterIsOneNumberOrRefusedNamingTheBox) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *w = fromGroupWindow();
    userClick(w->txtd->editor());
    ASSERT_EQ(caption(w->kottxt), "Pipe I.D (mm.)");
    userPaste(w->txtd, QStringLiteral("25"));
    struct Case {
        const char *pasted, *says;
    } cases[] = {
        {"2\t5", "\"2 5\" holds a line break or tab between values; enter one value."},
        {"1\r\n2", "\"1  2\" holds a line break or tab between values; enter one value."},
        {"1,5", "\"1,5\" is not a number."},
        {"0x10", "\"0x10\" is not a number."},
        {"0.5", " must be from 1 to 1000."},
        {"1.255e2", "\"1.255e2\" would be taken as another number; the pipe box keeps 6 "
                    "characters of it."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        w->Command3D1->click();
        ASSERT_TRUE(w->lastRun().runDone);
        userPaste(w->txtd, QString::fromUtf8(c.pasted));
        w->Command3D1->click();
        EXPECT_EQ(caption(w->Label10), std::string("     -Error-      Pipe I.D (mm.)") +
                                           (*c.says == ' ' ? "" : ": ") + c.says);
        expectNoRunShown(w, hook);
        userPaste(w->txtd, QStringLiteral("25"));
    }
    // The run's own line for a diameter of 0.
    userPaste(w->txtd, QStringLiteral("0"));
    w->Command3D1->click();
    EXPECT_EQ(caption(w->Label10), kDiameterError);

    // Typed over after a run, without a click, the box still gives the
    // diameter: the run computes with what it shows.
    // Six characters are kept: decimals past them go.
    const struct {
        const char *typed;
        double diameter;
    } typedOver[] = {{"25", 25}, {"\t32.6\r\n", 32.6}, {"125.755", 125.75}};
    for (const auto &t : typedOver) {
        userPaste(w->txtd, QString::fromLatin1(t.typed));
        w->Command3D1->click();
        ASSERT_TRUE(w->lastRun().runDone) << t.typed;
        EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), t.diameter) << t.typed;
    }
}

// Two cells pasted into the nozzle box are no nozzle and no discharge: the
// box switches nothing of the product, and "Flow Charts", which takes the
// product from it, refuses it naming the box as "Calculate" does.
TEST_F(HadarrcdRefusal, TwoCellsInTheNozzleBoxSwitchNothingAndOpenNoTables) {
    hadarrcd *w = fromGroupWindow();
    // Run together they read 50, above every nozzle size of the table.
    userPaste(w->Text11, QStringLiteral("5\r\n0"));
    EXPECT_EQ(caption(w->seftxt), "Noz. Size");
    EXPECT_EQ(shared().ProductCode, Variant(33));
    w->SSCommand4->click();
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(caption(w->Label10), "     -Error-      Noz. Size: \"5  0\" holds a line break or "
                                   "tab between values; enter one value.");
    userPaste(w->Text11, QStringLiteral("50"));
    EXPECT_EQ(caption(w->seftxt), "Discharge"); // above every nozzle: a discharge
}

// A half of a UTF-16 pair typed without its other half is named by its
// code in the line that refuses it, as any character that shows nothing is.
TEST_F(HadarrcdRefusal, ALoneHalfOfAPairIsNamedByItsCode) {
    const QString typed = QStringLiteral("5") + QChar(0xD83D);
    hadarrcd *w = fromGroupWindow();
    w->txtp->setText(typed);
    w->Command3D1->click();
    EXPECT_EQ(caption(w->Label10),
              "     -Error-      Pressure (bar.): \"5<U+D83D>\" is not a number.");
    w->txtp->setText(QStringLiteral("2"));
    w->ship->setText(typed);
    EXPECT_EQ(caption(w->Label10),
              "     -Error-      Elevation (m): \"5<U+D83D>\" is not a number.");
}

// The next good run shows in full again; the length tables stay closed, as
// after any lateral computed in the window.
TEST_F(HadarrcdRefusal, TheNextRunShowsAgainAndTheTablesStayClosed) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *w = dripline();
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    const std::string length = caption(w->ortxt);
    const int rows = w->Grid1->Rows();
    const std::string typed = text(w->txtp);
    w->txtp->setText("0");
    w->Command3D1->click();
    ASSERT_EQ(caption(w->Label10), kPressureError);

    clearMessages();
    w->SSCommand4->click(); // "Flow Charts"
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(lastMessages().size(), 1);

    w->txtp->setText(typed);
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().runDone);
    EXPECT_FALSE(w->Label10->visibleFlag());
    EXPECT_EQ(caption(w->ortxt), length);
    EXPECT_EQ(w->Grid1->Rows(), rows);
    EXPECT_TRUE(w->Grid1->isVisibleTo(w));
    EXPECT_GT(w->Graph1->NumPoints(), 0);
    EXPECT_TRUE(w->SSCommand6->visibleFlag());
    w->print3d->click();
    EXPECT_EQ(hook.jobs, 1);
}

} // namespace
