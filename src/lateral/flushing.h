#pragma once
// Flushing of one lateral: the flow and head that a flushing velocity needs at
// the lateral's open end, and the march from there back to the inlet, emitter
// by emitter, over the ground profile of the last lateral run.

#include <string>
#include <vector>

#include "lateral/lateral_run.h"
#include "lateral/march_step.h"

// The lateral as the last run left it, for a flushing march.
struct FlushLateral {
    double emitterK = 0; // q = k * H^x (l/h, m)
    double emitterX = 0;
    bool nominalFlow = false; // every emitter gives k whatever the head
    MarchPipe pipe;           // D (mm), insertion loss, length term
    double spacing = 0;       // S (m)
    double length = 0;        // the lateral's length (m)
    // The ground profile as the run cut it: slot 1 at the far end; slot 0 and
    // a slot of length 0 are not segments. Beyond the last segment the march
    // goes on over level ground.
    std::vector<ProfileSegment> segments;
};

// The march's walk along the profile: the current segment k, where it ends
// and its slope.
struct FlushSegments {
    const std::vector<ProfileSegment> &list;
    int k = 0;
    double end = 0;
    double slope = 0;
    bool level = false; // past the profile's last segment

    // The next segment starts where the march stands; past the profile the
    // ground is level and no segment ends.
    void advance(double marched);
};

// The march's end: the inlet head and flow, and the working values it leaves.
struct FlushMarchResult {
    bool marched = false;     // false: refused, see note
    std::string note;         // one line for the panel; empty when all went well
    double inletHead = 0;     // m
    double inletFlow = 0;     // l/h
    double marchedLength = 0; // m, steps times S
    double segmentEnd = 0;    // m
    double emitterFlow = 0;   // the last emitter's flow (l/h)
    double segmentSlope = 0;  // slope of the segment the march ended in
    int steps = 0;            // emitters passed
    // Emitters passed where the pipe runs part-full at a head of 0: they give
    // no water, and the ground's fall alone carries the flush over them.
    int dryEmitters = 0;
    // Where they stand, in metres from the inlet: the dry emitter nearest
    // the inlet and the one nearest the open end, the stretches of dry
    // emitters between them, and whether the first stands at the lateral's
    // crest (within the rise of one spacing of its highest ground, the
    // ground falling from there toward the inlet too).
    double dryFrom = 0;
    double dryTo = 0;
    int dryStretches = 0;
    bool dryFromCrest = false;
    // Whether the dry emitter nearest the open end is at most two spacings
    // from it: the stretch runs on to the far end.
    bool dryToFarEnd = false;
};

// Flow (l/h) out of the open end of a lateral of inner diameter d (mm) at the
// velocity v (cm/s).
double flushEndFlow(double velocityCmPerS, double innerDiameter);
// Head (m) that drives that flow out of the open end.
double flushEndHead(double endFlow, double innerDiameter);

// Marches from the open end (head h, flow q) to the inlet.
FlushMarchResult flushMarch(const FlushLateral &lateral, double endHead, double endFlow);

// The head (m) the inlet needs for a march's velocity: the march's inlet
// head, which is 0 where the ground's fall alone drives that velocity.
double flushNeededHead(const FlushMarchResult &r);

// What one class's march says about the ground, in one short line for the
// panel (empty when the pipe runs full all along): where the inlet needs no
// head, the slope alone gives the velocity at any inlet pressure; where the
// ground takes the head to 0 on the way, the pipe runs part-full by gravity
// over that stretch (spacing m an emitter), named by where it lies ("over
// the last 125 m, from the crest at 109 m to the far end"); the head shown
// is the one that flushes it with every head at 0 or above. velocityText and
// unit are the box's text and unit ("61", "cm/s").
std::string flushGroundNote(const std::string &className, const std::string &velocityText,
                            const std::string &unit, const FlushMarchResult &r, double spacing,
                            bool us);

// The three result lines of one flushing class: the flow at the open end, the
// head and the flow at the inlet.
std::string flushDischargeText(double endFlow, bool us);
// inletHeadBar: the inlet head in bar (head in m / 10).
std::string flushHeadText(double inletHeadBar, bool us);
std::string flushLateralText(double inletFlow, bool us);

// The block's words on where its drainage manifold opens: at the end where
// the distributer is fed, or at the far end ("u/d").
std::string flushDrainageOutletWords(bool farEnd);
// The block's words where the typed inlet pressure, above what its flushing
// class needs (the class's inlet head, m), set its start head: both in the
// pressure unit the panel shows, rounded as its head pressure.
std::string flushTypedStartWords(double typedPressure, const std::string &className,
                                 double classHeadMetres, bool us);
