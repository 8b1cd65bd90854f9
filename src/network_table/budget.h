#pragma once
// The budget (orçamento) as texts: the quantities priced from a table of
// prices by name, missing prices and other units told in Portuguese, and the
// budget as a CSV file. The arithmetic is the engine's (network/budget.h).
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"

namespace esgotos::network_table {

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
    std::vector<network_table::InputError> errors;
    std::vector<std::string> warnings;  // Portuguese, one per row whose units differ
};
BudgetOutcome PriceQuantities(const std::vector<QuantityLine>& quantities, const PriceTable& prices);

// The budget as "esgotos-calc rede --orcamento" writes it: header
// item;unidade;quantidade;preco_unitario;total, then one line per row and a
// last line `total;;;;<sum>`; totals with 2 decimals, prices as PriceText;
// decimal ',' writes with ';' as the delimiter, '.' with ','.
std::string WriteBudgetCsv(const Budget& budget, char decimalSeparator);

}  // namespace esgotos::network_table
