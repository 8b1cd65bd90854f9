/*
 * Lays out and paints the design report on a paged device, and writes it as a PDF. ReportPainter
 * measures the result table and the plan on a landscape page first, because the full list of
 * pages, and so the total in the footers, must be known before the first page is painted. It then
 * walks that list, setting the paper's orientation before each new page. Zero pages is the one
 * sign of failure or cancelling, on which WriteReportPdf drops the file.
 */
#include "network_window/exports/report.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <map>

#include "network/profile_path.h"
#include "network_table/column_labels.h"
#include "network_table/parameter_values.h"
#include "network_table/report_columns.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/drawing/plan_drawing.h"
#include "network_window/drawing/profile_drawing.h"
#include "network_window/exports/report_budget_page.h"
#include "network_window/exports/report_plan.h"

namespace esgotos::network_window {
namespace {

constexpr double kMarginMm = 12;
const QColor kFlaggedCell = ToQColor(palette::kFlaggedCell);
const QColor kFlaggedRow = ToQColor(palette::kFlaggedRow);
const QColor kHeaderFill = ToQColor(palette::kHeaderFill);

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The result table cut into parts that each fit the page's width (every
// part repeats the segment's name) and into pages of rows; each page of rows
// is printed once per part, so that a segment's values stay on facing pages.
struct TablePart {
    // Tells parts of one kind apart from the others when LayoutParts numbers them in their titles.
    network_table::ColumnKind kind;
    QString title;
    std::vector<std::size_t> columns;  // into ResultColumns()
    std::vector<double> widths;        // one per column
};

// Everything PaintTablePage needs, measured once. rowHeights has one entry per segment, so the
// numbers in `pages` index it as well as the results' cells.
struct TableLayout {
    double points = 0;
    QFont font;
    QFont headerFont;
    std::vector<TablePart> parts;
    double headerHeight = 0;
    std::vector<double> rowHeights;
    std::vector<std::pair<std::size_t, std::size_t>> pages;  // [first, last) segments
};

// The table is set in this size or larger, never smaller.
constexpr double kSmallestPoints = 7;
// With steps of half a point, the sizes tried are 7, 7.5 and 8.
constexpr double kLargestPoints = 8;

// What LayoutTable measures with: the columns' names, a millimetre, the
// cells' padding and the least width of the wrapping column.
struct TableMeasures {
    std::vector<std::string> names;
    double mm = 0;
    double pad = 0;
    double wrapWidth = 0;
};

TableMeasures MeasuresOf(QPaintDevice* device) {
    TableMeasures measures;
    for (const auto& column : network_table::ResultColumns()) measures.names.emplace_back(column.name);
    // Dots per inch over the 25.4 mm of an inch: at 300 dpi a millimetre is about 11.8 units.
    measures.mm = device->logicalDpiX() / 25.4;
    // PaintTablePage insets the text by the same 0.8 mm; change both together, or the text no
    // longer fits the cells measured for it.
    measures.pad = 0.8 * measures.mm;
    measures.wrapWidth = 40 * measures.mm;
    return measures;
}

// Each column's width at a size: its widest header line or cell, padded;
// the wrapping column by its header alone.
std::vector<double> NaturalWidths(QPaintDevice* device, const TableMeasures& measures, const QFont& font,
                                  const QFont& headerFont, const network_table::DesignResults& results) {
    const auto& columns = network_table::ResultColumns();
    const QFontMetricsF metrics(font, device);
    const QFontMetricsF header(headerFont, device);
    std::vector<double> widths(columns.size(), 0);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        double width = 0;
        // A label may hold line breaks, so the widest of its lines counts and not the label's
        // whole length.
        for (const QString& line : Text(network_table::ResultColumnLabel(columns[c].name)).split(QLatin1Char('\n'))) {
            width = std::max(width, header.horizontalAdvance(line));
        }
        if (measures.names[c] != network_table::kWrappingColumn) {
            for (const auto& row : results.cells) width = std::max(width, metrics.horizontalAdvance(Text(row[c])));
        }
        // Padding on both sides of the text, as the painting takes it off left and right.
        widths[c] = width + 2 * measures.pad;
    }
    return widths;
}

// The largest size that needs no more parts than the smallest size does:
// sets the layout's fonts and gives the widths and the split at that size.
std::vector<network_table::ColumnPart> ChooseSize(QPaintDevice* device, const TableMeasures& measures,
                                                  const QRectF& area, const network_table::DesignResults& results,
                                                  TableLayout& layout, std::vector<double>& widths) {
    std::vector<network_table::ColumnPart> split;
    std::size_t fewest = 0;
    // Half points are exact in binary, so both the last size and the comparison with the smallest
    // one below are reached exactly.
    for (double points = kSmallestPoints; points <= kLargestPoints; points += 0.5) {
        const QFont font = DrawingFont(points);
        const QFont headerFont = DrawingFont(points, true);
        std::vector<double> tried = NaturalWidths(device, measures, font, headerFont, results);
        std::vector<network_table::ColumnPart> parts =
            network_table::SplitColumns(measures.names, tried, area.width(), measures.wrapWidth);
        // The smallest size sets the number of parts to beat. If 7 and 7.5 points need 3 parts and
        // 8 points needs 4, the loop stops at 8 and the layout keeps 7.5.
        if (points == kSmallestPoints) fewest = parts.size();
        if (parts.size() > fewest) break;
        // The fonts, widths and split are stored together, so that they belong to the same size
        // when the loop breaks.
        layout.points = points;
        layout.font = font;
        layout.headerFont = headerFont;
        widths = std::move(tried);
        split = std::move(parts);
    }
    return split;
}

// The parts with their titles and widths; gives the wrapping column's width.
double LayoutParts(const TableMeasures& measures, const QRectF& area, const std::vector<double>& widths,
                   const std::vector<network_table::ColumnPart>& split, TableLayout& layout) {
    std::map<network_table::ColumnKind, int> partsOfKind;
    // Counted before the titles are made, as the first part must already say how many follow:
    // “parte 1 de 2”.
    for (const network_table::ColumnPart& part : split) ++partsOfKind[part.kind];
    std::map<network_table::ColumnKind, int> seen;
    double wrapColumnWidth = measures.wrapWidth;
    for (const network_table::ColumnPart& part : split) {
        TablePart table{part.kind,
                        part.whole ? QStringLiteral("Resultados do dimensionamento")
                                   : QStringLiteral("Resultados do dimensionamento: %1").arg(Text(network_table::KindTitle(part.kind))),
                        part.columns, {}};
        if (partsOfKind[part.kind] > 1) {
            table.title += QStringLiteral(", parte %1 de %2").arg(++seen[part.kind]).arg(partsOfKind[part.kind]);
        }
        // The wrapping column takes what the others leave; without one, the
        // spare width goes to every column alike.
        double used = 0;
        // An index past the end stands for a part without the wrapping column.
        std::size_t wrapping = part.columns.size();
        for (std::size_t i = 0; i < part.columns.size(); ++i) {
            const std::size_t c = part.columns[i];
            if (measures.names[c] == network_table::kWrappingColumn) {
                wrapping = i;
            } else {
                used += widths[c];
            }
        }
        for (const std::size_t c : part.columns) table.widths.push_back(widths[c]);
        if (wrapping < part.columns.size()) {
            // With 270 mm of page and 210 mm used by the others, the column gets 60 mm; it never
            // goes below the least width the split was made with.
            table.widths[wrapping] = std::max(measures.wrapWidth, area.width() - used);
            wrapColumnWidth = table.widths[wrapping];
        } else if (used > 0 && used < area.width()) {
            // Scaled by one factor, so that the columns keep their proportions: 200 mm used of 250
            // makes each one 1.25 times as wide. The test on `used` also keeps the division from
            // zero.
            for (double& width : table.widths) width *= area.width() / used;
        }
        layout.parts.push_back(std::move(table));
    }
    // LayoutRowHeights wraps the text to this width, so it has to be the one painted; when no part
    // holds the column it is the least width.
    return wrapColumnWidth;
}

// The header's and each row's height: a row as tall as its wrapped situation.
void LayoutRowHeights(QPaintDevice* device, const TableMeasures& measures, double wrapColumnWidth,
                      const network_table::DesignResults& results, TableLayout& layout) {
    const QFontMetricsF metrics(layout.font, device);
    const QFontMetricsF header(layout.headerFont, device);
    // Room for two lines of header text, the same in each part and on each page of the table.
    layout.headerHeight = header.lineSpacing() * 2 + 2 * measures.pad;
    const std::size_t situation = static_cast<std::size_t>(network_table::ResultColumnIndex(std::string(network_table::kWrappingColumn)));
    // At least 10 mm, so that the padding cannot leave a width too small to wrap text in.
    const double textWidth = std::max(10 * measures.mm, wrapColumnWidth - 2 * measures.pad);
    for (const auto& row : results.cells) {
        double height = metrics.lineSpacing();
        if (situation < row.size()) {
            // The box is far taller than a text needs, so that only the width limits it and the
            // height found is that of the wrapped lines.
            height = std::max(height, metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap,
                                                           Text(row[situation])).height());
        }
        // One height per segment for all parts, even those without the wrapping column: the rows
        // then line up across the pages that show the same segments.
        layout.rowHeights.push_back(height + 2 * measures.pad);
    }
}

// The rows cut into pages below the heading at `top`; one page at least.
void LayoutRowPages(const QRectF& area, double top, TableLayout& layout) {
    std::size_t first = 0;
    while (first < layout.rowHeights.size()) {
        double y = top + layout.headerHeight;
        std::size_t last = first;
        // A page takes its first row whatever its height; without that, a row taller than the page
        // would leave `last` at `first` and the loop would never end. With the rows starting at
        // 200, a bottom at 1000 and rows of 300, two fit (to 800) and the third, ending at 1100,
        // opens the next page.
        while (last < layout.rowHeights.size() && (last == first || y + layout.rowHeights[last] <= area.bottom())) {
            y += layout.rowHeights[last];
            ++last;
        }
        layout.pages.emplace_back(first, last);
        first = last;
    }
    // A design without segments still gets a page with the header, through an empty range.
    if (layout.pages.empty()) layout.pages.emplace_back(0, 0);
}

// The steps run in this order because each uses the one before: the size gives the widths, the
// widths give the wrapping column, that gives the row heights, and these give the pages. `top` is
// where the header starts, below the heading.
TableLayout LayoutTable(QPaintDevice* device, const QRectF& area, const network_table::DesignResults& results, double top) {
    const TableMeasures measures = MeasuresOf(device);
    TableLayout layout;
    std::vector<double> widths;
    const std::vector<network_table::ColumnPart> split = ChooseSize(device, measures, area, results, layout, widths);
    const double wrapColumnWidth = LayoutParts(measures, area, widths, split, layout);
    LayoutRowHeights(device, measures, wrapColumnWidth, results, layout);
    LayoutRowPages(area, top, layout);
    return layout;
}

// One page of the report: what it shows, how the paper lies, and which of
// its kind it is (the page of rows and the part of the table, the plan's
// page, the collector).
struct ReportPage {
    // PaintPage needs a case for each kind; a new one is also added to the list made by ListPages.
    enum class Kind { kSummary, kTable, kQuantities, kBudget, kPlan, kProfile };
    Kind kind;
    QPageLayout::Orientation orientation;
    std::size_t index = 0;
    std::size_t part = 0;
};

// Every page in the report's order: both the footer's "Página N de M" and
// the painting go by this one list.
std::vector<ReportPage> ListPages(const TableLayout& table, const std::optional<ReportPlan>& plan,
                                  std::size_t collectors) {
    using Kind = ReportPage::Kind;
    std::vector<ReportPage> pages{{Kind::kSummary, QPageLayout::Portrait}};
    // The parts turn fastest: with two pages of rows and two parts the order is rows 1 part 1,
    // rows 1 part 2, rows 2 part 1, rows 2 part 2.
    for (std::size_t p = 0; p < table.pages.size(); ++p) {
        for (std::size_t part = 0; part < table.parts.size(); ++part) {
            pages.push_back({Kind::kTable, QPageLayout::Landscape, p, part});
        }
    }
    pages.push_back({Kind::kQuantities, QPageLayout::Portrait});
    pages.push_back({Kind::kBudget, QPageLayout::Portrait});
    // Without a plan the loop does not start, so no page asks PaintPage for one.
    for (int p = 0; plan && p < plan->PageCount(); ++p) {
        pages.push_back({Kind::kPlan, QPageLayout::Landscape, static_cast<std::size_t>(p)});
    }
    for (std::size_t c = 0; c < collectors; ++c) pages.push_back({Kind::kProfile, QPageLayout::Landscape, c});
    return pages;
}

// Paints one report on one device. It keeps references to the device and the input, which must
// outlive it, and its page counter starts at the first page, so an object serves for a single call
// of Paint.
class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& device, const ReportInput& input) : device_(device), input_(input) {}

    // Gives the number of pages painted, or 0 when the progress asks to stop or the painter cannot
    // begin.
    int Paint() {
        const network_table::DesignResults& results = *input_.results;
        // Each path lists the segments of a collector, and each becomes a profile page.
        paths_ = network::CollectorPaths(results.inputs, results.design);
        // The table and the plan are laid out on a landscape page, the rows
        // stopping above the footer.
        SetOrientation(QPageLayout::Landscape);
        // BodyRect and the font measures come from the device as it is now set, so this must
        // follow the change to landscape. The heading's height is the same one Heading uses when
        // it paints.
        table_ = LayoutTable(&device_, BodyRect(), results, HeadingHeight());
        plan_ = PlanPages();
        const std::vector<ReportPage> pages = ListPages(table_, plan_, paths_.size());
        // Set before the first call of GoOn, which passes it on as the total.
        total_ = static_cast<int>(pages.size());
        // Asked once before the painter begins, so that a report cancelled during the layout
        // starts no page.
        if (!GoOn(0)) return 0;
        // The first page is opened by begin() itself, so its orientation has to be set beforehand.
        SetOrientation(pages.front().orientation);
        if (!painter_.begin(&device_)) return 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The first page is already open, so a new one is started from the second on.
            if (p > 0 && !NextPage(pages[p].orientation)) return Stop();
            PaintPage(pages[p]);
        }
        painter_.end();
        return total_;
    }

private:
    void PaintPage(const ReportPage& page) {
        switch (page.kind) {
            case ReportPage::Kind::kSummary:
                PaintSummary();
                break;
            case ReportPage::Kind::kTable:
                // Indexes count from 0 in the list and from 1 in what the reader sees.
                PaintTablePage(table_.parts[page.part], table_.pages[page.index], page.index + 1, table_.pages.size());
                break;
            case ReportPage::Kind::kQuantities:
                PaintQuantitiesPage();
                break;
            case ReportPage::Kind::kBudget:
                PaintBudgetPage(painter_, &device_, BodyRect(), *input_.results);
                Footer();
                break;
            case ReportPage::Kind::kPlan:
                PaintPlanPage(*plan_, static_cast<int>(page.index));
                break;
            case ReportPage::Kind::kProfile:
                PaintProfilePage(paths_[page.index], page.index + 1, paths_.size());
                break;
        }
    }

    void SetOrientation(QPageLayout::Orientation orientation) {
        // The margins are part of the layout, so the area PageRect gives is already free of them.
        QPageLayout layout(QPageSize(input_.paper), orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
        device_.setPageLayout(layout);
    }

    // False when the progress asks to stop.
    bool NextPage(QPageLayout::Orientation orientation) {
        // Called before page_ grows, so page_ is the number of pages finished: after the first one
        // the progress hears 1.
        if (!GoOn(page_)) return false;
        // The layout applies to the page started next; set after newPage() it would come one page
        // late.
        SetOrientation(orientation);
        device_.newPage();
        ++page_;
        return true;
    }

    // Without a progress function the painting runs to its end.
    bool GoOn(int done) const { return !input_.progress || input_.progress(done, total_); }

    int Stop() {
        // The painter must end before the device goes away, even for a report that is thrown away.
        painter_.end();
        return 0;
    }

    // The paintable area of the current page, in device pixels.
    QRectF PageRect() const {
        // The area is moved to the origin, because the painter's coordinates start at the inner
        // corner of the margins and not at the paper's edge.
        const QRectF full = device_.pageLayout().paintRectPixels(device_.logicalDpiX());
        return QRectF(0, 0, full.width(), full.height());
    }

    double Mm() const { return device_.logicalDpiX() / 25.4; }

    double HeadingHeight() const {
        // Depends on the font and device alone, not on the text, so that the table and the plan
        // can leave room for a heading before one is painted.
        return QFontMetricsF(DrawingFont(12, true), &device_).lineSpacing() * 1.6;
    }

    QRectF BodyRect() const {
        QRectF body = PageRect();
        // The footer takes one line of this size; the other 0.8 of a line separates it from the
        // body.
        body.setBottom(body.bottom() - QFontMetricsF(DrawingFont(8), &device_).lineSpacing() * 1.8);
        return body;
    }

    // Sets its own font and pen, and stands in the strip BodyRect leaves out. It uses page_, so it
    // must be called before NextPage moves on.
    void Footer() {
        const QRectF page = PageRect();
        painter_.setFont(DrawingFont(8));
        painter_.setPen(Qt::black);
        const double h = QFontMetricsF(painter_.font(), &device_).lineSpacing();
        const QRectF line(page.left(), page.bottom() - h, page.width(), h);
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Rede de esgotos — %1").arg(input_.projectName));
        painter_.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Página %1 de %2").arg(page_).arg(total_));
    }

    // Returns the y just below the heading, where the page's content goes on.
    double Heading(const QString& text, double y) {
        painter_.setFont(DrawingFont(12, true));
        const double h = HeadingHeight();
        painter_.drawText(QRectF(0, y, PageRect().width(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
        return y + h;
    }

    // Two-column lines: a label and its value, each wrapped within the page
    // (a long list of diameters goes on to a second line).
    double Pairs(const std::vector<std::pair<QString, QString>>& lines, double y) {
        painter_.setFont(DrawingFont(10));
        const QFontMetricsF metrics(painter_.font(), &device_);
        const double left = 4 * Mm(), gap = 6 * Mm();
        const double width = PageRect().width() - left;
        double labelWidth = 0;
        for (const auto& line : lines) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line.first));
        // A long label is held to 55% and wraps: with 180 mm of width it gets 99 mm, and after the
        // gap of 6 mm the value has 75 mm.
        labelWidth = std::min(labelWidth, width * 0.55);
        const double valueWidth = width - labelWidth - gap;
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        for (const auto& [label, value] : lines) {
            // Measured with the same flags and width as it is drawn, so that the box found holds
            // the lines exactly.
            const QRectF labelBox = metrics.boundingRect(QRectF(0, 0, labelWidth, 1e6), flags, label);
            const QRectF valueBox = metrics.boundingRect(QRectF(0, 0, valueWidth, 1e6), flags, value);
            painter_.drawText(QRectF(left, y, labelWidth, labelBox.height()), flags, label);
            painter_.drawText(QRectF(left + labelWidth + gap, y, valueWidth, valueBox.height()), flags, value);
            // The taller side sets the step, at least one line, so that a value on two lines does
            // not run into the next pair.
            y += std::max({labelBox.height(), valueBox.height(), metrics.lineSpacing()}) + metrics.lineSpacing() * 0.15;
        }
        return y;
    }

    // One running y goes down the page: each block starts where the one above it ended, so their
    // order here is their order on paper.
    void PaintSummary() {
        const network_table::DesignResults& results = *input_.results;
        const char decimal = results.decimalSeparator;
        double y = 0;
        painter_.setPen(Qt::black);
        painter_.setFont(DrawingFont(18, true));
        const double titleHeight = QFontMetricsF(painter_.font(), &device_).lineSpacing() * 1.5;
        painter_.drawText(QRectF(0, y, PageRect().width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Dimensionamento da rede de esgotos"));
        y += titleHeight;
        y = Pairs({{QStringLiteral("Projeto:"), input_.projectName},
                   {QStringLiteral("Data:"), input_.date.toString(QStringLiteral("dd/MM/yyyy"))}},
                  y);
        y += 4 * Mm();

        y = Heading(QStringLiteral("Parâmetros"), y);
        std::vector<std::pair<QString, QString>> parameters;
        for (const network_table::ParameterValue& value : network_table::UsedParameters(results.parameters, decimal)) {
            QString text = Text(value.text);
            if (!value.unit.empty()) text += QLatin1Char(' ') + Text(value.unit);
            parameters.emplace_back(Text(value.label), text);
        }
        y = Pairs(parameters, y);
        y += 4 * Mm();

        y = Heading(QStringLiteral("Rede"), y);
        std::vector<std::pair<QString, QString>> figures;
        for (const network_table::FigureText& figure : network_table::FigureTexts(results.design.figures, decimal)) {
            figures.emplace_back(Text(figure.label) + QLatin1Char(':'), Text(figure.value));
        }
        y = Pairs(figures, y);
        y += 4 * Mm();

        // The flagged segments, as many as the page holds.
        y = Heading(QStringLiteral("Alertas"), y);
        painter_.setFont(DrawingFont(9));
        const QFontMetricsF metrics(painter_.font(), &device_);
        // The list of flagged segments stops at the body's bottom, clear of the footer.
        const double bottom = BodyRect().bottom();
        std::size_t flagged = 0, listed = 0;
        for (std::size_t s = 0; s < results.inputs.size(); ++s) {
            // Inputs and results run in parallel: the same index is the same segment in both.
            if (results.design.results[s].flags.empty()) continue;
            ++flagged;
            const QString line = QStringLiteral("%1: %2").arg(Text(results.inputs[s].trecho),
                                                              Text(network_table::Situacao(results.design.results[s])));
            const QRectF box(4 * Mm(), y, PageRect().width() - 4 * Mm(), 1e6);
            const double height = metrics.boundingRect(box, Qt::TextWordWrap, line).height();
            // Room kept for the line that counts the rest.
            if (y + height + metrics.lineSpacing() > bottom) continue;
            painter_.drawText(QRectF(box.topLeft(), QSizeF(box.width(), height)), Qt::TextWordWrap, line);
            y += height;
            ++listed;
        }
        if (flagged == 0) {
            // Drawn at a point, text stands on its baseline; adding the ascent puts its top at y,
            // as for the lines drawn in boxes.
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()),
                              QStringLiteral("Todos os trechos atendem às verificações."));
        } else if (listed < flagged) {
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()),
                              QStringLiteral("… e mais %1 trechos com alertas (ver a tabela).").arg(flagged - listed));
        }
        Footer();
    }

    // item / unidade / quantidade, as the spreadsheet and esgotos-calc write them.
    void PaintQuantitiesPage() {
        const network_table::DesignResults& results = *input_.results;
        painter_.setPen(Qt::black);
        double y = Heading(QStringLiteral("Quantitativos"), 0);
        painter_.setFont(DrawingFont(10));
        const QFontMetricsF metrics(painter_.font(), &device_);
        const double pad = 1.5 * Mm();
        const double height = metrics.lineSpacing() + 2 * pad;
        const QStringList header{QStringLiteral("Item"), QStringLiteral("Unidade"), QStringLiteral("Quantidade")};
        std::vector<QStringList> rows;
        for (const network_table::QuantityLine& row : results.quantities) {
            // The cells are made into text first, because the column widths below are measured on
            // the same strings that are painted.
            rows.push_back({Text(row.item), Text(row.unit),
                            Text(network_table::FormatFixed(row.amount, row.decimals, results.decimalSeparator))});
        }
        double widths[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            widths[c] = metrics.horizontalAdvance(header[c]);
            for (const QStringList& row : rows) widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]));
            // Padding on both sides, and 4 mm more to keep the columns apart.
            widths[c] += 2 * pad + 4 * Mm();
        }
        const QPen grid(ToQColor(palette::kTableGrid), 0.15 * Mm());
        // Captures y by reference and moves it down one row at each call, so the calls must follow
        // the order of the rows.
        const auto paintRow = [&](const QStringList& cells, bool isHeader) {
            double x = 0;
            for (int c = 0; c < 3; ++c) {
                const QRectF cell(x, y, widths[c], height);
                if (isHeader) painter_.fillRect(cell, kHeaderFill);
                painter_.setPen(grid);
                painter_.drawRect(cell);
                painter_.setPen(Qt::black);
                // Amounts align right, which lines up their digits; the header and the texts align
                // left.
                const int alignment = (c == 2 && !isHeader ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                painter_.drawText(cell.adjusted(pad, 0, -pad, 0), alignment, cells[c]);
                x += widths[c];
            }
            y += height;
        };
        painter_.setFont(DrawingFont(10, true));
        paintRow(header, true);
        painter_.setFont(DrawingFont(10));
        for (const QStringList& row : rows) paintRow(row, false);
        y += 2 * Mm();
        painter_.setFont(DrawingFont(8));
        painter_.drawText(QRectF(0, y, PageRect().width(), 3 * metrics.lineSpacing()), Qt::AlignLeft | Qt::TextWordWrap,
                          QStringLiteral("Dos trechos novos; os trechos existentes ficam de fora."));
        Footer();
    }

    // Paints the given rows of one part. `number` and `count` are those of the page of rows, and
    // they appear in the title only when there is more than one.
    void PaintTablePage(const TablePart& part, std::pair<std::size_t, std::size_t> rows,
                        std::size_t number, std::size_t count) {
        const network_table::DesignResults& results = *input_.results;
        const auto& columns = network_table::ResultColumns();
        painter_.setPen(Qt::black);
        double y = Heading(count > 1 ? QStringLiteral("%1 (%2 de %3)").arg(part.title).arg(number).arg(count) : part.title, 0);
        // The padding LayoutTable measured with.
        const double pad = 0.8 * Mm();
        const QPen grid(ToQColor(palette::kTableGrid), 0.15 * Mm());

        // Header, repeated on every page.
        double x = 0;
        painter_.setFont(table_.headerFont);
        for (std::size_t i = 0; i < part.columns.size(); ++i) {
            // Widths and heights come from the layout as they are; nothing is measured again here,
            // so the page holds exactly the rows LayoutRowPages gave it.
            const QRectF cell(x, y, part.widths[i], table_.headerHeight);
            painter_.fillRect(cell, kHeaderFill);
            painter_.setPen(grid);
            painter_.drawRect(cell);
            painter_.setPen(Qt::black);
            painter_.drawText(cell.adjusted(pad, pad, -pad, -pad), Qt::AlignCenter,
                              Text(network_table::ResultColumnLabel(columns[part.columns[i]].name)));
            x += part.widths[i];
        }
        y += table_.headerHeight;

        painter_.setFont(table_.font);
        for (std::size_t s = rows.first; s < rows.second; ++s) {
            // A segment with flags marks its wrapping column even where no single cell of the part
            // is at fault.
            const bool rowFlagged = !results.design.results[s].flags.empty();
            x = 0;
            for (std::size_t i = 0; i < part.columns.size(); ++i) {
                const std::size_t c = part.columns[i];
                const QRectF cell(x, y, part.widths[i], table_.rowHeights[s]);
                // The cell's own flag comes first, so a wrapping cell that is itself flagged takes
                // that colour and not the row's.
                if (results.flaggedCells[s][c]) {
                    painter_.fillRect(cell, kFlaggedCell);
                } else if (rowFlagged && columns[c].name == network_table::kWrappingColumn) {
                    painter_.fillRect(cell, kFlaggedRow);
                }
                // The border is drawn after the fill, which would otherwise cover it.
                painter_.setPen(grid);
                painter_.drawRect(cell);
                painter_.setPen(Qt::black);
                // A column with a number of decimals holds numbers, aligned right on one line; a
                // negative value marks text, which may wrap.
                const int alignment = columns[c].decimals >= 0 ? Qt::AlignRight | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
                painter_.drawText(cell.adjusted(pad, pad, -pad, -pad), alignment, Text(results.cells[s][c]));
                x += part.widths[i];
            }
            y += table_.rowHeights[s];
        }
        Footer();
    }

    // The plan's pages, laid out on the current (landscape) page.
    std::optional<ReportPlan> PlanPages() const {
        // No plan, or an empty one, gives no pages of it in the list; the report goes on without
        // them.
        if (!input_.plan || input_.plan->empty()) return std::nullopt;
        QRectF body = BodyRect();
        // Starts below the heading that PaintPlanPage puts on each page.
        body.setTop(HeadingHeight());
        return ReportPlan(PlanOfResults(*input_.plan, *input_.results), body, Mm(), input_.results->decimalSeparator);
    }

    void PaintPlanPage(const ReportPlan& plan, int page) {
        painter_.setPen(Qt::black);
        Heading(plan.Heading(page), 0);
        plan.PaintPage(painter_, page);
        Footer();
    }

    // Paints one collector on its own page. The title reads the first and last manholes and
    // segments of the profile, so the path must not be empty.
    void PaintProfilePage(const std::vector<std::size_t>& path, std::size_t number, std::size_t count) {
        const network_table::DesignResults& results = *input_.results;
        painter_.setPen(Qt::black);
        const double y = Heading(QStringLiteral("Perfil longitudinal %1 de %2").arg(number).arg(count), 0);
        Profile profile = BuildProfile(results.inputs, results.design, path);
        // BuildProfile is not given the parameters, so the limit of depth is added to the profile
        // before it is drawn.
        profile.maximumDepth = results.parameters.profundidadeMaxima;
        const QString title = QStringLiteral("%1 → %2: trechos %3 a %4")
                                  .arg(Text(profile.manholes.front().name), Text(profile.manholes.back().name),
                                       Text(profile.segments.front().name), Text(profile.segments.back().name));
        QRectF area = BodyRect();
        // The drawing gets what lies between the heading and the footer's strip.
        area.setTop(y);
        DrawProfile(painter_, area, profile, title, results.decimalSeparator);
        Footer();
    }

    QPagedPaintDevice& device_;
    // Held by reference; WriteReportPdf and PaintReport keep the input alive during the painting.
    const ReportInput& input_;
    QPainter painter_;
    TableLayout table_;
    std::optional<ReportPlan> plan_;
    std::vector<std::vector<std::size_t>> paths_;  // one per collector, each a profile page
    // The page being painted, counted from 1 as begin() opens the first; NextPage advances it.
    int page_ = 1;
    // Stays 0 until the list of pages is made.
    int total_ = 0;
};

}  // namespace

// Case does not matter, so “a4” is A4; any other name gives no value, and the caller decides what
// that means.
std::optional<QPageSize::PageSizeId> PaperOfName(const QString& name) {
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) return QPageSize::A4;
    if (name.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0) return QPageSize::A3;
    return std::nullopt;
}

// Returns the number of pages, with 0 for an input without results as for a report that was
// stopped.
int PaintReport(QPagedPaintDevice& device, const ReportInput& input) {
    if (!input.results) return 0;
    return ReportPainter(device, input).Paint();
}

// Returns an empty string on success, else the reason. The pages go to a temporary file that
// replaces the one at `path` at commit(), so a report that fails or is cancelled leaves an earlier
// file as it was.
QString WriteReportPdf(const QString& path, const ReportInput& input) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    int pages = 0;
    {
        // The inner block destroys the writer before the file is committed, while the file it
        // writes to is still open.
        QPdfWriter writer(&file);
        // Sizes in the report come from the device's resolution, through millimetres and points,
        // so this sets the fineness and not the size of what is printed.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Rede de esgotos — %1").arg(input.projectName));
        writer.setCreator(QStringLiteral("esgotos-rede"));
        pages = PaintReport(writer, input);
    }
    // Zero also covers a stop asked by the progress, so a caller that can cancel has to tell that
    // apart by itself.
    if (pages == 0) {
        file.cancelWriting();
        return QStringLiteral("não foi possível desenhar o relatório.");
    }
    // The last writes and the replacement happen here, so a full disk may show only now.
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace esgotos::network_window
