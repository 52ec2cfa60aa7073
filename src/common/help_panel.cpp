/*
 * Supplies the help box with text in every case: the file name follows from the unit system, and a
 * failed read yields a notice naming that same file. Panel visibility is converted to and from
 * text here too.
 */
#include "common/help_panel.h"

#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

std::string missingHelpText(std::string_view fileName) {
    std::string t = "The help text \"";
    t += fileName;
    t += "\" is not available.\r\nPlease check that the program's data files are installed "
         "beside the program.";
    return t;
}

std::string loadHelpText(std::string_view base, const Variant &unitSystem) {
    const std::string name = helpTextFileName(base, unitSystem);
    // This tests the optional, not the text: an existing but empty file gives empty help, not the
    // notice.
    if (auto text = readDataFile(name))
        return *text;
    return missingHelpText(name);
}

std::string catalogueHelpBase(const Variant &helpLevel, std::string_view groupBase,
                              std::string_view modelBase) {
    return std::string(helpLevel.num() == 1 ? modelBase : groupBase);
}

std::string visibilityText(bool visible) {
    return visible ? "True" : "False";
}

bool visibilityFromText(std::string_view text) {
    return UCase(Trim(text)) == "TRUE";
}
