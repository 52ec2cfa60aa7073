#include "platform/scrolling_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/text_bytes.h"

namespace {
constexpr int kWrapFlags = Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft;
} // namespace

ScrollingLabel::ScrollingLabel(QWidget *parent, const QString &caption)
    : Label(parent, caption), bar_(new QScrollBar(Qt::Vertical, this)) {
    bar_->hide();
    // Reachable from the keyboard while it is shown: arrows and page keys
    // move the lines.
    bar_->setFocusPolicy(Qt::TabFocus);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
}

int ScrollingLabel::textWidth(bool withBar) const {
    return std::max(1, width() - (withBar ? bar_->sizeHint().width() : 0));
}

int ScrollingLabel::neededHeight(int width) const {
    return QFontMetrics(font())
        .boundingRect(QRect(0, 0, width, 1000000), kWrapFlags, upToNul(caption()))
        .height();
}

ScrollingLabel::Fitted ScrollingLabel::now() const {
    return {caption(), font(), size()};
}

// The caption is written by Label's own routine, which tells no one: a
// change is found here, where the bar is read or drawn.
void ScrollingLabel::fitIfChanged() const {
    if (now() != fitted_)
        const_cast<ScrollingLabel *>(this)->refit();
}

QRect ScrollingLabel::textArea() const {
    fitIfChanged();
    const int w = textWidth(scrolls());
    return {0, 0, w, std::max(height(), neededHeight(w))};
}

bool ScrollingLabel::scrolls() const {
    fitIfChanged();
    return !bar_->isHidden();
}

void ScrollingLabel::refit() {
    fitted_ = now();
    const bool needs = neededHeight(textWidth(false)) > height();
    bar_->setVisible(needs);
    const int barWidth = bar_->sizeHint().width();
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    const int over = needs ? std::max(0, neededHeight(textWidth(true)) - height()) : 0;
    const int line = QFontMetrics(font()).lineSpacing();
    bar_->setRange(0, over);
    bar_->setSingleStep(line);
    bar_->setPageStep(std::max(line, height() - line));
    if (!needs)
        bar_->setValue(0);
    update();
}

void ScrollingLabel::resizeEvent(QResizeEvent *e) {
    Label::resizeEvent(e);
    refit();
}

void ScrollingLabel::wheelEvent(QWheelEvent *e) {
    if (!scrolls()) {
        Label::wheelEvent(e);
        return;
    }
    bar_->setValue(bar_->value() - e->angleDelta().y() / 120 * bar_->singleStep());
    e->accept();
}

void ScrollingLabel::paintEvent(QPaintEvent *) {
    fitIfChanged();
    QPainter p(this);
    if (!transparent())
        p.fillRect(rect(), backColor());
    p.setPen(isEnabled() ? foreColor() : QColor(0x80, 0x80, 0x80));
    p.setFont(font());
    p.setClipRect(QRect(0, 0, textWidth(scrolls()), height()));
    p.drawText(textArea().translated(0, -bar_->value()), kWrapFlags, upToNul(caption()));
}
