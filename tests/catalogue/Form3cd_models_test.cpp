// The micro-sprinkler window's sub-pictures and printed page, driven through
// its controls on the sample data set.
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

#include "app/shared_state.h"
#include "app/shell_fixture.h"
#include "catalogue/Form3cd.h"
#include "catalogue/micro_catalogue.h"
#include "common/datafiles.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/printer_dialog.h"
#include "user_click.h"

namespace {

// Shared texts are padded to their fixed length, so they cannot be compared with short names as
// they are.
std::string trimmed(const std::string &field) {
    return shownTrim(field);
}

class Form3cdModels : public ShellTest {
protected:
    // Stores the unit before loading, so whatever the load reads from it is already right, then
    // picks the series by clicking its picture. The picture's number is its name without the first
    // five characters: "Image12" would give 12. The series has to be one that findMicroSeries
    // knows, as its result is used at once.
    Form3cd *open(const char *series, double units = 0) {
        shared().UnitSystem = units;
        auto *w = dynamic_cast<Form3cd *>(Forms::load("Form3cd"));
        EXPECT_NE(w, nullptr);
        Forms::show(w);
        const MicroSeries *m = findMicroSeries(series);
        w->image(QString::fromLatin1(m->picture).mid(5).toInt())->click();
        return w;
    }
    static std::string cell(Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
};

TEST_F(Form3cdModels, SubModelsNameTheTableAndTheModel) {
    Form3cd *w = open("3970");
    w->image(10)->click(); // Medium Range Rotor
    const SharedState &s = shared();
    EXPECT_EQ(w->Frame1->caption(), "Medium Range Rotor 3970");
    EXPECT_EQ(w->Panel3D2->caption(), "Medium Range Rotor");
    EXPECT_EQ(w->Image3->label(), "Medium Range Rotor");
    // The rotor changes SelectedModel but not ModelCode, which still names the series; the
    // insect-proof version below changes ModelCode itself.
    EXPECT_EQ(trimmed(s.ModelCode), "3970");
    EXPECT_EQ(trimmed(s.SelectedModel), "3970-Mr'");
    EXPECT_EQ(trimmed(s.SeriesLabelText), "3970-Mr'");
    // Exactly nine characters, the full length of FeaturesFileName, so a longer name would be cut.
    EXPECT_EQ(trimmed(s.FeaturesFileName), "39706.txt");
    // A file that cannot be read turns into "?", so it fails as a plain mismatch instead of an
    // access to an empty result.
    EXPECT_EQ(w->text1->textBytes(), readDataFile("39706.txt").value_or("?"));
    EXPECT_EQ(trimmed(s.DistributionFileName), "zradus");
    EXPECT_TRUE(w->Picture5->visibleFlag());
    EXPECT_EQ(cell(w->Grid1, 1, 3), ""); // the sample's "1": no such rotor row
    EXPECT_EQ(cell(w->Grid1, 7, 3), "6.8");
    w->image(12)->click(); // Inverted Rotor Ext'
    EXPECT_EQ(trimmed(s.SelectedModel), "3970- in'");
    // Choosing the inverted rotor moves SelectedModel on but leaves the label text at the rotor
    // chosen before, so the two may differ.
    EXPECT_EQ(trimmed(s.SeriesLabelText), "3970-Mr'");
    w->image(8)->click(); // Insect-Proof
    EXPECT_EQ(trimmed(s.ModelCode), "39704");
    EXPECT_EQ(w->Frame1->caption(), "Insect-Proof 3970");
    EXPECT_FALSE(w->Picture5->visibleFlag());
    w->Image4->click(); // the subassembly
    EXPECT_TRUE(w->Frame3->visibleFlag());
    EXPECT_FALSE(w->Frame1->visibleFlag());
    EXPECT_FALSE(w->Frame2->visibleFlag());
    EXPECT_TRUE(w->Picture1->visibleFlag());
    EXPECT_TRUE(w->Picture3->visibleFlag());
    // Opening the subassembly takes ModelCode back from 39704 to the series' own code.
    EXPECT_EQ(trimmed(s.ModelCode), "3970");
    // Its three shown columns fill the table's width, no more.
    EXPECT_NEAR(w->Grid2->twipsToPixelsX(3 * w->Grid2->ColWidth(0)), w->Grid2->width(), 1);
    EXPECT_EQ(s.ProductCode.num(), 3970);
    // A regulator row goes on as a regulated flow.
    w->Grid2->clickCell(1, 0);
    w->Label18->click();
    // The chosen flow is stored twice, as text in Nozzle1 and as a number in EmitterK. ProductCode
    // drops from 3970 to 0 at the same time.
    EXPECT_EQ(trimmed(s.Nozzle1), "35");
    EXPECT_EQ(s.EmitterK.num(), 35);
    EXPECT_EQ(s.ProductCode.num(), 0);
    EXPECT_EQ(s.SelectedRow.num(), 1);
}

TEST_F(Form3cdModels, SwivelsWriteTheirTestsAndPreviewsShow) {
    Form3cd *w = open("Garnoli");
    w->image(34)->click(); // small swivel
    const SharedState &s = shared();
    // The caption joins two untrimmed texts of fifteen characters each: "Garnoli" with eight
    // blanks, then "smallswi" with seven.
    EXPECT_EQ(w->Frame1->caption().toStdString(),
              "Garnoli" + std::string(8, ' ') + "smallswi" + std::string(7, ' '));
    EXPECT_EQ(trimmed(s.SeriesFileName), "smallswi");
    EXPECT_EQ(trimmed(s.ModelCode), "Garnoli");
    // Compared untrimmed, because the name is exactly twenty characters long and fills its field.
    EXPECT_EQ(s.SelectedModel.str(), "Garnoli_Small Swivel");
    EXPECT_EQ(w->text1->textBytes(), readDataFile("Garnoli.txt").value_or("?"));
    // Stops the test here if the table is too short, since rows up to 43 are read and clicked
    // next.
    ASSERT_GT(w->Grid1->Rows(), 43);
    EXPECT_EQ(cell(w->Grid1, 28, 6), "346");
    EXPECT_EQ(cell(w->Grid1, 43, 6), "346");
    EXPECT_EQ(cell(w->Grid1, 4, 6), "");
    // Column 6 holds the test number. Selecting a row that has one shows Picture5 and passes the
    // number on as DistributionRecordNo.
    w->Grid1->clickCell(43, 0);
    EXPECT_TRUE(w->Picture5->visibleFlag());
    EXPECT_EQ(trimmed(s.DistributionRecordNo), "346");
    // A nozzle part carries no tests.
    w->image(31)->click();
    for (int r = 1; r < w->Grid1->Rows(); ++r)
        ASSERT_EQ(cell(w->Grid1, r, 6), "") << r;
    EXPECT_FALSE(w->Picture5->visibleFlag());
    // Picking one part must not hide the pictures of the others, so another can still be chosen.
    for (int n = 27; n <= 37; ++n)
        EXPECT_TRUE(w->image(n)->visibleFlag()) << n;
    // The preview takes the features panel's place until the frame's background.
    emit w->image(31)->MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(w->Panel3D2->visibleFlag());
    EXPECT_TRUE(w->Image20->visibleFlag());
    EXPECT_EQ(w->Image20->label(), "Flat Spreader");
    // Calls the handler directly; the pointer's own way to it is covered by
    // APointerOverAPictureShowsItsPreview.
    w->Frame2_MouseMove();
    EXPECT_TRUE(w->Panel3D2->visibleFlag());
    EXPECT_FALSE(w->Image20->visibleFlag());
}

TEST_F(Form3cdModels, ColoursRewriteTheirRows) {
    Form3cd *w = open("4731", 1);
    w->image(23)->click(); // Bla.
    // One value for each odd row, found as r / 2 in whole numbers: row 1 takes entry 0, row 13
    // entry 6. In US units 11.48 is 3.5 m times 3.28.
    const char *feet[7] = {"11.48", "13.12", "13.12", "16.4", "16.4", "18.04", "18.04"};
    for (int r = 1; r <= 14; ++r) {
        // Rows come in pairs, with the pressure range written on the first of the two and the
        // second left blank.
        EXPECT_EQ(cell(w->Grid1, r, 1), r % 2 ? "20-60" : "") << r;
        if (r % 2)
            EXPECT_EQ(cell(w->Grid1, r, 3), feet[r / 2]) << r;
    }
    EXPECT_EQ(trimmed(shared().SelectedModel), "4731 Bla.");
    EXPECT_EQ(trimmed(shared().SeriesLabelText), "4731 Bla.");
    w->image(25)->click(); // Red: rows 1, 3, 5 have no test
    EXPECT_EQ(cell(w->Grid1, 1, 3), "");
    EXPECT_EQ(cell(w->Grid1, 13, 6), "49");
    // Row 1 lost its test when Red was chosen, so selecting it hides Picture5; row 7 still has one
    // and brings it back.
    w->Grid1->clickCell(1, 0);
    EXPECT_FALSE(w->Picture5->visibleFlag());
    w->Grid1->clickCell(7, 0);
    EXPECT_TRUE(w->Picture5->visibleFlag());
    // Hovering over Green names it in the preview although Red is the colour chosen.
    emit w->image(26)->MouseMove(0, 0, 1, 1);
    EXPECT_EQ(w->Image20->label(), "4731 Gre.");
}

// The pointer resting on a part or colour picture, no button held, shows its
// preview under the product's name, never a file's; moving on to the frame's
// bare background takes it back.
TEST_F(Form3cdModels, APointerOverAPictureShowsItsPreview) {
    struct Case {
        const char *series;
        int picture;
        const char *preview;
    };
    const Case cases[] = {{"Garnoli", 31, "Flat Spreader"},
                          {"Garnoli", 36, "Big Swivel"},
                          {"4731", 22, "4731 Ora."},
                          {"4732", 26, "4732 Gre."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.series + std::string(" ") + c.preview);
        Form3cd *w = open(c.series);
        Image *picture = w->image(c.picture);
        // isVisible() is true only when the parents are showing too, which visibleFlag() alone
        // would not tell; a pointer needs a picture that is really on screen.
        ASSERT_TRUE(picture->isVisible());
        userMouseMove(picture, picture->rect().center());
        EXPECT_FALSE(w->Panel3D2->isVisible());
        EXPECT_TRUE(w->Image20->isVisible());
        EXPECT_EQ(w->Image20->label(), c.preview);
        // Three pixels in from the lower right corner. The next line makes sure no child lies
        // there, as the move is meant for the frame's own background.
        const QPoint bare(w->Frame2->width() - 3, w->Frame2->height() - 3);
        ASSERT_EQ(w->Frame2->childAt(bare), nullptr);
        userMouseMove(w->Frame2, bare);
        EXPECT_TRUE(w->Panel3D2->isVisible());
        EXPECT_FALSE(w->Image20->isVisible());
        Forms::unloadAll();
    }
}

TEST_F(Form3cdModels, PrintedPage) {
    struct Case {
        const char *series;
        double units;
        int subModel; // 0: none
        const char *unitsLine, *features;
    };
    const Case cases[] = {{"4731", 0, 0, "(bar)", "4731.txt"},
                          {"4731", 1, 0, "(psi)", "4731.usa"},
                          {"3970", 0, 0, "(bar)", "3970.txt"},
                          {"3970", 0, 5, "(bar)", "39701.txt"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + std::to_string(c.subModel));
        // A new hook for each case starts its job count at 0, so exactly one job is expected
        // below.
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        Form3cd *w = open(c.series, c.units);
        if (c.subModel)
            w->image(c.subModel)->click();
        w->Label21->click();
        ASSERT_EQ(hook.jobs, 1);
        const std::vector<ReportPage> &pages = hook.lastPages;
        ASSERT_FALSE(pages.empty());
        // Each run is followed by a line break, so a search text ending in "\n" matches only at
        // the end of a run: "Pag No. 1\n" is not found in "Pag No. 10".
        std::string all;
        // Points into the hook's recorded pages, so it is good only until another job replaces
        // them.
        const TextRun *maker = nullptr;
        for (const ReportPage &p : pages)
            for (const TextRun &t : p.texts) {
                all += t.text + "\n";
                if (t.text == "VimroZov Irrigation Systems Israel")
                    maker = &t;
            }
        EXPECT_NE(all.find("          Pag No. 1\n"), std::string::npos);
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->x, 2000);
        EXPECT_EQ(maker->font.size, 24);
        EXPECT_TRUE(maker->font.underline);
        EXPECT_TRUE(maker->font.italic);
        EXPECT_NE(all.find("Flow Assembly Table\n"), std::string::npos);
        EXPECT_NE(all.find(std::string(c.unitsLine) + "\n"), std::string::npos);
        // The features text's first line, and a pressure range printed whole.
        const std::string features = readDataFile(c.features).value_or("?");
        // If the text has no line break, find_first_of gives npos and substr takes the whole of
        // it.
        EXPECT_NE(all.find(features.substr(0, features.find_first_of("\r\n"))), std::string::npos);
        // The range and the colour are values of 4731, so the 3970 cases leave them out.
        if (std::string(c.series) == "4731") {
            EXPECT_NE(all.find(c.units > 0 ? "20-60" : "1.2-4.0"), std::string::npos);
            // The size in the head's unit, with its colour.
            EXPECT_NE(all.find(c.units > 0 ? "0.055 Violet" : "1.4 Violet"), std::string::npos);
        }
        ASSERT_FALSE(pages[0].drawings.empty());
        EXPECT_EQ(pages[0].drawings[0].kind, DrawKind::Picture);
        EXPECT_EQ(pages[0].drawings[0].x1, 7500);
        Forms::unloadAll();
    }
}

// A nozzle whose pressures run on to the next sheet is named again at the
// top of that sheet: 4735's 1.74 mm rows break after 2.6 bar.
TEST_F(Form3cdModels, ContinuedSheetNamesTheNozzleItContinues) {
    for (double units : {0.0, 1.0}) {
        SCOPED_TRACE(units);
        PrintDialogHook hook;
        ScopedPrintDialogHook scoped(hook);
        Form3cd *w = open("4735", units);
        w->Label21->click();
        ASSERT_EQ(hook.jobs, 1);
        // With a single sheet the loop below would check nothing and the test would pass without
        // proving anything.
        ASSERT_GT(hook.lastPages.size(), 1u);
        for (std::size_t i = 1; i < hook.lastPages.size(); ++i) {
            // Page line, heads, units and rule, then the first row.
            std::set<double> ys;
            // A set sorts the heights and drops repeats, so each printed line counts once, from
            // the top down. Four lines stand above the table, which makes the fifth height,
            // reached by four steps, the first row.
            for (const TextRun &t : hook.lastPages[i].texts)
                ys.insert(t.y);
            ASSERT_GE(ys.size(), 5u);
            const double firstRow = *std::next(ys.begin(), 4);
            std::string nozzle = "(none)";
            // The heights can be compared exactly because firstRow was taken from these same runs.
            // The nozzle stands in the column at x 1000.
            for (const TextRun &t : hook.lastPages[i].texts)
                if (t.y == firstRow && t.x == 1000)
                    nozzle = Trim(t.text);
            // Val gives 0 for a blank cell and for "(none)", so one check covers an empty nozzle
            // as well as a missing one.
            EXPECT_GT(Val(nozzle), 0) << "page " << i + 1 << " starts without its nozzle";
        }
        Forms::unloadAll();
    }
}

TEST_F(Form3cdModels, PrintCancelledOrToPdfOrWithoutFeatures) {
    PrintDialogHook hook;
    hook.answer = PrintDialogHook::Answer::Cancel;
    ScopedPrintDialogHook scoped(hook);
    Form3cd *w = open("Garnoli");
    w->Label21->click();
    // The dialog was shown once, but cancelling it must not produce a job.
    EXPECT_EQ(hook.dialogs, 1);
    EXPECT_EQ(hook.jobs, 0);

    QTemporaryDir dir;
    // The hook is asked again at each print, so a new answer applies to the window already open.
    hook.answer = PrintDialogHook::Answer::AcceptToPdf;
    hook.pdfPath = dir.filePath("micro.pdf");
    // The picture prints just as Label21 does.
    w->Picture4->click();
    EXPECT_EQ(hook.jobs, 1);
    // A lower limit only: enough to show that a page was written without depending on the exact
    // size.
    EXPECT_GT(QFileInfo(hook.pdfPath).size(), 1000);

    // A features text that cannot be read: a message, and the page without it.
    hook.answer = PrintDialogHook::Answer::Accept;
    // The features file is named after ModelCode when the page is printed, so overwriting the code
    // is enough to make it look for "Nowhere.txt".
    shared().ModelCode = "Nowhere";
    // Emptied so that the message found below comes from this print.
    clearMessages();
    w->Label21->click();
    EXPECT_TRUE(messageShown("\"Nowhere.txt\" is not available"));
    // Counts the PDF and this page; the cancelled attempt added nothing.
    EXPECT_EQ(hook.jobs, 2);
}

} // namespace
