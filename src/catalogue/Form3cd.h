#pragma once
// The micro-sprinkler catalogue: ten series at the group level; a series
// opens its features text, its performance table and its sub-pictures, and
// a row of the table is the product handed on.

#include <set>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/help_switch.h"

struct MicroSeries;
struct TableCells;

class Form3cd : public Form {
    Q_OBJECT
public:
    Form3cd();

    void Form_Load() override;

    void Label16_Click(); // "Help"
    void Label17_Click(); // "Exit Help"
    void Label19_Click(); // "Back to Prodoct Group" (and Picture2)
    void Label20_Click(); // " Back to Group Selection" (and Picture3)
    void Frame2_MouseMove();
    void Grid1_click();
    void Grid2_click();
    void Image3_Click() {} // the thumbnail of the open series answers nothing

    // The hand-offs and the printed page.
    void Label18_Click(); // "Hydraulic  Analysis" (and Picture1)
    void Label22_Click(); // "Distribution Uniformity"
    void Picture5_Click();
    void Label21_Click(); // "Print or Send to File" (and Picture4)

    // The 3970 sub-models and the pressure-regulated subassembly.
    void Image5_Click() { subModelClick(5); }
    void Image6_Click() { subModelClick(6); }
    void Image7_Click() { subModelClick(7); }
    void Image8_Click() { subModelClick(8); }
    void Image9_Click() { subModelClick(9); }
    void Image10_Click() { subModelClick(10); }
    void Image11_Click() { subModelClick(11); }
    void Image12_Click() { subModelClick(12); }
    void Image1_Click() { subModelClick(1); }
    void Image2_Click() { subModelClick(2); }
    void Image4_Click();

    // The 4731/4732 nozzle colours, Image22 to Image26.
    void colourClick(int picture);
    void colourMouseMove(int picture);
    // The Garnoli parts, Image27 to Image37.
    void partClick(int picture);
    void partMouseMove(int picture);

    // The ten series pictures, one handler driven by the series table.
    void image17_Click();
    void image14_Click();
    void Image39_Click();
    void image21_Click();
    void image13_Click();
    void image15_Click();
    void Image18_Click();
    void image19_Click();
    void image16_Click();
    void Image40_Click();

    // The table loaders, plain procedures of the window.
    void Timer1_Timer(); // the 3970 series file
    void Timer2_Timer(); // the ".tab" table of the series or part

    // Image1 to Image40 by number (Image38 has no role; none is null).
    Image *image(int n) const { return images_[n]; }
    // Label1 to Label22 by number.
    Label *label(int n) const { return labels_[n]; }

    Image *Image3, *Image4, *Image20, *Image21, *Image13;
    Label *Label4, *Label6, *Label7, *Label16, *Label17, *s;
    SSPanel *Panel3D2;
    TextBox *text1;
    TextBox *helptext;
    Frame *Frame1, *Frame2, *Frame3;
    Grid *Grid1, *Grid2;
    PictureBox *Picture1, *Picture2, *Picture3, *Picture4, *Picture5;
    Label *Label18, *Label19, *Label20, *Label21, *Label22;

private:
    // The regulator table stands 120 twips in from either side of its frame.
    static constexpr int kRegulatorGridWidth = 5175 - 240;

    void buildSeries();
    void buildSubPictures();
    void buildButtons();
    void buildTables();
    PictureBox *button(double left, double top, Label *&caption, int labelNo, const char *text,
                       const char *name);

    void seriesClick(const MicroSeries &m);
    void showSeriesMenu(bool on, bool keep4732);
    void applyTable(const TableCells &t);
    void fillRegulatorTable();
    void subModelClick(int picture);
    void showPreview(const QString &name);
    void testHandOff(int click);
    // Names a damaged or missing data file once while the window is open:
    // the series, its sub-models and its subassembly read the same files again.
    void tellDamagedFile(const std::string &name);
    void tellMissingTable(const std::string &name);
    // Whether the performance table has rows to hand on; else says which
    // file is missing, for the window the hand-off was to open.
    bool tableHasRows(const char *receiver);

    std::set<std::string> damagedFilesTold_;
    std::set<std::string> missingFilesTold_;
    std::string missingTable_;    // the performance table's file, when it could not be read
    bool subModelChosen_ = false; // a 3970 sub-model named the table since the series opened

    Image *images_[41] = {};
    Label *labels_[23] = {};
    HelpSwitch help_;
};
