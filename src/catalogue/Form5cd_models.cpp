// The dripline catalogue's model level: group pictures, model pictures and
// the table routine that fills the features text and the tables.

#include "catalogue/Form5cd.h"

#include "app/shared_state.h"
#include "catalogue/dripline_tables.h"
#include "catalogue/features_text.h"
#include "common/units.h"
#include "common/vbtext.h"

// Copies the picture's kind and label into Image24 and remembers its object name. Label40_Click
// later takes the size of the printed picture from Image24.
void Form5cd::holdForReport(Image *picture) {
    Image24->setPlaceholder(picture->kind(), picture->label());
    image24From_ = picture->objectName();
}

// Form_Load runs before the loop, so the widgets in shown end up visible and on top whatever it
// does to them. Swapping the two would let it undo the display.
void Form5cd::groupClick(Image *picture, std::initializer_list<QWidget *> shown) {
    holdForReport(picture);
    Form_Load();
    for (QWidget *w : shown) {
        w->show();
        w->raise();
    }
}

void Form5cd::Image10_Click() {
    groupClick(Image10, {Image2, Label2, Image5, Label8, Image4, Label4});
}

void Form5cd::Image18_Click() {
    groupClick(Image18, {Image7, Label10});
}

void Form5cd::image19_Click() {
    groupClick(Image19, {Image8, Label11, Image9, Label12, Image11, Label14});
}

void Form5cd::Image20_Click() {
    // Set ahead of groupClick, so the code is already in place when Form_Load runs.
    shared().ModelCode = "20";
    groupClick(Image20, {Image12, Label15, Image13, Label16, Image14, Label17});
    // Written after groupClick, so nothing Form_Load does to these labels can replace the
    // captions.
    Label15->setCaption("20/1.6 PC ");
    Label16->setCaption("20/2.2 PC ");
    Label17->setCaption("20/3.8 PC ");
}

// The object name is the key into the model table, and an unknown name returns before anything
// changes. Storing the model comes before Timer1_Timer because that routine knows the model only
// through the shared state.
void Form5cd::modelClick(Image *picture) {
    const DriplineModel *m = driplineModelOf(picture->objectName().toStdString());
    if (!m)
        return;
    SharedState &st = shared();
    const bool us = st.UnitSystem.num() > 0;
    holdForReport(picture);
    SSCommand1->hide();
    SSCommand2->hide();
    Frame3->hide();
    storeDriplineModel(st, *m, us);
    (m->compensated() ? Frame2 : Frame1)
        ->setCaption(QString::fromLatin1(m->texts(us).frameCaption));
    Picture6->hide();
    Picture5->show();
    Picture3->show();
    s->hide();
    if (m->compensated())
        TablesToggle = 2;
    // This copy also keeps the unit system of the choice, so Label40_Click can pick the features
    // file and the table heads without reading the shared state again.
    onShow_ = choiceOf(*m, us);
    Timer1_Timer();
    picture->show();
    picture->moveTwips(200, 200);
    Image24->hide();
}

void Form5cd::showFeaturesText() {
    // Named by the trimmed code as it is (no character of it is replaced).
    const std::string name =
        Trim(shared().SeriesFileName.str()) + unitTextExtension(shared().UnitSystem);
    // A missing text is said in the box; the tables are computed all the same.
    text1->setText(std::string_view(::loadFeaturesText(name)));
}

void Form5cd::showModelLevel() {
    Frame1->hide();
    Frame2->hide();
    // The caption shows the title without the field's padding.
    Panel3D2->setCaption(QString::fromLatin1(RTrim(shared().ProductTitle.str()).c_str()));
    Panel3D2->show();
    Picture4->show();
    Label44->setCaption("Performance Tables");
    Picture2->show();
}

// Works from the shared state alone, so a choice must be stored before the call. ProductCode picks
// the branch: 16.1, for example, fills Grid1 and Grid2, while exactly 0 fills Grid3.
void Form5cd::Timer1_Timer() {
    SharedState &st = shared();
    st.HelpLevel = 1;
    showFeaturesText();
    showModelLevel();
    hideModelColumn();
    Grid1->setColWidth(0, 1100);
    Grid1->setColWidth(1, 1100);
    Grid1->setRowHeight(0, 450);
    compensatedTables_ = st.ProductCode.num() == 0;
    if (compensatedTables_) {
        TablesToggle = 2;
        fillCompensatedTable();
    } else {
        TablesToggle = 0;
        fillRegularTables();
    }
}

namespace {
// Row 0 takes the heads and grid row i takes rows[i - 1], so the grid needs kDriplineTableRows + 1
// rows.
void fill(Grid *g, const char *head0, const char *head1, const DriplineTable &rows) {
    g->setTextMatrix(0, 0, head0);
    g->setTextMatrix(0, 1, head1);
    for (int i = 1; i <= kDriplineTableRows; ++i) {
        g->setTextMatrix(i, 0, rows[i - 1].left);
        g->setTextMatrix(i, 1, rows[i - 1].right);
    }
}
} // namespace

void Form5cd::fillRegularTables() {
    const SharedState &st = shared();
    const bool us = st.UnitSystem.num() > 0;
    // The values are positional: diameter, coefficient, exponent, spacing correction, the same
    // order as in DriplineModel::pipe().
    const MarchPipe pipe{st.LateralInnerDiameter.num(), st.InsertionLossCoefficient.num(),
                         st.InsertionLossExponent.num(), st.SpacingLengthCorrection.num()};
    const RegularTables t =
        regularTables(st.EmitterK.num(), st.EmitterX.num(), pipe, st.SelectedModel.str(), us);
    Grid1->setRows(9);
    Grid2->setRows(9);
    Grid2->setColWidth(0, 1100);
    Grid2->setColWidth(1, 1100);
    Grid2->setRowHeight(0, 450);
    if (us) {
        fill(Grid1, "Pressure    (psi)", "Discharge   (gph)", t.discharge);
        fill(Grid2, "Spacing     (in.)", "Length      (ft.)", t.length);
    } else {
        fill(Grid1, "Pressure    bar", "Discharge   l/h", t.discharge);
        fill(Grid2, "Spacing     cm", "Length       m", t.length);
    }
}

void Form5cd::fillCompensatedTable() {
    SharedState &st = shared();
    const bool us = st.UnitSystem.num() > 0;
    // storeDriplineModel does not write EmitterFlow, so the flow is worked out here from the model
    // text and the flow held so far. It must be stored before the table below reads it.
    st.EmitterFlow = compensatedFlow(st.SelectedModel.str(), st.EmitterFlow.num());
    const MarchPipe pipe{st.LateralInnerDiameter.num(), st.InsertionLossCoefficient.num(),
                         st.InsertionLossExponent.num(), st.SpacingLengthCorrection.num()};
    Grid3->setRowHeight(0, 450);
    Grid3->setColWidth(0, 1600);
    Grid3->setColWidth(1, 1600);
    const DriplineTable t = compensatedTable(st.EmitterFlow.num(), pipe, us);
    if (us)
        fill(Grid3, "Dripper Spacing       (in.)", "Maximum  Length       (ft.)", t);
    else
        fill(Grid3, "Dripper Spacing       (cm.)", "Maximum  Length       (m.)", t);
    // The pressure text follows the units: "45" stands for US units and is replaced by "3.5" when
    // UnitSystem is 0.
    st.SelectedPressureText = "45";
    if (st.UnitSystem.num() == 0)
        st.SelectedPressureText = "3.5";
}
