#pragma once
// The dripline catalogue's printed page: the model's picture, the page and
// maker's lines, its title and features text, then either the discharge and
// recommended-length tables of a regular dripline or the maximum-length
// table of a pressure-compensated one (with its own head for Tavik Vek
// drippers). Built from the window's own copy of the model and the cells of
// its grids, so that nothing the lateral window rewrote meanwhile reaches
// the page.

#include <optional>
#include <string>
#include <vector>

#include "catalogue/dripline_families.h"
#include "catalogue/dripline_tables.h"
#include "common/report_frame.h"
#include "common/report_printer.h"

struct DriplineReportInputs {
    DriplineChoice model;
    // The features text; nothing when its file is missing (the page goes on
    // without it).
    std::optional<std::string> featuresText;
    // Regular: the discharge table (Grid1) and the length table (Grid2), rows
    // 1 to 8. Compensated: the maximum-length table (Grid3) in `lengths`,
    // every data row.
    std::vector<DriplineRowCells> discharge;
    std::vector<DriplineRowCells> lengths;
    FramePicture picture;
};

// A cell trimmed and right-aligned in a field of `width` characters; a
// longer cell prints whole.
std::string driplineReportField(const std::string &cell, std::size_t width);

void printDriplineReport(ReportPrinter &p, const DriplineReportInputs &in);
