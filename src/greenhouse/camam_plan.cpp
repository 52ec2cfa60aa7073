// The plan editor: the input boxes, checked, drawn as the plan on Frame1.

#include <QPainter>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "greenhouse/camam.h"

using namespace greenhouse;

namespace {

// What two redraws refresh together, stopping or skipping as `a` does.
RedrawOptions joined(RedrawOptions a, const RedrawOptions &b) {
    a.visibility = a.visibility || b.visibility;
    a.cells = a.cells || b.cells;
    a.catchOnly = a.catchOnly && b.catchOnly;
    return a;
}

} // namespace

// A change handler's redraw stops at its first failing step and keeps what it
// set before; the set-up's and the activation's skip the failing step. While
// a plan box holds a text it refuses, the plan stays as it was drawn, and the
// next redraw also does what the skipped ones would have done.
void camam::redraw(const RedrawOptions &opt, bool counted) {
    const std::optional<PlanInputs> in = checkedPlan();
    if (!in) {
        heldRedraw_ = heldRedraw_ ? joined(*heldRedraw_, opt) : opt;
        return;
    }
    const RedrawOptions run = heldRedraw_ ? joined(opt, *heldRedraw_) : opt;
    heldRedraw_.reset();
    const bool ok = redrawPlan(plan_, *in, run);
    SharedState &st = shared();
    if (plan_.scale > 0)
        st.PlanScale = plan_.scale;
    if (run.cells && plan_.cellsX) {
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
