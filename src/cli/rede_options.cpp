/*
 * Turns the arguments after "rede" into a RedeOptions or one error text. ParseRedeOptions walks
 * them from left to right: plain words are collected as files, TakeFlag handles options without a
 * value, and SetValuedOption stores the others. The walk stops at the first error, and the number
 * of files is checked only at the end. Parameter values are kept as text and not read as numbers
 * here.
 */
#include "cli/rede_options.h"

#include <algorithm>

#include "network/network.h"
#include "network_table/parameter_texts.h"

namespace esgotos {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The parameter key of an option name, or empty.
std::string KeyOfOption(std::string_view option) {
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        if (option == info.option) return info.key;
    }
    return {};
}

void SetParameter(RedeOptions& options, const std::string& key, std::string_view value) {
    const auto same = [&](const auto& entry) { return entry.first == key; };
    // Removing the old entry before appending keeps one entry per key and moves a repeated key to
    // the end of the list.
    std::erase_if(options.parameters, same);
    options.parameters.emplace_back(key, std::string(value));
}

// Where an option naming a file keeps it, or null for other options.
std::string* FileOption(RedeOptions& options, std::string_view name) {
    if (name == "--quantitativos") return &options.quantitiesPath;
    if (name == "--precos") return &options.pricesPath;
    if (name == "--orcamento") return &options.budgetPath;
    return nullptr;
}

// The options that take no value; false for the others.
bool TakeFlag(RedeOptions& options, std::string_view arg) {
    // Flags must match the whole argument, so "--help=1" is not taken here.
    if (arg == "-h" || arg == "--help") {
        options.showHelp = true;
        return true;
    }
    if (arg == "--menor-custo") {
        // Stored under the ordinary parameter key, so it replaces an earlier criterion and is
        // replaced by a later one.
        SetParameter(options, "criterio", "menor custo");
        return true;
    }
    return false;
}

// An option and its value kept where it belongs; the error, or empty.
std::string SetValuedOption(RedeOptions& options, std::string_view name, const std::string& key,
                            std::string_view value) {
    if (name == "--decimal") {
        if (value != "," && value != ".") return "--decimal aceita \",\" ou \".\", mas recebeu " + Quoted(value);
        options.decimal = value[0];
        return {};
    }
    if (IsRedeGisOption(name)) return SetRedeGisOption(options.gis, name, value);
    if (std::string* const path = FileOption(options, name)) {
        if (value.empty()) return std::string(name) + " precisa do nome de um arquivo";
        *path = std::string(value);
        return {};
    }
    // A list given with nothing in it is no list.
    if ((key == "diametros" && value.find_first_not_of(" \t;,") == std::string_view::npos) ||
        (key == "faixas_profundidade" && value.find_first_not_of(" \t;") == std::string_view::npos)) {
        // An empty text or one such as " ; " ends here. A comma alone counts as empty only for the
        // diameters, since in the depth ranges it is the decimal mark.
        return std::string(name) + " recebeu uma lista vazia";
    }
    // The caller has already refused unknown names, so `key` is not empty here.
    SetParameter(options, key, value);
    return {};
}

// The one network file among the arguments; the error, or empty.
std::string TakeNetworkFile(RedeOptions& options, const std::vector<std::string_view>& files) {
    if (files.empty()) return "falta o arquivo da rede (use \"-\" para a entrada padrão)";
    if (files.size() > 1) return "um arquivo só, mas recebeu " + Quoted(files[0]) + " e " + Quoted(files[1]);
    options.path = std::string(files[0]);
    return {};
}

}  // namespace

RedeOptionsResult ParseRedeOptions(const std::vector<std::string_view>& args) {
    RedeOptionsResult result;
    RedeOptions& options = result.options;
    std::vector<std::string_view> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is a file name, standard input, and after "--" so is everything else.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (TakeFlag(options, arg)) continue;
        // Only the first "=" splits: "--precos=a=b.csv" gives the file a=b.csv. Without one,
        // substr keeps the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const std::string key = KeyOfOption(name);
        if (key.empty() && name != "--decimal" && !FileOption(options, name) && !IsRedeGisOption(name)) {
            result.error = "opção desconhecida " + Quoted(arg);
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The increment makes the loop skip the argument used as the value.
            value = args[++i];
        } else {
            result.error = std::string(name) + " precisa de um valor depois dela";
            continue;
        }
        result.error = SetValuedOption(options, name, key, value);
    }
    // Asking for help does not stop the walk, so a later bad option still sets the error, but it
    // does lift the need for a file.
    if (!result.error.empty() || options.showHelp) return result;
    result.error = TakeNetworkFile(options, files);
    return result;
}

}  // namespace esgotos
