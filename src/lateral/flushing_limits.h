#pragma once
// What bounds a block flushing run, and the messages that say what to change
// when a block cannot be run: each names the cause, in the units the window
// shows (psi and the spacing box's unit in US units).

#include <optional>
#include <string>

#include "lateral/flushing_block.h"

// The highest raise of a lateral's end head (m), and the most head that the
// laterals of a block may need, at the start or along the distributer: no
// dripline block is flushed at 20 bar.
inline constexpr double kMaxFlushRaiseHead = 200;

// Friction head (m) of a manifold over a distance (m) with a flow (l/h) in a
// pipe of inner diameter d (mm).
double flushManifoldFriction(double distance, double flow, double diameter);

// The head bound as the window shows heads: "200 m of head" or "290 psi".
std::string flushHeadBoundText(bool us);

// What a double click's refused rerun names first: a single press of the
// layout, which shows the block the press of the double click showed, with
// the drainage outlet at the feed end, or at the far end where "u/d" is on.
enum class FlushPressShows { None, FeedEnd, FarEnd };
// The distributer's friction takes the head the laterals need above the bound.
// Where the rows are a rerun's (rerunRows), walked down from the feed, it
// may instead take the distributer head to 0 or below: the words say both,
// and after a double click they name the single press first.
std::string flushDistributerTooSmall(bool us, bool rerunRows = false,
                                     FlushPressShows press = FlushPressShows::None);
// The drainage's friction keeps taking its head below 0 until the start head
// raised to meet it passes the bound.
std::string flushDrainageTooSmall(bool us, bool rerunRows = false);
// A march of the block whose heads leave the range a march can take.
std::string flushHeadsOutOfRange();
// The typed inlet pressure alone is above the bound.
std::string flushInletPressureTooHigh(bool us);
// The lateral alone needs more than the bound at this flushing velocity.
std::string flushLateralHeadTooHigh(bool us);
// No raise of a lateral's end head within the bound brings its inlet up to
// the distributer head: at a spacing (m) whose friction length, spacing less
// 0.07 m plus the length term e (m), is negative, its inlet head even falls.
std::string flushLateralCannotReach(bool us, bool spacingInFeet, double spacing, double lengthE);
// Emitters so close that the friction length (spacing less 0.07 m plus the
// length term e) is 0 or negative: every flushing of the lateral is refused
// in these words, before any march. Empty for a lateral whose friction
// length is above 0.
std::string flushFrictionLengthRefusal(const FlushLateral &lat, bool us, bool spacingInFeet);
// The line of two joined laterals (lineLength m) needs more than the bound
// at its inlet by its own friction, whatever the manifolds.
std::string flushJoinedLineHeadTooHigh(bool us, double lineLength);
// The note of a block in whose rows some laterals (laterals of them) run
// part-full by gravity where the ground takes their head to 0.
std::string flushPartFullNote(int laterals);
// A finished block whose distributer head, or drainage head, is at or below 0
// somewhere along it. A rerun's distributer head at 0 is refused in the
// words of flushDistributerTooSmall for a rerun's rows, which name it.
std::string flushDistributerHeadAtZero();
std::string flushDrainageHeadAtZero(bool rerunRows = false);
// A rerun ("u/d") in which no start head lets every lateral flush: the
// laterals' own end heads keep the drainage head, which opens at the far
// end, above what its farthest laterals can flush against. The outlet at
// the feed end is named where the rows before the rerun stand as a block.
// After a double click (farOutletOn false) the single press of the layout is
// named, with what it shows.
std::string flushFarOutletCannotFlush(bool feedEndStands = true, bool farOutletOn = true,
                                      FlushPressShows press = FlushPressShows::FeedEnd);
// A run that started over as often as it may (restarts) without settling.
std::string flushBlockUnsettled(int restarts);
// More work than one run may do; detail may say how large the block is.
std::string flushBlockTooLarge(const std::string &detail = {});
// A first lateral whose end head does not settle; a rerun's starts from
// row 1, which the distributer's friction sets.
std::string flushFirstLateralUnsettled(bool rerunRows);
