/*
 * Supplies expected values and file contents to the window tests, and drives the table as a user
 * would. The example's result text is split into cells for comparison, while the fixture's helpers
 * read a result by column name and type into a cell through its real editor.
 */
#include "worked_example.h"

#include <QFile>

#include <sstream>

namespace esgotos::network_window::testing {

std::vector<std::vector<std::string>> WorkedExampleResults() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(network::kExampleOutput);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // An empty field between separators stays as an empty cell, but one after a final
        // separator is dropped: "a;;b" gives three cells, "a;b;" two.
        for (std::string cell; std::getline(fields, cell, ';');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Replaces existing contents; a failed open or short write returns an empty path.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// An unreadable file and an empty one both give empty bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace esgotos::network_window::testing

#include "network_table/column_labels.h"
#include <QLineEdit>

#include "window_fixture.h"

namespace esgotos::network_window::testing {

// A negative column means the table does not show that result.
QString WindowTest::ResultCell(int row, const char* name) const {
    const int column = model()->TableColumnOfResult(network_table::ResultColumnIndex(name));
    return column < 0 ? QStringLiteral("<oculta>") : Cell(row, column);
}

// The assertion on the editor leaves only this function, so the calling test carries on after a
// failure.
void WindowTest::TypeInto(int row, int column, const QString& text) {
    QTableView* table = window_->table();
    const QModelIndex index = model()->index(row, column);
    table->setCurrentIndex(index);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->selectAll();
    bool ascii = true;
    for (const QChar ch : text) ascii = ascii && ch.unicode() < 128 && ch != QLatin1Char('\n');
    if (ascii) {
        QTest::keyClicks(editor, text);
    } else {
        editor->insert(text);  // QTest types ASCII keys only
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text in a queued call.
    QCoreApplication::processEvents();
}

}  // namespace esgotos::network_window::testing
