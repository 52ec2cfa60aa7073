#pragma once
// The start of every long computation: the upper halves of the vector
// registers cleared.
//
// Painting a window leaves them in use (the raster engine's solid fills end
// in 256-bit code that does not clear them), and a thread started afterwards
// inherits that state. On many x86-64 processors every later instruction of
// the older 128-bit encoding (all of our own floating-point code, and the
// maths library's pow, exp and hypot) then pays for mixing the two
// encodings: behind painted windows a block run has taken six times as long,
// a greenhouse zone nearly three. Clearing changes no value a computation
// reads: no function keeps anything there across a call.

// Clears the upper halves of the 256-bit vector registers on this thread,
// where the processor has them; nothing elsewhere.
void clearVectorState();
