/*
 * Checks AnswerLines, which reads lines from one stream, passes each to a given function and
 * writes the answers to a second stream and reports of failures to a third. An exception from the
 * function costs only its own line, but makes the final status 1.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "cli/batch_line.h"
#include "cli/batch_run.h"

namespace esgotos {
namespace {

struct Streams {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

// Answers each line with itself, and fails as `failure` on the line "falha".
template <class Failure>
LineAnswer EchoFailingWith(Failure failure) {
    // The template keeps the concrete exception type, so bad_alloc and length_error reach the
    // catching code as themselves.
    return [failure](std::string_view line) -> std::string {
        if (line == "falha") throw failure;
        return std::string(line);
    };
}

TEST(AnswerLines, AnswersEachLineAndSucceeds) {
    Streams s{std::istringstream("velocidade\t0\t1\n\nvelocidade\t1\t1\n"), {}, {}};
    EXPECT_EQ(AnswerLines(s.in, s.out, s.err, EchoFailingWith(std::bad_alloc())), 0);
    EXPECT_EQ(s.out.str(), "velocidade\t0\t1\n\nvelocidade\t1\t1\n");
    EXPECT_EQ(s.err.str(), "");
}

TEST(AnswerLines, MemoryExhaustedOnALineAnswersItWithAnErrorAndEndsWithStatusOne) {
    Streams s{std::istringstream("a\nfalha\nb\n"), {}, {}};
    EXPECT_EQ(AnswerLines(s.in, s.out, s.err, EchoFailingWith(std::bad_alloc())), 1);
    EXPECT_EQ(s.out.str(), "a\nerro: memória insuficiente.\nb\n");
    EXPECT_EQ(s.err.str(), "esgotos-calc: a linha 2 não pôde ser calculada: memória insuficiente.\n");
}

TEST(AnswerLines, AnyOtherFailureIsNamed) {
    Streams s{std::istringstream("falha\n"), {}, {}};
    EXPECT_EQ(AnswerLines(s.in, s.out, s.err, EchoFailingWith(std::length_error("basic_string"))), 1);
    EXPECT_EQ(s.out.str(), "erro: falha inesperada (basic_string).\n");
}

// ProcessBatchLine returns such errors as text instead of throwing, so the status stays 0.
TEST(AnswerLines, CalculationErrorsStayInTheirLinesWithStatusZero) {
    Streams s{std::istringstream("velocidade\t0\t1\n"), {}, {}};
    EXPECT_EQ(AnswerLines(s.in, s.out, s.err, ProcessBatchLine), 0);
    EXPECT_EQ(s.out.str(), "erro: Floating point division by zero.\n");
}

}  // namespace
}  // namespace esgotos
