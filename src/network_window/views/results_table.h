#pragma once
// A table of what a design gives (its quantities, its budget): the rows of
// the results shown, rebuilt only when the results change, and greyed, with
// a note in every cell's tip, while edits have made them out of date.
#include <QString>
#include <QTableWidget>

#include <memory>

#include "network_table/design_run.h"

namespace esgotos::network_window {

class ResultsTable : public QTableWidget {
    Q_OBJECT
public:
    ResultsTable(int columns, QString outOfDateTip, QWidget* parent);

    // The rows of `results` (none without results), greyed unless `current`.
    void Show(const std::shared_ptr<const network_table::DesignResults>& results, bool current);
    // Out-of-date rows stay in sight, greyed, until the next design; a
    // cell's own tip comes back when they are current again.
    void SetCurrent(bool current);
    bool IsCurrent() const { return current_; }

protected:
    // Sets the rows of `results`, or none when it is null.
    virtual void Fill(const network_table::DesignResults* results) = 0;
    // New rows are current.
    void RowsReplaced();

private:
    QString outOfDateTip_;
    bool current_ = true;
    const network_table::DesignResults* shown_ = nullptr;
};

}  // namespace esgotos::network_window
