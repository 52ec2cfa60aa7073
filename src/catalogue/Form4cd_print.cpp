// The lawn catalogue's printed sheet: "Print or Send to File".

#include "app/shared_state.h"
#include "catalogue/Form4cd.h"
#include "catalogue/grid_sheet_table.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/sprinkler_sheet.h"
#include "common/units.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/text_bytes.h"

// Stops before the dialog when no model is in hand, since the title, the text and the picture all
// come from it. The table is taken from the grid as it stands, so the page shows the rows loaded
// there.
void Form4cd::Label16_Click() {
    const SharedState &st = shared();
    if (shownTrim(lawn_.LawnModelCode.str()).empty()) {
        msgBox("Please choose a model first.");
        return;
    }
    PrintJob job(this, QStringLiteral("Lawn Sprinklers"));
    if (!job.showDialog())
        return; // cancelled or no printer: nothing is printed
    SprinklerSheet sheet;
    sheet.kind = SheetKind::Lawn;
    sheet.title = shownTrim(lawn_.LawnModelTitle.str());
    sheet.us = isUS(st.UnitSystem);
    sheet.usDischarge = "(gpm)";
    SheetFeatures features = sheetFeatures(lawn_.LawnModelCode.str(), st.UnitSystem);
    // A missing text is told here, before the move below takes it out of features, and the sheet
    // is still printed without it.
    if (!features.text)
        msgBox(std::string_view(features.missingMessage));
    sheet.features = std::move(features.text);
    sheet.left = gridSheetTable(Frame1, Grid1);
    sheet.picture = {toCp1252(Image10->label()), Image10->widthTwips(), Image10->heightTwips(), {}};
    printSprinklerSheet(job.printer(), sheet);
    job.finish();
}
