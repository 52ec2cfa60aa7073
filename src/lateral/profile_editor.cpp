#include "lateral/profile_editor.h"

#include <algorithm>

#include "common/vbtext.h"

int profileStationCount(std::string_view lengthText) {
    const long long l = CInt(Val(lengthText));
    return int(std::clamp<long long>(l, 1, kProfileStations));
}

int profileGraphPointCount(std::string_view lengthText) {
    const double l = Int(Val(lengthText));
    return int(std::clamp(l, 1.0, double(kProfileStations)));
}

int profileElevationLimit(const Variant &unitSystem) {
    return unitSystem.num() > 0 ? 60 : 20;
}

void clearProfile(ProfileStations &stations) {
    for (int i = 1; i <= kProfileStations; ++i)
        stations(i).clear();
}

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
    points.resize(std::size_t(count), y);
    return points;
}
