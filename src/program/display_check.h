#pragma once
// Started without a graphical session, Qt would stop with a toolkit error;
// the program says instead what is missing and how to go on.
#include <functional>
#include <optional>
#include <string>

namespace esgotos {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// A display, a Wayland session, or a chosen Qt platform.
bool DisplayAvailable(const EnvironmentLookup& getenv);

// The message for a missing display, or nothing when the program can open
// its windows (a display, a Wayland session, or a chosen Qt platform).
std::optional<std::string> MissingDisplayMessage(const EnvironmentLookup& getenv);

}  // namespace esgotos
