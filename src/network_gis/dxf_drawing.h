#pragma once
// A CAD drawing (layers, lines, circles, texts) written as an AutoCAD 2000
// DXF with dxflib. The layer table and the extents precede the entities in
// the file, and are known only once everything is drawn: each entity goes to
// a temporary file as it is drawn, and Write puts the header, the tables,
// that file and the objects together. Nothing of the size of the drawing is
// kept in memory.
#include <cstddef>
#include <memory>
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
    DxfDrawing();
    ~DxfDrawing();
    DxfDrawing(const DxfDrawing&) = delete;
    DxfDrawing& operator=(const DxfDrawing&) = delete;

    // A layer with its AutoCAD colour index and line weight in 1/100 mm
    // (-3: the default). Adding a layer again keeps the first one.
    void AddLayer(const std::string& name, int colour, int lineWeight = -3);

    void Line(const std::string& layer, MapPoint from, MapPoint to);
    void Polyline(const std::string& layer, const std::vector<MapPoint>& points, bool closed = false);
    void Circle(const std::string& layer, MapPoint centre, double radius);
    // Text in UTF-8, its height in drawing units, turned `angle` radians
    // anticlockwise.
    void Text(const std::string& layer, MapPoint at, double height, const std::string& text,
              TextAnchor anchor = TextAnchor::BaselineLeft, double angle = 0);

    // The file, or an error message in Portuguese.
    std::optional<std::string> Write(const std::string& path) const;

private:
    struct Layer {
        std::string name;
        int colour;
        int lineWeight;
    };
    struct Entities;  // the temporary file and its writer
    std::size_t LayerIndex(const std::string& name);
    void Extend(MapPoint point);

    std::vector<Layer> layers_;
    std::unique_ptr<Entities> entities_;
    MapPoint low_{0, 0}, high_{0, 0};
    bool hasExtent_ = false;
};

// UTF-8 as the Windows-1252 code page that AutoCAD 2000 files are read in;
// characters beyond it as AutoCAD's \U+XXXX.
std::string DxfText(const std::string& utf8);

}  // namespace esgotos::network_gis
