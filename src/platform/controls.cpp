#include "platform/controls.h"

#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/text_bytes.h"
#include "platform/twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <cmath>

namespace {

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

// The grey of the original's button faces and dialogs.
const QColor kFace(0xC0, 0xC0, 0xC0);

void bevel(QPainter &p, const QRect &r, int width, bool raised) {
    const QColor light = raised ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    const QColor dark = raised ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    for (int i = 0; i < width; ++i) {
        const QRect q = r.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(light);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(dark);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    }
}

QString upToNul(const QString &t) {
    const qsizetype n = t.indexOf(QChar(0));
    return n < 0 ? t : t.left(n);
}

// The edit box shows CR LF pairs (and lone CRs) as line breaks.
QString forDisplay(const QString &t) {
    QString s = t;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// ---------------------------------------------------------------- Control

Control::Control(QWidget *parent) : QWidget(parent), fore_(Qt::black), back_(kFace) {
    QFont f = font();
    if (!uiFontFamily().isEmpty())
        f.setFamily(uiFontFamily());
    f.setPointSizeF(8.25);
    setFont(f);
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
    const QString family = screenFamily(face);
    f.setFamily(family.isEmpty() ? face : family);
    setFont(f);
}

void Control::click() {
    emit MouseDown(vbLeftButton, 0, 0, 0);
    emit MouseUp(vbLeftButton, 0, 0, 0);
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
    QRect drawn;
    p.drawText(r, flags, upToNul(caption_), &drawn);
    paintFocusFrame(p, drawn.adjusted(-4, -2, 3, 1).intersected(rect().adjusted(0, 0, -1, -1)));
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget *parent, bool multiLine) : Control(parent), multi_(multiLine) {
    back_ = Qt::white;
    QWidget *inner = nullptr;
    if (multi_) {
        area_ = new QPlainTextEdit(this);
        area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Tab moves on to the next control, as in every box of these windows.
        area_->setTabChangesFocus(true);
        connect(area_, &QPlainTextEdit::textChanged, this,
                [this] { userEdited(area_->toPlainText()); });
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

// ---------------------------------------------------------------- PictureBox

namespace {

void drawDrops(QPainter &p, QPointF from, double angle0, double angle1, double reach, int n) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x8E, 0xE6, 200));
    for (int i = 0; i < n; ++i) {
        const double a = angle0 + (angle1 - angle0) * i / std::max(1, n - 1);
        for (int k = 1; k <= 4; ++k) {
            const double d = reach * k / 4.0;
            const double r = 1.2 + 0.5 * k;
            p.drawEllipse(QPointF(from.x() + d * std::cos(a), from.y() - d * std::sin(a)), r, r);
        }
    }
}

void drawKind(QPainter &p, const QRectF &r, PictureBox::Kind kind) {
    const double w = r.width(), h = r.height();
    const double s = std::min(w, h);
    switch (kind) {
    case PictureBox::Dripline: {
        QLinearGradient soil(r.topLeft(), r.bottomLeft());
        soil.setColorAt(0, QColor(0xE8, 0xF4, 0xFF));
        soil.setColorAt(0.55, QColor(0xD9, 0xEE, 0xD0));
        soil.setColorAt(0.56, QColor(0x9C, 0x7A, 0x54));
        soil.setColorAt(1, QColor(0x7A, 0x5C, 0x3C));
        p.fillRect(r, soil);
        const double y = r.top() + h * 0.52;
        p.setPen(
            QPen(QColor(0x20, 0x20, 0x20), std::max(3.0, s * 0.05), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.06, y), QPointF(r.right() - w * 0.06, y));
        p.setPen(Qt::NoPen);
        for (int i = 1; i <= 5; ++i) {
            const double x = r.left() + w * (0.06 + 0.88 * i / 6.0);
            p.setBrush(QColor(0x50, 0x50, 0x50));
            p.drawRect(QRectF(x - 3, y - 4, 6, 8));
            p.setBrush(QColor(0x3A, 0x8E, 0xE6));
            p.drawEllipse(QPointF(x, y + s * 0.09), 2.5, 3.5);
            p.setBrush(QColor(0x5B, 0x86, 0xB0, 120));
            p.drawEllipse(QPointF(x, y + s * 0.2), s * 0.08, s * 0.03);
        }
        break;
    }
    case PictureBox::Micro: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xF2, 0xF8, 0xFF));
        g.setColorAt(0.75, QColor(0xDD, 0xF0, 0xD8));
        g.setColorAt(0.76, QColor(0x8F, 0xB8, 0x6A));
        g.setColorAt(1, QColor(0x6E, 0x99, 0x4E));
        p.fillRect(r, g);
        const QPointF head(r.center().x(), r.top() + h * 0.45);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(2.0, s * 0.025)));
        p.drawLine(head, QPointF(head.x(), r.top() + h * 0.85));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1F, 0x4E, 0x9A));
        p.drawRoundedRect(QRectF(head.x() - s * 0.04, head.y() - s * 0.06, s * 0.08, s * 0.08), 2,
                          2);
        drawDrops(p, head, 0.15, 3.0, s * 0.38, 9);
        break;
    }
    case PictureBox::Sprinkler: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xE6, 0xF2, 0xFF));
        g.setColorAt(0.7, QColor(0xF4, 0xEC, 0xC8));
        g.setColorAt(0.71, QColor(0xB8, 0xA0, 0x60));
        g.setColorAt(1, QColor(0x98, 0x80, 0x48));
        p.fillRect(r, g);
        const QPointF top(r.left() + w * 0.3, r.top() + h * 0.42);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), std::max(3.0, s * 0.035)));
        p.drawLine(top, QPointF(top.x(), r.top() + h * 0.9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB0, 0x70, 0x20));
        p.drawRect(QRectF(top.x() - s * 0.05, top.y() - s * 0.05, s * 0.1, s * 0.07));
        QPainterPath jet;
        jet.moveTo(top);
        jet.quadTo(QPointF(top.x() + w * 0.35, top.y() - h * 0.35),
                   QPointF(r.right() - w * 0.05, r.top() + h * 0.68));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x3A, 0x8E, 0xE6), 2, Qt::DotLine));
        p.drawPath(jet);
        break;
    }
    case PictureBox::Lawn: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xEE, 0xF7, 0xFF));
        g.setColorAt(0.65, QColor(0xDD, 0xF2, 0xE0));
        g.setColorAt(0.66, QColor(0x5F, 0xA8, 0x45));
        g.setColorAt(1, QColor(0x3E, 0x82, 0x2E));
        p.fillRect(r, g);
        const QPointF head(r.center().x(), r.top() + h * 0.62);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawRect(QRectF(head.x() - s * 0.035, head.y(), s * 0.07, s * 0.1));
        drawDrops(p, head, 0.35, 2.8, s * 0.42, 11);
        break;
    }
    case PictureBox::Landscape: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xCF, 0xE6, 0xF7));
        g.setColorAt(0.55, QColor(0xEA, 0xF5, 0xE6));
        g.setColorAt(0.56, QColor(0x8C, 0xC0, 0x6C));
        g.setColorAt(1, QColor(0x4F, 0x8A, 0x3A));
        p.fillRect(r, g);
        p.setPen(QPen(QColor(0x3F, 0x73, 0x2C, 140), 1.5));
        const QPointF vanish(r.left() + w * 0.65, r.top() + h * 0.55);
        for (int i = -8; i <= 16; ++i)
            p.drawLine(vanish, QPointF(r.left() + w * (i / 8.0), r.bottom()));
        break;
    }
    case PictureBox::Pipe: {
        p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
        p.setBrush(QColor(0xFF, 0xFF, 0xFF));
        p.drawEllipse(r.center(), s * 0.35, s * 0.35);
        p.setBrush(QColor(0xCC, 0xE4, 0xFF));
        p.drawEllipse(r.center(), s * 0.27, s * 0.27);
        break;
    }
    case PictureBox::Film: {
        p.fillRect(r, QColor(0x18, 0x18, 0x18));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        const double hole = std::max(4.0, h * 0.06);
        for (double x = r.left() + hole; x < r.right() - hole; x += hole * 2.2) {
            p.drawRect(QRectF(x, r.top() + hole * 0.5, hole, hole * 0.8));
            p.drawRect(QRectF(x, r.bottom() - hole * 1.3, hole, hole * 0.8));
        }
        p.setBrush(QColor(0x30, 0x50, 0x70));
        p.drawRect(r.adjusted(w * 0.08, hole * 2, -w * 0.08, -hole * 2));
        break;
    }
    default:
        break;
    }
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : Control(parent) {}

void PictureBox::setPlaceholder(Kind kind, const QString &label) {
    kind_ = kind;
    label_ = label;
    update();
}

void PictureBox::setBorder(bool on) {
    border_ = on;
    update();
}

void PictureBox::setDrawing(std::function<void(QPainter &, const QRectF &)> draw) {
    draw_ = std::move(draw);
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    if (kind_ == Button) {
        // A raised, rounded face in the background's tint under a caption label.
        const QRectF f = r.adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(f.topLeft(), f.bottomLeft());
        g.setColorAt(0, back_.lighter(135));
        g.setColorAt(0.5, back_);
        g.setColorAt(1, back_.darker(118));
        p.setPen(QPen(back_.darker(160), 1));
        p.setBrush(g);
        p.drawRoundedRect(f, f.height() * 0.28, f.height() * 0.28);
        p.setPen(QPen(QColor(255, 255, 255, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(f.adjusted(1.5, 1.5, -1.5, -1.5), f.height() * 0.24, f.height() * 0.24);
    } else {
        if (!transparent_)
            p.fillRect(r, back_);
        drawKind(p, r, kind_);
        if (border_ && kind_ != Plain) {
            p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        } else if (border_) {
            p.setRenderHint(QPainter::Antialiasing, false);
            bevel(p, rect(), 1, false);
        }
    }
    if (draw_)
        draw_(p, r);
    if (!label_.isEmpty()) {
        p.setPen(kind_ == Film ? QColor(Qt::white) : fore_);
        p.setFont(font());
        p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, label_);
    }
    const int inset = kind_ == Button ? 5 : 3;
    paintFocusFrame(p, rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

Image::Image(QWidget *parent) : PictureBox(parent) {
    setBorder(false);
}

// ---------------------------------------------------------------- Frame

Frame::Frame(QWidget *parent, const QString &caption) : Control(parent), caption_(caption) {}

void Frame::setCaption(const QString &c) {
    caption_ = c;
    update();
}

void Frame::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(box);
    p.setPen(Qt::white);
    p.drawRect(box.adjusted(1, 1, 1, 1));
    if (!caption_.isEmpty()) {
        const int w = fm.horizontalAdvance(caption_) + 6;
        const QRect cap(6, 0, w, fm.height());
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
    updateMnemonic();
    update();
}

// A caption such as "&Square" underlines its S and answers Alt+S like a click.
void CommandButton::updateMnemonic() {
    const QKeySequence key = QKeySequence::mnemonic(caption_);
    if (key.isEmpty()) {
        delete mnemonic_;
        mnemonic_ = nullptr;
        return;
    }
    if (!mnemonic_) {
        mnemonic_ = new QShortcut(this);
        connect(mnemonic_, &QShortcut::activated, this, [this] {
            if (!isEnabled() || !isVisible())
                return;
            userClicked();
            emit Click();
        });
    }
    mnemonic_->setKey(key);
}

void CommandButton::paintButton(QPainter &p, int bevelWidth) {
    const QRect r = rect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, back_.lighter(112));
    g.setColorAt(1, back_.darker(106));
    p.fillRect(r, g);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    bevel(p, r.adjusted(1, 1, -1, -1), bevelWidth, !pressed());
    p.setFont(font());
    p.setPen(isEnabled() ? fore_ : QColor(0x80, 0x80, 0x80));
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
    bevelWidth_ = std::max(1, px);
    update();
}

void SSPanel::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    QRect r = rect();
    if (outer_ != None) {
        bevel(p, r, bevelWidth_, outer_ == Raised);
        r.adjust(bevelWidth_ + 1, bevelWidth_ + 1, -bevelWidth_ - 1, -bevelWidth_ - 1);
    }
    if (inner_ != None)
        bevel(p, r, 1, inner_ == Raised);
    if (!caption_.isEmpty()) {
        p.setFont(font());
        p.setPen(fore_);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption_);
    }
    paintFocusFrame(
        p, rect().adjusted(bevelWidth_ + 2, bevelWidth_ + 2, -bevelWidth_ - 3, -bevelWidth_ - 3));
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget *parent, const QString &caption)
    : Control(parent), caption_(caption) {
    setFocusPolicy(Qt::StrongFocus);
    transparent_ = true;
}

void OptionButton::setCaption(const QString &c) {
    caption_ = c;
    update();
}

void OptionButton::select(bool runClick) {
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
    if (runClick && !was)
        emit Click();
}

void OptionButton::setValue(bool v) {
    if (v) {
        select(true);
    } else if (value_) {
        value_ = false;
        update();
    }
}

void OptionButton::userClicked() {
    select(false);
}

void OptionButton::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Space) {
        userClicked();
        emit Click();
        return;
    }
    Control::keyPressEvent(e);
}

void OptionButton::paintEvent(QPaintEvent *e) {
    Control::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = std::min(height() - 2, 13);
    const QRectF dot(1.5, (height() - d) / 2.0, d, d);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(dot);
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(threeD_ ? QColor(0x00, 0x00, 0xC0) : QColor(Qt::black));
        p.drawEllipse(dot.adjusted(d * 0.28, d * 0.28, -d * 0.28, -d * 0.28));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    const QRect text = rect().adjusted(d + 6, 0, 0, 0);
    if (threeD_) {
        p.setPen(Qt::white);
        p.drawText(text.translated(1, 1), Qt::AlignVCenter | Qt::TextWordWrap, caption_);
    }
    p.setPen(isEnabled() ? fore_ : QColor(0x80, 0x80, 0x80));
    p.drawText(text, Qt::AlignVCenter | Qt::TextWordWrap, caption_);
    paintFocusFrame(p, text.adjusted(-2, 1, -1, -2));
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
    if (value_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0xA0, 0x00));
        p.drawRect(QRect(r.right() - 8, r.top() + 4, 4, 4));
    }
    paintFocusFrame(p, r.adjusted(4, 4, -5, -5));
}

// ---------------------------------------------------------------- Line

Line::Line(QWidget *parent) : Control(parent) {
    transparent_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    place();
}

void Line::setBorderColor(quint32 bgr) {
    colour_ = vbColor(bgr);
    update();
}

void Line::setBorderWidth(int px) {
    width_ = std::max(1, px);
    place();
}

void Line::place() {
    const int pad = width_ + 1;
    const int l = std::min(twips::toPixelsX(x1_), twips::toPixelsX(x2_)) - pad;
    const int t = std::min(twips::toPixelsY(y1_), twips::toPixelsY(y2_)) - pad;
    const int r = std::max(twips::toPixelsX(x1_), twips::toPixelsX(x2_)) + pad;
    const int b = std::max(twips::toPixelsY(y1_), twips::toPixelsY(y2_)) + pad;
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void Line::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour_, width_));
    const QPoint o = pos();
    p.drawLine(QPointF(twips::toPixelsX(x1_) - o.x(), twips::toPixelsY(y1_) - o.y()),
               QPointF(twips::toPixelsX(x2_) - o.x(), twips::toPixelsY(y2_) - o.y()));
}

// ---------------------------------------------------------------- Shape

Shape::Shape(QWidget *parent, Kind kind) : Control(parent), kind_(kind) {
    transparent_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShape(Kind k) {
    kind_ = k;
    update();
}
void Shape::setBorderColor(quint32 bgr) {
    border_ = vbColor(bgr);
    update();
}
void Shape::setBorderWidth(int px) {
    width_ = std::max(1, px);
    update();
}
void Shape::setFillColor(quint32 bgr) {
    fill_ = vbColor(bgr);
    filled_ = true;
    update();
}
void Shape::setFilled(bool on) {
    filled_ = on;
    update();
}

void Shape::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, width_));
    p.setBrush(filled_ ? QBrush(fill_) : QBrush(Qt::NoBrush));
    const double half = width_ / 2.0;
    QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    if (kind_ == Square || kind_ == Circle || kind_ == RoundedSquare) {
        const double s = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    }
    switch (kind_) {
    case Oval:
    case Circle:
        p.drawEllipse(r);
        break;
    case RoundedRectangle:
    case RoundedSquare:
        p.drawRoundedRect(r, std::min(r.width(), r.height()) * 0.15,
                          std::min(r.width(), r.height()) * 0.15);
        break;
    default:
        p.drawRect(r);
        break;
    }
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
