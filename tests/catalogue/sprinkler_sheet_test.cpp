// The sprinkler catalogues' printed sheet: its layout on the recorded pages.
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/sprinkler_sheet.h"
#include "common/vbtext.h"
#include "sheet_lines.h"

namespace {

// The print-zone width of the metric model: 14 columns of 0.441 em, in twips.
double zoneAt(double points) {
    return 14 * 0.441 * points * 20;
}

SprinklerSheet sampleSheet(bool two, bool us) {
    SprinklerSheet s;
    s.title = "VIMRO 178 Universal";
    s.features = "Line one\r\nLine two\r\n";
    s.us = us;
    s.twoTables = two;
    s.left = {"Two Nozzles", {{"4.5 x 2.5", "3.0", "1.23", "30.5"}, {" x ", "", "", ""}}};
    s.right = {"One Nozzle", {{"4.5", "3.0", ".95", "28"}}};
    s.picture = {"178", 1215, 495, {}};
    return s;
}

TEST(SprinklerSheet, FrameTitleFeaturesAndTableHeadsByLayout) {
    struct Case {
        const char *name;
        SheetKind kind;
        bool two, us;
        double titleSize, featuresSize, captionSize;
        std::vector<std::string> heads, units, rule;
    };
    const std::vector<std::string> dash11_12 = {"-----------", "------------", "------------",
                                                "------------"};
    const std::vector<std::string> agHeads = {"Nozzles", "Pressure", "Discharge", "Diameter"};
    const std::vector<std::string> metric = {"(mm)  ", "(bar)", "(c/h)", " (m.)"};
    auto twice = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"one table, metric", SheetKind::Agricultural, false, false, 14, 10, 14, agHeads, metric,
         dash11_12},
        {"two tables, US", SheetKind::Agricultural, true, true, 14, 10, 14,
         twice(agHeads, {"Nozzle", "Pressure", "Discharge", "Diameter"}),
         twice({"(in)  ", "(psi)", "gph", " (ft)"}, {"(in)  ", "(psi)", "gph", " (ft)"}),
         twice(dash11_12, dash11_12)},
        {"lawn, US",
         SheetKind::Lawn,
         false,
         true,
         16,
         12,
         16,
         {"Nozzle", "  P", "  Q", "  D"},
         {"(in)  ", "(psi)", "(gpm)", " (ft)"},
         {"---------", "--------", "--------", "--------"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SprinklerSheet s = sampleSheet(c.two, c.us);
        s.kind = c.kind;
        s.usDischarge = c.kind == SheetKind::Lawn ? "(gpm)" : "gph";
        ReportPrinter p;
        printSprinklerSheet(p, s);
        ASSERT_EQ(p.pageCount(), 1);
        EXPECT_TRUE(p.ended());
        const auto &pages = p.pages();

        // The picture at twice its size on the screen.
        ASSERT_EQ(pages[0].drawings.size(), 1u);
        const Drawing &pic = pages[0].drawings[0];
        EXPECT_EQ(pic.kind, DrawKind::Picture);
        EXPECT_EQ(pic.x1, 7000);
        EXPECT_EQ(pic.y1, 3000);
        EXPECT_DOUBLE_EQ(pic.x2 - pic.x1, 2 * 1215);
        EXPECT_DOUBLE_EQ(pic.y2 - pic.y1, 2 * 495);

        const auto pag = p.findText("          Pag No. 1");
        ASSERT_TRUE(pag);
        EXPECT_NEAR(pag->run.x, 2 * zoneAt(10), 1e-6); // two zones right of x 1000
        EXPECT_EQ(pag->run.y, 0);
        const auto maker = p.findText("VimroZov Irrigation Systems Israel");
        ASSERT_TRUE(maker);
        EXPECT_EQ(maker->run.x, 1500);
        EXPECT_EQ(maker->run.font.size, 24);
        EXPECT_TRUE(maker->run.font.underline);
        EXPECT_TRUE(maker->run.font.italic);

        const auto title = p.findText("VIMRO 178 Universal");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->run.x, 0);
        EXPECT_EQ(title->run.font.size, c.titleSize);
        EXPECT_TRUE(title->run.font.underline);
        EXPECT_FALSE(title->run.font.italic);
        for (const char *line : {"Line one", "Line two"}) {
            const auto f = p.findText(line);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->run.x, 0);
            EXPECT_EQ(f->run.font.size, c.featuresSize);
            EXPECT_FALSE(f->run.font.underline);
        }
        const auto caption = p.findText("Two Nozzles");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->run.x, 1000);
        EXPECT_EQ(caption->run.font.size, c.captionSize);
        EXPECT_TRUE(caption->run.font.underline);
        EXPECT_EQ(bool(p.findText("One Nozzle")), c.two);
        if (c.two) { // an empty zone after the zone that follows the first caption
            const double z = zoneAt(c.captionSize);
            EXPECT_NEAR(p.findText("One Nozzle")->run.x,
                        (std::floor(caption->run.right() / z) + 2) * z, 1e-6);
        }

        // Heads, units and rule at 8 points in zones from x 1000; the right
        // half after an empty zone.
        for (const auto *row : {&c.heads, &c.units, &c.rule}) {
            const std::vector<TextRun> line = lineOf(pages, row->front());
            EXPECT_EQ(texts(line), *row);
            for (std::size_t i = 0; i < line.size(); ++i) {
                const double zones = i == 0 ? 0 : double(i < 4 ? i + 1 : i + 2);
                EXPECT_NEAR(line[i].x, i == 0 ? 1000 : zones * zoneAt(8), 1e-6) << line[i].text;
                EXPECT_EQ(line[i].font.size, 8);
                EXPECT_FALSE(line[i].font.underline);
            }
        }
    }
}

// The features text prints as one item whose line is then ended: its own
// breaks start lines, so a closing break leaves an empty line.
TEST(SprinklerSheet, FeaturesTextLinesBetweenTitleAndTables) {
    struct Case {
        const char *name;
        std::optional<std::string> text;
        int lines; // lines of 10 points between the title and the empty line
    } const cases[] = {
        {"closing CR LF", std::string("A\r\nB\r\n"), 3},
        {"no closing break", std::string("A\r\nB"), 2},
        {"LF, blank line, lone CR", std::string("A\n\nB\r"), 4},
        {"empty file", std::string(), 1},
        {"missing file", std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SprinklerSheet s = sampleSheet(false, false);
        s.features = c.text;
        ReportPrinter p;
        printSprinklerSheet(p, s);
        const auto title = p.findText("VIMRO 178 Universal");
        const auto caption = p.findText("Two Nozzles");
        ASSERT_TRUE(title && caption);
        const double lh14 = ReportPrinter::lineHeightAt(14);
        EXPECT_NEAR(caption->run.y - title->run.y,
                    lh14 + c.lines * ReportPrinter::lineHeightAt(10) + lh14, 1e-6);
    }
}

// The runs of the lowest line of the last page, in x order.
std::vector<TextRun> lastLine(const ReportPrinter &p) {
    const ReportPage &page = p.pages().back();
    double y = -1;
    for (const TextRun &r : page.texts)
        y = std::max(y, r.y);
    std::vector<TextRun> line;
    for (const TextRun &r : page.texts)
        if (r.y == y)
            line.push_back(r);
    std::sort(line.begin(), line.end(),
              [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
    return line;
}

TEST(SprinklerSheet, DataFieldsAreFixedWidthAndOnlyTheOneTableSheetStarsX) {
    struct Case {
        SheetKind kind;
        bool two;
        const char *nozzle, *pressure;
        const char *nozzleField, *pressureField;
    };
    const Case cases[] = {
        {SheetKind::Agricultural, false, "x", "3", "   *", "3      "},
        {SheetKind::Agricultural, false, " x  ", "3", "   *", "3      "},
        {SheetKind::Agricultural, false, "X", "3", "X           ", "3      "},
        {SheetKind::Agricultural, false, "4.5 x 2.5", "2.75", "4.5 x 2.5   ", "2.75   "},
        {SheetKind::Agricultural, false, "1234567890123", "1.234567890", "123456789012", "1.23456"},
        {SheetKind::Agricultural, true, "x", "3", "x           ", "3      "},
        {SheetKind::Lawn, false, "x", "3", "x      ", "3     "},
        {SheetKind::Lawn, false, "12345678", "1234567", "1234567", "123456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nozzle);
        SprinklerSheet s;
        s.kind = c.kind;
        s.twoTables = c.two;
        s.left.rows = {{c.nozzle, c.pressure, "", "28"}};
        ReportPrinter p;
        printSprinklerSheet(p, s);
        const std::vector<std::string> line = texts(lastLine(p));
        ASSERT_EQ(line.size(), 4u);
        EXPECT_EQ(line[0], c.nozzleField);
        EXPECT_EQ(line[1], c.pressureField);
        EXPECT_EQ(line[2], std::string(c.kind == SheetKind::Lawn ? 6 : 7, ' '));
    }

    // A table of its heading row alone prints heads, units and rule only.
    SprinklerSheet empty;
    ReportPrinter p;
    printSprinklerSheet(p, empty);
    EXPECT_EQ(lastLine(p).front().text, "-----------");
}

TEST(SprinklerSheet, TwoTablesPrintTheSecondOnlyAlongsideTheFirstsRows) {
    SprinklerSheet s;
    s.twoTables = true;
    s.left.rows = {{"4.5 x 2.5", "2.5", "1.1", "30"},
                   {"", "3.0", "1.2", "31"},
                   {"5.0 x 2.5", "2.5", "1.3", "32"}};
    s.right.rows = {{"4.5", "2.5", ".9", "27"}};
    ReportPrinter p;
    printSprinklerSheet(p, s);
    const auto first = lineOf(p.pages(), "4.5 x 2.5   ");
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[4].text, "4.5         ");
    EXPECT_NEAR(first[4].x, 6 * zoneAt(8), 1e-6); // after the empty zone
    EXPECT_EQ(lineOf(p.pages(), "            ").size(), 4u);
    EXPECT_EQ(texts(lastLine(p)),
              (std::vector<std::string>{"5.0 x 2.5   ", "2.5    ", "1.3    ", "32     "}));

    // Rows of the second table past the first one's end are not printed.
    s.left.rows.resize(1);
    s.right.rows.push_back({"9.9", "2.5", ".9", "27"});
    ReportPrinter q;
    printSprinklerSheet(q, s);
    EXPECT_FALSE(printed(q.pages(), "9.9         "));
}

// A sheet of 40 features lines over 60 rows, in one table or two: row i
// (from 0) names nozzle "L" + nozzleOf(i) on the left and "R" + nozzleOf(i)
// on the right, or none where nozzleOf gives nothing.
SprinklerSheet longSheet(bool two, const std::function<std::string(int)> &nozzleOf) {
    SprinklerSheet s;
    s.twoTables = two;
    s.features = std::string();
    for (int i = 0; i < 40; ++i)
        *s.features += "features line\r\n";
    for (int i = 0; i < 60; ++i) {
        const std::string n = nozzleOf(i);
        s.left.rows.push_back({n.empty() ? "" : "L" + n, "2.5", "1.0", "30"});
        s.right.rows.push_back({n.empty() ? "" : "R" + n, "2.5", "1.0", "30"});
    }
    return s;
}

TEST(SprinklerSheet, ALongTableContinuesOnTheNextSheetUnderItsHeads) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two tables" : "one table");
        const SprinklerSheet s = longSheet(two, [](int i) { return Trim(Str(i + 1)); });
        ReportPrinter p;
        printSprinklerSheet(p, s);
        ASSERT_EQ(p.pageCount(), 2);
        // Every row once, in order, and no line passes the foot of its sheet.
        int next = 1;
        for (const ReportPage &page : p.pages())
            for (const TextRun &r : page.texts) {
                EXPECT_LE(r.y + ReportPrinter::lineHeightAt(r.font.size), p.pageHeight()) << r.text;
                if (r.text[0] == 'L')
                    EXPECT_EQ(Trim(r.text), "L" + Trim(Str(next++)));
            }
        EXPECT_EQ(next, 61);
        // The second sheet opens with its page line, then the heads, the
        // units row and the rule.
        const std::vector<std::string> top = p.lines(1);
        ASSERT_GE(top.size(), 5u);
        EXPECT_EQ(Trim(top[0]), "Pag No. 2");
        EXPECT_EQ(top[1].substr(0, 7), "Nozzles");
        EXPECT_EQ(top[2].substr(0, 4), "(mm)");
        EXPECT_EQ(top[3].substr(0, 11), "-----------");
        EXPECT_EQ(top[4][0], 'L');
        EXPECT_EQ(lineOf(p.pages(), "-----------").size(), two ? 8u : 4u);
        int page = -1;
        lineOf(p.pages(), "Nozzles", &page);
        EXPECT_EQ(page, 0);
    }
}

// A row that continues the nozzle above it, printed first on a new sheet,
// names that nozzle (in each table of the two); elsewhere it stays blank.
TEST(SprinklerSheet, ContinuedSheetNamesTheNozzleItsFirstRowContinues) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two tables" : "one table");
        const SprinklerSheet s =
            longSheet(two, [](int i) { return i % 7 == 0 ? Trim(Str(i / 7 + 1)) : std::string(); });
        ReportPrinter p;
        printSprinklerSheet(p, s);
        ASSERT_EQ(p.pageCount(), 2);
        const std::vector<std::string> top = p.lines(1);
        ASSERT_GE(top.size(), 6u);
        // The row the second sheet starts with, counted on the first sheet.
        int onFirst = 0;
        for (const std::string &l : p.lines(0))
            onFirst += l.find("2.5") != std::string::npos;
        const std::string nozzle = Trim(Str(onFirst / 7 + 1));
        ASSERT_NE(onFirst % 7, 0) << "the sheet breaks at a nozzle of its own";
        EXPECT_EQ(top[4].substr(0, 1 + nozzle.size()), "L" + nozzle);
        if (two)
            EXPECT_NE(top[4].find("R" + nozzle), std::string::npos) << top[4];
        EXPECT_EQ(top[5][0], ' '); // the row after it is blank again
    }
}

// The window breaks a long title with a run of blanks; paper prints it on
// one line with single blanks.
TEST(SprinklerSheet, TitleRunsOfBlanksPrintAsOne) {
    struct Case {
        const char *title, *printed;
    } const cases[] = {
        {"        VIMRO 894 Heavy Duty General                    Purpose Sprinkler",
         "VIMRO 894 Heavy Duty General Purpose Sprinkler"},
        {"         VIMRO Lindaro Heavy Duty                                    Plastic Sprinkler  "
         " ",
         "VIMRO Lindaro Heavy Duty Plastic Sprinkler"},
        {"VIMRO 357 Large Area Giant Sprinkler", "VIMRO 357 Large Area Giant Sprinkler"},
        {"   ", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sheetTitle(c.title), c.printed);
        SprinklerSheet s;
        s.title = c.title;
        ReportPrinter p;
        printSprinklerSheet(p, s);
        if (*c.printed)
            EXPECT_TRUE(printed(p.pages(), c.printed)) << c.printed;
    }
}

TEST(SprinklerSheet, LayoutAndDischargeUnitByModelCode) {
    struct Case {
        const char *code;
        bool oneTable;
        const char *usDischarge;
    } const cases[] = {
        {"178", false, "gpm"},     {"178-PC", true, "gpm"},    {"681", true, "gph"},
        {"681-U", true, "gph"},    {"Lindaro", true, "gpm"},   {"Lindaro St'", false, "gpm"},
        {"lindaro", false, "gpm"}, {"Dromal", true, "gpm"},    {"Belkor", false, "gph"},
        {"SBelkor", false, "gph"}, {"Pindu_10", false, "gph"}, {"6822", false, "gpm"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(oneTableLayout(c.code), c.oneTable) << c.code;
        EXPECT_EQ(usDischargeHead(c.code), c.usDischarge) << c.code;
    }
}

} // namespace
