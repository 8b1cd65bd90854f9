#pragma once
// The parameters a design used, one entry per row of ParameterTable(), for
// the report and the spreadsheet. No Qt.
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"

namespace esgotos::network_table {

struct ParameterValue {
    std::string key, label, unit;
    std::optional<double> number;  // absent for the lists (diameters, depth bands)
    std::string text;              // the number or the list, with the decimal separator given
};

std::vector<ParameterValue> UsedParameters(const network::Parameters& parameters, char decimalSeparator);

// A number in its shortest form, up to 12 significant digits ("0,013", "2000").
std::string ShortNumber(double value, char decimalSeparator);

}  // namespace esgotos::network_table
