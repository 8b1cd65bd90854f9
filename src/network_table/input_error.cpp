/*
 * Words one input error by its row and column, and puts errors gathered from several sources in
 * row order.
 */
#include "network_table/input_error.h"

#include <algorithm>

namespace esgotos::network_table {

std::string ErrorText(const InputError& error) {
    const std::string quoted = "\"" + error.text + "\": " + error.message;
    if (error.row == 0 && error.column.empty()) return quoted;
    if (error.row == 0) return "parâmetro " + error.column + ", " + quoted;
    return "linha " + std::to_string(error.row) + ", coluna " + error.column + ", " + quoted;
}

void SortByRow(std::vector<InputError>& errors) {
    // Only the row is compared, so a plain sort could shuffle the errors of one row.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const InputError& a, const InputError& b) { return a.row < b.row; });
}

}  // namespace esgotos::network_table
