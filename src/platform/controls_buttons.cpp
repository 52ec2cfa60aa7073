// The 3-D buttons and panels of our windows: frames, command buttons, panels,
// option buttons and ribbon toggles.
#include "platform/controls.h"

#include "platform/controls_paint.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QShortcut>
#include <algorithm>

using controls_paint::bevel;

// ---------------------------------------------------------------- Frame

Frame::Frame(QWidget *parent, const QString &caption) : Control(parent), caption_(caption) {}

void Frame::setCaption(const QString &c) {
    caption_ = c;
    update();
}

// The box starts half a text line down, so its top edge runs through the middle of the caption.
// With a font 16 pixels high, top is 8 and the caption strip covers rows 0 to 15.
void Frame::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(box);
    // The same rectangle in white, moved one pixel right and down, lies beside the grey one and
    // makes the line look etched.
    p.setPen(Qt::white);
    p.drawRect(box.adjusted(1, 1, 1, 1));
    if (!caption_.isEmpty()) {
        const int w = fm.horizontalAdvance(caption_) + 6;
        const QRect cap(6, 0, w, fm.height());
        // The strip hides the box's top lines behind the caption, so it must be filled after them
        // and before the text. A transparent frame takes the window's colour, since its own back_
        // is not what shows around it.
        p.fillRect(cap, transparent_ ? palette().window().color() : back_);
        p.setPen(fore_);
        p.drawText(cap, Qt::AlignCenter, caption_);
    }
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(QWidget *parent, const QString &caption)
    : Control(parent), caption_(caption) {
    becomeKeyboardButton(true);
    setCursor(Qt::PointingHandCursor);
    updateMnemonic();
}

void CommandButton::setCaption(const QString &c) {
    caption_ = c;
    // The shortcut is derived from the caption; without this call the old letter would go on
    // answering after a change.
    updateMnemonic();
    update();
}

// A caption such as "&Square" underlines its S and answers Alt+S like a click.
void CommandButton::updateMnemonic() {
    // A caption without a marked letter gives an empty sequence, and the button then keeps no
    // shortcut at all.
    const QKeySequence key = QKeySequence::mnemonic(caption_);
    if (key.isEmpty()) {
        delete mnemonic_;
        // The pointer is cleared so that a later caption with a marked letter makes a new shortcut
        // instead of using the deleted one.
        mnemonic_ = nullptr;
        return;
    }
    // The shortcut is made and connected once; later captions only change its key. Connecting
    // again on each change would run the handlers several times for one key press.
    if (!mnemonic_) {
        mnemonic_ = new QShortcut(this);
        connect(mnemonic_, &QShortcut::activated, this, [this] {
            // The key can arrive when the button should not act, so the handler checks for itself.
            // userClicked() comes before the signal, so that whatever state it changes is in place
            // when the handlers of Click run.
            if (!hearsInput(this) || !isVisible())
                return;
            userClicked();
            emit Click();
        });
    }
    mnemonic_->setKey(key);
}

// Paints the whole button for both CommandButton and SSCommand, which differ only in the bevel
// width they pass. The gradient covers the full rectangle, so it has to come first.
void CommandButton::paintButton(QPainter &p, int bevelWidth) {
    const QRect r = rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, back_.lighter(112));
    g.setColorAt(1, back_.darker(106));
    p.fillRect(r, g);
    p.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height; the -1 keeps the
    // right and bottom edges inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    bevel(p, r.adjusted(1, 1, -1, -1), bevelWidth, !pressed());
    p.setFont(font());
    p.setPen(isEnabled() ? fore_ : QColor(0x80, 0x80, 0x80));
    // The shift is added to all four edges, so a pressed caption moves one pixel right and down
    // but keeps its width and wraps as before.
    const int shift = pressed() ? 1 : 0;
    p.drawText(r.adjusted(4 + shift, 2 + shift, -4 + shift, -2 + shift),
               Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
    paintFocusFrame(p,
                    r.adjusted(bevelWidth + 3, bevelWidth + 3, -bevelWidth - 4, -bevelWidth - 4));
}

void CommandButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintButton(p, 1);
}

SSCommand::SSCommand(QWidget *parent, const QString &caption) : CommandButton(parent, caption) {
    setFontBold(true);
}

void SSCommand::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintButton(p, 2);
}

// ---------------------------------------------------------------- SSPanel

SSPanel::SSPanel(QWidget *parent, const QString &caption) : Control(parent), caption_(caption) {}

void SSPanel::setCaption(const QString &c) {
    caption_ = c;
    update();
}
void SSPanel::setBevelOuter(Bevel b) {
    outer_ = b;
    update();
}
void SSPanel::setBevelInner(Bevel b) {
    inner_ = b;
    update();
}
void SSPanel::setBevelWidth(int px) {
    // Zero and negative widths become 1; a panel without an outer bevel is had by setting that
    // bevel to None.
    bevelWidth_ = std::max(1, px);
    update();
}

void SSPanel::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    QRect r = rect();
    if (outer_ != None) {
        bevel(p, r, bevelWidth_, outer_ == Raised);
        // The bevel's width and one pixel more are taken off each side: a width of 2 takes 3,
        // which leaves a one-pixel gap before the inner bevel. Without an outer bevel, the inner
        // one and the caption use the full rectangle.
        r.adjust(bevelWidth_ + 1, bevelWidth_ + 1, -bevelWidth_ - 1, -bevelWidth_ - 1);
    }
    if (inner_ != None)
        bevel(p, r, 1, inner_ == Raised);
    if (!caption_.isEmpty()) {
        p.setFont(font());
        p.setPen(fore_);
        p.drawText(r, captionAlign_ | Qt::TextWordWrap, caption_);
    }
    paintFocusFrame(
        p, rect().adjusted(bevelWidth_ + 2, bevelWidth_ + 2, -bevelWidth_ - 3, -bevelWidth_ - 3));
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget *parent, const QString &caption)
    : Control(parent), caption_(caption) {
    // Space and Return choose the option as a press of the mouse does, with
    // the handlers of the press: an option that acts on its press (a run, a
    // mode) acts alike from the keyboard.
    becomeKeyboardButton(true);
    transparent_ = true;
}

void OptionButton::setCaption(const QString &c) {
    caption_ = c;
    update();
}

// The group is the parent: all option buttons that are its direct children, SSOption included,
// exclude one another, so two independent groups need two parents. The others are cleared through
// value_ directly and emit nothing.
void OptionButton::select(bool runClick) {
    // The old value is kept because Click is emitted only on a change from off to on; selecting a
    // chosen option again just repaints.
    const bool was = value_;
    value_ = true;
    if (QWidget *parent = parentWidget()) {
        for (QObject *o : parent->children())
            if (auto *other = qobject_cast<OptionButton *>(o); other && other != this) {
                other->value_ = false;
                other->update();
            }
    }
    update();
    // The signal comes last, so that a handler finds the other options already cleared.
    if (runClick && !was)
        emit Click();
}

// Setting true goes through select() and may emit Click. Setting false emits nothing and leaves
// the group with no option chosen.
void OptionButton::setValue(bool v) {
    if (v) {
        select(true);
    } else if (value_) {
        value_ = false;
        update();
    }
}

void OptionButton::userClicked() {
    // False keeps select() from emitting Click. In the shortcut of CommandButton, userClicked() is
    // followed by an emitted Click; a second one from here would run the handlers twice.
    select(false);
}

void OptionButton::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dot is 13 pixels wide unless the option is too low for it: a height of 12 gives a dot of
    // 10, starting at row 1.
    const int d = std::min(height() - 2, 13);
    const QRectF dot(1.5, (height() - d) / 2.0, d, d);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(dot);
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(threeD_ ? QColor(0x00, 0x00, 0xC0) : QColor(Qt::black));
        // Taking 28 percent off each side leaves a mark of 44 percent: about 5.7 pixels in a dot
        // of 13.
        p.drawEllipse(dot.adjusted(d * 0.28, d * 0.28, -d * 0.28, -d * 0.28));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    const QRect text = rect().adjusted(d + 6, 0, 0, 0);
    if (threeD_) {
        // The white copy, one pixel right and down, must be drawn before the caption itself or it
        // would cover its letters.
        p.setPen(Qt::white);
        p.drawText(text.translated(1, 1), Qt::AlignVCenter | Qt::TextWordWrap, caption_);
    }
    p.setPen(isEnabled() ? fore_ : QColor(0x80, 0x80, 0x80));
    p.drawText(text, Qt::AlignVCenter | Qt::TextWordWrap, caption_);
    // The focus frame rings the caption where the option leaves room round
    // its lines; a caption as high as the option (a sketch of two lines with
    // a number under them) would have its lines drawn over: the frame rings
    // the dot instead.
    const QRect lines =
        p.fontMetrics().boundingRect(text, Qt::AlignVCenter | Qt::TextWordWrap, caption_);
    if (lines.height() + 6 <= height())
        paintFocusFrame(p, text.adjusted(-2, 1, -1, -2));
    else
        paintFocusFrame(p, dot.toAlignedRect().adjusted(-1, -2, 2, 2) & rect());
}

SSOption::SSOption(QWidget *parent, const QString &caption) : OptionButton(parent, caption) {
    threeD_ = true;
    setFontBold(true);
}

// ---------------------------------------------------------------- SSRibbon

SSRibbon::SSRibbon(QWidget *parent, const QString &caption) : Control(parent), caption_(caption) {
    setCursor(Qt::PointingHandCursor);
    becomeKeyboardButton();
}

void SSRibbon::setCaption(const QString &c) {
    caption_ = c;
    update();
}

// Ribbons exclude one another only if they share both the parent and a nonzero group number.
// Letting one up changes no other. Nothing is emitted here, so setValue() raises no Click, unlike
// that of OptionButton.
void SSRibbon::press(bool on) {
    value_ = on;
    if (on && group_ != 0) {
        if (QWidget *parent = parentWidget())
            for (QObject *o : parent->children())
                if (auto *other = qobject_cast<SSRibbon *>(o);
                    other && other != this && other->group_ == group_) {
                    other->value_ = false;
                    other->update();
                }
    }
    update();
}

void SSRibbon::setValue(bool v) {
    press(v);
}

void SSRibbon::userClicked() {
    // In a group a pressed ribbon stays pressed; alone it toggles.
    press(group_ != 0 ? true : !value_);
}

void SSRibbon::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect r = rect();
    // A ribbon looks sunken both while it is held and while its value is on.
    const bool down = value_ || pressed();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const QColor face = down ? back_.darker(112) : back_.lighter(110);
    g.setColorAt(0, face.lighter(110));
    g.setColorAt(1, face.darker(105));
    p.fillRect(r, g);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    bevel(p, r.adjusted(1, 1, -1, -1), 2, !down);
    const int shift = down ? 1 : 0;
    const QRect inner = r.adjusted(5 + shift, 5 + shift, -5 + shift, -5 + shift);
    if (!face_.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(down ? QColor(0x00, 0x00, 0xA0) : QColor(0x40, 0x40, 0x40));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(inner, Qt::AlignCenter, face_);
    }
    if (!caption_.isEmpty()) {
        p.setFont(font());
        p.setPen(fore_);
        p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, caption_);
    }
    // The green mark follows value_ alone, so it tells a ribbon that is on from one that is merely
    // being held down.
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0xA0, 0x00));
        p.drawRect(QRect(r.right() - 8, r.top() + 4, 4, 4));
    }
    paintFocusFrame(p, r.adjusted(4, 4, -5, -5));
}
