#pragma once
// Small networks typed in a test: a 10 m segment by its names and the
// ground at its ends, and input errors as the lines a person reads.
#include <string>
#include <utility>
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"

namespace esgotos::testing {

inline network::SegmentInput TestSegment(int row, std::string name, std::string up, std::string down,
                                         double groundUp, double groundDown) {
    network::SegmentInput s;
    s.row = row;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = 10;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    return s;
}

inline network::SegmentInput TestSegment(std::string name, std::string up, std::string down, double groundUp,
                                         double groundDown) {
    return TestSegment(0, std::move(name), std::move(up), std::move(down), groundUp, groundDown);
}

inline std::vector<std::string> ErrorTexts(const std::vector<network_table::InputError>& errors) {
    std::vector<std::string> texts;
    for (const network_table::InputError& e : errors) texts.push_back(network_table::ErrorText(e));
    return texts;
}

}  // namespace esgotos::testing
