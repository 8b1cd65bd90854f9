#pragma once
// The results as an Excel workbook: a sheet of results (numbers as numbers
// with the table's decimals, the header row frozen, flagged cells
// highlighted), the quantities, their budget (totals as formulas) and a
// sheet of the parameters used. No Qt.
#include <string>

#include "network_table/design_run.h"

namespace esgotos::network_window {

// Empty on success, else the reason in Portuguese.
std::string WriteXlsx(const std::string& path, const network_table::DesignResults& results);

}  // namespace esgotos::network_window
