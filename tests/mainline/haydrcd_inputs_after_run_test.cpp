// The figures of the main/submain window belong to the lines on show: an
// input changed after "Run" takes that run's line results, totals and curve
// off the screen and the paper until the next "Run", which computes as a
// table typed afresh does. The window's own writes into the table change no
// input.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "common/vbtext.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd_fixture.h"
#include "platform/graph.h"
#include "platform/printer_dialog.h"

namespace {

class MainInputsAfterRun : public HaydrcdTest {
protected:
    void SetUp() override {
        HaydrcdTest::SetUp();
        emptyCurvePoints = w->Graph1->NumPoints();
    }
    // One line of class 4 pipe, inserted as a user does, 4 sections of 50
    // m, flat, 1 m3/h (US: 4 sections of 150 ft, 5 gpm) per outlet; run.
    void oneLineRun(int units) {
        shared().UnitSystem = units;
        w->Command3D12->click(); // "Reset"
        handOverClass4();
        w->Grid1->clickCell(1, 4);
        w->Command3D7->click(); // "Insert "
        typeLine(1, {"", "", units ? "150" : "50", "0", units ? "5" : "1", "4"});
        runAndExpectFigures();
    }
    void runAndExpectFigures() {
        clearMessages();
        w->Command3D8->click(); // "Run"
        ASSERT_TRUE(lastMessages().isEmpty()) << lastMessages().front().text.toStdString();
        ASSERT_TRUE(showsFigures());
    }
    std::array<std::string, 5> totals() const {
        std::array<std::string, 5> t;
        Label *const labels[] = {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = Trim(labels[i]->caption().toStdString());
        return t;
    }
    // Any figure of a run: a total, a point of the curve, a line's total
    // flow, length, rise or velocity.
    bool showsFigures() const {
        for (const std::string &t : totals())
            if (!t.empty())
                return true;
        if (w->Graph1->NumPoints() != emptyCurvePoints)
            return true;
        for (int r = 1; r <= 2; ++r)
            for (int c = 9; c <= 12; ++c)
                if (!Trim(cell(r, c)).empty())
                    return true;
        return false;
    }
    // "Print" prints a page, or says there is nothing to print.
    bool printsAPage() {
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        w->print3d->click();
        if (hook.jobs == 1 && !hook.lastPages.empty())
            return true;
        EXPECT_EQ(hook.dialogs, 0);
        EXPECT_EQ(lastMessages().size(), 1);
        if (!lastMessages().isEmpty())
            EXPECT_EQ(lastMessages().front().text, "Nothing to print: Run the analysis first.");
        return false;
    }
    // The totals of a run of the lines' inputs as they stand, typed into the
    // table after "Reset".
    std::array<std::string, 5> totalsOfAFreshTable(int units) {
        constexpr int kLines = 3;
        std::array<std::array<std::string, 16>, kLines + 1> lines;
        for (int r = 1; r <= kLines; ++r)
            for (int c : {2, 3, 4, 5, 6, 7, 13, 14, 15})
                lines[std::size_t(r)][std::size_t(c)] = cell(r, c);
        shared().UnitSystem = units;
        w->Command3D12->click();
        for (int r = 1; r <= kLines; ++r)
            for (int c : {2, 3, 4, 5, 6, 7, 13, 14, 15})
                w->Grid1->setTextMatrix(r, c, lines[std::size_t(r)][std::size_t(c)]);
        clearMessages();
        w->Command3D8->click();
        EXPECT_TRUE(lastMessages().isEmpty());
        return totals();
    }
    int emptyCurvePoints = 0;
};

TEST_F(MainInputsAfterRun, AChangedInputTakesTheRunsFiguresOffScreenAndPaper) {
    struct Case {
        const char *name;
        int units;
        std::function<void()> change;
        bool drops;
        bool freshTable;                // the next run is compared with a fresh table's
        const char *headLoss = nullptr; // typed into line 1 before the next run
    };
    const auto insertPipe = [this](const char *id) {
        shared().SelectedPipeID = id;
        w->Grid1->clickCell(1, 5);
        w->Command3D7->click();
    };
    const Case cases[] = {
        {"Section Length", 0, [this] { type(1, 4, "60"); }, true, true},
        {"Section Slope", 0, [this] { type(1, 5, "1"); }, true, true},
        {"Outlets Flow", 0, [this] { type(1, 6, "2"); }, true, true},
        {"No.of Otlets", 0, [this] { type(1, 7, "5"); }, true, true},
        {"a second line typed", 0,
         [this] {
             typeLine(2, {"", "", "50", "0", "1", "2"});
         },
         true, true},
        {"I.D typed", 0, [this] { type(1, 2, "40"); }, true, true},
        {"another pipe inserted", 0, [&] { insertPipe("40.2"); }, true, true},
        {"Otlets Flow, US", 1, [this] { type(1, 6, "8"); }, true, true},
        {"Section Length, US", 1, [this] { type(1, 4, "100"); }, true, true},
        {"No.of Otlets, US", 1, [this] { type(1, 7, "6"); }, true, true},
        // The figures were computed in another mode.
        {"Optimal Pipe chosen", 0, [this] { w->Command3D4->click(); }, true, false, "8"},
        // The table as the run read it.
        {"the same pipe inserted again", 0, [&] { insertPipe(cell(1, 2).c_str()); }, false, false},
        {"a cell clicked, nothing typed", 0, [this] { w->Grid1->clickCell(1, 6); }, false, false},
        {"Head Loss pressed in its mode", 0, [this] { w->Command3D1->click(); }, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        oneLineRun(k.units);
        ASSERT_TRUE(printsAPage());
        const auto before = totals();
        k.change();
        if (!k.drops) {
            EXPECT_EQ(totals(), before);
            EXPECT_TRUE(showsFigures());
            EXPECT_TRUE(printsAPage());
            continue;
        }
        EXPECT_FALSE(showsFigures());
        EXPECT_FALSE(printsAPage());
        // What was typed stays, and the next run computes it.
        if (k.headLoss)
            type(1, 8, k.headLoss);
        runAndExpectFigures();
        EXPECT_TRUE(printsAPage());
        if (k.freshTable) {
            const auto rerun = totals();
            EXPECT_NE(rerun, before);
            EXPECT_EQ(totalsOfAFreshTable(k.units), rerun);
        }
    }
}

// The Limited Telescope's line 1 is the window's own write: the totals it
// came from stay on show. The count then typed sizes the limited run; a
// count changed after that run takes its segments and totals away.
TEST_F(MainInputsAfterRun, TheLimitedCountIsAnInputOfTheLimitedRunOnly) {
    limitedTelescopeAfterIdealRun();
    EXPECT_TRUE(showsFigures());
    EXPECT_TRUE(printsAPage());
    typeCount(QStringLiteral("2"));
    EXPECT_TRUE(showsFigures());
    runAndExpectFigures();
    ASSERT_GT(Val(cell(2, 9)), 0);
    typeCount(QStringLiteral("3"));
    EXPECT_FALSE(showsFigures());
    EXPECT_FALSE(printsAPage());
    runAndExpectFigures();
}

} // namespace
