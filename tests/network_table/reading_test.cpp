// The segment file as spreadsheets write it: every dialect of the worked
// example gives the same result table; header names, quotes, blank rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "../common/case_name.h"
#include "../network/worked_example.h"
#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "network_table/table.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

const Parameters& ExampleParameters() {
    static const Parameters p =
        ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}}).parameters;
    return p;
}

std::string DesignedTable(const std::string& file) {
    const NetworkFileReading reading = ReadNetworkCsv(file);
    for (const InputError& e : reading.errors) ADD_FAILURE() << ErrorText(e);
    const DesignOutcome outcome = DesignNetwork(ExampleParameters(), reading.segments);
    if (!outcome.design) return "not designed";
    return WriteResultCsv(reading.segments, *outcome.design, ',');
}

struct DialectCase {
    const char* name;
    std::string file;
    char delimiter;
};
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

class Dialects : public ::testing::TestWithParam<DialectCase> {};

TEST_P(Dialects, GiveTheWorkedExample) {
    EXPECT_EQ(ReadCsv(GetParam().file).delimiter, GetParam().delimiter);
    EXPECT_EQ(DesignedTable(GetParam().file), kExampleOutput);
}

const std::string kPointDecimal = Replace(Replace(kExampleInput, ",", "."), ";", ",");

// Every cell in quotes, as some spreadsheets write them.
std::string QuoteAll(const std::string& file, char delimiter) {
    const std::string d(1, delimiter);
    const std::string body = file.substr(0, file.size() - 1);  // without the last line end
    return "\"" + Replace(Replace(body, d, "\"" + d + "\""), "\n", "\"\n\"") + "\"\n";
}

// The rows of a table in the opposite order, the header kept first.
std::string RowsReversed(const std::string& table) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < table.size();) {
        const std::size_t end = table.find('\n', at);
        lines.push_back(table.substr(at, end + 1 - at));
        at = end + 1;
    }
    std::string out = lines.front();
    for (std::size_t i = lines.size(); i-- > 1;) out += lines[i];
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Dialects,
    ::testing::Values(
        DialectCase{"SemicolonDecimalComma", kExampleInput, ';'},
        DialectCase{"CommaDecimalPoint", kPointDecimal, ','},
        DialectCase{"SemicolonDecimalPoint", Replace(kExampleInput, ",", "."), ';'},
        DialectCase{"Tab", Replace(kExampleInput, ";", "\t"), '\t'},
        DialectCase{"Bom", "\xEF\xBB\xBF" + kExampleInput, ';'},
        DialectCase{"CrLf", Replace(kExampleInput, "\n", "\r\n"), ';'},
        DialectCase{"NoFinalLineEnd", kExampleInput.substr(0, kExampleInput.size() - 1), ';'},
        DialectCase{"QuotedCells", QuoteAll(kExampleInput, ';'), ';'},
        DialectCase{"QuotedCommaFile", QuoteAll(kPointDecimal, ','), ','},
        // Header names in other case, accents and blanks, columns moved, an
        // unknown column and blank rows (which still count as rows).
        DialectCase{"HeaderSpellingAndOrder",
                    "Obs; PV Jusante ;Trecho;pv_montante;Comprimento;Cóta_Montante;COTA_JUSANTE;"
                    "Vazão_Concentrada_Inicial;vazao_concentrada_final\n"
                    "ok;PV2;T1;PV1;80,00;104,200;103,100;;\n"
                    ";;;;;;;;\n"
                    "x;PV3;T2;PV2;75,00;103,100;102,200\n"
                    "\n"
                    ";PV3;T3;PV4;60,00;102,900;102,200;1,50;2,00\n"
                    ";PV5;T4;PV3;90,00;102,200;101,800;;\n"
                    ";PV6;T5;PV5;70,00;101,800;102,100;;\n"
                    ";PV7;T6;PV6;100,00;102,100;100,900;;\n",
                    ';'}),
    esgotos::testing::CaseName());

// One rule names the columns, for the command's files and the window's
// import and paste: case, accents and surrounding blanks do not count, a
// blank inside stands for "_", anything else counts.
TEST(SegmentColumnOfHeader, IgnoresCaseAccentsAndSurroundingBlanksOnly) {
    const auto& columns = SegmentColumns();
    const auto index = [&](const char* name) {
        return static_cast<int>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    EXPECT_EQ(SegmentColumnOfHeader("trecho"), index("trecho"));
    EXPECT_EQ(SegmentColumnOfHeader(" Cóta_Montante\t"), index("cota_montante"));
    EXPECT_EQ(SegmentColumnOfHeader("VAZÃO_CONCENTRADA_INICIAL"), index("vazao_concentrada_inicial"));
    EXPECT_EQ(SegmentColumnOfHeader("Diâmetro"), index("diametro"));
    EXPECT_EQ(SegmentColumnOfHeader("PV Montante"), index("pv_montante"));
    for (const char* other : {"pv  montante", "pv-montante", "pvmontante", "", "obs", "trecho2"}) {
        EXPECT_EQ(SegmentColumnOfHeader(other), -1) << other;
    }
}

// Downstream segments first: the design order does not follow the file, the
// result table does.
TEST(Dialects, AnyRowOrderDesignsTheSame) {
    EXPECT_EQ(DesignedTable(RowsReversed(kExampleInput)), RowsReversed(kExampleOutput));
}

TEST(Dialects, AnyRowOrderKeepsTheFileOrderInTheResult) {
    const NetworkFileReading reading = ReadNetworkCsv(
        "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n"
        "B;PV2;PV3;50;100;99\n"
        "A;PV1;PV2;50;101;100\n");
    const DesignOutcome outcome = DesignNetwork(ExampleParameters(), reading.segments);
    ASSERT_TRUE(outcome.design);
    const std::string table = WriteResultCsv(reading.segments, *outcome.design, ',');
    EXPECT_LT(table.find("\nB;"), table.find("\nA;"));
    EXPECT_EQ(outcome.design->results[0].arriving, std::vector<std::size_t>{1});
}

TEST(ReadCsv, QuotesKeepDelimitersQuotesAndLineBreaks) {
    const CsvReading r = ReadCsv("a;\"b;c\";\"d \"\"e\"\"\"\n\"line\nbreak\";  padded  ; \" quoted pad \" \nlast;row;x");
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.table.header, (std::vector<std::string>{"a", "b;c", "d \"e\""}));
    ASSERT_EQ(r.table.records.size(), 2u);
    EXPECT_EQ(r.table.records[0], (std::vector<std::string>{"line\nbreak", "padded", "quoted pad"}));
    EXPECT_EQ(r.table.records[1], (std::vector<std::string>{"last", "row", "x"}));
}

TEST(ReadCsv, DelimiterFromTheHeaderLineOutsideQuotes) {
    // Three commas inside quotes, two semicolons outside.
    EXPECT_EQ(ReadCsv("\"a,b,c,d\";x;y\n1,2,3,4,5\n").delimiter, ';');
    // A tie goes to ";" before tab before ",".
    EXPECT_EQ(ReadCsv("a;b\tc\n").delimiter, ';');
    EXPECT_EQ(ReadCsv("a\tb,c\n").delimiter, '\t');
    EXPECT_EQ(ReadCsv("a,b,c;d\n").delimiter, ',');
    // Only the first line counts.
    EXPECT_EQ(ReadCsv("a;b\n1,2,3,4\n").delimiter, ';');
}

TEST(ReadCsv, EveryRecordCountsIncludingBlankOnesAndCrLf) {
    const CsvReading r = ReadCsv("h\r\n\r\nx\r\n\n\"multi\r\nline\"\r\ny");
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.table.records.size(), 5u);  // rows 2..6
    EXPECT_TRUE(r.table.records[0].empty());
    EXPECT_EQ(r.table.records[1], std::vector<std::string>{"x"});
    EXPECT_TRUE(r.table.records[2].empty());
    EXPECT_EQ(r.table.records[3], std::vector<std::string>{"multi\r\nline"});
    EXPECT_EQ(r.table.records[4], std::vector<std::string>{"y"});
}

TEST(ReadSegments, UnknownColumnsWarnAndMissingTrailingCellsAreEmpty) {
    const SegmentsReading r = ReadSegments(
        {{"trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante", "Obs", "",
          "diametro"},
         {{"T1", "PV1", "PV2", "80", "104", "103"}, {"T2", "PV2", "PV3", "75", "103", "102", "", "", "200"}}},
        true);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.warnings, std::vector<std::string>{"linha 1, coluna 7, \"Obs\": coluna desconhecida, ignorada"});
    ASSERT_EQ(r.segments.size(), 2u);
    EXPECT_EQ(r.segments[0].diametro, std::nullopt);
    EXPECT_EQ(r.segments[1].diametro, 200.0);
    EXPECT_EQ(r.segments[1].row, 3);
}

// The one-pass design of the command against the three steps it stands for,
// on a file with flags, cells left empty, a name to quote and magnitudes
// beyond the fast number writer; and on one with errors.
TEST(DesignNetworkFile, SameTableFiguresAndErrorsAsReadDesignWrite) {
    const std::string file =
        Replace(kExampleInput, "vazao_concentrada_final\n", "vazao_concentrada_final;diametro\n") +
        "\"T7;x\";PV8;PV9;1e17;3e16;1,5;;500;100\n"  // 500 L/s in a fixed 100 mm: empty cells, flags
        "T8;PV9;PV10;50;1,5;1e-300;;;\n";
    for (const char decimal : {',', '.'}) {
        const NetworkFileReading reading = ReadNetworkCsv(file);
        ASSERT_TRUE(reading.errors.empty());
        const DesignOutcome outcome = DesignNetwork(ExampleParameters(), reading.segments);
        ASSERT_TRUE(outcome.design);
        std::string pieces;
        const NetworkFileDesign design = DesignNetworkFile(ExampleParameters(), file, decimal,
                                                           [&](std::string_view piece) { pieces += piece; });
        const std::string table = WriteResultCsv(reading.segments, *outcome.design, decimal);
        EXPECT_EQ(pieces, table);
        EXPECT_NE(table.find("nenhum diâmetro atende"), std::string::npos);
        ASSERT_TRUE(design.figures);
        EXPECT_EQ(design.figures->totalLength, outcome.design->figures.totalLength);
        EXPECT_EQ(design.figures->flagged, outcome.design->figures.flagged);
        EXPECT_EQ(design.figures->outfalls, outcome.design->figures.outfalls);
    }

    // Rows far longer than the writer's first guess of a row's size (names
    // of thousands of characters): its buffer grows, nothing is cut.
    std::string longNames = kExampleInput;
    for (const char* manhole : {"PV1;", "PV2;", "PV3;", "PV5;"}) {
        const std::string name = std::string(manhole).substr(0, 3);
        longNames = Replace(longNames, ";" + name + ";", ";" + name + std::string(5000, 'x') + ";");
        longNames = Replace(longNames, ";" + name + ";", ";" + name + std::string(5000, 'x') + ";");
    }
    const NetworkFileReading longReading = ReadNetworkCsv(longNames);
    ASSERT_TRUE(longReading.errors.empty());
    std::string longPieces;
    DesignNetworkFile(ExampleParameters(), longNames, ',', [&](std::string_view piece) { longPieces += piece; });
    EXPECT_EQ(longPieces,
              WriteResultCsv(longReading.segments, *DesignNetwork(ExampleParameters(), longReading.segments).design, ','));
    EXPECT_GT(longPieces.size(), 30000u);

    // A cycle alone (found by the design); the same with a cell error in a
    // segment draining into it (found by the reading, which lists both), or
    // with two elevations of a manhole that differ (quoted as typed).
    const std::string cycle = Replace(kExampleInput, "T6;PV6;PV7", "T6;PV6;PV1");
    const std::string elevations = Replace(cycle, "T2;PV2;PV3;75,00;103,100", "T2;PV2;PV3;75,00;103,15");
    for (const std::string& broken :
         {cycle, Replace(cycle, "T3;PV4;PV3;60,00", "T3;PV4;PV3;60,0x"), elevations}) {
        bool written = false;
        const NetworkFileDesign design =
            DesignNetworkFile(ExampleParameters(), broken, ',', [&](std::string_view) { written = true; });
        const NetworkFileReading reading = ReadNetworkCsv(broken);
        const std::vector<InputError> expected =
            reading.errors.empty() ? DesignNetwork(ExampleParameters(), reading.segments).errors : reading.errors;
        EXPECT_FALSE(design.figures);
        EXPECT_FALSE(written);
        ASSERT_GE(design.errors.size(), 5u);  // the five segments on the cycle
        ASSERT_EQ(design.errors.size(), expected.size());
        for (std::size_t i = 0; i < design.errors.size(); ++i) {
            EXPECT_EQ(ErrorText(design.errors[i]), ErrorText(expected[i]));
        }
        if (broken == elevations) {
            const std::string quoted =
                "linha 3, coluna cota_montante, \"103,15\": a cota de PV2 difere da linha 2 (\"103,100\")";
            EXPECT_TRUE(std::any_of(design.errors.begin(), design.errors.end(),
                                    [&](const InputError& e) { return ErrorText(e) == quoted; }));
        }
    }
}

}  // namespace
}  // namespace esgotos::network

namespace esgotos::network {
namespace {

// The words of the existente column, without case or accents, blank for no;
// an existing segment's inverts and diameter are read with it.
TEST(Reading, ExistingWords) {
    const struct {
        const char* text;
        bool existing;
    } cases[] = {{"sim", true}, {"SIM", true}, {"s", true},   {"1", true},   {"x", true},   {" X ", true},
                 {"não", false}, {"NÃO", false}, {"nao", false}, {"N", false}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Table table;
        table.header = {"trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante",
                        "Diâmetro", "Existente", "Cota Fundo Montante", "cota_fundo_jusante"};
        table.records = {{"T1", "PV1", "PV2", "80", "104", "103", "200", c.text, "102,5", "102,1"}};
        const SegmentsReading reading = ReadSegments(table, true);
        ASSERT_TRUE(reading.errors.empty()) << ErrorText(reading.errors[0]);
        ASSERT_EQ(reading.segments.size(), 1u);
        const SegmentInput& s = reading.segments[0];
        EXPECT_EQ(s.existente, c.existing);
        EXPECT_EQ(s.diametro, std::optional<double>(200));
        EXPECT_EQ(s.cotaFundoMontante, c.existing ? std::optional<double>(102.5) : std::nullopt);
        EXPECT_EQ(s.cotaFundoJusante, c.existing ? std::optional<double>(102.1) : std::nullopt);
    }
}

}  // namespace
}  // namespace esgotos::network
