#pragma once
// The lateral solver behind "Calculate": reads the inputs from the window's
// boxes and the shared state, resolves the product's emitter law, cuts the
// ground profile into segments, marches the lateral emitter by emitter from its
// far end and iterates the end head until the computed inlet head meets the
// required one (or, where no march meets it, finds the lateral fed at exactly
// the required head before the first emitter count that fails), rescales the
// discharges, and forms the results.
//
// What the window does around it:
//   before: show "Reset" (Command3D5) and the profile panel, hide Label10;
//           when the product menu left a pipe box to restore, put
//           SelectedPipeOD into txtd first; then copy the boxes into
//           LateralBoxes and call runLateral.
//   after:  on inputError clear what an earlier run showed (result lines,
//           grid rows, curve, the buttons acting on its results), show the
//           line and stop; otherwise fill Grid1 with
//           fillResultsGrid, write the labels that are set, show Label10 as
//           told, draw the pressure curve, hide the product menu, show
//           "Location 1st Outlet" when showFirstOutlet and "Flushing
//           Velocity" when showFlushing.

#include <vector>

#include "lateral/lateral_inputs.h"
#include "lateral/lateral_run.h"

struct SharedState;

// The march records at most this many slots (slot 0 the lateral end).
inline constexpr int kLateralRecordSlots = 1800;
// The end-head iteration makes at most this many marches from trial end
// heads. A converging correction halves its error at every march and needs far
// fewer; the bracket that takes over from a correction that stops converging
// closes within about 25. A run that reaches this bound shows no result.
inline constexpr int kLateralMaxMarches = 60;

// Input error lines shown on the window when a run is refused.
inline constexpr const char *kSpacingError = "     -Error-      Emitter Spacing Must Exceed 0";
inline constexpr const char *kPressureError = "     -Error-      Head Pressure Must Exceed 0";
inline constexpr const char *kLengthError = "     -Error-      Lateral Length Must Exceed 0";
inline constexpr const char *kDiameterError =
    "     -Error-      Pipe Inside Diameter Must Exceed 0";
// A product in hand without an emitter law: the line names the product (its
// model code, else its model) and says where another one is chosen.
std::string noMicroLawError(const SharedState &s, const std::string &nozzle);
std::string noArchiveLawError(const SharedState &s);
inline constexpr const char *kNoResultError =
    "     -Error-      These Inputs Give No Result That Can Be Shown";

// The largest magnitude of a head (m), discharge (l/h) or elevation the run
// shows; beyond it the march has run away (a bore of almost nothing, a flow
// at the edge of the boxes' ranges) and its figures are no result.
inline constexpr double kMaxLateralResult = 1e15;

// One "Calculate" (also the "Return" of "Location 1st Outlet"). Writes the
// shared variables the run leaves for other windows (inputs in metres, the
// product set-up, the profile segments, the march's last values, CurveStep,
// PageNumber, the six result texts) and returns the rest.
LateralResult runLateral(SharedState &s, const LateralBoxes &boxes);

// The ground profile from the lateral end towards the inlet: every station
// holding a point closes a segment. Writes SegmentElevationText,
// ProfileSegmentLength and ProfileSegmentDrop as far as they hold, and returns
// every segment (slot 0 unused, as in the shared tables), so that a profile of
// more points than the shared tables hold is still marched whole.
std::vector<ProfileSegment> cutGroundProfile(SharedState &s, double typedLength,
                                             double lateralLengthM);
