#include "network_gis/drawing_fields.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "network/network.h"

namespace esgotos::network_gis {
namespace {

struct QesgField {
    const char* field;
    const char* column;  // "" for the length, checked only
    bool onlyWhereExisting;
};

constexpr QesgField kQesgFields[] = {
    {"DC_ID", "trecho", false},
    {"PVM", "pv_montante", false},
    {"PVJ", "pv_jusante", false},
    {"CTM", "cota_montante", false},
    {"CTJ", "cota_jusante", false},
    {"Q_CONC_INI", "vazao_concentrada_inicial", false},
    {"Q_CONC_FIM", "vazao_concentrada_final", false},
    {"REC_MIN", "recobrimento_minimo", false},
    {"DIAMETER", "diametro", true},
    {"CCM", "cota_fundo_montante", true},
    {"CCJ", "cota_fundo_jusante", true},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

int ColumnNamed(std::string_view name) {
    const std::vector<std::string>& columns = network::SegmentColumns();
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

}  // namespace

FieldMap MapFields(const std::vector<std::string>& fieldNames) {
    FieldMap map;
    const std::size_t columns = network::SegmentColumns().size();
    map.column.assign(columns, -1);
    map.onlyWhereExisting.assign(columns, false);
    map.trecho = ColumnNamed("trecho");
    map.pvMontante = ColumnNamed("pv_montante");
    map.pvJusante = ColumnNamed("pv_jusante");
    map.cotaMontante = ColumnNamed("cota_montante");
    map.cotaJusante = ColumnNamed("cota_jusante");
    map.comprimento = ColumnNamed("comprimento");
    map.vazaoInicial = ColumnNamed("vazao_concentrada_inicial");
    map.vazaoFinal = ColumnNamed("vazao_concentrada_final");
    map.existente = ColumnNamed("existente");
    map.fundoMontante = ColumnNamed("cota_fundo_montante");
    map.fundoJusante = ColumnNamed("cota_fundo_jusante");

    // The engine's names first: they win over QEsg's where a layer has both.
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        const int column = network::SegmentColumnOfHeader(fieldNames[f]);
        if (column < 0) continue;
        if (column == map.comprimento) {
            if (map.length < 0) map.length = static_cast<int>(f);
        } else if (map.column[static_cast<std::size_t>(column)] < 0) {
            map.column[static_cast<std::size_t>(column)] = static_cast<int>(f);
        }
    }
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        if (SameIgnoringCase(fieldNames[f], "LENGTH") && map.length < 0) map.length = static_cast<int>(f);
        if (SameIgnoringCase(fieldNames[f], "ETAPA") && map.existente >= 0 &&
            map.column[static_cast<std::size_t>(map.existente)] < 0) {
            map.stage = static_cast<int>(f);
        }
        for (const QesgField& qesg : kQesgFields) {
            const int column = ColumnNamed(qesg.column);
            if (column < 0 || !SameIgnoringCase(fieldNames[f], qesg.field)) continue;
            if (map.column[static_cast<std::size_t>(column)] >= 0) continue;
            map.column[static_cast<std::size_t>(column)] = static_cast<int>(f);
            map.onlyWhereExisting[static_cast<std::size_t>(column)] = qesg.onlyWhereExisting;
        }
    }
    return map;
}

}  // namespace esgotos::network_gis
