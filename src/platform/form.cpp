#include "platform/form.h"

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// The widget that takes the focus for a control: a text box's editor, a
// grid's table.
QWidget *focusTaker(QWidget *w) {
    if (auto *box = qobject_cast<TextBox *>(w))
        return box->editor();
    if (w && w->focusProxy())
        return w->focusProxy();
    return w;
}

// The control a focus widget belongs to: itself, or the text box or grid
// that holds it.
const QWidget *ownerControl(const QWidget *w) {
    if (qobject_cast<const Control *>(w) || qobject_cast<const Grid *>(w))
        return w;
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const Control *>(p) || qobject_cast<const Grid *>(p))
            return p;
    return w;
}

// Another widget lies over the middle of w, where a user would click it.
bool covered(const QWidget *w) {
    const QWidget *win = w->window();
    const QWidget *top = win->childAt(w->mapTo(win, w->rect().center()));
    return top && top != w && !w->isAncestorOf(top);
}

// A caption label inside a picture or panel that acts as the button: the
// keyboard stops at the button only.
bool captionOfButton(const QWidget *w) {
    if (!qobject_cast<const Label *>(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *c = qobject_cast<const Control *>(p); c && c->keyboardButton())
            return true;
    return false;
}

} // namespace

namespace {
// What the title bar and borders take of a window's outer size, in twips:
// 4 pixels of border each side, 22 pixels of title bar.
constexpr double kFrameWidthTw = 120;
constexpr double kFrameHeightTw = 450;
} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    setFont(windowFont());
}

Form::~Form() = default;

void Form::setTwipsSize(double width, double height) {
    widthTw_ = width;
    heightTw_ = height;
    const double frameW = borderless_ ? 0 : kFrameWidthTw;
    const double frameH = borderless_ ? 0 : kFrameHeightTw;
    const int w = std::max(1, twips::toPixelsX(width - frameW));
    const int h = std::max(1, twips::toPixelsY(height - frameH));
    setFixedSize(w, h);
}

void Form::setTwipsGeometry(double left, double top, double width, double height) {
    setTwipsSize(width, height);
    moveTwips(left, top);
}

void Form::moveTwips(double left, double top) {
    move(twips::toPixelsX(left), twips::toPixelsY(top));
}

double Form::leftTwips() const {
    return twips::fromPixelsX(x());
}
double Form::topTwips() const {
    return twips::fromPixelsY(y());
}

void Form::centreOnScreen() {
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    const int outerW = widthTw_ > 0 ? twips::toPixelsX(widthTw_) : frameGeometry().width();
    const int outerH = heightTw_ > 0 ? twips::toPixelsY(heightTw_) : frameGeometry().height();
    move(avail.left() + (avail.width() - outerW) / 2, avail.top() + (avail.height() - outerH) / 2);
}

void Form::setBackColor(quint32 bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Window, vbColor(bgr));
    setPalette(p);
}

void Form::setBorderless(bool on) {
    borderless_ = on;
    setWindowFlags(on ? Qt::Window | Qt::FramelessWindowHint | Qt::Tool : Qt::Window);
    if (widthTw_ > 0)
        setTwipsSize(widthTw_, heightTw_);
}

void Form::closeEvent(QCloseEvent *e) {
    if (unloading_) {
        e->accept();
        return;
    }
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    Forms::unload(this);
}

bool Form::event(QEvent *e) {
    if (e->type() == QEvent::WindowActivate) {
        Forms::noteSystemActivation(this);
        // A window that comes up takes the keyboard at its first stop. A focus
        // the window gave on purpose (a cell editor behind its grid) stays.
        QWidget *f = focusWidget();
        if (!f || !f->isVisible() || !f->isEnabled())
            focusFirstStop();
    }
    return QWidget::event(e);
}

void Form::setTabOrder(std::initializer_list<QWidget *> controls) {
    tabFirst_.assign(controls.begin(), controls.end());
}

bool Form::isTabStop(const QWidget *w) {
    if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
        w->focusProxy())
        return false;
    return !covered(ownerControl(w)) && !captionOfButton(w);
}

std::vector<QWidget *> Form::tabChain() const {
    std::vector<QWidget *> chain;
    auto add = [&chain](QWidget *w) {
        if (w && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            std::find(chain.begin(), chain.end(), w) == chain.end())
            chain.push_back(w);
    };
    for (const QPointer<QWidget> &w : tabFirst_)
        if (w)
            add(focusTaker(w.data()));
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        add(w);
    return chain;
}

void Form::focusFirstStop() {
    for (QWidget *w : tabChain())
        if (isTabStop(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool Form::focusNextPrevChild(bool next) {
    const std::vector<QWidget *> chain = tabChain();
    const int n = int(chain.size());
    if (n == 0)
        return true;
    QWidget *current = focusWidget();
    // Where the focus stands: its own place, or that of the control holding it.
    int at = -1;
    for (int i = 0; i < n && current && at < 0; ++i)
        if (chain[std::size_t(i)] == current)
            at = i;
    for (int i = 0; i < n && current && at < 0; ++i)
        if (chain[std::size_t(i)]->isAncestorOf(current))
            at = i;
    if (at < 0)
        at = next ? -1 : n;
    for (int step = 1; step <= n; ++step) {
        const int i = ((at + (next ? step : -step)) % n + n) % n;
        QWidget *w = chain[std::size_t(i)];
        if (isTabStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}
