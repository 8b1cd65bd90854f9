// A layer with QEsg's fields: names, ground, inflows and cover from them, an
// existing pipe (ETAPA 0) with its diameter and inverts, a length field that
// disagrees with the geometry; QEsg's own designed layer, its collectors
// numbering their segments each from 1, and its layer of manholes.
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network_gis/drawing_reader.h"
#include "reading_cells.h"

namespace esgotos::network_gis {
namespace {

constexpr double kEast = 330000, kNorth = 7390000;

fixtures::LineLayer QesgLayer(const std::string& secondCtm) {
    fixtures::LineLayer layer;
    layer.lines = {{{kEast, kNorth}, {kEast + 60, kNorth}}, {{kEast + 60, kNorth}, {kEast + 160, kNorth}}};
    layer.fields.names = {"DC_ID", "PVM", "PVJ",        "CTM#",      "CTJ#",     "LENGTH#", "ETAPA#",
                          "DIAMETER#", "CCM#", "CCJ#", "Q_CONC_INI#", "Q_CONC_FIM#", "REC_MIN#"};
    layer.fields.rows = {
        {"C1-1", "PV-A", "PV-B", "102", "101.5", "60.3", "1", "200", "100.9", "100.4", "0.5", "0.8", "1.2"},
        {"C1-2", "PV-B", "PV-C", secondCtm, "100.8", "102", "0", "150", "100.3", "99.7", "", "", ""}};
    return layer;
}

TEST(QesgFields, FeedTheTableAndAnExistingPipeKeepsItsDiameterAndInverts) {
    const auto path = fixtures::TestFolder() / "qesg.shp";
    fixtures::WriteLines(path, "ESRI Shapefile", {QesgLayer("101.5")});
    const DrawingReading reading = ReadDrawing(path, {});
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());

    const std::vector<std::string> columns = {"trecho",  "pv_montante",  "pv_jusante",  "comprimento",
                                              "cota_montante", "cota_jusante", "vazao_concentrada_inicial",
                                              "vazao_concentrada_final", "recobrimento_minimo", "existente",
                                              "diametro", "cota_fundo_montante", "cota_fundo_jusante"};
    const std::vector<std::vector<std::string>> expected = {
        {"C1-1", "PV-A", "PV-B", "60.00", "102", "101.5", "0.5", "0.8", "1.2", "não", "", "", ""},
        {"C1-2", "PV-B", "PV-C", "100.00", "101.5", "100.8", "", "", "", "sim", "150", "100.3", "99.7"}};
    ASSERT_EQ(reading.table.records.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(Cell(reading, r, columns[c]), expected[r][c]) << "row " << r << ", " << columns[c];
        }
    }
    EXPECT_EQ(reading.warnings,
              (std::vector<std::string>{"um trecho tem o campo LENGTH diferente do comprimento da geometria em mais "
                                        "de 1 % e 0,5 m; usado o da geometria: C1-2 (campo 102,00 m, geometria "
                                        "100,00 m)"}));
}

TEST(QesgFields, EngineErrorsNameTheFeatureAndTheField) {
    const auto path = fixtures::TestFolder() / "qesg.gpkg";
    fixtures::WriteLines(path, "GPKG", {QesgLayer("101.4")});
    const DrawingReading reading = ReadDrawing(path, {});
    std::vector<std::string> errors;
    for (const auto& e : reading.errors) errors.push_back(DrawingErrorText(e));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "feição 2, campo CTM, \"101.4\": a cota de PV-B difere da feição 1 (\"101.5\")"}));
}

// QEsg's designed layer: Coletor and Trecho (the segment's number within its
// collector, repeated across collectors) beside DC_ID, the unique name, and
// PVM/PVJ naming the manholes; the ground to more digits than millimetres.
fixtures::LineLayer QesgDesignedLayer() {
    fixtures::LineLayer layer;
    const double e = kEast, n = kNorth;
    layer.lines = {{{e, n}, {e + 50, n}}, {{e + 50, n}, {e + 120.004, n}}, {{e + 50, n + 40}, {e + 50, n}}};
    layer.fields.names = {"Coletor#", "Trecho#", "DC_ID", "PVM", "PVJ", "LENGTH#", "CTM#",
                          "CTJ#",     "CCM#",    "CCJ#",  "DIAMETER#", "ETAPA#"};
    layer.fields.rows = {
        {"1", "1", "1-1", "1.1", "1.2", "50", "102.4000004", "101.950332", "101.2", "100.6", "150", "1"},
        {"1", "2", "1-2", "1.2", "FIM", "70.004", "101.950332", "101.1", "100.5", "99.9", "150", "1"},
        {"2", "1", "2-1", "2.1", "1.2", "40", "102.0", "101.950332", "101.0", "100.7", "150", "1"}};
    return layer;
}

std::vector<std::string> Rows(const DrawingReading& reading, const std::vector<std::string>& columns) {
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < reading.table.records.size(); ++r) {
        std::string row;
        for (const std::string& column : columns) row += (row.empty() ? "" : " ") + Cell(reading, r, column);
        rows.push_back(row);
    }
    return rows;
}

TEST(QesgFields, QesgsDesignedLayerIsReadWithItsOwnNames) {
    const auto path = fixtures::TestFolder() / "Trechos.shp";
    fixtures::WriteLines(path, "ESRI Shapefile", {QesgDesignedLayer()});
    const DrawingReading reading = ReadDrawing(path, {});
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    // CTM and CTJ are the ground, to the millimetre; LENGTH agrees with the
    // geometry (no warning); QEsg's inverts and diameters of new pipes are
    // its own design, not fixed.
    EXPECT_EQ(Rows(reading, {"trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante",
                             "diametro", "existente"}),
              (std::vector<std::string>{"1-1 1.1 1.2 50.00 102.400 101.950  não", "2-1 2.1 1.2 40.00 102 101.950  não",
                                        "1-2 1.2 FIM 70.00 101.950 101.1  não"}));
    EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front();
    std::vector<std::string> manholes;
    for (const auto& m : reading.plan.manholes) manholes.push_back(m.name);
    EXPECT_EQ(manholes, (std::vector<std::string>{"1.1", "1.2", "2.1", "FIM"}));
}

// Which field names the segment: DC_ID in a QEsg layer, the engine's own
// column name in any other.
struct NameFieldCase {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> values;
    const char* segment;
};

class SegmentNameField : public ::testing::TestWithParam<NameFieldCase> {};

TEST_P(SegmentNameField, IsChosen) {
    fixtures::LineLayer layer;
    layer.threeD = true;
    layer.lines = {{{kEast, kNorth, 101}, {kEast + 50, kNorth, 100}}};
    layer.fields = {GetParam().fields, {GetParam().values}};
    const auto path = fixtures::TestFolder() / "rede.gpkg";
    fixtures::WriteLines(path, "GPKG", {layer});
    const DrawingReading reading = ReadDrawing(path, {});
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    EXPECT_EQ(Cell(reading, 0, "trecho"), GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentNameField,
    ::testing::Values(NameFieldCase{"QesgLayer", {"Coletor", "Trecho", "DC_ID", "PVM"}, {"3", "1", "3-1", "3.1"}, "3-1"},
                      NameFieldCase{"QesgLayerByItsManholeFields", {"Trecho", "DC_ID", "PVJ"}, {"1", "3-1", "3.0"}, "3-1"},
                      NameFieldCase{"EngineColumnBesideALoneDcId", {"trecho", "DC_ID"}, {"A", "3-1"}, "A"},
                      NameFieldCase{"DcIdAlone", {"DC_ID"}, {"3-1"}, "3-1"}),
    esgotos::testing::CaseName());

// QEsg's layer of manholes names them where the line layer does not
// (names in DC_ID, matched by position); without an elevation field it
// gives names only, and says so.
TEST(QesgFields, ManholeLayerNamesTheManholes) {
    const auto folder = fixtures::TestFolder();
    fixtures::LineLayer layer = QesgDesignedLayer();
    layer.threeD = true;
    for (auto& line : layer.lines) {
        for (auto& v : line) v.z = 100;
    }
    layer.fields = {{"Coletor#", "Trecho#", "DC_ID"}, {{"1", "1", "1-1"}, {"1", "2", "1-2"}, {"2", "1", "2-1"}}};
    fixtures::WriteLines(folder / "Trechos.shp", "ESRI Shapefile", {layer});
    fixtures::WritePoints(folder / "Nos.shp", 31983, "",
                          {{"3.2", kEast, kNorth, ""}, {"3.1", kEast + 50.01, kNorth, ""}, {"FIM", kEast + 120, kNorth, ""}},
                          "DC_ID");
    DrawingOptions options;
    options.manholesPath = folder / "Nos.shp";
    const DrawingReading reading = ReadDrawing(folder / "Trechos.shp", options);
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    EXPECT_EQ(Rows(reading, {"trecho", "pv_montante", "pv_jusante"}),
              (std::vector<std::string>{"1-1 3.2 3.1", "2-1 PV1 3.1", "1-2 3.1 FIM"}));
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_EQ(reading.warnings[0], "a camada de PVs \"" + (folder / "Nos.shp").string() +
                                       "\" não tem campo cota, cota_terreno ou COTA_TN: dela vieram só os nomes dos PVs");
}

}  // namespace
}  // namespace esgotos::network_gis
