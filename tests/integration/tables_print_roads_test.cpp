// The lateral-length tables reached from the catalogues as a user reaches
// them: "Flow Charts" in the lateral analysis, a lateral computed beside the
// tables, "Print Table", and the lateral computed again.
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/Form5cd.h"
#include "catalogue/form2cd.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/printer_dialog.h"
#include "tables/printtab.h"

namespace {

class TablesPrintRoad : public RoadFixture {
protected:
    // An agricultural model's row handed to the lateral analysis.
    hadarrcd *agriculturalRow(SSCommand *form2cd::*group, int picture, int row) {
        Forms::show("catalcd");
        auto *cat = Forms::find<catalcd>("catalcd");
        EXPECT_TRUE(press(cat->Picture4)); // "Agricultural"
        auto *w = Forms::find<form2cd>("form2cd");
        EXPECT_TRUE(press(w->*group));
        EXPECT_TRUE(press(w->image(picture)));
        EXPECT_TRUE(press(w->Label27)); // "Performance Tables"
        EXPECT_TRUE(pressCell(w->Grid1, row, 1));
        EXPECT_TRUE(press(w->Label28)); // "Hydraulic  Analysis"
        return Forms::find<hadarrcd>("hadarrcd");
    }
    // "Flow Charts", then "Calculate" in the lateral window beside the tables.
    static printtab *tablesThenALateral(hadarrcd *h) {
        h->SSCommand4->click();
        auto *t = Forms::find<printtab>("printtab");
        h->Command3D1->click();
        return t;
    }
    static void printTable(printtab *t) {
        t->Label7->click();
        settle();
    }
};

// The table prints in the shared values of the lateral's product: after it
// the same boxes give the same lateral, to the last emitter.
TEST_F(TablesPrintRoad, APrintedTableLeavesTheLateralAsItWas) {
    hadarrcd *h = agriculturalRow(&form2cd::SSCommand1, 1, 6); // 178, 4.5x2.5 at 3.0 bar
    ASSERT_NE(h, nullptr);
    printtab *t = tablesThenALateral(h);
    ASSERT_NE(t, nullptr);
    const LateralResult before = h->lastRun();
    ASSERT_TRUE(before.runDone);
    const std::string discharge = h->sfitxt->caption().toStdString();
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    printTable(t);
    ASSERT_EQ(hook.jobs, 1);
    h->Command3D1->click();
    const LateralResult &after = h->lastRun();
    ASSERT_TRUE(after.runDone);
    EXPECT_EQ(h->sfitxt->caption().toStdString(), discharge); // "Lateral Discharge   21580 l/h"
    EXPECT_EQ(after.emitterCount, before.emitterCount);
    EXPECT_EQ(after.lateralDischarge, before.lateralDischarge);
    EXPECT_EQ(after.emitterDischarges, before.emitterDischarges);
    EXPECT_EQ(after.emitterHeads, before.emitterHeads);
}

// A sprinkler lateral keeps no emitter law in the shared state after its run;
// the table of its product prints as it does without the run.
TEST_F(TablesPrintRoad, ASprinklerLateralLeavesTheTablesTheirEmitterLaw) {
    std::vector<ReportPage> pages[2];
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "after Calculate" : "without Calculate");
        resetSharedState();
        hadarrcd *h = agriculturalRow(&form2cd::SSCommand3, 20, 5); // SBelkor
        ASSERT_NE(h, nullptr);
        h->SSCommand4->click();
        auto *t = Forms::find<printtab>("printtab");
        ASSERT_NE(t, nullptr);
        if (calculated) {
            h->Command3D1->click();
            ASSERT_TRUE(h->lastRun().runDone);
        }
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        printTable(t);
        for (const auto &m : lastMessages())
            ADD_FAILURE() << m.text.toStdString();
        ASSERT_EQ(hook.jobs, 1);
        pages[calculated] = hook.lastPages;
        Forms::unloadAll();
        settle();
    }
    // The same table, cell for cell (the date line aside).
    ASSERT_EQ(pages[0].size(), pages[1].size());
    for (std::size_t pg = 0; pg < pages[0].size(); ++pg) {
        ASSERT_EQ(pages[0][pg].texts.size(), pages[1][pg].texts.size()) << pg;
        for (std::size_t i = 0; i < pages[0][pg].texts.size(); ++i)
            EXPECT_EQ(pages[0][pg].texts[i].text, pages[1][pg].texts[i].text) << pg << " " << i;
    }
}

// The hub's lateral (an agricultural sprinkler, nozzle 5 on a 63 mm pipe) has
// no nozzle handed over by a catalogue. Its tables march the sprinkler that
// "Calculate" computes: the flow they print at 1 bar is the orifice law's,
// which is the discharge "Calculate" gives the first sprinkler at 1 bar. With
// the nozzle box emptied they say where the nozzle goes, and doing so prints.
TEST_F(TablesPrintRoad, TheHubsLateralPrintsTheTableOfTheSprinklerItCalculates) {
    hadarrcd *h = hubLateral();
    ASSERT_NE(h, nullptr);
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);

    ASSERT_TRUE(type(h->Text11, ""));
    ASSERT_TRUE(press(h->SSCommand4)); // "Flow Charts"
    auto *t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    clearMessages();
    ASSERT_TRUE(press(t->Picture1)); // "Print Table"
    EXPECT_EQ(hook.dialogs, 0);
    ASSERT_EQ(lastMessages().size(), 1);
    const QString why = lastMessages().front().text;
    EXPECT_TRUE(why.contains("nozzle box") && why.contains("\"Flow Charts\"")) << why.toStdString();

    ASSERT_TRUE(press(t->Picture2)); // "Back"
    ASSERT_TRUE(type(h->Text11, "5"));
    ASSERT_TRUE(press(h->SSCommand4));
    t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    t->Text7->setText("10"); // heads from 10 m: the first is the lateral's 1 bar
    clearMessages();
    ASSERT_TRUE(press(t->Picture1));
    for (const auto &m : lastMessages())
        ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(hook.jobs, 1);
    bool titleNamesTheNozzle = false;
    for (const TextRun &r : hook.lastPages.front().texts)
        titleNamesTheNozzle = titleNamesTheNozzle || r.text == "VimroZov Sprinkler   /  5";
    EXPECT_TRUE(titleNamesTheNozzle);
    // The flow printed next to the right of the head.
    std::string flowAt10m;
    for (const ReportPage &pg : hook.lastPages)
        for (const TextRun &head : pg.texts)
            if (Trim(head.text) == "10 m --") {
                const TextRun *next = nullptr;
                for (const TextRun &v : pg.texts)
                    if (v.y == head.y && v.x > head.x && (!next || v.x < next->x))
                        next = &v;
                if (next)
                    flowAt10m = next->text;
            }
    ASSERT_FALSE(flowAt10m.empty());
    EXPECT_NE(flowAt10m.find("m3/h"), std::string::npos) << flowAt10m;
    const double lawFlow = 1000 * 0.01165 * 5 * 5 * std::sqrt(10.0); // l/h
    EXPECT_NEAR(Val(flowAt10m), lawFlow / 1000, 0.005) << flowAt10m;

    ASSERT_TRUE(press(h->Command3D1)); // "Calculate"
    ASSERT_TRUE(h->lastRun().runDone);
    EXPECT_EQ(h->maxtxt->caption().toStdString(), "Discharge Max.   921.01 l/h");
    EXPECT_NEAR(Val(flowAt10m), 921.01 / 1000, 0.005);
}

// A fixed-flow dripline's pressure-loss page goes through the printer dialog,
// with its PDF choice, as every other report does.
TEST_F(TablesPrintRoad, ThePressureLossTableOffersThePrintDialogAndItsPdf) {
    Forms::show("catalcd");
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
    auto *d = Forms::find<Form5cd>("Form5cd");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(press(d->Label24)); // "PC 16 mm"
    ASSERT_TRUE(press(d->Image8));  // 16/1.6 P.C.
    ASSERT_TRUE(press(d->Label44)); // " Performance Tables "
    int row = 1; // the spacing row of 30 cm
    while (row < d->Grid3->Rows() && Trim(d->Grid3->textMatrixStd(row, 0)) != "30")
        ++row;
    ASSERT_LT(row, d->Grid3->Rows());
    ASSERT_TRUE(pressCell(d->Grid3, row, 1));
    ASSERT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
    auto *h = Forms::find<hadarrcd>("hadarrcd");
    ASSERT_NE(h, nullptr);
    h->SSCommand4->click(); // "Flow Charts"
    auto *t = Forms::find<printtab>("printtab");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(shared().ProductCode.num(), 0);

    QTemporaryDir folder;
    struct Case {
        PrintDialogHook::Answer answer;
        int jobs;
        bool stays;
    };
    const Case cases[] = {{PrintDialogHook::Answer::Cancel, 0, true},
                          {PrintDialogHook::Answer::AcceptToPdf, 1, false}};
    for (const Case &c : cases) {
        PrintDialogHook hook;
        hook.answer = c.answer;
        hook.pdfPath = folder.filePath("loss.pdf");
        ScopedPrintDialogHook scoped(hook);
        clearMessages();
        printTable(t);
        EXPECT_EQ(hook.dialogs, 1);
        EXPECT_EQ(hook.jobs, c.jobs);
        EXPECT_TRUE(lastMessages().isEmpty());
        EXPECT_EQ(Forms::isLoaded("printtab"), c.stays);
    }
    EXPECT_GT(QFileInfo(folder.filePath("loss.pdf")).size(), 0);
}

} // namespace
