// esgotos-calc rede --precos and --orcamento, run as the built program: the
// budget file, and what a bad price table does to the streams and the status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../common/case_name.h"
#include "../network/worked_example.h"
#include "cli/rede_command.h"
#include "network_table/csv.h"
#include "program_run.h"

namespace esgotos {
namespace {

using network::kExampleInput;
using network::kExampleOutput;
using network::kExampleQuantities;
using esgotos::testing::ProgramRun;

const std::string kExample = "rede --decimal , --populacao-inicial 2000 --populacao-final 3000 ";
const std::string kSummary =
    "trechos: 6\n"
    "comprimento total: 475,00 m\n"
    "Txi: 0,0087719 L/(s·m)\n"
    "Txf: 0,0157895 L/(s·m)\n"
    "exutórios: 1\n"
    "trechos com alertas: 0\n";

// A file of this test's own in the temporary folder, removed before and after.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& name, const std::string& text = "")
        : path_(::testing::TempDir() + "orcamento_" + std::to_string(getpid()) + "_" + name) {
        std::remove(path_.c_str());
        if (!text.empty()) std::ofstream(path_, std::ios::binary) << text;
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    std::string Quoted() const { return "'" + path_ + "'"; }
    const std::string& Path() const { return path_; }
    bool Exists() const { return std::ifstream(path_).good(); }
    std::string Text() const {
        std::ifstream file(path_, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

// The default prices as a table the engineer edits: a line replaced, one
// added. `from` empty adds `to` at the end.
std::string EditedPrices(const std::string& from, const std::string& to) {
    std::string table = network_table::WritePriceCsv(network_table::DefaultPrices(','), ',');
    if (from.empty()) return table + to + "\n";
    const std::size_t at = table.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return table.replace(at, from.size(), to);
}

// The worked example's quantities and budget at the default prices, byte for
// byte; the same from a price table in the other dialect, its names written
// with points.
TEST(RedeBudget, WorkedExample) {
    const TemporaryFile quantities("quantitativos.csv");
    const TemporaryFile budget("orcamento.csv");
    const ProgramRun run = esgotos::testing::RunEsgotosCalc(
        "LC_ALL=C", kExample + "--quantitativos " + quantities.Quoted() + " --orcamento " + budget.Quoted() +
                        " \"$ENTRADA\"",
        kExampleInput);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, kExampleOutput);
    EXPECT_EQ(run.err, kSummary);
    EXPECT_EQ(quantities.Text(), kExampleQuantities);
    EXPECT_EQ(budget.Text(), network::kExampleBudget);

    const TemporaryFile prices("pontos.csv", network_table::WritePriceCsv(network_table::DefaultPrices('.'), '.'));
    const TemporaryFile loaded("carregado.csv");
    const ProgramRun again = esgotos::testing::RunEsgotosCalc(
        "", kExample + "--precos " + prices.Quoted() + " --orcamento " + loaded.Quoted() + " -", kExampleInput);
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(loaded.Text(), network::kExampleBudget);
}

// A project's design is priced as its table's; its own prices (kept by
// the window) stand unless --precos replaces them.
TEST(RedeBudget, ProjectPricesAndTheOptionOverThem) {
    network_table::CsvReading table = network_table::ReadCsv(kExampleInput);
    network_table::PriceTable own = network_table::DefaultPrices(',');
    own[1].price = 100;  // tubo DN 150
    const RedeProject project{{{"populacao_inicial", "2000"}, {"populacao_final", "3000"}}, table.table, {}, own};
    const auto reader = [&](std::string_view, std::string_view) { return RedeProjectReading{true, project, {}}; };
    std::string ownBudget = network::kExampleBudget;
    ownBudget.replace(ownBudget.find("104,81;31967,05"), 15, "100,00;30500,00");
    ownBudget.replace(ownBudget.find("111347,06"), 9, "109880,01");

    const TemporaryFile budget("projeto.csv");
    const TemporaryFile prices("opcao.csv", network_table::WritePriceCsv(network_table::DefaultPrices(','), ','));
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        std::vector<std::string_view> args{"--decimal", ",", "--orcamento", budget.Path(), "-"};
        if (option) args.insert(args.begin(), {"--precos", prices.Path()});
        std::istringstream in("{}");
        std::ostringstream out, err;
        EXPECT_EQ(RunRedeCommand(args, [] { return ','; }, "", in, out, err, reader), kRedeDesigned) << err.str();
        EXPECT_EQ(out.str(), kExampleOutput);
        EXPECT_EQ(budget.Text(), option ? network::kExampleBudget : ownBudget);
    }
}

struct BadPricesCase {
    const char* name;
    std::string prices;  // the file of --precos; empty: a file that does not exist
    std::string err;     // after the summary
};
void PrintTo(const BadPricesCase& c, std::ostream* os) { *os << c.name; }

class RedeBadPrices : public ::testing::TestWithParam<BadPricesCase> {};

// The results and the quantities are written, the budget not; the errors
// come after the summary, and the status is 3.
TEST_P(RedeBadPrices, DesignWrittenBudgetNot) {
    const BadPricesCase& c = GetParam();
    const TemporaryFile prices("precos.csv", c.prices);
    const TemporaryFile quantities("quantitativos.csv");
    const TemporaryFile budget("orcamento.csv");
    const std::string pricesPath = c.prices.empty() ? "/nonexistent/precos.csv" : prices.Quoted();
    const ProgramRun run = esgotos::testing::RunEsgotosCalc(
        "", kExample + "--precos " + pricesPath + " --quantitativos " + quantities.Quoted() + " --orcamento " +
                budget.Quoted() + " -",
        kExampleInput);
    EXPECT_EQ(run.exitStatus, kRedeBudgetErrors);
    EXPECT_EQ(run.out, kExampleOutput);
    std::string err = c.err;
    if (const std::size_t at = err.find("PRECOS"); at != std::string::npos) {
        err.replace(at, 6, c.prices.empty() ? "/nonexistent/precos.csv" : pricesPath.substr(1, pricesPath.size() - 2));
    }
    EXPECT_EQ(run.err, kSummary + err);
    EXPECT_EQ(quantities.Text(), kExampleQuantities);
    EXPECT_FALSE(budget.Exists());
}

INSTANTIATE_TEST_SUITE_P(
    Prices, RedeBadPrices,
    ::testing::Values(
        BadPricesCase{"BadRows", EditedPrices("reaterro;m³;28,31", "reaterro;m³;R$ 28") + ";;5\n",
                      "linha 22, coluna preco, \"R$ 28\": não é um número\n"
                      "linha 30, coluna item, \"\": valor obrigatório ausente\n"
                      "esgotos-calc: 2 erros na tabela de preços \"PRECOS\"; o orçamento não foi gravado.\n"},
        BadPricesCase{"NegativePrice", EditedPrices("tubo DN 200;m;174,75", "tubo DN 200;m;-174,75"),
                      "linha 4, coluna preco, \"-174,75\": o preço não pode ser negativo\n"
                      "esgotos-calc: 1 erro na tabela de preços \"PRECOS\"; o orçamento não foi gravado.\n"},
        BadPricesCase{"MissingItem", EditedPrices("tubo DN 200;m;174,75\n", ""),
                      "\"tubo DN 200\": item sem preço na tabela de preços (um diâmetro ou uma faixa de "
                      "profundidade que ela não cobre)\n"
                      "esgotos-calc: 1 erro no orçamento; o orçamento não foi gravado.\n"},
        BadPricesCase{"NoSuchFile", "",
                      "esgotos-calc: não foi possível ler o arquivo de preços \"PRECOS\"; o orçamento não foi "
                      "gravado.\n"}),
    esgotos::testing::CaseName());

// A price for another unit than the quantity's is taken with a warning.
TEST(RedePrices, AnotherUnitIsAWarning) {
    const TemporaryFile prices("unidade.csv", EditedPrices("reaterro;m³;28,31", "reaterro;m²;28,31"));
    const TemporaryFile budget("unidade_orcamento.csv");
    const ProgramRun run = esgotos::testing::RunEsgotosCalc(
        "", kExample + "--precos " + prices.Quoted() + " --orcamento " + budget.Quoted() + " -", kExampleInput);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err,
              kSummary + "aviso: item \"reaterro\": preço por \"m²\" na tabela de preços, quantidade em \"m³\"\n");
    EXPECT_EQ(budget.Text(), network::kExampleBudget);
}

// A price table alone is still read and checked.
TEST(RedePrices, ABadTableWithoutABudgetIsStillReported) {
    const TemporaryFile prices("sozinho.csv", "item;preco\nreaterro;-1\n");
    const ProgramRun run = esgotos::testing::RunEsgotosCalc("", kExample + "--precos " + prices.Quoted() + " -",
                                                            kExampleInput);
    EXPECT_EQ(run.exitStatus, kRedeBudgetErrors);
    EXPECT_EQ(run.out, kExampleOutput);
    EXPECT_NE(run.err.find("linha 2, coluna preco, \"-1\": o preço não pode ser negativo\n"
                           "esgotos-calc: 1 erro na tabela de preços \""),
              std::string::npos)
        << run.err;
}

struct FileOptionCase {
    const char* arguments;
    const char* err;
};

TEST(RedePrices, FileOptionsNeedAName) {
    for (const FileOptionCase& c : {
             FileOptionCase{"--precos= -", "esgotos-calc: --precos precisa do nome de um arquivo.\n"},
             FileOptionCase{"--orcamento= -", "esgotos-calc: --orcamento precisa do nome de um arquivo.\n"},
             FileOptionCase{"- --orcamento", "esgotos-calc: --orcamento precisa de um valor depois dela.\n"},
         }) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = esgotos::testing::RunEsgotosCalc("", kExample + c.arguments, kExampleInput);
        EXPECT_EQ(run.exitStatus, kRedeBadOptions);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

}  // namespace
}  // namespace esgotos

namespace esgotos {
namespace {

// --menor-custo on the worked example: the least-cost design's table and
// budget, and on standard error the design chosen and both totals.
TEST(RedeLeastCost, WorkedExample) {
    const TemporaryFile budget("menor_custo.csv");
    const ProgramRun run = esgotos::testing::RunEsgotosCalc(
        "LC_ALL=C", kExample + "--menor-custo --orcamento " + budget.Quoted() + " -", network::kExampleInput);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, kSummary + "dimensionamento: menor custo\n"
                                  "orçamento: R$ 98197,10 (regras: R$ 111347,06; 11,8 % menos)\n");
    EXPECT_NE(run.out.find("\nT5;PV5;PV6;70,00;4,175;4,789;6,816;7,921;150;-0,00429;0,00263;0,00543;"), std::string::npos)
        << run.out;
    EXPECT_NE(budget.Text().find("\ntotal;;;;98197,10\n"), std::string::npos) << budget.Text();
    // The criterion as a parameter does the same.
    const ProgramRun named = esgotos::testing::RunEsgotosCalc(
        "LC_ALL=C", kExample + "--criterio \"menor custo\" -", network::kExampleInput);
    EXPECT_EQ(named.out, run.out);
    const ProgramRun bad = esgotos::testing::RunEsgotosCalc("LC_ALL=C", kExample + "--criterio caro -",
                                                            network::kExampleInput);
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace esgotos
