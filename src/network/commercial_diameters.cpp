/*
 * Copies the millimetre size of each entry in the commercial diameter table, in table order, into
 * a new vector.
 */
#include "network/network.h"
#include "options/commercial_diameters.h"

namespace esgotos::network {

std::vector<double> CommercialDiametersMm() {
    std::vector<double> mm;
    mm.reserve(kCommercialDiameters.size());
    for (const CommercialDiameter& d : kCommercialDiameters) mm.push_back(d.millimetres);
    return mm;
}

}  // namespace esgotos::network
