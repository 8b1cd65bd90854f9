#pragma once
// An input error as one line a person reads, the same in the batch
// command's messages, the window's error list and the report's.
#include <string>

#include "network/network.h"
#include "network_table/error_text.h"

namespace esgotos::network_table {

// `linha N, coluna C, "texto": mensagem` (or `parâmetro C, "texto": mensagem`,
// or `"texto": mensagem` without a row and a column)
std::string ErrorText(const network::InputError& error);

}  // namespace esgotos::network_table
