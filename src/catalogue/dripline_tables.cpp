/*
 * Computes the two-column cell texts of the dripline tables, in metric or US units, from an
 * emitter law (flow is K times head to the power x) and the pipe's constants. A regular model gets
 * a discharge table and a length table, a compensated one a length table alone. Both kinds of
 * length come from a march that adds one emitter at a time from the lateral's far end, while a
 * step function carries the head or the loss along the pipe. A march without a result becomes an
 * empty cell and leaves the other rows as they are.
 */
#include "catalogue/dripline_tables.h"

#include "common/units.h"
#include "common/vbtext.h"

// Each wall class has its own straight line over the rows: in US units "10" runs from 7 to 14 psi
// and "25" from 6 to 27, in metric units "10" runs from 0.4 to 1.1 bar.
double driplinePressure(int row, std::string_view modelText, bool us) {
    const double i = row;
    const std::string wall = Mid(modelText, 5, 2);
    if (us) {
        if (wall == "10")
            return i + 6;
        if (wall == "25")
            return 3 * i + 3;
        if (wall == "35")
            return 4 * i + 4;
        return 5 * i + 5;
    }
    // Tested before the wall classes, so a Zub model gets 0.4 to 3.2 bar even when its characters
    // 5-6 read "10".
    if (Mid(modelText, 1, 3) == "Zub")
        return 0.4 * i;
    if (wall == "10")
        return 0.1 * i + 0.3;
    if (wall == "25")
        return 0.2 * i + 0.4;
    if (wall == "35")
        return 0.3 * i + 0.1;
    return 0.5 * i;
}

std::string driplineDischargeText(double k, double x, double pressure, bool us) {
    if (us) {
        const auto hx = checkedPow(pressure / kPsiPerMetreHead, x);
        if (!hx)
            return "";
        return NumText(Int(kGphPerLphTimes100 * k * *hx) / 100);
    }
    const auto hx = checkedPow(kHeadMetresPerBar * pressure, x);
    if (!hx)
        return "";
    // Adding 0.5 before Int rounds to the nearest tenth: 7.96 tenths become 8, so q is 0.8.
    // NumText writes that as ".8", hence the zero put in front; a whole 2 comes out as "2" and
    // gets its ".0", while "12" has two characters and stays.
    const double q = Int(10 * k * *hx + 0.5) / 10;
    std::string t = NumText(q);
    if (q > 0 && q < 1)
        t = "0" + t;
    if (t.size() == 1)
        t += ".0";
    return t;
}

double regularSpacing(int row, bool us) {
    if (us)
        return 6.0 * row + 6;
    switch (row) {
    case 6:
        return 75;
    case 7:
        return 100;
    case 8:
        return 125;
    default:
        return 10.0 * row + 10;
    }
}

namespace {

// Length L (m) of the march from the lateral's far end: emitters are added
// while the next emitter upstream still gives within 10 % of the last one.
std::optional<double> regularMarch(double k, double x, const MarchPipe &pipe, double s, bool us) {
    // An emitter law without growth, or a pipe without a bore, never reaches
    // the 10 % limit: the cell stays blank.
    if (!(k > 0) || !(x > 0) || !(pipe.innerDiameter > 0))
        return std::nullopt;
    // Emitters too close for a march give no length (the tables' spacings
    // stand well apart for every model).
    if (!spacingAllowsMarch(s, pipe.lengthE))
        return std::nullopt;
    const DriplineStep step = regularDriplineStep(pipe, us);
    double length = 0, flow = 0, head = us ? 20 : 10;
    std::optional<double> lastEmitter;
    for (int n = 0; n < kDriplineMarchCap; ++n) {
        const auto hx = checkedPow(head, x);
        if (!hx)
            return std::nullopt;
        // flow is what the next pipe section carries, the sum of the emitters so far; on the first
        // pass it equals the last emitter's own flow, which becomes the reference.
        flow = flow + k * *hx;
        if (!lastEmitter)
            lastEmitter = flow;
        const auto h = step.next(head, flow, s);
        if (!h)
            return std::nullopt;
        head = *h;
        const auto hn = checkedPow(head, x);
        if (!hn)
            return std::nullopt;
        const double next = k * *hn;
        // The variation is taken against the upstream flow: 2.0 against 2.2 is 0.09 and the march
        // goes on, 2.0 against 2.25 is 0.11 and it ends. The spacing that broke the limit is not
        // counted in length.
        if ((next - *lastEmitter) / next >= 0.1)
            return length;
        length = length + s;
    }
    return std::nullopt;
}

std::optional<double> compensatedMarch(double flow, const MarchPipe &pipe, double s, bool us) {
    // Without a flow the loss never grows; without a bore it cannot be formed.
    if (!(flow > 0) || !(pipe.innerDiameter > 0) || !spacingAllowsMarch(s, pipe.lengthE))
        return std::nullopt;
    const DriplineStep step = compensatedDriplineStep(pipe);
    // The march adds up litres per hour, so a US flow in gallons is converted once, before the
    // loop.
    const double q = us ? flow * 1000 / kGallonsPerCubicMetreShort : flow;
    double length = 0, loss = 0, carried = 0;
    for (int n = 0; n < kDriplineMarchCap; ++n) {
        length = length + s;
        carried = carried + q;
        const auto l = step.next(loss, carried, s);
        if (!l)
            return std::nullopt;
        loss = *l;
        if (loss >= 15)
            return length;
    }
    return std::nullopt;
}

} // namespace

std::string regularLengthText(double k, double x, const MarchPipe &pipe, double spacing, bool us) {
    // The march wants metres: a spacing of 30 cm becomes 0.3.
    const double s = us ? spacing * kMetresPerInch : spacing / 100;
    const auto length = regularMarch(k, x, pipe, s, us);
    if (!length)
        return "";
    return NumText(us ? Int(kFeetPerMetre * *length + 0.5) : Int(*length));
}

RegularTables regularTables(double k, double x, const MarchPipe &pipe, std::string_view modelText,
                            bool us) {
    RegularTables t;
    for (int i = 1; i <= kDriplineTableRows; ++i) {
        const double p = driplinePressure(i, modelText, us);
        // Metric pressures show the zero before the point ("0.5").
        t.discharge[i - 1] = {us ? NumText(p) : PlainText(p), driplineDischargeText(k, x, p, us)};
        const double s = regularSpacing(i, us);
        t.length[i - 1] = {NumText(s), regularLengthText(k, x, pipe, s, us)};
    }
    return t;
}

double compensatedFlow(std::string_view modelText, double storedFlow) {
    if (Left(modelText, 5) == "Tavik")
        return storedFlow;
    return Val(Mid(modelText, 4, 3));
}

namespace {
double compensatedSpacingMetres(int row, bool us) {
    if (us)
        return (6.0 * row + 6) * kMetresPerInch;
    switch (row) {
    case 6:
        return 0.8;
    case 7:
        return 1;
    case 8:
        return 1.2;
    default:
        return 0.1 * row + 0.1;
    }
}
} // namespace

std::string compensatedSpacingText(int row, bool us) {
    return " " + NumText(us ? 6.0 * row + 6 : 100 * compensatedSpacingMetres(row, false));
}

std::string compensatedLengthText(double flow, const MarchPipe &pipe, double spacingMetres,
                                  bool us) {
    const auto length = compensatedMarch(flow, pipe, spacingMetres, us);
    if (!length)
        return "";
    return NumText(us ? Int(kFeetPerMetre * *length + 0.5) : Int(*length + 0.5));
}

DriplineTable compensatedTable(double flow, const MarchPipe &pipe, bool us) {
    DriplineTable t;
    for (int i = 1; i <= kDriplineTableRows; ++i)
        t[i - 1] = {compensatedSpacingText(i, us),
                    compensatedLengthText(flow, pipe, compensatedSpacingMetres(i, us), us)};
    return t;
}
