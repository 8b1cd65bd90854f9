#pragma once
// The budget as the window, the report and the spreadsheet show it: every
// quantity row, priced where the price table has its item, and the total
// only when every row is priced (a missing price is never a zero). No Qt.
#include <optional>
#include <string>
#include <vector>

#include "network_table/budget.h"
#include "network_table/quantity_texts.h"

namespace esgotos::network_table {

struct BudgetLines {
    // One per quantity row, in its order; unitPrice and total hold only
    // where priced[r].
    std::vector<BudgetRow> rows;
    std::vector<bool> priced;
    std::optional<double> total;       // the sum of the rows' totals, when all are priced
    std::vector<std::string> missing;  // the items without a price
    bool defaultPrices = true;         // priced by the default table
    std::vector<std::string> warnings; // a price given in another unit than its quantity's
};

BudgetLines PriceLines(const std::vector<QuantityLine>& quantities, const PriceTable& prices,
                       bool defaultPrices);

}  // namespace esgotos::network_table
