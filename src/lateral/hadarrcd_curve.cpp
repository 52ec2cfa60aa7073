// The lateral pressure curve of the lateral window: its panel and the curve
// drawn from the results grid after a run.
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "lateral/hadarrcd.h"
#include "lateral/hadarrcd_layout.h"
#include "lateral/hadarrcd_text.h"
#include "lateral/pressure_curve.h"
#include "platform/graph.h"
#include "platform/grid.h"

void hadarrcd::buildCurvePanel() {
    Panel3D2 = new SSPanel(this);
    Panel3D2->setTwipsGeometry(1, 3350, 6900, 2415);
    Panel3D2->setBackColor(kPanelBack);
    Graph1 = new Graph(Panel3D2);
    Graph1->setTwipsGeometry(120, 120, 6495, 2175);
    Graph1->setGraphType(Graph::Line);
    Graph1->setGridStyle(Graph::GridBoth);
    Graph1->setGraphTitle(QStringLiteral("Lateral Pressure Curve"));
    // Until the first run: the titled chart without points.
    Graph1->setNumPoints(0);
    Graph1->redraw();
}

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

void hadarrcd::clearPressureCurve() {
    Graph1->resetData();
    Graph1->setNumPoints(0);
    Graph1->redraw();
}
