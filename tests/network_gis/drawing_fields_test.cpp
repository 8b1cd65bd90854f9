// A layer with QEsg's fields: names, ground, inflows and cover from them, an
// existing pipe (ETAPA 0) with its diameter and inverts, a length field that
// disagrees with the geometry.
#include <gtest/gtest.h>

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
        {"C1-1", "PV-A", "PV-B", "60", "102", "101.5", "0.5", "0.8", "1.2", "não", "", "", ""},
        {"C1-2", "PV-B", "PV-C", "100", "101.5", "100.8", "", "", "", "sim", "150", "100.3", "99.7"}};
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

}  // namespace
}  // namespace esgotos::network_gis
