// The tree panel's boxes, typed and pasted through their editors: a text
// that is not a number in the box's range is refused by every road that
// reads the box (its change and fill, the offset boxes' press, "Calculate"),
// naming the box and quoting it as typed, and nothing is taken from it.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <string>

#include "common/vbtext.h"
#include "platform/grid.h"
#include "platform/shown_text.h"
#include "test_window_fixture.h"
#include "user_click.h"
#include "user_paste.h"

namespace {

class TreePanel : public TestWindowFixture {
protected:
    // The maker's test with one spacing row computed under a 4 m planting.
    pizraducd *withTrees() {
        pizraducd *w = showMakerTest2();
        w->Grid1->setTextMatrix(1, 2, "12");
        w->Grid1->setTextMatrix(1, 3, "18");
        w->Grid1->setSelection(1, 2, 1, 2);
        w->SSCommand4->click(); // "Add Tree Spacing"
        paste(w->Text8, QStringLiteral("4"));
        w->Command3D6->click();
        EXPECT_GT(Val(w->Grid1->textMatrixStd(1, 9)), 0);
        return w;
    }

    static void paste(TextBox *box, const QString &clip) { userPaste(box, clip); }

    static std::string inputError(const pizraducd *w) {
        return w->InputError->visibleFlag() ? w->InputError->caption().toStdString()
                                            : std::string();
    }

    // A refusal as the line shows it: a character no font at hand draws is
    // named by its code.
    static std::string shown(const pizraducd *w, const std::string &line) {
        return refusalLine(line, w->InputError->font()).toStdString();
    }

    static std::vector<std::string> treeBoxes(const pizraducd *w) {
        return {w->Text9->textBytes(), w->Text10->textBytes(), w->Text11->textBytes(),
                w->Text12->textBytes()};
    }
};

TEST_F(TreePanel, ATreeSpacingThatIsNotANumberFillsNothingAndHoldsTheRun) {
    struct Case {
        const char *pasted;
        std::string line;
    } cases[] = {
        {"0x10", "Tree Spacing (Trees): \"0x10\" is not a number."},
        {"\u0661\u0662", "Tree Spacing (Trees): \"\u0661\u0662\" is not a number."},
        {"\uFF11\uFF12", "Tree Spacing (Trees): \"\uFF11\uFF12\" is not a number."},
        {"1\r\n2", "Tree Spacing (Trees): \"1  2\" holds a line break or tab between values; "
                   "enter one value."},
        {"-4", "Tree Spacing (Trees) must be 0 or from .01 to 1000."},
        {"1e309", "Tree Spacing (Trees) must be 0 or from .01 to 1000."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        pizraducd *w = withTrees();
        const std::vector<std::string> filled = treeBoxes(w);
        const std::string rate = w->Grid1->textMatrixStd(1, 9);
        paste(w->Text8, QString::fromUtf8(c.pasted));
        EXPECT_EQ(inputError(w), shown(w, c.line));
        EXPECT_EQ(treeBoxes(w), filled);
        EXPECT_EQ(shared().TreeSettings(8).num(), 4);
        w->Grid1->setTextMatrix(1, 9, "");
        w->Command3D6->click();
        EXPECT_EQ(inputError(w), shown(w, c.line));
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 9), ""); // nothing computed

        // A spacing pasted after a line end is that spacing, and fills.
        paste(w->Text8, QStringLiteral("\r\n5"));
        EXPECT_EQ(inputError(w), "");
        EXPECT_EQ(w->Text12->textBytes(), " 4.5");
        w->Command3D6->click();
        EXPECT_EQ(inputError(w), "");
        EXPECT_GT(Val(w->Grid1->textMatrixStd(1, 9)), 0);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Typed after the press that empties the box (and, filling with 0, leaves no
// diameter): the run, which then runs no tree, still names the spacing.
TEST_F(TreePanel, ATypedSpacingIsNamedWhateverTheDiameter) {
    pizraducd *w = withTrees();
    userClick(w->Text8->editor());
    ASSERT_EQ(w->Text8->textBytes(), "");
    ASSERT_EQ(Val(w->Text12->textBytes()), 0);
    for (QChar k : QString::fromUtf8("\uFF11\uFF12")) {
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(k));
        QCoreApplication::sendEvent(w->Text8->editor(), &down);
    }
    const std::string line = shown(w, "Tree Spacing (Trees): \"\uFF11\uFF12\" is not a number.");
    EXPECT_EQ(inputError(w), line);
    w->Command3D6->click();
    EXPECT_EQ(inputError(w), line);
}

// The offset boxes' press reads the offset and the spacing beside it: while
// either holds a refused text the press changes nothing and names it.
TEST_F(TreePanel, AnOffsetPressReadsItsBoxesThroughTheCheck) {
    struct Case {
        TextBox *pizraducd::*spacing;
        TextBox *pizraducd::*offset;
        std::string spacingName, offsetName;
    } cases[] = {
        {&pizraducd::Text8, &pizraducd::Text10, "Tree Spacing (Trees)", "Offset from Sp. (Trees)"},
        {&pizraducd::Text9, &pizraducd::Text11, "Tree Spacing (Rows)", "Offset from Sp. (Rows)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spacingName);
        pizraducd *w = withTrees();
        TextBox *spacing = w->*c.spacing, *offset = w->*c.offset;
        paste(spacing, QStringLiteral("0x10"));
        const std::string line = c.spacingName + ": \"0x10\" is not a number.";
        EXPECT_EQ(inputError(w), line);
        userClick(offset->editor()); // " 2" -> "0"
        EXPECT_EQ(offset->textBytes(), "0");
        userClick(offset->editor()); // 0 -> half the spacing, which is refused
        EXPECT_EQ(offset->textBytes(), "0");
        EXPECT_EQ(inputError(w), line);

        paste(offset, QStringLiteral("1,5"));
        const std::string offsetLine = c.offsetName + ": \"1,5\" is not a number.";
        EXPECT_EQ(inputError(w), offsetLine);
        userClick(offset->editor());
        EXPECT_EQ(offset->textBytes(), "1,5");
        EXPECT_EQ(inputError(w), offsetLine);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
