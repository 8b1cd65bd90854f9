/*
 * Translates an error on a table row into one on the drawing's feature. FeatureError finds the
 * row's origin, then replaces the row number, the column name and the row numbers quoted in the
 * message. An error whose row has no origin is returned unchanged.
 */
#include "network_gis/feature_errors.h"

#include <algorithm>
#include <cctype>
#include "network_table/input_error.h"
#include "network_table/segments_reading.h"


namespace esgotos::network_gis {
namespace {

// Row 2 is origins[0]. The header, lower numbers and rows past the end give null; otherwise the
// pointer is into the caller's vector.
const RowOrigin* OriginOfRow(long long row, const std::vector<RowOrigin>& origins) {
    return row >= 2 && static_cast<std::size_t>(row - 2) < origins.size() ? &origins[static_cast<std::size_t>(row - 2)]
                                                                           : nullptr;
}

// "… da linha 7 …" becomes "… da feição 12 …".
std::string RowsAsFeatures(const std::string& message, const std::vector<RowOrigin>& origins) {
    static const std::string kRow = "linha ";
    std::string text;
    std::size_t at = 0;
    for (std::size_t found; (found = message.find(kRow, at)) != std::string::npos;) {
        const std::size_t digits = found + kRow.size();
        std::size_t end = digits;
        while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
        // With "linha 7", the origin is origins[5], and its feature number replaces the 7. Without
        // digits, or with a row outside the table, the original words are kept.
        const RowOrigin* origin = end > digits ? OriginOfRow(std::stoll(message.substr(digits, end - digits)), origins)
                                               : nullptr;
        text += message.substr(at, found - at);
        text += origin ? "feição " + std::to_string(origin->feature) : message.substr(found, end - found);
        at = end;
    }
    return text + message.substr(at);
}

}  // namespace

network_table::InputError FeatureError(const network_table::InputError& error, const std::vector<RowOrigin>& origins) {
    const RowOrigin* origin = OriginOfRow(error.row, origins);
    if (origin == nullptr) return error;
    network_table::InputError translated{static_cast<int>(origin->feature), error.column, error.text,
                                   RowsAsFeatures(error.message, origins)};
    const std::vector<std::string>& columns = network_table::SegmentColumns();
    // The column's position in SegmentColumns is also its position in fields, so fields needs an
    // entry for each column. A name not in the list stays as it is.
    if (const auto column = std::find(columns.begin(), columns.end(), error.column); column != columns.end()) {
        translated.column = origin->fields[static_cast<std::size_t>(column - columns.begin())];
    }
    // Tests the original error, because the translated column may already hold a field name.
    if (error.column == "pv_montante" && error.message.starts_with("segundo trecho saindo")) {
        translated.message += "; uma das linhas pode estar desenhada contra o fluxo";
    }
    return translated;
}

}  // namespace esgotos::network_gis
