#include "app/installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool isDrivePath(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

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

InstallPaths defaultInstallPaths(const std::string &programDir) {
    InstallPaths p;
    p.programDir = programDir;
#ifdef Q_OS_WIN
    p.installRoot = "C:/";
#else
    p.installRoot = QDir(QDir::homePath()).filePath("vimrocat").toStdString();
#endif
    p.desktopDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    return p;
}

ProgramStarter detachedStarter() {
    return [](const std::string &path, std::string &error) {
        QProcess proc;
        proc.setProgram(QString::fromStdString(path));
        proc.setWorkingDirectory(QString::fromStdString(fs::path(path).parent_path().string()));
        if (proc.startDetached())
            return true;
        error = proc.errorString().toStdString();
        if (error.empty())
            error = "the program could not be started";
        return false;
    };
}

Installer &installer() {
    static Installer inst = [] {
        Installer i;
        const std::string dir = QCoreApplication::instance()
                                    ? QCoreApplication::applicationDirPath().toStdString()
                                    : fs::current_path().string();
        i.paths = defaultInstallPaths(dir);
        i.start = detachedStarter();
        return i;
    }();
    return inst;
}

std::string resolveMediumPath(std::string_view name, const InstallPaths &paths) {
    fs::path base;
    std::string_view rest = name;
    if (isDrivePath(name)) {
        base = paths.installRoot;
        rest = name.substr(2);
    } else if (!name.empty() && (name[0] == '\\' || name[0] == '/')) {
        base = paths.installRoot;
    } else {
        base = paths.programDir;
    }
    fs::path p = base;
    for (const std::string &part : components(rest))
        p = childNamed(p, part);
    std::string out = p.string();
    if (!name.empty() && (name.back() == '\\' || name.back() == '/') && out.back() != '/')
        out += '/';
    return out;
}

bool markerPresent(std::string_view name, const InstallPaths &paths) {
    const std::string p = resolveMediumPath(name, paths);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec))
        return false;
    std::ifstream in(p, std::ios::binary);
    return in.is_open();
}

bool startMediumProgram(std::string_view name, const Installer &inst, std::string &error) {
    const std::string path = resolveMediumPath(name, inst.paths);
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        error = "\"" + path + "\" was not found";
        return false;
    }
    if (!inside(real, inst.paths.programDir) && !inside(real, inst.paths.installRoot)) {
        error = "\"" + path + "\" lies outside the program's folder and the installation folder";
        return false;
    }
    if (!inst.start) {
        error = "no way to start programs";
        return false;
    }
    return inst.start(real.string(), error);
}

std::string shortcutPath(const DesktopShortcut &link, const InstallPaths &paths) {
    const std::string stem = fs::path(link.linkName).stem().string();
    return (fs::path(paths.desktopDir) / (stem + ".desktop")).string();
}

std::string desktopEntryText(const DesktopShortcut &link, const InstallPaths &paths) {
    const std::string stem = fs::path(link.linkName).stem().string();
    std::string exec = execQuoted(resolveMediumPath(link.target, paths));
    if (!link.arguments.empty())
        exec += " " + execArguments(link.arguments);
    std::string t;
    t += "[Desktop Entry]\n";
    t += "Type=Application\n";
    t += "Version=1.0\n";
    t += "Name=" + entryValue(stem) + "\n";
    t += "Comment=VimroZov irrigation catalogue and calculations\n";
    t += "Exec=" + entryValue(exec) + "\n";
    t += "Path=" + entryValue(resolveMediumPath(link.workingDir, paths)) + "\n";
    t += "Terminal=false\n";
    return t;
}

bool writeDesktopShortcut(const InstallPaths &paths, std::string &error) {
    const DesktopShortcut link;
    std::error_code ec;
    if (paths.desktopDir.empty() || !fs::is_directory(paths.desktopDir, ec)) {
        error = "The desktop folder \"" + paths.desktopDir + "\" does not exist.";
        return false;
    }
    const std::string target = shortcutPath(link, paths);
    const std::string temp = target + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "Cannot write \"" + temp + "\".";
            return false;
        }
        out << desktopEntryText(link, paths);
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            error = "Cannot write \"" + temp + "\".";
            return false;
        }
    }
    // Desktops start only entries that are marked executable.
    fs::permissions(temp,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    fs::rename(temp, target, ec);
    if (ec) {
        error = "Cannot write \"" + target + "\": " + ec.message() + ".";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::vector<InstallNotice> makeShortcut(const Installer &inst) {
    std::string error;
    if (writeDesktopShortcut(inst.paths, error))
        return {};
    return {{error, "Create Shortcut"}};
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
    return makeShortcut(inst);
}

MediumCheck runMediumCheck(const Installer &inst) {
    MediumCheck c;
    c.medium = markerPresent(kMediumMarker, inst.paths);
    if (!c.medium)
        return c;
    std::string error;
    c.installedStarted = startMediumProgram(kInstalledStarter, inst, error);
    if (c.installedStarted)
        return c;
    c.installerRan = true;
    c.notices = runInstallerRoutine(inst, kMediumSetup);
    return c;
}
