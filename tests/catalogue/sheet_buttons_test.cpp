// The print buttons of both sprinkler catalogue windows on the sample data
// set: what reaches the printer, and what stops it.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form4cd.h"
#include "catalogue/form2cd.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/sprinkler_sheet.h"
#include "common/datafiles.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "sheet_lines.h"

namespace {

// Runs the real catalogue windows with the print dialog answered by a hook. A test sets the hook's
// answer, clicks its way to a model and then to a print control, and reads the dialog count, the
// job count and the recorded pages back from the hook.
class SheetButtons : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scoped = std::make_unique<ScopedPrintDialogHook>(hook);
    }
    void TearDown() override {
        // Takes the hook out before the shell is torn down, the reverse of the order in SetUp.
        scoped.reset();
        ShellTest::TearDown();
    }
    // Opens the window and picks a model through the same clicks a user makes: first the group
    // button, then the picture. Group 0 stops after showing the window, which leaves no model in
    // hand. The units are set first, so that the window loads under them.
    form2cd *agricultural(const Variant &units, int group, int picture) {
        shared().UnitSystem = units;
        auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
        Forms::show(w);
        // The empty first entry lets groups count from 1.
        SSCommand *b[] = {nullptr, w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4};
        if (group > 0) {
            b[group]->click();
            w->image(picture)->click();
        }
        return w;
    }
    // As above for the lawn window, which has no group step; picture 0 leaves it without a model.
    Form4cd *lawn(const Variant &units, int picture) {
        shared().UnitSystem = units;
        auto *w = dynamic_cast<Form4cd *>(Forms::load("Form4cd"));
        Forms::show(w);
        if (picture > 0)
            w->image(picture)->click();
        return w;
    }
    const std::vector<ReportPage> &pages() const { return hook.lastPages; }

    // Declared before the scoped registration that refers to it, so it is destroyed after it.
    PrintDialogHook hook;
    std::unique_ptr<ScopedPrintDialogHook> scoped;
};

// Cancel, no usable printer and no model in hand print nothing.
TEST_F(SheetButtons, NothingIsPrintedWithoutAModelAPrinterOrAConfirmation) {
    struct Case {
        const char *name;
        bool lawnWindow;
        bool model;
        PrintDialogHook::Answer answer;
        // Without a model the count is 0 even though the hook would accept: the check comes before
        // the dialog opens.
        int dialogs;
        const char *message; // nullptr: none
    } const cases[] = {
        {"agricultural, no model", false, false, PrintDialogHook::Answer::Accept, 0,
         "choose a model"},
        {"agricultural, cancel", false, true, PrintDialogHook::Answer::Cancel, 1, nullptr},
        {"agricultural, no printer", false, true, PrintDialogHook::Answer::NoPrinter, 1, "printer"},
        {"lawn, no model", true, false, PrintDialogHook::Answer::Accept, 0, "choose a model"},
        {"lawn, cancel", true, true, PrintDialogHook::Answer::Cancel, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, which resets the counters while the registration still refers to the
        // same object.
        hook = PrintDialogHook{};
        hook.answer = c.answer;
        if (c.lawnWindow) {
            Form4cd *w = lawn(0, c.model ? 7 : 0);
            // Drops whatever opening the window and choosing the model may have said, so that just
            // the print click is judged.
            clearMessages();
            w->Label16->click();
        } else {
            form2cd *w = agricultural(0, c.model ? 1 : 0, 1);
            clearMessages();
            w->Picture6->click();
        }
        EXPECT_EQ(hook.dialogs, c.dialogs);
        EXPECT_EQ(hook.jobs, 0);
        if (c.message)
            EXPECT_TRUE(messageShown(c.message));
        else
            EXPECT_TRUE(lastMessages().isEmpty());
        // The next case must load its window anew, under its own units and without this case's
        // model.
        Forms::unloadAll();
    }
}

// The sheet follows the model click, also after a row click moved
// ModelCode on to a variant, and names the discharge unit the tables show.
TEST_F(SheetButtons, LayoutFeaturesAndUnitsFollowTheClickedModel) {
    struct Case {
        const char *name;
        Variant units;
        int group, picture;
        int variantRow; // 0: none
        const char *variant;
        bool two;
        const char *discharge;
        const char *featuresLine; // the features file's first line
    } const cases[] = {
        {"178 metric", 0, 1, 1, 0, nullptr, true, "(c/h)", "VIMRO 178 medium"},
        {"178 US", 2, 1, 1, 0, nullptr, true, "gpm", "VIMRO 178 medium"},
        {"681-U as 682-H, US", 2, 3, 19, 16, "682-H", false, "gph", nullptr},
        {"681-U as 682-H, metric", 0, 3, 19, 16, "682-H", false, "(c/h)", nullptr},
        {"Belkor US", 2, 3, 18, 0, nullptr, true, "gph", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form2cd *w = agricultural(c.units, c.group, c.picture);
        if (c.variantRow) {
            // Row 16 is past the switch at row 14, so the click moves 681-U on to 682-H while the
            // sheet must keep the one-table layout.
            w->Grid1->clickCell(c.variantRow, 1);
            ASSERT_EQ(shownTrim(shared().ModelCode.str()), c.variant);
        }
        const std::string code = shownTrim(shared().ModelCode.str());
        clearMessages();
        w->Picture6->click();
        ASSERT_EQ(hook.jobs, 1);
        // The hook lives through all cases, so its job count is set back by hand for the next one.
        hook.jobs = 0;
        EXPECT_TRUE(lastMessages().isEmpty());                // the features text was found
        EXPECT_EQ(shownTrim(shared().ModelCode.str()), code); // the sheet changes nothing

        EXPECT_TRUE(printed(pages(), sheetTitle(shared().ProductTitle.str())));
        if (c.featuresLine) {
            bool found = false;
            for (const ReportPage &pg : pages())
                for (const TextRun &r : pg.texts)
                    found = found || r.text.rfind(c.featuresLine, 0) == 0;
            EXPECT_TRUE(found);
        }
        // The units row is found by its first run, whose trailing blanks are part of the text. It
        // has four runs for each table, so the discharge unit is at index 2 and, in the right
        // table, at index 6.
        const auto units = texts(lineOf(pages(), c.units.num() > 0 ? "(in)  " : "(mm)  "));
        ASSERT_EQ(units.size(), c.two ? 8u : 4u);
        EXPECT_EQ(units[2], c.discharge);
        if (c.two)
            EXPECT_EQ(units[6], c.discharge);
        // Every data row of Grid1 once, under each head block's three lines.
        int leftLines = 0, heads = 0;
        for (const ReportPage &pg : pages())
            for (const TextRun &r : pg.texts) {
                // Counts the 8 point runs at the left edge, one for each printed line of the left
                // table. Each head block adds three of them (heads, units, rule), so a table
                // running over two sheets has 6 taken off.
                leftLines += r.x == 1000 && r.font.size == 8;
                heads += r.text == "Nozzles";
            }
        const int dataLines = leftLines - 3 * heads;
        // Rows() includes the grid's heading row, which is not a data line.
        EXPECT_EQ(dataLines, w->Grid1->Rows() - 1);
        Forms::unloadAll();
    }
}

TEST_F(SheetButtons, AMissingFeaturesTextIsSaidAndTheSheetPrintedWithoutIt) {
    // The model is chosen while the data folder is still the real one, so its table is loaded and
    // just the features text is out of reach when printing.
    form2cd *w = agricultural(0, 1, 1);
    QTemporaryDir empty;
    const std::string saved = dataDir();
    setDataDir(empty.path().toStdString());
    clearMessages();
    w->Picture6->click();
    // Put back before the first check, since a failing ASSERT leaves the test at once and would
    // hand the empty folder to later tests.
    setDataDir(saved);
    EXPECT_TRUE(messageShown("178.txt"));
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_FALSE(lineOf(pages(), "Nozzles").empty());
    EXPECT_TRUE(empty.isValid());
    EXPECT_TRUE(QDir(empty.path()).isEmpty()); // nothing written where files are only read
}

TEST_F(SheetButtons, TheLawnSheet) {
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        Form4cd *w = lawn(units, 7); // 938-P: its features text is "938_P"
        clearMessages();
        // This picture and Label16 both print the lawn sheet, as Picture6 and Label32 do for the
        // agricultural one.
        w->Picture2->click();
        ASSERT_EQ(hook.jobs, 1);
        hook.jobs = 0;
        EXPECT_TRUE(lastMessages().isEmpty());
        const auto title = [&] {
            for (const ReportPage &pg : pages())
                for (const TextRun &r : pg.texts)
                    if (r.text == shownTrim(w->lawn().LawnModelTitle.str()))
                        return r;
            return TextRun{};
        }();
        EXPECT_EQ(title.font.size, 16);
        EXPECT_EQ(texts(lineOf(pages(), "Nozzle")),
                  (std::vector<std::string>{"Nozzle", "  P", "  Q", "  D"}));
        EXPECT_EQ(texts(lineOf(pages(), units > 0 ? "(in)  " : "(mm)  "))[2],
                  units > 0 ? "(gpm)" : "(c/h)");
        EXPECT_EQ(lineOf(pages(), "---------").size(), 4u);
        Forms::unloadAll();
    }
}

TEST_F(SheetButtons, PrintToFileWritesAPdf) {
    QTemporaryDir out;
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = QDir(out.path()).filePath("sheet.pdf");
    agricultural(0, 1, 1)->Label32->click();
    // The size is 0 for a file that does not exist, so this also proves that the PDF was written.
    EXPECT_GT(QFileInfo(hook.pdfPath).size(), 0);
}

} // namespace
