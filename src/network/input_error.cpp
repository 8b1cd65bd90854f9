/*
 * Puts input errors in row order and hands out the commercial diameters as a plain list of
 * millimetres.
 */
#include <algorithm>

#include "network/network.h"
#include "options/commercial_diameters.h"

namespace esgotos::network {

// Stable, so errors of one row keep the order they already had.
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
