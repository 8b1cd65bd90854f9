#pragma once
// The budget (orçamento): the quantities priced by item name from a table of
// unit prices. A row's total is its quantity as the quantities table writes
// it (rounded to its decimals) times its price, rounded to the cent; the
// budget's total adds the rows' totals, as a spreadsheet of those cells would.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "network/quantities.h"

namespace esgotos::network {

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
PriceTable DefaultPrices(char decimalSeparator = ',');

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
    std::vector<InputError> errors;
};
PriceTableReading ReadPriceTable(const Table& table, bool commaDecimal);
// From a CSV file's bytes, delimiter and decimals read as the network
// table's.
PriceTableReading ReadPriceCsv(std::string_view bytes);
// The table as a CSV file (header item;unidade;preco), that ReadPriceCsv
// reads back to the same prices.
std::string WritePriceCsv(const PriceTable& prices, char decimalSeparator);

struct BudgetRow {
    std::string item;
    std::string unit;
    double quantity = 0;  // as the quantities table writes it: rounded to `decimals`
    int decimals = 2;     // of the quantity
    double unitPrice = 0;
    double total = 0;     // quantity × unit price, rounded to the cent
};
struct Budget {
    std::vector<BudgetRow> rows;  // one per quantity row, in its order
    double total = 0;             // the sum of the rows' totals
};
// Absent budget when a quantity row has no price: each such item is an
// error naming it (row 0, no column, the item as its text).
// A price whose table gives it another unit than the quantity's ("m" for
// an excavation in m³) prices the row all the same, with a warning: the
// table may mean another measure. Units compare without case, blanks and
// points, "m3" as "m³", "und" or "unid" as "un".
struct BudgetOutcome {
    std::optional<Budget> budget;
    std::vector<InputError> errors;
    std::vector<std::string> warnings;  // Portuguese, one per row whose units differ
};
BudgetOutcome PriceQuantities(const std::vector<QuantityRow>& quantities, const PriceTable& prices);

// The budget as "esgotos-calc rede --orcamento" writes it: header
// item;unidade;quantidade;preco_unitario;total, then one line per row and a
// last line `total;;;;<sum>`; totals with 2 decimals, prices as PriceText;
// decimal ',' writes with ';' as the delimiter, '.' with ','.
std::string WriteBudgetCsv(const Budget& budget, char decimalSeparator);

}  // namespace esgotos::network
