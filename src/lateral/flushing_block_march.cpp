// The march of one lateral of a block flushing run, from its end head and
// flow to its inlet, several at a time; and the end heads that a lateral's
// raises of 0.0001 m give.
#include "lateral/flushing_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// One march's running values among marches made side by side.
struct MarchLane {
    double head = 0, flow = 0;
    bool done = false; // stopped or failed
    BlockMarch m;
};

// Marches made side by side at a time: what the search asks for at once.
constexpr std::size_t kMarchLanes = 4;

} // namespace

void flushBlockMarches(const FlushLateral &lat, std::span<const double> endHeads,
                       std::span<const double> flows, bool nominalFlow, bool timing, bool joined,
                       std::span<BlockMarch> out) {
    const double s = lat.spacing;
    const FlushStep step(lat.pipe);
    const CheckedPower emitterPower(lat.emitterX);
    // The profile as the lateral run cut it, from the lateral's far end; the
    // joined line takes it once for each lateral, from the drainage end: the
    // first lateral's ground over its own length (a profile longer than the
    // lateral cut there, a shorter one made up with level ground), then the
    // second lateral's, whose ground goes on beyond its inlet as a single
    // lateral's does.
    std::vector<ProfileSegment> list(1);
    if (joined) {
        double along = 0;
        for (std::size_t i = 1;
             i < lat.segments.size() && lat.segments[i].length > 0 && along < lat.length; ++i) {
            ProfileSegment seg = lat.segments[i];
            if (along + seg.length > lat.length) {
                const double kept = lat.length - along;
                seg.drop = seg.drop * (kept / seg.length);
                seg.length = kept;
            }
            along += seg.length;
            list.push_back(seg);
        }
        if (along < lat.length)
            list.push_back({lat.length - along, 0});
    }
    for (std::size_t i = 1; i < lat.segments.size() && lat.segments[i].length > 0; ++i)
        list.push_back(lat.segments[i]);
    const double length = joined ? 2 * lat.length : lat.length;
    const double area = std::pow(lat.pipe.innerDiameter / 20, 2) * 3.141592654;
    for (std::size_t first = 0; first < out.size(); first += kMarchLanes) {
        const std::size_t count = std::min(kMarchLanes, out.size() - first);
        std::array<MarchLane, kMarchLanes> lanes;
        MarchLane *const lane = lanes.data();
        for (std::size_t i = 0; i < count; ++i) {
            lane[i].head = endHeads[first + i];
            lane[i].flow = flows[first + i];
        }
        // Every march passes the same emitters at the same places: they
        // share the walk along the profile.
        FlushSegments seg{list};
        seg.advance(0);
        std::size_t going = count;
        double marched = 0;
        for (double x = 0; x <= length && going > 0; x += s) {
            marched += s;
            for (std::size_t i = 0; i < count; ++i) {
                MarchLane &l = lane[i];
                if (l.done)
                    continue;
                double q = 0;
                if (!(l.head > 0)) {
                    ++l.m.dry; // the pipe runs part-full here: no water from this emitter
                } else if (nominalFlow) {
                    q = lat.emitterK;
                } else if (const auto p = emitterPower(l.head)) {
                    q = lat.emitterK * *p;
                } else {
                    l.m.failed = true;
                    l.done = true;
                    --going;
                    continue;
                }
                l.flow += q;
                const auto next = step.next(l.head, l.flow, s, seg.slope);
                if (!next) {
                    l.m.failed = true;
                    l.done = true;
                    --going;
                    continue;
                }
                // Where the full pipe's head would fall below 0 it takes air
                // and runs part-full by gravity: the march goes on from 0.
                l.head = std::max(0.0, *next);
                if (timing)
                    l.m.time = l.m.time + (s * 100) / ((l.flow / 3.6) / area);
                ++l.m.steps;
            }
            if (marched >= seg.end)
                seg.advance(marched);
        }
        for (std::size_t i = 0; i < count; ++i) {
            BlockMarch &m = out[first + i];
            m = lane[i].m;
            if (!lane[i].done) {
                m.inletHead = lane[i].head;
                m.inletFlow = lane[i].flow;
            }
        }
    }
}

BlockMarch flushBlockMarch(const FlushLateral &lat, double endHead, double flow, bool nominalFlow,
                           bool timing, bool joined) {
    BlockMarch m;
    flushBlockMarches(lat, {&endHead, 1}, {&flow, 1}, nominalFlow, timing, joined, {&m, 1});
    return m;
}

double flushRaisedHead(double head, long long n) {
    constexpr double kRaise = 0.0001;
    while (n > 0) {
        int e = 0;
        std::frexp(head, &e); // head in [2^(e-1), 2^e)
        long long jump = 0;
        double step = 0;
        if (head > 0x1p-900 && std::isfinite(head)) {
            // Within [2^(e-1), 2^e) the doubles stand one unit u apart, and a
            // sum that stays below 2^e rounds to head + step, the raise rounded
            // to whole units, the same for every head of the range; so j
            // additions give head + j * step exactly. A raise of half a unit
            // and a bit would round to the even neighbour: there the additions
            // are made one by one, as they are near the range's end.
            const double unit = std::ldexp(1.0, e - 53);
            const double units = kRaise / unit;
            if (units - std::floor(units) != 0.5) {
                step = std::round(units) * unit;
                if (step == 0)
                    return head; // every addition rounds back to the head
                // Additions j = 0, 1, ... while head + j * step + kRaise stays a
                // unit below 2^e, with room for the rounding of this count.
                const double room = (0x1p53 - head / unit - 1 - units - 4) / (step / unit);
                jump = std::max(0.0, std::floor(room) - 1) < double(n)
                           ? static_cast<long long>(std::max(0.0, std::floor(room) - 1))
                           : n;
            }
        }
        if (jump > 0) {
            head = head + double(jump) * step;
            n -= jump;
        } else {
            head = head + kRaise;
            --n;
        }
    }
    return head;
}
