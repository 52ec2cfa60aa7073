// The micro-sprinkler window's hand-offs to the lateral analysis and to the
// distribution test, and its printed page.
#include "app/shared_state.h"
#include "catalogue/Form3cd.h"
#include "catalogue/leave_catalogue.h"
#include "catalogue/micro_models.h"
#include "common/datafiles.h"
#include "common/report_printer.h"
#include "common/vbtext.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

namespace {

// The lambda keeps the grid pointer and not its text, so a reader is for use while the grid lives;
// the row count passed along includes the heading row.
CellReader reader(const Grid *g) {
    return {[g](int r, int c) { return g->textMatrixStd(r, c); }, g->Rows()};
}

} // namespace

// A ProductCode other than 0 reads the chosen row from the performance table and stops when that
// has no rows; with 0 the regulator table in Grid2 is the source, and that branch makes no row
// check.
void Form3cd::Label18_Click() {
    SharedState &st = shared();
    if (st.ProductCode.num() != 0) {
        if (!tableHasRows("hydraulic analysis"))
            return;
        const int r = Grid1->SelStartRow();
        Grid1->setRow(r);
        handOffNozzleRow(st, reader(Grid1), r);
    } else {
        const int r = Grid2->SelStartRow();
        Grid2->setRow(r);
        handOffRegulatedRow(st, reader(Grid2), r);
    }
    handOffCommon(st);
    // An open lateral window is discarded with its inputs; the new one reads
    // the hand-off when it loads.
    showAfresh("hadarrcd");
}

void Form3cd::testHandOff(int click) {
    if (!tableHasRows("distribution test"))
        return;
    SharedState &st = shared();
    Forms::unload("hadarrcd");
    // click is 0 from the caption and 1 from Picture5, and it decides just the TestClick passed
    // on; the row comes from Grid1's selection in both cases.
    handOffToTest(st, reader(Grid1), Grid1->SelStartRow(),
                  click == 0 ? TestClick::Caption : TestClick::Frame);
    showAfresh("pizraducd");
}

void Form3cd::Label22_Click() {
    testHandOff(0);
}

void Form3cd::Picture5_Click() {
    testHandOff(1);
}

void Form3cd::Label21_Click() {
    const SharedState &st = shared();
    PrintJob job(this, QStringLiteral("Micro-Sprinklers"));
    if (!job.showDialog())
        return; // cancelled: nothing is printed
    MicroPage page;
    page.seriesName = Trim(Frame1->caption().toLatin1().toStdString());
    page.picture = Image3->label().toLatin1().toStdString();
    page.us = st.UnitSystem.num() > 0;
    // The file depends on whether a 3970 sub-model was picked since the series opened, so the
    // printed text follows subModelChosen_ and not the text box.
    const std::string features = pageFeaturesFile(st, subModelChosen_);
    page.features = readDataFile(features);
    if (!page.features) {
        std::string t = "The features text \"" + features +
                        "\" is not available; the page is printed without it.";
        msgBox(std::string_view(t));
    }
    // Row 0 holds the headings, so a grid of 5 rows prints rows 1 to 4, with columns 0 to 3 of
    // each.
    for (int r = 1; r < Grid1->Rows(); ++r)
        page.rows.push_back({Grid1->textMatrixStd(r, 0), Grid1->textMatrixStd(r, 1),
                             Grid1->textMatrixStd(r, 2), Grid1->textMatrixStd(r, 3)});
    printMicroPage(job.printer(), page);
    job.finish();
}
