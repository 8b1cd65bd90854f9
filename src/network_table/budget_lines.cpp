/*
 * Prices all the quantities at once and, when that gives no budget, goes through them again one at
 * a time, so that rows with a price keep it and the others are listed as missing.
 */
#include "network_table/budget_lines.h"

namespace esgotos::network_table {

BudgetLines PriceLines(const std::vector<QuantityLine>& quantities, const PriceTable& prices,
                       bool defaultPrices) {
    BudgetLines lines;
    lines.defaultPrices = defaultPrices;
    BudgetOutcome whole = PriceQuantities(quantities, prices);
    // Warnings come from this pass alone; those of the single-row passes below are dropped, or
    // they would appear twice.
    lines.warnings = whole.warnings;
    if (whole.budget) {
        lines.rows = std::move(whole.budget->rows);
        lines.priced.assign(lines.rows.size(), true);
        lines.total = whole.budget->total;
        return lines;
    }
    // Row by row, so that the priced rows still show their totals by the
    // engine's own matching and rounding.
    for (const QuantityLine& quantity : quantities) {
        BudgetOutcome one = PriceQuantities({quantity}, prices);
        if (one.budget && one.budget->rows.size() == 1) {
            lines.rows.push_back(one.budget->rows.front());
            lines.priced.push_back(true);
            continue;
        }
        BudgetRow row;
        row.item = quantity.item;
        row.unit = quantity.unit;
        row.quantity = quantity.amount;
        row.decimals = quantity.decimals;
        lines.rows.push_back(row);
        lines.priced.push_back(false);
        lines.missing.push_back(quantity.item);
    }
    // The total stays empty here, even when each row could be priced alone.
    return lines;
}

}  // namespace esgotos::network_table
