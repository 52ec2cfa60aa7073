// The longest lateral fed at exactly its head pressure, as a user meets it:
// Vek 20/2 from the dripline catalogue, 200 m at .3 m and 1 bar, the ground
// falling 6 m to the lateral's end, flow variation 10 %. The window's note
// says why the lateral is shorter than typed in the colour of the results;
// the report prints the same note and pages its table with no row alone.
#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "catalogue/Form5cd.h"
#include "common/vbtext.h"
#include "integration/road_fixture.h"
#include "lateral/hadarrcd.h"
#include "lateral/result_texts.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"

namespace {

std::string caption(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

std::vector<std::string> splitLines(std::string text) {
    std::vector<std::string> lines;
    for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
        lines.push_back(text.substr(0, at));
    lines.push_back(text);
    return lines;
}

class FixedInletLateral : public RoadFixture {
protected:
    // Vek 20/2 handed from the catalogue to the lateral window and computed.
    hadarrcd *calculate() {
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Picture1)); // "Driplines"
        auto *d = Forms::find<Form5cd>("Form5cd");
        if (!d)
            return nullptr;
        for (const char *name : {"Label23", "Image7"}) // Vek family, 20/2
            EXPECT_TRUE(press(d->findChild<Control *>(name))) << name;
        EXPECT_TRUE(press(d->Label44)); // " Performance Tables "
        EXPECT_TRUE(press(d->Label43)); // "Hydraulic  Analysis"
        auto *h = Forms::find<hadarrcd>("hadarrcd");
        if (!h)
            return nullptr;
        h->txtm->setText(".3");
        h->txtp->setText("1");
        h->txtm1->setText("200");
        h->orec->setText("200"); // the profile point at the lateral's end
        h->ship->setText("-6");
        EXPECT_TRUE(press(h->Command3D1)); // "Calculate"
        return h;
    }
    void TearDown() override {
        Forms::unloadAll();
        settle();
        RoadFixture::TearDown();
    }
};

} // namespace

TEST_F(FixedInletLateral, TheNoteReadsAsAnAnswerOnTheWindowAndTheReport) {
    PrintDialogHook hook;
    ScopedPrintDialogHook scoped(hook);
    hadarrcd *h = calculate();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->lastRun().fixedInlet);
    EXPECT_EQ(caption(h->ortxt), "Leng. of Lateral    170 m");
    EXPECT_TRUE(h->Label10->isVisible());
    EXPECT_EQ(caption(h->Label10), kFixedInletNote);
    // A note, in the colour of the results, not the red of a refusal.
    EXPECT_EQ(h->Label10->foreColor(), h->ortxt->foreColor());

    ASSERT_TRUE(press(h->print3d)); // "Print or Send to File"
    ASSERT_EQ(hook.jobs, 1);
    // The note's lines as the window shows them, each printed once, in order
    // and in the same font, at the end of the summary.
    std::vector<TextRun> noteRuns;
    for (const std::string &line : splitLines(caption(h->Label10))) {
        int found = 0;
        for (const TextRun &r : hook.lastPages.front().texts)
            if (r.text == line) {
                ++found;
                noteRuns.push_back(r);
            }
        EXPECT_EQ(found, 1) << line;
    }
    ASSERT_EQ(noteRuns.size(), 2u);
    EXPECT_LT(noteRuns[0].y, noteRuns[1].y);

    // The table's rows: every grid row once, in order, no page holding one
    // alone, and the page lines numbered 2, 3, ... in the page order.
    const int rows = h->Grid1->Rows() - 1;
    std::map<std::string, int> rowOf;
    for (int r = 1; r <= rows; ++r)
        rowOf[FixedText<9>(h->Grid1->textMatrixStd(r, 0)).str()] = r;
    std::vector<int> printed;
    std::vector<int> perPage;
    for (std::size_t pg = 0; pg < hook.lastPages.size(); ++pg) {
        int onPage = 0;
        std::vector<TextRun> texts = hook.lastPages[pg].texts;
        std::sort(texts.begin(), texts.end(),
                  [](const TextRun &a, const TextRun &b) { return a.y < b.y; });
        for (const TextRun &t : texts) {
            if (t.x == 1000 && t.font.size == 8 && rowOf.count(t.text)) {
                printed.push_back(rowOf[t.text]);
                ++onPage;
            }
            if (t.text == "Pag No.-")
                EXPECT_GT(pg, 0u);
        }
        perPage.push_back(onPage);
        if (pg > 0) {
            const auto number = std::find_if(texts.begin(), texts.end(), [&](const TextRun &t) {
                return t.text == Str(double(pg + 1)) + " ";
            });
            EXPECT_NE(number, texts.end()) << "page " << pg + 1 << " has no number";
        }
    }
    ASSERT_EQ(int(printed.size()), rows);
    for (int r = 1; r <= rows; ++r)
        EXPECT_EQ(printed[std::size_t(r - 1)], r);
    ASSERT_GE(perPage.size(), 2u);
    for (std::size_t pg = 0; pg < perPage.size(); ++pg)
        EXPECT_NE(perPage[pg], 1) << "page " << pg + 1;
}

// The flushing panels cover the pressure curve and the note line under it:
// nothing of the note shows beside or below them, and it is back with
// "Return".
TEST_F(FixedInletLateral, TheNoteGoesWithTheFlushingPanels) {
    hadarrcd *h = calculate();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->Label10->isVisible());
    ASSERT_TRUE(press(h->SSCommand6)); // "Flushing Velocity"
    ASSERT_TRUE(h->Picture1->isVisible());
    EXPECT_FALSE(h->Label10->isVisible());
    ASSERT_TRUE(press(h->SSCommand7)); // "Return"
    EXPECT_TRUE(h->Label10->isVisible());
    EXPECT_EQ(caption(h->Label10), kFixedInletNote);

    // A refusal after it reads in red on the same line.
    h->txtp->setText("0");
    ASSERT_TRUE(press(h->Command3D1));
    ASSERT_TRUE(h->Label10->isVisible());
    EXPECT_NE(caption(h->Label10), kFixedInletNote);
    EXPECT_NE(h->Label10->foreColor(), h->ortxt->foreColor());
}
