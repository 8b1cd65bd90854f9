/*
 * Paints the design report on a paged device: a portrait summary, the result table over landscape
 * pages, then a landscape page per head path. LayoutTable cuts the table before painting starts,
 * because the footer of the first page already needs the total. ReportPainter then goes through
 * the pages in that order; its heading and line helpers take a y and return the one below what
 * they drew. PaintReport gives the number of pages, 0 when nothing was painted, and WriteReportPdf
 * turns that 0 into an error text and drops the file.
 */
#include "network_window/report.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <functional>

#include "network_window/column_labels.h"
#include "network_window/parameter_values.h"
#include "network_window/profile_drawing.h"
#include "network/profile_path.h"

namespace esgotos::network_window {
namespace {

// The page margin on all four sides; what is left inside it is the area the painter draws in.
constexpr double kMarginMm = 12;
const QColor kFlaggedCell(255, 190, 120);
const QColor kFlaggedRow(255, 240, 205);
const QColor kHeaderFill(230, 234, 240);

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The result table cut into pages: column widths, font, the rows of each page.
struct TableLayout {
    QFont font;
    QFont headerFont;
    // One width per result column, in device units like the heights. The last column gets what the
    // others leave.
    std::vector<double> widths;
    double headerHeight = 0;
    // One height per segment, indexed like DesignResults::cells.
    std::vector<double> rowHeights;
    std::vector<std::pair<std::size_t, std::size_t>> pages;  // [first, last) segments
};

// Measures with the fonts and the device used for painting, so the cuts hold when the pages are
// drawn. The area has to be that of a landscape page, and top the y at which the table header
// starts.
TableLayout LayoutTable(QPaintDevice* device, const QRectF& area, const DesignResults& results, double top) {
    const auto& columns = network::ResultColumns();
    // The last result column holds running text, so it is left out of the width measuring and
    // wraps within the space that remains. The code relies on it being last.
    const std::size_t situation = columns.size() - 1;
    TableLayout layout;
    const double mm = device->logicalDpiX() / 25.4;
    const double pad = 0.8 * mm;
    // The largest font, from 7 pt down to 5 pt, whose columns leave the
    // situation column at least 40 mm.
    for (double points = 7; points >= 5; points -= 0.5) {
        // Set on each pass, so that if no size leaves enough room the layout keeps the values of
        // the last one, 5 pt.
        layout.font = DrawingFont(points);
        layout.headerFont = DrawingFont(points, true);
        const QFontMetricsF metrics(layout.font, device);
        const QFontMetricsF header(layout.headerFont, device);
        layout.widths.assign(columns.size(), 0);
        for (std::size_t c = 0; c < situation; ++c) {
            double width = 0;
            // A label may hold line breaks, and its widest line is what counts for the column.
            for (const QString& line : Text(ResultColumnLabel(columns[c].name)).split(QLatin1Char('\n'))) {
                width = std::max(width, header.horizontalAdvance(line));
            }
            for (const auto& row : results.cells) width = std::max(width, metrics.horizontalAdvance(Text(row[c])));
            layout.widths[c] = width + 2 * pad;
        }
        double used = 0;
        for (std::size_t c = 0; c < situation; ++c) used += layout.widths[c];
        // At 300 dpi a landscape A4 page has 273 mm inside the margins, about 3224 pixels. The
        // loop stops once 40 mm of it, about 472 pixels, are left here.
        layout.widths[situation] = area.width() - used;
        if (layout.widths[situation] >= 40 * mm) break;
    }
    const QFontMetricsF metrics(layout.font, device);
    const QFontMetricsF header(layout.headerFont, device);
    layout.headerHeight = header.lineSpacing() * 2 + 2 * pad;
    // The minimum of 10 mm keeps the wrapping width positive even when the other columns use up
    // the page.
    const double situationWidth = std::max(10 * mm, layout.widths[situation] - 2 * pad);
    for (const auto& row : results.cells) {
        // The height of 1e6 is no real limit: it lets the text wrap by width alone, so the bounds
        // tell how tall the row has to be.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, situationWidth, 1e6), Qt::TextWordWrap, Text(row[situation]));
        layout.rowHeights.push_back(std::max(metrics.lineSpacing(), bounds.height()) + 2 * pad);
    }
    std::size_t first = 0;
    while (first < layout.rowHeights.size()) {
        double y = top + layout.headerHeight;
        std::size_t last = first;
        // The first row of a page is taken without a test. A row taller than the page thus gets a
        // page of its own, and the outer loop cannot stand still.
        while (last < layout.rowHeights.size() && (last == first || y + layout.rowHeights[last] <= area.bottom())) {
            y += layout.rowHeights[last];
            ++last;
        }
        layout.pages.emplace_back(first, last);
        first = last;
    }
    // With no segments there is still one page with an empty range, which shows the heading and
    // the column titles.
    if (layout.pages.empty()) layout.pages.emplace_back(0, 0);
    return layout;
}

// Paints one report and is then done: the page counter and the total are not reset. Device and
// input are held by reference and must outlive it, and input.results must not be null.
class ReportPainter {
public:
    ReportPainter(QPagedPaintDevice& device, const ReportInput& input) : device_(device), input_(input) {}

    int Paint() {
        const DesignResults& results = *input_.results;
        const auto paths = HeadPaths(results.design);

        // Count the pages first: the footer says "Página N de M".
        SetOrientation(QPageLayout::Landscape);
        const QRectF landscape = PageRect();
        const double tableTop = HeadingHeight();
        const TableLayout table = LayoutTable(&device_, landscape, results, tableTop);
        // One summary page plus the others: two table pages and three profiles make 6.
        total_ = 1 + static_cast<int>(table.pages.size()) + static_cast<int>(paths.size());

        // The layout in force at begin() shapes the first page, so the landscape set for measuring
        // has to be replaced before it.
        SetOrientation(QPageLayout::Portrait);
        if (!painter_.begin(&device_)) return 0;
        PaintSummary();
        for (std::size_t p = 0; p < table.pages.size(); ++p) {
            NextPage(QPageLayout::Landscape);
            PaintTablePage(table, table.pages[p], p + 1, table.pages.size());
        }
        for (std::size_t p = 0; p < paths.size(); ++p) {
            NextPage(QPageLayout::Landscape);
            PaintProfilePage(paths[p], p + 1, paths.size());
        }
        painter_.end();
        return total_;
    }

private:
    void SetOrientation(QPageLayout::Orientation orientation) {
        QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
        device_.setPageLayout(layout);
    }

    void NextPage(QPageLayout::Orientation orientation) {
        // Must come before newPage(), since a new layout takes effect with the page that is
        // started next.
        SetOrientation(orientation);
        device_.newPage();
        ++page_;
    }

    // The paintable area of the current page, in device pixels.
    QRectF PageRect() const {
        // Only the size of the rectangle is used, because the painter's origin already lies at the
        // inner corner of the margins.
        const QRectF full = device_.pageLayout().paintRectPixels(device_.logicalDpiX());
        return QRectF(0, 0, full.width(), full.height());
    }

    // Device pixels in a millimetre, about 11.8 at 300 dpi.
    double Mm() const { return device_.logicalDpiX() / 25.4; }

    // Shared by Paint(), which places the table with it before painting, and by Heading(), which
    // moves y by it. Both must use the same value, or the page cuts would not fit the drawn rows.
    double HeadingHeight() const {
        return QFontMetricsF(DrawingFont(12, true), &device_).lineSpacing() * 1.6;
    }

    // The page without the strip of the footer: 1.8 lines are kept free for a footer one line
    // high, which leaves a small gap above it.
    QRectF BodyRect() const {
        QRectF body = PageRect();
        body.setBottom(body.bottom() - QFontMetricsF(DrawingFont(8), &device_).lineSpacing() * 1.8);
        return body;
    }

    // Needs page_ and total_ to be set already. It changes the font and pen of the painter, so it
    // comes last on a page.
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

    double Heading(const QString& text, double y) {
        painter_.setFont(DrawingFont(12, true));
        const double h = HeadingHeight();
        painter_.drawText(QRectF(0, y, PageRect().width(), h), Qt::AlignLeft | Qt::AlignVCenter, text);
        return y + h;
    }

    // Two-column lines: a label and its value.
    double Pairs(const std::vector<std::pair<QString, QString>>& lines, double y) {
        painter_.setFont(DrawingFont(10));
        const QFontMetricsF metrics(painter_.font(), &device_);
        double labelWidth = 0;
        // The widest label decides where the values start, so they line up in one column 6 mm to
        // its right.
        for (const auto& line : lines) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line.first));
        for (const auto& [label, value] : lines) {
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()), label);
            painter_.drawText(QPointF(4 * Mm() + labelWidth + 6 * Mm(), y + metrics.ascent()), value);
            y += metrics.lineSpacing() * 1.15;
        }
        return y;
    }

    void PaintSummary() {
        const DesignResults& results = *input_.results;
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
        // The parameters come from the results, so the report shows the ones this design was run
        // with.
        for (const ParameterValue& value : UsedParameters(results.parameters, decimal)) {
            QString text = Text(value.text);
            if (!value.unit.empty()) text += QLatin1Char(' ') + Text(value.unit);
            parameters.emplace_back(Text(value.label), text);
        }
        y = Pairs(parameters, y);
        y += 4 * Mm();

        y = Heading(QStringLiteral("Rede"), y);
        std::vector<std::pair<QString, QString>> figures;
        for (const FigureText& figure : FigureTexts(results.design.figures, decimal)) {
            figures.emplace_back(Text(figure.label) + QLatin1Char(':'), Text(figure.value));
        }
        y = Pairs(figures, y);
        y += 4 * Mm();

        // The flagged segments, as many as the page holds.
        y = Heading(QStringLiteral("Alertas"), y);
        painter_.setFont(DrawingFont(9));
        const QFontMetricsF metrics(painter_.font(), &device_);
        const double bottom = BodyRect().bottom();
        std::size_t flagged = 0, listed = 0;
        for (std::size_t s = 0; s < results.inputs.size(); ++s) {
            if (results.design.results[s].flags.empty()) continue;
            ++flagged;
            // Asks for two lines, one for this segment and one for the closing line that counts
            // the rest. The loop goes on without drawing, because flagged must reach its full
            // count: with 30 flagged and 12 listed, the closing line says 18.
            if (y + 2 * metrics.lineSpacing() > bottom) continue;
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()),
                              QStringLiteral("%1: %2").arg(Text(results.inputs[s].trecho),
                                                           Text(results.design.results[s].Situacao())));
            y += metrics.lineSpacing();
            ++listed;
        }
        if (flagged == 0) {
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()),
                              QStringLiteral("Todos os trechos atendem às verificações."));
        } else if (listed < flagged) {
            painter_.drawText(QPointF(4 * Mm(), y + metrics.ascent()),
                              QStringLiteral("… e mais %1 trechos com alertas (ver a tabela).").arg(flagged - listed));
        }
        Footer();
    }

    // Draws the segments from rows.first up to, but not including, rows.second. The number counts
    // from 1 and is shown only when the table takes more than one page.
    void PaintTablePage(const TableLayout& table, std::pair<std::size_t, std::size_t> rows, std::size_t number,
                        std::size_t count) {
        const DesignResults& results = *input_.results;
        const auto& columns = network::ResultColumns();
        painter_.setPen(Qt::black);
        double y = Heading(count > 1 ? QStringLiteral("Resultados do dimensionamento (%1 de %2)").arg(number).arg(count)
                                     : QStringLiteral("Resultados do dimensionamento"),
                           0);
        // Must equal the padding in LayoutTable, or texts measured there would no longer fit their
        // cells.
        const double pad = 0.8 * Mm();
        const QPen grid(QColor(150, 150, 150), 0.15 * Mm());

        // Header, repeated on every page.
        double x = 0;
        painter_.setFont(table.headerFont);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QRectF cell(x, y, table.widths[c], table.headerHeight);
            painter_.fillRect(cell, kHeaderFill);
            painter_.setPen(grid);
            painter_.drawRect(cell);
            painter_.setPen(Qt::black);
            painter_.drawText(cell.adjusted(pad, pad, -pad, -pad), Qt::AlignCenter, Text(ResultColumnLabel(columns[c].name)));
            x += table.widths[c];
        }
        y += table.headerHeight;

        painter_.setFont(table.font);
        for (std::size_t s = rows.first; s < rows.second; ++s) {
            // The design results, the cell texts and the cell flags are parallel, all indexed by
            // segment.
            const bool rowFlagged = !results.design.results[s].flags.empty();
            x = 0;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const QRectF cell(x, y, table.widths[c], table.rowHeights[s]);
                // A flagged cell keeps its stronger colour. The paler one marks just the last
                // column of a flagged row, and is used when that cell has no flag of its own.
                if (results.flaggedCells[s][c]) {
                    painter_.fillRect(cell, kFlaggedCell);
                } else if (rowFlagged && c + 1 == columns.size()) {
                    painter_.fillRect(cell, kFlaggedRow);
                }
                painter_.setPen(grid);
                painter_.drawRect(cell);
                painter_.setPen(Qt::black);
                // Columns with a number of decimals are aligned right so that digits line up. The
                // others wrap, but the row height was measured from the last column alone.
                const int alignment = columns[c].decimals >= 0 ? Qt::AlignRight | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
                painter_.drawText(cell.adjusted(pad, pad, -pad, -pad), alignment, Text(results.cells[s][c]));
                x += table.widths[c];
            }
            y += table.rowHeights[s];
        }
        Footer();
    }

    void PaintProfilePage(const std::vector<std::size_t>& path, std::size_t number, std::size_t count) {
        const DesignResults& results = *input_.results;
        painter_.setPen(Qt::black);
        const double y = Heading(QStringLiteral("Perfil longitudinal %1 de %2").arg(number).arg(count), 0);
        // The path is a list of segment indices into the inputs and the design. The title reads
        // the first and last manhole and segment, so the path must not be empty.
        const Profile profile = BuildProfile(results.inputs, results.design, path);
        const QString title = QStringLiteral("%1 → %2: trechos %3 a %4")
                                  .arg(Text(profile.manholes.front().name), Text(profile.manholes.back().name),
                                       Text(profile.segments.front().name), Text(profile.segments.back().name));
        QRectF area = BodyRect();
        area.setTop(y);
        DrawProfile(painter_, area, profile, title, results.decimalSeparator);
        Footer();
    }

    QPagedPaintDevice& device_;
    const ReportInput& input_;
    QPainter painter_;
    int page_ = 1;
    int total_ = 0;
};

}  // namespace

int PaintReport(QPagedPaintDevice& device, const ReportInput& input) {
    // Paint() reads the results without a check, so a null pointer has to stop here; the 0 tells
    // the caller that there are no pages.
    if (!input.results) return 0;
    return ReportPainter(device, input).Paint();
}

// Returns an empty string on success and a text for the user otherwise.
QString WriteReportPdf(const QString& path, const ReportInput& input) {
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed report
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    int pages = 0;
    {
        // The inner scope ends the writer before the file is committed or cancelled, so that it no
        // longer holds the device by then.
        QPdfWriter writer(&file);
        // Must be set before painting, as all measures in the report derive from the device's
        // resolution.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Rede de esgotos — %1").arg(input.projectName));
        writer.setCreator(QStringLiteral("esgotos-rede"));
        pages = PaintReport(writer, input);
    }
    if (pages == 0) {
        file.cancelWriting();
        return QStringLiteral("não foi possível desenhar o relatório.");
    }
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace esgotos::network_window
