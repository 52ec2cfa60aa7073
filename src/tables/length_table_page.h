#pragma once
// The printed maximum-length page: the table of lengths by slope, criterion,
// head and spacing, the emitter flow at each head, the legend, and the curves
// of the six spacings.

#include <string>

#include "tables/length_table.h"

class ReportPrinter;
struct SharedState;

// The mark after a length that is the longest lateral fed at exactly its head
// pressure, and the legend's lines for it: on that ground the inlet pressure a
// lateral needs jumps past p from one emitter to the next, so no lateral is fed
// at p within the usual tolerance.
inline constexpr const char *kFixedInletMark = "*";
inline constexpr const char *kFixedInletLegend[] = {
    "*  Longest lateral fed at exactly p: on this ground the inlet",
    "   pressure needed jumps past p from one emitter to the next"};

// The cell of a spacing whose emitters stand too close for a lateral; the
// legend names the spacing it needs more than.
inline constexpr const char *kCloseEmittersMark = " x";

// The charts after the table: the pressure loss along the lateral, or its flow
// variation or emission uniformity.
enum class LengthChart { PressureLoss, Uniformity };

// The flow line of one head pressure h as typed (m, psi in US units), or
// nothing where the product and unit give none.
struct FlowLine {
    std::string head, unit, flow, flowUnit;
};
std::optional<FlowLine> lengthFlowLine(const SharedState &s, double h);

// The reference length of the curves: cell (17, 17), or the longest computed
// cell when that one is unfilled or too short to scale a chart.
double curvesReferenceLength(const LengthTableResult &r);

void printLengthPage(ReportPrinter &p, SharedState &s, const LengthTableInput &in,
                     const LengthTableResult &r, LengthChart chart, const std::string &date);
