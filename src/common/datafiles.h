#pragma once
// The program's data folder: every bare file name the program reads (help and
// information texts, performance files, test files, pictures) is resolved
// against it explicitly, never through the working directory.

#include <optional>
#include <string>
#include <string_view>

// The data folder of the program in programDir: "data" beside the program
// (the build folder), else the installed layout's "../share/vimrocat/data";
// the first when neither exists, so that messages name the expected place.
std::string locateDataDir(const std::string &programDir);

// Set once at start-up (locateDataDir) or by tests.
void setDataDir(const std::string &dir);
const std::string &dataDir();

// Full path of a bare data file name inside the data folder.
std::string dataPath(std::string_view bareName);

// Whole contents of a data file as raw bytes (Windows-1252 text), or nothing
// when it is missing or unreadable. Opens read-only; never creates a file.
std::optional<std::string> readDataFile(std::string_view bareName);

// Whole contents of any file by full path, read-only.
std::optional<std::string> readWholeFile(const std::string &path);

// The per-user writable folder for the user's own files (own tests). Created
// on demand by writers only. Overridable for tests through setUserDataDir.
void setUserDataDir(const std::string &dir);
std::string userDataDir();

// Decodes single-byte Windows-1252 text into UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);

// Makes a write beyond the user's file-size limit fail with an error that the
// writer reports, instead of ending the program: the limit's signal is
// ignored. Called once at start-up; nothing to do where the signal is unknown.
void ignoreFileSizeLimitSignal();
