// The archive browser of the distribution test window: the drive, folder and
// file boxes, the listing of an archive file and the import of one of its tests.
#include <QDir>
#include <algorithm>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "distribution/archive_browser.h"
#include "distribution/archive_profile.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

using namespace distribution_window;
using namespace radial;

void pizraducd::buildArchiveBrowser() {
    // Archive browser.
    SSPanel6 = new SSPanel(this);
    SSPanel6->setTwipsGeometry(3000, 2500, 2655, 4455);
    Drive2 = new DriveListBox(SSPanel6);
    Drive2->setTwipsGeometry(0, 0, 2655, 330);
    Dir2 = new DirListBox(SSPanel6);
    Dir2->setTwipsGeometry(0, 360, 2655, 1050);
    File2 = new FileListBox(SSPanel6);
    File2->setTwipsGeometry(0, 1440, 2655, 2610);
    File2->setPattern("*.prf");
    Drive2->setColours(0x0080FF80, 0x00C00000);
    Dir2->setColours(0x0080FF80, 0x00C00000);
    File2->setColours(0x0080FF80, 0x00C00000);
    SSCommand14 = button(SSPanel6, "Back", 240, 4080, 2055, 375);

    // The archive boxes start at the program's folder and keep what the user
    // chooses while the window lives.
    const QString start = QString::fromStdString(dataDir());
    Drive2->setDrive(start);
    Dir2->setPath(start);
    File2->setPath(Dir2->path());
}

void pizraducd::wireArchiveBrowser() {
    connect(SSCommand13, &Control::Click, this, [this] { sscommand13_Click(); });
    connect(SSCommand14, &Control::Click, this, [this] { SSPanel6->hide(); });

    // Archive browser.
    connect(Drive2, &DriveListBox::Change, this, [this] {
        if (!Dir2->setPath(Drive2->drive()))
            msgBox(QStringLiteral("The drive %1 cannot be read.").arg(Drive2->drive()), kTitle);
    });
    connect(Dir2, &DirListBox::Change, this, [this] { File2->setPath(Dir2->path()); });
    connect(File2, &Control::Click, this, [this] { File2_Click(); });
}

void pizraducd::sscommand13_Click() {
    SSPanel6->show();
    SSPanel6->raise();
}

// ----------------------------------------------------------------- archive

void pizraducd::File2_Click() {
    const QString name = File2->fileName();
    if (name.isEmpty())
        return;
    listArchiveFile(QDir(File2->path()).filePath(name).toStdString());
}

void pizraducd::listArchiveFile(const std::string &path) {
    SharedState &st = shared();
    SSPanel6->hide();
    // The whole path is kept for the import; the shared name only marks that
    // an archive file, not the maker archive, is listed.
    archivePath_ = path;
    st.DistributionFileName = path;
    SSPanel4->setCaption(QString::fromStdString(path) + "  Archive");
    showTestList(SSPanel4, SSPanel3);
    st.SelectedRow = 0;
    // An imported test is a maker-style radial test, whatever mode came before.
    st.DistributionMode = "1";

    listHeader(Grid4, {1800, 1450, 750, 950, 1, 750, 500});
    const ArchiveFile file = readArchiveFile(path);
    const std::vector<ArchiveListRow> rows = listArchive(file);
    st.SelectedRow = showListRows(Grid4, rows, Trim(bytes(Text1)), [](const ArchiveListRow &row) {
        return ListCells{row.model, row.nozzle, row.pressure, row.date, "Radius", row.note};
    });
    grid4HoldsArchive_ = true;
    if (!file.ok())
        msgBox(std::string_view(file.error), kTitle);
}

void pizraducd::importArchiveTest() {
    SharedState &st = shared();
    const int r = Grid4->SelStartRow();
    const int recNo = static_cast<int>(Val(cell(Grid4, r, 6)));
    if (recNo <= 0)
        return;
    const ArchiveFile file = readArchiveFile(archivePath_);
    if (!file.ok() || recNo > file.count()) {
        msgBox(
            std::string_view(file.ok() ? "The test is no longer in the archive file." : file.error),
            kTitle);
        return;
    }
    const ArchiveImport im =
        radial::importArchiveTest(file.records[static_cast<std::size_t>(recNo - 1)]);
    if (!im.ok) {
        msgBox(std::string_view(im.message), kTitle);
        return;
    }
    const double units = st.UnitSystem.num();
    // The test in hand starts blank: nothing of the earlier test stays in it.
    st.DistributionRecord = RadialTestRecord().bytes();
    // No own test is in hand, and what was done to the last is no longer news.
    ownInHand_.reset();
    showInputError("");

    // In US units the boxes show psi, gpm (or gph) and feet, as for a listed test.
    const std::string pressureBox = units > 0 ? NumText(psiShown(im.pressureBar)) : im.pressureText;
    st.SelectedPressureText = pressureBox;
    setBox(lahz, pressureBox);
    st.SelectedPressureText = completedPressureText(Left(st.SelectedPressureText.str(), 5));

    st.SelectedModel =
        Space(20 - static_cast<int>(std::min<std::size_t>(20, im.model.size()))) + im.model;
    setBox(mamt, im.model);
    st.SelectedNozzle = im.nozzle;
    setBox(piot, im.nozzle);

    const std::string discharge =
        units > 0 ? Left(Str(dischargeShown(im.dischargeM3h, units)), 6) : im.dischargeText;
    st.SelectedDischargeText = discharge;
    setBox(spic, discharge);

    const double spacing10 =
        units > 0 ? im.canSpacingTimes10 * kFeetPerMetre : im.canSpacingTimes10;
    setBox(yy, Str(units > 0 ? canSpacingShown(spacing10) : spacing10 / 10));
    st.CanSpacingTimes10 = spacing10;

    st.RadialProfile.clear();
    for (int i = 1; i <= 100; ++i)
        st.RadialProfile(i) = 0;
    for (int i = 0; i < kArchiveImportedCatches; ++i)
        st.RadialProfile(i + 1) = im.catches[static_cast<std::size_t>(i)];

    st.DistributionRecord = im.record.bytes();
    st.RecordHalf = im.record.catchHalf();
    st.DistributionRecordNo = Trim(Str(recNo));
    st.DistributionMode = "1";
    setBox(zem3, "30");
    setBox(shet, Str(canDiameterCm(im.canArea)));
    sugg->setText("Radius");

    SSPanel4->hide();
    ShowRadiusCurve();
    BuildSpacingTable();
}
