// The budget: unit prices read from a table, matched to the quantities by
// name, and each row's total to the cent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../network/worked_example.h"
#include "network_table/budget.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// Quantity rows as the quantities table gives them, some with names written
// with the decimal comma, one with the point.
const std::vector<QuantityLine> kRows{
    {"tubo DN 150", "m", 305.0, 2},
    {"escavação 0,0 a 1,5 m", "m³", 426.6271, 2},
    {"escavação 1.5 a 3.0 m", "m³", 1.1849, 2},
    {"poço de visita, profundidade total", "m", 8.0704, 2},
    {"poço de visita 0,0 a 1,5 m", "un", 6, 0},
};

// Two spellings of an item name and whether they must lead to the same key. A pair marked false
// guards against a key that folds too much, which would give an item another item's price.
struct KeyCase {
    const char* a;
    const char* b;
    bool same;
};

// Only the equality of the two keys is checked, never their text, so the form of a key may change
// freely. Case, accents, outer and no-break spaces, and zeros that don't change a number must fold
// away: "1,50 a 3" equals "1,5 a 3,0", and "0150" equals "150". Digits that do change it must
// stay, so 15, 150 and 1500 remain three diameters.
TEST(PriceKey, MatchesNamesAsAnEngineerWritesThem) {
    for (const KeyCase& c : {
             KeyCase{"escavação 1,5 a 3,0 m", "Escavacao 1.5 a 3.0 m", true},
             KeyCase{"escavação 1,5 a 3,0 m", "  ESCAVAÇÃO  1,50 a 3 m ", true},
             KeyCase{"escavação 0,0 a 1,5 m", "escavação 0 a 1,5 m", true},
             KeyCase{"Poço de Visita, profundidade total", "poco de visita, profundidade total", true},
             KeyCase{"tubo DN 150", "tubo dn 0150", true},
             KeyCase{"tubo DN 150", "\xC2\xA0tubo\xC2\xA0" "DN 150\xC2\xA0 ", true},  // no-break spaces
             KeyCase{"escoramento 1,25 a 3,0 m", "escoramento 1.25 a 3 m", true},
             // The comma after a word is no decimal separator.
             KeyCase{"poço de visita, profundidade total", "poço de visita. profundidade total", false},
             KeyCase{"tubo DN 150", "tubo DN 15", false},
             KeyCase{"tubo DN 150", "tubo DN 1500", false},
             KeyCase{"escavação 1,5 a 3,0 m", "escavação 15 a 30 m", false},
             KeyCase{"escavação 1,5 a 3,0 m", "escoramento 1,5 a 3,0 m", false},
             KeyCase{"tubo de queda", "tubo de queda, altura total", false},
         }) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        // Comparing the two booleans lets one line check both the pairs that must match and those
        // that must differ. Both keys are printed on failure, since the booleans alone wouldn't
        // show what was folded.
        EXPECT_EQ(PriceKey(c.a) == PriceKey(c.b), c.same) << PriceKey(c.a) << " | " << PriceKey(c.b);
    }
}

struct DialectCase {
    const char* name;
    std::string file;
};

// One table in each spreadsheet dialect, the items named with "." in one
// and "," in another: every file gives the same prices to the rows.
TEST(ReadPriceCsv, EachDialect) {
    // The reader is given only the text, so it has to find the delimiter, the decimal sign and the
    // column order from it. The second file also has a byte order mark, CRLF line ends, an unknown
    // column and a row of bare delimiters that must give no price. The third mixes 104.81 with
    // 11,13 and writes 10 as 1e1, which works because a tab delimiter leaves both signs free.
    for (const DialectCase& c : {
             DialectCase{"semicolon, decimal comma",
                         "item;unidade;preco\n"
                         "tubo DN 150;m;104,81\n"
                         "escavação 0,0 a 1,5 m;m³;11,13\n"
                         "escavação 1,5 a 3,0 m;m³;10\n"
                         "poço de visita, profundidade total;m;611,82\n"
                         "poço de visita 0,0 a 1,5 m;un;563,27\n"},
             DialectCase{"comma, decimal point, names with points",
                         "\xEF\xBB\xBF" "Item,Preço,observação\r\n"
                         "tubo DN 150,104.81,PVC\r\n"
                         "escavação 0.0 a 1.5 m,11.13,\r\n"
                         "escavação 1.5 a 3.0 m,10.00,\r\n"
                         "\"poço de visita, profundidade total\",611.82,\r\n"
                         ",,\r\n"
                         "poço de visita 0.0 a 1.5 m,563.27,\r\n"},
             DialectCase{"tab, names with commas, prices with points",
                         "unidade\tITEM\t preco \n"
                         "m\ttubo DN 150\t104.81\n"
                         "m³\tescavação 0,0 a 1,5 m\t11,13\n"
                         "m³\tescavação 1,5 a 3,0 m\t1e1\n"
                         "m\tpoço de visita, profundidade total\t611,820\n"
                         "un\tpoço de visita 0,0 a 1,5 m\t563,27\n"},
         }) {
        SCOPED_TRACE(c.name);
        const PriceTableReading reading = ReadPriceCsv(c.file);
        // The message indexes errors[0], which is fine on an empty list because the streamed part
        // of an assertion is evaluated only when it fails.
        ASSERT_TRUE(reading.errors.empty()) << ErrorText(reading.errors[0]);
        ASSERT_EQ(reading.prices.size(), 5u);
        // The same kRows go against each file, so the names have to match across the comma and the
        // point: "escavação 1.5 a 3.0 m" finds its price under "1,5 a 3,0" in the first and third
        // files.
        const BudgetOutcome outcome = PriceQuantities(kRows, reading.prices);
        ASSERT_TRUE(outcome.budget) << ErrorText(outcome.errors[0]);
        const Budget& b = *outcome.budget;
        // Must be an ASSERT: the loop below indexes b.rows and totals by the positions of kRows. A
        // new row in kRows needs its total added to the array too.
        ASSERT_EQ(b.rows.size(), kRows.size());
        // 305,00 × 104,81; 426,63 × 11,13 = 4748,3919; 1,18 × 10;
        // 8,07 × 611,82 = 4937,3874; 6 × 563,27.
        const double totals[] = {31967.05, 4748.39, 11.80, 4937.39, 3379.62};
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            // The budget row keeps the item and unit as the quantities write them, not as the
            // price table does. The first file, for one, spells the third item with commas while
            // the row has points.
            EXPECT_EQ(b.rows[i].item, kRows[i].item);
            EXPECT_EQ(b.rows[i].unit, kRows[i].unit);
            EXPECT_DOUBLE_EQ(b.rows[i].total, totals[i]) << b.rows[i].item;
        }
        EXPECT_DOUBLE_EQ(b.total, 45044.25);
    }
}

// Both missing items have to be reported, not just the first, and no budget comes out when a price
// is missing.
TEST(PriceQuantities, AnItemWithoutPriceIsAnErrorNamingIt) {
    PriceTable prices = DefaultPrices(',');
    std::vector<QuantityLine> rows = kRows;
    rows.push_back({"tubo DN 800", "m", 12, 2});
    // The quantity is zero, so the row would add nothing to the total, yet its missing price is
    // still an error.
    rows.push_back({"escavação 4,5 a 6,0 m", "m³", 0, 2});
    const BudgetOutcome outcome = PriceQuantities(rows, prices);
    EXPECT_FALSE(outcome.budget);
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(ErrorText(outcome.errors[0]),
              "\"tubo DN 800\": item sem preço na tabela de preços (um diâmetro ou uma faixa de profundidade que "
              "ela não cobre)");
    EXPECT_EQ(outcome.errors[1].text, "escavação 4,5 a 6,0 m");
    // The same table prices kRows without the two added rows, so the errors above come from those
    // rows alone.
    EXPECT_TRUE(PriceQuantities(kRows, prices).budget);
    // A table built elsewhere than from a file is held to the same rule.
    prices[1].price = -1;             // tubo DN 150
    // The positions 1 and 12 rely on the order in which DefaultPrices lists its items; the
    // expected messages below fail if that order shifts. NaN is tried beside -1 because a check
    // written as price < 0 is false for NaN and would let it through.
    prices[12].price = std::nan("");  // escavação 0,0 a 1,5 m
    const BudgetOutcome negative = PriceQuantities(kRows, prices);
    EXPECT_FALSE(negative.budget);
    ASSERT_EQ(negative.errors.size(), 2u);
    EXPECT_EQ(ErrorText(negative.errors[0]), "\"tubo DN 150\": o preço deve ser um número maior ou igual a zero");
    EXPECT_EQ(negative.errors[1].text, "escavação 0,0 a 1,5 m");
}

// Units the table writes its own way are the same unit; another unit is
// priced with a warning.
TEST(PriceQuantities, AnotherUnitIsAWarning) {
    // Each row tries another harmless difference: case and spaces, a plain 3 for the superscript,
    // no unit at all, a final point, and "Und" for "un". None may warn, so an empty unit in the
    // table counts as nothing to compare.
    const BudgetOutcome same = PriceQuantities(kRows, {{"tubo DN 150", " M ", 1},
                                                       {"escavação 0,0 a 1,5 m", "m3", 1},
                                                       {"escavação 1,5 a 3,0 m", "", 1},
                                                       {"poço de visita, profundidade total", "m.", 1},
                                                       {"poço de visita 0,0 a 1,5 m", "Und", 1}});
    ASSERT_TRUE(same.budget);
    EXPECT_EQ(same.warnings, std::vector<std::string>{});
    // Only two of the rows are priced here, each with a unit that really differs. m² against m³
    // shows that folding the superscripts must keep the digit. The budget is still made, and the
    // warnings quote both units as written.
    const BudgetOutcome other = PriceQuantities({kRows[1], kRows[4]}, {{"escavação 0,0 a 1,5 m", "m²", 1},
                                                                         {"poço de visita 0,0 a 1,5 m", "m", 1}});
    ASSERT_TRUE(other.budget);
    EXPECT_EQ(other.warnings,
              (std::vector<std::string>{
                  "item \"escavação 0,0 a 1,5 m\": preço por \"m²\" na tabela de preços, quantidade em \"m³\"",
                  "item \"poço de visita 0,0 a 1,5 m\": preço por \"m\" na tabela de preços, quantidade em \"un\""}));
}

// The errors are the full texts in the order the reader reports them, each naming the line, the
// column and the cell as written.
struct BadTableCase {
    const char* name;
    std::string file;
    std::vector<std::string> errors;
};

TEST(ReadPriceCsv, BadRowsAreErrorsWithTheirRow) {
    for (const BadTableCase& c : {
             BadTableCase{"negative, not a number, empty cells",
                          "item;preco\n"
                          "tubo DN 150;-1,00\n"
                          "tubo DN 200;12,5,0\n"
                          "tubo DN 1000;1.167,41\n"
                          "tubo DN 600;1.16.741,1\n"
                          "\n"
                          ";3\n"
                          "reaterro;\n"
                          "tubo de queda;-0\n",
                          {"linha 2, coluna preco, \"-1,00\": o preço não pode ser negativo",
                           "linha 3, coluna preco, \"12,5,0\": não é um número",
                           "linha 4, coluna preco, \"1.167,41\": não é um número (escreva sem separador de milhar: "
                           "1167,41)",
                           "linha 5, coluna preco, \"1.16.741,1\": não é um número",
                           "linha 7, coluna item, \"\": valor obrigatório ausente",
                           "linha 8, coluna preco, \"\": valor obrigatório ausente"}},
             BadTableCase{"the comma delimiter takes no decimal comma",
                          "item,preco\n"
                          "reaterro,\"28,31\"\n",
                          {"linha 2, coluna preco, \"28,31\": não é um número"}},
             BadTableCase{"an item priced twice, however written",
                          "item;preco\n"
                          "escavação 1,5 a 3,0 m;10\n"
                          "Escavacao 1.5 a 3 m;11\n",
                          {"linha 3, coluna item, \"Escavacao 1.5 a 3 m\": item repetido (já está na linha 2)"}},
             BadTableCase{"a cell beyond the header",
                          "item;preco\n"
                          "reaterro;28,31;x\n",
                          {"linha 2, coluna 3, \"x\": célula além da última coluna do cabeçalho"}},
             BadTableCase{"no price column", "item;unidade;valor\nreaterro;m³;1\n",
                          {"linha 1, coluna preco, \"\": coluna obrigatória ausente"}},
             BadTableCase{"a repeated price column", "item;preco;Preço Unitário\nreaterro;1;2\n",
                          {"linha 1, coluna preco, \"Preço Unitário\": coluna repetida (já é a coluna 2)"}},
             BadTableCase{"no header", "", {"linha 1, coluna 1, \"\": o arquivo não tem cabeçalho"}},
             BadTableCase{"no rows", "item;preco\n;\n", {"linha 2, coluna item, \"\": a tabela não tem preços"}},
         }) {
        SCOPED_TRACE(c.name);
        const PriceTableReading reading = ReadPriceCsv(c.file);
        std::vector<std::string> errors;
        // The whole list is turned into text and compared at once, so an extra, missing or
        // reordered error fails the case as well as a wrong wording.
        for (const InputError& e : reading.errors) errors.push_back(ErrorText(e));
        EXPECT_EQ(errors, c.errors);
    }
    // The good rows of a table with errors are still read (-0 as 0).
    const PriceTableReading reading = ReadPriceCsv("item;preco\nreaterro;28,31\ntubo DN 150;-2\ntubo de queda;-0\n");
    // Of the three rows only the one at -2 drops out, which puts "tubo de queda" at index 1 for
    // the next check.
    ASSERT_EQ(reading.prices.size(), 2u);
    // The sign bit is read directly because -0.0 == 0.0 is true, so an equality check could not
    // tell whether the minus sign was kept.
    EXPECT_FALSE(std::signbit(reading.prices[1].price));
}

// decimals is the number of places the quantity is written with; the quantity is rounded to them
// before it is multiplied by the price.
struct CentCase {
    double quantity;
    int decimals;
    double price;
    double total;
};

// The written quantity times the price, to the cent half away from zero, as
// the decimal numbers give it and not as their binary product does.
TEST(PriceQuantities, EachRowToTheCent) {
    // The rounding of the quantity shows in the totals: 426.6271 is written 426,63, and 426,63 ×
    // 11,13 = 4748,3919 gives 4748,39, while the unrounded quantity would give 4748,3596 and so
    // 4748,36.
    for (const CentCase& c : {
             CentCase{0.5, 2, 2.01, 1.01},      // 1,005: the doubles' product is 1,00499…
             CentCase{1.18, 2, 10.0, 11.80},    // the doubles' product is 11,799…
             CentCase{0.5, 2, 0.01, 0.01},      // 0,005 up
             CentCase{0.49, 2, 0.01, 0.00},     // 0,0049 down
             CentCase{1.005, 2, 1.0, 1.00},     // 1.005 is 1,00499… as a double: written 1,00
             CentCase{1.0049, 2, 3.0, 3.00},    // written 1,00, so 3,00 and not 3,01
             CentCase{426.6271, 2, 11.13, 4748.39},
             CentCase{7, 0, 0.125, 0.88},       // 0,875 up
             CentCase{3, 0, 1.0 / 3, 1.00},     // the shortest text of 1/3, 0,333…3, times 3
             CentCase{2.5, 2, 0.0005, 0.00},    // 0,00125
             CentCase{0, 2, 611.82, 0.00},
             CentCase{1e6, 2, 1e-9, 0.00},
             CentCase{123456.78, 2, 98765.4321, 12193262222.37},  // 12193262222,374638
         }) {
        // std::to_string prints six decimals, so the price 1e-9 shows as 0.000000 in the trace.
        SCOPED_TRACE(std::to_string(c.quantity) + " × " + std::to_string(c.price));
        const BudgetOutcome outcome = PriceQuantities({{"reaterro", "m³", c.quantity, c.decimals}},
                                                      {{"reaterro", "m³", c.price}});
        ASSERT_TRUE(outcome.budget);
        // Compared exactly, without the tolerance of EXPECT_DOUBLE_EQ: the total must be the very
        // double that the two-decimal literal gives. With a single row the sum must equal it as
        // well.
        EXPECT_EQ(outcome.budget->rows[0].total, c.total);
        EXPECT_EQ(outcome.budget->total, c.total);
    }
}

// The total is the sum of the rows' totals, each already to the cent (the
// sum of the unrounded products would give 0,03 here).
TEST(PriceQuantities, TheTotalAddsTheRowsTotals) {
    // The rows round to 0,01, 0,01 and 0,00, which add up to 0,02. The empty units in the table
    // keep the case free of unit warnings.
    const BudgetOutcome outcome = PriceQuantities(
        {{"a", "un", 1, 0}, {"b", "un", 1, 0}, {"c", "un", 1, 0}},
        {{"a", "", 0.014}, {"b", "", 0.014}, {"c", "", 0.004}});
    ASSERT_TRUE(outcome.budget);
    EXPECT_EQ(outcome.budget->total, 0.02);
    // Unit prices keep the decimals they need, so 0,014 is not cut to 0,01, while totals always
    // have two. The quantity 1 is written without decimals because its row asks for none. The last
    // row fills only its first and last columns.
    EXPECT_EQ(WriteBudgetCsv(*outcome.budget, ','),
              "item;unidade;quantidade;preco_unitario;total\n"
              "a;un;1;0,014;0,01\n"
              "b;un;1;0,014;0,01\n"
              "c;un;1;0,004;0,00\n"
              "total;;;;0,02\n");
}

TEST(WriteBudgetCsv, PointDecimalQuotesTheCommaItem) {
    // The table is asked for names with points while four of the rows come from kRows as they are,
    // so the output shows which spelling wins. With the point as decimal sign the delimiter is the
    // comma, and a name that holds one has to be quoted to stay a single cell.
    const BudgetOutcome outcome = PriceQuantities(kRows, DefaultPrices('.'));
    ASSERT_TRUE(outcome.budget);
    EXPECT_EQ(WriteBudgetCsv(*outcome.budget, '.'),
              "item,unidade,quantidade,preco_unitario,total\n"
              "tubo DN 150,m,305.00,104.81,31967.05\n"
              "\"escavação 0,0 a 1,5 m\",m³,426.63,11.13,4748.39\n"
              "escavação 1.5 a 3.0 m,m³,1.18,10.00,11.80\n"
              "\"poço de visita, profundidade total\",m,8.07,611.82,4937.39\n"
              "\"poço de visita 0,0 a 1,5 m\",un,6,563.27,3379.62\n"
              "total,,,,45044.25\n")
        << "item names are the quantities' own";
}

TEST(WritePriceCsv, ReadsBackToTheSamePrices) {
    // Values chosen to break a lossy writer: 1/3 needs all its digits, 1e-7 and 1e22 lie far from
    // the usual range, and one name holds both quotes and a semicolon.
    PriceTable odd{{"tubo DN 187,5", "m", 1.0 / 3},
                   {"escavação 1.25 a 2 m", "", 1e-7},
                   {"item \"especial\"; com aspas", "m²", 123456789.125},
                   {"tubo de queda", "un", 0},
                   {"grande", "un", 1e22}};
    for (const PriceTable& table : {DefaultPrices(','), DefaultPrices('.'), odd}) {
        for (const char decimal : {',', '.'}) {
            SCOPED_TRACE(decimal);
            // The decimal sign is passed to the writer but not to the reader, which must work it
            // out from the file. Names and decimal sign are crossed on purpose, so names with
            // commas are also written to a comma-delimited file.
            const PriceTableReading back = ReadPriceCsv(WritePriceCsv(table, decimal));
            ASSERT_TRUE(back.errors.empty()) << ErrorText(back.errors[0]);
            ASSERT_EQ(back.prices.size(), table.size());
            for (std::size_t i = 0; i < table.size(); ++i) {
                EXPECT_EQ(back.prices[i].item, table[i].item);
                EXPECT_EQ(back.prices[i].unit, table[i].unit);
                // Exact equality: a price must be written with enough digits to read back as the
                // same double, not merely a close one.
                EXPECT_EQ(back.prices[i].price, table[i].price) << table[i].item;
            }
        }
    }
    // A budget file reads as the table of its prices (its total row skipped).
    const BudgetOutcome budget = PriceQuantities(kRows, DefaultPrices(','));
    ASSERT_TRUE(budget.budget);
    for (const char decimal : {',', '.'}) {
        // The budget has a quantity and a total column beside preco_unitario, and only the last is
        // the price. Its total row has an empty price cell, which in an ordinary row would be an
        // error, so the reader has to recognise that row and pass over it.
        const PriceTableReading back = ReadPriceCsv(WriteBudgetCsv(*budget.budget, decimal));
        ASSERT_TRUE(back.errors.empty()) << ErrorText(back.errors[0]);
        ASSERT_EQ(back.prices.size(), kRows.size());
        EXPECT_EQ(back.prices[3].item, "poço de visita, profundidade total");
        EXPECT_EQ(back.prices[3].price, 611.82);
        EXPECT_EQ(back.prices[4].unit, "un");
    }
    EXPECT_EQ(WritePriceCsv({{"poço de visita, profundidade total", "m", 611.82}, {"reaterro", "m³", 28.3}}, '.'),
              "item,unidade,preco\n\"poço de visita, profundidade total\",m,611.82\nreaterro,m³,28.30\n");
}

// The default prices price every row of the quantities of the default
// diameters and bands, and their derived prices are what their notes say.
TEST(DefaultPrices, CoverTheDefaultItems) {
    // Default parameters: a diameter or depth band added to them without a default price makes
    // this test fail.
    const Parameters p;
    for (const char decimal : {',', '.'}) {
        const PriceTable prices = DefaultPrices(decimal);
        std::vector<QuantityLine> rows;
        for (const double mm : p.diametros) rows.push_back({PipeItem(mm, decimal), "m", 1, 2});
        for (const char* what : {"escavação", "escoramento", "poço de visita"}) {
            // The index runs up to and including size(), since the bounds make one band more than
            // there are of them: with three bounds, j goes from 0 to 3, and the last band is the
            // open one, "acima de".
            for (std::size_t j = 0; j <= p.faixasProfundidade.size(); ++j) {
                rows.push_back({BandItem(what, p.faixasProfundidade, j, decimal), "", 1, 2});
            }
        }
        for (const char* item : {"reaterro", "poço de visita, profundidade total", "tubo de queda",
                                 "tubo de queda, altura total"}) {
            rows.push_back({item, "", 1, 2});
        }
        const BudgetOutcome outcome = PriceQuantities(rows, prices);
        ASSERT_TRUE(outcome.budget) << ErrorText(outcome.errors[0]);
        // Every row has found a price by now, so equal counts mean that the table holds no price
        // left over for an item the defaults never produce.
        EXPECT_EQ(prices.size(), rows.size()) << "one price per item";
    }
    const PriceTable prices = DefaultPrices(',');
    // Looks names up by exact spelling, not by PriceKey, so they must be typed as
    // DefaultPrices(',') writes them. A name not found records a failure and gives 0.0;
    // ADD_FAILURE is used because the fatal macros return void and can't stand in a lambda that
    // returns a number.
    const auto price = [&](const std::string& item) {
        for (const UnitPrice& u : prices) {
            if (u.item == item) return u.price;
        }
        ADD_FAILURE() << item;
        return 0.0;
    };
    // 225, 350 and 450 mm between their neighbours, to the cent; the
    // manhole is its base less 1,35 m at the price per metre.
    constexpr double kHalfCent = 0.005 + 1e-9;
    EXPECT_NEAR(price("tubo DN 225"), (price("tubo DN 200") + price("tubo DN 250")) / 2, kHalfCent);
    EXPECT_NEAR(price("tubo DN 350"), (price("tubo DN 300") + price("tubo DN 400")) / 2, kHalfCent);
    EXPECT_NEAR(price("tubo DN 450"), (price("tubo DN 400") + price("tubo DN 500")) / 2, kHalfCent);
    // With 611,82 per metre this is 1389,23 − 1,35 × 611,82 = 563,273, so a price of 563,27
    // passes.
    EXPECT_NEAR(price("poço de visita 3,0 a 4,5 m"), 1389.23 - 1.35 * price("poço de visita, profundidade total"),
                kHalfCent);
    EXPECT_EQ(price("escoramento acima de 4,5 m"), price("escoramento 3,0 a 4,5 m"));
    EXPECT_EQ(price("tubo de queda, altura total"), price("tubo DN 150"));
}

// The worked example designed, its quantities priced at the defaults.
TEST(WorkedExample, BudgetByteForByte) {
    // Runs the whole chain from the input text to the budget text. A change in reading, design,
    // quantities, prices or number format that alters one byte shows here, and kExampleBudget then
    // has to change with it.
    const NetworkFileReading reading = ReadNetworkCsv(kExampleInput);
    ASSERT_TRUE(reading.errors.empty());
    Parameters p;
    p.populacaoInicial = 2000;
    p.populacaoFinal = 3000;
    // The same p and segments go to the design and to the quantities below; the quantities would
    // not describe this network if either differed between the two calls.
    const DesignOutcome outcome = DesignNetwork(p, reading.segments);
    ASSERT_TRUE(outcome.design);
    const BudgetOutcome budget =
        PriceQuantities(ComputeQuantityLines(p, reading.segments, *outcome.design, ','), DefaultPrices(','));
    ASSERT_TRUE(budget.budget);
    EXPECT_EQ(WriteBudgetCsv(*budget.budget, ','), kExampleBudget);
}

}  // namespace
}  // namespace esgotos::network
