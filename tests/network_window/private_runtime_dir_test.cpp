// The runtime folder a session-less run gets for itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "network_window/shell/private_runtime_dir.h"

namespace esgotos::network_window::testing {
namespace {

// Puts XDG_RUNTIME_DIR back as it was.
class RuntimeVariable {
public:
    RuntimeVariable() {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv or unsetenv runs. An unset variable leaves saved_ empty, which keeps it
        // distinct from one set to empty text.
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) saved_ = value;
    }
    ~RuntimeVariable() {
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            // A variable that was absent has to be absent again, since setting it to empty text
            // would still leave getenv returning non-null.
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

private:
    std::optional<std::string> saved_;
};

TEST(PrivateRuntimeDir, WithoutASessionMakesAPrivateFolderAndRemovesItAtTheEnd) {
    const RuntimeVariable restore;
    unsetenv("XDG_RUNTIME_DIR");
    std::string path;
    {
        const PrivateRuntimeDir runtime;
        // Copied out of the block so that the folder can still be looked up after runtime is
        // destroyed.
        path = runtime.path();
        ASSERT_FALSE(path.empty());
        // Asserted first because building a std::string from a null pointer is undefined.
        ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
        EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), path);
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);  // as the XDG rules ask, or Qt refuses it
        EXPECT_EQ(info.st_uid, getuid());
        // The temporary stream closes at the end of the statement, leaving a file inside, so the
        // removal must cope with a folder that isn't empty.
        std::ofstream(path + "/socket-left-behind") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
}

TEST(PrivateRuntimeDir, ASessionsFolderIsLeftAlone) {
    const RuntimeVariable restore;
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    {
        const PrivateRuntimeDir runtime;
        EXPECT_TRUE(runtime.path().empty());
    }
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), "/run/user/1000");
}

}  // namespace
}  // namespace esgotos::network_window::testing
