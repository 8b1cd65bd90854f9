/*
 * Matches a drawn layer's field names to the columns of the segment table and returns the match as
 * a FieldMap of indices. MapFields looks up the column positions it needs, then runs two matchers,
 * one for the table's own headers and one for QEsg's names. Both fill only entries that are still
 * -1, so whichever runs first wins and the other fills the gaps. IsQesgLayer decides that order.
 */
#include "network_gis/drawing_fields.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "network/network.h"
#include "network_table/segments_reading.h"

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

// The sizes are compared first, which lets std::equal walk b without an end of its own. The
// unsigned char parameters keep bytes above 127, as in accented UTF-8 names, within what
// std::toupper accepts.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

int ColumnNamed(std::string_view name) {
    const std::vector<std::string>& columns = network_table::SegmentColumns();
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

// QEsg's own layers carry DC_ID, the segment's unique name, beside fields
// that only QEsg writes; its Trecho (the segment's number within its
// collector, repeated across collectors) is then no name.
bool IsQesgLayer(const std::vector<std::string>& fieldNames) {
    const auto has = [&](const char* name) {
        return std::any_of(fieldNames.begin(), fieldNames.end(),
                           [name](const std::string& field) { return SameIgnoringCase(field, name); });
    };
    // DC_ID alone is not enough: fields DC_ID and PVM make a QEsg layer, DC_ID and an unrelated
    // field do not.
    return has("DC_ID") && (has("Coletor") || has("PVM") || has("PVJ") || has("CTM") || has("CTJ"));
}

void MapEngineFields(const std::vector<std::string>& fieldNames, FieldMap& map) {
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        const int column = network_table::SegmentColumnOfHeader(fieldNames[f]);
        if (column < 0) continue;
        // A length header goes to map.length and leaves the length column at -1, so the code that
        // fills the rows never copies it over the measured length.
        if (column == map.comprimento) {
            if (map.length < 0) map.length = static_cast<int>(f);
        } else if (map.column[static_cast<std::size_t>(column)] < 0) {
            map.column[static_cast<std::size_t>(column)] = static_cast<int>(f);
        }
    }
}

void MapQesgFields(const std::vector<std::string>& fieldNames, FieldMap& map) {
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        if (SameIgnoringCase(fieldNames[f], "LENGTH") && map.length < 0) map.length = static_cast<int>(f);
        for (const QesgField& qesg : kQesgFields) {
            const int column = ColumnNamed(qesg.column);
            if (column < 0 || !SameIgnoringCase(fieldNames[f], qesg.field)) continue;
            // A column already fed keeps its field and its flag: if an engine header took the
            // diameter first, onlyWhereExisting stays false and the value is used for new pipes
            // too.
            if (map.column[static_cast<std::size_t>(column)] >= 0) continue;
            map.column[static_cast<std::size_t>(column)] = static_cast<int>(f);
            map.onlyWhereExisting[static_cast<std::size_t>(column)] = qesg.onlyWhereExisting;
        }
    }
}

}  // namespace

FieldMap MapFields(const std::vector<std::string>& fieldNames) {
    FieldMap map;
    const std::size_t columns = network_table::SegmentColumns().size();
    map.column.assign(columns, -1);
    map.onlyWhereExisting.assign(columns, false);
    // These positions are needed before the matchers run, because MapEngineFields compares against
    // map.comprimento.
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

    // Which names win where a layer has both: QEsg's in QEsg's own layers,
    // the engine's in any other.
    map.qesg = IsQesgLayer(fieldNames);
    if (map.qesg) {
        MapQesgFields(fieldNames, map);
        MapEngineFields(fieldNames, map);
    } else {
        MapEngineFields(fieldNames, map);
        MapQesgFields(fieldNames, map);
    }
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        // ETAPA is taken only when no field feeds the existente column, so the two never compete
        // for that cell.
        if (SameIgnoringCase(fieldNames[f], "ETAPA") && map.existente >= 0 &&
            map.column[static_cast<std::size_t>(map.existente)] < 0) {
            map.stage = static_cast<int>(f);
        }
    }
    return map;
}

}  // namespace esgotos::network_gis
