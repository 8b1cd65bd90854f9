// The project file written and read without Qt's JSON classes: the same
// bytes as Qt's writer, the same project as Qt's reader, whatever the texts
// and coordinates hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "network_project/project_file.h"
#include "network_project/project_json.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameProject(const Project& a, const Project& b) {
    EXPECT_EQ(a.parameters, b.parameters);
    ASSERT_EQ(a.prices.has_value(), b.prices.has_value());
    if (a.prices) {
        ASSERT_EQ(a.prices->size(), b.prices->size());
        for (std::size_t p = 0; p < a.prices->size(); ++p) {
            EXPECT_EQ((*a.prices)[p].item, (*b.prices)[p].item);
            EXPECT_EQ((*a.prices)[p].unit, (*b.prices)[p].unit);
            EXPECT_TRUE(SameBits((*a.prices)[p].price, (*b.prices)[p].price));
        }
    }
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.plan.coordinateSystem, b.plan.coordinateSystem);
    ASSERT_EQ(a.plan.manholes.size(), b.plan.manholes.size());
    for (std::size_t m = 0; m < a.plan.manholes.size(); ++m) {
        EXPECT_EQ(a.plan.manholes[m].name, b.plan.manholes[m].name);
        EXPECT_TRUE(SameBits(a.plan.manholes[m].at.x, b.plan.manholes[m].at.x)) << a.plan.manholes[m].at.x;
        EXPECT_TRUE(SameBits(a.plan.manholes[m].at.y, b.plan.manholes[m].at.y)) << a.plan.manholes[m].at.y;
    }
}

// Texts that test the writer's escapes and its mending of broken UTF-8.
const std::vector<std::string> kAwkwardTexts = {
    "", "T1", "101,950", "aspas \" e \\ barra / fim", "\xEF\xBB\xBF" "com BOM", "meio\xEF\xBB\xBF", "linha\nnova\ttab\r",
    std::string("\x01\x02\x1F\x7F", 4), std::string("nul\0dentro", 10), "ação ü 漢字 😀", "\xE2\x80\xA8 \xEF\xBF\xBE",
    "\xFF solto", "corte \xE2\x82", "longo \xC0\x80", "metade \xED\xA0\x80", "acima \xF4\x90\x80\x80"};

// Texts a price keeps as they are (well-formed, no BOM at the start).
const std::vector<std::string> kPlainTexts = {"", "m", "m³", "un", "aspas \" e \\", "linha\nnova", "meio\xEF\xBB\xBF",
                                              "😀 ação", std::string("\x01\x1F\x7F", 3)};

const std::vector<double> kCoordinates = {
    330000, 7390000.125, -0.0, 0.1, 1e-5, 1e-4, 0.001, 1e15, 1e15 + 1, 0x1p53, 0x1p53 + 2, 1e16, 1.5e16,
    123456789012345678.0, 1e21, 1e300, 5e-324, -330000.5, 0.30000000000000004, 1e10, 2.5};

Project AwkwardProject() {
    Project project;
    project.parameters["populacao_inicial"] = "2000";
    project.parameters["manning"] = kAwkwardTexts[3];
    for (std::size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        std::vector<std::string> row(network_table::SegmentColumns().size(), kAwkwardTexts[i]);
        row[0] = "T" + std::to_string(i);
        project.rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < kCoordinates.size(); ++i) {
        project.plan.manholes.push_back({kAwkwardTexts[i % kAwkwardTexts.size()], {kCoordinates[i], -kCoordinates[i]}});
    }
    project.plan.coordinateSystem = "PROJCS[\"SIRGAS 2000 / UTM zone 23S\"]";
    project.prices = network_table::PriceTable{};
    for (std::size_t i = 0; i < kCoordinates.size(); ++i) {
        project.prices->push_back({"item " + kPlainTexts[i % kPlainTexts.size()], kPlainTexts[(i + 3) % kPlainTexts.size()],
                                   std::fabs(kCoordinates[i])});
    }
    return project;
}

// Seeded random projects: texts of random bytes (often valid UTF-8, often
// not) and coordinates of random bit patterns and magnitudes.
Project RandomProject(std::mt19937_64& random) {
    Project project;
    const auto text = [&] {
        std::string t;
        const std::size_t length = random() % 8;
        for (std::size_t k = 0; k < length; ++k) {
            const unsigned pick = random() % 4;
            if (pick == 0) t += static_cast<char>(random() % 256);
            else if (pick == 1) t += static_cast<char>(random() % 128);
            else if (pick == 2) t += "é";
            else t += kAwkwardTexts[random() % kAwkwardTexts.size()];
        }
        return t;
    };
    project.parameters["populacao_inicial"] = text();
    const std::size_t rows = random() % 5;
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < network_table::SegmentColumns().size(); ++c) row.push_back(text());
        project.rows.push_back(std::move(row));
    }
    const std::size_t manholes = random() % 4;
    for (std::size_t m = 0; m < manholes; ++m) {
        const auto coordinate = [&] {
            double value = 0;
            if (random() % 2) {
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                if (!std::isfinite(value)) value = 1.0;
            } else {
                value = std::ldexp(static_cast<double>(random() % 1000000) / 7.0, static_cast<int>(random() % 120) - 60);
            }
            return value;
        };
        project.plan.manholes.push_back({text(), {coordinate(), coordinate()}});
    }
    if (manholes > 0) project.plan.coordinateSystem = text();
    if (random() % 2) {
        project.prices = network_table::PriceTable{};
        for (std::size_t p = random() % 4; p > 0; --p) {
            project.prices->push_back({"i" + kPlainTexts[random() % kPlainTexts.size()],
                                       kPlainTexts[random() % kPlainTexts.size()],
                                       static_cast<double>(random() % 100000) / 100.0});
        }
    }
    return project;
}

// Price texts Qt's writer would change (a BOM at the start, broken UTF-8)
// are left to it, so the file is still its.
TEST(ProjectJson, LeavesToQtThePricesItWouldWriteOtherwise) {
    for (const std::string& text : {std::string("\xEF\xBB\xBFtubo"), std::string("tubo \xFF")}) {
        Project project;
        project.prices = network_table::PriceTable{{text, "m", 1}};
        EXPECT_FALSE(WriteProjectJson(project, kProjectFormatVersion).has_value());
        EXPECT_EQ(SerializeProject(project).toStdString(),
                  SerializeProjectWithQt(project, kProjectFormatVersion).toStdString());
    }
}

TEST(ProjectJson, WritesTheBytesOfQtsWriterAndReadsWhatQtsReaderReads) {
    std::mt19937_64 random(20261219);
    std::vector<Project> projects{Project{}, AwkwardProject()};
    for (int i = 0; i < 300; ++i) projects.push_back(RandomProject(random));
    for (std::size_t i = 0; i < projects.size(); ++i) {
        SCOPED_TRACE("projeto " + std::to_string(i));
        const QByteArray qt = SerializeProjectWithQt(projects[i], kProjectFormatVersion);
        const std::optional<QByteArray> direct = WriteProjectJson(projects[i], kProjectFormatVersion);
        ASSERT_TRUE(direct.has_value());
        EXPECT_EQ(direct->toStdString(), qt.toStdString());

        const ProjectParse byQt = ParseProjectWithQt(qt, kProjectFormatVersion);
        ASSERT_TRUE(byQt.project.has_value()) << byQt.error.toStdString();
        // Every file the writer gives is read directly.
        const std::optional<Project> read = ReadProjectJson(qt, kProjectFormatVersion);
        ASSERT_TRUE(read.has_value());
        ExpectSameProject(*read, *byQt.project);
    }
}

// Files written by hand or by other programs: any key order, unknown keys,
// escapes, other blanks and number forms read as Qt reads them.
TEST(ProjectJson, ReadsOtherValidFilesAsQtDoes) {
    const std::vector<std::string> files = {
        R"({"versao":1.0,"trechos":[["T1","PV1"]],"colunas":["trecho","pv_montante"],"formato":"esgotos-rede","parametros":{"populacao_inicial":"2\u0030\u00e9\ud83d\ude00\/"},"pvs":[{"x":1,"extra":[{"a":[1,true,null]},-2.5e3],"y":2,"nome":""}]})",
        "{\r\n\t\"formato\" : \"esgotos-rede\" , \"versao\" : 1 , \"parametros\" : { } , \"colunas\" : [ ] , "
        "\"trechos\" : [ ] , \"pvs\" : [ { \"y\" : -7.39E6 , \"nome\" : \"FIM\" , \"x\" : 3.3e5 , \"z\" : 1 } ] }",
        R"({"formato":"esgotos-rede","versao":1,"parametros":{},"colunas":["pv_jusante","trecho"],"trechos":[["B","A"],[]],"pvs":[],"sistema_de_coordenadas":"EPSG:31983"})",
        R"({"formato":"esgotos-rede","versao":1,"parametros":{},"colunas":[],"trechos":[],"sistema_de_coordenadas":7})",
        R"({"precos":[{"preco":0,"item":" tubo DN 150 ","x":[]},{"unidade":"m³","item":"reaterro","preco":28.31e0}],"formato":"esgotos-rede","versao":1,"parametros":{},"colunas":[],"trechos":[]})",
        R"({"precos":[],"formato":"esgotos-rede","versao":1,"parametros":{},"colunas":[],"trechos":[]})",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QByteArray bytes = QByteArray::fromStdString(file);
        const ProjectParse byQt = ParseProjectWithQt(bytes, kProjectFormatVersion);
        ASSERT_TRUE(byQt.project.has_value()) << byQt.error.toStdString();
        const std::optional<Project> read = ReadProjectJson(bytes, kProjectFormatVersion);
        ASSERT_TRUE(read.has_value());
        ExpectSameProject(*read, *byQt.project);
    }
}

// What the direct reader cannot vouch for goes to Qt's reader, which reads
// it or says what is wrong.
TEST(ProjectJson, DeclinesWhatItCannotReadExactly) {
    const std::string base = R"("formato":"esgotos-rede","versao":1,"parametros":{},"colunas":["trecho"])";
    const std::vector<std::string> declined = {
        "{" + base + R"(,"trechos":[["\ud800"]]})",                        // half a surrogate pair
        "{" + base + ",\"trechos\":[[\"\xEF\xBB\xBFT1\"]]}",                // a raw U+FEFF
        "{" + base + R"(,"trechos":[],"trechos":[]})",                     // a repeated key
        "{" + base + R"(,"trechos":[["T1","T2"]]})",                       // a row wider than the columns
        "{" + base + R"(,"trechos":[[1]]})",                               // a cell that is no text
        "{" + base + R"(,"trechos":[],"pvs":[{"nome":"A","x":1}]})",       // a manhole without y
        "{" + base + R"(,"trechos":[]} x)",                                // text after the end
        "\xEF\xBB\xBF{" + base + R"(,"trechos":[]})",                     // a BOM before it
        "{" + base + R"(,"trechos":[],"extra":1})",                        // a member of another version
        "{" + base + R"(,"trechos":[],"precos":[{"item":" ","preco":1}]})",  // a price of no item
        "{" + base + R"(,"trechos":[],"precos":[{"item":"a","preco":-1}]})", // a negative price
        "{" + base + R"(,"trechos":[],"precos":[{"item":"a"}]})",            // a price without its number
        "{" + base + R"(,"trechos":[["a\u0009b"]],"versao":2})",          // repeated and too new
    };
    for (const std::string& file : declined) {
        SCOPED_TRACE(file);
        const QByteArray bytes = QByteArray::fromStdString(file);
        EXPECT_FALSE(ReadProjectJson(bytes, kProjectFormatVersion).has_value());
        const ProjectParse parse = ParseProject(bytes);
        const ProjectParse byQt = ParseProjectWithQt(bytes, kProjectFormatVersion);
        EXPECT_EQ(parse.error.toStdString(), byQt.error.toStdString());
        EXPECT_EQ(parse.project.has_value(), byQt.project.has_value());
    }
}

}  // namespace
}  // namespace esgotos::network_project
