#pragma once
// The main and submain analysis window: the line grid edited through a
// hidden box, four modes, the pipe data base, the run with its totals and
// head-loss curve, the printed report, help and the way back.
//
// Controls are public so that tests act through them as a user would.

#include "mainline/main_run.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/help_switch.h"

class Graph;
class Grid;

class haydrcd : public Form {
    Q_OBJECT
public:
    haydrcd();

    void Form_Load() override;

    SSCommand *Command3D1;                              // "Head Loss"
    SSCommand *Command3D4;                              // "Optimal Pipe"
    SSCommand *Command3D5;                              // "Ideal Telescope"
    SSCommand *Command3D6;                              // "Limited Telescope"
    SSCommand *Command3D2;                              // "Pipe  Standard "
    TextBox *Txt2;                                      // number of limited diameters
    SSCommand *Command3D7;                              // "Insert "
    Label *Label9;                                      // title of the mode
    Grid *Grid1;                                        // the line table
    SSCommand *Command3D8;                              // "Run"
    Label *Label13;                                     // elevation error
    TextBox *Txt1;                                      // hidden editor of the grid
    Label *Label10;                                     // "Head Loss Curve"
    Graph *Graph1;                                      // the head-loss curve
    SSCommand *Command3D12;                             // "Reset"
    SSCommand *Command3D9;                              // "Back"
    SSCommand *print3d;                                 // "Print"
    Label *Label1, *Label2, *Label3, *Label4, *Label11; // titles of the totals
    Label *Label5, *Label6, *Label7, *Label8, *Label12; // the totals
    Label *Label14;                                     // "Help"
    Label *Label15;                                     // "Exit Help"
    SSPanel *SSPanel1;                                  // help panel
    TextBox *helptext;

    void Command3D1_Click();
    void Command3D4_Click();
    void Command3D5_Click();
    void Command3D6_Click();
    void command3d2_click();
    void Command3D7_Click();
    void Command3D12_Click();
    void Command3D9_Click();
    void Grid1_click();
    void Txt1_Change();
    void Txt2_click();
    void txt2_Change();
    void command3d8_click();
    void print3d_Click();

    // The window-level variables of the analysis (mode flags, counts, totals).
    mainline::MainWindowVars vars;

private:
    void loadSteps();
    void writeHeadings();
    void renumberLines();
    void chooseMode(int headLoss, int optimal, int ideal, const char *title, int fixedColumns);
    void walkTypedInputs();
    mainline::LineGrid gridModel() const;
    void showModel(const mainline::LineGrid &m);
    void showCurve(const mainline::RunOutcome &out);
    void forgetShownRun();
    // The user changed an input of the run on show: its figures go.
    void inputChanged();
    void showLines(int lines);

    HelpSwitch help_;
    bool clearingEditor_ = false;
    bool runShown_ = false;     // the results and curve of a run are on the window
    int shownLines_ = 0;        // the lines that run wrote its results into
    bool runReadCount_ = false; // the run on show sized a limited telescope by Txt2's count
    int emptyCurvePoints_ = 0;  // the curve's points before any run
    // The lines the count box took off the table since the table was last
    // written whole, as they were: a larger count gives them back.
    mainline::LineGrid hiddenLines_{1};
};
