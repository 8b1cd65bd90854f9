#pragma once
// The quantities of a design as the tables show them: each row's item and
// unit named ("tubo DN 150", "escavação 0,0 a 1,5 m", "m³"), and the table as
// a CSV file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "network/quantities.h"

namespace esgotos::network_table {

// A row of the quantities named: what the tables show and price by name.
struct QuantityLine {
    std::string item;  // "tubo DN 150", "escavação 0,0 a 1,5 m", "poço de visita acima de 4,5 m"...
    std::string unit;  // "m", "m²", "m³" or "un"
    double amount = 0;
    int decimals = 2;  // as the table writes the amount: 2, or 0 for counts
    network::QuantityItem what{};  // the engine's item and unit the names are of
    network::QuantityUnit measure = network::QuantityUnit::Metre;
};

// The names of the rows, the one rule the quantities, the prices and the
// least-cost search share. PipeItem: "tubo DN 150". BandItem: band 0 to
// bands.size() of the depth bands, "<what> 0,0 a 1,5 m" ... "<what> acima de
// 4,5 m". Numbers with the fewest decimals that show them.
std::string PipeItem(double diameterMm, char decimalSeparator);
std::string BandItem(std::string_view what, const std::vector<double>& bands, std::size_t band,
                     char decimalSeparator);
// A number with at least `least` and at most `most` decimals, no trailing
// zeros beyond the least.
std::string ShortestNumber(double value, int least, int most, char decimalSeparator);

// An item's name ("reaterro", "poço de visita, profundidade total", "tubo de
// queda", "tubo de queda, altura total", the pipes and the bands as above),
// band boundaries from `bands` (faixas_profundidade).
std::string ItemName(const network::QuantityItem& item, const std::vector<double>& bands, char decimalSeparator);
// "m", "m²", "m³" or "un".
const char* UnitText(network::QuantityUnit unit);

// The engine's rows named, band names with `decimalSeparator`.
std::vector<QuantityLine> NameQuantities(const std::vector<network::QuantityRow>& rows,
                                         const std::vector<double>& bands, char decimalSeparator);
// ComputeQuantities, named.
std::vector<QuantityLine> ComputeQuantityLines(const network::Parameters& parameters,
                                               const std::vector<network::SegmentInput>& inputs,
                                               const network::NetworkDesign& design, char decimalSeparator);

// The table as "esgotos-calc rede --quantitativos" writes it: header
// item;unidade;quantidade, then one line per row; decimal ',' writes with
// ';' as the delimiter, '.' with ','. Text cells are quoted only when they
// need it.
std::string WriteQuantitiesCsv(const std::vector<QuantityLine>& rows, char decimalSeparator);

}  // namespace esgotos::network_table
