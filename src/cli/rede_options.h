#pragma once
// The options of "esgotos-calc rede".
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/rede_gis_options.h"

namespace esgotos {

struct RedeOptions {
    bool showHelp = false;
    std::optional<char> decimal;  // --decimal , or --decimal .
    // Parameter texts by key ("populacao_inicial"), in the order given; a
    // repeated option keeps its last value.
    std::vector<std::pair<std::string, std::string>> parameters;
    std::string path;  // "-" for standard input
    std::string quantitiesPath;  // --quantitativos: where the quantities table goes (empty: nowhere)
    std::string pricesPath;      // --precos: the table of unit prices (empty: the project's or the defaults)
    std::string budgetPath;      // --orcamento: where the budget goes (empty: nowhere)
    RedeGisOptions gis;          // drawings in and out
};

struct RedeOptionsResult {
    RedeOptions options;
    std::string error;  // in Portuguese; empty when the arguments are valid
};

// The arguments after "rede". Options as "--name value" or "--name=value"
// (a value may start with "-"); "--" ends the options; exactly one file.
RedeOptionsResult ParseRedeOptions(const std::vector<std::string_view>& args);

}  // namespace esgotos
