#pragma once
// Paints the pages a ReportPrinter recorded onto a Qt paint device: a
// printer, a PDF file or an image. Every text run and drawing lands at its
// recorded twip position; glyphs are fitted to the recorded width so that
// the page looks the same whatever fonts are installed.

#include <QString>
#include <functional>
#include <string>

#include "common/report_printer.h"

class QImage;
class QPainter;
class QPrinter;
class QRectF;

// Paints the named picture into a rectangle in device units. The default
// paints a plain placeholder frame with the picture's name.
using ReportPicturePainter =
    std::function<void(QPainter &painter, const QRectF &rect, const std::string &name)>;
void setReportPicturePainter(ReportPicturePainter painter); // empty: the placeholder

// Paints one page with the origin at the top-left corner of the printable
// area and `unitsPerTwip` device units for each twip.
void paintReportPage(QPainter &painter, const ReportPage &page, double unitsPerTwip);

// Sends every page up to the last one with output to the printer (pages
// after it are empty and left out). False, with the reason in *error, when
// there is nothing to print or the printer cannot be opened or fed.
bool renderToPrinter(const ReportPrinter &report, QPrinter &printer, QString *error = nullptr);

// Writes the pages to a PDF file whose printable area is the report's page
// with quarter-inch margins (A4 by default).
bool renderToPdf(const ReportPrinter &report, const QString &file, QString *error = nullptr);

// One page as a white image at the given resolution (previews and checks).
QImage renderPageImage(const ReportPrinter &report, int page, double dotsPerInch);
