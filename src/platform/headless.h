#pragma once
// Whether the program runs without a display (the offscreen or minimal
// platform of tests and batch runs), where nothing may wait for a user.

bool isHeadless();
