#pragma once
// Rating one radial test for a layout: the open-field overlap of an endless
// rectangular layout and the tunnel layout of one to four laterals. Both work
// on the test's catch profile as the record holds it and give CU and DU in %
// with one decimal, truncated. Nothing here touches shared state.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace search {

// Catch profile: element k (1..100) is the catch at k radial steps; element 0
// is the catch at the sprinkler itself (each rating sets it its own way).
using Profile = std::array<double, 101>;

// Last index with a catch above 0; 0 for a dry profile.
int lastWetIndex(const Profile &v);

// Cell side in dm for a wetted radius of n radial steps of s10 dm.
double patternCellSize(double s10, int n);
// The next coarser cell of the same table; the same cell when none is coarser.
double coarserCellSize(double c);

struct Uniformity {
    double cu = 0;
    double du = 0;
};

// Open field: sprinklers spacingX apart along the lines, lines spacingY apart
// (metres). Nothing when the test cannot be rated: no wet can, a spacing under
// half a cell, or a zero mean.
std::optional<Uniformity> rateOpenField(const Profile &v, double s10, double spacingXm,
                                        double spacingYm);

struct TunnelInput {
    double width = 0;          // W, m
    double spacing = 0;        // s along a lateral, m
    int laterals = 0;          // n, 1..4
    double lateralsText = 0;   // the number typed for the laterals (sets the threshold)
    double lostShare = 0;      // p, % of the water allowed outside the pattern
    double waterInPattern = 0; // X, %
    double precipitation = 0;  // P, nominal mm/h over the tunnel
};

// Where the first lateral stands from the wall, as the plain-form text the
// offer shows; derived from the profile going inward from its last wet can
// until the catches passed exceed the share that may be lost.
struct WallDistance {
    std::string text;  // at most 8 characters
    double value = 0;  // m
    double radius = 0; // R = L x d, m
};
WallDistance wallDistance(const Profile &v, double d, double lateralsText, double lostShare);

// Positions across the tunnel (m from the wall) of the laterals placed for n
// laterals; empty for a count outside 1..4.
std::vector<double> lateralPositions(int n, double width, double w);

// The 10 x 10 catch window between the third and fourth sprinkler of every
// lateral, across the whole width, from the first six sprinklers of each
// lateral; element 10 x (j - 1) + (k - 1) is cell j along, k across.
std::vector<double> tunnelWindow(const Profile &v, double d, double width, double spacing,
                                 const std::vector<double> &lateralYs);

struct TunnelRating {
    bool accepted = false;
    Uniformity u;
    double mean = 0; // window mean m, in catch units
    WallDistance wall;
};

enum class Criterion { CU, DU };

// The whole tunnel test of one record: band, layout, 10 x 10 window over the
// first six sprinklers of each lateral, uniformity and acceptance against the
// water in pattern and the limit. d is the radial step in metres.
TunnelRating rateTunnel(const Profile &v, double d, const TunnelInput &in, Criterion criterion,
                        double limit);

} // namespace search
