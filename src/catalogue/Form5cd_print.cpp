// The dripline catalogue's printed page: "Print or Send to File".

#include "catalogue/Form5cd.h"
#include "catalogue/dripline_report.h"
#include "catalogue/features_text.h"
#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"

namespace {

std::vector<DriplineRowCells> gridRows(const Grid *g, int last) {
    std::vector<DriplineRowCells> rows;
    for (int r = 1; r <= last && r < g->Rows(); ++r)
        rows.push_back({g->textMatrixStd(r, 0), g->textMatrixStd(r, 1)});
    return rows;
}

} // namespace

void Form5cd::Label40_Click() {
    // The button is on show only with a model in hand.
    if (!onShow_)
        return;
    PrintJob job(this, "Dripline");
    if (!job.showDialog())
        return;
    DriplineReportInputs in;
    in.model = *onShow_;
    // The features text of the model chosen, in the units of its tables.
    const std::string name = Trim(in.model.featuresCode) + (in.model.us ? ".usa" : ".txt");
    in.featuresText = readDataFile(name);
    if (!in.featuresText)
        msgBox("The features text \"" + name +
               "\" is not available; the page is printed without it.");
    if (in.model.compensated()) {
        in.lengths = gridRows(Grid3, Grid3->Rows() - 1);
    } else {
        in.discharge = gridRows(Grid1, kDriplineTableRows);
        in.lengths = gridRows(Grid2, kDriplineTableRows);
    }
    // The placeholder picture on paper carries the model's name, never the
    // name of the control the picture came from.
    in.picture = {Trim(in.model.model), Image24->widthTwips(), Image24->heightTwips(),
                  in.model.model};
    printDriplineReport(job.printer(), in);
    job.finish();
}
