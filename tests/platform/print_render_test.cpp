// The printer dialog's outcomes and the rendering of recorded pages to PDF
// and images.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/dates.h"
#include "common/report_frame.h"
#include "platform/msgbox.h"
#include "platform/print_render.h"
#include "platform/printer_dialog.h"

namespace {

// Page objects in a PDF file (the page tree node "/Type /Pages" excluded).
int pdfPageCount(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    int count = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1)) {
        const char next = at + 11 < pdf.size() ? pdf[at + 11] : ' ';
        if (next != 's')
            ++count;
    }
    return count;
}

// A lateral-style report: first page, table head and rows until it has the
// given number of pages.
void printReport(ReportPrinter &p, int pages) {
    const FrameVariant &v = frameVariant(ReportKind::LateralAnalysis);
    Variant page, row, pattern;
    FrameCounters c{page, row, pattern};
    resetFrameCounters(v, c);
    printFirstPage(p, v);
    p.setFontSize(20);
    p.setFontItalic(false);
    p.print();
    p.setCurrentX(1000);
    p.print({"Hydraulic Inquiry"});
    printPageHead(p, v, c);
    p.setFontSize(8);
    const int rows = 41 + 42 * (pages - 1); // 41 rows on the first page, 42 on the others
    for (int r = 1; r <= rows; ++r) {
        if (advanceRow(p, v, c))
            p.print({"Continued"});
        p.setCurrentX(1000);
        p.print({"Row", rp::zone, rp::num(r), rp::zone, rp::num(r * 0.25)});
    }
}

struct Messages {
    Messages() {
        setMessageRecording(true);
        clearMessages();
    }
    ~Messages() {
        setMessageRecording(false);
        clearMessages();
    }
};

} // namespace

TEST(PrintRender, AThreePageReportMakesAThreePagePdf) {
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = file;
    ScopedPrintDialogHook scoped(hook);

    PrintJob job;
    ASSERT_TRUE(job.showDialog());
    // The recorder takes the printable area of the chosen page: by default A4
    // with quarter-inch margins, as the recorder's own default.
    EXPECT_NEAR(job.printer().pageWidth(), ReportPrinter::kDefaultPageWidth, 2);
    EXPECT_NEAR(job.printer().pageHeight(), ReportPrinter::kDefaultPageHeight, 2);
    printReport(job.printer(), 3);
    job.printer().newPage(); // a last sheet left empty is not sent
    job.printer().endDoc();
    ASSERT_EQ(job.printer().pageCount(), 4);
    ASSERT_TRUE(job.finish());
    EXPECT_EQ(pdfPageCount(file), 3);
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 1);
    ASSERT_EQ(hook.lastPages.size(), 4u);
    EXPECT_FALSE(job.finish()); // a job is sent once
    EXPECT_EQ(hook.jobs, 1);
}

TEST(PrintRender, CancelPrintsNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath("cancelled.pdf");
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::Cancel;
    hook.pdfPath = file;
    ScopedPrintDialogHook scoped(hook);

    PrintJob job;
    EXPECT_FALSE(job.showDialog());
    printReport(job.printer(), 1); // a report that goes on regardless still sends nothing
    EXPECT_FALSE(job.finish());

    ReportPrinter recorded;
    printReport(recorded, 2);
    EXPECT_FALSE(runPrintDialog(recorded, nullptr));
    EXPECT_EQ(hook.dialogs, 2);
    EXPECT_EQ(hook.jobs, 0);
    EXPECT_TRUE(hook.lastPages.empty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(PrintRender, NoUsablePrinterIsAMessageAndNothingElse) {
    Messages messages;
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::NoPrinter;
    {
        ScopedPrintDialogHook scoped(hook);
        PrintJob job;
        EXPECT_FALSE(job.showDialog());
        EXPECT_FALSE(job.finish());
    }
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("not printed"));
    EXPECT_EQ(hook.jobs, 0);

    // Headless without a hook the dialog cannot be shown: cancelled, with a
    // message, and nothing blocks.
    clearMessages();
    ASSERT_EQ(printDialogHook(), nullptr);
    PrintJob job;
    EXPECT_FALSE(job.showDialog());
    EXPECT_EQ(lastMessages().size(), 1);

    // A file that cannot be written: the report is not lost from the recorder
    // and the failure comes back with its reason.
    ReportPrinter p;
    printReport(p, 1);
    QString error;
    EXPECT_FALSE(renderToPdf(p, "/nonexistent-folder/x/report.pdf", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(p.hasOutput());
}

TEST(PrintRender, AcceptedJobsAreRecordedAndEmptyReportsSendNothing) {
    PrintDialogHook hook; // Accept: record only
    hook.colorMode = 1;
    ScopedPrintDialogHook scoped(hook);

    PrintJob job;
    ASSERT_TRUE(job.showDialog());
    EXPECT_EQ(job.printer().colorMode(), 1); // the report can ask for the printer's mode
    EXPECT_TRUE(job.finish());               // nothing printed (a report that stops early): no job
    EXPECT_EQ(hook.jobs, 0);

    ReportPrinter p;
    printReport(p, 2);
    EXPECT_TRUE(runPrintDialog(p, nullptr));
    EXPECT_EQ(hook.jobs, 1);
    ASSERT_EQ(hook.lastPages.size(), p.pages().size());
    EXPECT_EQ(hook.lastPages[0].texts[0].text, "          Pag No. 1");
}

// Every report proposes its own file, so that printing one report to PDF
// does not overwrite another.
TEST(PrintRender, EachReportProposesItsOwnPdfInTheDocumentsFolder) {
    struct Case {
        const char *title, *file;
    };
    const Case cases[] = {
        {"Hydraulic Inquiry", "Hydraulic Inquiry 2024-03-09.pdf"},
        {"  Two   blanks ", "Two blanks 2024-03-09.pdf"},
        {"A/B: C?\\D*\"E\"<F>|", "A-B- C--D--E--F-- 2024-03-09.pdf"},
        {"", "Report 2024-03-09.pdf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proposedPdfPath(c.title, "2024-03-09", "/docs"), QString("/docs/") + c.file)
            << c.title;

    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath(); // no documents folder to write into
    QStringList proposed;
    for (const char *title : {"Hydraulic Inquiry", "Sprinkler Distribution Test Results"}) {
        PrintJob job(nullptr, title);
        ASSERT_TRUE(job.showDialog());
        EXPECT_EQ(hook.proposedPdf, job.proposedPdf());
        proposed << hook.proposedPdf;
    }
    EXPECT_NE(proposed[0], proposed[1]);
    const QString today = QString::fromStdString(todayIsoDate());
    EXPECT_EQ(proposed[0], QDir(documents).filePath("Hydraulic Inquiry " + today + ".pdf"));
}

TEST(PrintRender, PagesArePaintedAtTheirTwipPositions) {
    ReportPrinter p;
    p.setFontSize(24);
    p.moveTo(1440, 1440);
    p.print({"WWWWWW"});
    p.box(7200, 1440, 8640, 2880, kForeColor, true); // one inch square, solid
    p.setDrawWidth(80);
    p.point(4320, 7200, paletteColor(12));

    const double dpi = 144; // ten twips a dot
    const QImage img = renderPageImage(p, 0, dpi);
    auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };

    // The text's ink lies within its recorded box and fills its width.
    const TextRun run = p.pages()[0].texts[0];
    const int top = static_cast<int>(run.y / 10),
              bottom = static_cast<int>((run.y + 1.15 * 480) / 10);
    int left = img.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width() / 2; ++x)
            if (dark(x, y))
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_GE(right, 0);
    const double recordedLeft = run.x / 10, recordedRight = run.right() / 10;
    EXPECT_NEAR(left, recordedLeft, 4);
    EXPECT_NEAR(right, recordedRight, 0.04 * (recordedRight - recordedLeft));

    // The box covers 720..864 x 144..288 dots; the point is a red dot of 80
    // printer dots (192 twips) at 432, 720.
    EXPECT_TRUE(dark(792, 216));
    EXPECT_FALSE(dark(700, 216));
    EXPECT_FALSE(dark(880, 216));
    const QColor red = img.pixelColor(432, 720);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_EQ(img.pixelColor(432 + 12, 720), QColor(Qt::white));
}

// A page is set in its report's faces, a picture's name too: it looks the
// same whatever font the application gives to what names none.
TEST(PrintRender, PagesLookTheSameWhateverTheApplicationsFont) {
    ReportPrinter p;
    p.picture("16/2", 1440, 2880, 2880, 2880); // before any text names its font
    p.moveTo(1440, 1440);
    p.print({"Pressure  2.5 bar"});
    const QImage shown = renderPageImage(p, 0, 96);
    const QFont before = QApplication::font();
    QFont other(QStringLiteral("serif"));
    other.setPointSizeF(20);
    other.setItalic(true);
    QApplication::setFont(other);
    const QImage otherwise = renderPageImage(p, 0, 96);
    QApplication::setFont(before);
    EXPECT_TRUE(shown == otherwise);
}
