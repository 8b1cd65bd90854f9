/*
 * Answers a stream of lines one at a time through the given function, flushing each answer before
 * the next line is read. An exception costs only the line that raised it and is noted in the exit
 * status; a stream that fails ends the run.
 */
#include "cli/batch_run.h"

#include <istream>
#include <new>
#include <ostream>

#include "cli/batch_line.h"

namespace esgotos {
namespace {

constexpr int kExitFailure = 1;

std::string Explanation(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "memória insuficiente";
    return std::string("falha inesperada (") + failure.what() + ")";
}

}  // namespace

int AnswerLines(std::istream& in, std::ostream& out, std::ostream& err, const LineAnswer& answer) {
    int status = 0;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        std::string answered;
        try {
            answered = answer(line);
        } catch (const std::exception& failure) {
            const std::string why = Explanation(failure);
            answered = std::string(kErrorPrefix) + why + ".";
            err << "esgotos-calc: a linha " << number << " não pôde ser calculada: " << why
                << ".\n";
            // Stays set for the rest of the run, however many later lines succeed.
            status = kExitFailure;
        }
        out << answered << '\n' << std::flush;
        if (!out) {
            err << "esgotos-calc: falha ao escrever a saída.\n";
            return kExitFailure;
        }
    }
    // getline stops both at the end of the input and on a read error; only the bad bit tells the
    // error apart.
    if (in.bad()) {
        err << "esgotos-calc: falha ao ler a entrada.\n";
        return kExitFailure;
    }
    return status;
}

}  // namespace esgotos
