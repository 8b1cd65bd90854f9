#include "network_gis/drawing_numbers.h"

#include <string_view>

#include "network/network.h"
#include "network_table/number_text.h"
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// The digits after the decimal separator, or more than any precision when
// the text has an exponent.
std::size_t DecimalsOf(std::string_view text) {
    if (text.find_first_of("eE") != std::string_view::npos) return 99;
    const std::size_t separator = text.find_first_of(".,");
    return separator == std::string_view::npos ? 0 : text.size() - separator - 1;
}

}  // namespace

std::string LengthText(double metres) { return network_table::FormatFixed(metres, 2, '.'); }

std::string ElevationText(double metres) { return network_table::FormatFixed(metres, 3, '.'); }

std::string ElevationFieldText(const std::string& text) {
    const std::string_view trimmed = network_table::TrimBlanks(text);
    const auto value = network_table::ParseDecimal(trimmed, true);
    if (!value || DecimalsOf(trimmed) <= 3) return text;
    return ElevationText(*value);
}

}  // namespace esgotos::network_gis
