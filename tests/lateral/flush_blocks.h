// Blocks that the flushing tests and the flushing benchmarks both run, so
// that a test of "the large block" runs the block the benchmarks time.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "lateral/flushing_block.h"
#include "lateral/flushing_limits.h"
#include "pipes/pipe_pick.h"
#include "pipes/pipe_tables.h"

// Rows 1 to 18 of the pipe tables' class 4 polyethylene column (outer and
// inner diameter), as a pick of one of its pipes leaves them.
inline std::vector<std::pair<std::string, std::string>> class4Pipes() {
    const PipeGridDesign &grid = pipeGrid(1);
    PipeGridTexts texts(grid);
    for (const auto &fill : findPipeStandard("ISRAEL")->fills)
        if (fill.grid == 1)
            texts.write(fill);
    SharedState picked;
    for (int r = 1; r < texts.rows(); ++r)
        if (auto pick = pickPipe(grid, texts, r, 2)) {
            handOverPipe(*pick, picked);
            break;
        }
    std::vector<std::pair<std::string, std::string>> list;
    for (int r = 1; r <= 18; ++r)
        list.emplace_back(picked.PipeClassList(r, 1), picked.PipeClassList(r, 2));
    return list;
}

// A 16 mm dripline (k 0.632, x 0.5) at 0.2 m, flat, at the Good velocity:
// n laterals 1 m apart on a 101.6 mm distributer, drained by 36.8 mm. The
// benchmarks' large block is 200 m long with 150 laterals.
inline FlushBlockInputs dripline16Block(double length = 200, double n = 150, bool us = false) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0.632;
    in.lateral.emitterX = 0.5;
    in.lateral.pipe.innerDiameter = 16;
    in.lateral.spacing = 0.2;
    in.lateral.length = length;
    in.lateral.segments = {{}, {length, 0}};
    const double q = flushEndFlow(61, 16);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 16), q).inletHead;
    in.us = us;
    in.typedPressure = us ? 14.50377 : 1;
    in.velocity = 61;
    in.distance = 1;
    in.walkEnd = n;
    in.distributerDiameter = 101.6;
    in.drainageDiameter = 36.8;
    in.classList = class4Pipes();
    in.savedDistributerHead = 10;
    return in;
}

// The catalogue's 16/2 dripline (its law has a fractional exponent) at 0.3 m
// over 120 m: n laterals 1 m apart on 63 mm manifolds.
inline FlushBlockInputs dripline162Block(double n) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0.657349426774206;
    in.lateral.emitterX = 0.483091350290544;
    in.lateral.pipe = {13.8, 1.8113e-07, 1.680409, 0};
    in.lateral.spacing = 0.3;
    in.lateral.length = 120;
    in.lateral.segments = {{}, {120, 0}};
    const double q = flushEndFlow(61, 13.8);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 13.8), q).inletHead;
    in.typedPressure = 1;
    in.velocity = 61;
    in.distance = 1;
    in.walkEnd = n;
    in.distributerDiameter = 57.8;
    in.drainageDiameter = 57.8;
    in.drainageText = "63";
    in.classList = class4Pipes();
    in.savedDistributerHead = 10;
    return in;
}

// The catalogue's 20/2 dripline as the lateral window hands it at 30 cm and
// 1 bar, 250 m long on ground falling 2 m towards the inlet (830 drips, 249 m
// marched): n laterals 1 m apart on the 63 mm pipes the flushing panel opens
// with, at the Good velocity. Joined ("1+2"), its line of 498 m needs more
// than 200 m of head at its inlet from its bare exit head.
inline FlushBlockInputs dripline202Block(double n) {
    FlushBlockInputs in;
    in.lateral.emitterK = 0x1.fd8b5787c1a33p-2;
    in.lateral.emitterX = 0x1.0e73f94a42946p-1;
    in.lateral.pipe = {18, 0x1.0fce97e6b0b58p-22, 0x1.7540ee06d9381p+0, 0};
    in.lateral.spacing = 0.3;
    in.lateral.length = 249;
    in.lateral.segments = {{}, {249, 2}};
    const double q = flushEndFlow(61, 18);
    in.flushInletHead = flushMarch(in.lateral, flushEndHead(q, 18), q).inletHead;
    in.typedPressure = 1;
    in.velocity = 61;
    in.distance = 1;
    in.walkEnd = n;
    in.distributerDiameter = 57.8;
    in.drainageDiameter = 57.8;
    in.drainageText = "63 mm";
    in.classList.assign(18, {"", ""});
    in.savedDistributerHead = 0x1.4c1831e039999p+3;
    return in;
}

// The highest distributer head of a grid's rows: the head the laterals need.
inline double neededHead(const FlushGrid &g) {
    double most = 0;
    for (std::size_t r = 1; r < g.values.size(); ++r)
        most = std::max(most, g.values[r][0]);
    return most;
}
