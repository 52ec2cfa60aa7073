/*
 * Holds a chart's values, labels and horizontal places, and paints them as bars or lines. Values
 * and places lie set after set in flat arrays. Callers fill them through a cursor of current set
 * and current point, which can step on by itself after each write. Painting goes through paintOn,
 * which builds a Chart record in a fixed order: titles shrink the area, the value scale gives the
 * width of its numbers, the plot takes what is left, and the axes and data are drawn into it. Sets
 * and points count from 1.
 */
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

// Widens a range to multiples of a round step (1, 2, 2.5 or 5 times a power of ten). For 0 to 87
// with 5 ticks the rough step is 17.4, its power of ten 10 and the ratio 1.74, so the step is 20
// and the scale 0 to 100. maxTicks limits the steps across the range as given; rounding outwards
// can add one more.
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
    // The test is relative to the size of the bounds, so two large values differing only by
    // rounding error count as one value.
    if (!(hi - lo > std::max(std::abs(lo), std::abs(hi)) * 1e-12)) {
        // One value only: a range around it (0 to 1 when it is 0).
        if (lo == 0 && hi == 0) {
            hi = 1;
        } else {
            // A lone 50 gets the range 45 to 55, and -50 gets -55 to -45.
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
    // The small tolerance keeps a bound that already is a multiple from being pushed a whole step
    // outwards by rounding error.
    s.lo = std::floor(lo / step + 1e-9) * step;
    s.hi = std::ceil(hi / step - 1e-9) * step;
    // The drawing code divides by hi - lo, so the scale must have some height.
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
    // Sets count from 1 and the eight colours repeat, so set 9 looks like set 1.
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
    // The first multiple at or above lo, which need not be lo itself: a user axis from 5 to 95
    // with step 20 gets ticks at 20, 40, 60 and 80.
    const double first = std::ceil(lo / step - 1e-9) * step;
    // Each tick is worked out from its index, so rounding errors do not add up, and the bound ends
    // the loop when step is tiny beside the range.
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
    // Tells Qt not to clear the background first; paintOn must therefore cover the whole widget,
    // which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeData();
    resize(433, 145);
}

// ---- titles ----

void Graph::setGraphTitle(const QString &t) {
    // The titles are only stored. No repaint is asked for, so a change shows at the next one, for
    // instance after redraw.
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
    // numPoints_ and numSets_ already hold the new counts here; the old ones are read from the
    // arrays that have not been resized yet.
    const int oldPoints = int(labels_.size());
    const int oldSets = int(setHasXPos_.size());
    std::vector<double> values(std::size_t(numSets_) * numPoints_, 0.0);
    std::vector<double> xpos(values.size(), 0.0);
    for (int s = 1; s <= std::min(oldSets, numSets_); ++s)
        for (int p = 1; p <= std::min(oldPoints, numPoints_); ++p) {
            // The length of a set's row changes with the number of points, so values must be moved
            // one by one. Going from 3 points to 5, point 2 of set 2 moves from index 4 to index
            // 6.
            const std::size_t from = std::size_t(s - 1) * oldPoints + std::size_t(p - 1);
            values[at(s, p)] = values_[from];
            xpos[at(s, p)] = xpos_[from];
        }
    values_.swap(values);
    xpos_.swap(xpos);
    // Sets that remain keep their mark, and new ones start without places. Labels belong to points
    // and are shared by the sets.
    setHasXPos_.resize(std::size_t(numSets_), false);
    labels_.resize(std::size_t(numPoints_));
}

void Graph::setNumPoints(int n) {
    numPoints_ = std::clamp(n, 0, MaxPoints);
    // Points times sets is kept to MaxPoints * 20, so the count stored can be lower than the one
    // asked for.
    if (std::size_t(numPoints_) * numSets_ > std::size_t(MaxPoints) * 20)
        numPoints_ = int(std::size_t(MaxPoints) * 20 / numSets_);
    resizeData();
    // The old cursor could lie outside the new size, so writing starts again at the first point of
    // the first set.
    thisSet_ = thisPoint_ = 1;
}

void Graph::setNumSets(int n) {
    // At least one set remains, since setNumPoints and drawBars divide by this count.
    numSets_ = std::clamp(n, 1, MaxSets);
    if (std::size_t(numPoints_) * numSets_ > std::size_t(MaxPoints) * 20)
        numSets_ = int(std::size_t(MaxPoints) * 20 / std::max(1, numPoints_));
    resizeData();
    thisSet_ = thisPoint_ = 1;
}

bool Graph::setThisSet(int s) {
    // A number out of range leaves the cursor where it was.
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
    // With 3 points and 2 sets the cursor goes from set 1, point 3 to set 2, point 1, and from set
    // 2, point 3 back to the start. Values, labels and places share this one cursor.
    if (++thisPoint_ > numPoints_) {
        thisPoint_ = 1;
        if (++thisSet_ > numSets_)
            thisSet_ = 1;
    }
}

double Graph::GraphData() const {
    // Reading does not move the cursor; only the setters advance it.
    return currentValid() ? values_[at(thisSet_, thisPoint_)] : 0.0;
}

void Graph::setGraphData(double v) {
    // A write with no valid current point is dropped, and the cursor stays.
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
    // Labels have no set of their own, yet writing one moves the same cursor: after 3 labels for 3
    // points it stands in set 2. Put it back before filling values.
    advance();
}

void Graph::setLabelText(const std::string &bytes) {
    // Plain byte strings are taken as Windows-1252 and converted; the overload for character
    // pointers expects UTF-8 instead.
    setLabelText(QString::fromUtf8(cp1252ToUtf8(bytes)));
}

void Graph::setLabelText(const char *utf8) {
    // A null pointer gives an empty label.
    setLabelText(QString::fromUtf8(utf8 ? utf8 : ""));
}

double Graph::XPosData() const {
    return currentValid() ? xpos_[at(thisSet_, thisPoint_)] : 0.0;
}

void Graph::setXPosData(double x) {
    if (!currentValid())
        return;
    xpos_[at(thisSet_, thisPoint_)] = x;
    // One place is enough to mark the whole set. Its points that were given none then stand at 0,
    // not at their number.
    setHasXPos_[std::size_t(thisSet_ - 1)] = true;
    advance();
}

void Graph::setAutoInc(bool on) {
    autoInc_ = on;
    // Switching it on rewinds the cursor even when it was on already, which makes it the way to
    // start filling from the beginning.
    if (on)
        thisSet_ = thisPoint_ = 1;
}

// Empties the contents but keeps the number of sets and points, the titles and the axis settings.
void Graph::resetData() {
    std::fill(values_.begin(), values_.end(), 0.0);
    std::fill(xpos_.begin(), xpos_.end(), 0.0);
    std::fill(setHasXPos_.begin(), setHasXPos_.end(), false);
    std::fill(labels_.begin(), labels_.end(), QString());
    thisSet_ = thisPoint_ = 1;
    firstData_ = 1;
}

double Graph::value(int set, int point) const {
    // Reads by explicit position, apart from the cursor; a position outside the data reads as 0.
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
    // Giving either bound selects the user's axis. Until the maximum lies above the minimum,
    // scaleValues still takes the range from the data.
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
    // There is no upper limit here: a start beyond the last point makes the drawing loops run zero
    // times.
    firstData_ = std::max(1, p);
}

void Graph::setDrawMode(int mode) {
    drawMode_ = mode;
    if (mode == DrawClear) {
        // From now on paintOn draws just the white ground and the frame, until redraw lifts the
        // mark. The data itself stays.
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

// One drawing of the chart: the pen widths of the font, the area left for the
// plot after the titles, the plot itself, the two scales and where the points
// stand along the horizontal axis.
struct Graph::Chart {
    double line = 0; // the font's line height
    double pad = 0;
    double thin = 0; // pen width of frames and grid lines
    QRectF area;     // inside the titles
    // Below 0 means that there is no left title to draw.
    double leftTitleX = -1;
    bool bars = false;
    AxisScale ys;
    std::vector<double> yTicks;
    double yLabelW = 0;
    bool xPlaces = false; // the sets carry horizontal places
    // The range of the given places before rounding; it is used only when xPlaces is true.
    double xlo = 0, xhi = 0;
    AxisScale xs;
    QRectF plot;
    double slot = 0; // width per point of a bar chart
};

namespace {

const QColor kGridColour(0xD0, 0xD0, 0xD0);
const QColor kAxisColour(0x30, 0x30, 0x30);

} // namespace

void Graph::paintOn(QPainter &p, const QRectF &r) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(r);
    p.fillRect(r, Qt::white);
    p.setFont(font());
    // Measured for the painter's own device, so text widths fit whatever resolution is painted on.
    const QFontMetricsF fm(p.font(), p.device());
    Chart c;
    c.line = fm.height();
    c.pad = c.line * 0.4;
    // Pens grow with the font: a line height of 14 gives width 1, and 56 gives 4.
    c.thin = std::max(1.0, c.line / 14.0);

    p.setPen(QPen(QColor(0x70, 0x70, 0x70), c.thin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(c.thin / 2, c.thin / 2, -c.thin / 2, -c.thin / 2));
    if (!cleared_) {
        c.area = r.adjusted(c.pad, c.pad, -c.pad, -c.pad);
        drawTitles(p, c);
        // The order matters: scaleValues sets bars, which scalePlaces reads, and yLabelW, which
        // the plot's left edge needs.
        scaleValues(c, fm);
        scalePlaces(c);
        // Room is left for the value numbers at the left, half a line above for the top number,
        // one digit's width at the right and a line of labels below.
        c.plot = c.area.adjusted(c.yLabelW + c.pad, c.line * 0.5,
                                 -fm.horizontalAdvance(QLatin1Char('0')), -(c.line + c.pad * 0.5));
        // No room for a plot: the titles alone.
        if (c.plot.width() >= 4 && c.plot.height() >= 4) {
            drawLeftTitle(p, c);
            drawValueAxis(p, c);
            placePoints(c, fm);
            p.setPen(QPen(kAxisColour, c.thin));
            if (c.xPlaces)
                drawPlaceAxis(p, c, fm);
            else if (numPoints_ > 0)
                drawPointAxis(p, c, fm);
            drawData(p, c);
            drawAxes(p, c);
        }
    }
    p.restore();
}

// The chart's title above and the bottom title below the area; the left
// title's place at the area's left.
void Graph::drawTitles(QPainter &p, Chart &c) const {
    if (!graphTitle_.isEmpty()) {
        QFont tf = p.font();
        tf.setBold(true);
        p.setFont(tf);
        p.setPen(Qt::black);
        const double h = QFontMetricsF(tf, p.device()).height();
        p.drawText(QRectF(c.area.left(), c.area.top(), c.area.width(), h), Qt::AlignCenter,
                   graphTitle_);
        // Back to the normal weight, which the later texts and the measured widths rely on.
        p.setFont(font());
        c.area.setTop(c.area.top() + h + c.pad * 0.5);
    }
    if (!bottomTitle_.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRectF(c.area.left(), c.area.bottom() - c.line, c.area.width(), c.line),
                   Qt::AlignCenter, bottomTitle_);
        c.area.setBottom(c.area.bottom() - c.line - c.pad * 0.25);
    }
    if (!leftTitle_.isEmpty()) {
        // Only the place is kept now, since the title is centred on the plot and the plot's height
        // is not known yet.
        c.leftTitleX = c.area.left();
        c.area.setLeft(c.area.left() + c.line + c.pad * 0.5);
    }
}

// The vertical scale: the data's range or the user's, its ticks and the
// width of their numbers.
void Graph::scaleValues(Chart &c, const QFontMetricsF &fm) const {
    // Types other than the two bar kinds are drawn as lines.
    c.bars = graphType_ == Bar2D || graphType_ == Bar3D;
    double lo = 0, hi = 0;
    // Lets the first value start the range; otherwise the initial 0 would always be part of it.
    // With no points the range stays 0 to 0, which tidyScale turns into 0 to 1.
    bool any = false;
    for (int s = 1; s <= numSets_; ++s)
        for (int i = firstData_; i <= numPoints_; ++i) {
            const double v = finiteOr0(values_[at(s, i)]);
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    const double plotHeightGuess = std::max(c.line, c.area.height() - 2 * c.line);
    // One tick for each 1.6 line heights: an area 200 high with lines of 15 leaves 170, divided by
    // 24, so 7 ticks.
    const int maxTicks = std::clamp(int(plotHeightGuess / (c.line * 1.6)), 1, 10);
    if (yAxisStyle_ == AxisUser && yAxisMax_ > yAxisMin_) {
        c.ys = tidyScale(yAxisMin_, yAxisMax_, maxTicks);
        // The user's bounds are put back exactly as given; tidyScale supplies only the step.
        c.ys.lo = yAxisMin_;
        c.ys.hi = yAxisMax_;
    } else {
        // Bars are measured from 0, so their scale has to include it; lines include it only with
        // the fixed origin.
        c.ys = tidyScale(lo, hi, maxTicks, c.bars || yAxisStyle_ == AxisFixedOrigin);
    }
    c.yTicks = ticksOf(c.ys.lo, c.ys.hi, c.ys.step);
    for (double t : c.yTicks)
        c.yLabelW = std::max(c.yLabelW, fm.horizontalAdvance(tickText(t, c.ys.step)));
}

// The horizontal range of the places, when the sets carry them (line charts
// only); otherwise the points are numbered.
void Graph::scalePlaces(Chart &c) const {
    bool places = false;
    for (int s = 1; s <= numSets_; ++s) {
        // Places count only for sets that were given some; the zeros stored for the others must
        // not stretch the range.
        if (!setHasXPos_[std::size_t(s - 1)])
            continue;
        for (int i = 1; i <= numPoints_; ++i) {
            const double x = finiteOr0(xpos_[at(s, i)]);
            c.xlo = places ? std::min(c.xlo, x) : x;
            c.xhi = places ? std::max(c.xhi, x) : x;
            places = true;
        }
    }
    c.xPlaces = places && numPoints_ > 0 && !c.bars;
}

void Graph::drawLeftTitle(QPainter &p, const Chart &c) const {
    if (c.leftTitleX < 0)
        return;
    p.save();
    p.setPen(Qt::black);
    // After the turn the text runs upwards and its height spreads to the right of leftTitleX. The
    // box reaches one line beyond the plot at both ends, so a long title has more room.
    p.translate(c.leftTitleX, c.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-c.plot.height() / 2 - c.line, 0, c.plot.height() + 2 * c.line, c.line),
               Qt::AlignCenter, leftTitle_);
    p.restore();
}

double Graph::yAt(const Chart &c, double v) const {
    // Screen heights grow downwards, hence the subtraction. On a scale of 0 to 100 with the plot's
    // bottom at 250 and a height of 200, the value 25 lands at 200. Values beyond the scale land
    // outside the plot, so callers clamp or clip.
    return c.plot.bottom() - (finiteOr0(v) - c.ys.lo) / (c.ys.hi - c.ys.lo) * c.plot.height();
}

// Horizontal grid lines and the vertical axis numbers.
void Graph::drawValueAxis(QPainter &p, const Chart &c) const {
    for (double t : c.yTicks) {
        const double y = yAt(c, t);
        // The grid style is a set of bits, one for each direction. The lines are drawn before the
        // data and so lie under it.
        if (gridStyle_ & GridHorizontal) {
            p.setPen(QPen(kGridColour, c.thin));
            p.drawLine(QPointF(c.plot.left(), y), QPointF(c.plot.right(), y));
        }
        p.setPen(QPen(kAxisColour, c.thin));
        p.drawLine(QPointF(c.plot.left() - c.pad * 0.5, y), QPointF(c.plot.left(), y));
        p.drawText(QRectF(c.area.left(), y - c.line / 2, c.yLabelW, c.line),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(t, c.ys.step));
    }
}

// Where the points stand: the scale of their places, or a bar's slot.
void Graph::placePoints(Chart &c, const QFontMetricsF &fm) const {
    const int n = numPoints_;
    // Six points across a width of 300 get slots of 50.
    c.slot = n > 0 ? c.plot.width() / n : c.plot.width();
    // The number of ticks depends on the plot's width, allowing about five digits for each, so
    // this can run only after the plot is set.
    if (c.xPlaces)
        c.xs = tidyScale(c.xlo, c.xhi,
                         std::clamp(int(c.plot.width() / (fm.horizontalAdvance("00000"))), 1, 12));
}

// Horizontal position of point i of a set.
double Graph::xAt(const Chart &c, int s, int i) const {
    const int n = numPoints_;
    if (c.xPlaces) {
        // A set without places, drawn beside one that has them, uses its point numbers on the same
        // scale.
        const double x = setHasXPos_[std::size_t(s - 1)] ? finiteOr0(xpos_[at(s, i)]) : i;
        return c.plot.left() + (x - c.xs.lo) / (c.xs.hi - c.xs.lo) * c.plot.width();
    }
    // A bar group is centred in its slot: with slots of 50, point 3 stands 125 from the left.
    if (c.bars)
        return c.plot.left() + (i - 0.5) * c.slot;
    // A line runs from edge to edge: 5 points across 400 put point 3 at 200. A single point goes
    // in the middle, which also avoids dividing by 0.
    return n <= 1 ? c.plot.center().x() : c.plot.left() + (i - 1) * c.plot.width() / double(n - 1);
}

// One mark on the horizontal axis with its text below, and its grid line.
void Graph::drawMark(QPainter &p, const Chart &c, const QFontMetricsF &fm, double x,
                     const QString &text) const {
    if (gridStyle_ & GridVertical) {
        p.setPen(QPen(kGridColour, c.thin));
        p.drawLine(QPointF(x, c.plot.top()), QPointF(x, c.plot.bottom()));
        // The tick and the text below need the axis colour again after the grid line.
        p.setPen(QPen(kAxisColour, c.thin));
    }
    p.drawLine(QPointF(x, c.plot.bottom()), QPointF(x, c.plot.bottom() + c.pad * 0.5));
    const double w = fm.horizontalAdvance(text);
    const double labelTop = c.plot.bottom() + c.pad * 0.5;
    // A label at either end of the axis moves inwards to stay whole inside the frame.
    const double left =
        std::clamp(x - w / 2 - 1, c.area.left(), std::max(c.area.left(), c.area.right() - w - 2));
    p.drawText(QRectF(left, labelTop, w + 2, c.line), Qt::AlignCenter, text);
}

// Marks along the horizontal axis at the ticks of the places.
void Graph::drawPlaceAxis(QPainter &p, const Chart &c, const QFontMetricsF &fm) const {
    for (double t : ticksOf(c.xs.lo, c.xs.hi, c.xs.step)) {
        const double x = c.plot.left() + (t - c.xs.lo) / (c.xs.hi - c.xs.lo) * c.plot.width();
        drawMark(p, c, fm, x, tickText(t, c.xs.step));
    }
}

// Marks at the points, every TickEvery points and thinned until their labels
// stand apart.
void Graph::drawPointAxis(QPainter &p, const Chart &c, const QFontMetricsF &fm) const {
    const int n = numPoints_;
    bool labelled = false;
    double widest = 0;
    for (int i = 1; i <= n; ++i) {
        const QString &l = labels_[std::size_t(i - 1)];
        labelled = labelled || !l.isEmpty();
        widest = std::max(widest, fm.horizontalAdvance(l));
    }
    // One label that is not empty is enough to use labels throughout; the empty ones then stay
    // blank. With none at all, the last number is measured as the widest.
    if (!labelled)
        widest = fm.horizontalAdvance(QString::fromStdString(NumText(n)));
    const double spacing = n <= 1 ? c.plot.width() : (c.bars ? c.slot : c.plot.width() / (n - 1));
    int every = tickEvery_ > 0 ? tickEvery_ : 1;
    // Widens the interval in multiples of TickEvery until a label and two spaces fit. With points
    // 20 apart and 48 needed, every third point is marked, or every fourth when TickEvery is 2.
    while (every < n && spacing * every < widest + fm.horizontalAdvance(QLatin1Char(' ')) * 2)
        every += tickEvery_ > 0 ? tickEvery_ : 1;
    for (int i = 1; i <= n; i += every) {
        // Unlabelled graphs number their points from 1, as the classic chart does.
        const QString text =
            labelled ? labels_[std::size_t(i - 1)] : QString::fromStdString(NumText(i));
        drawMark(p, c, fm, xAt(c, 1, i), text);
    }
}

// The data, clipped to the plot: bars side by side per point, or one line
// per set with markers while the points stand apart.
void Graph::drawData(QPainter &p, const Chart &c) const {
    const int n = numPoints_;
    if (n <= 0)
        return;
    p.save();
    // Lines that leave a user's scale are cut off here; the margin keeps strokes on the edge
    // whole.
    p.setClipRect(c.plot.adjusted(-c.thin, -c.thin, c.thin, c.thin));
    if (c.bars)
        drawBars(p, c);
    else
        drawLines(p, c);
    p.restore();
}

void Graph::drawBars(QPainter &p, const Chart &c) const {
    const int n = numPoints_;
    // The bars take 70% of the slot, so groups stay apart: with slots of 50 and 2 sets each bar is
    // 17.5 wide, and the first starts 7.5 into the slot.
    const double group = c.slot * 0.7;
    const double barW = group / numSets_;
    // Bars grow from 0, or from the nearer end of the scale when 0 lies outside it: on a scale of
    // 20 to 80 they start at 20.
    const double base = yAt(c, std::clamp(0.0, c.ys.lo, c.ys.hi));
    for (int s = 1; s <= numSets_; ++s) {
        const QColor colour = setColour(s);
        p.setPen(QPen(colour.darker(130), c.thin));
        p.setBrush(colour);
        for (int i = firstData_; i <= n; ++i) {
            const double x =
                c.plot.left() + (i - 1) * c.slot + (c.slot - group) / 2 + (s - 1) * barW;
            const double y = yAt(c, std::clamp(values_[at(s, i)], c.ys.lo, c.ys.hi));
            // The smaller height goes first, so that a negative bar, which hangs below the base,
            // still makes a proper rectangle.
            p.drawRect(QRectF(QPointF(x, std::min(y, base)), QPointF(x + barW, std::max(y, base))));
        }
    }
}

void Graph::drawLines(QPainter &p, const Chart &c) const {
    const int n = numPoints_;
    const double width = std::max(1.5, c.line / 8.0);
    for (int s = 1; s <= numSets_; ++s) {
        const QColor colour = setColour(s);
        QPainterPath path;
        for (int i = firstData_; i <= n; ++i) {
            const QPointF pt(xAt(c, s, i), yAt(c, values_[at(s, i)]));
            if (i == firstData_)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A brush left from the previous set's markers would fill the area enclosed by the line.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // Markers while the points stand apart.
        if (n == 1 || c.plot.width() / n > width * 6) {
            p.setBrush(colour);
            const double m = width * 1.4;
            for (int i = firstData_; i <= n; ++i)
                p.drawEllipse(QPointF(xAt(c, s, i), yAt(c, values_[at(s, i)])), m, m);
        }
    }
}

// The axes over the data; the horizontal one at 0 when 0 lies inside.
void Graph::drawAxes(QPainter &p, const Chart &c) const {
    p.setPen(QPen(kAxisColour, c.thin * 1.2));
    p.drawLine(c.plot.bottomLeft(), c.plot.topLeft());
    const double zeroY = (c.ys.lo < 0 && c.ys.hi > 0) ? yAt(c, 0) : c.plot.bottom();
    p.drawLine(QPointF(c.plot.left(), zeroY), QPointF(c.plot.right(), zeroY));
    // With the axis drawn at 0 in the middle, the lower edge that carries the marks still needs
    // its own line.
    if (zeroY != c.plot.bottom())
        p.drawLine(c.plot.bottomLeft(), c.plot.bottomRight());
}

void Graph::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintOn(p, QRectF(rect()));
}

void Graph::mousePressEvent(QMouseEvent *event) {
    // Pressing another button while the left one is held clears the mark, so that click is given
    // up.
    pressed_ = event->button() == Qt::LeftButton;
}

void Graph::mouseReleaseEvent(QMouseEvent *event) {
    // A click counts only when the left button went down here and is released inside the widget;
    // dragging out before letting go cancels it.
    if (pressed_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit Click();
    pressed_ = false;
}
