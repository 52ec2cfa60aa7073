#include "platform/form.h"

#include "platform/forms.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {
// What the title bar and borders take of a window's outer size, in twips:
// 4 pixels of border each side, 22 pixels of title bar.
constexpr double kFrameWidthTw = 120;
constexpr double kFrameHeightTw = 450;
} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QFont f = font();
    if (!uiFontFamily().isEmpty())
        f.setFamily(uiFontFamily());
    f.setPointSizeF(8.25);
    setFont(f);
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
    if (e->type() == QEvent::WindowActivate)
        Forms::noteSystemActivation(this);
    return QWidget::event(e);
}
