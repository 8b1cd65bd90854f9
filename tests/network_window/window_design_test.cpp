// Dimensionar in the window: results beside the data, the figures in the
// status bar, errors listed and leading to their cells, the profile of the
// selected segment.
#include <QBrush>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "network/network.h"
#include "network_project/project_file.h"
#include "network_window/drawing/palette_color.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using DesignWindowTest = WindowTest;

// The sample is compared cell by cell as text, so rounding, trailing zeros and the decimal comma
// count as much as the values.
TEST_F(DesignWindowTest, F5DesignsTheWorkedExampleAndShowsItsResultsInTheTable) {
    OpenExample();
    QTest::keyClick(window_.get(), Qt::Key_F5);
    ASSERT_TRUE(document()->ResultsCurrent());

    // The first expected row holds the column names, so expected row 1 lies in table row 0 and the
    // data loop starts at 1.
    const auto expected = WorkedExampleResults();
    const auto& header = expected.front();
    for (std::size_t r = 1; r < expected.size(); ++r) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            // A negative answer means that the result has no column of its own in the table; its
            // name is then looked up among the input columns.
            const int column = model()->TableColumnOfResult(static_cast<int>(c));
            const int row = static_cast<int>(r - 1);
            // Names and lengths show once, in the input columns.
            const QString shown = column >= 0 ? Cell(row, column) : Cell(row, model()->TableColumnOfInput(header[c]));
            EXPECT_EQ(shown.toStdString(), expected[r][c]) << expected[r][0] << " " << header[c];
        }
    }
    // The totals fit together: 0,015789 L/(s·m) over 475 m is about 7.5 L/s, and 0,008772 over the
    // same length about 4.17 L/s.
    const QString figures = window_->figuresLabel()->text();
    for (const char* part : {"Trechos: 6", "Extensão total: 475,00 m", "Txi: 0,008772 L/(s·m)", "Txf: 0,015789 L/(s·m)",
                             "Exutórios: 1", "Trechos com alertas: 0"}) {
        // Each part is looked for on its own, so the label may change its order or separators
        // without breaking the test. The parts hold accents and a middle dot, hence fromUtf8.
        EXPECT_TRUE(figures.contains(QString::fromUtf8(part))) << part << " in " << figures.toStdString();
    }
    EXPECT_EQ(window_->errorList()->count(), 0);
}

TEST_F(DesignWindowTest, FlaggedSegmentShowsItsFlagsInTheRowAndHighlightsTheValue) {
    OpenExample();
    // A fixed 100 mm pipe after 150 mm ones: smaller than upstream, and too small.
    TypeInto(3, model()->TableColumnOfInput("diametro"), QStringLiteral("100"));
    // A flag is a warning and not an error: the design still succeeds and gives results for the
    // flagged row.
    ASSERT_TRUE(window_->Design());
    const QString situation = ResultCell(3, "situacao");
    EXPECT_TRUE(situation.contains(QStringLiteral("diâmetro menor que o de montante"))) << situation.toStdString();
    // Takes the result's name, finds its index among the results and from that its table column,
    // so the checks do not depend on where the columns stand.
    const auto background = [this](int row, const char* name) {
        return model()->index(row, model()->TableColumnOfResult(network_table::ResultColumnIndex(name))).data(Qt::BackgroundRole);
    };
    // The value stands out of its flagged row, in the colours of the report and the workbook.
    EXPECT_EQ(background(3, "diametro").value<QBrush>().color(), ToQColor(palette::kFlaggedCell));
    EXPECT_EQ(background(3, "vazao_final_jusante").value<QBrush>().color(), ToQColor(palette::kFlaggedRow));
    // A row without flags has no background at all, rather than a neutral colour, so validity
    // alone tells the two apart.
    EXPECT_FALSE(background(0, "diametro").isValid());
    EXPECT_TRUE(window_->figuresLabel()->text().contains(QStringLiteral("Trechos com alertas: 1")));
}

TEST_F(DesignWindowTest, InputErrorsAreListedAndAClickSelectsTheirCell) {
    OpenExample();
    // T5 leaves PV3 as well as T4 does; T6's length is not a number.
    TypeInto(4, model()->TableColumnOfInput("pv_montante"), QStringLiteral("PV3"));
    // Two faults in different rows, so that one failed design has to report both and not stop at
    // the first.
    TypeInto(5, model()->TableColumnOfInput("comprimento"), QStringLiteral("cem"));
    EXPECT_FALSE(window_->Design());
    // No design has succeeded since the file was opened, so a refused one leaves no result object
    // at all.
    EXPECT_EQ(document()->results(), nullptr);
    QListWidget* list = window_->errorList();
    ASSERT_GE(list->count(), 2);
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    EXPECT_TRUE(texts.filter(QStringLiteral("linha 7, coluna comprimento, \"cem\"")).size() == 1) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("linha 6")).size() >= 1) << texts.join('|').toStdString();

    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->text().startsWith(QStringLiteral("linha 7"))) continue;
        const QRect rect = list->visualItemRect(list->item(i));
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    EXPECT_EQ(window_->table()->currentIndex().row(), 5);
    EXPECT_EQ(window_->table()->currentIndex().column(), model()->TableColumnOfInput("comprimento"));
}

TEST_F(DesignWindowTest, F5WhileACellIsBeingEditedDesignsWithItsText) {
    OpenExample();
    const QModelIndex length = model()->index(0, model()->TableColumnOfInput("comprimento"));
    window_->table()->setCurrentIndex(length);
    QTest::keyClick(window_->table(), Qt::Key_F2);
    // The view hands out the open editor as the widget of that index; a null here means that F2
    // opened none, and the keys below would have no target.
    auto* editor = qobject_cast<QLineEdit*>(window_->table()->indexWidget(length));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("160"));
    // The key goes to the editor, which holds the focus while typing; the shortcut has to reach
    // the window from there and commit the text before the design reads the table.
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(length.data().toString(), QStringLiteral("160"));
    ASSERT_TRUE(document()->ResultsCurrent());
    // The example's 475 m with T1 going from 80 to 160 m: 475 - 80 + 160 = 555. The total proves
    // that the design used the new length, and not only that the cell shows it.
    EXPECT_TRUE(window_->figuresLabel()->text().contains(QStringLiteral("Extensão total: 555,00 m")));
}

// F5, Salvar and an export keep the focus where it was: a parameter typed
// without Enter still counts, as a cell being edited does.
TEST_F(DesignWindowTest, AParameterStillBeingTypedCountsForF5SaveAndExport) {
    OpenExample();
    QLineEdit* field = window_->parameterPanel()->Field("populacao_final");
    // Selecting the old text first makes the typed one replace it. No Enter follows and the focus
    // stays, so the field gives no sign by itself that the editing is over.
    const auto type = [&](const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type(QStringLiteral("4000"));
    QTest::keyClick(field, Qt::Key_F5);
    EXPECT_EQ(document()->Parameter("populacao_final"), QStringLiteral("4000"));
    ASSERT_TRUE(document()->ResultsCurrent());
    // The document keeps the parameter as text, the results keep the number parsed from it;
    // checking both shows that the text was committed before the design ran.
    EXPECT_EQ(document()->results()->parameters.populacaoFinal, 4000);

    type(QStringLiteral("5000"));
    ASSERT_TRUE(window_->SaveTo(Path("rede.esgrede")));
    // Read back from disk and not from the document, so the pending text must have been committed
    // before the file was written.
    const auto saved = network_project::LoadProjectFile(Path("rede.esgrede"));
    ASSERT_TRUE(saved.project);
    EXPECT_EQ(saved.project->parameters.at("populacao_final"), "5000");

    type(QStringLiteral("6000"));
    ASSERT_TRUE(window_->ExportCsv(Path("resultados.csv")));
    // The results still came from 4000 before this export, since saving does not design. Finding
    // 6000 here means that the export committed the field and designed again.
    EXPECT_EQ(document()->results()->parameters.populacaoFinal, 6000);
    EXPECT_TRUE(document()->ResultsCurrent());
}

TEST_F(DesignWindowTest, ParameterErrorsAreListedInThePanelsOrder) {
    OpenExample();
    // The faults are made in the opposite order to the one expected, and "k2" also sorts before
    // "per_capita" in the alphabet. Neither the order of editing nor a sorted map would give the
    // list checked below.
    document()->EditParameter("k2", QStringLiteral("x"));
    document()->EditParameter("per_capita", QStringLiteral("y"));
    EXPECT_FALSE(window_->Design());
    QListWidget* list = window_->errorList();
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("parâmetro per_capita,"))) << list->item(0)->text().toStdString();
    EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("parâmetro k2,"))) << list->item(1)->text().toStdString();
}

TEST_F(DesignWindowTest, ABadCellIsMarkedAsSoonAsItIsTyped) {
    OpenExample();
    const int column = model()->TableColumnOfInput("comprimento");
    EXPECT_FALSE(model()->index(0, column).data(Qt::BackgroundRole).isValid());
    // A point for thousands together with a decimal comma is refused as a number. The mark has to
    // come from the edit itself, as no design runs in this test.
    TypeInto(0, column, QStringLiteral("1.000,5"));
    EXPECT_TRUE(model()->index(0, column).data(Qt::BackgroundRole).isValid());
    // The background only shows that something is wrong; the tooltip has to carry a text as well.
    EXPECT_FALSE(model()->index(0, column).data(Qt::ToolTipRole).toString().isEmpty());
    TypeInto(0, column, QStringLiteral("80,5"));
    EXPECT_FALSE(model()->index(0, column).data(Qt::BackgroundRole).isValid());
}

TEST_F(DesignWindowTest, SelectingASegmentDrawsThePathAlongTheLargestFlows) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // At PV3, T3 (2,947 L/s at the end of the plan) carries more than T2.
    window_->table()->setCurrentIndex(model()->index(3, 0));
    std::vector<std::string> names;
    for (const auto& segment : window_->profileView()->profile().segments) names.push_back(segment.name);
    // Row 3 is T4, fed at PV3 by both T2 and T3. Upstream the path takes the larger flow, T3, and
    // downstream it follows the single way out.
    EXPECT_EQ(names, (std::vector<std::string>{"T3", "T4", "T5", "T6"}));
    window_->table()->setCurrentIndex(model()->index(1, 0));
    names.clear();
    for (const auto& segment : window_->profileView()->profile().segments) names.push_back(segment.name);
    // Row 1 is T2 itself: the selected segment stays on the path even where another one carries
    // more, so T3 is left out and the path climbs through T1 instead.
    EXPECT_EQ(names, (std::vector<std::string>{"T1", "T2", "T4", "T5", "T6"}));
    const auto& manholes = window_->profileView()->profile().manholes;
    // Five segments in a chain have 5 + 1 = 6 manholes. In path order PV1, PV2 and PV3 come first,
    // so PV3 has index 2.
    ASSERT_EQ(manholes.size(), 6u);
    // The manhole at PV3 reaches down to its lowest invert, where T4 starts.
    EXPECT_NEAR(manholes[2].bottom, 101.089, 0.0006);
    EXPECT_NEAR(manholes[2].ground, 102.2, 1e-9);

    // Zoom with the wheel, then fit again.
    QWidget* view = window_->profileView();
    // An angle delta of 240 is two notches of an ordinary wheel (120 each). It is positive, which
    // must zoom in, and the pointer is at half the width of the view.
    QWheelEvent wheel(QPointF(view->width() / 2.0, view->height() / 2.0), view->mapToGlobal(QPointF(view->width() / 2.0, 10)),
                      {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_GT(window_->profileView()->zoom().zoom, 1.2);
    EXPECT_GT(window_->profileView()->zoom().offset, 0);
    window_->profileView()->FitToWindow();
    // Compared exactly: fitting has to set the zoom to 1, not come back near it by dividing.
    EXPECT_EQ(window_->profileView()->zoom().zoom, 1);
}

}  // namespace
}  // namespace esgotos::network_window::testing
