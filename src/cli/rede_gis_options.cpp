/*
 * Recognizes the six drawing options and stores their values in RedeGisOptions, with a Portuguese
 * reason returned for a value that is refused.
 */
#include "cli/rede_gis_options.h"

#include <array>

#include "network_table/number_text.h"

namespace esgotos {

bool IsRedeGisOption(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kNames = {"--camada", "--tolerancia", "--pvs",
                                                               "--terreno", "--gpkg",      "--dxf"};
    for (const std::string_view known : kNames) {
        if (name == known) return true;
    }
    return false;
}

std::string SetRedeGisOption(RedeGisOptions& options, std::string_view name, std::string_view value) {
    const std::string text(value);
    // Handled first because it is the only number; zero is accepted, and a refused value leaves
    // the default in place.
    if (name == "--tolerancia") {
        const auto tolerance = network_table::ParseDecimal(value, true);
        if (!tolerance || *tolerance < 0) {
            return "--tolerancia aceita uma distância em metros, zero ou mais, mas recebeu \"" + text + "\"";
        }
        options.tolerance = *tolerance;
        return {};
    }
    // An empty path or layer would look the same as an option not given, so it is refused.
    if (text.empty()) return std::string(name) + " precisa de um valor não vazio";
    if (name == "--camada") options.layer = text;
    if (name == "--pvs") options.manholesPath = text;
    if (name == "--terreno") options.terrainPath = text;
    if (name == "--gpkg") options.geoPackagePath = text;
    if (name == "--dxf") options.dxfPath = text;
    return {};
}

}  // namespace esgotos
