#pragma once
// "Preços unitários": the project's price table (item, unidade, preço),
// edited in place, loaded from and saved to CSV. Every change is one step on
// the project's undo stack; the table shows the default prices until the
// project has its own. Not modal: the budget stays in sight.
#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QTableWidget;
class QTableWidgetItem;

namespace esgotos::network_window {

class ProjectDocument;

class PriceDialog : public QDialog {
    Q_OBJECT
public:
    PriceDialog(ProjectDocument* document, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    // The errors of the last file loaded, each with its row.
    QListWidget* fileErrors() const { return fileErrors_; }
    // Why the last text typed or the last file was refused; empty when none was.
    QString Message() const;

    // Each returns whether it completed; a failure is shown in the dialog.
    bool LoadCsv(const QString& path);
    bool SaveCsv(const QString& path);
    void InsertItem();
    void RemoveSelectedItems();
    void RestoreDefaults();

    // The items of the last design that have no price, offered first as
    // the name of an inserted item.
    std::function<std::vector<std::string>()> missingItems;

private:
    void Refresh();
    void CellChanged(QTableWidgetItem* cell);
    void ShowMessage(const QString& text);
    char DecimalSeparator() const;

    ProjectDocument* document_;
    QTableWidget* table_;
    QLabel* source_;
    QLabel* message_;
    QListWidget* fileErrors_;
    bool refreshing_ = false;
};

}  // namespace esgotos::network_window
