#pragma once
// "Quantitativos": what the designed network asks to be priced, one row per
// item (item, unidade, quantidade), greyed while the results are out of date.
#include <vector>

#include "network_table/quantity_texts.h"
#include "network_window/views/results_table.h"

namespace esgotos::network_window {

class QuantitiesView : public ResultsTable {
    Q_OBJECT
public:
    explicit QuantitiesView(QWidget* parent = nullptr);

    // The rows of the last design, amounts written with `decimalSeparator`;
    // no rows before the first design.
    void SetRows(const std::vector<network_table::QuantityLine>& rows, char decimalSeparator);

protected:
    void Fill(const network_table::DesignResults* results) override;
};

}  // namespace esgotos::network_window
