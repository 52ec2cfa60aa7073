// The maker's test lists of the distribution test window and the loading of a
// test: the test handed over by another window, and a test picked from the
// maker's list, the maker's archive or the user's own tests.
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/radial_files.h"
#include "distribution/test_handoff.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

using namespace distribution_window;
using namespace radial;

void pizraducd::buildTestLists() {
    SSPanel3 = new TopCaptionPanel(this, "Vimro Archive");
    SSPanel3->setTwipsGeometry(100, 100, 6100, 6735);
    Grid3 = new Grid(SSPanel3);
    Grid3->setTwipsGeometry(120, 600, 5850, 6015);
    CloseList3 = button(SSPanel3, "Close", 5100, 200, 870, 330);
    SSPanel4 = new TopCaptionPanel(this, "Zov  Archive");
    SSPanel4->setTwipsGeometry(100, 100, 6495, 6855);
    Grid4 = new Grid(SSPanel4);
    Grid4->setTwipsGeometry(120, 480, 6300, 6135);
    CloseList4 = button(SSPanel4, "Close", 5550, 80, 870, 330);
    for (Grid *g : {Grid3, Grid4}) {
        g->setScrollBars(Grid::ScrollBarsMode::Both);
        // The type in the first column names the test: a press on it picks
        // the test, as a press on the rest of its row does.
        g->setFixedColsPickRow(true);
        // Return or Space on the current row picks it as a click does.
        g->setKeysPickRow(true);
    }
}

void pizraducd::wireLists() {
    connect(SSCommand8, &Control::Click, this, [this] { SSCommand8_Click(); });
    connect(SSCommand10, &Control::Click, this, [this] { SSCommand10_Click(); });
    connect(CloseList3, &Control::Click, this, [this] { SSPanel3->hide(); });
    connect(CloseList4, &Control::Click, this, [this] { SSPanel4->hide(); });
    connect(Grid3, &Grid::Click, this, [this] { grid3_Click(); });
    connect(Grid4, &Grid::Click, this, [this] { grid4_Click(); });
}

void pizraducd::LoadHandedTest() {
    SharedState &st = shared();
    ownInHand_.reset();
    Panel3D2->hide();
    Panel3D3->hide();
    Panel3D5->hide();

    const std::string fileName = Trim(st.DistributionFileName.str());
    const TestFileContents file = readNamedTestFile(fileName);
    const std::string model = Trim(st.SelectedModel.str());

    const int found =
        findHandedTest(file, st, model, st.DistributionRecordNo.str(), st.SelectedRow.num());

    if (found == 0) {
        // Nothing of another test may stay in hand under the handed name.
        st.DistributionRecord = RadialTestRecord().bytes();
        st.RecordHalf = std::string(kHeaderLength, ' ');
        std::string what = "The test of " + model;
        if (!Trim(st.SelectedNozzle.str()).empty())
            what += ", nozzle " + Trim(st.SelectedNozzle.str());
        if (!Trim(st.SelectedPressureText.str()).empty())
            what += ", " + Trim(st.SelectedPressureText.str()) + (isUS() ? " psi" : " bar");
        if (const double number = Val(Trim(st.DistributionRecordNo.str())); number > 0)
            what += " (record " + Trim(Str(CInt(number))) + ")";
        what += " was not found in the test file \"" + fileName + "\".";
        if (!file.ok())
            what += " " + file.error;
        else if (!file.damage.empty())
            what += " " + file.damage;
        what += " Pick a test from the lists or enter your own test.";
        msgBox(std::string_view(what), kTitle);
        return;
    }

    const RadialTestRecord rec = file.record(found);
    // A handed test is a radial test read from its file: an own-test mode left
    // from an earlier entry would draw the entered catches in its place.
    st.DistributionMode = "1";
    st.DistributionRecord = rec.bytes();
    st.RecordHalf = rec.catchHalf();
    const CanData can = readCanData(rec, st.UnitSystem.num());
    setBox(zem3, can.durationText.empty() ? std::string("30") : can.durationText);
    setBox(shet, can.diameterText);
    st.CanSpacingTimes10 = can.canSpacingTimes10;
    setBox(yy, can.spacingText);
    sugg->setText("Radius");
    st.CellSize = can.shortNoteValue;
    setBox(spic, st.SelectedDischargeText.str());

    const std::string shown = displayNameOfModel(Trim(st.SelectedModel.str()));
    if (shown != Trim(st.SelectedModel.str()))
        st.SelectedModel = shown;

    ShowRadiusCurve();
    BuildSpacingTable();
}

// ------------------------------------------------------------------- lists

void pizraducd::FillTestList(Grid *grid, std::string_view file) {
    SharedState &st = shared();
    const bool archive = file == kMakerArchiveFile;
    // The pressure column holds its two-line head "Pressure (bar)" whole.
    listHeader(grid, archive ? std::vector<int>{1800, 1450, 750, 950, 1, 750, 500}
                             : std::vector<int>{900, 850, 750, 750, 800, 1000, 550});
    st.SelectedRow = 0;
    const TestFileContents contents = readMakerTestFile(file);
    (archive ? listError4_ : listError3_) = contents.ok() ? contents.damage : contents.error;
    const std::vector<TestListRow> rows =
        listTests(contents, archive ? ListKind::MakerArchive : ListKind::MakerList, 3);
    st.SelectedRow = showListRows(grid, rows, Trim(bytes(Text1)), [](const TestListRow &row) {
        return ListCells{row.type, row.nozzle, row.pressure, row.date, row.extra, row.shortNote};
    });
    if (archive)
        grid4HoldsArchive_ = false;
}

void pizraducd::SSCommand8_Click() {
    SharedState &st = shared();
    st.DistributionFileName = std::string(kMakerListFile);
    st.DistributionMode = "1";
    SSPanel6->hide();
    showTestList(SSPanel3, SSPanel4);
    if (!listError3_.empty())
        msgBox(std::string_view(listError3_), kTitle);
}

void pizraducd::SSCommand10_Click() {
    SharedState &st = shared();
    // The archive's list takes the place of the test in hand, whose number
    // goes: what was done to it, or refused of it, is no longer news.
    showInputError("");
    st.DistributionRecordNo = "";
    st.DistributionFileName = std::string(kMakerArchiveFile);
    st.DistributionMode = "1";
    SSPanel4->setCaption("Zov  Archive");
    if (grid4HoldsArchive_)
        FillTestList(Grid4, kMakerArchiveFile);
    showTestList(SSPanel4, SSPanel3);
    if (!listError4_.empty())
        msgBox(std::string_view(listError4_), kTitle);
}

// A test list comes up over the window in place of the other list and the
// own-test panels, with the print and back buttons; a US unit system becomes
// the sprinklers' (gpm), in which the lists show their tests.
void pizraducd::showTestList(SSPanel *list, SSPanel *otherList) {
    list->show();
    list->raise();
    otherList->hide();
    Panel3D2->hide();
    SSPanel5->hide();
    SSCommand1->show();
    Command7->show();
    raiseUnitsToSprinklers();
}

void pizraducd::grid3_Click() {
    loadListedTest(Grid3, false);
}

void pizraducd::grid4_Click() {
    SSPanel6->hide();
    if (grid4HoldsArchive_)
        importArchiveTest();
    else
        loadListedTest(Grid4, false);
}

void pizraducd::loadListedTest(Grid *grid, bool ownTest) {
    SharedState &st = shared();
    ownInHand_.reset();
    const int r = grid->SelStartRow();
    grid->setRow(r);
    const int recNo = static_cast<int>(Val(cell(grid, r, 6)));
    if (recNo <= 0)
        return; // a list without tests: nothing to load

    // Another test comes in hand: what was done to the last, or refused of
    // it, is no longer news.
    showInputError("");
    const TestFileContents file =
        ownTest ? OwnTestFile().read() : readNamedTestFile(Trim(st.DistributionFileName.str()));
    if (!file.ok() || recNo > file.count()) {
        msgBox(std::string_view(file.ok() ? "The test is no longer in its file." : file.error),
               kTitle);
        return;
    }
    st.SelectedModel = cell(grid, r, 0);
    setBox(mamt, cell(grid, r, 0));
    setBox(piot, cell(grid, r, 1));
    setBox(lahz, cell(grid, r, 2));
    st.DistributionRecordNo = Trim(cell(grid, r, 6));
    if (ownTest)
        st.DistributionRecord = RadialTestRecord().bytes();
    st.DistributionRecord = file.record(recNo).bytes();

    ShowLoadedTest(ownTest, grid == Grid4);
    if (ownTest)
        ownInHand_ = OwnTestInHand{file.record(recNo), recNo, st.UnitSystem.num(), ownEntryTexts()};

    if (grid == Grid3) {
        SSPanel3->hide();
        ShowRadiusCurve();
        BuildSpacingTable();
    } else if (grid == Grid4) {
        SSPanel4->hide();
        ShowRadiusCurve();
        BuildSpacingTable();
    }
}

void pizraducd::ShowLoadedTest(bool ownTest, bool archiveNotes) {
    SharedState &st = shared();
    const RadialTestRecord rec = recordInHand();
    const double units = st.UnitSystem.num();
    if (archiveNotes)
        showRecordNotes(Trim(rec.get(TestShortNote)) + "  " + Trim(rec.get(TestNotes)));
    else if (!ownTest)
        setBox(Text6, Trim(rec.get(TestNotes)));
    st.RecordHalf = rec.catchHalf();
    if (ownTest) {
        // The cans show the test's catches and nothing else: a catch left in a
        // can the test does not hold (after can 71) would be rated with it.
        clearEntryGrid();
        for (int c = 0; c <= 99; ++c) {
            if (c < kOwnCatchSlots)
                Grid2->setTextMatrix(2, c, Trim(rec.catchText(c)));
            st.RadialProfile(c + 1) = Val(Grid2->textMatrixStd(2, c));
        }
    }
    const CanData can = readCanData(rec, units);
    setBox(zem3, can.durationText);
    if (zem3->text().isEmpty())
        zem3->setText("30");
    setBox(shet, can.diameterText);
    st.CanSpacingTimes10 = can.canSpacingTimes10;
    // An own test's boxes show its numbers as the user types them, without
    // the number text's leading blank or the field's padding, and in texts
    // that a save stores as the test's own numbers again; its nozzle whole,
    // not cut as the list shows it.
    setBox(yy, ownTest ? displayCanSpacingText(rec, units) : can.spacingText);
    sugg->setText("Radius");
    st.CellSize = can.shortNoteValue;
    if (ownTest)
        setBox(piot, Trim(rec.get(TestNozzle)));
    if (units > 0 || ownTest)
        setBox(lahz, displayPressureText(rec, units));
    std::string discharge = units > 0 ? displayDischargeText(rec, units) : rec.get(TestDischarge);
    discharge.resize(5, ' ');
    st.SelectedDischargeText = discharge + " ";
    setBox(spic, ownTest ? Trim(discharge) : st.SelectedDischargeText.str());
    if (Val(bytes(spic)) == 0)
        spic->setText("?");
    if (ownTest)
        setBox(Text6, Trim(rec.get(TestNotes)));
}
