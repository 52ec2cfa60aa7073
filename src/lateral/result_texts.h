#pragma once
// Forms the texts of a lateral run's results as the window, the report and the
// flushing analysis take them: one grid row per recorded emitter from the
// inlet towards the lateral end, the result label captions, the pressure
// warning of compensated emitters, and the six result texts of the shared
// state.

#include <string>

#include "lateral/lateral_inputs.h"
#include "lateral/lateral_run.h"

struct SharedState;

inline constexpr const char *kResultsTitle = "    RESULTS      ";
// The note of a run that shows a lateral whose inlet pressure is exactly the
// one typed: no trial end pressure gives a march on it (or just above the
// pressure on one more emitter) whose inlet pressure comes within its usual
// band, and one more emitter fed at this pressure fails the criterion. The window shows it in its
// note line and the report prints it, one line per '\n'.
inline constexpr const char *kFixedInletNote =
    "NOTE :  No lateral on this ground meets the head within the usual tolerance.\n"
    "Shorter than typed: fed at exactly the head, a longer lateral fails the % limit.";
// The same note for such a lateral that runs to the end of its ground.
inline constexpr const char *kFixedInletFullLengthNote =
    "NOTE :  No lateral on this ground meets the head within the usual tolerance.\n"
    "Shown: the whole lateral, fed at exactly the head.";

// The length of ground the lateral's march has (m): its profile segments from
// the far end to the inlet station, or the typed length without a profile.
double groundLength(const LateralResult &res);

// Whether the note line shows the note of a fixed-inlet lateral, not a
// pressure warning.
bool showsFixedInletNote(const LateralResult &res);

// Fills res.gridRows, res.labels and res.warningLevel from the run's figures in
// `res` and writes CurveStep, ProfileSegmentLength(10), ProfileSegmentDrop(8)
// and (9), MarchedLength (the emitter count times the spacing when a pressure
// warning was raised) and the six result texts. The grid comes first, then the
// labels.
void formLateralResults(SharedState &s, const LateralBoxes &boxes, LateralResult &res);
