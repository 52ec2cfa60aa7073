// The plan boxes of the greenhouse window hold one number each: a text that
// is not one number is refused on the line under the plan, naming the box,
// and leaves no figure of the plan before on show.
#include <gtest/gtest.h>

#include <string>

#include "greenhouse/camam_fixture.h"
#include "platform/graph.h"
#include "platform/printer_dialog.h"
#include "platform/shown_text.h"
#include "user_paste.h"

namespace {

class CamamBoxes : public CamamTest {
protected:
    // An error line as the line under the plan shows it: a character no font
    // at hand draws is named by its code.
    static std::string shown(const camam *w, const std::string &line) {
        return refusalLine(line, w->ZoneMessage->font()).toStdString();
    }
    static std::string zoneLine(const camam *w) {
        return w->ZoneMessage->isVisibleTo(w) ? w->ZoneMessage->caption().toStdString()
                                              : std::string();
    }
    static void expectNoZoneFigures(const camam *w) {
        for (const TextBox *b : {w->Text17, w->Text13, w->Text14, w->Text23, w->Text20})
            EXPECT_EQ(text(b), "") << b->objectName().toStdString();
        EXPECT_EQ(w->Graph2->NumSets(), 1);
    }
};

TEST_F(CamamBoxes, APlanBoxRefusesWhatIsNotOneNumber) {
    struct Case {
        TextBox *camam::*box;
        const char *name;
        const char *pasted;
        const char *quoted; // the rest of the line after the name
    };
    const std::string cells = " holds a line break or tab between values; enter one value.";
    const std::string notANumber = " is not a number.";
    const char *tab = "2\t5", *lineEnd = "1\r\n2", *comma = "1,5", *hex = "0x10",
               *wide = "\uFF11\uFF12";
    const Case cases[] = {
        {&camam::Text1, "Total width", tab, "\"2 5\""},
        {&camam::Text9, "First Lateral, From Wall", lineEnd, "\"1  2\""},
        {&camam::Text6, "First Lateral, Offset", comma, "\"1,5\""},
        {&camam::Text11, "First Lateral, Spacing", hex, "\"0x10\""},
        {&camam::Text10, "Second Lateral, Distance to First", wide, "\"\uFF11\uFF12\""},
        {&camam::Text7, "Second Lateral, Offset", tab, "\"2 5\""},
        {&camam::Text12, "Second Lateral, Spacing", lineEnd, "\"1  2\""},
        {&camam::Text4, "Third Lateral, Distance to Second", comma, "\"1,5\""},
        {&camam::Text8, "Third Lateral, Offset", hex, "\"0x10\""},
        {&camam::Text5, "Third Lateral, Spacing", wide, "\"\uFF11\uFF12\""},
        {&camam::Text2, "End Lateral, Distance to Third", tab, "\"2 5\""},
        {&camam::Text3, "End Lateral, Offset", lineEnd, "\"1  2\""},
        {&camam::Text19, "End Lateral, Spacing", comma, "\"1,5\""},
        {&camam::Text18, "Zones From Top", hex, "\"0x10\""},
        {&camam::Text22, "Zones Height", wide, "\"\uFF11\uFF12\""},
        {&camam::Text21, "Catch window", tab, "\"2 5\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        handOver("T1", 10, "10", "1", 10);
        camam *w = open();
        w->Label1_MouseDown(1, 100, 100);
        ASSERT_NE(text(w->Text17), "");
        ASSERT_NE(text(w->Text20), "");
        const greenhouse::Plan before = w->plan();
        const double scale = shared().PlanScale.num();
        const int redraws = w->handlerRedraws();

        TextBox *box = w->*c.box;
        userPaste(box, QString::fromUtf8(c.pasted));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.pasted)); // kept as pasted
        const std::string unit = box == w->Text21 ? " (%)" : " (m)";
        const bool several = std::string(c.pasted).find_first_of("\t\n") != std::string::npos;
        const std::string line =
            shown(w, c.name + unit + ": " + c.quoted + (several ? cells : notANumber));
        EXPECT_EQ(zoneLine(w), line);
        expectNoZoneFigures(w);
        // The plan stays as it was drawn.
        EXPECT_EQ(w->handlerRedraws(), redraws);
        EXPECT_EQ(shared().PlanScale.num(), scale);
        EXPECT_EQ(w->plan().catchWidth, before.catchWidth);
        EXPECT_EQ(w->plan().zones[1].left, before.zones[1].left);

        // A zone, its catch window and the maps are refused with the line.
        w->Label1_MouseDown(1, 100, 100);
        w->Label1_Click(1);
        EXPECT_EQ(zoneLine(w), line);
        expectNoZoneFigures(w);
        w->SSCommand7->click(); // "Pattern"
        EXPECT_EQ(w->PatternMessage->caption().toStdString(), line);
        EXPECT_FALSE(w->Picture1[1]->isVisibleTo(w));
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        w->Label42->click();
        EXPECT_EQ(hook.dialogs, 0);
        w->Label43->click(); // "Back"

        // One number again: the line goes and the zone is analysed.
        userPaste(box, QStringLiteral("3"));
        EXPECT_EQ(zoneLine(w), "");
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In US units the boxes hold feet, and the line says so; a number beyond
// what the plan can take gets the range.
TEST_F(CamamBoxes, TheLineGivesTheUnitAndTheRange) {
    struct Case {
        double unit;
        TextBox *camam::*box;
        const char *pasted;
        const char *line;
    } cases[] = {
        {2, &camam::Text12, "2\t5",
         "Second Lateral, Spacing (ft): \"2 5\" holds a line break or tab between values; enter "
         "one value."},
        {0, &camam::Text1, "1e309", "Total width (m) must be from 0 to 1000000."},
        {2, &camam::Text1, "-6", "Total width (ft) must be from 0 to 1000000."},
        {0, &camam::Text21, "-5", "Catch window (%) must be from 0 to 1000000."},
        {2, &camam::Text7, "-2e6", "Second Lateral, Offset (ft) must be from -1000000 to 1000000."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        handOver("T1", 10, "10", "1", 10);
        shared().UnitSystem = c.unit;
        camam *w = open();
        userPaste(w->*c.box, QString::fromUtf8(c.pasted));
        EXPECT_EQ(zoneLine(w), c.line);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While a box is refused the plan waits; once it holds one number again the
// plan is drawn from every box, and what the changes meanwhile would have
// refreshed is refreshed: a lateral left out meanwhile shows no sprinkler.
TEST_F(CamamBoxes, ThePlanCatchesUpWhenTheBoxHoldsOneNumberAgain) {
    handOver("T1", 10, "10", "1", 10);
    camam *w = open();
    userPaste(w->Text1, QStringLiteral("1,5"));
    ASSERT_TRUE(w->image(2, 2)->isVisibleTo(w));
    userPaste(w->Text12, QStringLiteral("0"));
    EXPECT_TRUE(w->image(2, 2)->isVisibleTo(w));
    userPaste(w->Text1, QStringLiteral("12"));
    EXPECT_EQ(zoneLine(w), "");
    EXPECT_DOUBLE_EQ(shared().PlanScale.num(), 3375.0 / 12);
    EXPECT_FALSE(w->image(2, 2)->isVisibleTo(w));
    EXPECT_EQ(shared().GridCellsX.num(), 0);
}

} // namespace
