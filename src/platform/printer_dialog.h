#pragma once
// The printer dialog of the windows that print. A report first shows the
// dialog; only when the user confirms it is the report printed, on the
// printer or into the PDF file ("Print to file") chosen there. Cancel prints
// nothing. Without a usable printer the user gets a message and nothing else
// changes.
//
//     PrintJob job(this, "Hydraulic Inquiry");
//     if (!job.showDialog())
//         return;                       // cancelled or no printer: nothing printed
//     buildReport(job.printer(), ...);  // record the pages
//     job.finish();                     // send them
//
// For "Print to file" the dialog proposes a PDF named after the report and
// the date, in the user's documents folder, so that one report does not
// overwrite another.
//
// Tests install a PrintDialogHook so that no dialog ever blocks; headless runs
// without a hook treat the dialog as cancelled and record a message.

#include <QString>
#include <memory>
#include <vector>

#include "common/report_printer.h"

class QPrinter;
class QWidget;

struct PrintDialogHook {
    enum class Answer {
        Accept,      // confirmed: the pages are recorded here, nothing is rendered
        AcceptToPdf, // confirmed with "Print to file": the pages go to pdfPath
        Cancel,      // the user cancels the dialog
        NoPrinter,   // confirmed, but the chosen printer cannot be used
    };
    Answer answer = Answer::Accept;
    QString pdfPath;
    int colorMode = 2; // of the chosen printer: 1 monochrome, 2 colour

    // What the print layer did.
    int dialogs = 0;                   // dialogs shown
    QString proposedPdf;               // the file the last dialog proposed
    int jobs = 0;                      // jobs sent (recorded or rendered)
    std::vector<ReportPage> lastPages; // the pages of the last job sent
};

// nullptr: the real dialog.
void setPrintDialogHook(PrintDialogHook *hook);
PrintDialogHook *printDialogHook();

class ScopedPrintDialogHook {
public:
    explicit ScopedPrintDialogHook(PrintDialogHook &hook) : previous_(printDialogHook()) {
        setPrintDialogHook(&hook);
    }
    ~ScopedPrintDialogHook() { setPrintDialogHook(previous_); }
    ScopedPrintDialogHook(const ScopedPrintDialogHook &) = delete;
    ScopedPrintDialogHook &operator=(const ScopedPrintDialogHook &) = delete;

private:
    PrintDialogHook *previous_;
};

// The PDF file proposed for a report: "<title> <yyyy-mm-dd>.pdf" in folder
// (when empty: the documents folder, or the home folder when there is none). Characters a file name
// cannot hold become "-"; a report without a title is "Report".
QString proposedPdfPath(const QString &reportTitle, const QString &isoDate,
                        const QString &folder = QString());

class PrintJob {
public:
    explicit PrintJob(QWidget *parent = nullptr, const QString &reportTitle = QString());
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Shows the printer dialog. True when the user confirmed it with a usable
    // printer or a file; the recorder then has the chosen page size and
    // colour mode. False when cancelled, or (after a message) when no printer
    // can be used: the report prints nothing.
    bool showDialog();
    bool accepted() const { return accepted_; }
    // The file the dialog proposes for "Print to file".
    const QString &proposedPdf() const { return proposedPdf_; }

    // The recorder the report prints into.
    ReportPrinter &printer() { return recorder_; }

    // Sends the recorded pages (or those of another recorder) to the chosen
    // printer or file. A report that printed nothing sends nothing and
    // succeeds. On failure the user gets a message and false comes back.
    bool finish();
    bool finish(const ReportPrinter &report);

private:
    bool confirm();

    QWidget *parent_;
    QString proposedPdf_;
    std::unique_ptr<QPrinter> device_;
    ReportPrinter recorder_;
    bool accepted_ = false;
    bool recordOnly_ = false;
};

// Shows the dialog for pages recorded already and prints them on Accept.
bool runPrintDialog(ReportPrinter &report, QWidget *parent);
