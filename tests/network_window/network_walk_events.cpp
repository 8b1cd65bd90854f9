// The events of the network window's walk, each on the real widgets as a
// user would cause it, returning a line that says what it did.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>

#include "common/walk_texts.h"
#include "network/network.h"
#include "network_project/project_design.h"
#include "network_project/project_file.h"
#include "network_table/cell_block.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "network_walk.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/network_window.h"
#include "walk_files.h"
#include "walk_project_texts.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::testing::Printable;
using esgotos::testing::RandomNumber;
using esgotos::testing::RandomPastedText;
using esgotos::testing::RandomTypedText;

// True for 1 to 40 UTF-16 units of printable ASCII, codes 32 to 126. A text such as "não" fails on
// its "ã" (227), and so does one with a tab or a line break. The empty text fails too, which
// TypeIntoACell relies on when it takes the first character to type on the cell.
bool TypableKeyByKey(const QString& text) {
    if (text.isEmpty() || text.size() > 40) return false;
    for (const QChar ch : text) {
        if (ch.unicode() < 32 || ch.unicode() >= 127) return false;
    }
    return true;
}

// Types into a line edit whose text is selected: key by key when QTest can,
// else as an input method would put it.
void TypeInto(QLineEdit* edit, const QString& text) {
    if (TypableKeyByKey(text)) {
        QTest::keyClicks(edit, text);
    } else {
        // insert() deletes the selected text before it puts in the new one, so this branch
        // replaces the old text just as the first key typed would.
        edit->insert(text);
    }
}

// Replaces the text of a line edit as a user does: all selected, then the
// new text typed, or Delete for none.
void ReplaceText(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    // Typing an empty text would send no key at all and leave the old text in place, so the
    // selection is deleted instead.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        TypeInto(edit, text);
    }
}

// Rounds to the given number of decimals and keeps trailing zeros: Decimal(12.5, 2, true) gives
// "12,50", and with comma false "12.50".
std::string Decimal(double value, int decimals, bool comma) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (comma) std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// Both numbers are the model's own, counted from 0, so a place named in the log can be passed
// straight to model->index().
std::string Cell(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

// ---- Texts ---------------------------------------------------------------------

int NetworkWalk::RandomInputColumn() {
    // Names less often than numbers: a name typed at random mostly breaks
    // the network's shape, and the walk wants designs that run too.
    const int column = random_.Weighted({1, 1, 1, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2});
    // The weights add up to 29, of which the name columns 0 to 2 hold 3. The cap keeps the result
    // a valid input column should the table have fewer than the 13 weighted here: the surplus
    // draws fall on the last one.
    return std::min(column, InputColumnCount() - 1);
}

// With junkNowAndThen false only the free random text is left out. The fixed lists below still
// give their odd entries, such as "talvez", so even then a design may refuse the value.
QString NetworkWalk::RandomCellText(int column, bool junkNowAndThen) {
    // Mostly what an engineer types in that column, so that designs run;
    // now and then anything at all.
    if (junkNowAndThen && random_.OneIn(10)) return RandomTypedText(random_);
    // Names are drawn from a range slightly larger than the table. With 5 rows they run from T1 to
    // T8 and from PV0 to PV7, so many repeat or meet a name already there and some are new. The 3
    // added also keeps the range from being empty when the table has no rows.
    const int rows = window_.model()->rowCount();
    // Three numbers in four are written with a decimal comma and the rest with a point, so both
    // spellings reach the window's reading of numbers.
    const bool comma = !random_.OneIn(4);
    switch (column) {
        case 0: return QStringLiteral("T%1").arg(1 + random_.Below(rows + 3));
        case 1:
        case 2: return QStringLiteral("PV%1").arg(random_.Below(rows + 3));
        // From 10.00 to 119.99, since the draw stops at 10999 hundredths.
        case 3: return QString::fromStdString(Decimal(10 + random_.Below(11000) / 100.0, 2, comma));
        case 4:
        case 5:
        case 11:
        // These four columns share one range, 95.000 to 104.999. Each value is drawn alone, so two
        // of them in a row may stand in either order.
        case 12: return QString::fromStdString(Decimal(95 + random_.Below(10000) / 1000.0, 3, comma));
        case 6:
        case 7: return random_.OneIn(2) ? QString() : QString::fromStdString(Decimal(random_.Below(300) / 100.0, 2, comma));
        case 8: {
            // The blank is listed twice, which gives it 2 chances in 8; the answers of column 10
            // use the same trick.
            static const QStringList diameters = {"", "", "100", "150", "200", "250", "300", "175"};
            return diameters.at(random_.Below(static_cast<int>(diameters.size())));
        }
        case 9: return random_.OneIn(2) ? QString() : QString::fromStdString(Decimal(0.5 + random_.Below(150) / 100.0, 2, comma));
        case 10: {
            static const QStringList answers = {"", "", "sim", "não", "s", "n", "x", "talvez", "SIM"};
            return answers.at(random_.Below(static_cast<int>(answers.size())));
        }
        // Reached for columns past 12, as when TypeIntoACell picks from all the model's columns
        // instead of the input ones.
        default: return RandomNumber(random_);
    }
}

std::string NetworkWalk::RandomBlock() {
    const int columns = InputColumnCount();
    // The block may be up to two columns wider than the input columns, and one time in five up to
    // six rows taller than the table, so a paste can run past the right and bottom edges.
    const int width = 1 + random_.Below(columns + 2);
    const int height = 1 + random_.Below(random_.OneIn(5) ? window_.model()->rowCount() + 6 : 6);
    const int firstColumn = random_.Below(columns);
    network_table::CellBlock block;
    if (random_.OneIn(4)) {
        // A header naming the columns, in any order, now and then one blank.
        std::vector<std::string> header;
        // Each name is drawn on its own, so a header can name the same column twice and leave
        // others out.
        for (int c = 0; c < width; ++c) {
            header.push_back(random_.OneIn(8) ? std::string()
                                              : network_table::SegmentColumns()[static_cast<std::size_t>(random_.Below(columns))]);
        }
        block.push_back(header);
    }
    for (int r = 0; r < height; ++r) {
        std::vector<std::string> row;
        const int cells = random_.OneIn(5) ? 1 + random_.Below(width) : width;  // ragged now and then
        for (int c = 0; c < cells; ++c) {
            // The texts follow the columns from firstColumn and wrap round: with 13 input columns
            // and firstColumn 11, the fourth cell (c = 3) gets a text for column 1. PasteABlock
            // picks the target cell separately, so the texts often land in columns they were not
            // made for.
            const QString text = random_.OneIn(10) ? RandomPastedText(random_)
                                                   : RandomCellText((firstColumn + c) % columns);
            row.push_back(text.toStdString());
        }
        block.push_back(row);
    }
    if (!random_.OneIn(10)) return network_table::WriteCellBlock(block);
    // As some programs put it: tabs and line breaks with no quoting at all.
    std::string raw;
    // The line end is drawn again for each row, so one block can mix both kinds. With no quoting,
    // a tab or line break inside a text splits it into more cells or rows.
    for (const auto& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) raw += (c > 0 ? "\t" : "") + row[c];
        raw += random_.OneIn(3) ? "\r\n" : "\n";
    }
    return raw;
}

void NetworkWalk::SelectRectangle() {
    ProjectTableModel* model = window_.model();
    QTableView* table = window_.table();
    // There is no cell to draw from in an empty table. The focus is left where it was in this
    // case.
    if (model->rowCount() == 0) {
        table->clearSelection();
        return;
    }
    const int top = random_.Below(model->rowCount());
    // The rectangle has at most 5 rows and 6 columns and is cut at the table's edge: in a table of
    // 10 rows, top 8 and a draw of 4 give bottom 9, two rows.
    const int bottom = std::min(model->rowCount() - 1, top + random_.Below(5));
    const int left = random_.Below(model->columnCount());
    const int right = std::min(model->columnCount() - 1, left + random_.Below(6));
    // The current cell is set first because the view changes the selection along with it; in the
    // other order the rectangle selected next would be lost. The left and right edges come from
    // all columns, so the selection can take in cells that are not input.
    table->setCurrentIndex(model->index(top, left));
    table->selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
                                    QItemSelectionModel::ClearAndSelect);
    table->setFocus();
}

// ---- Cells ---------------------------------------------------------------------

std::string NetworkWalk::TypeIntoACell() {
    ProjectTableModel* model = window_.model();
    // With no row there is no cell to type in, so the event becomes an insertion, which also lets
    // a walk on an empty table move on.
    if (model->rowCount() == 0) return InsertARow();
    QTableView* table = window_.table();
    const int row = random_.Below(model->rowCount());
    // One time in eight the column is any of the model's, which also tries cells that should
    // refuse an editor.
    const int column = random_.OneIn(8) ? random_.Below(model->columnCount()) : RandomInputColumn();
    const QModelIndex index = model->index(row, column);
    table->setCurrentIndex(index);
    table->scrollTo(index);
    table->setFocus();
    const QString text = RandomCellText(column);
    // The editor opens with F2, or with the first key typed on the cell.
    const bool typedOnTheCell = TypableKeyByKey(text) && random_.OneIn(3);
    // The first key goes to the table, which opens the editor with it, and the rest goes to the
    // editor: for "12,50" the table gets "1" and the editor "2,50".
    if (typedOnTheCell) {
        QTest::keyClicks(table, text.left(1));
    } else {
        QTest::keyClick(table, Qt::Key_F2);
    }
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    // No editor after the key means the cell cannot be edited. This is an accepted outcome, and
    // the checks after the event still compare the texts.
    if (editor == nullptr) return "nenhum editor em " + Cell(row, column) + " (célula bloqueada)";
    if (typedOnTheCell) {
        // The editor already holds the first character, so the rest is added to it; ReplaceText
        // would select that character and wipe it out.
        QTest::keyClicks(editor, text.mid(1));
    } else {
        ReplaceText(editor, text);
    }
    std::string how;
    switch (random_.Weighted({60, 15, 10, 15})) {
        case 0: QTest::keyClick(editor, Qt::Key_Return); how = "Enter"; break;
        case 1: QTest::keyClick(editor, Qt::Key_Tab); how = "Tab"; break;
        case 2: QTest::keyClick(editor, Qt::Key_Escape); how = "Esc"; break;
        // The editor stays open with a text not yet in the project, so what comes next meets an
        // unfinished edit. FinishEditing is the event that ends one.
        default: how = "editor aberto"; break;
    }
    // Qt's own item delegate commits an edit ended with Enter through a queued call, so pending
    // events must run before the texts are looked at.
    QCoreApplication::processEvents();
    return Printable(text) + " em " + Cell(row, column) + ", " + how;
}

bool NetworkWalk::TypeIntoCurrentCell(const QString& text) {
    QTableView* table = window_.table();
    const QModelIndex index = table->currentIndex();
    // False here means that no cell is current, and below that the current one opened no editor;
    // FixAnError reports both as a blocked cell.
    if (!index.isValid()) return false;
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    if (editor == nullptr) return false;
    ReplaceText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}

std::string NetworkWalk::FixAnError() {
    // As an engineer works down the list: a click on an error selects its
    // cell, and a sound value is typed there.
    QListWidget* list = window_.errorList();
    if (list->count() == 0) return "lista vazia";
    QListWidgetItem* item = list->item(random_.Below(list->count()));
    // visualItemRect gives a place relative to the viewport. An item scrolled out of view would
    // lie outside it and the click would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCoreApplication::processEvents();
    // Where the focus went tells what the error points to: a field of the parameter panel, whose
    // object name is its parameter key, or the table, whose current cell is then the one to mend.
    // With the focus anywhere else there is nothing to type into.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        field != nullptr && field->parent() == window_.parameterPanel()) {
        const QString text = RandomParameterText(field->objectName().toStdString(), false);
        ReplaceText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        return field->objectName().toStdString() + " = " + Printable(text);
    }
    if (!window_.table()->hasFocus()) return "erro sem célula: " + Printable(item->text());
    const QModelIndex index = window_.table()->currentIndex();
    const QString text = RandomCellText(index.column(), false);
    if (!TypeIntoCurrentCell(text)) return "célula bloqueada " + Cell(index.row(), index.column());
    return Printable(text) + " em " + Cell(index.row(), index.column());
}

std::string NetworkWalk::PasteABlock() {
    ProjectTableModel* model = window_.model();
    QTableView* table = window_.table();
    // One time in three the clipboard is pasted as it stands, be it cells from CopyCells or the
    // block of an earlier paste. An empty clipboard gets a new block.
    const bool asCopied = random_.OneIn(3) && !QApplication::clipboard()->text().isEmpty();
    if (!asCopied) QApplication::clipboard()->setText(QString::fromStdString(RandomBlock()));
    std::string at = "fim da tabela";
    if (model->rowCount() > 0 && !random_.OneIn(10)) {
        const int row = random_.Below(model->rowCount());
        const int column = random_.OneIn(10) ? random_.Below(model->columnCount()) : RandomInputColumn();
        table->setCurrentIndex(model->index(row, column));
        at = Cell(row, column);
    } else {
        // The null index takes away the current cell, and clearing the selection takes away the
        // other hint of a place, so the paste has no cell to start from.
        table->setCurrentIndex({});
        table->clearSelection();
    }
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    return std::string(asCopied ? "o que foi copiado, " : "bloco de ") +
           std::to_string(QApplication::clipboard()->text().size()) + " caracteres em " + at;
}

std::string NetworkWalk::CopyCells() {
    SelectRectangle();
    // The key is sent to the table itself, not to the focus: on an empty table SelectRectangle
    // leaves the focus alone, and the key must still arrive. The count reported is then 0.
    QTest::keyClick(window_.table(), Qt::Key_C, Qt::ControlModifier);
    return std::to_string(window_.table()->selectionModel()->selectedIndexes().size()) + " células";
}

std::string NetworkWalk::ClearCells() {
    SelectRectangle();
    // Delete without Ctrl empties cells; RemoveRows presses the same key with Ctrl to take out
    // whole rows.
    QTest::keyClick(window_.table(), Qt::Key_Delete);
    return std::to_string(window_.table()->selectionModel()->selectedIndexes().size()) + " células";
}

std::string NetworkWalk::InsertARow() {
    ProjectTableModel* model = window_.model();
    QTableView* table = window_.table();
    std::string at = "no fim";
    // A new row goes after the current one, so an empty table always takes the other branch, with
    // no current cell.
    if (model->rowCount() > 0 && !random_.OneIn(4)) {
        const int row = random_.Below(model->rowCount());
        table->setCurrentIndex(model->index(row, 0));
        at = "depois da linha " + std::to_string(row);
    } else {
        table->setCurrentIndex({});
    }
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Insert, Qt::ControlModifier);
    return at;
}

std::string NetworkWalk::RemoveRows() {
    ProjectTableModel* model = window_.model();
    QTableView* table = window_.table();
    if (model->rowCount() == 0) return "tabela vazia";
    table->clearSelection();
    std::string rows;
    const int count = 1 + random_.Below(std::min(4, model->rowCount()));
    for (int i = 0; i < count; ++i) {
        // The same row can be drawn twice, and selecting it again adds nothing. Draws of 2, 5 and
        // 2 select two rows while the log says "linhas 2 5 2", so the log may list more rows than
        // were removed.
        const int row = random_.Below(model->rowCount());
        table->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current cell without touching the selection; the view's own
        // setCurrentIndex would drop the rows selected so far.
        table->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
        rows += " " + std::to_string(row);
    }
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete, Qt::ControlModifier);
    return "linhas" + rows;
}

// ---- History, parameters, design --------------------------------------------------

std::string NetworkWalk::UndoOrRedo() {
    // Set before any key, because CheckHistory cannot tell otherwise: a redo from step 4 to step 5
    // of 5 leaves the same index and count as a new edit made at step 4 of 4.
    movesInHistory_ = true;
    QUndoStack* undo = window_.document()->undoStack();
    const bool back = random_.OneIn(2) ? true : false;
    // index() is the number of steps now applied, so it is how many can be undone, and the steps
    // beyond it can be redone. With index 3 of 5, three can be undone and two redone.
    const int available = back ? undo->index() : undo->count() - undo->index();
    // One time in ten there is one press more than the steps available, so the last one meets the
    // end of the history and must change nothing. The ordinary depth of 1 to 5 can pass the end
    // too.
    const int depth = random_.OneIn(10) ? available + 1 : 1 + random_.Below(5);
    for (int i = 0; i < depth; ++i) {
        if (back) {
            Press(Qt::Key_Z, Qt::ControlModifier);
        } else if (random_.OneIn(2)) {
            // Both redo shortcuts are used, drawn again for each step, so one run can mix them.
            Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            Press(Qt::Key_Y, Qt::ControlModifier);
        }
    }
    return std::string(back ? "desfazer" : "refazer") + " " + std::to_string(depth) + " vezes";
}

QString NetworkWalk::RandomParameterText(const std::string& key, bool junkNowAndThen) {
    if (junkNowAndThen && random_.OneIn(8)) return RandomTypedText(random_);
    // From 500 to 5499. The two populations are drawn apart, so the final one may come out below
    // the initial one.
    if (key == "populacao_inicial" || key == "populacao_final") return QString::number(500 + random_.Below(5000));
    // Blank (the default), or the default typed out.
    if (random_.OneIn(2)) return QString();
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        if (info.key == key) return QString::fromUtf8(info.defaultText);
    }
    // A key that is not in the table gets a blank text.
    return QString();
}

std::string NetworkWalk::EditAParameter() {
    const auto& table = network_table::ParameterTable();
    // The initial population is required: a project without it gets it soon.
    const bool required = window_.document()->Parameter("populacao_inicial").isEmpty() && random_.OneIn(2);
    const std::string key = required ? std::string("populacao_inicial")
                                     : table[static_cast<std::size_t>(random_.Below(static_cast<int>(table.size())))].key;
    QLineEdit* field = window_.parameterPanel()->Field(key);
    const QString text = RandomParameterText(key, true);
    field->setFocus();
    ReplaceText(field, text);
    std::string how;
    switch (random_.Weighted({60, 20, 20})) {
        case 0: QTest::keyClick(field, Qt::Key_Return); how = "Enter"; break;
        case 1: QTest::keyClick(field, Qt::Key_Tab); how = "Tab"; break;
        // The text stays in the field and is not yet in the project. The save and export events
        // expect ParameterPending() to be false afterwards, so they check that such a text was
        // taken in first.
        default: how = "sem confirmar"; break;
    }
    return key + " = " + Printable(text) + ", " + how;
}

std::string NetworkWalk::Design() {
    // F5 may first take in a text still being typed, which adds a step, and then design it.
    // CheckHistory must not demand out-of-date results after that step.
    designs_ = true;
    Press(Qt::Key_F5);
    // Compared before the outcome is looked at, so a refused design has its errors checked against
    // the program just as a successful one has its results.
    CheckAgainstCalc();
    if (!window_.document()->ResultsCurrent()) {
        const QListWidget* list = window_.errorList();
        return std::to_string(list->count()) + " erro(s)" +
               (list->count() > 0 ? ", o primeiro: " + Printable(list->item(0)->text()) : std::string());
    }
    ++counts_["redes dimensionadas"];
    return "dimensionada";
}

std::string NetworkWalk::FinishEditing() {
    // Enter three times in four. The other key is Esc in a cell, which drops the text, and Tab in
    // a parameter field, which leaves it. With no editor open, the event takes it that a parameter
    // field has the focus, since Press sends the key there.
    const bool confirm = !random_.OneIn(4);
    if (EditorOpen()) {
        Press(confirm ? Qt::Key_Return : Qt::Key_Escape);
        return confirm ? "Enter na célula" : "Esc na célula";
    }
    Press(confirm ? Qt::Key_Return : Qt::Key_Tab);
    return confirm ? "Enter no parâmetro" : "Tab no parâmetro";
}

// ---- Files ---------------------------------------------------------------------

std::string NetworkWalk::SaveAndOpenAgain() {
    // Set before the key is pressed, because the save dialog takes its answer from here.
    nextSave_ = NewPath(QStringLiteral("esgrede"));
    const bool keys = random_.OneIn(2);
    if (keys) {
        Press(Qt::Key_S, Qt::ControlModifier);
    } else {
        EXPECT_TRUE(window_.SaveTo(nextSave_)) << (errors_.isEmpty() ? "" : errors_.back().toStdString());
    }
    // The window's own path is used from here on: a project that already has a file may be saved
    // there by Ctrl+S with no dialog, and then nextSave_ is never used.
    const QString path = window_.path();
    if (path.isEmpty()) {
        ADD_FAILURE() << "the project was saved nowhere";
        return "não salvou";
    }
    EXPECT_TRUE(window_.document()->undoStack()->isClean());
    EXPECT_FALSE(window_.isWindowModified());
    // What a design of the saved texts gives, before and after the file.
    const network_project::Project saved = Texts();
    EXPECT_FALSE(ParameterPending()) << "saved while a parameter was still being typed";
    // Designed now from the copy, as opening the file replaces the document. The outcome, results
    // or errors, is what F5 must give again below.
    const network_table::DesignRun before = network_project::RunDesign(saved, ',');
    if (!window_.OpenFile(path)) {
        ADD_FAILURE() << "the project saved could not be opened again: "
                      << (errors_.isEmpty() ? "" : errors_.back().toStdString());
        return "não abriu";
    }
    // Set only once the file is open, so a failed opening is not taken for a new document with a
    // new history.
    kind_ = Kind::Reset;
    ExpectSameTexts(saved, Texts(), "saved and opened again");
    Press(Qt::Key_F5);
    designs_ = true;
    if (before.results) {
        EXPECT_TRUE(window_.document()->ResultsCurrent());
        if (window_.document()->results()) {
            EXPECT_EQ(window_.document()->results()->cells, before.results->cells) << "designed again after opening";
        }
    } else {
        QStringList listed;
        // Notes are not skipped here as they are in CheckAgainstCalc: after opening and F5 the
        // list must hold the design's errors and nothing else, in the same order.
        for (int i = 0; i < window_.errorList()->count(); ++i) listed << window_.errorList()->item(i)->text();
        QStringList expected;
        for (const auto& error : before.errors) expected << QString::fromStdString(network_table::ErrorText(error));
        EXPECT_EQ(listed, expected) << "the errors after opening the project again";
    }
    return (keys ? "Ctrl+S em " : "em ") + QFileInfo(path).fileName().toStdString();
}

std::string NetworkWalk::StartANewProject() {
    // With a clean history no question is expected, so nothing is set up to answer one.
    if (window_.document()->undoStack()->isClean()) {
        Press(Qt::Key_N, Qt::ControlModifier);
        kind_ = Kind::Reset;
        EXPECT_EQ(window_.model()->rowCount(), 0);
        return "tabela vazia";
    }
    // Unsaved changes: Novo asks first, and the walk answers.
    const network_project::Project before = Texts();
    // Saving goes to the project's own file if it has one, else to a new path given to the dialog.
    // It is kept here because the window's path is empty by the time the file is read back.
    const QString path = window_.path().isEmpty() ? NewPath(QStringLiteral("esgrede")) : window_.path();
    nextSave_ = path;
    static const std::pair<QMessageBox::StandardButton, const char*> answers[] = {
        {QMessageBox::Save, "Salvar"}, {QMessageBox::Discard, "Descartar"}, {QMessageBox::Cancel, "Cancelar"}};
    const auto& [answer, name] = answers[random_.Below(3)];
    bool asked = false;
    // The question is modal: it is answered from inside its own loop.
    QTimer answering;
    answering.setInterval(1);
    // The init-capture copies answer, as a C++17 lambda cannot capture a structured binding
    // directly. The rest is used by reference, which holds because the timer lives no longer than
    // this function.
    QObject::connect(&answering, &QTimer::timeout, [&, answer = answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer ticks each millisecond, and ticks that come before the question find no such
        // box and wait for the next. It is stopped before the click so that the question is
        // answered once.
        if (box == nullptr || box->button(answer) == nullptr) return;
        asked = true;
        answering.stop();
        box->button(answer)->click();
    });
    // Started before the key, because Press does not return while the modal question is open.
    answering.start();
    Press(Qt::Key_N, Qt::ControlModifier);
    answering.stop();
    // A window manager gives the window back its activation when the
    // question closes; the offscreen platform has none.
    QApplication::setActiveWindow(&window_);
    EXPECT_TRUE(asked) << "Novo with unsaved changes did not ask about them";
    // After Cancel the project was not replaced, so kind_ is left alone and the texts and history
    // must still be there.
    if (answer == QMessageBox::Cancel) return std::string("com alterações, ") + name;
    kind_ = Kind::Reset;
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_TRUE(window_.path().isEmpty());
    // The file must hold the texts read before the question, since the window itself is already
    // empty.
    if (answer == QMessageBox::Save) {
        const network_project::ProjectParse saved = network_project::LoadProjectFile(path);
        EXPECT_TRUE(saved.project.has_value()) << saved.error.toStdString();
        if (saved.project) ExpectSameTexts(before, *saved.project, "saved when Novo asked");
    }
    return std::string("com alterações, ") + name;
}

std::string NetworkWalk::ImportATable() {
    const QString path = NewPath(QStringLiteral("csv"));
    const std::string bytes = RandomNetworkFile(random_);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is opened without text mode, so the bytes, line ends included, reach the window
    // exactly as they were generated.
    file.write(QByteArray::fromStdString(bytes));
    file.close();
    const qsizetype errorsBefore = errors_.size();
    // Opening the table replaces the project, so it counts as a reset when it succeeds. Importing,
    // below, is treated as an edit of the project at hand and leaves kind_ alone.
    if (random_.OneIn(3)) {
        const bool opened = window_.OpenFile(path);
        if (opened) kind_ = Kind::Reset;
        // Checked both ways: a refusal must report an error, and a success must report none.
        // errors_ keeps growing over the walk, so only its change in size counts.
        EXPECT_EQ(opened, errors_.size() == errorsBefore);
        return "abrir " + std::to_string(bytes.size()) + " bytes: " + (opened ? "aberta" : "recusada");
    }
    const bool imported = window_.ImportCsv(path);
    EXPECT_EQ(imported, errors_.size() == errorsBefore);
    return "importar " + std::to_string(bytes.size()) + " bytes: " + (imported ? "importada" : "recusada");
}

std::string NetworkWalk::ImportADrawing() {
    const QString path = NewPath(QStringLiteral("geojson"));
    WriteRandomDrawing(random_, QFile::encodeName(path).toStdString());
    const bool imported = window_.ImportDrawing(path, {});
    if (imported) {
        // A drawing that was accepted must leave a plan, which ExportForDrawing later needs to
        // write anything.
        EXPECT_FALSE(window_.document()->plan().empty());
    }
    return imported ? std::to_string(window_.model()->rowCount()) + " trechos" : "recusado";
}

std::string NetworkWalk::ExportResults() {
    // An export may run a design before it writes, so an edit it finishes first can end with
    // current results.
    designs_ = true;
    const qsizetype errorsBefore = errors_.size();
    std::string kind;
    switch (random_.Weighted({50, 35, 15})) {
        case 0:
            kind = "CSV";
            nextSave_ = NewPath(QStringLiteral("csv"));
            window_.action(QStringLiteral("actionExportarCsv"))->trigger();
            break;
        case 1:
            kind = "Excel";
            nextSave_ = NewPath(QStringLiteral("xlsx"));
            window_.action(QStringLiteral("actionExportarXlsx"))->trigger();
            break;
        default:
            kind = random_.OneIn(2) ? "PDF A4" : "PDF A3";
            // The page size is chosen by the file filter picked in the save dialog, so the filter
            // is set before the action runs.
            nextFilter_ = kind == "PDF A4" ? QStringLiteral("Relatório PDF em A4 (*.pdf)")
                                           : QStringLiteral("Relatório PDF em A3 (*.pdf)");
            nextSave_ = NewPath(QStringLiteral("pdf"));
            window_.action(QStringLiteral("actionExportarPdf"))->trigger();
            break;
    }
    // Both are read after the action, since the export itself may have brought the results up to
    // date. The file on disk is the evidence, as the action returns nothing.
    const bool written = QFileInfo::exists(nextSave_);
    const bool current = window_.document()->ResultsCurrent();
    EXPECT_EQ(written, current) << kind << ": a file must be written exactly when the network could be designed";
    if (written) ExpectTheStatusBarNames(nextSave_, kind);
    EXPECT_EQ(errors_.size() > errorsBefore, !current) << kind << ": the refusal must be said";
    EXPECT_FALSE(ParameterPending()) << "exported while a parameter was still being typed";
    if (written && kind == "CSV") {
        const auto& results = *window_.document()->results();
        QFile file(nextSave_);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared byte for byte with the results held by the document, written with the same
        // decimal comma.
        EXPECT_EQ(file.readAll().toStdString(), network_table::WriteResultCsv(results.inputs, results.design, ','))
            << "the results exported";
    }
    if (written) QFile::remove(nextSave_);
    return kind + (written ? " exportado" : " recusado");
}

std::string NetworkWalk::ExportForDrawing() {
    designs_ = true;
    const bool dxf = random_.OneIn(2);
    const QString path = NewPath(dxf ? QStringLiteral("dxf") : QStringLiteral("gpkg"));
    const qsizetype errorsBefore = errors_.size();
    const bool written = dxf ? window_.ExportDxf(path) : window_.ExportGeoPackage(path);
    // Worked out after the export, which may have designed the network. Two things are needed: a
    // plan from a drawing and current results.
    const bool possible = !window_.document()->plan().empty() && window_.document()->ResultsCurrent();
    const QString why = errors_.size() > errorsBefore ? errors_.back() : QString();
    // A table edited or read after the drawing may name manholes the plan lacks.
    if (!written && possible) {
        // The one refusal accepted when both are there. In all other cases the file must be
        // written exactly when it was possible, so an export with no plan or no current results
        // must fail.
        EXPECT_TRUE(why.contains(QStringLiteral("A planta não tem"))) << why.toStdString();
    } else {
        EXPECT_EQ(written, possible) << (dxf ? "DXF" : "GeoPackage") << ": " << why.toStdString();
    }
    // A refused export must leave no file behind, not even a partial one.
    EXPECT_EQ(QFileInfo::exists(path), written);
    if (written) ExpectTheStatusBarNames(path, dxf ? "DXF" : "GeoPackage");
    QFile::remove(path);
    return std::string(dxf ? "DXF" : "GeoPackage") + (written ? " exportado" : " recusado");
}

void NetworkWalk::ExpectTheStatusBarNames(const QString& path, const std::string& kind) const {
    const QString said = window_.statusBar()->currentMessage();
    // Only " em " and the absolute path are looked for, so the words before them are free. The bar
    // shows just its latest message, so this must be called right after the export.
    EXPECT_TRUE(said.contains(QStringLiteral(" em ") + QFileInfo(path).absoluteFilePath()))
        << kind << ": the status bar does not say where the file went: " << said.toStdString();
}

// ---- Around the window -----------------------------------------------------------

std::string NetworkWalk::MoveAround() {
    ProjectTableModel* model = window_.model();
    QTableView* table = window_.table();
    // The draw goes from 0 to 6, so the default branch is the seventh move.
    switch (random_.Below(7)) {
        case 0: {
            if (model->rowCount() == 0) return "tabela vazia";
            const QModelIndex index = model->index(random_.Below(model->rowCount()), random_.Below(model->columnCount()));
            // The cell must be in view first: visualRect is relative to the viewport, and a click
            // outside it would hit no cell.
            table->scrollTo(index);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
            QCoreApplication::processEvents();
            return "clique na célula " + Cell(index.row(), index.column());
        }
        case 1:
            Press(Qt::Key_F6, random_.OneIn(2) ? Qt::NoModifier : Qt::ShiftModifier);
            return "F6";
        case 2:
            Press(Qt::Key_Tab, Qt::ControlModifier);
            return "Ctrl+Tab";
        case 3: {
            // From 500 to 1399 wide and 400 to 899 high. The log gives the size asked for, which
            // the window's own minimum may enlarge.
            const QSize size(500 + random_.Below(900), 400 + random_.Below(500));
            window_.resize(size);
            QCoreApplication::processEvents();
            return "janela em " + std::to_string(size.width()) + "×" + std::to_string(size.height());
        }
        case 4: {
            // The profile of the segment selected, out as a picture.
            const bool svg = random_.OneIn(2);
            nextSave_ = NewPath(svg ? QStringLiteral("svg") : QStringLiteral("png"));
            auto* button = window_.findChild<QToolButton*>(svg ? QStringLiteral("profileSvg") : QStringLiteral("profilePng"));
            QTest::mouseClick(button, Qt::LeftButton);
            // With no segment in the profile there is nothing to draw, and then the button must
            // write no file.
            const bool drawn = !window_.profileView()->profile().segments.empty();
            EXPECT_EQ(QFileInfo::exists(nextSave_), drawn) << "the profile's picture";
            if (drawn) ExpectTheStatusBarNames(nextSave_, svg ? "SVG" : "PNG");
            QFile::remove(nextSave_);
            return std::string(svg ? "perfil em SVG" : "perfil em PNG") + (drawn ? "" : " (sem perfil)");
        }
        case 5: {
            // Tab and Shift+Tab go from one cell that can be typed to another.
            if (model->rowCount() == 0 || EditorOpen()) return "sem célula para o Tab";
            if (!table->currentIndex().isValid()) table->setCurrentIndex(model->index(0, 0));
            table->setFocus();
            const bool back = random_.OneIn(3);
            // Qt reports Shift+Tab as Key_Backtab, so the backward move sends that key together
            // with the modifier.
            QTest::keyClick(table, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            const QModelIndex at = table->currentIndex();
            // Holds wherever the move began, even on a cell that cannot be edited, since the
            // current cell may have been left anywhere by an earlier event.
            EXPECT_TRUE(model->flags(at) & Qt::ItemIsEditable) << "Tab stopped on " << Cell(at.row(), at.column());
            return std::string(back ? "Shift+Tab" : "Tab") + " para " + Cell(at.row(), at.column());
        }
        default: {
            if (model->rowCount() == 0) return "tabela vazia";
            const int row = random_.Below(model->rowCount());
            table->selectRow(row);
            return "linha " + std::to_string(row) + " selecionada";
        }
    }
}

}  // namespace esgotos::network_window::testing
