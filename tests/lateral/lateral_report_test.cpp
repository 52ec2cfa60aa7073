// The printed lateral report, read from the recording printer.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shared_state.h"
#include "common/report_printer.h"
#include "lateral/lateral_report.h"
#include "lateral/result_texts.h"

namespace {

using Row = std::array<std::string, 5>;

// Prints the lateral report into a recording printer and checks the recorded text, fonts,
// positions and page numbers instead of paper. SetUp resets the process-wide shared state and
// fills it, together with the inputs struct, with one finished metric dripline run; a test then
// alters the few fields it is about and calls printLateralReport. The report draws on both
// sources, so a change of product often touches both. The printer gathers pages over its whole
// life, so a test that prints again first assigns a new ReportPrinter, or text from the earlier
// report could satisfy or spoil the later checks.
class LateralReportTest : public ::testing::Test {
protected:
    // The shared state outlives a single test, so the reset must come before the assignments;
    // otherwise a unit system or nozzle set by one test would leak into the next. Several result
    // texts keep a leading blank on purpose, because the expected lines show where the report
    // trims it and where it does not.
    void SetUp() override {
        resetSharedState();
        SharedState &s = shared();
        s.UnitSystem = 0;
        s.SelectedModel = "16/2";
        s.ProductCode = 16.2;
        s.EmitterK = 0.7;
        s.TargetPercent = 10;
        s.ResultLateralLength = " 150";
        s.ResultEmitterCount = " 500";
        s.ResultLateralDischarge = " 1234.6";
        s.ResultMinDischarge = " 1.52";
        s.ResultMaxDischarge = " 1.68";
        s.ResultMeanDischarge = " 1.6";
        // Without this flag the report refuses to print, so every test that expects output depends
        // on it.
        in.runDone = true;
        in.txtd = "16 mm";
        in.txtm = " .3";
        in.txtp = "1";
        in.Label2 = "Flow Variation (%)";
        in.sugtxt = "Type of Pipe   Vek 4735 16/";
        in.ProductTypeText = "Vek 4735 16/";
        in.rows = {{"0", " 1", " 1.6", "0", " 0"}, {" 150", " .95", " 1.52", "-5", " 0"}};
    }
    // Every recorded line of every page, joined.
    std::vector<std::string> allLines() const {
        std::vector<std::string> out;
        for (int pg = 0; pg < p.pageCount(); ++pg)
            for (const std::string &l : p.lines(pg))
                out.push_back(l);
        return out;
    }
    // Matches a substring of a recorded line on any page. A positive check may therefore give just
    // the start of a line, while a negative one proves that the text appears nowhere in the
    // report.
    bool hasLine(const std::string &text) const {
        const auto lines = allLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &l) { return l.find(text) != std::string::npos; });
    }
    ReportPrinter p;
    LateralReportInputs in;
};

// With no note in the inputs, the first page holds 41 rows and later pages 42, so 100 rows split
// as 41 + 42 + 17.
TEST_F(LateralReportTest, HundredRowsFillThreePages) {
    in.rows.clear();
    for (int r = 1; r <= 100; ++r)
        in.rows.push_back({"r" + std::to_string(r), " 1.2", " 1.6", "-1", " 0"});
    ASSERT_TRUE(printLateralReport(p, shared(), in));
    EXPECT_TRUE(p.ended());
    ASSERT_EQ(p.pageCount(), 3);
    const auto pageOf = [&](int r) {
        // The blank after the number keeps "r1 " from matching "r10" or "r100"; it is found
        // because the report pads its table cells. A row that was not printed gives page -1, which
        // fails the comparison instead of reading an empty result.
        const auto hit = p.findText("r" + std::to_string(r) + " ");
        return hit ? hit->page : -1;
    };
    for (int r : {1, 41})
        EXPECT_EQ(pageOf(r), 0) << r;
    // Rows 42 and 83 are the first and last of the second page (41 + 42 = 83), so a page break
    // that is off by one row in either direction shows up here or in the neighbouring checks.
    for (int r : {42, 83})
        EXPECT_EQ(pageOf(r), 1) << r;
    for (int r : {84, 100})
        EXPECT_EQ(pageOf(r), 2) << r;

    // Pages 2 and 3 carry their numbered line above "Lateral Table".
    for (int pg : {1, 2}) {
        const auto lines = p.lines(pg);
        const std::string want = "Pag No.- " + std::to_string(pg + 1) + " ";
        const auto num = std::find_if(lines.begin(), lines.end(), [&](const std::string &l) {
            return l.find(want) != std::string::npos;
        });
        // Unlike the substring search for the page number, this needs a line that is exactly the
        // heading.
        const auto table = std::find(lines.begin(), lines.end(), "Lateral Table");
        ASSERT_NE(num, lines.end()) << pg;
        ASSERT_NE(table, lines.end()) << pg;
        EXPECT_LT(num - lines.begin(), table - lines.begin());
    }
    // Printing also leaves the number of the last page in the shared state.
    EXPECT_EQ(shared().PageNumber, Variant(3));
    EXPECT_EQ(p.findText("          Pag No. 1")->page, 0);
}

// Tables of a length just at a page's end, with and without the two lines of
// a fixed-inlet note above them: every row once, in order, each page within
// its sheet and no page holding a row alone, against a plain model of the
// pages. The first page takes 41 rows or what its sheet has room for below
// the table heads, every later page 42; a lone last row takes one row of the
// page before with it.
TEST_F(LateralReportTest, TablePagesCountEveryLineAndKeepNoRowAlone) {
    // Cuts a note at its line feeds. Text after the last one is always added, so an empty note
    // would give one empty line; the caller checks for that case before it splits.
    const auto split = [](std::string note) {
        std::vector<std::string> lines;
        for (std::size_t at; (at = note.find('\n')) != std::string::npos; note.erase(0, at + 1))
            lines.push_back(note.substr(0, at));
        lines.push_back(note);
        return lines;
    };
    const auto marker = [](int r) { return "r" + std::to_string(r) + " "; };
    for (const char *note : {"", kFixedInletNote}) {
        // Rows that fit on the first page below the heads of its table.
        in.note = note;
        // A trial print with one row shows where the table body starts, which depends on the
        // height of the note above it. The row capacity of the first page is then derived from
        // that position.
        in.rows = {{marker(1), " 1", " 1.6", "0", " 0"}};
        p = ReportPrinter();
        ASSERT_TRUE(printLateralReport(p, shared(), in));
        const double top = p.findText(marker(1))->run.y;
        const double line = ReportPrinter::lineHeightAt(8);
        // The cast drops a part row: room for 38.6 lines gives 38 rows, and room for 50 is still
        // capped at 41.
        const int first = std::min(41, int((p.pageHeight() - top) / line));
        SCOPED_TRACE(std::string("note \"") + note + "\", " + std::to_string(first) + " rows");
        if (*note)
            EXPECT_LT(first, 41); // the note's lines take room from the table
        // The counts sit around each page break. With first = 41 they are 40, 41, 42, 43, 83 and
        // 84, plus a short table of 3: a page not quite full, exactly full, one row over, two rows
        // over, two full pages, and one row over those.
        for (int rows : {first - 1, first, first + 1, first + 2, first + 42, first + 43, 3}) {
            SCOPED_TRACE(std::to_string(rows) + " rows");
            std::vector<int> want;
            for (int left = rows; left > 0;) {
                const int take = std::min(left, want.empty() ? first : 42);
                want.push_back(take);
                left -= take;
            }
            // A lone last row pulls one row over from the page before: 42 rows give 41 + 1, which
            // becomes 40 + 2, and 84 give 41 + 42 + 1, which becomes 41 + 41 + 2. The size test
            // matters because a single page has no earlier page to borrow from.
            if (want.size() > 1 && want.back() == 1) {
                want[want.size() - 2] -= 1;
                want.back() += 1;
            }

            in.rows.clear();
            for (int r = 1; r <= rows; ++r)
                in.rows.push_back({marker(r), " 1.2", " 1.6", "-1", " 0"});
            p = ReportPrinter();
            ASSERT_TRUE(printLateralReport(p, shared(), in));
            // Sized by the pages really printed, so a surplus page without rows leaves a zero here
            // and fails the comparison with the model.
            std::vector<int> got(std::size_t(p.pageCount()), 0);
            int lastPage = 0;
            for (int r = 1; r <= rows; ++r) {
                const auto hits = p.findAll(marker(r));
                // Exactly one hit means the row was neither lost nor repeated at a page break. It
                // must be asserted before hits[0] is read.
                ASSERT_EQ(hits.size(), 1u) << r;
                ASSERT_GE(hits[0].page, lastPage) << r;
                lastPage = hits[0].page;
                ++got[std::size_t(lastPage)];
            }
            EXPECT_EQ(got, want);
            // Every line on its sheet; the pages numbered in order.
            for (int pg = 0; pg < p.pageCount(); ++pg)
                for (const TextRun &t : p.pages()[std::size_t(pg)].texts)
                    EXPECT_LE(t.y + ReportPrinter::lineHeightAt(t.font.size), p.pageHeight())
                        << pg << " " << t.text;
            // The first page writes its number without the dash, as "Pag No. 1", so the dashed
            // form occurs once on each later page.
            EXPECT_EQ(int(p.findAll("Pag No.-").size()), p.pageCount() - 1);
            for (int pg = 1; pg < p.pageCount(); ++pg) {
                const auto lines = p.lines(pg);
                const std::string want = "Pag No.- " + std::to_string(pg + 1) + " ";
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &l) {
                    return l.find(want) != std::string::npos;
                })) << pg;
            }
            // The note closes the summary on the first page, line by line.
            const std::vector<std::string> lines = p.lines(0);
            auto at = lines.begin();
            for (const std::string &l : *note ? split(note) : std::vector<std::string>{}) {
                // Each search resumes at the previous hit, so the note's lines must appear in
                // their own order.
                at = std::find(at, lines.end(), l);
                EXPECT_NE(at, lines.end()) << l;
            }
        }
    }
}

TEST_F(LateralReportTest, TitleBlockAndDriplineSection) {
    ASSERT_TRUE(printLateralReport(p, shared(), in));
    const auto maker = p.findText("VimroZov Irrigation Systems Israel ");
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->run.x, 1500);
    EXPECT_EQ(maker->run.font.size, 24);
    EXPECT_TRUE(maker->run.font.italic && maker->run.font.underline);
    EXPECT_EQ(p.findText("Hydraulic Inquiry")->run.font.size, 20);
    EXPECT_EQ(p.findText("Results For Tested Lateral")->run.font.size, 16);

    EXPECT_TRUE(hasLine("Vek 4735 16/"));
    EXPECT_TRUE(hasLine("Dripper  Spacings          \t.3 m"));
    EXPECT_TRUE(hasLine("Operating Pressure         \t1 bar"));
    EXPECT_TRUE(hasLine("% FV Selected-No More Than   10"));
    EXPECT_TRUE(hasLine("Length Of Lateral          \t150 m"));
    // The dripline section rounds the discharge to a whole number, 1234.6 to 1235, and keeps the
    // leading blank; the length and the dripper flows are printed without theirs.
    EXPECT_TRUE(hasLine("Lateral Discharge          \t 1235 l/hr"));
    EXPECT_TRUE(hasLine("Dripper Flow Minimum       \t1.52 l/hr"));
    EXPECT_TRUE(hasLine("Drippers Flow Average      \t1.6 l/hr"));
    const auto caption = p.findText("Number Of Drippers");
    EXPECT_EQ(caption->run.x, 1000);
    EXPECT_EQ(caption->run.font.size, 12);
    EXPECT_FALSE(caption->run.font.underline);
}

// The Label2 text decides the criterion line: flow variation is an upper limit ("No More Than"),
// uniformity a lower one ("No Less Than"). The second print changes only the selected model, which
// is enough to drop the pipe size line and to add "-PC" to the type.
TEST_F(LateralReportTest, DriplineLinesByModelCriterionAndCode) {
    SharedState &s = shared();
    s.SelectedModel = "Tavik Vek 2 lh";
    in.sugtxt = "Tavik Vek 2 lh      ";
    in.Label2 = "E.  Uniformity (%)";
    s.TargetPercent = 90;
    s.ProductCode = 0;
    ASSERT_TRUE(printLateralReport(p, s, in));
    EXPECT_TRUE(hasLine("Lateral Pipe Size          \t16 mm"));
    EXPECT_TRUE(hasLine("Type Of Dripline           \tTavik Vek 2 lh"));
    EXPECT_TRUE(hasLine("% EU Selected-No Less Than   90"));
    EXPECT_FALSE(hasLine("Dripper Flow Minimum"));
    EXPECT_FALSE(hasLine("Dripper Flow Maximum"));
    EXPECT_TRUE(hasLine("Drippers Flow Average"));

    p = ReportPrinter();
    s.SelectedModel = "20/2.2";
    ASSERT_TRUE(printLateralReport(p, s, in));
    EXPECT_TRUE(hasLine("Type Of Dripline           \t20/2.2-PC"));
    EXPECT_FALSE(hasLine("Lateral Pipe Size"));
}

TEST_F(LateralReportTest, SprinklerSectionByUnits) {
    SharedState &s = shared();
    s.EmitterK = 0;
    s.SelectedModel = "Rain 33";
    s.SelectedNozzle = "5x3";
    s.ProductCode = 33;
    in.txtd = "63 mm";
    in.txtm = "12";
    ASSERT_TRUE(printLateralReport(p, s, in));
    EXPECT_TRUE(hasLine("Pipe Diameter        \t63 mm"));
    EXPECT_TRUE(hasLine("Model / Nozzle Selected    \tRain 33 / 5x3"));
    EXPECT_TRUE(hasLine("Spacings Between Sprinklers\t12 m"));
    // Metric sprinkler discharge is shown in cubic metres: 1234.6 l/hr / 1000 = 1.2346 m3/hr.
    EXPECT_TRUE(hasLine("Lateral Discharge          \t 1.2346 m3/hr"));
    EXPECT_TRUE(hasLine("Sprinkler Flow Minimum     \t1.52 l/hr"));
    EXPECT_FALSE(hasLine("FV Selected"));

    p = ReportPrinter();
    s.UnitSystem = 2;
    ASSERT_TRUE(printLateralReport(p, s, in));
    // The same stored text now appears undivided with a gpm label: unit system 2 changes the
    // wording and not the number.
    EXPECT_TRUE(hasLine("Lateral Discharge          \t 1234.6    gpm"));
    EXPECT_TRUE(hasLine("( ft)\t(psi)\t(gpm)\t( % )\t( ft)"));

    // A compensated micro-sprinkler carries its flow in the nozzle text.
    p = ReportPrinter();
    s.UnitSystem = 0;
    // ProductCode is still 33 from above, so the model text alone brings about this form, where
    // the nozzle text 35 is printed as the flow in l/hr.
    s.SelectedModel = "3970";
    s.SelectedNozzle = "35";
    ASSERT_TRUE(printLateralReport(p, s, in));
    EXPECT_TRUE(hasLine("Model                      \t3970-PC 35 l/hr"));
    EXPECT_FALSE(hasLine("Sprinkler Flow Minimum"));

    // US dripline units in a sprinkler section: only the lines that apply.
    p = ReportPrinter();
    s.UnitSystem = 1;
    ASSERT_TRUE(printLateralReport(p, s, in));
    EXPECT_TRUE(hasLine("Number Of Sprinklers"));
    EXPECT_FALSE(hasLine("Spacings Between Sprinklers"));
    EXPECT_FALSE(hasLine("Lateral Discharge"));
    EXPECT_FALSE(hasLine("Sprinklers Flow Average"));
}

TEST_F(LateralReportTest, TableRowsSlopeAndEnd) {
    in.rows = {
        {"0", " 1", " 1.6", "0", " 0"},
        {" 10", " .9", " 1.55", "-3.1", "-.236"},
        {" 20", " 0", " 1.5", "-6", " .1"}, // a pressure of 0 is still a result
        {" 30", "", "", "", ""},            // the results end here
        {" 40", " .8", " 1.4", "-9", " 0"},
    };
    ASSERT_TRUE(printLateralReport(p, shared(), in));
    // Each cell is padded to nine characters before the tab. The slope column is printed with its
    // sign reversed and rounded to two decimals: "-.236" becomes " .24", and " .1" in the next row
    // becomes "-.1".
    EXPECT_TRUE(hasLine(" 10      \t .9      \t 1.55    \t-3.1     \t .24     "));
    EXPECT_TRUE(hasLine(" 20      \t 0       \t 1.5     \t-6       \t-.1      "));
    // This row has values but follows a blank one, so it must not be printed: the table stops at
    // the first row without results, not at the end of the list.
    EXPECT_FALSE(hasLine(" 40"));
    EXPECT_TRUE(hasLine("Distance\tPressure\tFlow\tFlow\tSlope"));
    EXPECT_TRUE(hasLine("( m )\t(bar)\t(l/hr)\t( % )\t( m )"));
    EXPECT_TRUE(hasLine(std::string(96, '-')));
    const auto cell = p.findText(" .9      ");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->run.font.size, 8);
}

TEST_F(LateralReportTest, FlushingBlockAtItsPlaceOnTheLastPage) {
    FlushingClassTexts c{"30", "cm/s", "Head Pressure 1.2 bar", "Flushing Discharge 400 l/h",
                         "Lateral Discharge 900 l/h"};
    // All three classes get the same texts, so each text must be found exactly three times; a
    // skipped class would lower the count.
    in.flushing = std::array<FlushingClassTexts, 3>{c, c, c};
    ASSERT_TRUE(printLateralReport(p, shared(), in));
    const auto head = p.findText("Flushing Velocity");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->page, p.pageCount() - 1);
    EXPECT_EQ(head->run.x, 7000);
    EXPECT_EQ(head->run.y, 9500);
    EXPECT_TRUE(p.findText("Excellent"));
    EXPECT_EQ(p.findAll("30 cm/s").size(), 3u);
    EXPECT_EQ(p.findAll("Flushing Discharge 400 l/h").size(), 3u);
}

// A class whose slope alone drives its velocity has its words printed under
// it, broken into lines that end within the page.
TEST_F(LateralReportTest, FlushingGroundWordsStayWithinThePage) {
    FlushingClassTexts plain{"30", "cm/s", "Head Pressure 1.2 bar", "Flushing Discharge 400 l/h",
                             "Lateral Discharge 900 l/h"};
    FlushingClassTexts sloped = plain;
    sloped.head = "Head Pressure 0 bar";
    sloped.ground = "Excellent: no head needed; the slope alone gives 2.5 ft/s or more.";
    in.flushing = std::array<FlushingClassTexts, 3>{plain, plain, sloped};
    ASSERT_TRUE(printLateralReport(p, shared(), in));
    // The search includes the words after the colon because "Excellent" alone is also printed as a
    // class name.
    const auto first = p.findText("Excellent: no head needed;");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->run.x, 7000);
    std::string joined;
    // Rebuilds the wrapped sentence: lines are skipped until its opening words, then joined with
    // single blanks until the original length is reached. Equality with the source text at the end
    // shows that wrapping broke only at blanks and lost no word.
    for (const std::string &l : allLines()) {
        if (joined.empty() && l.rfind("Excellent: no head", 0) != 0)
            continue;
        if (!joined.empty() && l.rfind("Excellent", 0) == 0)
            break;
        joined += (joined.empty() ? "" : " ") + l;
        // The block starts at x = 7000, so the right edge of a line is that offset plus its width
        // at size 8.
        EXPECT_LE(7000 + ReportPrinter::textWidthAt(l, 8), p.pageWidth()) << l;
        if (joined.size() >= sloped.ground.size())
            break;
    }
    EXPECT_EQ(joined, sloped.ground);
}

// A refused report must leave the printer untouched: the call returns false, no page output exists
// and the document is not closed.
TEST_F(LateralReportTest, NothingBeforeARun) {
    in.runDone = false;
    EXPECT_FALSE(printLateralReport(p, shared(), in));
    EXPECT_FALSE(p.hasOutput());
    EXPECT_FALSE(p.ended());
}

} // namespace
