#pragma once
// "Quantitativos": what the designed network asks to be priced, one row per
// item (item, unidade, quantidade), greyed while the results are out of date.
#include <QTableWidget>

#include <memory>
#include <vector>

#include "network_table/quantity_texts.h"
#include "network_table/design_run.h"

namespace esgotos::network_window {

class QuantitiesView : public QTableWidget {
    Q_OBJECT
public:
    explicit QuantitiesView(QWidget* parent = nullptr);

    // The quantities of `results` (none without results), greyed unless
    // `current`; the rows are rebuilt only when the results change.
    void Show(const std::shared_ptr<const network_table::DesignResults>& results, bool current);
    // The rows of the last design, amounts written with `decimalSeparator`;
    // no rows before the first design.
    void SetRows(const std::vector<network_table::QuantityLine>& rows, char decimalSeparator);
    // Out-of-date rows stay in sight, greyed, until the next design.
    void SetCurrent(bool current);
    bool IsCurrent() const { return current_; }

private:
    bool current_ = true;
    const network_table::DesignResults* shown_ = nullptr;
};

}  // namespace esgotos::network_window
