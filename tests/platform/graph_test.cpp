#include "platform/graph.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Paints the graph into an image and counts the pixels close to a colour.
int pixelsNear(const Graph &g, QColor colour, QSize size = {400, 200}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    g.paintOn(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                40)
                ++n;
        }
    return n;
}

const QColor kFirstSet(0x1F, 0x4E, 0xB4);

} // namespace

TEST(Graph, AutoIncAdvancesThroughPointsThenSetsAndWraps) {
    Graph g;
    g.setAutoInc(true);
    g.setNumSets(2);
    g.setNumPoints(3);
    for (int k = 1; k <= 6; ++k)
        g.setGraphData(k * 10);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(g.value(1, p), p * 10);
        EXPECT_EQ(g.value(2, p), 30 + p * 10);
    }
    EXPECT_EQ(g.ThisSet(), 1);
    EXPECT_EQ(g.ThisPoint(), 1);
    g.setGraphData(99); // the seventh value lands on point 1 of set 1 again
    EXPECT_EQ(g.value(1, 1), 99);

    // Labels advance the same way, from where the values left the current point.
    g.setNumPoints(3); // writing the count starts again at point 1 of set 1
    g.setLabelText("0");
    g.setLabelText(std::string("5"));
    EXPECT_EQ(g.label(1), "0");
    EXPECT_EQ(g.label(2), "5");
    EXPECT_EQ(g.label(3), "");
    EXPECT_EQ(g.ThisPoint(), 3);
}

TEST(Graph, WithoutAutoIncWritesStayOnTheCurrentPoint) {
    Graph g;
    g.setNumSets(1);
    g.setNumPoints(4);
    ASSERT_TRUE(g.setThisPoint(3));
    g.setGraphData(1.5);
    g.setXPosData(2.5);
    g.setGraphData(2.5);
    EXPECT_EQ(g.ThisPoint(), 3);
    EXPECT_EQ(g.GraphData(), 2.5);
    EXPECT_EQ(g.XPosData(), 2.5);
    EXPECT_TRUE(g.hasXPos(1));
    EXPECT_FALSE(g.setThisPoint(0));
    EXPECT_FALSE(g.setThisPoint(5));
    EXPECT_FALSE(g.setThisSet(2));
    EXPECT_EQ(g.ThisPoint(), 3);
    // Reading a point that is not there gives 0 and "".
    EXPECT_EQ(g.value(2, 1), 0);
    EXPECT_EQ(g.value(1, 9), 0);
    EXPECT_EQ(g.label(0), "");
}

TEST(Graph, CountsKeepTheValuesThatStayAndResetClearsAll) {
    Graph g;
    g.setNumSets(2);
    g.setNumPoints(3);
    g.setAutoInc(true);
    for (int k = 1; k <= 6; ++k)
        g.setGraphData(k);
    g.setLabelText("a");
    g.setNumPoints(5);
    EXPECT_EQ(g.value(1, 3), 3);
    EXPECT_EQ(g.value(2, 1), 4);
    EXPECT_EQ(g.value(2, 5), 0);
    EXPECT_EQ(g.label(1), "a");
    g.setNumSets(1);
    EXPECT_EQ(g.value(1, 2), 2);
    EXPECT_EQ(g.value(2, 1), 0);
    // Nonsense counts are kept within bounds rather than refused or allocated.
    g.setNumPoints(-4);
    EXPECT_EQ(g.NumPoints(), 0);
    g.setGraphData(7); // no point to write: nothing happens
    g.setNumPoints(50'000'000);
    EXPECT_EQ(g.NumPoints(), Graph::MaxPoints);
    g.setNumPoints(3);
    g.setGraphData(7);
    g.setXPosData(1);
    g.resetData();
    EXPECT_EQ(g.value(1, 1), 0);
    EXPECT_EQ(g.label(1), "");
    EXPECT_FALSE(g.hasXPos(1));
    EXPECT_EQ(g.ThisPoint(), 1);
}

TEST(Graph, TidyScaleCoversTheDataWithRoundSteps) {
    struct Case {
        double lo, hi;
        int ticks;
        bool zero;
        double wantLo, wantHi, wantStep;
    };
    const Case cases[] = {
        {1.03, 1.21, 5, false, 1.0, 1.25, 0.05},
        {0, 195, 5, false, 0, 200, 50},
        {-20, 20, 4, false, -20, 20, 10},
        {3.2, 7.9, 5, true, 0, 8, 2},
        {2.5, 2.5, 5, false, 2.2, 2.8, 0.1}, // one value: a band around it
        {0, 0, 5, false, 0, 1, 0.2},         // nothing at all
        {-3, -1, 4, true, -3, 0, 1},
        {0.001, 0.0042, 4, false, 0.001, 0.005, 0.001},
    };
    for (const Case &c : cases) {
        const AxisScale s = tidyScale(c.lo, c.hi, c.ticks, c.zero);
        EXPECT_NEAR(s.lo, c.wantLo, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.hi, c.wantHi, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.step, c.wantStep, 1e-12) << c.lo << ".." << c.hi;
    }
}

TEST(Graph, PaintsTheDegenerateCasesAndTheCurve) {
    struct Case {
        const char *what;
        int type, points;
        std::vector<double> values;
        bool curveSeen;
    };
    const Case cases[] = {
        {"no points", Graph::Line, 0, {}, false},
        {"one point", Graph::Line, 1, {1.2}, true},
        {"all equal", Graph::Line, 5, {2, 2, 2, 2, 2}, true},
        {"all zero bars", Graph::Bar2D, 4, {0, 0, 0, 0}, false},
        {"bars", Graph::Bar2D, 4, {3, -1, 2, 5}, true},
        {"falling curve", Graph::Line, 41, {}, true},
    };
    for (const Case &c : cases) {
        Graph g;
        g.setGraphTitle("Lateral Pressure Curve");
        g.setLeftTitle("Bar");
        g.setBottomTitle("Pressure Profile - From Lateral End (m.)");
        g.setGraphType(c.type);
        g.setAutoInc(true);
        g.setNumSets(1);
        g.setNumPoints(c.points);
        for (int i = 0; i < c.points; ++i)
            g.setGraphData(c.values.empty() ? 1.4 - i * 0.01 : c.values[std::size_t(i)]);
        for (int i = 0; i < c.points; ++i)
            g.setLabelText(std::to_string(i * 5));
        g.setDrawMode(Graph::DrawDraw);
        EXPECT_EQ(pixelsNear(g, kFirstSet) > 20, c.curveSeen) << c.what;
        EXPECT_EQ(pixelsNear(g, kFirstSet, {3, 3}), 0) << c.what; // too small to draw in
    }
}

// Leading points without data keep their place on the axis but draw nothing:
// the curve begins at the first data point, and the scale leaves them out.
TEST(Graph, PointsBeforeTheFirstDataPointAreNotDrawn) {
    Graph g;
    g.setNumSets(1);
    g.setNumPoints(10);
    g.setAutoInc(true);
    for (int i = 1; i <= 10; ++i)
        g.setGraphData(i <= 6 ? 0.0 : 2.0 + i * 0.01);
    const QSize size(400, 200);
    auto leftmostCurve = [&] {
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        g.paintOn(p, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y) {
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - kFirstSet.red()) + std::abs(c.green() - kFirstSet.green()) +
                        std::abs(c.blue() - kFirstSet.blue()) <
                    40)
                    return x;
            }
        return -1;
    };
    const int fromStart = leftmostCurve();
    g.setFirstDataPoint(7);
    EXPECT_EQ(g.FirstDataPoint(), 7);
    const int fromSeven = leftmostCurve();
    ASSERT_GE(fromStart, 0);
    // Point 7 of 10 stands two thirds along the axis.
    EXPECT_GT(fromSeven, fromStart + size.width() / 2);
    EXPECT_EQ(g.value(1, 3), 0); // the data stays as written
    g.resetData();
    EXPECT_EQ(g.FirstDataPoint(), 1);
}

TEST(Graph, PointsPlacedByDistanceAreDrawn) {
    // Explicit numbering: each point gets its value and its place on the axis.
    Graph g;
    g.setNumSets(1);
    g.setNumPoints(5);
    for (int k = 1; k <= 5; ++k) {
        g.setThisPoint(k);
        g.setGraphData(10.0 / k);
        g.setXPosData(k * 1.5);
    }
    EXPECT_EQ(g.xPos(1, 4), 6.0);
    EXPECT_EQ(g.value(1, 4), 2.5);
    EXPECT_GT(pixelsNear(g, kFirstSet), 20);
}

TEST(Graph, UserAxisAndClearedPicture) {
    Graph g;
    g.setNumPoints(3);
    g.setAutoInc(true);
    for (double v : {0.0, 5.0, 30.0}) // the last point lies beyond the axis
        g.setGraphData(v);
    g.setYAxisMax(20);
    g.setYAxisMin(-20);
    EXPECT_EQ(g.YAxisStyle(), Graph::AxisUser);
    EXPECT_GT(pixelsNear(g, kFirstSet), 20);
    g.setYAxisMax(-50); // an empty user range falls back to the data
    EXPECT_GT(pixelsNear(g, kFirstSet), 20);
    g.setDrawMode(Graph::DrawClear);
    EXPECT_EQ(pixelsNear(g, kFirstSet), 0);
    g.redraw();
    EXPECT_GT(pixelsNear(g, kFirstSet), 20);
}
