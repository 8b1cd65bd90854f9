#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace esgotos {
namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string_view> args;
    std::optional<char32_t> decimal;
    std::optional<char32_t> thousands;
    bool help;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class ValidOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ValidOptions, AreTaken) {
    const CommandLineResult r = ParseCommandLine(GetParam().args);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.decimal, GetParam().decimal);
    EXPECT_EQ(r.options.thousands, GetParam().thousands);
    EXPECT_EQ(r.options.showHelp, GetParam().help);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ValidOptions,
    ::testing::Values(
        OptionsCase{"NoArguments", {}, std::nullopt, std::nullopt, false},
        OptionsCase{"BothSeparators", {"--decimal", ",", "--thousands", "."}, U',', U'.', false},
        OptionsCase{"EqualsForm", {"--decimal=,", "--thousands=."}, U',', U'.', false},
        OptionsCase{"OnlyOne", {"--thousands", " "}, std::nullopt, U' ', false},
        OptionsCase{"MultiByteCharacter", {"--thousands", "’"}, std::nullopt, U'’', false},
        OptionsCase{"LastOneWins", {"--decimal", ",", "--decimal", ";"}, U';', std::nullopt, false},
        OptionsCase{"ShortHelp", {"-h"}, std::nullopt, std::nullopt, true},
        OptionsCase{"LongHelp", {"--decimal", ",", "--help"}, U',', std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedOptions : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptions, SayWhy) {
    EXPECT_EQ(ParseCommandLine(GetParam().args).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedOptions,
    ::testing::Values(
        RefusedCase{"TwoCharacters", {"--decimal", "ab"},
                    "--decimal espera exatamente um caractere, mas recebeu \"ab\""},
        RefusedCase{"EmptyValue", {"--thousands="},
                    "--thousands espera exatamente um caractere, mas recebeu \"\""},
        RefusedCase{"BrokenUtf8", {"--decimal", "\xC3"},
                    "--decimal espera exatamente um caractere, mas recebeu \"\xC3\""},
        RefusedCase{"Tab", {"--decimal", "\t"},
                    "--decimal não aceita tabulação nem fim de linha, que separam campos e linhas"},
        RefusedCase{"MissingValue", {"--decimal", ",", "--thousands"},
                    "--thousands precisa de um caractere depois dela"},
        RefusedCase{"UnknownOption", {"--decimalx", ","}, "opção desconhecida \"--decimalx\""},
        RefusedCase{"FileName", {"dados.txt"},
                    "argumento inesperado \"dados.txt\": as linhas vêm da entrada padrão"},
        RefusedCase{"FirstErrorReported", {"--decimal", "ab", "--foo"},
                    "--decimal espera exatamente um caractere, mas recebeu \"ab\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace esgotos
