#pragma once
// The printed pressure-loss page: header, title, the loss table, a fixed worked
// example and the loss curves on their grid.

#include <string>

#include "tables/pressure_loss_table.h"

class ReportPrinter;
struct SharedState;

// Colour of the k-th curve (k from 1); after the fifteenth the colours start
// over at the first.
int lossCurveColour(int k);

// Prints the page for the table computed from `in`; `date` is today's short
// date. Leaves the chart's working values in the shared state.
void printPressureLossPage(ReportPrinter &p, SharedState &s, const LossTableInput &in,
                           const LossTableResult &r, const std::string &date);
