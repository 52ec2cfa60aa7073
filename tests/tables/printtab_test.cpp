// The lateral-length tables window run offscreen through its controls.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "common/report_printer.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/gauge.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"
#include "user_click.h"
#include "user_paste.h"

namespace {

std::string text(const TextBox *b) {
    return b->textBytes();
}
std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

class PrinttabTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        doubleClickInterval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageRecording(false);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval_);
    }
    printtab *open(const std::function<void(SharedState &)> &product) {
        SharedState &s = shared();
        s.EmitterK = 2 / std::sqrt(10.0);
        s.EmitterX = 0.5;
        s.LateralInnerDiameter = 14;
        s.InsertionLossCoefficient = 0;
        s.InsertionLossExponent = 0;
        s.SpacingLengthCorrection = 0.07;
        s.SelectedPipeID = "14";
        s.SelectedPipeOD = "16 mm";
        s.SelectedModel = "16/2";
        s.ProductCode = 1;
        s.HelpSavedVisibility(10) = 1;
        product(s);
        Forms::show("printtab");
        return Forms::find<printtab>("printtab");
    }
    // A nearly compensating law (x 0.05) with flow variations up to 61 % and
    // heads to 55 m: a table that computes for many seconds.
    printtab *openLongTable() {
        printtab *w = open([](SharedState &s) { s.EmitterX = 0.05; });
        w->Text4->setText("1");
        w->Text5->setText("30");
        w->Text7->setText("15");
        w->Text8->setText("10");
        return w;
    }
    // Whether a click on "Back" just after "Cancel" is the second click of a
    // double click depends on the double-click interval, set here rather
    // than met by the clock: a long one holds however long the table takes
    // to stop, and with none no click is the second of a double click.
    static void longDoubleClicks() {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(600000);
    }
    static void noDoubleClicks() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(0); }

private:
    int doubleClickInterval_ = 0;
};

} // namespace

TEST_F(PrinttabTest, DefaultsByProductAndUnit) {
    struct Case {
        const char *what;
        double unit, category, code;
        const char *head, *headTo, *spacing, *step, *spacingTo, *headCaption, *spacingCaption;
    };
    const Case cases[] = {
        {"metric dripline", 0, 0, 1, "10", "30", ".2", ".2", "1.2", "Head Pressure  in m.",
         "Dripper Spacing in m."},
        {"metric sprinkler", 0, 3, 1, "20", "40", "10", "2", "20", "Head Pressure  in m.",
         "Sprinkler Spacing in m."},
        {"series 3970", 0, 3, 3970, "20", "40", "5", "1", "10", "Head Pressure  in m.",
         "Sprinkler Spacing in m."},
        {"US dripline", 1, 0, 1, "15", "35", "12", "6", "42", "Head Pressur in psi",
         "Dripper Spacing in in."},
        {"US sprinkler", 2, 3, 1, "30", "50", "30", "6", "60", "Head Pressur in psi",
         "Sprinkler Spacing in fit"},
        {"US sprinkler, dripline category", 2, 0, 1, "30", "50", "30", "6", "60",
         "Head Pressur in psi", "Sprinkler Spacing in fit"},
    };
    for (const Case &c : cases) {
        printtab *w = open([&](SharedState &s) {
            s.UnitSystem = c.unit;
            s.CategoryOrLayout = c.category;
            s.ProductCode = c.code;
        });
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->caption(), "printab");
        EXPECT_EQ(w->widthTwips(), 5500);
        EXPECT_EQ(w->heightTwips(), 5000);
        EXPECT_EQ(text(w->Text1), "-5") << c.what;
        EXPECT_EQ(text(w->Text3), "5") << c.what;
        EXPECT_EQ(text(w->Text2), "1") << c.what;
        EXPECT_EQ(text(w->Text4), "10") << c.what;
        EXPECT_EQ(text(w->Text6), "20") << c.what;
        EXPECT_EQ(text(w->Text7), c.head) << c.what;
        EXPECT_EQ(text(w->Text9), c.headTo) << c.what;
        EXPECT_EQ(text(w->Text8), "5") << c.what;
        EXPECT_EQ(text(w->Text12), c.spacing) << c.what;
        EXPECT_EQ(text(w->Text13), c.step) << c.what;
        EXPECT_EQ(text(w->Text14), c.spacingTo) << c.what;
        EXPECT_EQ(caption(w->Label6), c.headCaption) << c.what;
        EXPECT_EQ(caption(w->Label9), c.spacingCaption) << c.what;
        EXPECT_TRUE(w->Option1->value());
        EXPECT_TRUE(w->Option4->value());
        EXPECT_FALSE(w->Text14->isEnabled());
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The three boxes of each row stand apart inside their panel, and a To box
// the window computes looks unlike the boxes to type in.
TEST_F(PrinttabTest, RangeBoxesStandApartAndComputedOnesLookDisabled) {
    for (double code : {1.0, 0.0}) {
        printtab *w = open([&](SharedState &s) { s.ProductCode = code; });
        const std::array<std::array<TextBox *, 3>, 4> rows = {{{w->Text1, w->Text3, w->Text2},
                                                               {w->Text4, w->Text6, w->Text5},
                                                               {w->Text7, w->Text9, w->Text8},
                                                               {w->Text12, w->Text14, w->Text13}}};
        for (const auto &row : rows) {
            const std::string name = row[0]->objectName().toStdString();
            EXPECT_LT(row[0]->leftTwips() + row[0]->widthTwips(), row[1]->leftTwips()) << name;
            EXPECT_LT(row[1]->leftTwips() + row[1]->widthTwips(), row[2]->leftTwips()) << name;
            EXPECT_LE(row[2]->leftTwips() + row[2]->widthTwips(), w->SSPanel1->widthTwips())
                << name;
            for (TextBox *b : row) {
                const bool white = b->backColor() == QColor(Qt::white);
                EXPECT_EQ(white, b->isEnabled()) << b->objectName().toStdString();
            }
        }
        EXPECT_EQ(w->Text14->isEnabled(), code == 0);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A greyed To box takes no press through the window: the length tables'
// "Spacing To" keeps the end the window computed; the pressure-loss page's,
// which the user fills, empties like the other boxes.
TEST_F(PrinttabTest, AGreyedToBoxTakesNoPress) {
    for (double code : {1.0, 0.0}) {
        SCOPED_TRACE(code);
        printtab *w = open([&](SharedState &s) { s.ProductCode = code; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        std::vector<TextBox *> boxes{w->Text14};
        if (code > 0)
            boxes = {w->Text3, w->Text6, w->Text9, w->Text14};
        std::vector<std::string> before;
        for (TextBox *b : boxes) {
            before.push_back(text(b));
            QWidget *editor = b->editor();
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                              editor->mapTo(w, editor->rect().center()));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(text(boxes[i]), code > 0 ? before[i] : "")
                << boxes[i]->objectName().toStdString();
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrinttabTest, OptionsSwitchTheCriterionRow) {
    printtab *w = open([](SharedState &) {});
    w->Option2->click();
    EXPECT_EQ(caption(w->Label5), " E. Uniformity in %");
    EXPECT_EQ(text(w->Text4), "90");
    EXPECT_EQ(text(w->Text5), "5");
    EXPECT_EQ(text(w->Text6), "80");
    EXPECT_EQ(w->Option3->caption(), "E.U  96-80");
    EXPECT_TRUE(w->Option3->value());
    w->Option1->click();
    EXPECT_EQ(caption(w->Label5), "Flow Variation in %");
    EXPECT_EQ(text(w->Text4), "10");
    EXPECT_EQ(text(w->Text6), "20");
    EXPECT_EQ(w->Option3->caption(), "F.V  0%-20%");
    EXPECT_TRUE(w->Option4->value());
    // An emptied box counts 0: its To follows at once.
    w->Text2->click();
    EXPECT_EQ(text(w->Text2), "");
    EXPECT_EQ(text(w->Text3), "-5");
}

TEST_F(PrinttabTest, FixedFlowProductShowsOnlyTheSpacingRowAndChecksItsTo) {
    printtab *w = open([](SharedState &s) { s.ProductCode = 0; });
    for (QWidget *hidden :
         std::initializer_list<QWidget *>{w->Text1, w->Text4, w->Text7, w->Text9, w->Option1,
                                          w->Option2, w->Option3, w->Label4, w->Label5, w->Label6})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(w->Text14->isEnabled());
    EXPECT_TRUE(w->Option4->isVisible());
    EXPECT_TRUE(w->Gauge1->isVisible());

    struct Case {
        const char *typed, *shown;
    };
    w->Text12->setText(".2");
    w->Text13->setText(".4");
    w->Text13->setText(".2");
    EXPECT_EQ(text(w->Text14), " 2.4");
    const Case cases[] = {{"3", " 2.4"}, {"1", "1"}, {"2.4", "2.4"}};
    for (const Case &c : cases) {
        w->Text14->setText(c.typed);
        EXPECT_EQ(text(w->Text14), c.shown) << c.typed;
    }
    // 8.4 / .7 reads a hair above 12: the check writes " 8.4" once and stops.
    w->Text13->setText(".7");
    EXPECT_EQ(text(w->Text14), " 8.4");
}

// A box that holds no one number (two pasted cells, a decimal comma) gives
// no range end: a fixed-flow To stays as pasted, for "Print Table" to refuse
// naming it, and a computed To shows nothing while its From or Step is such
// a text.
TEST_F(PrinttabTest, ATextThatIsNotOneNumberGivesNoRangeEndAndIsRefusedNamingItsBox) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    const struct {
        const char *pasted, *says;
    } toCases[] = {
        {"2\t5", "Spacing To: \"2 5\" holds a line break or tab between values; enter one value."},
        {"1\r\n2",
         "Spacing To: \"1  2\" holds a line break or tab between values; enter one value."},
    };
    printtab *w = open([](SharedState &s) { s.ProductCode = 0; });
    for (const auto &c : toCases) {
        userPaste(w->Text14, QString::fromLatin1(c.pasted));
        EXPECT_EQ(text(w->Text14), c.pasted);
        clearMessages();
        w->Label7->click();
        ASSERT_EQ(lastMessages().size(), 1u) << c.pasted;
        EXPECT_EQ(lastMessages()[0].text.toStdString(), c.says);
        EXPECT_EQ(hook.jobs, 0);
    }
    userPaste(w->Text13, QStringLiteral("1,5"));
    EXPECT_EQ(text(w->Text14), "");
    userPaste(w->Text13, QStringLiteral(".1"));
    EXPECT_EQ(text(w->Text14), " 1.2");
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open([](SharedState &) {});
    const struct {
        TextBox *printtab::*box, *printtab::*to;
        const char *pasted, *computed;
    } endCases[] = {
        {&printtab::Text2, &printtab::Text3, "2\t5", "5"},
        {&printtab::Text4, &printtab::Text6, "1,5", "20"},
        {&printtab::Text8, &printtab::Text9, "0x10", "30"},
    };
    for (const auto &c : endCases) {
        const QString before = (w->*c.box)->text();
        userPaste(w->*c.box, QString::fromLatin1(c.pasted));
        EXPECT_EQ(text(w->*c.to), "") << c.pasted;
        userPaste(w->*c.box, before);
        EXPECT_EQ(text(w->*c.to), c.computed) << c.pasted;
    }
}

TEST_F(PrinttabTest, BackClosesTheWindow) {
    printtab *w = open([](SharedState &) {});
    w->Label8->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(0));
}

TEST_F(PrinttabTest, RefusedRangesSayWhyAndKeepTheWindow) {
    struct Case {
        const char *what;
        double code;
        TextBox *printtab::*box;
        const char *typed;
    };
    const Case cases[] = {
        {"slope step 0", 1, &printtab::Text2, "0"},
        {"head step 0", 1, &printtab::Text8, "0"},
        {"spacing From 0", 1, &printtab::Text12, "0"},
        {"loss Step 0", 0, &printtab::Text13, "0"},
        {"loss spacing From 0", 0, &printtab::Text12, "0"},
    };
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    for (const Case &c : cases) {
        printtab *w = open([&](SharedState &s) { s.ProductCode = c.code; });
        (w->*c.box)->setText(c.typed);
        clearMessages();
        w->Label7->click();
        EXPECT_EQ(lastMessages().size(), 1u) << c.what;
        EXPECT_EQ(hook.jobs, 0) << c.what;
        EXPECT_TRUE(Forms::isLoaded("printtab")) << c.what;
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A pipe without a bore, and an emitter law that never changes its flow.
    for (auto change : {+[](SharedState &s) { s.LateralInnerDiameter = 0; },
                        +[](SharedState &s) { s.EmitterX = 0; }}) {
        printtab *w = open(change);
        clearMessages();
        w->Label7->click();
        EXPECT_EQ(lastMessages().size(), 1u);
        EXPECT_EQ(hook.jobs, 0);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ranges that reach a criterion or a head no lateral can meet are refused
// before anything is computed or printed, naming the range, the value it
// reaches and what to change.
TEST_F(PrinttabTest, RangesNoLateralCanMeetAreRefusedNamingTheBox) {
    struct Case {
        const char *what;
        double unit;
        bool eu;
        TextBox *printtab::*fromBox;
        TextBox *printtab::*stepBox;
        const char *from, *step, *says;
    };
    const auto fv = &printtab::Text4, fvStep = &printtab::Text5;
    const auto head = &printtab::Text7, headStep = &printtab::Text8;
    const Case cases[] = {
        {"FV 60 by 25: 110", 0, false, fv, fvStep, "60", "25",
         "Flow Variation: the range reaches 110 %"},
        {"FV From 110", 0, false, fv, fvStep, "110", "5", "Flow Variation From"},
        {"FV 10 by -5: 0", 0, false, fv, fvStep, "10", "-5",
         "Flow Variation: the range reaches 0 %, and a lateral can only meet a flow variation "
         "above 0 % and below 100 %. Make its Step nearer 0."},
        {"FV From 0", 0, false, fv, fvStep, "0", "5",
         "Flow Variation: the range reaches 0 %, and a lateral can only meet a flow variation "
         "above 0 % and below 100 %. Change its From."},
        {"EU 10 by 10: 0 and -10", 0, true, fv, fvStep, "10", "10",
         "E. Uniformity: the range reaches 0 %"},
        {"EU From -10", 0, true, fv, fvStep, "-10", "5", "E. Uniformity From"},
        {"head 10 by -5: 0", 0, false, head, headStep, "10", "-5",
         "Head Pressure: the range reaches 0 m, and a lateral can only meet a head pressure "
         "above 0. Make its Step nearer 0."},
        {"head 12 by -5: -3", 0, false, head, headStep, "12", "-5",
         "Head Pressure: the range reaches -3 m"},
        {"head From 0", 0, false, head, headStep, "0", "5",
         "Head Pressure: the range reaches 0 m, and a lateral can only meet a head pressure "
         "above 0. Change its From."},
        {"US head 10 by -5: 0 psi", 1, false, head, headStep, "10", "-5",
         "Head Pressure: the range reaches 0 psi"},
    };
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    for (const Case &c : cases) {
        printtab *w = open([&c](SharedState &s) { s.UnitSystem = c.unit; });
        if (c.eu)
            w->Option2->click();
        (w->*c.fromBox)->setText(c.from);
        (w->*c.stepBox)->setText(c.step);
        shared().WorkGridA(0, 0) = "kept";
        clearMessages();
        w->Label7->click();
        ASSERT_EQ(lastMessages().size(), 1u) << c.what;
        EXPECT_NE(lastMessages()[0].text.toStdString().find(c.says), std::string::npos)
            << c.what << ": " << lastMessages()[0].text.toStdString();
        EXPECT_EQ(hook.dialogs, 0) << c.what;
        EXPECT_EQ(w->Gauge1->value(), 0) << c.what; // nothing was computed
        EXPECT_EQ(shared().WorkGridA(0, 0), Variant("kept")) << c.what;
        EXPECT_TRUE(Forms::isLoaded("printtab")) << c.what;
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A long table: "Back" reads "Cancel" meanwhile; it stops the computation and
// leaves the window as it was, answering again, with an empty gauge: the bar
// an earlier table left is gone when the table starts.
TEST_F(PrinttabTest, CancelStopsALongTableAndLeavesTheWindowAsItWas) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    printtab *w = openLongTable();
    w->Gauge1->setValue(40);
    shared().WorkGridA(0, 0) = "kept";
    const auto boxes = [w] {
        std::vector<std::string> t;
        for (TextBox *b : {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7,
                           w->Text8, w->Text9, w->Text12, w->Text13, w->Text14})
            t.push_back(text(b));
        return t;
    };
    const std::vector<std::string> before = boxes();
    std::string duringRun;
    bool printEnabledDuringRun = true;
    double gaugeAtStart = -1;
    QTimer::singleShot(0, [&] {
        gaugeAtStart = w->Gauge1->value();
        duringRun = caption(w->Label8);
        printEnabledDuringRun = w->Label7->isEnabled();
        w->Label7->click(); // a second start is ignored
        w->Label8->click();
    });
    w->Label7->click();
    EXPECT_EQ(duringRun, "Cancel");
    EXPECT_FALSE(printEnabledDuringRun);
    EXPECT_EQ(hook.dialogs, 0);
    EXPECT_EQ(hook.jobs, 0);
    EXPECT_TRUE(lastMessages().empty());
    EXPECT_FALSE(w->computing());
    EXPECT_EQ(caption(w->Label8), "Back");
    EXPECT_TRUE(w->Label7->isEnabled());
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(gaugeAtStart, 0);
    EXPECT_EQ(w->Gauge1->value(), 0);
    EXPECT_EQ(shared().WorkGridA(0, 0), Variant("kept"));
    noDoubleClicks(); // a click at once would be the second of a double click
    w->Label8->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
}

// While a table is computed its ranges and options take no clicks: the page
// is the one the table was started with. A double click on "Cancel" stops the
// table, and its second click, which lands on "Back", leaves the window open.
TEST_F(PrinttabTest, ATableRunsAsStartedAndADoubleClickOnCancelKeepsTheWindow) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    printtab *w = openLongTable();
    const std::vector<QWidget *> inputs{w->Text1,   w->Text4,   w->Text7,   w->Text12, w->Text13,
                                        w->Option1, w->Option2, w->Option3, w->Option4};
    int enabledDuringRun = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *c : inputs)
            enabledDuringRun += c->isEnabled();
        userClick(w->Option2); // "E.U"
        userClick(w->Option3); // the uniformity chart
        userClick(w->Text7);   // a click empties a box
        userClick(w->Label8);  // "Cancel", the first click of the double click
    });
    longDoubleClicks();
    userClick(w->Label7);
    ASSERT_FALSE(w->computing());
    userClick(w->Label8); // its second click
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(enabledDuringRun, 0);
    ASSERT_TRUE(Forms::isLoaded("printtab"));
    EXPECT_EQ(caption(w->Label8), "Back");
    EXPECT_TRUE(w->Option1->value());
    EXPECT_TRUE(w->Option4->value());
    EXPECT_EQ(text(w->Text7), "15");
    EXPECT_EQ(text(w->Text6), "61");
    for (QWidget *c : inputs)
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(hook.dialogs, 0);

    // A later click on "Back" is the user's own.
    noDoubleClicks();
    userClick(w->Label8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
}

// The program unloading the window while a table is computed: the table stops,
// nothing is printed, and the window goes once the click that started the
// table has returned; the worker never reads the window after it went.
TEST_F(PrinttabTest, UnloadDuringATableStopsItAndPrintsNothing) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    QPointer<printtab> w = openLongTable();
    bool unloadedDuringRun = false;
    QTimer::singleShot(0, [&] {
        unloadedDuringRun = w->computing();
        Forms::unload("printtab");
    });
    w->Label7->click();
    EXPECT_TRUE(unloadedDuringRun);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(hook.dialogs, 0);
    EXPECT_EQ(hook.jobs, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(PrinttabTest, LengthTablesComputePrintAndClose) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    printtab *w = open([](SharedState &) {});
    w->Text1->setText("0"); // slopes 0 to 10: a shorter run
    w->Label7->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(0));
    EXPECT_GT(shared().WorkGridA(0, 0).num(), 0);
    EXPECT_EQ(shared().RadialProfile(6).num(), 1.2);
}

TEST_F(PrinttabTest, CancelOrNoPrinterPrintsNothingAndKeepsTheWindow) {
    for (double code : {1, 0})
        for (auto answer : {PrintDialogHook::Answer::Cancel, PrintDialogHook::Answer::NoPrinter}) {
            PrintDialogHook hook;
            hook.answer = answer;
            ScopedPrintDialogHook scoped(hook);
            printtab *w = open([code](SharedState &s) { s.ProductCode = code; });
            w->Text1->setText("5");
            w->Label7->click();
            EXPECT_EQ(hook.dialogs, 1) << code;
            EXPECT_EQ(hook.jobs, 0) << code;
            EXPECT_TRUE(Forms::isLoaded("printtab")) << code;
            EXPECT_EQ(w->Gauge1->value(), 0) << code; // no bar of a table not printed
            Forms::unloadAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
}

// A table whose printer dialog was cancelled filled the gauge; the next table
// starts from an empty gauge, not from that full bar.
TEST_F(PrinttabTest, TheNextTableStartsWithAnEmptyGauge) {
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::Cancel;
    ScopedPrintDialogHook scoped(hook);
    printtab *w = openLongTable();
    const std::array<std::string, 4> longRanges{text(w->Text4), text(w->Text5), text(w->Text7),
                                                text(w->Text8)};
    // One slope, small variations and heads: a short table.
    w->Text1->setText("5");
    w->Text4->setText("10");
    w->Text5->setText("5");
    w->Text7->setText("10");
    w->Text8->setText("5");
    std::vector<double> first;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { first.push_back(w->Gauge1->value()); });
    sample.start(5);
    w->Label7->click();
    sample.stop();
    ASSERT_EQ(hook.dialogs, 1);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));

    w->Text1->setText("-5"); // the long table
    w->Text4->setText(longRanges[0]);
    w->Text5->setText(longRanges[1]);
    w->Text7->setText(longRanges[2]);
    w->Text8->setText(longRanges[3]);
    double atStart = -1;
    QTimer::singleShot(0, [&] {
        atStart = w->Gauge1->value();
        w->Label8->click(); // "Cancel"
    });
    w->Label7->click();
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(w->Gauge1->value(), 0);
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 0);
}

// The spacing To of a fixed-flow product follows 12 Steps: a Step the To
// cannot follow is refused as the Step, with the Step's own range.
TEST_F(PrinttabTest, ASpacingStepTooLargeIsRefusedAsTheStep) {
    struct Case {
        const char *step;
        const char *says; // nothing: printed
    };
    const Case cases[] = {{"1000", nullptr}, {"1001", "Spacing Step must be from .01 to 1000."}};
    for (const Case &c : cases) {
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        printtab *w = open([](SharedState &s) { s.ProductCode = 0; });
        w->Text13->setText(c.step);
        clearMessages();
        w->Label7->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.says) {
            ASSERT_EQ(lastMessages().size(), 1u) << c.step;
            EXPECT_EQ(lastMessages()[0].text.toStdString(), c.says);
            EXPECT_EQ(hook.jobs, 0);
        } else {
            for (const auto &m : lastMessages())
                ADD_FAILURE() << c.step << ": " << m.text.toStdString();
            EXPECT_EQ(hook.jobs, 1) << c.step;
        }
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PrinttabTest, PressureLossPagePrintsThroughTheDialogAndCloses) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    printtab *w = open([](SharedState &s) {
        s.ProductCode = 0;
        s.EmitterK = 2;
        s.InsertionLossCoefficient = 1e-7;
        s.InsertionLossExponent = 1.4;
    });
    w->Label7->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(0));
    // The defaults equal the design texts, so To keeps "1.2": .2 to 1.4.
    EXPECT_EQ(shared().ScratchCounter.num(), 7);
}

TEST(GaugeTest, KeepsItsValueOutsideTheRange) {
    Gauge g;
    EXPECT_TRUE(g.setValue(40));
    EXPECT_FALSE(g.setValue(100.00001));
    EXPECT_FALSE(g.setValue(-1));
    EXPECT_EQ(g.value(), 40);
    EXPECT_TRUE(g.setValue(100));
    EXPECT_EQ(g.value(), 100);
}
