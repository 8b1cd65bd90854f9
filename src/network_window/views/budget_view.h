#pragma once
// "Orçamento": the quantities priced, one row per item (item, unidade,
// quantidade, preço unitário, total) and a last row with the total; a row
// without a price says so ("sem preço") and leaves the total incomplete.
// Greyed while the results are out of date, as the quantities are.
#include <QTableWidget>

#include <memory>

#include "network_table/budget_lines.h"
#include "network_table/design_run.h"

namespace esgotos::network_window {

class BudgetView : public QTableWidget {
    Q_OBJECT
public:
    explicit BudgetView(QWidget* parent = nullptr);

    // The budget of `results` (none without results), greyed unless
    // `current`; the rows are rebuilt only when the results change.
    void Show(const std::shared_ptr<const network_table::DesignResults>& results, bool current);
    bool IsCurrent() const { return current_; }
    // "Total: R$ …", or why there is none, for a line that stays in sight
    // below the rows; empty without results.
    QString TotalLine() const { return totalLine_; }

private:
    void SetRows(const network_table::BudgetLines& budget, char decimalSeparator);
    void SetCurrent(bool current);

    bool current_ = true;
    const network_table::DesignResults* shown_ = nullptr;
    QString totalLine_;
};

// "sem preço", the text of a price the table does not have.
QString MissingPriceText();

}  // namespace esgotos::network_window
