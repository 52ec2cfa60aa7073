// Writes a maker test file (730-character radial test records) from its
// readable source: make_radial_files [--long-type] <source.txt> <output file>.
// --long-type keys the records by the archive's long type field.
#include <cstdio>
#include <string>

#include "common/datafiles.h"
#include "distribution/radial_files.h"
#include "sample_tests.h"

int main(int argc, char **argv) {
    bool longType = false;
    int a = 1;
    if (a < argc && std::string(argv[a]) == "--long-type") {
        longType = true;
        ++a;
    }
    if (argc - a != 2) {
        std::fprintf(stderr, "usage: %s [--long-type] <source.txt> <output file>\n", argv[0]);
        return 2;
    }
    const std::string source = argv[a];
    const std::string output = argv[a + 1];
    const auto text = readWholeFile(source);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", source.c_str());
        return 1;
    }
    std::vector<sample::SampleTest> tests;
    std::string error;
    if (!sample::parseSource(*text, tests, error)) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    std::vector<radial::RadialTestRecord> records;
    records.reserve(tests.size());
    for (const sample::SampleTest &t : tests)
        records.push_back(sample::buildRecord(t, longType));
    error = radial::writeTestFile(output, records);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
