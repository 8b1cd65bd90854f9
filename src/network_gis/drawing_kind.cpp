// What esgotos-calc itself needs of the drawing layer, without GDAL: which
// files are drawings (asked before it decides to load GDAL at all) and how
// a drawing's errors read.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "network_gis/drawing_reader.h"
#include "network_table/input_error.h"

namespace esgotos::network_gis {

bool IsDrawingPath(const std::string& path) {
    static constexpr std::array<std::string_view, 6> kExtensions = {".gpkg", ".shp",  ".geojson",
                                                                     ".json", ".kml", ".dxf"};
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

std::string DrawingErrorText(const network_table::InputError& error) {
    if (error.row <= 0 && error.column.empty()) return error.message;
    return "feição " + std::to_string(error.row) + ", campo " + error.column + ", \"" + error.text + "\": " +
           error.message;
}

}  // namespace esgotos::network_gis
