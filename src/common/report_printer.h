#pragma once
// The printer every report draws on. It keeps a current position in twips
// (1/1440 inch) from the top-left corner of the printable area, a current
// font and drawing state, and records each page as positioned text runs and
// drawings. Reports are computed into it without any window; the platform
// layer renders the recorded pages to a printer or a PDF file, and tests read
// them line by line.
//
// Font metrics follow a fixed model of a standard proportional sans-serif face
// so that every position is deterministic and independent of the fonts
// installed: per character advance widths in thousandths of the em (the em is
// the point size, 20 twips per point), an average character width of 0.441 em
// (the print-zone column), and a line height of 1.150 em (ascent 0.905, descent
// 0.212, leading 0.033). The renderer places every run exactly where it was
// recorded and fits its glyphs to the recorded width.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "common/variant.h"

// An RGB colour as 0xRRGGBB; kForeColor stands for the printer's current
// foreground colour at the time of the drawing.
using PrintColor = std::int32_t;
inline constexpr PrintColor kForeColor = -1;
inline constexpr PrintColor kBlack = 0x000000;

// Colour n (0..15) of the standard 16-colour palette; out-of-range n gives black.
PrintColor paletteColor(int n);

struct PrintFont {
    double size = 10; // points
    bool underline = false;
    bool italic = false;
    bool bold = false;
    std::string name; // empty: the printer's own face
};

// One printed item: its text (Windows-1252 bytes) with its top-left corner at
// (x, y), its recorded width and the font and colour it was printed in.
struct TextRun {
    double x = 0;
    double y = 0;
    std::string text;
    double width = 0;
    PrintFont font;
    PrintColor color = kBlack;
    int seq = 0; // painting order among the page's texts and drawings

    double right() const { return x + width; }
};

enum class DrawKind { Line, Box, Circle, Point, Picture };

// Box styles of the platform: an outline, an outline filled with the fill
// colour (solid fill style), or a solid box in the line colour.
enum class FillStyle { Solid, Transparent };

struct Drawing {
    DrawKind kind = DrawKind::Line;
    // Line: from (x1, y1) to (x2, y2). Box and Picture: the corners. Circle and
    // Point: the centre in (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;                   // Circle
    double startAngle = 0, endAngle = 0; // Circle, radians; equal: the whole circle
    int width = 1;                       // pen width in printer dots
    PrintColor color = kBlack;           // pen (and solid box) colour
    bool filled = false;                 // Box in the line colour, or fill colour below
    std::optional<PrintColor> fillColor; // Box/Circle filled with the fill colour
    std::string picture;                 // Picture: the picture's name
    int seq = 0;
};

struct ReportPage {
    std::vector<TextRun> texts;
    std::vector<Drawing> drawings;
    bool startsDocument = false; // the first page after an end of document

    bool empty() const { return texts.empty() && drawings.empty(); }
};

// A text found on the recorded pages (page index from 0).
struct TextHit {
    int page = -1;
    TextRun run;
};

// Items of a print statement. Texts print unchanged, numbers in the signed
// form with a blank after them; `zone` moves to the next print zone and
// `stay` keeps the position right after the previous item. Two items with
// nothing between them follow each other directly. A statement ends its line
// unless its last item is `zone` or `stay`.
namespace rp {

struct Item {
    enum class Kind { Text, Number, Zone, Stay };
    Kind kind = Kind::Text;
    std::string text;
    double value = 0;

    Item(const char *t) : text(t) {}            // NOLINT: texts read as items
    Item(std::string t) : text(std::move(t)) {} // NOLINT
    Item(std::string_view t) : text(t) {}       // NOLINT
    template <std::size_t N> Item(const FixedText<N> &t) : text(t.str()) {} // NOLINT
    // A variant prints as it holds: numbers as numbers, anything else as text.
    Item(const Variant &v); // NOLINT
    explicit Item(Kind k, double v = 0) : kind(k), value(v) {}
};

inline const Item zone{Item::Kind::Zone};
inline const Item stay{Item::Kind::Stay};
inline Item num(double v) {
    return Item{Item::Kind::Number, v};
}

} // namespace rp

class ReportPrinter {
public:
    // Printable area of an A4 sheet (595 x 842 points) with quarter-inch
    // margins, in twips.
    static constexpr double kDefaultPageWidth = 11180;
    static constexpr double kDefaultPageHeight = 16120;
    static constexpr double kDefaultFontSize = 10;
    // Draw widths are in printer dots; a dot is taken at this resolution.
    static constexpr double kDotsPerInch = 600;

    ReportPrinter();

    // Page geometry (the printable area) in twips.
    void setPageSize(double width, double height);
    double pageWidth() const { return pageWidth_; }
    double pageHeight() const { return pageHeight_; }

    // Current position in twips.
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    void moveTo(double x, double y) { x_ = x, y_ = y; }

    // Current font.
    const PrintFont &font() const { return font_; }
    void setFontSize(double points);
    double fontSize() const { return font_.size; }
    void setFontUnderline(bool on) { font_.underline = on; }
    bool fontUnderline() const { return font_.underline; }
    void setFontItalic(bool on) { font_.italic = on; }
    bool fontItalic() const { return font_.italic; }
    void setFontBold(bool on) { font_.bold = on; }
    bool fontBold() const { return font_.bold; }
    void setFontName(std::string name) { font_.name = std::move(name); }
    const std::string &fontName() const { return font_.name; }

    // Drawing state.
    // A width below one dot is refused and the width stays as it was.
    void setDrawWidth(int dots) {
        if (dots >= 1)
            drawWidth_ = dots;
    }
    int drawWidth() const { return drawWidth_; }
    void setForeColor(PrintColor c) { foreColor_ = c; }
    PrintColor foreColor() const { return foreColor_; }
    void setFillStyle(FillStyle s) { fillStyle_ = s; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillColor(PrintColor c) { fillColor_ = c; }
    PrintColor fillColor() const { return fillColor_; }
    // 1 monochrome, 2 colour; set from the chosen printer.
    void setColorMode(int mode) { colorMode_ = mode; }
    int colorMode() const { return colorMode_; }

    // The print stream. print() alone prints an empty line.
    void print(std::initializer_list<rp::Item> items);
    void print(const std::vector<rp::Item> &items);
    void print();

    // Measures in the current font, in twips.
    double textWidth(std::string_view text) const;
    double textHeight(std::string_view text = {}) const;
    double lineHeight() const;
    double columnWidth() const; // the average character width
    double zoneWidth() const;   // 14 columns
    // Width of a text in any font size under the metric model.
    static double textWidthAt(std::string_view text, double points);
    static double lineHeightAt(double points);
    static double ascentAt(double points);

    // Pages and the job.
    void newPage();
    void endDoc();
    bool ended() const { return ended_; }
    int page() const { return static_cast<int>(pages_.size()); } // current page, from 1

    // Drawings; every colour defaults to the foreground colour. A line leaves
    // the position at its end, a circle and a point at their centre.
    void line(double x1, double y1, double x2, double y2, PrintColor color = kForeColor);
    void lineTo(double x2, double y2, PrintColor color = kForeColor);
    // An outline box, filled with the fill colour when the fill style is solid;
    // `filled` paints the whole box in the line colour.
    void box(double x1, double y1, double x2, double y2, PrintColor color = kForeColor,
             bool filled = false);
    // Angles in radians counter-clockwise from the 3 o'clock direction; equal
    // angles draw the whole circle, which the solid fill style fills.
    void circle(double cx, double cy, double radius, PrintColor color = kForeColor,
                double startAngle = 0, double endAngle = 0);
    // A round dot of the draw width centred on the point.
    void point(double x, double y, PrintColor color = kForeColor);
    // A named picture painted into the rectangle at (x, y) of the given size.
    void picture(const std::string &name, double x, double y, double width, double height);

    // The recording.
    const std::vector<ReportPage> &pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Whether anything at all was printed or drawn.
    bool hasOutput() const;
    // The texts of one page grouped into lines (equal y) from the top, runs in
    // x order; a tab marks a gap between two runs that do not touch.
    std::vector<std::string> lines(int page) const;
    // The first run (in page order, top to bottom, left to right) whose text
    // contains the given text.
    std::optional<TextHit> findText(std::string_view text) const;
    // Every run containing the given text.
    std::vector<TextHit> findAll(std::string_view text) const;

private:
    ReportPage &target();
    void printText(const std::string &text);
    void endLine();
    PrintColor resolve(PrintColor c) const { return c == kForeColor ? foreColor_ : c; }
    void addDrawing(Drawing d);

    double pageWidth_ = kDefaultPageWidth;
    double pageHeight_ = kDefaultPageHeight;
    double x_ = 0;
    double y_ = 0;
    PrintFont font_;
    int drawWidth_ = 1;
    PrintColor foreColor_ = kBlack;
    FillStyle fillStyle_ = FillStyle::Transparent;
    PrintColor fillColor_ = kBlack;
    int colorMode_ = 2;
    bool ended_ = false;
    int seq_ = 0;
    std::vector<ReportPage> pages_;
};
