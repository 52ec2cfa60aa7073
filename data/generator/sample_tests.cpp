/*
 * Turns readable test descriptions into radial test records. parseSource cuts the text into lines
 * and hands each to parseLine, which fills a SampleTest with either measured catches or a named
 * curve and its radius. buildRecord then stores the fields, asking parametricCatches for the
 * catches when none were measured. It repeats none of the parser's checks, so the test it gets
 * should already have passed them.
 */
#include "sample_tests.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "common/vbtext.h"

namespace sample {

namespace {

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        // When no separator is left, at - start is still a huge count, which substr cuts to the
        // end of the text.
        parts.emplace_back(Trim(s.substr(start, at - start)));
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return parts;
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> w;
    for (const std::string &p : split(s, ' '))
        if (!p.empty())
            w.push_back(p);
    return w;
}

// The whole text must be a number, so "12x" fails. Empty text is refused first because strtod
// would read nothing and still stop at the terminator.
bool number(const std::string &text, double &v) {
    if (text.empty())
        return false;
    char *end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// The part of the curve that falls to zero at the wetted radius.
double taper(double u, double from) {
    if (u <= from)
        return 1;
    // Runs from 1 at u = from to 0 at u = 1; with from 0.8, u = 0.9 gives 0.5 ^ 1.2, about 0.44.
    // Beyond 1 the base would be negative, which shapeValue rules out.
    return std::pow((1 - u) / (1 - from), 1.2);
}

// Is 1 at the centre and about 0.37 one width to either side.
double bump(double u, double centre, double width) {
    const double z = (u - centre) / width;
    return std::exp(-z * z);
}

// A small, repeatable unevenness of the measured catches (+-4 %).
double ripple(int record, int can) {
    // Depends on nothing but the two numbers, so every run gives the same catches. Unsigned
    // arithmetic makes the overflow well defined.
    std::uint64_t x = static_cast<std::uint64_t>(record) * 0x9E3779B97F4A7C15ULL +
                      static_cast<std::uint64_t>(can) * 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 31;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 29;
    const double unit = static_cast<double>(x % 10001) / 10000.0; // 0..1
    return 1 + 0.08 * (unit - 0.5);
}

std::string catchText(double ml) {
    if (ml <= 0)
        return "0";
    // One decimal is kept while the text fits five characters: 123.46 becomes 123.5, but 1234.56
    // would need six and becomes 1235.
    const std::string one = NumText(Int(ml * 10 + 0.5) / 10);
    if (one.size() <= 5)
        return one;
    return NumText(Int(ml + 0.5)).substr(0, 5);
}

} // namespace

// parseLine accepts exactly these names. A new one also needs a branch in shapeValue, or its curve
// is 0 everywhere and parametricCatches divides by zero; the error text in parseLine repeats the
// list by hand.
const std::vector<std::string> &shapeNames() {
    static const std::vector<std::string> names{"spinner", "spray", "jet", "mini",
                                                "impact",  "donut", "gun", "rotor"};
    return names;
}

// Only the form of a curve matters, not its height, because parametricCatches divides by the
// volume under it.
double shapeValue(std::string_view shape, double u) {
    if (u < 0 || u >= 1)
        return 0;
    if (shape == "spinner") // rotating micro-sprinkler: mild ring
        return (0.7 + 0.3 * bump(u, 0.6, 0.3)) * taper(u, 0.8);
    if (shape == "spray") // static sprayer: even, falling at the edge
        return (1 - 0.25 * u) * taper(u, 0.8);
    if (shape == "jet") // jets: most water far out
        return (0.6 + 0.4 * bump(u, 0.68, 0.22)) * taper(u, 0.85);
    if (shape == "mini") // ball-driven mini-sprinkler
        return std::pow(1 - u, 0.9) * (0.7 + 0.9 * u);
    if (shape == "impact") // impact sprinkler at its working pressure
        return std::pow(1 - u, 1.1) * (0.75 + 0.6 * u);
    if (shape == "donut") // impact sprinkler at low pressure
        return (0.65 + 0.35 * bump(u, 0.62, 0.25)) * taper(u, 0.8);
    if (shape == "gun") // big gun: broad ring
        return (0.5 + 0.5 * bump(u, 0.5, 0.3)) * taper(u, 0.75);
    // The two pieces meet at u = 0.7, where 0.8 + 0.2 * 0.7 = 0.94.
    if (shape == "rotor") // lawn gear rotor: nearly flat
        return (u < 0.7 ? 0.8 + 0.2 * u : 0.94) * taper(u, 0.7);
    return 0;
}

bool parseLine(std::string_view line, SampleTest &t, std::string &error) {
    const std::vector<std::string> f = split(line, ';');
    if (f.size() != 13) {
        error = "expected 13 fields separated by ';', found " + std::to_string(f.size());
        return false;
    }
    double rec = 0;
    if (!number(f[0], rec) || rec < 1 || rec != std::floor(rec)) {
        error = "the record number \"" + f[0] + "\" is not a whole number from 1";
        return false;
    }
    t = SampleTest{};
    t.recordNo = static_cast<int>(rec);
    t.type = f[1];
    t.nozzle = f[2];
    t.pressure = f[3];
    if (t.type.empty()) {
        error = "the type is empty (it would end every list)";
        return false;
    }
    // The entries refer straight into f and t, so the loop below both checks and stores; t must be
    // reset before this.
    struct Num {
        const std::string &text;
        double &into;
        const char *name;
    } nums[] = {{f[4], t.discharge, "discharge"},
                {f[5], t.canSpacing, "can spacing"},
                {f[6], t.canArea, "can area"},
                {f[7], t.minutes, "duration"}};
    for (const Num &n : nums) {
        if (!number(n.text, n.into) || n.into <= 0) {
            error = std::string("the ") + n.name + " \"" + n.text + "\" is not a number above 0";
            return false;
        }
    }
    t.date = f[8];
    t.extra = f[9];
    t.shortNote = f[10];
    t.notes = f[11];
    const std::string &profile = f[12];
    // Everything after "catches=" is taken as catch texts and kept as written, so shape and radius
    // cannot follow it.
    if (profile.rfind("catches=", 0) == 0) {
        t.catches = words(profile.substr(8));
        if (t.catches.empty() || t.catches.size() > 73) {
            error = "between 1 and 73 catches are needed";
            return false;
        }
        return true;
    }
    for (const std::string &w : words(profile)) {
        const std::size_t eq = w.find('=');
        const std::string key = w.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : w.substr(eq + 1);
        if (key == "shape") {
            t.shape = value;
        } else if (key == "radius") {
            if (!number(value, t.radius) || t.radius <= 0) {
                error = "the radius \"" + value + "\" is not a number above 0";
                return false;
            }
        } else {
            error = "unknown profile item \"" + w + "\"";
            return false;
        }
    }
    // Also catches a left-out item: shape is then still empty or radius still 0.
    bool known = false;
    for (const std::string &n : shapeNames())
        known = known || n == t.shape;
    if (!known || t.radius <= 0) {
        error = "the profile needs shape=<" +
                std::string("spinner|spray|jet|mini|impact|donut|"
                            "gun|rotor") +
                "> and radius=<m>, or catches=...";
        return false;
    }
    // With cans 0.5 m apart, 35.5 m gives 71 and passes, while 36 m gives 72 and fails.
    if (t.radius / t.canSpacing > 71) {
        error = "the wetted radius needs more than the record's 71 cans";
        return false;
    }
    return true;
}

bool parseSource(std::string_view text, std::vector<SampleTest> &out, std::string &error) {
    out.clear();
    int lineNo = 0;
    // Blank and comment lines are counted too, so lineNo matches the source as an editor shows it.
    for (const std::string &raw : split(text, '\n')) {
        ++lineNo;
        std::string line = raw;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty() || Trim(line)[0] == '#')
            continue;
        SampleTest t;
        std::string why;
        if (!parseLine(line, t, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        if (t.recordNo != static_cast<int>(out.size()) + 1) {
            error = "line " + std::to_string(lineNo) + ": record " + std::to_string(t.recordNo) +
                    " follows record " + std::to_string(out.size()) +
                    " (records must run 1, 2, ... without gaps)";
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

std::vector<std::string> parametricCatches(const SampleTest &t) {
    // The volume under the curve over the wetted circle (m2 per unit of
    // relative precipitation), by Simpson's rule.
    const int steps = 2000;
    const double h = t.radius / steps;
    double v = 0;
    // Simpson's weights 1, 4, 2, ... 4, 1 need an even number of steps. The factor 2 * pi * r is
    // the length of the ring at r.
    for (int i = 0; i <= steps; ++i) {
        const double r = i * h;
        const double w = (i == 0 || i == steps) ? 1 : (i % 2 ? 4 : 2);
        v += w * shapeValue(t.shape, r / t.radius) * 2 * M_PI * r;
    }
    v *= h / 3;
    std::vector<std::string> catches;
    for (int k = 1; k <= 71; ++k) {
        const double r = k * t.canSpacing;
        if (r >= t.radius)
            break;
        const double metresPerHour = t.discharge * shapeValue(t.shape, r / t.radius) / v;
        // Metres of water times cm2 times 100 gives ml: 0.01 m/h for 60 minutes into 100 cm2 is
        // 100 ml.
        const double ml = metresPerHour * (t.minutes / 60) * t.canArea * 100;
        catches.push_back(catchText(ml * ripple(t.recordNo, k)));
    }
    return catches;
}

radial::RadialTestRecord buildRecord(const SampleTest &t, bool longType) {
    using namespace radial;
    RadialTestRecord r;
    r.set(longType ? TestLongTypeName : TestTypeName, t.type);
    r.set(TestDate, t.date);
    r.set(TestNozzle, t.nozzle);
    r.set(TestPressure, t.pressure);
    r.set(TestCanArea, NumText(t.canArea));
    // The field holds ten times the spacing, to one decimal: 0.25 m is stored as 2.5.
    r.set(TestCanSpacingX10, NumText(Int(t.canSpacing * 100 + 0.5) / 10));
    r.set(TestExtraText, t.extra);
    r.set(TestNotes, t.notes);
    r.set(TestShortNote, t.shortNote);
    r.set(TestDurationMinutes, NumText(t.minutes));
    r.set(TestDischarge, encodeNumber(t.discharge, TestDischarge.width));
    const std::vector<std::string> catches = t.catches.empty() ? parametricCatches(t) : t.catches;
    // Slots count from 0, so can 1 goes into slot 0.
    for (std::size_t k = 0; k < catches.size() && k < kCatchSlots; ++k)
        r.setCatch(static_cast<int>(k), catches[k]);
    return r;
}

} // namespace sample
