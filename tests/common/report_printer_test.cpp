// The recording printer's print stream and drawings, and the report frame
// built on it, read back through the recorded pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/report_frame.h"
#include "common/report_printer.h"

namespace {

using rp::num;
using rp::stay;
using rp::zone;

// x of the n-th print zone start right of x in the printer's current font.
double zonesRightOf(const ReportPrinter &p, double x, int n) {
    const double z = p.zoneWidth();
    return (std::floor(x / z) + n) * z;
}

// The one run whose text is exactly the given text.
TextRun only(const ReportPrinter &p, const std::string &text) {
    std::vector<TextRun> runs;
    for (const TextHit &h : p.findAll(text))
        if (h.run.text == text)
            runs.push_back(h.run);
    EXPECT_EQ(runs.size(), 1u) << text;
    return runs.empty() ? TextRun{} : runs.front();
}

} // namespace

TEST(ReportPrinter, ZoneStepsGoToTheNextZoneStartCountedFromTheLeftEdge) {
    ReportPrinter p;
    const double z = p.zoneWidth();
    EXPECT_NEAR(z, 14 * 0.441 * 200, 1e-9); // 10 points: the em is 200 twips

    p.print({zone, "a", zone, "b"});
    EXPECT_DOUBLE_EQ(only(p, "a").x, z);
    EXPECT_DOUBLE_EQ(only(p, "b").x, 2 * z);

    // From inside a zone, and from exactly on a zone start, the step goes on.
    p.setCurrentX(1000);
    p.print({zone, "c"});
    EXPECT_DOUBLE_EQ(only(p, "c").x, z);
    p.setCurrentX(3 * z);
    p.print({zone, "d"});
    EXPECT_NEAR(only(p, "d").x, 4 * z, 1e-6);

    // An item longer than a zone: the next item takes the zone after its end.
    p.print({"a very long item, longer than one zone", zone, "e"});
    const TextRun longItem = only(p, "a very long item, longer than one zone");
    EXPECT_GT(longItem.width, z);
    EXPECT_DOUBLE_EQ(only(p, "e").x, zonesRightOf(p, longItem.right(), 1));

    // The zone is measured in the current font.
    p.setFontSize(24);
    p.print({zone, "f"});
    EXPECT_NEAR(only(p, "f").x, 14 * 0.441 * 480, 1e-9);
}

TEST(ReportPrinter, StatementsEndTheLineUnlessTheyEndWithASeparator) {
    ReportPrinter p;
    const double h = p.lineHeight();
    EXPECT_DOUBLE_EQ(h, 1.15 * 200);

    p.setCurrentX(1000);
    p.print({"ab", stay});
    EXPECT_DOUBLE_EQ(p.currentX(), 1000 + p.textWidth("ab"));
    EXPECT_DOUBLE_EQ(p.currentY(), 0);
    p.print({"cd", "ef"}); // adjacent items follow each other directly
    EXPECT_DOUBLE_EQ(only(p, "cd").x, 1000 + p.textWidth("ab"));
    EXPECT_DOUBLE_EQ(only(p, "ef").x, only(p, "cd").right());
    EXPECT_DOUBLE_EQ(only(p, "ef").y, 0);
    EXPECT_DOUBLE_EQ(p.currentX(), 0); // line ended: back to the left edge, one line down
    EXPECT_DOUBLE_EQ(p.currentY(), h);

    p.print({"g", zone}); // a trailing zone step: the next statement goes on in the line
    p.print({"h"});
    EXPECT_DOUBLE_EQ(only(p, "h").y, h);
    EXPECT_DOUBLE_EQ(only(p, "h").x, p.zoneWidth());

    p.print();             // an empty statement only ends a line
    p.print({zone, zone}); // zone steps alone print nothing and keep the line
    EXPECT_DOUBLE_EQ(p.currentY(), 3 * h);
    EXPECT_DOUBLE_EQ(p.currentX(), 2 * p.zoneWidth());
    EXPECT_EQ(p.pages()[0].texts.size(), 5u);

    // The line height follows the font in effect when the line ends.
    p.setFontSize(20);
    p.print({"i"});
    EXPECT_DOUBLE_EQ(p.currentY(), 3 * h + 1.15 * 400);

    EXPECT_EQ(p.lines(0), (std::vector<std::string>{"abcdef", "g\th", "i"}));
}

TEST(ReportPrinter, NumbersGetASignBlankAndATrailingBlankTextsPrintUnchanged) {
    struct Case {
        rp::Item item;
        const char *printed;
    };
    const Case cases[] =
        {
            {num(2), " 2 "},         {num(-1.5), "-1.5 "},  {num(0.3), " .3 "},
            {num(0), " 0 "},         {Variant(12), " 12 "}, {Variant(2.25), " 2.25 "},
            {Variant(" 7 "), " 7 "}, // a text held in a variant prints as text
            {"  x  ", "  x  "},
        };
    for (const Case &c : cases) {
        ReportPrinter p;
        p.print({"[", c.item, "]"});
        EXPECT_EQ(p.lines(0).at(0), std::string("[") + c.printed + "]") << c.printed;
    }
    ReportPrinter p;
    p.print({"Pag No.-", num(2)});
    EXPECT_EQ(p.lines(0).at(0), "Pag No.- 2 ");
}

TEST(ReportPrinter, TextWidthsFollowTheMetricModel) {
    ReportPrinter p;
    p.setFontSize(12); // em 240 twips
    EXPECT_DOUBLE_EQ(p.textWidth("0000"), 4 * 556 * 0.24);
    EXPECT_DOUBLE_EQ(p.textWidth("Wi"), (944 + 222) * 0.24);
    EXPECT_DOUBLE_EQ(p.textWidth(std::string(3, '\0')), 0); // untouched fixed texts print nothing
    EXPECT_DOUBLE_EQ(p.textHeight("x"), 1.15 * 240);
    EXPECT_DOUBLE_EQ(p.columnWidth(), 0.441 * 240);
    p.setFontSize(0); // refused: the font stays
    EXPECT_DOUBLE_EQ(p.fontSize(), 12);
}

TEST(ReportPrinter, RecordsFontsAndColoursOfEveryRun) {
    ReportPrinter p;
    p.setFontSize(24);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.setForeColor(paletteColor(1));
    p.print({"big"});
    p.setFontSize(8);
    p.setFontUnderline(false);
    p.setFontItalic(false);
    p.setForeColor(kBlack);
    p.print({"small"});
    const TextRun big = only(p, "big");
    EXPECT_EQ(big.font.size, 24);
    EXPECT_TRUE(big.font.underline);
    EXPECT_TRUE(big.font.italic);
    EXPECT_EQ(big.color, 0x000080);
    const TextRun small = only(p, "small");
    EXPECT_EQ(small.font.size, 8);
    EXPECT_FALSE(small.font.underline || small.font.italic);
    EXPECT_DOUBLE_EQ(small.y, 1.15 * 480);
}

TEST(ReportPrinter, PagesNewPageOverflowAndEndOfDocument) {
    ReportPrinter p;
    p.setPageSize(10000, 2000);
    p.setCurrentX(500);
    p.print({"one"});
    p.newPage();
    EXPECT_EQ(p.page(), 2);
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 0);
    EXPECT_DOUBLE_EQ(p.fontSize(), 10); // the font carries over

    // Lines that run past the foot continue at the top of the next page,
    // without any page line of their own.
    for (int i = 0; i < 12; ++i)
        p.print({"row " + std::to_string(i)});
    ASSERT_EQ(p.pageCount(), 3);
    const int perPage = static_cast<int>(2000 / p.lineHeight()); // 8 lines of 230 twips
    EXPECT_EQ(p.pages()[1].texts.size(), static_cast<std::size_t>(perPage));
    auto moved = p.findText("row 8");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->page, 2);
    EXPECT_DOUBLE_EQ(moved->run.y, 0);

    // Output after the end of a document starts the next document.
    p.endDoc();
    EXPECT_TRUE(p.ended());
    p.print({"next job"});
    ASSERT_EQ(p.pageCount(), 4);
    EXPECT_TRUE(p.pages()[3].startsDocument);
    EXPECT_EQ(p.findText("next job")->page, 3);
}

TEST(ReportPrinter, DrawingsRecordTheirStateAndMoveThePosition) {
    ReportPrinter p;
    EXPECT_FALSE(p.hasOutput());
    p.setDrawWidth(9);
    p.line(1000, 11300, 1000, 14800);
    EXPECT_DOUBLE_EQ(p.currentX(), 1000);
    EXPECT_DOUBLE_EQ(p.currentY(), 14800);
    p.setDrawWidth(1);
    p.lineTo(10000, 14800, paletteColor(11));
    p.setFillStyle(FillStyle::Solid);
    p.circle(1900, 5450, 720); // whole circle: filled with the fill colour
    EXPECT_DOUBLE_EQ(p.currentX(), 1900);
    p.circle(8300, 5450, 720, kForeColor, 11.0 / 7, 22.0 / 7); // an arc: never filled
    p.setDrawWidth(80);
    p.point(2500, 8850, paletteColor(12));
    p.setDrawWidth(0); // refused: the width stays
    EXPECT_EQ(p.drawWidth(), 80);
    p.box(100, 100, 200, 200, kForeColor, true);
    p.picture("spr", 7500, 2000, 3000, 3000);

    const auto &d = p.pages()[0].drawings;
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].width, 9);
    EXPECT_EQ(d[1].kind, DrawKind::Line);
    EXPECT_DOUBLE_EQ(d[1].x1, 1000);
    EXPECT_DOUBLE_EQ(d[1].y1, 14800);
    EXPECT_EQ(d[1].color, 0x00FFFF);
    EXPECT_TRUE(d[2].fillColor.has_value());
    EXPECT_FALSE(d[3].fillColor.has_value());
    EXPECT_EQ(d[4].kind, DrawKind::Point);
    EXPECT_EQ(d[4].width, 80);
    EXPECT_EQ(d[4].color, 0xFF0000);
    EXPECT_TRUE(d[5].filled);
    EXPECT_EQ(d[6].picture, "spr");
    EXPECT_DOUBLE_EQ(d[6].x2, 10500);
    EXPECT_LT(d[0].seq, d[6].seq);
    EXPECT_TRUE(p.hasOutput());
    EXPECT_EQ(paletteColor(16), kBlack);
}

// ---- The report frame ----

namespace {

struct Counters {
    Variant PageNumber, LoopIndex2, PatternPageNumber;
    FrameCounters refs() { return FrameCounters{PageNumber, LoopIndex2, PatternPageNumber}; }
};

// A table report as the lateral and main reports print one: the counters
// reset, the first page, the page head that opens the table, then each row
// counted before it is printed, with the column head after every new page.
ReportPrinter printTable(ReportKind kind, int rows, Counters &n) {
    const FrameVariant &v = frameVariant(kind);
    ReportPrinter p;
    FrameCounters c = n.refs();
    resetFrameCounters(v, c);
    printFirstPage(p, v);
    p.setFontSize(12);
    p.print({"Title"});
    printPageHead(p, v, c);
    p.print({"Head"});
    p.setFontSize(8);
    for (int r = 1; r <= rows; ++r) {
        if (advanceRow(p, v, c))
            p.print({"Head"});
        p.setCurrentX(1000);
        p.print({"row " + std::to_string(r)});
    }
    p.endDoc();
    return p;
}

int pageOfRow(const ReportPrinter &p, int row) {
    for (const TextHit &h : p.findAll("row " + std::to_string(row)))
        if (h.run.text == "row " + std::to_string(row))
            return h.page;
    return -1;
}

} // namespace

TEST(ReportFrame, FirstAndSecondPageLinesOfTheLateralReport) {
    Counters n;
    n.PageNumber = 7; // left over from an earlier report
    ReportPrinter p = printTable(ReportKind::LateralAnalysis, 45, n);
    ASSERT_EQ(p.pageCount(), 2);

    // Page 1: the page line in the printer's own font, two zones right of 1000.
    auto first = p.findText("Pag No. 1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 0);
    EXPECT_EQ(first->run.text, "          Pag No. 1");
    EXPECT_EQ(first->run.font.size, ReportPrinter::kDefaultFontSize);
    ReportPrinter at10;
    EXPECT_DOUBLE_EQ(first->run.x, zonesRightOf(at10, 1000, 2));
    EXPECT_DOUBLE_EQ(first->run.y, 0);

    // The maker line: 24 points, underlined, italic, at x = 1500, after an empty line.
    const TextRun maker = only(p, "VimroZov Irrigation Systems Israel ");
    EXPECT_DOUBLE_EQ(maker.x, 1500);
    EXPECT_DOUBLE_EQ(maker.y, 2 * at10.lineHeight());
    EXPECT_EQ(maker.font.size, 24);
    EXPECT_TRUE(maker.font.underline);
    EXPECT_TRUE(maker.font.italic);
    EXPECT_FALSE(only(p, "Title").font.italic); // italic off after the maker line

    // Page 2 opens with an empty line, then "Pag No.-" and the number four
    // zones right of 1000 in the font then in effect (the rows' 8 points).
    auto second = p.findText("Pag No.-");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 1);
    ReportPrinter at8;
    at8.setFontSize(8);
    EXPECT_DOUBLE_EQ(second->run.x, zonesRightOf(at8, 1000, 4));
    EXPECT_DOUBLE_EQ(second->run.y, at8.lineHeight());
    EXPECT_EQ(second->run.font.size, 8);
    EXPECT_EQ(p.lines(1).at(0), "Pag No.- 2 ");
    EXPECT_EQ(p.findAll("Pag No.").size(), 2u); // no numbered line on page 1
    // Three empty lines, then at 12 points the report's head and the row
    // that opened the page.
    const TextRun head = p.pages()[1].texts.at(2);
    EXPECT_EQ(head.text, "Head");
    EXPECT_EQ(head.font.size, 12);
    EXPECT_DOUBLE_EQ(head.y, 5 * at8.lineHeight());
    EXPECT_EQ(p.lines(1).at(2), "row 42");
    EXPECT_EQ(n.PageNumber, Variant(2));
}

TEST(ReportFrame, PageBreakRulesPerReport) {
    struct Case {
        ReportKind kind;
        int rows;
        std::vector<int> firstRowOfPage; // rows that open pages 2, 3, ...
    };
    const Case cases[] = {
        // The lateral report breaks when the counter reaches 42: 41 rows on the
        // first page, 42 on every further one.
        {ReportKind::LateralAnalysis, 41, {}},
        {ReportKind::LateralAnalysis, 100, {42, 84}},
        // Main and submain break above 59: 59 rows, then 60 on every further page.
        {ReportKind::MainSubmain, 59, {}},
        {ReportKind::MainSubmain, 120, {60, 120}},
        {ReportKind::DistributionTest, 61, {60}},
        {ReportKind::Greenhouse, 60, {60}},
        // A catalogue starts no page of its own.
        {ReportKind::LawnCatalogue, 30, {}},
    };
    for (const Case &c : cases) {
        Counters n;
        ReportPrinter p = printTable(c.kind, c.rows, n);
        SCOPED_TRACE(c.rows);
        ASSERT_EQ(p.pageCount(), 1 + static_cast<int>(c.firstRowOfPage.size()));
        for (std::size_t i = 0; i < c.firstRowOfPage.size(); ++i) {
            const int row = c.firstRowOfPage[i];
            EXPECT_EQ(pageOfRow(p, row), int(i) + 1);
            EXPECT_EQ(pageOfRow(p, row - 1), int(i)); // the row before stays on the page before
        }
        EXPECT_EQ(pageOfRow(p, c.rows), p.pageCount() - 1);
        EXPECT_EQ(n.PageNumber, Variant(1 + static_cast<int>(c.firstRowOfPage.size())));
    }
}

TEST(ReportFrame, MakerLinesAndPageWordsOfTheVariants) {
    struct Case {
        ReportKind kind;
        bool selfTest;
        const char *pageLine;
        const char *maker;
        bool underline;
        double makerX; // < 0: one zone right of 1000 at 24 points
        const char *secondPage;
    };
    const Case cases[] = {
        {ReportKind::MicroCatalogue, false, "          Pag No. 1",
         "VimroZov Irrigation Systems Israel", true, 2000, nullptr},
        {ReportKind::DriplineCatalogue, false, "          Pag No. 1",
         "VimroZov Irrigation Systems Israel", true, 1500, nullptr},
        {ReportKind::MainSubmain, false, "          Pag No. 1",
         "VimroZov Irrigation Systems Israel", false, 1500, "Pag No.- 2 "},
        {ReportKind::DistributionTest, false, "          Page 1", "VimroZov Irrigation Systems ",
         true, -1, "Page  2 "},
        {ReportKind::DistributionTest, true, "          Page 1", "Self  Testing", true, -1,
         "Page  2 "},
        {ReportKind::Greenhouse, false, "          Page 1", "Vimro Irrigation Systems ", true, -1,
         "Page  2 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maker);
        const FrameVariant &v = frameVariant(c.kind);
        ReportPrinter p;
        Counters n;
        FrameCounters fc = n.refs();
        resetFrameCounters(v, fc);
        printFirstPage(p, v, nullptr, c.selfTest);
        printPageHead(p, v, fc);
        startNewPage(p, v, fc);

        EXPECT_EQ(p.lines(0).at(0), c.pageLine);
        EXPECT_EQ(p.lines(0).at(1), c.maker);
        const TextRun maker = only(p, c.maker);
        EXPECT_EQ(maker.font.size, 24);
        EXPECT_TRUE(maker.font.italic);
        EXPECT_EQ(maker.font.underline, c.underline);
        ReportPrinter at24;
        at24.setFontSize(24);
        EXPECT_DOUBLE_EQ(maker.x, c.makerX < 0 ? zonesRightOf(at24, 1000, 1) : c.makerX);
        if (c.secondPage)
            EXPECT_EQ(p.lines(1), std::vector<std::string>{c.secondPage});
        else
            EXPECT_TRUE(p.lines(1).empty());
    }
}

TEST(ReportFrame, CountersResetAtTheStartOfEachReport) {
    struct Case {
        ReportKind kind;
        int pageBefore;
        int pageAfter, rowAfter, patternAfter;
    };
    const Case cases[] = {
        {ReportKind::LateralAnalysis, 5, 0, 0, 9},
        {ReportKind::MainSubmain, 5, 0, 0, 9},
        {ReportKind::DistributionTest, 5, 0, 0, 0},
        {ReportKind::Greenhouse, 5, 5, 0, 9}, // kept once a page was printed
        {ReportKind::Greenhouse, 0, 0, 0, 9},
        {ReportKind::LawnCatalogue, 5, 5, 3, 9}, // catalogues keep no counters
    };
    for (const Case &c : cases) {
        Counters n;
        n.PageNumber = c.pageBefore;
        n.LoopIndex2 = 3;
        n.PatternPageNumber = 9;
        FrameCounters fc = n.refs();
        resetFrameCounters(frameVariant(c.kind), fc);
        EXPECT_EQ(n.PageNumber, Variant(c.pageAfter));
        EXPECT_EQ(n.LoopIndex2, Variant(c.rowAfter));
        EXPECT_EQ(n.PatternPageNumber, Variant(c.patternAfter));
    }
    // An empty page counter (the start value) counts as below one.
    Counters n;
    FrameCounters fc = n.refs();
    resetFrameCounters(frameVariant(ReportKind::Greenhouse), fc);
    EXPECT_EQ(n.PageNumber.kind(), Variant::Kind::Whole);
}

TEST(ReportFrame, CataloguePictures) {
    struct Case {
        ReportKind kind;
        const char *model;
        double x, y, w, h;
    };
    const Case cases[] = {
        {ReportKind::MicroCatalogue, "2002", 7500, 2000, 3000, 3000},
        {ReportKind::LawnCatalogue, "R50", 7000, 3000, 2400, 1800},
        {ReportKind::AgriculturalCatalogue, "280", 7000, 3000, 2400, 1800},
        {ReportKind::DriplineCatalogue, "Bix 16", 7000, 3000, 2400, 1800},
        {ReportKind::DriplineCatalogue, "Tavik 20", 7000, 3000, 600, 450},
    };
    for (const Case &c : cases) {
        ReportPrinter p;
        FramePicture pic{"product", 1200, 900, c.model};
        printFirstPage(p, frameVariant(c.kind), &pic);
        const auto &d = p.pages()[0].drawings;
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].kind, DrawKind::Picture);
        EXPECT_DOUBLE_EQ(d[0].x1, c.x);
        EXPECT_DOUBLE_EQ(d[0].y1, c.y);
        EXPECT_DOUBLE_EQ(d[0].x2 - d[0].x1, c.w) << c.model;
        EXPECT_DOUBLE_EQ(d[0].y2 - d[0].y1, c.h) << c.model;
    }
    // Reports without a picture draw none even when one is handed over.
    ReportPrinter p;
    FramePicture pic{"product", 1200, 900, ""};
    printFirstPage(p, frameVariant(ReportKind::LateralAnalysis), &pic);
    EXPECT_TRUE(p.pages()[0].drawings.empty());
}

TEST(ReportFrame, PatternPageLinesAndTheTablesMakerLineWithDate) {
    ReportPrinter p;
    printPatternPageLine(p, frameVariant(ReportKind::Greenhouse), Variant(3));
    EXPECT_EQ(only(p, "    Page ").x, 4000);
    printPatternPageLine(p, frameVariant(ReportKind::DistributionTest), Variant(2));
    EXPECT_DOUBLE_EQ(only(p, "Page ").x, zonesRightOf(p, 1000, 4));
    printPatternPageLine(p, frameVariant(ReportKind::LateralAnalysis), Variant(4)); // none
    EXPECT_EQ(p.lines(0), (std::vector<std::string>{"    Page  3 ", "Page  2 "}));

    for (auto [kind, maker] :
         {std::pair{ReportKind::LengthTables, "VimroZov Irrigation Systems"},
          std::pair{ReportKind::PressureLossTable, "VimroZov Irrgation Systems"}}) {
        ReportPrinter t;
        t.setFontItalic(true);
        printMakerLineWithDate(t, frameVariant(kind), "17/05/2024");
        const TextRun m = only(t, maker);
        EXPECT_EQ(m.font.size, 5);
        EXPECT_FALSE(m.font.italic);
        EXPECT_DOUBLE_EQ(m.x, 0);
        const TextRun open = only(t, "         ( ");
        EXPECT_DOUBLE_EQ(open.x, zonesRightOf(t, m.right(), 1));
        EXPECT_EQ(t.lines(0).at(0), std::string(maker) + "\t         ( 17/05/2024)");
    }
    EXPECT_FALSE(frameVariant(ReportKind::PressureLossTable).showsDialog);
    EXPECT_TRUE(frameVariant(ReportKind::LengthTables).showsDialog);
}
