// A refused run, a cleared table or an empty one leaves no result on the
// main/submain window: no figure in the line table, no totals, no curve and
// nothing to print.
#include <gtest/gtest.h>

#include "common/vbtext.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd_fixture.h"
#include "platform/graph.h"
#include "platform/printer_dialog.h"

namespace {

// Two lines of a main: I.D, coefficient, section length and rise, outlet
// flow and outlets.
const char *const kLine1[] = {"100", "140", "200", "2", "30", "1"};
const char *const kLine2[] = {"80", "140", "150", "1", "20", "1"};

class HaydrcdNoResultTest : public HaydrcdTest {
protected:
    void SetUp() override {
        HaydrcdTest::SetUp();
        emptyCurvePoints = w->Graph1->NumPoints();
    }
    // What the window shows of a run: the totals, the curve (its points
    // too) and the offer of the Limited Telescope.
    bool showsARun() const {
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            if (!Trim(l->caption().toStdString()).empty())
                return true;
        if (w->Graph1->NumPoints() != emptyCurvePoints)
            return true;
        for (int i = 1; i <= w->Graph1->NumPoints(); ++i)
            if (w->Graph1->value(1, i) != 0)
                return true;
        return w->Command3D6->visibleFlag();
    }
    // "Print" says there is nothing to print, without the printer dialog.
    void expectNothingToPrint() {
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        w->print3d->click();
        EXPECT_EQ(hook.dialogs, 0);
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().front().text, "Nothing to print: Run the analysis first.");
    }
    // Two lines typed as a user would: in the Head Loss mode, or, for the
    // Optimal Pipe, their coefficient, lengths, rises, flows and outlets
    // (which that mode shows in fixed columns) before it is chosen, then the
    // head loss each may have.
    void typeTwoLines(bool optimal) {
        for (int r = 1; r <= 2; ++r)
            for (int c = optimal ? 3 : 2; c <= 7; ++c)
                type(r, c, (r == 1 ? kLine1 : kLine2)[c - 2]);
        if (!optimal)
            return;
        handOverClass4();
        w->Command3D4->click(); // "Optimal Pipe"
        type(1, 8, "8");
        type(2, 8, "5");
    }
    std::string refusal() const {
        return lastMessages().isEmpty() ? "" : lastMessages().front().text.toStdString();
    }
    int emptyCurvePoints = 0; // as the window opens
};

// After a refusal the line table keeps what was typed, and no column holds a
// figure of the run before: neither its head losses and line totals nor the
// pipes an optimal run chose, nor those the refused run had chosen for the
// lines it sized before it stopped.
TEST_F(HaydrcdNoResultTest, ARefusedRunLeavesNoResultInTheTable) {
    struct Case {
        const char *what;
        bool optimal;  // else Head Loss
        bool runFirst; // a run is on show before the refused one
        int row, column;
        const char *typed;   // then typed, and Run
        const char *refusal; // the start of the message; none: the elevation error
        std::vector<int> cleared;
    };
    const Case cases[] = {
        {"head loss, a coefficient of 0",
         false,
         true,
         1,
         3,
         "0",
         "Line 1, Fricti Parame (c.) is 0. Type the coefficient C of line 1's pipe there",
         {8, 9, 10, 11, 12}},
        {"optimal, a rise the head loss cannot carry",
         true,
         true,
         1,
         5,
         "20",
         nullptr,
         {2, 9, 10, 11, 12, 13, 14, 15}},
        {"optimal, the rise there from the start",
         true,
         false,
         1,
         5,
         "20",
         nullptr,
         {2, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        w->Command3D12->click(); // "Reset"
        typeTwoLines(k.optimal);
        clearMessages();
        if (k.runFirst) {
            w->Command3D8->click(); // "Run"
            ASSERT_TRUE(lastMessages().isEmpty()) << refusal();
            ASSERT_TRUE(showsARun());
            ASSERT_FALSE(Trim(cell(2, 12)).empty());
        }
        type(k.row, k.column, k.typed);
        clearMessages();
        w->Command3D8->click();
        if (k.refusal)
            EXPECT_EQ(refusal().rfind(k.refusal, 0), 0u) << refusal();
        else
            EXPECT_TRUE(w->Label13->isVisibleTo(w));
        EXPECT_FALSE(showsARun());
        for (int r = 1; r <= 2; ++r) {
            for (int c : k.cleared)
                EXPECT_EQ(Trim(cell(r, c)), "") << "line " << r << ", column " << c;
            // An optimal run gives each line its pipe's coefficient, which
            // the next run reads.
            const char *const *typed = r == 1 ? kLine1 : kLine2;
            for (int c = k.optimal ? 4 : 2; c <= 7; ++c) {
                const bool edited = r == k.row && c == k.column;
                EXPECT_EQ(Trim(cell(r, c)), edited ? k.typed : typed[c - 2]) << r << ", " << c;
            }
            if (k.optimal)
                EXPECT_EQ(Trim(cell(r, 8)), r == 1 ? "8" : "5");
        }
        expectNothingToPrint();
    }
}

// "Ideal Telescope" empties the table for the pipeline to be typed in line 1:
// the results and pipes of the optimal run before go with its inputs, and
// so do its totals and curve. A Run then asks for the pipeline.
TEST_F(HaydrcdNoResultTest, IdealTelescopeClearsTheTableAndAsksForThePipeline) {
    typeTwoLines(true);
    w->Command3D8->click();
    ASSERT_TRUE(lastMessages().isEmpty()) << refusal();
    ASSERT_EQ(Trim(cell(1, 13)), "110");

    w->Command3D5->click(); // "Ideal Telescope"
    for (int r = 1; r < w->Grid1->Rows(); ++r)
        for (int c = 2; c <= 17; ++c)
            ASSERT_EQ(cell(r, c), "") << "line " << r << ", column " << c;
    EXPECT_FALSE(showsARun());
    expectNothingToPrint();

    clearMessages();
    w->Command3D8->click();
    EXPECT_EQ(refusal(), "There is no pipeline to compute. Type the whole pipeline in line 1: "
                         "its Section Length (m.), Section Slope (m.), Outlets Flow (c.m.) and "
                         "No.of Otlets, and the Head Loss (m.) it may have.");
    EXPECT_FALSE(showsARun());
    expectNothingToPrint();
}

// A Run on a table without a line is refused, saying what to type, and
// leaves nothing to print: no totals of 0, no page of zeros.
TEST_F(HaydrcdNoResultTest, AnEmptyTableIsRefusedWithNothingToPrint) {
    struct Case {
        const char *what;
        int units;
        SSCommand *haydrcd::*mode;
        const char *refusal;
    };
    const Case cases[] = {
        {"head loss", 0, &haydrcd::Command3D1,
         "There is no line with outlets to compute. Type each line of the pipeline in a row "
         "of the table, from the inlet on: its I.D (mm.), Fricti Parame (c.), Section Length "
         "(m.), Section Slope (m.), Outlets Flow (c.m.) and No.of Otlets."},
        {"optimal pipe, US", 1, &haydrcd::Command3D4,
         "There is no line with outlets to compute. Type each line of the pipeline in a row "
         "of the table, from the inlet on: its Section Length (ft.), Section Slope (ft.), "
         "Otlets Flow (gpm), No.of Otlets and Head Loss (psi)."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        shared().UnitSystem = k.units;
        w->Command3D12->click();
        (w->*k.mode)->click();
        clearMessages();
        w->Command3D8->click();
        EXPECT_EQ(refusal(), k.refusal);
        EXPECT_FALSE(showsARun());
        expectNothingToPrint();
    }
}

} // namespace
