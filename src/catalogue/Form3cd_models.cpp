// The micro-sprinkler window's sub-pictures: the 3970 sub-models and its
// subassembly, the 4731/4732 nozzle colours and the Garnoli parts.
#include "app/shared_state.h"
#include "catalogue/Form3cd.h"
#include "catalogue/features_text.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/micro_models.h"
#include "catalogue/performance_file.h"
#include "common/vbtext.h"

namespace {

bool isUs() {
    return shared().UnitSystem.num() > 0;
}

} // namespace

// Swaps the picture, the text and the captions for those of a 3970 sub-model, then rewrites column
// 3 of Grid1 alone, so the other columns keep their contents. A picture number without a sub-model
// changes nothing.
void Form3cd::subModelClick(int picture) {
    const SubModel *m = findSubModel(picture);
    if (!m)
        return;
    SharedState &st = shared();
    st.DistributionFileName = "zradus";
    Image3->setPlaceholder(PictureBox::Micro, QString::fromLatin1(m->name));
    st.FeaturesFileName = std::string(m->code) + (isUs() ? ".usa" : ".txt");
    text1->setText(std::string_view(loadFeaturesText(Trim(st.FeaturesFileName.str()))));
    Panel3D2->setCaption(QString::fromLatin1(m->name));
    st.ModelCode = m->modelCode;
    Frame1->setCaption(QString::fromLatin1(m->name) + QStringLiteral(" 3970"));

    std::optional<PerformanceFile> file;
    if (m->file)
        file = openMicroFile(m->file); // a missing file reads as no records
    if (file && file->damaged())
        tellDamagedFile(m->file);
    // A sub-model that names no file still gets its diameters asked for, with a null file pointer;
    // index 0 of the result belongs to the heading row and is skipped below.
    const std::vector<std::string> cells =
        subModelDiameters(*m, file ? &*file : nullptr, Grid1->Rows(), isUs());
    for (std::size_t r = 1; r < cells.size(); ++r)
        Grid1->setTextMatrix(int(r), 3, cells[r]);
    Panel3D2->show();
    Picture5->setVisible(m->showsButton);
    subModelChosen_ = true;
    // Without a label the shared model name is left alone and no row is taken, since Grid1_click
    // runs inside this branch.
    if (m->label) {
        st.SelectedModel = m->label;
        if (m->savesLabel)
            st.SeriesLabelText = m->label;
        Grid1_click();
    }
}

void Form3cd::Image4_Click() {
    SharedState &st = shared();
    Image3->setPlaceholder(PictureBox::Micro, QStringLiteral("Pressure Regulated"));
    st.DistributionFileName = "zradus";
    st.ModelCode = "3970";
    // The three shown columns share the table's width.
    for (int c = 0; c < 3; ++c)
        Grid2->setColWidth(c, kRegulatorGridWidth / 3);
    Grid2->setLeftCol(0);
    for (Control *c :
         std::initializer_list<Control *>{Picture4, Picture2, Picture1, Frame3, Image3})
        c->show();
    for (Control *c :
         std::initializer_list<Control *>{Picture3, Picture5, s, Frame1, Frame2, Image21})
        c->hide();
    for (int n = 1; n <= 12; ++n)
        if (n != 3)
            images_[n]->hide();
    Timer1_Timer();
}

void Form3cd::colourClick(int picture) {
    SharedState &st = shared();
    st.DistributionFileName = "piszov";
    // Image22 is colour 0 and Image26 colour 4, hence the subtraction; the series is taken from
    // ModelCode, which must still name it when the colour is clicked.
    const ColourCells c = colourCells(Trim(st.ModelCode.str()), picture - 22, isUs());
    // Only rows the table has are written.
    const int last = std::min(kColourRows, Grid1->Rows() - 1);
    for (int r = 1; r <= last; ++r) {
        Grid1->setTextMatrix(r, 1, c.pressure[r]);
        // Diameter and code stand on every other row: rows 1, 3 and 5 take entries 0, 1 and 2,
        // while the pressure is written on each row.
        if (r % 2 == 1) {
            Grid1->setTextMatrix(r, 3, c.diameter[r / 2]);
            Grid1->setTextMatrix(r, 6, c.code[r / 2]);
        }
    }
    st.SelectedModel = c.label;
    st.SeriesLabelText = Trim(st.SelectedModel.str());
    Grid1_click();
}

void Form3cd::showPreview(const QString &name) {
    // Our own drawn stand-in, named as the product it shows; no file is read.
    Panel3D2->hide();
    Image20->setPlaceholder(PictureBox::Micro, name);
    Image20->show();
}

void Form3cd::colourMouseMove(int picture) {
    // The colour as the series names it ("4731 Ora."), whatever the units.
    const ColourCells c = colourCells(Trim(shared().ModelCode.str()), picture - 22, false);
    showPreview(QString::fromLatin1(c.label));
}

void Form3cd::partMouseMove(int picture) {
    if (const GarnoliPart *p = findGarnoliPart(picture))
        showPreview(QString::fromLatin1(p->name));
}

// Opens a Garnoli part's own table in the window. SeriesFileName is set first because the caption
// is made from it, and the part's codes are written after Timer2_Timer has loaded the table.
void Form3cd::partClick(int picture) {
    const GarnoliPart *p = findGarnoliPart(picture);
    if (!p)
        return;
    SharedState &st = shared();
    st.SeriesFileName = p->table;
    Frame1->setCaption(
        QString::fromLatin1(partCaption(st.ModelCode.str(), st.SeriesFileName.str())));
    Timer2_Timer();
    Picture3->hide();
    Picture2->show();
    Picture1->show();
    Picture5->hide();
    s->hide();
    for (const GarnoliPart &part : garnoliParts())
        images_[part.picture]->show();
    Frame1->show();
    Frame2->show();
    Image21->hide();
    Image3->show();
    // Column 6 is cleared on each data row first, because the part's list may name fewer rows than
    // the table has and an older code would stay there.
    for (int r = 1; r < Grid1->Rows(); ++r)
        Grid1->setTextMatrix(r, 6, "");
    // Each entry pairs a row number with a code; a row beyond the loaded table is dropped, so a
    // short table is not written past its end.
    for (const auto &[row, code] : p->codes)
        if (row < Grid1->Rows())
            Grid1->setTextMatrix(row, 6, NumText(code));
    if (p->model)
        st.SelectedModel = p->model;
    // Runs last, so the chosen row is taken with the codes and the model already in place.
    Grid1_click();
}
