/*
 * Builds the names of features files and the texts shown when data files are missing or damaged.
 * Each function hands back a plain string and shows nothing itself, so the caller decides where it
 * appears; loadFeaturesText gives its notice in place of the file's text when the read fails.
 */
#include "catalogue/features_text.h"

#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

std::string featuresFileName(std::string_view codeField, const Variant &unitSystem) {
    std::string code(codeField);
    // The place is counted in the untrimmed field, so the exchange comes before Trim; a shorter
    // code has no fourth character to test.
    if (code.size() >= 4 && code[3] == '-')
        code[3] = '_';
    return Trim(code) + unitTextExtension(unitSystem);
}

std::string loadFeaturesText(std::string_view fileName) {
    if (auto text = readDataFile(fileName))
        return *text;
    std::string t = "The features text \"";
    t += fileName;
    t += "\" is not available.\r\nPlease check that the program's data files are installed "
         "beside the program.";
    return t;
}

std::string missingCatalogueFilesMessage(std::string_view first, std::string_view second) {
    std::string missing;
    for (std::string_view name : {first, second})
        if (!name.empty())
            missing += (missing.empty() ? "\"" : " and \"") + std::string(name) + "\"";
    if (missing.empty())
        return {};
    return "The catalogue file " + missing +
           " is not available; what it holds is not shown.\r\nPlease check that the "
           "program's data files are installed beside the program.";
}

std::string damagedCatalogueFileMessage(std::string_view name) {
    return "The catalogue file \"" + std::string(name) +
           "\" is damaged; only its sound rows are shown.\r\nPlease install the program's "
           "data files again beside the program.";
}
