// The window from the keyboard: Tab within the table, Ctrl+Tab out of it,
// F6 round the panes, Alt+letter into a pane, the menus' shortcuts. Real
// key events, delivered as the platform would (shortcuts first).
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "network_table/parameter_texts.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

class KeyboardWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        OpenExample();
        window_->table()->setFocus();
        window_->table()->setCurrentIndex(model()->index(0, 0));
    }

    // A key pressed where the focus is, as the keyboard sends it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    QWidget* Pane(const char* name) const { return window_->findChild<QGroupBox*>(QLatin1String(name)); }
    bool FocusIn(const char* pane) const {
        QWidget* focus = QApplication::focusWidget();
        return focus && Pane(pane)->isAncestorOf(focus);
    }
    bool FocusInTable() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == window_->table() || window_->table()->isAncestorOf(focus));
    }
};

TEST_F(KeyboardWindowTest, TabGoesFromCellToCellAndStaysInTheTable) {
    for (int column = 1; column <= 3; ++column) {
        Press(Qt::Key_Tab);
        EXPECT_TRUE(FocusInTable());
        EXPECT_EQ(window_->table()->currentIndex(), model()->index(0, column));
    }
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window_->table()->currentIndex(), model()->index(0, 2));
}

// The result columns and a new segment's inverts cannot be typed into:
// Tab and Shift+Tab pass them by, from one row to the next.
TEST_F(KeyboardWindowTest, TabAndShiftTabVisitOnlyTheCellsThatCanBeTyped) {
    const int existing = model()->TableColumnOfInput("existente");
    const int lastInvert = model()->TableColumnOfInput("cota_fundo_jusante");
    ASSERT_GT(existing, 0);
    ASSERT_GT(lastInvert, existing);
    QTableView* table = window_->table();
    table->setCurrentIndex(model()->index(0, existing));
    Press(Qt::Key_Tab);
    EXPECT_EQ(table->currentIndex(), model()->index(1, 0));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(table->currentIndex(), model()->index(0, existing));
    // From a result cell, to the next row's first cell.
    table->setCurrentIndex(model()->index(0, model()->columnCount() - 1));
    Press(Qt::Key_Tab);
    EXPECT_EQ(table->currentIndex(), model()->index(1, 0));
    // An existing segment's inverts are typed: Tab stops there, editing.
    TypeInto(2, existing, QStringLiteral("sim"));
    table->setFocus();
    table->setCurrentIndex(model()->index(2, existing));
    QTest::keyClick(table, Qt::Key_F2);
    Press(Qt::Key_Tab);  // from the open editor
    EXPECT_EQ(table->currentIndex(), model()->index(2, existing + 1));
    EXPECT_NE(table->indexWidget(table->currentIndex()), nullptr);  // the next cell's editor is open
    Press(Qt::Key_Escape);
    table->setCurrentIndex(model()->index(2, lastInvert));
    Press(Qt::Key_Tab);
    EXPECT_EQ(table->currentIndex(), model()->index(3, 0));
    // Round the end of the table to its start.
    table->setCurrentIndex(model()->index(model()->rowCount() - 1, existing));
    Press(Qt::Key_Tab);
    EXPECT_EQ(table->currentIndex(), model()->index(0, 0));
}

// Ajuda › Teclado lists every key of the window, the panes' access keys
// and the menus' keys as they really are.
TEST_F(KeyboardWindowTest, AjudaListsTheKeys) {
    QAction* keys = window_->action(QStringLiteral("actionTeclado"));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->shortcut(), QKeySequence(Qt::Key_F1));
    const QString text = window_->KeyboardHelpText();
    for (const char* listed : {"<b>Tab / Shift+Tab</b>", "<b>F6 / Shift+F6</b>", "<b>Ctrl+Tab / Ctrl+Shift+Tab</b>",
                               "<b>F2</b>", "<b>Delete</b>", "<b>Alt+P</b></td><td>o painel Parâmetros",
                               "<b>Alt+T</b></td><td>o painel Trechos", "<b>Alt+Q</b></td><td>o painel Quantitativos",
                               "<b>Alt+O</b></td><td>o painel Orçamento",
                               "<b>Alt+R</b></td><td>o painel Erros e mensagens",
                               "<b>Alt+L</b></td><td>o painel Perfil longitudinal",
                               "<b>F5</b></td><td>Rede › Dimensionar", "<b>Ctrl+S</b></td><td>Arquivo › Salvar",
                               "<b>Ctrl+Shift+S</b></td><td>Arquivo › Salvar como…", "<b>F1</b></td><td>Ajuda › Teclado",
                               "<b>Ctrl+Z</b></td><td>Editar › Desfazer<",
                               "<b>Ctrl+Shift+Z ou Ctrl+Y</b></td><td>Editar › Refazer<"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(listed))) << listed << "\n" << text.toStdString();
    }
    // The panes in the order F6 goes round them.
    EXPECT_LT(text.indexOf(QStringLiteral("Alt+P")), text.indexOf(QStringLiteral("Alt+T")));
    EXPECT_LT(text.indexOf(QStringLiteral("Alt+Q")), text.indexOf(QStringLiteral("Alt+O")));
    EXPECT_LT(text.indexOf(QStringLiteral("Alt+O")), text.indexOf(QStringLiteral("Alt+R")));
    EXPECT_LT(text.indexOf(QStringLiteral("Alt+R")), text.indexOf(QStringLiteral("Alt+L")));
}

TEST_F(KeyboardWindowTest, CtrlTabAndCtrlShiftTabLeaveTheTable) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{Qt::Key_Tab, Qt::ControlModifier},
                          Case{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}}) {
        window_->table()->setFocus();
        ASSERT_TRUE(FocusInTable());
        Press(c.key, c.modifiers);
        EXPECT_FALSE(FocusInTable()) << "key " << c.key;
        EXPECT_NE(QApplication::focusWidget(), nullptr);
        // And Tab goes on from there to the other widgets.
        Press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
    // From a cell being edited too: the text typed is kept.
    window_->table()->setFocus();
    window_->table()->setCurrentIndex(model()->index(0, 0));
    QTest::keyClicks(window_->table(), QStringLiteral("X"));  // opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(FocusInTable());
    EXPECT_EQ(Cell(0, 0), QStringLiteral("X1"));
}

TEST_F(KeyboardWindowTest, F6AndShiftF6GoRoundThePanes) {
    // The panes in their F6 order (the plan only where the window has one).
    std::vector<const char*> order;
    for (const char* name : {"parameterPane", "tablePane", "quantitiesPane", "budgetPane", "errorPane", "profilePane", "planPane"}) {
        if (Pane(name)) order.push_back(name);
    }
    const std::size_t count = order.size();
    ASSERT_GE(count, 5u);
    std::size_t at = 1;  // the table has the focus
    ASSERT_TRUE(FocusIn(order[at]));
    for (std::size_t i = 0; i <= count; ++i) {
        Press(Qt::Key_F6);
        at = (at + 1) % count;
        EXPECT_TRUE(FocusIn(order[at])) << order[at];
    }
    for (std::size_t i = 0; i <= count; ++i) {
        Press(Qt::Key_F6, Qt::ShiftModifier);
        at = (at + count - 1) % count;
        EXPECT_TRUE(FocusIn(order[at])) << order[at];
    }
    const auto goTo = [&](const char* pane) {
        for (std::size_t i = 0; i < count && !FocusIn(pane); ++i) Press(Qt::Key_F6);
        return FocusIn(pane);
    };
    // The quantities are read from their table; the profile's buttons are
    // reached and work from the keyboard.
    ASSERT_TRUE(goTo("quantitiesPane"));
    EXPECT_EQ(QApplication::focusWidget(), window_->quantitiesView());
    ASSERT_TRUE(goTo("profilePane"));
    EXPECT_NE(qobject_cast<QToolButton*>(QApplication::focusWidget()), nullptr);
    // The parameters take typing once entered.
    ASSERT_TRUE(goTo("parameterPane"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2500"));
    Press(Qt::Key_Return);
    EXPECT_EQ(document()->Parameter(network_table::ParameterTable().front().key), QStringLiteral("2500"));
}

TEST_F(KeyboardWindowTest, EachPaneTitleCarriesAnAccessKey) {
    struct Case {
        Qt::Key key;
        const char* pane;
        const char* title;
    };
    for (const Case& c : {Case{Qt::Key_R, "errorPane", "E&rros e mensagens"},
                          Case{Qt::Key_P, "parameterPane", "&Parâmetros"},
                          Case{Qt::Key_L, "profilePane", "Perfil &longitudinal"},
                          Case{Qt::Key_T, "tablePane", "&Trechos"},
                          Case{Qt::Key_Q, "quantitiesPane", "&Quantitativos"},
                          Case{Qt::Key_O, "budgetPane", "&Orçamento"}}) {
        EXPECT_EQ(static_cast<QGroupBox*>(Pane(c.pane))->title(), QString::fromUtf8(c.title));
        Press(c.key, Qt::AltModifier);
        EXPECT_TRUE(FocusIn(c.pane)) << c.pane;
    }
}

TEST_F(KeyboardWindowTest, EveryMenuActionAnswersTheShortcutItShows) {
    struct Case {
        const char* action;
        QKeySequence shown;
    };
    for (const Case& c : {Case{"actionNovo", QKeySequence(Qt::CTRL | Qt::Key_N)},
                          Case{"actionAbrir", QKeySequence(Qt::CTRL | Qt::Key_O)},
                          Case{"actionSalvar", QKeySequence(Qt::CTRL | Qt::Key_S)},
                          Case{"actionSalvarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                          Case{"actionImprimir", QKeySequence(Qt::CTRL | Qt::Key_P)},
                          Case{"actionSair", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                          Case{"actionDesfazer", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                          Case{"actionRefazer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                          Case{"actionCopiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
                          Case{"actionColar", QKeySequence(Qt::CTRL | Qt::Key_V)},
                          Case{"actionInserirTrecho", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                          Case{"actionRemoverTrechos", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                          Case{"actionDimensionar", QKeySequence(Qt::Key_F5)}}) {
        QAction* action = window_->action(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->shortcut(), c.shown) << c.action;
    }
    // Pressed, each does its work (no key taken by two commands).
    Press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(model()->rowCount(), 7);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model()->rowCount(), 6);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model()->rowCount(), 7);
    EXPECT_EQ(Cell(1, 0), QString());  // the new row, below the current one
    window_->table()->selectionModel()->setCurrentIndex(model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(model()->rowCount(), 6);
    window_->table()->selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("T1\n"));
    // Pressed: Salvar como… asks for a name (the dialog answered here).
    QStringList asked;
    window_->askSaveName = [&](const QString& title, const QString&, const QString&, QString*) {
        asked << title;
        return QString();
    };
    Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Salvar projeto como")});
    Press(Qt::Key_F5);
    EXPECT_TRUE(document()->ResultsCurrent());
}

}  // namespace
}  // namespace esgotos::network_window::testing
