#pragma once
// "Orçamento": the quantities priced, one row per item (item, unidade,
// quantidade, preço unitário, total) and a last row with the total; a row
// without a price says so ("sem preço") and leaves the total incomplete.
// Greyed while the results are out of date, as the quantities are.
#include <QString>

#include "network_table/budget_lines.h"
#include "network_window/views/results_table.h"

namespace esgotos::network_window {

class BudgetView : public ResultsTable {
    Q_OBJECT
public:
    explicit BudgetView(QWidget* parent = nullptr);

    // "Total: R$ …", or why there is none, for a line that stays in sight
    // below the rows; empty without results.
    QString TotalLine() const { return totalLine_; }

protected:
    void Fill(const network_table::DesignResults* results) override;

private:
    void SetRows(const network_table::BudgetLines& budget, char decimalSeparator);
    void SetTotalRow(const network_table::BudgetLines& budget, char decimalSeparator);

    QString totalLine_;
};

// "sem preço", the text of a price the table does not have.
QString MissingPriceText();

}  // namespace esgotos::network_window
