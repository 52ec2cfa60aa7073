#pragma once
// The ground profile as the lateral window's profile editor keeps it: one
// elevation text per whole metre (US: foot) station from the lateral inlet,
// an empty text where there is no point. These functions give the editor's
// station count for a typed length, the elevation bar's limits and the line
// the profile graph draws through the points.

#include <string>
#include <string_view>
#include <vector>

#include "common/input_check.h"
#include "common/variant.h"
#include "common/vb_array.h"

// Stations 1..3000 exist; slot 0 is never read.
inline constexpr int kProfileStations = 3000;
using ProfileStations = VArray<std::string, 0, kProfileStations>;

// Number of stations for a typed lateral length: the length rounded to a whole
// number and kept within 1..3000, so that the distance bar always has a range
// and no station lies outside the table.
int profileStationCount(std::string_view lengthText);

// Number of points of the profile graph for a typed lateral length: its whole
// part kept within 1..3000 (a length that does not read as a number draws one
// point).
int profileGraphPointCount(std::string_view lengthText);

// Top of the elevation bar: +20 m, US +60 ft; the bottom is its negative.
int profileElevationLimit(const Variant &unitSystem);

// The elevation box's rule: the elevation bar's range, in metres (US feet).
NumberRule profileElevationRule(const Variant &unitSystem);

// The distance box's rule: the stations 1..stations of the distance bar.
NumberRule profileDistanceRule(const Variant &unitSystem, int stations);

// What a typed distance or elevation comes to. A number beyond the box's
// range is taken as the nearest end of it, as its bar holds it, and the line
// says so; a text that is not one number (a decimal comma, two pasted cells
// run together, "0x10", a number past what a double holds) is refused, and
// nothing is taken. A tab or line end a paste brings around the number is
// no part of it; an empty or blank box is Empty.
struct ProfileEntry {
    enum class Kind { Empty, Taken, Clamped, Refused };
    Kind kind = Kind::Empty;
    double value = 0; // the number taken: the range's end when clamped
    std::string line; // Clamped and Refused: the line that says so (UTF-8), naming the box
};
ProfileEntry readProfileEntry(std::string_view typed, const NumberRule &rule);

// Empties stations 1..3000.
void clearProfile(ProfileStations &stations);

// Elevation of every station 1..count (element 0 is station 1), the graph's
// points: straight lines join the stations that hold a point, starting from
// elevation 0 at distance 0. Stations after the last point keep the last
// elevation.
std::vector<double> profileGraphPoints(const ProfileStations &stations, int count);
