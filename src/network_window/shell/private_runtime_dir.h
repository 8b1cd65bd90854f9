#pragma once
// A run without a login session (a script, a server, cron) has no
// XDG_RUNTIME_DIR. Qt looks there while it starts and warns on standard
// error when it is missing, which a headless report must not do. This gives
// the process a runtime folder of its own for the time it runs: made with
// mode 0700 as the XDG rules ask, removed at the end.
#include <string>

namespace esgotos::network_window {

class PrivateRuntimeDir {
public:
    // Does nothing when XDG_RUNTIME_DIR is already set.
    PrivateRuntimeDir();
    ~PrivateRuntimeDir();
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

    // The folder made, empty when none was needed (or none could be made).
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace esgotos::network_window
