/*
 * Swaps a window between its working controls and its help text. The set-up calls store raw
 * pointers and callbacks, so the widgets and memory they name must outlive their use here.
 * showHelp fills and shows the box, then records which remembered panels are showing before it
 * hides them; exitHelp reads that record back, so it belongs after a showHelp. The record lies in
 * the caller's slots and text fields, and whatever is written there in between decides what comes
 * back.
 */
#include "platform/help_switch.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "common/help_panel.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"

void HelpSwitch::setLabels(QWidget *help, QWidget *exitHelp) {
    help_ = help;
    exit_ = exitHelp;
}

void HelpSwitch::setBox(TextBox *box, QWidget *holder) {
    box_ = box;
    holder_ = holder;
    // Every help box is read, never edited, and shows its text in the help font.
    box_->setLocked(true);
    box_->setFont(helpFont());
}

void HelpSwitch::setTextBase(std::function<std::string()> base) {
    base_ = std::move(base);
}

void HelpSwitch::hideAlways(std::initializer_list<QWidget *> controls) {
    always_.insert(always_.end(), controls.begin(), controls.end());
}

void HelpSwitch::hideShowIf(QWidget *control, std::function<bool()> condition) {
    conditional_.emplace_back(control, std::move(condition));
}

// Each call replaces the panel list, while the other lists grow. clearUpTo has to reach the number
// of panels: showHelp writes nothing for a hidden panel, whose slot would otherwise keep an
// earlier 1.
void HelpSwitch::rememberInSlots(Slots &memory, int clearUpTo,
                                 std::initializer_list<QWidget *> panels) {
    slots_ = &memory;
    clearUpTo_ = clearUpTo;
    slotPanels_.assign(panels.begin(), panels.end());
}

void HelpSwitch::rememberInText(QWidget *control, FixedText<5> &field) {
    textMemory_.emplace_back(control, &field);
}

namespace {

// Shows the first line that begins with heading at the top of the box, the
// cursor on it; the first line of the text where no line does.
void openAt(TextBox *box, const std::string &heading) {
    auto *edit = qobject_cast<QPlainTextEdit *>(box->editor());
    if (!edit)
        return;
    QTextCursor at(edit->document());
    if (!heading.empty()) {
        const QString words = QString::fromLatin1(heading);
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(words)) {
                at = QTextCursor(b);
                break;
            }
    }
    // From the end back to the line: the line then stands at the top.
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
    edit->setTextCursor(at);
    edit->ensureCursorVisible();
}

} // namespace

void HelpSwitch::showHelp(const Variant &unitSystem) {
    if (box_ && base_)
        box_->setText(std::string_view(loadHelpText(base_(), unitSystem)));
    if (QWidget *shown = holder_ ? holder_ : box_) {
        shown->show();
        shown->raise();
    }
    // Comes after the text is set and the box shown, as scrolling depends on both the text and the
    // viewport's size.
    if (box_ && openAt_)
        openAt(box_, openAt_());
    if (help_)
        help_->hide();
    if (exit_) {
        exit_->show();
        exit_->raise();
    }

    if (slots_) {
        for (int k = 1; k <= clearUpTo_; ++k)
            (*slots_)(k) = 0;
        // Slots count from 1: the panel at index 0 goes to slot 1, the one at index 2 to slot 3.
        for (std::size_t i = 0; i < slotPanels_.size(); ++i)
            if (::visibleFlag(slotPanels_[i]))
                (*slots_)(int(i) + 1) = 1;
        for (QWidget *w : slotPanels_)
            w->hide();
    }
    for (auto &[w, field] : textMemory_) {
        *field = visibilityText(::visibleFlag(w));
        w->hide();
    }
    for (QWidget *w : always_)
        w->hide();
    for (auto &c : conditional_)
        c.first->hide();
    if (afterHelp_)
        afterHelp_();
}

void HelpSwitch::exitHelp() {
    if (QWidget *shown = holder_ ? holder_ : box_)
        shown->hide();
    if (exit_)
        exit_->hide();
    if (help_)
        help_->show();

    for (QWidget *w : always_)
        w->show();
    // The condition is asked now, not when help opened; false leaves the control hidden.
    for (auto &[w, condition] : conditional_)
        if (condition())
            w->show();
    // A slot holding anything but 1 keeps its panel hidden.
    if (slots_)
        for (std::size_t i = 0; i < slotPanels_.size(); ++i)
            slotPanels_[i]->setVisible((*slots_)(int(i) + 1).num() == 1);
    for (auto &[w, field] : textMemory_)
        w->setVisible(visibilityFromText(field->str()));
    if (afterExit_)
        afterExit_();
}
