/*
 * Turns Windows-style names from a medium into real paths, starts programs found there, and
 * installs the running program with its data, icon, menu entry and desktop shortcut. An Installer
 * carries both the paths and the starter function, so the routines work on whatever folders they
 * are handed. Medium names go through resolveMediumPath, and startMediumProgram checks where the
 * real file lies before starting it. An installation is first staged beside its targets and then
 * committed, and the shortcut follows. Failures come back as false with an error text, which the
 * outer routines turn into notices.
 */
#include "app/installer.h"

#include "common/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folds byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The letter itself is not kept: resolveMediumPath maps "C:" and "D:" alike to driveRoot. The size
// test comes first so that name[1] exists.
bool isDrivePath(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// Splits at both kinds of slash and drops empty parts, so "\VimroZov\\set.EXE" gives "VimroZov"
// and "set.EXE". A leading or trailing separator leaves no trace here; "." and ".." are kept as
// parts.
std::vector<std::string> components(std::string_view rest) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// The entry of dir named like part: exactly, else the first that matches
// without regard to case, else part itself.
fs::path childNamed(const fs::path &dir, const std::string &part) {
    // Lookup errors are not reported: an unreadable or missing dir ends in dir / part, and the
    // caller finds out when it uses the path. Directory order is unspecified, so if several
    // entries differ only in case and none matches exactly, which one is taken is not fixed.
    std::error_code ec;
    if (part == "." || part == ".." || fs::exists(dir / part, ec))
        return dir / part;
    if (fs::is_directory(dir, ec)) {
        const std::string want = lower(part);
        for (const auto &e : fs::directory_iterator(dir, ec))
            if (lower(e.path().filename().string()) == want)
                return e.path();
    }
    return dir / part;
}

// True when p lies inside root (both existing, compared canonically).
bool inside(const fs::path &p, const std::string &root) {
    if (root.empty())
        return false;
    std::error_code ec;
    const fs::path r = fs::canonical(root, ec);
    if (ec)
        return false;
    // With root "/home/u/app", the path "/home/u/app/Set/setup.exe" becomes "Set/setup.exe" and
    // passes, while "/home/u/other/x" becomes "../other/x" and fails. Comparing whole components
    // keeps "/home/u/app2" out, which a plain text prefix test would let in. An empty result means
    // the two have no common base, such as different drives.
    const fs::path rel = p.lexically_relative(r);
    return !rel.empty() && *rel.begin() != "..";
}

// A value of a desktop entry's string key: backslashes and control
// characters escaped.
std::string entryValue(std::string_view v) {
    std::string out;
    for (char c : v) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One quoted argument of an Exec line, before the string escaping above.
std::string execQuoted(std::string_view arg) {
    // Quotes the argument so that spaces stay inside it. The four characters that are special
    // within quotes get a backslash, and a percent sign is doubled because a single one starts a
    // field code in an Exec line.
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';
        out += c;
    }
    out += '"';
    return out;
}

std::string execArguments(std::string_view args) {
    std::string out;
    for (char c : args) {
        if (c == '%')
            out += '%';
        out += c;
    }
    return out;
}

} // namespace

// Leaves programFile empty; installer() fills it in when an application object exists. A standard
// location that Qt cannot determine comes back empty, which the later steps test for.
InstallPaths defaultInstallPaths(const std::string &programDir) {
    InstallPaths p;
    p.programDir = programDir;
#ifdef Q_OS_WIN
    p.driveRoot = "C:/";
    p.installRoot =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString();
#else
    p.driveRoot = QDir(QDir::homePath()).filePath("vimrocat").toStdString();
    p.installRoot = QDir(QDir::homePath()).filePath(".local").toStdString();
#endif
    p.desktopDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    p.dataDir = dataDir();
    return p;
}

// True means that the process was launched, not that it finished or succeeded. Being detached, it
// outlives the local QProcess and also this program.
ProgramStarter detachedStarter() {
    return [](const std::string &path, std::string &error) {
        QProcess proc;
        proc.setProgram(QString::fromStdString(path));
        proc.setWorkingDirectory(QString::fromStdString(fs::path(path).parent_path().string()));
        if (proc.startDetached())
            return true;
        error = proc.errorString().toStdString();
        // Callers build their notice around this text, so a failure must not leave it empty.
        if (error.empty())
            error = "the program could not be started";
        return false;
    };
}

// Built once, on the first call, and shared from then on by reference, so changes made through it
// are seen by later callers. That first call should come after the application object is created:
// otherwise programDir falls back to the current folder and programFile stays empty, which makes
// installParts refuse.
Installer &installer() {
    static Installer inst = [] {
        Installer i;
        const std::string dir = QCoreApplication::instance()
                                    ? QCoreApplication::applicationDirPath().toStdString()
                                    : fs::current_path().string();
        i.paths = defaultInstallPaths(dir);
        if (QCoreApplication::instance())
            i.paths.programFile = QCoreApplication::applicationFilePath().toStdString();
        i.start = detachedStarter();
        return i;
    }();
    return inst;
}

// Picks a base folder from the form of the name, then walks down one component at a time so that
// each level is matched without regard to case. "C:\VimroZov\set.EXE" starts at driveRoot and
// steps through "VimroZov" and "set.EXE"; "Vimrocat\Set\setup.exe" starts at programDir. Parts
// that do not exist are appended as written, so a path comes back even for a missing file.
std::string resolveMediumPath(std::string_view name, const InstallPaths &paths) {
    fs::path base;
    std::string_view rest = name;
    if (isDrivePath(name)) {
        base = paths.driveRoot;
        rest = name.substr(2);
    } else if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
        base = paths.driveRoot;
    } else {
        base = paths.programDir;
    }
    fs::path p = base;
    for (const std::string &part : components(rest))
        p = childNamed(p, part);
    std::string out = p.string();
    // components() dropped the trailing separator, so it is put back for names that mean a folder.
    // The last test avoids doubling it when the base already ends in one, as "C:/" does.
    if (!name.empty() && (name.back() == '\\' || name.back() == '/') && out.back() != '/')
        out += '/';
    return out;
}

bool markerPresent(std::string_view name, const InstallPaths &paths) {
    const std::string p = resolveMediumPath(name, paths);
    std::error_code ec;
    // Asked before opening because on some platforms a stream can open a folder, which would then
    // count as the marker.
    if (!fs::is_regular_file(p, ec))
        return false;
    std::ifstream in(p, std::ios::binary);
    return in.is_open();
}

bool startMediumProgram(std::string_view name, const Installer &inst, std::string &error) {
    const std::string path = resolveMediumPath(name, inst.paths);
    std::error_code ec;
    // Resolves symbolic links and ".." first, so the folder test below judges where the file
    // really lies and not how its name is spelled. It also fails for a file that does not exist.
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        error = "\"" + path + "\" was not found";
        return false;
    }
    if (!inside(real, inst.paths.programDir) && !inside(real, inst.paths.driveRoot)) {
        error = "\"" + path + "\" lies outside the program's folder and the drive folder";
        return false;
    }
    if (!inst.start) {
        error = "no way to start programs";
        return false;
    }
    // The starter gets the resolved path, so with detachedStarter the working folder is that of
    // the real file, not of a link to it.
    return inst.start(real.string(), error);
}

// Pure path building, with no look at the disk. installParts, installedCopyPresent and the desktop
// entry all take their paths from here, so a change of layout has to be made in this one place.
InstalledLayout installedLayout(const std::string &root) {
    const fs::path r(root);
    InstalledLayout l;
#ifdef Q_OS_WIN
    l.program = (r / "bin" / "vimrocat.exe").string();
#else
    l.program = (r / "bin" / "vimrocat").string();
#endif
    l.dataDir = (r / "share" / "vimrocat" / "data").string();
    l.menuEntry = (r / "share" / "applications" / "vimrocat.desktop").string();
    l.icon = (r / "share" / "icons" / "hicolor" / "scalable" / "apps" / kIconFile).string();
    return l;
}

bool installedCopyPresent(const InstallPaths &paths) {
    if (paths.installRoot.empty())
        return false;
    const InstalledLayout l = installedLayout(paths.installRoot);
    std::error_code ec;
    const auto perms = fs::status(l.program, ec).permissions();
    // The regular-file test cannot be dropped in favour of the permission bits: for a missing
    // file, status() reports unknown permissions, a value that has the owner_exec bit set.
    return fs::is_regular_file(l.program, ec) &&
           (perms & fs::perms::owner_exec) != fs::perms::none && fs::is_directory(l.dataDir, ec);
}

// "VimroZov.lnk" gives the stem "VimroZov" and so "VimroZov.desktop". With an empty desktopDir the
// result is a bare relative name, which is why writeDesktopShortcut checks the folder first.
std::string shortcutPath(const InstallPaths &paths) {
    const std::string stem = fs::path(std::string(kShortcutName)).stem().string();
    return (fs::path(paths.desktopDir) / (stem + ".desktop")).string();
}

std::string desktopEntryText(const InstalledLayout &layout) {
    const std::string stem = fs::path(std::string(kShortcutName)).stem().string();
    std::string t;
    t += "[Desktop Entry]\n";
    t += "Type=Application\n";
    t += "Version=1.0\n";
    t += "Name=" + entryValue(stem) + "\n";
    t += "GenericName=Irrigation Catalogue and Calculations\n";
    t += "Comment=VimroZov irrigation products with lateral, distribution and pipe "
         "calculations\n";
    // Two layers of escaping, and their order matters: argument quoting first, then the escaping
    // of the string value. A program path /opt/a$b/x becomes "/opt/a\$b/x" in quotes, and then
    // "/opt/a\\$b/x" in the file; a reader undoes them in reverse. Path and Icon are plain strings
    // and need the second layer alone.
    t += "Exec=" + entryValue(execQuoted(layout.program)) + "\n";
    t += "Path=" + entryValue(fs::path(layout.program).parent_path().string()) + "\n";
    t += "Icon=" + entryValue(layout.icon) + "\n";
    t += "Terminal=false\n";
    t += "Categories=Science;Engineering;\n";
    return t;
}

namespace {

// Writes bytes to path whole: a new file beside it, then a rename over it.
bool writeWhole(const fs::path &path, const std::string &bytes, fs::perms perms,
                std::string &error) {
    // The temporary file sits in the same folder, so the rename stays within one file system and a
    // reader of path sees either the old content or the new.
    const fs::path temp = path.string() + ".new";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out << bytes;
        // Closing flushes the buffer, so a full disk may show up only here; the stream is
        // therefore tested after the close. A failed open ends in the same branch.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            error = "Cannot write \"" + temp.string() + "\".";
            return false;
        }
    }
    // The mode is set under the temporary name, so the file does not first appear under its final
    // name with default permissions.
    fs::permissions(temp, perms, ec);
    fs::rename(temp, path, ec);
    if (ec) {
        error = "Cannot write \"" + path.string() + "\": " + ec.message() + ".";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Mode 0755: the owner may do everything, others may read and run. Used for the program and the
// desktop shortcut.
constexpr fs::perms kProgramPerms = fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec;
// Mode 0644, for the icon and the menu entry.
constexpr fs::perms kFilePerms =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

} // namespace

bool desktopFolderPresent(const InstallPaths &paths) {
    std::error_code ec;
    // A plain file at that path counts as present too. That keeps two cases apart: nothing there
    // makes makeShortcut stay silent, while something that is not a folder gets a message from
    // writeDesktopShortcut.
    return !paths.desktopDir.empty() && fs::exists(paths.desktopDir, ec);
}

bool writeDesktopShortcut(const InstallPaths &paths, std::string &error) {
    std::error_code ec;
    if (!desktopFolderPresent(paths)) {
        error = "The desktop folder \"" + paths.desktopDir + "\" does not exist.";
        return false;
    }
    if (!fs::is_directory(paths.desktopDir, ec)) {
        error = "The desktop \"" + paths.desktopDir + "\" is not a folder.";
        return false;
    }
    // Desktops start only entries that are marked executable.
    return writeWhole(shortcutPath(paths), desktopEntryText(installedLayout(paths.installRoot)),
                      kProgramPerms, error);
}

std::vector<InstallNotice> makeShortcut(const Installer &inst) {
    // An account without a desktop folder has no desktop to link to; the
    // menu entry of the installation starts the program there.
    if (!desktopFolderPresent(inst.paths))
        return {};
    std::string error;
    if (writeDesktopShortcut(inst.paths, error))
        return {};
    return {{error, "Create Shortcut"}};
}

namespace {

// The parts of an installation are first written beside their places under
// new names, then moved into place together. A part already in place is
// moved aside first and put back when a later move fails; folders made for
// the parts are removed again when they stay empty. So a failure leaves the
// installation root as it was.
class Staging {
public:
    // The process id in the tag keeps two installers running at once from using the same temporary
    // names.
    Staging() : tag_(std::to_string(QCoreApplication::applicationPid())) {}
    // Undoing hangs on the destructor, so each early return in installParts cleans up by itself.
    // After a successful commit the lists are empty and this does nothing.
    ~Staging() { rollBack(); }
    Staging(const Staging &) = delete;
    Staging &operator=(const Staging &) = delete;

    // Makes the folder that will hold target; the new name it is written under.
    bool stage(const fs::path &target, fs::path &staged, std::string &error) {
        if (!makeFolders(target.parent_path(), error))
            return false;
        staged = besideAs(target, ".new-");
        std::error_code ec;
        fs::remove_all(staged, ec); // left by an interrupted run of this process id
        // Recorded before the caller has written anything, so a copy that breaks off halfway is
        // removed by rollBack as well.
        parts_.push_back({staged, target, besideAs(target, ".old-")});
        return true;
    }

    // Moves every part into place; false (everything undone) with the reason.
    bool commit(std::string &error) {
        std::error_code ec;
        // All parts are checked before the first one is moved, so a conflict is found while the
        // targets are still untouched. symlink_status makes a dangling link count as something
        // standing there.
        for (const Part &p : parts_) {
            // Only a part of the same kind is replaced: a folder where the
            // program goes (or a file where the data folder goes) is not ours.
            if (fs::exists(fs::symlink_status(p.target, ec)) &&
                fs::is_directory(p.target, ec) != fs::is_directory(p.staged, ec)) {
                error = "\"" + p.target.string() + "\" is in the way.";
                return false;
            }
        }
        for (Part &p : parts_) {
            if (fs::exists(fs::symlink_status(p.target, ec))) {
                fs::remove_all(p.backup, ec);
                // The old part is renamed, not deleted, so it can return if a later part fails.
                // Clearing the way also matters for the data folder, since a folder cannot be
                // renamed over one that has content.
                fs::rename(p.target, p.backup, ec);
                if (ec)
                    return failed(p.target, ec, error);
                p.movedAside = true;
            }
            fs::rename(p.staged, p.target, ec);
            if (ec)
                return failed(p.target, ec, error);
            p.placed = true;
        }
        // Backups go after the last part is in place, since until then any failure still needs
        // them. An error here is ignored: the new installation already stands.
        for (const Part &p : parts_)
            if (p.movedAside)
                fs::remove_all(p.backup, ec);
        // Forgetting the parts and folders is what makes the installation permanent; otherwise the
        // destructor would remove it again.
        parts_.clear();
        folders_.clear();
        return true;
    }

private:
    // The two flags tell rollBack how far commit got. With both false only the staged copy exists;
    // movedAside alone means that the target's place is empty and the old part waits in backup;
    // placed means that the new part stands at target.
    struct Part {
        fs::path staged, target, backup;
        bool movedAside = false;
        bool placed = false;
    };

    // For the program under process id 4711 this gives ".vimrocat.new-4711" in the same bin
    // folder. Staying in the target's folder keeps the final move a rename within one folder, and
    // the leading dot hides the name in usual Unix listings.
    fs::path besideAs(const fs::path &target, const char *kind) const {
        return target.parent_path() / ("." + target.filename().string() + kind + tag_);
    }

    bool makeFolders(const fs::path &folder, std::string &error) {
        std::error_code ec;
        std::vector<fs::path> missing;
        // Climbs from the wanted folder to the first ancestor that exists. If only share exists,
        // the icon's folder collects apps, scalable, hicolor and icons, and the reverse loop below
        // creates them from icons down to apps. The inner break ends the climb at a file system
        // root, which is its own parent.
        for (fs::path f = folder; !f.empty() && !fs::exists(f, ec); f = f.parent_path()) {
            missing.push_back(f);
            if (f == f.parent_path())
                break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (!fs::create_directory(*it, ec) && ec) {
                error = "Cannot make the folder \"" + it->string() + "\": " + ec.message() + ".";
                return false;
            }
            folders_.push_back(*it);
        }
        if (!fs::is_directory(folder, ec)) {
            error = "\"" + folder.string() + "\" is not a folder.";
            return false;
        }
        return true;
    }

    // Returns false so that commit can report and leave in one statement. It moves nothing back;
    // that happens when the Staging object is destroyed.
    bool failed(const fs::path &target, const std::error_code &ec, std::string &error) {
        error = "Cannot put \"" + target.string() + "\" in place: " + ec.message() + ".";
        return false;
    }

    void rollBack() {
        std::error_code ec;
        // Works backwards through the parts. Within a part, the new target has to go before the
        // backup is renamed to its place. Removing the staged name does nothing if it was already
        // moved.
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            if (it->placed)
                fs::remove_all(it->target, ec);
            if (it->movedAside)
                fs::rename(it->backup, it->target, ec);
            fs::remove_all(it->staged, ec);
        }
        // Innermost folders were recorded last, so going backwards empties each parent before its
        // own turn. A folder that has gained other content makes remove fail and stays.
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            fs::remove(*it, ec); // only when empty
    }

    std::string tag_;
    std::vector<Part> parts_;
    std::vector<fs::path> folders_;
};

bool copyFile(const fs::path &from, const fs::path &to, fs::perms perms, std::string &error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::permissions(to, perms, ec);
    if (ec) {
        error = "Cannot copy \"" + from.string() + "\": " + ec.message() + ".";
        return false;
    }
    return true;
}

// Every part of the installation staged and moved into place; false with the
// reason, the root unchanged.
bool installParts(const InstallPaths &paths, std::string &error) {
    // The sources and the root are checked before Staging exists, so these refusals touch nothing
    // on disk.
    std::error_code ec;
    if (paths.programFile.empty() || !fs::is_regular_file(paths.programFile, ec)) {
        error = "The program file \"" + paths.programFile + "\" was not found.";
        return false;
    }
    if (paths.dataDir.empty() || !fs::is_directory(paths.dataDir, ec)) {
        error = "The data folder \"" + paths.dataDir + "\" was not found.";
        return false;
    }
    const fs::path icon = fs::path(paths.dataDir) / std::string(kIconFile);
    if (!fs::is_regular_file(icon, ec)) {
        error = "The icon \"" + icon.string() + "\" was not found.";
        return false;
    }
    if (paths.installRoot.empty()) {
        error = "No installation folder is known.";
        return false;
    }
    const InstalledLayout layout = installedLayout(paths.installRoot);
    // Sources are copied in full before commit moves any target, so this also works when the
    // running program is itself the installed copy.
    Staging staging;
    fs::path staged;
    if (!staging.stage(layout.program, staged, error) ||
        !copyFile(paths.programFile, staged, kProgramPerms, error))
        return false;
    if (!staging.stage(layout.dataDir, staged, error))
        return false;
    // The staged folder does not exist yet, so the copy creates it and puts the contents of
    // dataDir directly inside.
    fs::copy(paths.dataDir, staged, fs::copy_options::recursive, ec);
    if (ec) {
        error = "Cannot copy the data folder \"" + paths.dataDir + "\": " + ec.message() + ".";
        return false;
    }
    if (!staging.stage(layout.icon, staged, error) || !copyFile(icon, staged, kFilePerms, error))
        return false;
    // The entry is written to the staged name, but its text comes from layout and so names the
    // final paths.
    if (!staging.stage(layout.menuEntry, staged, error) ||
        !writeWhole(staged, desktopEntryText(layout), kFilePerms, error))
        return false;
    return staging.commit(error);
}

} // namespace

// Gives one notice when the installation fails and at least one when it succeeds. A shortcut that
// cannot be made adds a second notice and does not undo the installation.
std::vector<InstallNotice> installProgram(const Installer &inst) {
    const std::string title = "Load program to PC";
    std::string error;
    if (!installParts(inst.paths, error))
        return {{"The program was not installed. " + error, title}};
    std::vector<InstallNotice> notices = {{"The program was installed as \"" +
                                               installedLayout(inst.paths.installRoot).program +
                                               "\", with its data folder and a menu entry.",
                                           title}};
    for (InstallNotice &n : makeShortcut(inst))
        notices.push_back(std::move(n));
    return notices;
}

std::vector<InstallNotice> runInstallerRoutine(const Installer &inst, std::string_view setupName) {
    std::string error;
    if (!startMediumProgram(setupName, inst, error)) {
        // Without the setup nothing was installed: a shortcut would point at
        // nothing, so the routine ends here.
        return {{"The setup program \"" + std::string(setupName) +
                     "\" could not be started: " + error + ".",
                 "Setup"}};
    }
    // Reached as soon as the setup has been launched; with detachedStarter it may still be running
    // while the shortcut is written.
    return makeShortcut(inst);
}

// Has three outcomes: without the marker everything stays false; with the installed program
// started there are no notices; otherwise the routine runs and its notices are passed on.
MediumCheck runMediumCheck(const Installer &inst) {
    MediumCheck c;
    c.medium = markerPresent(kMediumMarker, inst.paths);
    if (!c.medium)
        return c;
    std::string error;
    // The reason for a failure here is dropped, because failing simply means going on to the
    // setup.
    c.installedStarted = startMediumProgram(kInstalledStarter, inst, error);
    if (c.installedStarted)
        return c;
    // Records that the routine was entered, not that the setup started; a failed start shows up in
    // notices.
    c.installerRan = true;
    c.notices = runInstallerRoutine(inst, kMediumSetup);
    return c;
}
