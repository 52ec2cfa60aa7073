// Saves numbered own tests into a test file as another copy of the program
// would, for the tests of saves running at the same time:
//   own_test_writer FILE PREFIX COUNT
// saves tests of the types PREFIX1 ... PREFIXCOUNT, one save each. Exits 1 at
// the first save that fails, with its message.
#include <cstdio>
#include <string>

#include "common/vbtext.h"
#include "distribution/radial_files.h"

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: own_test_writer FILE PREFIX COUNT\n");
        return 2;
    }
    radial::OwnTestFile own(argv[1]);
    own.setLockWait(60000); // a loaded machine: the other writers' saves may queue up
    const int count = static_cast<int>(Val(argv[3]));
    for (int i = 1; i <= count; ++i) {
        radial::RadialTestRecord test;
        test.set(radial::TestTypeName, std::string(argv[2]) + NumText(i));
        test.setCatch(0, "5");
        const radial::OwnTestFile::Outcome out = own.append(test);
        if (!out.ok) {
            std::fprintf(stderr, "%s\n", out.message.c_str());
            return 1;
        }
    }
    return 0;
}
