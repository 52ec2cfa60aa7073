// The program's roads across its windows, driven through the real windows as
// a user drives them: each step clicks a control that is shown in the active
// window and not covered by another, types into boxes, and reads what the
// next window shows and what the shared state carries between them.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "app/vimro.h"
#include "catalogue/Form5cd.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/Pattern.h"
#include "distribution/pizraducd.h"
#include "greenhouse/camam.h"
#include "integration/layout_check.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "mainline/haydrcd.h"
#include "pipes/tavlaot.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"
#include "user_click.h"

namespace {

std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

std::string text(const TextBox *b) {
    return b->textBytes();
}

// Pages of a PDF file: its page objects (not the page tree).
int pdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

class RoadTest : public UserFolderRoad {
protected:
    // The keyboard of a user without a mouse: keys go to the control that
    // holds the focus in the active window.
    static QWidget *focused() {
        Form *f = Forms::active();
        if (!f)
            return nullptr;
        if (QApplication::activeWindow() != f)
            QApplication::setActiveWindow(f);
        return f->focusWidget();
    }

    [[nodiscard]] static ::testing::AssertionResult key(int k, const QString &text = {}) {
        QWidget *w = focused();
        if (!w)
            return ::testing::AssertionFailure() << "nothing holds the focus";
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
        settle();
        return ::testing::AssertionSuccess();
    }

    // Tab until the focus stands on c; one round of the window at most.
    [[nodiscard]] static ::testing::AssertionResult tabTo(QWidget *c) {
        for (int i = 0; i < 60; ++i) {
            QWidget *f = focused();
            if (f && (f == c || c->isAncestorOf(f)))
                return ::testing::AssertionSuccess();
            if (auto r = key(Qt::Key_Tab); !r)
                return r;
        }
        return ::testing::AssertionFailure()
               << c->objectName().toStdString() << " " << c->metaObject()->className()
               << " is not reached with Tab";
    }

    // Metric from the start menu through the hub to the distribution test,
    // which opens on the own-test entry.
    pizraducd *metricDistributionTest() {
        vimro *v = start();
        EXPECT_TRUE(press(v->SSRibbon3));
        catalcd *cat = intoGroupWindow(v);
        EXPECT_TRUE(press(cat->Label16)); // "Self  Distribution  Test"
        return Forms::find<pizraducd>("pizraducd");
    }

    // Only these windows are open, and the first is the active one.
    static void expectOpen(const QStringList &names) {
        QStringList loaded = Forms::loadedNames();
        loaded.sort(Qt::CaseInsensitive);
        QStringList expected = names;
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(loaded, expected);
        ASSERT_NE(Forms::active(), nullptr);
        EXPECT_EQ(Forms::active()->formName(), names.front());
        EXPECT_TRUE(Forms::active()->isVisible());
    }

    static std::string tag() { return Trim(shared().ReturnTag.str()); }

    // The program's start: the menu, its "Read First" to show the menu panel.
    vimro *start() {
        EXPECT_TRUE(Forms::show("vimro"));
        auto *v = Forms::find<vimro>("vimro");
        EXPECT_FALSE(v->Picture1->visibleFlag());
        EXPECT_TRUE(press(v->Label2));
        EXPECT_TRUE(v->Picture1->isVisible());
        return v;
    }

    // From the menu into the group window.
    catalcd *intoGroupWindow(vimro *v) {
        EXPECT_TRUE(press(v->Label3));
        expectOpen({"catalcd"});
        return Forms::find<catalcd>("catalcd");
    }
};

// Every entry of the group window opens its own window, in either units, and
// none of them says that it is not there yet.
TEST_F(RoadTest, EveryEntryOfTheGroupWindowOpensItsWindow) {
    struct Entry {
        const char *what;
        QWidget *(*control)(catalcd *);
        const char *window;
    };
    const Entry entries[] = {
        {"Driplines", [](catalcd *c) -> QWidget * { return c->Picture1; }, "Form5cd"},
        {"Micro-sprinklers", [](catalcd *c) -> QWidget * { return c->Picture3; }, "Form3cd"},
        {"Lawn", [](catalcd *c) -> QWidget * { return c->Picture2; }, "Form4cd"},
        {"Agricultural", [](catalcd *c) -> QWidget * { return c->Picture4; }, "form2cd"},
        {"Hydraulic Analysis", [](catalcd *c) -> QWidget * { return c->Label17; }, "hadarrcd"},
        {"Main / Submain", [](catalcd *c) -> QWidget * { return c->Label18; }, "haydrcd"},
        {"Distribution test", [](catalcd *c) -> QWidget * { return c->Label16; }, "pizraducd"},
    };
    for (const Entry &e : entries) {
        for (double units : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(e.what) + (units > 0 ? " US" : " metric"));
            resetSharedState();
            shared().UnitSystem = units;
            clearMessages();
            Forms::show("catalcd");
            ASSERT_TRUE(press(e.control(Forms::find<catalcd>("catalcd"))));
            expectOpen({e.window});
            for (const ShownMessage &m : lastMessages())
                ADD_FAILURE() << m.text.toStdString();
            EXPECT_EQ(dynamic_cast<StandIn *>(Forms::active()), nullptr);
            Forms::unloadAll();
            settle();
        }
    }
}

TEST_F(RoadTest, MetricLateralRoadThroughThePipeDataBaseAndBack) {
    QTemporaryDir out;
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = out.filePath("lateral.pdf");
    ScopedPrintDialogHook scoped(hook);

    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon3));
    EXPECT_EQ(shared().UnitSystem, Variant(0));
    catalcd *cat = intoGroupWindow(v);

    ASSERT_TRUE(press(cat->Label17)); // "Hydraulic  Analysis"
    expectOpen({"hadarrcd"});
    EXPECT_EQ(tag(), "cat");
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    // No product: the agricultural sprinkler lateral in metric units.
    EXPECT_TRUE(h->Option[12]->value());
    EXPECT_EQ(Trim(text(h->txtm1)), "200");
    EXPECT_EQ(text(h->txtp), "1");
    EXPECT_EQ(text(h->txtm), "12");
    EXPECT_EQ(text(h->txte), "10");
    EXPECT_EQ(text(h->txtd), "63 mm");
    EXPECT_EQ(h->Grid1->textMatrixStd(0, 1), "Press.      (bar)");

    // The pipe data base opens on the metric tables; a click on a cell picks
    // a 40 mm pipe, the base closes and the lateral window takes the pipe.
    ASSERT_TRUE(press(h->Command3D7));
    expectOpen({"tavlaot", "hadarrcd"});
    auto *base = Forms::find<tavlaot>("tavlaot");
    ASSERT_TRUE(pressCell(base->Grid1, 6, 4));
    expectOpen({"hadarrcd"});
    EXPECT_EQ(Trim(text(h->txtd)), "40 mm");
    EXPECT_EQ(caption(h->kottxt), " Pipe O.D ");
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 32.6);

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_TRUE(h->Grid1->isVisible());
    EXPECT_GT(h->Grid1->Rows(), 2);
    EXPECT_EQ(caption(h->cottxt), "Lateral Pipe Size 40 mm");
    for (const Label *l : {h->mistxt, h->lactxt, h->sfitxt, h->memtxt})
        EXPECT_FALSE(Trim(caption(l)).empty()) << l->objectName().toStdString();
    EXPECT_FALSE(h->Label10->visibleFlag());
    // The narrow pipe holds the lateral below the 200 m proposed.
    const double length = shared().MarchedLength.num();
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 200);

    ASSERT_TRUE(press(h->print3d));
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_GE(pdfPages(hook.pdfPath), 1);
    expectOpen({"hadarrcd"}); // the dialog does not take the window away

    ASSERT_TRUE(press(h->Command3D2)); // "Back"
    expectOpen({"catalcd"});
    cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(press(cat->Label11)); // "Back to Main"
    expectOpen({"vimro"});
    v = Forms::find<vimro>("vimro");
    // A fresh menu: the panel waits for "Read First", metric still marked.
    EXPECT_FALSE(v->Picture1->visibleFlag());
    EXPECT_TRUE(v->SSRibbon3->value());
    EXPECT_FALSE(v->SSRibbon2->value());
    EXPECT_EQ(shared().UnitSystem, Variant(0));
    EXPECT_TRUE(lastMessages().isEmpty());
}

TEST_F(RoadTest, MainSubmainRoadThroughThePipeDataBaseToThePrintedReport) {
    QTemporaryDir out;
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = out.filePath("main.pdf");
    ScopedPrintDialogHook scoped(hook);

    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon3));
    catalcd *cat = intoGroupWindow(v);
    ASSERT_TRUE(press(cat->Label18)); // "Main / Submain"
    expectOpen({"haydrcd"});
    EXPECT_EQ(tag(), "cat");
    auto *m = Forms::find<haydrcd>("haydrcd");
    EXPECT_EQ(m->Grid1->textMatrixStd(0, 4), "Section Length  (m.)");

    ASSERT_TRUE(press(m->Command3D2)); // "Pipe  Standard "
    expectOpen({"tavlaot", "haydrcd"});
    ASSERT_TRUE(pressCell(Forms::find<tavlaot>("tavlaot")->Grid1, 6, 4));
    expectOpen({"haydrcd"});

    // The pipe into line 1, then the line typed cell by cell.
    ASSERT_TRUE(pressCell(m->Grid1, 1, 4));
    ASSERT_TRUE(press(m->Command3D7)); // "Insert "
    EXPECT_EQ(Trim(m->Grid1->textMatrixStd(1, 2)), "32.6");
    EXPECT_EQ(Trim(m->Grid1->textMatrixStd(1, 13)), "40 mm");
    const std::pair<int, const char *> typed[] = {{4, "50"}, {5, "0"}, {6, "1"}, {7, "4"}};
    for (const auto &[col, value] : typed) {
        ASSERT_TRUE(pressCell(m->Grid1, 1, col));
        for (const char *k = value; *k; ++k)
            ASSERT_TRUE(key(Qt::Key_0 + (*k - '0'), QString(QChar(*k))));
    }
    EXPECT_EQ(m->Grid1->textMatrixStd(1, 4), "50");

    ASSERT_TRUE(press(m->Command3D8)); // "Run"
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(m->Grid1->textMatrixStd(1, 10), "200");
    EXPECT_EQ(caption(m->Label7), " 200  ");
    EXPECT_GT(Val(caption(m->Label5)), 0);
    EXPECT_EQ(m->Graph1->NumPoints(), 201); // the inlet and one a metre
    EXPECT_TRUE(m->Command3D6->isVisible());

    ASSERT_TRUE(press(m->print3d));
    EXPECT_EQ(hook.jobs, 1);
    EXPECT_GE(pdfPages(hook.pdfPath), 1);
    expectOpen({"haydrcd"});

    ASSERT_TRUE(press(m->Command3D9)); // "Back"
    expectOpen({"catalcd"});
    EXPECT_TRUE(shared().MainLineTexts(3, 1).empty());
}

TEST_F(RoadTest, UsDistributionRoadThroughAMakerTestAndItsPattern) {
    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon2));
    EXPECT_EQ(shared().UnitSystem, Variant(1));
    catalcd *cat = intoGroupWindow(v);

    ASSERT_TRUE(press(cat->Label16)); // "Self  Distribution  Test"
    expectOpen({"pizraducd"});
    EXPECT_EQ(shared().UnitSystem.num(), 2);
    EXPECT_EQ(tag(), "cat");
    auto *w = Forms::find<pizraducd>("pizraducd");
    EXPECT_EQ(caption(w->Peressur), "Pressure psi");
    EXPECT_EQ(caption(w->Label7), "Discharge gpm");
    EXPECT_EQ(caption(w->Label5), "Cans Spacings ft");
    EXPECT_EQ(w->Panel3D4->caption(), "Selection of Spacings(feet)");
    EXPECT_TRUE(w->SSPanel5->isVisible()); // no product: the own-test entry

    // The maker's list; a click on its first test loads it.
    ASSERT_TRUE(press(w->SSCommand8));
    ASSERT_TRUE(w->SSPanel3->isVisible());
    ASSERT_GT(w->Grid3->Rows(), 1);
    const std::string model = w->Grid3->textMatrixStd(1, 0);
    ASSERT_TRUE(pressCell(w->Grid3, 1, 1));
    EXPECT_FALSE(w->SSPanel3->isVisible());
    EXPECT_EQ(text(w->mamt), model);
    EXPECT_TRUE(w->Panel3D6->isVisible());
    ASSERT_TRUE(w->Panel3D4->isVisible());
    EXPECT_EQ(w->Grid1->textMatrixStd(0, 5), "in./hr");
    const double gpm = Val(text(w->spic));
    ASSERT_GT(gpm, 0);

    // A 40 x 40 ft square row typed into the spacing table, then computed.
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("40 40 s"))
        w->Text1->setText(text(w->Text1) + k);
    EXPECT_EQ(Trim(w->Grid1->textMatrixStd(1, 4)), "Squa.");
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    const double rate = Val(w->Grid1->textMatrixStd(1, 5));
    const double cu = Val(w->Grid1->textMatrixStd(1, 6));
    const double du = Val(w->Grid1->textMatrixStd(1, 7));
    const double sc = Val(w->Grid1->textMatrixStd(1, 8));
    const double nominal = 96.3 * gpm / (40 * 40); // in/h of the whole discharge
    EXPECT_NEAR(rate, nominal, nominal * 0.05);
    EXPECT_GT(cu, 50);
    EXPECT_LE(cu, 100);
    EXPECT_GT(du, 20);
    EXPECT_LE(du, cu);
    EXPECT_GE(sc, 1);
    EXPECT_LT(sc, 5);
    EXPECT_TRUE(w->Panel3D5->isVisible());

    ASSERT_TRUE(press(w->SSCommand9)); // "Pattern"
    expectOpen({"Pattern", "pizraducd"});
    auto *p = Forms::find<Pattern>("Pattern");
    ASSERT_TRUE(p->view().drawable);
    const radial::RowResult &row = w->lastRun().rows.back();
    EXPECT_EQ(p->view().cells.size(), std::size_t(row.nx * row.ny));
    EXPECT_TRUE(p->Picture1->isVisible());
    ASSERT_TRUE(press(p->Label3)); // "Back"
    expectOpen({"pizraducd"});

    ASSERT_TRUE(press(w->Command7)); // "Back"
    expectOpen({"catalcd"});
    EXPECT_EQ(shared().UnitSystem.num(), 2);

    // A second visit meets a fresh window: the own-test entry, no results.
    cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(press(cat->Label16));
    expectOpen({"pizraducd"});
    w = Forms::find<pizraducd>("pizraducd");
    EXPECT_TRUE(w->SSPanel5->isVisible());
    EXPECT_TRUE(w->lastRun().rows.empty());
    EXPECT_EQ(text(w->mamt), "");
    // With no test on show there is nothing to print: it says so and opens
    // no print panel.
    ASSERT_TRUE(press(w->SSCommand1)); // "Print or Send to File"
    EXPECT_FALSE(w->SSPanel1->isVisible());
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages().front().text,
              "Nothing to print: choose a test from a list, or enter one, first.");
    clearMessages();
    ASSERT_TRUE(press(w->Command7));
    expectOpen({"catalcd"});
    EXPECT_TRUE(lastMessages().isEmpty());
}

TEST_F(RoadTest, GreenhouseRoadFromAMakerTestAndBackAfterAReselection) {
    pizraducd *w = metricDistributionTest();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(press(w->SSCommand8));
    ASSERT_GT(w->Grid3->Rows(), 2);
    const std::string first = Trim(w->Grid3->textMatrixStd(1, 0));
    ASSERT_TRUE(pressCell(w->Grid3, 1, 1));
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("12 12 s"))
        w->Text1->setText(text(w->Text1) + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));

    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
    expectOpen({"camam", "pizraducd"});
    auto *g = Forms::find<camam>("camam");
    EXPECT_EQ(text(g->Text15), first);
    EXPECT_EQ(text(g->Text16), first);
    EXPECT_EQ(text(g->Text12), " 12");
    EXPECT_EQ(text(g->Text1), " 24");
    EXPECT_TRUE(g->image(2, 1)->isVisible());
    EXPECT_GT(shared().PrecipitationScale.num(), 0);
    const double saved = shared().SavedCanStep.num();

    // The zone maps, and the report to a file: the first page and the pattern
    // page. The print caption's frame shows a band along its top and left
    // edges; a click there prints the report once more, the pattern page alone.
    {
        QTemporaryDir out;
        PrintDialogHook hook;
        hook.answer = PrintDialogHook::Answer::AcceptToPdf;
        hook.pdfPath = out.filePath("greenhouse.pdf");
        ScopedPrintDialogHook scoped(hook);
        ASSERT_TRUE(press(g->SSCommand7)); // "Pattern"
        ASSERT_TRUE(g->Picture1[1]->isVisible());
        ASSERT_TRUE(press(g->Label42)); // "Print or Sent to File"
        EXPECT_EQ(hook.jobs, 1);
        EXPECT_EQ(pdfPages(hook.pdfPath), 2);
        ASSERT_TRUE(press(g->Picture5, QPoint(4, 4)));
        EXPECT_EQ(hook.dialogs, 2);
        EXPECT_EQ(hook.jobs, 2);
        EXPECT_EQ(pdfPages(hook.pdfPath), 1);
        EXPECT_EQ(shared().PatternPageNumber.num(), 3);
        ASSERT_TRUE(press(g->Label43)); // "Back"
    }

    // The inter-line sprinkler reselected: another test of the maker's list.
    ASSERT_TRUE(press(g->Text15));
    expectOpen({"pizraducd", "camam"});
    EXPECT_FALSE(g->isVisible());
    ASSERT_TRUE(press(w->SSCommand8));
    const std::string second = Trim(w->Grid3->textMatrixStd(2, 0));
    ASSERT_TRUE(pressCell(w->Grid3, 2, 1));
    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
    expectOpen({"camam", "pizraducd"});
    EXPECT_EQ(text(g->Text15), second);
    EXPECT_EQ(text(g->Text16), first);

    ASSERT_TRUE(press(g->SSCommand2)); // "Esc"
    EXPECT_EQ(text(g->Text15), second);
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 10 * shared().SavedCanStep.num());
    ASSERT_TRUE(press(g->SSCommand3)); // "Back"
    expectOpen({"pizraducd"});
    EXPECT_LE(shared().GridCellsX.num(), 60);
    EXPECT_LE(shared().GridCellsY.num(), 60);
    EXPECT_GT(saved, 0);
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The distribution test's pattern view counts its columns in the shared page
// counter and leaves 18 there; the greenhouse window opened next still prints
// its first page, numbered 1, then its pattern page 2, and a second print the
// pattern page 3 alone.
TEST_F(RoadTest, GreenhouseReportKeepsItsFirstPageAfterThePatternView) {
    pizraducd *w = metricDistributionTest();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(press(w->SSCommand8));
    int row = 0;
    for (int r = 1; r < w->Grid3->Rows() && !row; ++r)
        if (Trim(w->Grid3->textMatrixStd(r, 0)) == "894" &&
            Trim(w->Grid3->textMatrixStd(r, 1)) == "5.0x3.2" &&
            Trim(w->Grid3->textMatrixStd(r, 2)) == "4.0")
            row = r;
    ASSERT_GT(row, 0);
    ASSERT_TRUE(pressCell(w->Grid3, row, 1));
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("18 18 s"))
        w->Text1->setText(text(w->Text1) + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->SSCommand9)); // "Pattern"
    auto *p = Forms::find<Pattern>("Pattern");
    ASSERT_TRUE(p->view().drawable);
    ASSERT_TRUE(press(p->Label3)); // "Back"
    ASSERT_GE(shared().PageNumber.num(), 1);

    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
    auto *g = Forms::find<camam>("camam");
    ASSERT_TRUE(press(g->Label1[1]));  // zone B
    ASSERT_TRUE(press(g->SSCommand7)); // "Pattern"
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    auto pageLine = [&](std::size_t page) {
        for (const TextRun &r : hook.lastPages[page].texts)
            if (r.text.starts_with("    Page ") || r.text.starts_with("          Page"))
                return r.text;
        return std::string();
    };
    auto printed = [&](std::size_t page, const std::string &t) {
        for (const TextRun &r : hook.lastPages[page].texts)
            if (r.text == t)
                return true;
        return false;
    };
    ASSERT_TRUE(press(g->Label42)); // "Print or Sent to File"
    ASSERT_EQ(hook.lastPages.size(), 2u);
    EXPECT_EQ(pageLine(0), "          Page 1");
    EXPECT_TRUE(printed(0, "Inter Line  Radius Curve"));
    EXPECT_TRUE(printed(1, "Distribution Pattern"));
    EXPECT_TRUE(printed(1, " 2 "));

    ASSERT_TRUE(press(g->Label42));
    ASSERT_EQ(hook.lastPages.size(), 1u);
    EXPECT_TRUE(printed(0, "Distribution Pattern"));
    EXPECT_TRUE(printed(0, " 3 "));
    EXPECT_FALSE(printed(0, "Inter Line  Radius Curve"));
}

// An own test typed and computed but not saved has no catches in the test
// in hand: the greenhouse window cannot calibrate it and says what to do.
// Done as it says (typed under "Self Testing", saved and picked in the list
// of own tests), "Greenhoues" brings the test and the zone is analysed.
TEST_F(RoadTest, GreenhouseSaysHowToUseAnOwnTestTypedButNotSaved) {
    pizraducd *w = metricDistributionTest();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel3D2->isVisible()); // the own-test entry
    const auto typeTest = [w] {
        w->mamt->setText("MINE");
        w->piot->setText("3.5");
        w->lahz->setText("2.5");
        w->spic->setText("1.2");
        ASSERT_TRUE(pressCell(w->Grid2, 2, 0));
        for (const char *c : {"10", "10", "9", "8", "6", "4", "2"})
            w->Text3->setText(text(w->Text3) + c + " ");
    };
    const auto intoGreenhouse = [w] {
        ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
        ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
        expectOpen({"camam", "pizraducd"});
    };
    ASSERT_NO_FATAL_FAILURE(typeTest());
    ASSERT_TRUE(press(w->Command3D9)); // "Calculate" of the entry
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("12 12 s"))
        w->Text1->setText(text(w->Text1) + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_GT(Val(w->Grid1->textMatrixStd(1, 5)), 0);
    ASSERT_NO_FATAL_FAILURE(intoGreenhouse());

    auto *g = Forms::find<camam>("camam");
    EXPECT_EQ(Trim(text(g->Text15)), "");
    EXPECT_EQ(Trim(text(g->Text16)), "");
    const std::string advice =
        " Its test has no saved catches: \"Save\" it under \"Self Testing\" in the distribution "
        "test window and press \"Greenhoues\" again.";
    ASSERT_TRUE(press(g->Label1[0])); // "Zone A"
    EXPECT_TRUE(g->ZoneMessage->isVisible());
    EXPECT_EQ(g->ZoneMessage->caption().toStdString(),
              "A sprinkler type in use is not calibrated." + advice);
    EXPECT_EQ(text(g->Text17), "");
    ASSERT_TRUE(press(g->SSCommand7)); // "Pattern"
    EXPECT_EQ(g->PatternMessage->caption().toStdString(),
              "Both sprinkler types must be calibrated for the maps." + advice);
    EXPECT_TRUE(layout_check::findings(g).isEmpty())
        << layout_check::findings(g).front().text().toStdString();
    ASSERT_TRUE(press(g->Label43)); // "Back"
    EXPECT_TRUE(layout_check::findings(g).isEmpty())
        << layout_check::findings(g).front().text().toStdString();

    // As the message says: the inter-line box back to the test window, the
    // test typed under "Self Testing", saved and picked in the list.
    ASSERT_TRUE(press(g->Text15));
    expectOpen({"pizraducd", "camam"});
    ASSERT_TRUE(press(w->Command1)); // "Self Testing"
    ASSERT_NO_FATAL_FAILURE(typeTest());
    ASSERT_TRUE(press(w->SSCommand11)); // "Save"
    ASSERT_EQ(Trim(w->Grid5->textMatrixStd(1, 0)), "MINE");
    ASSERT_TRUE(pressCell(w->Grid5, 1, 1));
    ASSERT_TRUE(press(w->Command3D9)); // "Calculate" of the entry
    ASSERT_NO_FATAL_FAILURE(intoGreenhouse());
    EXPECT_EQ(text(g->Text15), "MINE");
    EXPECT_EQ(text(g->Text16), "MINE");
    ASSERT_TRUE(press(g->Label1[1])); // "Zone B", clear of the catch window
    EXPECT_FALSE(g->ZoneMessage->isVisible());
    EXPECT_GT(Val(text(g->Text17)), 0);
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The US ribbon leaves unit 1; the sprinkler lateral refines it to 2 (gpm)
// while the window loads, and everything it shows must follow the refined
// unit. A pipe picked on one visit is not the pipe of the next visit.
TEST_F(RoadTest, UsLateralRoadFollowsTheRefinedUnitAcrossVisits) {
    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon2));
    catalcd *cat = intoGroupWindow(v);
    ASSERT_TRUE(press(cat->Label17)); // "Hydraulic  Analysis"
    expectOpen({"hadarrcd"});
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    EXPECT_EQ(shared().UnitSystem.num(), 2);
    EXPECT_EQ(Trim(text(h->txtm1)), "600");
    EXPECT_EQ(text(h->txtp), "30");
    EXPECT_EQ(text(h->txtm), "45");
    EXPECT_EQ(caption(h->Label3), "Dis. Bet. Sp. (ft.)");
    EXPECT_EQ(text(h->txtd), "2 in");

    ASSERT_TRUE(press(h->Command3D7));
    auto *base = Forms::find<tavlaot>("tavlaot");
    EXPECT_EQ(base->caption(), "Pipe Data Base    U.S.A  ASTM  and Oval Standard");
    ASSERT_TRUE(pressCell(base->Grid5, 3, 2));
    expectOpen({"hadarrcd"});
    EXPECT_EQ(Trim(text(h->txtd)), "1 1/4 in");
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 37.5);

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_EQ(h->Grid1->textMatrixStd(0, 0), "Dist. From   Head (ft.)");
    EXPECT_EQ(h->Grid1->textMatrixStd(0, 1), "Press.      (psi)");
    EXPECT_EQ(h->Grid1->textMatrixStd(0, 2), "Flow        (gpm)");
    EXPECT_TRUE(caption(h->memtxt).ends_with(" gpm")) << caption(h->memtxt);
    EXPECT_EQ(caption(h->cottxt), "Lateral Pipe Size  1 1/4 in");
    // A sprinkler's few gallons per minute, not hundreds of gallons per hour.
    const double firstFlow = Val(h->Grid1->textMatrixStd(1, 2));
    EXPECT_GT(firstFlow, 1);
    EXPECT_LT(firstFlow, 20);
    const double narrowDischarge = Val(shared().ResultLateralDischarge.str());

    ASSERT_TRUE(press(h->Command3D2)); // "Back"
    expectOpen({"catalcd"});
    EXPECT_EQ(tag(), "cat");

    // The second visit starts on the default pipe again, and computes with it.
    cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(press(cat->Label17));
    h = Forms::find<hadarrcd>("hadarrcd");
    EXPECT_EQ(text(h->txtd), "2 in");
    EXPECT_DOUBLE_EQ(shared().LateralInnerDiameter.num(), 55.71);
    EXPECT_EQ(h->Grid1->textMatrixStd(0, 2), "Flow        (gpm)");
    ASSERT_TRUE(press(h->Command3D1));
    EXPECT_EQ(caption(h->cottxt), "Lateral Pipe Size  2 in");
    // The wider pipe carries a longer lateral with more discharge.
    EXPECT_GT(Val(shared().ResultLateralDischarge.str()), narrowDischarge);

    // Back to the menu: the US ribbon is marked and the refined unit kept;
    // the menu leads into the group window again.
    ASSERT_TRUE(press(h->Command3D2));
    cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(press(cat->Label11)); // "Back to Main"
    expectOpen({"vimro"});
    v = Forms::find<vimro>("vimro");
    EXPECT_TRUE(v->SSRibbon2->value());
    EXPECT_FALSE(v->SSRibbon3->value());
    EXPECT_EQ(shared().UnitSystem.num(), 2);
    ASSERT_TRUE(press(v->Label2));
    intoGroupWindow(v);
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The first road without a mouse: Tab moves between the controls, Enter and
// Space press them.
TEST_F(RoadTest, KeyboardOnlyRoadFromTheMenuThroughALateralAndOut) {
    ASSERT_TRUE(Forms::show("vimro"));
    auto *v = Forms::find<vimro>("vimro");
    EXPECT_EQ(focused(), v->Label2); // the menu comes up on "Read First"
    ASSERT_TRUE(key(Qt::Key_Return));
    ASSERT_TRUE(v->Picture1->isVisible());
    // The menu panel now lies over "Read First": the keyboard is on the units.
    EXPECT_EQ(focused(), v->SSRibbon2);
    ASSERT_TRUE(tabTo(v->SSRibbon3));
    ASSERT_TRUE(key(Qt::Key_Space, " "));
    EXPECT_EQ(shared().UnitSystem, Variant(0));
    EXPECT_TRUE(v->SSRibbon3->value());
    ASSERT_TRUE(tabTo(v->Label3)); // " Catalog+Calculations "
    ASSERT_TRUE(key(Qt::Key_Return));
    expectOpen({"catalcd"});

    auto *cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(tabTo(cat->Picture9)); // the entry "Hydraulic  Analysis"
    ASSERT_TRUE(key(Qt::Key_Enter));
    expectOpen({"hadarrcd"});
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    EXPECT_EQ(focused(), h->txte->editor()); // the first input
    ASSERT_TRUE(tabTo(h->Command3D1));       // "Calculate"
    ASSERT_TRUE(key(Qt::Key_Space, " "));
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_TRUE(h->Grid1->isVisible());
    ASSERT_TRUE(tabTo(h->Command3D2)); // "Back"
    ASSERT_TRUE(key(Qt::Key_Return));
    expectOpen({"catalcd"});

    cat = Forms::find<catalcd>("catalcd");
    ASSERT_TRUE(tabTo(cat->Picture6)); // "Back to Main"
    ASSERT_TRUE(key(Qt::Key_Return));
    expectOpen({"vimro"});
    v = Forms::find<vimro>("vimro");
    ASSERT_TRUE(tabTo(v->Label8)); // "    Exit"
    ASSERT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The dripline road: the group window opens the catalogue, a model's tables
// hand a chosen row to the lateral analysis, which computes it and comes back
// to the catalogue as it was left; then back to the group window.
TEST_F(RoadTest, DriplineRoadsFromTheCatalogueThroughALateralAndBack) {
    struct Case {
        const char *group; // the family's caption
        const char *model; // its model picture
        bool compensated;
        const char *pressure; // handed over
        const char *spacing;
    };
    const Case cases[] = {
        {"Label22", "Image5", false, "1.5", "60"},
        {"Label24", "Image9", true, "3", "20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        vimro *v = start();
        ASSERT_TRUE(press(v->SSRibbon3));
        catalcd *cat = intoGroupWindow(v);
        ASSERT_TRUE(press(cat->Picture1)); // "Driplines"
        expectOpen({"Form5cd"});
        EXPECT_EQ(tag(), "fo5");
        auto *d = Forms::find<Form5cd>("Form5cd");
        ASSERT_TRUE(press(d->findChild<Label *>(c.group)));
        ASSERT_TRUE(press(d->findChild<Image *>(c.model)));
        ASSERT_TRUE(press(d->Label44)); // " Performance Tables "
        Grid *lengths = c.compensated ? d->Grid3 : d->Grid2;
        EXPECT_TRUE(lengths->isVisible());
        if (!c.compensated)
            ASSERT_TRUE(pressCell(d->Grid1, 3, 1));
        ASSERT_TRUE(pressCell(lengths, c.compensated ? 1 : 5, 1));
        const std::string length = Trim(lengths->textMatrixStd(c.compensated ? 1 : 5, 1));

        ASSERT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        expectOpen({"hadarrcd", "Form5cd"});
        EXPECT_EQ(Trim(shared().SelectedPressureText.str()), c.pressure);
        EXPECT_EQ(Trim(shared().SpacingText.str()), c.spacing);
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        EXPECT_EQ(Trim(text(h->txtm1)), length);
        EXPECT_EQ(text(h->txtp), c.pressure);
        EXPECT_EQ(Val(text(h->txtm)), Val(c.spacing) / 100);
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        ASSERT_TRUE(h->lastRun().runDone);
        EXPECT_GT(shared().MarchedLength.num(), 0);

        ASSERT_TRUE(press(h->Command3D2)); // "Back"
        expectOpen({"Form5cd"});
        EXPECT_EQ(Forms::find<Form5cd>("Form5cd"), d);
        EXPECT_TRUE(lengths->isVisible()); // the tables as they were left
        EXPECT_EQ(d->TablesToggle, c.compensated ? 3 : 1);
        EXPECT_EQ(lengths->SelStartRow(), c.compensated ? 1 : 5);

        ASSERT_TRUE(press(d->Label45)); // "Back to Prodoct Group  "
        EXPECT_TRUE(d->Frame3->isVisible());
        ASSERT_TRUE(press(d->Label46)); // " Back to Group Selection"
        expectOpen({"catalcd"});
        EXPECT_TRUE(lastMessages().isEmpty());
        Forms::unloadAll();
        settle();
    }
}

// Thin-walled and Tavik Vek driplines to the lateral analysis; back in the
// catalogue its page prints the model chosen, whatever the lateral window
// wrote meanwhile.
TEST_F(RoadTest, ThinWalledAndTavikVekDriplinesThroughALateralAndPrinted) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    struct Case {
        std::vector<const char *> clicks; // from the group menu to the model level
        const char *printed;
        bool compensated;
    };
    const Case cases[] = {
        {{"Label28", "Label19", "SSCommand1"}, "Vimro Zub 16/3 l/h", false},
        {{"Image26", "Image29"}, "Tavik Vek 20/8 lh", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed);
        vimro *v = start();
        ASSERT_TRUE(press(v->SSRibbon3));
        catalcd *cat = intoGroupWindow(v);
        ASSERT_TRUE(press(cat->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        ASSERT_TRUE(d);
        for (const char *name : c.clicks)
            ASSERT_TRUE(press(d->findChild<Control *>(name))) << name;
        ASSERT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE((c.compensated ? d->Grid3 : d->Grid2)->isVisible());

        ASSERT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        expectOpen({"hadarrcd", "Form5cd"});
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
        ASSERT_TRUE(h->lastRun().runDone);
        EXPECT_GT(shared().MarchedLength.num(), 0);
        ASSERT_TRUE(press(h->Command3D2)); // "Back"
        expectOpen({"Form5cd"});

        // The lateral window's options may rewrite these.
        shared().SeriesFileName = "nuv35";
        shared().ProductCode = c.compensated ? 15.5 : 0;
        ASSERT_TRUE(press(d->Label40)); // "Print or Send to File"
        ASSERT_GE(hook.lastPages.size(), 1u);
        std::string text;
        for (const ReportPage &p : hook.lastPages)
            for (const TextRun &r : p.texts)
                text += r.text + "\n";
        EXPECT_NE(text.find(c.printed), std::string::npos);
        EXPECT_EQ(text.find("Hydraulic Data for Regular Dripline") == std::string::npos,
                  c.compensated);
        EXPECT_TRUE(lastMessages().isEmpty());
        Forms::unloadAll();
        settle();
    }
}

TEST_F(RoadTest, DriplineFlushingRoadThroughThePipeDataBase) {
    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon3));
    catalcd *cat = intoGroupWindow(v);
    ASSERT_TRUE(press(cat->Picture1)); // "Driplines"
    auto *d = Forms::find<Form5cd>("Form5cd");
    ASSERT_TRUE(press(d->findChild<Label *>("Label22")));
    ASSERT_TRUE(press(d->findChild<Image *>("Image5")));
    ASSERT_TRUE(press(d->Label44)); // " Performance Tables "
    ASSERT_TRUE(pressCell(d->Grid1, 3, 1));
    ASSERT_TRUE(pressCell(d->Grid2, 5, 1));
    ASSERT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);

    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    EXPECT_TRUE(h->SSPanel1->isVisible());
    EXPECT_TRUE(h->Picture1->isVisible());
    EXPECT_EQ(text(h->Text4), "61");
    EXPECT_EQ(Left(caption(h->Label17), 19), "Flushing Discharge ");
    const std::string before = caption(h->Label27);

    // The distributer box opens the pipe data base; a 40 mm pipe comes back.
    ASSERT_TRUE(press(h->Text6));
    expectOpen({"tavlaot", "hadarrcd", "Form5cd"});
    ASSERT_TRUE(pressCell(Forms::find<tavlaot>("tavlaot")->Grid1, 6, 4));
    expectOpen({"hadarrcd", "Form5cd"});
    EXPECT_EQ(text(h->Text6), "40 mm");
    EXPECT_DOUBLE_EQ(shared().DistributerInnerDiameter.num(), 32.6);
    EXPECT_NE(caption(h->Label27), before); // the narrower distributer needs more head
    EXPECT_EQ(Left(caption(h->Label27), 14), "Head Pressure ");

    // Layout 1 runs the block: 15 laterals with the heading row, the
    // captions and both graphs.
    ASSERT_TRUE(press(h->Option23));
    ASSERT_EQ(h->Grid2->Rows(), 17);
    EXPECT_EQ(h->Grid2->textMatrixStd(16, 0), "16");
    EXPECT_EQ(Left(caption(h->Label32), 14), "Flushing Time ");
    EXPECT_EQ(Left(caption(h->Label33), 16), "Flushing Nozzle ");
    EXPECT_EQ(h->Graph3->NumSets(), 2);
    EXPECT_EQ(h->Graph4->NumPoints(), 16);
    // A double click reruns it from row 1: the drainage now grows downwards.
    emit h->Option23->DblClick();
    ASSERT_EQ(h->Grid2->Rows(), 17);
    EXPECT_LT(Val(h->Grid2->textMatrixStd(1, 6)), Val(h->Grid2->textMatrixStd(16, 6)));
    settle();

    ASSERT_TRUE(press(h->SSCommand7)); // "Return"
    EXPECT_FALSE(h->SSPanel1->isVisible());
    EXPECT_FALSE(h->Picture1->isVisible());
    EXPECT_TRUE(h->SSCommand6->isVisible());
    EXPECT_TRUE(h->Panel3D2->isVisible());
    EXPECT_TRUE(lastMessages().isEmpty());
}

} // namespace

// The designer states requirements, searches, opens the nearest offer in the
// distribution test, simulates it and comes back to the offers.
TEST_F(RoadTest, RequirementsSearchRoadIntoTheDistributionTestAndBack) {
    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon3));
    catalcd *cat = intoGroupWindow(v);
    ASSERT_TRUE(press(cat->Label15)); // "Define Irrigation Requirements"
    ASSERT_TRUE(cat->SSPanel3->isVisible());
    ASSERT_TRUE(press(cat->Label21)); // "Search"
    ASSERT_TRUE(cat->Grid4->isVisible());
    const std::string model = cat->Grid4->textMatrixStd(1, 0);
    const std::string record = cat->Grid4->textMatrixStd(1, 6);
    ASSERT_FALSE(model.empty());

    ASSERT_TRUE(pressCell(cat->Grid4, 1, 1));
    expectOpen({"pizraducd", "catalcd"});
    auto *w = Forms::find<pizraducd>("pizraducd");
    EXPECT_EQ(text(w->mamt), model);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), Trim(record));
    EXPECT_GT(Val(text(w->spic)), 0);

    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("3 3 s"))
        w->Text1->setText(text(w->Text1) + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    EXPECT_GT(Val(w->Grid1->textMatrixStd(1, 6)), 0);

    ASSERT_TRUE(press(w->Command7)); // "Back"
    expectOpen({"catalcd"});
    cat = Forms::find<catalcd>("catalcd");
    EXPECT_TRUE(cat->SSPanel2->isVisible());
    EXPECT_EQ(cat->Grid4->textMatrixStd(1, 0), model);
    EXPECT_TRUE(lastMessages().isEmpty());
}

// A tunnel search: the chosen offer's test goes on to the greenhouse window,
// which lays out the tunnel the panel states.
TEST_F(RoadTest, TunnelSearchRoadIntoTheGreenhouse) {
    vimro *v = start();
    ASSERT_TRUE(press(v->SSRibbon3));
    catalcd *cat = intoGroupWindow(v);
    ASSERT_TRUE(press(cat->Label15)); // "Define Irrigation Requirements"
    ASSERT_TRUE(press(cat->Label19)); // "Select Pattern 1-2": one lateral, 6 m wide
    cat->Text4->setText("0");
    ASSERT_TRUE(press(cat->Label21)); // "Search"
    const std::string model = cat->Grid4->textMatrixStd(1, 0);
    const std::string wall = Trim(cat->Grid4->textMatrixStd(1, 9));
    ASSERT_FALSE(model.empty());
    ASSERT_FALSE(wall.empty());

    ASSERT_TRUE(pressCell(cat->Grid4, 1, 1));
    expectOpen({"pizraducd", "catalcd"});
    auto *w = Forms::find<pizraducd>("pizraducd");
    EXPECT_EQ(text(w->mamt), model);
    EXPECT_EQ(Trim(shared().WallDistanceText.str()), wall);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("3 6 s"))
        w->Text1->setText(text(w->Text1) + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));

    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
    expectOpen({"camam", "pizraducd", "catalcd"});
    auto *g = Forms::find<camam>("camam");
    EXPECT_EQ(text(g->Text15), model);
    EXPECT_EQ(text(g->Text10), " 3"); // the single lateral in the middle of 6 m
    EXPECT_EQ(text(g->Text12), " 3"); // 3 m between its sprinklers
    EXPECT_TRUE(lastMessages().isEmpty());
}
