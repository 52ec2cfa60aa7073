// The lateral window's pressure curve and its printed report.
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/lateral_report.h"
#include "lateral/pressure_curve.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/printer_dialog.h"

namespace {

std::string labelText(const Label *l) {
    return l->caption().toLatin1().toStdString();
}

} // namespace

void hadarrcd::DrawPressureCurve() {
    SharedState &s = shared();
    Panel3D2->show();

    PressureCurveInputs in;
    for (int r = 1; r < Grid1->Rows(); ++r)
        in.pressures.push_back(Grid1->textMatrixStd(r, 1));
    in.curveStep = s.CurveStep;
    in.txtm = text(txtm);
    in.txtm1 = text(txtm1);
    in.emitterSpacing = s.EmitterSpacing.num();
    in.unitSystem = s.UnitSystem;
    const PressureCurve c = pressureCurve(in);

    Graph1->setGraphTitle(QString::fromLatin1(c.graphTitle.c_str()));
    Graph1->setBottomTitle(QString::fromLatin1(c.bottomTitle.c_str()));
    Graph1->setLeftTitle(QString::fromLatin1(c.leftTitle.c_str()));
    Graph1->setAutoInc(true);
    if (!(s.CurveStep.num() > 0))
        s.CurveStep = 1;
    if (!c.drawn) {
        // No spacing to count the points by: nothing of an earlier run stays.
        Graph1->resetData();
        Graph1->setDrawMode(Graph::DrawClear);
        return;
    }
    Graph1->setNumPoints(c.numPoints);
    Graph1->setNumSets(1);
    Graph1->resetData();
    for (double v : c.values)
        Graph1->setGraphData(v);
    // The curve starts at the first computed emitter: a lateral shorter than
    // typed would otherwise read as no pressure along the rest.
    Graph1->setFirstDataPoint(c.firstComputed);
    for (const std::string &l : c.labels)
        Graph1->setLabelText(l);
    Graph1->setDrawMode(Graph::DrawDraw);
}

void hadarrcd::print3d_Click() {
    SharedState &s = shared();
    PrintJob job(this, kLateralReportTitle);
    const bool confirmed = job.showDialog();
    s.SelectedPipeOD = Trim(text(txtd));
    if (!confirmed)
        return;

    LateralReportInputs in;
    in.runDone = lastRun_.runDone;
    in.txtd = text(txtd);
    in.txtm = text(txtm);
    in.txtp = text(txtp);
    in.Label2 = labelText(Label2);
    in.sugtxt = labelText(sugtxt);
    in.ProductTypeText = ProductTypeText.str();
    for (int r = 1; r < Grid1->Rows(); ++r) {
        std::array<std::string, 5> row;
        for (int c = 0; c < 5; ++c)
            row[std::size_t(c)] = Grid1->textMatrixStd(r, c);
        in.rows.push_back(std::move(row));
    }
    if (SSPanel1->visibleFlag()) {
        const auto cls = [&](TextBox *v, Label *unit, Label *head, Label *flush, Label *lat) {
            return FlushingClassTexts{text(v), labelText(unit), labelText(head), labelText(flush),
                                      labelText(lat)};
        };
        in.flushing =
            std::array<FlushingClassTexts, 3>{cls(Text3, Label12, Label21, Label16, Label24),
                                              cls(Text4, Label19, Label22, Label17, Label25),
                                              cls(Text5, Label20, Label23, Label18, Label26)};
    }
    if (printLateralReport(job.printer(), s, in))
        job.finish();
}
