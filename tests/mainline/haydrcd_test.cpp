// The main/submain window driven through its controls.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "integration/layout_check.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd.h"
#include "mainline/haydrcd_fixture.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

namespace {

TEST_F(HaydrcdTest, ModeButtonsSetTitleFixedColumnsAndEmptyTheTables) {
    struct Case {
        SSCommand *haydrcd::*button;
        const char *title;
        int fixed;
        bool emptiesAfterOptimal;
    };
    const Case cases[] = {
        {&haydrcd::Command3D1, "Head Loss Calculation per Section.", 2, false},
        {&haydrcd::Command3D4, "Optimal Pipe I.D Calculation per Line No.", 4, false},
        {&haydrcd::Command3D5, "Ideal Telescope Pipe I.D Calculation per Line No.", 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        w->Command3D4->click();
        shared().MainLineTexts(3, 1) = "kept";
        w->Grid1->setTextMatrix(1, 5, "7");
        (w->*c.button)->click();
        EXPECT_EQ(w->Label9->caption().toStdString(), c.title);
        EXPECT_EQ(w->Grid1->FixedCols(), c.fixed);
        EXPECT_EQ(shared().MainLineTexts(3, 1).empty(), c.emptiesAfterOptimal);
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 5).empty(), c.emptiesAfterOptimal);
    }
    // Head Loss after an Ideal choice empties the tables.
    shared().MainLineTexts(3, 1) = "kept";
    w->Command3D1->click();
    EXPECT_TRUE(shared().MainLineTexts(3, 1).empty());
}

TEST_F(HaydrcdTest, AClickAfterTypingKeepsTheClickedCell) {
    w->Grid1->setTextMatrix(3, 4, "50");
    type(2, 4, "120");
    w->Grid1->clickCell(3, 4);
    EXPECT_EQ(w->Grid1->textMatrixStd(3, 4), "50");
    EXPECT_EQ(w->Grid1->textMatrixStd(2, 4), "120");
    w->Txt1->setText("6");
    EXPECT_EQ(w->Grid1->textMatrixStd(3, 4), "6");
}

TEST_F(HaydrcdTest, LineOnesHeadLossIsKeptApartFromTheProductPressure) {
    shared().SelectedPressureText = "2.5";
    typeLine(1, {"50", "140", "100", "0", "10", "1"});
    w->Command3D8->click();
    EXPECT_EQ(Trim(shared().SelectedPressureText.str()), "2.5");
    EXPECT_EQ(w->Grid1->textMatrixStd(1, 8), "4.5");

    w->Command3D4->click();
    type(1, 8, "12.5");
    EXPECT_EQ(Trim(shared().SelectedPressureText.str()), "2.5");
    EXPECT_EQ(shared().MainLineFirstHeadLoss.str(), "12.5      ");
    EXPECT_EQ(shared().MainLineTexts(16, 1), "12.5");
}

TEST_F(HaydrcdTest, RunShowsTotalsCurveAndOffersLimited) {
    typeLine(1, {"50", "140", "100", "0", "10", "1"});
    w->Command3D8->click();
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(w->Label5->caption().toStdString(), " 4.5");
    EXPECT_EQ(w->Label7->caption().toStdString(), " 100  ");
    EXPECT_TRUE(w->Command3D6->visibleFlag());
    // The inlet and one point per metre, each labelled with its length.
    EXPECT_EQ(w->Graph1->NumPoints(), 101);
    EXPECT_NEAR(w->Graph1->value(1, 1), 4.5, 1e-9);
    EXPECT_NEAR(w->Graph1->value(1, 2), 4.5 - 0.045, 1e-9);
    EXPECT_NEAR(w->Graph1->value(1, 101), 0, 1e-9);
    EXPECT_EQ(w->Graph1->label(1), "0");
    EXPECT_EQ(w->Graph1->label(101), "100");
    EXPECT_EQ(w->Graph1->TickEvery(), 10);
}

TEST_F(HaydrcdTest, RefusalNamesTheLineAndTheField) {
    typeLine(1, {"", "140", "100", "0", "10", "1"});
    w->Command3D8->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages().front().text.toStdString(), "Line 1, I.D   (mm.) is 0.");
    EXPECT_TRUE(w->Label5->caption().isEmpty());
}

// Digits of other scripts typed into a cell stay in it as typed, and the run's
// refusal quotes them so; a value pasted after a tab or a line end is that
// value.
TEST_F(HaydrcdTest, ACellKeepsWhatWasTypedAndTheRefusalQuotesIt) {
    const auto typeText = [&](int r, int c, const QString &text) {
        w->Grid1->clickCell(r, c);
        for (qsizetype k = 1; k <= text.size(); ++k)
            w->Txt1->setText(text.left(k));
    };
    typeLine(1, {"", "140", "100", "0", "10", "1"});
    // Arabic-Indic digits are in the faces the windows fall back on; whether
    // full-width digits show as themselves or by their codes depends on the
    // fonts of the machine.
    struct Case {
        const char *typed;                      // UTF-8
        const char *quoted, *quotedWithoutFont; // as the refusal quotes it
    } cases[] = {
        {"\u0661\u0662", "\u0661\u0662", "\u0661\u0662"},     // Arabic-Indic 12
        {"\uFF11\uFF12", "\uFF11\uFF12", "<U+FF11><U+FF12>"}, // full-width 12
        {"\u00A050", "<U+00A0>50", "<U+00A0>50"},             // a no-break space first
        {"50\u0301", "50<U+0301>", "50<U+0301>"},             // an accent alone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quotedWithoutFont);
        const QString typed = QString::fromUtf8(c.typed);
        typeText(1, 2, typed);
        clearMessages();
        w->Command3D8->click();
        EXPECT_EQ(w->Grid1->TextMatrix(1, 2), typed);
        ASSERT_EQ(lastMessages().size(), 1);
        const QString line = lastMessages().front().text;
        const QString lead = QStringLiteral("Line 1, I.D   (mm.): \""),
                      tail = QStringLiteral("\" is not a number.");
        EXPECT_TRUE(line == lead + QString::fromUtf8(c.quoted) + tail ||
                    line == lead + QString::fromUtf8(c.quotedWithoutFont) + tail)
            << line.toStdString();
        EXPECT_TRUE(w->Label5->caption().isEmpty());
    }

    w->Grid1->clickCell(1, 2);
    w->Txt1->setText(QStringLiteral("\t50"));
    clearMessages();
    w->Command3D8->click();
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(w->Label5->caption().toStdString(), " 4.5");
}

TEST_F(HaydrcdTest, LimitedCountBoxTakesWholeLinesFrom1To200) {
    w->Command3D6->click();
    struct Case {
        const char *text;
        int rows;
    };
    const Case cases[] = {{"12", 13},  {"0", 13},   {"", 13},     {"abc", 13},
                          {"2.5", 13}, {"201", 13}, {"200", 201}, {"3", 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        w->Txt2->setText(c.text);
        EXPECT_EQ(w->Grid1->Rows(), c.rows);
    }
}

// At a limited telescope the count is one whole number: typed with a line
// break in it, with a decimal comma or after a no-break space it gives the
// table no lines of its own, and the run refuses it naming the box and
// quoting what was typed; a count of 1 then runs.
TEST_F(HaydrcdTest, TheLimitedCountIsOneWholeNumberOrTheRunSaysSo) {
    limitedTelescopeAfterIdealRun();
    const int before = w->Grid1->Rows();
    ASSERT_GT(before, 3);

    struct Case {
        QString typed;
        int rows; // 0: as before the typing
        const char *says;
    };
    const Case cases[] = {
        {QStringLiteral("\u00A01"), 0, "No. Of Limited I.D.' s: \"<U+00A0>1\" is not a number."},
        // The 1 typed first gives the table one line, as a count does.
        {QStringLiteral("1\r2"), 2,
         "No. Of Limited I.D.' s: \"1 2\" holds a line break or tab between values; enter one "
         "value."},
        {QStringLiteral("1,5"), 2, "No. Of Limited I.D.' s: \"1,5\" is not a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        typeCount(c.typed);
        EXPECT_EQ(w->Txt2->text().size(), c.typed.size());
        EXPECT_EQ(w->Grid1->Rows(), c.rows ? c.rows : before);
        clearMessages();
        w->Command3D8->click();
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().front().text.toStdString(), c.says);
        EXPECT_EQ(w->Label5->caption(), QString());
    }
    typeCount(QStringLiteral("1"));
    clearMessages();
    w->Command3D8->click();
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages().front().text.toStdString();
    EXPECT_GT(Val(w->Label5->caption().toStdString()), 0);
}

// A limited run refused (no count typed, a count that is not one number, a
// rise the head loss cannot carry) leaves the limited telescope as it was:
// its lines, its button, and no figure of the ideal run. The count put right,
// line 1 prefilled again and its rise put right, the run gives what a limited
// run straight after the ideal one gives. Metric and US.
TEST_F(HaydrcdTest, ARefusedLimitedRunKeepsItsTableAndButtonForTheNextRun) {
    const auto shown = [this] {
        std::vector<std::string> v;
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int c = 0; c <= 17; ++c)
                v.push_back(cell(r, c));
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            v.push_back(l->caption().toStdString());
        for (int i = 1; i <= w->Graph1->NumPoints(); ++i)
            v.push_back(std::to_string(w->Graph1->value(1, i)));
        return v;
    };
    const auto pipes = [this] {
        std::vector<std::string> v;
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int c : {2, 3, 13, 14, 15})
                v.push_back(cell(r, c));
        return v;
    };
    const auto nothingOfAnotherRun = [this] {
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            EXPECT_EQ(l->caption(), QString()) << l->objectName().toStdString();
        for (int i = 1; i <= w->Graph1->NumPoints(); ++i)
            EXPECT_EQ(w->Graph1->value(1, i), 0) << "curve point " << i;
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int c = 9; c <= 12; ++c)
                EXPECT_EQ(Trim(cell(r, c)), "") << "line " << r << ", column " << c;
        EXPECT_TRUE(w->Command3D6->isVisibleTo(w)) << "\"Limited Telescope\"";
    };
    for (double unit : {0.0, 1.0}) {
        SCOPED_TRACE(unit);
        // A window opened anew: the count box holds its caption.
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared().UnitSystem = unit;
        ASSERT_TRUE(Forms::show("haydrcd"));
        w = Forms::find<haydrcd>("haydrcd");
        w->Command3D12->click();
        limitedTelescopeAfterIdealRun();
        const std::vector<std::string> segments = pipes();
        int lines = 0;
        while (lines + 1 < w->Grid1->Rows() && Val(cell(lines + 1, 2)) > 0)
            ++lines;
        ASSERT_GE(lines, 3);
        std::vector<std::string> prefill;
        for (int c = 3; c <= 8; ++c)
            prefill.push_back(cell(1, c));

        clearMessages();
        w->Command3D8->click();
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().front().text.toStdString(),
                  "No. Of Limited I.D.' s: type how many diameters to keep, a whole number from "
                  "1 to " +
                      std::to_string(lines) + ".");
        nothingOfAnotherRun();

        // The 1 on the way gives the table one line; the run refuses the rest.
        typeCount(QStringLiteral("1\r2"));
        clearMessages();
        w->Command3D8->click();
        ASSERT_EQ(lastMessages().size(), 1);
        nothingOfAnotherRun();
        typeCount(QStringLiteral("2"));
        EXPECT_EQ(w->Grid1->Rows(), 3);
        typeCount(QStringLiteral("12"));
        EXPECT_EQ(w->Grid1->Rows(), 13);
        std::vector<std::string> back = pipes();
        back.resize(segments.size());
        EXPECT_EQ(back, segments) << "the lines the count took off come back";

        // Line 1 rises more than it may lose: refused after the count was taken.
        typeCount(QStringLiteral("2"));
        type(1, 5, "1");
        clearMessages();
        w->Command3D8->click();
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_TRUE(w->Label13->isVisibleTo(w));
        nothingOfAnotherRun();
        EXPECT_EQ(pipes(), std::vector<std::string>(segments.begin(), segments.begin() + 10));

        w->Command3D6->click(); // "Limited Telescope"
        for (int c = 3; c <= 8; ++c)
            EXPECT_EQ(cell(1, c), prefill[std::size_t(c - 3)]) << "line 1, column " << c;
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty()) << lastMessages().front().text.toStdString();
        EXPECT_FALSE(w->Label13->isVisibleTo(w));
        const std::vector<std::string> afterRefusals = shown();

        w->Command3D12->click();
        limitedTelescopeAfterIdealRun();
        typeCount(QStringLiteral("2"));
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(afterRefusals, shown());
    }
}

// A paste of a million characters into the count box is cut to what the
// box takes, so that it is laid out at once, and the window says so.
TEST_F(HaydrcdTest, AMillionCharacterPasteIntoTheCountBoxIsCutAndSaysSo) {
    w->Command3D6->click();
    const int rows = w->Grid1->Rows();
    QGuiApplication::clipboard()->setText(QString(1000000, QLatin1Char('7')));
    w->Txt2->click();
    press(w->Txt2->editor(), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(w->Txt2->text(), QString(10000, QLatin1Char('7')));
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages().front().text.toStdString(),
              "No. Of Limited I.D.' s: the paste was cut after its first 10000 characters, as "
              "many as the count box takes.");
    EXPECT_EQ(w->Grid1->Rows(), rows);
}

TEST_F(HaydrcdTest, ResetLeavesOnlyTheHeadLossMode) {
    w->Command3D5->click();
    w->Grid1->setRows(5);
    w->Command3D12->click();
    EXPECT_EQ(w->vars.modes.HeadLossMode, 1);
    EXPECT_EQ(w->vars.modes.IdealTelescopeMode, 0);
    EXPECT_EQ(w->Grid1->Rows(), 201);
    EXPECT_TRUE(Trim(shared().SelectedPipeC.str()).empty());
}

TEST_F(HaydrcdTest, HelpReadsTheUsTextAboveMetricAndHidesTheCurve) {
    for (double unit : {1.5, 0.0}) {
        SCOPED_TRACE(unit);
        shared().UnitSystem = unit;
        w->Label14->click();
        EXPECT_EQ(w->helptext->textBytes(),
                  *readDataFile(unit > 0 ? "hydrmain.usa" : "hydrmain.txt"));
        EXPECT_TRUE(w->SSPanel1->visibleFlag());
        EXPECT_FALSE(w->Graph1->isVisibleTo(w));
        EXPECT_FALSE(w->Label14->visibleFlag());
        w->Label15->click();
        EXPECT_FALSE(w->SSPanel1->visibleFlag());
        EXPECT_TRUE(w->Graph1->isVisibleTo(w));
        EXPECT_TRUE(w->Label14->visibleFlag());
    }
}

TEST_F(HaydrcdTest, InsertPutsThePipeIntoTheSelectedLine) {
    SharedState &s = shared();
    s.SelectedPipeID = "58.2";
    s.SelectedPipeC = "145";
    s.SelectedPipeOD = "63 mm";
    s.SelectedPipeStandard = "ISRAEL";
    s.SelectedPipeClass = "Class 4";
    w->Grid1->clickCell(3, 5);
    w->Command3D7->click();
    EXPECT_EQ(w->Grid1->textMatrixStd(3, 2), "58.2  ");
    EXPECT_EQ(w->Grid1->textMatrixStd(3, 3), "145   ");
    EXPECT_EQ(w->Grid1->textMatrixStd(3, 13), "63 mm     ");
    EXPECT_EQ(Trim(w->Grid1->textMatrixStd(3, 14)), "ISRAEL");
    EXPECT_EQ(Trim(w->Grid1->textMatrixStd(3, 15)), "Class 4");
    // After Reset the pipe is forgotten: Insert writes blanks.
    w->Command3D12->click();
    w->Grid1->clickCell(2, 5);
    w->Command3D7->click();
    EXPECT_EQ(w->Grid1->textMatrixStd(2, 2), "      ");
    EXPECT_EQ(w->Grid1->textMatrixStd(2, 13), std::string(10, ' '));
}

TEST_F(HaydrcdTest, PrintBeforeARunAndCancelPrintNothing) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    w->print3d->click();
    EXPECT_EQ(hook.dialogs, 0);
    ASSERT_EQ(lastMessages().size(), 1);

    typeLine(1, {"50", "140", "100", "0", "10", "1"});
    w->Command3D8->click();
    hook.answer = PrintDialogHook::Answer::Cancel;
    w->print3d->click();
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 0);

    hook.answer = PrintDialogHook::Answer::Accept;
    w->print3d->click();
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_FALSE(hook.lastPages.empty());
}

TEST_F(HaydrcdTest, BackFollowsTheReturnTag) {
    const Forms::Factory savedGroup = Forms::factoryOf("catalcd");
    const Forms::Factory savedLateral = Forms::factoryOf("hadarrcd");
    Forms::registerForm("catalcd", [] { return new Form; });
    Forms::registerForm("hadarrcd", [] { return new Form; });
    struct Case {
        const char *tag, *previous;
        bool lateral, group;
        const char *tagAfter;
    };
    const Case cases[] = {{"cat", "", false, true, "cat"},
                          {"had", "cat", true, false, "cat"},
                          {"had", "", true, true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + "/" + c.previous);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Forms::show("haydrcd"));
        w = Forms::find<haydrcd>("haydrcd");
        shared().ReturnTag = c.tag;
        shared().PreviousReturnTag = c.previous;
        shared().MainLineTexts(2, 1) = "x";
        w->Command3D9->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Forms::isLoaded("hadarrcd"), c.lateral);
        EXPECT_EQ(Forms::isLoaded("catalcd"), c.group);
        EXPECT_FALSE(Forms::isLoaded("haydrcd"));
        EXPECT_EQ(Trim(shared().ReturnTag.str()), c.tagAfter);
        EXPECT_TRUE(shared().MainLineTexts(2, 1).empty());
    }
    for (const auto &[name, saved] :
         {std::pair{"catalcd", savedGroup}, {"hadarrcd", savedLateral}}) {
        Forms::unregisterForm(name);
        if (saved)
            Forms::registerForm(name, saved);
    }
}

// The line table as a designer fills it: every heading, the line numbers,
// typed values of seven characters and an inserted pipe show whole in both
// units, the hidden editor lies inside the window, clear of the other
// controls, and the count box of limited diameters shows its prompt.
TEST_F(HaydrcdTest, HeadingsAndTypedValuesShowWhole) {
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        shared().UnitSystem = units;
        w->Command3D12->click(); // Reset writes the headings of the units
        typeLine(1, {"110.216", "140", "328.084", "-1.2500", "12.5", "10", "5.51234"});
        typeLine(2, {"", "", "1640.42", "-3.2808", "", "", ""});
        // The pipe data base's longest standard and class, inserted.
        shared().SelectedPipeOD = "125 mm";
        shared().SelectedPipeStandard = "P.V.C Linha Fixa";
        shared().SelectedPipeClass = "Class     2.5";
        w->Grid1->clickCell(3, 4);
        w->Command3D7->click();
        w->Command3D6->click(); // "Limited Telescope" shows the count box
        QStringList found;
        for (const layout_check::Finding &f : layout_check::findings(w))
            found << f.text();
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
        // The count box's prompt shows whole, without scrolling.
        const auto *count = qobject_cast<QPlainTextEdit *>(w->Txt2->editor());
        ASSERT_NE(count, nullptr);
        ASSERT_TRUE(count->isVisible());
        EXPECT_EQ(count->verticalScrollBar()->maximum(), 0);
    }
}

} // namespace
