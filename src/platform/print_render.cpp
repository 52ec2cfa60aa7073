/*
 * Turns recorded report pages into output on a Qt paint device. renderToPrinter and
 * renderPageImage work out a scale k, in device units per twip, and hand pages to paintReportPage,
 * which merges texts and drawings by sequence number and passes each to paintText or paintDrawing.
 * renderToPdf only sets up a PDF printer and then goes through renderToPrinter. The state kept
 * between calls is the picture painter; while none is set, pictures come out as placeholders.
 */
#include "platform/print_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/datafiles.h"
#include "platform/fonts.h"

namespace {

// The function-local static is built on first use, so a painter can be installed even during
// static initialisation of another file.
ReportPicturePainter &picturePainter() {
    static ReportPicturePainter painter;
    return painter;
}

// The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. Bits above the
// lowest 24 are ignored.
QColor toQColor(PrintColor c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// The recorded bytes are Windows-1252; NULs (untouched fixed texts) print as nothing.
QString toQString(const std::string &bytes) {
    std::string clean = bytes;
    clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
    return QString::fromStdString(cp1252ToUtf8(clean));
}

// Face, size and style are all set here, so that nothing of the application's
// default font reaches paper.
QFont fontFor(const PrintFont &f, const QPaintDevice *device, double unitsPerTwip) {
    QFont font;
    // The printer's own face, where a report names none, is Arial.
    setFace(font, f.name.empty() ? QStringLiteral("Arial")
                                 : QString::fromStdString(cp1252ToUtf8(f.name)));
    // The em in device units, expressed as a point size of that device.
    const double em = f.size * 20.0 * unitsPerTwip;
    const int dpi = device ? device->logicalDpiY() : 96;
    // Qt turns points back into device units with the device's own dpi, so the em must be divided
    // by that same dpi. Size 10 at 600 dpi: k is 600 / 1440, the em 200 * k = 83.3 units, and 83.3
    // * 72 / 600 gives 10 points. The lower bound is there because Qt rejects a point size of zero
    // or less.
    font.setPointSizeF(std::max(0.1, em * 72.0 / (dpi > 0 ? dpi : 96)));
    font.setUnderline(f.underline);
    font.setItalic(f.italic);
    font.setBold(f.bold);
    font.setKerning(false);
    return font;
}

void paintPlaceholder(QPainter &painter, const QRectF &rect, const std::string &name) {
    painter.save();
    QPen pen(QColor(0x80, 0x80, 0x80));
    pen.setWidthF(std::max(1.0, rect.width() / 200));
    painter.setPen(pen);
    painter.setBrush(QColor(0xF2, 0xF2, 0xF2));
    painter.drawRect(rect);
    // A sprinkler-like symbol: a head and its spray arcs.
    const QPointF c(rect.center().x(), rect.top() + rect.height() * 0.62);
    const double r = std::min(rect.width(), rect.height()) * 0.08;
    painter.setBrush(QColor(0x60, 0x60, 0x60));
    painter.drawEllipse(c, r, r);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so each
    // arc spans 30 to 150 degrees, above the head. The radii are 2.8, 4.2 and 5.6 times r; as r is
    // at most 8% of the height, the widest reaches 45% of it and stays inside the frame.
    for (int i = 2; i <= 4; ++i) {
        const double ri = r * i * 1.4;
        painter.drawArc(QRectF(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri), 30 * 16, 120 * 16);
    }
    if (!name.empty()) {
        // The name in the printer's own face.
        QFont font = fontFor(PrintFont{}, painter.device(), 1.0);
        // A pixel size replaces the point size set by fontFor, so the scale of 1.0 passed there
        // has no effect; the name takes 8% of the frame's height.
        font.setPixelSize(std::max(1, static_cast<int>(rect.height() * 0.08)));
        painter.setFont(font);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(rect.adjusted(0, rect.height() * 0.78, 0, 0),
                         Qt::AlignHCenter | Qt::AlignTop, toQString(name));
    }
    painter.restore();
}

// Draws one run with its left end at the recorded x and its baseline one ascent below the recorded
// y. The ascent comes from ReportPrinter, not from the installed font, so lines keep their height
// whichever face Qt picks.
void paintText(QPainter &painter, const TextRun &run, double k) {
    const QString text = toQString(run.text);
    if (text.isEmpty())
        return;
    const QFont font = fontFor(run.font, painter.device(), k);
    painter.setFont(font);
    painter.setPen(toQColor(run.color));
    const QFontMetricsF fm(font, painter.device());
    const double actual = fm.horizontalAdvance(text);
    const double target = run.width * k;
    const double baseline = (run.y + ReportPrinter::ascentAt(run.font.size)) * k;
    painter.save();
    painter.translate(run.x * k, baseline);
    // Only the width is stretched or squeezed: a run recorded as 96 units wide that measures 120
    // here is scaled by 0.8. The origin was moved to the start of the baseline first, so scaling
    // leaves that point in place. A zero width on either side skips the step, which would
    // otherwise divide by zero or collapse the text.
    if (actual > 0 && target > 0)
        painter.scale(target / actual, 1.0);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// Pen widths are recorded in printer dots, positions in twips; this takes dots through twips to
// device units.
double dotsToUnits(int dots, double k) {
    return dots * 1440.0 / ReportPrinter::kDotsPerInch * k;
}

void paintDrawing(QPainter &painter, const Drawing &d, double k) {
    QPen pen(toQColor(d.color));
    pen.setWidthF(dotsToUnits(d.width, k));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (d.kind) {
    case DrawKind::Line:
        painter.drawLine(QPointF(d.x1 * k, d.y1 * k), QPointF(d.x2 * k, d.y2 * k));
        break;
    case DrawKind::Box: {
        // The corners may have been recorded in any order; normalized() makes width and height
        // positive.
        const QRectF r =
            QRectF(QPointF(d.x1 * k, d.y1 * k), QPointF(d.x2 * k, d.y2 * k)).normalized();
        if (d.filled)
            painter.setBrush(toQColor(d.color));
        else if (d.fillColor)
            painter.setBrush(toQColor(*d.fillColor));
        painter.drawRect(r);
        break;
    }
    case DrawKind::Circle: {
        const double r = std::abs(d.radius) * k;
        const QRectF rect(d.x1 * k - r, d.y1 * k - r, 2 * r, 2 * r);
        // Negative angles draw a radius line to that end, as the platform's
        // circle does; the arc itself runs counter-clockwise from start to end.
        const double start = std::abs(d.startAngle);
        const double end = std::abs(d.endAngle);
        // Equal angles mean a full circle, and only a full circle takes the fill colour; arcs stay
        // open and unfilled.
        if (start == end) {
            if (d.fillColor)
                painter.setBrush(toQColor(*d.fillColor));
            painter.drawEllipse(rect);
            break;
        }
        // An arc that passes angle zero has its end below its start. From 3π/2 to π/2 the
        // difference is -π, and adding 2π gives the half turn wanted, 2880 sixteenths of a degree.
        double span = end - start;
        if (span < 0)
            span += 2 * std::numbers::pi;
        const double toSixteenths = 16 * 180 / std::numbers::pi;
        painter.drawArc(rect, static_cast<int>(std::lround(start * toSixteenths)),
                        static_cast<int>(std::lround(span * toSixteenths)));
        const QPointF centre(d.x1 * k, d.y1 * k);
        // The sign is only a flag, so the line uses the absolute angle. The sine is negated
        // because y grows downwards on the device while angles run counter-clockwise.
        if (d.startAngle < 0)
            painter.drawLine(centre, centre + QPointF(r * std::cos(start), -r * std::sin(start)));
        if (d.endAngle < 0)
            painter.drawLine(centre, centre + QPointF(r * std::cos(end), -r * std::sin(end)));
        break;
    }
    case DrawKind::Point: {
        // A point is a filled disc as wide as the pen, but at least half a device unit, so that it
        // does not vanish at low resolutions.
        const double r = std::max(dotsToUnits(d.width, k), 0.5) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(d.color));
        painter.drawEllipse(QPointF(d.x1 * k, d.y1 * k), r, r);
        break;
    }
    case DrawKind::Picture: {
        const QRectF r =
            QRectF(QPointF(d.x1 * k, d.y1 * k), QPointF(d.x2 * k, d.y2 * k)).normalized();
        if (picturePainter())
            picturePainter()(painter, r, d.picture);
        else
            paintPlaceholder(painter, r, d.picture);
        break;
    }
    }
}

// Returns the index of the last page with output, or -1 when there is none. Empty pages before it
// still count: with output on pages 0 and 2 of four, the result is 2 and three sheets are printed.
int lastPageWithOutput(const ReportPrinter &report) {
    int last = -1;
    for (int i = 0; i < report.pageCount(); ++i)
        if (!report.pages()[static_cast<std::size_t>(i)].empty())
            last = i;
    return last;
}

} // namespace

void setReportPicturePainter(ReportPicturePainter painter) {
    picturePainter() = std::move(painter);
}

void paintReportPage(QPainter &painter, const ReportPage &page, double unitsPerTwip) {
    // Texts and drawings in the order they were made, so later ones lie on top.
    struct Step {
        int seq;
        const TextRun *text;
        const Drawing *drawing;
    };
    // The steps point into the page, which must stay unchanged while they are used. std::sort does
    // not keep equal elements in order, so the stacking relies on sequence numbers that differ
    // across both lists.
    std::vector<Step> steps;
    steps.reserve(page.texts.size() + page.drawings.size());
    for (const TextRun &t : page.texts)
        steps.push_back({t.seq, &t, nullptr});
    for (const Drawing &d : page.drawings)
        steps.push_back({d.seq, nullptr, &d});
    std::sort(steps.begin(), steps.end(),
              [](const Step &a, const Step &b) { return a.seq < b.seq; });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Step &s : steps) {
        if (s.text)
            paintText(painter, *s.text, unitsPerTwip);
        else
            paintDrawing(painter, *s.drawing, unitsPerTwip);
    }
    painter.restore();
}

bool renderToPrinter(const ReportPrinter &report, QPrinter &printer, QString *error) {
    const int last = lastPageWithOutput(report);
    // Checked before the painter opens the device, so an empty report starts no print job and
    // creates no file.
    if (last < 0) {
        if (error)
            *error = QStringLiteral("The report holds nothing to print.");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = printer.outputFormat() == QPrinter::PdfFormat
                         ? QStringLiteral("The file \"%1\" could not be written.")
                               .arg(printer.outputFileName())
                         : QStringLiteral("The printer \"%1\" could not be opened.")
                               .arg(printer.printerName());
        return false;
    }
    const double k = printer.resolution() / 1440.0;
    for (int i = 0; i <= last; ++i) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on. When that fails, i equals the number of pages painted so far, which is what
        // the message reports.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("The printer stopped after page %1.").arg(i);
            return false;
        }
        paintReportPage(painter, report.pages()[static_cast<std::size_t>(i)], k);
    }
    return painter.end();
}

bool renderToPdf(const ReportPrinter &report, const QString &file, QString *error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setCreator(QStringLiteral("VimroZov"));
    const double margin = 360; // a quarter inch
    // The report's page is only the printable area, so both margins are added back to get the
    // sheet. A width of 11186 twips gives (11186 + 720) / 1440 = 8.268 inches, close enough to
    // A4's 8.27 to use the named size. The margins set in the layout below must match this one.
    const QSizeF paper((report.pageWidth() + 2 * margin) / 1440.0,
                       (report.pageHeight() + 2 * margin) / 1440.0);
    const QPageSize a4(QPageSize::A4);
    const QSizeF a4Inch = a4.size(QPageSize::Inch);
    const bool isA4 = std::abs(a4Inch.width() - paper.width()) < 0.01 &&
                      std::abs(a4Inch.height() - paper.height()) < 0.01;
    const QPageSize size = isA4 ? a4 : QPageSize(paper, QPageSize::Inch);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    return renderToPrinter(report, printer, error);
}

QImage renderPageImage(const ReportPrinter &report, int page, double dotsPerInch) {
    const double k = dotsPerInch / 1440.0;
    QImage image(std::max(1, static_cast<int>(std::ceil(report.pageWidth() * k))),
                 std::max(1, static_cast<int>(std::ceil(report.pageHeight() * k))),
                 QImage::Format_ARGB32_Premultiplied);
    // fontFor reads the image's dpi to size the text, so it has to agree with k. 96 dpi becomes
    // 3780 dots per metre.
    const int dpm = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    // A page number out of range gives a blank white page. The inner scope ends the painter before
    // the image is returned.
    if (page >= 0 && page < report.pageCount()) {
        QPainter painter(&image);
        paintReportPage(painter, report.pages()[static_cast<std::size_t>(page)], k);
    }
    return image;
}
