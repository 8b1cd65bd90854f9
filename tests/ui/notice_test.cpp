// The notice window and its modal display.
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "widgets/bit_btn.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Esgotos.h"
#include "windows/navigation.h"

namespace esgotos::testing {
namespace {

using Notice = WindowTest;

// Compares the text exactly, so the space that ends the first line and the line made of two spaces
// count too.
TEST_F(Notice, MemoHoldsTheThirteenLinesSpacesIncluded) {
    const QStringList expected = {
        QStringLiteral("Se você está calculando outro trecho que não seja o inicial (Ponta Seca), "),
        QStringLiteral("então você deverá fazer o cálculo da vazão de projeto da seguinte forma:"),
        QString(),
        QStringLiteral("1) Considere a Vazão  Inicial e some este valor ao valor calculado:"),
        QStringLiteral("  "),
        QStringLiteral("          Qi + Txi * L  ( L = Comprimento do Trecho )"),
        QString(),
        QStringLiteral("2) Faça o mesmo para a Vazão Final"),
        QString(),
        QStringLiteral("          Qf + Txf * L  ( L = Comprimento do Trecho )"),
        QString(),
        QStringLiteral("Obs:  Os valores Qi, Qf, Txi e Txf a serem utilizados por você estão"),
        QStringLiteral("          indicados em cor Azul"),
    };
    // split keeps empty parts, so the blank lines stay in the list. Lines that are merely wrapped
    // on screen add no newline and do not change the count.
    EXPECT_EQ(Form4->Memo1->toPlainText().split(QLatin1Char('\n')), expected);
}

TEST_F(Notice, MemoIsAnEditableWrappingBoxWithoutScrollBars) {
    const QPlainTextEdit* memo = Form4->Memo1;
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Lets Tab leave the memo instead of typing a tab; the next test relies on it to get to the
    // button.
    EXPECT_TRUE(memo->tabChangesFocus());
}

TEST_F(Notice, FirstDisplayFocusesTheMemoWhereEnterBreaksTheLine) {
    QWidget* focusAtFirst = nullptr;
    int linesAfterEnter = 0;
    QWidget* focusAfterTab = nullptr;
    // Only records and acts; the values are compared once ShowTheNotice has returned, which needs
    // the Enter on BitBtn1 at the end.
    WhenModalShown([&](QWidget*) {
        focusAtFirst = QApplication::focusWidget();
        QTest::keyClick(Form4->Memo1, Qt::Key_Return);
        // Counts lines of text, not wrapped rows: the 13 original lines plus the one that Enter
        // breaks off give 14. Enter has therefore gone to the memo and not to the OK button.
        linesAfterEnter = Form4->Memo1->blockCount();
        QTest::keyClick(Form4->Memo1, Qt::Key_Tab);
        focusAfterTab = QApplication::focusWidget();
        QTest::keyClick(Form4->BitBtn1, Qt::Key_Return);  // Enter on OK clicks it
    });
    ShowTheNotice();
    EXPECT_EQ(focusAtFirst, Form4->Memo1);
    EXPECT_EQ(linesAfterEnter, 14);
    EXPECT_EQ(focusAfterTab, Form4->BitBtn1);
    EXPECT_FALSE(Form4->isVisible());

    QWidget* focusAtSecond = nullptr;
    // The same Form4 is shown again, so it keeps its focus on BitBtn1, where Tab had moved it
    // during the first display.
    WhenModalShown([&](QWidget*) {
        focusAtSecond = QApplication::focusWidget();
        Click(Form4->BitBtn1);
    });
    ShowTheNotice();
    EXPECT_EQ(focusAtSecond, Form4->BitBtn1);  // where the focus was last
}

TEST_F(Notice, TypedTextIsThereAtTheNextDisplay) {
    WhenModalShown([&](QWidget*) {
        // Typed at the cursor, which stands at the start of the memo, so the word ends up in front
        // of the first line.
        Type(Form4->Memo1, QStringLiteral("lido"));
        Click(Form4->BitBtn1);
    });
    ShowTheNotice();
    QString textAtSecond;
    WhenModalShown([&](QWidget*) {
        textAtSecond = Form4->Memo1->toPlainText();
        Click(Form4->BitBtn1);
    });
    ShowTheNotice();
    EXPECT_TRUE(textAtSecond.startsWith(QStringLiteral("lidoSe você está calculando")));
}

TEST_F(Notice, MainWindowTakesNoInputMeanwhile) {
    // Gives the box something to lose, so that a click on bApagar that got through would show.
    Form1->Edit1->setText(QStringLiteral("100"));
    bool mainVisible = false;
    WhenModalShown([&](QWidget*) {
        mainVisible = Form1->isVisible();
        Click(Form1->bApagar);
        MoveMouseOver(Form1->Label5);
        // Has to come last: once the notice is closed the main window takes input again, and the
        // click and the mouse move above would prove nothing.
        Click(Form4->BitBtn1);
    });
    ShowTheNotice();
    EXPECT_TRUE(mainVisible);
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("100"));
    // The mouse move over Label5 left the status bar as it was, so hovering is blocked as well as
    // clicking.
    EXPECT_FALSE(Form1->StatusBar1->SimplePanel());
}

}  // namespace
}  // namespace esgotos::testing
