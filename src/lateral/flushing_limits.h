#pragma once
// What bounds a block flushing run, and the messages that say which box to
// change when a block cannot be run or does not finish in time.

#include <string>

// The highest raise of a lateral's end head (m), and the most head that the
// friction of a manifold may take before a block is refused: no dripline
// block is flushed at 20 bar.
inline constexpr double kMaxFlushRaiseHead = 200;

// Friction head (m) of a manifold over a distance (m) with a flow (l/h) in a
// pipe of inner diameter d (mm).
double flushManifoldFriction(double distance, double flow, double diameter);

// The closing words of every message: the lateral count to lower.
extern const char *const kFlushFewerLaterals;
// A block whose laterals would need more head than the distributer leaves.
extern const std::string kFlushDistributerTooSmall;
// A drainage pipe whose friction keeps the drainage head at or below 0.
extern const std::string kFlushDrainageTooSmall;
// A flushing nozzle that keeps outgrowing the drainage pipe.
extern const std::string kFlushNozzleOutgrows;
// A rerun whose distributer flow keeps running short.
extern const std::string kFlushFlowRunsShort;
// A run out of time without any of the reasons above.
extern const std::string kFlushTooMuchWork;
// A first lateral whose end head does not settle.
extern const std::string kFlushFirstLateralUnsettled;
