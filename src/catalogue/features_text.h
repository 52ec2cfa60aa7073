#pragma once
// Features texts: the plain description of a series, sub-model or model,
// named by its code with ".txt" (metric) or ".usa" (US units), read whole.

#include <string>
#include <string_view>

#include "common/variant.h"

// The file name from a 15-character code field: a "-" in its fourth
// character becomes "_", the code is trimmed, the unit extension follows.
std::string featuresFileName(std::string_view codeField, const Variant &unitSystem);

// The file's whole text, or a short notice naming the file when it is
// missing, so that the box says what is wrong and the window goes on.
std::string loadFeaturesText(std::string_view fileName);

// The message for catalogue files that are missing (empty names are files
// that were found), or "" when none is.
std::string missingCatalogueFilesMessage(std::string_view first, std::string_view second);

// The message for a catalogue file that was read but is damaged (cut, or
// holding bytes the format cannot hold): its sound rows are shown.
std::string damagedCatalogueFileMessage(std::string_view name);
