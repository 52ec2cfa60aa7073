/*
 * Prints the parts of a report page that surround its data, steered by one table row per report.
 * The row decides which counters are cleared at the start and how the first page looks. Counted
 * tables then reach new pages through advanceRow, startNewPage and printPageHead, while catalogue
 * sheets measure the space left with keepRoom and go on through startContinuedSheet. The counters
 * are references, so their values outlive a report unless its row resets them.
 */
#include "common/report_frame.h"

#include <array>
#include <vector>

#include "common/vbtext.h"

namespace {

constexpr const char *kPagNo1 = "          Pag No. 1";
// Matches kPagNo1 up to the digit, so an appended sheet number stands where the first sheet has
// its 1.
constexpr const char *kPagNo = "          Pag No. ";
constexpr const char *kPage1 = "          Page 1";
constexpr const char *kMakerIsrael = "VimroZov Irrigation Systems Israel";

// One row per report.
const std::array<FrameVariant, 10> kVariants = {{
    {.kind = ReportKind::MicroCatalogue,
     .firstPageLine = kPagNo1,
     .makerLine = kMakerIsrael,
     .makerX = 2000,
     .sheetPageWord = kPagNo,
     .hasPicture = true,
     .pictureX = 7500,
     .pictureY = 2000,
     .pictureWidth = 3000,
     .pictureHeight = 3000},
    {.kind = ReportKind::LawnCatalogue,
     .firstPageLine = kPagNo1,
     .makerLine = kMakerIsrael,
     .sheetPageWord = kPagNo,
     .hasPicture = true,
     .pictureX = 7000,
     .pictureY = 3000,
     .pictureScale = 2},
    {.kind = ReportKind::DriplineCatalogue,
     .firstPageLine = kPagNo1,
     .makerLine = kMakerIsrael,
     .sheetPageWord = kPagNo,
     .hasPicture = true,
     .pictureX = 7000,
     .pictureY = 3000,
     .pictureScale = 2},
    {.kind = ReportKind::AgriculturalCatalogue,
     .firstPageLine = kPagNo1,
     .makerLine = kMakerIsrael,
     .sheetPageWord = kPagNo,
     .hasPicture = true,
     .pictureX = 7000,
     .pictureY = 3000,
     .pictureScale = 2},
    {.kind = ReportKind::LateralAnalysis,
     .firstPageLine = kPagNo1,
     .makerLine = "VimroZov Irrigation Systems Israel ",
     .laterPageWord = "Pag No.-",
     .pageBreak = PageBreak::ReachesLimit,
     .rowLimit = 42,
     .headFontSize = 12,
     .resetsRowCounter = true,
     .resetsPage = PageReset::Always},
    {.kind = ReportKind::MainSubmain,
     .firstPageLine = kPagNo1,
     .makerLine = kMakerIsrael,
     .makerUnderline = false,
     .laterPageWord = "Pag No.-",
     .pageBreak = PageBreak::ExceedsLimit,
     .rowLimit = 59,
     .resetsRowCounter = true,
     .resetsPage = PageReset::Always},
    {.kind = ReportKind::DistributionTest,
     .firstPageLine = kPage1,
     .makerLine = "VimroZov Irrigation Systems ",
     .selfTestMakerLine = "Self  Testing",
     .makerX = 1000,
     .zoneBeforeMaker = true,
     .laterPageWord = "Page ",
     .pageBreak = PageBreak::ExceedsLimit,
     .rowLimit = 59,
     .headFontSize = 12,
     .resetsRowCounter = true,
     .resetsPage = PageReset::Always,
     .resetsPatternPage = true,
     .patternPageWord = "Page ",
     .patternPageX = 1000,
     .patternPageZones = 4},
    {.kind = ReportKind::Greenhouse,
     .firstPageLine = kPage1,
     .makerLine = "Vimro Irrigation Systems ",
     .makerX = 1000,
     .zoneBeforeMaker = true,
     .laterPageWord = "Page ",
     .pageBreak = PageBreak::ExceedsLimit,
     .rowLimit = 59,
     .headFontSize = 12,
     .resetsRowCounter = true,
     .resetsPage = PageReset::WhenBelowOne,
     .patternPageWord = "    Page ",
     .patternPageX = 4000},
    {.kind = ReportKind::LengthTables,
     .makerLine = "VimroZov Irrigation Systems",
     .makerX = 0,
     .makerUnderline = false,
     .makerFontSize = 5},
    {.kind = ReportKind::PressureLossTable,
     .showsDialog = false,
     .makerLine = "VimroZov Irrgation Systems",
     .makerX = 0,
     .makerUnderline = false,
     .makerFontSize = 5},
}};

} // namespace

const FrameVariant &frameVariant(ReportKind kind) {
    // The returned reference points into a static table and stays valid. A new ReportKind needs
    // its own row, or it gets the first catalogue's data.
    for (const FrameVariant &v : kVariants)
        if (v.kind == kind)
            return v;
    return kVariants.front(); // every kind has its row; not reached
}

void resetFrameCounters(const FrameVariant &v, FrameCounters &c) {
    if (v.resetsRowCounter)
        c.LoopIndex2 = 0;
    // WhenBelowOne lets numbering carry on: a PageNumber of 3 stays, and the next head prints 4.
    if (v.resetsPage == PageReset::Always ||
        (v.resetsPage == PageReset::WhenBelowOne && c.PageNumber < Variant(1)))
        c.PageNumber = 0;
    if (v.resetsPatternPage)
        c.PatternPageNumber = 0;
}

void printFirstPage(ReportPrinter &p, const FrameVariant &v, const FramePicture *picture,
                    bool selfTest) {
    if (v.hasPicture && picture) {
        double w = v.pictureWidth;
        double h = v.pictureHeight;
        // Without a fixed size the window's size is scaled: a picture 1000 twips wide prints 2000
        // wide at factor 2, or 500 for a Tavik dripline. Placing it leaves the print position
        // alone.
        if (w <= 0 || h <= 0) {
            double scale = v.pictureScale;
            if (v.kind == ReportKind::DriplineCatalogue &&
                Left(picture->selectedModel, 5) == "Tavik")
                scale = 0.5;
            w = picture->screenWidth * scale;
            h = picture->screenHeight * scale;
        }
        p.picture(picture->name, v.pictureX, v.pictureY, w, h);
    }

    if (v.firstPageLine) {
        p.setCurrentX(1000);
        p.print({rp::zone, rp::zone, v.firstPageLine});
        p.print();
    }

    p.setCurrentX(1000);
    // The size is set before the zone advance because it moves the zone stops: at 24 points a zone
    // is 2963.52 twips, so a maker line sent from x = 1000 starts at 2963.52.
    p.setFontSize(v.makerFontSize);
    if (v.makerUnderline)
        p.setFontUnderline(true);
    p.setCurrentX(v.makerX);
    p.setFontItalic(true);
    const char *maker = selfTest && v.selfTestMakerLine ? v.selfTestMakerLine : v.makerLine;
    if (v.zoneBeforeMaker)
        p.print({rp::zone, maker});
    else
        p.print({maker});
    p.setFontItalic(false);
}

void printPageHead(ReportPrinter &p, const FrameVariant &v, FrameCounters &c) {
    // PageNumber is still the count before this page. At 0 the table is only opening, and the row
    // counter is left alone.
    if (c.PageNumber > Variant(0))
        c.LoopIndex2 = 0;
    p.print();
    c.PageNumber += 1;
    p.setCurrentX(1000);
    // The first head counts to 1 and prints no number; the second prints "Pag No.- 2 ", the number
    // bringing its own blanks.
    if (c.PageNumber > Variant(1) && v.laterPageWord) {
        p.print({rp::zone, rp::zone, rp::zone, rp::zone, v.laterPageWord, c.PageNumber});
        p.print();
        p.print();
        p.print();
    }
    if (v.headFontSize > 0)
        p.setFontSize(v.headFontSize);
}

void startNewPage(ReportPrinter &p, const FrameVariant &v, FrameCounters &c) {
    p.newPage();
    printPageHead(p, v, c);
}

bool advanceRow(ReportPrinter &p, const FrameVariant &v, FrameCounters &c) {
    // Counting from 0, ReachesLimit with 42 breaks before the 42nd row and ExceedsLimit with 59
    // before the 60th. Once a page has been counted, the head puts the counter back to 0, so the
    // row that opened the page is not counted on it.
    c.LoopIndex2 += 1;
    bool opens = false;
    switch (v.pageBreak) {
    case PageBreak::None:
        break;
    case PageBreak::ReachesLimit:
        opens = c.LoopIndex2 >= Variant(v.rowLimit);
        break;
    case PageBreak::ExceedsLimit:
        opens = c.LoopIndex2 > Variant(v.rowLimit);
        break;
    }
    if (opens)
        startNewPage(p, v, c);
    return opens;
}

void startContinuedSheet(ReportPrinter &p, const FrameVariant &v) {
    p.newPage();
    if (!v.sheetPageWord)
        return;
    // The sheet's number within its document.
    const std::vector<ReportPage> &pages = p.pages();
    // Counts back from the new page to the one that starts the document. The first document may
    // have no marked page; the loop then counts all pages, so two recorded pages give 2.
    int number = 0;
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        ++number;
        if (it->startsDocument)
            break;
    }
    // Font settings carry over to a new page, so they are saved, made plain for the page line and
    // put back.
    const PrintFont kept = p.font();
    p.setFontSize(ReportPrinter::kDefaultFontSize);
    p.setFontUnderline(false);
    p.setFontItalic(false);
    p.setFontBold(false);
    p.setCurrentX(1000);
    p.print({rp::zone, rp::zone, v.sheetPageWord + Trim(Str(number))});
    p.print();
    p.setFontSize(kept.size);
    p.setFontUnderline(kept.underline);
    p.setFontItalic(kept.italic);
    p.setFontBold(kept.bold);
}

bool linesFit(const ReportPrinter &p, int lines) {
    // This is the limit printText applies, so a line that fits here does not break there. At 10
    // points a line takes 230 twips, and the default page of 16120 holds 70.
    return p.currentY() + lines * p.lineHeight() <= p.pageHeight();
}

void keepRoom(ReportPrinter &p, const FrameVariant &v, int lines) {
    // The font of the coming lines must be set already, since their height is measured in it. At
    // most one sheet is started, even for a block taller than a page.
    if (!linesFit(p, lines))
        startContinuedSheet(p, v);
}

void printPatternPageLine(ReportPrinter &p, const FrameVariant &v, const Variant &number) {
    if (!v.patternPageWord)
        return;
    p.setCurrentX(v.patternPageX);
    // Four zones put the word at the fourth stop right of patternPageX; with none it prints at
    // patternPageX itself.
    std::vector<rp::Item> items(static_cast<std::size_t>(v.patternPageZones), rp::zone);
    items.emplace_back(v.patternPageWord);
    items.emplace_back(number);
    p.print(items);
}

void printMakerLineWithDate(ReportPrinter &p, const FrameVariant &v, const std::string &date) {
    p.setFontSize(v.makerFontSize);
    p.setFontItalic(false);
    p.print({v.makerLine, rp::zone, "         ( ", date, ")"});
}
