#pragma once
// The steps of a chart's length axis: grid lines every so many units, some of
// them drawn thick, some of them labelled. A chart gives its own steps for the
// lengths it usually shows; along a longer axis all three widen together by
// 2, 5, 10, 20, 50 ... so that the grid lines stay apart on paper and no two
// labels touch.

struct AxisSteps {
    int grid = 10;  // units between grid lines
    int thick = 50; // units between thick lines
    int label = 50; // units between labels
};

// length: the axis length in its units; span: its length on paper in twips;
// widestLabel: the width in twips of the widest label the axis can print.
// Every returned step is a multiple of the grid step.
AxisSteps axisSteps(double length, double span, double widestLabel, AxisSteps base);

// Where a label of the given width starts so that it ends short of an axis
// line at axisX: at preferredX when it fits there, otherwise moved left.
double labelLeftOfAxis(double preferredX, double width, double axisX);
