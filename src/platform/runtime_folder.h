#pragma once
// The per-user runtime folder that the desktop libraries expect in
// XDG_RUNTIME_DIR. A session started without one (a terminal over ssh, a
// virtual display, a container) would print a warning the user cannot act
// on; the program then makes a private folder of its own for the run.

#include <string>

class PrivateRuntimeFolder {
public:
    // When XDG_RUNTIME_DIR is unset or empty, creates a new folder readable
    // by this user only (mode 0700) under tempBase and points the variable at
    // it. A set variable is left alone.
    explicit PrivateRuntimeFolder(const std::string &tempBase = "/tmp");
    // Removes the folder made here, with whatever the run left in it.
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder &) = delete;
    PrivateRuntimeFolder &operator=(const PrivateRuntimeFolder &) = delete;

    // The folder made here; empty when the session had one.
    const std::string &path() const { return path_; }

private:
    std::string path_;
};
