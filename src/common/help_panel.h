#pragma once
// The text side of every window's help panel: which file a window's "Help"
// reads, reading it whole, and the text form in which some windows remember
// the visibility of the panels that Help hides.

#include <string>
#include <string_view>

#include "common/variant.h"

// The help text of a window: base name plus ".txt" (metric, also an empty
// unit system) or ".usa" (any US value), read whole from the data folder,
// byte for byte. A missing or unreadable file gives a short notice in place
// of the text, so that the help box says what is wrong and the window goes on.
std::string loadHelpText(std::string_view base, const Variant &unitSystem);

// The notice shown in the help box when the file cannot be read.
std::string missingHelpText(std::string_view fileName);

// The catalogue windows' base name by help level: the model text at level 1,
// the group text otherwise (level 0 or never set).
std::string catalogueHelpBase(const Variant &helpLevel, std::string_view groupBase,
                              std::string_view modelBase);

// Visibility kept as text: "True" or "False"; read back by trimming the text
// and comparing without regard to case (anything else reads as hidden).
std::string visibilityText(bool visible);
bool visibilityFromText(std::string_view text);
