/*
 * Points XDG_RUNTIME_DIR at a temporary folder while the object lives, so it must exist before the
 * code that reads the variable; path_ is filled once the folder is made, and the destructor undoes
 * nothing while it is empty.
 */
#include "network_window/shell/private_runtime_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace esgotos::network_window {

PrivateRuntimeDir::PrivateRuntimeDir() {
    const char* existing = std::getenv("XDG_RUNTIME_DIR");
    // A variable set to an empty text counts as missing.
    if (existing && *existing) return;
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "esgotos-rede-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700, owned by this user.
    if (!mkdtemp(name.data())) return;
    path_ = name.data();
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

PrivateRuntimeDir::~PrivateRuntimeDir() {
    if (path_.empty()) return;
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace esgotos::network_window
