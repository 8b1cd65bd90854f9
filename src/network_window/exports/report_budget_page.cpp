/*
 * Lays out the budget as a heading, a five-column table and a note, all on one page. The results
 * first become finished strings with a flag per row for a missing price, so measuring and painting
 * work on the same text. The font size is then chosen from that table, the column widths from the
 * size, and the cells are drawn from both, so these steps can't change places. The note takes the
 * space left under the last row.
 */
#include "network_window/exports/report_budget_page.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/drawing/profile_drawing.h"
#include "network_window/views/budget_view.h"

namespace esgotos::network_window {
namespace {

const QColor kHeaderFill = ToQColor(palette::kHeaderFill);
const QColor kMissing = ToQColor(palette::kFlaggedCell);

QString Text(const std::string& text) { return QString::fromStdString(text); }

using Row = std::array<QString, 5>;

// The two vectors run in parallel, header and total included: whoever adds a row must add its flag
// too, because the painting loop indexes both with the same number.
struct Table {
    std::vector<Row> rows;  // header first, the total last
    std::vector<bool> missing;
};

Table BudgetTable(const network_table::DesignResults& results) {
    const char decimal = results.decimalSeparator;
    const network_table::BudgetLines& budget = results.budget;
    const auto money = [&](double value) { return Text(network_table::FormatFixed(value, 2, decimal)); };
    Table table;
    table.rows.push_back({QStringLiteral("Item"), QStringLiteral("Unidade"), QStringLiteral("Quantidade"),
                          QStringLiteral("Preço unitário (R$)"), QStringLiteral("Total (R$)")});
    table.missing.push_back(false);
    // `priced` is read with the index of `rows`, so it needs an entry for each of them.
    for (std::size_t r = 0; r < budget.rows.size(); ++r) {
        const network_table::BudgetRow& row = budget.rows[r];
        const bool priced = budget.priced[r];
        table.rows.push_back({Text(row.item), Text(row.unit), Text(network_table::FormatFixed(row.quantity, row.decimals, decimal)),
                              priced ? Text(network_table::PriceText(row.unitPrice, decimal)) : MissingPriceText(),
                              priced ? money(row.total) : QStringLiteral("—")});
        table.missing.push_back(!priced);
    }
    table.rows.push_back({QStringLiteral("Total"), {}, {}, {}, budget.total ? money(*budget.total) : QStringLiteral("incompleto")});
    // Without a total its row is flagged like an unpriced item, so the gap shows at the foot of
    // the table as well.
    table.missing.push_back(!budget.total);
    return table;
}

// The sentences are joined into one paragraph, each later part bringing its own leading space; the
// unpriced items are named only when there is no total.
QString SourceNote(const network_table::DesignResults& results) {
    const network_table::BudgetLines& budget = results.budget;
    // By "menor custo": which design was chosen and both totals, first.
    QString note = results.criterion.empty() ? QString() : Text(results.criterion) + QLatin1Char(' ');
    note += budget.defaultPrices
                       ? QStringLiteral("Preços unitários padrão: SINAPI, São Paulo, março de 2026, não desonerado "
                                        "(valores de referência para uma primeira avaliação).")
                       : QStringLiteral("Preços unitários: tabela do projeto.");
    note += QStringLiteral(" Total de cada item: a quantidade, como escrita, vezes o preço unitário, arredondado ao "
                           "centavo. Dos trechos novos; os trechos existentes ficam de fora.");
    for (const std::string& warning : budget.warnings) note += QLatin1Char(' ') + Text(warning);
    if (!budget.total) {
        QStringList missing;
        for (const std::string& item : budget.missing) missing << Text(item);
        note += QStringLiteral(" Sem preço (o total fica incompleto): %1.").arg(missing.join(QStringLiteral("; ")));
    }
    return note;
}

using Widths = std::array<double, 5>;

// Each column as wide as its widest cell in bold at `points`, padded.
Widths ColumnWidths(QPaintDevice* device, const Table& table, double points, double pad, double mm) {
    // Bold because the header and the total are painted so. The device is passed to get widths in
    // its own units, the ones `area` and `mm` use.
    const QFontMetricsF metrics(DrawingFont(points, true), device);
    Widths widths{};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        for (const Row& row : table.rows) widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]));
        widths[c] += 2 * pad + 3 * mm;
    }
    return widths;
}

double Sum(const Widths& widths) {
    double total = 0;
    for (const double w : widths) total += w;
    return total;
}

// The size that lets every row, its widest cells and the note fit the
// page below `top`, 10 pt down to 7.
double FittingPoints(QPaintDevice* device, const Table& table, const QRectF& area, double top, double pad, double mm) {
    double points = 10;
    // Tries 10, 9.5 and so on to 7.5; 7 is returned untested, which is why FittedWidths must still
    // be able to shrink the columns.
    for (; points > 7; points -= 0.5) {
        const double line = QFontMetricsF(DrawingFont(points), device).lineSpacing();
        // Five lines are kept for the note. With 12 rows, a 4 mm line and 1.5 mm of padding, this
        // asks for 12 * 7 + 20 = 104 mm below `top`.
        if (top + static_cast<double>(table.rows.size()) * (line + 2 * pad) + 5 * line <= area.bottom() &&
            Sum(ColumnWidths(device, table, points, pad, mm)) <= area.width()) {
            break;
        }
    }
    return points;
}

// The widths at `points` fitted to the page's width.
Widths FittedWidths(QPaintDevice* device, const Table& table, const QRectF& area, double points, double pad, double mm) {
    Widths widths = ColumnWidths(device, table, points, pad, mm);
    // At the smallest size the columns share the width in proportion.
    if (const double wide = Sum(widths); wide > area.width()) {
        // Divides by the sum taken before the loop, as the widths change during it. On a 250 mm
        // page, columns adding up to 300 mm are scaled by 5/6, so one of 120 mm becomes 100.
        for (double& w : widths) w *= area.width() / wide;
    }
    // The item column takes what is left of the width, when there is any.
    const double used = Sum(widths);
    // The gain stops at 40 mm: with 200 mm used of 250, the table ends 10 mm short of the right
    // edge.
    if (used < area.width()) widths[0] += std::min(area.width() - used, 40 * mm);
    return widths;
}

}  // namespace

// The painter must already be active on `device`, with `area` in device units. Its pen and font
// are changed and not restored.
void PaintBudgetPage(QPainter& painter, QPaintDevice* device, const QRectF& area, const network_table::DesignResults& results) {
    // Device units in a millimetre, from the horizontal resolution but used for heights too; 1200
    // dpi gives about 47.2.
    const double mm = device->logicalDpiX() / 25.4;
    painter.setPen(Qt::black);
    painter.setFont(DrawingFont(12, true));
    const double headingHeight = QFontMetricsF(painter.font(), device).lineSpacing() * 1.6;
    painter.drawText(QRectF(area.left(), area.top(), area.width(), headingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Orçamento"));
    double y = area.top() + headingHeight;

    const Table table = BudgetTable(results);
    const double pad = 1.5 * mm;
    const double points = FittingPoints(device, table, area, y, pad, mm);
    // One height for all rows, taken from the bold font of the header and the total.
    const double height = QFontMetricsF(DrawingFont(points, true), device).lineSpacing() + 2 * pad;
    const Widths widths = FittedWidths(device, table, area, points, pad, mm);

    const QPen grid(ToQColor(palette::kTableGrid), 0.15 * mm);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool header = r == 0;
        const bool total = r + 1 == table.rows.size();
        painter.setFont(DrawingFont(points, header || total));
        double x = area.left();
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c], height);
            if (header) painter.fillRect(cell, kHeaderFill);
            // Only the item, its unit price and its total are tinted; the unit and the quantity
            // are known even without a price.
            if (table.missing[r] && (c == 0 || c >= 3)) painter.fillRect(cell, kMissing);
            painter.setPen(grid);
            painter.drawRect(cell);
            // The grid pen would otherwise colour the text as well.
            painter.setPen(Qt::black);
            const int alignment = (c >= 2 && !header ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            painter.drawText(cell.adjusted(pad, 0, -pad, 0), alignment, table.rows[r][c]);
            x += widths[c];
        }
        y += height;
    }
    y += 2 * mm;
    painter.setFont(DrawingFont(8));
    painter.drawText(QRectF(area.left(), y, area.width(), area.bottom() - y), Qt::AlignLeft | Qt::TextWordWrap,
                     SourceNote(results));
}

}  // namespace esgotos::network_window
