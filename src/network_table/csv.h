#pragma once
// Spreadsheet files: the segment table in, the result table out.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/quantity_texts.h"
#include "network_table/table.h"

namespace esgotos::network_table {

struct CsvReading {
    char delimiter = ';';  // ';', '\t' or ',' detected from the header line
    Table table;
    std::vector<network_table::InputError> errors;  // a file without a header, a broken quote...
};
// UTF-8 with or without BOM, CRLF or LF, quotes with doubled quotes and line
// breaks inside. Never throws on any bytes.
CsvReading ReadCsv(std::string_view bytes);

// A whole segment file: ReadCsv, then ReadSegments; when cells have errors
// the rows that could be read are also checked for topology errors, so that
// one reading lists every error of the file (in row order).
struct NetworkFileReading {
    char delimiter = ';';
    std::vector<network::SegmentInput> segments;  // complete only without errors
    std::vector<network_table::InputError> errors;
    std::vector<std::string> warnings;
};
NetworkFileReading ReadNetworkCsv(std::string_view bytes);

// The header and one row per segment; decimal ',' writes with ';' as the
// delimiter, '.' with ','. Text cells are quoted only when they need it.
std::string WriteResultCsv(const std::vector<network::SegmentInput>& inputs, const network::NetworkDesign& design,
                           char decimalSeparator);

// The whole work of "esgotos-calc rede": ReadNetworkCsv, DesignNetwork and
// WriteResultCsv in one pass, with the same results, the table handed to
// `write` in pieces; no SegmentResult per segment and never the whole table
// in memory. Nothing is written when there are errors. With
// `withQuantities`, the quantities of the design too (ComputeQuantities).
struct NetworkFileDesign {
    std::vector<network_table::InputError> errors;  // reading and topology, in row order
    std::vector<std::string> warnings;
    std::optional<network::NetworkFigures> figures;  // when designed
    std::vector<QuantityLine> quantities;  // when designed and asked for, named with decimalSeparator
};
NetworkFileDesign DesignNetworkFile(const network::Parameters& parameters, std::string_view bytes,
                                    char decimalSeparator, const std::function<void(std::string_view)>& write,
                                    bool withQuantities = false);

}  // namespace esgotos::network_table
