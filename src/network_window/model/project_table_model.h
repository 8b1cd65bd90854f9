#pragma once
// The segment table over the project document: a row per segment, the
// input columns, then the shown result columns of the last design. It only
// maps rows, columns and roles to the document (texts, colours, fonts,
// tooltips, headers); a cell typed in goes to the document as an edit.
#include <QAbstractTableModel>

#include <string>

namespace esgotos::network_window {

class ProjectDocument;

class ProjectTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ProjectTableModel(ProjectDocument* document, QObject* parent = nullptr);

    ProjectDocument* document() const { return document_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The input columns come first, as many as the document's cells per row.
    static bool IsInputColumn(int column);
    // Column of the table showing a result column (index into ResultColumns()), -1 if hidden.
    static int TableColumnOfResult(int resultColumn);
    static int TableColumnOfInput(const std::string& name);

private:
    void ListenToDocument();
    QVariant InputData(int row, int column, int role) const;
    QVariant ResultData(int row, int column, int role) const;

    ProjectDocument* document_;
};

}  // namespace esgotos::network_window
