#include "distribution/simulation.h"

#include <algorithm>
#include <cmath>

#include "common/vbtext.h"
#include "common/vector_state.h"

namespace radial {

namespace {

void addMessage(RowResult &r, const std::string &m) {
    if (m.empty())
        return;
    if (!r.message.empty())
        r.message += ' ';
    r.message += m;
}

void markAll(RowResult &r) {
    r.rateText = r.cuText = r.duText = r.scText = kNoResultMark;
}

RowResult readRow(const SpacingRow &row, const RunSettings &st) {
    RowResult r;
    r.rowNo = row.rowNo;
    r.sprinklerSpacing = row.sprinklerSpacing;
    r.lineSpacing = row.lineSpacing;
    r.layout = layoutFromMark(row.layoutMark);
    r.chartTitle = Trim(Str(row.rowNo)) + "--" + Trim(Str(row.sprinklerSpacing)) + "x" +
                   Trim(Str(row.lineSpacing)) + " " + std::string(layoutWord(r.layout));
    const double x = row.lineSpacing;
    const double y = row.sprinklerSpacing;
    // The nominal rate until the statistics replace it; spacings whose product
    // underflows to 0 (or overflows) give none.
    const double area = x * y;
    if (x != 0 && y != 0 && area != 0 && st.discharge > 0) {
        const double rate = Int(10000 * st.discharge / area) / 10;
        if (std::isfinite(rate))
            r.rateText = Str(rate);
    }
    return r;
}

std::vector<double> gridValues(const Grid61 &g, int nx, int ny) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(nx) * ny);
    for (int x = 1; x <= nx; ++x)
        for (int y = 1; y <= ny; ++y)
            v.push_back(g(x, y));
    return v;
}

void fillChart(RowResult &r) {
    r.chart.clear();
    r.pointLabels.clear();
    for (int p = 0; p <= r.ny - 1; ++p)
        r.pointLabels.push_back(Int(p * r.cellSize) / 10);
    if (!r.scale)
        return;
    for (int x = 1; x <= r.nx; ++x) {
        std::vector<double> set;
        for (int y = 1; y <= r.ny; ++y)
            set.push_back(r.grid(x, y) / *r.scale);
        r.chart.push_back(std::move(set));
    }
}

// CU, SC, the chart and the trees of a row whose grid, mean and DU are in place.
void finishRow(RowResult &r, const std::vector<double> &values, const RunSettings &st) {
    r.cu = christiansenCU(values, r.mean);
    r.cuText = cuText(r.cu);
    r.sc = schedulingCoefficient(r.grid, r.nx, r.ny, st.scShare, r.mean, r.layout);
    r.scText = scText(r.sc.sc);
    if (!r.sc.sc && r.mean > 0)
        addMessage(r, "The SC block is larger than the spacing rectangle.");
    fillChart(r);
    if (st.trees && st.trees->diameter > 0) {
        r.tree = treeCropBlock(r.grid, r.nx, r.ny, r.cellSize, r.scale, st.unitSystem,
                               r.sprinklerSpacing, r.lineSpacing, r.rateText, *st.trees, r.layout);
        addMessage(r, r.tree->message);
    }
}

// Whether every figure of a row is a finite number. Values at the edge of
// what a double holds (a huge discharge, catches or spacings) can still
// overflow a sum or a ratio.
bool finiteFigures(const RowResult &r) {
    const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
    if (!std::isfinite(r.nominal) || !std::isfinite(r.mean) || !std::isfinite(r.cellValueSum) ||
        !std::isfinite(r.plotArea) || !finite(r.scale) || !finite(r.cu) || !finite(r.du) ||
        !finite(r.sc.sc) || !finite(r.sc.lowestBlockMean))
        return false;
    for (const std::vector<double> &set : r.chart)
        for (double v : set)
            if (!std::isfinite(v))
                return false;
    return true;
}

// A row whose figures overflowed shows marks and says so, and keeps no grid
// that the pattern view or a printed page could draw from.
void refuseOverflow(RowResult &r) {
    if (finiteFigures(r))
        return;
    r.status = RowStatus::Rejected;
    r.message = "The figures of this row overflow: check the discharge, the spacings and the "
                "catches.";
    markAll(r);
    r.nx = r.ny = 0;
    r.grid.clear();
    r.chart.clear();
    r.pointLabels.clear();
    r.scale.reset();
    r.cu.reset();
    r.du.reset();
    r.sc = SchedulingCoefficient{};
    r.tree.reset();
}

// Rate, DU, CU, SC and the trees of a simulated row.
void rowStatistics(RowResult &r, const RunSettings &st) {
    r.nominal = nominalPrecipitation(st.discharge, r.plotArea, st.unitSystem);
    const std::vector<double> values = gridValues(r.grid, r.nx, r.ny);
    const LowQuarter lq = lowQuarterDU(values);
    r.mean = lq.mean;
    if (!(st.discharge > 0)) {
        r.rateText = kNoResultMark;
        addMessage(r, "The discharge must be above 0 for a rate.");
    } else if (!(r.mean > 0)) {
        r.rateText = kNoResultMark;
        addMessage(r, "No water falls on the spacing rectangle.");
    } else if (!(r.nominal > 0) || !std::isfinite(r.nominal)) {
        // The nominal rate rounds down to 0 (a tiny discharge over a wide plot),
        // or overflows: no scale can be taken from it.
        r.rateText = kNoResultMark;
        addMessage(r, "The discharge is too small for a rate over this spacing.");
    } else {
        r.scale = r.mean / r.nominal;
        r.rateText = rateText(r.mean, *r.scale);
        if (st.unitSystem > 0 && st.offerDischarge > 0)
            r.rateText = Str(offerRateInchesPerHour(st.offerDischarge, r.plotArea));
    }
    r.du = lq.du;
    r.duText = duText(r.du);
    if (!r.du && r.mean > 0)
        addMessage(r, "The rectangle has too few cells for a low quarter.");
    finishRow(r, values, st);
}

} // namespace

SimulationResult simulate(const Profile &profile, const std::vector<SpacingRow> &rows,
                          const RunSettings &st) {
    clearVectorState(); // "Calculate" runs where the window has just painted
    SimulationResult res;
    res.profile = profile;
    const double s = st.canSpacingTimes10;
    if (!(s > 0)) {
        res.message = "The can spacing must be above 0.";
        for (const SpacingRow &row : rows) {
            RowResult r = readRow(row, st);
            r.status = RowStatus::Rejected;
            r.message = res.message;
            markAll(r);
            res.rows.push_back(std::move(r));
        }
        return res;
    }
    double cell = firstCellSize(wettedRadius(profile, s), s);
    res.firstCellSize = cell;
    buildPattern(res.pattern, res.profile, cell, s);

    for (const SpacingRow &row : rows) {
        RowResult r = readRow(row, st);
        const double x = row.lineSpacing;
        const double y = row.sprinklerSpacing;
        if (x == 0) {
            // A row without line spacing ends the run and is left as typed.
            r.status = RowStatus::EndsRun;
            res.rows.push_back(std::move(r));
            break;
        }
        if (x < 0 || y < 0) {
            r.status = RowStatus::Rejected;
            r.spacingRefused = true;
            r.message = "The spacings must be above 0.";
            markAll(r);
            res.rows.push_back(std::move(r));
            continue;
        }
        if (y == 0) {
            r.status = RowStatus::RejectedEndsRun;
            r.spacingRefused = true;
            r.message = "The sprinkler spacing must be above 0.";
            markAll(r);
            res.rows.push_back(std::move(r));
            break;
        }
        r.plotArea = x * y;
        if (!(r.plotArea > 0) || !std::isfinite(r.plotArea)) {
            // Spacings whose product underflows to 0 or overflows: no rate
            // could be divided out of the plot.
            r.status = RowStatus::Rejected;
            r.message = "The spacings give no plot area that can be computed.";
            markAll(r);
            res.rows.push_back(std::move(r));
            continue;
        }
        const double x10 = 10 * x;
        const double y10 = 10 * y;
        const double rowCell = rowCellSize(std::max(x10, y10), cell, s);
        if (rowCell <= 0) {
            r.status = RowStatus::Rejected;
            r.message = "No cell size fits the spacings.";
            markAll(r);
            res.rows.push_back(std::move(r));
            continue;
        }
        cell = rowCell;
        if (res.pattern.cellSize != cell)
            buildPattern(res.pattern, res.profile, cell, s);
        r.cellSize = cell;
        r.nx = static_cast<int>(Int(0.1 + x10 / cell));
        r.ny = static_cast<int>(Int(0.1 + y10 / cell));
        if (r.nx < 1 || r.ny < 1) {
            r.status = RowStatus::Rejected;
            r.message =
                "One spacing is shorter than a simulation cell (" + Trim(Str(cell / 10)) + ").";
            markAll(r);
            res.rows.push_back(std::move(r));
            continue;
        }
        if (!(res.pattern.reach / cell <= kMaxOverlapExtent)) {
            // Cells so small beside the wetted radius that the overlap would
            // run for minutes or more.
            r.status = RowStatus::Rejected;
            r.message = "The spacings are too small beside the sprinkler's wetted radius.";
            markAll(r);
            res.rows.push_back(std::move(r));
            continue;
        }
        r.cellValueSum = overlapRow(res.pattern, r.nx, r.ny, r.layout, r.grid);
        rowStatistics(r, st);
        refuseOverflow(r);
        res.rows.push_back(std::move(r));
    }
    return res;
}

RowResult simulateRow(const Profile &profile, const SpacingRow &row, const RunSettings &st) {
    SimulationResult res = simulate(profile, {row}, st);
    return std::move(res.rows.front());
}

RowResult simulateCanGrid(const std::vector<double> &cans, const SpacingRow &row1,
                          const RunSettings &st) {
    RowResult r;
    r.rowNo = row1.rowNo;
    r.sprinklerSpacing = row1.sprinklerSpacing;
    r.lineSpacing = row1.lineSpacing;
    r.layout = layoutFromMark(row1.layoutMark);
    r.cellSize = st.canSpacingTimes10; // every can stands for one cell
    markAll(r);
    const int k = static_cast<int>(cans.size());
    if (k == 0) {
        r.status = RowStatus::Rejected;
        r.message = "No can has been entered.";
        return r;
    }
    const LowQuarter lq = lowQuarterDU(cans);
    r.mean = lq.mean;
    if (r.mean > 0) {
        r.scale = 1;
        r.rateText = rateText(r.mean, 1);
    } else {
        addMessage(r, "The cans caught no water.");
    }
    r.du = lq.du;
    r.duText = duText(r.du);

    if (row1.sprinklerSpacing == 0) {
        // No spacing: CU of the entered cans, no grid and no SC.
        if (r.mean > 0) {
            double dev = 0;
            for (double c : cans)
                dev = dev + std::fabs(c - r.mean);
            r.cu = (1 - ((dev / r.mean) / k)) * 100;
        }
        r.cuText = cuText(r.cu);
        r.status = RowStatus::RejectedEndsRun;
        addMessage(r, "Enter the spacings in row 1 for SC.");
        refuseOverflow(r);
        return r;
    }
    if (!(st.canSpacingTimes10 > 0) || row1.sprinklerSpacing < 0 || row1.lineSpacing <= 0) {
        r.status = RowStatus::Rejected;
        r.spacingRefused = row1.sprinklerSpacing < 0 || row1.lineSpacing <= 0;
        addMessage(r, "The spacings and the can spacing must be above 0.");
        markAll(r);
        return r;
    }
    // Cans along and across, rounded; a count beyond the grid is not
    // converted (it may be no whole number at all).
    const auto cansOf = [&](double spacing) {
        const double n = Int(spacing * 10 / st.canSpacingTimes10 + 0.5);
        return n >= 0 && n <= 60 ? static_cast<int>(n) : 61;
    };
    r.ny = cansOf(row1.sprinklerSpacing);
    r.nx = cansOf(row1.lineSpacing);
    if (r.nx < 1 || r.ny < 1 || r.nx > 60 || r.ny > 60 || r.nx * r.ny != k) {
        r.status = RowStatus::Rejected;
        r.message = "The spacings make a grid of " + Trim(Str(r.nx)) + " x " + Trim(Str(r.ny)) +
                    " cans, but " + Trim(Str(k)) + " cans were entered.";
        markAll(r);
        return r;
    }
    r.plotArea = row1.sprinklerSpacing * row1.lineSpacing;
    r.chartTitle = {};
    for (int x = 1; x <= r.nx; ++x)
        for (int y = 1; y <= r.ny; ++y)
            r.grid(x, y) = cans[static_cast<std::size_t>((x - 1) * r.ny + (y - 1))];
    r.cellValueSum = 0;
    for (double c : cans)
        r.cellValueSum = r.cellValueSum + c;
    finishRow(r, gridValues(r.grid, r.nx, r.ny), st);
    refuseOverflow(r);
    return r;
}

} // namespace radial
