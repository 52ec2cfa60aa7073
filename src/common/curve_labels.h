#pragma once
// The labels printed at the ends of a chart's curves. Curves that end close
// together would print their labels over one another; each label keeps its
// place when that is free and otherwise moves up or down to the nearest height
// where it touches no text already printed on the page.

#include <string_view>

class ReportPrinter;

// The top of a label of `text`, in the printer's current font, that starts at
// x and would stand at y: y when the label touches no text of the current
// page, otherwise the nearest free height from which the label stays between
// top and bottom; y again when that band has no free place.
double freeLabelY(const ReportPrinter &p, double x, double y, std::string_view text, double top,
                  double bottom);
