#pragma once
// The table of unit prices as a person types it: items by name, the key
// names are matched by, the table read from and written to a CSV file, and
// resolved into the prices by item the engine takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/least_cost.h"
#include "network/network.h"
#include "network_table/decimal.h"
#include "network_table/input_error.h"
#include "network_table/table.h"

namespace esgotos::network_table {

// One unit price, by the item name the quantities give their rows.
struct UnitPrice {
    std::string item;  // "tubo DN 150", "escavação 0,0 a 1,5 m", "reaterro"...
    std::string unit;  // "m", "m²", "m³", "un" (shown beside the price; may be empty)
    double price = 0;  // R$ per unit, >= 0
};
using PriceTable = std::vector<UnitPrice>;

// The reference prices for the default diameters and depth bands, in the
// order of the quantities table, numbers in the names written with
// `decimalSeparator`.
PriceTable DefaultPrices(char decimalSeparator = kDefaultDecimalSeparator);

// The key two item names are matched by: case, accents and surrounding
// blanks do not count, and "," and "." are the same between digits
// ("Escavação 1.5 a 3.0 m" and "escavacao 1,5 a 3,0 m" have one key). A
// number counts by its value ("1,50" is "1,5", "0" is "0,0") and a run of
// blanks inside a name as one blank.
std::string PriceKey(std::string_view item);

// A price as the price table and the budget write it: at least 2 decimals,
// more when the price has them (the shortest text that reads back to the
// same value), so that a row's total is its quantity times its price as
// written.
std::string PriceText(double price, char decimalSeparator);

// A price table from cells: a header naming `item` and `preco` (or
// `preco_unitario`, as the budget names it; and optionally `unidade`),
// other columns ignored. Bad rows (an empty item, a price that is not a
// number ≥ 0, an item already priced) are errors with their row (the header
// is row 1), all of them at once; blank rows are skipped.
struct PriceTableReading {
    PriceTable prices;
    std::vector<network_table::InputError> errors;
};
PriceTableReading ReadPriceTable(const Table& table, bool commaDecimal);
// From a CSV file's bytes, delimiter and decimals read as the network
// table's.
PriceTableReading ReadPriceCsv(std::string_view bytes);
// The table as a CSV file (header item;unidade;preco), that ReadPriceCsv
// reads back to the same prices.
std::string WritePriceCsv(const PriceTable& prices, char decimalSeparator);

// The unit prices the least-cost search needs, by item: every diameter a new
// segment could take (network::CandidateDiameters) that the table prices,
// every band row and the other items.
struct UnitCostsReading {
    std::optional<network::UnitCosts> costs;
    std::vector<network_table::InputError> errors;  // an item other than a pipe without a price
};
UnitCostsReading ResolveUnitCosts(const network::Parameters& parameters,
                                  const std::vector<network::SegmentInput>& segments, const PriceTable& prices);

}  // namespace esgotos::network_table
