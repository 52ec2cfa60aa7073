// Every window as a user sees it, in metric and US units: no shown caption,
// text box or grid cell is cut by its control, no shown control is covered
// by another, and every shown control lies inside its container and window.
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "app/vimro.h"
#include "catalogue/Form3cd.h"
#include "catalogue/Form4cd.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "distribution/Pattern.h"
#include "distribution/pizraducd.h"
#include "lateral/dripline_handoff.h"
#include "lateral/hadarrcd.h"
#include "layout_check.h"
#include "mainline/haydrcd.h"
#include "pipes/tavlaot.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "tables/printtab.h"
#include "window_steps.h"

namespace {

// Known layout faults still to mend, empty while every window passes. A row
// names the window and a control; a finding matches it when that control is
// the one at fault or the one that covers it or that it reaches past.
struct Known {
    const char *window;
    const char *control;
    const char *why;
};
const Known kKnownFaults[] = {
    {"", "", ""},
};

bool known(const QString &window, const layout_check::Finding &f) {
    for (const Known &k : kKnownFaults)
        if (*k.window && window == QLatin1String(k.window) &&
            (f.control == QLatin1String(k.control) || f.other == QLatin1String(k.control)))
            return true;
    return false;
}

// The findings a user would meet, less the known ones.
QStringList faults(const QString &window, const QWidget *w) {
    QStringList out;
    for (const layout_check::Finding &f : layout_check::findings(w))
        if (!known(window, f))
            out << window + " " + f.text();
    return out;
}

#define EXPECT_LAYOUT_FITS(name, widget)                                                           \
    do {                                                                                           \
        const QStringList found = faults(name, widget);                                            \
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();                            \
    } while (0)

class LayoutCheck : public ShellTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shared().UnitSystem = GetParam();
    }
    double unit() const { return GetParam(); }
};

// Each window as it first shows.
TEST_P(LayoutCheck, EveryWindowAsItOpens) {
    for (const char *name :
         {"vimro", "catalcd", "Mouvies", "tavlaot", "hadarrcd", "pizraducd", "Pattern", "Form3cd",
          "Form4cd", "Form5cd", "form2cd", "haydrcd", "camam", "printtab"}) {
        SCOPED_TRACE(name);
        resetSharedState();
        shared().UnitSystem = unit();
        shared().ReturnTag = "cat";
        Form *w = Forms::load(name);
        ASSERT_NE(w, nullptr);
        Forms::show(w);
        EXPECT_LAYOUT_FITS(name, w);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The product-group window's requirements panel in both layouts.
TEST_P(LayoutCheck, TheRequirementsPanel) {
    auto *w = dynamic_cast<catalcd *>(Forms::load("catalcd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    w->Label15->click();
    EXPECT_LAYOUT_FITS("catalcd", w);
    w->Label19->click();
    EXPECT_LAYOUT_FITS("catalcd", w);
}

// The pipe data base on each standard.
TEST_P(LayoutCheck, EveryPipeStandard) {
    auto *w = dynamic_cast<tavlaot *>(Forms::load("tavlaot"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    for (void (tavlaot::*standard)() :
         {&tavlaot::command3d2_click, &tavlaot::command3d3_click, &tavlaot::SSCommand1_Click,
          &tavlaot::SSCommand2_Click, &tavlaot::SSCommand4_Click, &tavlaot::SSCommand5_Click}) {
        (w->*standard)();
        EXPECT_LAYOUT_FITS("tavlaot", w);
    }
}

// The micro-sprinkler catalogue on each of its ten series.
TEST_P(LayoutCheck, EveryMicroSprinklerSeries) {
    auto *w = dynamic_cast<Form3cd *>(Forms::load("Form3cd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    for (void (Form3cd::*series)() :
         {&Form3cd::image17_Click, &Form3cd::image14_Click, &Form3cd::Image39_Click,
          &Form3cd::image21_Click, &Form3cd::image13_Click, &Form3cd::image15_Click,
          &Form3cd::Image18_Click, &Form3cd::image19_Click, &Form3cd::image16_Click,
          &Form3cd::Image40_Click}) {
        (w->*series)();
        EXPECT_LAYOUT_FITS("Form3cd", w);
        w->Label19_Click(); // back to the ten series
    }
}

// The dripline catalogue on a regular, a compensated, a thin-walled and a
// Tavik Vek dripline, features and then tables.
TEST_P(LayoutCheck, DriplineModelsAndTheirTables) {
    struct Road {
        const char *group, *model, *flow;
    } const roads[] = {{"Image10", "Image2", ""},
                       {"Image19", "Image9", ""},
                       {"Label28", "Image16", "SSCommand1"},
                       {"Image26", "Image30", ""}};
    for (const Road &r : roads) {
        SCOPED_TRACE(r.model);
        auto *w = dynamic_cast<Form5cd *>(Forms::load("Form5cd"));
        ASSERT_NE(w, nullptr);
        Forms::show(w);
        w->findChild<Control *>(r.group)->click();
        w->findChild<Control *>(r.model)->click();
        if (*r.flow)
            w->findChild<Control *>(r.flow)->click();
        EXPECT_LAYOUT_FITS("Form5cd", w);
        w->Label44_Click(); // the tables
        EXPECT_LAYOUT_FITS("Form5cd", w);
        Forms::unloadAll();
    }
}

// The agricultural catalogue's group panels, a model's features and tables.
TEST_P(LayoutCheck, AgriculturalGroupsAndAModel) {
    auto *w = dynamic_cast<form2cd *>(Forms::load("form2cd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    for (SSCommand *b : {w->SSCommand1, w->SSCommand2, w->SSCommand3, w->SSCommand4}) {
        b->click();
        EXPECT_LAYOUT_FITS("form2cd", w);
    }
    w->image(23)->click(); // 6835, the longest title and two tables
    EXPECT_LAYOUT_FITS("form2cd", w);
    w->Label27_Click();
    EXPECT_LAYOUT_FITS("form2cd", w);
}

// The lawn board, a model's features and its table.
TEST_P(LayoutCheck, LawnBoardAndAModel) {
    auto *w = dynamic_cast<Form4cd *>(Forms::load("Form4cd"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    w->Image7_Click(); // the longest title
    EXPECT_LAYOUT_FITS("Form4cd", w);
    w->Label17->click();
    EXPECT_LAYOUT_FITS("Form4cd", w);
}

// The lateral window after a dripline run, with its flushing panels in
// every layout.
TEST_P(LayoutCheck, LateralResultsAndFlushingPanels) {
    SharedState &s = shared();
    s.DistributionFileName = "zradus";
    s.ReturnTag = "cat";
    writeDriplineHandoff(s);
    Forms::show("hadarrcd");
    auto *w = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(w, nullptr);
    w->Command3D1->click();
    EXPECT_LAYOUT_FITS("hadarrcd", w);
    w->SSCommand6->click();
    ASSERT_TRUE(w->SSPanel1->visibleFlag());
    EXPECT_LAYOUT_FITS("hadarrcd", w);
    if (unit() > 0) {
        w->SSCommand8->click();
        EXPECT_LAYOUT_FITS("hadarrcd", w);
    } else {
        for (OptionButton *o : {w->Option23, w->Option24, w->Option25}) {
            o->click();
            EXPECT_LAYOUT_FITS("hadarrcd", w);
        }
    }
}

// The lateral window showing the longest lateral fed at exactly its head
// pressure, with its note line: ground falling towards the lateral's end.
TEST_P(LayoutCheck, LateralFedAtExactlyItsHeadWithItsNote) {
    SharedState &s = shared();
    s.DistributionFileName = "zradus";
    s.ReturnTag = "cat";
    writeDriplineHandoff(s);
    s.ProductCode = 16.2;
    Forms::show("hadarrcd");
    auto *w = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(w, nullptr);
    const bool metric = unit() == 0;
    w->txtm->setText(metric ? ".3" : "12");
    w->txtp->setText(metric ? "1" : "14.5");
    w->txtm1->setText(metric ? "200" : "400");
    w->orec->setText(metric ? "200" : "400");
    w->ship->setText(metric ? "-10" : "-20");
    w->Command3D1->click();
    ASSERT_TRUE(w->lastRun().fixedInlet);
    ASSERT_TRUE(w->Label10->visibleFlag());
    EXPECT_LAYOUT_FITS("hadarrcd", w);
}

// The distribution window after a maker's test is loaded and a spacing
// computed, and the pattern view of that spacing.
TEST_P(LayoutCheck, DistributionResultsAndThePattern) {
    shared().ReturnTag = "cat";
    Forms::show("pizraducd");
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    w->SSCommand8->click();
    EXPECT_LAYOUT_FITS("pizraducd", w);
    ASSERT_NO_FATAL_FAILURE(typeSpacingsOnFirstMakersTest(w, unit() > 0 ? "40 40 s" : "12 12 s"));
    w->Grid1->clickCell(1, 2);
    w->Command3D6->click();
    EXPECT_LAYOUT_FITS("pizraducd", w);
    w->SSCommand9->click();
    auto *p = Forms::find<Pattern>("Pattern");
    ASSERT_NE(p, nullptr);
    EXPECT_LAYOUT_FITS("Pattern", p);
}

// The tree panel opened over the results chart of a computed spacing, and
// its results after a run: the chart's row of buttons and the panel's column
// heads stay uncovered, and the tree button's two lines stand inside the ring
// its focus frame draws, clear of its bevel.
TEST_P(LayoutCheck, TreePanelOverTheResultsChart) {
    shared().ReturnTag = "cat";
    Forms::show("pizraducd");
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    w->SSCommand8->click();
    ASSERT_NO_FATAL_FAILURE(typeSpacingsOnFirstMakersTest(w, unit() > 0 ? "40 40 s" : "12 12 s"));
    w->Grid1->clickCell(1, 2);
    w->Command3D6->click();
    ASSERT_TRUE(w->Panel3D5->isVisible());
    w->SSCommand4->click(); // "Add Tree Spacing"
    ASSERT_TRUE(w->SSPanel2->isVisible());
    EXPECT_LAYOUT_FITS("pizraducd", w);

    const SSCommand *b = w->SSCommand4;
    ASSERT_EQ(b->caption(), "Cancel Tree Spac.");
    const QRect ring = b->rect().adjusted(5, 5, -6, -6); // as an SSCommand paints it
    const QRect text = QFontMetrics(b->font()).boundingRect(
        b->rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, b->caption());
    EXPECT_TRUE(ring.contains(text))
        << "caption " << text.height() << " high in a ring of " << ring.height();

    w->Text8->setText("4");
    w->Command3D6->click();
    EXPECT_NE(w->Text15->textBytes(), "0"); // the tree CU of the run
    EXPECT_LAYOUT_FITS("pizraducd", w);
}

// The start menu with its menu panel and each of its texts.
TEST_P(LayoutCheck, StartMenuAndItsTexts) {
    auto *w = dynamic_cast<vimro *>(Forms::load("vimro"));
    ASSERT_NE(w, nullptr);
    Forms::show(w);
    for (void (vimro::*entry)() :
         {&vimro::Label2_Click, &vimro::Label4_Click, &vimro::Label5_Click}) {
        (w->*entry)();
        EXPECT_LAYOUT_FITS("vimro", w);
    }
}

// The distribution window's own-test entry, the maker's archive and the
// tree panel.
TEST_P(LayoutCheck, DistributionPanels) {
    shared().ReturnTag = "cat";
    Forms::show("pizraducd");
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    w->Command1->click(); // "Self Testing"
    EXPECT_LAYOUT_FITS("pizraducd", w);
    w->SSCommand10->click(); // the maker's archive
    EXPECT_LAYOUT_FITS("pizraducd", w);
    w->SSCommand10->click();
    ASSERT_GT(w->Grid4->Rows(), 1);
    w->Grid4->clickCell(1, 1);
    w->SSCommand4->click(); // "Add Tree Spacing"
    EXPECT_LAYOUT_FITS("pizraducd", w);
}

// The main and submain window after its runs: a limited telescope run on two
// typed lines, and an ideal run whose allowed loss does not exceed the rise,
// which shows its error.
TEST_P(LayoutCheck, MainSubmainAfterItsRuns) {
    shared().ReturnTag = "cat";
    Forms::show("haydrcd");
    auto *m = Forms::find<haydrcd>("haydrcd");
    ASSERT_NE(m, nullptr);
    const auto pickPipe = [] {
        auto *base = Forms::find<tavlaot>("tavlaot");
        ASSERT_NE(base, nullptr);
        base->command3d2_click();
        base->Grid1->clickCell(6, 2);
    };
    const auto setLine = [m](int r, std::initializer_list<const char *> cells) {
        int c = 2;
        for (const char *t : cells)
            m->Grid1->setTextMatrix(r, c++, t);
    };
    const bool us = unit() > 0;
    setLine(1, {"100", "140", "200", "2", us ? "150" : "30", "1"});
    setLine(2, {"80", "140", "150", "1", us ? "100" : "20", "1"});
    m->Command3D8->click();
    EXPECT_LAYOUT_FITS("haydrcd", m);
    m->Command3D4->click(); // "Optimal Pipe" shows the pipe data base
    ASSERT_NO_FATAL_FAILURE(pickPipe());
    m->Command3D6->click(); // "Limited Telescope"
    m->Txt2->setText("2");
    m->Command3D8->click();
    ASSERT_TRUE(lastMessages().isEmpty());
    EXPECT_LAYOUT_FITS("haydrcd", m);

    m->Command3D5->click(); // "Ideal Telescope"
    ASSERT_NO_FATAL_FAILURE(pickPipe());
    // 5 psi would exceed the rise of 5 ft; 2 psi does not.
    setLine(1, {"", "", "50", "0.5", "5", "10", us ? "2" : "5"});
    m->Command3D8->click();
    ASSERT_TRUE(m->Label13->visibleFlag());
    EXPECT_LAYOUT_FITS("haydrcd", m);
}

// The distribution window's print panel over a computed spacing, with the
// keyboard on "Print or Send to File" that opened it. While open, the panel
// stands over the charts as a dialog would; what it hides there shows again
// when it closes.
TEST_P(LayoutCheck, DistributionPrintPanel) {
    shared().ReturnTag = "cat";
    Forms::show("pizraducd");
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    w->SSCommand8->click();
    ASSERT_NO_FATAL_FAILURE(typeSpacingsOnFirstMakersTest(w, unit() > 0 ? "40 40 s" : "12 12 s"));
    w->Grid1->clickCell(1, 2);
    w->Command3D6->click();
    w->SSCommand1->click();
    QApplication::setActiveWindow(w);
    w->SSCommand1->setFocus();
    ASSERT_TRUE(w->SSCommand1->hasFocus());
    const QString panel = layout_check::nameOf(w->SSPanel1);
    QStringList found;
    for (const layout_check::Finding &f : layout_check::findings(w))
        if (f.other != panel)
            found << f.text();
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

// The length tables beside the lateral window, for an emitter-law product and
// a fixed-flow one.
TEST_P(LayoutCheck, LengthTablesByProduct) {
    for (double code : {1.0, 0.0}) {
        SCOPED_TRACE(code);
        SharedState &s = shared();
        s.ReturnTag = "cat";
        writeLengthTablesHandoff(s, code);
        auto *w = dynamic_cast<printtab *>(Forms::load("printtab"));
        ASSERT_NE(w, nullptr);
        Forms::show(w);
        EXPECT_LAYOUT_FITS("printtab", w);
        Forms::unloadAll();
    }
}

// The check itself, on a small window with one fault of each kind and one
// control that is fine.
TEST(LayoutCheckItself, FindsEachKindOfFaultAndPassesAFittingControl) {
    QWidget window;
    window.resize(300, 200);
    auto place = [&](QWidget *w, const char *name, QRect g) {
        w->setObjectName(name);
        w->setGeometry(g);
        return w;
    };
    place(new Label(&window, "Fits"), "Fits", {10, 10, 120, 20});
    place(new Label(&window, "A caption far too long for its label"), "Cut", {10, 40, 40, 20});
    place(new Label(&window, "Under"), "Under", {10, 70, 80, 20});
    auto *box = new TextBox(&window);
    place(box, "Over", {25, 70, 80, 20}); // raised above "Under", hides most of its caption
    place(new SSCommand(&window, "Outside"), "Outside", {260, 150, 80, 30});
    auto *grid = new Grid(&window);
    place(grid, "Grid", {150, 10, 100, 60});
    grid->setCols(2);
    grid->setRows(2);
    grid->setColWidth(0, 300);
    grid->setColWidth(1, 300);
    grid->setTextMatrix(1, 1, "a cell text wider than its cell");

    // A box set into a grid's head over the head's words, and a focused
    // button whose caption runs under its focus frame.
    auto *headed = new Grid(&window);
    place(headed, "Headed", {10, 100, 120, 60});
    headed->setCols(1);
    headed->setRows(2);
    headed->setColWidth(0, 1500);
    headed->setRowHeight(0, 450);
    headed->setTextMatrix(0, 0, "Head");
    place(new TextBox(&window), "InHead", {12, 102, 60, 20});
    auto *focused = new SSCommand(&window, "Caption of its width");
    place(focused, "Focused", {150, 100, 0, 30});
    focused->resize(QFontMetrics(focused->font()).horizontalAdvance(focused->caption()) + 10, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());

    QStringList found;
    for (const layout_check::Finding &f : layout_check::findings(&window))
        found << f.control;
    EXPECT_FALSE(found.contains("Fits"));
    for (const char *fault : {"Cut", "Under", "Outside", "Grid", "Headed", "Focused"})
        EXPECT_TRUE(found.contains(fault)) << fault;
}

INSTANTIATE_TEST_SUITE_P(Units, LayoutCheck, ::testing::Values(0.0, 1.0),
                         [](const auto &info) { return info.param > 0 ? "US" : "Metric"; });

} // namespace
