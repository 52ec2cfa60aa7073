// Every report as it reaches paper, read back from the recorded pages: no
// printed text or picture names one of the windows' controls, and a table
// that runs on from one page to the next repeats its column heads there.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "greenhouse/camam.h"
#include "lateral/dripline_handoff.h"
#include "lateral/hadarrcd.h"
#include "mainline/haydrcd.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"
#include "window_steps.h"

namespace {

// One printed line: the runs of a page at one height, left to right.
struct PrintedLine {
    std::vector<std::string> cells;
    std::vector<double> xs; // where its cells start
    int numbers = 0;        // cells that read as a number (or "--", a figure left out)
};

bool readsAsNumber(std::string t) {
    t = Trim(t);
    if (t == "--")
        return true;
    if (t.empty())
        return false;
    bool digit = false;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != '-' && c != '+')
            return false;
    }
    return digit;
}

std::vector<PrintedLine> linesOf(const ReportPage &page) {
    std::map<double, std::vector<const TextRun *>> byY;
    for (const TextRun &r : page.texts)
        if (!Trim(r.text).empty())
            byY[r.y].push_back(&r);
    std::vector<PrintedLine> lines;
    for (auto &[y, runs] : byY) {
        std::sort(runs.begin(), runs.end(),
                  [](const TextRun *a, const TextRun *b) { return a->x < b->x; });
        PrintedLine l;
        for (const TextRun *r : runs) {
            l.cells.push_back(r->text);
            l.xs.push_back(r->x);
            l.numbers += readsAsNumber(r->text);
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

// A table row carries two figures or more; a column head carries two cells
// and no figure (the heads, their units row, the rule under them).
bool isRow(const PrintedLine &l) {
    return l.cells.size() >= 2 && l.numbers >= 2;
}
bool isHead(const PrintedLine &l) {
    return l.cells.size() >= 2 && l.numbers == 0;
}

// Two rows of one table share the places of at least two of their cells.
bool sameColumns(const PrintedLine &a, const PrintedLine &b) {
    int shared = 0;
    for (double x : a.xs)
        shared += std::count(b.xs.begin(), b.xs.end(), x) > 0;
    return shared >= 2;
}

// A control's name as the windows give them: a kind and a number ("Image38",
// "Text11", "Label1(0)").
const QRegularExpression &controlName() {
    static const QRegularExpression re(
        QStringLiteral("\\b(Label|Text|Txt|Image|Picture|Grid|Command|Command3D|SSCommand|"
                       "SSPanel|Panel3D|Frame|Option|SSOption|SSRibbon|Graph|Gauge|Shape|"
                       "Line|Timer|OLE|List|Combo|Check|HScroll|VScroll)\\d+\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

struct PageCheck {
    QStringList faults;
    int continuedTables = 0; // tables seen running on to a next page
};

PageCheck checkPages(const std::vector<ReportPage> &pages) {
    PageCheck out;
    std::optional<PrintedLine> lastRow; // the row that ends the page before, if one does
    for (std::size_t pg = 0; pg < pages.size(); ++pg) {
        const ReportPage &page = pages[pg];
        auto named = [&](const std::string &text, const char *what) {
            const QRegularExpressionMatch m =
                controlName().match(QString::fromStdString(cp1252ToUtf8(text)));
            if (m.hasMatch())
                out.faults << QStringLiteral("page %1: %2 \"%3\" names the control %4")
                                  .arg(pg + 1)
                                  .arg(QLatin1String(what))
                                  .arg(QString::fromStdString(cp1252ToUtf8(text)))
                                  .arg(m.captured(0));
        };
        for (const TextRun &r : page.texts)
            named(r.text, "text");
        for (const Drawing &d : page.drawings)
            if (d.kind == DrawKind::Picture)
                named(d.picture, "picture");

        const std::vector<PrintedLine> lines = linesOf(page);
        const auto firstRow = std::find_if(lines.begin(), lines.end(), isRow);
        // A page that opens a new document starts its own tables; rows whose
        // cells stand elsewhere (a curve's scale) are not the table of the
        // page before.
        const bool continued = lastRow && !page.startsDocument && pg > 0 &&
                               firstRow != lines.end() && sameColumns(*firstRow, *lastRow);
        if (continued) {
            ++out.continuedTables;
            if (std::none_of(lines.begin(), firstRow, isHead))
                out.faults << QStringLiteral("page %1: the table goes on without its heads "
                                             "(first row \"%2\")")
                                  .arg(pg + 1)
                                  .arg(QString::fromStdString(firstRow->cells.front()));
        }
        lastRow.reset();
        if (!lines.empty() && isRow(lines.back()))
            lastRow = lines.back();
    }
    return out;
}

// Known faults of reports: the report and a text its finding holds. Empty
// while every report prints cleanly.
struct Known {
    const char *report;
    const char *finding;
    const char *why;
};
const Known kKnownFaults[] = {
    {"", "", ""},
};

bool known(const char *report, const QString &finding) {
    for (const Known &k : kKnownFaults)
        if (std::string_view(report) == k.report && finding.contains(QLatin1String(k.finding)))
            return true;
    return false;
}

// The check itself: a table broken over two pages with and without its
// heads on the second, and a page that names a control.
TEST(PageCheckItself, FindsAHeadlessContinuationAndAControlName) {
    auto table = [](bool repeatHeads, const std::string &picture) {
        ReportPrinter p;
        p.picture(picture, 7000, 3000, 1000, 1000);
        p.setCurrentX(1000);
        p.print({"Spacing", rp::zone, "Length"});
        for (int page = 0; page < 2; ++page) {
            if (page == 1) {
                p.newPage();
                if (repeatHeads)
                    p.print({"Spacing", rp::zone, "Length"});
            }
            for (int r = 1; r <= 3; ++r) {
                p.setCurrentX(1000);
                p.print({Str(r), rp::zone, Str(10 * r)});
            }
        }
        return checkPages(p.pages());
    };
    const PageCheck good = table(true, "16/2");
    EXPECT_TRUE(good.faults.isEmpty()) << good.faults.join("\n").toStdString();
    EXPECT_EQ(good.continuedTables, 1);
    const PageCheck headless = table(false, "16/2");
    ASSERT_EQ(headless.faults.size(), 1);
    EXPECT_TRUE(headless.faults.front().contains("without its heads"));
    const PageCheck named = table(true, "Image38");
    ASSERT_EQ(named.faults.size(), 1);
    EXPECT_TRUE(named.faults.front().contains("Image38"));
}

class PrintedPages : public ShellTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scoped_ = std::make_unique<ScopedPrintDialogHook>(hook);
        shared().UnitSystem = GetParam();
    }
    void TearDown() override {
        scoped_.reset();
        ShellTest::TearDown();
    }
    double unit() const { return GetParam(); }

    // The pages of the last job, checked; the job must have been sent.
    PageCheck printed(const char *report, int jobsBefore) {
        EXPECT_EQ(hook.jobs, jobsBefore + 1)
            << report << ": "
            << (lastMessages().empty() ? "" : lastMessages().back().text.toStdString());
        PageCheck c = checkPages(hook.lastPages);
        QStringList faults;
        for (const QString &f : c.faults)
            if (!known(report, f))
                faults << f;
        EXPECT_TRUE(faults.isEmpty()) << report << "\n" << faults.join("\n").toStdString();
        return c;
    }

    PrintDialogHook hook;

private:
    std::unique_ptr<ScopedPrintDialogHook> scoped_;
};

// The length tables of an emitter-law product and the pressure-loss table of
// a fixed-flow one.
TEST_P(PrintedPages, LengthTables) {
    for (double code : {1.0, 0.0}) {
        SCOPED_TRACE(code);
        SharedState &s = shared();
        writeLengthTablesHandoff(s, code);
        Forms::show("printtab");
        auto *t = Forms::find<printtab>("printtab");
        ASSERT_NE(t, nullptr);
        const int jobs = hook.jobs;
        t->Label7->click();
        printed(code > 0 ? "length tables" : "pressure-loss table", jobs);
        Forms::unloadAll();
    }
}

// The lateral report of a dripline long enough to fill more than a page.
TEST_P(PrintedPages, LateralReport) {
    SharedState &s = shared();
    s.DistributionFileName = "zradus";
    s.ReturnTag = "cat";
    writeDriplineHandoff(s, "600", 25);
    s.ProductCode = 1;
    Forms::show("hadarrcd");
    auto *w = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(w, nullptr);
    w->Command3D1->click();
    const int jobs = hook.jobs;
    w->print3d->click();
    printed("lateral", jobs);
}

// A maker's test with a table of spacings, its results report with the
// pattern pages, and the greenhouse report from the same test.
TEST_P(PrintedPages, DistributionAndGreenhouseReports) {
    shared().ReturnTag = "cat";
    Forms::show("pizraducd");
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    w->SSCommand8->click();
    ASSERT_NO_FATAL_FAILURE(typeSpacingsOnFirstMakersTest(
        w, unit() > 0 ? "30 30 s 40 40 s 40 50 t 50 50 s " : "10 10 s 12 12 s 12 15 t 15 15 s "));
    w->Grid1->setSelection(1, 2, 4, 2);
    w->Command3D6->click();
    int jobs = hook.jobs;
    w->SSCommand1->click(); // the print panel
    w->SSCommand2->click(); // with the pattern pages
    w->Print3d->click();    // "O.K"
    printed("distribution", jobs);

    w->Grid1->clickCell(1, 2);
    w->SSCommand7->click(); // "Greenhoues"
    auto *g = Forms::find<camam>("camam");
    ASSERT_NE(g, nullptr);
    g->SSCommand7_Click(); // "Pattern"
    jobs = hook.jobs;
    g->Label42_Click();
    printed("greenhouse", jobs);
}

// Main and submain lines, enough of them to fill more than a page.
TEST_P(PrintedPages, MainSubmainReport) {
    shared().ReturnTag = "cat";
    Forms::show("haydrcd");
    auto *m = Forms::find<haydrcd>("haydrcd");
    ASSERT_NE(m, nullptr);
    m->Command3D2->click(); // the pipe data base, on its Israeli tables
    auto *base = Forms::find<tavlaot>("tavlaot");
    ASSERT_NE(base, nullptr);
    base->command3d2_click();
    base->Grid1->clickCell(6, 4);
    const int lines = std::min(m->Grid1->Rows() - 1, 40);
    for (int r = 1; r <= lines; ++r) {
        m->Grid1->clickCell(r, 4);
        m->Command3D7->click(); // "Insert " the pipe
        m->Grid1->setTextMatrix(r, 4, "5");
        m->Grid1->setTextMatrix(r, 5, "0");
        m->Grid1->setTextMatrix(r, 6, "1");
        m->Grid1->setTextMatrix(r, 7, "4");
    }
    m->Command3D8->click(); // "Run"
    const int jobs = hook.jobs;
    m->print3d->click();
    printed("main and submain", jobs);
}

// The four catalogue sheets, printed from a data folder whose features texts
// run from a few lines to more than a page, so that their tables start and
// break at different heights.
class CatalogueSheets : public PrintedPages {
protected:
    void SetUp() override {
        PrintedPages::SetUp();
        saved_ = dataDir();
        const QDir from(QString::fromStdString(saved_));
        for (const QString &f : from.entryList(QDir::Files))
            QFile::copy(from.filePath(f), data_.filePath(f));
        setDataDir(data_.path().toStdString());
    }
    void TearDown() override {
        setDataDir(saved_);
        PrintedPages::TearDown();
    }
    // Every features text (and help text) of the copy, `n` lines longer.
    void lengthenTexts(int n) {
        const QDir dir(data_.path());
        for (const QString &f : dir.entryList({"*.txt", "*.usa"}, QDir::Files)) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::Append));
            for (int i = 0; i < n; ++i)
                file.write("More about the product.\r\n");
        }
    }

    QTemporaryDir data_;
    std::string saved_;
};

TEST_P(CatalogueSheets, TablesRunOnUnderTheirHeads) {
    struct Sheet {
        const char *name;
        std::function<void()> print;
    };
    int continued[4] = {};
    int added = 0;
    for (int step : {0, 20, 10, 10, 10, 10, 10, 10}) {
        lengthenTexts(step);
        added += step;
        SCOPED_TRACE(added);
        const Sheet sheets[] = {
            {"micro-sprinkler",
             [] {
                 auto *w = dynamic_cast<Form3cd *>(Forms::load("Form3cd"));
                 Forms::show(w);
                 w->image17_Click();
                 w->Label21_Click();
             }},
            {"dripline",
             [] {
                 auto *w = dynamic_cast<Form5cd *>(Forms::load("Form5cd"));
                 Forms::show(w);
                 w->Image19->click();
                 w->Image9->click();
                 w->Label40_Click();
             }},
            {"agricultural",
             [] {
                 auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
                 Forms::show(w);
                 w->SSCommand4->click();
                 w->image(23)->click();
                 w->Label32_Click();
             }},
            {"lawn",
             [] {
                 auto *w = dynamic_cast<Form4cd *>(Forms::load("Form4cd"));
                 Forms::show(w);
                 w->Image7_Click();
                 w->Label16_Click();
             }},
        };
        for (std::size_t i = 0; i < 4; ++i) {
            const int jobs = hook.jobs;
            sheets[i].print();
            continued[i] += printed(sheets[i].name, jobs).continuedTables;
            Forms::unloadAll();
        }
    }
    // Each sheet's table did break across a page somewhere in the sweep.
    for (int c : continued)
        EXPECT_GT(c, 0);
}

auto unitName = [](const auto &info) { return info.param > 0 ? "US" : "Metric"; };
INSTANTIATE_TEST_SUITE_P(Units, PrintedPages, ::testing::Values(0.0, 1.0), unitName);
INSTANTIATE_TEST_SUITE_P(Units, CatalogueSheets, ::testing::Values(0.0, 1.0), unitName);

} // namespace
