#pragma once
// The maker's sample test files are written from readable sources, one line per
// test (data/tests/*.txt):
//
//   rec; type; nozzle; pressure; discharge; can spacing; can area; minutes; date;
//   extra; short note; notes; profile
//
// rec is the record number (1, 2, ... without gaps); pressure is the field text
// as stored (bar; "25" would be read as tenths); discharge in m3/h; can spacing
// in m; can area in cm2; minutes is the test's duration. The profile is either
//   shape=<name> radius=<m>  a parametric radial curve (see shapeNames()), the
//                            catches being what the cans collect in `minutes`
//                            when the discharge spreads over the wetted circle;
//   catches=<c1> <c2> ...    the measured catch of each can, in order.
// Blank lines and lines starting with '#' are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "distribution/radial_record.h"

namespace sample {

struct SampleTest {
    int recordNo = 0;
    std::string type, nozzle, pressure;
    double discharge = 0;  // m3/h
    double canSpacing = 0; // m
    double canArea = 0;    // cm2
    double minutes = 0;
    std::string date, extra, shortNote, notes;
    // Either a parametric curve or measured catches.
    std::string shape;
    double radius = 0; // m
    std::vector<std::string> catches;
};

// Parses one source line; on failure returns false and says why in `error`.
bool parseLine(std::string_view line, SampleTest &out, std::string &error);

// Parses a whole source; errors carry their line numbers. Record numbers must
// run 1, 2, ... without gaps.
bool parseSource(std::string_view text, std::vector<SampleTest> &out, std::string &error);

const std::vector<std::string> &shapeNames();

// Relative precipitation at u = r / R (0 <= u < 1) of a named shape; 0 outside.
double shapeValue(std::string_view shape, double u);

// The catch texts of cans 1, 2, ... (at k can spacings) for a parametric test.
std::vector<std::string> parametricCatches(const SampleTest &t);

// The record of a test; `longType` writes the type into the archive's long
// type field instead of the short one.
radial::RadialTestRecord buildRecord(const SampleTest &t, bool longType);

} // namespace sample
