#pragma once
// The options of esgotos-calc.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/separators.h"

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
// keeps its last value. C must be exactly one UTF-8 character, and none that
// the line protocol or the number syntax uses itself (a digit, "e", "E", "+",
// "-", "$", a blank, a tab or a line end).
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args);

struct SeparatorChoice {
    Separators separators;
    std::string error;  // in Portuguese; empty when the pair can serve
};

// The separators of the lines: those of the options over the locale's. Two
// equal separators are refused: no number could be read unambiguously.
SeparatorChoice ChooseSeparators(const CommandLine& options, Separators fromLocale);

}  // namespace esgotos
