/*
 * Turns the arguments into separator options, then lays these over the locale's separators. Both
 * steps report failure through an error text, which is empty on success, and parsing stops at the
 * first one. A single character is checked as soon as it is read, but whether the two separators
 * differ is known only after the merge, since either may come from the locale.
 */
#include "cli/command_line.h"

#include "numeric/separators.h"

namespace esgotos {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The character of a text holding exactly one well-formed UTF-8 character.
std::optional<char32_t> SingleCharacter(std::string_view text) {
    // A text the decoder cannot take falls back to "."; re-encoding tells.
    const char32_t decoded = SeparatorsFromLocaleStrings(text, "").decimal;
    // For "ab" the fallback "." encodes back as ".", which differs from "ab", so the text is
    // refused; a real "." matches itself.
    if (EncodeUtf8(decoded) != text) return std::nullopt;
    return decoded;
}

// Characters that a number text may hold besides the separators: taken as
// a separator, "1e5" would read as 1.5 with --decimal e.
bool PartOfNumberSyntax(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'e' || c == U'E' || c == U'+' || c == U'-' ||
           c == U'$' || c == U' ';
}

// Sets `target` from the value of `option`, or returns why it cannot.
std::string TakeSeparator(std::string_view option, std::string_view value,
                          std::optional<char32_t>& target) {
    const auto character = SingleCharacter(value);
    if (!character) {
        return std::string(option) + " espera exatamente um caractere, mas recebeu " +
               Quoted(value);
    }
    if (*character == U'\t' || *character == U'\r' || *character == U'\n') {
        return std::string(option) +
               " não aceita tabulação nem fim de linha, que separam campos e linhas";
    }
    if (PartOfNumberSyntax(*character)) {
        return std::string(option) + " não aceita " + Quoted(value) +
               ": algarismos, e, E, +, -, $ e espaço fazem parte da escrita dos números";
    }
    // Reached only by an accepted character, so a refused value leaves the target as it was.
    target = *character;
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLineResult result;
    CommandLine& options = result.options;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "-h" || arg == "--help") {
            options.showHelp = true;
            continue;
        }
        std::optional<char32_t>* target = nullptr;
        std::string_view option;
        for (std::string_view name : {"--decimal", "--thousands"}) {
            // The test for "=" keeps "--decimalx" from passing as --decimal: it matches no name
            // and ends as an unknown option.
            if (arg == name || (arg.starts_with(name) && arg.substr(name.size()).starts_with('='))) {
                option = name;
                target = name == "--decimal" ? &options.decimal : &options.thousands;
            }
        }
        if (!target) {
            result.error = arg.starts_with('-')
                               ? "opção desconhecida " + Quoted(arg)
                               : "argumento inesperado " + Quoted(arg) +
                                     ": as linhas vêm da entrada padrão";
            continue;
        }
        std::string_view value;
        // Only the "=" form is longer than the name, so "--decimal=," gives the value ",".
        if (arg.size() > option.size()) {
            value = arg.substr(option.size() + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: "--decimal --help" fails as a
            // value of several characters and shows no help.
            value = args[++i];
        } else {
            result.error = std::string(option) + " precisa de um caractere depois dela";
            continue;
        }
        result.error = TakeSeparator(option, value, *target);
    }
    return result;
}

SeparatorChoice ChooseSeparators(const CommandLine& options, Separators fromLocale) {
    SeparatorChoice choice{fromLocale, {}};
    if (options.decimal) choice.separators.decimal = *options.decimal;
    if (options.thousands) choice.separators.thousands = *options.thousands;
    // One option alone can cause the clash: --decimal , over a locale with "." and "," leaves ","
    // in both places.
    if (choice.separators.decimal == choice.separators.thousands) {
        choice.error = "o separador decimal e o de milhar não podem ser o mesmo caractere " +
                       Quoted(EncodeUtf8(choice.separators.decimal));
    }
    return choice;
}

}  // namespace esgotos
