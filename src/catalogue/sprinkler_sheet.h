#pragma once
// The printed catalogue sheet of the agricultural and lawn sprinkler
// catalogues: the model's picture, the page and maker's lines, the title,
// the features text and the performance table (or, for most agricultural
// models, the two-nozzle and one-nozzle tables side by side), each cell set
// left-aligned into a fixed-width field in the print zones. Built from the
// window's grids and captions, so that the sheet shows what the window shows.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report_frame.h"
#include "common/report_printer.h"
#include "common/variant.h"

enum class SheetKind { Agricultural, Lawn };

struct SheetTable {
    std::string caption;
    // Grid rows 1 to Rows - 1, columns 0 to 3 as the cells show them.
    std::vector<std::array<std::string, 4>> rows;
};

struct SprinklerSheet {
    SheetKind kind = SheetKind::Agricultural;
    std::string title; // trimmed
    // Nothing when the features file is missing: the sheet goes on without it.
    std::optional<std::string> features;
    bool us = false;
    // The US discharge-unit cell: "gph" or "gpm" on the agricultural sheet,
    // "(gpm)" on the lawn sheet.
    std::string usDischarge = "(gpm)";
    // Agricultural only: the one-nozzle table beside the first one.
    bool twoTables = false;
    SheetTable left, right;
    FramePicture picture;
};

// Whether the agricultural model of this trimmed code (as its click wrote
// it) shows its first table alone. Letter case counts.
bool oneTableLayout(std::string_view code);

// The US discharge-unit cell of an agricultural model, the bare unit: "gph"
// for the "681" models and the mini-sprinkler families, whose tables the
// loaders write in gph; "gpm" for the others.
std::string usDischargeHead(std::string_view code);

// A model title as the sheet prints it: on one line, trimmed, with a single
// blank wherever the window's title runs blanks together to break its line
// ("General                    Purpose" prints "General Purpose").
std::string sheetTitle(std::string_view title);

// A cell set left-aligned into a field of `width` characters: padded with
// blanks or cut on the right.
std::string sheetField(std::string_view cell, std::size_t width);

// The nozzle cell of row r as the first row of a continued sheet: a row that
// continues the nozzle above it (an empty nozzle cell) names that nozzle, the
// designation of the nearest row above with one, so that no sheet starts
// with pressures of a nozzle it does not name. Other rows keep their cell.
std::string nozzleOnNewSheet(const std::vector<std::array<std::string, 4>> &rows, std::size_t r);

// The features text the sheet prints, from the file the window's loader
// read (named by the model code and the units); when the file is missing,
// no text and the message that says so.
struct SheetFeatures {
    std::optional<std::string> text;
    std::string missingMessage;
};
SheetFeatures sheetFeatures(std::string_view codeField, const Variant &unitSystem);

void printSprinklerSheet(ReportPrinter &p, const SprinklerSheet &sheet);
