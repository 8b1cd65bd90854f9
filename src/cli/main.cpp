// esgotos-calc: the calculations of the windows, one tab-separated line at a
// time, for batch work and scripts. See help_text.cpp for the protocol.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_line.h"
#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/gis_module_loader.h"
#include "cli/help_text.h"
#include "cli/large_run_heap.h"
#include "cli/qt_module_loader.h"
#include "cli/rede_command.h"
#include "numeric/extended.h"

namespace {

constexpr int kExitReadWriteFailure = 1;
constexpr int kExitBadOptions = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace esgotos;
    // Done before the two modes part, so that both calculate under the same setup.
    SetUpFloatingPoint();

    // Recognized only as the first argument; after an option, "rede" goes to ParseCommandLine like
    // any other word.
    if (argc > 1 && std::string_view(argv[1]) == "rede") {
        // Handed over as a function, so the locale is looked up only if the command asks for it. A
        // decimal symbol other than a comma counts as ".".
        const auto localeDecimal = [] { return SeparatorsFromEnvironment().decimal == U',' ? ',' : '.'; };
        return RunRedeCommand(std::vector<std::string_view>(argv + 2, argv + argc), localeDecimal,
                              HelpText() + RedeHelpText(), std::cin, std::cout, std::cerr,
                              ReadRedeProject, GisModule(), PrepareHeapForLargeRun);
    }

    const CommandLineResult parsed =
        ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    // Tested before the help, so "--help --foo" reports the unknown option and exits with 2.
    if (!parsed.error.empty()) {
        std::cerr << "esgotos-calc: " << parsed.error
                  << ".\nUse \"esgotos-calc --help\" para ver as opções.\n";
        return kExitBadOptions;
    }
    if (parsed.options.showHelp) {
        std::cout << HelpText() << RedeHelpText() << std::flush;
        // The flush has already pushed the text out, so a failed write shows in the stream's state
        // here.
        return std::cout ? 0 : kExitReadWriteFailure;
    }

    // The locale is asked only for a separator the options leave open.
    const bool bothGiven = parsed.options.decimal && parsed.options.thousands;
    // With both options given, the default separators are mere placeholders: ChooseSeparators
    // overwrites both.
    const SeparatorChoice separators =
        ChooseSeparators(parsed.options, bothGiven ? Separators{} : SeparatorsFromEnvironment());
    if (!separators.error.empty()) {
        std::cerr << "esgotos-calc: " << separators.error
                  << ".\nUse \"esgotos-calc --help\" para ver as opções.\n";
        return kExitBadOptions;
    }
    // Must come before the loop, since ProcessBatchLine is handed nothing but the line.
    SetCurrentSeparators(separators.separators);

    // No stream has been used yet on this path, as this call needs in order to have a defined
    // effect.
    std::ios::sync_with_stdio(false);
    return AnswerLines(std::cin, std::cout, std::cerr, ProcessBatchLine);
}
