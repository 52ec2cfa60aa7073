#include "greenhouse/pattern_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/vbtext.h"
#include "distribution/pattern_map.h"

namespace greenhouse_report {

namespace {

constexpr double kColumnLeft = 1000;
constexpr double kSecondColumnLeft = 5000;
constexpr double kDescriptionTop = 1400;
// A figure over a sprinkler's rings stands on paper white, this much wider
// than the figure on either side.
constexpr PrintColor kPaperWhite = 0xFFFFFF;
constexpr double kFigureGround = 15;
// Paper between a legend dot's edge and its count.
constexpr double kLegendCountGap = 60;

void printAt(ReportPrinter &p, double x, double y, const std::string &text) {
    p.moveTo(x, y);
    p.print({text});
}

// The counters agree on the larger, the page takes the next number,
// on a sheet of its own when the first page came before it in this job.
void printPageNumber(ReportPrinter &p, FrameCounters &c) {
    if (c.PatternPageNumber.num() > c.PageNumber.num())
        c.PageNumber = c.PatternPageNumber;
    c.PatternPageNumber = c.PageNumber;
    if (c.LoopIndex2.num() != 0)
        p.newPage();
    p.print();
    c.PatternPageNumber += 1;
    printPatternPageLine(p, frameVariant(ReportKind::Greenhouse), c.PatternPageNumber);
    p.print();
}

void printColumn(ReportPrinter &p, const Sprinkler &s, double x, double unitSystem) {
    p.setCurrentY(kDescriptionTop);
    for (const std::string &line : dataLineTexts(s, unitSystem)) {
        p.setCurrentX(x);
        p.print({line});
    }
}

// The title and the sprinkler types, the first/end-line one
// beside the inter-line one only when it differs.
void printDescription(ReportPrinter &p, const PatternInput &in) {
    p.setFontSize(16);
    p.setFontUnderline(true);
    p.setCurrentX(3500);
    p.print({"Distribution Pattern"});
    p.print();
    p.setFontSize(12);
    printColumn(p, in.inter, kColumnLeft, in.unitSystem);
    if (secondSprinklerDiffers(in.inter, in.firstEnd))
        printColumn(p, in.firstEnd, kSecondColumnLeft, in.unitSystem);
    p.print();
    p.print();
}

// One line of cells from x = 1000, one per print zone: the first cell at
// 1000, cell k at the start of the k-th zone after the one holding x = 1000,
// where the heads stand. A short cell does not pull the next one into the
// zone it ends in, which would join two values ("3" and "4" as "34"); a cell
// that runs into the next column pushes the next one a zone further.
void printRow(ReportPrinter &p, const std::vector<std::string> &cells) {
    const double zone = p.zoneWidth();
    const double first = std::floor(kColumnLeft / zone + 1e-9);
    p.setCurrentX(kColumnLeft);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            const double start = (first + 1 + static_cast<double>(k)) * zone;
            if (p.currentX() < start - 1e-6)
                p.setCurrentX(start);
            else
                p.print({rp::zone});
        }
        p.print({cells[k], rp::stay});
    }
    p.print();
}

// The column heads and the rule under them.
void printHeads(ReportPrinter &p, double unitSystem) {
    p.setFontSize(9);
    p.setFontUnderline(false);
    printRow(p, {"Spacings", "Spacings", "Offset", "Prec.", "      Uniformity"});
    printRow(p, {"Bet.", "Bet.", "", "Rate", " CU", " DU"});
    printRow(p, {"Sprink.", "Lines", "", unitSystem == 0 ? "(mm/h)" : "(in/hr)", "( % )", "( % )"});
    p.setCurrentX(kColumnLeft);
    p.print({std::string(106, '-')});
}

// The boxes as typed, zone B's rate, and the four characters after
// "cu=" and "du=".
std::array<std::string, 6> resultRow(const PatternInput &in) {
    return {in.spacingText,          in.linesText,           in.offsetText, Trim(Str(in.zoneBRate)),
            Mid(in.cuCaption, 4, 4), Mid(in.duCaption, 4, 4)};
}

double cellX(int c) {
    return kMapLeft + kCellPitch * c;
}
double cellY(int r) {
    return kMapTop + kCellPitch * r;
}

// Where a sprinkler's symbol stands over the map, and the lateral it
// belongs to (0 first .. 3 end).
struct SymbolPlace {
    double x = 0, y = 0; // the symbol box's top-left corner
    std::size_t lateral = 0;
};

// The centre of a symbol's rings and the square that holds the outer one.
double ringCentreX(const SymbolPlace &s) {
    return s.x + kSymbolWidth / 2;
}
double ringCentreY(const SymbolPlace &s) {
    return s.y + kSymbolHeight / 2;
}
bool meetsRing(const SymbolPlace &s, double left, double top, double right, double bottom) {
    const double cx = ringCentreX(s), cy = ringCentreY(s);
    return left < cx + kSymbolRadius && cx - kSymbolRadius < right && top < cy + kSymbolRadius &&
           cy - kSymbolRadius < bottom;
}

// Every cell classed against the map's mean and counted; drawn as a dot in
// its class colour or as its four characters. A figure that meets a
// sprinkler's rings (drawn before the figures) stands on a white ground of
// its own size, so that it reads whole; the rings show around it.
void printMap(ReportPrinter &p, const PatternInput &in, PatternOutcome &out,
              const std::vector<SymbolPlace> &symbols) {
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            const double v =
                in.cells[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)];
            out.lastCellText = patternCellText(v);
            const int cls = pattern::ratioClass(v / out.mean);
            ++out.counts[static_cast<std::size_t>(cls)];
            if (out.displayMode == 0)
                p.point(cellX(c), cellY(r), pattern::classColor(cls));
            if (out.displayMode == 1) {
                const double left = cellX(c), top = cellY(r);
                const double right = left + p.textWidth(Trim(out.lastCellText)),
                             bottom = top + p.lineHeight();
                for (const SymbolPlace &s : symbols)
                    if (meetsRing(s, left, top, right, bottom)) {
                        const int width = p.drawWidth();
                        p.setDrawWidth(1);
                        p.box(left - kFigureGround, top, right + kFigureGround, bottom, kPaperWhite,
                              true);
                        p.setDrawWidth(width);
                        break;
                    }
            }
            p.moveTo(cellX(c), cellY(r));
            if (out.displayMode == 1)
                p.print({out.lastCellText});
        }
}

// A sprinkler symbol in its box: two thin rings, the head and its wetted
// circle, in outline only.
void printSymbol(ReportPrinter &p, const SymbolPlace &s) {
    const int width = p.drawWidth();
    const FillStyle fill = p.fillStyle();
    p.setFillStyle(FillStyle::Transparent);
    p.setDrawWidth(kSymbolLineWidth);
    p.circle(ringCentreX(s), ringCentreY(s), kSymbolRadius, paletteColor(1));
    p.circle(ringCentreX(s), ringCentreY(s), kSymbolRadius / 4, paletteColor(1));
    p.setDrawWidth(width);
    p.setFillStyle(fill);
}

// The sprinklers of the laterals over the map. For each sprinkler the
// laterals are visited from the first; the first one below the zones' lower
// edge ends the visit.
std::vector<SymbolPlace> symbolPlaces(const PatternInput &in) {
    std::vector<SymbolPlace> out;
    // Without the zones' height or width the map has no scale for them.
    if (in.zonesHeight == 0 || in.zoneWidth == 0)
        return out;
    const double sy = (kMapBottom - (kMapTop + kCellPitch)) / in.zonesHeight;
    const double sx = (kMapRight - kMapLeft) / (3 * in.zoneWidth);
    for (std::size_t i = 0; i < kLateralPositions; ++i)
        for (std::size_t l = 0; l < 4; ++l) {
            const MapLateral &lat = in.laterals[l];
            if (lat.spacing == 0)
                continue;
            const double x = kMapLeft + lat.x[i] * sx;
            const double y = kMapTop + kCellPitch + (lat.y[i] - in.zonesTop) * sy;
            // Below the zones' lower edge.
            if (y > kMapBottom)
                break;
            // A sprinkler at no place on the paper is not drawn; the laterals
            // after it still are.
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            out.push_back({x + 150, y - 20, l});
        }
    return out;
}

// The symbols, each drawn lateral labelled with its sprinkler's model right
// of the map, at its own height. A label is printed once: all sprinklers of
// a lateral share its height, and printing it again on itself only smudges
// it.
void printSymbols(ReportPrinter &p, const PatternInput &in,
                  const std::vector<SymbolPlace> &symbols) {
    const std::array<const std::string *, 4> models{&in.firstEnd.model, &in.inter.model,
                                                    &in.inter.model, &in.firstEnd.model};
    std::array<bool, 4> labelled{};
    for (const SymbolPlace &s : symbols) {
        printSymbol(p, s);
        if (!labelled[s.lateral])
            printAt(p, kMapRight + 400, s.y + 20, Trim(*models[s.lateral]));
        labelled[s.lateral] = true;
    }
}

struct LegendItem {
    int cls;
    double lower, upper; // ratios to the mean
};

// From the class holding the smallest ratio to the one holding the largest;
// the classes between whole, class 5 always.
std::vector<LegendItem> legendItems(double rmin, double rmax) {
    std::vector<LegendItem> items;
    double r = rmin;
    constexpr std::array<double, 4> kBelowMean{0.7, 0.8, 0.9, 1.0};
    for (std::size_t k = 0; k < kBelowMean.size(); ++k)
        if (r < kBelowMean[k]) {
            items.push_back({static_cast<int>(k) + 1, r, kBelowMean[k]});
            r = kBelowMean[k];
        }
    items.push_back({5, r, rmax > 1.1 ? 1.1 : rmax});
    if (rmax > 1.1) {
        items.push_back({6, 1.1, std::min(1.2, rmax)});
        if (rmax >= 1.2)
            items.push_back({7, 1.2, std::min(1.3, rmax)});
        if (rmax >= 1.3)
            items.push_back({8, 1.3, rmax});
    }
    return items;
}

// The can spacing under the map, then the legend: each item's range in
// precipitation units, its dot in colour mode and its count.
void printLegend(ReportPrinter &p, const PatternInput &in, const PatternOutcome &out) {
    p.setFontSize(8);
    const bool metric = in.unitSystem == 0;
    const char *unit = metric ? " m" : " ft";
    const double a = Int(100 * in.gridCellsX) / 100;
    const double b = Int(100 * in.gridCellsY) / 100;
    printAt(p, 2000, kMapBottom + 550,
            "(Can Spacing" + std::string("  ") + Str(a) + unit + "/" + Str(b) + unit + ")");

    double x = 800;
    const double y = kMapBottom + 1000;
    p.setDrawWidth(kMapDotWidth);
    printAt(p, x - 200, y, metric ? "Precipitation mm/hr" : "Precipitation in/hr");
    const double s = metric ? 10 : 100;
    auto bound = [&](double t) { return Str(Int(s * t * out.mean + 0.5) / s); };
    x += 1300;
    // The count stands beside its dot, centred on the dot's height, so that
    // the two never cover each other; without dots it keeps the same place.
    const double dotRadius = kMapDotWidth * 1440.0 / ReportPrinter::kDotsPerInch / 2;
    const double countLeft = 400 + dotRadius + kLegendCountGap;
    const double countTop = 400 - p.lineHeight() / 2;
    for (const LegendItem &item : legendItems(out.rmin, out.rmax)) {
        printAt(p, x + 100, y, bound(item.lower) + "-" + bound(item.upper));
        if (out.displayMode == 0)
            p.point(x + 400, y + 400, pattern::classColor(item.cls));
        printAt(p, x + countLeft, y + countTop,
                Str(out.counts[static_cast<std::size_t>(item.cls)]));
        x += 1000;
    }
}

} // namespace

MapStats mapStats(const MapCells &cells) {
    MapStats s;
    s.smallest = 1011111;
    for (const auto &column : cells)
        for (double v : column) {
            s.sum += v;
            if (v >= s.largest)
                s.largest = v;
            if (v <= s.smallest)
                s.smallest = v;
        }
    s.mean = s.sum / (kMapColumns * kMapRows);
    return s;
}

std::string patternCellText(double v) {
    std::string t = NumText(v);
    t.resize(4, ' ');
    if (Trim(t).size() == 1) {
        t[1] = '.';
        t[2] = '0';
    }
    return t;
}

std::string whyNoPatternPage(const PatternInput &in) {
    if (!(mapStats(in.cells).mean > 0))
        return "The precipitation map holds no water: there is no pattern to print.";
    return {};
}

PatternOutcome printPatternPage(ReportPrinter &p, const PatternInput &in, FrameCounters &c) {
    PatternOutcome out;
    out.displayMode = in.displayMode;
    out.rowTexts = resultRow(in);
    printPageNumber(p, c);
    printDescription(p, in);
    // A monochrome printer prints the map in numbers, and the choice stays.
    if (p.colorMode() == 1)
        out.displayMode = 1;
    printHeads(p, in.unitSystem);
    printRow(p, {out.rowTexts.begin(), out.rowTexts.end()});

    p.setFontSize(8);
    p.print();
    p.setDrawWidth(kMapDotWidth);
    const MapStats st = mapStats(in.cells);
    out.mean = st.mean;
    out.rmax = st.largest / st.mean;
    out.rmin = st.smallest / st.mean;
    p.setFontSize(6);
    const std::vector<SymbolPlace> symbols = symbolPlaces(in);
    // Dots are drawn under the symbols; figures over them, on their own
    // ground where a symbol lies under them.
    if (out.displayMode == 1) {
        printSymbols(p, in, symbols);
        printMap(p, in, out, symbols);
    } else {
        printMap(p, in, out, symbols);
        printSymbols(p, in, symbols);
    }
    printLegend(p, in, out);
    p.endDoc();
    return out;
}

} // namespace greenhouse_report
