#pragma once
// Small rules of the start-up menu and the group window that need no window.

#include <string>
#include <string_view>

#include "common/fixed_text.h"

// An information text ("Readfrst.txt", "rdfrs2.txt", "agencies.txt") read
// whole from the data folder, byte for byte; a missing file gives a notice in
// its place, so that the panel says what is wrong and the menu goes on.
std::string loadInfoText(std::string_view name);

// The media switch as each of its readers takes it: the trimmed text read as
// a Boolean ("true" in any case; everything else, "false" included, is false).
bool mediaEnabled(const FixedText<6> &flag);
