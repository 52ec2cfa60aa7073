#pragma once
// The dripline catalogue: a group menu of dripline families, each family's
// model pictures, and per model its features text, discharge and
// lateral-length tables and the hand-off to the lateral analysis.

#include <optional>

#include "catalogue/dripline_families.h"
#include "catalogue/dripline_models.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/help_switch.h"

class Form5cd : public Form {
    Q_OBJECT
public:
    Form5cd();

    void Form_Load() override;

    void Label41_Click(); // "Help"
    void Label42_Click(); // "Exit Help"
    void Label44_Click(); // " Performance Tables " (and Picture4)
    void Label45_Click(); // "Back to Prodoct Group  " (and Picture5)
    void Label46_Click(); // " Back to Group Selection" (and Picture6)
    void Label43_Click(); // "Hydraulic  Analysis" (and Picture3)
    void Label40_Click(); // "Print or Send to File" (and Picture2)
    // The table routine, run as a plain procedure by every model click.
    void Timer1_Timer();

    // Group pictures of the regular and pressure-compensated families.
    void Image10_Click();
    void Image18_Click();
    void image19_Click();
    void Image20_Click();
    // A model picture: one of the ten models of the model table.
    void modelClick(Image *picture);

    // Tavik Vek: group pictures (16 mm, 20 mm) and model pictures.
    void Image25_Click();
    void Image26_Click();
    void Image27_Click();
    void Image30_Click();
    void Image28_Click();
    void Image29_Click();
    // Thin-walled: family pictures and wall-class pictures.
    void image21_Click();
    void Image22_Click();
    void Image23_Click();
    void image15_Click();
    void Image38_Click();
    void image16_Click();
    void image17_Click();
    // The flow buttons: 3.0 l/h and 1.7 l/h.
    void SSCommand1_Click();
    void SSCommand2_Click();
    // Talmiro: group pictures and the three shared model pictures.
    void Image31_Click();
    void Image33_Click();
    void Image32_Click();
    void Image34_Click();
    void Image35_Click();
    void Image36_Click();
    // Wall-class captions; under the Tavik Vek models they choose the model.
    void Label18_Click();
    void Label19_Click();
    void Label20_Click();

    // The panel area: 0 features / 1 tables of a regular model, 2 / 3 of a
    // compensated one.
    int TablesToggle = 0;
    // The model on show as this window chose it; the shared fields may be
    // rewritten by the lateral analysis's own options meanwhile.
    std::optional<DriplineChoice> modelOnShow() const { return onShow_; }
    // Name of the picture Image24 holds for the report.
    QString image24Picture() const { return image24From_; }

    Label *Label41, *Label42;
    SSPanel *SSPanel1;
    TextBox *helptext;
    Frame *Frame3;
    Label *Label5, *Label7, *Label13, *Label32;
    Image *Image10, *Image18, *Image19, *Image20, *Image21, *Image22, *Image23, *Image25, *Image26,
        *Image31, *Image32, *Image33;
    Label *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30,
        *Label33, *Label34, *Label35;
    PictureBox *Picture6;
    Label *Label46;
    PictureBox *Picture4, *Picture3, *Picture2, *Picture5;
    Label *Label44, *Label43, *Label40, *Label45;
    SSPanel *Panel3D2;
    TextBox *text1;
    Frame *Frame1, *Frame2;
    Label *Label6, *Label21;
    Grid *Grid1, *Grid2, *Grid3;
    Label *s;
    // The model column.
    Image *Image2, *Image5, *Image4, *Image7, *Image8, *Image9, *Image11, *Image12, *Image13,
        *Image14, *Image15, *Image38, *Image16, *Image17, *Image27, *Image30, *Image28, *Image29;
    Label *Label2, *Label8, *Label4, *Label10, *Label11, *Label12, *Label14, *Label15, *Label16,
        *Label17, *Label18, *Label47, *Label31, *Label19, *Label20;
    Image *Image34, *Image35, *Image36;
    Label *Label36, *Label37, *Label38;
    SSCommand *SSCommand1, *SSCommand2;
    OptionButton *Option1, *Option2, *Option3, *Option4, *Option5;
    Image *Image24;
    ListBox *List1, *List2, *List3;
    TimerControl *Timer1;

private:
    void buildGroupMenu();
    void buildToolbar();
    void buildPanels();
    void buildModelColumn();
    void wireHandlers();
    void wireFamilies();
    // The model column's pictures and labels at their places.
    void placeModelColumn();
    void writeUsCaptions();
    void namePicturesAfterCaptions();
    void hideModelColumn();
    void groupClick(Image *picture, std::initializer_list<QWidget *> shown);
    void holdForReport(Image *picture);
    void tavikGroup(Image *picture, const char *pipePicture);
    void tavikModel(Image *picture);
    void thinWalledGroup(Image *picture, OptionButton *family,
                         std::initializer_list<QWidget *> shown);
    void wallClass(Image *picture, const char *cls, double lowTop, double highTop);
    void flowChoice(bool highFlow);
    void talmiroGroup(Image *picture, std::initializer_list<QWidget *> shown);
    void talmiroModel(Image *picture, Label *caption);
    void showChosenModelLevel();
    // Table routine's steps.
    void showFeaturesText();
    void showModelLevel();
    void fillRegularTables();
    void fillCompensatedTable();

    HelpSwitch help_;
    std::optional<DriplineChoice> onShow_;
    const TavikPipe *tavikPipe_ = nullptr; // the pipe of the Tavik Vek group on show
    QString image24From_;
    bool compensatedTables_ = false; // the kind of the tables last computed
};
