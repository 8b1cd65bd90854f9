/*
 * Presents the document as one Qt table: the input columns on the left read the project's cells,
 * and the result columns on the right read the design through the segment linked to the row. The
 * model holds no copy of the data, so the document's paired signals must bracket each change of
 * rows. An edit travels from setData to the document's undo stack and returns as CellsChanged,
 * which refreshes the views.
 */
#include "network_window/model/project_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

#include "network/network.h"
#include "network_table/column_labels.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/model/project_document.h"

namespace esgotos::network_window {
namespace {

const QColor kInvalidCell(255, 205, 205);
const QColor kFlaggedCell = ToQColor(palette::kFlaggedCell);
const QColor kFlaggedRow = ToQColor(palette::kFlaggedRow);
const QColor kOutOfDate = ToQColor(palette::kOutOfDate);
// An existing segment's row: darker than out-of-date results, and in italics.
const QColor kExistingText(95, 95, 95);
const QColor kNotApplicable(232, 232, 232);

QString Text(const std::string& text) { return QString::fromStdString(text); }

bool IsInvertColumn(int column) {
    // The two positions are looked up once and kept, as this runs for many cells on each repaint.
    static const int upstream = InputColumnOf("cota_fundo_montante");
    static const int downstream = InputColumnOf("cota_fundo_jusante");
    return column == upstream || column == downstream;
}

QFont ExistingFont() {
    // Only the italic attribute is set, so Qt takes the family and size from the view's own font.
    QFont font;
    font.setItalic(true);
    return font;
}

// The result column (index into ResultColumns()) a table column shows.
std::size_t ResultColumnAt(int column) {
    // Takes table columns from InputColumnCount() on; a lower one would give a negative index. The
    // third column after the inputs, for example, shows the result column listed at
    // ShownResultColumns()[2].
    return static_cast<std::size_t>(
        network_table::ShownResultColumns()[static_cast<std::size_t>(column - InputColumnCount())]);
}

}  // namespace

ProjectTableModel::ProjectTableModel(ProjectDocument* document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    ListenToDocument();
}

void ProjectTableModel::ListenToDocument() {
    // Qt needs the begin call while rowCount() still gives the old number and the end call once it
    // gives the new one. As rowCount() asks the document directly, both calls depend on the
    // document emitting each signal at the right moment.
    connect(document_, &ProjectDocument::RowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(document_, &ProjectDocument::RowsInserted, this, [this] { endInsertRows(); });
    connect(document_, &ProjectDocument::RowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(document_, &ProjectDocument::RowsRemoved, this, [this] { endRemoveRows(); });
    connect(document_, &ProjectDocument::AllRowsAboutToBeReplaced, this, [this] { beginResetModel(); });
    connect(document_, &ProjectDocument::AllRowsReplaced, this, [this] { endResetModel(); });
    connect(document_, &ProjectDocument::CellsChanged, this, [this](int first, int last) {
        // Editing cells leaves the stored results alone, so only the input columns are announced.
        emit dataChanged(index(first, 0), index(last, InputColumnCount() - 1));
        // The vertical header carries the text of the first column and must be refreshed when that
        // cell changes.
        emit headerDataChanged(Qt::Vertical, first, last);
    });
    connect(document_, &ProjectDocument::ResultsReplaced, this, [this] {
        // With no rows the last index would be invalid, hence the test. The whole table is
        // announced, without a list of roles, since texts, colours and alignment may all differ.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // Out-of-date results grey; current ones take their colours back.
    connect(document_, &ProjectDocument::ResultsCurrencyChanged, this, [this] {
        if (rowCount() > 0) {
            // Being out of date changes the text colour and the tooltip. The tooltip is asked for
            // when it is shown, so naming the colour role is enough and spares the views other
            // work.
            emit dataChanged(index(0, InputColumnCount()), index(rowCount() - 1, columnCount() - 1),
                             {Qt::ForegroundRole});
        }
    });
}

int ProjectTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no children: any valid parent gets 0, as Qt expects of a flat model.
    return parent.isValid() ? 0 : document_->RowCount();
}

int ProjectTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : InputColumnCount() + static_cast<int>(network_table::ShownResultColumns().size());
}

bool ProjectTableModel::IsInputColumn(int column) { return column < InputColumnCount(); }

int ProjectTableModel::TableColumnOfResult(int resultColumn) {
    const auto& shown = network_table::ShownResultColumns();
    // The reverse of ResultColumnAt: from an index into ResultColumns() to a table column, or -1
    // when that result is not among those shown.
    const auto found = std::find(shown.begin(), shown.end(), resultColumn);
    return found == shown.end() ? -1 : InputColumnCount() + static_cast<int>(found - shown.begin());
}

int ProjectTableModel::TableColumnOfInput(const std::string& name) { return InputColumnOf(name); }

QVariant ProjectTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (!IsInputColumn(index.column())) return ResultData(index.row(), index.column(), role);
    return InputData(index.row(), index.column(), role);
}

QVariant ProjectTableModel::InputData(int row, int column, int role) const {
    const bool existing = document_->RowIsExisting(row);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(document_->project().rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        case Qt::BackgroundRole:
            // An invalid text outranks the grey of a cell that does not apply, so an error in an
            // invert stays visible even when the segment is not an existing one. The tooltip below
            // follows the same order.
            if (!document_->CellProblem(row, column).isEmpty()) return QBrush(kInvalidCell);
            if (!existing && IsInvertColumn(column)) return QBrush(kNotApplicable);
            return {};
        case Qt::ForegroundRole:
            // Invert columns are drawn in the subdued colour in every row, while italics are kept
            // for existing segments.
            return existing || IsInvertColumn(column) ? QVariant(QBrush(kExistingText)) : QVariant();
        case Qt::FontRole:
            return existing ? QVariant(ExistingFont()) : QVariant();
        case Qt::ToolTipRole: {
            const QString problem = document_->CellProblem(row, column);
            if (!problem.isEmpty()) return problem;
            if (!existing && IsInvertColumn(column)) {
                return QStringLiteral("Cota de fundo dada só num trecho existente (coluna Existente: sim).");
            }
            return {};
        }
        default:
            return {};
    }
}

QVariant ProjectTableModel::ResultData(int row, int column, int role) const {
    const int segment = document_->SegmentOfRow(row);
    // This test also guards the dereference of results() below: SegmentOfRow gives -1 when there
    // are no results. A row added since the design has no segment either and shows blank result
    // cells.
    if (segment < 0) return {};
    const std::size_t resultColumn = ResultColumnAt(column);
    const network_table::DesignResults& results = *document_->results();
    const auto seg = static_cast<std::size_t>(segment);
    const bool rowFlagged = !results.design.results[seg].flags.empty();
    switch (role) {
        case Qt::DisplayRole:
            return Text(results.cells[seg][resultColumn]);
        case Qt::ToolTipRole:
            // Columns with negative decimals hold text. On a flagged row their full content is
            // offered as the tooltip, ahead of the out-of-date notice.
            if (network_table::ResultColumns()[resultColumn].decimals < 0 && rowFlagged) {
                return Text(results.cells[seg][resultColumn]);
            }
            return document_->ResultsCurrent() ? QVariant()
                                               : QVariant(QStringLiteral("Resultado desatualizado: dimensione de novo (F5)."));
        case Qt::ForegroundRole:
            // Being out of date wins over the existing segment's colour; the italics do not depend
            // on it and remain.
            if (!document_->ResultsCurrent()) return QBrush(kOutOfDate);
            return results.design.results[seg].existente ? QVariant(QBrush(kExistingText)) : QVariant();
        case Qt::FontRole:
            return results.design.results[seg].existente ? QVariant(ExistingFont()) : QVariant();
        case Qt::BackgroundRole:
            // The cell's own flag comes before the row's, so the values concerned stand out from
            // the rest of a flagged row. Both backgrounds stay when the results are out of date.
            if (results.flaggedCells[seg][resultColumn]) return QBrush(kFlaggedCell);
            if (rowFlagged) return QBrush(kFlaggedRow);
            return {};
        case Qt::TextAlignmentRole:
            if (network_table::ResultColumns()[resultColumn].decimals >= 0) {
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            }
            return {};
        default:
            return {};
    }
}

QVariant ProjectTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Rows numbered as in a spreadsheet with the header on row 1, as the
        // error messages number them, and the segment's name, which stays in
        // sight while the results scroll by.
        if (role != Qt::DisplayRole || section >= rowCount()) return {};
        // Two is added because sections count from 0 and the first data row is 2: section 0 with
        // the name "A1" reads "2  A1", and without a name just "2".
        const std::string& name = document_->project().rows[static_cast<std::size_t>(section)][0];
        return name.empty() ? QString::number(section + 2)
                            : QStringLiteral("%1  %2").arg(section + 2).arg(Text(name));
    }
    const bool input = IsInputColumn(section);
    const std::string name = input ? network_table::SegmentColumns()[static_cast<std::size_t>(section)]
                                   : network_table::ResultColumns()[ResultColumnAt(section)].name;
    if (role == Qt::DisplayRole) {
        return Text(input ? network_table::InputColumnLabel(name) : network_table::ResultColumnLabel(name));
    }
    // The label is what the header shows; the tooltip gives the engine's own name for the column.
    if (role == Qt::ToolTipRole) return Text(name);
    return {};
}

Qt::ItemFlags ProjectTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!IsInputColumn(index.column())) return flags;
    // The inverts are the engine's to choose unless the pipe is already built.
    if (IsInvertColumn(index.column()) && !document_->RowIsExisting(index.row())) return flags;
    return flags | Qt::ItemIsEditable;
}

bool ProjectTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !IsInputColumn(index.column())) return false;
    const std::string after = value.toString().toStdString();
    const std::string& before =
        document_->project().rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    // Returning false for an unchanged text tells Qt that nothing was set, and no undo step is
    // made.
    if (after == before) return false;
    // The braces copy the old text before the call, which matters because `before` refers to the
    // very cell the command overwrites. No dataChanged is emitted here; it follows from the
    // document's CellsChanged, as it does for undo and redo.
    document_->EditCells({{index.row(), index.column(), before, after}}, QStringLiteral("editar célula"));
    return true;
}

}  // namespace esgotos::network_window
