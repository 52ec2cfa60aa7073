#pragma once
// The pipe data base dialog: the pipe tables of six standards, one standard at
// a time, and the pick of a pipe by a click on its cell. A pick writes the
// pipe into the shared state and closes the dialog; "Back" closes it without
// writing anything. Openers show it by name ("tavlaot") and read the shared
// state when they are activated again.

#include <array>
#include <string_view>

#include "platform/form.h"
#include "platform/help_switch.h"

class Control;
class Grid;
class Label;
class PipeGridTexts;
class SSCommand;
class SSPanel;
class TextBox;

class tavlaot : public Form {
    Q_OBJECT
public:
    tavlaot();

    void Form_Load() override;

    // Standard buttons.
    void command3d2_click(); // "ISRAEL"
    void command3d3_click(); // "AUS."
    void SSCommand1_Click(); // "UNI"
    void SSCommand2_Click(); // "USA"
    void SSCommand4_Click(); // "S.Africa"
    void SSCommand5_Click(); // "Brazil"
    // "Back".
    void SSCommand3_Click();
    // "Help" and "Exit Help".
    void Label4_Click();
    void Label5_Click();
    // Cell picks of the eleven grids.
    void Grid1_click();
    void Grid2_click();
    void grid3_Click();
    void grid4_Click();
    void grid5_Click();
    void grid6_Click();
    void Grid7_Click();
    void Grid8_click();
    void Grid9_Click();
    void Grid10_Click();
    void Grid11_Click();

    // Controls, named as the dialog's description names them.
    SSCommand *Command3D2 = nullptr;
    SSCommand *Command3D3 = nullptr;
    SSCommand *SSCommand1 = nullptr;
    SSCommand *SSCommand2 = nullptr;
    SSCommand *SSCommand4 = nullptr;
    SSCommand *SSCommand5 = nullptr;
    SSCommand *SSCommand3 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    TextBox *helptext = nullptr;
    SSPanel *Panel3D1 = nullptr;
    SSPanel *Panel3D2 = nullptr;
    SSPanel *Panel3D3 = nullptr;
    SSPanel *Panel3D4 = nullptr;
    SSPanel *SSPanel1 = nullptr;
    SSPanel *SSPanel2 = nullptr;
    SSPanel *SSPanel3 = nullptr;
    SSPanel *SSPanel4 = nullptr;
    Control *Frame1 = nullptr;
    Grid *Grid1 = nullptr;
    Grid *Grid2 = nullptr;
    Grid *Grid3 = nullptr;
    Grid *Grid4 = nullptr;
    Grid *Grid5 = nullptr;
    Grid *Grid6 = nullptr;
    Grid *Grid7 = nullptr;
    Grid *Grid8 = nullptr;
    Grid *Grid9 = nullptr;
    Grid *Grid10 = nullptr;
    Grid *Grid11 = nullptr;

    // Grid by number 1..11.
    Grid *grid(int number) const;

private:
    void buildGrids();
    void buildPanels();
    void placeTablesAtOpeningPlaces();
    void showStandard(std::string_view label);
    void pickFrom(int number);
    PipeGridTexts shownTexts(int number) const;
    SSPanel *panel(int index) const; // 0..7 in the help panel's order

    std::array<Grid *, 12> grids_{};
    HelpSwitch help_;
    // Frame1 is no help-panel slot; its visibility before Help is kept here.
    bool frameShownBeforeHelp_ = false;
};
