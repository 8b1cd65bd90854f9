// Editing the table: results out of date after an edit, undo and redo of
// every kind of edit, blocks pasted from a spreadsheet.
#include <QClipboard>
#include <QTest>

#include "network_table/cell_block.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using EditWindowTest = WindowTest;

TEST_F(EditWindowTest, AnEditMarksTheResultsOutOfDateUntilTheNextDesign) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // The index is kept through the whole test; that works because no row or column is added or
    // removed in it.
    const QModelIndex result = model()->index(0, model()->TableColumnOfResult(network_table::ResultColumnIndex("diametro")));
    // Current results have no text colour of their own. One is given only once they are out of
    // date, so validity alone tells the two states apart.
    EXPECT_FALSE(result.data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(window_->stateLabel()->text(), QStringLiteral("Resultados atualizados"));

    TypeInto(0, model()->TableColumnOfInput("comprimento"), QStringLiteral("85"));
    EXPECT_FALSE(document()->ResultsCurrent());
    EXPECT_TRUE(result.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(window_->stateLabel()->text().contains(QStringLiteral("desatualizados")));

    // Undoing the edit brings back the data the results came from.
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    // Being current depends on the data matching that of the last design, not on whether an edit
    // has happened since. No design runs between the undo and this check.
    EXPECT_TRUE(document()->ResultsCurrent());
    QTest::keySequence(window_.get(), QKeySequence::Redo);
    EXPECT_FALSE(document()->ResultsCurrent());

    // Designs the redone table, so the results now belong to the length of 85 and the edit stays.
    QTest::keyClick(window_.get(), Qt::Key_F5);
    EXPECT_TRUE(document()->ResultsCurrent());
    EXPECT_EQ(Cell(0, model()->TableColumnOfInput("comprimento")), QStringLiteral("85"));
}

TEST_F(EditWindowTest, UndoingAnImportBringsBackTheResultsOfTheTableBeforeIt) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    const int diameter = model()->TableColumnOfResult(network_table::ResultColumnIndex("diametro"));
    // A single segment with other names, so neither the row count nor a name can be mistaken for
    // the example's.
    const QString other = WriteFile(Path("outra.csv"), QByteArrayLiteral(
        "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\nA1;P1;P2;50;100;99\n"));
    ASSERT_TRUE(window_->ImportCsv(other));
    ASSERT_EQ(model()->rowCount(), 1);
    EXPECT_FALSE(document()->ResultsCurrent());

    QTest::keySequence(window_.get(), QKeySequence::Undo);
    ASSERT_EQ(model()->rowCount(), 6);
    // The import replaced the whole table, yet undoing it must bring back the earlier results
    // without another design.
    EXPECT_TRUE(document()->ResultsCurrent());
    EXPECT_EQ(Cell(4, diameter), QStringLiteral("200"));
    EXPECT_EQ(window_->stateLabel()->text(), QStringLiteral("Resultados atualizados"));

    QTest::keySequence(window_.get(), QKeySequence::Redo);
    EXPECT_FALSE(document()->ResultsCurrent());
    EXPECT_TRUE(window_->stateLabel()->text().contains(QStringLiteral("desatualizados")));
    // A second round of redo and undo: showing the results again must not use them up.
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    EXPECT_EQ(Cell(4, diameter), QStringLiteral("200"));
    EXPECT_TRUE(model()->index(4, diameter).data(Qt::ForegroundRole).isNull());
}

// Rows put back after a later design show no result of the earlier one
// (whose segment numbers mean nothing to the later design).
TEST_F(EditWindowTest, RowsPutBackAfterANewDesignShowNoStaleResult) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    const int diameter = model()->TableColumnOfResult(network_table::ResultColumnIndex("diametro"));
    // The action removes the selected rows, so the whole of row 5 (T6, the last one) is selected
    // first.
    window_->table()->selectionModel()->select(model()->index(5, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window_->action(QStringLiteral("actionRemoverTrechos"))->trigger();
    ASSERT_EQ(model()->rowCount(), 5);
    // This design knows five segments only and takes the place of the one with six.
    ASSERT_TRUE(window_->Design());
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    ASSERT_EQ(model()->rowCount(), 6);
    // The row that came back has no segment in the latest design, so its result cells are empty.
    // Row 4 was part of it and keeps its value, even though the results as a whole are out of
    // date.
    EXPECT_EQ(Cell(5, diameter), QString());
    EXPECT_EQ(Cell(4, diameter), QStringLiteral("200"));
    EXPECT_FALSE(document()->ResultsCurrent());
}

TEST_F(EditWindowTest, EveryEditUndoesAndRedoes) {
    OpenExample();
    // A copy, not a reference: it has to stay as it is while the document changes.
    const network_project::Project original = document()->project();

    TypeInto(2, model()->TableColumnOfInput("cota_montante"), QStringLiteral("103,0"));
    window_->table()->setCurrentIndex(model()->index(0, 0));
    // The new row goes below the current one, so it becomes row 1 and pushes the old rows 1 and
    // later down by one.
    window_->action(QStringLiteral("actionInserirTrecho"))->trigger();
    TypeInto(1, 0, QStringLiteral("T1a"));
    // With T1a in place the rows are T1, T1a, T2, T3, T4, T5, T6, so row 4 is T4.
    window_->table()->selectRow(4);
    window_->action(QStringLiteral("actionRemoverTrechos"))->trigger();
    QLineEdit* manning = window_->parameterPanel()->Field("manning");
    manning->setFocus();
    QTest::keyClicks(manning, QStringLiteral("0,014"));
    QTest::keyClick(manning, Qt::Key_Return);
    const network_project::Project edited = document()->project();

    // One row added and one removed leave six again.
    ASSERT_EQ(edited.rows.size(), original.rows.size());
    EXPECT_EQ(edited.rows[1][0], "T1a");
    // The elevation was typed in row 2 (T3), which the insertion moved to row 3; index 4 is the
    // column cota_montante.
    EXPECT_EQ(edited.rows[3][4], "103,0");
    EXPECT_EQ(edited.parameters.at("manning"), "0,014");
    EXPECT_TRUE(window_->isWindowModified());

    const int edits = document()->undoStack()->count() - 1;  // after the opening of the file
    // The five are the elevation, the inserted row, its name, the removed row and the parameter.
    // Opening the file takes one step of its own on the stack, which is not counted and not
    // undone.
    ASSERT_EQ(edits, 5);
    for (int i = 0; i < edits; ++i) QTest::keySequence(window_.get(), QKeySequence::Undo);
    EXPECT_EQ(document()->project().rows, original.rows);
    EXPECT_EQ(document()->project().parameters, original.parameters);
    // The field has to follow the document back, here to empty, as the example leaves this
    // parameter without a value.
    EXPECT_EQ(window_->parameterPanel()->Field("manning")->text(), QString());
    // Ctrl+Y is sent as a key, because the standard Redo sequence is another one on some
    // platforms; both have to work.
    for (int i = 0; i < edits; ++i) QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(document()->project().rows, edited.rows);
    EXPECT_EQ(window_->parameterPanel()->Field("manning")->text(), QStringLiteral("0,014"));
}

TEST_F(EditWindowTest, ABlockPastedFromASpreadsheetFillsCellsAndAddsRowsInOneUndoableStep) {
    OpenExample();
    // Two rows from a spreadsheet: the second one runs past the table's end,
    // a quoted cell holds a line break that is kept.
    QApplication::clipboard()->setText(QStringLiteral("80,50\t104,300\n\"x\ny\"\t103,000\n"));
    // The current cell is the top left corner of the paste. Two rows from row 5 reach row 6, so
    // one row is added and the table grows from 6 to 7.
    window_->table()->setCurrentIndex(model()->index(5, model()->TableColumnOfInput("comprimento")));
    QTest::keySequence(window_->table(), QKeySequence::Paste);
    ASSERT_EQ(model()->rowCount(), 7);
    EXPECT_EQ(Cell(5, model()->TableColumnOfInput("comprimento")), QStringLiteral("80,50"));
    EXPECT_EQ(Cell(5, model()->TableColumnOfInput("cota_montante")), QStringLiteral("104,300"));
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("comprimento")), QStringLiteral("x\ny"));
    // Cells of an added row outside the block stay empty.
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("trecho")), QString());
    // A single undo has to take back both the filled cells and the added row.
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    EXPECT_EQ(model()->rowCount(), 6);
    EXPECT_EQ(Cell(5, model()->TableColumnOfInput("comprimento")), QStringLiteral("100,00"));

    // With a header row, the cells go into the columns it names, those of an
    // existing segment too.
    QApplication::clipboard()->setText(
        QStringLiteral("Comprimento\tTrecho\tPV Montante\tExistente\tCota Fundo Jusante\n50\tT7\tPV7\tsim\t99,5\n"));
    // Without a selection or a current cell the paste has no corner to start from.
    window_->table()->clearSelection();
    window_->table()->setCurrentIndex(QModelIndex());
    window_->action(QStringLiteral("actionColar"))->trigger();
    // Pasting at the row after the last one appends.
    ASSERT_EQ(model()->rowCount(), 7);
    // The header is matched by name, without regard to capitals and with spaces for underscores,
    // in an order other than the table's. It gives no row itself, so one data row makes 6 + 1 = 7.
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("trecho")), QStringLiteral("T7"));
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("pv_montante")), QStringLiteral("PV7"));
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("comprimento")), QStringLiteral("50"));
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("existente")), QStringLiteral("sim"));
    EXPECT_EQ(Cell(6, model()->TableColumnOfInput("cota_fundo_jusante")), QStringLiteral("99,5"));
    // The pasted text has to have the same effect as a typed one, so the row now counts as an
    // existing segment.
    EXPECT_TRUE(document()->RowIsExisting(6));
}

TEST_F(EditWindowTest, CopiedCellsPasteBackAsTheSameBlock) {
    OpenExample();
    // Rows 0 to 1 and columns 0 to 3, both ends included: a block of two by four cells.
    window_->table()->selectionModel()->select(
        QItemSelection(model()->index(0, 0), model()->index(1, 3)), QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(window_->table(), QKeySequence::Copy);
    // Tabs between cells and a line break after each row, the last one too, which is the form the
    // paste test uses. The cells are copied as shown, "80,00" with its zeros, and no header is
    // added, so pasting puts them back by position.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("T1\tPV1\tPV2\t80,00\nT2\tPV2\tPV3\t75,00\n"));
}

}  // namespace
}  // namespace esgotos::network_window::testing
