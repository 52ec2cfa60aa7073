#pragma once
// The requirements search: every record of the maker's two test files rated
// for the stated layout, the offers that meet the requirements listed and
// ranked nearest precipitation first. Plain computation on the panel's texts;
// the caller writes the rows into its grid.

#include <array>
#include <string>
#include <vector>

#include "distribution/radial_files.h"
#include "search/ratings.h"

namespace search {

// The panel's boxes as typed (UTF-8), and its choices.
struct Requirements {
    bool tunnel = false;
    std::string width;     // Text1, tunnel width
    std::string spacing;   // Text2, between sprinklers
    std::string lines;     // Text3, between lines or the number of laterals
    std::string share;     // Text5, counted share of the discharge, %
    std::string precip;    // Text6, required precipitation
    std::string precision; // Text8, precision or water in pattern, %
    std::string limit;     // Text4, lower limit of CU or DU
    Criterion criterion = Criterion::CU;
    bool cuOnly = false; // the search from the button's frame: CU alone
    bool us = false;
    bool operator==(const Requirements &) const = default;
};

// The message (UTF-8) refusing the search, naming the box; empty when it may run.
std::string refusal(const Requirements &r);

// The pressure text the offer list shows for a pressure field (its first
// three characters): 25 -> "2.5", 20 -> "2", 9 -> ".9", 8 -> "8.0", blank -> ".0".
std::string offerPressureText(std::string_view field);

// CU or DU as the list shows it: the number text, ".0" after two characters.
std::string coefficientText(double v);

constexpr int kOfferColumns = 11;
using OfferRow = std::array<std::string, kOfferColumns>;

struct TestSource {
    std::string name; // "zradus" or "piszov"
    radial::TestFileContents contents;
};

struct SearchResult {
    std::vector<OfferRow> offers;      // ranked
    std::vector<std::string> messages; // files that could not be read
    double lastRadialStep = 0;         // of the last tunnel-rated record, m
};

// Runs the search over the given files in order.
SearchResult runSearch(const Requirements &req, const std::vector<TestSource> &files);
// The same over the maker's files of the data folder.
SearchResult runSearch(const Requirements &req);

// The rate an offer row shows for a nominal precipitation p (mm/h), in the
// panel's unit: mm/h cut to 0.01, in/h rounded to 0.001.
double shownRate(double p, bool us);
// The share of the required rate, in %, that a shown rate gives: the two
// divided, to 0.1 % rounded half up, so that the row's two figures agree.
double shareOfRequirement(double rate, double required);

// Ranks rows nearest the requirement first, a stable sort (earlier rows first
// among equal distances): by |Val(column 5) - 100| when `byShare` (the open
// field, whose column 5 is the shown rate's share), then by
// |Val(column 3) - target|, the shown rate's distance from the requirement.
void rankOffers(std::vector<OfferRow> &rows, double target, bool byShare);

} // namespace search
