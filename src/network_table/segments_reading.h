#pragma once
// The segment table: its columns, the one rule of a header's names, and its
// cells read into the engine's segments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/table.h"

namespace esgotos::network_table {

// The input columns, in their usual order.
const std::vector<std::string>& SegmentColumns();
// The SegmentColumns() index a header cell names, compared without case,
// accents or surrounding blanks, a blank inside standing for "_" ("Cóta
// Montante " is cota_montante); -1 for any other name. The one rule for the
// files of esgotos-calc rede and for the window's import and paste.
int SegmentColumnOfHeader(std::string_view name);

// An `existente` cell: "sim", "s", "1", "x" for yes, "não", "n", "0" or
// blank for no, without case, accents or surrounding blanks; empty for any
// other text.
std::optional<bool> ExistingWord(std::string_view text);

struct SegmentsReading {
    std::vector<network::SegmentInput> segments;
    std::vector<network_table::InputError> errors;  // all of them, in row order
    std::vector<std::string> warnings;        // unknown columns, in Portuguese
};
// commaDecimal: whether "," may be the decimal separator (not when the file's
// delimiter is ",").
SegmentsReading ReadSegments(const Table& table, bool commaDecimal);

}  // namespace esgotos::network_table
