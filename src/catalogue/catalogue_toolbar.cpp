/*
 * Builds one toolbar entry as a button-style picture box with a coloured caption inside it, hands
 * the label back through caption and returns the box.
 */
#include "catalogue/catalogue_toolbar.h"

namespace {

constexpr quint32 kCaptionBlue = 0xC00000;
constexpr quint32 kButtonFace = 0xD8F4FF;

} // namespace

PictureBox *catalogueToolbarButton(QWidget *window, double top, Label *&caption,
                                   const char *labelName, const char *text, const char *name,
                                   void (*captionFont)(Control *), std::function<void()> action) {
    auto *p = placeTwips<PictureBox>(window, 120, top, 2655, 615);
    p->setObjectName(QString::fromLatin1(name));
    p->setPlaceholder(PictureBox::Button);
    p->setBackColor(kButtonFace);
    p->setBorder(false);
    caption = placeTwips<Label>(p, 180, 180, 2415, 270, QString::fromLatin1(text));
    caption->setObjectName(QString::fromLatin1(labelName));
    captionFont(caption);
    caption->setForeColor(kCaptionBlue);
    // The caption is a widget of its own on top of the box, so the action is bound to both.
    onClick({p, caption}, std::move(action));
    return p;
}
