#pragma once
// The options of esgotos-calc.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace esgotos {

struct CommandLine {
    bool showHelp = false;
    std::optional<char32_t> decimal;    // --decimal C
    std::optional<char32_t> thousands;  // --thousands C
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // in Portuguese; empty when the arguments are valid
};

// The arguments after the program name. Accepts "--decimal C" and
// "--decimal=C" (likewise --thousands), "-h" and "--help"; a repeated option
// keeps its last value. C must be exactly one UTF-8 character, and neither a
// tab nor a line end, which the line protocol uses itself.
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args);

}  // namespace esgotos
