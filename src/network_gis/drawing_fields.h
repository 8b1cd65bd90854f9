#pragma once
// Which field of a drawn layer feeds which column of the segment table: the
// engine's own column names (compared as in a spreadsheet header), or the
// field names of QEsg, the QGIS sewer-design plugin. In a QEsg layer its
// names come first: its Trecho field is a number within the collector, and
// DC_ID names the segment.
#include <string>
#include <vector>

namespace esgotos::network_gis {

struct FieldMap {
    // For each SegmentColumns() column, the layer field feeding it, or -1.
    // QEsg's DIAMETER, CCM and CCJ are results of its own design for a new
    // pipe: they feed the table only where ETAPA says the pipe exists.
    std::vector<int> column;
    std::vector<bool> onlyWhereExisting;
    int length = -1;  // checked against the geometry, not used
    int stage = -1;   // QEsg's ETAPA: 0 for an existing pipe
    bool qesg = false;  // a layer of QEsg's own (DC_ID beside PVM, PVJ, CTM…)
    // Columns the engine has, by name (-1 when it has not).
    int trecho = -1, pvMontante = -1, pvJusante = -1, cotaMontante = -1, cotaJusante = -1;
    int comprimento = -1, vazaoInicial = -1, vazaoFinal = -1, existente = -1;
    int fundoMontante = -1, fundoJusante = -1;
};

FieldMap MapFields(const std::vector<std::string>& fieldNames);

}  // namespace esgotos::network_gis
