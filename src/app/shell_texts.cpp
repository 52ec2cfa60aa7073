/*
 * Loads information texts with a readable fallback and interprets the media switch.
 */
#include "app/shell_texts.h"

#include "common/datafiles.h"
#include "common/vbtext.h"

std::string loadInfoText(std::string_view name) {
    if (auto text = readDataFile(name))
        return *text;
    std::string t = "The text \"";
    t += name;
    t += "\" is not available.\r\nPlease check that the program's data files are installed "
         "beside the program.";
    return t;
}

bool mediaEnabled(const FixedText<6> &flag) {
    // A flag still holding its NUL start value reads as false.
    return UCase(Trim(flag.str())) == "TRUE";
}
