// The drainage note where the window's roads do not lead easily: a bore that
// lies between two pipes of the class (the last nozzle check of layouts 2
// and "1+2" widens the drainage a millimetre at a time), and no run to speak
// of.
#include <gtest/gtest.h>

#include <string>

#include "lateral/drainage_note.h"

namespace {

TEST(DrainageNote, ABoreBetweenPipesNamesThePipeToPick) {
    struct Case {
        double before;        // the bore the run started from
        const char *boxAfter; // the box's text after the run (empty: unchanged)
        double after;         // the bore the run computed with
        bool ok;
        std::string note;
    };
    const Case cases[] = {
        {46, "60 mm", 60, true,
         "Drainage bore needed: 60 mm, which no pipe of the class has. Pick 75 mm or a wider "
         "pipe."},
        {60, "", 60, true,
         "Kept an earlier run's 60 mm drainage bore, which no pipe of the class has: to go back, "
         "pick 50 mm."},
        {46, "", 46, true, ""},
        {46, "75 mm", 69.2, false, ""}, // refused: no run to speak of
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        FlushBlockInputs in;
        in.classList = {{" 50 mm", "46.0"}, {" 63 mm", "58.2"}, {"", ""}, {" 75 mm", "69.2"}};
        in.drainageDiameter = c.before;
        in.drainageText = c.before == 46 ? "50 mm" : "60 mm";
        FlushBlockResult r;
        r.ok = c.ok;
        r.drainageDiameter = c.after;
        r.drainageTextChanged = *c.boxAfter != 0;
        r.drainageText = c.boxAfter;
        EXPECT_EQ(flushDrainageNote(in, r, {"50 mm", 46}), c.note);
    }
}

} // namespace
