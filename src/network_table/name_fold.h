#pragma once
// Names compared as a person reads them: without case or accents.
#include <string>
#include <string_view>

namespace esgotos::network_table {

// `text` without its surrounding blanks, ASCII letters in lower case and the
// Latin-1 letters with accents (UTF-8, U+00C0..U+00FF) as their base letter:
// "  Poço " gives "poco". Other bytes are kept.
std::string FoldCaseAndAccents(std::string_view text);

// A column's name in a header as FoldCaseAndAccents gives it, a blank inside
// standing for "_" (spreadsheet headers are often written "PV Montante"):
// "Cota_Montante ", "cóta montante" and "COTA_MONTANTE" all name one column.
std::string FoldHeaderName(std::string_view text);

}  // namespace esgotos::network_table
