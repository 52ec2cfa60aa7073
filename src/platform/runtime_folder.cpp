#include "platform/runtime_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

PrivateRuntimeFolder::PrivateRuntimeFolder(const std::string &tempBase) {
#ifndef _WIN32
    const char *set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set)
        return;
    std::string pattern = tempBase + "/vimrocat-runtime-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp makes the folder with mode 0700 under a name nobody can guess.
    if (!mkdtemp(buf.data()))
        return; // no folder: the libraries fall back to their own, with their warning
    path_ = buf.data();
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
#else
    (void)tempBase;
#endif
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (path_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
#ifndef _WIN32
    if (const char *now = std::getenv("XDG_RUNTIME_DIR"); now && path_ == now)
        unsetenv("XDG_RUNTIME_DIR");
#endif
}
