#pragma once
// The six-segment worked example laid on the map in SIRGAS 2000 / UTM zone
// 23S (EPSG:31983), designed, for the GeoPackage and DXF exports to write.
#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_gis/design_export.h"
#include "network_table/network_design.h"

namespace esgotos::network_gis {

struct ExampleNetwork {
    network::Parameters parameters;
    std::vector<network::SegmentInput> inputs;
    network::NetworkDesign design;
    NetworkPlan plan;

    DesignForExport ForExport(char decimalSeparator = ',') const {
        return {parameters, inputs, design, plan, decimalSeparator};
    }
    const MapPoint& At(const std::string& manhole) const {
        for (const ManholePlace& m : plan.manholes) {
            if (m.name == manhole) return m.at;
        }
        ADD_FAILURE() << "no manhole " << manhole;
        return plan.manholes.front().at;
    }
};

inline std::string WktOfEpsg(int code) {
    OGRSpatialReference srs;
    srs.importFromEPSG(code);
    char* wkt = nullptr;
    srs.exportToWkt(&wkt);
    std::string text = wkt;
    CPLFree(wkt);
    return text;
}

// Branches PV1-PV2-PV3 (east) and PV4-PV3 (south) join at PV3, then south
// to PV5, east to PV6 and south to the outfall PV7; the lengths are the
// distances on the map.
inline ExampleNetwork DesignedExample() {
    ExampleNetwork n;
    n.parameters.populacaoInicial = 2000;
    n.parameters.populacaoFinal = 3000;
    const auto segment = [&](const char* name, const char* up, const char* down, double length, double groundUp,
                             double groundDown, double inflowStart = 0, double inflowEnd = 0) {
        network::SegmentInput s;
        s.row = static_cast<int>(n.inputs.size()) + 2;
        s.trecho = name;
        s.pvMontante = up;
        s.pvJusante = down;
        s.comprimento = length;
        s.cotaMontante = groundUp;
        s.cotaJusante = groundDown;
        s.vazaoConcentradaInicial = inflowStart;
        s.vazaoConcentradaFinal = inflowEnd;
        n.inputs.push_back(s);
    };
    segment("T1", "PV1", "PV2", 80, 104.2, 103.1);
    segment("T2", "PV2", "PV3", 75, 103.1, 102.2);
    segment("T3", "PV4", "PV3", 60, 102.9, 102.2, 1.5, 2.0);
    segment("T4", "PV3", "PV5", 90, 102.2, 101.8);
    segment("T5", "PV5", "PV6", 70, 101.8, 102.1);
    segment("T6", "PV6", "PV7", 100, 102.1, 100.9);
    network_table::DesignOutcome outcome = network_table::DesignNetwork(n.parameters, n.inputs);
    EXPECT_TRUE(outcome.errors.empty());
    if (outcome.design) n.design = std::move(*outcome.design);

    n.plan.coordinateSystem = WktOfEpsg(31983);
    n.plan.manholes = {{"PV1", {333000, 7394000}}, {"PV2", {333080, 7394000}}, {"PV3", {333155, 7394000}},
                       {"PV4", {333155, 7394060}}, {"PV5", {333155, 7393910}}, {"PV6", {333225, 7393910}},
                       {"PV7", {333225, 7393810}}};
    return n;
}

// A file in a fresh folder of its own, removed with the folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "esgotos-export-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace esgotos::network_gis
