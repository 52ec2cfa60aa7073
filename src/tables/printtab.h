#pragma once
// The lateral-length tables window: four From/To/Step ranges, the choice
// between flow variation and emission uniformity, and "Print Table", which
// prints the pressure-loss page for a fixed-flow product or the maximum-length
// tables for a product with an emitter law.

#include <QElapsedTimer>
#include <QPointer>
#include <atomic>
#include <optional>
#include <vector>

#include "platform/form.h"
#include "tables/tables_state.h"

class Label;
class TextBox;
class OptionButton;
class PictureBox;
class SSPanel;
class Gauge;
struct LengthTableInput;
struct LengthTableResult;

class printtab : public Form {
    Q_OBJECT
public:
    explicit printtab(QWidget *parent = nullptr);

    void Form_Load() override;
    // The title bar's close is refused while a computation runs.
    bool Form_QueryUnload() override;
    // Unloaded by the program during a computation: the computation stops and
    // nothing is printed.
    void Form_Unload() override;
    bool computing() const { return computing_; }

    void Label7_Click(); // "Print Table"
    void Label8_Click(); // "Back", or "Cancel" while the table is computed
    void Option1_Click();
    void Option2_Click();

    SSPanel *SSPanel1, *SSPanel2;
    Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label9;
    TextBox *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    TextBox *Text12, *Text13, *Text14;
    OptionButton *Option1, *Option2, *Option3, *Option4;
    Gauge *Gauge1;
    PictureBox *Picture1, *Picture2;
    Label *Label7, *Label8;

protected:
    bool event(QEvent *e) override;

private:
    void buildControls();
    void wireHandlers();
    void slopeChange();
    void criterionChange();
    void headChange();
    void spacingChange();
    void Text14_Change();
    void applyDefaults();
    void PrintPressureLossTables();
    void PrintLengthTables();
    LengthTableInput lengthInput() const;
    void setComputing(bool on);
    void holdOtherWindows(bool on);
    std::optional<LengthTableResult> computeAside(const LengthTableInput &in);
    void closeAfterPrint();

    bool computing_ = false;
    std::atomic<bool> cancel_{false};
    // A print job is under way in a click of this window (its frames stand on it).
    bool inJob_ = false;
    bool unloaded_ = false;
    // The destruction an unload asked for during a job, done when the job ends.
    bool destroyAfterJob_ = false;
    // When "Cancel" was last pressed: the second click of a double click that
    // lands on "Back" is not taken as "Back".
    QElapsedTimer cancelledAt_;
    // The program's other windows, taking no input while a table is computed.
    std::vector<QPointer<QWidget>> heldWindows_;
    // The product as handed over when the window opened, which the tables are
    // made for (the lateral window offers them only before its first run).
    LateralRunValues tablesProduct_;
};
