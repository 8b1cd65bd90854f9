// The quantities and the budget panes as results come and go: rows rebuilt
// only for other results, greyed with the out-of-date note while edits
// stand, and a cell's own tip (the items a total lacks) back once current.
#include <gtest/gtest.h>

#include <memory>

#include "network_window/views/budget_view.h"
#include "network_window/views/quantities_view.h"

namespace esgotos::network_window {
namespace {

std::shared_ptr<const network_table::DesignResults> Results(double pipeMetres) {
    auto results = std::make_shared<network_table::DesignResults>();
    results->quantities = {{"tubo DN 150", "m", pipeMetres, 2}, {"poço de visita", "un", 4, 0}};
    // The manholes have no price: the total waits for it.
    results->budget.rows = {{"tubo DN 150", "m", pipeMetres, 2, 80, pipeMetres * 80},
                            {"poço de visita", "un", 4, 0, 0, 0}};
    results->budget.priced = {true, false};
    results->budget.missing = {"poço de visita"};
    return results;
}

bool Greyed(const QTableWidget& table) {
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.item(r, c)->foreground().style() == Qt::NoBrush) return false;
        }
    }
    return table.rowCount() > 0;
}

TEST(ResultsTables, ShowTheirResultsGreyedWhileOutOfDateAndKeepTheirOwnTips) {
    QuantitiesView quantities;
    BudgetView budget;
    const auto first = Results(305);
    struct Case {
        ResultsTable* table;
        int rows;
        int tipRow, tipColumn;  // a cell with a tip of its own, -1 for none
        const char* note;
    };
    const Case cases[] = {
        {&quantities, 2, -1, -1, "Quantitativo desatualizado"},
        {&budget, 3, 2, 4, "Orçamento desatualizado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        c.table->Show(first, true);
        ASSERT_EQ(c.table->rowCount(), c.rows);
        EXPECT_TRUE(c.table->IsCurrent());
        EXPECT_FALSE(Greyed(*c.table));
        const QString ownTip = c.tipRow < 0 ? QString() : c.table->item(c.tipRow, c.tipColumn)->toolTip();
        if (c.tipRow >= 0) {
            EXPECT_TRUE(ownTip.contains(QStringLiteral("poço de visita")));
        }

        // An edit: the same results, out of date, greyed with the note.
        QTableWidgetItem* const shown = c.table->item(0, 0);
        c.table->Show(first, false);
        EXPECT_EQ(c.table->item(0, 0), shown) << "the same results keep their rows";
        EXPECT_TRUE(Greyed(*c.table));
        for (int r = 0; r < c.table->rowCount(); ++r) {
            EXPECT_TRUE(c.table->item(r, 0)->toolTip().contains(QString::fromUtf8(c.note))) << r;
        }

        // Undone: as before, the own tip back and the note gone.
        c.table->Show(first, true);
        EXPECT_FALSE(Greyed(*c.table));
        EXPECT_FALSE(c.table->item(0, 1)->toolTip().contains(QString::fromUtf8(c.note)));
        if (c.tipRow >= 0) {
            EXPECT_EQ(c.table->item(c.tipRow, c.tipColumn)->toolTip(), ownTip);
        }

        // A new design while out of date: its rows, current.
        c.table->Show(first, false);
        c.table->Show(Results(120), true);
        EXPECT_FALSE(Greyed(*c.table));
        EXPECT_EQ(c.table->item(0, 2)->text(), QStringLiteral("120,00"));
        EXPECT_FALSE(c.table->item(0, 1)->toolTip().contains(QString::fromUtf8(c.note)));

        c.table->Show(nullptr, true);
        EXPECT_EQ(c.table->rowCount(), 0);
    }
    EXPECT_TRUE(budget.TotalLine().isEmpty());
}

}  // namespace
}  // namespace esgotos::network_window
