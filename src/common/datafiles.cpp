#include "common/datafiles.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Beyond this a file's bytes grow as they are read, not all at once.
constexpr std::uintmax_t kReserveLimit = std::uintmax_t(64) << 20;

std::string &dataDirRef() {
    static std::string dir = ".";
    return dir;
}
std::string &userDirRef() {
    static std::string dir;
    return dir;
}
} // namespace

std::string locateDataDir(const std::string &programDir) {
    namespace fs = std::filesystem;
    const fs::path beside = fs::path(programDir) / "data";
    const fs::path installed = fs::path(programDir) / ".." / "share" / "vimrocat" / "data";
    std::error_code ec;
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec))
        return installed.lexically_normal().string();
    return beside.string();
}

void setDataDir(const std::string &dir) {
    dataDirRef() = dir;
}
const std::string &dataDir() {
    return dataDirRef();
}

std::string dataPath(std::string_view bareName) {
    std::string p = dataDirRef();
    if (!p.empty() && p.back() != '/')
        p += '/';
    p += bareName;
    return p;
}

std::optional<std::string> readWholeFile(const std::string &path) {
    // A folder opens like an empty file on some systems; it is no file to read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One allocation for a file of the size it had when opened (data files
    // are read again at every catalogue row); a file that grows meanwhile
    // is still read whole.
    std::string bytes;
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(std::size_t(std::min<std::uintmax_t>(size, kReserveLimit)));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0)
        bytes.append(chunk, std::size_t(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> readDataFile(std::string_view bareName) {
    return readWholeFile(dataPath(bareName));
}

void setUserDataDir(const std::string &dir) {
    userDirRef() = dir;
}

std::string userDataDir() {
    if (!userDirRef().empty())
        return userDirRef();
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vimrocat";
    if (const char *home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vimrocat";
    return dataDirRef();
}

std::string cp1252ToUtf8(std::string_view bytes) {
    // Code points of 0x80..0x9F in Windows-1252; 0 marks the five unused bytes.
    // clang-format off
    static const unsigned short high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // clang-format on
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        unsigned cp = c;
        if (c >= 0x80 && c < 0xA0)
            cp = high[c - 0x80] ? high[c - 0x80] : 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void ignoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
