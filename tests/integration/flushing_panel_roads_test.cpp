// The flushing panels as a user meets them: layouts chosen by the keyboard,
// the velocities the boxes and the runs take and the report prints, laterals
// whose emitters stand too close to flush, and the notes under the panels
// over a hump, each read through the window.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/Form5cd.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "integration/flushing_road_fixture.h"
#include "integration/layout_check.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/scrolling_label.h"

namespace {

class FlushingPanel : public FlushingRoad {
protected:
    static void sendKey(QWidget *w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QCoreApplication::sendEvent(w, &e);
        settle();
    }
};

// With the focus on a layout, Space or Return runs that layout's block as a
// press of the mouse does, and its dot moves there: layout "1 2" shows both
// sides of its drainage ("2 ×"), the joined layout its joined laterals, and
// no row of another layout stays under a dot.
TEST_F(FlushingPanel, LayoutsRunFromTheKeyboard) {
    hadarrcd *h = vek20FlushingPanel();
    ASSERT_FALSE(HasFailure());
    h->Text1->setText("10");
    h->Text2->setText("30");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    ASSERT_TRUE(lastMessages().empty());
    ASSERT_EQ(caption(h->flushNote).rfind("Flushed at Good 61 cm/s: 4 laterals, 10 m apart", 0), 0u)
        << caption(h->flushNote);
    struct Case {
        OptionButton *option;
        int key;
        const char *words;
    } cases[] = {
        {h->Option24, Qt::Key_Space, "Flushed at Good 61 cm/s: 2 \xD7 4 laterals, 10 m apart"},
        {h->Option25, Qt::Key_Return, "Flushed at Good 61 cm/s: 4 \xD7 2 joined laterals"},
        {h->Option23, Qt::Key_Enter, "Flushed at Good 61 cm/s: 4 laterals, 10 m apart"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        c.option->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.option->hasFocus());
        sendKey(c.option, c.key);
        EXPECT_TRUE(lastMessages().empty());
        EXPECT_TRUE(c.option->value());
        EXPECT_EQ(caption(h->flushNote).rfind(c.words, 0), 0u) << caption(h->flushNote);
        EXPECT_GT(h->Grid2->Rows(), 2);
        EXPECT_NE(cell(h->Grid2, 1, 1), "");
    }
    // A dot moved by the program, with no run: the rows of layout 1 go.
    h->Option24->setValue(true);
    EXPECT_EQ(h->Grid2->Rows(), 2);
    EXPECT_EQ(cell(h->Grid2, 1, 1), "");
    EXPECT_EQ(caption(h->flushNote), "");
    Forms::unloadAll();
    settle();
}

// A box takes what every run takes: a velocity below the least a block is
// flushed at is refused by the box itself, its lines say it is not flushed,
// and every layout refuses it in the same words; a decimal comma is answered
// with the point. What the box takes, every layout runs.
TEST_F(FlushingPanel, BoxesAndRunsTakeOneRangeOfVelocities) {
    hadarrcd *h = vek20FlushingPanel();
    ASSERT_FALSE(HasFailure());
    h->Text1->setText("10");
    h->Text2->setText("30");
    struct Case {
        const char *typed;
        const char *refusal; // "" where the box takes it
    } cases[] = {
        {"0.5", "Poor velocity (cm/s) must be from 1 to 1000."},
        {"0", "Poor velocity (cm/s) must be from 1 to 1000."},
        {"1,5", "Poor velocity (cm/s): \"1,5\" is not a number; type a point: 1.5."},
        {"1000.5", "Poor velocity (cm/s) must be from 1 to 1000."},
        {"1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        h->Text3->setText("");
        h->Text3->setText(c.typed);
        const bool refused = *c.refusal != 0;
        EXPECT_EQ(caption(h->flushNote), refused ? c.refusal : "");
        EXPECT_EQ(caption(h->Label21),
                  refused ? "Not flushed: velocity refused" : caption(h->Label21));
        if (refused) {
            EXPECT_EQ(caption(h->Label16), "");
            EXPECT_EQ(caption(h->Label24), "");
        } else {
            EXPECT_EQ(caption(h->Label16).rfind("Flushing Discharge ", 0), 0u);
        }
        for (OptionButton *layout : {h->Option23, h->Option24, h->Option25}) {
            clearMessages();
            ASSERT_TRUE(press(layout));
            ASSERT_EQ(lastMessages().size(), refused ? 1u : 0u)
                << layout->objectName().toStdString();
            if (refused)
                EXPECT_EQ(lastMessages()[0].text.toStdString(), c.refusal);
            else
                EXPECT_EQ(caption(h->flushNote).rfind("Flushed at Poor 1 cm/s: ", 0), 0u)
                    << caption(h->flushNote);
        }
    }
    Forms::unloadAll();
    settle();
}

// The printed report gives each class's velocity as the runs read it: a
// pasted tab before Poor's 5 is no part of the page, and a refused text is
// printed with its refusal, never as a velocity, with no figures.
TEST_F(FlushingPanel, ThePageCarriesTheVelocityTheRunsRead) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hook.answer = PrintDialogHook::Answer::Accept;
    hadarrcd *h = vek20FlushingPanel();
    ASSERT_FALSE(HasFailure());
    h->Text3->setText("\t5\r\n");
    h->Text5->setText("1,5");
    ASSERT_TRUE(press(h->print3d));
    ASSERT_EQ(hook.jobs, 1);
    const std::string printed = printedFlushing(hook);
    EXPECT_NE(printed.find("Poor 5 cm/s " + caption(h->Label21)), std::string::npos) << printed;
    EXPECT_NE(printed.find("Good 61 cm/s"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Excellent Excellent velocity (cm/s): \"1,5\" is not a number; type a "
                           "point: 1.5. Not flushed: velocity refused"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("1,5 cm/s"), std::string::npos) << printed;
    for (const ReportPage &page : hook.lastPages)
        for (const TextRun &t : page.texts)
            EXPECT_EQ(t.text.find_first_of("\t\r\n"), std::string::npos) << t.text;
    Forms::unloadAll();
    settle();
}

// Emitters an inch apart (2.54 cm) are too close for any lateral to be
// computed: "Calculate" refuses them in words that name the spacing and the
// one to enter, in metric and US units, so "Flushing Velocity" never offers
// a block of them and no march of one is made.
TEST_F(FlushingPanel, CloseSetEmittersAreRefusedBeforeAnyMarch) {
    struct Case {
        double unit;
        const char *spacing, *pressure, *length;
        const char *typed, *least; // the spacing as the words name it, and the one they ask for
    } cases[] = {{0, ".0254", "1", "53", ".0254 m", ".07 m."},
                 {1, "1", "15", "820", "1 in.", "2.76 in."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        shared().UnitSystem = c.unit;
        hadarrcd *h = driplineHanded({"Label23", "Image7"}); // Vek family, 20/2
        ASSERT_NE(h, nullptr);
        h->txtm->setText(c.spacing);
        h->txtp->setText(c.pressure);
        h->txtm1->setText(c.length);
        h->txte->setText("70");
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        EXPECT_FALSE(h->lastRun().runDone);
        EXPECT_EQ(caption(h->Label10),
                  "     -Error-      The lateral's emitters stand only " + std::string(c.typed) +
                      " apart, and a lateral is not computed for emitters so close: type an "
                      "emitter spacing above " +
                      c.least);
        EXPECT_FALSE(reachable(h->SSCommand6)); // "Flushing Velocity"
        EXPECT_FALSE(h->SSPanel1->isVisible());
        EXPECT_EQ(h->lastBlockStats().steps, 0);
        Forms::unloadAll();
        settle();
    }
}

// The 20/2 over a 15 m hump: 250 m typed, the crest 125 m from the far end,
// computed to a flow variation of 70 %. Every class runs part-full from the
// crest on, and the block of layout 1 has its say too. Each line under the
// panels is said whole at 7 points or more, inside its strip, and where
// they are more than the strip shows, it scrolls to the last of them; the
// stretch is named by where it lies.
class FlushingStripLayoutCheck : public FlushingPanel {};

TEST_F(FlushingStripLayoutCheck, EveryLineUnderThePanelsFitsItsStrip) {
    hadarrcd *h = driplineOnProfile({"Label23", "Image7"}, "250", {{"250", "0"}, {"125", "15"}},
                                    "70"); // 20/2
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    h->Text1->setText("10");
    h->Text2->setText("30");
    clearMessages();
    ASSERT_TRUE(press(h->Option23));
    ASSERT_TRUE(lastMessages().empty());

    const QStringList lines = h->groundNote->caption().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << caption(h->groundNote);
    // The crest stands 125 m from the far end of the lateral the window
    // computed.
    const double crest = h->LateralLength - 125;
    const char *const classes[] = {"Poor", "Good", "Excellent"};
    for (int i = 0; i < 3; ++i) {
        const std::string line = lines[i].toStdString();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            line, m,
            std::regex(
                std::string(classes[i]) +
                R"(: the pipe runs part-full by gravity over the last (\d+) m, from the )"
                R"(crest at (\d+) m to the far end, where the ground takes its head to 0\.)")))
            << line;
        EXPECT_NEAR(std::stod(m[2]), crest, 1) << line;
        EXPECT_NEAR(std::stod(m[1]), h->LateralLength - crest, 1) << line;
    }
    EXPECT_EQ(lines[3].toStdString().rfind("Block: ", 0), 0u);

    // Readable, whole, inside the strip, the strip inside the window;
    // scrolled to its end the last line is in view.
    EXPECT_GE(h->groundNote->font().pointSizeF(), 7);
    EXPECT_LT(h->groundNote->geometry().bottom(), h->height() - 2);
    EXPECT_TRUE(reachable(h->groundNote));
    QStringList found;
    for (const layout_check::Finding &f : layout_check::findings(h))
        found << f.text();
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
    if (h->groundNote->scrolls()) {
        EXPECT_TRUE(reachable(h->groundNote->bar()));
        h->groundNote->bar()->setValue(h->groundNote->bar()->maximum());
        EXPECT_LE(h->groundNote->textArea().height() - h->groundNote->bar()->value(),
                  h->groundNote->height() + 1);
    }
    Forms::unloadAll();
    settle();
}

} // namespace
