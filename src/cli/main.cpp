// esgotos-calc: the calculations of the windows, one tab-separated line at a
// time, for batch work and scripts. See help_text.cpp for the protocol.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_line.h"
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/locale_separators.h"
#include "cli/rede_command.h"
#include "numeric/extended.h"

namespace {

constexpr int kExitReadWriteFailure = 1;
constexpr int kExitBadOptions = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace esgotos;
    SetUpFloatingPoint();

    if (argc > 1 && std::string_view(argv[1]) == "rede") {
        const char decimal = SeparatorsFromEnvironment().decimal == U',' ? ',' : '.';
        return RunRedeCommand(std::vector<std::string_view>(argv + 2, argv + argc), decimal,
                              std::string(kHelpText) + RedeHelpText(), std::cin, std::cout, std::cerr);
    }

    const CommandLineResult parsed =
        ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "esgotos-calc: " << parsed.error
                  << ".\nUse \"esgotos-calc --help\" para ver as opções.\n";
        return kExitBadOptions;
    }
    if (parsed.options.showHelp) {
        std::cout << kHelpText << RedeHelpText() << std::flush;
        return std::cout ? 0 : kExitReadWriteFailure;
    }

    Separators separators = SeparatorsFromEnvironment();
    if (parsed.options.decimal) separators.decimal = *parsed.options.decimal;
    if (parsed.options.thousands) separators.thousands = *parsed.options.thousands;
    SetCurrentSeparators(separators);

    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        // Flushed line by line, so a script can drive the program through a
        // pipe and read each answer as soon as it has written the question.
        std::cout << ProcessBatchLine(line) << '\n' << std::flush;
        if (!std::cout) {
            std::cerr << "esgotos-calc: falha ao escrever a saída.\n";
            return kExitReadWriteFailure;
        }
    }
    if (std::cin.bad()) {
        std::cerr << "esgotos-calc: falha ao ler a entrada.\n";
        return kExitReadWriteFailure;
    }
    return 0;
}
