/*
 * Stores a layer's QML as a row of the layer_styles table inside an open GeoPackage.
 * AddDefaultStyle looks the table up, has CreateStyleTable build it when absent, then fills one
 * feature and inserts it. It opens no transaction of its own, so the caller decides whether the
 * table and the row are kept or rolled back with the rest.
 */
#include "network_gis/gpkg_styles.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <ctime>
#include <memory>

namespace esgotos::network_gis {
namespace {

constexpr const char* kTable = "layer_styles";

OGRLayer* CreateStyleTable(GDALDataset& dataset) {
    OGRLayer* table = dataset.CreateLayer(kTable, nullptr, wkbNone, nullptr);
    if (table == nullptr) return nullptr;
    const auto text = [&](const char* name, int width) {
        OGRFieldDefn field(name, OFTString);
        field.SetWidth(width);
        return table->CreateField(&field) == OGRERR_NONE;
    };
    OGRFieldDefn useAsDefault("useAsDefault", OFTInteger);
    useAsDefault.SetSubType(OFSTBoolean);
    OGRFieldDefn updateTime("update_time", OFTDateTime);
    updateTime.SetDefault("CURRENT_TIMESTAMP");
    // The chain stops at the first column GDAL refuses, and the null returned then makes
    // AddDefaultStyle report GDAL's last message. A width of 0 sets no limit, which a long QML
    // text needs.
    const bool created = text("f_table_catalog", 256) && text("f_table_schema", 256) &&
                         text("f_table_name", 256) && text("f_geometry_column", 256) && text("styleName", 30) &&
                         text("styleQML", 0) && text("styleSLD", 0) &&
                         table->CreateField(&useAsDefault) == OGRERR_NONE && text("description", 0) &&
                         text("owner", 30) && text("ui", 30) && table->CreateField(&updateTime) == OGRERR_NONE;
    return created ? table : nullptr;
}

}  // namespace

std::optional<std::string> AddDefaultStyle(GDALDataset& dataset, const LayerStyle& style) {
    OGRLayer* table = dataset.GetLayerByName(kTable);
    if (table == nullptr) table = CreateStyleTable(dataset);
    if (table == nullptr) {
        return std::string("não foi possível criar a tabela de estilos: ") + CPLGetLastErrorMsg();
    }
    const auto feature = std::make_unique<OGRFeature>(table->GetLayerDefn());
    // QGIS looks a GeoPackage layer's style up with an empty catalog and schema.
    feature->SetField("f_table_catalog", "");
    feature->SetField("f_table_schema", "");
    feature->SetField("f_table_name", style.layer.c_str());
    feature->SetField("f_geometry_column", style.geometryColumn.c_str());
    feature->SetField("styleName", style.name.c_str());
    feature->SetField("styleQML", style.qml.c_str());
    feature->SetField("styleSLD", "");
    feature->SetField("useAsDefault", 1);
    feature->SetField("description", "Estilo gravado com o projeto da rede");
    feature->SetField("owner", "");
    feature->SetField("ui", "");
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2 and
    // written as 2024 and 3. The final 100 is OGR's flag for UTC, matching gmtime_r.
    feature->SetField("update_time", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                      static_cast<float>(utc.tm_sec), 100);
    // This inserts without looking for an earlier row of the same layer, so call it once per
    // layer.
    if (table->CreateFeature(feature.get()) != OGRERR_NONE) {
        return std::string("não foi possível gravar o estilo da camada ") + style.layer + ": " + CPLGetLastErrorMsg();
    }
    return std::nullopt;
}

}  // namespace esgotos::network_gis
