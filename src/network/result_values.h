#pragma once
// The values of one result row in the order of ResultColumns(), before they
// become text: ResultCells and the file writer format them from here.
#include <array>
#include <string>
#include <string_view>

#include "network/network.h"

namespace esgotos::network {

inline constexpr std::size_t kResultColumnCount = 26;

struct CellValue {
    enum class Kind { Text, Number, Empty } kind;
    std::string_view text;
    double number;
};

// `situacao` holds the row's Situacao() text; the texts point into it and
// into `input`.
std::array<CellValue, kResultColumnCount> ResultValues(const SegmentInput& input, const SegmentResult& result,
                                                      const std::string& situacao);

}  // namespace esgotos::network
