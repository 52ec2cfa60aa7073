// The drainage note where the window's roads do not lead easily: a bore that
// lies between two pipes of the class (the last nozzle check of layouts 2
// and "1+2" widens the drainage a millimetre at a time), a bore widened from
// the panel's own pipe before any pick gave a class, and no run to speak of.
#include <gtest/gtest.h>

#include <string>

#include "lateral/drainage_note.h"

namespace {

TEST(DrainageNote, ABoreNoPipeOfTheClassHasSaysWhatToPick) {
    struct Case {
        bool picked;           // 50 mm picked from the class; else the panel's own 63 mm
        const char *boxBefore; // the box and the bore the run started from
        double before;
        const char *boxAfter; // the box and the bore the run computed with
        double after;
        bool ok;
        std::string note;
    };
    const Case cases[] = {
        {true, "50 mm", 46, "60 mm", 60, true,
         "Drainage bore needed: 60 mm, which no pipe of the class has. Pick 75 mm or a wider "
         "pipe."},
        {true, "60 mm", 60, "60 mm", 60, true,
         "The drainage box keeps an earlier run's 60 mm bore, which no pipe of the class has, and "
         "this block is computed with it: to go back, pick 50 mm."},
        {true, "50 mm", 46, "50 mm", 46, true, ""},
        {true, "50 mm", 46, "75 mm", 69.2, false, ""}, // refused: no run to speak of
        {false, "63 mm", 57.8, "63 mm", 70, true,
         "Drainage bore needed: 70 mm. Pick a pipe that wide or fewer laterals."},
        {false, "63 mm", 70, "63 mm", 70, true,
         "The drainage box keeps an earlier run's 70 mm bore, and this block is computed with it: "
         "to go back, pick 63 mm."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        FlushBlockInputs in;
        if (c.picked)
            in.classList = {{" 50 mm", "46.0"}, {" 63 mm", "58.2"}, {"", ""}, {" 75 mm", "69.2"}};
        in.drainageDiameter = c.before;
        in.drainageText = c.boxBefore;
        FlushBlockResult r;
        r.ok = c.ok;
        r.drainageDiameter = c.after;
        r.drainageText = c.boxAfter;
        r.drainageTextChanged = r.drainageText != in.drainageText;
        const DrainagePipe own = c.picked ? DrainagePipe{"50 mm", 46} : DrainagePipe{"63 mm", 57.8};
        EXPECT_EQ(flushDrainageNote(in, r, own), c.note);
    }
}

} // namespace
