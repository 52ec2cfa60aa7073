#pragma once
// The frame every printed report shares: the first page's page line and the
// maker's line in large type, the numbered head of every later page, the row
// counter that starts those pages, and the maker's line with the date of the
// lateral-length tables. One procedure serves all reports; what differs
// between them is the data of their FrameVariant.

#include <string>

#include "common/report_printer.h"
#include "common/variant.h"

enum class ReportKind {
    MicroCatalogue,        // Form3cd
    LawnCatalogue,         // Form4cd
    DriplineCatalogue,     // Form5cd
    AgriculturalCatalogue, // form2cd
    LateralAnalysis,       // hadarrcd
    MainSubmain,           // haydrcd
    DistributionTest,      // pizraducd
    Greenhouse,            // camam
    LengthTables,          // printtab, maximum-length tables
    PressureLossTable,     // printtab, pressure-loss table
};

// When a table row opens a new page.
enum class PageBreak {
    None,         // the report starts no page of its own
    ReachesLimit, // the row counter reaches the limit
    ExceedsLimit, // the row counter goes above the limit
};

// How a report resets the page counter at its start.
enum class PageReset { Never, Always, WhenBelowOne };

struct FrameVariant {
    ReportKind kind;
    bool showsDialog = true;             // the printer dialog comes first
    const char *firstPageLine = nullptr; // nullptr: the report has none
    const char *makerLine = "";
    const char *selfTestMakerLine = nullptr; // in place of the maker line for a self test
    double makerX = 1500;                    // x of the maker line
    bool zoneBeforeMaker = false;            // one print-zone advance before the maker line
    bool makerUnderline = true;
    double makerFontSize = 24;
    const char *laterPageWord = nullptr; // "Pag No.-" / "Page "; nullptr: no numbered pages
    // A catalogue sheet's later sheets: the page line before the sheet's number.
    const char *sheetPageWord = nullptr;
    PageBreak pageBreak = PageBreak::None;
    int rowLimit = 0;
    double headFontSize = 0; // font set at the end of a page head; 0 keeps the font
    // Counters the report resets at its start.
    bool resetsRowCounter = false;
    PageReset resetsPage = PageReset::Never;
    bool resetsPatternPage = false;
    // The product picture of a catalogue: top-left corner, and either a fixed
    // size or a factor of the picture's size on the screen.
    bool hasPicture = false;
    double pictureX = 0, pictureY = 0;
    double pictureWidth = 0, pictureHeight = 0; // 0: scaled from the screen size
    double pictureScale = 1;
    // The head of a distribution-pattern page.
    const char *patternPageWord = nullptr; // nullptr: the report has no pattern page
    double patternPageX = 0;
    int patternPageZones = 0;
};

const FrameVariant &frameVariant(ReportKind kind);

// The shared counters of a printed job, by reference into the shared state.
struct FrameCounters {
    Variant &PageNumber;
    Variant &LoopIndex2;
    Variant &PatternPageNumber;
};

// The product picture of a catalogue report as the window shows it.
struct FramePicture {
    std::string name;
    double screenWidth = 0; // twips
    double screenHeight = 0;
    std::string selectedModel; // the dripline catalogue halves the picture of "Tavik" models
};

// The counters the report owns, set back at its start.
void resetFrameCounters(const FrameVariant &v, FrameCounters &c);

// The first page after the printer dialog: the catalogue's picture (when one
// is given and the report has one), the page line two print zones right of
// x = 1000 in the printer's current font with an empty line after it, and
// the maker's line at 24 points, italic, underlined unless the report says
// otherwise. Ends with italic off, the underline as the maker line left it.
// `selfTest` prints the variant's self-test line in place of the maker line.
void printFirstPage(ReportPrinter &p, const FrameVariant &v, const FramePicture *picture = nullptr,
                    bool selfTest = false);

// The head of a table page: the row counter back to 0 once a page has been
// counted, an empty line, the page counted, and from the second page on the
// page word with the number four print zones right of x = 1000 followed by
// three empty lines; then the variant's head font size. Opens the table on
// the first page too, where it prints no numbered line.
void printPageHead(ReportPrinter &p, const FrameVariant &v, FrameCounters &c);

// A new sheet and its page head.
void startNewPage(ReportPrinter &p, const FrameVariant &v, FrameCounters &c);

// Counts a table row before it is printed. When the count opens a new page
// (the variant's rule), starts it with its head and returns true: the report
// then prints its column heads before the row.
bool advanceRow(ReportPrinter &p, const FrameVariant &v, FrameCounters &c);

// A new sheet for a catalogue sheet that runs on: it opens with the page line
// of its number ("          Pag No. 2") where the first sheet has its page
// line, in the printer's plain font, and an empty line; the caller's font is
// kept for what follows.
void startContinuedSheet(ReportPrinter &p, const FrameVariant &v);

// Whether the page in hand takes `lines` more lines of the current font.
bool linesFit(const ReportPrinter &p, int lines = 1);

// A catalogue sheet that cannot take the next `lines` lines goes on on a
// continued sheet, so that a head stays with its first row and no line is
// split at the foot of a sheet.
void keepRoom(ReportPrinter &p, const FrameVariant &v, int lines = 1);

// The page line of a distribution-pattern page, the number as given.
void printPatternPageLine(ReportPrinter &p, const FrameVariant &v, const Variant &number);

// The lateral-length tables' maker line at 5 points, not italic, from the
// current position: the maker, then from the next print zone "         ( ",
// the date and ")".
void printMakerLineWithDate(ReportPrinter &p, const FrameVariant &v, const std::string &date);
