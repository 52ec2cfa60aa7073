#include "platform/graph.h"

#include "common/datafiles.h"
#include "common/vbtext.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

AxisScale tidyScale(double lo, double hi, int maxTicks, bool includeZero) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (lo > hi)
        std::swap(lo, hi);
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (!(hi - lo > std::max(std::abs(lo), std::abs(hi)) * 1e-12)) {
        // One value only: a range around it (0 to 1 when it is 0).
        if (lo == 0 && hi == 0) {
            hi = 1;
        } else {
            const double d = std::max(std::abs(lo), std::abs(hi)) * 0.1;
            lo -= d;
            hi += d;
        }
    }
    maxTicks = std::max(1, maxTicks);
    const double rough = (hi - lo) / maxTicks;
    const double mag = std::pow(10.0, std::floor(std::log10(rough)));
    const double norm = rough / mag;
    double step = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10;
    step *= mag;
    AxisScale s;
    s.step = step;
    s.lo = std::floor(lo / step + 1e-9) * step;
    s.hi = std::ceil(hi / step - 1e-9) * step;
    if (s.hi <= s.lo)
        s.hi = s.lo + step;
    return s;
}

namespace {

// Colours of the data sets in turn.
const QColor kSetColours[] = {QColor(0x1F, 0x4E, 0xB4), QColor(0xC0, 0x30, 0x28),
                              QColor(0x2E, 0x8B, 0x3A), QColor(0x8E, 0x44, 0xAD),
                              QColor(0xD4, 0x7A, 0x10), QColor(0x10, 0x8C, 0x9C),
                              QColor(0x7A, 0x5A, 0x30), QColor(0x60, 0x60, 0x60)};

QColor setColour(int set) {
    return kSetColours[std::size_t(set - 1) % (sizeof kSetColours / sizeof kSetColours[0])];
}

double finiteOr0(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// An axis number: rounded to the step so that 0.1 * 3 reads "0.3", never "-0".
QString tickText(double v, double step) {
    double r = std::round(v / step) * step;
    if (std::abs(r) < step * 1e-9)
        r = 0;
    return QString::fromStdString(PlainText(r));
}

// The ticks of an axis from lo to hi at multiples of step.
std::vector<double> ticksOf(double lo, double hi, double step) {
    std::vector<double> t;
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double v = first + i * step;
        if (v > hi + step * 1e-9)
            break;
        t.push_back(v);
    }
    return t;
}

} // namespace

Graph::Graph(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeData();
    resize(433, 145);
}

// ---- titles ----

void Graph::setGraphTitle(const QString &t) {
    graphTitle_ = t;
}
void Graph::setLeftTitle(const QString &t) {
    leftTitle_ = t;
}
void Graph::setBottomTitle(const QString &t) {
    bottomTitle_ = t;
}

// ---- data ----

void Graph::resizeData() {
    const int oldPoints = int(labels_.size());
    const int oldSets = int(setHasXPos_.size());
    std::vector<double> values(std::size_t(numSets_) * numPoints_, 0.0);
    std::vector<double> xpos(values.size(), 0.0);
    for (int s = 1; s <= std::min(oldSets, numSets_); ++s)
        for (int p = 1; p <= std::min(oldPoints, numPoints_); ++p) {
            const std::size_t from = std::size_t(s - 1) * oldPoints + std::size_t(p - 1);
            values[at(s, p)] = values_[from];
            xpos[at(s, p)] = xpos_[from];
        }
    values_.swap(values);
    xpos_.swap(xpos);
    setHasXPos_.resize(std::size_t(numSets_), false);
    labels_.resize(std::size_t(numPoints_));
}

void Graph::setNumPoints(int n) {
    numPoints_ = std::clamp(n, 0, MaxPoints);
    if (std::size_t(numPoints_) * numSets_ > std::size_t(MaxPoints) * 20)
        numPoints_ = int(std::size_t(MaxPoints) * 20 / numSets_);
    resizeData();
    thisSet_ = thisPoint_ = 1;
}

void Graph::setNumSets(int n) {
    numSets_ = std::clamp(n, 1, MaxSets);
    if (std::size_t(numPoints_) * numSets_ > std::size_t(MaxPoints) * 20)
        numSets_ = int(std::size_t(MaxPoints) * 20 / std::max(1, numPoints_));
    resizeData();
    thisSet_ = thisPoint_ = 1;
}

bool Graph::setThisSet(int s) {
    if (s < 1 || s > numSets_)
        return false;
    thisSet_ = s;
    return true;
}

bool Graph::setThisPoint(int p) {
    if (p < 1 || p > numPoints_)
        return false;
    thisPoint_ = p;
    return true;
}

void Graph::advance() {
    if (!autoInc_)
        return;
    if (++thisPoint_ > numPoints_) {
        thisPoint_ = 1;
        if (++thisSet_ > numSets_)
            thisSet_ = 1;
    }
}

double Graph::GraphData() const {
    return currentValid() ? values_[at(thisSet_, thisPoint_)] : 0.0;
}

void Graph::setGraphData(double v) {
    if (!currentValid())
        return;
    values_[at(thisSet_, thisPoint_)] = v;
    advance();
}

QString Graph::LabelText() const {
    return currentValid() ? labels_[std::size_t(thisPoint_ - 1)] : QString();
}

void Graph::setLabelText(const QString &t) {
    if (!currentValid())
        return;
    labels_[std::size_t(thisPoint_ - 1)] = t;
    advance();
}

void Graph::setLabelText(const std::string &bytes) {
    setLabelText(QString::fromUtf8(cp1252ToUtf8(bytes)));
}

void Graph::setLabelText(const char *utf8) {
    setLabelText(QString::fromUtf8(utf8 ? utf8 : ""));
}

double Graph::XPosData() const {
    return currentValid() ? xpos_[at(thisSet_, thisPoint_)] : 0.0;
}

void Graph::setXPosData(double x) {
    if (!currentValid())
        return;
    xpos_[at(thisSet_, thisPoint_)] = x;
    setHasXPos_[std::size_t(thisSet_ - 1)] = true;
    advance();
}

void Graph::setAutoInc(bool on) {
    autoInc_ = on;
    if (on)
        thisSet_ = thisPoint_ = 1;
}

void Graph::resetData() {
    std::fill(values_.begin(), values_.end(), 0.0);
    std::fill(xpos_.begin(), xpos_.end(), 0.0);
    std::fill(setHasXPos_.begin(), setHasXPos_.end(), false);
    std::fill(labels_.begin(), labels_.end(), QString());
    thisSet_ = thisPoint_ = 1;
    firstData_ = 1;
}

double Graph::value(int set, int point) const {
    if (set < 1 || set > numSets_ || point < 1 || point > numPoints_)
        return 0.0;
    return values_[at(set, point)];
}

QString Graph::label(int point) const {
    if (point < 1 || point > numPoints_)
        return {};
    return labels_[std::size_t(point - 1)];
}

bool Graph::hasXPos(int set) const {
    return set >= 1 && set <= numSets_ && setHasXPos_[std::size_t(set - 1)];
}

double Graph::xPos(int set, int point) const {
    if (set < 1 || set > numSets_ || point < 1 || point > numPoints_)
        return 0.0;
    return xpos_[at(set, point)];
}

// ---- look ----

void Graph::setGraphType(int type) {
    graphType_ = type;
}
void Graph::setGridStyle(int style) {
    gridStyle_ = std::clamp(style, 0, 3);
}
void Graph::setYAxisStyle(int style) {
    yAxisStyle_ = std::clamp(style, 0, 2);
}
void Graph::setYAxisMin(double v) {
    yAxisMin_ = v;
    yAxisStyle_ = AxisUser;
}
void Graph::setYAxisMax(double v) {
    yAxisMax_ = v;
    yAxisStyle_ = AxisUser;
}
void Graph::setTickEvery(int n) {
    tickEvery_ = std::max(0, n);
}

void Graph::setFirstDataPoint(int p) {
    firstData_ = std::max(1, p);
}

void Graph::setDrawMode(int mode) {
    drawMode_ = mode;
    if (mode == DrawClear) {
        cleared_ = true;
        update();
    } else if (mode == DrawDraw || mode == DrawBlit) {
        redraw();
    }
}

void Graph::redraw() {
    cleared_ = false;
    update();
}

void Graph::setTwipsGeometry(int left, int top, int width, int height) {
    twips::setGeometry(this, left, top, width, height);
}

// ---- drawing ----

void Graph::paintOn(QPainter &p, const QRectF &r) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(r);
    p.fillRect(r, Qt::white);
    p.setFont(font());
    const QFontMetricsF fm(p.font(), p.device());
    const double line = fm.height();
    const double pad = line * 0.4;
    const double thin = std::max(1.0, line / 14.0);

    p.setPen(QPen(QColor(0x70, 0x70, 0x70), thin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(thin / 2, thin / 2, -thin / 2, -thin / 2));
    if (cleared_) {
        p.restore();
        return;
    }

    QRectF area = r.adjusted(pad, pad, -pad, -pad);
    if (!graphTitle_.isEmpty()) {
        QFont tf = p.font();
        tf.setBold(true);
        p.setFont(tf);
        p.setPen(Qt::black);
        const double h = QFontMetricsF(tf, p.device()).height();
        p.drawText(QRectF(area.left(), area.top(), area.width(), h), Qt::AlignCenter, graphTitle_);
        p.setFont(font());
        area.setTop(area.top() + h + pad * 0.5);
    }
    if (!bottomTitle_.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), area.bottom() - line, area.width(), line), Qt::AlignCenter,
                   bottomTitle_);
        area.setBottom(area.bottom() - line - pad * 0.25);
    }
    double leftTitleX = -1;
    if (!leftTitle_.isEmpty()) {
        leftTitleX = area.left();
        area.setLeft(area.left() + line + pad * 0.5);
    }

    // Vertical scale.
    const bool bars = graphType_ == Bar2D || graphType_ == Bar3D;
    double lo = 0, hi = 0;
    bool any = false;
    for (int s = 1; s <= numSets_; ++s)
        for (int i = firstData_; i <= numPoints_; ++i) {
            const double v = finiteOr0(values_[at(s, i)]);
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    const double plotHeightGuess = std::max(line, area.height() - 2 * line);
    const int maxTicks = std::clamp(int(plotHeightGuess / (line * 1.6)), 1, 10);
    AxisScale ys;
    if (yAxisStyle_ == AxisUser && yAxisMax_ > yAxisMin_) {
        ys = tidyScale(yAxisMin_, yAxisMax_, maxTicks);
        ys.lo = yAxisMin_;
        ys.hi = yAxisMax_;
    } else {
        ys = tidyScale(lo, hi, maxTicks, bars || yAxisStyle_ == AxisFixedOrigin);
    }
    const std::vector<double> yTicks = ticksOf(ys.lo, ys.hi, ys.step);
    double yLabelW = 0;
    for (double t : yTicks)
        yLabelW = std::max(yLabelW, fm.horizontalAdvance(tickText(t, ys.step)));

    // Horizontal scale: numbered points, or places when the sets carry them.
    bool xPlaces = false;
    double xlo = 0, xhi = 0;
    for (int s = 1; s <= numSets_; ++s) {
        if (!setHasXPos_[std::size_t(s - 1)])
            continue;
        for (int i = 1; i <= numPoints_; ++i) {
            const double x = finiteOr0(xpos_[at(s, i)]);
            xlo = xPlaces ? std::min(xlo, x) : x;
            xhi = xPlaces ? std::max(xhi, x) : x;
            xPlaces = true;
        }
    }
    xPlaces = xPlaces && numPoints_ > 0 && !bars;

    QRectF plot = area.adjusted(yLabelW + pad, line * 0.5, -fm.horizontalAdvance(QLatin1Char('0')),
                                -(line + pad * 0.5));
    if (plot.width() < 4 || plot.height() < 4) {
        p.restore();
        return;
    }
    if (leftTitleX >= 0) {
        p.save();
        p.setPen(Qt::black);
        p.translate(leftTitleX, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2 - line, 0, plot.height() + 2 * line, line),
                   Qt::AlignCenter, leftTitle_);
        p.restore();
    }

    auto yAt = [&](double v) {
        return plot.bottom() - (finiteOr0(v) - ys.lo) / (ys.hi - ys.lo) * plot.height();
    };
    const QColor gridColour(0xD0, 0xD0, 0xD0);
    const QColor axisColour(0x30, 0x30, 0x30);

    // Horizontal grid lines and the vertical axis numbers.
    for (double t : yTicks) {
        const double y = yAt(t);
        if (gridStyle_ & GridHorizontal) {
            p.setPen(QPen(gridColour, thin));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p.setPen(QPen(axisColour, thin));
        p.drawLine(QPointF(plot.left() - pad * 0.5, y), QPointF(plot.left(), y));
        p.drawText(QRectF(area.left(), y - line / 2, yLabelW, line),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(t, ys.step));
    }

    // Horizontal positions of the points.
    std::function<double(int, int)> xAt;
    const int n = numPoints_;
    const double slot = n > 0 ? plot.width() / n : plot.width();
    AxisScale xs;
    if (xPlaces) {
        xs = tidyScale(xlo, xhi,
                       std::clamp(int(plot.width() / (fm.horizontalAdvance("00000"))), 1, 12));
        xAt = [&, xs](int s, int i) {
            const double x = setHasXPos_[std::size_t(s - 1)] ? finiteOr0(xpos_[at(s, i)]) : i;
            return plot.left() + (x - xs.lo) / (xs.hi - xs.lo) * plot.width();
        };
    } else if (bars) {
        xAt = [&](int, int i) { return plot.left() + (i - 0.5) * slot; };
    } else {
        xAt = [&](int, int i) {
            return n <= 1 ? plot.center().x()
                          : plot.left() + (i - 1) * plot.width() / double(n - 1);
        };
    }

    // Marks and labels along the horizontal axis.
    p.setPen(QPen(axisColour, thin));
    const double labelTop = plot.bottom() + pad * 0.5;
    if (xPlaces) {
        for (double t : ticksOf(xs.lo, xs.hi, xs.step)) {
            const double x = plot.left() + (t - xs.lo) / (xs.hi - xs.lo) * plot.width();
            if (gridStyle_ & GridVertical) {
                p.setPen(QPen(gridColour, thin));
                p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
                p.setPen(QPen(axisColour, thin));
            }
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pad * 0.5));
            const QString text = tickText(t, xs.step);
            const double w = fm.horizontalAdvance(text);
            p.drawText(QRectF(x - w / 2 - 1, labelTop, w + 2, line), Qt::AlignCenter, text);
        }
    } else if (n > 0) {
        bool labelled = false;
        double widest = 0;
        for (int i = 1; i <= n; ++i) {
            const QString &l = labels_[std::size_t(i - 1)];
            labelled = labelled || !l.isEmpty();
            widest = std::max(widest, fm.horizontalAdvance(l));
        }
        if (!labelled)
            widest = fm.horizontalAdvance(QString::fromStdString(NumText(n)));
        const double spacing = n <= 1 ? plot.width() : (bars ? slot : plot.width() / (n - 1));
        int every = tickEvery_ > 0 ? tickEvery_ : 1;
        while (every < n && spacing * every < widest + fm.horizontalAdvance(QLatin1Char(' ')) * 2)
            every += tickEvery_ > 0 ? tickEvery_ : 1;
        for (int i = 1; i <= n; i += every) {
            const double x = xAt(1, i);
            if (gridStyle_ & GridVertical) {
                p.setPen(QPen(gridColour, thin));
                p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
                p.setPen(QPen(axisColour, thin));
            }
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pad * 0.5));
            // Unlabelled graphs number their points from 1, as the classic chart does.
            const QString text =
                labelled ? labels_[std::size_t(i - 1)] : QString::fromStdString(NumText(i));
            const double w = fm.horizontalAdvance(text);
            p.drawText(QRectF(x - w / 2 - 1, labelTop, w + 2, line), Qt::AlignCenter, text);
        }
    }

    // The data.
    p.save();
    p.setClipRect(plot.adjusted(-thin, -thin, thin, thin));
    if (bars && n > 0) {
        const double group = slot * 0.7;
        const double barW = group / numSets_;
        const double base = yAt(std::clamp(0.0, ys.lo, ys.hi));
        for (int s = 1; s <= numSets_; ++s) {
            const QColor c = setColour(s);
            p.setPen(QPen(c.darker(130), thin));
            p.setBrush(c);
            for (int i = firstData_; i <= n; ++i) {
                const double x = plot.left() + (i - 1) * slot + (slot - group) / 2 + (s - 1) * barW;
                const double y = yAt(std::clamp(values_[at(s, i)], ys.lo, ys.hi));
                p.drawRect(
                    QRectF(QPointF(x, std::min(y, base)), QPointF(x + barW, std::max(y, base))));
            }
        }
    } else if (n > 0) {
        const double width = std::max(1.5, line / 8.0);
        for (int s = 1; s <= numSets_; ++s) {
            const QColor c = setColour(s);
            QPainterPath path;
            for (int i = firstData_; i <= n; ++i) {
                const QPointF pt(xAt(s, i), yAt(values_[at(s, i)]));
                if (i == firstData_)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
            }
            p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            // Markers while the points stand apart.
            if (n == 1 || plot.width() / n > width * 6) {
                p.setBrush(c);
                const double m = width * 1.4;
                for (int i = firstData_; i <= n; ++i)
                    p.drawEllipse(QPointF(xAt(s, i), yAt(values_[at(s, i)])), m, m);
            }
        }
    }
    p.restore();

    // Axes over the data.
    p.setPen(QPen(axisColour, thin * 1.2));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const double zeroY = (ys.lo < 0 && ys.hi > 0) ? yAt(0) : plot.bottom();
    p.drawLine(QPointF(plot.left(), zeroY), QPointF(plot.right(), zeroY));
    if (zeroY != plot.bottom())
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.restore();
}

void Graph::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintOn(p, QRectF(rect()));
}

void Graph::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void Graph::mouseReleaseEvent(QMouseEvent *event) {
    if (pressed_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit Click();
    pressed_ = false;
}
