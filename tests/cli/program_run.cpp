/*
 * Runs a program through the shell for the command-line tests and returns its exit status and both
 * streams. The input is written to a temporary file that serves as standard input and as $ENTRADA,
 * and the streams go to two files beside it, read back once the command has ended and then
 * removed. The names carry the process id, which keeps test processes running at the same time
 * apart.
 */
#include "program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace esgotos::testing {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string ShellQuoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

ProgramRun RunEsgotosCalc(const std::string& environment, const std::string& arguments,
                          const std::string& input, const std::string& inputSuffix) {
    return RunProgramCopy(ESGOTOS_CALC_PATH, environment, arguments, input, inputSuffix);
}

ProgramRun RunProgramCopy(const std::string& program, const std::string& environment, const std::string& arguments,
                          const std::string& input, const std::string& inputSuffix) {
    const std::string base = ::testing::TempDir() + "esgotos_calc_" + std::to_string(getpid());
    const std::string in = base + inputSuffix, out = base + ".out", err = base + ".err";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the shell opens it.
    std::ofstream(in, std::ios::binary) << input;
    // The arguments are read by a shell of their own, so they may name $ENTRADA.
    const std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG ENTRADA=" + ShellQuoted(in) + " " +
                                environment + " sh -c " + ShellQuoted("\"$0\" " + arguments) + " " +
                                ShellQuoted(program) + " <" + ShellQuoted(in) + " >" +
                                ShellQuoted(out) + " 2>" + ShellQuoted(err);
    const int status = std::system(command.c_str());
    ProgramRun run;
    // If the shell could not be started or was ended by a signal, exitStatus stays -1.
    if (status != -1 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

}  // namespace esgotos::testing
