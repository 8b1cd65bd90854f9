// F5 by the criterion "menor custo": the least-cost design of the worked
// example with the line that names the design chosen and both totals (status
// bar, Orçamento pane, report), and a run cancelled that leaves the previous
// results as they were.
#include <QLabel>
#include <QProcess>
#include <QStatusBar>

#include "network_table/design_run.h"
#include "network_window/exports/report.h"
#include "pdf_text.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::network_window::testing::PdfPages;

using LeastCostWindowTest = WindowTest;

// Expected wording shared by the status bar, budget label and report checks. The percentage is the
// saving over the total by the rules: (111347,06 - 98197,10) / 111347,06 = 0,1181, shown as 11,8
// %.
const QString kLine = QStringLiteral("orçamento: R$ 98197,10 (regras: R$ 111347,06; 11,8 % menos)");

// Looks the label up by object name; a missing one gives a placeholder text that shows up in the
// failure message instead of a null dereference.
QString BudgetTotalShown(const NetworkWindow& window) {
    const auto* label = window.findChild<QLabel*>(QStringLiteral("budgetTotal"));
    return label ? label->text() : QStringLiteral("<sem rótulo>");
}

// Designs the same document twice, changing only the criterion in between, so the different
// diameters and the extra line can come from nothing else.
TEST_F(LeastCostWindowTest, F5ByLeastCostLaysT5AndT6AtDn150AndSaysBothTotals) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // By the rules T5 and T6 run larger, and no criterion line is shown.
    EXPECT_NE(ResultCell(4, "diametro"), QStringLiteral("150"));
    EXPECT_FALSE(window_->statusBar()->currentMessage().contains(QStringLiteral("regras: R$")));
    EXPECT_FALSE(BudgetTotalShown(*window_).contains(QStringLiteral("regras: R$")));

    document()->EditParameter("criterio", QStringLiteral("menor custo"));
    ASSERT_TRUE(window_->Design());
    // Rows count from 0, so row 4 is the fifth; checking the name first ties the diameter below to
    // the right reach.
    EXPECT_EQ(Cell(4, model()->TableColumnOfInput("trecho")), QStringLiteral("T5"));
    EXPECT_EQ(ResultCell(4, "diametro"), QStringLiteral("150"));
    EXPECT_EQ(Cell(5, model()->TableColumnOfInput("trecho")), QStringLiteral("T6"));
    EXPECT_EQ(ResultCell(5, "diametro"), QStringLiteral("150"));
    const QString status = window_->statusBar()->currentMessage();
    EXPECT_TRUE(status.contains(QStringLiteral("Menor custo, ") + kLine)) << status.toStdString();
    const QString total = BudgetTotalShown(*window_);
    EXPECT_TRUE(total.startsWith(QStringLiteral("Total: R$ 98197,10"))) << total.toStdString();
    EXPECT_TRUE(total.contains(kLine)) << total.toStdString();
}

TEST_F(LeastCostWindowTest, ACancelledRunLeavesThePreviousResultsAsTheyWere) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // Keeps a handle on the results, not a copy of their values: the comparison after the
    // cancelled run asks for the very same object.
    const auto before = document()->results();
    const QString diameter = ResultCell(4, "diametro");
    const QString total = BudgetTotalShown(*window_);

    document()->EditParameter("criterio", QStringLiteral("menor custo"));
    int asked = 0;
    // Raising the flag from inside the hook cancels the run at a fixed point, with no dependence
    // on timing; the counter proves that the hook was reached.
    window_->beforeDesignSearch = [&](std::atomic<bool>& cancel) {
        ++asked;
        cancel = true;
    };
    EXPECT_FALSE(window_->Design());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(document()->results(), before);
    EXPECT_EQ(ResultCell(4, "diametro"), diameter);
    EXPECT_EQ(BudgetTotalShown(*window_), total);
    EXPECT_TRUE(window_->statusBar()->currentMessage().contains(QStringLiteral("cancelado")))
        << window_->statusBar()->currentMessage().toStdString();
    // A cancelled run makes Design() return false, yet it must not be reported as an error.
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(QLatin1Char('\n')).toStdString();

    // The same run, not cancelled, designs by the least cost.
    window_->beforeDesignSearch = nullptr;
    // The hook had to be cleared first, or it would cancel this run too.
    ASSERT_TRUE(window_->Design());
    EXPECT_EQ(ResultCell(4, "diametro"), QStringLiteral("150"));
}

TEST_F(LeastCostWindowTest, TheReportsBudgetPageSaysWhichDesignWasChosen) {
    OpenExample();
    document()->EditParameter("criterio", QStringLiteral("menor custo"));
    ASSERT_TRUE(window_->Design());
    const QString pdf = Path(QStringLiteral("menor_custo.pdf"));
    ASSERT_TRUE(WriteReportPdf(pdf, {QStringLiteral("exemplo"), QDate(2026, 12, 19), document()->results().get()}).isEmpty());
    const QStringList pages = PdfPages(pdf);
    int budgetPages = 0;
    // Budget pages are recognised by their unit price heading. simplified() folds line breaks and
    // repeated spaces, so the sentence matches even where the page wraps it.
    for (const QString& page : pages) {
        if (!page.contains(QStringLiteral("Preço unitário"))) continue;
        ++budgetPages;
        EXPECT_TRUE(page.simplified().contains(QStringLiteral("Menor custo, ") + kLine)) << page.toStdString();
    }
    // Without this count, a report lacking the budget page would skip every check in the loop and
    // pass.
    EXPECT_EQ(budgetPages, 1);
}

}  // namespace
}  // namespace esgotos::network_window::testing
