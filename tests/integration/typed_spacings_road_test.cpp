// The spacing table of the distribution test window typed as a user types
// it: a maker's test picked from its list, keys into the table's editor
// through the window, and "Calculate" pressed with the mouse.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/form2cd.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "user_paste.h"

namespace {

class TypedSpacingsRoad : public RoadFixture {
protected:
    // The distribution window opened for model 178, as its catalogue hands it.
    pizraducd *openTestWindow() {
        SharedState &s = shared();
        s.SelectedModel = "178";
        s.DistributionFileName = "zradus";
        s.DistributionRecordNo = "2";
        s.SelectedDischargeText = "1.419";
        s.UnitSystem = 0;
        EXPECT_TRUE(Forms::show("pizraducd"));
        auto *w = Forms::find<pizraducd>("pizraducd");
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    // Agricultural, 894, its performance table at 5.0x3.2 and 4.0 bar, and
    // its maker's test.
    pizraducd *openTestOf894() {
        Forms::show("catalcd");
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture4));
        auto *agri = Forms::find<form2cd>("form2cd");
        if (!agri)
            return nullptr;
        EXPECT_TRUE(press(agri->SSCommand1));
        EXPECT_TRUE(press(agri->image(4))); // 894
        EXPECT_TRUE(press(agri->Label27));  // "Performance Tables"
        // A nozzle stands on the first row of its pressures.
        int row = 0;
        std::string nozzle;
        for (int r = 1; r < agri->Grid1->Rows() && !row; ++r) {
            if (!Trim(cell(agri->Grid1, r, 0)).empty())
                nozzle = Trim(cell(agri->Grid1, r, 0));
            if (nozzle == "5.0x3.2" && Trim(cell(agri->Grid1, r, 1)) == "4.0")
                row = r;
        }
        EXPECT_GT(row, 0);
        EXPECT_TRUE(pressCell(agri->Grid1, row, 1));
        EXPECT_TRUE(press(agri->Label30)); // "Distribution Uniformity "
        return Forms::find<pizraducd>("pizraducd");
    }

    // The cells of a printed line that hold more than blanks, left to right:
    // the line of the first page whose first such cell reads `first`.
    static std::vector<std::string> printedLine(const std::vector<ReportPage> &pages,
                                                const std::string &first) {
        if (pages.empty())
            return {};
        std::map<double, std::vector<const TextRun *>> byY;
        for (const TextRun &r : pages.front().texts)
            if (!Trim(r.text).empty())
                byY[r.y].push_back(&r);
        for (auto &[y, runs] : byY) {
            std::sort(runs.begin(), runs.end(),
                      [](const TextRun *a, const TextRun *b) { return a->x < b->x; });
            if (Trim(runs.front()->text) != first)
                continue;
            std::vector<std::string> cells;
            for (const TextRun *r : runs)
                cells.push_back(Trim(r->text));
            return cells;
        }
        return {};
    }

    // The pages "Print or Send to File" and "O.K" print.
    std::vector<ReportPage> printed(pizraducd *w) {
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        EXPECT_TRUE(press(w->SSCommand1)); // "Print or Send to File"
        EXPECT_TRUE(press(w->Print3d));    // "O.K"
        EXPECT_EQ(hook.jobs, 1);
        return hook.lastPages;
    }

    // A row's cells from "Row No." to SC as the printed line shows them:
    // trimmed, the empty ones left out.
    static std::vector<std::string> shownLine(const Grid *g, int r) {
        std::vector<std::string> out;
        for (int c : {0, 2, 3, 4, 5, 6, 7, 8})
            if (const std::string t = Trim(cell(g, r, c)); !t.empty())
                out.push_back(t);
        return out;
    }

    // A row typed as the user types it, and "Calculate" over it.
    void typeAndCalculate(pizraducd *w, int r, const char *sprinklers, const char *lines) {
        clickCell(w->Grid1, r, 2);
        type(sprinklers);
        key(Qt::Key_Tab);
        type(lines);
        key(Qt::Key_Tab);
        EXPECT_TRUE(press(w->Command3D6)); // "Calculate"
    }

    // Keys typed where the keyboard focus is.
    static void type(const char *keys) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        settle();
    }
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
};

// A first spacing of 0 or below is refused in the error line, which names the
// row, and the row keeps no figure of the spacings it held before.
TEST_F(TypedSpacingsRoad, AFirstSpacingOfZeroOrBelowIsRefusedNamingTheRow) {
    pizraducd *w = openTestWindow();
    ASSERT_TRUE(press(w->SSCommand8)); // "Vimro Site"
    clickCell(w->Grid3, 12, 1);
    ASSERT_EQ(Trim(shared().DistributionRecordNo.str()), "12");
    Grid *g = w->Grid1;
    const auto typeRow1 = [&](const char *sprinklers) {
        clickCell(g, 1, 2);
        type(sprinklers);
        key(Qt::Key_Tab);
        type("18");
        key(Qt::Key_Tab);
        ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    };

    const char *spacings[] = {"-5", "-0.5", "0"};
    for (const char *s : spacings) {
        SCOPED_TRACE(s);
        ASSERT_NO_FATAL_FAILURE(typeRow1("5"));
        ASSERT_GT(Val(cell(g, 1, 6)), 90); // 5 by 18: CU 94.6
        ASSERT_TRUE(w->Panel3D5->isVisible());

        ASSERT_NO_FATAL_FAILURE(typeRow1(s));
        EXPECT_EQ(cell(g, 1, 2), s);
        EXPECT_TRUE(w->InputError->isVisible());
        EXPECT_EQ(w->InputError->caption().toStdString(),
                  std::string("Row 1: The ") + (Val(s) == 0 ? "sprinkler spacing" : "spacings") +
                      " must be above 0.");
        for (int c = 5; c <= 8; ++c)
            EXPECT_EQ(Trim(cell(g, 1, c)), "--") << c;
        EXPECT_FALSE(w->Panel3D5->isVisible()); // the chart of 5 by 18 is gone
    }
}

// A spacing retyped after "Calculate" leaves its row without the figures of
// the spacing it held, on screen, in the chart and "Pattern", and on the
// printed results page, until a "Calculate" over the row fills it with the
// figures of the spacing it now holds.
TEST_F(TypedSpacingsRoad, ARetypedSpacingShowsAndPrintsNoFigureOfTheOldOne) {
    pizraducd *w = openTestOf894();
    ASSERT_NE(w, nullptr);
    Grid *g = w->Grid1;
    clickCell(g, 1, 2);
    type("8");
    key(Qt::Key_Tab);
    type("8");
    key(Qt::Key_Tab);
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    std::vector<std::string> at8x8;
    for (int c = 5; c <= 8; ++c)
        at8x8.push_back(Trim(cell(g, 1, c)));
    ASSERT_GT(Val(at8x8[1]), 50) << "CU";
    ASSERT_TRUE(reachable(w->SSCommand9)); // "Pattern"

    clickCell(g, 1, 2);
    type("10");
    clickCell(g, 2, 2);
    ASSERT_EQ(cell(g, 1, 2), "10");
    ASSERT_EQ(cell(g, 1, 3), "8");
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(cell(g, 1, c), "") << c;
    EXPECT_FALSE(w->Panel3D5->isVisible()); // the chart of 8 x 8, with "Pattern"

    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    ASSERT_TRUE(press(w->SSCommand1)); // "Print or Send to File"
    ASSERT_TRUE(press(w->Print3d));    // "O.K"
    ASSERT_EQ(hook.jobs, 1);
    EXPECT_EQ(printedLine(hook.lastPages, "1"), (std::vector<std::string>{"1", "10", "8"}));

    // "Calculate" over row 1 gives it the figures of 10 x 8, as a row typed
    // 10 x 8 afresh gets them.
    clickCell(g, 1, 2);
    ASSERT_TRUE(press(w->Command3D6));
    clickCell(g, 3, 2);
    type("10");
    key(Qt::Key_Tab);
    type("8");
    key(Qt::Key_Tab);
    ASSERT_TRUE(press(w->Command3D6));
    for (int c = 5; c <= 8; ++c) {
        EXPECT_NE(Trim(cell(g, 1, c)), "") << c;
        EXPECT_EQ(cell(g, 1, c), cell(g, 3, c)) << c;
    }
    EXPECT_NE(Trim(cell(g, 1, 5)), at8x8[0]); // the rate of 10 x 8, not of 8 x 8
    EXPECT_TRUE(reachable(w->SSCommand9));
}

} // namespace

namespace {

// A box that every row's run reads, changed after "Calculate", leaves no
// figure it shaped from its old text: not in the table, nor the chart and
// its "Pattern", nor on the printed results page; the figures it did not
// shape stay. "Calculate" then fills the row again. A test picked from a
// list leaves nothing of the test before.
TEST_F(TypedSpacingsRoad, AnInputChangedAfterCalculateLeavesNoFigureOfItsOldText) {
    struct Case {
        const char *change;
        std::function<void(pizraducd *)> act;
        std::vector<int> emptied; // result columns emptied; the others keep theirs
        bool chartGoes;
        bool newTest = false;
    } cases[] = {
        {"Cans Spacings",
         [&](pizraducd *w) { EXPECT_TRUE(RoadFixture::type(w->yy, "2")); },
         {5, 6, 7, 8, 9, 10, 11, 12},
         true},
        {"Discharge",
         [&](pizraducd *w) { EXPECT_TRUE(RoadFixture::type(w->spic, "3")); },
         {5, 6, 7, 8, 9, 10, 11, 12},
         true},
        {"SC share",
         [&](pizraducd *w) { EXPECT_TRUE(RoadFixture::type(w->scl, "20")); },
         {8},
         false},
        {"Tree Diameter",
         [&](pizraducd *w) { EXPECT_TRUE(RoadFixture::type(w->Text12, "3")); },
         {9, 10, 11, 12},
         false},
        {"Tree Layout",
         [&](pizraducd *w) { EXPECT_TRUE(press(w->SSOption1)); },
         {9, 10, 11, 12},
         false},
        {"a test from the list",
         [&](pizraducd *w) {
             EXPECT_TRUE(press(w->SSCommand8)); // "Vimro Site"
             shared().DistributionRecordNo = "";
             clickCell(w->Grid3, w->Grid3->TopRow(), 1);
             EXPECT_NE(Trim(shared().DistributionRecordNo.str()), "");
         },
         {5, 6, 7, 8, 9, 10, 11, 12},
         true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        pizraducd *w = openTestOf894();
        ASSERT_NE(w, nullptr);
        Grid *g = w->Grid1;
        ASSERT_TRUE(press(w->SSCommand4)); // "Add Tree Spacing"
        ASSERT_TRUE(RoadFixture::type(w->Text8, "4"));
        typeAndCalculate(w, 1, "8", "8");
        std::vector<std::string> before(13);
        for (int col = 5; col <= 12; ++col) {
            before[std::size_t(col)] = Trim(cell(g, 1, col));
            ASSERT_NE(before[std::size_t(col)], "") << col;
        }
        const std::string treeRate = Trim(w->Text14->textBytes());
        ASSERT_EQ(treeRate, before[9]);
        ASSERT_TRUE(reachable(w->SSCommand9)); // "Pattern"

        c.act(w);
        for (int col = 5; col <= 12; ++col) {
            const bool goes = std::ranges::count(c.emptied, col) > 0;
            EXPECT_EQ(Trim(cell(g, 1, col)), goes ? "" : before[std::size_t(col)]) << col;
        }
        const bool treesGo = std::ranges::count(c.emptied, 9) > 0;
        EXPECT_EQ(Trim(w->Text14->textBytes()), treesGo ? "" : treeRate);
        EXPECT_EQ(w->Panel3D5->isVisible(), !c.chartGoes);
        EXPECT_EQ(w->lastRun().rows.empty(), c.chartGoes); // what "Pattern" draws

        const std::vector<ReportPage> pages = printed(w);
        if (c.newTest) {
            EXPECT_EQ(printedLine(pages, "1"), std::vector<std::string>{});
            for (const TextRun &r : pages.front().texts)
                EXPECT_EQ(r.text.find(before[5]), std::string::npos) << r.text;
        } else {
            EXPECT_EQ(printedLine(pages, "1"), shownLine(g, 1));
            // "Calculate" fills the row again.
            clickCell(g, 1, 2);
            ASSERT_TRUE(press(w->Command3D6));
            for (int col = 5; col <= 12; ++col)
                EXPECT_NE(Trim(cell(g, 1, col)), "") << col;
            EXPECT_TRUE(reachable(w->SSCommand9));
        }
        Forms::unloadAll();
        settle();
    }
}

// The table's editor writes only into the cell being typed into: "t" ending
// the layout of row 1 moves the editor to row 2, and row 2 keeps its spacing
// and its figures, on screen and on paper.
TEST_F(TypedSpacingsRoad, TheEditorMovingOnWritesIntoNoCell) {
    pizraducd *w = openTestOf894();
    ASSERT_NE(w, nullptr);
    Grid *g = w->Grid1;
    typeAndCalculate(w, 1, "8", "8");
    typeAndCalculate(w, 2, "10", "12");
    const std::vector<std::string> row2 = shownLine(g, 2);
    ASSERT_EQ(row2.size(), 7u); // no layout typed: square
    ASSERT_EQ(row2[1], "10");

    clickCell(g, 1, 4);
    type("t");
    EXPECT_EQ(cell(g, 1, 4), "Tria.");
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(shownLine(g, 2), row2);
    EXPECT_EQ(shownLine(g, 1), (std::vector<std::string>{"1", "8", "8", "Tria."}));
    const std::vector<ReportPage> pages = printed(w);
    EXPECT_EQ(printedLine(pages, "1"), (std::vector<std::string>{"1", "8", "8", "Tria."}));
    EXPECT_EQ(printedLine(pages, "2"), row2);

    // What is typed next goes into the cell the editor moved to. Printing
    // left the focus on "Print or Send to File": the editor takes it back.
    w->Text1->editor()->setFocus(Qt::TabFocusReason);
    type("9");
    EXPECT_EQ(cell(g, 2, 2), "9");
    EXPECT_EQ(Trim(cell(g, 2, 5)), "");
}

// A block of spreadsheet cells pasted into one spacing cell is refused by
// "Calculate", and the results page prints it on its row's line as the
// refusal quotes it: its tabs and line breaks as blanks.
TEST_F(TypedSpacingsRoad, APastedBlockIsPrintedOnItsLine) {
    pizraducd *w = openTestOf894();
    ASSERT_NE(w, nullptr);
    Grid *g = w->Grid1;
    clickCell(g, 1, 3);
    type("8");
    clickCell(g, 1, 2);
    userPaste(w->Text1, QStringLiteral("10\t12\n14\t14\n"));
    settle();
    ASSERT_EQ(cell(g, 1, 2), "10\t12\n14\t14\n");
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    EXPECT_EQ(w->InputError->caption().toStdString(),
              "Row 1 Bet. Sprin.: \"10 12 14 14\" holds a line break or tab between values; "
              "enter one value.");
    const std::vector<ReportPage> pages = printed(w);
    for (const TextRun &r : pages.front().texts)
        EXPECT_EQ(r.text.find_first_of("\t\r\n"), std::string::npos) << r.text;
    EXPECT_EQ(printedLine(pages, "1"), (std::vector<std::string>{"1", "10 12 14", "8"}));
}

} // namespace
