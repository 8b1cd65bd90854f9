// Existing segments in the table (grey and in italics, their inverts typed
// only when existing) and the "Quantitativos" pane beside the results.
#include <QBrush>
#include <QFont>
#include <QApplication>
#include <QStyle>
#include <QTest>

#include "network/network.h"
#include "network/worked_example.h"
#include "network_window/views/quantities_view.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using ExistingAndQuantitiesTest = WindowTest;

// The pane's rows as esgotos-calc writes them: item;unidade;quantidade.
std::string QuantityLines(const QuantitiesView* view) {
    std::string lines = "item;unidade;quantidade\n";
    for (int r = 0; r < view->rowCount(); ++r) {
        for (int c = 0; c < view->columnCount(); ++c) {
            lines += view->item(r, c)->text().toStdString();
            lines += c + 1 < view->columnCount() ? ";" : "\n";
        }
    }
    return lines;
}

bool Greyed(const QuantitiesView* view) {
    for (int r = 0; r < view->rowCount(); ++r) {
        for (int c = 0; c < view->columnCount(); ++c) {
            if (view->item(r, c)->foreground().style() == Qt::NoBrush) return false;
        }
    }
    return view->rowCount() > 0;
}

TEST_F(ExistingAndQuantitiesTest, EachDesignShowsItsQuantitiesAndAnEditGreysThem) {
    OpenExample();
    const QuantitiesView* view = window_->quantitiesView();
    EXPECT_EQ(view->rowCount(), 0);  // nothing before the first design
    QTest::keyClick(window_.get(), Qt::Key_F5);
    ASSERT_TRUE(document()->ResultsCurrent());
    EXPECT_EQ(QuantityLines(view), network::kExampleQuantities);
    EXPECT_FALSE(Greyed(view));

    TypeInto(0, model()->TableColumnOfInput("comprimento"), QStringLiteral("90"));
    EXPECT_TRUE(Greyed(view));
    EXPECT_EQ(QuantityLines(view), network::kExampleQuantities);  // still shown until the next run
    document()->undoStack()->undo();
    EXPECT_FALSE(Greyed(view));  // back to the state designed

    TypeInto(0, model()->TableColumnOfInput("comprimento"), QStringLiteral("90"));
    ASSERT_TRUE(window_->Design());
    EXPECT_FALSE(Greyed(view));
    // T1 10 m longer: 10 m more of DN 150.
    EXPECT_EQ(view->item(0, 2)->text(), QStringLiteral("315,00"));
}

// How the "existente" cell reads, and what it opens: the inverts are typed
// only for a segment already built; otherwise they are greyed and locked.
TEST_F(ExistingAndQuantitiesTest, TheExistenteCellGreysTheRowAndOpensItsInverts) {
    struct Case {
        const char* cell;
        bool existing;
    };
    const Case cases[] = {{"sim", true}, {"S", true}, {"x", true}, {"1", true}, {" Sím ", true},
                          {"", false},   {"não", false}, {"N", false}, {"0", false}, {"talvez", false}};
    OpenExample();
    const int existente = model()->TableColumnOfInput("existente");
    const int name = model()->TableColumnOfInput("trecho");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        document()->EditCells({{1, existente, Cell(1, existente).toStdString(), c.cell}}, QStringLiteral("editar"));
        EXPECT_EQ(document()->RowIsExisting(1), c.existing);
        EXPECT_EQ(model()->index(1, name).data(Qt::ForegroundRole).isValid(), c.existing);
        EXPECT_EQ(model()->index(1, name).data(Qt::FontRole).value<QFont>().italic(), c.existing);
        for (const char* invert : {"cota_fundo_montante", "cota_fundo_jusante"}) {
            const QModelIndex index = model()->index(1, model()->TableColumnOfInput(invert));
            EXPECT_EQ(model()->flags(index).testFlag(Qt::ItemIsEditable), c.existing) << invert;
            // Greyed and explained on a new segment; asked for (the cell
            // is empty) on an existing one.
            const QString tip = index.data(Qt::ToolTipRole).toString();
            EXPECT_TRUE(index.data(Qt::BackgroundRole).isValid()) << invert;
            EXPECT_EQ(tip.contains(QStringLiteral("Existente: sim")), !c.existing) << tip.toStdString();
            EXPECT_EQ(!document()->CellProblem(1, index.column()).isEmpty(), c.existing) << invert;
        }
        // Another row is untouched.
        EXPECT_FALSE(document()->RowIsExisting(0));
        EXPECT_TRUE(model()->flags(model()->index(0, name)).testFlag(Qt::ItemIsEditable));
    }
}

TEST_F(ExistingAndQuantitiesTest, AnExistingHeadIsCheckedShownGreyAndLeftOutOfTheQuantities) {
    OpenExample();
    // T1 already built as the design would lay it: 150 mm, the same inverts.
    TypeInto(0, model()->TableColumnOfInput("existente"), QStringLiteral("sim"));
    TypeInto(0, model()->TableColumnOfInput("diametro"), QStringLiteral("150"));
    TypeInto(0, model()->TableColumnOfInput("cota_fundo_montante"), QStringLiteral("103,150"));
    TypeInto(0, model()->TableColumnOfInput("cota_fundo_jusante"), QStringLiteral("102,050"));
    ASSERT_TRUE(window_->Design()) << errors_.join('\n').toStdString();

    EXPECT_EQ(ResultCell(0, "situacao"), QStringLiteral("existente"));
    EXPECT_EQ(ResultCell(1, "situacao"), QStringLiteral("OK"));
    const QModelIndex situation = model()->index(0, model()->TableColumnOfResult(network_table::ResultColumnIndex("situacao")));
    EXPECT_TRUE(situation.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(situation.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(model()->index(1, situation.column()).data(Qt::ForegroundRole).isValid());
    // Its 80 m are not new pipe; T2 starts where it did.
    EXPECT_EQ(window_->quantitiesView()->item(0, 0)->text(), QStringLiteral("tubo DN 150"));
    EXPECT_EQ(window_->quantitiesView()->item(0, 2)->text(), QStringLiteral("225,00"));
    EXPECT_EQ(ResultCell(1, "cota_fundo_montante"), QStringLiteral("102,041"));
}

}  // namespace
}  // namespace esgotos::network_window::testing

namespace esgotos::network_window::testing {
namespace {

// Large amounts and a long item in the pane as the window first lays it
// out, and in a narrow pane: every number and unit whole, every item whole
// on its line or lines.
TEST_F(ExistingAndQuantitiesTest, TheAmountsAreNeverCut) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    QuantitiesView* view = window_->quantitiesView();
    std::vector<network_table::QuantityLine> rows = window_->document()->results()->quantities;
    for (network_table::QuantityLine& row : rows) row.amount = row.amount * 1000 + 9425.63;
    rows.push_back({"poço de visita, profundidade total acima de 4,5 m", "m", 123456.789, 2});
    view->SetRows(rows, ',');
    const QFontMetrics metrics = view->fontMetrics();
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (const int width : {0, 240}) {
        if (width > 0) view->parentWidget()->resize(width, view->parentWidget()->height());
        QTest::qWait(1);
        QApplication::processEvents();
        int total = 0;
        for (int c = 0; c < view->columnCount(); ++c) total += view->columnWidth(c);
        EXPECT_LE(total, view->viewport()->width()) << "pane " << view->width();
        for (int r = 0; r < view->rowCount(); ++r) {
            for (int c = 1; c < 3; ++c) {
                const QString text = view->item(r, c)->text();
                EXPECT_LE(metrics.horizontalAdvance(text) + margin, view->columnWidth(c))
                    << "pane " << view->width() << ": " << text.toStdString();
            }
            const QString item = view->item(r, 0)->text();
            const QRect needed = metrics.boundingRect(QRect(0, 0, view->columnWidth(0) - margin, 10000),
                                                      Qt::TextWordWrap, item);
            EXPECT_LE(needed.height(), view->rowHeight(r)) << "pane " << view->width() << ": " << item.toStdString();
        }
    }
}

}  // namespace
}  // namespace esgotos::network_window::testing
