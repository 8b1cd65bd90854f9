/*
 * Words an input error as one line, naming as its place a table cell, a parameter or nothing, as
 * its row and column tell.
 */
#include "network_table/error_text.h"

namespace esgotos::network_table {

std::string ErrorText(const network::InputError& error) {
    const std::string quoted = "\"" + error.text + "\": " + error.message;
    if (error.row == 0 && error.column.empty()) return quoted;
    if (error.row == 0) return "parâmetro " + error.column + ", " + quoted;
    return "linha " + std::to_string(error.row) + ", coluna " + error.column + ", " + quoted;
}

}  // namespace esgotos::network_table
