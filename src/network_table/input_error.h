#pragma once
// One reason an input cannot be designed, and the line a person reads of
// it: the same in the batch command's messages, the window's error list and
// the report's.
#include <string>
#include <vector>

namespace esgotos::network_table {

// Rows are numbered as the user numbers them: the header is row 1, the
// first record row 2. Parameter errors have row 0 and the parameter's name
// as the column.
struct InputError {
    int row = 0;
    std::string column;
    std::string text;     // the offending text, as given
    std::string message;  // Portuguese
};

// `linha N, coluna C, "texto": mensagem` (or `parâmetro C, "texto": mensagem`,
// or `"texto": mensagem` without a row and a column)
std::string ErrorText(const InputError& error);

// Errors of several sources merged in row order (parameters first); errors
// of one row keep their order.
void SortByRow(std::vector<InputError>& errors);

}  // namespace esgotos::network_table
