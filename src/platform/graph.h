#pragma once
// The graph control of our windows: data sets of points filled one value at a
// time through a current set and point (with optional automatic advance), a
// title, axis titles and point labels, drawn as a line or bar chart on axes
// scaled to the data. paintOn draws the same chart on any painter, so the
// screen and a printed page share one drawing.

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QFontMetricsF;
class QPainter;

// A tidy axis: lo and hi are whole multiples of step, a 1, 2, 2.5 or 5 times a
// power of ten, and [lo, hi] covers the values asked for.
struct AxisScale {
    double lo = 0;
    double hi = 1;
    double step = 1;
};
// At most about maxTicks steps from lo to hi; includeZero stretches the range
// to 0. An empty range (lo == hi) is widened around its value.
AxisScale tidyScale(double lo, double hi, int maxTicks, bool includeZero = false);

class Graph : public QWidget {
    Q_OBJECT

public:
    // Chart kinds by their classic numbers: 3 (and 4) bars, anything else a line.
    static constexpr int Bar2D = 3;
    static constexpr int Bar3D = 4;
    static constexpr int Line = 6;
    // Drawing requests: 1 clears the picture, 2 and 3 draw the data.
    static constexpr int DrawClear = 1;
    static constexpr int DrawDraw = 2;
    static constexpr int DrawBlit = 3;
    // Vertical axis: 0 scaled to the data, 1 scaled to the data and 0,
    // 2 from YAxisMin to YAxisMax.
    static constexpr int AxisVariable = 0;
    static constexpr int AxisFixedOrigin = 1;
    static constexpr int AxisUser = 2;
    // Grid lines: 0 none, 1 horizontal, 2 vertical, 3 both.
    static constexpr int GridNone = 0;
    static constexpr int GridHorizontal = 1;
    static constexpr int GridVertical = 2;
    static constexpr int GridBoth = 3;

    // Upper bounds that keep a mistyped input from asking for millions of points.
    static constexpr int MaxPoints = 100000;
    static constexpr int MaxSets = 1000;

    explicit Graph(QWidget *parent = nullptr);

    QString GraphTitle() const { return graphTitle_; }
    void setGraphTitle(const QString &t);
    QString LeftTitle() const { return leftTitle_; }
    void setLeftTitle(const QString &t);
    QString BottomTitle() const { return bottomTitle_; }
    void setBottomTitle(const QString &t);

    // Points per set and sets, from 1. Writing either (or switching AutoInc
    // on) makes point 1 of set 1 current again; values that stay in range are
    // kept and new ones are 0.
    int NumPoints() const { return numPoints_; }
    void setNumPoints(int n);
    int NumSets() const { return numSets_; }
    void setNumSets(int n);

    // The current set and point, from 1; a value outside is refused (false).
    int ThisSet() const { return thisSet_; }
    bool setThisSet(int s);
    int ThisPoint() const { return thisPoint_; }
    bool setThisPoint(int p);

    // Value, label and horizontal place of the current point. With AutoInc on,
    // each write then moves to the next point; after the last point of a set
    // it goes on at point 1 of the next set, and after the last set at set 1.
    double GraphData() const;
    void setGraphData(double v);
    QString LabelText() const;
    void setLabelText(const QString &t);
    void setLabelText(const std::string &bytes); // Windows-1252 text
    void setLabelText(const char *utf8);
    double XPosData() const;
    void setXPosData(double x);
    bool AutoInc() const { return autoInc_; }
    void setAutoInc(bool on);

    int GraphType() const { return graphType_; }
    void setGraphType(int type);
    int GridStyle() const { return gridStyle_; }
    void setGridStyle(int style);

    // Writing YAxisMin or YAxisMax switches the axis to AxisUser.
    int YAxisStyle() const { return yAxisStyle_; }
    void setYAxisStyle(int style);
    double YAxisMin() const { return yAxisMin_; }
    void setYAxisMin(double v);
    double YAxisMax() const { return yAxisMax_; }
    void setYAxisMax(double v);

    // A label and a tick on the horizontal axis every n points (0: as many
    // as fit). Labels are thinned further when they would overlap.
    int TickEvery() const { return tickEvery_; }
    void setTickEvery(int n);

    // Points before this one (from 1) hold no data: they keep their places
    // and labels on the horizontal axis, but no line, marker, bar or vertical
    // scale takes them. 1 (every point is data) after resetData.
    int FirstDataPoint() const { return firstData_; }
    void setFirstDataPoint(int p);

    int DrawMode() const { return drawMode_; }
    void setDrawMode(int mode);
    void redraw();
    // All values 0, labels and places cleared, point 1 of set 1 current,
    // every point data again.
    void resetData();

    // The data as stored, for reports and tests (sets and points from 1;
    // outside the data: 0 and "").
    double value(int set, int point) const;
    QString label(int point) const;
    bool hasXPos(int set) const;
    double xPos(int set, int point) const;

    // Draws the chart into r: the whole picture, background included.
    void paintOn(QPainter &p, const QRectF &r) const;

    void setTwipsGeometry(int left, int top, int width, int height);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Drawing, by what is drawn.
    struct Chart;
    void drawTitles(QPainter &p, Chart &c) const;
    void scaleValues(Chart &c, const QFontMetricsF &fm) const;
    void scalePlaces(Chart &c) const;
    void drawLeftTitle(QPainter &p, const Chart &c) const;
    void drawValueAxis(QPainter &p, const Chart &c) const;
    void placePoints(Chart &c, const QFontMetricsF &fm) const;
    void drawMark(QPainter &p, const Chart &c, const QFontMetricsF &fm, double x,
                  const QString &text) const;
    void drawPlaceAxis(QPainter &p, const Chart &c, const QFontMetricsF &fm) const;
    void drawPointAxis(QPainter &p, const Chart &c, const QFontMetricsF &fm) const;
    void drawData(QPainter &p, const Chart &c) const;
    void drawBars(QPainter &p, const Chart &c) const;
    void drawLines(QPainter &p, const Chart &c) const;
    void drawAxes(QPainter &p, const Chart &c) const;
    double xAt(const Chart &c, int set, int point) const;
    double yAt(const Chart &c, double v) const;

    void resizeData();
    void advance();
    std::size_t at(int set, int point) const {
        return std::size_t(set - 1) * std::size_t(numPoints_) + std::size_t(point - 1);
    }
    bool currentValid() const {
        return thisSet_ >= 1 && thisSet_ <= numSets_ && thisPoint_ >= 1 && thisPoint_ <= numPoints_;
    }

    QString graphTitle_, leftTitle_, bottomTitle_;
    int numPoints_ = 5;
    int numSets_ = 1;
    int thisSet_ = 1;
    int thisPoint_ = 1;
    bool autoInc_ = false;
    int graphType_ = Line;
    int gridStyle_ = GridHorizontal;
    int yAxisStyle_ = AxisVariable;
    double yAxisMin_ = 0;
    double yAxisMax_ = 100;
    int tickEvery_ = 0;
    int firstData_ = 1;
    int drawMode_ = DrawDraw;
    bool cleared_ = false;
    bool pressed_ = false;
    std::vector<double> values_;   // sets x points, set-major
    std::vector<double> xpos_;     // same layout
    std::vector<bool> setHasXPos_; // per set
    std::vector<QString> labels_;  // per point
};
