#pragma once
// The parameters of a network as texts: the one table of their names,
// options, labels, units and defaults, and their texts read into numbers.
#include <string>
#include <utility>
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"

namespace esgotos::network_table {

// One row per parameter, in the order they are shown and written: the single
// list that the batch options, the window's panel, the project file and the
// report read.
struct ParameterInfo {
    const char* key;          // "populacao_inicial" (project file, CSV header style)
    const char* option;       // "--populacao-inicial"
    const char* label;        // "População inicial" (window, report)
    const char* unit;         // "hab", "L/(hab·dia)", "mm", ... ("" when none)
    const char* defaultText;  // "" when required or when it follows another one
};
const std::vector<ParameterInfo>& ParameterTable();

// Texts by key (missing key or blank text = the default). Numbers take ","
// or "." as the decimal separator; `diametros` is a list separated by blanks
// or ";" (and "," when "." is the decimal separator... see the implementation).
struct ParametersReading {
    network::Parameters parameters;
    std::vector<network_table::InputError> errors;
};
ParametersReading ReadParameters(const std::vector<std::pair<std::string, std::string>>& texts);

}  // namespace esgotos::network_table
