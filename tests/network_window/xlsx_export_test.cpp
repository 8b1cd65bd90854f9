// The Excel export: a results sheet with numbers as numbers in the table's
// decimals, its header row frozen and flagged cells highlighted, a sheet of
// quantities and a sheet of parameters.
#include <QRegularExpression>

#include "common/brazilian_c_locale.h"
#include "window_fixture.h"
#include "zip_entries.h"

namespace esgotos::network_window::testing {
namespace {

using XlsxExportTest = WindowTest;

// The cell at a reference ("O5") in a worksheet's XML, whole.
QString CellXml(const QString& sheet, const QString& reference) {
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return cell.match(sheet).captured(0);
}

int StyleOf(const QString& cell) {
    return QRegularExpression(QStringLiteral("s=\"(\\d+)\"")).match(cell).captured(1).toInt();
}

TEST_F(XlsxExportTest, ResultsAsNumbersFrozenHeaderFlaggedCellsAndParameters) {
    OpenExample();
    // T4 held at 100 mm: its diameter cell is flagged.
    TypeInto(3, model()->TableColumnOfInput("diametro"), QStringLiteral("100"));
    const QString path = Path("rede.xlsx");
    ASSERT_TRUE(window_->ExportXlsx(path)) << errors_.join('\n').toStdString();

    const auto entries = ZipEntries(ReadFile(path));
    ASSERT_TRUE(entries.count(QStringLiteral("xl/workbook.xml")));
    const QString workbook = QString::fromUtf8(entries.at(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Resultados\"")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Quantitativos\"")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Parâmetros\"")));

    const QString results = QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_TRUE(results.contains(QRegularExpression(QStringLiteral("<pane [^>]*ySplit=\"1\"[^>]*state=\"frozen\""))));
    // Column O is cota_fundo_montante, I diametro; row 2 is T1, row 5 is T4.
    const QString invert = CellXml(results, QStringLiteral("O2"));
    EXPECT_TRUE(invert.contains(QStringLiteral("<v>103.15</v>"))) << invert.toStdString();
    EXPECT_FALSE(invert.contains(QStringLiteral("t=\"")));  // a number, not a text
    const QString styles = QString::fromUtf8(entries.at(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.000\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("FFBE78")));
    EXPECT_NE(StyleOf(CellXml(results, QStringLiteral("I5"))), StyleOf(CellXml(results, QStringLiteral("I2"))));
    EXPECT_TRUE(CellXml(results, QStringLiteral("I5")).contains(QStringLiteral("<v>100</v>")));

    const QString parameters = QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet3.xml")));
    // População inicial 2000, as a number.
    EXPECT_TRUE(CellXml(parameters, QStringLiteral("B2")).contains(QStringLiteral("<v>2000</v>")));
    // The last two, the shoring depth and the least-cost grid step, at their defaults.
    EXPECT_TRUE(CellXml(parameters, QStringLiteral("B22")).contains(QStringLiteral("<v>1.25</v>")));
    EXPECT_TRUE(CellXml(parameters, QStringLiteral("B23")).contains(QStringLiteral("<v>0.01</v>")));
}

// Every row of the quantities: the item and unit as texts, the amount as a
// number (no type attribute) of the value esgotos-calc writes.
TEST_F(XlsxExportTest, QuantitiesSheetHoldsTheAmountsAsNumbers) {
    OpenExample();
    const QString path = Path("rede.xlsx");
    ASSERT_TRUE(window_->ExportXlsx(path)) << errors_.join('\n').toStdString();
    const auto entries = ZipEntries(ReadFile(path));
    ASSERT_TRUE(entries.count(QStringLiteral("xl/worksheets/sheet2.xml")));
    const QString sheet = QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet2.xml")));
    const QString strings = QString::fromUtf8(entries.at(QStringLiteral("xl/sharedStrings.xml")));

    const QStringList lines = QString::fromStdString(network::kExampleQuantities).trimmed().split(QLatin1Char('\n'));
    for (int r = 1; r < lines.size(); ++r) {
        const QStringList cells = lines[r].split(QLatin1Char(';'));
        SCOPED_TRACE(lines[r].toStdString());
        const QString row = QString::number(r + 1);
        EXPECT_TRUE(CellXml(sheet, QStringLiteral("A") + row).contains(QStringLiteral("t=\"s\"")));
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(cells.front())));
        const QString amount = CellXml(sheet, QStringLiteral("C") + row);
        EXPECT_FALSE(amount.contains(QStringLiteral("t=\"")));
        const QString value = QRegularExpression(QStringLiteral("<v>([^<]*)</v>")).match(amount).captured(1);
        EXPECT_DOUBLE_EQ(value.toDouble(), QString(cells.back()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
            << amount.toStdString();
    }
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("C") + QString::number(lines.size() + 1)).isEmpty());
}

// On a Brazilian system the C library's printf writes a decimal comma;
// the workbook's numbers (cells, column widths, margins) keep the point.
TEST_F(XlsxExportTest, NumbersKeepTheDecimalPointOnABrazilianSystem) {
    OpenExample();
    const QString path = Path("rede.xlsx");
    {
        const esgotos::testing::ScopedBrazilianCLocale brazilian;
        if (!brazilian.Active()) GTEST_SKIP() << esgotos::testing::ScopedBrazilianCLocale::kMissing;
        ASSERT_TRUE(window_->ExportXlsx(path)) << errors_.join('\n').toStdString();
    }
    const auto entries = ZipEntries(ReadFile(path));
    const QRegularExpression value(QStringLiteral("<v>([^<]*)</v>"));
    const QRegularExpression attribute(QStringLiteral("\\b(width|left|right|top|bottom|header|footer)=\"([^\"]*)\""));
    int numbers = 0;
    for (const char* name : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(entries.count(QLatin1String(name)));
        const QString sheet = QString::fromUtf8(entries.at(QLatin1String(name)));
        for (const QRegularExpression& pattern : {value, attribute}) {
            for (const QRegularExpressionMatch& match : pattern.globalMatch(sheet)) {
                const QString text = match.captured(match.lastCapturedIndex());
                bool isNumber = false;
                text.toDouble(&isNumber);
                EXPECT_TRUE(isNumber) << match.captured(0).toStdString();
                ++numbers;
            }
        }
    }
    EXPECT_GT(numbers, 100);
    // T1's upstream invert and the trench volume of 0 to 1.5 m, read as numbers.
    const QString results = QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_DOUBLE_EQ(value.match(CellXml(results, QStringLiteral("O2"))).captured(1).toDouble(), 103.15);
    const QString quantities = QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_DOUBLE_EQ(value.match(CellXml(quantities, QStringLiteral("C4"))).captured(1).toDouble(), 426.63);
}

// The profile's SVG (Qt's generator) is the same to the byte on a Brazilian
// system: its coordinates keep the point.
using SvgExportTest = WindowTest;

TEST_F(SvgExportTest, ProfileIsTheSameOnABrazilianSystem) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    window_->table()->setCurrentIndex(model()->index(3, 0));
    ASSERT_FALSE(window_->profileView()->profile().segments.empty());
    const QString plain = Path("c.svg"), brazilian = Path("pt.svg");
    ASSERT_EQ(window_->profileView()->ExportSvg(plain), QString());
    {
        const esgotos::testing::ScopedBrazilianCLocale locale;
        if (!locale.Active()) GTEST_SKIP() << esgotos::testing::ScopedBrazilianCLocale::kMissing;
        ASSERT_EQ(window_->profileView()->ExportSvg(brazilian), QString());
    }
    const QByteArray bytes = ReadFile(plain);
    EXPECT_TRUE(bytes.contains("viewBox=\"")) << bytes.left(400).toStdString();
    EXPECT_TRUE(ReadFile(brazilian) == bytes);
}

}  // namespace
}  // namespace esgotos::network_window::testing
