// The flushing panels as a designer reads and presses them: the help they
// open, and the layouts pressed while a block computes.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/vbtext.h"
#include "lateral/flushing_block.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

class FlushPanel : public HadarrcdTest {
protected:
    // A dripline computed in the window, then the flushing panels opened.
    hadarrcd *opened(double unit = 0) {
        hadarrcd *w = dripline(unit);
        w->Command3D1->click();
        EXPECT_TRUE(w->lastRun().runDone);
        w->SSCommand6->click();
        return w;
    }
};

// "Help" pressed in the flushing panels opens the lateral help at its words
// on flushing, in metric and US units alike; pressed elsewhere, at its first
// line. The help's words on flushing are a designer's, none of the
// program's inner ones.
TEST_F(FlushPanel, HelpFromThePanelsOpensAtFlushing) {
    for (double unit : {0.0, 1.5}) {
        SCOPED_TRACE(unit);
        hadarrcd *w = opened(unit);
        w->show();
        auto *edit = qobject_cast<QPlainTextEdit *>(w->helptext->editor());
        ASSERT_NE(edit, nullptr);
        const auto topLine = [edit] {
            return edit->cursorForPosition(QPoint(4, 4)).block().text().toStdString();
        };
        w->Label47->click();
        EXPECT_EQ(topLine(), "FLUSHING VELOCITY (driplines)");
        EXPECT_EQ(edit->textCursor().block().text().toStdString(), topLine());
        const std::string help = text(w->helptext);
        // Read as one line: a phrase may wrap.
        std::string flushing = help.substr(help.find("FLUSHING VELOCITY"));
        std::replace(flushing.begin(), flushing.end(), '\r', ' ');
        std::replace(flushing.begin(), flushing.end(), '\n', ' ');
        for (auto at = flushing.find("  "); at != std::string::npos; at = flushing.find("  "))
            flushing.erase(at, 1);
        for (const char *inner : {"walk end", "march", "the bound", "work budget", "raises of"})
            EXPECT_EQ(flushing.find(inner), std::string::npos) << inner;
        for (const char *named :
             {"\"No. Of Lateral\"", "\"u/d\"", "double click", "drainage box keeps"})
            EXPECT_NE(flushing.find(named), std::string::npos) << named;
        EXPECT_EQ(flushing.find("\"r/c\"") != std::string::npos, unit == 0);
        w->Label48->click();
        w->SSCommand7->click(); // "Return"
        w->Label47->click();
        EXPECT_EQ(topLine(), Left(help, help.find_first_of("\r\n")));
        w->Label48->click();
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Layouts pressed through the window while a block computes are held, and
// none of them takes the dot, whatever the run ends in: the block of the
// layout whose press started it, or a refusal after part of the run (a run
// allowed a little less work than this block takes). The dot then stands on
// the layout pressed first, as a press of it alone leaves it.
TEST_F(FlushPanel, LayoutsPressedDuringARunMoveNoDot) {
    hadarrcd *w = opened();
    largeBlock(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QWindow *window = w->windowHandle();
    const auto at = [w](OptionButton *o) { return o->mapTo(w, QPoint(20, o->height() / 2)); };
    w->Option23->click(); // the drainage pipe these runs keep
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        // The block's work, run from the dot elsewhere as the press below is.
        w->setBlockWorkBudget(kFlushBlockWorkBudget);
        w->Option25->setValue(true);
        w->Option23->click();
        ASSERT_EQ(w->Grid2->Rows(), 102);
        const long long work = w->lastBlockStats().work;
        ASSERT_GT(work, 0);
        w->setBlockWorkBudget(refused ? work - 1 : kFlushBlockWorkBudget);
        w->Option25->setValue(true);
        bool pressed = false;
        duringTheRun(w, [&] {
            pressed = true;
            QTest::mouseRelease(window, Qt::LeftButton, {}, at(w->Option23));
            for (OptionButton *o : {w->Option24, w->Option25, w->Option24})
                QTest::mouseClick(window, Qt::LeftButton, {}, at(o));
            EXPECT_TRUE(w->blockRunning());
        });
        clearMessages();
        QTest::mousePress(window, Qt::LeftButton, {}, at(w->Option23));
        ASSERT_TRUE(pressed);
        EXPECT_FALSE(w->blockRunning());
        if (refused) {
            ASSERT_EQ(lastMessages().size(), 1u);
            EXPECT_EQ(lastMessages()[0].text.toStdString().rfind(
                          "This block is too large for one run", 0),
                      0u)
                << lastMessages()[0].text.toStdString();
            EXPECT_GT(w->lastBlockStats().work, 0); // refused after part of the run
            EXPECT_EQ(w->Grid2->Rows(), 2);
        } else {
            EXPECT_TRUE(lastMessages().empty());
            EXPECT_EQ(w->Grid2->Rows(), 102);
        }
        EXPECT_TRUE(w->Option23->value());
        EXPECT_FALSE(w->Option24->value());
        EXPECT_FALSE(w->Option25->value());
    }
}

} // namespace
