#include "platform/controls.h"

#include "common/vbtext.h"
#include "platform/controls_paint.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/text_bytes.h"
#include "platform/twips.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Pixels a clickable caption keeps from its label's edges, where it has them,
// for the focus frame drawn around it.
constexpr int kFrameRoomX = 4;
constexpr int kFrameRoomY = 3;

// The editor of a multi-line box. A bound, where the box has one, holds
// what a paste, a drop or typing adds: laying out a long unbroken line takes
// time growing with the square of its length, and a paste of a million
// characters would freeze the window for minutes.
class BoundedPlainTextEdit : public QPlainTextEdit {
public:
    explicit BoundedPlainTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

    int maxLength = 0;           // 0: no bound
    std::function<void()> onCut; // after a paste or drop was cut to the bound

protected:
    void insertFromMimeData(const QMimeData *source) override {
        if (maxLength <= 0 || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QString text = source->text();
        const qsizetype room = std::max<qsizetype>(0, maxLength - lengthAfterSelection());
        if (text.size() <= room) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QString kept = text.left(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1); // never half a character
        QMimeData cut;
        cut.setText(kept);
        QPlainTextEdit::insertFromMimeData(&cut);
        if (onCut)
            onCut();
    }

    // An input method's commit (a word chosen from its candidates, a
    // dictation) is held to the bound as a paste is.
    void inputMethodEvent(QInputMethodEvent *e) override {
        const QString commit = e->commitString();
        const qsizetype replaced = std::max(0, e->replacementLength());
        const qsizetype room = std::max<qsizetype>(
            0, maxLength - std::max<qsizetype>(0, lengthAfterSelection() - replaced));
        if (maxLength <= 0 || commit.size() <= room) {
            QPlainTextEdit::inputMethodEvent(e);
            return;
        }
        QString kept = commit.left(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1); // never half a character
        QInputMethodEvent cut(e->preeditString(), e->attributes());
        cut.setCommitString(kept, e->replacementStart(), e->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        if (onCut)
            onCut();
    }

    void keyPressEvent(QKeyEvent *e) override {
        // A character or a line break; not Backspace or Delete, whose keys
        // bring control characters.
        const char16_t first = e->text().isEmpty() ? 0 : e->text().front().unicode();
        const bool addsText = (first >= 32 && first != 127) || e->key() == Qt::Key_Return ||
                              e->key() == Qt::Key_Enter;
        if (maxLength <= 0 || !addsText || (e->modifiers() & Qt::ControlModifier)) {
            QPlainTextEdit::keyPressEvent(e);
            return;
        }
        const qsizetype room = std::max<qsizetype>(0, maxLength - lengthAfterSelection());
        const QString text = e->text().isEmpty() ? QStringLiteral("\r") : e->text();
        if (text.size() <= room) {
            QPlainTextEdit::keyPressEvent(e);
            return;
        }
        e->accept();
        // A key typed at the bound adds nothing. One event that brings
        // several characters (a keyboard tool may send a whole word) is held
        // to the bound as a paste is.
        if (text.size() == 1 || (text.size() == 2 && text.front().isHighSurrogate()))
            return;
        QString kept = text.left(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1); // never half a character
        if (!kept.isEmpty()) {
            QKeyEvent cut(e->type(), e->key(), e->modifiers(), kept, e->isAutoRepeat(),
                          ushort(e->count()));
            QPlainTextEdit::keyPressEvent(&cut);
        }
        if (onCut)
            onCut();
    }

private:
    // The characters left when the selection is replaced.
    qsizetype lengthAfterSelection() const {
        const QTextCursor c = textCursor();
        return document()->characterCount() - 1 - (c.selectionEnd() - c.selectionStart());
    }
};

int shiftMask(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= 1;
    if (m & Qt::ControlModifier)
        s |= 2;
    if (m & Qt::AltModifier)
        s |= 4;
    return s;
}

int buttonMask(Qt::MouseButton b) {
    switch (b) {
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return vbLeftButton;
    }
}

int buttonsMask(Qt::MouseButtons bs) {
    int m = 0;
    if (bs & Qt::LeftButton)
        m |= vbLeftButton;
    if (bs & Qt::RightButton)
        m |= vbRightButton;
    if (bs & Qt::MiddleButton)
        m |= vbMiddleButton;
    return m;
}

// The edit box shows CR LF pairs (and lone CRs) as line breaks.
QString forDisplay(const QString &t) {
    QString s = t;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The text of a multi-line editor as typed: its lines joined by line breaks.
// The plain-text read would also turn a no-break space into a blank and a
// line separator into a line break, so that a number check would take
// " 1" for the no-break space and 1 that the user typed.
QString typedAreaText(const QPlainTextEdit *area) {
    QString t = area->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

// The window that owns a window (a dialog's parent), nullptr for none.
const QWidget *ownerWindow(const QWidget *top) {
    return top->parentWidget() ? top->parentWidget()->window() : nullptr;
}

bool blockedByModal(const QWidget *w) {
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    const QWidget *top = w->window();
    // The modal window and the windows it owns (its pop-ups) take input.
    for (const QWidget *t = top; t; t = ownerWindow(t))
        if (t == modal)
            return false;
    if (modal->windowModality() != Qt::WindowModal || !ownerWindow(modal))
        return true;
    // A window-modal one holds only the windows it stands on.
    for (const QWidget *t = ownerWindow(modal); t; t = ownerWindow(t))
        if (t == top)
            return true;
    return false;
}

bool isInputEvent(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Drops the input to a widget that does not hear it. Qt itself ignores it
// there, but only after the event filters have run, and a control turns the
// presses on its inner widgets into MouseDown and Click in such a filter (and
// a window's own filters act on keys and presses too); the event would then
// also climb to the container. Here nothing of it reaches any of them.
class InputGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (isInputEvent(e->type()) && o->isWidgetType() && !hearsInput(static_cast<QWidget *>(o)))
            return true;
        return QObject::eventFilter(o, e);
    }
};

void ensureInputGate() {
    static QPointer<InputGate> gate;
    if (gate || !qApp)
        return;
    gate = new InputGate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace

bool hearsInput(const QWidget *w) {
    return w->isEnabled() && !blockedByModal(w);
}

using controls_paint::kFace;

// ---------------------------------------------------------------- Control

Control::Control(QWidget *parent) : QWidget(parent), fore_(Qt::black), back_(kFace) {
    QFont f = font();
    setFace(f, QLatin1String(kDefaultFace));
    f.setPointSizeF(8.25);
    setFont(f);
    ensureInputGate();
}

void Control::setTwipsGeometry(double left, double top, double width, double height) {
    twips::setGeometry(this, left, top, width, height);
    twLeft_ = left;
    twTop_ = top;
    twWidth_ = width;
    twHeight_ = height;
    placed_ = geometry();
}
void Control::moveTwips(double left, double top) {
    setTwipsGeometry(left, top, widthTwips(), heightTwips());
}
void Control::resizeTwips(double width, double height) {
    setTwipsGeometry(leftTwips(), topTwips(), width, height);
}
double Control::leftTwips() const {
    return x() == placed_.x() ? twLeft_ : twips::fromPixelsX(x());
}
double Control::topTwips() const {
    return y() == placed_.y() ? twTop_ : twips::fromPixelsY(y());
}
double Control::widthTwips() const {
    return width() == placed_.width() ? twWidth_ : twips::fromPixelsX(width());
}
double Control::heightTwips() const {
    return height() == placed_.height() ? twHeight_ : twips::fromPixelsY(height());
}
bool Control::visibleFlag() const {
    return ::visibleFlag(this);
}

void Control::setForeColor(quint32 bgr) {
    fore_ = vbColor(bgr);
    appearanceChanged();
}
void Control::setBackColor(quint32 bgr) {
    back_ = vbColor(bgr);
    transparent_ = false;
    appearanceChanged();
}
void Control::setTransparent(bool on) {
    transparent_ = on;
    appearanceChanged();
}

void Control::setFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}
void Control::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}
void Control::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}
void Control::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}
void Control::setFontName(const QString &face) {
    QFont f = font();
    setFace(f, face);
    setFont(f);
}

void Control::click() {
    if (!hearsInput(this))
        return;
    // A handler may unload the window, and this control with it, while its
    // events run (a computation that keeps the window answering): the rest
    // of the click then goes nowhere.
    QPointer<Control> self(this);
    emit MouseDown(vbLeftButton, 0, 0, 0);
    if (!self)
        return;
    emit MouseUp(vbLeftButton, 0, 0, 0);
    if (!self)
        return;
    userClicked();
    emit Click();
}

void Control::becomeKeyboardButton(bool mouseToo) {
    keyboardButton_ = true;
    setFocusPolicy(mouseToo ? Qt::StrongFocus : Qt::TabFocus);
}

void Control::connectNotify(const QMetaMethod &signal) {
    if (!keyboardButton_ && clickMakesButton() &&
        signal == QMetaMethod::fromSignal(&Control::Click))
        becomeKeyboardButton();
    // A handler of MouseMove wants the moves with no button held too (a
    // picture that shows a preview while the pointer rests on it).
    if (signal == QMetaMethod::fromSignal(&Control::MouseMove))
        setMouseTracking(true);
    QWidget::connectNotify(signal);
}

void Control::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!keyboardButton_ || !press || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (e->isAutoRepeat())
        return;
    // The same handlers as a mouse click, the press included.
    QPointer<Control> self(this);
    click();
    // A click that covered its own control (a panel shown over it) hands the
    // focus on, so that the keyboard never rests on something out of sight.
    if (self && self->hasFocus() && !Form::isTabStop(self))
        self->focusNextChild();
}

// A press begun before the control went deaf gives no click once it hears
// again: its release was never heard.
void Control::changeEvent(QEvent *e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled() && pressed_) {
        pressed_ = false;
        update();
    }
    QWidget::changeEvent(e);
}

void Control::paintFocusFrame(QPainter &p, const QRect &r) const {
    if (!hasFocus())
        return;
    // Dark dashes on a white ring, two pixels wide: seen on every face colour.
    const QRectF ring = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(ring);
    QPen dashes(QColor(0x10, 0x10, 0x40), 2, Qt::CustomDashLine);
    dashes.setDashPattern({1.5, 1.5});
    p.setPen(dashes);
    p.drawRect(ring);
    p.restore();
}

void Control::mousePressEvent(QMouseEvent *e) {
    pressed_ = true;
    update();
    const QPointF p = e->position();
    emit MouseDown(buttonMask(e->button()), shiftMask(e->modifiers()),
                   twips::fromPixelsX(int(p.x())), twips::fromPixelsY(int(p.y())));
}

void Control::mouseReleaseEvent(QMouseEvent *e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    const QPointF p = e->position();
    emit MouseUp(buttonMask(e->button()), shiftMask(e->modifiers()), twips::fromPixelsX(int(p.x())),
                 twips::fromPixelsY(int(p.y())));
    if (wasPressed && rect().contains(p.toPoint())) {
        userClicked();
        emit Click();
    }
}

void Control::mouseDoubleClickEvent(QMouseEvent *) {
    emit DblClick();
}

void Control::mouseMoveEvent(QMouseEvent *e) {
    const QPointF p = e->position();
    emit MouseMove(buttonsMask(e->buttons()), shiftMask(e->modifiers()),
                   twips::fromPixelsX(int(p.x())), twips::fromPixelsY(int(p.y())));
}

void Control::paintEvent(QPaintEvent *) {
    if (transparent_)
        return;
    QPainter p(this);
    p.fillRect(rect(), back_);
}

void Control::forwardMouse(QWidget *inner) {
    inner->installEventFilter(this);
}

bool Control::eventFilter(QObject *o, QEvent *e) {
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        pressed_ = true;
        emit MouseDown(buttonMask(m->button()), shiftMask(m->modifiers()),
                       twips::fromPixelsX(int(m->position().x())),
                       twips::fromPixelsY(int(m->position().y())));
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(e);
        const bool wasPressed = pressed_;
        pressed_ = false;
        emit MouseUp(buttonMask(m->button()), shiftMask(m->modifiers()),
                     twips::fromPixelsX(int(m->position().x())),
                     twips::fromPixelsY(int(m->position().y())));
        if (wasPressed && w->rect().contains(m->position().toPoint()))
            emit Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

void onClick(std::initializer_list<Control *> controls, const std::function<void()> &handler) {
    for (Control *c : controls) {
        QObject::connect(c, &Control::Click, c, handler);
        c->setCursor(Qt::PointingHandCursor);
    }
}

// ---------------------------------------------------------------- Label

Label::Label(QWidget *parent, const QString &caption) : Control(parent), caption_(caption) {
    transparent_ = true;
}

void Label::setCaption(const QString &c) {
    if (c == caption_)
        return;
    caption_ = c;
    update();
}
void Label::setCaption(std::string_view bytes) {
    setCaption(fromCp1252(bytes));
}

void Label::setAlignment(Align a) {
    align_ = a;
    update();
}
void Label::setBorder(bool on) {
    border_ = on;
    update();
}

void Label::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    QRect r = rect();
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(2, 1, -2, -1);
    }
    p.setPen(isEnabled() ? fore_ : QColor(0x80, 0x80, 0x80));
    p.setFont(font());
    // A label one line high shows its caption on that line; a taller one
    // wraps at word boundaries.
    const bool wrap = r.height() >= 2 * QFontMetrics(font()).lineSpacing();
    int flags = (wrap ? Qt::TextWordWrap : 0) | Qt::AlignTop;
    flags |= align_ == AlignCenter  ? Qt::AlignHCenter
             : align_ == AlignRight ? Qt::AlignRight
                                    : Qt::AlignLeft;
    // The focus frame goes under the caption: a caption that fills its label
    // stays readable where the frame meets it.
    const QString text = upToNul(caption_);
    QRect drawn = p.boundingRect(r, flags, text);
    if (keyboardButton()) {
        // A caption that leaves room in its label stands clear of the edges,
        // so that the focus frame rings the words instead of crossing them.
        const int dx = align_ == AlignLeft ? std::clamp(r.right() - drawn.right(), 0, kFrameRoomX)
                       : align_ == AlignRight ? -std::clamp(drawn.left() - r.left(), 0, kFrameRoomX)
                                              : 0;
        const int dy = std::clamp((r.height() - drawn.height()) / 2, 0, kFrameRoomY);
        r.translate(dx, dy);
        drawn.translate(dx, dy);
    }
    paintFocusFrame(p, drawn.adjusted(-4, -2, 3, 1).intersected(rect().adjusted(0, 0, -1, -1)));
    p.drawText(r, flags, text);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget *parent, bool multiLine) : Control(parent), multi_(multiLine) {
    back_ = Qt::white;
    QWidget *inner = nullptr;
    if (multi_) {
        auto *bounded = new BoundedPlainTextEdit(this);
        bounded->onCut = [this] { emit PasteCut(); };
        area_ = bounded;
        area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control, as in every box of these windows.
        area_->setTabChangesFocus(true);
        connect(area_, &QPlainTextEdit::textChanged, this,
                [this] { userEdited(typedAreaText(area_)); });
        inner = area_->viewport();
        area_->installEventFilter(this);
    } else {
        line_ = new QLineEdit(this);
        connect(line_, &QLineEdit::textEdited, this, [this](const QString &t) { userEdited(t); });
        inner = line_;
    }
    inner->installEventFilter(this);
    applyColours();
}

std::string TextBox::textBytes() const {
    return toCp1252(text_);
}

void TextBox::setText(const QString &t) {
    const QString v = upToNul(t);
    if (v == text_)
        return;
    text_ = v;
    writing_ = true;
    if (line_) {
        line_->setText(v);
        line_->setCursorPosition(0);
    } else {
        area_->setPlainText(forDisplay(v));
        QTextCursor c = area_->textCursor();
        c.movePosition(QTextCursor::Start);
        area_->setTextCursor(c);
    }
    writing_ = false;
    emit Change();
}

void TextBox::setText(std::string_view bytes) {
    setText(fromCp1252(bytes));
}

void TextBox::userEdited(const QString &t) {
    if (writing_)
        return;
    if (t == forDisplay(text_) && !line_)
        return;
    if (t == text_)
        return;
    text_ = t;
    emit Change();
}

void TextBox::setLocked(bool on) {
    if (line_) {
        line_->setReadOnly(on);
        return;
    }
    area_->setReadOnly(on);
    // A locked text is still read with the keyboard: the arrows move through
    // it and a selection can be copied.
    if (on)
        area_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBox::setCaptionOnly(bool on) {
    captionOnly_ = on;
    setLocked(on);
    if (area_ && on)
        area_->setTextInteractionFlags(Qt::NoTextInteraction);
    editor()->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
    if (on && editor()->hasFocus())
        editor()->clearFocus();
}

bool TextBox::locked() const {
    return line_ ? line_->isReadOnly() : area_->isReadOnly();
}

void TextBox::setBorder(bool on) {
    if (line_)
        line_->setFrame(on);
    else
        area_->setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::setAlignment(Qt::Alignment a) {
    if (line_)
        line_->setAlignment(a);
}

void TextBox::setVerticalScrollBar(bool on) {
    if (area_)
        area_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TextBox::setMaxLength(int n) {
    if (line_)
        line_->setMaxLength(n > 0 ? n : 32767);
    else
        static_cast<BoundedPlainTextEdit *>(area_)->maxLength = std::max(0, n);
}

QString pasteCutLine(const QString &boxName, int bound, const QString &boxKind) {
    return boxName + QStringLiteral(": the paste was cut after its first ") +
           QString::fromStdString(NumText(bound)) + QStringLiteral(" characters, as many as the ") +
           boxKind + QStringLiteral(" takes.");
}

void TextBox::setFocusToBox() {
    if (line_)
        line_->setFocus();
    else
        area_->setFocus();
}

QWidget *TextBox::editor() const {
    return line_ ? static_cast<QWidget *>(line_) : static_cast<QWidget *>(area_);
}

void TextBox::resizeEvent(QResizeEvent *) {
    editor()->setGeometry(rect());
}

void TextBox::changeEvent(QEvent *e) {
    if (e->type() == QEvent::FontChange)
        applyColours();
    Control::changeEvent(e);
}

void TextBox::applyColours() {
    QPalette pal = editor()->palette();
    pal.setColor(QPalette::Base, back_);
    pal.setColor(QPalette::Text, fore_);
    editor()->setPalette(pal);
    editor()->setFont(font());
}

bool TextBox::eventFilter(QObject *o, QEvent *e) {
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o == editor())
            emit GotFocus();
        break;
    case QEvent::FocusOut:
        if (o == editor())
            emit LostFocus();
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (!k->text().isEmpty())
            emit KeyPress(k->text().at(0).unicode());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return Control::eventFilter(o, e);
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(QWidget *parent, Qt::Orientation o)
    : Control(parent), bar_(new QScrollBar(o, this)) {
    bar_->setRange(0, 32767);
    bar_->setTracking(false);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v == last_)
            return;
        last_ = v;
        emit Change();
    });
    connect(bar_, &QScrollBar::sliderMoved, this, [this](int) { emit Scroll(); });
}

int ScrollBar::value() const {
    return bar_->value();
}
void ScrollBar::setValue(int v) {
    bar_->setValue(v);
}
void ScrollBar::setMin(int v) {
    bar_->setMinimum(v);
    last_ = bar_->value();
}
void ScrollBar::setMax(int v) {
    bar_->setMaximum(v);
    last_ = bar_->value();
}
int ScrollBar::min() const {
    return bar_->minimum();
}
int ScrollBar::max() const {
    return bar_->maximum();
}
void ScrollBar::setSmallChange(int v) {
    bar_->setSingleStep(v);
}
void ScrollBar::setLargeChange(int v) {
    bar_->setPageStep(v);
}
void ScrollBar::resizeEvent(QResizeEvent *) {
    bar_->setGeometry(rect());
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(QWidget *parent) : Control(parent), list_(new QListWidget(this)) {
    back_ = Qt::white;
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { emit Click(); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { emit DblClick(); });
}

void ListBox::addItem(const QString &item) {
    list_->addItem(item);
}
void ListBox::addItem(std::string_view bytes) {
    list_->addItem(fromCp1252(bytes));
}
void ListBox::removeItem(int index) {
    if (index >= 0 && index < list_->count())
        delete list_->takeItem(index);
}
void ListBox::clear() {
    list_->clear();
}
int ListBox::listCount() const {
    return list_->count();
}
QString ListBox::list(int index) const {
    const QListWidgetItem *it = list_->item(index);
    return it ? it->text() : QString();
}
int ListBox::listIndex() const {
    return list_->currentRow();
}
void ListBox::setListIndex(int index) {
    list_->setCurrentRow(index);
}
QString ListBox::text() const {
    return list(listIndex());
}
void ListBox::resizeEvent(QResizeEvent *) {
    list_->setGeometry(rect());
}

void ListBox::appearanceChanged() {
    QPalette pal = list_->palette();
    pal.setColor(QPalette::Base, back_);
    pal.setColor(QPalette::Text, fore_);
    list_->setPalette(pal);
}

// ---------------------------------------------------------------- Timer

TimerControl::TimerControl(QObject *parent) : QObject(parent), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { emit Timer(); });
}

void TimerControl::setInterval(int ms) {
    interval_ = std::max(0, ms);
    rearm();
}

void TimerControl::setEnabled(bool on) {
    enabled_ = on;
    rearm();
}

void TimerControl::rearm() {
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
    else
        timer_->stop();
}
