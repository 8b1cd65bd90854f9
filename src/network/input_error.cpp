#include <algorithm>

#include "network/network.h"
#include "options/commercial_diameters.h"

namespace esgotos::network {

std::string InputError::ToString() const {
    const std::string quoted = "\"" + text + "\": " + message;
    if (row == 0 && column.empty()) return quoted;
    if (row == 0) return "parâmetro " + column + ", " + quoted;
    return "linha " + std::to_string(row) + ", coluna " + column + ", " + quoted;
}

void SortByRow(std::vector<InputError>& errors) {
    std::stable_sort(errors.begin(), errors.end(),
                     [](const InputError& a, const InputError& b) { return a.row < b.row; });
}

std::vector<double> CommercialDiametersMm() {
    std::vector<double> mm;
    mm.reserve(kCommercialDiameters.size());
    for (const CommercialDiameter& d : kCommercialDiameters) mm.push_back(d.millimetres);
    return mm;
}

}  // namespace esgotos::network
