/*
 * Turns the typed requirements into ranked offers from the sprinkler test files. refusal checks
 * the typed texts, and runSearch, which does not check them again, relies on what it rules out.
 * For each usable record runSearch works out a precipitation rate, has the open-field or tunnel
 * rating judge the catch profile, and writes an accepted record as a row of texts. rankOffers then
 * sorts the rows by reading those texts back. Rates are compared in mm/h and lengths rated in
 * metres, while the rows show the typed unit system.
 */
#include "search/search_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/decimals_text.h"
#include "common/input_check.h"
#include "common/vbtext.h"
#include "common/vector_state.h"

namespace search {

namespace {
constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMmPerInch = 25.4;
constexpr double kPsiPerBar = 14.50377;

// The typed numbers, still in the typed units. `lines` has two meanings: the count of laterals in
// a tunnel, the distance between lines in the open field.
struct Inputs {
    double width = 0, spacing = 0, lines = 0, share = 100, precip = 0, precision = 0, limit = 0;
};

Inputs readInputs(const Requirements &r) {
    Inputs in;
    in.width = Val(r.width);
    in.spacing = Val(r.spacing);
    in.lines = Val(r.lines);
    in.share = Val(r.share);
    in.precip = Val(r.precip);
    in.precision = Val(r.precision);
    in.limit = Val(r.limit);
    return in;
}

// Per record: the texts of its offer row and what its rating needs.
struct RecordView {
    std::string type; // trimmed
    std::string nozzle;
    std::string pressure;
    std::string discharge; // 5 characters as stored
    double s10 = 0;
    Profile profile{};
};

RecordView viewRecord(const radial::RadialTestRecord &rec, bool archive) {
    RecordView v;
    v.type = archive ? Left(Trim(rec.get(radial::TestLongTypeName)), 10)
                     : Trim(rec.get(radial::TestTypeName));
    // Trimmed again, since the cut to 10 characters can leave a blank at the end.
    v.type = Trim(v.type);
    v.nozzle = Trim(archive ? rec.get(radial::TestNozzle) : rec.get(radial::TestNozzle, 11));
    v.pressure = offerPressureText(rec.get(radial::TestPressure, 3));
    v.s10 = rec.value(radial::TestCanSpacingX10);
    v.discharge = rec.get(radial::TestDischarge);
    // Slot 0 is the catch one radial step out, so it goes to element 1; element 0, the sprinkler
    // itself, stays 0 for each rating to set.
    for (int k = 0; k < radial::kCatchSlots; ++k)
        v.profile[k + 1] = rec.catchValue(k);
    return v;
}

bool excludedType(const std::string &t) {
    // rfind at position 0 tests the start of the text only, and case counts: a type beginning with
    // "K" is kept.
    return t.rfind("zov", 0) == 0 || t.rfind("Zov", 0) == 0 || t.rfind("k", 0) == 0;
}
} // namespace

// Gives the error of the first box that fails, in the order they are listed, or an empty text when
// all pass.
std::string refusal(const Requirements &r) {
    struct Box {
        const std::string *text;
        NumberRule rule;
    };
    std::vector<Box> boxes;
    const double big = 1e6;
    // A spacing, a width or a rate that only has to be above 0.
    const auto aboveZero = [big](const char *name) {
        return NumberRule{name, 0, big, false, false, true};
    };
    if (r.tunnel) {
        boxes.push_back({&r.width, aboveZero("Tunnel width")});
        boxes.push_back({&r.spacing, aboveZero("Distance Between Sprinklers")});
        boxes.push_back({&r.lines, {"Number of Laterals", 1, 4}});
        boxes.push_back({&r.precision, {"Water in Pattern (%)", 0, 100}});
    } else {
        boxes.push_back({&r.spacing, aboveZero("Distance Between Sprinklers")});
        boxes.push_back({&r.lines, aboveZero("Distance Between Lines")});
        boxes.push_back({&r.precision, {"Precision (%)", 0, 100}});
    }
    boxes.push_back({&r.precip, aboveZero("Precipitation")});
    boxes.push_back({&r.limit, {"Lower  Limits", -big, big, true}});
    for (const Box &b : boxes) {
        const CheckedNumber c = checkNumber(*b.text, b.rule);
        if (!c.ok())
            return c.error;
    }
    // At 100 the upper bound pReq / (1 - prec) in runSearch would divide by zero.
    if (!r.tunnel && Val(r.precision) >= 100)
        return "Precision (%): below 100, please.";
    // runSearch cuts the count to an int to place the laterals but uses the typed number for the
    // discharge, so 2.5 would place two and count water for two and a half.
    if (r.tunnel && Val(r.lines) != Int(Val(r.lines)))
        return "Number of Laterals: a whole number from 1 to 4, please.";
    return {};
}

std::string offerPressureText(std::string_view field) {
    std::string t = Trim(Left(field, 3));
    // Padding to 5 characters makes t[1] and t[2] valid for a short field.
    t.resize(std::max<std::size_t>(t.size(), 5), ' ');
    // A number above 8 is taken as tenths of a bar: "25" becomes "2.5". A single digit up to 8 is
    // whole bars: "3" becomes "3.0".
    if (Val(t) > 8) {
        t = Trim(Str(Val(t) / 10));
    } else if (t[1] == ' ') {
        t[1] = '.';
        t[2] = '0';
    }
    return Trim(t);
}

std::string coefficientText(double v) {
    std::string t = Trim(Str(v));
    if (t.size() == 2)
        t += ".0";
    return t;
}

// p is in mm/h for both unit systems: 6.789 shows as 6.78 mm/h or 0.267 in/h.
double shownRate(double p, bool us) {
    // Cut to 0.01 mm/h; in/h to the nearest 0.001, as the greenhouse shows
    // its rates: a rate near 0.2 in/h cut to 0.01 would be off by up to 5 %.
    return us ? Int(1000 * p / kMmPerInch + 0.5) / 1000 : Int(100 * p) / 100;
}

double shareOfRequirement(double rate, double required) {
    // Percent to the nearest 0.1: 5.5 against 5.2 gives 105.8. Both rates must be in the same
    // unit, and `required` must not be 0.
    return Int(1000 * rate / required + 0.5) / 10;
}

void rankOffers(std::vector<OfferRow> &rows, double target, bool byShare) {
    auto key = [&](const OfferRow &r) {
        // Open-field rows go by how far the share lies from 100, then by how far the rate lies
        // from the target, so 98 comes before 103. For a tunnel the first part is 0 throughout and
        // the rate alone decides.
        return std::pair{byShare ? std::abs(Val(r[5]) - 100) : 0.0, std::abs(Val(r[3]) - target)};
    };
    // Stable, so rows with equal keys keep the order of files and records.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const OfferRow &a, const OfferRow &b) { return key(a) < key(b); });
}

SearchResult runSearch(const Requirements &req, const std::vector<TestSource> &files) {
    clearVectorState(); // the search runs where the window has just painted
    SearchResult res;
    const Inputs in = readInputs(req);
    const int laterals = req.tunnel ? static_cast<int>(in.lines) : 0;
    double pReq = in.precip;
    if (req.us)
        pReq *= kMmPerInch;
    // Lengths for the geometry in metres; the area follows the typed unit.
    const double toMetres = req.us ? 1 / kFeetPerMetre : 1;
    // In a tunnel the precision box holds the water that must land in the pattern: 80 leaves 20 %
    // that may be lost.
    const double lostShare = req.tunnel ? 100 - in.precision : in.precision;

    for (const TestSource &src : files) {
        if (!src.contents.ok()) {
            res.messages.push_back(src.contents.error);
            // An unreadable file leaves its message and the search goes on with the next one.
            continue;
        }
        // Damage is reported, yet the file's sound records are still searched.
        if (!src.contents.damage.empty())
            res.messages.push_back(src.contents.damage);
        const bool archive = src.name == radial::kMakerArchiveFile;
        for (int r = 1; r <= src.contents.count(); ++r) {
            if (src.contents.damaged(r))
                continue;
            const RecordView rec = viewRecord(src.contents.record(r), archive);
            if (rec.type.empty() || excludedType(rec.type))
                continue;

            double q = Val(rec.discharge);
            double area = req.tunnel ? in.width * in.spacing : in.lines * in.spacing;
            if (req.tunnel)
                q = q * in.lines * in.share / 100;
            if (req.us)
                area *= kMetresPerFoot * kMetresPerFoot;
            if (q <= 0 || area <= 0)
                continue; // no discharge: no precipitation to offer
            // Cubic metres per hour over square metres, times 1000, give mm/h: 0.6 over 10 x 12 m
            // is 5 mm/h.
            const double p = 1000 * q / area;
            if (!req.tunnel) {
                const double prec = in.precision / 100;
                // Keeps a record when the required rate lies within the precision of the record's
                // own rate, so the band is not symmetric: 5 mm/h at 20 % admits 4.17 to 6.25.
                if (p > pReq / (1 - prec) || p < pReq / (1 + prec))
                    continue;
            }

            OfferRow row;
            std::string share;
            if (req.tunnel) {
                TunnelInput t;
                t.width = in.width * toMetres;
                t.spacing = in.spacing * toMetres;
                t.laterals = laterals;
                t.lateralsText = in.lines;
                t.lostShare = lostShare;
                t.waterInPattern = in.precision;
                t.precipitation = p;
                // The can spacing is in dm, the tunnel rating works in metres.
                const double d = rec.s10 / 10;
                const TunnelRating tr = rateTunnel(
                    rec.profile, d, t, req.cuOnly ? Criterion::CU : req.criterion, in.limit);
                // Set before the acceptance test, so it holds the step of the last record rated
                // even when that one is not offered.
                res.lastRadialStep = d;
                if (!tr.accepted)
                    continue;
                row[4] = req.cuOnly ? Trim(Str(tr.u.cu))
                                    : coefficientText(tr.u.cu) + "  /  " + coefficientText(tr.u.du);
                // The same ratio rateTunnel holds against the water in pattern, cut to one
                // decimal: a mean of 43 at 5.2 mm/h gives 82.6.
                share = PlainText(Int(100 * tr.mean / p) / 10);
                row[9] = Str(tr.wall.value);
                row[10] = Str(d);
            } else {
                const auto u =
                    rateOpenField(rec.profile, rec.s10, in.spacing * toMetres, in.lines * toMetres);
                if (!u)
                    continue;
                const bool cu = req.cuOnly || req.criterion == Criterion::CU;
                // The limit is tested here because rateOpenField only measures; rateTunnel applies
                // it itself.
                if ((cu ? u->cu : u->du) < in.limit)
                    continue;
                row[4] = req.cuOnly ? Trim(Str(u->cu))
                                    : coefficientText(u->cu) + "  /  " + coefficientText(u->du);
            }
            const double rate = shownRate(p, req.us);
            // Uses the rate as shown, not p, so that the share agrees with the rate beside it in
            // the row.
            if (!req.tunnel)
                share = PlainText(shareOfRequirement(rate, in.precip));
            row[0] = rec.type;
            row[1] = rec.nozzle;
            // Cut to whole psi: 2.5 bar is 36.26 psi and shows as 36.
            row[2] = req.us ? PlainText(Int(Int(Val(rec.pressure) * 10 * kPsiPerBar) / 10))
                            : rec.pressure;
            row[3] = req.us ? DecimalsText(rate, 3) : PlainText(rate);
            row[5] = share;
            // The record number, counted from 1, together with the file name in row[8] leads back
            // to the test.
            row[6] = Str(r);
            row[7] = Trim(rec.discharge);
            row[8] = src.name;
            res.offers.push_back(row);
        }
    }
    // The target is the typed rate, not pReq, because the rows hold their rates in the typed unit.
    rankOffers(res.offers, in.precip, !req.tunnel);
    return res;
}

SearchResult runSearch(const Requirements &req) {
    std::vector<TestSource> files;
    // The list file comes first, so its offers precede equally ranked ones from the archive.
    for (std::string_view name : {radial::kMakerListFile, radial::kMakerArchiveFile})
        files.push_back({std::string(name), radial::readMakerTestFile(name)});
    return runSearch(req, files);
}

} // namespace search
