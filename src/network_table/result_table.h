#pragma once
// The result table as texts: its columns, its cells, the numbers in it and
// the situacao of a segment.
#include <cstdint>
#include <string>
#include <vector>

#include "network/network.h"

namespace esgotos::network_table {

struct ResultColumn {
    const char* name;  // header of the result table
    int decimals;      // -1 for a text column
};
const std::vector<ResultColumn>& ResultColumns();

// Half away from zero from the double's exact value, no thousands separator,
// no minus on a zero.
std::string FormatFixed(double value, int decimals, char decimalSeparator);

// The text of a flag: "tensão trativa abaixo do mínimo"...
const char* FlagText(network::Flag flag);

// "OK" or the flag texts joined by ", "; an existing segment's starts with
// "existente" ("existente" alone without flags).
std::string Situacao(const network::SegmentResult& result);
// The same from the flag bits (bit k for the Flag of value k).
std::string SituacaoText(std::uint16_t flags, bool existing = false);

// The cells of one result row, in the order of ResultColumns() (empty cells
// where a value is absent), with the given decimal separator.
std::vector<std::string> ResultCells(const network::SegmentInput& input, const network::SegmentResult& result,
                                     char decimalSeparator);

}  // namespace esgotos::network_table
