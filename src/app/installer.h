#pragma once
// Installation from the distribution medium and the desktop shortcut.
//
// The medium names its files the Windows way. Here they become paths:
//   a drive path "C:\VimroZov\set.EXE" lies under the installation root
//     (on Windows the drive itself; elsewhere a folder in the user's home);
//   a relative path "Vimrocat\Set\setup.exe" lies in the program's own folder.
// Each name is matched to an existing file without regard to case, as the
// medium's file system did. Programs are started directly by absolute path,
// without a shell, and only from the program's folder or the installation
// root. The shortcut is a desktop entry file named after the link, written
// whole (a new file, then renamed over the old one).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct InstallPaths {
    std::string programDir;  // the program's own folder (medium marker, medium setups)
    std::string installRoot; // where the drive "C:\" of an installed copy lies
    std::string desktopDir;  // the user's desktop folder
};

// Starts the program at an absolute path with its folder as working folder;
// false with the reason when it cannot be started.
using ProgramStarter = std::function<bool(const std::string &path, std::string &error)>;

struct Installer {
    InstallPaths paths;
    ProgramStarter start;
};

// The installer of this run: the defaults beside the running program; tests
// point it at temporary folders and may replace the starter.
Installer &installer();
InstallPaths defaultInstallPaths(const std::string &programDir);
ProgramStarter detachedStarter();

// The medium's names.
inline constexpr std::string_view kMediumMarker = "pet";
inline constexpr std::string_view kInstalledMarker = "c:\\vimroZov\\938";
inline constexpr std::string_view kInstalledStarter = "C:\\VimroZov\\set.EXE";
inline constexpr std::string_view kMediumSetup = "Vimrocat\\Set\\setup.exe";
inline constexpr std::string_view kMediumSetup90 = "Vimrocat\\Setup_90\\Setup.exe";

// The path a medium name stands for, matched without regard to case where
// the file (or folder) exists.
std::string resolveMediumPath(std::string_view name, const InstallPaths &paths);

// Present = the file opens for reading (its content is never read).
bool markerPresent(std::string_view name, const InstallPaths &paths);

// Starts a medium program; refuses anything outside the program's folder
// and the installation root.
bool startMediumProgram(std::string_view name, const Installer &inst, std::string &error);

// The desktop link of the installed program.
struct DesktopShortcut {
    std::string linkName = "VimroZov.lnk";
    std::string target = "C:\\VimroZov\\vimroca90.exe";
    std::string arguments;
    std::string workingDir = "C:\\VimroZov\\";
};

// Full path of the shortcut file ("VimroZov.desktop" in the desktop folder).
std::string shortcutPath(const DesktopShortcut &link, const InstallPaths &paths);
// The desktop entry text for the link, its target and folder mapped.
std::string desktopEntryText(const DesktopShortcut &link, const InstallPaths &paths);
// Writes (or overwrites) the shortcut; false with the reason.
bool writeDesktopShortcut(const InstallPaths &paths, std::string &error);

// A message the window shows for a failed step.
struct InstallNotice {
    std::string text;
    std::string title;
};

// The installer routine: start the given medium setup, then make the
// shortcut. Each failure gives a notice; the routine always runs to its end.
std::vector<InstallNotice> runInstallerRoutine(const Installer &inst, std::string_view setupName);
// The shortcut alone (the installed copy's group window makes it at every
// opening); a failure gives the notice titled "Create Shortcut".
std::vector<InstallNotice> makeShortcut(const Installer &inst);

// What the start-up menu's load does with the medium: when the medium marker
// is present, start the installed copy's program; when that fails, run the
// installer routine with the medium's setup.
struct MediumCheck {
    bool medium = false;
    bool installedStarted = false;
    bool installerRan = false;
    std::vector<InstallNotice> notices;
};
MediumCheck runMediumCheck(const Installer &inst);
