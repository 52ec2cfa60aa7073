#include "common/report_frame.h"

#include <array>
#include <vector>

#include "common/vbtext.h"

namespace {

constexpr const char *kPagNo1 = "          Pag No. 1";
constexpr const char *kPage1 = "          Page 1";
constexpr const char *kMakerIsrael = "VimroZov Irrigation Systems Israel";

// One row per report. Columns follow the order of FrameVariant.
const std::array<FrameVariant, 10> kVariants = {{
    {ReportKind::MicroCatalogue,
     true,
     kPagNo1,
     kMakerIsrael,
     nullptr,
     2000,
     false,
     true,
     24,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     true,
     7500,
     2000,
     3000,
     3000,
     0,
     nullptr,
     0,
     0},
    {ReportKind::LawnCatalogue,
     true,
     kPagNo1,
     kMakerIsrael,
     nullptr,
     1500,
     false,
     true,
     24,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     true,
     7000,
     3000,
     0,
     0,
     2,
     nullptr,
     0,
     0},
    {ReportKind::DriplineCatalogue,
     true,
     kPagNo1,
     kMakerIsrael,
     nullptr,
     1500,
     false,
     true,
     24,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     true,
     7000,
     3000,
     0,
     0,
     2,
     nullptr,
     0,
     0},
    {ReportKind::AgriculturalCatalogue,
     true,
     kPagNo1,
     kMakerIsrael,
     nullptr,
     1500,
     false,
     true,
     24,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     true,
     7000,
     3000,
     0,
     0,
     2,
     nullptr,
     0,
     0},
    {ReportKind::LateralAnalysis,
     true,
     kPagNo1,
     "VimroZov Irrigation Systems Israel ",
     nullptr,
     1500,
     false,
     true,
     24,
     "Pag No.-",
     PageBreak::ReachesLimit,
     42,
     12,
     true,
     PageReset::Always,
     false, //
     false,
     0,
     0,
     0,
     0,
     0,
     nullptr,
     0,
     0},
    {ReportKind::MainSubmain,
     true,
     kPagNo1,
     kMakerIsrael,
     nullptr,
     1500,
     false,
     false,
     24,
     "Pag No.-",
     PageBreak::ExceedsLimit,
     59,
     0,
     true,
     PageReset::Always,
     false, //
     false,
     0,
     0,
     0,
     0,
     0,
     nullptr,
     0,
     0},
    {ReportKind::DistributionTest,
     true,
     kPage1,
     "VimroZov Irrigation Systems ",
     "Self  Testing",
     1000,
     true,
     true,
     24,
     "Page ",
     PageBreak::ExceedsLimit,
     59,
     12,
     true,
     PageReset::Always,
     true, //
     false,
     0,
     0,
     0,
     0,
     0,
     "Page ",
     1000,
     4},
    {ReportKind::Greenhouse,
     true,
     kPage1,
     "Vimro Irrigation Systems ",
     nullptr,
     1000,
     true,
     true,
     24,
     "Page ",
     PageBreak::ExceedsLimit,
     59,
     12,
     true,
     PageReset::WhenBelowOne,
     false, //
     false,
     0,
     0,
     0,
     0,
     0,
     "    Page ",
     4000,
     0},
    {ReportKind::LengthTables,
     true,
     nullptr,
     "VimroZov Irrigation Systems",
     nullptr,
     0,
     false,
     false,
     5,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     false,
     0,
     0,
     0,
     0,
     0,
     nullptr,
     0,
     0},
    {ReportKind::PressureLossTable,
     false,
     nullptr,
     "VimroZov Irrgation Systems",
     nullptr,
     0,
     false,
     false,
     5,
     nullptr,
     PageBreak::None,
     0,
     0,
     false,
     PageReset::Never,
     false, //
     false,
     0,
     0,
     0,
     0,
     0,
     nullptr,
     0,
     0},
}};

} // namespace

const FrameVariant &frameVariant(ReportKind kind) {
    for (const FrameVariant &v : kVariants)
        if (v.kind == kind)
            return v;
    return kVariants.front(); // every kind has its row; not reached
}

void resetFrameCounters(const FrameVariant &v, FrameCounters &c) {
    if (v.resetsRowCounter)
        c.LoopIndex2 = 0;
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
    if (c.PageNumber > Variant(0))
        c.LoopIndex2 = 0;
    p.print();
    c.PageNumber += 1;
    p.setCurrentX(1000);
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

void printPatternPageLine(ReportPrinter &p, const FrameVariant &v, const Variant &number) {
    if (!v.patternPageWord)
        return;
    p.setCurrentX(v.patternPageX);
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
