// The plan editor: the input boxes read as the plan and drawn on Frame1.

#include <QPainter>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "greenhouse/camam.h"

using namespace greenhouse;

PlanInputs camam::readPlanInputs() const {
    const auto v = [](const TextBox *b) { return Val(b->textBytes()); };
    PlanInputs in;
    in.W = v(Text1);
    in.d = {v(Text9), v(Text10), v(Text4), v(Text2)};
    in.o = {v(Text6), v(Text7), v(Text8), v(Text3)};
    in.s = {v(Text11), v(Text12), v(Text5), v(Text19)};
    in.zonesTop = v(Text18);
    in.zonesHeight = v(Text22);
    in.catchPercent = v(Text21);
    return in;
}

// A change handler's redraw stops at its first failing step and keeps what it
// set before; the set-up's and the activation's skip the failing step.
void camam::redraw(const RedrawOptions &opt, bool counted) {
    const bool ok = redrawPlan(plan_, readPlanInputs(), opt);
    SharedState &st = shared();
    if (plan_.scale > 0)
        st.PlanScale = plan_.scale;
    if (opt.cells && plan_.cellsX) {
        st.GridCellsX = *plan_.cellsX;
        if (plan_.cellsY)
            st.GridCellsY = *plan_.cellsY;
    }
    showPlan();
    if (ok && counted)
        ++handlerRedraws_;
}

void camam::showPlan() {
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < 10; ++i)
            showIcon(Images[k][i], plan_.icons[k][i], plan_.iconVisible[k][i]);
    for (std::size_t j = 0; j < 3; ++j) {
        const Rect &z = plan_.zones[j];
        Label1[j]->setTwipsGeometry(z.left, z.top, z.width, z.height);
    }
    SSPanel3->setTwipsGeometry(catchLeft_, catchTop_, plan_.catchWidth, plan_.catchHeight);
}

// An icon shows only what of it lies on the plan: one wholly past the plan's
// edge is hidden, one across the edge is cut to the plan and draws its symbol
// where the whole icon stands.
void camam::showIcon(PictureBox *icon, const Rect &r, bool visible) {
    icon->setTwipsGeometry(r.left, r.top, r.width, r.height);
    const QRect whole = icon->geometry();
    const QRect shown = whole.intersected(Frame1->rect());
    icon->setVisible(visible && !shown.isEmpty());
    if (shown != whole && !shown.isEmpty())
        icon->setGeometry(shown);
    const QRectF symbol = QRectF(whole.translated(-shown.topLeft()));
    icon->setDrawing([symbol](QPainter &g, const QRectF &) { drawSprinklerSymbol(g, symbol); });
}
