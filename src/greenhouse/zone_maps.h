#pragma once
// The three zones side by side as maps of 10 x 10 cells: each cell's rate as a
// four-character text, its class by its share of the zone's mean, the zones'
// CU and DU and those of the three together, and the places of the sprinkler
// symbols. Free of widgets; the window paints from this.

#include <array>
#include <string>
#include <vector>

#include "greenhouse/zone_analysis.h"

namespace greenhouse {

inline constexpr double kMapWidth = 3285;
inline constexpr double kMapMaxHeight = 4600;
inline constexpr double kPatternPanelHeight = 7335;
inline constexpr double kSymbolWidth = 225;

struct MapCell {
    std::string field;  // the rate in hundredths cut to four characters
    double grid = 0;    // the value the report reads
    std::string screen; // the four characters shown
    int cls = 0;        // 1..8
};

// A cell of value c in a zone of mean `mean`, scale grid units per unit of rate.
MapCell mapCell(double c, double mean, double scale, double unitSystem);

struct ZoneMapsInputs {
    LateralInputs laterals;
    double zonesTop = 0, zonesHeight = 0;
    TypeCatch firstEnd, inter;
    bool firstEndCalibrated = true, interCalibrated = true;
    double scale = 0;
    double unitSystem = 0;
};

struct ZoneMaps {
    std::string failure;        // empty when the maps are drawn
    double height = 0, top = 0; // of each map, twips in the panel
    // cells[z][i][j]: zone z, column i along the laterals, row j across.
    std::array<std::array<std::array<MapCell, 10>, 10>, 3> cells{};
    std::array<std::string, 4> cu, du; // "cu=85": zones A, B, C and the three together
    double zoneB = 0;                  // zone B's mean rate to 0.01
    Positions positions;
    ZoneCells lastZone{}; // zone C's cells
    Uniformity together;
    // Top-left corners of the symbols in each map, twips.
    std::vector<std::pair<double, double>> symbols;
};

ZoneMaps zoneMaps(const ZoneMapsInputs &in);

} // namespace greenhouse
