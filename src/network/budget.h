#pragma once
// The budget (orçamento): the quantities priced by item. A row's total is
// its quantity as the quantities table writes it (rounded to its decimals)
// times its price, rounded to the cent; the budget's total adds the rows'
// totals, as a spreadsheet of those cells would. Which price each row's item
// has is the table layer's to say (its price table names items as a person
// types them).
#include <cstddef>
#include <optional>
#include <vector>

#include "network/quantities.h"

namespace esgotos::network {

// One quantity row priced; its item and unit are the row's.
struct PricedRow {
    double quantity = 0;  // as the quantities table writes it: rounded to the row's decimals
    double unitPrice = 0;
    double total = 0;     // quantity × unit price, rounded to the cent
};
struct ItemBudget {
    std::vector<PricedRow> rows;  // one per quantity row, in its order
    double total = 0;             // the sum of the rows' totals
};

// Why a row (or the total) has no price in the budget.
enum class BudgetFault {
    NoPrice,   // its item has none
    BadPrice,  // its price is not a number >= 0
    TooLarge,  // its total (or the budget's) is beyond a double
};
struct BudgetFaultAt {
    std::size_t row;  // into the quantities; quantities.size() for the budget's total
    BudgetFault fault;
};
// Absent budget when a row has a fault: each, in row order.
struct ItemBudgetOutcome {
    std::optional<ItemBudget> budget;
    std::vector<BudgetFaultAt> faults;
};
// `unitPrices`: one per quantity row, R$ per unit of the row's item (none
// where the item has no price).
ItemBudgetOutcome PriceQuantities(const std::vector<QuantityRow>& quantities,
                                  const std::vector<std::optional<double>>& unitPrices);

}  // namespace esgotos::network
