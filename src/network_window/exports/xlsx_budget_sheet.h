#pragma once
// The workbook's "Orçamento" sheet: item, unidade, quantidade and preço
// unitário as values, each row's total a formula of its cells (the quantity
// times the price, rounded to the cent) and the total their sum, every
// formula with its value written too, so that a price changed in the
// spreadsheet carries through. No Qt.
#include <xlsxwriter.h>

#include "network_table/design_run.h"

namespace esgotos::network_window {

// `header`: the format of the header row.
void AddBudgetSheet(lxw_workbook* workbook, const network_table::DesignResults& results, lxw_format* header);

}  // namespace esgotos::network_window
