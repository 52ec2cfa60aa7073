/*
 * Turns the profile editor's typed texts into numbers it can use: station counts from the length,
 * checked distances and elevations, and the points of the graph. The rule functions supply the
 * range that readProfileEntry checks against, and the station count is the top of the distance
 * range. Counts are clamped to the station table, so loops over them stay inside it.
 */
#include "lateral/profile_editor.h"

#include <algorithm>

#include "common/vbtext.h"

int profileStationCount(std::string_view lengthText) {
    const long long l = CInt(Val(lengthText));
    return int(std::clamp<long long>(l, 1, kProfileStations));
}

int profileGraphPointCount(std::string_view lengthText) {
    // Cuts where profileStationCount rounds: 120.7 gives 120 points but 121 stations. Clamping as
    // a double keeps a huge length from overflowing the int.
    const double l = Int(Val(lengthText));
    return int(std::clamp(l, 1.0, double(kProfileStations)));
}

int profileElevationLimit(const Variant &unitSystem) {
    return unitSystem.num() > 0 ? 60 : 20;
}

NumberRule profileElevationRule(const Variant &unitSystem) {
    const int top = profileElevationLimit(unitSystem);
    return {unitSystem.num() > 0 ? "Elevation (ft)" : "Elevation (m)", double(-top), double(top)};
}

NumberRule profileDistanceRule(const Variant &unitSystem, int stations) {
    return {unitSystem.num() > 0 ? "Distance (ft)" : "Distance (m)", 1, double(stations)};
}

ProfileEntry readProfileEntry(std::string_view typed, const NumberRule &rule) {
    ProfileEntry e;
    const CheckedNumber c = checkNumber(typed, rule);
    if (c.problem == NumberProblem::Empty)
        return e;
    if (c.ok()) {
        e.kind = ProfileEntry::Kind::Taken;
        e.value = c.value;
        return e;
    }
    // A number too large for a double has no usable value to clamp, so it falls through to
    // Refused.
    if (c.problem == NumberProblem::OutOfRange && !beyondDouble(typed)) {
        e.kind = ProfileEntry::Kind::Clamped;
        e.value = c.value > rule.max ? rule.max : rule.min;
        // "... must be from -20 to 20." and what is taken in its place.
        e.line = c.error.substr(0, c.error.size() - 1) + "; " + NumText(e.value) + " is taken.";
        return e;
    }
    e.kind = ProfileEntry::Kind::Refused;
    e.line = c.error;
    return e;
}

void clearProfile(ProfileStations &stations) {
    for (int i = 1; i <= kProfileStations; ++i)
        stations(i).clear();
}

// Empty stations are counted until a point turns up, then filled in equal steps. With "6" at
// station 3, "4" at station 4 and a count of 5, the result is 2, 4, 6, 4, 4.
std::vector<double> profileGraphPoints(const ProfileStations &stations, int count) {
    count = std::clamp(count, 0, kProfileStations);
    std::vector<double> points;
    points.reserve(std::size_t(count));
    double prev = 0;
    double y = 0;
    int pending = 0;
    for (int i = 1; i <= count; ++i) {
        ++pending;
        if (stations(i).empty())
            continue;
        const double v = Val(stations(i));
        const double step = (v - prev) / pending;
        for (int k = 0; k < pending; ++k) {
            y += step;
            points.push_back(y);
        }
        prev = v;
        pending = 0;
    }
    // Pads the stations after the last point; with no points at all, the line is flat at 0.
    points.resize(std::size_t(count), y);
    return points;
}
