#pragma once
// The widget side of a window's help panel: "Help" loads the window's help
// text whole into its multi-line box, shows the box (or the panel holding
// it), swaps the two labels and remembers and hides the working panels;
// "Exit Help" hides the box and brings the window back as it was.
//
// A window describes its own lists once, in its constructor:
//
//     help_.setLabels(Label9, Label10);
//     help_.setBox(helptext, SSPanel1);
//     help_.setTextBase([] { return std::string("prodrang"); });
//     help_.hideAlways({Picture1, Picture2, Picture3, Picture4});
//     onClick({Label9}, [this] { help_.showHelp(shared().UnitSystem); });
//     onClick({Label10}, [this] { help_.exitHelp(); });
//
// and adds what is its own (slot memory, text memory, a panel shown only
// under a condition, extra steps) with the calls below.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/variant.h"
#include "common/vb_array.h"

class Control;
class TextBox;

class HelpSwitch {
public:
    using Slots = VArray<Variant, 0, 11>;

    void setLabels(QWidget *help, QWidget *exitHelp);
    // The box the text goes into, and what Help shows (the box itself when
    // holder is null). The box becomes read-only and takes the help font,
    // bold 8.25 points.
    void setBox(TextBox *box, QWidget *holder = nullptr);
    // The file's base name at the moment of the press (catalogues choose it by
    // their help level).
    void setTextBase(std::function<std::string()> base);
    // The line the text opens at, as the window stands at the press: the
    // first line that begins with these words is shown at the top of the box,
    // the cursor on it; the text's first line where it is empty or not found.
    void setOpenAt(std::function<std::string()> heading) { openAt_ = std::move(heading); }

    // Hidden by Help, shown again by Exit Help, not remembered.
    void hideAlways(std::initializer_list<QWidget *> controls);
    // Hidden by Help; Exit Help shows it only when the condition holds.
    void hideShowIf(QWidget *control, std::function<bool()> condition);
    // Remembered in slots 1, 2, ... of the slot memory in this order; Help
    // first sets slots 1 to clearUpTo to 0.
    void rememberInSlots(Slots &memory, int clearUpTo, std::initializer_list<QWidget *> panels);
    // Remembered as "True"/"False" in a text field of the shared state.
    void rememberInText(QWidget *control, FixedText<5> &field);
    // Extra steps after Help's and after Exit Help's own.
    void afterHelp(std::function<void()> step) { afterHelp_ = std::move(step); }
    void afterExit(std::function<void()> step) { afterExit_ = std::move(step); }

    void showHelp(const Variant &unitSystem);
    void exitHelp();

private:
    QWidget *help_ = nullptr;
    QWidget *exit_ = nullptr;
    TextBox *box_ = nullptr;
    QWidget *holder_ = nullptr;
    std::function<std::string()> base_;
    std::function<std::string()> openAt_;
    std::vector<QWidget *> always_;
    std::vector<std::pair<QWidget *, std::function<bool()>>> conditional_;
    Slots *slots_ = nullptr;
    int clearUpTo_ = 0;
    std::vector<QWidget *> slotPanels_;
    std::vector<std::pair<QWidget *, FixedText<5> *>> textMemory_;
    std::function<void()> afterHelp_;
    std::function<void()> afterExit_;
};
