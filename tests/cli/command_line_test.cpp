/*
 * Checks the two steps that settle the options before any line is answered. ParseCommandLine turns
 * the arguments into options or an error text, and ChooseSeparators then lays the options given
 * over the locale's separators and refuses a pair that comes out equal. In both results an empty
 * error means success. The error texts carry no prefix and no final full stop.
 */
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "cli/command_line.h"

namespace esgotos {
namespace {

// An empty optional means that the option was not given, which leaves that separator to the
// locale. The views in args point to string literals, so they stay valid for the whole run.
struct OptionsCase {
    const char* name;
    std::vector<std::string_view> args;
    std::optional<char32_t> decimal;
    std::optional<char32_t> thousands;
    bool help;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class ValidOptions : public ::testing::TestWithParam<OptionsCase> {};

// The error is compared as well as the options, so a refusal cannot pass as a set of unset
// options.
TEST_P(ValidOptions, AreTaken) {
    const CommandLineResult r = ParseCommandLine(GetParam().args);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.decimal, GetParam().decimal);
    EXPECT_EQ(r.options.thousands, GetParam().thousands);
    EXPECT_EQ(r.options.showHelp, GetParam().help);
}

// A separator is one character, not one byte: the no-break space takes two bytes in UTF-8 and the
// curly apostrophe three, and both are taken. Asking for help does not discard the options before
// it, and a repeated option replaces its earlier value.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ValidOptions,
    ::testing::Values(
        OptionsCase{"NoArguments", {}, std::nullopt, std::nullopt, false},
        OptionsCase{"BothSeparators", {"--decimal", ",", "--thousands", "."}, U',', U'.', false},
        OptionsCase{"EqualsForm", {"--decimal=,", "--thousands=."}, U',', U'.', false},
        OptionsCase{"OnlyOne", {"--thousands", "'"}, std::nullopt, U'\'', false},
        OptionsCase{"NoBreakSpace", {"--thousands", "\u00A0"}, std::nullopt, U'\u00A0', false},
        OptionsCase{"MultiByteCharacter", {"--thousands", "’"}, std::nullopt, U'’', false},
        OptionsCase{"LastOneWins", {"--decimal", ",", "--decimal", ";"}, U';', std::nullopt, false},
        OptionsCase{"ShortHelp", {"-h"}, std::nullopt, std::nullopt, true},
        OptionsCase{"LongHelp", {"--decimal", ",", "--help"}, U',', std::nullopt, true}),
    esgotos::testing::CaseName());

// Only the error is compared for these cases; the options that come with a refusal are left
// unchecked.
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

// "--thousands=" gives an empty value and fails the one-character rule, while "--thousands" as the
// last argument has no value at all and gets its own message. The byte C3 alone begins a two-byte
// UTF-8 sequence that never ends, so it is not a character. Tabs are refused because they separate
// fields; digits, signs, e, E, $ and the blank because they belong to the numbers. Option names
// must match in full, so "--decimalx" is unknown, and parsing reports the first error: "ab" before
// "--foo".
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
        RefusedCase{"Digit", {"--decimal", "5"},
                    "--decimal não aceita \"5\": algarismos, e, E, +, -, $ e espaço fazem parte "
                    "da escrita dos números"},
        RefusedCase{"ExponentLetter", {"--decimal", "e"},
                    "--decimal não aceita \"e\": algarismos, e, E, +, -, $ e espaço fazem parte "
                    "da escrita dos números"},
        RefusedCase{"CapitalExponentLetter", {"--thousands=E"},
                    "--thousands não aceita \"E\": algarismos, e, E, +, -, $ e espaço fazem "
                    "parte da escrita dos números"},
        RefusedCase{"Plus", {"--thousands", "+"},
                    "--thousands não aceita \"+\": algarismos, e, E, +, -, $ e espaço fazem "
                    "parte da escrita dos números"},
        RefusedCase{"Minus", {"--decimal", "-"},
                    "--decimal não aceita \"-\": algarismos, e, E, +, -, $ e espaço fazem parte "
                    "da escrita dos números"},
        RefusedCase{"HexMark", {"--thousands", "$"},
                    "--thousands não aceita \"$\": algarismos, e, E, +, -, $ e espaço fazem "
                    "parte da escrita dos números"},
        RefusedCase{"Blank", {"--thousands", " "},
                    "--thousands não aceita \" \": algarismos, e, E, +, -, $ e espaço fazem "
                    "parte da escrita dos números"},
        RefusedCase{"MissingValue", {"--decimal", ",", "--thousands"},
                    "--thousands precisa de um caractere depois dela"},
        RefusedCase{"UnknownOption", {"--decimalx", ","}, "opção desconhecida \"--decimalx\""},
        RefusedCase{"FileName", {"dados.txt"},
                    "argumento inesperado \"dados.txt\": as linhas vêm da entrada padrão"},
        RefusedCase{"FirstErrorReported", {"--decimal", "ab", "--foo"},
                    "--decimal espera exatamente um caractere, mas recebeu \"ab\""}),
    esgotos::testing::CaseName());

// The options are written in the order help, decimal, thousands. The chosen pair has a meaning
// only when the error is empty; the refused cases leave it as {}.
struct ChoiceCase {
    const char* name;
    CommandLine options;
    Separators fromLocale;
    Separators chosen;
    const char* error;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class SeparatorChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SeparatorChoices, TakeTheOptionsOverTheLocaleAndRefuseEqualOnes) {
    const SeparatorChoice choice = ChooseSeparators(GetParam().options, GetParam().fromLocale);
    EXPECT_EQ(choice.error, GetParam().error);
    // After a refusal the separators are not compared, since the caller has only the error to go
    // by.
    if (choice.error.empty()) {
        EXPECT_EQ(choice.separators.decimal, GetParam().chosen.decimal);
        EXPECT_EQ(choice.separators.thousands, GetParam().chosen.thousands);
    }
}

constexpr Separators kPlain{U'.', U','};

// Equality is judged after the merge, not on the options alone. With the Brazilian locale,
// thousands "_" gives the pair "," and "_", but decimal "." meets the locale's own thousands "."
// and is refused although only one option was given. BothOptions starts from the opposite pair, so
// its result can come only from the options.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SeparatorChoices,
    ::testing::Values(
        ChoiceCase{"LocaleAlone", {}, kBrazilianSeparators, kBrazilianSeparators, ""},
        ChoiceCase{"BothOptions", {false, U',', U'.'}, kPlain, kBrazilianSeparators, ""},
        ChoiceCase{"OneOptionBesideTheLocale", {false, std::nullopt, U'_'}, kBrazilianSeparators,
                   {U',', U'_'}, ""},
        ChoiceCase{"TwoEqualOptions", {false, U',', U','}, kPlain, {},
                   "o separador decimal e o de milhar não podem ser o mesmo caractere \",\""},
        ChoiceCase{"OptionEqualToTheLocalesOther", {false, U'.', std::nullopt},
                   kBrazilianSeparators, {},
                   "o separador decimal e o de milhar não podem ser o mesmo caractere \".\""}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos
