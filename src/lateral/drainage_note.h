#pragma once
// The note beside the drainage pipe box after a block run: what the run on
// show did with the drainage pipe, in the unit the box shows, and what to
// choose where the bore it computed with is not the bore of a pipe the box
// can show.

#include <string>

#include "lateral/flushing_block.h"

// A drainage pipe as its box shows it, and its bore (mm).
struct DrainagePipe {
    std::string text;
    double bore = 0;
};

// The note after a run shown with result r from inputs in; own is the pipe
// the user last picked for the drainage (or the panel's own). Empty where
// the run computed with that pipe. "Enlarged" only where this run enlarged
// the pipe; where the box keeps a pipe or a bore an earlier run enlarged, it
// says so and how to go back; where no pipe of the class list has the bore
// the run computed with, it gives that bore and what to pick: the pipe of
// the class that has it, or, where it is wider than any pipe of the class,
// another class or fewer laterals (before any pick gave a class: a pipe that
// wide). It stands on the block's line under the panels.
std::string flushDrainageNote(const FlushBlockInputs &in, const FlushBlockResult &r,
                              const DrainagePipe &own);

// What the drainage box shows after a run that enlarged the drainage pipe:
// the pipe of the class list it took, or, where it grew the bore past the
// pipes the list offers (1 mm at a time), the bore it computed with as an
// inner diameter ("ID 96.8 mm"), so that the box never names a narrower pipe
// as if it were used. Empty where the box keeps its text.
std::string flushDrainageBoxText(const FlushBlockInputs &in, const FlushBlockResult &r);
