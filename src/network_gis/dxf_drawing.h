#pragma once
// A CAD drawing gathered in memory (layers, lines, circles, texts) and then
// written as an AutoCAD 2000 DXF with dxflib: the layer table must precede
// the entities, so the layers are known only once everything is drawn. The
// file is written as it goes, through a buffer, not built whole in memory;
// every entity and object names its owner, as strict readers ask.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

// Where a text's point lies on it.
enum class TextAnchor {
    BaselineLeft,
    BottomCentre,  // above a line, centred on the point
    MiddleCentre,
    MiddleLeft,
    MiddleRight,
};

class DxfDrawing {
public:
    // A layer with its AutoCAD colour index and line weight in 1/100 mm
    // (-3: the default). Adding a layer again keeps the first one.
    void AddLayer(const std::string& name, int colour, int lineWeight = -3);

    void Line(const std::string& layer, MapPoint from, MapPoint to);
    void Polyline(const std::string& layer, std::vector<MapPoint> points, bool closed = false);
    void Circle(const std::string& layer, MapPoint centre, double radius);
    // Text in UTF-8, its height in drawing units, turned `angle` radians
    // anticlockwise.
    void Text(const std::string& layer, MapPoint at, double height, const std::string& text,
              TextAnchor anchor = TextAnchor::BaselineLeft, double angle = 0);

    // The file, or an error message in Portuguese.
    std::optional<std::string> Write(const std::string& path) const;

private:
    enum class Kind { Line, Polyline, Circle, Text };
    struct Entity {
        Entity(Kind k, std::size_t l, std::vector<MapPoint> p) : kind(k), layer(l), points(std::move(p)) {}
        Kind kind;
        std::size_t layer;
        std::vector<MapPoint> points;
        double size = 0;  // radius or text height
        double angle = 0;
        bool closed = false;
        TextAnchor anchor = TextAnchor::BaselineLeft;
        std::string text;
    };
    struct Layer {
        std::string name;
        int colour;
        int lineWeight;
    };
    std::size_t LayerIndex(const std::string& name);
    void Extend(MapPoint point);

    std::vector<Layer> layers_;
    std::vector<Entity> entities_;
    MapPoint low_{0, 0}, high_{0, 0};
    bool hasExtent_ = false;
};

// UTF-8 as the Windows-1252 code page that AutoCAD 2000 files are read in;
// characters beyond it as AutoCAD's \U+XXXX.
std::string DxfText(const std::string& utf8);

}  // namespace esgotos::network_gis
