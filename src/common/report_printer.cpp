/*
 * Turns print and draw calls into recorded pages and reads those pages back as lines or search
 * hits. Texts and drawings are stored on the page that target() picks, and they share one
 * position, one set of colours and one sequence counter. Printing moves the position right, and
 * the end of a line takes it back to the left edge and down. The end of a document only sets a
 * flag, and the next output opens the following document. All measures come from the fixed width
 * table and the point size.
 */
#include "common/report_printer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/vbtext.h"

namespace {

// Advance widths of the printable ASCII characters (32..126) in thousandths
// of the em, from the standard metrics of a proportional sans-serif face.
constexpr std::array<short, 95> kAsciiWidths = {
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278, // ' '../
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                               // 0..9
    278, 278, 584, 584, 584, 556, 1015,                                              // :..@
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                // A..M
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                // N..Z
    278, 278, 278, 469, 556, 333,                                                    // [..`
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                // a..m
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                // n..z
    334, 260, 334, 584};                                                             // {..~

constexpr double kAverageWidth = 0.441; // em
constexpr double kAscent = 0.905;
constexpr double kLineHeight = 1.150; // ascent + descent + leading
constexpr int kZoneColumns = 14;

// Width of one Windows-1252 byte in thousandths of the em.
int charWidth(unsigned char c) {
    if (c >= 32 && c <= 126)
        return kAsciiWidths[c - 32];
    switch (c) {
    case 0xB0: // degree
        return 400;
    case 0xB2: // superscript two and three
    case 0xB3:
        return 333;
    case 0xB1: // plus-minus
        return 584;
    case 0xBD: // one half
    case 0xBC:
        return 834;
    case 0x96: // en dash
        return 556;
    case 0x97: // em dash
        return 1000;
    default:
        // NUL (the start value of fixed texts) and other control bytes print
        // as nothing; other letters take a digit's width.
        return c < 32 ? 0 : 556;
    }
}

double emTwips(double points) {
    return points * 20.0;
}

} // namespace

PrintColor paletteColor(int n) {
    static constexpr std::array<PrintColor, 16> kPalette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    if (n < 0 || n > 15)
        return kBlack;
    return kPalette[static_cast<std::size_t>(n)];
}

rp::Item::Item(const Variant &v) {
    switch (v.kind()) {
    case Variant::Kind::Whole:
    case Variant::Kind::Real:
        kind = Kind::Number;
        value = v.num();
        break;
    default:
        // The kind keeps its default, Text, so a variant holding the text "12" prints without the
        // blanks a number gets.
        text = v.text();
        break;
    }
}

ReportPrinter::ReportPrinter() {
    font_.size = kDefaultFontSize;
    // One page exists from the start, because target() takes the last page without checking for an
    // empty list.
    pages_.emplace_back();
}

void ReportPrinter::setPageSize(double width, double height) {
    if (width > 0)
        pageWidth_ = width;
    if (height > 0)
        pageHeight_ = height;
}

void ReportPrinter::setFontSize(double points) {
    // A size of zero or below keeps the font as it is, as a printer refuses it.
    if (points > 0)
        font_.size = points;
}

double ReportPrinter::textWidthAt(std::string_view text, double points) {
    // Whole units are added first and scaled once: "10" at 10 points is 1112 units, times 200
    // twips / 1000 = 222.4 twips.
    long units = 0;
    for (char c : text)
        units += charWidth(static_cast<unsigned char>(c));
    return emTwips(points) * static_cast<double>(units) / 1000.0;
}

double ReportPrinter::lineHeightAt(double points) {
    return emTwips(points) * kLineHeight;
}

double ReportPrinter::ascentAt(double points) {
    return emTwips(points) * kAscent;
}

double ReportPrinter::textWidth(std::string_view text) const {
    return textWidthAt(text, font_.size);
}

double ReportPrinter::textHeight(std::string_view) const {
    return lineHeight();
}

double ReportPrinter::lineHeight() const {
    return lineHeightAt(font_.size);
}

double ReportPrinter::columnWidth() const {
    return emTwips(font_.size) * kAverageWidth;
}

double ReportPrinter::zoneWidth() const {
    // Zone stops move with the font size: 14 columns of 88.2 twips make 1234.8 at 10 points.
    return kZoneColumns * columnWidth();
}

ReportPage &ReportPrinter::target() {
    if (ended_) {
        // Output after the end of a document starts the next document.
        ended_ = false;
        // A single page that is still empty is reused, so ending a document before any output
        // leaves no blank page in front. With more pages a new one is added even if the last is
        // empty, since that page belongs to the ended document.
        if (!pages_.back().empty() || pages_.size() > 1) {
            pages_.emplace_back();
        }
        pages_.back().startsDocument = true;
    }
    // The reference holds only until pages_ grows, so callers use it at once and call target()
    // again after adding a page.
    return pages_.back();
}

void ReportPrinter::printText(const std::string &text) {
    // An empty text records no run and opens no page, yet print() still ends the line after it.
    if (text.empty())
        return;
    // A line that would run past the foot of the page goes on at the top of
    // the next one (only when this page holds something already).
    if (y_ + lineHeight() > pageHeight_ && !target().empty()) {
        // Only y goes back to the top; x_ stays, so the text keeps its column. The page is not
        // marked as a document start, so it counts as a further sheet of the same document.
        pages_.emplace_back();
        y_ = 0;
    }
    TextRun run;
    run.x = x_;
    run.y = y_;
    run.text = text;
    run.width = textWidth(text);
    run.font = font_;
    run.color = foreColor_;
    // Texts and drawings draw from one counter, which keeps their painting order although they are
    // stored in separate lists.
    run.seq = seq_++;
    target().texts.push_back(std::move(run));
    x_ += textWidth(text);
}

void ReportPrinter::endLine() {
    x_ = 0;
    // The step follows the font current now, even if the line held larger text. The foot of the
    // page is not checked here but at the next text, so trailing empty lines open no page.
    y_ += lineHeight();
}

void ReportPrinter::print(std::initializer_list<rp::Item> items) {
    print(std::vector<rp::Item>(items));
}

void ReportPrinter::print(const std::vector<rp::Item> &items) {
    using Kind = rp::Item::Kind;
    for (const rp::Item &item : items) {
        switch (item.kind) {
        case Kind::Text:
            printText(item.text);
            break;
        case Kind::Number:
            // Str puts a blank in front of a number that is not negative, so 5 prints as " 5 " and
            // -5 as "-5 ".
            printText(Str(item.value) + " ");
            break;
        case Kind::Zone: {
            // The first zone start strictly right of the position; a position
            // on a zone start (up to rounding) moves on to the next one.
            const double z = zoneWidth();
            // At 10 points, x = 1000 goes to 1234.8, and a second zone goes on to 2469.6. The
            // small term keeps a position that rounding left just below a stop from advancing to
            // that same stop.
            const double k = std::floor(x_ / z + 1e-9) + 1;
            x_ = k * z;
            break;
        }
        case Kind::Stay:
            break;
        }
    }
    // The size test comes first because an empty list has no last item; such a list prints an
    // empty line.
    if (items.size() == 0 || (items.end() - 1)->kind == Kind::Text ||
        (items.end() - 1)->kind == Kind::Number)
        endLine();
}

void ReportPrinter::print() {
    endLine();
}

void ReportPrinter::newPage() {
    // If a document has ended, this puts the start mark on the next document's first page before
    // another page is added.
    target();
    pages_.emplace_back();
    x_ = 0;
    y_ = 0;
}

void ReportPrinter::endDoc() {
    // Pages, font and colours are kept; target() acts on the flag at the next output.
    ended_ = true;
    x_ = 0;
    y_ = 0;
}

void ReportPrinter::addDrawing(Drawing d) {
    d.seq = seq_++;
    target().drawings.push_back(std::move(d));
}

void ReportPrinter::line(double x1, double y1, double x2, double y2, PrintColor color) {
    Drawing d;
    d.kind = DrawKind::Line;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.width = drawWidth_;
    // The foreground colour is looked up now, so a later setForeColor leaves recorded drawings
    // unchanged.
    d.color = resolve(color);
    addDrawing(std::move(d));
    x_ = x2;
    y_ = y2;
}

void ReportPrinter::lineTo(double x2, double y2, PrintColor color) {
    // line() leaves the position at its end, so repeated calls draw a connected path.
    line(x_, y_, x2, y2, color);
}

void ReportPrinter::box(double x1, double y1, double x2, double y2, PrintColor color, bool filled) {
    Drawing d;
    d.kind = DrawKind::Box;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.width = drawWidth_;
    d.color = resolve(color);
    d.filled = filled;
    // A box filled with the line colour takes no fill colour, whatever the fill style.
    if (!filled && fillStyle_ == FillStyle::Solid)
        d.fillColor = fillColor_;
    addDrawing(std::move(d));
    x_ = x2;
    y_ = y2;
}

void ReportPrinter::circle(double cx, double cy, double radius, PrintColor color, double startAngle,
                           double endAngle) {
    Drawing d;
    d.kind = DrawKind::Circle;
    d.x1 = cx, d.y1 = cy;
    d.radius = radius;
    d.startAngle = startAngle;
    d.endAngle = endAngle;
    d.width = drawWidth_;
    d.color = resolve(color);
    // Only exactly equal angles count as the whole circle; an arc stays unfilled even with the
    // solid style.
    if (fillStyle_ == FillStyle::Solid && startAngle == endAngle)
        d.fillColor = fillColor_;
    addDrawing(std::move(d));
    x_ = cx;
    y_ = cy;
}

void ReportPrinter::point(double x, double y, PrintColor color) {
    Drawing d;
    d.kind = DrawKind::Point;
    d.x1 = x, d.y1 = y;
    d.width = drawWidth_;
    d.color = resolve(color);
    addDrawing(std::move(d));
    x_ = x;
    y_ = y;
}

void ReportPrinter::picture(const std::string &name, double x, double y, double width,
                            double height) {
    Drawing d;
    d.kind = DrawKind::Picture;
    d.x1 = x, d.y1 = y, d.x2 = x + width, d.y2 = y + height;
    d.picture = name;
    addDrawing(std::move(d));
}

bool ReportPrinter::hasOutput() const {
    // Empty lines and new pages alone do not count, since they record neither text nor drawing.
    return std::any_of(pages_.begin(), pages_.end(),
                       [](const ReportPage &p) { return !p.empty(); });
}

namespace {

// The pointers refer into page.texts and hold only while that list is unchanged. Runs at the same
// place keep the order they were printed in.
std::vector<const TextRun *> sortedRuns(const ReportPage &page) {
    std::vector<const TextRun *> runs;
    for (const TextRun &r : page.texts)
        runs.push_back(&r);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun *a, const TextRun *b) {
        if (std::abs(a->y - b->y) > 0.5)
            return a->y < b->y;
        return a->x < b->x;
    });
    return runs;
}

} // namespace

std::vector<std::string> ReportPrinter::lines(int page) const {
    std::vector<std::string> out;
    if (page < 0 || page >= pageCount())
        return out;
    double lineY = 0;
    const TextRun *prev = nullptr;
    for (const TextRun *r : sortedRuns(pages_[static_cast<std::size_t>(page)])) {
        if (!prev || std::abs(r->y - lineY) > 0.5) {
            out.push_back(r->text);
            lineY = r->y;
        } else {
            // A run that starts where the last one ended, within half a twip, is joined directly.
            // A larger gap or an overlap gets a tab, so columns set by zones stay apart.
            if (r->x - prev->right() > 0.5 || r->x < prev->right() - 0.5)
                out.back() += '\t';
            out.back() += r->text;
        }
        prev = r;
    }
    return out;
}

std::vector<TextHit> ReportPrinter::findAll(std::string_view text) const {
    std::vector<TextHit> hits;
    // The search looks inside single runs, so a phrase printed as two items is not found. An empty
    // search text matches every run.
    for (int p = 0; p < pageCount(); ++p)
        for (const TextRun *r : sortedRuns(pages_[static_cast<std::size_t>(p)]))
            if (r->text.find(text) != std::string::npos)
                hits.push_back(TextHit{p, *r});
    return hits;
}

std::optional<TextHit> ReportPrinter::findText(std::string_view text) const {
    std::vector<TextHit> hits = findAll(text);
    if (hits.empty())
        return std::nullopt;
    // The hit holds its own copy of the run, so it stays valid when more is printed.
    return hits.front();
}
