#include "platform/scrolling_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/text_bytes.h"

namespace {
constexpr int kWrapFlags = Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft;

// The height of one line in whole pixels: a laid-out line's, rounded up, or
// the font's line spacing where that is more.
int lineStepOf(const QFont &font) {
    QTextLayout probe(QStringLiteral("X"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(1000);
    probe.endLayout();
    return std::max({1, QFontMetrics(font).lineSpacing(), int(std::ceil(line.height()))});
}

// The caption's lines as they are drawn: wrapped at word boundaries across
// the width, a line end starting a new line.
struct Lines {
    QString text;
    QTextLayout layout;
    Lines(const QString &caption, const QFont &font, int width) : text(caption) {
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(text);
        layout.setFont(font);
        QTextOption wrap(Qt::AlignLeft);
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        // One line spacing apart, in whole pixels, so that scrolling by it
        // always lands on a line's top.
        step = lineStepOf(font);
        layout.beginLayout();
        int y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += step;
        }
        layout.endLayout();
    }
    int step = 1;
    int height() const { return layout.lineCount() * step; }
    int top(int i) const { return i * step; }
};
} // namespace

ScrollingLabel::ScrollingLabel(QWidget *parent, const QString &caption)
    : Label(parent, caption), bar_(new QScrollBar(Qt::Vertical, this)) {
    bar_->hide();
    // Reachable from the keyboard while it is shown: arrows and page keys
    // move the lines.
    bar_->setFocusPolicy(Qt::TabFocus);
    // A drag of the bar stops at whole lines.
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        const int line = lineStep();
        if (v % line != 0 && v != bar_->maximum())
            bar_->setValue((v + line / 2) / line * line);
        update();
    });
}

int ScrollingLabel::textWidth(bool withBar) const {
    return std::max(1, width() - (withBar ? bar_->sizeHint().width() : 0));
}

int ScrollingLabel::neededHeight(int width) const {
    const int bounding =
        QFontMetrics(font())
            .boundingRect(QRect(0, 0, width, 1000000), kWrapFlags, upToNul(caption()))
            .height();
    return std::max(bounding, Lines(upToNul(caption()), font(), width).height());
}

int ScrollingLabel::lineStep() const {
    return lineStepOf(font());
}

// Only whole lines are shown: the height of as many as the label holds.
int ScrollingLabel::shownHeight() const {
    const int line = lineStep();
    return std::max(line, height() / line * line);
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
    const int line = lineStep();
    // Scrolled a line at a time, to where the last line is shown whole.
    int over = needs ? std::max(0, neededHeight(textWidth(true)) - shownHeight()) : 0;
    over = (over + line - 1) / line * line;
    bar_->setRange(0, over);
    bar_->setSingleStep(line);
    bar_->setPageStep(std::max(line, shownHeight() - line));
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
    const QColor pen = isEnabled() ? foreColor() : QColor(0x80, 0x80, 0x80);
    p.setPen(pen);
    p.setFont(font());
    const int width = textWidth(scrolls());
    const int top = bar_->value();
    const int foot = top + (scrolls() ? shownHeight() : height());
    const Lines lines(upToNul(caption()), font(), width);
    const QTextLayout &layout = lines.layout;
    // The lines that stand whole in view; where more follow below, the last
    // of them ends in a mark that says so (shortened to make room for it).
    int last = -1;
    for (int i = 0; i < layout.lineCount(); ++i)
        if (lines.top(i) >= top && (lines.top(i) + lines.step <= foot || !scrolls()))
            last = i;
    const bool more = scrolls() && last + 1 < layout.lineCount();
    const QFontMetrics fm(font());
    const int markWidth = fm.ascent() * 3 / 4;
    for (int i = 0; i <= last; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (lines.top(i) < top)
            continue;
        const QPointF at(0, lines.top(i) - top);
        if (!(more && i == last)) {
            line.draw(&p, QPointF(0, -top)); // at its own place, scrolled
            continue;
        }
        const QString words = lines.text.mid(line.textStart(), line.textLength()).trimmed();
        const QString shown = fm.elidedText(words, Qt::ElideRight, width - markWidth - 4);
        p.drawText(QRectF(0, at.y(), width - markWidth - 2, lines.step),
                   Qt::AlignLeft | Qt::AlignTop, shown);
        // A small arrow pointing down: more lines below.
        const double h = markWidth * 0.6;
        const double x = width - markWidth - 1, y = at.y() + (fm.ascent() - h) / 2 + 1;
        const QPointF arrow[] = {{x, y}, {x + markWidth, y}, {x + markWidth / 2.0, y + h}};
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pen);
        p.drawPolygon(arrow, 3);
        p.restore();
    }
}
