// The quantities' rows named. A name writes its numbers with the fewest
// decimals that show them, so that the names read as a person writes them.
#include "network_table/quantity_texts.h"

#include "network_table/csv_cell.h"
#include "network_table/number_format.h"
#include "network_table/result_table.h"

namespace esgotos::network_table {

// The text of a number with at least `least` and at most `most` decimals,
// no trailing zeros beyond the least.
std::string ShortestNumber(double value, int least, int most, char decimalSeparator) {
    // Writes the most decimals first and then cuts zeros. 1.5 with 1 to 3 decimals goes from
    // "1,500" to "1,5", and 3 from "3,000" to "3,0".
    std::string text = FormatFixed(value, most, decimalSeparator);
    // Without decimals there is no separator to find, and the loop below would cut the zeros of
    // the number itself, making "100" into "1".
    if (most == 0) return text;
    const std::size_t separator = text.find(decimalSeparator);
    std::size_t keep = text.size();
    while (keep > separator + 1 + static_cast<std::size_t>(least) && text[keep - 1] == '0') --keep;
    // Happens only when `least` is 0: "150,000000" is cut to "150," and then to "150".
    if (keep == separator + 1) --keep;  // no decimals left: no separator either
    text.resize(keep);
    return text;
}

// Price rows are matched by this name, through PriceKey. A change in the wording would leave price
// tables already saved without a match for their pipes.
std::string PipeItem(double diameterMm, char decimalSeparator) {
    return "tubo DN " + ShortestNumber(diameterMm, 0, 6, decimalSeparator);
}

// `band` runs from 0 to bands.size(). With bounds 1.5 and 3, band 0 is "0,0 a 1,5 m", band 1 is
// "1,5 a 3,0 m" and band 2 is "acima de 3,0 m". With no bounds at all, band 0 is "acima de 0,0 m".
std::string BandItem(std::string_view what, const std::vector<double>& bands, std::size_t band,
                     char decimalSeparator) {
    // The first band starts at the surface and has no bound before it; `band - 1` would wrap
    // around there.
    const double from = band == 0 ? 0.0 : bands[band - 1];
    const std::string start = ShortestNumber(from, 1, 3, decimalSeparator);
    if (band == bands.size()) return std::string(what) + " acima de " + start + " m";
    return std::string(what) + " " + start + " a " + ShortestNumber(bands[band], 1, 3, decimalSeparator) + " m";
}

// These texts appear again as literals in DefaultPrices and ResolveUnitCosts, so a name changed
// here must change there too, or its price is not found.
std::string ItemName(const network::QuantityItem& item, const std::vector<double>& bands, char decimalSeparator) {
    using enum network::QuantityKind;
    switch (item.kind) {
        case Pipe: return PipeItem(item.diameterMm, decimalSeparator);
        case Excavation: return BandItem("escavação", bands, item.band, decimalSeparator);
        case Shoring: return BandItem("escoramento", bands, item.band, decimalSeparator);
        case Backfill: return "reaterro";
        case Manhole: return BandItem("poço de visita", bands, item.band, decimalSeparator);
        case ManholeDepth: return "poço de visita, profundidade total";
        case DropPipe: return "tubo de queda";
        case DropHeight: return "tubo de queda, altura total";
    }
    // Reached only by a value outside the cases above. With no default in the switch, compilers
    // can warn when a new kind lacks a name.
    return {};
}

const char* UnitText(network::QuantityUnit unit) {
    switch (unit) {
        case network::QuantityUnit::Metre: return "m";
        case network::QuantityUnit::SquareMetre: return "m²";
        case network::QuantityUnit::CubicMetre: return "m³";
        case network::QuantityUnit::Each: return "un";
    }
    return "";
}

// Keeps the order of `rows` and carries the item and unit as values beside their texts, so a
// reader of the lines need not parse the names.
std::vector<QuantityLine> NameQuantities(const std::vector<network::QuantityRow>& rows,
                                         const std::vector<double>& bands, char decimalSeparator) {
    std::vector<QuantityLine> lines;
    lines.reserve(rows.size());
    for (const network::QuantityRow& row : rows) {
        lines.push_back({ItemName(row.item, bands, decimalSeparator), UnitText(row.unit), row.amount, row.decimals,
                         row.item, row.unit});
    }
    return lines;
}

std::vector<QuantityLine> ComputeQuantityLines(const network::Parameters& parameters,
                                               const std::vector<network::SegmentInput>& inputs,
                                               const network::NetworkDesign& design, char decimalSeparator) {
    // An item stores its band as an index, so the names must be made with the same bounds the
    // quantities were computed with.
    return NameQuantities(network::ComputeQuantities(parameters, inputs, design), parameters.faixasProfundidade,
                          decimalSeparator);
}

std::string WriteQuantitiesCsv(const std::vector<QuantityLine>& rows, char decimalSeparator) {
    // Same pairing as in WritePriceCsv: a decimal comma goes with ";".
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    std::string out;
    for (const char* name : {"item", "unidade", "quantidade"}) {
        // `out` is empty only before the first name, which puts delimiters between the names and
        // none in front.
        if (!out.empty()) out += delimiter;
        out += name;
    }
    out += '\n';
    for (const QuantityLine& row : rows) {
        AppendCsvCell(out, row.item, delimiter);
        out += delimiter;
        AppendCsvCell(out, row.unit, delimiter);
        out += delimiter;
        // Each row sets its own number of decimals, so the amount in the file is rounded to what
        // the row shows.
        AppendFixed(out, row.amount, row.decimals, decimalSeparator);
        out += '\n';
    }
    return out;
}

}  // namespace esgotos::network_table
