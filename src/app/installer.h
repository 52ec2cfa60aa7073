#pragma once
// Installation: the per-user installation of this program, the desktop
// shortcut to it, and the distribution medium's programs.
//
// The per-user installation lays the program out as an installation prefix,
// the same layout that `cmake --install build --prefix ~/.local` gives:
//   <root>/bin/vimrocat                                   the program
//   <root>/share/vimrocat/data/                           its data folder
//   <root>/share/applications/vimrocat.desktop            the menu entry
//   <root>/share/icons/hicolor/scalable/apps/vimrocat.svg the icon
// "Load program to PC" copies the running program and its data there; the
// program counts as installed when that program and its data folder exist
// (this takes the place of the installed-copy marker file). The desktop
// shortcut "VimroZov.lnk" becomes the desktop entry "VimroZov.desktop" in
// the desktop folder, starting the installed program (no arguments) in its
// own folder. Every file is written whole: a new file, then a rename.
//
// The medium names its files the Windows way. Here they become paths:
//   a drive path "C:\VimroZov\set.EXE" lies under the drive root
//     (on Windows the drive itself; elsewhere a folder in the user's home);
//   a relative path "Vimrocat\Set\setup.exe" lies in the program's own folder.
// Each name is matched to an existing file without regard to case, as the
// medium's file system did. Programs are started directly by absolute path,
// without a shell, and only from the program's folder or the drive root.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct InstallPaths {
    std::string programDir;  // the program's own folder (medium marker, medium setups)
    std::string driveRoot;   // where the medium's drive "C:\" lies
    std::string desktopDir;  // the user's desktop folder
    std::string installRoot; // the per-user installation prefix (~/.local)
    std::string programFile; // the running program, copied by the installation
    std::string dataDir;     // its data folder, copied by the installation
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
inline constexpr std::string_view kInstalledStarter = "C:\\VimroZov\\set.EXE";
inline constexpr std::string_view kMediumSetup = "Vimrocat\\Set\\setup.exe";

// The path a medium name stands for, matched without regard to case where
// the file (or folder) exists.
std::string resolveMediumPath(std::string_view name, const InstallPaths &paths);

// Present = the file opens for reading (its content is never read).
bool markerPresent(std::string_view name, const InstallPaths &paths);

// Starts a medium program; refuses anything outside the program's folder
// and the installation root.
bool startMediumProgram(std::string_view name, const Installer &inst, std::string &error);

// Where the installation under root puts each part.
struct InstalledLayout {
    std::string program;
    std::string dataDir;
    std::string menuEntry;
    std::string icon;
};
InstalledLayout installedLayout(const std::string &root);
// The icon, kept in the data folder under this name.
inline constexpr std::string_view kIconFile = "vimrocat.svg";

// True when the installation root holds the program and its data folder.
bool installedCopyPresent(const InstallPaths &paths);

// The desktop link's name; the desktop entry takes its stem.
inline constexpr std::string_view kShortcutName = "VimroZov.lnk";
// Full path of the shortcut file ("VimroZov.desktop" in the desktop folder).
std::string shortcutPath(const InstallPaths &paths);
// The desktop entry that starts the program installed in layout; the menu
// entry and the desktop shortcut have the same text.
std::string desktopEntryText(const InstalledLayout &layout);
// Whether the user has a desktop folder (something stands at its path).
bool desktopFolderPresent(const InstallPaths &paths);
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
// "Load program to PC": copies the running program, its data folder and
// icon into the installation root and writes the menu entry, all or nothing
// (a failure names what failed and leaves the root as it was); then makes
// the desktop shortcut.
std::vector<InstallNotice> installProgram(const Installer &inst);
// The shortcut alone (the installed copy's group window makes it at every
// opening); a failure gives the notice titled "Create Shortcut". Without a
// desktop folder no shortcut is made and nothing is said.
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
