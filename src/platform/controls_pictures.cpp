// Pictures, lines and shapes of our windows: the picture box with its drawn
// placeholders, the image, the line and the shape controls.
#include "platform/controls.h"

#include "platform/controls_paint.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using controls_paint::bevel;

// ---------------------------------------------------------------- PictureBox

namespace {

// Draws n rays of four drops each, spread evenly from angle0 to angle1. Angles are in radians,
// anticlockwise from the right: the sine is subtracted because y grows downwards.
void drawDrops(QPainter &p, QPointF from, double angle0, double angle1, double reach, int n) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x8E, 0xE6, 200));
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last ray exactly on angle1: nine rays from 0.15 to 3.0 stand
        // about 0.36 apart. The lower limit of 1 avoids a division by zero for a single ray.
        const double a = angle0 + (angle1 - angle0) * i / std::max(1, n - 1);
        for (int k = 1; k <= 4; ++k) {
            const double d = reach * k / 4.0;
            // The drops grow with their distance, from a radius of 1.7 at a quarter of the reach
            // to 3.2 at its end.
            const double r = 1.2 + 0.5 * k;
            p.drawEllipse(QPointF(from.x() + d * std::cos(a), from.y() - d * std::sin(a)), r, r);
        }
    }
}

// Places things by fractions of w and h, but sizes most of them by s, the shorter side, so that
// they keep their shape in a long or tall box. A kind without a case draws nothing. The pen and
// brush are left changed, so whatever is painted next must set its own.
void drawKind(QPainter &p, const QRectF &r, PictureBox::Kind kind) {
    const double w = r.width(), h = r.height();
    const double s = std::min(w, h);
    switch (kind) {
    case PictureBox::Dripline: {
        QLinearGradient soil(r.topLeft(), r.bottomLeft());
        soil.setColorAt(0, QColor(0xE8, 0xF4, 0xFF));
        // Two stops only 0.01 apart turn the smooth gradient into a sharp horizon; the other
        // scenes make theirs in the same way.
        soil.setColorAt(0.55, QColor(0xD9, 0xEE, 0xD0));
        soil.setColorAt(0.56, QColor(0x9C, 0x7A, 0x54));
        soil.setColorAt(1, QColor(0x7A, 0x5C, 0x3C));
        p.fillRect(r, soil);
        const double y = r.top() + h * 0.52;
        // The pipe is 5 percent of the shorter side but at least 3 pixels thick: 5 for a side of
        // 100, and 3 for any side below 60.
        p.setPen(
            QPen(QColor(0x20, 0x20, 0x20), std::max(3.0, s * 0.05), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + w * 0.06, y), QPointF(r.right() - w * 0.06, y));
        p.setPen(Qt::NoPen);
        for (int i = 1; i <= 5; ++i) {
            // Five points divide the pipe into six equal parts: the first lies at about 0.21 of
            // the width, and the third at 0.5, the middle.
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
        // From 0.15 to 3.0 radians is a little less than a half circle, so all the drops lie above
        // the head.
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
        // The riser stands at 30 percent of the width, which leaves the room on its right for the
        // jet.
        const QPointF top(r.left() + w * 0.3, r.top() + h * 0.42);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), std::max(3.0, s * 0.035)));
        p.drawLine(top, QPointF(top.x(), r.top() + h * 0.9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB0, 0x70, 0x20));
        p.drawRect(QRectF(top.x() - s * 0.05, top.y() - s * 0.05, s * 0.1, s * 0.07));
        QPainterPath jet;
        jet.moveTo(top);
        // The curve is pulled towards the middle point without reaching it. The jet ends at 68
        // percent of the height, just above the ground that begins at 70.
        jet.quadTo(QPointF(top.x() + w * 0.35, top.y() - h * 0.35),
                   QPointF(r.right() - w * 0.05, r.top() + h * 0.68));
        // The brush must be off, or the open path would be filled between its two ends.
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
        // The 25 lines end from one width left of the box to one width right of it, so that the
        // flat outer ones fill the sides too; what lies beyond the widget is clipped. Dividing by
        // 8.0 keeps the fractions that an integer division would drop.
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
        // The smaller circle is painted over the larger one and leaves a ring: with a side of 100
        // the radii are 35 and 27, a wall of 8.
        p.drawEllipse(r.center(), s * 0.27, s * 0.27);
        break;
    }
    case PictureBox::Film: {
        p.fillRect(r, QColor(0x18, 0x18, 0x18));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        // The lower limit also keeps the loop below moving: its step is 2.2 holes, which would be
        // zero in a box without height. At a height of 100 a hole is 6 wide and the next starts
        // 13.2 further on.
        const double hole = std::max(4.0, h * 0.06);
        for (double x = r.left() + hole; x < r.right() - hole; x += hole * 2.2) {
            p.drawRect(QRectF(x, r.top() + hole * 0.5, hole, hole * 0.8));
            p.drawRect(QRectF(x, r.bottom() - hole * 1.3, hole, hole * 0.8));
        }
        p.setBrush(QColor(0x30, 0x50, 0x70));
        // The hole rows reach 1.3 holes in from the top and bottom, so an inset of 2 holes keeps
        // the picture clear of them.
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

// The function is kept and called at every repaint, so whatever it refers to must live as long as
// the box or until another is set. An empty function takes the drawing away.
void PictureBox::setDrawing(std::function<void(QPainter &, const QRectF &)> draw) {
    draw_ = std::move(draw);
    update();
}

// Paints in layers, each over the last: background and scene, border, the caller's drawing, the
// label and the focus frame. The Button kind paints its own face and takes no notice of border_ or
// transparent_.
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
        // A scene gets a thin grey line. The branch after it is reached with a border only for
        // Plain, which gets a sunken bevel.
        if (border_ && kind_ != Plain) {
            p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            p.setBrush(Qt::NoBrush);
            // The half pixel puts the line on the centres of the pixels, where antialiasing does
            // not blur it over two rows.
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        } else if (border_) {
            p.setRenderHint(QPainter::Antialiasing, false);
            bevel(p, rect(), 1, false);
        }
    }
    // The drawing gets the painter as the steps above leave it, with antialiasing off after a
    // bevel, so it should set the pen, brush and hints it needs.
    if (draw_)
        draw_(p, r);
    if (!label_.isEmpty()) {
        const QRectF area = r.adjusted(4, 4, -4, -4);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        p.setFont(font());
        // A label over a drawing stands on a pale backing, so that the
        // drawing's lines never run through its letters.
        if (kind_ != Plain && kind_ != Button && kind_ != Film) {
            const QRectF text =
                QFontMetricsF(font()).boundingRect(area, flags, label_).adjusted(-2, -1, 2, 1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 225));
            p.drawRoundedRect(text.intersected(r), 2, 2);
        }
        // The film scene is dark, so its label is white and has no pale backing.
        p.setPen(kind_ == Film ? QColor(Qt::white) : fore_);
        p.drawText(area, flags, label_);
    }
    const int inset = kind_ == Button ? 5 : 3;
    paintFocusFrame(p, rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

Image::Image(QWidget *parent) : PictureBox(parent) {
    setBorder(false);
}

// ---------------------------------------------------------------- Line

Line::Line(QWidget *parent) : Control(parent) {
    transparent_ = true;
    // The widget is the whole rectangle round the line, so a slanting line would otherwise take
    // clicks meant for the controls beneath it.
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
    // The width decides the margin, so the geometry must be worked out again; a repaint alone
    // would clip a thicker line.
    place();
}

// Fits the widget round both ends, in whichever order they were given. The margin leaves room for
// the pen's thickness and its smoothed edge: a level line of width 1 at row 100 covers rows 98 to
// 102, a height of 5.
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
    // The ends are held in the parent's coordinates, so the widget's own position is taken off. A
    // line from column 50 with a margin of 2 has its widget at 48 and starts at column 2 inside
    // it.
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
    // Choosing a fill colour also turns the filling on, so a call of setFilled(false) has to come
    // after this one to last.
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
    // The pen is centred on the outline, so half its width is taken off each side to keep a thick
    // border inside the widget.
    const double half = width_ / 2.0;
    QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    if (kind_ == Square || kind_ == Circle || kind_ == RoundedSquare) {
        // The shape becomes the largest square that fits, in the middle: an area of 100 by 60
        // gives a square of 60 with 20 free on each side.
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
