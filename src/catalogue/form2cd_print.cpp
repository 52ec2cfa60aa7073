// The agricultural catalogue's printed sheet: "Print or Send to File".

#include "app/shared_state.h"
#include "catalogue/form2cd.h"
#include "catalogue/grid_sheet_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/sprinkler_sheet.h"
#include "common/units.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/text_bytes.h"

void form2cd::Label32_Click() {
    const SharedState &st = shared();
    // The model click's own code: a row click may have moved ModelCode on to
    // a variant ("682-H", "Lindaro St'") that names no features file and no
    // table layout.
    const std::string code = clickedCode_;
    if (code.empty()) {
        msgBox("Please choose a model first.");
        return;
    }
    PrintJob job(this, QStringLiteral("Agricultural Sprinklers"));
    if (!job.showDialog())
        return; // cancelled or no printer: nothing is printed
    SprinklerSheet sheet;
    sheet.kind = SheetKind::Agricultural;
    sheet.title = shownTrim(st.ProductTitle.str());
    sheet.us = isUS(st.UnitSystem);
    sheet.usDischarge = usDischargeHead(code);
    SheetFeatures features = sheetFeatures(code, st.UnitSystem);
    if (!features.text)
        msgBox(std::string_view(features.missingMessage));
    sheet.features = std::move(features.text);
    sheet.twoTables = !oneTableLayout(code);
    sheet.left = gridSheetTable(Frame1, Grid1);
    if (sheet.twoTables)
        sheet.right = gridSheetTable(Frame2, Grid2);
    sheet.picture = {toCp1252(Image17->label()), Image17->widthTwips(), Image17->heightTwips(), {}};
    printSprinklerSheet(job.printer(), sheet);
    job.finish();
}
