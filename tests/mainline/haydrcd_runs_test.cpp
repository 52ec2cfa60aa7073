// The main/submain window through its controls: keyboard entry, repeated
// runs, US units, large totals, the telescope prefill and printing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/vbtext.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd_fixture.h"
#include "platform/graph.h"
#include "platform/printer_dialog.h"

namespace {

std::string caption(Label *l) {
    return l->caption().toStdString();
}

TEST_F(HaydrcdTest, KeysEndTheEntryAndMoveBetweenCells) {
    QWidget *box = w->Txt1->editor();
    w->Grid1->setTextMatrix(2, 3, "77");
    w->Grid1->clickCell(1, 2);
    keys("100");
    press(box, Qt::Key_Right);
    keys("140");
    EXPECT_EQ(cell(1, 2), "100");
    EXPECT_EQ(cell(1, 3), "140");

    // Tab and Enter go to the next input; past column 7 (the outlets; the
    // head loss is the run's) to the next line, Shift+Tab back. Passing over
    // a cell leaves its text.
    press(box, Qt::Key_Tab);
    keys("10");
    press(box, Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), "10");
    EXPECT_EQ(w->Grid1->Col(), 5);
    for (int i = 0; i < 3; ++i)
        press(box, Qt::Key_Tab);
    EXPECT_EQ(w->Grid1->Row(), 2);
    EXPECT_EQ(w->Grid1->Col(), 2);
    press(box, Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(w->Grid1->Col(), 7);
    // The arrows still reach the head loss.
    press(box, Qt::Key_Right);
    EXPECT_EQ(w->Grid1->Col(), 8);
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Left);
    EXPECT_EQ(w->Grid1->Col(), 3);
    EXPECT_EQ(cell(2, 3), "77");
    keys("5");
    EXPECT_EQ(cell(2, 3), "5");
    EXPECT_EQ(cell(1, 3), "140");

    // On the grid itself the arrows move without editing, and a key typed
    // there starts an entry in the current cell.
    QWidget *grid = w->Grid1->focusProxy();
    press(grid, Qt::Key_Down);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(w->Grid1->Row(), 3);
    EXPECT_EQ(w->Grid1->Col(), 4);
    EXPECT_EQ(cell(3, 4), "");
    press(grid, Qt::Key_4, "4");
    keys("2");
    EXPECT_EQ(cell(3, 4), "42");
}

// Two lines typed as from a list, each ended with Enter: every figure lands
// in its column, the head loss (the run's result) is passed over, and the run
// computes the pipeline as typed, against Hazen-Williams written out here.
TEST_F(HaydrcdTest, APipelineTypedWithTabAndEnterRunsAsTyped) {
    w->Grid1->clickCell(1, 2);
    keys("100\t140\t200\t2\t30\t1\r80\t140\t150\t1\t20\t1\r");
    const std::vector<std::vector<std::string>> typed = {{"100", "140", "200", "2", "30", "1"},
                                                         {"80", "140", "150", "1", "20", "1"}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(cell(r, c), typed[std::size_t(r - 1)][std::size_t(c - 2)]) << r << ", " << c;
        EXPECT_EQ(cell(r, 8), "") << r;
    }
    EXPECT_EQ(w->Grid1->Row(), 3);
    EXPECT_EQ(w->Grid1->Col(), 2);
    EXPECT_EQ(cell(3, 2), "");

    w->Command3D8->click();
    ASSERT_TRUE(lastMessages().isEmpty()) << lastMessages().front().text.toStdString();
    // Hazen-Williams in m3/s and m; line 2's section carries its own 20 m3/h,
    // line 1's both lines' 50; each line's loss is shown cut to 0.1 m.
    const auto loss = [](double q, double d, double l, double rise) {
        return 10.67 * std::pow(q / 3600, 1.852) /
                   (std::pow(140, 1.852) * std::pow(d / 1000, 4.87)) * l +
               rise;
    };
    const double line1 = loss(50, 100, 200, 2), line2 = loss(20, 80, 150, 1);
    EXPECT_NEAR(Val(cell(1, 8)), line1, 0.1);
    EXPECT_NEAR(Val(cell(2, 8)), line2, 0.1);
    EXPECT_EQ(caption(w->Label5), " 11.4");
    EXPECT_NEAR(Val(caption(w->Label5)), Int(line1 * 10) / 10 + Int(line2 * 10) / 10, 0.05);
    EXPECT_EQ(Trim(caption(w->Label6)), "50");
    EXPECT_EQ(Trim(caption(w->Label7)), "350");
    EXPECT_EQ(Trim(caption(w->Label8)), "3");

    // From the head loss, which a click still reaches, Tab goes on to the
    // next line and Shift+Tab back to the outlets.
    QWidget *box = w->Txt1->editor();
    w->Grid1->clickCell(1, 8);
    press(box, Qt::Key_Tab);
    EXPECT_EQ(w->Grid1->Row(), 2);
    EXPECT_EQ(w->Grid1->Col(), 2);
    w->Grid1->clickCell(1, 8);
    press(box, Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(w->Grid1->Row(), 1);
    EXPECT_EQ(w->Grid1->Col(), 7);
}

// In each mode Tab and Enter walk only the cells its run reads: the
// optimal pipe each line's coefficient to its required head loss (its
// diameter is chosen), a telescope line 1 alone, where the walk ends at its
// head loss.
TEST_F(HaydrcdTest, TabAndEnterWalkOnlyTheCellsTheModeReads) {
    struct Case {
        const char *mode;
        int firstCol;
        const char *keys;
        std::vector<std::string> line1, line2; // from firstCol on
        int endRow, endCol;
    };
    const Case cases[] = {
        {"Optimal Pipe", 4, "200\t2\t30\t1\t9\r150\t", {"200", "2", "30", "1", "9"}, {"150"}, 2, 5},
        {"Ideal Telescope", 4, "20\t0\t1\t10\t2\r\r", {"20", "0", "1", "10", "2"}, {""}, 1, 8},
        // The prefill's figures stay where Tab passes over them.
        {"Limited Telescope", 3, "145\t\t\t\t\t\r", {"145", " 20", " 0", " 1", " 10"}, {}, 1, 8},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.mode);
        w->Command3D12->click();
        if (std::string(k.mode) == "Optimal Pipe")
            w->Command3D4->click();
        else if (std::string(k.mode) == "Limited Telescope")
            limitedTelescopeAfterIdealRun();
        else
            w->Command3D5->click();
        w->Grid1->clickCell(1, k.firstCol);
        keys(k.keys);
        for (std::size_t i = 0; i < k.line1.size(); ++i)
            EXPECT_EQ(cell(1, k.firstCol + int(i)), k.line1[i]) << "line 1, " << i;
        for (std::size_t i = 0; i < k.line2.size(); ++i)
            EXPECT_EQ(Trim(cell(2, k.firstCol + int(i))), k.line2[i]) << "line 2, " << i;
        EXPECT_EQ(w->Grid1->Row(), k.endRow);
        EXPECT_EQ(w->Grid1->Col(), k.endCol);
    }
}

TEST_F(HaydrcdTest, ResetShowsTheFirstColumnAndTypingStartsThere) {
    w->Grid1->setLeftCol(5);
    w->Grid1->clickCell(4, 9);
    w->Command3D12->click();
    EXPECT_EQ(w->Grid1->LeftCol(), 1);
    EXPECT_EQ(w->Grid1->TopRow(), 1);
    press(w->Grid1->focusProxy(), Qt::Key_5, "5");
    EXPECT_EQ(cell(1, 2), "5");
}

TEST_F(HaydrcdTest, RunsThatLoseNothingPrintTheirCurve) {
    struct Case {
        const char *name;
        int lines;
        std::array<const char *, 6> line; // D, C, L, rise, q, outlets
        const char *lossCell;
    };
    const Case cases[] = {
        {"falling main", 1, {"100", "140", "10", "-1", "1", "3"}, "-3"},
        {"flat, one outlet", 1, {"100", "140", "10", "0", "1", "1"}, "0"},
        {"tiny flows", 100, {"5000", "140", "10", "0", ".001", "1"}, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->Command3D12->click();
        clearMessages();
        for (int r = 1; r <= c.lines; ++r)
            setLine(r, {c.line[0], c.line[1], c.line[2], c.line[3], c.line[4], c.line[5]});
        w->Command3D8->click();
        EXPECT_EQ(cell(1, 8), c.lossCell);
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        w->print3d->click();
        EXPECT_TRUE(lastMessages().isEmpty());
        ASSERT_EQ(hook.jobs, 1);
        bool curveTitle = false;
        for (const ReportPage &page : hook.lastPages)
            for (const TextRun &t : page.texts)
                curveTitle = curveTitle || t.text == "Head Loss Curve";
        EXPECT_TRUE(curveTitle);
        for (const ReportPage &page : hook.lastPages)
            for (const Drawing &d : page.drawings)
                ASSERT_TRUE(std::isfinite(d.x1) && std::isfinite(d.y1) && std::isfinite(d.x2) &&
                            std::isfinite(d.y2));
    }
    // With no run since Reset there is still nothing to print.
    w->Command3D12->click();
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    w->print3d->click();
    EXPECT_EQ(hook.dialogs, 0);
    EXPECT_EQ(lastMessages().size(), 1);
}

TEST_F(HaydrcdTest, SecondRunWithoutEditsCopiesTheLastLineWithOrWithoutAPipe) {
    std::vector<std::string> totals;
    for (const char *pipeC : {"", "140"}) {
        SCOPED_TRACE(pipeC);
        w->Command3D12->click();
        clearMessages();
        shared().SelectedPipeC = pipeC;
        setLine(1, {"100", "140", "10", "0", "1", "3"});
        w->Command3D8->click();
        w->Command3D8->click();
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(Trim(cell(2, 3)), "140");
        EXPECT_EQ(cell(2, 7), "3");
        totals.push_back(caption(w->Label5) + caption(w->Label7));
    }
    EXPECT_EQ(totals[0], totals[1]);
}

TEST_F(HaydrcdTest, UsRunTwiceShowsTheSameCellsAndTotals) {
    shared().UnitSystem = 1;
    w->Command3D12->click();
    setLine(1, {"50", "140", "328.084", "0", "44.0287", "1"});
    const auto snapshot = [&] {
        std::string s;
        for (int c = 2; c <= 12; ++c)
            s += cell(1, c) + "|";
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            s += caption(l) + "|";
        return s;
    };
    w->Command3D8->click();
    const std::string first = snapshot();
    EXPECT_EQ(cell(1, 4), "328.084");
    EXPECT_EQ(cell(1, 6), "44.0287");
    EXPECT_EQ(cell(1, 8), " 6.5");
    w->Command3D8->click();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(HaydrcdTest, LargeTotalsShowWholeAndLinesBeyondOneHundredAreRefused) {
    for (int r = 1; r <= 100; ++r)
        setLine(r, {"200", "140", "1500", "0", "1", "1"});
    w->Command3D8->click();
    EXPECT_EQ(caption(w->Label7), " 150000");
    // Run again without edits: the table already has the 100 lines a run
    // reads, so no line 101 is added.
    w->Command3D8->click();
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(caption(w->Label7), " 150000");
    EXPECT_EQ(cell(101, 4), "");

    setLine(101, {"200", "140", "1500", "0", "1", "1"});
    w->Command3D8->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_NE(lastMessages().front().text.toStdString().find("Line 101"), std::string::npos);
}

TEST_F(HaydrcdTest, LimitedPrefillTakesTheIdealRunsOwnNumbers) {
    struct Case {
        double unit;
        const char *length, *flow, *loss, *totalLength;
    };
    // 200 outlets 600 m apart, .05 m3/h each; in US units the same pipeline.
    const Case cases[] = {{0, "600", ".05", "30", " 120000"},
                          {1, "1968.504", ".220143", "43.5", " 393701"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        shared().UnitSystem = c.unit;
        w->Command3D12->click();
        w->Command3D5->click();
        handOverClass4();
        setLine(1, {"", "145", c.length, "0", c.flow, "200"});
        w->Grid1->clickCell(1, 8);
        keys(c.loss);
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(caption(w->Label7), c.totalLength);
        const double ideal = Val(caption(w->Label5));

        w->Command3D6->click();
        EXPECT_EQ(cell(1, 7), " 200");
        EXPECT_EQ(Trim(cell(1, 6)), c.flow);
        EXPECT_EQ(cell(1, 5), " 0");
        w->Txt2->setText("1");
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(cell(1, 7), "200");
        // One diameter, the widest of the ideal run: less loss than the ideal.
        EXPECT_GT(Val(caption(w->Label5)), 0.5 * ideal);
        EXPECT_LT(Val(caption(w->Label5)), ideal);
    }
}

// Two lines typed by hand whose total length (350) is no whole multiple of
// line 1's section (200), then a pipe class and "Limited Telescope": the
// prefilled line runs, and the limited run keeps the pipeline's totals.
TEST_F(HaydrcdTest, LimitedTelescopeRunsOnThePrefillOfTwoTypedLines) {
    struct Case {
        double unit;
        const char *flow1, *flow2, *sharedFlow;
        double totalFlow;
    };
    // In US units larger flows, so that line 1's loss (the loss the limited
    // run may spend) exceeds the pipeline's rise of 3 ft.
    const Case cases[] = {{0, "30", "20", " 25", 50}, {1, "150", "100", " 125", 250}};
    for (const Case &k : cases) {
        const double unit = k.unit;
        SCOPED_TRACE(unit);
        shared().UnitSystem = unit;
        w->Command3D12->click();
        clearMessages();
        setLine(1, {"100", "140", "200", "2", k.flow1, "1"});
        setLine(2, {"80", "140", "150", "1", k.flow2, "1"});
        w->Command3D8->click();
        w->Command3D4->click(); // "Optimal Pipe" shows the pipe data base
        handOverClass4();
        w->Command3D6->click();
        // Worked by hand: 350 / 200 = 1.75, the nearest whole count 2; the
        // totals 350, 3 and the flow shared between two sections.
        EXPECT_EQ(cell(1, 7), " 2");
        EXPECT_EQ(cell(1, 4), " 175");
        EXPECT_EQ(cell(1, 5), " 1.5");
        EXPECT_EQ(cell(1, 6), k.sharedFlow);
        w->Txt2->setText("2");
        w->Command3D8->click();
        EXPECT_TRUE(lastMessages().isEmpty())
            << (lastMessages().isEmpty() ? "" : lastMessages().front().text.toStdString());
        EXPECT_FALSE(w->Label13->isVisibleTo(w));
        EXPECT_EQ(Val(caption(w->Label7)), 350);
        EXPECT_EQ(Val(caption(w->Label6)), k.totalFlow);

        // The rows: two sections in all, 350 long, none narrower than line
        // 2's 80 mm (the class has no 80 mm pipe: its next wider one stands).
        int outlets = 0;
        double length = 0;
        for (int r = 1; r < w->Grid1->Rows(); ++r) {
            outlets += int(Val(cell(r, 7)));
            length += Val(cell(r, 10));
            EXPECT_GT(Val(cell(r, 2)), 80) << r;
        }
        EXPECT_EQ(outlets, 2);
        EXPECT_NEAR(length, 350, 1);
        if (unit > 0)
            continue;
        // Against Hazen-Williams written out on its own: the far section
        // carries 25 m3/h, the inlet one 50, each 175 m rising 1.5 m.
        const double c = Val(cell(1, 3));
        const auto loss = [c](double q, double d) {
            const double g =
                10.67 * std::pow(q / 3600, 1.852) / (std::pow(c, 1.852) * std::pow(d / 1000, 4.87));
            return g * 175 + 1.5;
        };
        std::vector<double> sections; // diameters from the inlet on
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int k = 0; k < int(Val(cell(r, 7))); ++k)
                sections.push_back(Val(cell(r, 2)));
        ASSERT_EQ(sections.size(), 2u);
        const double reference = loss(50, sections[0]) + loss(25, sections[1]);
        EXPECT_NEAR(Val(caption(w->Label5)), reference, 0.01 * reference + 0.1);
    }
}

TEST_F(HaydrcdTest, LimitedCurveStartsAtItsRowsLossAndReachesZeroAtTheEnd) {
    w->Command3D5->click();
    handOverClass4();
    setLine(1, {"", "145", "20", "0", "1", "10"});
    w->Grid1->clickCell(1, 8);
    keys("2");
    w->Command3D8->click();
    w->Command3D6->click();
    w->Txt2->setText("2");
    w->Command3D8->click();
    ASSERT_TRUE(lastMessages().isEmpty());
    double rows = 0;
    for (int r = 1; r < w->Grid1->Rows(); ++r)
        rows += Val(cell(r, 8));
    EXPECT_EQ(caption(w->Label5), Str(Int(rows * 10 + 0.5) / 10));
    const int n = w->Graph1->NumPoints();
    EXPECT_GT(w->Graph1->value(1, n - 1), 0);
    EXPECT_NEAR(w->Graph1->value(1, n), 0, 1e-9);
}

// The curve of each mode in both units starts at the total loss shown and
// reaches 0 exactly at the far end: its last step drops by the far section's
// own loss per metre (per foot), worked here from Hazen-Williams written
// out on its own.
TEST_F(HaydrcdTest, CurveRunsFromTheTotalLossToZeroAtTheFarEnd) {
    // The far section as typed or prefilled (m3/h or gpm, m or ft); its pipe
    // is read from the last row, and a loss cell may be off by `cellRounding`.
    struct FarSection {
        double flow, length, rise, cellRounding;
    };
    const auto expectCurveEnds = [&](const char *what, double unit, FarSection far) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(lastMessages().isEmpty());
        const bool us = unit > 0;
        int last = 1;
        while (last + 1 < w->Grid1->Rows() && Val(cell(last + 1, 2)) > 0)
            ++last;
        const double d = Val(cell(last, 2)) / 1000, c = Val(cell(last, 3));
        // Hazen-Williams in m3/s and m: loss per length (m per m, ft per ft).
        const double q = far.flow / 3600 * (us ? 0.3048 * 0.3048 * 0.3048 / 7.48052 * 60 : 1);
        const double friction =
            10.67 * std::pow(q, 1.852) / (std::pow(c, 1.852) * std::pow(d, 4.87));
        // A metre of head is shown as 1.450377 psi.
        const double perStep = (friction + far.rise / far.length) * (us ? 1.450377 * 0.3048 : 1);

        const int points = w->Graph1->NumPoints();
        EXPECT_EQ(points, Val(caption(w->Label7)) + 1); // the inlet, then one a metre (foot)
        EXPECT_NEAR(w->Graph1->value(1, 1), Val(caption(w->Label5)), 0.05 + 1e-9);
        EXPECT_EQ(w->Graph1->value(1, points), 0);
        EXPECT_NEAR(w->Graph1->value(1, points - 1), perStep,
                    0.01 * perStep + far.cellRounding / far.length);
    };
    // Two typed lines 350 long, then their optimal pipes and two limited
    // diameters. The coefficient typed is the pipe's, which the optimal run
    // sizes a line's first section with. In US units larger flows, so that
    // the limited run has loss to spend above the rise.
    struct Case {
        double unit;
        const char *flow1, *flow2;
        double flow2Value, limitedFlow, headLossCell; // truncated metric cells are off up to .1
    };
    const Case cases[] = {{0, "30", "20", 20, 25, 0.1}, {1, "150", "100", 100, 125, 0.05}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.unit);
        shared().UnitSystem = k.unit;
        w->Command3D12->click();
        clearMessages();
        setLine(1, {"100", "145", "200", "2", k.flow1, "1"});
        setLine(2, {"80", "145", "150", "1", k.flow2, "1"});
        w->Command3D8->click();
        expectCurveEnds("Head Loss", k.unit, {k.flow2Value, 150, 1, k.headLossCell});
        w->Command3D4->click();
        handOverClass4();
        w->Command3D8->click();
        expectCurveEnds("Optimal Pipe", k.unit, {k.flow2Value, 150, 1, 0.05});
        w->Command3D6->click();
        w->Txt2->setText("2");
        w->Command3D8->click();
        // Two sections of 175 rising 1.5 each; metric cells to .01.
        expectCurveEnds("Limited Telescope", k.unit,
                        {k.limitedFlow, 175, 1.5, k.unit ? 0.05 : 0.005});
    }
    // Ten outlets 20 m apart on an ideal telescope; its cells are to .01 m.
    shared().UnitSystem = 0;
    w->Command3D12->click();
    w->Command3D5->click();
    handOverClass4();
    setLine(1, {"", "145", "20", "0", "1", "10"});
    w->Grid1->clickCell(1, 8);
    keys("2");
    w->Command3D8->click();
    expectCurveEnds("Ideal Telescope", 0, {1, 20, 0, 0.005});
}

// A US telescope shows its total loss as the pipeline's loss rounded once,
// each segment's loss converted once, its section rise as typed and its
// total rise as the typed section rise times its sections, against
// Hazen-Williams worked here section by section from the inlet.
TEST_F(HaydrcdTest, UsTelescopeShowsItsLossRoundedOnceAndItsRiseAsTyped) {
    struct Case {
        const char *name;
        bool limited;
        std::array<const char *, 4> line; // section length (ft), rise (ft), gpm, outlets
        const char *required;             // psi, typed for the ideal run
    };
    const Case cases[] = {
        {"ideal, level", false, {"65.6168", "0", "4.40287", "10"}, "2.9"},
        {"ideal, rising", false, {"65.6168", ".5", "4.40287", "10"}, "9.9"},
        // The prefill of two typed lines, 350 ft and 250 gpm in all.
        {"limited", true, {"175", "1.5", "125", "2"}, nullptr},
    };
    shared().UnitSystem = 1;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        w->Command3D12->click();
        clearMessages();
        if (k.limited) {
            setLine(1, {"100", "140", "200", "2", "150", "1"});
            setLine(2, {"80", "140", "150", "1", "100", "1"});
            w->Command3D8->click();
            w->Command3D4->click();
            handOverClass4();
            w->Command3D6->click();
            for (int c = 4; c <= 7; ++c)
                ASSERT_EQ(Trim(cell(1, c)), k.line[std::size_t(c - 4)]);
            w->Txt2->setText("2");
        } else {
            w->Command3D5->click();
            handOverClass4();
            setLine(1, {"", "145", k.line[0], k.line[1], k.line[2], k.line[3]});
            w->Grid1->clickCell(1, 8);
            keys(k.required);
        }
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty());

        // Hazen-Williams in metres per 1000 m for Q in m3/h and D in mm. A
        // foot is 0.3048 m, a US gallon 3.785411784 l, and a metre of head
        // shows as 1.450377 psi (a bar taken as 10 m).
        const double length = Val(k.line[0]) * 0.3048, rise = Val(k.line[1]) * 0.3048;
        const double q = Val(k.line[2]) * 3.785411784 * 60 / 1000;
        const int outlets = int(Val(k.line[3]));
        const double psi = 1.450377, tolerance = 0.05 + 1e-6;
        int section = 0; // counted from the inlet
        double total = 0;
        for (int r = 1; r < w->Grid1->Rows(); ++r) {
            const int n = int(Val(cell(r, 7)));
            const double d = Val(cell(r, 2)), c = Val(cell(r, 3));
            double loss = 0;
            for (int i = 0; i < n; ++i, ++section) {
                const double flow = (outlets - section) * q;
                loss += 1.131e12 * std::pow(flow / c, 1.852) / std::pow(d, 4.872) * length / 1000 +
                        rise;
            }
            total += loss;
            // A row's loss is rounded so that the rows add up to the total:
            // within 0.1 psi of its own.
            EXPECT_NEAR(Val(cell(r, 8)), loss * psi, 2 * tolerance) << "row " << r;
            EXPECT_EQ(Val(cell(r, 5)), Val(k.line[1])) << "row " << r;
            EXPECT_EQ(Val(cell(r, 11)), n * Val(k.line[1])) << "row " << r;
        }
        EXPECT_EQ(section, outlets);
        EXPECT_NEAR(Val(caption(w->Label5)), total * psi, tolerance);
    }
}

TEST_F(HaydrcdTest, ARunInAnotherModeComputesTheLinesAsTheyAre) {
    setLine(1, {"100", "140", "50", "0", "2", "3"});
    setLine(2, {"80", "140", "50", "0", "2", "3"});
    w->Command3D8->click();
    w->Command3D4->click();
    handOverClass4();
    w->Command3D8->click();
    ASSERT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(cell(3, 4), "");
    EXPECT_EQ(caption(w->Label7), " 300  ");
}

// Every US telescope road shows rows that add up to the totals below the
// graph, and each column what its heading says: a segment's section slope
// is the rise of one section, its total slope that of all its sections.
// The totals themselves are checked against the pipeline worked out here.
TEST_F(HaydrcdTest, UsTelescopeRowsAddUpToTheTotals) {
    struct Case {
        const char *name;
        bool limited;                     // the prefill of two typed lines
        std::array<const char *, 4> line; // section length (ft), rise (ft), gpm, outlets
        const char *required;             // psi, typed for the ideal run
        const char *limitedCount;         // typed after the prefill, or none
    };
    const Case cases[] = {
        {"ideal, 4 in. SDR 17", false, {"50", ".5", "5", "10"}, "5", nullptr},
        {"limited after it", false, {"50", ".5", "5", "10"}, "5", "2"},
        {"ideal, odd figures", false, {"33.3", ".37", "3.3", "7"}, "6", nullptr},
        {"limited, two typed lines", true, {"175", "1.5", "125", "2"}, nullptr, "2"},
    };
    shared().UnitSystem = 1;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        w->Command3D12->click();
        clearMessages();
        if (k.limited) {
            setLine(1, {"100", "140", "200", "2", "150", "1"});
            setLine(2, {"80", "140", "150", "1", "100", "1"});
            w->Command3D8->click();
            w->Command3D4->click();
            handOverPipeOf("USA", 5, 1, "4");
        } else {
            w->Command3D5->click();
            handOverPipeOf("USA", 5, 1, "4");
            setLine(1, {"", "", k.line[0], k.line[1], k.line[2], k.line[3]});
            w->Grid1->clickCell(1, 8);
            keys(k.required);
            w->Command3D8->click();
            ASSERT_TRUE(lastMessages().isEmpty());
        }
        if (k.limitedCount) {
            w->Command3D6->click();
            for (int c = 4; c <= 7; ++c)
                ASSERT_EQ(Trim(cell(1, c)), k.line[std::size_t(c - 4)]);
            w->Txt2->setText(k.limitedCount);
            w->Command3D8->click();
        }
        ASSERT_TRUE(lastMessages().isEmpty());
        ASSERT_FALSE(w->Label13->isVisibleTo(w));

        const double length = Val(k.line[0]), rise = Val(k.line[1]), flow = Val(k.line[2]);
        const int outlets = int(Val(k.line[3]));
        // Columns 8 to 11 summed over the rows: head loss, flow, length, rise.
        std::array<double, 4> sums{};
        int sections = 0;
        for (int r = 1; r < w->Grid1->Rows(); ++r) {
            SCOPED_TRACE(r);
            const int n = int(Val(cell(r, 7)));
            sections += n;
            // Each row within one unit of its last digit of its own figure:
            // rises to 0.01 ft, lengths to the foot, flows to 0.1 gpm.
            EXPECT_EQ(Val(cell(r, 5)), rise);
            EXPECT_LT(std::abs(Val(cell(r, 11)) - n * rise), 0.01);
            EXPECT_LT(std::abs(Val(cell(r, 10)) - n * length), 1);
            EXPECT_LT(std::abs(Val(cell(r, 9)) - n * flow), 0.1);
            for (int c = 8; c <= 11; ++c)
                sums[std::size_t(c - 8)] += Val(cell(r, c));
        }
        EXPECT_EQ(sections, outlets);
        Label *totals[] = {w->Label5, w->Label6, w->Label7, w->Label8};
        for (int c = 8; c <= 11; ++c)
            EXPECT_NEAR(sums[std::size_t(c - 8)], Val(caption(totals[c - 8])), 1e-9)
                << "column " << c;
        // The totals of the pipeline: its flow to 0.1 gpm, length to the
        // foot, rise to 0.01 ft.
        EXPECT_NEAR(Val(caption(w->Label6)), Int(10 * outlets * flow + 0.5) / 10, 1e-9);
        EXPECT_NEAR(Val(caption(w->Label7)), Int(outlets * length + 0.5), 1e-9);
        EXPECT_NEAR(Val(caption(w->Label8)), Int(100 * outlets * rise + 0.5) / 100, 1e-9);
    }
}

// A required loss that the rise alone uses up is refused with the label's
// words, the figures to go by (the loss line 1 may have and its rise, in the
// window's units) and what to type. The prefill leaves no figure of the last
// run on show. The loss typed as the message says, then "Run", sizes the
// pipeline as the limited telescope still chosen: no section is narrower than
// line 2's 80 mm (in US units the class's 4" is the first that wide, and the
// whole pipeline takes it).
TEST_F(HaydrcdTest, ElevationErrorSaysWhatToTypeAndThatRuns) {
    struct Case {
        double unit;
        const char *loss, *flow1, *flow2; // loss: typed before the runs, or the prefill's
        const char *figures;
        const char *typed, *diameter1, *diameter2; // as the message says, and its result
    };
    const Case cases[] = {
        {1, "", "30", "20",
         "Line 1 may lose 1.1 psi; its rise of 3 ft takes 1.33 psi. Type a Head Loss above "
         "1.33 psi in line 1.",
         "2", "100.84", ""},
        {0, "2.5", "30", "20",
         "Line 1 may lose 2.5 m; its rise takes 3 m. Type a Head Loss above 3 m in line 1.", "6",
         "129.2", "101.6"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.unit);
        shared().UnitSystem = k.unit;
        w->Command3D12->click();
        clearMessages();
        setLine(1, {"100", "140", "200", "2", k.flow1, "1"});
        setLine(2, {"80", "140", "150", "1", k.flow2, "1"});
        if (*k.loss) {
            w->Grid1->clickCell(1, 8);
            keys(k.loss);
        }
        w->Command3D8->click();
        w->Command3D4->click(); // "Optimal Pipe"
        if (k.unit > 0)
            handOverPipeOf("USA", 5, 1, "4"); // 4" SDR 17
        else
            handOverClass4();
        w->Command3D6->click(); // "Limited Telescope"
        if (*k.loss)
            EXPECT_EQ(Trim(cell(1, 8)), k.loss);
        for (int c = 9; c <= 12; ++c)
            EXPECT_EQ(Trim(cell(1, c)), "") << "line 1, column " << c;
        for (int c = 4; c <= 12; ++c)
            EXPECT_EQ(Trim(cell(2, c)), "") << "line 2, column " << c;
        EXPECT_EQ(Trim(cell(2, 2)), "80");
        w->Txt2->setText("2");
        w->Command3D8->click();
        ASSERT_TRUE(w->Label13->isVisibleTo(w));
        EXPECT_EQ(caption(w->Label13),
                  std::string("     -Error-      Reqruid Head Loss Must Exceed Elevation Loss ") +
                      k.figures);

        w->Grid1->clickCell(1, 8);
        keys(k.typed);
        w->Command3D8->click();
        EXPECT_FALSE(w->Label13->isVisibleTo(w));
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(Trim(cell(1, 2)), k.diameter1);
        EXPECT_EQ(Trim(cell(2, 2)), k.diameter2);
    }
}

// The limited telescope on two typed lines, then a cell changed before its
// Run: a coefficient no pipe has is refused before the run, naming its line
// and column, while one that still gives finite figures runs on to the class
// check; a diameter missing from the lines the count takes is named with the
// way to put one there, and that way runs; a line no pipe of the class is wide
// enough for says what to change. Nothing on the window ever reads "Inf".
TEST_F(HaydrcdTest, LimitedRunsShowNoInfinityAndSayWhatToChange) {
    struct Case {
        double unit;
        int column; // of line 1
        const char *typed, *says;
    };
    const char *cDue = "Line 1, Fricti Parame (c.) is too small: this line's head loss would be "
                       "beyond any number. Pipes have a coefficient C from about 40 to 150.";
    const char *widerClass = ". Choose a class with larger pipes in \"Pipe  Standard \", or type "
                             "less flow or length in line 1.";
    const char *noDiameter =
        "Line 1, I.D   (mm.) holds no diameter: the limited telescope keeps the "
        "diameters the lines show. Put a pipe into line 1 with \"Insert \".";
    const Case cases[] = {
        {0, 3, "1e-300", cDue},
        {1, 3, "1e-300", cDue},
        // Finite, if beyond any pipe: the class check speaks.
        {0, 3, "1e-100", widerClass},
        {0, 6, "5000", "Line 2: no pipe of the chosen class reaches the ideal inner diameter of "},
        {1, 6, "20000", widerClass},
        {0, 2, "", noDiameter},
        {1, 2, "", noDiameter},
    };
    const auto spellsInf = [](const std::string &t) {
        return t.find("Inf") != std::string::npos || t.find("inf") != std::string::npos ||
               t.find("NaN") != std::string::npos;
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::to_string(k.unit) + " line 1 column " + std::to_string(k.column) + " = " +
                     k.typed);
        shared().UnitSystem = k.unit;
        w->Command3D12->click();
        setLine(1, {"100", "140", "200", "2", k.unit > 0 ? "150" : "30", "1"});
        setLine(2, {"80", "140", "150", "1", k.unit > 0 ? "100" : "20", "1"});
        w->Command3D8->click();
        w->Command3D4->click(); // "Optimal Pipe"
        handOverClass4();
        w->Command3D6->click(); // "Limited Telescope"
        w->Txt2->setText("2");
        if (k.column == 2)
            w->Grid1->setTextMatrix(1, 2, k.typed); // no key reaches the fixed column
        else
            type(1, k.column, k.typed);
        clearMessages();
        w->Command3D8->click();
        ASSERT_EQ(lastMessages().size(), 1);
        const std::string said = lastMessages().front().text.toStdString();
        EXPECT_NE(said.find(k.says), std::string::npos) << said;
        EXPECT_FALSE(spellsInf(said)) << said;
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            EXPECT_FALSE(spellsInf(caption(l))) << caption(l);
        for (int r = 1; r < w->Grid1->Rows(); ++r)
            for (int c = 2; c <= 15; ++c)
                EXPECT_FALSE(spellsInf(cell(r, c))) << r << ", " << c << ": " << cell(r, c);
        if (k.column != 2)
            continue;
        // As the message says: line 1 selected, the pipe inserted, Run.
        w->Grid1->clickCell(1, 3);
        w->Command3D7->click(); // "Insert "
        clearMessages();
        w->Command3D8->click();
        EXPECT_TRUE(lastMessages().isEmpty())
            << (lastMessages().isEmpty() ? "" : lastMessages().front().text.toStdString());
        EXPECT_GT(Val(cell(1, 2)), 0);
    }
}

// A run that ends refused, or in the elevation error, shows neither the
// totals nor the curve of the run before it, and "Print" then says that
// there is nothing to print instead of printing them under the new lines.
TEST_F(HaydrcdTest, ARefusedRunLeavesNothingToPrint) {
    struct Case {
        const char *what;
        bool elevation; // else data beyond line 100
    };
    const Case cases[] = {{"data beyond line 100", false},
                          {"a head loss not above the rise", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->Command3D12->click(); // "Reset"
        setLine(1, {"50", "140", "100", "0", "10", "1"});
        w->Command3D8->click(); // "Run"
        ASSERT_FALSE(Trim(caption(w->Label5)).empty());
        ASSERT_GT(w->Graph1->NumPoints(), 1);

        if (c.elevation) {
            handOverClass4();
            w->Command3D4->click(); // "Optimal Pipe"
            setLine(1, {"", "145", "20", "1", "2", "3", "3"});
        } else {
            setLine(101, {"50", "140", "100", "0", "10", "1"});
        }
        clearMessages();
        w->Command3D8->click();
        for (Label *l : {w->Label5, w->Label6, w->Label7, w->Label8, w->Label12})
            EXPECT_EQ(caption(l), "") << l->objectName().toStdString();
        for (int i = 1; i <= w->Graph1->NumPoints(); ++i)
            EXPECT_EQ(w->Graph1->value(1, i), 0) << "curve point " << i;

        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        w->print3d->click();
        EXPECT_EQ(hook.dialogs, 0);
        ASSERT_EQ(lastMessages().size(), 1);
        EXPECT_EQ(lastMessages().front().text, "Nothing to print: Run the analysis first.");
    }
}

} // namespace
