/*
 * Writes the budget as a worksheet whose totals are live formulas. Each line of the budget becomes
 * one row, and whether it is priced decides between a plain product and a formula that waits for a
 * price. The last row sums the totals under the same condition, so prices typed later complete the
 * sheet by themselves.
 */
#include "network_window/exports/xlsx_budget_sheet.h"

#include <algorithm>
#include <string>

#include "network_window/drawing/palette.h"

namespace esgotos::network_window {
namespace {

constexpr lxw_color_t kMissing = palette::Hex(palette::kFlaggedCell);

// Turns a zero-based row into a spreadsheet reference: row 1 and 'C' give "C2". The column is a
// single letter.
std::string Cell(lxw_row_t row, char column) { return column + std::to_string(row + 1); }

}  // namespace

// budget.priced must have an entry for each of budget.rows, as both are read with the same index.
void AddBudgetSheet(lxw_workbook* workbook, const network_table::DesignResults& results, lxw_format* header) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Orçamento");
    const char* titles[] = {"item", "unidade", "quantidade", "preco_unitario", "total"};
    const double widths[] = {34, 10, 14, 15, 16};
    for (lxw_col_t c = 0; c < 5; ++c) {
        worksheet_write_string(sheet, 0, c, titles[c], header);
        worksheet_set_column(sheet, c, c, widths[c], nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    // A price shows its cents and any further decimal it has.
    lxw_format* price = workbook_add_format(workbook);
    format_set_num_format(price, "0.00####");
    lxw_format* moneyBold = workbook_add_format(workbook);
    format_set_num_format(moneyBold, "0.00");
    format_set_bold(moneyBold);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* missing = workbook_add_format(workbook);
    format_set_bg_color(missing, kMissing);
    // Indexed by the number of decimals, 0 to 3, which is why the line's decimals are clamped to
    // that range below.
    lxw_format* amounts[4];
    for (int decimals = 0; decimals <= 3; ++decimals) {
        amounts[decimals] = workbook_add_format(workbook);
        format_set_num_format(amounts[decimals], decimals == 0 ? "0" : ("0." + std::string(decimals, '0')).c_str());
    }

    const network_table::BudgetLines& budget = results.budget;
    lxw_row_t row = 1;
    for (std::size_t r = 0; r < budget.rows.size(); ++r, ++row) {
        const network_table::BudgetRow& line = budget.rows[r];
        worksheet_write_string(sheet, row, 0, line.item.c_str(), budget.priced[r] ? nullptr : missing);
        worksheet_write_string(sheet, row, 1, line.unit.c_str(), nullptr);
        worksheet_write_number(sheet, row, 2, line.quantity, amounts[std::clamp(line.decimals, 0, 3)]);
        // Rounds each row before the sum, so the total adds the cents shown: 1.25 times 3.33 is
        // 4.1625 and counts as 4.16.
        const std::string product = "ROUND(" + Cell(row, 'C') + "*" + Cell(row, 'D') + ",2)";
        if (budget.priced[r]) {
            worksheet_write_number(sheet, row, 3, line.unitPrice, price);
            worksheet_write_formula_num(sheet, row, 4, product.c_str(), money, line.total);
        } else {
            // A price to be typed: the row's total follows once it is a number.
            worksheet_write_string(sheet, row, 3, "sem preço", missing);
            // Without the test, multiplying by the text in the price cell would give an error
            // value.
            const std::string guarded = "IF(ISNUMBER(" + Cell(row, 'D') + ")," + product + ",\"sem preço\")";
            worksheet_write_formula_str(sheet, row, 4, guarded.c_str(), money, "sem preço");
        }
    }
    worksheet_write_string(sheet, row, 0, "total", bold);
    // row is now the total's own row, so the last item is one above: three items give "E2:E4".
    const std::string range = "E2:" + Cell(row - 1, 'E');
    if (budget.total) {
        worksheet_write_formula_num(sheet, row, 4, ("SUM(" + range + ")").c_str(), moneyBold, *budget.total);
    } else {
        // Never a partial sum shown as the total: the total waits for every price.
        const std::string prices = "D2:" + Cell(row - 1, 'D');
        // COUNT takes in just the numeric cells, so a remaining "sem preço" keeps it below ROWS
        // and the cell reads "incompleto".
        const std::string guarded =
            "IF(COUNT(" + prices + ")=ROWS(" + prices + "),SUM(" + range + "),\"incompleto\")";
        worksheet_write_formula_str(sheet, row, 4, guarded.c_str(), moneyBold, "incompleto");
    }
}

}  // namespace esgotos::network_window
