#pragma once
// Runs the built esgotos-calc in the shell and collects what it wrote.
#include <string>

namespace esgotos::testing {

struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Runs "esgotos-calc ARGUMENTS" with `input` on standard input and also in
// the file named by $ENTRADA (ending in `inputSuffix`). `environment` is a
// list of NAME=value words for env(1); the caller's locale variables are
// removed first, so only those given count.
ProgramRun RunEsgotosCalc(const std::string& environment, const std::string& arguments,
                          const std::string& input, const std::string& inputSuffix = ".in");
// The same with another copy of the program.
ProgramRun RunProgramCopy(const std::string& program, const std::string& environment, const std::string& arguments,
                          const std::string& input, const std::string& inputSuffix = ".in");

}  // namespace esgotos::testing
