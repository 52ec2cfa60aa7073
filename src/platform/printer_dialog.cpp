/*
 * Runs a print job from the dialog to the printer. The constructor prepares an A4 device and a
 * proposed PDF path; showDialog lets the user, or an installed hook, choose the target, and
 * confirm copies page size and colour mode into the recorder. Pages must therefore be recorded
 * after showDialog and before finish, which renders them through renderToPrinter. The hook is one
 * global pointer, read afresh by both showDialog and finish.
 */
#include "platform/printer_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "common/dates.h"

#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/print_render.h"

namespace {

// Not owned: whoever installs a hook must keep it alive until it is replaced or reset.
PrintDialogHook *currentHook = nullptr;

const QString kTitle = QStringLiteral("Print");

void noPrinterMessage() {
    msgBox(QStringLiteral("No printer can be used, so the report was not printed.\n"
                          "Install a printer, or choose \"Print to file\" in the printer "
                          "dialog to keep the report as a PDF file."),
           kTitle);
}

} // namespace

void setPrintDialogHook(PrintDialogHook *hook) {
    currentHook = hook;
}

PrintDialogHook *printDialogHook() {
    return currentHook;
}

QString proposedPdfPath(const QString &reportTitle, const QString &isoDate, const QString &folder) {
    QString name;
    // simplified() has already turned tabs and line breaks into single spaces, so "A / B: test"
    // becomes "A - B- test". A title made only of forbidden characters becomes dashes, not
    // "Report".
    for (const QChar c : reportTitle.simplified())
        name += QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20 ? QChar('-') : c;
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Report");
    QString dir = folder;
    if (dir.isEmpty()) {
        // A file in a folder that does not exist could not be written.
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty() || !QDir(dir).exists())
            dir = QDir::homePath();
    }
    return QDir(dir).filePath(name + QLatin1Char(' ') + isoDate + QStringLiteral(".pdf"));
}

PrintJob::PrintJob(QWidget *parent, const QString &reportTitle)
    : parent_(parent),
      proposedPdf_(proposedPdfPath(reportTitle, QString::fromStdString(todayIsoDate()))),
      device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Only the final ".pdf" is dropped, so dots within a title stay in the job's name.
    device_->setDocName(QFileInfo(proposedPdf_).completeBaseName());
    // A4 with quarter-inch margins until the dialog chooses otherwise.
    device_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the full type to
// delete it.
PrintJob::~PrintJob() = default;

bool PrintJob::confirm() {
    // The recorder takes the chosen page's printable area and colour mode.
    const QRectF area = device_->pageLayout().paintRect(QPageLayout::Point);
    // A point is 20 twips: A4 with these margins leaves 559 by 806 points, or 11180 by 16120
    // twips. If the layout yields no area, the recorder keeps the size it had.
    if (area.width() > 0 && area.height() > 0)
        recorder_.setPageSize(area.width() * 20, area.height() * 20);
    recorder_.setColorMode(device_->colorMode() == QPrinter::GrayScale ? 1 : 2);
    accepted_ = true;
    return true;
}

bool PrintJob::showDialog() {
    // Both flags are reset first, so a cancelled second dialog also withdraws an earlier
    // confirmation.
    accepted_ = false;
    recordOnly_ = false;
    if (PrintDialogHook *hook = currentHook) {
        ++hook->dialogs;
        hook->proposedPdf = proposedPdf_;
        switch (hook->answer) {
        case PrintDialogHook::Answer::Cancel:
            return false;
        case PrintDialogHook::Answer::NoPrinter:
            noPrinterMessage();
            return false;
        case PrintDialogHook::Answer::Accept:
            recordOnly_ = true;
            break;
        case PrintDialogHook::Answer::AcceptToPdf:
            device_->setOutputFormat(QPrinter::PdfFormat);
            device_->setOutputFileName(hook->pdfPath);
            break;
        }
        confirm();
        // Must follow confirm(), which has just set the colour mode from the device; the hook's
        // value replaces it.
        recorder_.setColorMode(hook->colorMode);
        return true;
    }
    if (isHeadless()) {
        // No screen to show the dialog on: nothing is printed.
        msgBox(QStringLiteral("The printer dialog needs a display; the report was not printed."),
               kTitle);
        return false;
    }
    // The dialog shows the proposed file under "Print to file"; a printer,
    // when there is one, stays the one selected.
    device_->setOutputFileName(proposedPdf_);
    // The .pdf suffix above switches the device to PDF output, so the default printer is named
    // only afterwards. Without one, the device stays on the file.
    const QString printer = QPrinterInfo::defaultPrinterName();
    if (!printer.isEmpty())
        device_->setPrinterName(printer);
    QPrintDialog dialog(device_.get(), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A printer chosen in the dialog prints on paper, not into the file.
    if (device_->outputFormat() == QPrinter::NativeFormat)
        device_->setOutputFileName(QString());
    // Only paper output needs a valid printer; a PDF is written without one.
    if (device_->outputFormat() == QPrinter::NativeFormat && !device_->isValid()) {
        noPrinterMessage();
        return false;
    }
    return confirm();
}

bool PrintJob::finish() {
    return finish(recorder_);
}

bool PrintJob::finish(const ReportPrinter &report) {
    if (!accepted_)
        return false;
    // Cleared before anything can fail, so a failed job also needs a new showDialog before another
    // try.
    accepted_ = false; // one job per confirmation
    if (!report.hasOutput())
        return true; // the report printed nothing: no job is sent
    QString error;
    if (!recordOnly_ && !renderToPrinter(report, *device_, &error)) {
        msgBox(QStringLiteral("The report could not be printed.\n%1").arg(error), kTitle);
        return false;
    }
    // Reached only after success, whether the pages were rendered or just recorded. An empty
    // report returned earlier, so it is not counted as a job.
    if (PrintDialogHook *hook = currentHook) {
        ++hook->jobs;
        hook->lastPages = report.pages();
    }
    return true;
}

bool runPrintDialog(ReportPrinter &report, QWidget *parent) {
    PrintJob job(parent);
    if (!job.showDialog())
        return false;
    // These pages were recorded before the dialog, so a page size chosen there reaches only the
    // job's own recorder; the colour mode alone is carried over.
    report.setColorMode(job.printer().colorMode());
    return job.finish(report);
}
