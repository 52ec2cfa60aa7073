// The printed report of the lateral window.
#include "app/shared_state.h"
#include "common/input_check.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_report.h"
#include "lateral/result_texts.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/printer_dialog.h"
#include "platform/shown_text.h"

namespace {

std::string labelText(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

// A refusal line (UTF-8) in the single-byte text of the page: as a label
// shows it, a character beyond that text named by its code.
std::string pageText(std::string_view utf8Line, const QFont &font) {
    std::string out;
    for (const char32_t u : refusalLine(utf8Line, font).toUcs4())
        out += u < 0x100 ? std::string(1, char(u)) : "<" + characterCode(u) + ">";
    return out;
}

} // namespace

void hadarrcd::print3d_Click() {
    if (actionsHeld())
        return;
    SharedState &s = shared();
    // Without a lateral on show (none calculated yet, or the last run
    // refused) there is nothing to print: say so rather than offer the
    // printer dialog for a report that would stay empty.
    if (!lastRun_.runDone) {
        s.SelectedPipeOD = Trim(text(txtd));
        msgBox("Nothing to print: Calculate a lateral first.",
               QStringLiteral("Print or Send to File"));
        return;
    }
    PrintJob job(this, kLateralReportTitle);
    const bool confirmed = job.showDialog();
    s.SelectedPipeOD = Trim(text(txtd));
    if (!confirmed)
        return;

    LateralReportInputs in;
    in.runDone = lastRun_.runDone;
    if (showsFixedInletNote(lastRun_))
        in.note = lastRun_.labels.Label10;
    // The inputs the rows were computed from, never a box's later text.
    const LateralBoxes &run = runInputs_ ? runInputs_->boxes : boxes();
    in.txtd = run.txtd;
    in.txtm = run.txtm;
    in.txtp = run.txtp;
    in.Label2 = run.Label2;
    in.sugtxt = labelText(sugtxt);
    in.ProductTypeText = run.ProductTypeText;
    for (int r = 1; r < Grid1->Rows(); ++r) {
        std::array<std::string, 5> row;
        for (int c = 0; c < 5; ++c)
            row[std::size_t(c)] = Grid1->textMatrixStd(r, c);
        in.rows.push_back(std::move(row));
    }
    if (SSPanel1->visibleFlag()) {
        // Each velocity as the runs read it; a refused text by its refusal,
        // with no figures.
        const auto cls = [&](Label *unit, Label *head, Label *flush, Label *lat, int i) {
            std::string why;
            if (const auto taken = velocityTaken(i, why))
                return FlushingClassTexts{*taken,
                                          labelText(unit),
                                          labelText(head),
                                          labelText(flush),
                                          labelText(lat),
                                          groundNotes_[std::size_t(i)],
                                          {}};
            return FlushingClassTexts{
                {}, labelText(unit), kVelocityRefused, {}, {}, {}, pageText(why, head->font())};
        };
        in.flushing = std::array<FlushingClassTexts, 3>{cls(Label12, Label21, Label16, Label24, 0),
                                                        cls(Label19, Label22, Label17, Label25, 1),
                                                        cls(Label20, Label23, Label18, Label26, 2)};
    }
    if (printLateralReport(job.printer(), s, in))
        job.finish();
}
