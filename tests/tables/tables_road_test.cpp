// The lateral road on to the tables: "Flow Charts" in the lateral window opens
// the tables window for the product in hand, and "Print Table" prints its page
// and closes it.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "lateral/hadarrcd_fixture.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"
#include "user_click.h"

namespace {

// What the lateral window holds for a 16 mm dripline when "Flow Charts" is pressed.
void driplineInHand(double code) {
    SharedState &s = shared();
    s.ProductCode = code;
    s.EmitterK = 0.632;
    s.EmitterX = 0.5;
    s.LateralInnerDiameter = 13.9;
    s.SelectedPipeID = "13.9";
    s.InsertionLossCoefficient = 1e-7;
    s.InsertionLossExponent = 1.4;
    s.SpacingLengthCorrection = 0.07;
}

class TablesRoadTest : public HadarrcdTest {
protected:
    // The tables window opened by "Flow Charts", a lateral then computed in the
    // lateral window beside it while the tables wait.
    printtab *tablesBesideALateral(hadarrcd *w) {
        driplineInHand(1);
        w->SSCommand4->click();
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        return Forms::find<printtab>("printtab");
    }
    static bool printedLine(const std::vector<ReportPage> &pages, const std::string &t) {
        for (const ReportPage &pg : pages)
            for (const TextRun &r : pg.texts)
                if (r.text == t)
                    return true;
        return false;
    }
    // Set VZ_KEEP_PDF_DIR to look at the printed pages afterwards.
    QString pdfPath(const char *name) {
        const QByteArray keep = qgetenv("VZ_KEEP_PDF_DIR");
        return (keep.isEmpty() ? pdfFolder.path() : QString::fromLocal8Bit(keep)) + "/" + name;
    }
    QTemporaryDir pdfFolder;
};

} // namespace

TEST_F(TablesRoadTest, FlowChartsPrintToPdfAndClose) {
    struct Case {
        const char *pdf;
        double code;
    };
    const Case cases[] = {{"length-table.pdf", 1}, {"pressure-loss.pdf", 0}};
    for (const Case &c : cases) {
        hadarrcd *w = dripline();
        driplineInHand(c.code);
        w->SSCommand4->click();
        auto *t = Forms::find<printtab>("printtab");
        ASSERT_NE(t, nullptr) << c.pdf;
        EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(1));

        PrintDialogHook hook;
        hook.answer = PrintDialogHook::Answer::AcceptToPdf;
        hook.pdfPath = pdfPath(c.pdf);
        ScopedPrintDialogHook scoped(hook);
        t->Label7->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::isLoaded("printtab")) << c.pdf;
        EXPECT_EQ(shared().HelpSavedVisibility(10), Variant(0));
        EXPECT_GT(QFileInfo(hook.pdfPath).size(), 0) << c.pdf;
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TablesRoadTest, Series3970WithADischargeInTheNozzleCellIsTabledAsFixedFlow) {
    struct Case {
        const char *cell;
        double code;
    };
    const Case cases[] = {{"5", 0}, {"1.5", 3970}};
    for (const Case &c : cases) {
        hadarrcd *w = dripline();
        w->Text11->setText(c.cell);
        shared().ProductCode = 3970;
        shared().CategoryOrLayout = 3;
        w->SSCommand4->click();
        auto *t = Forms::find<printtab>("printtab");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(shared().ProductCode, Variant(c.code)) << c.cell;
        EXPECT_EQ(t->Text1->isVisible(), c.code != 0) << c.cell;
        EXPECT_TRUE(t->Text12->isVisible());
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TablesRoadTest, TheLateralWindowHoldsReturnWhileTheTablesCompute) {
    hadarrcd *w = dripline();
    driplineInHand(1);
    w->SSCommand4->click();
    auto *t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::Cancel;
    ScopedPrintDialogHook scoped(hook);
    // Return and Help pressed while the gauge moves change nothing.
    bool pressedDuringRun = false;
    QTimer::singleShot(0, [&] {
        pressedDuringRun = t->computing();
        w->Command3D2->click();
        w->Label47->click();
        t->close(); // the title bar's close button
    });
    t->Label7->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &m : lastMessages())
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_TRUE(pressedDuringRun);
    EXPECT_TRUE(Forms::isLoaded("printtab"));
    EXPECT_TRUE(Forms::isLoaded("hadarrcd"));
    EXPECT_TRUE(t->isVisible());
}

// While a table is computed the lateral window takes no input and its actions
// wait; the table's marches work in the shared values of the lateral's run, and
// the lateral's report afterwards is still its own.
TEST_F(TablesRoadTest, ALateralBesideATableWaitsAndKeepsItsOwnReport) {
    hadarrcd *w = dripline();
    printtab *t = tablesBesideALateral(w);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(w->SSCommand6->isVisible()); // the flushing panel's button
    const LateralResult before = w->lastRun();
    // What the lateral's run left for its report, curve and flushing panel.
    const auto lateralValues = [] {
        const SharedState &s = shared();
        std::vector<std::string> v;
        for (const Variant *x : {&s.TargetPercent, &s.InletHead, &s.EndHead, &s.MarchHead,
                                 &s.EmitterSpacing, &s.MarchedLength, &s.SegmentEnd})
            v.push_back(x->text());
        v.push_back(s.ResultMaxDischarge.str());
        return v;
    };
    const std::vector<std::string> kept = lateralValues();
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    bool heldDuringRun = false;
    const std::string pressure = text(w->txtp);
    QTimer::singleShot(0, [&] {
        heldDuringRun = t->computing() && !w->isEnabled();
        w->txtp->setText("2");
        w->Command3D1->click(); // "Calculate"
        // The pressure the lateral was computed for, back: another would
        // take the lateral's figures away once the table ends.
        w->txtp->setText(pressure);
        w->Command3D5->click();   // "Reset" of the results
        userClick(w->SSCommand6); // "Flushing Velocity"
        w->close();               // the title bar's close
    });
    t->Label7->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(heldDuringRun);
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_FALSE(Forms::isLoaded("printtab"));
    ASSERT_TRUE(Forms::isLoaded("hadarrcd"));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->lastRun().requiredInletHead, before.requiredInletHead);
    EXPECT_EQ(w->lastRun().emitterCount, before.emitterCount);
    EXPECT_TRUE(w->Grid1->isVisibleTo(w));
    EXPECT_FALSE(w->SSPanel1->visibleFlag());
    EXPECT_EQ(lateralValues(), kept);
    w->print3d->click();
    ASSERT_EQ(hook.jobs, 2);
    EXPECT_TRUE(printedLine(hook.lastPages, "% FV Selected-No More Than   10"));
}

namespace {

// Presses as the window system delivers them: to the widget under the pointer
// in the window, which for a text box is its inner editor.
void pressThroughWindow(QWidget *w) {
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}
QWidget *under(QWidget *w) {
    auto *box = qobject_cast<TextBox *>(w);
    return box ? box->editor() : w;
}

} // namespace

// While a table is computed, presses on the lateral window's boxes, its
// profile editor and the tables window's ranges change nothing: no box is
// emptied and the ground profile stays as drawn.
TEST_F(TablesRoadTest, PressesOnTheWaitingWindowsDuringATableChangeNothing) {
    hadarrcd *w = dripline();
    w->orec->setText("50"); // a point of the ground profile at 50 m, 5 m up
    w->ship->setText("5");
    driplineInHand(1);
    shared().EmitterX = 0.05; // a nearly compensating law: a table of seconds
    w->SSCommand4->click();
    auto *t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    t->Text4->setText("1");
    t->Text5->setText("30");
    t->Text7->setText("15");
    t->Text8->setText("10");
    QApplication::setActiveWindow(t);
    for (QWidget *top : {static_cast<QWidget *>(w), static_cast<QWidget *>(t)})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));

    const std::vector<TextBox *> boxes{
        w->txte,  w->txtm,  w->txtp,  w->txtm1, w->txtd,  w->Text11, w->ship,   w->orec,  t->Text1,
        t->Text2, t->Text4, t->Text5, t->Text7, t->Text8, t->Text12, t->Text13, t->Text14};
    const auto texts = [&] {
        std::vector<std::string> v;
        for (TextBox *b : boxes)
            v.push_back(text(b));
        return v;
    };
    const auto profile = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= 200; ++i)
            v.push_back(shared().ProfileElevationText(i));
        return v;
    };
    const std::vector<std::string> textsBefore = texts();
    const std::vector<std::string> profileBefore = profile();
    ASSERT_EQ(shared().ProfileElevationText(50), "5");

    bool heldDuringRun = false;
    QTimer::singleShot(0, [&] {
        heldDuringRun = t->computing() && !w->isEnabled();
        for (TextBox *b : boxes)
            pressThroughWindow(under(b));
        pressThroughWindow(w->Command3D8); // the profile's "Reset "
        t->Label8->click();                // "Cancel"
    });
    t->Label7->click();
    ASSERT_TRUE(heldDuringRun);
    ASSERT_FALSE(t->computing());
    EXPECT_EQ(texts(), textsBefore);
    EXPECT_EQ(profile(), profileBefore);

    // The table ended: the same presses are heard again.
    pressThroughWindow(under(w->txtm));
    pressThroughWindow(under(t->Text7));
    EXPECT_EQ(text(w->txtm), "");
    EXPECT_EQ(text(t->Text7), "");
}

// The program unloading the lateral window while a table is computed for it:
// the table stops with it and prints nothing.
TEST_F(TablesRoadTest, ATableStopsWithTheLateralWindow) {
    hadarrcd *w = dripline();
    driplineInHand(1);
    w->SSCommand4->click();
    auto *t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    QTimer::singleShot(0, [&] { Forms::unload(w); });
    t->Label7->click();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(hook.dialogs, 0);
    EXPECT_EQ(hook.jobs, 0);
    EXPECT_FALSE(Forms::isLoaded("hadarrcd"));
    EXPECT_FALSE(Forms::isLoaded("printtab"));
}
