/*
 * Computes precipitation over three zones lying side by side, each one lateral spacing wide and
 * cut into 10 x 10 cells, and turns it into texts, classes and coordinates ready to paint. Each
 * zone goes from sprinkler overlap to uniformity to formatted cells, and a second pass over the
 * stored grid values gives the figures for the three together, so it must come after the first. A
 * failure returns early with its message set, and whatever was filled before it stays in the
 * result.
 */
#include "greenhouse/zone_maps.h"

#include "common/vbtext.h"
#include "common/vector_state.h"
#include "distribution/pattern_map.h"

namespace greenhouse {

namespace {

std::string caption(const char *name, double v) {
    // Rounds to one decimal, halves up: 84.96 becomes 850 / 10 and reads "cu=85". Trim drops the
    // blank Str puts before a positive number.
    return std::string(name) + Trim(Str(Int(10 * v + 0.5) / 10));
}

std::string inputFailure(const ZoneMapsInputs &in) {
    if (!in.laterals.wallIsNumber)
        return "The first lateral's distance from the wall is not a number.";
    // Both values become divisors in zoneMaps, for the map's proportions and the symbol scales.
    if (in.laterals.spacing[1] == 0 || in.zonesHeight == 0)
        return "The maps need the second lateral's spacing and the zones' height.";
    if (!in.firstEndCalibrated || !in.interCalibrated)
        return "Both sprinkler types must be calibrated for the maps." +
               noCatchesAdvice(in.firstEnd, !in.firstEndCalibrated, in.inter, !in.interCalibrated);
    if (!(in.scale > 0))
        return "There is no precipitation rate: the sprinkler types are not calibrated.";
    return {};
}

} // namespace

MapCell mapCell(double c, double mean, double scale, double unitSystem) {
    MapCell m;
    m.field = pattern::viewCellField(c, scale);
    const double n = Val(m.field);
    // The number is read back from the cut text, so it can't be finer than that text: 12.34 stays
    // 12.34 with unitSystem above 0 and becomes 12.3 otherwise.
    m.grid = unitSystem > 0 ? Int(n * 100 + 0.5) / 100 : Int(n * 10 + 0.5) / 10;
    m.screen = pattern::viewCellText(c, scale, unitSystem);
    m.cls = pattern::ratioClass(c / mean);
    return m;
}

ZoneMaps zoneMaps(const ZoneMapsInputs &in) {
    clearVectorState(); // the maps are computed where the window has just painted
    ZoneMaps out;
    out.positions = sprinklerPositions(in.laterals);
    if (!(out.failure = inputFailure(in)).empty())
        return out;
    const double s2 = in.laterals.spacing[1], zh = in.zonesHeight;
    const double cx = s2 / 10, cy = zh / 10;
    // Keeps the zone's proportions until the cap: a zone 10 wide and 12 high gives 3942, while 15
    // high would give 4927.5 and is held at 4600.
    out.height = std::min(kMapWidth * cy / cx, kMapMaxHeight);
    out.top = kPatternPanelHeight / 2 - out.height / 2;

    std::vector<double> all;
    double zoneBSum = 0;
    for (std::size_t z = 0; z < 3; ++z) {
        const CellGrid g{static_cast<double>(z) * s2, in.zonesTop, cx, cy};
        const std::optional<Overlap> o =
            overlapOnGrid(out.positions, in.laterals, in.firstEnd, in.inter, g);
        if (!o) {
            out.failure = "A sprinkler type in use has no radial step.";
            return out;
        }
        const Uniformity u = uniformityOf(columnByColumn(o->cells));
        // Written as a negation so that a NaN mean fails too; mapCell divides by this mean.
        if (!(u.mean > 0)) {
            out.failure = std::string("No water falls in zone ") + char('A' + z) + ".";
            return out;
        }
        out.cu[z] = caption("cu=", u.cu);
        out.du[z] = caption("du=", u.du);
        for (std::size_t i = 0; i < 10; ++i)
            for (std::size_t j = 0; j < 10; ++j) {
                MapCell &m = out.cells[z][i][j];
                m = mapCell(o->cells[i][j], u.mean, in.scale, in.unitSystem);
                if (z == 1)
                    zoneBSum += in.unitSystem > 0 ? o->cells[i][j] / in.scale : Val(m.field);
            }
        // Overwritten on each pass, so zone C's cells remain after a full run.
        out.lastZone = o->cells;
    }
    // Zone B's mean rate: to 0.01 mm/h from the cells as shown, or to
    // 0.001 in/h from the cells themselves, whose figures keep only 0.01.
    out.zoneB = in.unitSystem > 0 ? Int(10 * zoneBSum + 0.5) / 1000 : Int(zoneBSum + 0.5) / 100;

    for (std::size_t z = 0; z < 3; ++z)
        for (std::size_t i = 0; i < 10; ++i)
            for (std::size_t j = 0; j < 10; ++j)
                all.push_back(out.cells[z][i][j].grid);
    out.together = uniformityOf(all);
    if (!(out.together.mean > 0)) {
        out.failure = "The three zones together receive no water.";
        return out;
    }
    out.cu[3] = caption("cu=", out.together.cu);
    out.du[3] = caption("du=", out.together.du);

    // Symbols: the first ten sprinklers of each present lateral; once one
    // lies below the map, the later laterals' symbol of that sprinkler is not
    // drawn either.
    const double kx = kMapWidth / s2, ky = (50 + out.height) / zh;
    for (std::size_t k = 0; k < 10; ++k)
        for (std::size_t l = 0; l < 4; ++l) {
            if (in.laterals.spacing[l] == 0)
                continue;
            const double dY = l == 0 ? kSymbolWidth / 2 : kSymbolWidth;
            // Centres the symbol on its sprinkler: one at x = s2 starts at 3285 - 112.5 = 3172.5.
            const double x = out.positions.x[l][k] * kx - kSymbolWidth / 2;
            const double y = (out.positions.y[l][k] - in.zonesTop) * ky - dY;
            if (y > 50 + out.height)
                break;
            out.symbols.emplace_back(x, y);
        }
    return out;
}

} // namespace greenhouse
