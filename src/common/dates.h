#pragma once
// Today's date as the program shows and stores it.

#include <string>

// Today's local date in the short form "dd/mm/yy" (always eight characters,
// independent of the process locale).
std::string todayShortDate();

// Today's local date as "yyyy-mm-dd" (sorts by date; no character a file
// name cannot hold).
std::string todayIsoDate();
