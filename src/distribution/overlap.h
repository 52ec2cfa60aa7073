#pragma once
// The single-sprinkler pattern on a square cell grid, built from the radial
// profile, and the overlap of the neighbouring sprinklers' patterns into the
// precipitation of one spacing rectangle (square, rectangular or triangular).
// Lengths are in tenths of the length unit (decimetres, or tenths of a foot).

#include <array>
#include <string_view>

#include "distribution/radial_profile.h"

namespace radial {

// A 61 x 61 grid indexed 0..60 on each axis (1..60 used). The first index runs
// across the lines ("Bet. lines"), the second along a line ("Bet. Sprin.").
struct Grid61 {
    static constexpr int kSize = 61;
    std::array<double, kSize * kSize> v{};
    double &operator()(int i, int j) { return v[i * kSize + j]; }
    double operator()(int i, int j) const { return v[i * kSize + j]; }
    void clear() { v.fill(0); }
};

// One quadrant of the pattern (d: sprinkler at the corner of cell (60, 60)) and
// its mirror images; shiftedD / shiftedB: the quadrant with the sprinkler on the
// centre line of column 60, for the half-cell shift of triangular layouts.
// A small cell can leave part of the wetted circle beyond the 60 cells kept:
// the overlap reads that part from the profile itself, up to `extent` cells.
struct SprinklerPattern {
    double cellSize = 0; // tenths
    Grid61 a, b, c, d, shiftedD, shiftedB;
    Profile profile;       // with cell 0 extrapolated
    double canSpacing = 0; // tenths
    double reach = 0;      // tenths: no water at this distance and beyond
    int extent = 60;       // cells of the quadrant that can hold water
};

// The most cells a quadrant is overlapped over: a cell far smaller than the
// wetted radius (spacings of a few centimetres beside a sprinkler that throws
// tens of metres) would have the overlap visit billions of cells. A rectangle
// needing more is refused; the pattern's extent never goes beyond it.
inline constexpr int kMaxOverlapExtent = 4000;

// Extrapolates cell 0 to the sprinkler (2 * P(1) - P(2)) and builds the pattern
// for the cell size. Cells whose outer can caught nothing stay 0; the values
// are taken to whole numbers, halves to even.
void buildPattern(SprinklerPattern &out, Profile &profile, double cellSize,
                  double canSpacingTimes10);

// R: the distance of the first can past the last wetted one (cans 1..100).
double wettedRadius(const Profile &p, double canSpacingTimes10);
// The cell size a run starts from: the can spacing while 60 cells of it cover R,
// else a coarser size from the table of R / 60.
double firstCellSize(double wettedRadius, double canSpacingTimes10);

enum class Layout { Square, Triangular };
// "t", "T" or "Tria." exactly is triangular; any other text square or rectangular.
Layout layoutFromMark(std::string_view cellText);
std::string_view layoutWord(Layout l); // "Squa." / "Tria."

// The cell size for a row whose longer side is `longerSide` tenths, searched
// from `current` in multiples of the can spacing so that the side spans 16 to 36
// cells. 0 when no size settles (a guard; positive inputs always settle).
double rowCellSize(double longerSide, double current, double canSpacingTimes10);

// Overlaps the pattern of every sprinkler of the lattice into `grid` for a
// rectangle of nx cells across the lines by ny cells along them (both 1..60),
// then compacts it to cells (1..nx, 1..ny). Returns the sum of those cells.
double overlapRow(const SprinklerPattern &pattern, int nx, int ny, Layout layout, Grid61 &grid);

} // namespace radial
